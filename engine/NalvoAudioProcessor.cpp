/*
 * Runs the analyser's audio side. prepareToPlay designs both band banks from the requested count
 * and mode and resets meters and counters. Each processBlock applies any queued settings change,
 * then measures the block in stretches that end where a band-level publication falls. Each sample
 * is bounded, metered and split into mid and side inputs for the banks. Every 128 samples the
 * level and loudness snapshots are refreshed under a try-lock shared with the editor, every 64
 * samples the band envelopes are published in dB with the settings generation, and the solo filter
 * rewrites the output last.
 */
#include "engine/NalvoAudioProcessor.h"

#include "engine/BandGrid.h"
#include "engine/Decibels.h"

#include <algorithm>
#include <cmath>

namespace
{
// Largest magnitude measured, +80 dBFS: its square and the band filters' states stay far from
// overflow, and the hold and the band envelopes fall back from it within seconds.
constexpr float largestMeasured = 1.0e4f;

// A sample whose square overflows, or a non-finite one, would leave meters and filters of the
// measuring path stuck for good: the former is measured at the bound, the latter as 0.
inline float measurable (float x) noexcept
{
    // For example, NaN and -inf give 0, 3e5 gives 1e4 and -2e4 gives -1e4, while ordinary samples
    // within ±1e4 pass unchanged.
    return std::isfinite (x) ? std::clamp (x, -largestMeasured, largestMeasured) : 0.0f;
}
} // namespace

NalvoAudioProcessor::NalvoAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

NalvoAudioProcessor::~NalvoAudioProcessor() = default;

const juce::String NalvoAudioProcessor::getName() const { return "Morvanta"; }
double NalvoAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool NalvoAudioProcessor::acceptsMidi() const { return false; }
bool NalvoAudioProcessor::producesMidi() const { return false; }
bool NalvoAudioProcessor::hasEditor() const { return true; }
int NalvoAudioProcessor::getNumPrograms() { return 1; }
int NalvoAudioProcessor::getCurrentProgram() { return 0; }
void NalvoAudioProcessor::setCurrentProgram (int) {}
const juce::String NalvoAudioProcessor::getProgramName (int) { return {}; }
void NalvoAudioProcessor::changeProgramName (int, const juce::String&) {}

void NalvoAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    sampleRate = newSampleRate;

    // Queued bits are dropped because the count and mode are loaded directly below, and the banks
    // are designed from them whatever was queued.
    pendingChanges.store (0, std::memory_order_relaxed);
    activeGeneration = settingsGeneration.load (std::memory_order_relaxed);
    activeBands = numBands.load (std::memory_order_relaxed);
    activeMode = analysisMode.load (std::memory_order_relaxed);
    designBanks();

    meter.prepare (newSampleRate);
    resetLoudness();
    mainLevels.clear (activeGeneration);
    sideLevels.clear (activeGeneration);
    publishCounter = 0;
    snapshotCounter = 0;
    // Set last: from here requestChange leaves queued changes to the next block instead of
    // applying them on the calling thread.
    prepared = true;
}

void NalvoAudioProcessor::releaseResources() { prepared = false; }

void NalvoAudioProcessor::designBanks() noexcept
{
    const auto fs = (float) sampleRate;
    const float* grid = BandGrid::frequencies (activeBands);
    const float q = BandGrid::analysisQ (activeBands);

    // The envelope falls by 0.999 per D samples whatever the step rate of the filters.
    const auto decay = (float) std::pow ((double) 0.999f, 1.0 / BandGrid::envelopeStepSamples (activeBands));

    // The side bank is designed even when idle, so a later switch to midSide only needs clearState
    // in applyPendingChanges.
    mainFilters.design (grid, activeBands, fs, q, decay);
    sideFilters.design (grid, activeBands, fs, q, decay);
}

void NalvoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numChannels = buffer.getNumChannels();

    if (numChannels <= 0)
        return;

    applyPendingChanges();

    const int numSamples = buffer.getNumSamples();
    const float* left = buffer.getReadPointer (0);
    const float* right = numChannels > 1 ? buffer.getReadPointer (1) : left;

    // Stretches end at each band-level publication, so the banks are stepped up to it first.
    for (int start = 0; start < numSamples;)
    {
        // Example: publishCounter 40 and a 512-sample block give a stretch of 24, seven of 64 and
        // one of 40, leaving publishCounter at 40. No stretch exceeds 64, the size of mainInput
        // and sideInput.
        const int length = std::min (numSamples - start, publishPeriod - publishCounter);
        measure (left + start, right + start, length);
        start += length;
    }

    // Runs after measure has read the block, so meters and bands see the unfiltered input.
    if (soloBand.load (std::memory_order_acquire) >= 0)
        soloFilter.process (buffer.getWritePointer (0), numChannels > 1 ? buffer.getWritePointer (1) : nullptr, numSamples);
}

void NalvoAudioProcessor::measure (const float* left, const float* right, int numSamples) noexcept
{
    const bool mainTakesSide = activeMode == side;

    for (int i = 0; i < numSamples; ++i)
    {
        const float l = measurable (left[i]);
        const float r = measurable (right[i]);

        meter.process (l, r);

        if (++snapshotCounter == snapshotPeriod)
        {
            snapshotCounter = 0;
            updateMeterSnapshots();
        }

        const float difference = (l - r) * 0.5f;
        mainInput[i] = mainTakesSide ? difference : (l + r) * 0.5f;
        sideInput[i] = difference;
    }

    mainFilters.process (mainInput, numSamples);

    if (activeMode == midSide)
        sideFilters.process (sideInput, numSamples);

    publishCounter += numSamples;

    if (publishCounter == publishPeriod)
    {
        publishCounter = 0;
        publishBandLevels();
    }
}

void NalvoAudioProcessor::updateMeterSnapshots() noexcept
{
    int expected = 0;

    // Never waits: while the editor holds the lock, this snapshot is skipped, loudness reading
    // included.
    if (! snapshotLock.compare_exchange_strong (expected, 1, std::memory_order_acquire))
        return;

    if (loudnessResetPending.exchange (false, std::memory_order_acquire))
        loudness.reset();

    meter.read (levelSnapshot);
    // The loudness reading averages the two RMS levels in dB, so -20 and -30 give -25.
    loudnessSnapshot = loudness.addReading ((levelSnapshot.rmsL + levelSnapshot.rmsR) * 0.5f);

    snapshotLock.store (0, std::memory_order_release);
}

void NalvoAudioProcessor::publishBandLevels() noexcept
{
    float levels[BandLevels::capacity];

    for (int b = 0; b < activeBands; ++b)
        levels[b] = Decibels::fromPower (mainFilters.getEnvelope (b));

    mainLevels.publish (levels, activeBands, activeGeneration);

    if (activeMode != midSide)
    {
        sideLevels.publishSilence (activeBands, activeGeneration);
        return;
    }

    for (int b = 0; b < activeBands; ++b)
        levels[b] = Decibels::fromPower (sideFilters.getEnvelope (b));

    sideLevels.publish (levels, activeBands, activeGeneration);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new NalvoAudioProcessor();
}
