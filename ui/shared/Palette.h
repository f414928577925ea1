#pragma once

#include <juce_graphics/juce_graphics.h>

// The interface's fixed colours (ARGB), shared by every view. [any thread]
namespace Palette
{
inline const juce::Colour background { 0xff030a0a }; // editor, spectrum and meter areas
inline const juce::Colour accent { 0xff00ffb2 }; // highlights, fills, toggled buttons
inline const juce::Colour side { 0xffff9020 }; // the side signal in the spectrum
inline const juce::Colour mid { 0xff00ffb2 }; // the spectrum's "MID" tag only
inline const juce::Colour outline { 0xff1a3535 }; // lines, frames and separators
inline const juce::Colour gridZero { 0xff0f4040 }; // the 0 dB grid lines
inline const juce::Colour white { 0xffffffff }; // highlights at low alpha
inline const juce::Colour black { 0xff000000 }; // shadows and grip lines
inline const juce::Colour control { 0xff0a2828 }; // bodies of controls
inline const juce::Colour grid { 0xff0b3030 }; // dB and frequency grid lines
inline const juce::Colour label { 0xff7ab8a8 }; // quiet text and symbols
inline const juce::Colour panel { 0xff070f0e }; // panel backgrounds
inline const juce::Colour brightText { 0xffc8ffe8 }; // prominent text
} // namespace Palette
