/*
 * Tests the about overlay in four ways: its static layoutFor and glitchShapeFor results against
 * fixed tables, its timer-driven flicker, the presses that hide it, and its painted pixels. The
 * flicker tests replay the overlay's random draws from a juce::Random built with the same seed, so
 * they depend on the overlay drawing values in exactly the replayed order. CoveredEditor stacks a
 * TitleBar, a plain view and the overlay in one parent, to check which component receives presses
 * while the overlay is shown or hidden.
 */
#include "ui/title/AboutOverlay.h"
#include "ui/shared/Palette.h"
#include "ui/shared/ProductInfo.h"
#include "ui/title/TitleBar.h"

#include "UiFixture.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the overlay and the replaying juce::Random, so both produce the same sequence.
constexpr juce::int64 seed = 77031;

using RectF = juce::Rectangle<float>;

// Compares two rectangles exactly and, on failure, prints both as text tagged with the part being
// checked.
void expectRect (RectF actual, RectF expected, const char* what)
{
    EXPECT_EQ (actual, expected) << what << ": " << actual.toString() << " instead of " << expected.toString();
}

// The panel's layout at the editor's default and smallest sizes.
TEST (AboutOverlayLayout, PlacesEveryPartForTheEditorsSize)
{
    // Expected layout at 820 x 380 and 480 x 220. Several values are fractions of the size: the
    // separator runs from 0.08 w to 0.92 w at y = 0.395 h (65.6, 754.4 and 150.1 at 820 x 380),
    // and the description lines start at 0.1 w and span 0.8 w (82 and 656). The link is centred:
    // 330 + 160 / 2 = 410.
    const struct
    {
        int w, h;
        float bracket;
        int titleTop, titleHeight;
        float titleFont;
        int sliceMax;
        float versionFont;
        RectF version;
        float sepY, sepX1, sepX2;
        float bodyFont;
        RectF body[3];
        float creditFont;
        RectF credit;
        juce::Rectangle<int> link;
        float closingFont;
        RectF closing;
    } cases[] = {
        { 820, 380, 16.0f, 15, 114, 96.0f, 19, 16.0f, { 0, 119, 820, 28 }, 150.1f, 65.6f, 754.4f, 13.0f, { { 82, 157, 656, 22 }, { 82, 180, 656, 22 }, { 82, 203, 656, 22 } }, 20.0f, { 0, 237, 820, 32 }, { 330, 261, 160, 22 }, 14.0f, { 0, 300, 820, 25 } },
        { 480, 220, 12.0f, 8, 66, 61.6f, 11, 10.34f, { 0, 69, 480, 18 }, 86.9f, 38.4f, 441.6f, 8.8f, { { 48, 91, 384, 15 }, { 48, 106, 384, 15 }, { 48, 122, 384, 15 } }, 12.76f, { 0, 137, 480, 20 }, { 192, 151, 96, 14 }, 9.24f, { 0, 173, 480, 16 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        const auto l = AboutOverlay::layoutFor (c.w, c.h);

        EXPECT_FLOAT_EQ (l.bracketLength, c.bracket);
        EXPECT_EQ (l.titleTop, c.titleTop);
        EXPECT_EQ (l.titleWidth, c.w);
        EXPECT_EQ (l.titleHeight, c.titleHeight);
        EXPECT_FLOAT_EQ (l.titleFontHeight, c.titleFont);
        EXPECT_EQ (l.sliceMax, c.sliceMax);
        EXPECT_FLOAT_EQ (l.versionFontHeight, c.versionFont);
        expectRect (l.versionArea, c.version, "version");
        EXPECT_FLOAT_EQ (l.separator.getStartY(), c.sepY);
        EXPECT_FLOAT_EQ (l.separator.getEndY(), c.sepY);
        EXPECT_FLOAT_EQ (l.separator.getStartX(), c.sepX1);
        EXPECT_FLOAT_EQ (l.separator.getEndX(), c.sepX2);
        EXPECT_FLOAT_EQ (l.bodyFontHeight, c.bodyFont);
        for (size_t i = 0; i < 3; ++i)
            expectRect (l.bodyLines[i], c.body[i], "description line");
        EXPECT_FLOAT_EQ (l.creditFontHeight, c.creditFont);
        expectRect (l.creditArea, c.credit, "credit");
        EXPECT_EQ (l.linkBounds, c.link) << l.linkBounds.toString();
        EXPECT_FLOAT_EQ (l.closingFontHeight, c.closingFont);
        expectRect (l.closingArea, c.closing, "closing line");
    }
}

TEST (AboutOverlayLayout, LinkSizeStaysWithinItsLimits)
{
    const struct
    {
        int w, h;
        juce::Rectangle<int> link;
    } cases[] = { { 2400, 1200, { 1120, 825, 160, 22 } }, { 300, 100, { 110, 68, 80, 14 } }, { 600, 300, { 240, 206, 120, 18 } } };

    // The link stays 160 x 22 at 2400 x 1200 and 80 x 14 at 300 x 100, which bounds its width and
    // height. In each case it is centred horizontally, for example 1120 + 80 = 1200.
    for (const auto& c : cases)
        EXPECT_EQ (AboutOverlay::layoutFor (c.w, c.h).linkBounds, c.link) << c.w << " x " << c.h;
}

TEST (AboutOverlayLayout, GlitchGhostsAndSlicesGrowWithTheLevel)
{
    const struct
    {
        float level;
        GlitchText::Shape shape;
    } cases[] = { { 0.1f, { 0, 0, 2 } }, { 0.5f, { 4, -3, 5 } }, { 0.6499f, { 5, -3, 5 } }, { 0.9999f, { 7, -5, 7 } } };

    // Each level maps to one exact Shape; 0.6499 and 0.9999 probe just below 0.65 and 1.
    for (const auto& c : cases)
        EXPECT_EQ (AboutOverlay::glitchShapeFor (c.level), c.shape) << c.level;
}

struct AboutOverlayTest : ::testing::Test
{
    AboutOverlay overlay { seed };

    // Returns the hyperlink button under p, or null when the component there is the overlay itself
    // or anything else.
    juce::HyperlinkButton* linkAt (juce::Point<int> p)
    {
        return dynamic_cast<juce::HyperlinkButton*> (overlay.getComponentAt (p));
    }
};

TEST_F (AboutOverlayTest, StartsHiddenWithTheMakersLink)
{
    // A new overlay is hidden with its timer stopped; showing it is what starts the timer.
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (overlay.isTimerRunning());

    overlay.setSize (820, 380);
    overlay.setVisible (true);
    // Finding the button at the centre of layoutFor's link checks that the child sits where the
    // layout says.
    const auto* link = linkAt (AboutOverlay::layoutFor (820, 380).linkBounds.getCentre());
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->getBounds(), juce::Rectangle<int> (330, 261, 160, 22));
    EXPECT_EQ (link->getURL().toString (false), juce::String (ProductInfo::makerUrl));
    EXPECT_EQ (link->getButtonText(), "quorrel.example");
    EXPECT_EQ (link->findColour (juce::HyperlinkButton::textColourId), Palette::accent);
    EXPECT_TRUE (link->isVisible());
}

TEST_F (AboutOverlayTest, FlickersOnEveryThirdTickOfTheIntroThenOnceInFortyTicks)
{
    // Must consume the generator in the same order as the overlay does, or every later expected
    // value shifts.
    juce::Random expected (seed);
    overlay.setVisible (true);
    ASSERT_TRUE (overlay.isTimerRunning());

    auto idleFlickers = 0;
    for (int tick = 1; tick <= 4000; ++tick)
    {
        overlay.timerCallback();
        ASSERT_EQ (overlay.getTicks(), tick);
        const auto flicker = overlay.getFlicker();

        // Ticks 1 to 17 form the intro. Ticks 3, 6, 9, 12 and 15 each draw a flicker of nextFloat
        // x 0.9 + 0.1, in [0.1, 1); every other tick is 0 and draws nothing.
        if (tick < 18)
        {
            const auto want = tick % 3 == 0 ? expected.nextFloat() * 0.9f + 0.1f : 0.0f;
            ASSERT_EQ (flicker, want) << "tick " << tick;
            if (tick % 3 == 0)
            {
                ASSERT_TRUE (flicker >= 0.1f && flicker < 1.0f) << flicker;
            }
            continue;
        }

        // After the intro, every tick draws nextInt (40). Only a 0 draws a second value, giving a
        // flicker of nextFloat x 0.55 + 0.1 in [0.1, 0.65), roughly one tick in forty.
        const auto want = expected.nextInt (40) == 0 ? expected.nextFloat() * 0.55f + 0.1f : 0.0f;
        ASSERT_EQ (flicker, want) << "tick " << tick;
        if (flicker != 0.0f)
        {
            ASSERT_TRUE (flicker >= 0.1f && flicker < 0.65f) << flicker;
            ++idleFlickers;
        }
    }
    // Across the ticks after the intro, at least one must have flickered.
    EXPECT_GT (idleFlickers, 0);
}

TEST_F (AboutOverlayTest, ShowingAgainReplaysTheIntroAndHidingStopsTheTimer)
{
    // Six ticks end on the intro's second flicker draw, so the flicker is non-zero.
    overlay.setVisible (true);
    for (int i = 0; i < 6; ++i)
        overlay.timerCallback();
    const auto lastFlicker = overlay.getFlicker();
    ASSERT_GT (lastFlicker, 0.0f);

    // Hiding stops the timer but keeps the last flicker value.
    overlay.setVisible (false);
    EXPECT_FALSE (overlay.isTimerRunning());
    EXPECT_EQ (overlay.getFlicker(), lastFlicker);

    // Showing again restarts the intro from tick 0 with the flicker cleared.
    overlay.setVisible (true);
    EXPECT_TRUE (overlay.isTimerRunning());
    EXPECT_EQ (overlay.getTicks(), 0);
    EXPECT_EQ (overlay.getFlicker(), 0.0f);

    // Ticks 1 and 2 draw nothing; tick 3 is the first intro flicker, at least 0.1.
    const float plainUntilThird[] = { 0.0f, 0.0f };
    for (auto want : plainUntilThird)
    {
        overlay.timerCallback();
        EXPECT_EQ (overlay.getFlicker(), want);
    }
    overlay.timerCallback();
    EXPECT_GE (overlay.getFlicker(), 0.1f);
}

TEST_F (AboutOverlayTest, APressAnywhereButTheLinkHidesIt)
{
    const struct
    {
        juce::Point<float> pos;
        juce::ModifierKeys mods;
    } presses[] = {
        { { 3.0f, 3.0f }, juce::ModifierKeys::leftButtonModifier },
        { { 410.0f, 60.0f }, juce::ModifierKeys::rightButtonModifier },
        { { 410.0f, 250.0f }, juce::ModifierKeys::middleButtonModifier },
        { { 329.0f, 270.0f }, juce::ModifierKeys::leftButtonModifier },
        { { 816.0f, 376.0f }, juce::ModifierKeys::leftButtonModifier },
    };

    // The presses cover every mouse button, both far corners, the title area, and (329, 270), one
    // pixel left of the link's edge at 330.
    for (const auto& p : presses)
    {
        // Each press must find the overlay shown after this render at 820 x 380.
        uitest::render (overlay, 820, 380);
        ASSERT_TRUE (overlay.isVisible());
        uitest::click (overlay, p.pos, p.mods);
        EXPECT_FALSE (overlay.isVisible()) << p.pos.toString();
        EXPECT_FALSE (overlay.isTimerRunning());
    }
}

TEST_F (AboutOverlayTest, APressOnTheLinkLeavesItShown)
{
    for (const auto size : { juce::Point<int> (820, 380), juce::Point<int> (480, 220) })
    {
        uitest::render (overlay, size.x, size.y);
        // Link bounds at each size, as floats, for testing its centre and a point one pixel inside
        // its top-left corner.
        const auto link = AboutOverlay::layoutFor (size.x, size.y).linkBounds.toFloat();

        // Only the press: a release on the link would open the web address.
        for (const auto pos : { link.getCentre(), link.getTopLeft() + juce::Point<float> (1.0f, 1.0f) })
        {
            uitest::mouseDown (overlay, pos);
            EXPECT_TRUE (overlay.isVisible()) << pos.toString();
        }
    }
}

// An editor's stacking: a view, the title bar and the overlay over them all.
struct CoveredEditor : ::testing::Test
{
    // Records whether it received a press, showing whether presses pass through the overlay.
    struct View final : juce::Component
    {
        bool pressed = false;
        void mouseDown (const juce::MouseEvent&) override { pressed = true; }
    };

    juce::Component editor;
    View view;
    AboutOverlay overlay { seed };
    // Declared after overlay, which the title bar is built with.
    TitleBar titleBar { overlay, seed };

    CoveredEditor()
    {
        editor.setSize (820, 380);
        editor.addAndMakeVisible (titleBar);
        editor.addAndMakeVisible (view);
        // Added last and hidden, the overlay is the top-most child and covers the whole editor,
        // title bar included.
        editor.addChildComponent (overlay);
        titleBar.setBounds (0, 0, 820, 30);
        view.setBounds (0, 30, 820, 350);
        overlay.setBounds (0, 0, 820, 380);
    }
};

TEST_F (CoveredEditor, WhileShownTheOverlayTakesEveryPressOutsideItsLink)
{
    // Points over the title bar, over the view, and in the far corner.
    const juce::Point<float> points[] = { { 100.0f, 15.0f }, { 410.0f, 20.0f }, { 200.0f, 200.0f }, { 819.0f, 379.0f } };

    for (const auto p : points)
    {
        // A press on the title bar at (10, 10) shows the overlay before each test press.
        uitest::click (editor, { 10.0f, 10.0f });
        ASSERT_TRUE (overlay.isVisible()) << "the title bar shows the overlay";

        uitest::click (editor, p);
        EXPECT_FALSE (overlay.isVisible()) << p.toString();
        // The shown overlay must take the press itself, so the view below never receives it.
        EXPECT_FALSE (view.pressed) << p.toString();
    }

    uitest::click (editor, { 10.0f, 10.0f });
    // x 410, y 272 lies inside the link (x 330 to 489, y 261 to 282). This press leaves the
    // overlay shown and still does not reach the view.
    uitest::mouseDown (editor, overlay.getLocalBounds().getCentre().toFloat().withY (272.0f));
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_FALSE (view.pressed);
}

TEST_F (CoveredEditor, WhileHiddenPressesReachTheViewsBelow)
{
    // With the overlay hidden, the press at (200, 200) falls through to the view.
    uitest::click (editor, { 200.0f, 200.0f });
    EXPECT_TRUE (view.pressed);
    EXPECT_FALSE (overlay.isVisible());
}

// Pixels of the veil, frame, corner brackets and separator at both sizes.
TEST_F (AboutOverlayTest, PaintsVeilFrameBracketsAndSeparator)
{
    // Points away from any drawing must match this nearly opaque veil colour.
    const auto veil = juce::Colour (0xf7010808);
    // A bracket pixel must be bright green, while a frame or separator pixel only needs more green
    // than the veil.
    const auto lit = [] (juce::Colour c)
    { return c.getGreen() > 0x80; };
    const auto marked = [] (juce::Colour c)
    { return c.getGreen() > 0x10; };

    for (const auto size : { juce::Point<int> (820, 380), juce::Point<int> (480, 220) })
    {
        const auto w = size.x, h = size.y;
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
        const auto image = uitest::render (overlay, w, h);
        const auto px = [&] (int x, int y)
        { return uitest::pixel (image, x, y); };
        const auto len = (int) AboutOverlay::layoutFor (w, h).bracketLength;
        // The layout's separator row, 0.395 h truncated: 150 at height 380 and 86 at height 220.
        const auto sepY = (int) (h * 0.395f);

        // The left margin at mid-height and a point three rows down at mid-width show the veil;
        // row 1 and column 1 carry the frame.
        EXPECT_TRUE (uitest::closeTo (px (w / 40, h / 2), veil)) << uitest::hex (px (w / 40, h / 2));
        EXPECT_TRUE (uitest::closeTo (px (w / 2, 3), veil)) << uitest::hex (px (w / 2, 3));
        EXPECT_TRUE (marked (px (w / 2, 1))) << "frame";
        EXPECT_TRUE (marked (px (1, h / 2))) << "frame";

        // Each bracket arm runs len pixels from a corner inset by 5. A point 2 px before the arm's
        // end must be lit and a point 3 px past it must not. Both arms are checked at the top-left
        // and bottom-right corners, one arm at each other corner.
        const struct
        {
            juce::Point<int> on, off;
        } brackets[] = {
            { { 5 + len - 2, 5 }, { 5 + len + 3, 5 } },
            { { 5, 5 + len - 2 }, { 5, 5 + len + 3 } },
            { { w - 5 - len + 2, 5 }, { w - 5 - len - 3, 5 } },
            { { 5, h - 5 - len + 2 }, { 5, h - 5 - len - 3 } },
            { { w - 5 - len + 2, h - 5 }, { w - 5 - len - 3, h - 5 } },
            { { w - 5, h - 5 - len + 2 }, { w - 5, h - 5 - len - 3 } },
        };
        for (const auto& b : brackets)
        {
            EXPECT_TRUE (lit (px (b.on.x, b.on.y))) << b.on.toString();
            EXPECT_FALSE (lit (px (b.off.x, b.off.y))) << b.off.toString();
        }

        // w / 5 lies inside the separator's 0.08 w to 0.92 w span, while w / 25 and w - w / 25 lie
        // outside it.
        EXPECT_TRUE (marked (px (w / 5, sepY))) << "separator";
        EXPECT_TRUE (uitest::closeTo (px (w / 25, sepY), veil)) << "left of the separator";
        EXPECT_TRUE (uitest::closeTo (px (w - w / 25, sepY), veil)) << "right of the separator";
    }
}

TEST_F (AboutOverlayTest, TheTitleShowsGhostsOnlyWhileItFlickers)
{
    const auto l = AboutOverlay::layoutFor (820, 380);
    // Looks for a strongly red pixel, or a cyan one with red low and green high, anywhere in the
    // title band between x 40 and 779.
    const auto showsGhosts = [&l] (const juce::Image& image)
    {
        for (int y = l.titleTop; y < l.titleTop + l.titleHeight; ++y)
            for (int x = 40; x < 780; ++x)
            {
                const auto c = uitest::pixel (image, x, y);
                if (c.getRed() > c.getGreen() + 0x40 || (c.getRed() < 0x60 && c.getGreen() > 0x90))
                    return true;
            }
        return false;
    };

    EXPECT_FALSE (showsGhosts (uitest::render (overlay, 820, 380)));

    // Ticks through the intro until a flicker of at least 0.3 comes up; the assertion requires one
    // before tick 18.
    for (int tick = 1; tick < 18 && overlay.getFlicker() < 0.3f; ++tick)
        overlay.timerCallback();
    ASSERT_GE (overlay.getFlicker(), 0.3f);
    EXPECT_TRUE (showsGhosts (uitest::render (overlay, 820, 380)));
}
} // namespace
