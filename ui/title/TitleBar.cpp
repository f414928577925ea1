/*
 * Draws the editor's title strip and animates its glitch. pulse and setActive set a glow strength
 * and start a 33 ms timer. Each tick subtracts a fixed decay, sometimes boosts glow back toward
 * the pulse's peak, repaints, and stops the timer near zero. paint passes the current glow to
 * GlitchText as the level, and through glitchShapeFor as the ghost offsets and slice count.
 */
#include "ui/title/TitleBar.h"

#include "ui/shared/Palette.h"
#include "ui/shared/ProductInfo.h"
#include "ui/shared/TextStyle.h"
#include "ui/title/AboutOverlay.h"

namespace
{
constexpr int frameMs = 33;
constexpr float clipPulse = 0.85f;
constexpr float decayTicks = 18.0f; // a pulse fades over this many ticks without boosts
constexpr float boostAbove = 0.05f; // no random boosts at or below this strength
constexpr float boostFactor = 1.15f;

const juce::Colour indicatorOnFill { 0xffff2020 };
const juce::Colour indicatorOnRim { 0xffff6060 };
const juce::Colour indicatorOffFill { 0xff0a1e1e };

// Slices under a fifth of the bar high, shifted up to 20 px either way.
constexpr GlitchText::Style glitchStyle { 5, 20.0f, 0.9f, GlitchText::SliceHeight::atLeastOne };
} // namespace

TitleBar::TitleBar (AboutOverlay& overlay)
    : aboutOverlay (overlay), titleFont (makeFont (16.0f))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

TitleBar::TitleBar (AboutOverlay& overlay, juce::int64 randomSeed) : TitleBar (overlay)
{
    random.setSeed (randomSeed);
}

TitleBar::~TitleBar()
{
    stopTimer();
}

float TitleBar::titleFontHeight (float barHeight) noexcept
{
    // For example, a 28 px bar gives 16.24 px.
    return juce::jlimit (10.0f, 20.0f, barHeight * 0.58f);
}

juce::Rectangle<int> TitleBar::indicatorBounds (int width, int height, float titleWidth) noexcept
{
    const auto r = juce::jlimit (3, 6, height / 5);
    // The circle starts 4 px right of the centred title's right edge. For example, with width 400,
    // height 30 and title 120, r is 6 and the box is 264, 9, 12, 12.
    const auto x0 = width / 2 + (int) (titleWidth * 0.5f) + 4;
    const auto y0 = height / 2 - r;
    return { x0, y0, 2 * r, 2 * r };
}

GlitchText::Shape TitleBar::glitchShapeFor (float level) noexcept
{
    // For example, level 0.5 gives ghosts at 3 and -2 px and 2 slices. Any level gives at least 1
    // slice.
    return { (int) (level * 6.0f), (int) (level * -5.0f), juce::jlimit (1, 3, (int) (level * 4.0f)) };
}

juce::Rectangle<int> TitleBar::getIndicatorBounds() const
{
    return indicatorBounds (getWidth(), getHeight(), textWidth (titleFont, ProductInfo::title));
}

void TitleBar::setActive (bool on)
{
    // A repeat of the current state returns early, so calling on again does not restart the pulse.
    if (on == active)
        return;

    active = on;

    if (on)
        pulse (clipPulse);
    else
        repaint();
}

void TitleBar::pulse (float level)
{
    // Strengths are raised to at least 0.1 and capped at 1. The decay empties a pulse in 18 ticks,
    // about 0.6 s, if there are no boosts.
    glow = level < 0.1f ? 0.1f : juce::jmin (level, 1.0f);
    glowDecay = glow / decayTicks;
    glowPeak = glow;

    if (! isTimerRunning())
        startTimer (frameMs);

    repaint();
}

void TitleBar::timerCallback()
{
    glow = juce::jmax (glow - glowDecay, 0.0f);

    // On about one tick in four, glow is multiplied by 1.15, capped at the pulse's peak. Boosts
    // only slow the fade.
    if (glow > boostAbove && random.nextInt (4) == 0)
        glow = juce::jmin (glow * boostFactor, glowPeak);

    repaint();

    if (glow <= 0.001f)
    {
        glow = 0.0f;
        stopTimer();
    }
}

void TitleBar::mouseDown (const juce::MouseEvent&)
{
    aboutOverlay.setVisible (! aboutOverlay.isVisible());
}

void TitleBar::resized()
{
    // The font is remade here, so the indicator bounds track the title's width at the current
    // height.
    titleFont = makeFont (titleFontHeight ((float) getHeight()));
}

void TitleBar::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.setColour (Palette::panel);
    g.fillRect (0, 0, w, h);

    g.setColour (Palette::outline);
    g.drawLine (0.0f, (float) h - 0.5f, (float) w, (float) h - 0.5f, 1.0f);

    GlitchText::draw (g, random, ProductInfo::title, { 0, 0, w, h }, titleFontHeight ((float) h), Palette::brightText, glow, glitchShapeFor (glow), glitchStyle);

    const auto circle = getIndicatorBounds().toFloat();
    g.setColour (active ? indicatorOnFill : indicatorOffFill);
    g.fillEllipse (circle);
    g.setColour (active ? indicatorOnRim : Palette::outline);
    g.drawEllipse (circle, 0.8f);
}
