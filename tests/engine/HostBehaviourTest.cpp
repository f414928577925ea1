/*
 * Drives NalvoAudioProcessor the way hosts do and checks what comes out. Helpers build a
 * repeatable stereo test signal, push it through the processor in place in blocks of any size, and
 * gather every meter reading so that two processors can be compared. Parameterised suites cover
 * block sizes from 1 to beyond the prepared size at three rates, a release and re-prepare at a new
 * rate mid-stream, extreme inputs across band counts, modes and solo settings, and recovery after
 * one huge but finite block. Every processor is prepared with one block size and then fed blocks
 * of other sizes.
 */
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

// The processor as hosts drive it: odd and oversized blocks, the common
// sample rates, a device restart at a new rate, and hot or extreme input.

namespace
{
// Block size every processor is prepared with. Blocks actually sent may be smaller, equal or
// larger, as 4096 and the 0 parameter show.
constexpr int preparedSize = 512;

/** Noise plus a 1 kHz tone, different on each channel, peaking near the amplitude. */
juce::AudioBuffer<float> makeSignal (int numSamples, double sampleRate, float amplitude)
{
    juce::AudioBuffer<float> signal (2, numSamples);
    // Seeding with the length makes two calls with the same length return identical buffers. The
    // reference comparisons below rely on this.
    juce::Random random (numSamples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
        {
            // The channel index shifts the tone's phase by one radian per channel, so left and
            // right differ. Tone and noise are each scaled by half, so no sample exceeds the
            // amplitude.
            const auto tone = std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / sampleRate + ch);
            signal.setSample (ch, i, amplitude * (0.5f * (float) tone + 0.5f * (random.nextFloat() * 2.0f - 1.0f)));
        }

    return signal;
}

/** Processes the buffer in place in consecutive blocks of the given size (the last one may be shorter). */
void processInBlocks (NalvoAudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::MidiBuffer midi;

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        // The last block takes the remainder. For example, 11025 samples in blocks of 37 give 297
        // full blocks and a final one of 36.
        const int length = juce::jmin (blockSize, buffer.getNumSamples() - start);
        // This AudioBuffer constructor refers to the outer buffer's memory at the offset rather
        // than owning a copy. Whatever processBlock writes therefore lands in the caller's buffer.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        processor.processBlock (block, midi);
    }
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;

    return true;
}

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Compares raw bytes with memcmp and takes the channel count and length from b. a must hold at
    // least that many channels and samples.
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) b.getNumSamples()) != 0)
            return false;

    return true;
}

float largestMagnitude (const juce::AudioBuffer<float>& buffer)
{
    // Only channels 0 and 1 are inspected, matching the two-channel buffers made here.
    return juce::jmax (buffer.getMagnitude (0, 0, buffer.getNumSamples()), buffer.getMagnitude (1, 0, buffer.getNumSamples()));
}

void expectBandLevelsInRange (const NalvoAudioProcessor& processor)
{
    for (float level : TestSignals::mainLevels (processor))
    {
        // Every band level must lie between the -120 dB floor and +6 dB.
        EXPECT_GE (level, -120.0f);
        EXPECT_LE (level, 6.0f);
    }
}

struct Readings
{
    LevelSnapshot levels;
    LoudnessSnapshot loudness;
    std::vector<float> bands, sideBands;
};

Readings readAll (NalvoAudioProcessor& processor)
{
    Readings readings;
    // A failed snapshot read is recorded as a test failure but does not stop the test.
    EXPECT_TRUE (processor.tryGetLevelSnapshot (readings.levels));
    EXPECT_TRUE (processor.tryGetLoudnessSnapshot (readings.loudness));
    readings.bands = TestSignals::mainLevels (processor);
    readings.sideBands = TestSignals::sideLevels (processor);
    return readings;
}

/** Every level, momentary and short-term reading and band level within the tolerance (dB); 0 asks for equality. */
void expectSameLevels (const Readings& a, const Readings& b, float tolerance = 0.0f)
{
    // EXPECT_NEAR passes when the absolute difference is at most the tolerance, so the default of
    // 0 demands exact equality.
    EXPECT_NEAR (a.levels.peakL, b.levels.peakL, tolerance);
    EXPECT_NEAR (a.levels.peakR, b.levels.peakR, tolerance);
    EXPECT_NEAR (a.levels.rmsL, b.levels.rmsL, tolerance);
    EXPECT_NEAR (a.levels.rmsR, b.levels.rmsR, tolerance);
    EXPECT_NEAR (a.levels.holdL, b.levels.holdL, tolerance);
    EXPECT_NEAR (a.levels.holdR, b.levels.holdR, tolerance);
    EXPECT_NEAR (a.loudness.momentary, b.loudness.momentary, tolerance);
    EXPECT_NEAR (a.loudness.shortTerm, b.loudness.shortTerm, tolerance);

    // Main and side bank levels are checked in the same way; the pair list holds copies of the
    // vectors.
    for (const auto& [bands, expected] : { std::pair { a.bands, b.bands }, std::pair { a.sideBands, b.sideBands } })
    {
        // ASSERT_EQ returns only from this helper. A size mismatch skips the per-band comparison,
        // but the calling test carries on.
        ASSERT_EQ (bands.size(), expected.size());
        for (size_t i = 0; i < bands.size(); ++i)
            EXPECT_NEAR (bands[i], expected[i], tolerance) << "band " << i;
    }
}

//==============================================================================
/** Sample rate and block size; a block size of 0 stands for twice the prepared size. */
class HostBlocks : public ::testing::TestWithParam<std::tuple<double, int>>
{
protected:
    double rate() const { return std::get<0> (GetParam()); }
    // With the 0 parameter this yields 1024, twice the prepared size, to model hosts that exceed
    // the size they announced.
    int blockSize() const { return std::get<1> (GetParam()) > 0 ? std::get<1> (GetParam()) : 2 * preparedSize; }

    // gtest builds a new fixture for each test, so each parameter combination gets a fresh
    // processor.
    NalvoAudioProcessor processor;
};

TEST_P (HostBlocks, OutputIsTheInputUntouched)
{
    processor.prepareToPlay (rate(), preparedSize);
    // A quarter second of full-scale signal, for example 11025 samples at 44.1 kHz.
    const auto input = makeSignal ((int) rate() / 4, rate(), 1.0f);
    auto buffer = input;

    processInBlocks (processor, buffer, blockSize());

    // With the default settings, every sample must come back bit-exact whatever the block size.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i)) << "channel " << ch << ", sample " << i;

    expectBandLevelsInRange (processor);
}

TEST_P (HostBlocks, SoloedOutputStaysFiniteAndBounded)
{
    for (int bands : { 15, 31, 62 })
    {
        processor.setNumBands (bands);
        processor.prepareToPlay (rate(), preparedSize);

        // For each band count this solos the first, middle and last band. With 15 bands the middle
        // one is 7.
        for (int band : { 0, bands / 2, bands - 1 })
        {
            processor.setSoloBand (band);
            // Amplitude 2 drives the input about 6 dB over full scale. The output bound of 20
            // allows up to ten times the input peak.
            auto buffer = makeSignal ((int) rate() / 10, rate(), 2.0f);
            processInBlocks (processor, buffer, blockSize());

            ASSERT_TRUE (allFinite (buffer)) << bands << " bands, band " << band;
            EXPECT_LT (largestMagnitude (buffer), 20.0f) << bands << " bands, band " << band;
        }
    }
}

TEST_P (HostBlocks, ReadingsDoNotDependOnTheBlockSize)
{
    processor.setNumBands (62);
    processor.setAnalysisMode (midSide);
    processor.prepareToPlay (rate(), preparedSize);
    auto buffer = makeSignal ((int) rate() / 4, rate(), 0.8f);
    processInBlocks (processor, buffer, blockSize());

    // The reference gets identical settings and an identical signal, but always in blocks of the
    // prepared size. Any difference can therefore only come from how the audio is split.
    NalvoAudioProcessor reference;
    reference.setNumBands (62);
    reference.setAnalysisMode (midSide);
    reference.prepareToPlay (rate(), preparedSize);
    auto referenceBuffer = makeSignal ((int) rate() / 4, rate(), 0.8f);
    processInBlocks (reference, referenceBuffer, preparedSize);

    const auto readings = readAll (processor), expected = readAll (reference);
    // Tolerance 0: every reading, integrated loudness included, must match exactly.
    expectSameLevels (readings, expected);
    EXPECT_EQ (readings.loudness.integrated, expected.loudness.integrated);
}

// Three rates by five block sizes give fifteen instances of each HostBlocks test.
INSTANTIATE_TEST_SUITE_P (RatesAndBlockSizes,
                          HostBlocks,
                          ::testing::Combine (::testing::Values (44100.0, 48000.0, 96000.0),
                                              ::testing::Values (1, 37, 512, 4096, 0)));

//==============================================================================
struct RateChange
{
    // Rate and block size for the first prepare, then for the prepare after releaseResources.
    double firstRate;
    int firstSize;
    double secondRate;
    int secondSize;
};

class HostRestart : public ::testing::TestWithParam<RateChange>
{
};

TEST_P (HostRestart, PrepareAgainMidStreamKeepsSettingsAndClearsReadings)
{
    const auto change = GetParam();
    NalvoAudioProcessor processor;
    processor.setNumBands (62);
    processor.setAnalysisMode (midSide);
    processor.editorW = 1000;
    processor.prepareToPlay (change.firstRate, change.firstSize);
    // The solo is set only after the first prepare, so the test also checks that re-preparing
    // keeps it.
    processor.setSoloBand (20);

    auto first = makeSignal ((int) change.firstRate / 5, change.firstRate, 1.0f);
    processInBlocks (processor, first, change.firstSize);

    // Releasing and preparing again mid-stream models a host restarting its audio device at
    // another rate and block size.
    processor.releaseResources();
    processor.prepareToPlay (change.secondRate, change.secondSize);

    EXPECT_EQ (processor.numBands.load(), 62);
    EXPECT_EQ (processor.analysisMode.load(), (int) midSide);
    EXPECT_EQ (processor.soloBand.load(), 20);
    EXPECT_EQ (processor.editorW, 1000);

    // Straight after the second prepare, before any audio, all three loudness readings and all 62
    // band levels must be back at the -120 dB floor.
    const auto cleared = readAll (processor);
    EXPECT_EQ (cleared.loudness.momentary, -120.0f);
    EXPECT_EQ (cleared.loudness.shortTerm, -120.0f);
    EXPECT_EQ (cleared.loudness.integrated, -120.0f);
    EXPECT_EQ (cleared.bands, std::vector<float> (62, -120.0f));

    // The restart is followed by blocks of the new prepared size, twice that size, a single sample
    // and 4096 samples.
    for (int blockSize : { change.secondSize, 2 * change.secondSize, 1, 4096 })
    {
        auto buffer = makeSignal ((int) change.secondRate / 10, change.secondRate, 1.0f);
        processInBlocks (processor, buffer, blockSize);
        ASSERT_TRUE (allFinite (buffer)) << "blocks of " << blockSize;
    }

    expectBandLevelsInRange (processor);
}

// Each change moves to a different rate and a different block size, in both directions.
INSTANTIATE_TEST_SUITE_P (RateChanges,
                          HostRestart,
                          ::testing::Values (RateChange { 44100.0, 512, 96000.0, 256 },
                                             RateChange { 96000.0, 1024, 48000.0, 64 },
                                             RateChange { 48000.0, 128, 44100.0, 4096 }));

//==============================================================================
struct ExtremeInput
{
    const char* name;
    // A plain function pointer that receives the sample index and channel. The capture-less
    // lambdas in the instantiation convert to it.
    float (*sample) (int index, int channel);
};

class HostExtremeInput : public ::testing::TestWithParam<ExtremeInput>
{
};

TEST_P (HostExtremeInput, OutputStaysFiniteInEveryModeAndSolo)
{
    const auto input = GetParam();

    // Three band counts, four modes and three solo values give 36 fresh processors per signal.
    // Mode 7 matches none of the named modes, and solo -1 is the value the burst test counts as
    // unsoloed.
    for (int bands : { 15, 31, 62 })
        for (int mode : { (int) normal, (int) side, (int) midSide, 7 })
            for (int solo : { -1, 0, bands - 1 })
            {
                // A new processor for each combination keeps state from one extreme run out of the
                // next.
                NalvoAudioProcessor processor;
                processor.setNumBands (bands);
                processor.setAnalysisMode (mode);
                processor.prepareToPlay (44100.0, preparedSize);
                processor.setSoloBand (solo);

                juce::AudioBuffer<float> buffer (2, 4096);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (ch, i, input.sample (i, ch));

                // Blocks of 333 over 4096 samples give twelve full blocks and a final one of 100,
                // none aligned with the prepared size.
                processInBlocks (processor, buffer, 333);
                ASSERT_TRUE (allFinite (buffer)) << input.name << ", " << bands << " bands, mode " << mode << ", solo " << solo;
            }
}

// Inputs cover full-scale squares, alternating samples at Nyquist, constant DC and channels in
// opposite polarity. They also cover subnormal values, since 1e-40 is below the smallest normal
// float, and values up to about ±1,000,000, whose remainder stays within -1000 to 1000 before
// scaling.
INSTANTIATE_TEST_SUITE_P (Signals,
                          HostExtremeInput,
                          ::testing::Values (
                              ExtremeInput { "full-scale square", [] (int i, int)
                                             { return (i / 20) % 2 == 0 ? 1.0f : -1.0f; } },
                              ExtremeInput { "nyquist", [] (int i, int)
                                             { return i % 2 == 0 ? 1.0f : -1.0f; } },
                              ExtremeInput { "dc", [] (int, int)
                                             { return 1.0f; } },
                              ExtremeInput { "opposite channels", [] (int i, int ch)
                                             { return (ch == 0 ? 1.0f : -1.0f) * ((i / 7) % 2 == 0 ? 1.0f : -1.0f); } },
                              ExtremeInput { "denormals", [] (int i, int)
                                             { return (i % 2 == 0 ? 1.0f : -1.0f) * 1.0e-40f; } },
                              ExtremeInput { "huge", [] (int i, int ch)
                                             { return (float) ((i * 7919 + ch * 104729) % 2001 - 1000) * 1000.0f; } }),
                          [] (const ::testing::TestParamInfo<ExtremeInput>& test)
                          {
                              juce::String name (test.param.name);
                              // gtest parameter names may hold only letters, digits and
                              // underscores, so spaces and hyphens in the case names are replaced.
                              return name.replaceCharacter (' ', '_').replaceCharacter ('-', '_').toStdString();
                          });

//==============================================================================
struct BurstCase
{
    const char* name;
    int bands;
    int mode;
    int soloBand;
    double rate;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo (const BurstCase& burstCase, std::ostream* os) { *os << burstCase.name; }

class HostBurst : public ::testing::TestWithParam<BurstCase>
{
};

/** One block peaking near 1e20 (finite, but its square is not), then 20 s of an ordinary signal, against
    a processor that heard silence instead of the burst. */
TEST_P (HostBurst, EveryReadingRecoversFromAFiniteOverload)
{
    const auto burstCase = GetParam();
    // A negative soloBand counts as unsoloed here, and that choice selects the output check at the
    // end.
    const bool soloed = burstCase.soloBand >= 0;
    NalvoAudioProcessor processor, reference;

    // Both processors get identical settings; they differ only in the first block, burst against
    // silence.
    for (auto* p : { &processor, &reference })
    {
        p->setNumBands (burstCase.bands);
        p->setAnalysisMode (burstCase.mode);
        p->prepareToPlay (burstCase.rate, preparedSize);
        p->setSoloBand (burstCase.soloBand);
    }

    // A single block of preparedSize samples peaking near 1e20.
    const auto burst = makeSignal (preparedSize, burstCase.rate, 1.0e20f);
    auto burstOutput = burst;
    juce::AudioBuffer<float> silence (2, preparedSize);
    silence.clear();
    processInBlocks (processor, burstOutput, preparedSize);
    processInBlocks (reference, silence, preparedSize);
    // Even the burst block itself must come out finite.
    ASSERT_TRUE (allFinite (burstOutput));

    // One second of quiet signal, reused for every second so that both processors always receive
    // the same input.
    const auto second = makeSignal ((int) burstCase.rate, burstCase.rate, 0.25f);
    juce::AudioBuffer<float> output, expectedOutput;
    // Each iteration copies the signal afresh because processing writes into the buffer, so
    // afterwards output and expectedOutput hold only the last second. An ASSERT inside leaves the
    // lambda, not the test.
    const auto playSeconds = [&] (int seconds)
    {
        for (int s = 0; s < seconds; ++s)
        {
            output = second;
            expectedOutput = second;
            processInBlocks (processor, output, preparedSize);
            processInBlocks (reference, expectedOutput, preparedSize);
            ASSERT_TRUE (allFinite (output)) << "second " << s;
        }
    };

    // Float filters that went through other states need not come back to the bit: 0.05 dB.
    playSeconds (20);
    // After 20 s, every reading must sit within 0.05 dB of the processor that never saw the burst.
    expectSameLevels (readAll (processor), readAll (reference), 0.05f);

    if (soloed)
    {
        // Soloed output comes out of the filters, so it is compared with the reference sample by
        // sample within 1e-5.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < second.getNumSamples(); ++i)
                ASSERT_NEAR (output.getSample (ch, i), expectedOutput.getSample (ch, i), 1.0e-5f) << "channel " << ch << ", sample " << i;
    }
    else
    {
        // Unsoloed, both the burst block and the last second must pass through unchanged to the
        // bit.
        EXPECT_TRUE (sameSamples (burstOutput, burst));
        EXPECT_TRUE (sameSamples (output, second));
    }

    // The integrated value may stay up after such a burst, but it is a number, and RESET clears it.
    EXPECT_TRUE (std::isfinite (TestSignals::loudness (processor).integrated));
    // Both processors are reset so that their integrated values restart from the same point.
    processor.resetLoudness();
    reference.resetLoudness();
    const auto cleared = TestSignals::loudness (processor);
    EXPECT_EQ (cleared.integrated, -120.0f);
    EXPECT_EQ (cleared.momentary, -120.0f);
    EXPECT_EQ (cleared.shortTerm, -120.0f);

    // After one more second of identical input, integrated loudness on both must agree within 0.05
    // dB.
    playSeconds (1);
    EXPECT_NEAR (TestSignals::loudness (processor).integrated, TestSignals::loudness (reference).integrated, 0.05f);
}

// The case names contain only letters, so they serve as test names directly.
INSTANTIATE_TEST_SUITE_P (ModesAndSolo,
                          HostBurst,
                          ::testing::Values (BurstCase { "normal", 62, normal, -1, 44100.0 },
                                             BurstCase { "midSide", 62, midSide, -1, 48000.0 },
                                             BurstCase { "soloed", 31, normal, 17, 48000.0 }),
                          [] (const ::testing::TestParamInfo<BurstCase>& test)
                          { return std::string (test.param.name); });
} // namespace
