#pragma once

#include "engine/matrix/ModulationDestinationTable.h"
#include "engine/matrix/ModulationRoute.h"

#include <array>
#include <atomic>
#include <cstdint>

// The matrix's values as published at the end of each block, for readers outside the render:
// the next block's entry on the audio thread, the target-band analysis and the editor on the
// message thread. Every value is a relaxed atomic, so a reader never sees a torn float; a sequence
// counter (odd while a block is being written) lets a reader that needs one consistent block tell
// whether it got one, and skip its tick if not. Nobody waits.
class ModulationSnapshot
{
public:
    static constexpr int numMacros = 4;

    struct Values
    {
        std::array<float, numModulationSlots> current {}, publishedLow {}, publishedHigh {};
        std::array<float, numMacros> macroCurrent {}, macroLow {}, macroHigh {};
        ModulationSourceArray sources {};
    };

    // Render only: writes one block's values, then marks the snapshot valid (release).
    void publish (const Values&) noexcept;

    // Render only: the state after a reset (current 0, lows 0, highs 1, sources 0) and not valid.
    void clearForNewRate() noexcept;

    // Render only: sources cleared and not valid (release); the next block publishes again.
    void clearForTransportStart() noexcept;

    // prepareToPlay: not valid (release).
    void invalidate() noexcept { valid.store (0, std::memory_order_release); }

    bool isValid() const noexcept { return valid.load (std::memory_order_acquire) != 0; }

    // The last final value of a parameter destination on 0..1; 0 for any other destination.
    float destinationValue (int destination) const noexcept;
    float slotValue (int slot) const noexcept { return current[(size_t) slot].load (std::memory_order_relaxed); }
    float sourceValue (int source) const noexcept { return sources[(size_t) source].load (std::memory_order_relaxed); }
    // The live value of macro m (0 to 3), as the last block left it.
    float macroValue (int m) const noexcept { return macroCurrent[(size_t) m].load (std::memory_order_relaxed); }

    // Any thread: copies one consistent block; false (and the copy unchanged in meaning) when the
    // render was writing or wrote meanwhile, or when the snapshot is not valid.
    bool read (Values&) const noexcept;

private:
    template <size_t N>
    static void store (std::array<std::atomic<float>, N>& to, const std::array<float, N>& from) noexcept
    {
        for (size_t i = 0; i < N; ++i)
            to[i].store (from[i], std::memory_order_relaxed);
    }

    template <size_t N>
    static void load (std::array<float, N>& to, const std::array<std::atomic<float>, N>& from) noexcept
    {
        for (size_t i = 0; i < N; ++i)
            to[i] = from[i].load (std::memory_order_relaxed);
    }

    void fill (float currentValue, float low, float high) noexcept;

    std::array<std::atomic<float>, numModulationSlots> current {}, publishedLow {}, publishedHigh {};
    std::array<std::atomic<float>, numMacros> macroCurrent {}, macroLow {}, macroHigh {};
    std::array<std::atomic<float>, numModulationSources> sources {};
    std::atomic<std::uint32_t> sequence { 0 };
    std::atomic<std::uint8_t> valid { 0 };
};
