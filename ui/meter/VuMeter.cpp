/*
 * Turns the processor's level and loudness snapshots into the meter's displayed readings.
 * updateFromProcessor takes the processor's snapshot flag with a compare-exchange, copies the
 * current mode's values and releases the flag. It then passes the copy to updateLevels or
 * updateLoudness, which advance followers, holds and clip timers, each call counting as 1/60 s.
 * setReleaseTime sets the fall weights, setLoudnessMode resets every reading, and the mouse
 * handlers react only inside the fold strip.
 */
#include "ui/meter/VuMeter.h"

#include "engine/NalvoAudioProcessor.h"
#include "ui/shared/TextStyle.h"

#include <cmath>

namespace
{
constexpr float silenceDb = -120.0f;
constexpr float updatePeriod = 1.0f / 60.0f; // seconds that one update counts for
constexpr float minimumRelease = 0.05f; // seconds
constexpr float warningTime = 2.0f; // clip warning and loudness hold, seconds
constexpr float jumpThreshold = 0.5f; // dB above which followers and holds react at once
constexpr float holdFallStep = 0.08f; // dB per update
constexpr float repaintThreshold = 0.05f; // dB
constexpr int stripWidth = 12;

// Fall weight towards a lower value; a higher one is taken at once.
float follow (float current, float target, float weight) noexcept
{
    // Example: current -10, target -30, weight 0.1 gives -12; a target of -5 is taken at once.
    return target > current ? target : current + (target - current) * weight;
}

// A higher value restarts the 2 s hold; otherwise the timer runs down 1/60 s per call (120 calls),
// then the hold sinks 0.08 dB per call until a value passes it.
void updateHold (float& hold, float& timer, float value) noexcept
{
    if (value > hold)
    {
        hold = value;
        timer = warningTime;
    }
    else if (timer > 0.0f)
    {
        timer -= updatePeriod;
    }
    else
    {
        hold -= holdFallStep;
    }
}
} // namespace

VuMeter::VuMeter (NalvoAudioProcessor& processorToRead)
    : processor (processorToRead),
      scaleFont (makeFont (7.0f))
{
    // Fills both coefficients from the default 0.8 s; left at 0 they would stop every follower
    // from falling.
    setReleaseTime (releaseTime);
}

VuMeter::~VuMeter() = default;

float VuMeter::releaseCoefficient (float seconds) noexcept
{
    // One-pole weight at 60 updates per second: 0.8 s gives 1 - e^(-0.0208), about 0.0206.
    return 1.0f - std::exp (-updatePeriod / seconds);
}

float VuMeter::slowCoefficient (float seconds) noexcept
{
    // A time constant three times longer: 0.8 s gives about 0.0069.
    return 1.0f - std::exp (-updatePeriod / (3.0f * seconds));
}

void VuMeter::setReleaseTime (float seconds)
{
    // The floor also keeps zero or negative times out of both divisions.
    releaseTime = std::max (seconds, minimumRelease);
    releaseCoef = releaseCoefficient (releaseTime);
    slowCoef = slowCoefficient (releaseTime);
}

void VuMeter::setLoudnessMode (int mode)
{
    loudnessMode = mode;

    for (auto* values : { peakDisplay, rmsDisplay, peakHold, rmsSlow, peakSlow })
        std::fill (values, values + 2, silenceDb);

    for (auto* values : { loudnessHold, readout })
        std::fill (values, values + 3, silenceDb);

    momentary = shortTerm = integrated = silenceDb;
    std::fill (std::begin (loudnessHoldTimer), std::end (loudnessHoldTimer), 0.0f);
    std::fill (std::begin (clipHold), std::end (clipHold), 0.0f);

    repaint();
}

void VuMeter::updateFromProcessor()
{
    auto& lock = processor.snapshotLock;
    int expected = 0;

    // The update is skipped, not waited for, while the flag is taken; the acquire pairs with the
    // release store after the copy.
    if (! lock.compare_exchange_strong (expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
        return;

    if (loudnessMode == 0)
    {
        const auto s = processor.levelSnapshot;
        lock.store (0, std::memory_order_release);

        const float peak[2] { s.peakL, s.peakR };
        const float rms[2] { s.rmsL, s.rmsR };
        const float hold[2] { s.holdL, s.holdR };
        updateLevels (peak, rms, hold);
    }
    else
    {
        const float values[3] { processor.loudnessSnapshot.momentary,
                                processor.loudnessSnapshot.shortTerm,
                                processor.loudnessSnapshot.integrated };
        lock.store (0, std::memory_order_release);

        updateLoudness (values);
    }

    // Repaint when a watched value moved since the previous update, or a clip warning runs.
    const float current[5] { peakDisplay[0], peakDisplay[1], rmsDisplay[0], rmsDisplay[1], momentary };
    // A running clip warning forces a repaint so its fade keeps moving.
    bool moved = clipHold[0] > 0.0f || clipHold[1] > 0.0f;

    for (int k = 0; k < 5; ++k)
        moved = moved || std::abs (current[k] - previousValues[k]) > repaintThreshold;

    if (moved)
        repaint();

    // Stored on every update, so the test compares consecutive updates, not the last painted
    // values.
    std::copy (std::begin (current), std::end (current), previousValues);
}

void VuMeter::updateLevels (const float peak[2], const float rms[2], const float hold[2]) noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        peakDisplay[c] = follow (peakDisplay[c], peak[c], releaseCoef);
        rmsDisplay[c] = follow (rmsDisplay[c], rms[c], releaseCoef);

        // peakSlow jumps to a display more than 0.5 dB above it; smaller rises and all falls move
        // by slowCoef.
        peakSlow[c] = peakDisplay[c] > peakSlow[c] + jumpThreshold
                          ? peakDisplay[c]
                          : peakSlow[c] + (peakDisplay[c] - peakSlow[c]) * slowCoef;
        rmsSlow[c] += (rmsDisplay[c] - rmsSlow[c]) * slowCoef;

        // A peak at or above 0 dB restarts the 2 s warning; otherwise it counts down to 0.
        clipHold[c] = peak[c] >= 0.0f ? warningTime : std::max (clipHold[c] - updatePeriod, 0.0f);

        // The processor's hold only raises the mark, which then sinks while more than 0.5 dB above
        // the displayed peak.
        peakHold[c] = std::max (peakHold[c], hold[c]);
        if (peakHold[c] > peakDisplay[c] + jumpThreshold)
            peakHold[c] -= holdFallStep;
    }
}

void VuMeter::updateLoudness (const float values[3]) noexcept
{
    const float m = values[0], s = values[1];

    // Rises are taken at once; falls close 12% (momentary) or 8% (short-term) of the gap per
    // update, and integrated is copied as is.
    momentary = m > momentary ? m : 0.12f * m + 0.88f * momentary;
    shortTerm = s > shortTerm ? s : 0.08f * s + 0.92f * shortTerm;
    integrated = values[2];

    readout[0] = follow (readout[0], momentary, 0.07f);
    readout[1] = follow (readout[1], shortTerm, 0.035f);
    readout[2] = follow (readout[2], integrated, 0.018f);

    for (int k = 0; k < 3; ++k)
        updateHold (loudnessHold[k], loudnessHoldTimer[k], values[k]);
}

juce::Rectangle<int> VuMeter::getStripBounds() const
{
    return { 0, 0, stripWidth, getHeight() };
}

void VuMeter::mouseMove (const juce::MouseEvent& event)
{
    const bool inStrip = getStripBounds().contains (event.x, event.y);

    // Repaints only when the pointer crosses the strip's edge.
    if (inStrip != stripHovered)
    {
        stripHovered = inStrip;
        repaint();
    }
}

void VuMeter::mouseExit (const juce::MouseEvent&)
{
    if (stripHovered)
    {
        stripHovered = false;
        repaint();
    }
}

void VuMeter::mouseDown (const juce::MouseEvent& event)
{
    if (getStripBounds().contains (event.x, event.y) && onClick)
        onClick();
}

float VuMeter::scaleFontHeight (int height) noexcept
{
    return juce::jlimit (6.0f, 11.0f, (float) height * 0.034f);
}

void VuMeter::resized()
{
    scaleFont = makeFont (scaleFontHeight (getHeight()));
}
