/*
 * Checks NalvoLookAndFeel in two ways: by painting real JUCE components and single drawing calls
 * into software images and comparing pixels with colours derived from Palette, and by calling its
 * static helpers directly. The button tests cover text height, the body's gradient, gloss, rim and
 * shadow in each mouse and toggle state, and the text's colour and offset. Further tests cover the
 * combo box, the popup menu, the colour table, fonts, label fitting and combo text placement.
 * Every test that attaches the look to a component detaches it again before the look goes out of
 * scope.
 */
#include "UiFixture.h"
#include "ui/shared/NalvoLookAndFeel.h"
#include "ui/shared/Palette.h"
#include "ui/shared/TextStyle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using uitest::hex;

// Returns the colour at fraction t between two packed ARGB values; ButtonBody uses it to predict
// the body gradient at a given pixel row.
juce::Colour gradientAt (juce::uint32 top, juce::uint32 bottom, float t)
{
    return juce::Colour (top).interpolatedWith (juce::Colour (bottom), t);
}

// One case for buttonTextHeight: the button's size, its caption and the font height expected for
// them.
struct ButtonTextHeight
{
    int width, height;
    const char* text;
    float expected;
};

class TextHeights : public ::testing::TestWithParam<ButtonTextHeight>
{
};

// The expected values agree with min(0.42 × height, width / (0.62 × characters)), held within 6 to
// 13, with an empty caption counted as one character. For example, 40 x 26 "ON" gives min(10.92,
// 32.3) = 10.92, and 30 x 40 "RESET" gives min(16.8, 30 / 3.1) = 30 / 3.1.
TEST_P (TextHeights, FitWidthAndHeightWithinSixToThirteen)
{
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ (NalvoLookAndFeel::buttonTextHeight (c.width, c.height, juce::String (c.text).length()),
                     c.expected)
        << c.width << "x" << c.height << " \"" << c.text << "\"";
}

// 20 x 10 "15" gives 4.2 from the height, which is raised to the floor of 6. 200 x 60 "A" gives
// 25.2, which is cut to the ceiling of 13. 0 x 0 gives 0, which is raised to 6.
INSTANTIATE_TEST_SUITE_P (LookAndFeel, TextHeights, ::testing::Values (ButtonTextHeight { 40, 26, "ON", 10.92f }, // height bound
                                                                       ButtonTextHeight { 20, 10, "15", 6.0f }, // floor
                                                                       ButtonTextHeight { 200, 60, "A", 13.0f }, // ceiling
                                                                       ButtonTextHeight { 30, 40, "RESET", 30.0f / 3.1f },
                                                                       ButtonTextHeight { 5, 30, "", 8.064516f }, // empty counts as one
                                                                       ButtonTextHeight { 8, 40, "", 12.903226f },
                                                                       ButtonTextHeight { 0, 0, "", 6.0f }));

// Button 60 x 30 without text: body bounds (1, 1, 58, 28).
struct BodyState
{
    // Printed in failure messages and, with its spaces removed, used as the test's name.
    const char* name;
    // The mouse and toggle state that paintIn puts the button into; down implies over.
    bool over, down, toggled;
    juce::uint32 top, bottom; // body gradient ends
};

class ButtonBody : public ::testing::TestWithParam<BodyState>
{
protected:
    NalvoLookAndFeel lnf;
    juce::TextButton button;

    // Renders once before sending any mouse event, sends the events at the centre (30, 15), and
    // returns a second render. With clicking-toggles off, the toggle state stays exactly as the
    // case sets it.
    juce::Image paintIn (const BodyState& s)
    {
        button.setLookAndFeel (&lnf);
        button.setClickingTogglesState (false);
        button.setToggleState (s.toggled, juce::dontSendNotification);
        uitest::render (button, 60, 30);
        if (s.over || s.down)
            uitest::mouseEnter (button, { 30.0f, 15.0f });
        if (s.down)
            uitest::mouseDown (button, { 30.0f, 15.0f });
        return uitest::render (button, 60, 30);
    }

    ~ButtonBody() override { button.setLookAndFeel (nullptr); }
};

TEST_P (ButtonBody, GradientGlossShadowAndRim)
{
    const auto& s = GetParam();
    const auto image = paintIn (s);
    // Maps pixel row y to where its centre lies within the body, which starts at row 1 and is 28
    // rows high. For example, row 22 gives (22.5 - 1) / 28 ≈ 0.768.
    auto body = [&] (int y)
    { return gradientAt (s.top, s.bottom, ((float) y + 0.5f - 1.0f) / 28.0f); };

    // Row 22 lies below the gloss, so it shows the bare gradient.
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 30, 22), body (22), 3)) << s.name << " lower body";

    // Row 6 carries a white gloss at alpha 0x17 (white at 0.09 in PaletteTest), which is absent
    // while the button is held.
    const auto gloss = s.down ? body (6) : body (6).overlaidWith (juce::Colour (0x17ffffff));
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 30, 6), gloss, 3)) << s.name << " upper body";

    // The rim pixel at column 1 is the accent at alpha 0xd9 over the body colour when the button
    // is toggled, and the outline at 0.8 over it otherwise.
    const auto rim = s.toggled ? body (15).overlaidWith (juce::Colour (0xd900ffb2))
                               : body (15).overlaidWith (Palette::outline.withAlpha (0.8f));
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 1, 15), rim, 4)) << s.name << " left rim";

    // A toggled button is not checked for a shadow.
    if (! s.toggled)
    {
        // The shadow shows below the body: 1.5 px down normally, 0.5 px when held.
        const auto shadow = uitest::pixel (image, 30, 29);
        // Row 29 is the first row below the 28-row body. The shadow is pure black, and its alpha
        // is halved when the button is held.
        EXPECT_NEAR (shadow.getAlpha(), s.down ? 0x40 : 0x80, 3) << s.name << " shadow";
        EXPECT_EQ (shadow.getRed() + shadow.getGreen() + shadow.getBlue(), 0) << s.name << " shadow";
    }
}

// The held states swap to a darker top over a lighter bottom, and the highlighted state raises
// both ends. The name generator strips spaces because gtest test names cannot contain them.
INSTANTIATE_TEST_SUITE_P (
    LookAndFeel,
    ButtonBody,
    ::testing::Values (BodyState { "plain", false, false, false, 0xff364e4e, 0xff071f1f },
                       BodyState { "highlighted", true, false, false, 0xff4b6161, 0xff1c3131 },
                       BodyState { "held", true, true, false, 0xff172828, 0xff1e3434 },
                       BodyState { "toggled", false, false, true, 0xff364e4e, 0xff071f1f },
                       BodyState { "toggled and held", true, true, true, 0xff172828, 0xff1e3434 }),
    [] (const auto& testInfo)
    { return juce::String (testInfo.param.name).removeCharacters (" ").toStdString(); });

// Both buttons end up toggled and differ only in their own colour ids. Pixel-for-pixel equality
// therefore shows that the look ignores buttonColourId and buttonOnColourId.
TEST (LookAndFeel, ButtonColoursOfTheButtonItselfAreIgnored)
{
    NalvoLookAndFeel lnf;
    juce::TextButton plain, coloured;
    for (auto* b : { &plain, &coloured })
    {
        b->setLookAndFeel (&lnf);
        b->setToggleState (b == &coloured, juce::dontSendNotification);
    }
    // The loop toggled only the coloured button; this line toggles the plain one too, so both
    // share the same toggle state.
    plain.setToggleState (true, juce::dontSendNotification);
    coloured.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
    coloured.setColour (juce::TextButton::buttonOnColourId, juce::Colours::blue);

    const auto a = uitest::render (plain, 40, 20);
    const auto b = uitest::render (coloured, 40, 20);
    // ASSERT stops at the first differing pixel instead of reporting all 800.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (hex (uitest::pixel (a, x, y)), hex (uitest::pixel (b, x, y))) << x << "," << y;

    plain.setLookAndFeel (nullptr);
    coloured.setLookAndFeel (nullptr);
}

// Button text drawn alone on a transparent image: every inked pixel carries the text colour.
juce::Image textOf (NalvoLookAndFeel& lnf, juce::TextButton& button, bool down)
{
    juce::Image image (juce::Image::ARGB, 60, 30, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // The over flag is always false here, so only the held flag varies between calls.
    lnf.drawButtonText (g, button, false, down);
    return image;
}

TEST (LookAndFeel, ButtonTextIsAccentWhenToggledElseLabel)
{
    NalvoLookAndFeel lnf;
    for (bool toggled : { false, true })
    {
        juce::TextButton button ("WMW");
        button.setSize (60, 30);
        button.setToggleState (toggled, juce::dontSendNotification);
        const auto image = textOf (lnf, button, false);
        const auto expected = toggled ? Palette::accent : Palette::label;

        int inked = 0;
        // Only pixels above alpha 96 count as ink, which leaves out faint anti-aliased edges. Each
        // counted pixel is made opaque before it is compared with the expected colour at tolerance
        // 6.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                if (const auto p = uitest::pixel (image, x, y); p.getAlpha() > 96)
                {
                    ++inked;
                    EXPECT_TRUE (uitest::colourNear (p.withAlpha (1.0f), expected, 6)) << "text pixel";
                }
        // Stops the test from passing when no text was drawn at all.
        EXPECT_GT (inked, 0) << "toggled " << toggled;
    }
}

TEST (LookAndFeel, HeldButtonTextSitsOnePixelLower)
{
    NalvoLookAndFeel lnf;
    juce::TextButton button ("HOLD");
    button.setSize (60, 30);
    const auto up = textOf (lnf, button, false);
    const auto down = textOf (lnf, button, true);

    bool anyInk = false;
    // Rows stop at 28 so that row y + 1 of the held image stays inside its 30 rows. Every pixel of
    // the raised text must reappear exactly one row lower.
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 60; ++x)
        {
            anyInk = anyInk || uitest::pixel (up, x, y).getAlpha() > 0;
            ASSERT_EQ (hex (uitest::pixel (up, x, y)), hex (uitest::pixel (down, x, y + 1))) << x << "," << y;
        }
    // Without any ink, the comparison would pass on two empty images.
    EXPECT_TRUE (anyInk);
}

TEST (LookAndFeel, ComboBoxBodyRimAndArrow)
{
    NalvoLookAndFeel lnf;
    juce::ComboBox box;
    box.setLookAndFeel (&lnf);
    const auto image = uitest::render (box, 120, 24);

    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 40, 12), Palette::control, 3)) << "body";
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 60, 0), Palette::outline, 3)) << "top rim";
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 60, 23), Palette::outline, 3)) << "bottom rim";
    // Column 108, near the right end, holds the arrow drawn in the label colour. Just below its
    // tip, at (109, 14), the body colour shows, checked with a wide tolerance for anti-aliasing.
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 108, 10), Palette::label, 3)) << "arrow";
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 109, 14), Palette::control, 40)) << "below the arrow's tip";
    // A corner pixel below half alpha shows that the body is rounded rather than filling the whole
    // rectangle.
    EXPECT_LT (uitest::pixel (image, 0, 0).getAlpha(), 0x80) << "rounded corner";

    box.setLookAndFeel (nullptr);
}

TEST (LookAndFeel, PopupMenuBackgroundAndRim)
{
    NalvoLookAndFeel lnf;
    juce::Image image (juce::Image::ARGB, 80, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        lnf.drawPopupMenuBackground (g, 80, 40);
    }
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 40, 20), Palette::panel, 3)) << "body";
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 40, 0), Palette::outline, 3)) << "top rim";
    // Column 79 is the last of the 80 columns.
    EXPECT_TRUE (uitest::colourNear (uitest::pixel (image, 79, 20), Palette::outline, 3)) << "right rim";
    EXPECT_LT (uitest::pixel (image, 0, 0).getAlpha(), 0x80) << "rounded corner";
}

TEST (LookAndFeel, ColourTableForJucesOwnDrawing)
{
    NalvoLookAndFeel lnf;
    const std::pair<int, juce::Colour> table[] = {
        { juce::Label::textColourId, Palette::brightText },
        { juce::ComboBox::backgroundColourId, Palette::control },
        { juce::ComboBox::textColourId, Palette::label },
        { juce::ComboBox::outlineColourId, Palette::outline },
        { juce::ComboBox::arrowColourId, Palette::label },
        { juce::PopupMenu::backgroundColourId, Palette::panel },
        { juce::PopupMenu::textColourId, Palette::label },
        { juce::PopupMenu::highlightedBackgroundColourId, Palette::control },
        { juce::PopupMenu::highlightedTextColourId, Palette::accent },
        { juce::TextButton::buttonColourId, Palette::control },
        { juce::TextButton::textColourOffId, Palette::label },
        { juce::TextButton::textColourOnId, Palette::accent },
    };
    for (const auto& [id, colour] : table)
        EXPECT_EQ (hex (lnf.findColour (id)), hex (colour)) << "id 0x" << std::hex << id;

    // An id that is not in the table, the slider thumb, keeps LookAndFeel_V4's default.
    juce::LookAndFeel_V4 base;
    EXPECT_EQ (hex (lnf.findColour (juce::Slider::thumbColourId)), hex (base.findColour (juce::Slider::thumbColourId)));
}

TEST (LookAndFeel, ComboBoxAndMenuFontsStayJucesDefault)
{
    NalvoLookAndFeel lnf;
    juce::LookAndFeel_V4 base;
    juce::ComboBox box;
    box.setSize (120, 24);
    // Only typeface names are compared. The combo font matches LookAndFeel_V4's, and the popup
    // menu font is at least not the Iceland face that makeFont asks for.
    EXPECT_EQ (lnf.getComboBoxFont (box).getTypefaceName(), base.getComboBoxFont (box).getTypefaceName());
    EXPECT_NE (lnf.getPopupMenuFont().getTypefaceName(), juce::String ("Iceland"));
}
} // namespace

// Label text that fits keeps the label's font and border; text that does not gives up the side
// borders first, then shrinks the font until it fits the label's width.
TEST (LookAndFeel, LabelTextIsShrunkOnlyWhereItWouldNotReadInFull)
{
    const juce::String text ("Apple Music");
    const auto font = juce::Font (16.0f);
    const auto width = textWidth (font, text);
    const juce::BorderSize<int> border (1, 5, 1, 5);
    // The same border with its left and right parts removed, which is the result expected once the
    // side borders give way.
    const juce::BorderSize<int> noSides (1, 0, 1, 0);

    struct Case
    {
        int labelWidth;
        juce::BorderSize<int> border;
        bool sameFont;
    };
    // The whole pixels the text needs, rounded up; for example, a measured width of 80.3 needs 81.
    const auto needed = (int) std::ceil (width);
    // With the 5 px sides, needed + 10 fits as is. needed + 5 fits only once the sides go, and
    // needed fits exactly with no sides. needed - 1 and anything narrower need a smaller font.
    for (auto c : { Case { needed + 10, border, true }, Case { needed + 200, border, true }, Case { needed + 5, noSides, true }, Case { needed, noSides, true }, Case { needed - 1, noSides, false }, Case { needed / 2, noSides, false }, Case { 8, noSides, false } })
    {
        const auto fit = NalvoLookAndFeel::fitText (text, font, border, c.labelWidth);
        EXPECT_EQ (fit.border, c.border) << c.labelWidth;
        EXPECT_EQ (fit.font == font, c.sameFont) << c.labelWidth;
        EXPECT_LE (fit.font.getHeight(), font.getHeight()) << c.labelWidth;
        EXPECT_EQ (fit.font.getTypefaceName(), font.getTypefaceName());
        // The fitted text must fit within the label's width minus whichever border was chosen.
        EXPECT_LE (textWidth (fit.font, text), (float) (c.labelWidth - fit.border.getLeftAndRight())) << c.labelWidth;

        if (! c.sameFont)
        {
            // The shrunk text still fills over 90 % of the label, so the font is cut no further
            // than the fit needs.
            EXPECT_GT (textWidth (fit.font, text), (float) c.labelWidth * 0.9f) << "shrunk no more than needed: " << c.labelWidth;
        }
    }

    // Empty text at zero width keeps the font unchanged.
    EXPECT_EQ (NalvoLookAndFeel::fitText ({}, font, border, 0).font, font) << "empty text";
}

TEST (LookAndFeel, LabelsOfThisLookDrawTheirTextWithTheFittedFontAndBorder)
{
    NalvoLookAndFeel lnf;
    juce::Label label ({}, "NORM TARGET");
    label.setLookAndFeel (&lnf);
    label.setFont (juce::Font (12.0f));

    // 400 px is ample for "NORM TARGET" at 12 px, so the label's own font and border come back
    // unchanged.
    label.setSize (400, 20);
    EXPECT_EQ (lnf.getLabelFont (label), label.getFont());
    EXPECT_EQ (lnf.getLabelBorderSize (label), label.getBorderSize());

    // At 30 px, the look returns exactly what fitText gives for that width, which is a smaller
    // font.
    label.setSize (30, 20);
    const auto fit = NalvoLookAndFeel::fitText (label.getText(), label.getFont(), label.getBorderSize(), 30);
    EXPECT_EQ (lnf.getLabelFont (label), fit.font);
    EXPECT_EQ (lnf.getLabelBorderSize (label), fit.border);
    EXPECT_LT (lnf.getLabelFont (label).getHeight(), 12.0f);

    label.setLookAndFeel (nullptr);
}

// The box's text reaches up to 4 px before the arrow, in JUCE's combo font.
TEST (LookAndFeel, ComboBoxTextReachesUpToTheArrow)
{
    NalvoLookAndFeel lnf;
    juce::LookAndFeel_V4 base;
    // For 120 x 24 the text box is (1, 1, 101, 22). For 10 x 12, the width w - 19 would be -9 and
    // is held at 0.
    for (auto [w, h] : { std::pair { 120, 24 }, std::pair { 34, 22 }, std::pair { 10, 12 } })
    {
        juce::ComboBox box;
        box.setSize (w, h);
        juce::Label text;
        // The label only needs to exist; positionComboBoxText sets both its bounds and its font.
        lnf.positionComboBoxText (box, text);
        EXPECT_EQ (text.getBounds(), juce::Rectangle<int> (1, 1, juce::jmax (w - 19, 0), h - 2)) << w;
        EXPECT_EQ (text.getFont(), base.getComboBoxFont (box)) << w;
    }
}
