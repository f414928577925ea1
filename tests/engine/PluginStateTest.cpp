/*
 * Tests saving and restoring the processor's editor size, band count and analysis mode. Helpers
 * wrap XML text in JUCE's binary XML format, either from parsed XML or around raw unparsed text.
 * This lets a test hand setStateInformation well-formed, hand-edited or damaged blobs. The
 * processor tests check defaults, round trips, per-attribute rules, and that each bad blob leaves
 * the current values alone. The last test shows that PluginState itself stores values without
 * range checks.
 */
#include "engine/PluginState.h"
#include "engine/NalvoAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock blobOf (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    // copyXmlToBinary writes an 8-byte header (a 4-byte identifier and a 4-byte text length), then
    // the XML text and a terminating zero. The damaged blobs below rely on this layout.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
    return block;
}

// A blob with the header of a good one around text that was never parsed.
juce::MemoryBlock rawBlobOf (const std::string& text)
{
    // Keeps only the 4-byte identifier from a valid blob, then writes the text length
    // little-endian into the next 4 bytes. The text follows with a zero terminator that the length
    // does not count.
    juce::MemoryBlock block (blobOf ("<MorvantaState/>").getData(), 4);
    block.append ("\0\0\0\0", 4);
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) text.size());
    block.copyFrom (&length, 4, 4);
    block.append (text.data(), text.size());
    block.append ("", 1);
    return block;
}

struct Values
{
    int editorW, editorH, numBands, analysisMode;
};

Values valuesOf (const NalvoAudioProcessor& p)
{
    // numBands and analysisMode are atomics and are read with load.
    return { p.editorW, p.editorH, p.numBands.load(), p.analysisMode.load() };
}

void expectValues (const NalvoAudioProcessor& p, Values expected, const char* name)
{
    const auto v = valuesOf (p);
    EXPECT_EQ (v.editorW, expected.editorW) << name;
    EXPECT_EQ (v.editorH, expected.editorH) << name;
    EXPECT_EQ (v.numBands, expected.numBands) << name;
    EXPECT_EQ (v.analysisMode, expected.analysisMode) << name;
}
} // namespace

TEST (PluginState, DefaultBlobHoldsTheFourValues)
{
    NalvoAudioProcessor processor;
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MorvantaState");
    // Attribute order is fixed: editorW first and analysisMode fourth.
    EXPECT_EQ (xml->getNumAttributes(), 4);
    EXPECT_EQ (xml->getAttributeName (0), "editorW");
    EXPECT_EQ (xml->getAttributeName (3), "analysisMode");
    EXPECT_EQ (xml->getIntAttribute ("editorW"), 820);
    EXPECT_EQ (xml->getIntAttribute ("editorH"), 380);
    EXPECT_EQ (xml->getIntAttribute ("numBands"), 31);
    EXPECT_EQ (xml->getIntAttribute ("analysisMode"), 0);
    EXPECT_EQ (xml->getNumChildElements(), 0);
}

TEST (PluginState, RoundTrip)
{
    NalvoAudioProcessor source;
    source.editorW = 1000;
    source.editorH = 500;
    source.setNumBands (62);
    source.setAnalysisMode (midSide);

    juce::MemoryBlock blob;
    source.getStateInformation (blob);

    NalvoAudioProcessor target;
    target.setStateInformation (blob.getData(), (int) blob.getSize());
    // midSide is stored and restored as the number 3.
    expectValues (target, { 1000, 500, 62, 3 }, "round trip");
}

TEST (PluginState, AttributeRules)
{
    struct Case
    {
        const char* xml;
        Values expected;
    };
    // Each case starts from 1, 2, 62 and 2, so an expected default shows that a missing or
    // rejected attribute resets to its default instead of keeping the current value. The tag
    // matches regardless of case but attribute names do not. numBands other than 15, 31 or 62
    // becomes 31, and a leading number such as " 15px" reads as 15. analysisMode and the editor
    // size are taken unchecked.
    const Case cases[] = {
        { "<MorvantaState/>", { 820, 380, 31, 0 } },
        { "<morvantastate editorW=\"900\" numBands=\"15\"/>", { 900, 380, 15, 0 } },
        { "<MorvantaState numBands=\"62\"/>", { 820, 380, 62, 0 } },
        { "<MorvantaState numBands=\"40\"/>", { 820, 380, 31, 0 } },
        { "<MorvantaState numBands=\"abc\" analysisMode=\"x\"/>", { 820, 380, 31, 0 } },
        { "<MorvantaState numBands=\" 15px\"/>", { 820, 380, 15, 0 } },
        { "<MorvantaState analysisMode=\"7\"/>", { 820, 380, 31, 7 } },
        { "<MorvantaState editorW=\"5000\" editorH=\"-3\"/>", { 5000, -3, 31, 0 } },
        { "<MorvantaState EditorW=\"900\" NUMBANDS=\"15\"/>", { 820, 380, 31, 0 } },
    };

    for (const auto& c : cases)
    {
        NalvoAudioProcessor processor;
        processor.editorW = 1;
        processor.editorH = 2;
        processor.setNumBands (62);
        processor.setAnalysisMode (2);
        const auto blob = blobOf (c.xml);
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
        expectValues (processor, c.expected, c.xml);
    }
}

TEST (PluginState, BadBlobsChangeNothing)
{
    // Every bad blob below is derived from this valid one or from an unrelated tag, so each case
    // damages a single thing.
    const auto good = blobOf ("<MorvantaState editorW=\"900\" editorH=\"400\" numBands=\"15\" analysisMode=\"1\"/>");
    const auto other = blobOf ("<OtherState editorW=\"900\" numBands=\"15\"/>");

    auto noMagic = good;
    // Flipping bits in the first byte breaks the identifier. The next two copies corrupt the
    // length field and the start of the text.
    static_cast<char*> (noMagic.getData())[0] ^= 0x55;
    auto zeroLength = good;
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);
    auto unparsable = good;
    std::memcpy (static_cast<char*> (unparsable.getData()) + 8, "<<<<", 4);
    // Both of these once made the XML reader overrun its text or never return.
    const auto brokenCharacter = rawBlobOf ("<MorvantaState numBands=\"15\"/>\xe2\x82");
    const auto instructionInside = rawBlobOf ("<MorvantaState numBands=\"15\"><?p?>x</MorvantaState>");

    struct Case
    {
        const char* name;
        const void* data;
        int size;
    };
    // Besides the damaged blobs, the cases include no data, a blob cut to its header alone, and
    // one cut mid-element.
    const Case cases[] = {
        { "empty", nullptr, 0 },
        { "eight bytes", good.getData(), 8 },
        { "no magic", noMagic.getData(), (int) noMagic.getSize() },
        { "zero length", zeroLength.getData(), (int) zeroLength.getSize() },
        { "unparsable text", unparsable.getData(), (int) unparsable.getSize() },
        { "other tag", other.getData(), (int) other.getSize() },
        { "cut inside the element", good.getData(), 30 },
        { "text ends inside a character", brokenCharacter.getData(), (int) brokenCharacter.getSize() },
        { "instruction inside the element", instructionInside.getData(), (int) instructionInside.getSize() },
    };

    for (const auto& c : cases)
    {
        NalvoAudioProcessor processor;
        processor.editorW = 640;
        processor.setNumBands (62);
        processor.setAnalysisMode (3);
        processor.setStateInformation (c.data, c.size);
        // editorH was never set, so 380 is the constructor's value; all four values must be
        // unchanged.
        expectValues (processor, { 640, 380, 62, 3 }, c.name);
    }
}

TEST (PluginState, CodecReadsWhatItWrites)
{
    PluginState state;
    state.editorW = 1234;
    state.numBands = 99;
    state.analysisMode = -4;
    juce::MemoryBlock blob;
    state.writeTo (blob);

    // The codec keeps numBands 99 and analysisMode -4 exactly as written, so the range rules
    // belong to the processor. The unset editorH keeps 380.
    const auto read = PluginState::readFrom (blob.getData(), (int) blob.getSize());
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->editorW, 1234);
    EXPECT_EQ (read->editorH, 380);
    EXPECT_EQ (read->numBands, 99);
    EXPECT_EQ (read->analysisMode, -4);
}
