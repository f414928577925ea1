/*
 * Simulates mouse input and off-screen painting for the interface tests. press keeps one
 * program-wide PointerState recording which component took the press, where and when; drag,
 * release and double-click read it back, so later events reach that component with the original
 * press position and time. Enter and move record the hovered component that the next exit goes to.
 * makeEvent converts the root position into the receiver's coordinates and builds the MouseEvent;
 * rendering paints into a software image, so no window is needed.
 */
#include "UiFixture.h"

namespace uitest
{
namespace
{
    // SafePointer fields become null if their component is deleted, and remembered then falls back
    // to the root.
    struct PointerState
    {
        juce::Component::SafePointer<juce::Component> pressed, over;
        juce::Point<float> downPos; // in the pressed component's coordinates
        juce::Time downTime;
        // Click count of the last press, reused by drags and the release, so the second release of
        // a double-click reports 2.
        int clicks = 1;
    };

    PointerState& pointer()
    {
        // A function-local static: one state for the whole test program, kept across tests.
        static PointerState state;
        return state;
    }

    juce::Component& targetAt (juce::Component& c, juce::Point<float> pos)
    {
        // getComponentAt finds nothing in an invisible component, so the root is made visible
        // first; with no hit, such as a point outside its bounds, the root itself receives the
        // event.
        c.setVisible (true);
        auto* hit = c.getComponentAt (pos);
        return hit != nullptr ? *hit : c;
    }

    juce::Component& remembered (juce::Component& c, juce::Component* target)
    {
        // A stored target is used only if it is c or lies inside c; a target left over from
        // another test or another tree falls back to c.
        if (target != nullptr && (target == &c || c.isParentOf (target)))
            return *target;
        return c;
    }

    juce::MouseEvent makeEvent (juce::Component& root, juce::Component& target, juce::Point<float> pos, juce::ModifierKeys mods, int clicks, bool dragged)
    {
        auto& p = pointer();
        const auto local = target.getLocalPoint (&root, pos);
        const auto now = juce::Time::getCurrentTime();
        // Only the pressed component gets the recorded press position and time; any other receiver
        // gets its current position and the current time as its press values.
        const bool isPressed = p.pressed.getComponent() == &target;

        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local, mods, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &target, &target, now, isPressed ? p.downPos : local, isPressed ? p.downTime : now, clicks, dragged);
    }

    void press (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods, int clicks)
    {
        auto& target = targetAt (c, pos);
        auto& p = pointer();
        p.pressed = &target;
        // Stored in the target's coordinates: a press at (15, 16) on a child placed at (10, 10)
        // stores (5, 6).
        p.downPos = target.getLocalPoint (&c, pos);
        p.downTime = juce::Time::getCurrentTime();
        p.clicks = clicks;
        target.mouseDown (makeEvent (c, target, pos, mods, clicks, false));
    }

    void release (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods)
    {
        auto& p = pointer();
        auto& target = remembered (c, p.pressed.getComponent());
        // Exact float comparison, so any movement since the press counts as a drag.
        const bool dragged = target.getLocalPoint (&c, pos) != p.downPos;
        target.mouseUp (makeEvent (c, target, pos, mods, p.clicks, dragged));
    }
} // namespace

juce::Image render (juce::Component& c, int width, int height)
{
    return renderScaled (c, width, height, 1);
}

juce::Image renderScaled (juce::Component& c, int width, int height, int scale)
{
    c.setSize (width, height);
    c.setVisible (true);
    // jmax keeps a zero size from producing an empty image; the image starts cleared to
    // transparent.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width * scale), juce::jmax (1, height * scale), true, juce::SoftwareImageType());
    {
        // Scoped so the Graphics context is destroyed before the image is returned.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        c.paintEntireComponent (g, true);
    }
    return image;
}

juce::Colour pixel (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

std::string hex (juce::Colour colour)
{
    // toDisplayString (true) includes alpha, giving AARRGGBB, which is lowercased after the
    // prefix.
    return "0x" + colour.toDisplayString (true).toLowerCase().toStdString();
}

bool closeTo (juce::Colour actual, juce::Colour expected, int tolerance)
{
    auto close = [tolerance] (juce::uint8 a, juce::uint8 b)
    { return std::abs ((int) a - (int) b) <= tolerance; };
    // Channels are compared independently: with tolerance 2, red 0x10 against 0x12 passes and
    // against 0x13 fails.
    return close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
           && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue());
}

::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    if (closeTo (actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << hex (actual) << ", expected " << hex (expected) << " (within "
                                         << tolerance << ")";
}

void mouseMove (juce::Component& c, juce::Point<float> pos)
{
    auto& target = targetAt (c, pos);
    pointer().over = &target;
    target.mouseMove (makeEvent (c, target, pos, {}, 1, false));
}

void mouseEnter (juce::Component& c, juce::Point<float> pos)
{
    auto& target = targetAt (c, pos);
    pointer().over = &target;
    target.mouseEnter (makeEvent (c, target, pos, {}, 1, false));
}

void mouseExit (juce::Component& c, juce::Point<float> pos)
{
    auto& target = remembered (c, pointer().over.getComponent());
    // Cleared so a second exit without a new enter goes to c.
    pointer().over = nullptr;
    target.mouseExit (makeEvent (c, target, pos, {}, 1, false));
}

void mouseDown (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods)
{
    press (c, pos, mods, 1);
}

void mouseDrag (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods)
{
    auto& p = pointer();
    auto& target = remembered (c, p.pressed.getComponent());
    // Compared in the target's coordinates against the stored press position, as on release.
    const bool dragged = target.getLocalPoint (&c, pos) != p.downPos;
    target.mouseDrag (makeEvent (c, target, pos, mods, p.clicks, dragged));
}

void mouseUp (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods)
{
    release (c, pos, mods);
}

void mouseDoubleClick (juce::Component& c, juce::Point<float> pos)
{
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // The first press and release report one click; the second press stores 2, so its release
    // reports 2 as well.
    press (c, pos, left, 1);
    release (c, pos, left);
    press (c, pos, left, 2);
    release (c, pos, left);

    auto& target = remembered (c, pointer().pressed.getComponent());
    // Sent to the component that took the second press, with no modifiers.
    target.mouseDoubleClick (makeEvent (c, target, pos, {}, 2, false));
}

void mouseWheel (juce::Component& c, juce::Point<float> pos, float deltaY)
{
    auto& target = targetAt (c, pos);
    // Only a vertical, non-smooth, non-inertial step is sent.
    juce::MouseWheelDetails wheel {};
    wheel.deltaX = 0.0f;
    wheel.deltaY = deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    target.mouseWheelMove (makeEvent (c, target, pos, {}, 1, false), wheel);
}

void click (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods)
{
    // No drag in between, so the release reports no movement when the positions match.
    press (c, pos, mods, 1);
    release (c, pos, mods);
}
} // namespace uitest
