#pragma once

/** Peak, RMS and hold levels of both channels, dBFS (-120 for silence). */
struct LevelSnapshot
{
    float peakL = -120.0f, peakR = -120.0f;
    float rmsL = -120.0f, rmsR = -120.0f;
    float holdL = -120.0f, holdR = -120.0f;
};

/** Loudness readings, dB (-120 while nothing non-silent has been measured). */
struct LoudnessSnapshot
{
    float momentary = -120.0f;
    float shortTerm = -120.0f;
    float integrated = -120.0f;
};
