// Reads and writes the processor's state the way the standalone wrapper keeps
// it in its settings file: JUCE's binary XML blob in JUCE's base64 form.
//
// usage: morvanta_state_tool encode EDITOR_W EDITOR_H NUM_BANDS ANALYSIS_MODE
//            prints the settings value of a "MorvantaState" blob with these values
//        morvanta_state_tool decode SETTINGS_FILE
//            prints the XML element held by "filterState" on one line
// exit:  0 done, 1 no "filterState", 2 it does not decode to an XML element, 3 bad arguments

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

namespace
{
int encode (const juce::StringArray& values)
{
    juce::XmlElement state ("MorvantaState");
    const char* names[] = { "editorW", "editorH", "numBands", "analysisMode" };

    for (int i = 0; i < 4; ++i)
        state.setAttribute (names[i], values[i].getIntValue());

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (state, blob);
    std::cout << blob.toBase64Encoding() << std::endl;
    return 0;
}

int decode (const juce::File& settingsFile)
{
    juce::PropertiesFile::Options options;
    juce::PropertiesFile settings (settingsFile, options);
    const auto stored = settings.getValue ("filterState");

    if (stored.isEmpty())
        return 1;

    juce::MemoryBlock blob;

    if (! blob.fromBase64Encoding (stored))
        return 2;

    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());

    if (xml == nullptr)
        return 2;

    std::cout << xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()) << std::endl;
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    if (args.size() == 5 && args[0] == "encode")
        return encode (juce::StringArray (args.begin() + 1, 4));

    if (args.size() == 2 && args[0] == "decode")
        return decode (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]));

    std::cerr << "usage: morvanta_state_tool encode W H BANDS MODE | decode SETTINGS_FILE" << std::endl;
    return 3;
}
