/*
 * Walks a serialised tree once from front to back without building anything, so a bad stream is
 * refused before any tree is allocated for it. checkTree and checkVar recurse over the layout JUCE
 * writes: type name, property count, named values, child count, children. Both advance one shared
 * Cursor whose reads fit in the remaining bytes or return false, and the first false ends the
 * whole walk. Bytes left over after the outermost tree are not examined.
 */
#include "presets/BinaryValueTreeCheck.h"

#include <cstdint>
#include <cstring>

namespace
{
// A state tree is two levels deep with a few editor children below; anything far deeper is damage.
constexpr int maxNestingDepth = 32;

// The markers of juce::var's binary form.
enum VarMarker : std::uint8_t
{
    intMarker = 1,
    boolTrueMarker = 2,
    boolFalseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8
};

class Cursor
{
public:
    Cursor (const std::uint8_t* d, size_t n) noexcept : data (d), size (n) {}

    size_t remaining() const noexcept { return size - position; }

    // Comparing with remaining() instead of adding to position first keeps a huge count from
    // wrapping around; a refused skip leaves position where it was.
    bool skip (size_t count) noexcept
    {
        if (count > remaining())
            return false;

        position += count;
        return true;
    }

    bool readByte (std::uint8_t& value) noexcept
    {
        if (remaining() < 1)
            return false;

        value = data[position++];
        return true;
    }

    // A zero-terminated string; false when no terminator lies inside the data.
    bool readString (size_t& length) noexcept
    {
        const void* end = std::memchr (data + position, 0, remaining());

        if (end == nullptr)
            return false;

        length = static_cast<size_t> (static_cast<const std::uint8_t*> (end) - (data + position));
        // The extra one steps over the terminator: "id" gives length 2 and moves position by 3.
        position += length + 1;
        return true;
    }

    // OutputStream::writeCompressedInt's form: a size byte (bit 7 the sign) and up to four bytes.
    bool readCompressedInt (std::int64_t& value) noexcept
    {
        std::uint8_t sizeByte = 0;

        if (! readByte (sizeByte))
            return false;

        const int numBytes = sizeByte & 0x7f;

        if (numBytes > 4 || remaining() < static_cast<size_t> (numBytes))
            return false;

        std::uint32_t bits = 0;

        // Low byte first: 02 2C 01 gives 0x2C + (1 << 8) = 300, and 82 2C 01 gives -300. A size
        // byte of 0 reads no more bytes and yields 0.
        for (int i = 0; i < numBytes; ++i)
            bits |= static_cast<std::uint32_t> (data[position++]) << (8 * i);

        // Widened to 64 bits before the sign is applied, so negating the smallest 32-bit value
        // cannot overflow.
        const auto magnitude = static_cast<std::int64_t> (static_cast<std::int32_t> (bits));
        value = (sizeByte & 0x80) != 0 ? -magnitude : magnitude;
        return true;
    }

    // A count that has to be covered by at least one byte per item still to come.
    bool readCount (std::int64_t& count) noexcept
    {
        // remaining() is taken after the count itself was consumed: with 5 bytes left, a count of
        // 6 fails before any loop starts.
        return readCompressedInt (count) && count >= 0 && static_cast<std::uint64_t> (count) <= remaining();
    }

private:
    const std::uint8_t* data;
    size_t size;
    size_t position = 0;
};

bool checkVar (Cursor& in, int depth)
{
    std::int64_t numBytes = 0;

    if (! in.readCompressedInt (numBytes))
        return false;

    if (numBytes <= 0)
        return true;   // a void value: nothing follows

    std::uint8_t marker = 0;

    if (! in.readByte (marker))
        return false;

    // The stored length includes the marker byte; it is at least 1 here, so this cannot wrap.
    const auto payload = static_cast<size_t> (numBytes - 1);

    // Numbers advance by the width of their type and ignore payload, because JUCE's reader does
    // the same and the two have to stay in step.
    switch (marker)
    {
        case intMarker:         return in.skip (4);
        case int64Marker:       return in.skip (8);
        case doubleMarker:      return in.skip (8);
        case boolTrueMarker:
        case boolFalseMarker:   return true;

        case arrayMarker:
        {
            std::int64_t count = 0;

            if (depth >= maxNestingDepth || ! in.readCount (count))
                return false;

            for (std::int64_t i = 0; i < count; ++i)
                if (! checkVar (in, depth + 1))
                    return false;

            return true;
        }

        case stringMarker:
        case binaryMarker:
        default:                return in.skip (payload);
    }
}

bool checkTree (Cursor& in, int depth)
{
    // Trees and arrays share this depth: the root is 0, its property values and children are 1,
    // and a tree at 32 is refused.
    if (depth >= maxNestingDepth)
        return false;

    size_t typeLength = 0;

    // JUCE writes an invalid tree with an empty type name, so that form is refused at every level.
    if (! in.readString (typeLength) || typeLength == 0)
        return false;

    std::int64_t numProperties = 0;

    if (! in.readCount (numProperties))
        return false;

    for (std::int64_t i = 0; i < numProperties; ++i)
    {
        size_t nameLength = 0;

        if (! in.readString (nameLength) || nameLength == 0 || ! checkVar (in, depth + 1))
            return false;
    }

    std::int64_t numChildren = 0;

    if (! in.readCount (numChildren))
        return false;

    for (std::int64_t i = 0; i < numChildren; ++i)
        if (! checkTree (in, depth + 1))
            return false;

    return true;
}
} // namespace

bool isReadableBinaryValueTree (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return false;

    Cursor in (static_cast<const std::uint8_t*> (data), size);
    return checkTree (in, 0);
}
