#pragma once

#include <juce_graphics/juce_graphics.h>

// The "Iceland" typeface, plain, at the given height in pixels, without default
// metrics. Every text of ours is drawn with a font from here; where the typeface
// is missing JUCE's fallback draws it. [message thread]
juce::Font makeFont (float height);

// Width in pixels of a line of text in a font, white space included; 0 without glyphs. [message thread]
float textWidth (const juce::Font& font, const juce::String& text);
