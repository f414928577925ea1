/*
 * Checks that BandBank yields the same envelopes as one BandFilter per band, for three band counts
 * at different rates and decays. Both are measured against ExactBand, the same recursion in
 * double. The input is fed in uneven chunks, and slots past the band count must stay zero. A
 * second test checks that clearState resets the filters and envelopes but keeps the coefficients.
 */
#include "engine/BandBank.h"
#include "engine/BandFilter.h"
#include "engine/BandGrid.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

namespace
{
// The band step of a BandFilter's design carried out in double precision.
struct ExactBand
{
    // Only b0 is copied, because the band-pass numerator is b0, 0, -b0.
    double b0, a1, a2, decay;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, env = 0;

    void step (double x)
    {
        // y[n] = b0 * (x[n] - x[n-2]) - a1 * y[n-1] - a2 * y[n-2].
        const double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        // The envelope jumps to a larger squared output at once and otherwise shrinks by decay
        // each sample.
        env = y * y > env ? y * y : env * decay;
    }
};
} // namespace

// The bank computes what stepping each BandFilter on its own computes: its reordered sums round
// differently, so both are held against the exact result, and the bank may stray little further.
TEST (BandBank, MatchesScalarBandFiltersWithinRounding)
{
    struct Case
    {
        int bands;
        float sampleRate;
        float decay;
    };
    const Case cases[] = { { 15, 48000.0f, 0.999f }, { 31, 44100.0f, 0.9995f }, { 62, 96000.0f, 0.99975f } };

    for (const auto& c : cases)
    {
        const float* grid = BandGrid::frequencies (c.bands);
        const float q = BandGrid::analysisQ (c.bands);

        BandBank bank;
        bank.design (grid, c.bands, c.sampleRate, q, c.decay);
        std::vector<BandFilter> filters ((size_t) c.bands);
        std::vector<ExactBand> exact;
        for (auto& f : filters)
        {
            // The pointer difference is the band's index, which picks its centre frequency from
            // the grid.
            f.setBandPass (grid[&f - filters.data()], c.sampleRate, q);
            exact.push_back ({ f.b0, f.a1, f.a2, c.decay });
        }

        // Seeded by the band count, so every run draws the same noise.
        juce::Random random (c.bands);
        std::vector<float> input (4000);
        for (auto& x : input)
            x = random.nextFloat() - 0.5f;

        std::vector<double> bankError ((size_t) c.bands), scalarError ((size_t) c.bands);

        // Uneven chunks: the bank's result must not depend on how its input is cut.
        for (size_t start = 0, length = 1; start < input.size(); start += length, length = length * 3 % 97 + 1)
        {
            // Chunk lengths run 1, 4, 13, 40, 24, 73, 26 and so on. The min clips the last chunk
            // to the samples left.
            length = std::min (length, input.size() - start);
            bank.process (input.data() + start, (int) length);

            for (size_t i = start; i < start + length; ++i)
                for (size_t b = 0; b < filters.size(); ++b)
                {
                    filters[b].step (input[i], c.decay);
                    exact[b].step (input[i]);
                }

            for (size_t b = 0; b < filters.size(); ++b)
            {
                const double reference = exact[b].env;
                // This is the largest relative error so far, taken at the end of each chunk.
                bankError[b] = std::max (bankError[b], std::abs (bank.getEnvelope ((int) b) - reference) / reference);
                scalarError[b] = std::max (scalarError[b], std::abs (filters[b].env - reference) / reference);
            }
        }

        // The bank may stray up to three times the scalar error, plus 5e-4 of slack.
        for (size_t b = 0; b < filters.size(); ++b)
            EXPECT_LE (bankError[b], 3.0 * scalarError[b] + 5.0e-4) << c.bands << " bands, band " << b;

        for (int b = c.bands; b < BandBank::capacity; ++b)
            EXPECT_EQ (bank.getEnvelope (b), 0.0f);
    }
}

TEST (BandBank, ClearStateKeepsTheDesign)
{
    const float* grid = BandGrid::frequencies (31);
    BandBank bank, fresh;
    bank.design (grid, 31, 48000.0f, 4.32f, 0.999f);
    fresh.design (grid, 31, 48000.0f, 4.32f, 0.999f);

    // The bank must match a freshly designed one bit for bit after clearState. Any leftover filter
    // memory or envelope would show up as a difference.
    std::vector<float> input (500);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = (float) std::sin ((double) i * 0.13);

    bank.process (input.data(), (int) input.size());
    bank.clearState();
    bank.process (input.data(), (int) input.size());
    fresh.process (input.data(), (int) input.size());

    for (int b = 0; b < 31; ++b)
        EXPECT_EQ (bank.getEnvelope (b), fresh.getEnvelope (b)) << b;
}
