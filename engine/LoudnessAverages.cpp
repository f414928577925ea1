#include "engine/LoudnessAverages.h"

void LoudnessAverages::reset() noexcept
{
    fastRing.reset();
    slowRing.reset();
    integrated = -120.0f;
}

LoudnessSnapshot LoudnessAverages::addReading (float reading) noexcept
{
    fastRing.push (reading);
    slowRing.push (reading);

    const float momentary = fastRing.average();
    const float shortTerm = slowRing.average();

    // Readings at -70 dB or below leave integrated unchanged.
    if (momentary > -70.0f)
    {
        // The first admitted momentary value sets integrated directly. After that, with integrated
        // at -20, only values above -30 pass, and each one moves it 0.2% toward itself.
        const float gate = integrated > -119.0f ? integrated - 10.0f : -70.0f;

        if (momentary > gate)
            integrated = integrated <= -119.0f ? momentary : integrated * 0.998f + momentary * 0.002f;
    }

    return { momentary, shortTerm, integrated };
}
