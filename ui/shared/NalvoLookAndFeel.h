#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The interface's look for JUCE's own controls: text buttons, combo boxes and
// pop-up menus. Holds no state, so any number of instances draw alike.
class NalvoLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    // Sets the colour table on top of the V4 dark scheme. [message thread]
    NalvoLookAndFeel();

    // Button body: shadow, gradient, gloss and rim; ignores the button's own colour. [message thread]
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // Button text in the Iceland face, accent when toggled, 1 px lower while held. [message thread]
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // Combo box body, rim and down arrow, from width and height alone. [message thread]
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;

    // Pop-up menu background with its rim. [message thread]
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;

    // Button text height (px) for a w x h button whose text has numChars characters. [any thread]
    static float buttonTextHeight (int width, int height, int numChars) noexcept;

private:
    static void drawButtonBody (juce::Graphics& g, juce::Rectangle<float> bounds, bool isDown, bool isToggled, juce::Colour base, juce::Colour accent);
};
