/*
 * Handlers the controls bar runs when its widgets change: each reads its widget and writes the
 * setting to the spectrum view, the meter or the processor. Combo-box handlers map the selected
 * id, counted from 1, into a table and return before pulsing for an id outside it.
 */
#include "ui/controls/ControlsBar.h"

#include "engine/NalvoAudioProcessor.h"
#include "ui/meter/VuMeter.h"
#include "ui/spectrum/SpectrumDisplay.h"
#include "ui/title/TitleBar.h"

// Every action pulses the title bar first, each with its own strength.

void ControlsBar::peakAction()
{
    titleBar->pulse (0.45f);
    spectrum->peakHoldEnabled = peakButton.getToggleState();

    // Turning holds off also clears the peaks already held.
    if (! spectrum->peakHoldEnabled)
        spectrum->clearPeakHolds();
}

void ControlsBar::holdAction()
{
    const int id = holdTimeBox.getSelectedId();

    // Id 0, no selection, also returns here.
    if (id < 1 || id > (int) std::size (HoldTimes))
        return;

    titleBar->pulse (0.35f);
    spectrum->holdTime = HoldTimes[id - 1];
}

juce::String ControlsBar::releaseText (float seconds)
{
    // 0.35 gives "0.35 s", 2.5 gives "2.5 s".
    return juce::String ((double) seconds, seconds < 1.0f ? 2 : 1) + " s";
}

void ControlsBar::releaseAction()
{
    titleBar->pulse (0.25f);
    const auto t = (float) releaseFader.value;
    // The spectrum bars and the meter get the same release time.
    spectrum->setReleaseTime (t);
    vuMeter->setReleaseTime (t);
    releaseValueLabel.setText (releaseText (t), juce::dontSendNotification);
}

void ControlsBar::rangeAction()
{
    const int id = rangeBox.getSelectedId();

    if (id < 1 || id > (int) std::size (RangesDb))
        return;

    titleBar->pulse (0.4f);
    spectrum->rangeDb = RangesDb[id - 1];
    // Held peaks are cleared and the geometry and images marked stale, to be rebuilt with the new
    // range.
    spectrum->clearPeakHolds();
    spectrum->invalidateBackground();
    // Without it a view in silence would keep the old grid and scale, or show them torn
    // where a menu closed over it, until a bar moves.
    spectrum->repaint();
}

void ControlsBar::midSideAction()
{
    titleBar->pulse (0.5f);
    // Each toggle adds its flag or AnalysisMode::normal; both on gives side + mid.
    const int mode = (sideButton.getToggleState() ? AnalysisMode::side : AnalysisMode::normal)
                     + (midButton.getToggleState() ? AnalysisMode::mid : AnalysisMode::normal);
    processor->setAnalysisMode (mode);
    spectrum->setAnalysisMode (mode);
}

void ControlsBar::setBands (int count)
{
    titleBar->pulse (0.55f);
    // Set without notification, the three band buttons act as one choice, and only the one
    // matching count is lit.
    bands15Button.setToggleState (count == 15, juce::dontSendNotification);
    bands31Button.setToggleState (count == 31, juce::dontSendNotification);
    bands62Button.setToggleState (count == 62, juce::dontSendNotification);
    processor->setNumBands (count);
    spectrum->setNumBands (count);
}

void ControlsBar::loudAction()
{
    titleBar->pulse (0.4f);
    vuMeter->setLoudnessMode (loudButton.getToggleState() ? 1 : 0);
}

void ControlsBar::resetAction()
{
    titleBar->pulse (0.5f);
    processor->resetLoudness();
    // Re-applies the meter's current loudness mode after the processor's loudness reset.
    vuMeter->setLoudnessMode (vuMeter->loudnessMode);
    spectrum->reset();
}

void ControlsBar::normTargetAction()
{
    const int id = normTargetBox.getSelectedId();

    if (id < 1 || id > (int) std::size (NormTargets))
        return;

    titleBar->pulse (0.35f);
    // The table row's lufs field becomes the meter's target, shown on the next repaint.
    vuMeter->targetLufs = NormTargets[id - 1].lufs;
    vuMeter->repaint();
}
