#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// PUBLIC INTERFACE FIXED FOR THE INTERFACE CODE. The engine fills in the private
// part and the implementation; the public declarations below are what the editor
// and its views call, and keep these names and signatures.

/** Peak, RMS and hold levels of both channels, dBFS (-120 for silence). */
struct LevelSnapshot
{
    float peakL = -120.0f, peakR = -120.0f;
    float rmsL = -120.0f, rmsR = -120.0f;
    float holdL = -120.0f, holdR = -120.0f;
};

/** Loudness readings, dB (-120 while nothing non-silent has been measured). */
struct LoudnessSnapshot
{
    float momentary = -120.0f;
    float shortTerm = -120.0f;
    float integrated = -120.0f;
};

/** The analysis mode: which signals feed the main and side banks. */
enum AnalysisMode : int
{
    normal = 0,
    mid = 1,
    side = 2,
    midSide = 3
};

class NalvoAudioProcessor final : public juce::AudioProcessor
{
public:
    NalvoAudioProcessor();
    ~NalvoAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override; // defined by the interface code
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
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
    /** Clears the loudness averages and readings; never lost. [message thread] */
    void resetLoudness() noexcept;

    /** Copies min (numBands, maxCount) band levels in dB from the readable half. [message thread] */
    bool getMainBandLevels (float* destination, int maxCount) const noexcept;
    /** The same for the side bank (meaningful in midSide only). [message thread] */
    bool getSideBandLevels (float* destination, int maxCount) const noexcept;

    /** 15 or 62; any other count becomes 31. Redesigns the banks, levels read -120. [message thread] */
    void setNumBands (int requestedCount);
    /** Any AnalysisMode value, stored without a range check. [message thread] */
    void setAnalysisMode (int mode);
    /** Solos band index of the current grid at the output; -1 (or out of range) ends the solo. [message thread] */
    void setSoloBand (int bandIndex) noexcept;

    //==============================================================================
    /** Last editor size in pixels, saved with the state. [message thread] */
    int editorW = 820;
    int editorH = 380;

    /** Band count in force: 15, 31 or 62. [written on the message thread, read anywhere] */
    std::atomic<int> numBands { 31 };
    /** AnalysisMode value in force. [written on the message thread, read anywhere] */
    std::atomic<int> analysisMode { 0 };
    /** Index of the soloed band, -1 for none. [written on the message thread, read anywhere] */
    std::atomic<int> soloBand { -1 };
    /** Guards the level and loudness snapshots: 0 free, 1 held; taken by compare-exchange 0 -> 1, never waited on. [any thread] */
    std::atomic<int> snapshotLock { 0 };
    /** Published snapshots; read only while holding snapshotLock. */
    LevelSnapshot levelSnapshot;
    LoudnessSnapshot loudnessSnapshot;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NalvoAudioProcessor)
};
