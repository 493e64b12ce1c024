#pragma once

#include "parameters/ParameterPointerTables.h"

#include <algorithm>
#include <cmath>

// Calls targeted (destination) once for each enabled route, with the destination number it
// targets: what readModulatedParameter looks for, gathered once for many reads of one moment.
template <typename Targeted>
void forEachEnabledRouteTarget (const ParameterPointerTables& tables, Targeted&& targeted) noexcept
{
    constexpr size_t onColumn = 0;    // "modOn"
    constexpr size_t dstColumn = 5;   // "modDst"
    static_assert (ParameterPointerTables::routeStems[onColumn][3] == 'O');
    static_assert (ParameterPointerTables::routeStems[dstColumn][3] == 'D');

    for (const auto& route : tables.routeParameterValues)
    {
        const auto* on = route[onColumn];
        const auto* dst = route[dstColumn];
        if (on == nullptr || dst == nullptr || ! (on->load (std::memory_order_relaxed) > 0.5f))
            continue;
        const float destination = std::nearbyint (dst->load (std::memory_order_relaxed));
        if (std::abs (destination) < 1.0e9f)
            targeted ((int) destination);
    }
}

// The value a parameter had after the matrix in the last rendered block, for readers outside the
// render (the frame's detector settings, the timer's analysis): when the snapshot is valid and an
// enabled route targets the destination, the snapshot's normalised value converted to the
// parameter's range, else the plain value unchanged. Only whether some enabled route targets the
// destination matters, not its amount.
// snapshotValue (destination) returns the snapshot's normalised value of that destination.
template <typename SnapshotValue>
float readModulatedParameter (const juce::RangedAudioParameter* parameter, const ParameterPointerTables& tables,
                              bool snapshotValid, int destination, float plainValue, SnapshotValue&& snapshotValue) noexcept
{
    if (parameter == nullptr || ! snapshotValid)
        return plainValue;

    bool targeted = false;
    forEachEnabledRouteTarget (tables, [&] (int target) { targeted = targeted || target == destination; });
    if (! targeted)
        return plainValue;

    const float normalised = std::clamp ((float) snapshotValue (destination), 0.0f, 1.0f);
    return parameter->convertFrom0to1 (normalised);
}
