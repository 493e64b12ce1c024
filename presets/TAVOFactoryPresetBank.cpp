/*
 * Converts between state trees and their compressed bytes. decodeFactoryPresetState picks an
 * entry's bytes and hands them to decodeCompressedPresetTree, which inflates them, checks their
 * layout, parses them and tests the root type, in that order. A failure at any of these steps
 * gives an invalid tree, so callers have to test the result before using it.
 */
#include "presets/TAVOFactoryPresetBank.h"

#include "presets/BinaryValueTreeCheck.h"

#include <limits>

namespace
{
// A factory state tree inflates to about 100 kB; a stream that claims far more is damage, and
// stopping there keeps a hostile stream from exhausting memory.
constexpr size_t maxInflatedTreeBytes = 16u * 1024u * 1024u;

const juce::Identifier stateTreeType ("PARAMS");

// result is meaningful only when this returns true; on false it may hold partial output.
bool inflate (const void* data, size_t size, juce::MemoryBlock& result)
{
    juce::MemoryInputStream compressed (data, size, false);
    // Neither stream owns its source: data is not copied and inflater borrows compressed, which
    // therefore has to be declared first.
    juce::GZIPDecompressorInputStream inflater (&compressed, false,
                                                juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryOutputStream inflated (result, false);

    char buffer[16384];

    for (;;)
    {
        const int got = inflater.read (buffer, static_cast<int> (sizeof (buffer)));

        // A stream that is cut short also ends here, so partial output can go on to the layout
        // check.
        if (got <= 0)
            break;

        // Tested before the write, so the data held never passes the limit, not even by one
        // buffer.
        if (inflated.getDataSize() + static_cast<size_t> (got) > maxInflatedTreeBytes)
            return false;

        inflated.write (buffer, static_cast<size_t> (got));
    }

    inflated.flush();
    // The stream may have grown the block beyond what was written; trimming it keeps spare bytes
    // out of the layout check.
    result.setSize (inflated.getDataSize());
    return result.getSize() > 0;
}
} // namespace

void TAVOFactoryPresetBank::reserve (size_t count)
{
    entries.reserve (count);
    names.reserve (count);
    categories.reserve (count);
    complexFlags.reserve (count);
}

juce::ValueTree decodeCompressedPresetTree (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    juce::MemoryBlock inflated;

    // The layout check has to come before readFromData, which acts on the counts it finds in the
    // bytes.
    if (! inflate (data, size, inflated) || ! isReadableBinaryValueTree (inflated.getData(), inflated.getSize()))
        return {};

    auto tree = juce::ValueTree::readFromData (inflated.getData(), inflated.getSize());

    // Anything but a parameter state would replace the processor's state with garbage.
    if (! tree.hasType (stateTreeType))
        return {};

    return tree;
}

juce::ValueTree decodeFactoryPresetState (const TAVOFactoryPresetBank* bank, int index)
{
    if (bank == nullptr || index < 0 || index >= bank->size())
        return {};

    const auto& entry = bank->entries[static_cast<size_t> (index)];

    if (entry.embeddedData != nullptr && entry.embeddedSize != 0)
    {
        // Matters only where size_t is narrower than 64 bits: there the cast below would shorten
        // the size.
        if (entry.embeddedSize > std::numeric_limits<size_t>::max())
            return {};

        return decodeCompressedPresetTree (entry.embeddedData, static_cast<size_t> (entry.embeddedSize));
    }

    if (entry.generatedData.getData() != nullptr && entry.generatedData.getSize() != 0)
        return decodeCompressedPresetTree (entry.generatedData.getData(), entry.generatedData.getSize());

    return {};
}

juce::MemoryBlock compressPresetTree (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream compressed;

    {
        constexpr int fastestLevel = 1;
        constexpr int windowBits = 15;   // positive: zlib header and Adler-32 trailer
        // The enclosing braces destroy the deflater before the block is fetched, so all its output
        // has reached compressed by then.
        juce::GZIPCompressorOutputStream deflater (compressed, fastestLevel, windowBits);
        tree.writeToStream (deflater);
        deflater.flush();
    }

    return compressed.getMemoryBlock();
}
