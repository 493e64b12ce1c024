#pragma once

namespace tavo::ui
{
// The arc of the pages' rotary knobs in radians: from a quarter turn to two and a half turns less
// 0.001, one full turn less 0.001 from the bottom.
inline constexpr float knobArcStart = 1.5707964f, knobArcEnd = 7.852982f;
} // namespace tavo::ui
