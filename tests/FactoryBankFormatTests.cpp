/*
 * Checks the binary layout of the factory bank and the decoding of its entries. The embedded bank
 * must read back completely and be reproduced byte for byte by the writer. Altered copies must be
 * refused as a whole, after which a cache built on such bytes has to generate an equivalent bank
 * instead. The last tests put bad indices and malformed preset streams into the decoder, which
 * must return an invalid tree.
 */
#include "FactoryBankTestSupport.h"

#include "presets/FactoryBankCache.h"
#include "presets/generator/FactoryPresetGenerator.h"

#include <cstring>
#include <functional>

using factorybanktest::sharedHost, factorybanktest::bankEntryCount, factorybanktest::embeddedBankBytes, factorybanktest::embeddedBankSize, factorybanktest::embeddedBank, factorybanktest::embeddedBankCopy;

namespace
{
// Offsets in the embedded bank: the count after the 8-byte header and the identifier, then the first
// entry "Init Patch" / "Init", its flag byte and its 64-bit length.
constexpr size_t identifierOffset = 8;
constexpr size_t countOffset = 58;
// sizeof counts the terminating zero that follows each string in the bank, so the flag sits at 62
// + 11 + 5 = 78 and the length at 79.
constexpr size_t firstFlagOffset = 62 + sizeof ("Init Patch") + sizeof ("Init");
constexpr size_t firstLengthOffset = firstFlagOffset + 1;

// Writes the lowest byte first, whatever the host's byte order: 385 is 0x181 and becomes 81 01 00
// 00.
void putUInt32 (juce::MemoryBlock& bytes, size_t offset, std::uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char> ((value >> (8 * i)) & 0xffu);
}

void putInt64 (juce::MemoryBlock& bytes, size_t offset, std::int64_t value)
{
    // The cast to unsigned makes the shifts of a negative value plain bit moves; -5 is stored as
    // fb followed by seven ff bytes.
    for (size_t i = 0; i < 8; ++i)
        bytes[offset + i] = static_cast<char> ((static_cast<std::uint64_t> (value) >> (8 * i)) & 0xffu);
}

struct Damage
{
    // Shown on failure and also turned into the test name, so it must stay distinct once
    // everything but letters and digits is removed.
    const char* what;
    bool fallBackThroughTheCache;   // also load through a cache (a full generation each)
    std::function<void (juce::MemoryBlock&)> apply;
};

// Each entry damages a fresh copy of the embedded bank in one way. Offsets refer to the first
// preset entry, so a change to its name or category in the bank moves them. The length 2147483648
// is one more than a signed 32-bit integer can hold, and the header-only case keeps 62 bytes, so
// the count promises entries that do not follow.
const Damage damages[] = {
    { "a changed identifier byte",      true,  [] (juce::MemoryBlock& b) { b[identifierOffset + 20] = static_cast<char> (b[identifierOffset + 20] ^ 0x01); } },
    { "count 0",                        true,  [] (juce::MemoryBlock& b) { putUInt32 (b, countOffset, 0); } },
    { "count 385",                      true,  [] (juce::MemoryBlock& b) { putUInt32 (b, countOffset, 385); } },
    { "count 1025",                     true,  [] (juce::MemoryBlock& b) { putUInt32 (b, countOffset, 1025); } },
    { "an entry length of 0",           true,  [] (juce::MemoryBlock& b) { putInt64 (b, firstLengthOffset, 0); } },
    { "an entry length past the end",   true,  [] (juce::MemoryBlock& b) { putInt64 (b, firstLengthOffset, static_cast<std::int64_t> (b.getSize())); } },
    { "one trailing byte",              true,  [] (juce::MemoryBlock& b) { b.append ("", 1); } },
    { "a changed magic byte",           false, [] (juce::MemoryBlock& b) { b[0] = 'X'; } },
    { "version 2",                      false, [] (juce::MemoryBlock& b) { putUInt32 (b, 4, 2); } },
    { "an identifier in upper case",    false, [] (juce::MemoryBlock& b) { b[identifierOffset] = 'F'; } },
    { "a negative entry length",        false, [] (juce::MemoryBlock& b) { putInt64 (b, firstLengthOffset, -5); } },
    { "an entry length above 2^31 - 1", false, [] (juce::MemoryBlock& b) { putInt64 (b, firstLengthOffset, 2147483648LL); } },
    { "the last byte cut off",          false, [] (juce::MemoryBlock& b) { b.setSize (b.getSize() - 1); } },
    { "only the header",                false, [] (juce::MemoryBlock& b) { b.setSize (countOffset + 4); } },
    { "nothing at all",                 false, [] (juce::MemoryBlock& b) { b.setSize (0); } },
};

// The parameter is an index into damages.
class DamagedBank : public ::testing::TestWithParam<size_t> {};
} // namespace

TEST (FactoryBankFormat, TheEmbeddedBankReadsBackWith386Entries)
{
    const auto bank = readFactoryBank (embeddedBankBytes(), embeddedBankSize(), bankEntryCount);
    ASSERT_NE (bank, nullptr);
    ASSERT_EQ (bank->size(), 386);
    EXPECT_EQ (bank->names.size(), 386u);
    EXPECT_EQ (bank->categories.size(), 386u);
    EXPECT_EQ (bank->complexFlags.size(), 386u);

    EXPECT_EQ (bank->names[0], "Init Patch");
    EXPECT_EQ (bank->categories[0], "Init");
    EXPECT_FALSE (bank->complexFlags[0]);
    EXPECT_EQ (bank->names[1], "Sub Foundation");
    EXPECT_EQ (bank->categories[1], "Bass > Basic");
    EXPECT_FALSE (bank->complexFlags[1]);

    for (const auto& entry : bank->entries)
    {
        EXPECT_TRUE (entry.generatedData.isEmpty());
        ASSERT_NE (entry.embeddedData, nullptr);
        EXPECT_GE (entry.embeddedData, embeddedBankBytes());
        // Equality is allowed because the last entry may end exactly where the resource ends.
        EXPECT_LE (entry.embeddedData + entry.embeddedSize, embeddedBankBytes() + embeddedBankSize());
    }
}

TEST (FactoryBankFormat, AnyNonZeroFlagByteReadsAsSet)
{
    auto bytes = embeddedBankCopy();
    // The shipped flag of this entry is clear, so a set flag can come only from this byte.
    bytes[firstFlagOffset] = 2;

    const auto bank = readFactoryBank (bytes.getData(), bytes.getSize(), bankEntryCount);
    ASSERT_NE (bank, nullptr);
    EXPECT_TRUE (bank->complexFlags[0]);
}

TEST (FactoryBankFormat, ABankWrittenAgainIsByteIdenticalToTheEmbeddedOne)
{
    // Entries read from the resource carry no generated blocks; copy their streams into blocks.
    auto copy = embeddedBank();

    for (auto& entry : copy.entries)
    {
        // Copy the bytes before the pointer and size are cleared below, or the stream is lost.
        entry.generatedData = juce::MemoryBlock (entry.embeddedData, static_cast<size_t> (entry.embeddedSize));
        entry.embeddedData = nullptr;
        entry.embeddedSize = 0;
    }

    const auto written = writeFactoryBank (copy);
    // This must stop the test on a mismatch, because memcmp reads the full embedded size from both
    // blocks.
    ASSERT_EQ (written.getSize(), embeddedBankSize());
    EXPECT_EQ (std::memcmp (written.getData(), embeddedBankBytes(), embeddedBankSize()), 0);
}

TEST_P (DamagedBank, IsRejectedWhole)
{
    const auto& damage = damages[GetParam()];
    auto bytes = embeddedBankCopy();
    damage.apply (bytes);

    EXPECT_EQ (readFactoryBank (bytes.getData(), bytes.getSize(), bankEntryCount), nullptr) << damage.what;

    if (! damage.fallBackThroughTheCache)
        return;

    FactoryBankCache cache (bytes.getData(), bytes.getSize());
    const auto bank = cache.getOrLoad (sharedHost().state);
    ASSERT_NE (bank, nullptr);
    ASSERT_EQ (bank->size(), 386);

    const auto& shipped = embeddedBank();
    EXPECT_EQ (bank->names, shipped.names);
    EXPECT_EQ (bank->categories, shipped.categories);
    EXPECT_EQ (bank->complexFlags, shipped.complexFlags);

    // Null pointers and filled blocks show that the presets were generated and nothing was kept
    // from the damaged bytes.
    for (const auto& entry : bank->entries)
    {
        EXPECT_EQ (entry.embeddedData, nullptr);
        EXPECT_EQ (entry.embeddedSize, 0u);
        EXPECT_FALSE (entry.generatedData.isEmpty());
    }

    // The generated presets are the shipped ones.
    for (const int n : { 0, 1, 200, 385 })
        EXPECT_TRUE (decodeFactoryPresetState (bank.get(), n).isEquivalentTo (decodeFactoryPresetState (&shipped, n))) << n;
}

INSTANTIATE_TEST_SUITE_P (FactoryBankFormat, DamagedBank, ::testing::Range (size_t { 0 }, std::size (damages)),
                          [] (const ::testing::TestParamInfo<size_t>& info)
                          {
                              // GoogleTest accepts only letters, digits and underscores in these
                              // names, so "count 0" becomes "count0".
                              juce::String name (damages[info.param].what);
                              return name.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toStdString();
                          });

TEST (FactoryBankFormat, DecodingGivesNothingForBadIndicesOrAnEntryWithoutBytes)
{
    const auto& bank = embeddedBank();

    EXPECT_FALSE (decodeFactoryPresetState (&bank, -1).isValid());
    EXPECT_FALSE (decodeFactoryPresetState (&bank, 386).isValid());
    EXPECT_FALSE (decodeFactoryPresetState (nullptr, 0).isValid());

    // One default entry makes index 0 valid, so the refusal must come from its missing bytes.
    TAVOFactoryPresetBank empty;
    empty.entries.emplace_back();
    EXPECT_FALSE (decodeFactoryPresetState (&empty, 0).isValid());
}

TEST (FactoryBankFormat, AnEntryThatIsNoParameterStateDoesNotDecode)
{
    juce::ValueTree editorState ("EditorUI");
    editorState.setProperty ("page", 3, nullptr);

    // Follows the ValueTree stream order of type, property count and child count, then ends after
    // promising 2147483647 children.
    juce::MemoryOutputStream hugeChildCount;
    hugeChildCount.writeString ("PARAMS");
    hugeChildCount.writeCompressedInt (0);
    hugeChildCount.writeCompressedInt (0x7fffffff);

    // Each level has no properties and one child, so a reader that recurses without a depth limit
    // would go 100000 calls deep.
    juce::MemoryOutputStream deepNesting;
    for (int depth = 0; depth < 100000; ++depth)
    {
        deepNesting.writeString ("PARAMS");
        deepNesting.writeCompressedInt (0);
        deepNesting.writeCompressedInt (1);
    }

    const auto compress = [] (const void* data, size_t size)
    {
        juce::MemoryOutputStream out;
        {
            // The inner scope destroys the compressor before the block is fetched; its destructor
            // flushes the remaining output, without which the stream would be cut short.
            juce::GZIPCompressorOutputStream deflater (out, 1, 15);
            deflater.write (data, size);
        }
        return out.getMemoryBlock();
    };

    TAVOFactoryPresetBank bank;
    bank.entries.resize (5);
    bank.entries[0].generatedData = compressPresetTree (editorState);
    bank.entries[1].generatedData = juce::MemoryBlock ("not a zlib stream", 17);
    bank.entries[2].generatedData = compress (hugeChildCount.getData(), hugeChildCount.getDataSize());
    bank.entries[3].generatedData = compress (deepNesting.getData(), deepNesting.getDataSize());
    // The control case: an empty tree of the right type decodes even though this bank has no names
    // or categories, so the other four fail because of their contents.
    bank.entries[4].generatedData = compressPresetTree (juce::ValueTree ("PARAMS"));

    for (int n = 0; n < 4; ++n)
        EXPECT_FALSE (decodeFactoryPresetState (&bank, n).isValid()) << n;

    EXPECT_TRUE (decodeFactoryPresetState (&bank, 4).hasType ("PARAMS"));
}
