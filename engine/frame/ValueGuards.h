#pragma once

#include <algorithm>
#include <cmath>

// Small guards the engine's stages put on values read from parameters and state. The three unit
// clamps differ only for NaN and negative zero, so each caller keeps the one it was written with.
namespace tavo::engine
{
// NaN and -0 give +0.
inline float clamp01 (float v) noexcept { return std::min (1.0f, std::max (0.0f, v)); }

// NaN and -0 pass through.
inline float unitClamped (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }

// Any non-finite value gives 0.
inline float unitOrZero (float v) noexcept { return std::isfinite (v) ? std::clamp (v, 0.0f, 1.0f) : 0.0f; }

inline float finiteOr (float v, float fallback) noexcept { return std::isfinite (v) ? v : fallback; }

// NaN gives the fallback; infinities clamp.
inline float clampOr (float value, float low, float high, float fallback) noexcept
{
    return std::isnan (value) ? fallback : std::clamp (value, low, high);
}
} // namespace tavo::engine
