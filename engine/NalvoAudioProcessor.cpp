#include "engine/NalvoAudioProcessor.h"

// Placeholder implementation: passes the signal through and reports silence.

NalvoAudioProcessor::NalvoAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

NalvoAudioProcessor::~NalvoAudioProcessor() = default;

const juce::String NalvoAudioProcessor::getName() const { return "Morvanta"; }
void NalvoAudioProcessor::prepareToPlay (double, int) {}
void NalvoAudioProcessor::releaseResources() {}
void NalvoAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
double NalvoAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool NalvoAudioProcessor::acceptsMidi() const { return false; }
bool NalvoAudioProcessor::producesMidi() const { return false; }
bool NalvoAudioProcessor::hasEditor() const { return true; }
int NalvoAudioProcessor::getNumPrograms() { return 1; }
int NalvoAudioProcessor::getCurrentProgram() { return 0; }
void NalvoAudioProcessor::setCurrentProgram (int) {}
const juce::String NalvoAudioProcessor::getProgramName (int) { return {}; }
void NalvoAudioProcessor::changeProgramName (int, const juce::String&) {}
void NalvoAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void NalvoAudioProcessor::setStateInformation (const void*, int) {}

float NalvoAudioProcessor::gainToDecibels (float) noexcept { return -120.0f; }
float NalvoAudioProcessor::powerToDecibels (float) noexcept { return -120.0f; }

const float* NalvoAudioProcessor::getBandFrequencies (int bandCount) noexcept
{
    static const float f15[15] = { 25, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000, 16000 };
    static const float f31[31] = { 20, 25, 31.5f, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000 };
    static const float f62[62] = { 20, 22.4f, 25, 28, 31.5f, 35.5f, 40, 45, 50, 56, 63, 71, 80, 90, 100, 112, 125, 140, 160, 180, 200, 224, 250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150, 3550, 4000, 4500, 5000, 5600, 6300, 7100, 8000, 9000, 10000, 11200, 12500, 14000, 16000, 18000, 20000, 22400 };
    return bandCount == 62 ? f62 : (bandCount == 15 ? f15 : f31);
}

bool NalvoAudioProcessor::tryGetLevelSnapshot (LevelSnapshot& destination) noexcept
{
    int expected = 0;
    if (! snapshotLock.compare_exchange_strong (expected, 1, std::memory_order_acquire))
        return false;
    destination = levelSnapshot;
    snapshotLock.store (0, std::memory_order_release);
    return true;
}

bool NalvoAudioProcessor::tryGetLoudnessSnapshot (LoudnessSnapshot& destination) noexcept
{
    int expected = 0;
    if (! snapshotLock.compare_exchange_strong (expected, 1, std::memory_order_acquire))
        return false;
    destination = loudnessSnapshot;
    snapshotLock.store (0, std::memory_order_release);
    return true;
}

void NalvoAudioProcessor::resetLoudness() noexcept {}

bool NalvoAudioProcessor::getMainBandLevels (float* destination, int maxCount) const noexcept
{
    for (int i = 0; i < juce::jmin (numBands.load(), maxCount); ++i)
        destination[i] = -120.0f;
    return true;
}

bool NalvoAudioProcessor::getSideBandLevels (float* destination, int maxCount) const noexcept
{
    return getMainBandLevels (destination, maxCount);
}

void NalvoAudioProcessor::setNumBands (int requestedCount)
{
    numBands = (requestedCount == 62 || requestedCount == 15) ? requestedCount : 31;
}

void NalvoAudioProcessor::setAnalysisMode (int mode) { analysisMode = mode; }

void NalvoAudioProcessor::setSoloBand (int bandIndex) noexcept
{
    soloBand.store (bandIndex >= 0 && bandIndex < numBands.load() ? bandIndex : -1, std::memory_order_release);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new NalvoAudioProcessor();
}
