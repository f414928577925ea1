/*
 * Draws JUCE's text buttons, combo boxes, labels and pop-up menus in the interface's palette. The
 * constructor fills the colour table that JUCE's own drawing reads, while the draw overrides here
 * take their colours from Palette directly. drawButtonBackground insets the bounds by 1 px and
 * passes them to drawButtonBody, which layers shadow, gradient, gloss and rim. drawButtonText
 * sizes its font with buttonTextHeight. getLabelFont and getLabelBorderSize each call fitText with
 * the same inputs, so a label's font and border come from one decision.
 */
#include "ui/shared/NalvoLookAndFeel.h"

#include "ui/shared/Palette.h"
#include "ui/shared/TextStyle.h"

NalvoLookAndFeel::NalvoLookAndFeel()
{
    // These colours feed the parts JUCE still draws itself, such as label text and pop-up menu
    // items.
    setColour (juce::Label::textColourId, Palette::brightText);
    setColour (juce::ComboBox::backgroundColourId, Palette::control);
    setColour (juce::ComboBox::textColourId, Palette::label);
    setColour (juce::ComboBox::outlineColourId, Palette::outline);
    setColour (juce::ComboBox::arrowColourId, Palette::label);
    setColour (juce::PopupMenu::backgroundColourId, Palette::panel);
    setColour (juce::PopupMenu::textColourId, Palette::label);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::control);
    setColour (juce::PopupMenu::highlightedTextColourId, Palette::accent);
    setColour (juce::TextButton::buttonColourId, Palette::control);
    setColour (juce::TextButton::textColourOffId, Palette::label);
    setColour (juce::TextButton::textColourOnId, Palette::accent);
}

void NalvoLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Hover lightens the body by 0.12. The colour the button passes in is never used.
    const auto base = shouldDrawButtonAsHighlighted ? Palette::control.brighter (0.12f) : Palette::control;
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // A 1 px inset on each side leaves room below for the shadow. jmax holds buttons under 2 px
    // wide or tall at a zero size instead of a negative one.
    const juce::Rectangle<float> bounds (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));

    drawButtonBody (g, bounds, shouldDrawButtonAsDown, button.getToggleState(), base, Palette::accent);
}

void NalvoLookAndFeel::drawButtonBody (juce::Graphics& g, juce::Rectangle<float> bounds, bool isDown, bool isToggled, juce::Colour base, juce::Colour accent)
{
    constexpr float corner = 4.0f;
    const auto x = bounds.getX();
    const auto y = bounds.getY();
    const auto bw = bounds.getWidth();
    const auto bh = bounds.getHeight();

    // The shadow is drawn first, the same size as the body but shifted down: 1.5 px at rest and
    // 0.5 px while held, so a pressed button looks lower.
    g.setColour (Palette::black.withAlpha (0.5f));
    g.fillRoundedRectangle (x, y + (isDown ? 0.5f : 1.5f), bw, bh, corner);

    // At rest the gradient runs from lighter at the top to darker at the bottom. Held, the top is
    // the darkest part (0.55), which reads as pressed in.
    const auto top = isDown ? base.darker (0.55f) : base.brighter (0.22f);
    const auto bottom = isDown ? base.darker (0.2f) : base.darker (0.28f);
    g.setGradientFill (juce::ColourGradient (top, x, y, bottom, x, y + bh, false));
    g.fillRoundedRectangle (bounds, corner);

    if (! isDown)
    {
        // The gloss covers the top 42% of the body and is drawn only when the button is not held.
        // For example, a 20 px tall body gets an 8.4 px band.
        g.setColour (Palette::white.withAlpha (0.09f));
        g.fillRoundedRectangle (x, y, bw, juce::jmax (bh * 0.42f, 0.0f), corner);
    }

    // The rim is inset by half a pixel, so its stroke is centred just inside the body's edge
    // rather than on it.
    const juce::Rectangle<float> rim (x + 0.5f, y + 0.5f, juce::jmax (bw - 1.0f, 0.0f), juce::jmax (bh - 1.0f, 0.0f));

    if (isToggled)
    {
        // Toggled buttons get a thicker accent rim plus a faint accent line along the top, 4 px in
        // from each side.
        g.setColour (accent.withAlpha (0.85f));
        g.drawRoundedRectangle (rim, corner, 1.2f);
        g.setColour (accent.withAlpha (0.25f));
        g.drawLine (x + 4.0f, y + 1.0f, x + bw - 4.0f, y + 1.0f, 1.0f);
    }
    else
    {
        g.setColour (Palette::outline);
        g.drawRoundedRectangle (rim, corner, 0.8f);
    }
}

float NalvoLookAndFeel::buttonTextHeight (int width, int height, int numChars) noexcept
{
    // numChars is clamped to 1 so empty text never divides by zero. The height is the smaller of
    // two values: the width fit, which takes each character as 0.62 of the height wide, and 42% of
    // the button height. The result is then held to 6–13 px. Example: an 80 x 24 button with 5
    // characters gives 80/3.1 = 25.8 and 10.08, so the height is 10.08 px.
    const auto n = (float) juce::jmax (numChars, 1);
    const auto fit = juce::jmin ((float) width / (n * 0.62f), (float) height * 0.42f);
    return juce::jlimit (6.0f, 13.0f, fit);
}

void NalvoLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    const auto text = button.getButtonText();
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    // Toggled buttons read in accent and others in the label colour, whatever text colours the
    // button itself holds.
    g.setColour (button.getToggleState() ? Palette::accent : Palette::label);
    g.setFont (makeFont (buttonTextHeight (w, h, text.length())));
    // Held buttons draw the text 1 px lower, in step with the shadow. The final true lets drawText
    // shorten text that still overflows.
    g.drawText (text, juce::Rectangle<float> (0.0f, shouldDrawButtonAsDown ? 1.0f : 0.0f, (float) w, (float) h), juce::Justification::centred, true);
}

// isButtonDown and the button-area arguments are ignored, so a pressed box looks the same as one
// at rest.
void NalvoLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox&)
{
    const auto w = (float) width;
    const auto h = (float) height;

    g.setColour (Palette::control);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 3.0f);
    g.setColour (Palette::outline);
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 3.0f, 1.0f);

    juce::Path arrow;
    // The arrow is a down-pointing triangle 6 px wide and 6 px tall, from 14 to 8 px left of the
    // right edge and centred vertically. comboArrowZone keeps the text label clear of it.
    arrow.startNewSubPath (w - 14.0f, h / 2.0f - 3.0f);
    arrow.lineTo (w - 8.0f, h / 2.0f - 3.0f);
    arrow.lineTo (w - 11.0f, h / 2.0f + 3.0f);
    arrow.closeSubPath();
    g.setColour (Palette::label);
    g.fillPath (arrow);
}

void NalvoLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto w = (float) width;
    const auto h = (float) height;

    g.setColour (Palette::panel);
    // Same fill-plus-rim pattern as the combo box, in the panel colour.
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 3.0f);
    g.setColour (Palette::outline);
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 3.0f, 1.0f);
}

NalvoLookAndFeel::TextFit NalvoLookAndFeel::fitText (const juce::String& text, const juce::Font& font, juce::BorderSize<int> border, int labelWidth)
{
    // Measured as JUCE measures a line before it decides to shorten it: trimmed.
    const auto trimmed = text.trim();
    // The text fits when its trimmed width is within the label width less the left and right
    // borders.
    const auto width = textWidth (font, trimmed);

    // First case: the text fits between the borders, so the label's font and border are kept as
    // they are.
    if (width <= (float) (labelWidth - border.getLeftAndRight()))
        return { font, border };

    // Second case: dropping the side borders, while keeping top and bottom, wins enough room, so
    // the font stays. A label of width 0 or less also ends here, so a label without a width is
    // never shrunk.
    const juce::BorderSize<int> sidesDropped (border.getTop(), 0, border.getBottom(), 0);

    if (width <= (float) labelWidth || labelWidth <= 0)
        return { font, sidesDropped };

    // Glyph widths grow with the height; the few steps down catch rounding.
    auto fitted = font.withHeight (juce::jmax (1.0f, font.getHeight() * (float) labelWidth / width));

    // Third case: the height is first scaled by labelWidth/width. It is then cut by 3% per step,
    // at most 8 steps and never below 1 px, while the text still overflows. Example: text 120 px
    // wide in a 12 px font on a 100 px label gives 10 px, then 9.7 px if that still measures over
    // 100.
    for (int step = 0; step < 8 && fitted.getHeight() > 1.0f && textWidth (fitted, trimmed) > (float) labelWidth; ++step)
        fitted = fitted.withHeight (juce::jmax (1.0f, fitted.getHeight() * 0.97f));

    return { fitted, sidesDropped };
}

juce::Font NalvoLookAndFeel::getLabelFont (juce::Label& label)
{
    // Both overrides recompute fitText from the label's current text, font, border and width, so
    // their results match while those stay unchanged.
    return fitText (label.getText(), label.getFont(), label.getBorderSize(), label.getWidth()).font;
}

juce::BorderSize<int> NalvoLookAndFeel::getLabelBorderSize (juce::Label& label)
{
    return fitText (label.getText(), label.getFont(), label.getBorderSize(), label.getWidth()).border;
}

void NalvoLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves 1 px at the top, bottom and left, and comboArrowZone px on the right for the arrow.
    // The width clamps at 0 for boxes narrower than that zone.
    label.setBounds (1, 1, juce::jmax (box.getWidth() - comboArrowZone, 0), box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}
