/*
 * Steps up to 64 band-pass filters four to a vector. design copies each band's BandFilter
 * coefficients into per-field vector arrays, and process forms the input differences shared by all
 * bands in chunks of 64 samples. processGroup runs 16 bands over a chunk, keeping state and
 * envelopes in locals and storing them back.
 */
#include "engine/BandBank.h"

#include "engine/BandFilter.h"

#include <algorithm>

void BandBank::design (const float* frequencies, int count, float sampleRate, float q, float envelopeDecay) noexcept
{
    numBands = std::clamp (count, 0, capacity);
    // Vectors round up to whole groups: 31 bands give (31 + 15) / 16 * 4 = 8 vectors, 32 lanes; 62
    // bands give 16 vectors.
    numVectors = (numBands + 4 * vectorsPerGroup - 1) / (4 * vectorsPerGroup) * vectorsPerGroup;
    decay = envelopeDecay;

    for (int band = 0; band < capacity; ++band)
    {
        BandFilter filter;

        // Bands past count keep the all-zero coefficients of a fresh BandFilter, so their lanes
        // output 0 and their envelopes stay 0.
        if (band < numBands)
            filter.setBandPass (frequencies[band], sampleRate, q);

        b0[band / 4][band % 4] = filter.b0;
        a1[band / 4][band % 4] = filter.a1;
        a2[band / 4][band % 4] = filter.a2;
    }

    clearState();
}

void BandBank::clearState() noexcept
{
    for (int v = 0; v < numSlots; ++v)
        y1[v] = y2[v] = env[v] = Float4 {};

    x1 = x2 = 0.0f;
}

void BandBank::process (const float* input, int numSamples) noexcept
{
    constexpr int chunk = 64;
    float differences[chunk];

    for (int start = 0; start < numSamples; start += chunk)
    {
        const int n = std::min (chunk, numSamples - start);

        for (int i = 0; i < n; ++i)
        {
            const float x = input[start + i];
            // x - x2 is the whole input term of every band, since b1 is 0 and b2 is -b0; x1 and x2
            // carry over between chunks and calls.
            differences[i] = x - x2;
            x2 = x1;
            x1 = x;
        }

        for (int v = 0; v < numVectors; v += vectorsPerGroup)
            processGroup (v, differences, n);
    }
}

void BandBank::processGroup (int firstVector, const float* differences, int numSamples) noexcept
{
    typedef int Int4 __attribute__ ((vector_size (16)));

    Float4 c0[vectorsPerGroup], c1[vectorsPerGroup], c2[vectorsPerGroup];
    Float4 s1[vectorsPerGroup], s2[vectorsPerGroup], e[vectorsPerGroup];

    for (int k = 0; k < vectorsPerGroup; ++k)
    {
        c0[k] = b0[firstVector + k];
        c1[k] = a1[firstVector + k];
        c2[k] = a2[firstVector + k];
        s1[k] = y1[firstVector + k];
        s2[k] = y2[firstVector + k];
        e[k] = env[firstVector + k];
    }

    const Float4 decayFactor = { decay, decay, decay, decay };

    for (int i = 0; i < numSamples; ++i)
    {
        const float d = differences[i];
        const Float4 dv = { d, d, d, d };

        for (int k = 0; k < vectorsPerGroup; ++k)
        {
            const Float4 y = (c0[k] * dv - c2[k] * s2[k]) - c1[k] * s1[k];
            s2[k] = s1[k];
            s1[k] = y;

            const Float4 power = y * y;
            const Float4 decayed = e[k] * decayFactor;
            // The comparison yields all-ones lanes where the power is above the envelope; the
            // masks pick the power there and the decayed envelope elsewhere, as BandFilter::step
            // does.
            const Int4 rising = power > e[k];
            e[k] = (Float4) (((Int4) power & rising) | ((Int4) decayed & ~rising));
        }
    }

    for (int k = 0; k < vectorsPerGroup; ++k)
    {
        y1[firstVector + k] = s1[k];
        y2[firstVector + k] = s2[k];
        env[firstVector + k] = e[k];
    }
}
