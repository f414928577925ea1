/*
 * Builds the editor at each of five window sizes, unfolds its controls and checks three things in
 * the controls bar: every visible label fits whole in its area at several release values, every
 * combo box item fits whole when picked, and the release fader has room to travel. SetUp sets the
 * processor's editor size before construction, clicks the collapse handle and runs the editor's
 * timer by hand, so each test starts with the bar shown at the asked height. drawnWhole compares a
 * plain one-line layout of the text with the fitted layout JUCE would draw in the same area.
 */
#include "ChildFinder.h"
#include "UiFixture.h"

#include "engine/NalvoAudioProcessor.h"
#include "ui/NalvoEditor.h"

#include <gtest/gtest.h>

#include <memory>

using namespace uitest;

// Every text of the editor reads in full at every window size the editor allows, and the
// release fader's cap can travel its track: the editor opened at a size with the controls
// unfolded, checked the way JUCE decides while drawing.
namespace
{
// The editor's width and height in pixels for one test instance.
struct WindowSize
{
    int width, height;
};

// Each size runs all three tests; the instantiation below names it "480x220" and so on.
const WindowSize windowSizes[] = { { 480, 220 }, { 640, 300 }, { 820, 380 }, { 1200, 700 }, { 2400, 1200 } };

// Whether JUCE draws the text whole in the area: one line, no glyph squeezed, none left out
// for an ellipsis, every glyph inside the area's width.
::testing::AssertionResult drawnWhole (const juce::String& text, const juce::Font& font, juce::Rectangle<int> area, juce::Justification justification, float minimumHorizontalScale)
{
    // Reference layout: the trimmed text on one unbroken line at full horizontal scale, so its
    // glyph count and widths can be compared with the fitted layout.
    juce::GlyphArrangement line;
    line.addLineOfText (font, text.trim(), 0.0f, 0.0f);

    juce::GlyphArrangement fitted;
    // The line limit is the area height over the font height, at least 1. A 20 px area with a 14
    // px font allows 1 line; a 30 px area allows 2, so wrapping there is caught by the baseline
    // check rather than by the count.
    fitted.addFittedText (font, text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(), (float) area.getHeight(), justification, juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())), minimumHorizontalScale);

    const auto failure = [&] (const char* what)
    {
        return ::testing::AssertionFailure() << "\"" << text << "\" " << what << " in " << area.toString() << " at " << font.getHeight() << " px";
    };

    // A different glyph count means glyphs were dropped or replaced.
    if (fitted.getNumGlyphs() != line.getNumGlyphs())
        return failure ("is cut");

    for (int i = 0; i < fitted.getNumGlyphs(); ++i)
    {
        const auto& g = fitted.getGlyph (i);
        if (g.getCharacter() != line.getGlyph (i).getCharacter())
            return failure ("is cut");
        // Any horizontal scale below 1 narrows a glyph beyond this 0.001 px margin.
        if (std::abs (g.getRight() - g.getLeft() - (line.getGlyph (i).getRight() - line.getGlyph (i).getLeft())) > 1e-3f)
            return failure ("is squeezed");
        // Glyphs on a second line would have a different baseline from glyph 0.
        if (g.getBaselineY() != fitted.getGlyph (0).getBaselineY())
            return failure ("is split over lines");
        // The 0.01 px slack absorbs float rounding at the area's edges.
        if (g.getLeft() < (float) area.getX() - 0.01f || g.getRight() > (float) area.getRight() + 0.01f)
            return failure ("runs out of its area");
    }

    return ::testing::AssertionSuccess();
}

::testing::AssertionResult readsInFull (juce::Label& label)
{
    auto& lf = label.getLookAndFeel();
    // A label draws its text inside its border, so the measured area is the local bounds minus the
    // border the look-and-feel reports.
    const auto area = lf.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    return drawnWhole (label.getText(), lf.getLabelFont (label), area, label.getJustificationType(), label.getMinimumHorizontalScale());
}

class ReadableText : public ::testing::TestWithParam<WindowSize>
{
protected:
    void SetUp() override
    {
        // Set before the editor is built so it opens at this size.
        processor.editorW = GetParam().width;
        processor.editorH = GetParam().height;
        editor = std::make_unique<NalvoEditor> (processor);

        // Clicking the handle's centre unfolds the controls; the bar is asserted visible
        // afterwards.
        auto& handle = *findChild<CollapseHandle> (*editor);
        click (*editor, handle.getBounds().getCentre().toFloat());
        // Calling the timer 80 times by hand finishes the unfolding without waiting for real timer
        // ticks.
        for (int i = 0; i < 80; ++i)
            editor->timerCallback();

        bar = findChild<ControlsBar> (*editor);
        ASSERT_TRUE (bar->isVisible());
        // Unfolding must leave the window at the requested height.
        ASSERT_EQ (editor->getHeight(), GetParam().height);
    }

    NalvoAudioProcessor processor;
    std::unique_ptr<NalvoEditor> editor;
    ControlsBar* bar = nullptr;
};

TEST_P (ReadableText, CaptionsAndTheReleaseValueReadInFull)
{
    auto& fader = *findChild<ConsoleFader> (*bar);

    // Each value is set before the labels are checked, so a label showing the release is measured
    // with that value's text.
    for (auto release : { 0.8, 0.1, 1.0, 2.55, 5.0 })
    {
        fader.setValue (release, true);

        for (auto* child : bar->getChildren())
        {
            // Hidden labels are not drawn, so only visible ones are checked.
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->isVisible())
            {
                EXPECT_TRUE (readsInFull (*label)) << "release " << release;
            }
        }
    }
}

TEST_P (ReadableText, EveryComboItemReadsInFullWhenPicked)
{
    for (auto* child : bar->getChildren())
    {
        auto* box = dynamic_cast<juce::ComboBox*> (child);
        if (box == nullptr || ! box->isVisible())
            continue;

        // The combo box shows its selection in a child Label; that label's text is what gets
        // measured.
        auto* text = findChild<juce::Label> (*box);
        ASSERT_NE (text, nullptr);
        // The rightmost 14 px of the box are kept free for the arrow.
        EXPECT_LE (text->getRight(), box->getWidth() - 14) << "text reaches into the arrow of " << box->getItemText (0);

        for (int i = 0; i < box->getNumItems(); ++i)
        {
            // Picked without notification; the label text must still follow, as the next line
            // checks.
            box->setSelectedItemIndex (i, juce::dontSendNotification);
            EXPECT_EQ (text->getText(), box->getItemText (i));
            EXPECT_TRUE (readsInFull (*text));
        }
    }
}

TEST_P (ReadableText, ReleaseCapTravelsATrackAtLeastAsLongAsItself)
{
    auto& fader = *findChild<ConsoleFader> (*bar);
    const auto width = fader.getWidth();
    // The travel is the x distance between the positions of the minimum and maximum values.
    const auto travel = fader.valueToX (fader.maxValue) - fader.valueToX (fader.minValue);

    EXPECT_GE (travel, ConsoleFader::capWidth (width)) << "fader " << width << " px wide";
    EXPECT_GE (ConsoleFader::capWidth (width), 10.0f) << "fader " << width << " px wide";

    // Dragging along the track reaches both ends and the values between.
    const auto y = (float) fader.getHeight() * 0.5f;
    // Press in the middle, then drag to the left edge: the value must reach the minimum exactly.
    mouseDown (fader, { (float) width * 0.5f, y });
    mouseDrag (fader, { 0.0f, y });
    EXPECT_DOUBLE_EQ (fader.value, fader.minValue);
    // Back at the middle the value must lie strictly inside, more than 1 away from either end.
    mouseDrag (fader, { (float) width * 0.5f, y });
    EXPECT_GT (fader.value, fader.minValue + 1.0);
    EXPECT_LT (fader.value, fader.maxValue - 1.0);
    mouseDrag (fader, { (float) width, y });
    EXPECT_DOUBLE_EQ (fader.value, fader.maxValue);
    mouseUp (fader, { (float) width, y });
}

// Names each instance after its size, such as "1200x700".
INSTANTIATE_TEST_SUITE_P (WindowSizes, ReadableText, ::testing::ValuesIn (windowSizes), [] (const ::testing::TestParamInfo<WindowSize>& p)
                          { return std::to_string (p.param.width) + "x" + std::to_string (p.param.height); });
} // namespace
