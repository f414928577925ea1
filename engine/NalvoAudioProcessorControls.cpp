/*
 * Gives the editor its side of the processor. Snapshot reads and loudness resets go through the
 * same try-lock the audio thread takes, so neither side ever waits, and a busy lock only means a
 * skipped copy or a deferred reset. The setters store the requested value, queue a change bit and
 * bump the settings generation. The audio thread carries the change out at its next block through
 * applyPendingChanges, or the setter does so at once while no block can run. Saved state is read
 * and written through PluginState, and restoring goes through the same setters.
 */
#include "engine/BandGrid.h"
#include "engine/Decibels.h"
#include "engine/NalvoAudioProcessor.h"
#include "engine/PluginState.h"

namespace
{
template <typename Snapshot>
bool tryCopyUnderLock (std::atomic<int>& lock, const Snapshot& source, Snapshot& destination) noexcept
{
    int expected = 0;

    // The acquire exchange pairs with the audio thread's release store, so the copy sees a whole
    // snapshot written under the lock.
    if (! lock.compare_exchange_strong (expected, 1, std::memory_order_acquire))
        return false;

    destination = source;
    lock.store (0, std::memory_order_release);
    return true;
}
} // namespace

float NalvoAudioProcessor::gainToDecibels (float gain) noexcept { return Decibels::fromGain (gain); }
float NalvoAudioProcessor::powerToDecibels (float power) noexcept { return Decibels::fromPower (power); }

const float* NalvoAudioProcessor::getBandFrequencies (int bandCount) noexcept
{
    return BandGrid::frequencies (bandCount);
}

bool NalvoAudioProcessor::tryGetLevelSnapshot (LevelSnapshot& destination) noexcept
{
    return tryCopyUnderLock (snapshotLock, levelSnapshot, destination);
}

bool NalvoAudioProcessor::tryGetLoudnessSnapshot (LoudnessSnapshot& destination) noexcept
{
    return tryCopyUnderLock (snapshotLock, loudnessSnapshot, destination);
}

void NalvoAudioProcessor::resetLoudness() noexcept
{
    int expected = 0;

    if (! snapshotLock.compare_exchange_strong (expected, 1, std::memory_order_acquire))
    {
        // Only a snapshot step can hold the lock now: the next one clears the averages under it.
        loudnessResetPending.store (true, std::memory_order_release);
        return;
    }

    // The flag is cleared because this reset already covers any reset still queued.
    loudnessResetPending.store (false, std::memory_order_relaxed);
    loudness.reset();
    loudnessSnapshot = {};
    snapshotLock.store (0, std::memory_order_release);
}

bool NalvoAudioProcessor::getMainBandLevels (float* destination, int maxCount) const noexcept
{
    // The count comes from the requested numBands, not the one the banks run with; the acquire
    // load pairs with requestChange's release increment.
    mainLevels.read (destination, std::min (numBands.load (std::memory_order_relaxed), maxCount), settingsGeneration.load (std::memory_order_acquire));
    return true;
}

bool NalvoAudioProcessor::getSideBandLevels (float* destination, int maxCount) const noexcept
{
    sideLevels.read (destination, std::min (numBands.load (std::memory_order_relaxed), maxCount), settingsGeneration.load (std::memory_order_acquire));
    return true;
}

void NalvoAudioProcessor::setNumBands (int requestedCount)
{
    numBands.store (BandGrid::normaliseCount (requestedCount), std::memory_order_relaxed);
    requestChange (redesignBanks);
}

void NalvoAudioProcessor::setAnalysisMode (int mode)
{
    analysisMode.store (mode, std::memory_order_relaxed);
    requestChange (clearBankStates);
}

void NalvoAudioProcessor::requestChange (PendingChange change) noexcept
{
    // The generation tells the level readers that what they would read predates the change.
    pendingChanges.fetch_or (change, std::memory_order_release);
    // The bit is set before the increment, so applyPendingChanges, which reads the generation
    // before exchanging the bits, never takes a generation without its bit.
    settingsGeneration.fetch_add (1, std::memory_order_release);

    // No block runs before prepareToPlay or after releaseResources: carry the change out here.
    if (! prepared)
        applyPendingChanges();
}

void NalvoAudioProcessor::applyPendingChanges() noexcept
{
    // The generation is read first: a change it counts is one whose request the exchange then sees.
    activeGeneration = settingsGeneration.load (std::memory_order_acquire);
    const int changes = pendingChanges.exchange (0, std::memory_order_acquire);

    if (changes == 0)
        return;

    activeBands = numBands.load (std::memory_order_relaxed);
    activeMode = analysisMode.load (std::memory_order_relaxed);

    if ((changes & redesignBanks) != 0)
    {
        designBanks();
    }
    else
    {
        mainFilters.clearState();
        sideFilters.clearState();
    }
}

void NalvoAudioProcessor::setSoloBand (int bandIndex) noexcept
{
    const int count = numBands.load (std::memory_order_relaxed);

    if (bandIndex >= 0 && bandIndex < count)
    {
        // setCentre stores centre and Q before the release store publishes the index, so an audio
        // thread that sees the new band also sees its centre and Q.
        soloFilter.setCentre (BandGrid::frequencies (count)[bandIndex], (float) sampleRate, BandGrid::soloQ (count));
        soloBand.store (bandIndex, std::memory_order_release);
        return;
    }

    soloBand.store (-1, std::memory_order_release);
    soloFilter.clearState();
}

void NalvoAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    PluginState state;
    state.editorW = editorW;
    state.editorH = editorH;
    state.numBands = numBands.load (std::memory_order_relaxed);
    state.analysisMode = analysisMode.load (std::memory_order_relaxed);
    state.writeTo (destData);
}

void NalvoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto state = PluginState::readFrom (data, sizeInBytes);

    if (! state.has_value())
        return;

    editorW = state->editorW;
    editorH = state->editorH;
    // Restoring goes through the setters, so the count is normalised and both changes are queued,
    // raising the generation by two.
    setNumBands (state->numBands);
    setAnalysisMode (state->analysisMode);
}
