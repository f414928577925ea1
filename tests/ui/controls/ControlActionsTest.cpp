/*
 * Checks what each controls-bar action does to the shared views, and which title-bar pulse it
 * triggers. Each ActionCase prepares a fresh Views and then uses one control through the uitest
 * helpers. The test expects the title glow to move from a known baseline to the case's pulse, then
 * runs the case's own checks on the spectrum, meter and processor. Two further tests step through
 * click sequences. They cover the mid/side mode arithmetic and the bands buttons acting as a radio
 * set.
 */
#include "ControlsBarViews.h"
#include "RepaintRecorder.h"

#include <functional>

using namespace uitest;

namespace
{
// One use of a control: what is set up before, what the user does, the title bar's pulse
// that must follow (0: none) and what must have changed.
struct ActionCase
{
    // Also serves as the generated test name, so it must stay unique and use only letters and
    // digits.
    const char* name;
    std::function<void (Views&)> before;
    std::function<void (Views&)> operate;
    // The glow the title bar must show afterwards; 0 means no pulse is expected and the glow stays
    // at the 0.1 baseline.
    float pulse;
    std::function<void (Views&)> check;
};

void nothing (Views&) {}

// Puts a held peak with a running timer in main band 2 and a held side peak in band 5, so later
// checks can tell whether holds were cleared.
void holdSomePeaks (Views& v)
{
    v.spectrum.mainPeak[2] = -6.0f;
    v.spectrum.mainPeakTimer[2] = 1.5f;
    v.spectrum.sidePeak[5] = -9.0f;
}

// Holds count as cleared when both peaks are back at −120 and the timer is at 0.
void expectPeaksCleared (Views& v)
{
    EXPECT_EQ (v.spectrum.mainPeak[2], -120.0f);
    EXPECT_EQ (v.spectrum.mainPeakTimer[2], 0.0f);
    EXPECT_EQ (v.spectrum.sidePeak[5], -120.0f);
}

// Picks use the boxes' item ids. The three "outside the table" rows pick ids the boxes lack, and
// expect the construction defaults to remain: a 2.0 s hold, a 50 dB range and a −14 LUFS target.
const ActionCase actionCases[] = {
    { "PeakOffClearsHolds", holdSomePeaks, [] (Views& v)
      { clickControl (v, "ON"); },
      0.45f,
      [] (Views& v)
      {
          // Peak hold starts on, so one click on ON turns it off.
          EXPECT_FALSE (v.spectrum.peakHoldEnabled);
          EXPECT_FALSE (button (v, "ON").getToggleState());
          expectPeaksCleared (v);
      } },
    { "PeakOnAgainStartsFromEmptyHolds",
      [] (Views& v)
      {
          holdSomePeaks (v);
          // Turns peak hold off during setup, so the operate step turns it back on.
          clickControl (v, "ON");
      },
      [] (Views& v)
      { clickControl (v, "ON"); },
      0.45f,
      [] (Views& v)
      {
          EXPECT_TRUE (v.spectrum.peakHoldEnabled);
          expectPeaksCleared (v);
      } },
    { "HoldInf", holdSomePeaks, [] (Views& v)
      { pick (v, "hold", 7); },
      0.35f,
      [] (Views& v)
      {
          EXPECT_EQ (v.spectrum.holdTime, 99999.0f);
          // Choosing a new hold time leaves the hold already running in band 2 with its 1.5 s.
          EXPECT_EQ (v.spectrum.mainPeakTimer[2], 1.5f); // running holds keep their time
      } },
    { "HoldHalfSecond", nothing, [] (Views& v)
      { pick (v, "hold", 1); },
      0.35f,
      [] (Views& v)
      { EXPECT_EQ (v.spectrum.holdTime, 0.5f); } },
    { "HoldOutsideTheTableDoesNothing", nothing, [] (Views& v)
      { pick (v, "hold", 9); },
      0.0f,
      [] (Views& v)
      { EXPECT_EQ (v.spectrum.holdTime, 2.0f); } },
    { "ReleaseDrag", nothing, [] (Views& v)
      { findChild<ConsoleFader> (*v.bar)->setValue (2.35, true); },
      0.25f,
      [] (Views& v)
      {
          EXPECT_EQ (v.spectrum.releaseTime, 2.35f);
          EXPECT_EQ (v.meter.releaseTime, 2.35f);
          // The slow coefficient uses three times the release time over a 1/60 step.
          EXPECT_NEAR (v.meter.slowCoef, 1.0f - std::exp (-(1.0f / 60.0f) / (3.0f * 2.35f)), 1.0e-7f);
          // 2.35f is stored slightly below 2.35, so its one-decimal text is "2.3 s".
          EXPECT_EQ (valueLabel (v).getText(), "2.3 s");
      } },
    { "ReleaseDoubleClickGoesToOneSecond", nothing, [] (Views& v)
      { mouseDoubleClick (*v.bar, control (*v.bar, "fader")->getBounds().getCentre().toFloat()); },
      0.25f,
      [] (Views& v)
      {
          EXPECT_EQ (v.spectrum.releaseTime, 1.0f);
          EXPECT_EQ (v.meter.releaseTime, 1.0f);
          EXPECT_EQ (valueLabel (v).getText(), "1.0 s");
      } },
    { "Range70", [] (Views& v)
      {
          holdSomePeaks (v);
          v.spectrum.backgroundValid = v.spectrum.hasBackgroundImage = true;
          // Attached after the flags are set, so the recorder sees only repaints caused by the
          // range change.
          RepaintRecorder::attachTo (v.spectrum); },
      [] (Views& v)
      { pick (v, "range", 5); },
      0.4f,
      [] (Views& v)
      {
          EXPECT_EQ (v.spectrum.rangeDb, 70.0f);
          EXPECT_FALSE (v.spectrum.backgroundValid);
          EXPECT_FALSE (v.spectrum.hasBackgroundImage);
          expectPeaksCleared (v);
          // The recorder is installed as the spectrum's cached image, which is how its repaint
          // requests are caught.
          auto* repaints = dynamic_cast<RepaintRecorder*> (v.spectrum.getCachedComponentImage());
          ASSERT_NE (repaints, nullptr);
          EXPECT_TRUE (repaints->whole) << "the new grid is shown at once, in silence too";
      } },
    { "RangeOutsideTheTableDoesNothing", holdSomePeaks, [] (Views& v)
      { pick (v, "range", 0); },
      0.0f,
      [] (Views& v)
      {
          // Both the range and the held peak are untouched, which shows that no part of the action
          // ran.
          EXPECT_EQ (v.spectrum.rangeDb, 50.0f);
          EXPECT_EQ (v.spectrum.mainPeak[2], -6.0f);
      } },
    { "Bands62", holdSomePeaks, [] (Views& v)
      { clickControl (v, "62"); },
      0.55f,
      [] (Views& v)
      {
          EXPECT_EQ (v.processor.numBands.load(), 62);
          EXPECT_EQ (v.spectrum.numBands, 62);
          EXPECT_TRUE (button (v, "62").getToggleState());
          EXPECT_FALSE (button (v, "31").getToggleState());
          EXPECT_FALSE (button (v, "15").getToggleState());
          expectPeaksCleared (v);
      } },
    { "BandsAlreadyOnStaysOnAndAppliesAgain", [] (Views& v)
      { v.spectrum.mainDisplay[4] = -10.0f; },
      [] (Views& v)
      { clickControl (v, "31"); },
      0.55f,
      [] (Views& v)
      {
          EXPECT_TRUE (button (v, "31").getToggleState());
          EXPECT_FALSE (button (v, "15").getToggleState());
          EXPECT_FALSE (button (v, "62").getToggleState());
          EXPECT_EQ (v.processor.numBands.load(), 31);
          // Clicking the already-active 31 keeps it on but still applies again, so the level in
          // band 4 is reset to −120.
          EXPECT_EQ (v.spectrum.mainDisplay[4], -120.0f);
      } },
    { "Loud", [] (Views& v)
      { v.meter.peakDisplay[0] = -3.0f; },
      [] (Views& v)
      { clickControl (v, "LOUD"); },
      0.4f,
      [] (Views& v)
      {
          EXPECT_EQ (v.meter.loudnessMode, 1);
          // Switching to loudness mode also clears the meter's peak display.
          EXPECT_EQ (v.meter.peakDisplay[0], -120.0f);
      } },
    { "LoudOffAgain", [] (Views& v)
      { clickControl (v, "LOUD"); },
      [] (Views& v)
      { clickControl (v, "LOUD"); },
      0.4f,
      [] (Views& v)
      { EXPECT_EQ (v.meter.loudnessMode, 0); } },
    { "ResetInLoudnessMode",
      [] (Views& v)
      {
          clickControl (v, "LOUD");
          v.meter.momentary = -10.0f;
          v.meter.readout[2] = -12.0f;
          v.spectrum.mainDisplay[3] = -5.0f;
          v.spectrum.clipping[3] = true;
          v.spectrum.anyClip = true;
          holdSomePeaks (v);
      },
      [] (Views& v)
      { clickControl (v, "RESET"); },
      0.5f,
      [] (Views& v)
      {
          // RESET clears meter and spectrum levels, clip flags and holds, but keeps the mode
          // switches and the band count.
          EXPECT_TRUE (button (v, "LOUD").getToggleState());
          EXPECT_EQ (v.meter.loudnessMode, 1);
          EXPECT_EQ (v.meter.momentary, -120.0f);
          EXPECT_EQ (v.meter.readout[2], -120.0f);
          EXPECT_EQ (v.spectrum.mainDisplay[3], -120.0f);
          EXPECT_FALSE (v.spectrum.clipping[3]);
          EXPECT_FALSE (v.spectrum.anyClip);
          EXPECT_EQ (v.processor.numBands.load(), 31);
          expectPeaksCleared (v);
      } },
    { "ResetClearsTheProcessorsLoudness",
      [] (Views& v)
      {
          v.processor.loudnessSnapshot.momentary = -20.0f;
          v.processor.loudnessSnapshot.integrated = -22.0f;
      },
      [] (Views& v)
      { clickControl (v, "RESET"); },
      0.5f,
      [] (Views& v)
      {
          LoudnessSnapshot s;
          // After RESET the processor's snapshot must be readable and at the −120 floor.
          ASSERT_TRUE (v.processor.tryGetLoudnessSnapshot (s));
          EXPECT_EQ (s.momentary, -120.0f);
          EXPECT_EQ (s.integrated, -120.0f);
      } },
    { "NormTargetCdLoud", nothing, [] (Views& v)
      { pick (v, "target", 12); },
      0.35f,
      [] (Views& v)
      { EXPECT_EQ (v.meter.targetLufs, -9.0f); } },
    { "NormTargetFilm", nothing, [] (Views& v)
      { pick (v, "target", 16); },
      0.35f,
      [] (Views& v)
      { EXPECT_EQ (v.meter.targetLufs, -24.0f); } },
    { "NormTargetOutsideTheTableDoesNothing", nothing, [] (Views& v)
      { pick (v, "target", 17); },
      0.0f,
      [] (Views& v)
      { EXPECT_EQ (v.meter.targetLufs, -14.0f); } },
};

class ControlAction : public ::testing::TestWithParam<ActionCase>
{
};

TEST_P (ControlAction, PulsesTheTitleBarAndActs)
{
    const auto& c = GetParam();
    Views v;
    // Gives the controls real bounds, which the fader double-click case aims at.
    v.bar->setSize (820, 49);
    c.before (v);
    // Set after the before step, so pulses caused by setup do not leak into the comparison.
    v.title.pulse (0.0f); // a known, distinct glow: pulses below 0.1 give 0.1
    ASSERT_EQ (v.title.getGlow(), 0.1f);

    c.operate (v);

    EXPECT_EQ (v.title.getGlow(), c.pulse > 0.0f ? c.pulse : 0.1f);
    c.check (v);
}

INSTANTIATE_TEST_SUITE_P (Controls, ControlAction, ::testing::ValuesIn (actionCases), [] (const ::testing::TestParamInfo<ActionCase>& p)
                          { return std::string (p.param.name); });

TEST (ControlActionMidSide, ModeIsMidPlusTwiceSideOnEveryClick)
{
    struct Step
    {
        const char* click;
        int mode;
    };
    // The mode is 1 for MID plus 2 for SIDE: MID on gives 1, then SIDE on gives 3, MID off gives
    // 2, SIDE off gives 0, and SIDE on again gives 2.
    const Step steps[] = { { "MID", 1 }, { "SIDE", 3 }, { "MID", 2 }, { "SIDE", 0 }, { "SIDE", 2 } };

    Views v;
    v.bar->setSize (820, 49);

    for (const auto& step : steps)
    {
        // Holds and a level are restored on every step, so each click proves again that it clears
        // holds but keeps levels.
        holdSomePeaks (v);
        v.spectrum.mainDisplay[0] = -7.0f;
        v.title.pulse (0.0f);

        clickControl (v, step.click);

        EXPECT_EQ (v.processor.analysisMode.load(), step.mode) << step.click;
        EXPECT_EQ (v.spectrum.analysisMode, step.mode) << step.click;
        EXPECT_EQ (v.title.getGlow(), 0.5f) << step.click;
        expectPeaksCleared (v);
        EXPECT_EQ (v.spectrum.mainDisplay[0], -7.0f) << "levels stay";
    }
}

TEST (ControlActionBands, SwitchesActAsOneRadioSet)
{
    const struct
    {
        const char* click;
        // The second click on 62 must keep it on, so a radio button cannot be toggled off by
        // clicking it again.
        int bands;
    } steps[] = { { "15", 15 }, { "62", 62 }, { "62", 62 }, { "31", 31 } };

    Views v;
    v.bar->setSize (820, 49);

    for (const auto& step : steps)
    {
        clickControl (v, step.click);
        EXPECT_EQ (v.processor.numBands.load(), step.bands);
        EXPECT_EQ (v.spectrum.numBands, step.bands);

        // Exactly one of the three buttons is on after each click: the one just clicked.
        for (const auto* b : { "15", "31", "62" })
            EXPECT_EQ (button (v, b).getToggleState(), juce::String (b) == step.click) << step.click << ": " << b;
    }
}
} // namespace
