#pragma once

namespace kelo::ui
{
// The value (-1..1) of LFO shape k (0..53, as the shape list numbers them) at a phase 0..1, as
// the previews draw it. A negative k draws shape 0; k above 53 gives 0. Only shape 22 ("Custom")
// reads the table: 1025 values 0..1 (a null table reads as one sine cycle).
float evaluateLfoPreviewShape (int shape, const float* table, float phase) noexcept;

// log1p (9 x) / log1p (9): 0..1 onto 0..1 with a fast rise.
float lfoLogCurve (float x) noexcept;
} // namespace kelo::ui
