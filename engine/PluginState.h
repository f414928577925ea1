#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The four values the processor keeps between sessions, and their blob form: the element
    "MorvantaState" with integer attributes, in JUCE's binary XML. */
struct PluginState
{
    int editorW = 820; // pixels
    int editorH = 380; // pixels
    int numBands = 31; // as stored; the processor makes any count other than 15 and 62 into 31
    int analysisMode = 0; // AnalysisMode value, not range checked

    /** Replaces the block's content by the blob of these values. [any thread] */
    void writeTo (juce::MemoryBlock& destination) const;
    /** The values of a blob, missing attributes at their defaults; nothing when the blob is
        not JUCE's binary XML, does not parse or holds another element. [any thread] */
    static std::optional<PluginState> readFrom (const void* data, int sizeInBytes);
};
