#pragma once

#include "parameters/RealtimeParameterCache.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

// The value cells of a fixed list of parameters, looked up in a cache on the first read from it
// and kept (the cache outlives its readers and never changes its cells), with the reads of
// BlockParameterReader on them: the plain value, or the caller's fallback when the layout lacks
// the parameter or holds a value that is not a number.
template <size_t N>
class ResolvedParameterCells
{
public:
    // identifiers[n] names cell n; the lookups run only when the cache is not the last one.
    void resolve (const RealtimeParameterCache& cache, const std::array<RealtimeParameterId, N>& identifiers) noexcept
    {
        if (resolvedFrom == &cache)
            return;
        for (size_t n = 0; n < N; ++n)
            cells[n] = cache.findRawValue (identifiers[n]);
        resolvedFrom = &cache;
    }

    // The same, from a table of identifiers held by address.
    void resolve (const RealtimeParameterCache& cache, const std::array<const RealtimeParameterId*, N>& identifiers) noexcept
    {
        if (resolvedFrom == &cache)
            return;
        for (size_t n = 0; n < N; ++n)
            cells[n] = cache.findRawValue (*identifiers[n]);
        resolvedFrom = &cache;
    }

    const std::atomic<float>* cell (size_t n) const noexcept { return cells[n]; }

    float value (size_t n, float fallback) const noexcept
    {
        if (const auto* raw = cells[n])
        {
            const float v = raw->load (std::memory_order_relaxed);
            return std::isfinite (v) ? v : fallback;
        }
        return fallback;
    }

    bool flag (size_t n, bool fallback) const noexcept { return value (n, fallback ? 1.0f : 0.0f) > 0.5f; }

    // A present value held to the stage's range; a missing one is the stage's fallback as it is.
    float clamped (size_t n, float low, float high, float fallback) const noexcept
    {
        if (const auto* raw = cells[n])
        {
            const float v = raw->load (std::memory_order_relaxed);
            return std::isfinite (v) ? std::clamp (v, low, high) : fallback;
        }
        return fallback;
    }

    // A choice index, rounded and held to low..high.
    int roundedChoice (size_t n, int fallback, int low, int high) const noexcept
    {
        const float v = value (n, (float) fallback);
        return std::clamp ((int) std::lround (std::clamp (v, -1000.0f, 1000.0f)), low, high);
    }

    // A choice index, truncated.
    int truncatedChoice (size_t n, int fallback) const noexcept
    {
        return (int) std::clamp (value (n, (float) fallback), -1.0f, 1000.0f);
    }

private:
    const RealtimeParameterCache* resolvedFrom = nullptr;
    std::array<std::atomic<float>*, N> cells {};
};
