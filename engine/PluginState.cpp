#include "engine/PluginState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
constexpr auto stateTag = "MorvantaState";
constexpr int blobHeaderSize = 8; // magic number, then the text length

// JUCE's XML reader runs past the end of text that is not valid UTF-8, and loops
// for ever on a processing instruction followed by text inside an element. A
// state we wrote holds neither, so a blob with either is refused before parsing.
bool xmlReaderCanTake (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= blobHeaderSize)
        return true;

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto length = juce::jlimit (0, sizeInBytes - blobHeaderSize, declaredLength);
    const auto* text = static_cast<const char*> (data) + blobHeaderSize;

    if (! juce::CharPointer_UTF8::isValidString (text, length))
        return false;

    const auto xml = juce::String::fromUTF8 (text, length);
    auto root = xml.indexOfChar ('<');

    while (root >= 0 && (xml[root + 1] == '?' || xml[root + 1] == '!'))
        root = xml.indexOfChar (root + 1, '<');

    return root < 0 || xml.indexOf (root, "<?") < 0;
}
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
    if (! xmlReaderCanTake (data, sizeInBytes))
        return std::nullopt;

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
