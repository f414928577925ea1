#pragma once

#include <juce_graphics/juce_graphics.h>

// The glitching titles of the title bar and the about overlay.
namespace GlitchText
{
// Sideways offsets of a glitching text's two ghost copies, pixels, and its number of slices.
struct Shape
{
    int ghostX, redGhostX, slices;

    bool operator== (const Shape& other) const noexcept
    {
        return ghostX == other.ghostX && redGhostX == other.redGhostX && slices == other.slices;
    }
};

// How a slice's height is made from the random number drawn below the slice limit.
enum class SliceHeight
{
    atLeastOne, // the number itself, 0 raised to 1
    oneMore // the number plus one
};

// What differs between the glitches of the title bar and the about overlay.
struct Style
{
    int sliceLimitDivisor; // slice heights are drawn below max (area height / this, 2), pixels
    float shiftScale; // a slice's largest sideways shift at level 1, pixels either way
    float sliceAlpha; // the slices' copies of the text at this alpha
    SliceHeight sliceHeight;
};

// [message thread] One line of text centred in an area, with an ellipsis when too long.
inline void drawCentred (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
{
    g.drawText (text, area, juce::Justification::centred, true);
}

// [message thread] The text centred in the area in an "Iceland" font of the given height: plain
// below level 0.01, else with the shape's two ghosts and randomly shifted slices. Each slice
// draws three numbers from random: its top, its height and its shift.
void draw (juce::Graphics& g, juce::Random& random, const juce::String& text, juce::Rectangle<int> area, float fontHeight, juce::Colour colour, float level, Shape shape, const Style& style);
} // namespace GlitchText
