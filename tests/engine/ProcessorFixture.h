/*
 * Builds deterministic test signals, feeds them to a prepared NalvoAudioProcessor in stereo
 * blocks, and reads its meters back. run() and runMono() are the only feeders; the readers
 * mainLevels, sideLevels, levels and loudness are meant to be called between feeds. The level and
 * loudness readers ignore whether the try succeeded, so a failed try returns a default-constructed
 * snapshot. Band readers always return exactly numBands values.
 */
#pragma once

#include "engine/NalvoAudioProcessor.h"

#include <cmath>
#include <vector>

/** Stereo test signals and a driver that feeds them to a processor in blocks. */
namespace TestSignals
{
// Sample i is amplitude·sin(2π·f·i/sampleRate). For example, 1000 Hz at 48 kHz repeats every 48
// samples. The phase starts at zero.
inline std::vector<float> sine (float frequency, double sampleRate, int numSamples, float amplitude = 1.0f)
{
    std::vector<float> samples ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
        samples[(size_t) i] = amplitude * (float) std::sin (2.0 * M_PI * frequency * i / sampleRate);

    return samples;
}

// juce::Random with a fixed seed gives the same sequence on every run. nextFloat() lies in [0, 1),
// so samples lie in [-amplitude, amplitude).
inline std::vector<float> noise (int numSamples, float amplitude, int seed)
{
    juce::Random random (seed);
    std::vector<float> samples ((size_t) numSamples);

    for (auto& s : samples)
        s = amplitude * (2.0f * random.nextFloat() - 1.0f);

    return samples;
}

/** Runs a stereo signal through the processor in blocks of blockSize samples (the last may be shorter). */
inline void run (NalvoAudioProcessor& processor, const std::vector<float>& left, const std::vector<float>& right, int blockSize)
{
    // The buffer is allocated once at the full block size. The last argument of setSize below lets
    // shorter blocks reuse that memory.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // Only left sets the length, so right must hold at least as many samples as left.
    for (size_t start = 0; start < left.size(); start += (size_t) blockSize)
    {
        // Example: 1000 samples in blocks of 512 gives one block of 512 and then one of 488.
        const int n = (int) std::min ((size_t) blockSize, left.size() - start);
        buffer.setSize (2, n, false, false, true);
        buffer.copyFrom (0, 0, left.data() + start, n);
        buffer.copyFrom (1, 0, right.data() + start, n);
        processor.processBlock (buffer, midi);
    }
}

/** The same signal on both channels. */
inline void runMono (NalvoAudioProcessor& processor, const std::vector<float>& signal, int blockSize = 512)
{
    run (processor, signal, signal, blockSize);
}

inline std::vector<float> mainLevels (const NalvoAudioProcessor& processor)
{
    // 62 is the largest band count the tests use. The 999 fill marks any slot the getter leaves
    // unwritten. Slots past numBands are cut off before the result is compared.
    std::vector<float> levels (62, 999.0f);
    processor.getMainBandLevels (levels.data(), 62);
    levels.resize ((size_t) processor.numBands.load());
    return levels;
}

inline std::vector<float> sideLevels (const NalvoAudioProcessor& processor)
{
    std::vector<float> levels (62, 999.0f);
    processor.getSideBandLevels (levels.data(), 62);
    levels.resize ((size_t) processor.numBands.load());
    return levels;
}

inline int loudestBand (const std::vector<float>& levels)
{
    // std::max_element returns the first of equal maxima, so ties resolve to the lowest band.
    return (int) (std::max_element (levels.begin(), levels.end()) - levels.begin());
}

inline LevelSnapshot levels (NalvoAudioProcessor& processor)
{
    LevelSnapshot snapshot;
    processor.tryGetLevelSnapshot (snapshot);
    return snapshot;
}

inline LoudnessSnapshot loudness (NalvoAudioProcessor& processor)
{
    LoudnessSnapshot snapshot;
    processor.tryGetLoudnessSnapshot (snapshot);
    return snapshot;
}
} // namespace TestSignals
