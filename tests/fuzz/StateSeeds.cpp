// Writes the seed corpus of the state fuzzer into a folder: valid state blobs
// and the malformed kinds a host or a damaged settings file can hand over.
//
// usage: morvanta_state_seeds FOLDER

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>
#include <string>

namespace
{
juce::MemoryBlock xmlBlob (const juce::String& text)
{
    juce::MemoryBlock blob;

    if (auto xml = juce::parseXML (text))
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);

    return blob;
}

/** JUCE's blob header with a chosen length field, then the raw text bytes and a zero byte. */
juce::MemoryBlock rawBlob (const std::string& text, int declaredLength)
{
    const auto valid = xmlBlob ("<MorvantaState/>");
    juce::MemoryOutputStream out;
    out.write (valid.getData(), 4);
    out.writeInt (declaredLength);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock rawBlob (const std::string& text) { return rawBlob (text, (int) text.size()); }

/** A blob holding the text as it stands, behind JUCE's XML declaration. */
juce::MemoryBlock xmlBlobText (const std::string& text) { return rawBlob (R"(<?xml version="1.0" encoding="UTF-8"?> )" + text); }

juce::MemoryBlock withFirstByte (juce::MemoryBlock blob, char value)
{
    blob[0] = value;
    return blob;
}

juce::MemoryBlock truncated (const juce::MemoryBlock& blob, size_t size)
{
    return { blob.getData(), juce::jmin (size, blob.getSize()) };
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: morvanta_state_seeds FOLDER" << std::endl;
        return 2;
    }

    // The folder name is resolved against the current working directory, so a relative argument is
    // placed where the tool was started.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    // This blob is also the base for the truncated and no_magic seeds, so those damage a blob that
    // would otherwise load.
    const auto valid = xmlBlob (R"(<MorvantaState editorW="820" editorH="380" numBands="31" analysisMode="0"/>)");

    // Each name becomes a file name in the folder. Each blob is written byte for byte, and the
    // empty blob xmlBlob returns on a parse failure would become an empty file.
    const std::pair<const char*, juce::MemoryBlock> seeds[] = {
        { "valid_default", valid },
        { "valid_62_mid_side", xmlBlob (R"(<MorvantaState editorW="1200" editorH="600" numBands="62" analysisMode="3"/>)") },
        { "valid_15_side", xmlBlob (R"(<MorvantaState editorW="480" editorH="220" numBands="15" analysisMode="2"/>)") },
        { "tag_other_case", xmlBlob (R"(<morvantastate editorW="900" numBands="15"/>)") },
        { "tag_other", xmlBlob (R"(<OtherState editorW="900" editorH="400" numBands="62" analysisMode="1"/>)") },
        { "attributes_missing", xmlBlob ("<MorvantaState/>") },
        { "bands_40", xmlBlob (R"(<MorvantaState numBands="40"/>)") },
        { "bands_not_a_number", xmlBlob (R"(<MorvantaState numBands="abc" analysisMode="x7"/>)") },
        { "bands_leading_space_sign", xmlBlob (R"(<MorvantaState numBands=" +62px" analysisMode="-5"/>)") },
        { "mode_7", xmlBlob (R"(<MorvantaState analysisMode="7"/>)") },
        { "editor_huge", xmlBlob (R"(<MorvantaState editorW="5000" editorH="99999999999"/>)") },
        { "attribute_name_case", xmlBlob (R"(<MorvantaState NUMBANDS="62" EditorW="1000"/>)") },
        { "with_child", xmlBlob (R"(<MorvantaState numBands="62"><Extra a="1"/></MorvantaState>)") },
        { "eight_bytes", truncated (valid, 8) },
        { "truncated_text", truncated (valid, 30) },
        { "no_magic", withFirstByte (valid, 'X') },
        { "text_not_xml", rawBlob ("this is not xml") },
        { "text_ends_inside_a_character", rawBlob ("<MorvantaState numBands=\"1\xc6\xdd\xd0") },
        { "text_invalid_utf8", rawBlob ("<MorvantaState editorW=\"9\xff\xfe\"/>") },
        { "instruction_inside_element", xmlBlobText (R"(<MorvantaState numBands="62"><?p?>x</MorvantaState>)") },
        { "text_unclosed", rawBlob (R"(<MorvantaState numBands="62")") },
        { "length_zero", rawBlob (R"(<MorvantaState numBands="62"/>)", 0) },
        { "length_negative", rawBlob (R"(<MorvantaState numBands="62"/>)", -1) },
        { "length_beyond_data", rawBlob (R"(<MorvantaState numBands="62"/>)", 100000) },
    };

    // Failing to create the folder or to write any file ends the run with status 1. Files written
    // before the failure stay in place.
    if (! folder.createDirectory())
        return 1;

    // replaceWithData overwrites a file of the same name, so running the tool again refreshes the
    // corpus instead of adding to it.
    for (const auto& [name, blob] : seeds)
        if (! folder.getChildFile (name).replaceWithData (blob.getData(), blob.getSize()))
            return 1;

    return 0;
}
