/*
 * Runs the stereo analysis chain sample by sample. The level meter sees every sample, and a level
 * and loudness snapshot is taken every 128 samples. The band filters are stepped once per window
 * of D samples, on the held sample. dB band levels go into a two-half array every 64 samples, and
 * the optional solo filter then runs over the whole block. prepare must come before processBlock;
 * the counters and held samples carry over between blocks, lock guards the snapshots, and front
 * names the half last published.
 */
#pragma once

#include "engine/BandFilter.h"
#include "engine/BandGrid.h"
#include "engine/Decibels.h"
#include "engine/LevelMeter.h"
#include "engine/LoudnessAverages.h"
#include "engine/SoloFilter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cmath>

/** The measuring reference: the whole per-sample path with its band filters stepped the decimated way,
    once per window of D samples on the window's sample of largest magnitude, one BandFilter record
    per band, with the same meters, snapshots, publications and solo step as the processor. */
class DecimatedAnalyser final
{
public:
    void prepare (double rate, int bands, int analysisMode, int solo)
    {
        numBands = bands;
        mode = analysisMode;
        /* D is 4 for 62 bands, 2 for 31 and 1 for 15, so at 48 kHz the 62 bands are stepped 12000
           times a second. */
        decimation = BandGrid::envelopeStepSamples (bands);
        const float* grid = BandGrid::frequencies (bands);

        for (int b = 0; b < bands; ++b)
        {
            mainFilters[b].setBandPass (grid[b], (float) rate, BandGrid::analysisQ (bands));
            sideFilters[b].setBandPass (grid[b], (float) rate, BandGrid::analysisQ (bands));
        }

        meter.prepare (rate);
        loudness.reset();
        soloBand = solo;
        if (solo >= 0)
            soloFilter.setCentre (grid[solo], (float) rate, BandGrid::soloQ (bands));
    }

    void processBlock (juce::AudioBuffer<float>& buffer) noexcept
    {
        const int numSamples = buffer.getNumSamples();
        const float* left = buffer.getReadPointer (0);
        const float* right = buffer.getNumChannels() > 1 ? buffer.getReadPointer (1) : left;

        for (int i = 0; i < numSamples; ++i)
        {
            const float l = left[i], r = right[i];
            meter.process (l, r);

            if (++snapshotCounter == 128)
            {
                snapshotCounter = 0;
                snapshotStep();
            }

            /* Mode 2 feeds the main bank the half difference, the same signal as the side; other
               modes feed it the half sum. */
            const float main = mode == 2 ? (l - r) * 0.5f : (l + r) * 0.5f;
            const float side = (l - r) * 0.5f;
            /* The held value keeps its sign: samples 0.2 then -0.5 in a window of 2 step the
               filters on -0.5. */
            if (std::abs (main) > std::abs (mainHeld))
                mainHeld = main;
            if (std::abs (side) > std::abs (sideHeld))
                sideHeld = side;

            if (++decimCounter == decimation)
            {
                decimCounter = 0;
                for (int b = 0; b < numBands; ++b)
                    mainFilters[b].step (mainHeld, 0.999f);
                if (mode == 3)
                    for (int b = 0; b < numBands; ++b)
                        sideFilters[b].step (sideHeld, 0.999f);
                mainHeld = sideHeld = 0.0f;
            }

            if (++publishCounter == 64)
            {
                publishCounter = 0;
                publish();
            }
        }

        /* The solo filter runs after the loop, so the meter and bands above see the unfiltered
           input; a mono buffer passes nullptr for the right channel. */
        if (soloBand >= 0)
            soloFilter.process (buffer.getWritePointer (0), buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr, numSamples);
    }

private:
    void snapshotStep() noexcept
    {
        int expected = 0;
        /* When the lock is taken the snapshot is skipped; the meter's peak is only cleared by
           read, so the next snapshot then covers 256 samples. */
        if (! lock.compare_exchange_strong (expected, 1, std::memory_order_acquire))
            return;
        meter.read (levelSnapshot);
        loudnessSnapshot = loudness.addReading ((levelSnapshot.rmsL + levelSnapshot.rmsR) * 0.5f);
        lock.store (0, std::memory_order_release);
    }

    void publish() noexcept
    {
        const int back = 1 - front.load (std::memory_order_relaxed);
        for (int b = 0; b < numBands; ++b)
        {
            mainLevels[back][b] = Decibels::fromPower (mainFilters[b].env);
            /* Outside mode 3 the side levels publish as silence. */
            sideLevels[back][b] = mode == 3 ? Decibels::fromPower (sideFilters[b].env) : -120.0f;
        }
        /* The release store makes the back half's writes visible to a thread that loads front with
           acquire before reading. */
        front.store (back, std::memory_order_release);
    }

    BandFilter mainFilters[62], sideFilters[62];
    float mainLevels[2][62] {}, sideLevels[2][62] {};
    std::atomic<int> front { 0 }, lock { 0 };
    LevelMeter meter;
    LoudnessAverages loudness;
    LevelSnapshot levelSnapshot;
    LoudnessSnapshot loudnessSnapshot;
    SoloFilter soloFilter;
    int soloBand = -1, numBands = 31, mode = 0, decimation = 2;
    int snapshotCounter = 0, decimCounter = 0, publishCounter = 0;
    float mainHeld = 0.0f, sideHeld = 0.0f;
};
