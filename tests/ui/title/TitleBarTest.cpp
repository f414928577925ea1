/*
 * Tests the title bar, which is built with an AboutOverlay and a seed. pulse sets a glow strength
 * and starts a timer. Each timerCallback subtracts a fixed step of one eighteenth of the pulsed
 * level, sometimes multiplies the result by 1.15 capped at that level, and stops the timer once
 * the glow reaches 0. setActive pulses only when it turns on. Other tests check the static
 * geometry helpers against tables, the painted colours, and that each press toggles the overlay.
 */
#include "ui/title/TitleBar.h"
#include "ui/title/AboutOverlay.h"
#include "ui/shared/Palette.h"

#include "UiFixture.h"

#include <gtest/gtest.h>

namespace
{
// Seed for both the overlay and the bar.
constexpr juce::int64 seed = 20240611;

struct TitleBarTest : ::testing::Test
{
    AboutOverlay overlay { seed };
    // Declared after overlay, which the bar is built with and toggles on presses.
    TitleBar bar { overlay, seed };

    // Steps the animation until its timer stops; false if it never does.
    bool runToEnd()
    {
        // Caps the run at 1000 ticks, so a glow that never settles fails the caller's assertion
        // instead of looping without end.
        for (int i = 0; i < 1000 && bar.isTimerRunning(); ++i)
            bar.timerCallback();
        return ! bar.isTimerRunning();
    }

    // Whether some pixel of the title's strip shows one of the two ghost colours.
    static bool showsGhosts (const juce::Image& image, int right)
    {
        // Skips the bottom row, where the outline is drawn, and scans from 120 px left of centre
        // up to right, which callers set just left of the indicator.
        for (int y = 0; y < image.getHeight() - 1; ++y)
            for (int x = image.getWidth() / 2 - 120; x < right; ++x)
            {
                const auto c = uitest::pixel (image, x, y);
                const bool red = c.getRed() > c.getGreen() + 0x40;
                const bool cyan = c.getRed() < 0x60 && c.getGreen() > 0x90;
                if (red || cyan)
                    return true;
            }
        return false;
    }
};

TEST_F (TitleBarTest, StartsIdleWithTheIndicatorOff)
{
    EXPECT_FALSE (bar.isActive());
    EXPECT_EQ (bar.getGlow(), 0.0f);
    EXPECT_FALSE (bar.isTimerRunning());
    // The bar shows a pointing-hand cursor even while idle.
    EXPECT_EQ (bar.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST_F (TitleBarTest, PulseSetsTheStrengthWithinItsLimitsAndStartsTheTimer)
{
    const struct
    {
        float level, glow;
    } cases[] = { { -1.0f, 0.1f }, { 0.0f, 0.1f }, { 0.05f, 0.1f }, { 0.1f, 0.1f }, { 0.5f, 0.5f }, { 0.85f, 0.85f }, { 1.0f, 1.0f }, { 2.0f, 1.0f } };

    // The level is clamped to [0.1, 1]: -1, 0 and 0.05 all give 0.1, and 2 gives 1.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level);
        // Each case starts from an idle bar with its timer stopped.
        ASSERT_TRUE (runToEnd());
        bar.pulse (c.level);
        EXPECT_FLOAT_EQ (bar.getGlow(), c.glow);
        EXPECT_TRUE (bar.isTimerRunning());

        // The first step takes an eighteenth of the strength; a boost of 1.15 restores it.
        const auto decayed = c.glow - c.glow / 18.0f;
        bar.timerCallback();
        const auto g = bar.getGlow();
        // A boosted first step is glow x 17 / 18 x 1.15, about 1.086 x glow, which the cap brings
        // back to exactly the pulsed level. For example, 0.5 decays to 0.4722, boosts to 0.543 and
        // is capped to 0.5.
        EXPECT_TRUE (g == decayed || g == c.glow) << g;
    }
}

TEST_F (TitleBarTest, GlowDecaysToZeroAndTheTimerStopsOnTheTickThatGetsThere)
{
    for (const auto level : { 1.0f, 0.5f, 0.1f })
    {
        SCOPED_TRACE (level);
        bar.pulse (level);
        // The step is fixed at pulse time (1 / 18 for level 1), whatever the glow later becomes.
        const auto decay = level / 18.0f;
        auto boosts = 0;

        for (int tick = 0; tick < 1000 && bar.isTimerRunning(); ++tick)
        {
            const auto before = bar.getGlow();
            bar.timerCallback();
            const auto after = bar.getGlow();
            const auto decayed = juce::jmax (before - decay, 0.0f);

            ASSERT_LE (after, 1.0f);
            // While the timer runs the glow stays above 0.001; the tick that stops the timer
            // leaves it at exactly 0.
            if (bar.isTimerRunning())
            {
                ASSERT_GT (after, 0.001f);
            }
            else
            {
                ASSERT_EQ (after, 0.0f);
            }

            // Once the decayed value is 0.05 or less, no boost applies: the glow follows the plain
            // step, or drops to 0 when that step reaches 0.001 or less.
            if (decayed <= 0.05f)
            {
                ASSERT_TRUE (after == decayed || (after == 0.0f && decayed <= 0.001f)) << before << " -> " << after;
            }
            else if (after != decayed)
            {
                // Above 0.05, any value other than the plain step must be a boost of 1.15, capped
                // at the level.
                ASSERT_EQ (after, juce::jmin (decayed * 1.15f, level));
                ++boosts;
            }
        }

        EXPECT_FALSE (bar.isTimerRunning());
        EXPECT_EQ (bar.getGlow(), 0.0f);
        // Only strong pulses are required to have been boosted at least once.
        if (level > 0.5f)
        {
            EXPECT_GT (boosts, 0);
        }
    }
}

// Boosts that outgrow the decay would keep a weak pulse glitching for good.
TEST (TitleBarAnimation, EveryPulseEndsWithinTwoHundredTicksAndNeverGrowsPastItsLevel)
{
    AboutOverlay overlay;
    for (const auto level : { 0.1f, 0.25f, 0.35f, 0.5f })
        for (juce::int64 s = 1; s <= 300; ++s)
        {
            // Each seed gives a different sequence of boosts, and every seed at each weak level
            // must finish within 200 ticks.
            TitleBar bar (overlay, s);
            bar.pulse (level);
            auto highest = 0.0f;
            for (int tick = 0; tick < 200 && bar.isTimerRunning(); ++tick)
            {
                bar.timerCallback();
                highest = juce::jmax (highest, bar.getGlow());
            }
            ASSERT_FALSE (bar.isTimerRunning()) << "level " << level << ", seed " << s;
            ASSERT_LE (highest, level) << "level " << level << ", seed " << s;
        }
}

TEST_F (TitleBarTest, APulseWhileAnimatingReplacesTheStrengthAndItsDecay)
{
    bar.pulse (1.0f);
    for (int i = 0; i < 5; ++i)
        bar.timerCallback();

    // The new pulse replaces both the current glow and the step, which becomes 0.3 / 18 (about
    // 0.0167) instead of 1 / 18.
    bar.pulse (0.3f);
    EXPECT_FLOAT_EQ (bar.getGlow(), 0.3f);
    EXPECT_TRUE (bar.isTimerRunning());

    bar.timerCallback();
    const auto decayed = 0.3f - 0.3f / 18.0f;
    const auto g = bar.getGlow();
    EXPECT_TRUE (g == decayed || g == 0.3f) << g;
}

TEST_F (TitleBarTest, TheIndicatorPulsesOncePerChangeNotPerCall)
{
    const struct
    {
        bool on, pulses;
    } steps[] = { { true, true }, { true, false }, { true, false }, { false, false }, { false, false }, { true, true }, { false, false } };

    // Turning on from off pulses at 0.85. A repeated on, or any off, leaves the glow at 0 and the
    // timer stopped.
    for (const auto& s : steps)
    {
        // runToEnd clears the previous pulse, so glow and timer show only this step's effect.
        ASSERT_TRUE (runToEnd());
        bar.setActive (s.on);
        EXPECT_EQ (bar.isActive(), s.on);
        EXPECT_EQ (bar.isTimerRunning(), s.pulses);
        EXPECT_FLOAT_EQ (bar.getGlow(), s.pulses ? 0.85f : 0.0f);
    }
}

TEST (TitleBarGeometry, TitleFontFollowsTheBarHeightWithinLimits)
{
    const struct
    {
        int height;
        // The font is 0.58 of the height clamped to [10, 20]: 22 gives 12.76, 34 gives 19.72, 12
        // gives 6.96 raised to 10, and 40 gives 23.2 lowered to 20.
        float font;
    } cases[] = { { 22, 12.76f }, { 30, 17.4f }, { 34, 19.72f }, { 12, 10.0f }, { 40, 20.0f } };

    AboutOverlay overlay;
    TitleBar bar (overlay);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        EXPECT_FLOAT_EQ (TitleBar::titleFontHeight ((float) c.height), c.font);
        // getTitleFont follows the size set on the bar.
        bar.setSize (820, c.height);
        EXPECT_FLOAT_EQ (bar.getTitleFont().getHeight(), c.font);
    }
}

TEST (TitleBarGeometry, IndicatorSitsRightOfTheTitleAndIsCentredVertically)
{
    const struct
    {
        int width, height;
        float titleWidth;
        juce::Rectangle<int> bounds;
    } cases[] = {
        { 820, 22, 100.0f, { 464, 7, 8, 8 } },
        { 820, 34, 100.0f, { 464, 11, 12, 12 } },
        { 820, 30, 99.9f, { 463, 9, 12, 12 } },
        { 821, 31, 101.0f, { 464, 9, 12, 12 } },
        { 480, 12, 80.0f, { 284, 3, 6, 6 } },
        { 2400, 34, 0.0f, { 1204, 11, 12, 12 } },
    };

    // The circle starts 4 px right of the title's right end (half the width in whole pixels plus
    // half the title width), with the fraction dropped. So 820 and 100 give 410 + 50 + 4 = 464,
    // and 99.9 gives 463.95, cut to 463. It is centred vertically, for example (30 - 12) / 2 = 9.
    for (const auto& c : cases)
        EXPECT_EQ (TitleBar::indicatorBounds (c.width, c.height, c.titleWidth), c.bounds)
            << c.width << " x " << c.height << ", title " << c.titleWidth;
}

TEST (TitleBarGeometry, GlitchGhostsAndSlicesGrowWithTheStrength)
{
    const struct
    {
        float level;
        GlitchText::Shape shape;
    } cases[] = { { 0.01f, { 0, 0, 1 } }, { 0.2f, { 1, -1, 1 } }, { 0.49f, { 2, -2, 1 } }, { 0.5f, { 3, -2, 2 } }, { 0.75f, { 4, -3, 3 } }, { 1.0f, { 6, -5, 3 } } };

    // Each strength maps to one exact Shape; 0.49 and 0.5 sit on either side of a step.
    for (const auto& c : cases)
        EXPECT_EQ (TitleBar::glitchShapeFor (c.level), c.shape) << c.level;
}

TEST_F (TitleBarTest, PaintsPanelLineAndIndicatorInItsState)
{
    const struct
    {
        int height;
        bool active;
        // Expected indicator fill once the animation has settled, off and on, at two bar heights.
        juce::Colour fill;
    } cases[] = { { 22, false, juce::Colour (0xff0a1e1e) },
                  { 22, true, juce::Colour (0xffff2020) },
                  { 34, false, juce::Colour (0xff0a1e1e) },
                  { 34, true, juce::Colour (0xffff2020) } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.height) + (c.active ? " on" : " off"));
        bar.setActive (c.active);
        // Turning on pulses; running to the end lets the glow fade, so only the steady fill
        // remains.
        ASSERT_TRUE (runToEnd());
        const auto image = uitest::render (bar, 820, c.height);
        const auto circle = bar.getIndicatorBounds();

        EXPECT_EQ (circle.getWidth(), c.height == 22 ? 8 : 12);
        EXPECT_GT (circle.getX(), 410);
        // The circle's centre shows the state's fill and the row just below it the panel. (3, 2)
        // and (816, h / 2) are panel, and the last row is the outline.
        EXPECT_EQ (uitest::hex (uitest::pixel (image, circle.getCentreX(), circle.getCentreY())), uitest::hex (c.fill));
        EXPECT_EQ (uitest::hex (uitest::pixel (image, circle.getCentreX(), circle.getBottom() + 1)),
                   uitest::hex (Palette::panel));
        EXPECT_EQ (uitest::hex (uitest::pixel (image, 3, 2)), uitest::hex (Palette::panel));
        EXPECT_EQ (uitest::hex (uitest::pixel (image, 3, c.height - 1)), uitest::hex (Palette::outline));
        EXPECT_EQ (uitest::hex (uitest::pixel (image, 816, c.height / 2)), uitest::hex (Palette::panel));
    }
}

TEST_F (TitleBarTest, TheTitleGlitchesOnlyWhileTheStrengthIsAtLeastOneHundredth)
{
    bar.setSize (820, 30);
    // The scan stops one pixel left of the indicator, so the indicator's own colour is not taken
    // for a ghost.
    const auto right = bar.getIndicatorBounds().getX() - 1;

    EXPECT_FALSE (showsGhosts (uitest::render (bar, 820, 30), right));

    bar.pulse (1.0f);
    EXPECT_TRUE (showsGhosts (uitest::render (bar, 820, 30), right));

    bar.pulse (0.1f);
    // Ticks a 0.1 pulse down until it drops under 0.01. The timer still runs, since it stops only
    // at 0, yet the title must show no ghosts.
    while (bar.getGlow() >= 0.01f)
        bar.timerCallback();
    ASSERT_TRUE (bar.isTimerRunning());
    EXPECT_FALSE (showsGhosts (uitest::render (bar, 820, 30), right));
}

TEST_F (TitleBarTest, EveryPressOnTheBarTogglesTheAboutOverlay)
{
    const struct
    {
        juce::Point<float> pos;
        juce::ModifierKeys mods;
        bool shown;
    } presses[] = {
        { { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier, true },
        { { 410.0f, 15.0f }, juce::ModifierKeys::leftButtonModifier, false },
        { { 800.0f, 29.0f }, juce::ModifierKeys::rightButtonModifier, true },
        { { 400.0f, 1.0f }, juce::ModifierKeys::middleButtonModifier, false },
    };

    bar.setSize (820, 30);
    ASSERT_FALSE (overlay.isVisible());
    // Each press toggles the overlay regardless of position or mouse button, so visibility
    // alternates.
    for (const auto& p : presses)
    {
        uitest::click (bar, p.pos, p.mods);
        EXPECT_EQ (overlay.isVisible(), p.shown) << p.pos.toString();
    }
}
} // namespace
