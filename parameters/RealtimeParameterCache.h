#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

// Turns a 64-bit FNV-1a value into a table key; 0 marks an empty slot, so it is never a key.
constexpr std::uint64_t realtimeParameterKeyFromHash (std::uint64_t hash) noexcept
{
    return hash >= 2 ? hash : 1;
}

// FNV-1a over the identifier's UTF-8 bytes, with this product's own offset basis (not the
// customary 0xCBF29CE484222325): saved keys and probe figures depend on it.
constexpr std::uint64_t realtimeParameterKey (std::string_view identifier) noexcept
{
    std::uint64_t hash = 0x14650FB0739D0383ull;
    for (const char c : identifier)
        hash = (hash ^ static_cast<std::uint8_t> (c)) * 0x100000001B3ull;
    return realtimeParameterKeyFromHash (hash);
}

// An identifier with its key. Declared constexpr for a fixed identifier, the key is computed by
// the compiler and the audio thread never hashes text; built from a run-time name, the key is
// hashed on the spot.
struct RealtimeParameterId
{
    constexpr RealtimeParameterId (const char* identifier) noexcept
        : key (realtimeParameterKey (identifier)), text (identifier) {}

    constexpr RealtimeParameterId (std::uint64_t precomputedKey, const char* identifier) noexcept
        : key (precomputedKey), text (identifier) {}

    std::uint64_t key;
    const char* text;   // zero-terminated UTF-8, for the parameter state's own lookup on a miss
};

// Open-addressing table from identifier keys to the parameter state's value cells and parameter
// objects, so the audio thread finds any parameter without comparing strings, allocating or
// locking. Written once while the processor is constructed; read-only afterwards, so readers on
// any thread use plain loads.
class RealtimeParameterCache
{
public:
    static constexpr int numSlots = 2048;
    static constexpr std::uint64_t slotMask = numSlots - 1;

    static constexpr int homeSlot (std::uint64_t key) noexcept { return static_cast<int> (key & slotMask); }

    explicit RealtimeParameterCache (const juce::AudioProcessorValueTreeState& stateToServe) noexcept
        : state (stateToServe) {}

    // Fills the table from the parameter state's children in their tree order.
    void build();

    // Places one entry by the probe rule; an equal key takes over its slot. False when all slots
    // are taken by other keys, in which case lookups of this key fall back to the parameter state.
    bool insert (std::uint64_t key, std::atomic<float>* rawValue, juce::RangedAudioParameter* parameter) noexcept;

    std::atomic<float>* findRawValue (const RealtimeParameterId& id) const noexcept;
    juce::RangedAudioParameter* findParameter (const RealtimeParameterId& id) const noexcept;

    // Slot holding the key, or -1 on a miss; probes counts the slots examined.
    int findSlot (std::uint64_t key, int* probes = nullptr) const noexcept;

    bool isReady() const noexcept { return realtimeCacheReady; }

    // Parallel arrays: slot s of each describes the same parameter. Key 0 marks an empty slot.
    std::array<std::uint64_t, numSlots> realtimeParameterKeys {};
    std::array<std::atomic<float>*, numSlots> realtimeRawValues {};
    std::array<juce::RangedAudioParameter*, numSlots> realtimeParameters {};
    bool realtimeCacheReady = false;

private:
    const juce::AudioProcessorValueTreeState& state;
};
