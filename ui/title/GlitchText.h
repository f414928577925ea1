#pragma once

#include <juce_graphics/juce_graphics.h>

// What the title bar and the about overlay share of their glitching titles.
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

inline const juce::Colour cyanGhost { 0xaa00ffcc };
inline const juce::Colour redGhost { 0x88ff0033 };

// [message thread] One line of text centred in an area, with an ellipsis when too long.
inline void drawCentred (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
{
    g.drawText (text, area, juce::Justification::centred, true);
}
} // namespace GlitchText
