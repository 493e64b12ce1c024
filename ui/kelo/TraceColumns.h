#pragma once

#include <vector>

namespace kelo::ui
{
// A trace through more points than its display has pixel columns strokes nearly the same pixels
// through far fewer of them: in every column, its first, lowest, highest and last point, in their
// order. The points are evenly spaced, point i at x0 + i / (count - 1) * width; pixelScale is the
// context's physical pixels per unit, so a column is one physical pixel wide.
namespace TraceColumns
{
    // True when there are more points than the columns they span, at least two of them over a
    // positive width.
    bool isDense (int count, float x0, float width, float pixelScale);

    // Clears `kept` and writes the indices to stroke through, ascending. Keeps every index when the
    // points are no denser than the columns, or for fewer than two points.
    void keepExtremes (const float* values, int count, float x0, float width, float pixelScale, std::vector<int>& kept);
}
} // namespace kelo::ui
