#pragma once

#include <algorithm>

// How a route's range limits a destination: the value moved from the base b by sum, limited to
// [low, high] in the direction of the movement only, so a base already beyond the range is never
// pulled against that direction. Values are normalised 0..1; a NaN lands on 0. Shared by the
// matrix and the editor, which must agree on what a route really does.
inline float limitToRange (float b, float sum, float low, float high) noexcept
{
    const float t = std::min (1.0f, std::max (0.0f, b + sum));
    if (t > b)
        return std::max (b, std::min (high, t));
    if (t < b)
        return std::min (b, std::max (low, t));
    return b;
}
