#pragma once

/** A bank of up to 64 band-pass bands with power envelopes, every band stepped at every input sample.

    It computes what BandFilter::step computes for each band, laid out one array per field with four
    bands to a vector, so that the bands of the bank step side by side. Every band shares the input
    history (the band-pass has b1 = 0 and b2 = -b0), so each step is y = b0 * (x - x2) - a2 * y2 - a1 * y1.
*/
class BandBank final
{
public:
    /** Most bands a bank holds. */
    static constexpr int capacity = 64;

    /** Designs the first count bands at the given centres (Hz) for a rate (Hz) and Q, with a per-sample
        envelope decay factor; clears every state. [message thread with no block running, or audio thread] */
    void design (const float* frequencies, int count, float sampleRate, float q, float envelopeDecay) noexcept;
    /** Clears inputs, outputs and envelopes; keeps the design. [as design] */
    void clearState() noexcept;

    /** Steps every designed band once per input sample. [audio thread] */
    void process (const float* input, int numSamples) noexcept;

    /** Power envelope of one band (0 for bands not designed). [audio thread] */
    float getEnvelope (int band) const noexcept { return env[band / 4][band % 4]; }
    /** Number of designed bands. */
    int getNumBands() const noexcept { return numBands; }

private:
    typedef float Float4 __attribute__ ((vector_size (16)));

    static constexpr int vectorsPerGroup = 4; // bands stepped together in the inner loop: 4 * 4
    static constexpr int numSlots = capacity / 4;

    void processGroup (int firstVector, const float* differences, int numSamples) noexcept;

    Float4 b0[numSlots] {}, a1[numSlots] {}, a2[numSlots] {};
    Float4 y1[numSlots] {}, y2[numSlots] {}, env[numSlots] {};
    float x1 = 0.0f, x2 = 0.0f;
    float decay = 0.0f;
    int numBands = 0;
    int numVectors = 0; // vectors in use, a multiple of vectorsPerGroup
};
