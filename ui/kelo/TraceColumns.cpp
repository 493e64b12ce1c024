/*
 * Thins a dense trace to the points that matter to its drawn shape: where points outnumber device
 * pixel columns, each occupied column keeps its first, lowest, highest and last point, and
 * otherwise every index is kept.
 */
#include "ui/kelo/TraceColumns.h"

#include <algorithm>
#include <cmath>

namespace kelo::ui::TraceColumns
{
namespace
{
long columnOf (int i, int count, float x0, float width, float pixelScale)
{
    const auto x = count > 1 ? x0 + (float) i / (float) (count - 1) * width : x0;
    // floor keeps columns one pixel wide left of 0 too: -0.5 belongs to column -1, where a bare
    // cast would give 0.
    return (long) std::floor ((double) x * (double) pixelScale);
}
} // namespace

bool isDense (int count, float x0, float width, float pixelScale)
{
    if (count < 2 || ! (width > 0.0f))
        return false;
    return (long) count > columnOf (count - 1, count, x0, width, pixelScale) - columnOf (0, count, x0, width, pixelScale) + 1;
}

void keepExtremes (const float* values, int count, float x0, float width, float pixelScale, std::vector<int>& kept)
{
    kept.clear();
    if (values == nullptr || count <= 0)
        return;

    const auto columnOf = [&] (int i) { return TraceColumns::columnOf (i, count, x0, width, pixelScale); };

    // As many points as columns or fewer: nothing to gain.
    const auto columns = columnOf (count - 1) - columnOf (0) + 1;
    if (! isDense (count, x0, width, pixelScale))
    {
        kept.reserve ((size_t) count);
        for (int i = 0; i < count; ++i)
            kept.push_back (i);
        return;
    }

    kept.reserve ((size_t) std::min<long> (4 * columns, count));
    for (int i = 0; i < count;)
    {
        const auto column = columnOf (i);
        int lowest = i, highest = i, next = i + 1;
        for (; next < count && columnOf (next) == column; ++next)
        {
            if (values[next] < values[lowest])
                lowest = next;
            if (values[next] > values[highest])
                highest = next;
        }

        // These indices never decrease, so the test against kept.back() drops repeats: a lone
        // point is kept once. The first and last points preserve the joins to the neighbouring
        // columns.
        int chosen[] { i, std::min (lowest, highest), std::max (lowest, highest), next - 1 };
        for (const auto index : chosen)
            if (kept.empty() || index > kept.back())
                kept.push_back (index);
        i = next;
    }
}
} // namespace kelo::ui::TraceColumns
