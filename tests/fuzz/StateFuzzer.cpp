// libFuzzer target for restoring the processor's state from an arbitrary blob.
// After any input the four state fields must hold what the blob asks for, or
// stay as they were when the blob is rejected; the restored processor must
// still process a block to a finite output and save a state that restores
// the same values.

#include "engine/NalvoAudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{
struct StateFields
{
    int editorW, editorH, numBands, analysisMode;

    bool operator== (const StateFields& other) const noexcept
    {
        return editorW == other.editorW && editorH == other.editorH
               && numBands == other.numBands && analysisMode == other.analysisMode;
    }
};

/** A state unlike the defaults, so that both "unchanged" and "defaulted" show. */
constexpr StateFields startingFields { 1111, 555, 15, 2 };

StateFields read (const NalvoAudioProcessor& processor)
{
    return { processor.editorW, processor.editorH, processor.numBands.load(), processor.analysisMode.load() };
}

void setUp (NalvoAudioProcessor& processor)
{
    processor.editorW = startingFields.editorW;
    processor.editorH = startingFields.editorH;
    processor.setNumBands (startingFields.numBands);
    processor.setAnalysisMode (startingFields.analysisMode);
}

/** The text part of a blob with JUCE's header: at most the declared length, up to the first zero byte. */
std::string blobText (const uint8_t* data, size_t size)
{
    if (size <= 8)
        return {};

    const auto declared = (int) juce::ByteOrder::littleEndianInt (data + 4);
    const auto length = (size_t) juce::jlimit (0, (int) size - 8, declared);
    const std::string text (reinterpret_cast<const char*> (data + 8), length);
    return text.substr (0, text.find ('\0'));
}

/** Text that JUCE 7's XML reader cannot take safely, which a sound restore rejects: text that is
    not well-formed UTF-8 (the reader runs past its end) and text with a processing instruction
    after the root element has begun (the reader loops forever on content that follows one). */
bool readerCannotTake (const uint8_t* data, size_t size)
{
    const auto text = blobText (data, size);

    if (! juce::CharPointer_UTF8::isValidString (text.data(), (int) text.size()))
        return true;

    size_t root = text.find ('<');

    while (root != std::string::npos && root + 1 < text.size() && (text[root + 1] == '?' || text[root + 1] == '!'))
        root = text.find ('<', root + 1);

    return root != std::string::npos && text.find ("<?", root) != std::string::npos;
}

/** What a blob must leave in the fields, read with JUCE's own parser. */
StateFields expectedAfter (const uint8_t* data, size_t size)
{
    if (readerCannotTake (data, size))
        return startingFields;

    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, (int) size);

    if (xml == nullptr || ! xml->hasTagName ("MorvantaState"))
        return startingFields;

    const int bands = xml->getIntAttribute ("numBands", 31);
    return { xml->getIntAttribute ("editorW", 820),
             xml->getIntAttribute ("editorH", 380),
             bands == 15 || bands == 62 ? bands : 31,
             xml->getIntAttribute ("analysisMode", 0) };
}

[[noreturn]] void fail (const char* what, const StateFields& got, const StateFields& expected)
{
    std::fprintf (stderr, "%s: got %d %d %d %d, expected %d %d %d %d\n", what, got.editorW, got.editorH, got.numBands, got.analysisMode, expected.editorW, expected.editorH, expected.numBands, expected.analysisMode);
    std::abort();
}

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    static NalvoAudioProcessor processor;
    static NalvoAudioProcessor copy;
    static juce::AudioBuffer<float> buffer (2, blockSize);
    static juce::MidiBuffer midi;
    static const bool prepared = []
    { processor.prepareToPlay (sampleRate, blockSize); copy.prepareToPlay (sampleRate, blockSize); return true; }();
    juce::ignoreUnused (prepared);

    setUp (processor);
    processor.setStateInformation (data, (int) size);

    const auto expected = expectedAfter (data, size);
    const auto restored = read (processor);

    if (! (restored == expected))
        fail ("restored fields", restored, expected);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (ch, i, 0.5f * std::sin (0.05f * (float) (i + 1) * (float) (ch + 1)));

    processor.processBlock (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                fail ("non-finite output after restoring", restored, expected);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    setUp (copy);
    copy.setStateInformation (saved.getData(), (int) saved.getSize());

    if (! (read (copy) == restored))
        fail ("state saved after restoring", read (copy), restored);

    return 0;
}
