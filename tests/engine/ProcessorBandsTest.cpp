/*
 * Checks how the processor turns audio into main and side band levels. Each sine centred on a band
 * lands in that band, and each analysis mode routes the channels to the banks differently. Level
 * copies respect the caller's limit, and envelopes fall back to the floor in silence. Changing the
 * band count or mode clears the levels at once and takes effect at the next block. The hand-over
 * tests share a fixture already primed with a 1 kHz tone.
 */
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

using namespace TestSignals;

namespace
{
bool allSilent (const std::vector<float>& levels)
{
    // A bank counts as silent only when every level sits exactly at the -120 dB floor.
    return std::all_of (levels.begin(), levels.end(), [] (float v)
                        { return v == -120.0f; });
}
} // namespace

TEST (ProcessorBands, EverySineLandsInItsOwnBand)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int bands : { 15, 31, 62 })
        {
            const float* grid = NalvoAudioProcessor::getBandFrequencies (bands);

            // Centres at or above 0.45 of the rate are skipped, for example from 19845 Hz at 44.1
            // kHz. Each band gets a fresh processor and 0.6 s of sine.
            for (int b = 0; b < bands && grid[b] < 0.45 * rate; ++b)
            {
                NalvoAudioProcessor p;
                p.setNumBands (bands);
                p.prepareToPlay (rate, 512);
                runMono (p, sine (grid[b], rate, (int) (rate * 0.6), 0.5f));
                const auto levels = mainLevels (p);
                EXPECT_EQ (loudestBand (levels), b) << rate << " Hz, " << bands << " bands, " << grid[b] << " Hz";
                // Peak power of a 0.5 sine is -6.02 dB; between peaks the envelope decays, most at low centres.
                EXPECT_LT (levels[(size_t) b], -5.5f) << rate << " Hz, " << bands << " bands, " << grid[b] << " Hz";
                EXPECT_GT (levels[(size_t) b], -11.0f) << rate << " Hz, " << bands << " bands, " << grid[b] << " Hz";
            }
        }
}

TEST (ProcessorBands, ModesFeedTheBanks)
{
    struct Case
    {
        int mode;
        bool leftOnly;
        bool mainSilent, sideSilent;
    };
    // leftOnly feeds silence to the right channel. The side bank stays silent in every case except
    // midSide with unequal channels.
    const Case cases[] = {
        { normal, false, false, true },
        { mid, false, false, true },
        { side, false, true, true }, // l = r: nothing on the main bank
        { side, true, false, true }, // l only: the difference reaches the main bank
        { midSide, false, false, true }, // l = r: the side bank falls silent
        { midSide, true, false, false },
        { 7, false, false, true }, // any other value analyses like normal
    };

    // With 15 bands, this 1 kHz tone falls in band 8 on whichever bank hears it.
    const auto signal = sine (1000.0f, 48000.0, 48000, 0.5f);
    const std::vector<float> silence (signal.size(), 0.0f);

    for (const auto& c : cases)
    {
        NalvoAudioProcessor p;
        p.setNumBands (15);
        p.setAnalysisMode (c.mode);
        p.prepareToPlay (48000.0, 512);
        run (p, signal, c.leftOnly ? silence : signal, 512);

        const auto main = mainLevels (p), sides = sideLevels (p);
        EXPECT_EQ (allSilent (main), c.mainSilent) << c.mode << " " << c.leftOnly;
        EXPECT_EQ (allSilent (sides), c.sideSilent) << c.mode << " " << c.leftOnly;
        if (! c.mainSilent)
        {
            EXPECT_EQ (loudestBand (main), 8) << c.mode;
        }
        if (! c.sideSilent)
        {
            EXPECT_EQ (loudestBand (sides), 8) << c.mode;
        }
    }
}

TEST (ProcessorBands, CopiesAtMostTheBandCount)
{
    struct Case
    {
        int bands, maxCount, copied;
    };
    // A zero or negative limit copies nothing, yet both calls must still return true.
    const Case cases[] = { { 15, 62, 15 }, { 62, 31, 31 }, { 31, 0, 0 }, { 31, -4, 0 } };

    for (const auto& c : cases)
    {
        NalvoAudioProcessor p;
        p.setNumBands (c.bands);
        // Prefilled with 123 so that only entries written by the copies read -120. The processor
        // is never prepared, and every level it copies is at the floor.
        std::vector<float> destination (64, 123.0f);
        EXPECT_TRUE (p.getMainBandLevels (destination.data(), c.maxCount));
        EXPECT_TRUE (p.getSideBandLevels (destination.data() + 1, c.maxCount));
        // Main writes from index 0 and side from index 1, so their writes overlap. Copying 15
        // covers indices 0 to 15, which is sixteen -120 values.
        const auto written = std::count (destination.begin(), destination.end(), -120.0f);
        EXPECT_EQ (written, c.copied == 0 ? 0 : c.copied + 1) << c.bands << " " << c.maxCount;
    }
}

TEST (ProcessorBands, SilenceAfterSignalFallsToTheFloor)
{
    NalvoAudioProcessor p;
    p.setNumBands (31);
    p.prepareToPlay (48000.0, 512);
    runMono (p, sine (1000.0f, 48000.0, 24000));
    // With 31 bands, 1 kHz sits in band 17.
    const float loud = mainLevels (p)[17];

    // With 31 bands the envelope falls by 0.999 every 2 samples: 6000 steps of 0.0043 dB here.
    runMono (p, std::vector<float> (12000, 0.0f));
    EXPECT_NEAR (mainLevels (p)[17], loud - 26.07f, 1.0f);

    runMono (p, std::vector<float> (48000 * 3, 0.0f));
    // Three more seconds of silence bring every band down to the floor.
    EXPECT_TRUE (allSilent (mainLevels (p)));
}

//==============================================================================
struct ProcessorHandOver : public testing::Test
{
    // Primes the fixture with half a second of 1 kHz so that each test starts with levels above
    // the floor.
    ProcessorHandOver()
    {
        processor.prepareToPlay (48000.0, 512);
        runMono (processor, sine (1000.0f, 48000.0, 24000, 0.5f));
    }

    NalvoAudioProcessor processor;
};

TEST_F (ProcessorHandOver, BandCountChangeReadsAtOnceAndActsAtTheNextBlock)
{
    struct Case
    {
        int requested, count, bandOf1k;
    };
    // The cases run in sequence on one processor, and each ends by replaying the tone so the next
    // starts above the floor. The unsupported count 40 reads back as 31, and setting 31 again
    // still clears the levels.
    const Case cases[] = { { 62, 62, 34 }, { 15, 15, 8 }, { 40, 31, 17 }, { 31, 31, 17 } };

    for (const auto& c : cases)
    {
        ASSERT_FALSE (allSilent (mainLevels (processor)));
        processor.setNumBands (c.requested);
        EXPECT_EQ (processor.numBands.load(), c.count);
        EXPECT_TRUE (allSilent (mainLevels (processor))) << c.requested;
        EXPECT_TRUE (allSilent (sideLevels (processor))) << c.requested;
        EXPECT_EQ (mainLevels (processor).size(), (size_t) c.count);

        runMono (processor, sine (1000.0f, 48000.0, 24000, 0.5f));
        EXPECT_EQ (loudestBand (mainLevels (processor)), c.bandOf1k) << c.requested;
    }
}

TEST_F (ProcessorHandOver, ModeChangeReadsAtOnceAndActsAtTheNextBlock)
{
    // The mode setter clears the main levels at once.
    processor.setAnalysisMode (side);
    EXPECT_EQ (processor.analysisMode.load(), (int) side);
    EXPECT_TRUE (allSilent (mainLevels (processor)));

    // Equal channels in mode side: the cleared bank sees nothing from the very next block.
    runMono (processor, sine (1000.0f, 48000.0, 64, 0.5f), 64);
    EXPECT_TRUE (allSilent (mainLevels (processor)));

    processor.setAnalysisMode (midSide);
    // With the right channel silent, mid and side both carry the left signal, so both banks peak
    // in band 17 of the default 31.
    run (processor, sine (1000.0f, 48000.0, 24000, 0.5f), std::vector<float> (24000, 0.0f), 512);
    EXPECT_EQ (loudestBand (sideLevels (processor)), 17);
    EXPECT_EQ (loudestBand (mainLevels (processor)), 17);
}

TEST_F (ProcessorHandOver, SettersBeforePrepareApplyAtOnce)
{
    NalvoAudioProcessor fresh;
    fresh.setNumBands (15);
    fresh.setAnalysisMode (midSide);
    // fresh never has prepareToPlay called, yet processing works and 1 kHz lands in band 8 of 15.
    runMono (fresh, sine (1000.0f, 44100.0, 24000, 0.5f));
    EXPECT_EQ (loudestBand (mainLevels (fresh)), 8) << "designed at 44.1 kHz by the setter";

    processor.releaseResources();
    // After releaseResources, a setter still clears the levels at once.
    processor.setNumBands (62);
    EXPECT_TRUE (allSilent (mainLevels (processor)));
}
