#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/title/GlitchText.h"

// The about panel: a veil over the whole editor with the product's title, which glitches in
// when the panel opens and now and again afterwards, a few lines of text and the maker's link.
// It starts hidden; a press anywhere on it except the link hides it.
class AboutOverlay final : public juce::Component, public juce::Timer
{
public:
    // Where everything of the panel lies for one size; pixels, fonts as heights.
    struct Layout
    {
        float bracketLength;
        int titleTop, titleWidth, titleHeight;
        float titleFontHeight;
        int sliceMax; // tallest glitch slice of the title
        float versionFontHeight;
        juce::Rectangle<float> versionArea;
        juce::Line<float> separator;
        float bodyFontHeight;
        std::array<juce::Rectangle<float>, 3> bodyLines;
        float creditFontHeight;
        juce::Rectangle<float> creditArea;
        juce::Rectangle<int> linkBounds;
        float closingFontHeight;
        juce::Rectangle<float> closingArea;
    };

    // [message thread] Hidden, with a randomly seeded generator for the glitch.
    AboutOverlay();
    // [message thread] As above with a fixed seed, so the glitch repeats (tests).
    explicit AboutOverlay (juce::int64 randomSeed);
    ~AboutOverlay() override;

    // [any thread] The panel's layout at a size in pixels.
    static Layout layoutFor (int width, int height) noexcept;
    // [any thread] The title's glitch at a level from 0 to below 1 (at least 0.01).
    static GlitchText::Shape glitchShapeFor (float level) noexcept;

    // [message thread] Glitch level of the title: 0 or from 0.1 up to below 1.
    float getFlicker() const noexcept { return flicker; }
    // [message thread] Animation steps since the panel was last shown.
    int getTicks() const noexcept { return ticks; }

    // [message thread] One 33 ms animation step: the opening flicker, then the rare idle one.
    void timerCallback() override;

    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::HyperlinkButton link;
    int ticks = 0;
    float flicker = 0.0f;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
