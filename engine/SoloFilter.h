#pragma once

#include <atomic>

/** The band-pass that replaces the output while a band is soloed: a state-variable filter with
    trapezoidal integration whose band-pass output, scaled by 1 / Q, has unity gain at the centre. */
class SoloFilter final
{
public:
    /** Sets the centre (Hz, limited to [10 Hz, 0.45 * rate]) and Q for a rate (Hz) and clears the states. [message thread] */
    void setCentre (float frequency, float sampleRate, float q) noexcept;
    /** Clears the integrator states of both channels: the filter starts again from rest. [message thread] */
    void clearState() noexcept;

    /** Filters one or two channels in place; right may be null. [audio thread] */
    void process (float* left, float* right, int numSamples) noexcept;

    /** Centre as an angle per sample, radians. [any thread] */
    float getW0() const noexcept { return w0.load (std::memory_order_relaxed); }
    /** Quality factor. [any thread] */
    float getQ() const noexcept { return q.load (std::memory_order_relaxed); }

private:
    struct Coefficients
    {
        float k, a1, a2, a3;
    };

    void processChannel (float* samples, int numSamples, int channel, const Coefficients& c) noexcept;

    std::atomic<float> w0 { 0.0f };
    std::atomic<float> q { 0.0f };
    std::atomic<float> ic1[2] { { 0.0f }, { 0.0f } };
    std::atomic<float> ic2[2] { { 0.0f }, { 0.0f } };
};
