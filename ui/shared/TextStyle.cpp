/*
 * Builds the Iceland font at a given height and measures a line of text in a font.
 */
#include "ui/shared/TextStyle.h"

juce::Font makeFont (float height)
{
#if JUCE_MAJOR_VERSION >= 8
    // JUCE 8 builds fonts from FontOptions, while earlier versions take the name, height and style
    // directly.
    return juce::Font (juce::FontOptions {}.withName ("Iceland").withHeight (height));
#else
    return juce::Font ("Iceland", height, juce::Font::plain);
#endif
}

float textWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // An empty string yields no glyphs and measures 0.
    return glyphs.getNumGlyphs() > 0 ? glyphs.getBoundingBox (0, -1, true).getWidth() : 0.0f;
}
