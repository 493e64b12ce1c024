#pragma once

#include "presets/TAVOFactoryPresetBank.h"

#include <cstdint>
#include <memory>

// The byte layout of "tavo_factory_bank.bin": little-endian integers, zero-terminated UTF-8 texts.
//   "OVAT", version 1, generator identifier, entry count,
//   then per entry: name, category, complex flag byte, 64-bit data length L, L bytes of zlib stream.
namespace FactoryBankFormat
{
    inline constexpr std::uint32_t magic = 0x5441564fu;   // the bytes "OVAT" read little-endian
    inline constexpr std::uint32_t version = 1;
    inline constexpr const char* generatorIdentifier = "factory-presets-genre-toolkit-v13-387-init-safety";
    inline constexpr std::uint32_t maxEntryCount = 1024;
    inline constexpr std::int64_t maxEntryLength = 2147483647;
} // namespace FactoryBankFormat

// Checks and indexes a bank resource without inflating anything. The entries point into data,
// which must outlive the bank. Null when any check fails, including a count other than
// expectedCount; the reader never repairs or skips an entry.
std::shared_ptr<TAVOFactoryPresetBank> readFactoryBank (const void* data, size_t size, std::uint32_t expectedCount);

// The resource bytes of a bank whose entries hold generated blocks (the build writes the embedded
// bank this way).
juce::MemoryBlock writeFactoryBank (const TAVOFactoryPresetBank& bank);
