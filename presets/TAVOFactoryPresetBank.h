#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <memory>
#include <vector>

// One factory preset's compressed state tree (a zlib stream of a binary "PARAMS" tree). Exactly one
// source is filled: the stream inside the embedded bank resource, or a block the generator made.
struct FactoryPresetEntry
{
    juce::MemoryBlock generatedData;
    const std::uint8_t* embeddedData = nullptr;
    std::uint64_t embeddedSize = 0;
};

// The factory library in memory: four index-aligned lists in host program order. Shared read-only
// by every processor once loaded.
struct TAVOFactoryPresetBank
{
    std::vector<FactoryPresetEntry> entries;
    std::vector<juce::String> names;
    std::vector<juce::String> categories;       // levels joined by " > "
    std::vector<bool> complexFlags;

    int size() const noexcept { return static_cast<int> (entries.size()); }
    void reserve (size_t count);
};

// The state tree of entry index: the embedded stream when there is one, else the generated block,
// inflated and read as one binary value tree. An invalid tree for a missing bank, an index out of
// range, an entry without bytes, bytes that do not decode, or a tree that is not a "PARAMS" state.
juce::ValueTree decodeFactoryPresetState (const TAVOFactoryPresetBank* bank, int index);

// The same decoding for one zlib stream.
juce::ValueTree decodeCompressedPresetTree (const void* data, size_t size);

// The compressed form of a state tree: its binary value-tree form through deflate level 1 with
// a 15-bit window and the zlib header and trailer.
juce::MemoryBlock compressPresetTree (const juce::ValueTree& tree);
