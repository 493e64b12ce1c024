#pragma once

#include <array>
#include <vector>

// Which matrix routes and modulation sources a state uses, as the editor's resync reads them.
namespace tavo::ui
{
struct RouteScanInput
{
    float on = 0.0f;
    int source = 0, via = 0;
    int destination = 0;
    float amount = 0.0f;
};

struct RouteScan
{
    std::vector<int> usedSources;   // unique, in order of first appearance (source, then via)
    std::vector<int> usedRows;      // 0-based, ascending
    int firstUsedRow = -1;
    bool selectedRowInUse = false;
};

inline constexpr int scannedRouteCount = 48;

// A route is empty when it is off and has no source, via or destination; an empty route still
// counts as used when its amount is set, but adds no source.
RouteScan scanRoutes (const std::array<RouteScanInput, scannedRouteCount>& routes, int selectedRow);

// The row the matrix shows selected: the selected row while it is used, else the first used row,
// else row 0.
int rowToSelectAfterScan (const RouteScan&, int selectedRow);
} // namespace tavo::ui
