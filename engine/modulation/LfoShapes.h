#pragma once

#include <array>

// What one LFO shape evaluation sees: the phase fraction and its derived forms, the running phase
// and the oscillator's random pair and custom table.
struct LfoShapeInput
{
    float p = 0.0f;                 // phase fraction, 0 to just below 1 (start phase included)
    float u = 0.0f;                 // 2 pi p
    float s = -1.0f;                // 2 p - 1
    double runningPhase = 0.0;      // radians, start phase not added
    float randomPrevious = 0.0f;
    float randomNext = 0.0f;
    const float* customTable = nullptr;   // 1025 bipolar points
};

using LfoShapeFunction = float (*) (const LfoShapeInput&) noexcept;

struct LfoShapeRow
{
    const char* name;
    LfoShapeFunction evaluate;
};

constexpr int numLfoShapes = 54;
constexpr int lfoCustomShapeIndex = 22;
constexpr int lfoCustomTableSize = 1025;

// The 54 shapes in index order, one row each.
extern const std::array<LfoShapeRow, numLfoShapes> lfoShapeTable;

// The shape's value in -1 to 1; an index outside the table plays "Sine".
float evaluateLfoShape (int shapeIndex, const LfoShapeInput&) noexcept;

// The input for a phase fraction, everything else as given.
LfoShapeInput makeLfoShapeInput (float phaseFraction, double runningPhase, float randomPrevious, float randomNext,
                                 const float* customTable) noexcept;
