/*
 * Tests the fixture with components that log each mouse callback as "name kind x,y xN", with " R"
 * for the right button and " D" once dragged. The Nested fixture places a child inside a parent
 * and renders once, so both are sized and visible before any event. Tests compare the logs with
 * exact strings, covering painting, hit-testing, press tracking, the double-click sequence, hover,
 * wheel and exit, and a real TextButton.
 */
#include "UiFixture.h"

#include <gtest/gtest.h>

namespace
{
// Records every mouse callback it receives, with the position and click count.
struct Recorder final : juce::Component
{
    juce::StringArray log;
    juce::Colour fill { 0xff204060 };

    void paint (juce::Graphics& g) override
    {
        g.setColour (fill);
        // The 2 px inset leaves a transparent border that the pixel probes rely on.
        g.fillRect (2, 2, getWidth() - 4, getHeight() - 4);
    }

    void note (const char* what, const juce::MouseEvent& e)
    {
        // Builds lines such as "C down 5,6 x1 R D".
        log.add (getName() + " " + what + " " + juce::String (e.position.x) + ","
                 + juce::String (e.position.y) + " x" + juce::String (e.getNumberOfClicks())
                 + (e.mods.isRightButtonDown() ? " R" : "") + (e.mouseWasDraggedSinceMouseDown() ? " D" : ""));
    }

    void mouseMove (const juce::MouseEvent& e) override { note ("move", e); }
    void mouseEnter (const juce::MouseEvent& e) override { note ("enter", e); }
    void mouseExit (const juce::MouseEvent& e) override { note ("exit", e); }
    void mouseDown (const juce::MouseEvent& e) override { note ("down", e); }
    void mouseDrag (const juce::MouseEvent& e) override { note ("drag", e); }
    void mouseUp (const juce::MouseEvent& e) override { note ("up", e); }
    void mouseDoubleClick (const juce::MouseEvent& e) override { note ("double", e); }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w) override
    {
        note ("wheel", e);
        log.add ("dy " + juce::String (w.deltaY));
    }
};

// A parent with one child at (10, 10, 20, 20); both record into the parent's log.
struct Nested : ::testing::Test
{
    Recorder parent, child;

    Nested()
    {
        parent.setName ("P");
        child.setName ("C");
        child.fill = juce::Colour (0xffff0000);
        parent.addAndMakeVisible (child);
        child.setBounds (10, 10, 20, 20);
        // The first render makes both components visible and sized, so hit-testing can find the
        // child.
        uitest::render (parent, 50, 40);
    }

    juce::StringArray all() const
    {
        // Parent entries come first, then the child's, so the order between the two logs is lost.
        juce::StringArray a (parent.log);
        a.addArray (child.log);
        return a;
    }
};

TEST_F (Nested, RenderPaintsComponentAndChildrenOffScreen)
{
    const auto image = uitest::render (parent, 50, 40);
    EXPECT_EQ (image.getWidth(), 50);
    EXPECT_EQ (image.getHeight(), 40);
    EXPECT_TRUE (image.getFormat() == juce::Image::ARGB);

    struct Probe
    {
        int x, y;
        juce::uint32 argb;
    };
    // (0,0), (48,38) and (49,39) lie in the parent's transparent border; (3,3) and (47,37) in its
    // fill. (20,20) is the child's red, but (11,11), though inside the child, is in the child's
    // own 2 px border and shows the parent's fill.
    for (auto p : { Probe { 0, 0, 0x00000000 }, Probe { 3, 3, 0xff204060 }, Probe { 47, 37, 0xff204060 }, Probe { 48, 38, 0x00000000 }, Probe { 20, 20, 0xffff0000 }, Probe { 11, 11, 0xff204060 }, Probe { 49, 39, 0x00000000 } })
        EXPECT_EQ (uitest::hex (uitest::pixel (image, p.x, p.y)), uitest::hex (juce::Colour (p.argb)))
            << p.x << "," << p.y;
}

TEST_F (Nested, PressesGoToTheChildUnderThePointerInItsCoordinates)
{
    uitest::click (parent, { 15.0f, 16.0f });
    uitest::click (parent, { 40.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier);
    // (15,16) minus the child's origin (10,10) gives 5,6; (40,5) is outside the child, so the
    // parent takes the right-button click.
    EXPECT_EQ (child.log, juce::StringArray ({ "C down 5,6 x1", "C up 5,6 x1" }));
    EXPECT_EQ (parent.log, juce::StringArray ({ "P down 40,5 x1 R", "P up 40,5 x1 R" }));
}

TEST_F (Nested, DragsAndReleaseFollowTheComponentThatTookThePress)
{
    uitest::mouseDown (parent, { 15.0f, 15.0f });
    uitest::mouseDrag (parent, { 45.0f, 35.0f });
    uitest::mouseUp (parent, { 45.0f, 35.0f });
    EXPECT_TRUE (parent.log.isEmpty());
    // The drag ends at (45,35), outside the child, yet still reaches it, at 35,25 in its
    // coordinates.
    EXPECT_EQ (child.log, juce::StringArray ({ "C down 5,5 x1", "C drag 35,25 x1 D", "C up 35,25 x1 D" }));
}

TEST_F (Nested, DoubleClickArrivesAsJuceSendsIt)
{
    uitest::mouseDoubleClick (parent, { 40.0f, 30.0f });
    // (40,30) is outside the child, so all five events reach the parent.
    EXPECT_EQ (all(), juce::StringArray ({ "P down 40,30 x1", "P up 40,30 x1", "P down 40,30 x2", "P up 40,30 x2", "P double 40,30 x2" }));
}

TEST_F (Nested, HoverWheelAndExitReachTheRightComponent)
{
    uitest::mouseEnter (parent, { 12.0f, 12.0f });
    uitest::mouseMove (parent, { 13.0f, 12.0f });
    uitest::mouseWheel (parent, { 13.0f, 12.0f }, -0.5f);
    uitest::mouseExit (parent, { 60.0f, 12.0f });
    EXPECT_TRUE (parent.log.isEmpty());
    // The exit goes to the child that took the enter, even at (60,12), which gives 50,2, outside
    // the child.
    EXPECT_EQ (child.log, juce::StringArray ({ "C enter 2,2 x1", "C move 3,2 x1", "C wheel 3,2 x1", "dy -0.5", "C exit 50,2 x1" }));
}

TEST (UiFixture, ButtonsClickAndHighlightWithoutADisplay)
{
    juce::TextButton button ("OK");
    int clicks = 0;
    button.onClick = [&]
    { ++clicks; };
    uitest::render (button, 40, 20);

    // Entering sets the hover state; onClick fires only on the release.
    uitest::mouseEnter (button, { 5.0f, 5.0f });
    EXPECT_TRUE (button.isOver());
    uitest::mouseDown (button, { 5.0f, 5.0f });
    EXPECT_TRUE (button.isDown());
    EXPECT_EQ (clicks, 0);
    uitest::mouseUp (button, { 5.0f, 5.0f });
    EXPECT_EQ (clicks, 1);
}
} // namespace
