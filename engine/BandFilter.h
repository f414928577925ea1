#pragma once

/** Limits a centre frequency (Hz) to [10 Hz, 0.45 * sample rate] as every band-pass of the system does. */
float limitCentreFrequency (float frequency, float sampleRate) noexcept;

/** One analysis band: a band-pass biquad (direct form I, unity gain at the centre) and a power envelope. */
struct BandFilter
{
    float x1 = 0.0f, x2 = 0.0f; // previous inputs
    float y1 = 0.0f, y2 = 0.0f; // previous outputs
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    float a1 = 0.0f, a2 = 0.0f; // feedback coefficients, subtracted
    float env = 0.0f; // power envelope of the output

    /** Designs a band-pass at a centre (Hz) for a sample rate (Hz) and a Q, and clears state and envelope. */
    void setBandPass (float frequency, float sampleRate, float q) noexcept;

    /** One filter step; returns the output sample. */
    float processSample (float x) noexcept
    {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    /** One filter step followed by the envelope: a new peak of the output power is taken at once, else the envelope decays. */
    void step (float x, float envelopeDecay) noexcept
    {
        const float y = processSample (x);
        const float power = y * y;
        env = power > env ? power : env * envelopeDecay;
    }

    /** Clears inputs, outputs and envelope; keeps the coefficients. */
    void clearState() noexcept { x1 = x2 = y1 = y2 = env = 0.0f; }
};
