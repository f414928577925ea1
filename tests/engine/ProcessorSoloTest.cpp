/*
 * Checks the solo band-pass through the whole processor. setSoloBand picks Q by band count and the
 * centre frequency by band index, and out-of-grid indices end the solo. Only channels 0 and 1 are
 * filtered. Turning the solo off and on again starts the filter from rest. The meters and band
 * levels are taken from the unfiltered input.
 */
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace TestSignals;

namespace
{
// Measuring from an offset leaves out the filter's start-up transient.
float peakAfter (const juce::AudioBuffer<float>& buffer, int channel, int from)
{
    return buffer.getMagnitude (channel, from, buffer.getNumSamples() - from);
}

juce::AudioBuffer<float> bufferOf (int channels, const std::vector<float>& signal)
{
    // Every channel gets its own copy of the same signal.
    juce::AudioBuffer<float> buffer (channels, (int) signal.size());
    for (int c = 0; c < channels; ++c)
        buffer.copyFrom (c, 0, signal.data(), (int) signal.size());
    return buffer;
}

bool sameSamples (const juce::AudioBuffer<float>& a, int channel, const std::vector<float>& b)
{
    // A bitwise comparison, so any rewrite of a sample counts as a change. The buffer channel must
    // hold at least b.size() samples.
    return std::memcmp (a.getReadPointer (channel), b.data(), b.size() * sizeof (float)) == 0;
}
} // namespace

TEST (ProcessorSolo, SoloedBandPassesAtUnityGainAndMetersSeeTheInput)
{
    NalvoAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    // With the default 31 bands, band 17 is centred on 1 kHz and uses Q 3. W0 is 2π·1000/48000 in
    // float.
    p.setSoloBand (17);
    EXPECT_EQ (p.soloBand.load(), 17);
    EXPECT_EQ (p.getSoloFilter().getQ(), 3.0f);
    EXPECT_EQ (p.getSoloFilter().getW0(), 1000.0f * 6.2831855f / 48000.0f);

    // The input is 0.2 at 1 kHz plus 0.7 at 50 Hz.
    auto signal = sine (1000.0f, 48000.0, 24000, 0.2f);
    const auto low = sine (50.0f, 48000.0, 24000, 0.7f);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] += low[i];

    NalvoAudioProcessor unsoloed;
    unsoloed.prepareToPlay (48000.0, 512);
    // The unsoloed reference sees the same samples in one 24000-sample block. Its readings must
    // match exactly, which shows the meters read the input before the solo filter.
    runMono (unsoloed, signal, 24000);

    auto buffer = bufferOf (2, signal);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    // The 1 kHz part at unity gain, with a little of the 50 Hz part still leaking through.
    EXPECT_NEAR (peakAfter (buffer, 0, 12000), 0.2f, 0.015f);
    EXPECT_NEAR (peakAfter (buffer, 1, 12000), 0.2f, 0.015f);
    EXPECT_EQ (levels (p).rmsL, levels (unsoloed).rmsL);
    EXPECT_EQ (levels (p).holdR, levels (unsoloed).holdR);
    EXPECT_EQ (mainLevels (p), mainLevels (unsoloed));
    EXPECT_EQ (loudestBand (mainLevels (p)), 4) << "the 50 Hz band holds the strongest unfiltered component";
}

TEST (ProcessorSolo, SoloQAndCentreByBandCount)
{
    struct Case
    {
        int bands, index;
        double rate;
        float q, centre;
    };
    // The Q depends on the band count: 2 for 15 bands, 3 for 31 and 6 for 62. The top band of 62
    // at 44.1 kHz is centred at 0.45·44100 = 19845 Hz. Band 0 of 62 is centred at 20 Hz.
    const Case cases[] = {
        { 15, 8, 48000.0, 2.0f, 1000.0f },
        { 31, 17, 48000.0, 3.0f, 1000.0f },
        { 62, 61, 44100.0, 6.0f, 0.45f * 44100.0f },
        { 62, 0, 96000.0, 6.0f, 20.0f },
    };

    for (const auto& c : cases)
    {
        NalvoAudioProcessor p;
        // The band count is set before prepareToPlay, so the grid is already in place when the
        // solo is chosen.
        p.setNumBands (c.bands);
        p.prepareToPlay (c.rate, 512);
        p.setSoloBand (c.index);
        EXPECT_EQ (p.getSoloFilter().getQ(), c.q);
        EXPECT_EQ (p.getSoloFilter().getW0(), c.centre * 6.2831855f / (float) c.rate);

        auto buffer = bufferOf (2, noise (8192, 1.0f, c.index));
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        // Full-scale noise through the band-pass must stay below 10 in every case.
        EXPECT_LT (buffer.getMagnitude (0, 8192), 10.0f) << "bounded";
    }
}

TEST (ProcessorSolo, IndicesOutsideTheGridEndTheSolo)
{
    const auto signal = noise (2048, 0.8f, 9);

    // With 31 bands, valid indices are 0 to 30, so each of these values falls outside the grid.
    // Each one must clear an earlier valid solo and leave the audio bit-identical.
    for (int index : { -1, 31, 40, -7 })
    {
        NalvoAudioProcessor p;
        p.prepareToPlay (48000.0, 512);
        p.setSoloBand (5);
        p.setSoloBand (index);
        EXPECT_EQ (p.soloBand.load(), -1) << index;

        auto buffer = bufferOf (2, signal);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        EXPECT_TRUE (sameSamples (buffer, 0, signal)) << index;
        EXPECT_TRUE (sameSamples (buffer, 1, signal)) << index;
    }
}

TEST (ProcessorSolo, FiltersChannelsZeroAndOneOnly)
{
    struct Case
    {
        int channels;
        int filtered;
    };
    // The filtered count is min(channels, 2): a one-channel block is filtered, and a third channel
    // passes through untouched.
    const Case cases[] = { { 1, 1 }, { 2, 2 }, { 3, 2 } };
    const auto signal = noise (4096, 0.5f, 11);

    for (const auto& c : cases)
    {
        NalvoAudioProcessor p;
        p.prepareToPlay (48000.0, 512);
        p.setSoloBand (10);
        auto buffer = bufferOf (c.channels, signal);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);

        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_EQ (sameSamples (buffer, ch, signal), ch >= c.filtered) << c.channels << " channels, channel " << ch;
    }
}

TEST (ProcessorSolo, PressingAgainRestartsFromRest)
{
    NalvoAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    const auto signal = noise (1024, 0.5f, 13);
    juce::MidiBuffer midi;

    p.setSoloBand (12);
    auto first = bufferOf (2, signal);
    p.processBlock (first, midi);

    // Switching off and then back on must reset the filter state. Otherwise, the second pass would
    // start from the state the first pass left behind, and the outputs would differ.
    p.setSoloBand (-1);
    p.setSoloBand (12);
    auto second = bufferOf (2, signal);
    p.processBlock (second, midi);

    EXPECT_EQ (std::memcmp (first.getReadPointer (0), second.getReadPointer (0), signal.size() * sizeof (float)), 0);
}
