/*
 * Reads matrix route fields from the kept value cells and searches them for the route that moves a
 * destination. The search passes a small adaptor to the shared findRouteForDestinationIn, which
 * sets the rules for ties and sources, and each field it asks for goes through the range and null
 * checks of value().
 */
#include "ui/editor/modulation/RouteCells.h"

#include "parameters/ModulationChoiceLists.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/RouteAccess.h"

namespace tavo::ui
{
float RouteCells::value (size_t fieldIndex, int route, float fallback) const noexcept
{
    // field() gives routeStems.size() for an unknown stem, which ends here as the fallback. Routes
    // count from 1, table rows from 0.
    if (route < 1 || route > ParameterPointerTables::numRoutes || fieldIndex >= ParameterPointerTables::routeStems.size())
        return fallback;
    const auto* cell = tables.routeParameterValues[(size_t) route - 1][fieldIndex];
    return cell != nullptr ? cell->load (std::memory_order_relaxed) : fallback;
}

int RouteCells::sourceIndex (int route, bool via) const noexcept
{
    static constexpr auto choiceFields = std::array { field ("modSrc"), field ("modVia") };
    static constexpr auto movementFields = std::array { field ("modSrcMovement"), field ("modViaMovement") };
    // Cells hold floats, so 6.6 becomes choice 7 before the clamp.
    const auto choice = juce::jlimit (0, numModulationSourceChoices - 1,
                                      roundHalfAwayFromZero (value (choiceFields[via ? 1 : 0], route)));
    return routeSourceNumber (value (movementFields[via ? 1 : 0], route), choice);
}

int findRouteForDestination (const RouteCells& cells, int destination, int source)
{
    struct ByCell
    {
        const RouteCells& cells;
        bool on (int route) const { return cells.value (routeOnField, route) > 0.5f; }
        int destination (int route) const { return (int) cells.value (routeDestinationField, route); }
        int source (int route) const { return cells.sourceIndex (route, false); }
        float amount (int route) const { return cells.value (routeAmountField, route); }
    };
    return findRouteForDestinationIn (ByCell { cells }, destination, source);
}
} // namespace tavo::ui
