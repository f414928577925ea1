#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// Off-screen rendering and mouse delivery for the interface tests. Works with and
// without a display; JUCE's GUI is initialised once per test program (TestMain.cpp).
// Everything runs on the test's (message) thread.
namespace uitest
{
// Sizes the component (setSize), makes it visible and paints it with its children
// into a new, transparent ARGB image of that size.
juce::Image render (juce::Component& c, int width, int height);

// As render, drawn `scale` times larger (image of width * scale by height * scale),
// so thin strokes cover whole pixels that can be probed for their exact colour.
juce::Image renderScaled (juce::Component& c, int width, int height, int scale);

// The colour at (x, y) of an image, unpremultiplied ARGB.
juce::Colour pixel (const juce::Image& image, int x, int y);

// "0xAARRGGBB", for readable failure messages.
std::string hex (juce::Colour colour);

// True when each of the four channels differs by at most `tolerance` (0-255).
bool closeTo (juce::Colour actual, juce::Colour expected, int tolerance = 2);

// Mouse events as JUCE delivers them. `pos` is in c's own coordinates. Presses,
// moves, enters, wheel moves and double-clicks go to the deepest visible child of c
// that takes clicks at pos (c itself if none); drags and releases go to the
// component that took the last press, exits to the component that took the last
// enter or move; positions are converted into the receiver's coordinates.
void mouseMove (juce::Component& c, juce::Point<float> pos);
void mouseEnter (juce::Component& c, juce::Point<float> pos);
void mouseExit (juce::Component& c, juce::Point<float> pos);
void mouseDown (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
void mouseDrag (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
void mouseUp (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);

// A full double-click: press, release, second press, second release, then
// mouseDoubleClick, as JUCE sends them.
void mouseDoubleClick (juce::Component& c, juce::Point<float> pos);

// One wheel step; deltaY > 0 is away from the user.
void mouseWheel (juce::Component& c, juce::Point<float> pos, float deltaY);

// mouseDown then mouseUp at the same place with the given button.
void click (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
} // namespace uitest
