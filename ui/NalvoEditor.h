#pragma once

#include "engine/NalvoAudioProcessor.h"
#include "ui/title/AboutOverlay.h"
#include "ui/controls/CollapseHandle.h"
#include "ui/controls/ControlsBar.h"
#include "ui/shared/NalvoLookAndFeel.h"
#include "ui/spectrum/SpectrumDisplay.h"
#include "ui/title/TitleBar.h"
#include "ui/meter/VuMeter.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The analyser's window content: owns every view, lays them out from its size, stores that size
    in the processor, folds the controls bar and the meter panel, and feeds the meter and the clip
    indicator every 16 ms. [message thread] */
class NalvoEditor final : public juce::AudioProcessorEditor,
                          public juce::Timer
{
public:
    /** Builds the views, sizes itself from the processor's stored size and starts its tick. [message thread] */
    explicit NalvoEditor (NalvoAudioProcessor& audioProcessor);
    ~NalvoEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** The 16 ms tick: first-tick re-read, clip indicator, meter, fold animations. [message thread] */
    void timerCallback() override;

    /** Size limits of the editor, pixels. */
    static constexpr int minWidth = 480, maxWidth = 2400, minHeight = 220, maxHeight = 1200;

    /** Bounds of the six views for an editor of the given size (pixels) and reveal fractions (0 to 1). [any thread] */
    struct Layout
    {
        juce::Rectangle<int> titleBar, spectrum, vuMeter, controlsBar, collapseHandle, aboutOverlay;
        bool controlsVisible = false; // the controls bar is shown only above 4 px
    };
    static Layout computeLayout (int width, int height, float controlsReveal, float vuReveal) noexcept;

    /** A stored size limited to the editor's size limits, pixels. [any thread] */
    static juce::Point<int> clampSize (int width, int height) noexcept;

    /** Length of the corner marks' arms for an editor width, pixels. [any thread] */
    static int cornerArm (int width) noexcept;

    /** One easing step of a fold animation towards 0 (collapsed) or 1; true when the value moved. [any thread] */
    static bool stepReveal (float& reveal, bool collapsed) noexcept;

private:
    void layoutChildren();
    void takeBandsAndMode();
    bool processorDiffersFromView() const;

    float controlsReveal = 0.0f;
    bool controlsCollapsed = true;
    float vuReveal = 1.0f;
    bool vuCollapsed = false;
    bool firstTickDone = false;

    NalvoAudioProcessor& processorRef;
    NalvoLookAndFeel lookAndFeel;
    AboutOverlay aboutOverlay;
    TitleBar titleBar { aboutOverlay };
    SpectrumDisplay spectrum { processorRef };
    VuMeter vuMeter { processorRef };
    ControlsBar controlsBar { spectrum, processorRef, vuMeter, titleBar };
    CollapseHandle collapseHandle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NalvoEditor)
};
