/*
 * Turns the bank resource into an in-memory index, and a generated bank into resource bytes.
 * readFactoryBank moves a BankCursor through the header and the entries, copying texts and flags
 * but keeping only pointers to the compressed streams. writeFactoryBank emits the same fields in
 * the same order, so a change to one side has to be made to the other. The cursor's integer reads
 * report a shortfall while its text and byte reads do not; a bank cut off inside those is caught
 * by the length read that follows them.
 */
#include "presets/FactoryBankFormat.h"

#include <cstring>

namespace
{
// Bounds-checked reading over the resource; every read either fits or fails.
class BankCursor
{
public:
    BankCursor (const std::uint8_t* d, size_t n) noexcept : data (d), size (n) {}

    size_t position() const noexcept { return offset; }
    size_t remaining() const noexcept { return size - offset; }
    const std::uint8_t* current() const noexcept { return data + offset; }

    bool readUInt32 (std::uint32_t& value) noexcept
    {
        if (remaining() < 4)
            return false;

        // Assembled by shifts, so the result does not depend on the machine's byte order: 4F 56 41
        // 54 gives 0x5441564F.
        value = 0;

        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t> (data[offset + static_cast<size_t> (i)]) << (8 * i);

        offset += 4;
        return true;
    }

    bool readInt64 (std::int64_t& value) noexcept
    {
        if (remaining() < 8)
            return false;

        // Gathered unsigned and converted at the end; a length stored with its top bit set comes
        // out negative and fails the reader's length < 1 test.
        std::uint64_t bits = 0;

        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t> (data[offset + static_cast<size_t> (i)]) << (8 * i);

        offset += 8;
        value = static_cast<std::int64_t> (bits);
        return true;
    }

    // A byte; 0 at the end of the data.
    std::uint8_t readByte() noexcept
    {
        return remaining() > 0 ? data[offset++] : 0;
    }

    // The bytes up to the next zero byte (consumed) or the end of the data.
    std::pair<const std::uint8_t*, size_t> readString() noexcept
    {
        const auto* start = current();
        const void* zero = std::memchr (start, 0, remaining());
        const size_t length = zero != nullptr ? static_cast<size_t> (static_cast<const std::uint8_t*> (zero) - start)
                                              : remaining();
        // Without a zero byte the text is everything left and offset lands on the end, so the next
        // integer read fails.
        offset += zero != nullptr ? length + 1 : length;
        return { start, length };
    }

    // Unchecked: the caller compares count with remaining() first, since an offset past size would
    // make remaining() wrap to a huge value.
    void skip (size_t count) noexcept { offset += count; }

private:
    const std::uint8_t* data;
    size_t size;
    size_t offset = 0;
};

// The String holds its own copy, so names and categories do not point into the resource as the
// entries do.
juce::String toText (std::pair<const std::uint8_t*, size_t> bytes)
{
    return juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes.first), static_cast<int> (bytes.second));
}

void writeUInt32 (juce::MemoryOutputStream& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.writeByte (static_cast<char> ((value >> (8 * i)) & 0xffu));
}

void writeInt64 (juce::MemoryOutputStream& out, std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t> (value);

    for (int i = 0; i < 8; ++i)
        out.writeByte (static_cast<char> ((bits >> (8 * i)) & 0xffu));
}

void writeText (juce::MemoryOutputStream& out, const juce::String& text)
{
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    // getNumBytesAsUTF8 leaves out the terminator that readString looks for, so it is written
    // here.
    out.writeByte (0);
}
} // namespace

std::shared_ptr<TAVOFactoryPresetBank> readFactoryBank (const void* data, size_t size, std::uint32_t expectedCount)
{
    using namespace FactoryBankFormat;

    if (data == nullptr)
        return nullptr;

    BankCursor in (static_cast<const std::uint8_t*> (data), size);

    std::uint32_t word = 0;

    if (! in.readUInt32 (word) || word != magic)
        return nullptr;

    if (! in.readUInt32 (word) || word != version)
        return nullptr;

    const auto identifier = in.readString();
    const auto expectedLength = std::strlen (generatorIdentifier);

    // Lengths are compared first, so memcmp reads only bytes known to be present. Changing
    // generatorIdentifier makes every bank written under the old one unreadable.
    if (identifier.second != expectedLength || std::memcmp (identifier.first, generatorIdentifier, expectedLength) != 0)
        return nullptr;

    std::uint32_t count = 0;

    // A short read counts as 0 entries, which the range test below refuses.
    if (! in.readUInt32 (count))
        count = 0;

    if (count < 1 || count > maxEntryCount || count != expectedCount)
        return nullptr;

    auto bank = std::make_shared<TAVOFactoryPresetBank>();
    // count is bounded by now, so a damaged header cannot ask for a huge reservation.
    bank->reserve (count);

    for (std::uint32_t n = 0; n < count; ++n)
    {
        // The reads follow the stored order, and each pass adds one item to each list, which keeps
        // index n aligned across all four.
        bank->names.push_back (toText (in.readString()));
        bank->categories.push_back (toText (in.readString()));
        bank->complexFlags.push_back (in.readByte() != 0);

        std::int64_t length = 0;

        if (! in.readInt64 (length) || length < 1 || length > maxEntryLength)
            return nullptr;

        // Compared in 64 bits before any conversion to size_t, so a large length is not cut down
        // to one that fits.
        if (static_cast<std::uint64_t> (length) > in.remaining())
            return nullptr;

        FactoryPresetEntry entry;
        entry.embeddedData = in.current();
        entry.embeddedSize = static_cast<std::uint64_t> (length);
        bank->entries.push_back (std::move (entry));

        in.skip (static_cast<size_t> (length));
    }

    // Bytes after the last entry mean the layout was misread, so the whole bank is refused.
    if (in.position() != size)
        return nullptr;

    return bank;
}

juce::MemoryBlock writeFactoryBank (const TAVOFactoryPresetBank& bank)
{
    using namespace FactoryBankFormat;

    juce::MemoryOutputStream out;
    writeUInt32 (out, magic);
    writeUInt32 (out, version);
    writeText (out, generatorIdentifier);
    writeUInt32 (out, static_cast<std::uint32_t> (bank.entries.size()));

    for (size_t n = 0; n < bank.entries.size(); ++n)
    {
        // Only generatedData is written. An entry that points into a resource has an empty block
        // here and would get length 0, which readFactoryBank refuses.
        const auto& block = bank.entries[n].generatedData;
        writeText (out, bank.names[n]);
        writeText (out, bank.categories[n]);
        out.writeByte (bank.complexFlags[n] ? 1 : 0);
        writeInt64 (out, static_cast<std::int64_t> (block.getSize()));
        out.write (block.getData(), block.getSize());
    }

    return out.getMemoryBlock();
}
