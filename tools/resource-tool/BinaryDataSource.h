#pragma once

#include <juce_core/juce_core.h>

// One file to embed: its resource name (the identifier code uses) and its file.
struct EmbeddedFile
{
    juce::String resourceName;
    juce::File file;
};

// The source of namespace BinaryData (declared in presets/EmbeddedResources.h): each file's bytes
// as a constant array followed by one zero byte, the pointer and size per resource, the name
// lists, and the two lookups. Fails when a file cannot be read or two names share a hash.
juce::Result writeBinaryDataSource (const juce::Array<EmbeddedFile>& files, juce::MemoryBlock& source);

// The lookup hash of a resource name: hash * 31 plus each byte taken as a signed 8-bit value,
// modulo 2^32.
juce::uint32 resourceNameHash (const char* name);
