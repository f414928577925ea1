/*
 * Whole-processor tests follow. They cover fixed identity values, readings that must not depend on
 * block size, no effect from empty or channel-less blocks, and no heap allocation inside
 * processBlock. They also cover unchanged audio and bounded readings under NaN, infinity and
 * denormal input, and a second prepareToPlay that clears readings but keeps settings. observe() is
 * the shared driver: it cuts the signal so that a block ends exactly at each checkpoint before
 * reading all meters.
 */
#include "AllocationCounter.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace TestSignals;

TEST (Processor, Identity)
{
    NalvoAudioProcessor p;
    EXPECT_EQ (p.getName(), "Morvanta");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.hasEditor());
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (3), "");
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    // The default state is 31 bands with no solo.
    EXPECT_EQ (p.numBands.load(), 31);
    EXPECT_EQ (p.soloBand.load(), -1);
}

namespace
{
// Holds every reading taken at one checkpoint.
struct Observation
{
    LevelSnapshot level;
    LoudnessSnapshot loudness;
    std::vector<float> main, side;
};

// Feeds the signal in blocks of blockSize, cut so that one block ends at every checkpoint.
std::vector<Observation> observe (int blockSize, int mode, int bands, const std::vector<float>& l, const std::vector<float>& r, const std::vector<int>& checkpoints)
{
    NalvoAudioProcessor p;
    p.setNumBands (bands);
    p.setAnalysisMode (mode);
    // Bands and mode are set before prepareToPlay.
    p.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    std::vector<Observation> observations;
    int position = 0;

    // Checkpoints must be ascending and no larger than the signal length. The left and right
    // signals must both reach the last checkpoint.
    for (int checkpoint : checkpoints)
    {
        while (position < checkpoint)
        {
            // Example: with blockSize 4096, position 4096 and checkpoint 5000, this block is 904
            // samples long.
            const int n = std::min (blockSize, checkpoint - position);
            buffer.setSize (2, n, false, false, true);
            buffer.copyFrom (0, 0, l.data() + position, n);
            buffer.copyFrom (1, 0, r.data() + position, n);
            p.processBlock (buffer, midi);
            position += n;
        }

        observations.push_back ({ levels (p), loudness (p), mainLevels (p), sideLevels (p) });
    }

    return observations;
}

void expectSame (const LevelSnapshot& a, const LevelSnapshot& b)
{
    EXPECT_EQ (a.peakL, b.peakL);
    EXPECT_EQ (a.peakR, b.peakR);
    EXPECT_EQ (a.rmsL, b.rmsL);
    EXPECT_EQ (a.rmsR, b.rmsR);
    EXPECT_EQ (a.holdL, b.holdL);
    EXPECT_EQ (a.holdR, b.holdR);
}

void expectSame (const LoudnessSnapshot& a, const LoudnessSnapshot& b)
{
    EXPECT_EQ (a.momentary, b.momentary);
    EXPECT_EQ (a.shortTerm, b.shortTerm);
    EXPECT_EQ (a.integrated, b.integrated);
}
} // namespace

TEST (Processor, BlockSizeDoesNotChangeReadings)
{
    // The length is 12588, so the final block is shorter for every block size tried.
    const int length = 3 * 4096 + 300;
    const auto l = noise (length, 0.5f, 1);
    auto r = sine (440.0f, 48000.0, length, 0.7f);
    for (size_t i = 0; i < r.size(); ++i)
        r[i] += 0.2f * l[(i * 7) % l.size()];

    const std::vector<int> checkpoints = { 64, 4096, 5000, 8192, 12288, length };

    for (int bands : { 15, 31, 62 })
        for (int mode : { (int) normal, (int) side, (int) midSide })
        {
            // Feeding one sample at a time is the reference. Blocks of 37, 512 and 4096 must
            // reproduce every reading bit for bit at each checkpoint.
            const auto reference = observe (1, mode, bands, l, r, checkpoints);

            for (int blockSize : { 37, 512, 4096 })
            {
                SCOPED_TRACE (testing::Message() << bands << " bands, mode " << mode << ", blocks of " << blockSize);
                const auto cut = observe (blockSize, mode, bands, l, r, checkpoints);

                for (size_t i = 0; i < checkpoints.size(); ++i)
                {
                    expectSame (cut[i].level, reference[i].level);
                    expectSame (cut[i].loudness, reference[i].loudness);
                    EXPECT_EQ (cut[i].main, reference[i].main);
                    EXPECT_EQ (cut[i].side, reference[i].side);
                }
            }
        }
}

TEST (Processor, EmptyBlocksChangeNothing)
{
    const auto signal = noise (1000, 0.5f, 3);
    NalvoAudioProcessor plain, interrupted;
    plain.prepareToPlay (48000.0, 512);
    interrupted.prepareToPlay (48000.0, 512);

    runMono (plain, signal, 100);

    // One buffer has two channels and zero samples. The other has no channels and 64 samples.
    juce::AudioBuffer<float> empty (2, 0), noChannels (0, 64);
    juce::MidiBuffer midi;
    for (size_t start = 0; start < signal.size(); start += 100)
    {
        interrupted.processBlock (empty, midi);
        interrupted.processBlock (noChannels, midi);
        // Each 100-sample block is preceded by both empty blocks. The readings must equal those of
        // the run with no interruptions.
        run (interrupted, std::vector<float> (signal.begin() + (long) start, signal.begin() + (long) start + 100), std::vector<float> (signal.begin() + (long) start, signal.begin() + (long) start + 100), 100);
    }

    EXPECT_EQ (mainLevels (plain), mainLevels (interrupted));
    EXPECT_EQ (levels (plain).peakL, levels (interrupted).peakL);
    EXPECT_EQ (loudness (plain).momentary, loudness (interrupted).momentary);
}

TEST (Processor, ProcessBlockAllocatesNothing)
{
    const auto signal = noise (4096, 0.5f, 5);

    for (int bands : { 15, 31, 62 })
        for (int mode : { 0, 1, 2, 3, 7 })
            for (int solo : { -1, 3 })
            {
                NalvoAudioProcessor p;
                p.setNumBands (bands);
                p.setAnalysisMode (mode);
                p.prepareToPlay (48000.0, 512);
                // A solo, a pending band-count change and a reset request are all queued before
                // counting starts. Handling them inside processBlock must not allocate either.
                p.setSoloBand (solo);
                p.setNumBands (bands == 62 ? 15 : 62); // carried out inside the next block
                p.resetLoudness();

                juce::AudioBuffer<float> buffer (2, 512);
                buffer.copyFrom (0, 0, signal.data(), 512);
                buffer.copyFrom (1, 0, signal.data() + 512, 512);
                juce::MidiBuffer midi;

                // The count only covers the processBlock calls that follow the scope's creation,
                // not the setup above.
                AllocationScope scope;
                for (int i = 0; i < 8; ++i)
                    p.processBlock (buffer, midi);
                EXPECT_EQ (scope.getCount(), 0) << bands << " bands, mode " << mode << ", solo " << solo;
            }
}

TEST (Processor, NonFiniteAndDenormalInput)
{
    struct Case
    {
        const char* name;
        float value;
        int count;
        bool readingsAsForZero;
    };
    const Case cases[] = {
        { "NaN", std::numeric_limits<float>::quiet_NaN(), 1, true },
        { "infinity", std::numeric_limits<float>::infinity(), 1, true },
        { "minus infinity", -std::numeric_limits<float>::infinity(), 3, true },
        { "denormal burst", 1.0e-40f, 2000, false },
    };

    const int length = 48000;
    const auto clean = sine (1000.0f, 48000.0, length, 0.5f);

    for (const auto& c : cases)
    {
        auto dirty = clean;
        // The reference signal has zeros where the bad values were, and the non-finite cases must
        // read exactly like it.
        auto zeroed = clean;
        for (int i = 0; i < c.count; ++i)
        {
            dirty[(size_t) (1000 + i)] = c.value;
            zeroed[(size_t) (1000 + i)] = 0.0f;
        }

        NalvoAudioProcessor p, reference;
        // Mid/side mode makes the side bands see the bad left samples against a clean right
        // channel.
        p.setAnalysisMode (midSide);
        reference.setAnalysisMode (midSide);
        p.prepareToPlay (48000.0, 512);
        reference.prepareToPlay (48000.0, 512);

        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int start = 0; start < length; start += 512)
        {
            const int n = std::min (512, length - start);
            buffer.setSize (2, n, false, false, true);
            buffer.copyFrom (0, 0, dirty.data() + start, n);
            buffer.copyFrom (1, 0, clean.data() + start, n);
            p.processBlock (buffer, midi);
            // Without a solo, processBlock leaves the audio bit-identical, bad values included.
            ASSERT_EQ (std::memcmp (buffer.getReadPointer (0), dirty.data() + start, (size_t) n * sizeof (float)), 0) << c.name;
            ASSERT_EQ (std::memcmp (buffer.getReadPointer (1), clean.data() + start, (size_t) n * sizeof (float)), 0) << c.name;
        }
        run (reference, zeroed, clean, 512);

        const auto level = levels (p), expectedLevel = levels (reference);
        const auto bands = mainLevels (p), expectedBands = mainLevels (reference);
        const auto sides = sideLevels (p);

        for (float v : { level.peakL, level.rmsL, level.holdL, loudness (p).momentary, loudness (p).integrated })
            EXPECT_TRUE (std::isfinite (v)) << c.name;
        for (size_t b = 0; b < bands.size(); ++b)
        {
            // Every band reading stays between the -120 dB floor and +6 dB.
            EXPECT_TRUE (bands[b] >= -120.0f && bands[b] <= 6.0f) << c.name << " band " << b;
            EXPECT_TRUE (sides[b] >= -120.0f && sides[b] <= 6.0f) << c.name << " side band " << b;
        }

        if (c.readingsAsForZero)
        {
            EXPECT_EQ (level.rmsL, expectedLevel.rmsL) << c.name;
            EXPECT_EQ (bands, expectedBands) << c.name;
        }
        else
        {
            // Denormals are not required to match the zeroed reference exactly, only to within
            // 1e-3 dB for the RMS and 1e-2 dB per band.
            EXPECT_NEAR (level.rmsL, expectedLevel.rmsL, 1.0e-3f) << c.name;
            for (size_t b = 0; b < bands.size(); ++b)
                EXPECT_NEAR (bands[b], expectedBands[b], 1.0e-2f) << c.name << " band " << b;
        }
    }
}

TEST (Processor, SecondPrepareResetsReadingsAndKeepsSettings)
{
    NalvoAudioProcessor p;
    p.setNumBands (62);
    p.setAnalysisMode (midSide);
    p.editorW = 1000;
    p.prepareToPlay (44100.0, 512);
    p.setSoloBand (30);
    runMono (p, sine (1000.0f, 44100.0, 20000));
    ASSERT_GT (levels (p).peakL, -1.0f);
    ASSERT_GT (loudness (p).momentary, -10.0f);

    // A new rate and block size. Loudness and band levels drop to the floor at once. The level
    // snapshot keeps its old values until the next processed block publishes new ones.
    p.prepareToPlay (96000.0, 256);
    const auto level = levels (p);
    EXPECT_GT (level.peakL, -1.0f) << "the last snapshot stays until the next step";
    EXPECT_EQ (loudness (p).momentary, -120.0f);
    for (float v : mainLevels (p))
        EXPECT_EQ (v, -120.0f);
    EXPECT_EQ (p.numBands.load(), 62);
    // setAnalysisMode(midSide) reads back as 3.
    EXPECT_EQ (p.analysisMode.load(), 3);
    EXPECT_EQ (p.soloBand.load(), 30);
    EXPECT_EQ (p.editorW, 1000);

    // Silence after the reset: the meters start from zero.
    runMono (p, std::vector<float> (128, 0.0f));
    EXPECT_EQ (levels (p).holdL, -120.0f);

    // The banks now run at 96 kHz: a 30 kHz sine lands in the top band.
    runMono (p, sine (30000.0f, 96000.0, 48000));
    // A 30 kHz sine lies above the 22.05 kHz Nyquist frequency of the old 44.1 kHz rate. Landing
    // in band 61 shows the bands were rebuilt for 96 kHz.
    EXPECT_EQ (loudestBand (mainLevels (p)), 61);
}
