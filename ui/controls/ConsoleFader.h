#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A horizontal fader drawn like a mixing desk's channel fader: track, four ticks,
// a tinted fill up to the thumb and a cap with grip lines. Draws no text.
class ConsoleFader final : public juce::Component
{
public:
    // Sets the left-right resize cursor. [message thread]
    ConsoleFader();
    ~ConsoleFader() override = default;

    std::function<void()> onValueChange; // called after every change by the mouse, or by setValue asked to notify [message thread]
    double value = 1.0; // the current value [message thread]
    double minValue = 0.1; // lower end of the range [message thread]
    double maxValue = 10.0; // upper end of the range, kept above minValue by the owner [message thread]
    double interval = 0.1; // step dragged values snap to; 0 or less: no snapping [message thread]
    double defaultValue = 1.0; // the value a double-click sets [message thread]

    // Limits newValue to the range; if it differs from value, stores it, repaints and,
    // if notify, calls onValueChange. [message thread]
    void setValue (double newValue, bool notify);

    // The snapped value for a position x (px, fader coordinates) at the current size. [message thread]
    double xToValue (float x) const;

    // The thumb's x (px) for the value v at the current size. [message thread]
    float valueToX (double v) const;

    // The snapped value for x on a fader `width` px wide. [any thread]
    static double xToValue (float x, int width, double minValue, double maxValue, double interval) noexcept;

    // The thumb's x for v on a fader `width` px wide. [any thread]
    static float valueToX (double v, int width, double minValue, double maxValue) noexcept;

    // Track height (px) of a fader `height` px high. [any thread]
    static float trackHeight (int height) noexcept;

    // Cap width (px) of a fader `width` px wide: 20, narrower on a fader too short to
    // give the cap a track at least as long as the cap is wide. [any thread]
    static float capWidth (int width) noexcept;

    // Inset (px) of the track at both ends: half the cap and 2 px. [any thread]
    static float trackMargin (int width) noexcept;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConsoleFader)
};
