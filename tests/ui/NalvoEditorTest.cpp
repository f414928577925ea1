/*
 * Checks NalvoEditor in two ways. First, a table of sizes and fold amounts is passed straight to
 * the static computeLayout and compared with exact rectangles. Then a fixture opens a real editor
 * on a processor and drives it by calling timerCallback by hand and sending synthetic clicks,
 * finding each view with findChild. The tests cover several things: size clamping and writing the
 * size back to the processor, corner marks, the eased folding of the controls bar and meter,
 * taking bands and mode from the processor at construction and on the first tick, the clip glow, a
 * busy snapshot lock, and the about overlay.
 */
#include "ChildFinder.h"
#include "UiFixture.h"

#include "engine/NalvoAudioProcessor.h"
#include "ui/NalvoEditor.h"
#include "ui/shared/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace uitest;

namespace
{
using Rect = juce::Rectangle<int>;

//==============================================================================
struct LayoutRow
{
    // The editor size handed to computeLayout.
    int width, height;
    // How far the controls bar and the meter are unfolded, from 0 (folded) to 1 (open).
    float controlsReveal, vuReveal;
    // The exact rectangles computeLayout must return. Some fixture tests reuse them by row index.
    Rect titleBar, spectrum, vuMeter, controlsBar, collapseHandle;
    bool controlsVisible;
};

// At 820 x 380 the 30 px title bar and the 12 px handle at y 368 leave 338 px for the spectrum.
// Opening the 49 px controls bar takes it down to 289. In the first unfolding rows 0.08 × 49 =
// 3.92 gives the 4 px bar, and 0.1536 × 49 ≈ 7.5 gives 8 px. The 68.5 px meter lies halfway
// between the folded 14 px and the open 123 px.
const LayoutRow layoutRows[] = {
    // as opened at the default size, then with the controls unfolded, then with the meter folded
    { 820, 380, 0.0f, 1.0f, { 0, 0, 820, 30 }, { 0, 30, 697, 338 }, { 697, 30, 123, 338 }, { 0, 368, 820, 0 }, { 0, 368, 820, 12 }, false },
    { 820, 380, 1.0f, 1.0f, { 0, 0, 820, 30 }, { 0, 30, 697, 289 }, { 697, 30, 123, 289 }, { 0, 319, 820, 49 }, { 0, 368, 820, 12 }, true },
    { 820, 380, 0.0f, 0.0f, { 0, 0, 820, 30 }, { 0, 30, 806, 338 }, { 806, 30, 14, 338 }, { 0, 368, 820, 0 }, { 0, 368, 820, 12 }, false },
    // the first two ticks of an unfolding bar: 4 px is still hidden, 8 px shows
    { 820, 380, 0.08f, 1.0f, { 0, 0, 820, 30 }, { 0, 30, 697, 334 }, { 697, 30, 123, 334 }, { 0, 364, 820, 4 }, { 0, 368, 820, 12 }, false },
    { 820, 380, 0.1536f, 1.0f, { 0, 0, 820, 30 }, { 0, 30, 697, 330 }, { 697, 30, 123, 330 }, { 0, 360, 820, 8 }, { 0, 368, 820, 12 }, true },
    // a meter width of exactly 68.5 px rounds to the even 68
    { 820, 380, 0.0f, 0.5f, { 0, 0, 820, 30 }, { 0, 30, 752, 338 }, { 752, 30, 68, 338 }, { 0, 368, 820, 0 }, { 0, 368, 820, 12 }, false },
    // smallest editor
    { 480, 220, 1.0f, 1.0f, { 0, 0, 480, 22 }, { 0, 22, 390, 142 }, { 390, 22, 90, 142 }, { 0, 164, 480, 44 }, { 0, 208, 480, 12 }, true },
    { 480, 220, 0.0f, 1.0f, { 0, 0, 480, 22 }, { 0, 22, 390, 186 }, { 390, 22, 90, 186 }, { 0, 208, 480, 0 }, { 0, 208, 480, 12 }, false },
    { 480, 220, 0.0f, 0.0f, { 0, 0, 480, 22 }, { 0, 22, 466, 186 }, { 466, 22, 14, 186 }, { 0, 208, 480, 0 }, { 0, 208, 480, 12 }, false },
    // largest editor
    { 2400, 1200, 1.0f, 1.0f, { 0, 0, 2400, 34 }, { 0, 34, 2220, 1092 }, { 2220, 34, 180, 1092 }, { 0, 1126, 2400, 62 }, { 0, 1188, 2400, 12 }, true },
    { 2400, 1200, 0.0f, 0.0f, { 0, 0, 2400, 34 }, { 0, 34, 2386, 1154 }, { 2386, 34, 14, 1154 }, { 0, 1188, 2400, 0 }, { 0, 1188, 2400, 12 }, false },
    // below the limits the plot keeps 40 px and reaches under the bar and the handle
    { 300, 80, 1.0f, 1.0f, { 0, 0, 300, 22 }, { 0, 22, 210, 40 }, { 210, 22, 90, 40 }, { 0, 24, 300, 44 }, { 0, 68, 300, 12 }, true },
};

// Empty fixture needed only so TEST_P can take a LayoutRow parameter.
class EditorLayout : public ::testing::TestWithParam<LayoutRow>
{
};

TEST_P (EditorLayout, ViewsTileTheEditor)
{
    const auto& row = GetParam();
    // A pure call on numbers, so no editor, processor or component tree takes part in these
    // checks.
    const auto l = NalvoEditor::computeLayout (row.width, row.height, row.controlsReveal, row.vuReveal);

    EXPECT_EQ (l.titleBar, row.titleBar);
    EXPECT_EQ (l.spectrum, row.spectrum);
    EXPECT_EQ (l.vuMeter, row.vuMeter);
    EXPECT_EQ (l.controlsBar, row.controlsBar);
    EXPECT_EQ (l.collapseHandle, row.collapseHandle);
    // The about overlay is expected to cover the whole editor in every row, whatever the fold
    // amounts.
    EXPECT_EQ (l.aboutOverlay, Rect (0, 0, row.width, row.height));
    EXPECT_EQ (l.controlsVisible, row.controlsVisible);
}

// Scaling the controls reveal by 10000 keeps 0.08 and 0.1536 apart in the names (800 and 1536),
// and the vu reveal by 100 turns 0.5 into 50. With these factors every row gets a distinct name.
INSTANTIATE_TEST_SUITE_P (Sizes, EditorLayout, ::testing::ValuesIn (layoutRows), [] (const ::testing::TestParamInfo<LayoutRow>& p)
                          {
                              const auto& r = p.param;
                              return std::to_string (r.width) + "x" + std::to_string (r.height) + "_controls"
                                     + std::to_string (juce::roundToInt (r.controlsReveal * 10000)) + "_vu"
                                     + std::to_string (juce::roundToInt (r.vuReveal * 100)); });

//==============================================================================
// An editor on a processor that has seen no audio, as the wrapper builds it.
struct EditorFixture : public ::testing::Test
{
    // Declared before editor so it is destroyed after it, because the editor is built on this
    // processor.
    NalvoAudioProcessor processor;
    std::unique_ptr<NalvoEditor> editor;

    // make_unique builds the new editor before the assignment destroys the old one. For a moment
    // two editors share the processor.
    void open() { editor = std::make_unique<NalvoEditor> (processor); }

    template <typename View>
    View& view()
    {
        // Takes the first view of that type in a depth-first search of the editor's whole tree.
        auto* v = findChild<View> (*editor);
        EXPECT_NE (v, nullptr);
        return *v;
    }

    // Searches only inside the ControlsBar and matches the button by its text.
    juce::TextButton& button (const char* text) { return *findButton (view<ControlsBar>(), text); }

    void ticks (int count)
    {
        // Stands in for the editor's timer, so every animation step is counted exactly and no real
        // time has to pass.
        for (int i = 0; i < count; ++i)
            editor->timerCallback();
    }

    // A press and release where the user sees the child, in editor coordinates.
    void clickOn (juce::Component& child)
    {
        // Converts the child's centre into editor coordinates and clicks the editor there.
        // Whichever component lies on top at that point gets the press, which is how the about
        // overlay can intercept it.
        click (*editor, editor->getLocalPoint (&child, child.getLocalBounds().getCentre()).toFloat());
    }
};

TEST_F (EditorFixture, OpensAtTheStoredSizeWithTheControlsFolded)
{
    open();
    const auto& row = layoutRows[0];

    EXPECT_EQ (editor->getWidth(), 820);
    EXPECT_EQ (editor->getHeight(), 380);
    EXPECT_EQ (view<TitleBar>().getBounds(), row.titleBar);
    EXPECT_EQ (view<SpectrumDisplay>().getBounds(), row.spectrum);
    EXPECT_EQ (view<VuMeter>().getBounds(), row.vuMeter);
    EXPECT_EQ (view<ControlsBar>().getBounds(), row.controlsBar);
    EXPECT_FALSE (view<ControlsBar>().isVisible());
    EXPECT_EQ (view<CollapseHandle>().getBounds(), row.collapseHandle);
    EXPECT_TRUE (view<CollapseHandle>().collapsed);
    EXPECT_EQ (view<AboutOverlay>().getBounds(), Rect (0, 0, 820, 380));
    EXPECT_FALSE (view<AboutOverlay>().isVisible());
    // Child order decides painting and hit testing, so the overlay must come after every other
    // view to lie on top of them.
    for (auto* below : std::initializer_list<juce::Component*> { &view<TitleBar>(), &view<SpectrumDisplay>(), &view<VuMeter>(), &view<ControlsBar>(), &view<CollapseHandle>() })
        EXPECT_LT (editor->getIndexOfChildComponent (below), editor->getIndexOfChildComponent (&view<AboutOverlay>()));
    EXPECT_TRUE (editor->isResizable());
}

TEST_F (EditorFixture, StoredSizeIsClampedAndWrittenBack)
{
    struct Row
    {
        int storedW, storedH, w, h;
    };
    // Each dimension is clamped on its own to 480..2400 by 220..1200. For example 820 x 5000
    // becomes 820 x 1200, and -5 x 0 becomes the minimum 480 x 220.
    const Row rows[] = { { 300, 100, 480, 220 }, { 3000, 1500, 2400, 1200 }, { 1000, 500, 1000, 500 }, { 820, 5000, 820, 1200 }, { -5, 0, 480, 220 } };

    for (const auto& row : rows)
    {
        processor.editorW = row.storedW;
        processor.editorH = row.storedH;
        open();

        EXPECT_EQ (editor->getWidth(), row.w) << row.storedW << " x " << row.storedH;
        EXPECT_EQ (editor->getHeight(), row.h) << row.storedW << " x " << row.storedH;
        // Opening writes the clamped size back to the processor, so the next saved state holds a
        // size the editor accepts.
        EXPECT_EQ (processor.editorW, row.w);
        EXPECT_EQ (processor.editorH, row.h);
        EXPECT_EQ (NalvoEditor::clampSize (row.storedW, row.storedH), juce::Point<int> (row.w, row.h));
    }
}

TEST_F (EditorFixture, EveryResizeStoresTheSizeAndLaysOut)
{
    open();
    // A resize made after opening must also reach the processor and relayout. The spectrum's 1154
    // px is 1188 - 34, with the controls still folded.
    editor->setSize (2400, 1200);

    EXPECT_EQ (processor.editorW, 2400);
    EXPECT_EQ (processor.editorH, 1200);
    EXPECT_EQ (view<SpectrumDisplay>().getBounds(), Rect (0, 34, 2220, 1154));
    EXPECT_EQ (view<CollapseHandle>().getBounds(), layoutRows[10].collapseHandle);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("editorW"), 2400);
    EXPECT_EQ (xml->getIntAttribute ("editorH"), 1200);
}

//==============================================================================
TEST (EditorCorners, ArmGrowsWithTheWidthFromFiveToTen)
{
    // The rows fit the width divided by 60, truncated and clamped to 5..10. For example 540 gives
    // 9, 599 gives 9.98 truncated to 9, and 600 gives 10.
    const juce::Point<int> rows[] = { { 60, 5 }, { 480, 8 }, { 540, 9 }, { 599, 9 }, { 600, 10 }, { 2400, 10 } };

    for (const auto row : rows)
        EXPECT_EQ (NalvoEditor::cornerArm (row.x), row.y) << "width " << row.x;
}

TEST_F (EditorFixture, BackgroundCarriesAnAccentMarkInEachCorner)
{
    open();
    juce::Image image (juce::Image::ARGB, 820, 380, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        // Paints into a cleared ARGB image so the pixels can be read back one by one.
        editor->paint (g); // the editor alone: its children cover the corners
    }

    const int w = 820, h = 380, arm = 10;
    EXPECT_TRUE (closeTo (pixel (image, 400, 200), Palette::background));

    // Points two pixels inside the arm from each corner along an edge must differ from the
    // background by more than the tolerance of 8.
    const juce::Point<int> onMarks[] = { { arm - 2, 0 }, { 0, arm - 2 }, { w - arm + 1, 0 }, { w - 1, arm - 2 }, { arm - 2, h - 1 }, { w - 1, h - arm + 1 } };
    for (const auto p : onMarks)
        EXPECT_FALSE (closeTo (pixel (image, p.x, p.y), Palette::background, 8)) << p.toString();

    // Points two or three pixels past the arm must show plain background.
    const juce::Point<int> pastMarks[] = { { arm + 2, 0 }, { 0, arm + 2 }, { w - arm - 3, 0 }, { w - 1, h - arm - 3 } };
    for (const auto p : pastMarks)
        EXPECT_TRUE (closeTo (pixel (image, p.x, p.y), Palette::background)) << p.toString();

    // The marks are the accent at half alpha, blended over the background.
    const auto mark = pixel (image, 4, 0);
    // Only the green channel is compared: the mark must be brighter in green than the background.
    EXPECT_GT (mark.getGreen(), Palette::background.getGreen());
}

//==============================================================================
TEST (EditorFold, EasingTakesSeventySixTicksEachWay)
{
    for (const bool collapsing : { false, true })
    {
        float reveal = collapsing ? 1.0f : 0.0f;
        int moves = 0;
        float previous = reveal;

        // stepReveal returns true while it still moves the value. The ASSERT on 200 moves stops
        // the loop if it never settles.
        while (NalvoEditor::stepReveal (reveal, collapsing))
        {
            ++moves;
            EXPECT_LT (std::abs (reveal - previous), 0.0801f);
            previous = reveal;
            ASSERT_LT (moves, 200);
        }

        EXPECT_EQ (moves, 76) << (collapsing ? "folding" : "unfolding");
        EXPECT_EQ (reveal, collapsing ? 0.0f : 1.0f);
    }

    float reveal = 0.0f;
    // These values follow reveal += 0.08 × (1 − reveal). So 0 goes to 0.08, then 0.08 + 0.08 ×
    // 0.92 = 0.1536, then 0.1536 + 0.08 × 0.8464 = 0.221312. The first step is the largest, which
    // is why each move stays under 0.0801.
    const float expected[] = { 0.08f, 0.1536f, 0.221312f };
    for (const float e : expected)
    {
        NalvoEditor::stepReveal (reveal, false);
        EXPECT_NEAR (reveal, e, 1.0e-6f);
    }
}

TEST_F (EditorFixture, HandleClickUnfoldsTheBarTickByTick)
{
    open();
    // The click only flips the collapsed flag. The bar's bounds change on the following ticks.
    clickOn (view<CollapseHandle>());
    EXPECT_FALSE (view<CollapseHandle>().collapsed);
    EXPECT_EQ (view<ControlsBar>().getHeight(), 0) << "the click itself lays nothing out";

    ticks (1);
    EXPECT_EQ (view<ControlsBar>().getBounds(), Rect (0, 364, 820, 4));
    EXPECT_FALSE (view<ControlsBar>().isVisible());

    ticks (1);
    EXPECT_EQ (view<ControlsBar>().getBounds(), Rect (0, 360, 820, 8));
    EXPECT_TRUE (view<ControlsBar>().isVisible());

    // Together with the two earlier ticks this makes the 76 moves of a full unfold, so the bar is
    // now at rest.
    ticks (74);
    EXPECT_EQ (view<ControlsBar>().getBounds(), layoutRows[1].controlsBar);
    EXPECT_EQ (view<SpectrumDisplay>().getBounds(), layoutRows[1].spectrum);

    // At rest a tick sets no bounds.
    view<ControlsBar>().setBounds (1, 2, 3, 4);
    ticks (1);
    EXPECT_EQ (view<ControlsBar>().getBounds(), Rect (1, 2, 3, 4));
}

TEST_F (EditorFixture, SecondClickTurnsTheMovementAroundWithoutAJump)
{
    open();
    clickOn (view<CollapseHandle>());
    // After ten ticks the bar is partway open, so the second click reverses a movement that is
    // still in progress.
    ticks (10);
    const int heightAtTurn = view<ControlsBar>().getHeight();
    ASSERT_GT (heightAtTurn, 10);

    clickOn (view<CollapseHandle>());
    EXPECT_TRUE (view<CollapseHandle>().collapsed);

    int previous = heightAtTurn;
    for (int tick = 0; tick < 100; ++tick)
    {
        ticks (1);
        const int height = view<ControlsBar>().getHeight();
        EXPECT_LE (height, previous);
        // Each tick may shrink the bar by at most 8 % of its previous height plus one pixel of
        // rounding. A larger drop would be a visible jump.
        EXPECT_GE (height, previous - (int) std::ceil (0.08 * previous) - 1);
        previous = height;
    }

    EXPECT_EQ (view<ControlsBar>().getBounds(), layoutRows[0].controlsBar);
    EXPECT_FALSE (view<ControlsBar>().isVisible());
}

TEST_F (EditorFixture, MeterStripFoldsThePanelToFourteenPixels)
{
    open();
    auto& meter = view<VuMeter>();
    // Five pixels right of the meter's left edge lands inside its fold strip.
    click (*editor, { (float) meter.getX() + 5.0f, 200.0f }); // the strip is the meter's left 12 px

    EXPECT_TRUE (meter.collapsed);
    // 80 ticks is more than the 76 an easing takes, so the meter is at rest.
    ticks (80);
    EXPECT_EQ (meter.getBounds(), layoutRows[2].vuMeter);
    EXPECT_EQ (view<SpectrumDisplay>().getBounds(), layoutRows[2].spectrum);

    // Calling onClick directly must behave like a click on the strip.
    meter.onClick();
    EXPECT_FALSE (meter.collapsed);
    ticks (80);
    EXPECT_EQ (meter.getBounds(), layoutRows[0].vuMeter);
}

TEST_F (EditorFixture, ANewEditorStartsFoldedWhateverTheLastOneDid)
{
    open();
    clickOn (view<CollapseHandle>());
    ticks (20);
    // Destroys the half-unfolded editor. The fold state is not kept anywhere the next editor
    // reads.
    editor.reset();

    open();
    EXPECT_TRUE (view<CollapseHandle>().collapsed);
    EXPECT_EQ (view<ControlsBar>().getBounds(), layoutRows[0].controlsBar);
    // Ticks on a folded editor at rest move nothing.
    ticks (5);
    EXPECT_EQ (view<ControlsBar>().getBounds(), layoutRows[0].controlsBar);
}
//==============================================================================
TEST_F (EditorFixture, BandsAndModeAreTakenAtConstructionAndAgainOnTheFirstTick)
{
    processor.setNumBands (62);
    processor.setAnalysisMode (3);
    open();

    auto& spectrum = view<SpectrumDisplay>();
    EXPECT_EQ (spectrum.numBands, 62);
    EXPECT_EQ (spectrum.analysisMode, 3);
    // Mode 3 lights both MID and SIDE. Mode 1 below lights only MID, and mode 2 in a later test
    // lights only SIDE.
    EXPECT_TRUE (button ("62").getToggleState());
    EXPECT_TRUE (button ("MID").getToggleState());
    EXPECT_TRUE (button ("SIDE").getToggleState());
    EXPECT_FALSE (button ("31").getToggleState());

    // Changed behind the editor's back before its first tick: the tick takes the new values.
    processor.setNumBands (15);
    processor.setAnalysisMode (1);
    // The value placed here shows whether the first tick clears the spectrum display.
    spectrum.mainDisplay[0] = -6.0f;
    ticks (1);

    EXPECT_EQ (spectrum.numBands, 15);
    EXPECT_EQ (spectrum.analysisMode, 1);
    EXPECT_TRUE (button ("15").getToggleState());
    EXPECT_FALSE (button ("62").getToggleState());
    EXPECT_TRUE (button ("MID").getToggleState());
    EXPECT_FALSE (button ("SIDE").getToggleState());
    EXPECT_EQ (spectrum.mainDisplay[0], -120.0f);
}

TEST_F (EditorFixture, FirstTickClearsTheSpectrumOnceMoreAndLaterTicksDoNot)
{
    open();
    auto& spectrum = view<SpectrumDisplay>();
    spectrum.mainDisplay[3] = -6.0f;
    spectrum.mainPeak[3] = -4.0f;
    // The first tick clears both the display values and the peaks, to -120, even though nothing
    // changed.
    ticks (1);
    EXPECT_EQ (spectrum.mainDisplay[3], -120.0f);
    EXPECT_EQ (spectrum.mainPeak[3], -120.0f);

    spectrum.mainDisplay[3] = -6.0f;
    spectrum.mainPeak[3] = -4.0f;
    ticks (3);
    EXPECT_EQ (spectrum.mainDisplay[3], -6.0f);
    EXPECT_EQ (spectrum.mainPeak[3], -4.0f);
    // Re-reading the processor on the first tick must leave the title bar's glow at zero.
    EXPECT_EQ (view<TitleBar>().getGlow(), 0.0f) << "re-reading pulses nothing";
}

TEST_F (EditorFixture, StateRestoredWhileOpenIsFollowedOnTheNextTick)
{
    // This stored size differs from the 600 x 300 in the state restored below. The editor must
    // keep its own size.
    processor.editorW = 1000;
    processor.editorH = 500;
    open();
    ticks (2);

    juce::XmlElement state ("MorvantaState");
    state.setAttribute ("editorW", 600);
    state.setAttribute ("editorH", 300);
    state.setAttribute ("numBands", 62);
    state.setAttribute ("analysisMode", 2);
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (state, blob);
    // Changes bands and mode behind the open editor. Only the next tick brings them into the
    // views.
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    ticks (1);
    auto& spectrum = view<SpectrumDisplay>();
    EXPECT_EQ (spectrum.numBands, 62);
    EXPECT_EQ (spectrum.analysisMode, 2);
    EXPECT_TRUE (button ("62").getToggleState());
    EXPECT_FALSE (button ("31").getToggleState());
    EXPECT_FALSE (button ("MID").getToggleState());
    EXPECT_TRUE (button ("SIDE").getToggleState());
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 500);

    // The controls' own changes are already shown, so they are not applied a second time.
    spectrum.mainDisplay[0] = -6.0f;
    ticks (1);
    // The restored values are followed once. A further tick must not clear the spectrum again.
    EXPECT_EQ (spectrum.mainDisplay[0], -6.0f);
}

TEST_F (EditorFixture, ClipIndicatorFollowsTheSpectrumTickByTick)
{
    const bool steps[] = { false, true, true, false, false, true };

    open();
    for (const bool clip : steps)
    {
        // The title bar's active state follows anyClip on every tick, with no latching.
        view<SpectrumDisplay>().anyClip = clip;
        ticks (1);
        EXPECT_EQ (view<TitleBar>().isActive(), clip);
    }
}

TEST_F (EditorFixture, RisingClipPulsesAtPointEightFiveAndSteadyClipDoesNot)
{
    open();
    // Runs the first tick beforehand, so its one-time re-read is done before the clip state
    // changes.
    ticks (1);
    auto& title = view<TitleBar>();

    view<SpectrumDisplay>().anyClip = true;
    ticks (1);
    EXPECT_TRUE (title.isActive());
    // Only the rising edge of clip sets the glow to 0.85. Clip that stays on, or clip that ends,
    // leaves a glow set in between untouched.
    EXPECT_FLOAT_EQ (title.getGlow(), 0.85f);

    title.pulse (0.3f);
    ticks (1);
    EXPECT_FLOAT_EQ (title.getGlow(), 0.3f);

    view<SpectrumDisplay>().anyClip = false;
    ticks (1);
    EXPECT_FALSE (title.isActive());
    EXPECT_FLOAT_EQ (title.getGlow(), 0.3f);
}

TEST_F (EditorFixture, BusySnapshotLockCostsTheMeterOneTickAndNothingElse)
{
    open();
    ticks (1);
    processor.levelSnapshot.peakL = -6.0f;
    processor.levelSnapshot.rmsL = -9.0f;
    // Holding the lock stands in for an audio thread in the middle of a snapshot step.
    processor.snapshotLock = 1;
    clickOn (view<CollapseHandle>());
    view<SpectrumDisplay>().anyClip = true;

    // During this tick the meter keeps -120, while the fold animation (4 px) and the clip
    // indicator go on as usual.
    ticks (1);
    EXPECT_EQ (view<VuMeter>().peakDisplay[0], -120.0f);
    EXPECT_EQ (view<ControlsBar>().getHeight(), 4);
    EXPECT_TRUE (view<TitleBar>().isActive());
    EXPECT_EQ (processor.snapshotLock.load(), 1) << "the editor never takes a held lock";

    processor.snapshotLock = 0;
    ticks (1);
    // Once the lock is free, the next tick reads the -6 peak.
    EXPECT_GT (view<VuMeter>().peakDisplay[0], -120.0f);
    EXPECT_EQ (processor.snapshotLock.load(), 0);
}

//==============================================================================
TEST_F (EditorFixture, ControlsAreReachedThroughTheEditorOnceUnfolded)
{
    open();
    ticks (1);
    clickOn (view<CollapseHandle>());
    // The bar must be fully unfolded before its buttons can be clicked where they are shown.
    ticks (80);

    clickOn (button ("62"));
    EXPECT_EQ (processor.numBands.load(), 62);
    EXPECT_EQ (view<SpectrumDisplay>().numBands, 62);

    clickOn (button ("MID"));
    // The MID button sets analysis mode 1 in the processor and in the spectrum.
    EXPECT_EQ (processor.analysisMode.load(), 1);
    EXPECT_EQ (view<SpectrumDisplay>().analysisMode, 1);
}

TEST_F (EditorFixture, AboutOverlayTakesThePressesWhileShown)
{
    open();
    ticks (1);
    clickOn (view<CollapseHandle>());
    ticks (80);

    // Clicking the title bar shows the overlay, which then lies over the controls.
    clickOn (view<TitleBar>());
    ASSERT_TRUE (view<AboutOverlay>().isVisible());

    clickOn (button ("62"));
    // The click lands on the overlay, not on the button. The band count keeps its starting value
    // of 31 and the click hides the overlay.
    EXPECT_EQ (processor.numBands.load(), 31);
    EXPECT_FALSE (view<AboutOverlay>().isVisible());
}

TEST_F (EditorFixture, ShownAboutOverlayCoversTheResizeCorner)
{
    open();
    clickOn (view<TitleBar>());
    ASSERT_TRUE (view<AboutOverlay>().isVisible());

    const auto corner = juce::Point<int> (editor->getWidth() - 2, editor->getHeight() - 2);
    // A press near the bottom-right corner must reach the overlay while it is shown.
    EXPECT_EQ (editor->getComponentAt (corner), &view<AboutOverlay>());
}

TEST (EditorHost, BuiltBeforePrepareToPlayThenFedWithAudio)
{
    NalvoAudioProcessor processor;
    ASSERT_TRUE (processor.hasEditor());
    // The host may build the editor before prepareToPlay. Ticks and a render must then work on a
    // processor that has seen no audio.
    std::unique_ptr<juce::AudioProcessorEditor> base (processor.createEditor());
    auto* editor = dynamic_cast<NalvoEditor*> (base.get());
    ASSERT_NE (editor, nullptr);

    for (int i = 0; i < 3; ++i)
        editor->timerCallback();
    render (*editor, 820, 380);

    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // Forty blocks of 512 samples of a 1 kHz sine with amplitude 0.5 give 20480 samples at 48 kHz.
    for (int block = 0; block < 40; ++block)
    {
        for (int i = 0; i < 512; ++i)
        {
            const auto s = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * (block * 512 + i) / 48000.0);
            buffer.setSample (0, i, s);
            buffer.setSample (1, i, s);
        }
        processor.processBlock (buffer, midi);
    }

    auto* spectrum = findChild<SpectrumDisplay> (*editor);
    auto* meter = findChild<VuMeter> (*editor);
    for (int i = 0; i < 3; ++i)
    {
        editor->timerCallback();
        // The spectrum has its own timer, which is called here by hand next to the editor's.
        spectrum->timerCallback();
    }

    EXPECT_GT (meter->peakDisplay[0], -20.0f);
    EXPECT_GT (*std::max_element (spectrum->mainDisplay, spectrum->mainDisplay + spectrum->numBands), -40.0f);
    render (*editor, 820, 380);

    // The editor is destroyed before releaseResources, in the order a host closes the plug-in.
    base.reset();
    processor.releaseResources();
}
} // namespace
