/*
 * Writes and reads the block values under a sequence counter that needs a single writer, since it
 * is raised by a plain load and store. A write makes the counter odd, stores the values, then
 * makes it even; read compares the counter before and after its copy. Only publish sets the valid
 * flag, and both clears drop it before touching the values.
 */
#include "engine/matrix/ModulationSnapshot.h"

void ModulationSnapshot::publish (const Values& v) noexcept
{
    const auto s = sequence.load (std::memory_order_relaxed);
    sequence.store (s + 1, std::memory_order_relaxed);
    // Keeps the value stores below from being seen ahead of the odd count: a reader that picks one
    // up finds the counter changed, say 4 before and 5 or 6 after, and rejects its copy.
    std::atomic_thread_fence (std::memory_order_release);

    store (current, v.current);
    store (publishedLow, v.publishedLow);
    store (publishedHigh, v.publishedHigh);
    store (macroCurrent, v.macroCurrent);
    store (macroLow, v.macroLow);
    store (macroHigh, v.macroHigh);
    store (sources, v.sources);

    sequence.store (s + 2, std::memory_order_release);
    valid.store (1, std::memory_order_release);
}

void ModulationSnapshot::fill (float currentValue, float low, float high) noexcept
{
    const auto s = sequence.load (std::memory_order_relaxed);
    sequence.store (s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    for (size_t i = 0; i < current.size(); ++i)
    {
        current[i].store (currentValue, std::memory_order_relaxed);
        publishedLow[i].store (low, std::memory_order_relaxed);
        publishedHigh[i].store (high, std::memory_order_relaxed);
    }
    for (size_t i = 0; i < macroCurrent.size(); ++i)
    {
        macroCurrent[i].store (currentValue, std::memory_order_relaxed);
        macroLow[i].store (low, std::memory_order_relaxed);
        macroHigh[i].store (high, std::memory_order_relaxed);
    }
    for (auto& s0 : sources)
        s0.store (0.0f, std::memory_order_relaxed);
    sequence.store (s + 2, std::memory_order_release);
}

void ModulationSnapshot::clearForNewRate() noexcept
{
    valid.store (0, std::memory_order_release);
    fill (0.0f, 0.0f, 1.0f);
}

void ModulationSnapshot::clearForTransportStart() noexcept
{
    valid.store (0, std::memory_order_release);

    // Under the sequence like every other write, so a reader already past the valid flag notices.
    const auto s = sequence.load (std::memory_order_relaxed);
    sequence.store (s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    // Current values and ranges stay as last written, so slotValue, which does not check the flag,
    // still returns them.
    for (auto& source : sources)
        source.store (0.0f, std::memory_order_relaxed);
    sequence.store (s + 2, std::memory_order_release);
}

float ModulationSnapshot::destinationValue (int destination) const noexcept
{
    const int slot = modulationSlotOfDestination (destination);
    return slot >= 0 ? slotValue (slot) : 0.0f;
}

bool ModulationSnapshot::read (Values& v) const noexcept
{
    if (! isValid())
        return false;
    const auto before = sequence.load (std::memory_order_acquire);
    if ((before & 1u) != 0)
        return false;

    load (v.current, current);
    load (v.publishedLow, publishedLow);
    load (v.publishedHigh, publishedHigh);
    load (v.macroCurrent, macroCurrent);
    load (v.macroLow, macroLow);
    load (v.macroHigh, macroHigh);
    load (v.sources, sources);

    // Keeps the relaxed loads above ahead of the second look at the counter. If that differs, v is
    // already overwritten and may mix two blocks, so the caller must discard it.
    std::atomic_thread_fence (std::memory_order_acquire);
    return sequence.load (std::memory_order_relaxed) == before;
}
