#include "ui/shared/TextStyle.h"

juce::Font makeFont (float height)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions {}.withName ("Iceland").withHeight (height));
#else
    return juce::Font ("Iceland", height, juce::Font::plain);
#endif
}
