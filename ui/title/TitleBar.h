#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/title/GlitchText.h"

class AboutOverlay;

// The strip across the top of the editor: the product title with its glitch pulse and the
// clip indicator right of it. A press on the bar shows or hides the about overlay.
class TitleBar final : public juce::Component, public juce::Timer
{
public:
    // [message thread] An idle bar that toggles the given overlay; the glitch is randomly seeded.
    explicit TitleBar (AboutOverlay& overlay);
    // [message thread] As above with a fixed seed, so the glitch repeats (tests).
    TitleBar (AboutOverlay& overlay, juce::int64 randomSeed);
    ~TitleBar() override;

    // [message thread] Clip indicator on or off; coming on pulses the glitch at 0.85.
    void setActive (bool on);
    // [message thread] Starts or restarts the glitch at a strength from 0.1 to 1.
    void pulse (float level);

    // [message thread] Clip indicator state.
    bool isActive() const noexcept { return active; }
    // [message thread] Current glitch strength, 0 to 1.
    float getGlow() const noexcept { return glow; }
    // [message thread] The font the title is measured in, sized by the last resize.
    const juce::Font& getTitleFont() const noexcept { return titleFont; }
    // [message thread] Where the indicator circle lies at the bar's current size, pixels.
    juce::Rectangle<int> getIndicatorBounds() const;

    // [any thread] Title font height for a bar height, pixels.
    static float titleFontHeight (float barHeight) noexcept;
    // [any thread] Indicator circle for a bar size and the title's width, pixels.
    static juce::Rectangle<int> indicatorBounds (int width, int height, float titleWidth) noexcept;
    // [any thread] The title's glitch at a strength from 0.01 to 1.
    static GlitchText::Shape glitchShapeFor (float level) noexcept;

    // [message thread] One 33 ms animation step: decay, random boosts up to the pulse's strength, stop at 0.
    void timerCallback() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    AboutOverlay& aboutOverlay;
    bool active = false;
    float glow = 0.0f;
    float glowDecay = 0.0f;
    float glowPeak = 0.0f; // strength of the last pulse; boosts never go above it
    juce::Random random;
    juce::Font titleFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TitleBar)
};
