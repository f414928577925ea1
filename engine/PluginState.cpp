#include "engine/PluginState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
constexpr auto stateTag = "MorvantaState";
} // namespace

void PluginState::writeTo (juce::MemoryBlock& destination) const
{
    juce::XmlElement element (stateTag);
    element.setAttribute ("editorW", editorW);
    element.setAttribute ("editorH", editorH);
    element.setAttribute ("numBands", numBands);
    element.setAttribute ("analysisMode", analysisMode);
    juce::AudioProcessor::copyXmlToBinary (element, destination);
}

std::optional<PluginState> PluginState::readFrom (const void* data, int sizeInBytes)
{
    const auto element = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (stateTag))
        return std::nullopt;

    const PluginState defaults;
    PluginState state;
    state.editorW = element->getIntAttribute ("editorW", defaults.editorW);
    state.editorH = element->getIntAttribute ("editorH", defaults.editorH);
    state.numBands = element->getIntAttribute ("numBands", defaults.numBands);
    state.analysisMode = element->getIntAttribute ("analysisMode", defaults.analysisMode);
    return state;
}
