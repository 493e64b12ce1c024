#pragma once

#include "core/TableHandover.h"

#include <cmath>

// A drawn shape of N points in 0 to 1 that the message thread edits and the audio thread plays:
// the message thread's copy (what the editor and the state code read) and the lock-free
// hand-over to the audio thread, whose version counts every change.
template <std::size_t N>
class SharedShape
{
public:
    using Table = std::array<float, N>;

    SharedShape (const Table& initial, int32_t initialVersion) noexcept
        : current (limited (initial)), handover (current, initialVersion)
    {
    }

    // Message thread: the shape as last set.
    const Table& values() const noexcept { return current; }

    // Message thread: takes the new shape, each point limited to 0 to 1 (a non-finite point
    // becomes 0, so nothing can carry NaN into the audio), hands it to the audio thread and
    // raises the version.
    void set (const Table& newValues) noexcept
    {
        current = limited (newValues);
        handover.publish ([this] (Table& t) { t = current; });
    }

    int32_t getVersion() const noexcept { return handover.getVersion(); }

    // Audio thread: see TableHandover::takeIfChanged.
    const Table* takeIfChanged (int32_t& appliedVersion, bool force = false) noexcept
    {
        return handover.takeIfChanged (appliedVersion, force);
    }

    static float toUnitRange (float v) noexcept
    {
        return std::isfinite (v) ? (v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) : 0.0f;
    }

private:
    static Table limited (const Table& t) noexcept
    {
        Table out;
        for (std::size_t i = 0; i < N; ++i)
            out[i] = toUnitRange (t[i]);
        return out;
    }

    Table current;
    TableHandover<N> handover;
};
