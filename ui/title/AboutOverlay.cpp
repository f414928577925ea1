/*
 * Shows the about panel and animates its glitching title. layoutFor works out every position from
 * the size alone, so resized (for the link) and paint share the same layout. Showing the panel
 * resets ticks and flicker and starts a 33 ms timer, about 30 steps a second. Each step picks a
 * flicker level and repaints. paint passes that level, and glitchShapeFor of it, to
 * GlitchText::draw. Hiding the panel stops the timer.
 */
#include "ui/title/AboutOverlay.h"

#include "ui/shared/Palette.h"
#include "ui/shared/ProductInfo.h"
#include "ui/shared/TextStyle.h"

namespace
{
constexpr int frameMs = 33;
// Ticks count from 1, since timerCallback increments before testing.
constexpr int introTicks = 18; // the opening flicker runs on ticks 1 to 17
constexpr int introEvery = 3; // ... glitching on every third of them
constexpr int idleChance = 40; // afterwards one tick in this many glitches

const juce::Colour veil { 0xf7010808 };

// Slices up to a sixth of the title's area high, shifted up to 28 px either way.
constexpr GlitchText::Style glitchStyle { 6, 28.0f, 0.85f, GlitchText::SliceHeight::oneMore };
} // namespace

AboutOverlay::AboutOverlay()
    : link (ProductInfo::makerUrlText, juce::URL (ProductInfo::makerUrl))
{
    // Both the overlay and its children take clicks, so a press on the link goes to the button and
    // any other press reaches mouseDown.
    setInterceptsMouseClicks (true, true);
    addAndMakeVisible (link);
    link.setColour (juce::HyperlinkButton::textColourId, Palette::accent);
    link.setFont (makeFont (14.0f), false, juce::Justification::horizontallyCentred);
    // Starts hidden, so the timer runs only while the panel is shown.
    setVisible (false);
}

AboutOverlay::AboutOverlay (juce::int64 randomSeed) : AboutOverlay()
{
    random.setSeed (randomSeed);
}

AboutOverlay::~AboutOverlay()
{
    stopTimer();
}

AboutOverlay::Layout AboutOverlay::layoutFor (int width, int height) noexcept
{
    const auto W = (float) width;
    const auto H = (float) height;
    Layout l {};

    // A view 640 wide gives 16, the upper limit.
    l.bracketLength = juce::jlimit (8.0f, 16.0f, W * 0.025f);

    l.titleTop = (int) (H * 0.04f);
    l.titleWidth = width;
    l.titleHeight = (int) (H * 0.3f);
    l.titleFontHeight = juce::jlimit (32.0f, 96.0f, H * 0.28f);
    // At least 2. A view 400 high gives a 120 px title area and a 20 px limit.
    l.sliceMax = juce::jmax (l.titleHeight / glitchStyle.sliceLimitDivisor, 2);

    l.versionFontHeight = juce::jlimit (8.0f, 16.0f, H * 0.047f);
    l.versionArea = { 0.0f, (float) (int) (H * 0.315f), W, (float) (int) (l.versionFontHeight * 1.8f) };

    l.separator = { W * 0.08f, H * 0.395f, W * 0.92f, H * 0.395f };

    // Sets the body's text height, and the lines sit 1.75 times that apart. A view 300 high gives
    // 12.
    const auto R = juce::jlimit (8.0f, 13.0f, H * 0.04f);
    const auto bodyW = (int) (W * 0.8f);
    const auto bodyX = (width - bodyW) / 2;
    const auto lineH = (int) (R * 1.75f);
    const auto top = H * 0.415f;
    // Three offsets, matching the three body lines and the three description strings.
    const float offsets[] = { 0.0f, R * 1.75f, R * 3.5f };
    l.bodyFontHeight = R;
    for (size_t i = 0; i < l.bodyLines.size(); ++i)
        l.bodyLines[i] = { (float) bodyX, (float) (int) (top + offsets[i]), (float) bodyW, (float) lineH };

    l.creditFontHeight = juce::jlimit (11.0f, 20.0f, H * 0.058f);
    l.creditArea = { 0.0f, (float) (int) (H * 0.625f), W, (float) (int) (l.creditFontHeight * 1.6f) };

    // The link is a fifth of the width, kept between 80 and 160 px, and centred.
    const auto linkW = juce::jlimit (80, 160, width / 5);
    const auto linkH = juce::jlimit (14, 22, height / 16);
    l.linkBounds = { (width - linkW) / 2, (int) (H * 0.688f), linkW, linkH };

    l.closingFontHeight = juce::jlimit (8.0f, 14.0f, H * 0.042f);
    l.closingArea = { 0.0f, (float) (int) (H * 0.79f), W, (float) (int) (l.closingFontHeight * 1.8f) };
    return l;
}

GlitchText::Shape AboutOverlay::glitchShapeFor (float level) noexcept
{
    // Level 0.5 gives {4, -3, 5}; level 0 gives {0, 0, 2}.
    return { (int) (level * 8.0f), (int) (-level * 6.0f), 2 + (int) (level * 6.0f) };
}

void AboutOverlay::timerCallback()
{
    ++ticks;

    // On ticks 3, 6, 9, 12 and 15 the flicker is drawn from 0.1 to below 1, and on the other
    // opening ticks it is 0. From tick 18 on, one tick in 40 on average flickers, from 0.1 to
    // below 0.65.
    if (ticks < introTicks)
        flicker = ticks % introEvery == 0 ? random.nextFloat() * 0.9f + 0.1f : 0.0f;
    else
        flicker = random.nextInt (idleChance) == 0 ? random.nextFloat() * 0.55f + 0.1f : 0.0f;

    repaint();
}

void AboutOverlay::mouseDown (const juce::MouseEvent&)
{
    setVisible (false);
}

void AboutOverlay::visibilityChanged()
{
    if (isVisible())
    {
        // Reset on each show, so the opening flicker replays every time.
        ticks = 0;
        flicker = 0.0f;
        startTimer (frameMs);
    }
    else
    {
        stopTimer();
    }
}

void AboutOverlay::resized()
{
    link.setBounds (layoutFor (getWidth(), getHeight()).linkBounds);
}

void AboutOverlay::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const auto l = layoutFor (getWidth(), getHeight());

    g.setColour (veil);
    g.fillRoundedRectangle (0.0f, 0.0f, W, H, 4.0f);

    g.setColour (Palette::outline);
    // jmax keeps the outline's size from going negative in a view under 2 px.
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (W - 2.0f, 0.0f), juce::jmax (H - 2.0f, 0.0f), 4.0f, 1.0f);

    const auto len = l.bracketLength;
    auto drawCornerBracket = [&g, len] (float x, float y, float dx, float dy)
    {
        g.drawLine (x, y, x + dx * len, y, 1.2f);
        g.drawLine (x, y, x, y + dy * len, 1.2f);
    };
    g.setColour (Palette::accent);
    // Each bracket sits 5 px in from a corner, and the signs of dx and dy point its arms inward.
    drawCornerBracket (5.0f, 5.0f, 1.0f, 1.0f);
    drawCornerBracket (W - 5.0f, 5.0f, -1.0f, 1.0f);
    drawCornerBracket (5.0f, H - 5.0f, 1.0f, -1.0f);
    drawCornerBracket (W - 5.0f, H - 5.0f, -1.0f, -1.0f);

    const juce::Rectangle<int> titleArea { 0, l.titleTop, l.titleWidth, l.titleHeight };
    GlitchText::draw (g, random, ProductInfo::title, titleArea, l.titleFontHeight, Palette::brightText, flicker, glitchShapeFor (flicker), glitchStyle);

    g.setFont (makeFont (l.versionFontHeight));
    g.setColour (Palette::accent.withAlpha (0.8f));
    GlitchText::drawCentred (g, ProductInfo::aboutVersion, l.versionArea);

    g.setColour (Palette::outline);
    g.drawLine (l.separator, 0.6f);

    static const char* const description[] = {
        "MORVANTA was built for producers, mix engineers and sound designers",
        "who need fast visual truth, not decorative metering.",
        "Spectrum. Peak. RMS. Loudness. Clean signal intelligence with zero friction.",
    };
    g.setFont (makeFont (l.bodyFontHeight));
    g.setColour (Palette::label.withAlpha (0.75f));
    // Walks the three line slots, one per description string.
    for (size_t i = 0; i < l.bodyLines.size(); ++i)
        GlitchText::drawCentred (g, description[i], l.bodyLines[i]);

    g.setFont (makeFont (l.creditFontHeight));
    g.setColour (Palette::brightText);
    GlitchText::drawCentred (g, ProductInfo::creditLine, l.creditArea);

    g.setFont (makeFont (l.closingFontHeight));
    g.setColour (Palette::label.withAlpha (0.35f));
    GlitchText::drawCentred (g, "Every frequency is a decision.", l.closingArea);
}
