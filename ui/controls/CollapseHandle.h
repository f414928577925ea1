#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The strip under the controls bar; a press asks the owner to fold or unfold the
// bar. Its chevron points up while the bar is folded and down while it is shown.
class CollapseHandle final : public juce::Component
{
public:
    // Pointing-hand cursor; repaints on every mouse enter, exit, press and release. [message thread]
    CollapseHandle();
    ~CollapseHandle() override = default;

    std::function<void()> onClick; // called on every press, with any button [message thread]
    bool collapsed = false; // the bar is folded; written only by the owner [message thread]

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

    // The open chevron path for a w x h handle, pointing up when collapsed. [any thread]
    static juce::Path chevron (int width, int height, bool collapsed);

private:
    bool hover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CollapseHandle)
};
