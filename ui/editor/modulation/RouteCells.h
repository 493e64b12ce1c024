#pragma once

#include "parameters/ParameterPointerTables.h"

#include <string_view>

namespace tavo::ui
{
// The matrix routes' fields read through the processor's kept value cells, with no lookup by
// identifier: for the steps that walk every route on the editor's timer. A field is named by its
// stem ("modDst"); a route by its number 1..48. A cell the layout lacks reads as the fallback.
class RouteCells
{
public:
    explicit RouteCells (const ParameterPointerTables& pointerTables) noexcept : tables (pointerTables) {}

    static constexpr size_t field (std::string_view stem)
    {
        for (size_t i = 0; i < ParameterPointerTables::routeStems.size(); ++i)
            if (std::string_view (ParameterPointerTables::routeStems[i]) == stem)
                return i;
        return ParameterPointerTables::routeStems.size();
    }

    float value (size_t fieldIndex, int route, float fallback = 0.0f) const noexcept;

    // The route's source (or via): 58 while its Movement flag is on, else the source choice
    // rounded and clamped to 0..57.
    int sourceIndex (int route, bool via) const noexcept;

private:
    const ParameterPointerTables& tables;
};

inline constexpr auto routeOnField = RouteCells::field ("modOn"), routeDestinationField = RouteCells::field ("modDst"),
                      routeAmountField = RouteCells::field ("modAmount"), routeMinimumField = RouteCells::field ("modMin"),
                      routeMaximumField = RouteCells::field ("modMax");
static_assert (routeMaximumField < ParameterPointerTables::routeStems.size());

// The route that already moves the destination, as findRouteForDestination finds it by name.
int findRouteForDestination (const RouteCells&, int destination, int source);
} // namespace tavo::ui
