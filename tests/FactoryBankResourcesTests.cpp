/*
 * Checks the lookups that turn a resource name into embedded bytes, a size and an original file
 * name. The resources table gives the expected answer for each name, and the tests walk it through
 * both lookup functions. Two tests build altered names whose 31-based hash equals a real one,
 * which pins down that the byte lookup goes by hash while the file name lookup goes by text. The
 * last test takes its names from the pictures table and reads PNG headers out of the bytes found.
 */
#include "presets/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
struct ResourceRow
{
    const char* name;
    const char* originalFilename;
    // Holds the address of the BinaryData variable, not its value, so filling this table never
    // reads a variable that may not be initialised yet; the tests dereference it when they run.
    const char* const* pointer;
    const int* size;
};

// Keep the rows in the order of BinaryData's own lists: the first test compares them index by
// index.
const ResourceRow resources[] = {
    { "tavo_factory_bank_bin", "tavo_factory_bank.bin", &BinaryData::tavo_factory_bank_bin, &BinaryData::tavo_factory_bank_binSize },
    { "background_png",        "background.png",        &BinaryData::background_png,        &BinaryData::background_pngSize },
    { "tavologo_2_png",        "tavologo_2.png",        &BinaryData::tavologo_2_png,        &BinaryData::tavologo_2_pngSize },
    { "logonew_png",           "logo-new.png",          &BinaryData::logonew_png,           &BinaryData::logonew_pngSize },
    { "morvek_mark_png",       "morvek_mark.png",       &BinaryData::morvek_mark_png,       &BinaryData::morvek_mark_pngSize },
    { "logo_light_png",        "logo_light.png",        &BinaryData::logo_light_png,        &BinaryData::logo_light_pngSize },
};

// The lookup rule: hash * 31 plus each byte as a signed 8-bit value, modulo 2^32.
std::uint32_t hash31 (const std::string& name)
{
    // Unsigned, so overflow wraps instead of being undefined. "ab" gives 31 * 97 + 98 = 3105, and
    // a byte of 0x80 adds -128 whether or not plain char is signed.
    std::uint32_t hash = 0;

    for (const char c : name)
        hash = 31u * hash + static_cast<std::uint32_t> (static_cast<std::int32_t> (static_cast<signed char> (c)));

    return hash;
}

// A different name with the same hash: raise the second-to-last byte by one and lower the last by 31.
std::string collidingName (std::string name)
{
    // The second-to-last byte weighs 31 and the last weighs 1, so +1 and -31 cancel:
    // "background_png" becomes "background_poH". The name needs at least two characters.
    name[name.size() - 2] = static_cast<char> (name[name.size() - 2] + 1);
    name[name.size() - 1] = static_cast<char> (name[name.size() - 1] - 31);
    return name;
}

std::uint32_t bigEndian32 (const char* bytes)
{
    // Read as unsigned, or a byte of 0x80 and up would be sign-extended over the higher bytes. The
    // bytes 00 00 06 00 give 0x600 = 1536.
    const auto* b = reinterpret_cast<const unsigned char*> (bytes);
    return (std::uint32_t (b[0]) << 24) | (std::uint32_t (b[1]) << 16) | (std::uint32_t (b[2]) << 8) | std::uint32_t (b[3]);
}

struct PictureRow
{
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    int colourType;   // PNG: 2 RGB, 6 RGBA
};

// The bank has no row because it is not a picture. Rows are looked up by name, so their order is
// free.
const PictureRow pictures[] = {
    { "background_png",  1536, 1024, 2 },
    { "tavologo_2_png",   946,  294, 6 },
    { "logonew_png",     1280,  720, 6 },
    { "morvek_mark_png",  510,  480, 6 },
    { "logo_light_png",  1536, 1024, 6 },
};
} // namespace

TEST (FactoryBankResources, NameListsHoldTheSixResourcesInOrder)
{
    // Stops the test here on a wrong count, because the loop below would otherwise index past the
    // end of a shorter list.
    ASSERT_EQ (BinaryData::namedResourceListSize, 6);

    for (int i = 0; i < 6; ++i)
    {
        EXPECT_STREQ (BinaryData::namedResourceList[i], resources[i].name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], resources[i].originalFilename);
    }
}

TEST (FactoryBankResources, EveryNameFindsItsOwnBytesAndSize)
{
    for (const auto& r : resources)
    {
        // Starts at a value no lookup should leave behind, so a size that was never written shows
        // up as a failure.
        int size = -1;
        // Compares addresses, not contents: the lookup must hand back the embedded array itself.
        EXPECT_EQ (BinaryData::getNamedResource (r.name, size), *r.pointer) << r.name;
        EXPECT_EQ (size, *r.size) << r.name;
        EXPECT_GT (size, 0) << r.name;
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (r.name), r.originalFilename);
    }
}

TEST (FactoryBankResources, EveryResourceIsFollowedByAZeroByteItsSizeDoesNotCount)
{
    for (const auto& r : resources)
        EXPECT_EQ ((*r.pointer)[*r.size], 0) << r.name;
}

TEST (FactoryBankResources, TheOriginalFileNameIsNoResourceName)
{
    // The dot and the underscore differ by 49 at a position weighing 31^3 = 29791, so the two
    // names hash 1459759 apart and the file name misses the resource.
    int size = -1;
    EXPECT_EQ (BinaryData::getNamedResource ("logo_light.png", size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename ("logo_light_png"), "logo_light.png");
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("logo_light.png"), nullptr);
}

TEST (FactoryBankResources, NullAndEmptyNamesFindNothing)
{
    int size = -1;
    EXPECT_EQ (BinaryData::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);

    // Set back to -1, or the 0 left by the null lookup would satisfy the next check by itself.
    size = -1;
    EXPECT_EQ (BinaryData::getNamedResource ("", size), nullptr);
    EXPECT_EQ (size, 0);

    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (nullptr), nullptr);
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (""), nullptr);
}

TEST (FactoryBankResources, TheHashAloneSelectsTheResource)
{
    for (const auto& r : resources)
    {
        const auto alias = collidingName (r.name);
        ASSERT_NE (alias, r.name);
        ASSERT_EQ (hash31 (alias), hash31 (r.name));

        int size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (alias.c_str(), size), *r.pointer) << alias;
        EXPECT_EQ (size, *r.size);
        // The same alias that found the bytes finds no file name, as this lookup needs the full
        // text to match.
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (alias.c_str()), nullptr);
    }
}

TEST (FactoryBankResources, BytesFrom0x80UpCountAsNegativeInTheHash)
{
    // Raising the second-to-last byte by 4 adds 124; a last byte raised by 132 (to 0x80 or more)
    // subtracts 124 only when it counts as a signed byte (132 - 256 = -124).
    for (const auto& r : resources)
    {
        std::string alias (r.name);
        alias[alias.size() - 2] = static_cast<char> (alias[alias.size() - 2] + 4);
        // For a name ending in "ng", 'n' (110) becomes 114 and 'g' (103) becomes 235, which counts
        // as -21: +124 and -124 cancel. Counted as unsigned, the hash would come out 256 higher
        // and the lookup would miss.
        alias[alias.size() - 1] = static_cast<char> (static_cast<unsigned char> (alias[alias.size() - 1]) + 132);
        ASSERT_GE (static_cast<unsigned char> (alias.back()), 0x80);

        int size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (alias.c_str(), size), *r.pointer) << r.name;
        EXPECT_EQ (size, *r.size);
    }
}

TEST (FactoryBankResources, PicturesArePngsOfTheirSizesAndPixelFormats)
{
    static const unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

    for (const auto& p : pictures)
    {
        int size = 0;
        const char* bytes = BinaryData::getNamedResource (p.name, size);
        ASSERT_NE (bytes, nullptr) << p.name;
        // 33 bytes are the 8-byte signature plus the whole IHDR chunk (length 4, type 4, data 13,
        // checksum 4), so the reads below, up to offset 25, stay inside the resource.
        ASSERT_GT (size, 33) << p.name;

        EXPECT_EQ (std::memcmp (bytes, signature, 8), 0) << p.name;
        // The chunk's length takes offsets 8 to 11, its type 12 to 15, then come width at 16,
        // height at 20, bit depth at 24 and colour type at 25.
        EXPECT_EQ (std::memcmp (bytes + 12, "IHDR", 4), 0) << p.name;
        EXPECT_EQ (bigEndian32 (bytes + 16), p.width) << p.name;
        EXPECT_EQ (bigEndian32 (bytes + 20), p.height) << p.name;
        EXPECT_EQ (static_cast<unsigned char> (bytes[24]), 8) << p.name << ": bit depth";
        EXPECT_EQ (static_cast<unsigned char> (bytes[25]), p.colourType) << p.name << ": colour type";
    }
}
