#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The interface's look for JUCE's own controls: text buttons, combo boxes, labels
// and pop-up menus. Holds no state, so any number of instances draw alike.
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

    // The label's font, made smaller where its text would not fit the label on one line. [message thread]
    juce::Font getLabelFont (juce::Label& label) override;

    // The label's border, without its sides where its text would not fit between them. [message thread]
    juce::BorderSize<int> getLabelBorderSize (juce::Label& label) override;

    // The box's text label: JUCE's combo font, reaching up to the arrow. [message thread]
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    // Button text height (px) for a w x h button whose text has numChars characters. [any thread]
    static float buttonTextHeight (int width, int height, int numChars) noexcept;

    // How a label's text is drawn so that it reads in full: the font and the border.
    struct TextFit
    {
        juce::Font font;
        juce::BorderSize<int> border;
    };

    // The label's own font and border where the text fits between the borders unshortened;
    // otherwise no side borders and the font shrunk until the text fits the label's width. [message thread]
    static TextFit fitText (const juce::String& text, const juce::Font& font, juce::BorderSize<int> border, int labelWidth);

    // Width of a combo box not given to its text: 1 px on the left, and on the right the
    // arrow (drawn 8 to 14 px from the edge) with a 4 px gap before it. [any thread]
    static constexpr int comboArrowZone = 19;

private:
    static void drawButtonBody (juce::Graphics& g, juce::Rectangle<float> bounds, bool isDown, bool isToggled, juce::Colour base, juce::Colour accent);
};
