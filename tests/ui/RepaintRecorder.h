#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace uitest
{
// Sits in a component's cached-image slot and records what the component asks JUCE to
// repaint: the whole component, or the listed areas (already clipped to its bounds).
// The component must be visible; it owns the recorder once attached.
struct RepaintRecorder final : juce::CachedComponentImage
{
    static RepaintRecorder& attachTo (juce::Component& c)
    {
        c.setVisible (true);
        auto* recorder = new RepaintRecorder();
        c.setCachedComponentImage (recorder);
        recorder->clear(); // attaching repaints the component once
        return *recorder;
    }

    void clear()
    {
        whole = false;
        areas.clear();
    }

    bool nothing() const { return ! whole && areas.empty(); }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        whole = true;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return true;
    }
    void releaseResources() override {}

    bool whole = false;
    std::vector<juce::Rectangle<int>> areas;
};
} // namespace uitest
