#pragma once

#include "engine/BandBank.h"
#include "engine/BandLevels.h"
#include "engine/LevelMeter.h"
#include "engine/LoudnessAverages.h"
#include "engine/Snapshots.h"
#include "engine/SoloFilter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The analysis mode: which signals feed the main and side banks. */
enum AnalysisMode : int
{
    normal = 0, // main bank: (l + r) / 2; side bank idle
    mid = 1, // as normal for the analyser; the interface tells them apart
    side = 2, // main bank: (l - r) / 2; side bank idle
    midSide = 3 // main bank: (l + r) / 2; side bank: (l - r) / 2
};

/** The analyser's audio processor: passes the stereo input through (or only the soloed band),
    meters it, averages its loudness and analyses it in bands, publishing readings for the editor. */
class NalvoAudioProcessor final : public juce::AudioProcessor
{
public:
    /** One stereo input bus "Input" and one stereo output bus "Output"; no filter is designed yet. [message thread] */
    NalvoAudioProcessor();
    ~NalvoAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    /** Designs the banks at the rate (Hz) and resets meters, loudness, band levels and counters. [message thread, no block running] */
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    /** Measures the block; replaces channels 0 and 1 by the soloed band when there is one. [audio thread] */
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock; // the double-precision form stays JUCE's
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    /** A new NalvoEditor on this processor; defined with the editor. [message thread] */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    /** Writes editor size, band count and analysis mode as a "MorvantaState" blob. [message thread] */
    void getStateInformation (juce::MemoryBlock& destData) override;
    /** Restores a "MorvantaState" blob through the setters; any other blob changes nothing. [message thread] */
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** 20 * log10 (gain), or -120 below a gain of 1e-10. [any thread] */
    static float gainToDecibels (float gain) noexcept;
    /** 10 * log10 (power) clamped to [-120, +6], or -120 below 1e-20. [any thread] */
    static float powerToDecibels (float power) noexcept;
    /** Band centre frequencies in Hz for 15, 62 or (any other count) 31 bands. [any thread] */
    static const float* getBandFrequencies (int bandCount) noexcept;

    /** Copies the latest level readings; false (destination untouched) when the lock is busy. [message thread] */
    bool tryGetLevelSnapshot (LevelSnapshot& destination) noexcept;
    /** Copies the latest loudness readings; false (destination untouched) when the lock is busy. [message thread] */
    bool tryGetLoudnessSnapshot (LoudnessSnapshot& destination) noexcept;
    /** Clears the loudness averages and readings; when the lock is busy the next snapshot step does it. [message thread] */
    void resetLoudness() noexcept;

    /** Copies min (numBands, maxCount) band levels in dB from the readable half; -120 until the first publication after a setter. [message thread] */
    bool getMainBandLevels (float* destination, int maxCount) const noexcept;
    /** The same for the side bank (meaningful in midSide only). [message thread] */
    bool getSideBandLevels (float* destination, int maxCount) const noexcept;

    /** 15 or 62; any other count becomes 31. The banks are designed again from the next block on; levels read -120 at once. [message thread] */
    void setNumBands (int requestedCount);
    /** Any AnalysisMode value, stored without a range check; the band states clear from the next block on, levels read -120 at once. [message thread] */
    void setAnalysisMode (int mode);
    /** Solos band index of the current grid at the output; -1 (or out of range) ends the solo. [message thread] */
    void setSoloBand (int bandIndex) noexcept;

    /** The loudness rings, sums, counts and integrated value. [message thread, while holding snapshotLock or with no block running] */
    const LoudnessAverages& getLoudnessAverages() const noexcept { return loudness; }
    /** The solo filter, for its centre and Q. [message thread] */
    const SoloFilter& getSoloFilter() const noexcept { return soloFilter; }

    //==============================================================================
    /** Last editor size in pixels, saved with the state. [message thread] */
    int editorW = 820;
    int editorH = 380;

    /** Band count requested last: 15, 31 or 62. [written on the message thread, read anywhere] */
    std::atomic<int> numBands { 31 };
    /** AnalysisMode value requested last. [written on the message thread, read anywhere] */
    std::atomic<int> analysisMode { 0 };
    /** Index of the soloed band, -1 for none. [written on the message thread, read anywhere] */
    std::atomic<int> soloBand { -1 };
    /** Guards the level and loudness snapshots: 0 free, 1 held; taken by compare-exchange 0 -> 1, never waited on. [any thread] */
    std::atomic<int> snapshotLock { 0 };
    /** Published snapshots; read only while holding snapshotLock. */
    LevelSnapshot levelSnapshot;
    LoudnessSnapshot loudnessSnapshot;

private:
    enum PendingChange : int
    {
        redesignBanks = 1,
        clearBankStates = 2
    };

    static constexpr int snapshotPeriod = 128; // samples per meter snapshot
    static constexpr int publishPeriod = 64; // samples per band-level publication

    void requestChange (PendingChange change) noexcept;
    void applyPendingChanges() noexcept;
    void designBanks() noexcept;
    void measure (const float* left, const float* right, int numSamples) noexcept;
    void updateMeterSnapshots() noexcept;
    void publishBandLevels() noexcept;

    BandBank mainFilters, sideFilters;
    BandLevels mainLevels, sideLevels;
    LevelMeter meter;
    LoudnessAverages loudness; // guarded by snapshotLock
    SoloFilter soloFilter;

    float mainInput[publishPeriod] {}; // main bank input of the current stretch
    float sideInput[publishPeriod] {}; // side bank input of the current stretch

    double sampleRate = 44100.0; // Hz, set by prepareToPlay
    int publishCounter = 0;
    int snapshotCounter = 0;
    int activeBands = 31; // band count the banks run with [audio thread]
    int activeMode = normal; // analysis mode the banks run with [audio thread]
    int activeGeneration = 0; // settings generation the published levels belong to [audio thread]
    bool prepared = false; // between prepareToPlay and releaseResources [message thread]

    std::atomic<int> pendingChanges { 0 }; // PendingChange bits for the next block
    std::atomic<int> settingsGeneration { 0 }; // counts band-count and mode changes
    std::atomic<bool> loudnessResetPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NalvoAudioProcessor)
};
