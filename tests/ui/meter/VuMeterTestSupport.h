#pragma once

#include "engine/NalvoAudioProcessor.h"
#include "ui/meter/VuMeter.h"

#include <gtest/gtest.h>

namespace vutest
{
// Records whether the component asked to be repainted: JUCE hands every repaint of a
// visible component to its cached image before anything else.
struct RepaintWatch final : juce::CachedComponentImage
{
    bool requested = false;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        requested = true;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>&) override { return invalidateAll(); }
    void releaseResources() override {}
};

// A meter on an idle processor (no audio thread), sized as in the default editor.
class MeterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        meter.setBounds (0, 0, 123, 338);
        meter.setVisible (true);
        watch = new RepaintWatch();
        meter.setCachedComponentImage (watch); // the meter owns it
    }

    bool takeRepaint()
    {
        const bool was = watch->requested;
        watch->requested = false;
        return was;
    }

    void feedLevels (float peakL, float peakR, float rmsL = -120.0f, float rmsR = -120.0f, float holdL = -120.0f, float holdR = -120.0f)
    {
        processor.levelSnapshot = { peakL, peakR, rmsL, rmsR, holdL, holdR };
        meter.updateFromProcessor();
    }

    void feedLoudness (float m, float s, float i)
    {
        processor.loudnessSnapshot.momentary = m;
        processor.loudnessSnapshot.shortTerm = s;
        processor.loudnessSnapshot.integrated = i;
        meter.updateFromProcessor();
    }

    NalvoAudioProcessor processor;
    VuMeter meter { processor };
    RepaintWatch* watch = nullptr;
};
} // namespace vutest
