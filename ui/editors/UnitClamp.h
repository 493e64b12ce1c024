#pragma once

#include <algorithm>

namespace tavo::ui
{
// A curve or phrase value held to 0..1, as the shape editors store and draw it.
inline float clampToUnit (float v) { return std::clamp (v, 0.0f, 1.0f); }
} // namespace tavo::ui
