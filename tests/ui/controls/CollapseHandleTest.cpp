/*
 * Checks CollapseHandle's painting, chevron geometry and press handling. The parameterised test
 * paints the handle in four hover and collapsed states at 8 times scale and probes pixels against
 * colours built by layering the expected background, edge, tint, shadow and chevron. Other tests
 * read the chevron path's points, count onClick calls per press, and check that collapsed changes
 * only when the callback changes it.
 */
#include "ui/controls/CollapseHandle.h"
#include "UiFixture.h"
#include "ui/shared/Palette.h"

#include <gtest/gtest.h>

namespace
{
using uitest::hex;

// Handle point (x, y) lands on pixel (8x, 8y); (50, 2.75) becomes (400, 22).
constexpr int scale = 8; // strokes become whole pixels that carry their exact colour

// The hover and collapsed inputs for one state, its expected ARGB colours, and whether the chevron
// apex points up.
struct HandleState
{
    const char* name;
    bool hover, collapsed;
    juce::uint32 background, edge, tint, chevron;
    bool pointsUp;
};

class HandleStates : public ::testing::TestWithParam<HandleState>
{
protected:
    CollapseHandle handle;

    juce::Image paintIn (const HandleState& s)
    {
        // Set before the first render, which sizes the handle to 100 by 12 and makes it visible.
        handle.collapsed = s.collapsed;
        uitest::render (handle, 100, 12);
        // Always entered first, then exited at y 20, below the handle, when the state is not
        // hovered.
        uitest::mouseEnter (handle, { 50.0f, 6.0f });
        if (! s.hover)
            uitest::mouseExit (handle, { 50.0f, 20.0f });
        return uitest::renderScaled (handle, 100, 12, scale);
    }
};

void expectNear (const juce::Image& image, int x, int y, juce::Colour expected, const std::string& where)
{
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, x, y), expected)) << where << " at " << x << "," << y;
}

TEST_P (HandleStates, BackgroundEdgeTintShadowAndChevron)
{
    const auto& s = GetParam();
    const auto image = paintIn (s);
    const auto name = std::string (s.name);

    // Expected colours: tint over background, then the shadow colour, then the chevron stroke.
    const auto base = juce::Colour (s.background).overlaidWith (juce::Colour (s.tint));
    const auto shadowed = base.overlaidWith (juce::Colour (0xcc010606));
    const auto stroked = shadowed.overlaidWith (juce::Colour (s.chevron));

    // (80,48) is (10, 6) and (780,90) is (97.5, 11.25) in the handle, both away from the chevron.
    expectNear (image, 80, 48, base, name + " background");
    expectNear (image, 780, 90, base, name + " background");
    // Pixel row 3 is y 0.375, inside the top edge: the edge over the background, then the tint.
    expectNear (image, 400, 3, juce::Colour (s.background).overlaidWith (juce::Colour (s.edge)).overlaidWith (juce::Colour (s.tint)), name + " top edge");

    // The leg through (46.5, 6) and the apex at (50, 2.5) up or (50, 9.5) down.
    expectNear (image, 372, 48, stroked, name + " chevron leg");
    // Row 22 is y 2.75, just inside the upper apex at 2.5; row 74 is y 9.25, just inside the lower
    // apex at 9.5.
    expectNear (image, 400, s.pointsUp ? 22 : 74, stroked, name + " apex");
    // The apex row of the opposite direction must show plain background.
    expectNear (image, 400, s.pointsUp ? 74 : 22, base, name + " no apex");

    // Just below the stroke the half-pixel-lower shadow shows alone.
    expectNear (image, s.pointsUp ? 378 : 365, 54, shadowed, name + " shadow");
}

// gtest names may not contain spaces, so "shown hovered" becomes "shownhovered".
INSTANTIATE_TEST_SUITE_P (
    CollapseHandle,
    HandleStates,
    ::testing::Values (HandleState { "shown", false, false, 0xff0a2020, 0xff1a3535, 0x0f00ffb2, 0xbf00ffb2, false },
                       HandleState { "folded", false, true, 0xff061414, 0xff1a3535, 0x00000000, 0x807ab8a8, true },
                       HandleState { "shown hovered", true, false, 0xff0d3030, 0xb200ffb2, 0x1f00ffb2, 0xff00ffb2, false },
                       HandleState { "folded hovered", true, true, 0xff0d3030, 0xb200ffb2, 0x1f00ffb2, 0xff00ffb2, true }),
    [] (const auto& testInfo)
    { return juce::String (testInfo.param.name).removeCharacters (" ").toStdString(); });

TEST (CollapseHandle, ChevronIsAnOpenPathCentredOnTheHandle)
{
    struct Case
    {
        int width, height;
        bool collapsed;
        juce::Point<float> points[3];
    };
    // The chevron is 14 wide and 7 tall, centred on the handle: width 820 gives centre x 410 and
    // ends at 403 and 417; height 12 gives centre y 6 and rows 2.5 and 9.5; width 101 and height
    // 20 give 50.5 and rows 6.5 and 13.5. A collapsed handle puts the apex on the upper row.
    const Case cases[] = {
        { 820, 12, true, { { 403.0f, 9.5f }, { 410.0f, 2.5f }, { 417.0f, 9.5f } } },
        { 820, 12, false, { { 403.0f, 2.5f }, { 410.0f, 9.5f }, { 417.0f, 2.5f } } },
        { 101, 20, true, { { 43.5f, 13.5f }, { 50.5f, 6.5f }, { 57.5f, 13.5f } } },
    };

    for (const auto& c : cases)
    {
        const auto path = CollapseHandle::chevron (c.width, c.height, c.collapsed);
        juce::Path::Iterator it (path);
        const juce::Path::Iterator::PathElementType types[] = { juce::Path::Iterator::startNewSubPath,
                                                                juce::Path::Iterator::lineTo,
                                                                juce::Path::Iterator::lineTo };
        // Expected elements: a move to the first end, then one line to the apex and one to the
        // other end.
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_TRUE (it.next()) << c.width << " point " << i;
            EXPECT_EQ (it.elementType, types[i]);
            EXPECT_FLOAT_EQ (it.x1, c.points[i].x) << c.width << " point " << i;
            EXPECT_FLOAT_EQ (it.y1, c.points[i].y) << c.width << " point " << i;
        }
        // No closing element follows, so the chevron is not a triangle.
        EXPECT_FALSE (it.next()) << "the path stays open";
    }
}

TEST (CollapseHandle, EveryPressCallsOnClickAndNeverFlipsCollapsed)
{
    CollapseHandle handle;
    handle.collapsed = true;
    int clicks = 0;
    handle.onClick = [&]
    { ++clicks; };
    uitest::render (handle, 100, 12);

    // Left, right and middle buttons, with and without modifier keys: every press must count.
    const juce::ModifierKeys presses[] = {
        juce::ModifierKeys::leftButtonModifier,
        juce::ModifierKeys::rightButtonModifier,
        juce::ModifierKeys::middleButtonModifier,
        juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier),
        juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier
                            | juce::ModifierKeys::altModifier),
    };
    for (const auto mods : presses)
    {
        const auto before = clicks;
        uitest::mouseDown (handle, { 5.0f, 6.0f }, mods);
        // The callback fires on the press, not on the release.
        EXPECT_EQ (clicks, before + 1) << "acts on the press, mods " << mods.getRawFlags();
        uitest::mouseUp (handle, { 5.0f, 6.0f }, mods);
        EXPECT_EQ (clicks, before + 1) << "release does nothing";
        EXPECT_TRUE (handle.collapsed);
    }
}

TEST (CollapseHandle, PressWithoutCallbackChangesNothing)
{
    CollapseHandle handle;
    // Painted at 2 times scale and compared pixel by pixel after pressing with no onClick set.
    const auto before = uitest::renderScaled (handle, 100, 12, 2);
    uitest::click (handle, { 50.0f, 6.0f });
    uitest::click (handle, { 50.0f, 6.0f }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_FALSE (handle.collapsed);

    const auto after = uitest::renderScaled (handle, 100, 12, 2);
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x)
            ASSERT_EQ (hex (uitest::pixel (before, x, y)), hex (uitest::pixel (after, x, y))) << x << "," << y;
}

TEST (CollapseHandle, OwnersCallbackTurnsTheChevronAtOnce)
{
    CollapseHandle handle;
    handle.collapsed = true;
    // The owner flips collapsed in the callback; the handle itself never does.
    handle.onClick = [&]
    { handle.collapsed = ! handle.collapsed; };

    // Starting collapsed, the first click unfolds it, so the apex points down, then up, then down
    // again.
    for (bool expectUp : { false, true, false })
    {
        uitest::click (handle, { 50.0f, 6.0f });
        const auto image = uitest::renderScaled (handle, 100, 12, scale);
        const auto upApex = uitest::pixel (image, 400, 22);
        const auto downApex = uitest::pixel (image, 400, 74);
        // The stroked apex is expected to be more than 60 greener than the empty apex row of the
        // other direction.
        EXPECT_EQ (expectUp, upApex.getGreen() > downApex.getGreen() + 60) << hex (upApex) << " " << hex (downApex);
    }
}
} // namespace
