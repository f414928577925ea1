/*
 * Steps the spectrum view's levels once per timer tick. The constructor sets every level array to
 * silence, derives the coefficients and starts a 16 ms timer. Each tick rebuilds the background if
 * it is stale, copies the processor's band levels (side levels only in mid/side mode) and calls
 * stepLevels. stepLevels smooths each bar toward its input, updates peak holds and clip boxes, and
 * repaints only when some bar has moved more than 0.2 dB since its last repaint. Band-count, mode
 * and reset calls clear the state they would otherwise leave stale.
 */
#include "ui/spectrum/SpectrumDisplay.h"

#include "ui/shared/TextStyle.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float silenceDb = -120.0f;
constexpr float maxLevelDb = 6.0f;
constexpr float tickSeconds = 0.016666668f; // one timer tick counted as 1/60 s
constexpr float holdForeverAbove = 9000.0f; // seconds
constexpr float clipThresholdDb = -0.3f;
// A clip box stays lit 55 ticks after the level drops, about 0.92 s at 1/60 s a tick.
constexpr int clipHoldTickCount = 55;
constexpr float repaintStepDb = 0.2f;

void fillBands (float* values, float value) noexcept
{
    std::fill (values, values + SpectrumGeometry::maxBands, value);
}

// One band's bar toward its target: fast attack, settable release.
float smooth (float display, float incoming, float attack, float release) noexcept
{
    // The input is clamped to -120..+6 dB, and the bar then moves a fraction of the gap: the
    // attack weight when rising, the release weight when falling. With a weight of 0.5, a bar at
    // -40 heading for -20 moves to -30.
    const auto target = juce::jlimit (silenceDb, maxLevelDb, incoming);
    return display + (target > display ? attack : release) * (target - display);
}

void holdPeak (float display, float& peak, float& timer, float holdTime, float fallCoef) noexcept
{
    // A bar at or above its peak lifts the peak and restarts the hold timer. Below it, the timer
    // counts down one tick at a time, and once it runs out the peak falls a fraction of the way to
    // -120 dB on each tick. With holdTime above 9000 neither happens, so the peak stays until
    // cleared.
    if (display >= peak)
    {
        peak = display;
        timer = holdTime;
    }
    else if (holdTime <= holdForeverAbove)
    {
        if (timer > 0.0f)
            timer -= tickSeconds;
        else
            peak += fallCoef * (silenceDb - peak);
    }
}

bool movedSinceRepaint (float display, float& lastRepainted) noexcept
{
    // Changes of 0.2 dB or less leave lastRepainted alone, so slow drifts add up until they cross
    // the step.
    if (std::abs (display - lastRepainted) <= repaintStepDb)
        return false;

    lastRepainted = display;
    return true;
}
} // namespace

SpectrumDisplay::SpectrumDisplay (NalvoAudioProcessor& processorToShow)
    : labelFont (makeFont (8.0f)),
      processor (processorToShow)
{
    for (auto* values : { mainDisplay, sideDisplay, mainPeak, sidePeak, incomingMain, incomingSide, lastRepaintedMain, lastRepaintedSide })
        fillBands (values, silenceDb);

    // The coefficients start at 0, which would freeze the bars until set here.
    setReleaseTime (1.0f);
    startTimer (16);
}

SpectrumDisplay::~SpectrumDisplay()
{
    stopTimer();
}

void SpectrumDisplay::setReleaseTime (float seconds)
{
    // A release under 0.01 s is raised to 0.01 s. releaseCoef is the per-tick weight for a fall
    // with time constant releaseTime; the peak fall uses twice that time, but at least 1 s.
    // Example: 1 s gives releaseCoef = 1 - e^(-1/60), about 0.0165, and a peak fall weight of
    // about 0.0083. attackCoef does not depend on the setting.
    releaseTime = std::max (seconds, 0.01f);
    attackCoef = 1.0f - std::exp (-3.3333335f);
    releaseCoef = 1.0f - std::exp (-tickSeconds / releaseTime);
    peakFallCoef = 1.0f - std::exp (-tickSeconds / std::max (1.0f, 2.0f * releaseTime));
}

void SpectrumDisplay::timerCallback()
{
    if (! backgroundValid)
        renderBackground();

    // In normal mode incomingSide is not refreshed, and stepLevels does not read it then.
    processor.getMainBandLevels (incomingMain, numBands);
    if (analysisMode == AnalysisMode::midSide)
        processor.getSideBandLevels (incomingSide, numBands);

    stepLevels();
}

void SpectrumDisplay::stepLevels()
{
    const auto midSide = analysisMode == AnalysisMode::midSide;
    auto changed = false;

    for (int i = 0; i < numBands; ++i)
    {
        mainDisplay[i] = smooth (mainDisplay[i], incomingMain[i], attackCoef, releaseCoef);
        if (midSide)
            sideDisplay[i] = smooth (sideDisplay[i], incomingSide[i], attackCoef, releaseCoef);

        if (peakHoldEnabled)
        {
            holdPeak (mainDisplay[i], mainPeak[i], mainPeakTimer[i], holdTime, peakFallCoef);
            if (midSide)
                holdPeak (sideDisplay[i], sidePeak[i], sidePeakTimer[i], holdTime, peakFallCoef);
        }

        // A bar above -0.3 dB lights its clip box and restarts the 55-tick hold. Once the hold has
        // run out, the box goes dark on the next tick below the threshold.
        if (mainDisplay[i] > clipThresholdDb)
        {
            clipping[i] = true;
            clipHoldTicks[i] = clipHoldTickCount;
        }
        else if (clipHoldTicks[i] >= 1)
        {
            --clipHoldTicks[i];
        }
        else
        {
            clipping[i] = false;
        }

        // The call comes before the ||, so every band's lastRepainted is updated and none is
        // skipped after the first change.
        changed = movedSinceRepaint (mainDisplay[i], lastRepaintedMain[i]) || changed;
        if (midSide)
            changed = movedSinceRepaint (sideDisplay[i], lastRepaintedSide[i]) || changed;
    }

    // Only bands below numBands count, clamped to the array size.
    anyClip = std::any_of (clipping, clipping + std::clamp (numBands, 0, SpectrumGeometry::maxBands), [] (bool c)
                           { return c; });

    if (changed)
        repaint();
}

void SpectrumDisplay::clearPeakHolds()
{
    fillBands (mainPeak, silenceDb);
    fillBands (sidePeak, silenceDb);
    fillBands (mainPeakTimer, 0.0f);
    fillBands (sidePeakTimer, 0.0f);
}

void SpectrumDisplay::setAnalysisMode (int mode)
{
    // Peaks held from the old mode's levels are cleared.
    analysisMode = mode;
    clearPeakHolds();
}

void SpectrumDisplay::setNumBands (int n)
{
    // Every level array is reset because each index now stands for a different band frequency.
    numBands = n;

    for (auto* values : { mainDisplay, sideDisplay, incomingMain, incomingSide, lastRepaintedMain, lastRepaintedSide })
        fillBands (values, silenceDb);

    clearPeakHolds();

    // A pointer resting on a band that no longer exists shows nothing until it moves.
    if (hoveredBand >= numBands)
        hoveredBand = -1;

    invalidateBackground();
    // The background is rebuilt now if the view has a usable size. Otherwise backgroundValid stays
    // false and the next tick rebuilds it.
    if (getWidth() > 10 && getHeight() > 10)
        renderBackground();

    repaint();
}

void SpectrumDisplay::reset()
{
    clearPeakHolds();

    for (auto* values : { mainDisplay, sideDisplay, lastRepaintedMain, lastRepaintedSide, incomingMain, incomingSide })
        fillBands (values, silenceDb);

    // Unlike setNumBands, reset also clears the clip boxes and their hold counts.
    std::fill (std::begin (clipping), std::end (clipping), false);
    std::fill (std::begin (clipHoldTicks), std::end (clipHoldTicks), 0);
    anyClip = false;
    repaint();
}
