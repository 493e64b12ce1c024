/*
 * Shapes, transforms and patterns here are tables of plain function pointers, so the editor can
 * pick one by row or id and call it without knowing the rest. Shape functions take a phase within
 * one pass, pattern functions a position in the whole phrase, and transforms take a finished
 * phrase and return a new one. The lookups by id share findShape and each supplies its own
 * fallback when it yields null. All of it is stateless, so calls may come in any order.
 */
#include "ui/editors/MovementShapes.h"

#include "ui/editors/UnitClamp.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
// Truncation drops the whole part, so the result stays in 0..1 (1 excluded) only for y of zero or
// more; the callers here pass multiples of a phase. At a whole number it falls back to 0, so frac
// (2.0) is 0.
float frac (float y) { return y - std::trunc (y); }

float sine (float x) { return 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * x); }

// The pointer refers to the static table and so stays valid. Null means an unknown id, which the
// callers must test before use.
const MovementShapeInfo* findShape (const juce::String& shapeId)
{
    for (const auto& s : movementShapeLibrary)
        if (shapeId == s.id)
            return &s;
    return nullptr;
}

// Two passes of a five-point weighted mean (1, 2, 3, 2, 1 over 9). The weights add up to one, so a
// flat phrase keeps its level, while a second pass spreads an edge over four points either side.
MovementPhrase smooth (const MovementPhrase& v)
{
    constexpr int n = movementPhrasePoints;
    auto pass = [] (const MovementPhrase& in)
    {
        MovementPhrase out {};
        for (int k = 0; k < n; ++k)
        {
            // Wraps around the loop so that the first and last points smooth into each other. C++
            // keeps the sign of the dividend in %, hence the added n: -2 becomes 1023.
            auto at = [&in] (int i) { return in[(size_t) ((i % n + n) % n)]; };
            out[(size_t) k] = (at (k - 2) + 2.0f * at (k - 1) + 3.0f * in[(size_t) k] + 2.0f * at (k + 1) + at (k + 2)) / 9.0f;
        }
        return out;
    };
    return pass (pass (v));
}

MovementPhrase invert (const MovementPhrase& v)
{
    MovementPhrase out {};
    for (size_t k = 0; k < v.size(); ++k)
        out[k] = 1.0f - v[k];
    return out;
}

MovementPhrase reverse (const MovementPhrase& v)
{
    MovementPhrase out {};
    std::reverse_copy (v.begin(), v.end(), out.begin());
    return out;
}

MovementPhrase normalise (const MovementPhrase& v)
{
    const auto [lo, hi] = std::minmax_element (v.begin(), v.end());
    MovementPhrase out {};
    // A nearly flat phrase has no range to stretch; dividing by it would blow up rounding noise or
    // give NaN, so it becomes the 0.5 centre line instead.
    const float range = *hi - *lo;
    for (size_t k = 0; k < v.size(); ++k)
        out[k] = range < 0.0001f ? 0.5f : (v[k] - *lo) / range;
    return out;
}

// Eight levels mean seven intervals, hence the 7: 0.3 gives 2.1, rounds to 2 and comes out as 2/7.
// The centre 0.5 gives 3.5, which rounds up to 4/7.
MovementPhrase eightSteps (const MovementPhrase& v)
{
    MovementPhrase out {};
    for (size_t k = 0; k < v.size(); ++k)
        out[k] = std::round (7.0f * v[k]) / 7.0f;
    return out;
}
} // namespace

const std::array<MovementShapeInfo, 16> movementShapeLibrary { {
    { "sine", "Sine", "SINE",
      sine },
    { "triangle", "Triangle", "TRI",
      [] (float x) { return 1.0f - std::abs (2.0f * x - 1.0f); } },
    { "sawUp", "Saw Up", "SAW UP",
      [] (float x) { return x; } },
    { "square", "Square", "SQR",
      [] (float x) { return x < 0.5f ? 1.0f : 0.0f; } },
    { "bounce2", "Bounce 2", "BNC 2",
      [] (float x) { return 1.0f - std::abs (2.0f * frac (2.0f * x) - 1.0f); } },
    { "bounce", "Bounce 3", "BNC 3",
      [] (float x) { return 1.0f - std::abs (2.0f * frac (3.0f * x) - 1.0f); } },
    { "halfCurve", "Half Curve", "HALF",
      [] (float x) { return std::sin (juce::MathConstants<float>::pi * x); } },
    { "pulse", "Pulse", "PULSE",
      [] (float x) { return x > 0.16f && x < 0.34f ? 1.0f : 0.0f; } },
    { "rampHold", "Ramp Hold", "RAMP",
      [] (float x) { return x < 0.55f ? x / 0.55f : 1.0f; } },
    { "stairs", "Stairs", "STAIR",
      [] (float x) { return std::floor (4.0f * x) / 3.0f; } },
    { "stepRamp", "Step Ramp", "STEP",
      [] (float x) { return clampToUnit (0.15f + 0.85f * std::floor (5.0f * x) * 0.25f); } },
    { "trill", "Trill", "TRILL",
      [] (float x) { return 1.0f - std::pow (frac (6.0f * x), 0.38f); } },
    { "gateFlicker", "Gate Flicker", "FLICK",
      [] (float x)
      {
          // Eight gates per pass, each decaying linearly to silence within the first 22% of its
          // slot, under a level that climbs with x. At x = 0.5 a gate just opens: f is 0, g is 1
          // and the value 0.675.
          const float f = frac (8.0f * x);
          const float g = f < 0.22f ? 1.0f - f / 0.22f : 0.0f;
          return clampToUnit ((0.35f + 0.65f * x) * g);
      } },
    { "sharkUp", "Shark", "SHARK",
      [] (float x) { return x < 0.2f ? x / 0.2f : 1.0f - std::pow (clampToUnit ((x - 0.2f) / 0.8f), 0.45f); } },
    { "scoop", "Scoop", "SCOOP",
      // sin (pi) rounds to a tiny negative, whose fractional power is NaN
      [] (float x) { return clampToUnit (0.12f + 0.88f * (1.0f - std::pow (std::max (0.0f, std::sin (juce::MathConstants<float>::pi * x)), 0.55f))); } },
    { "holdDrop", "Hold Drop", "HOLD",
      [] (float x) { return x < 0.72f ? 0.94f : 0.94f - 0.86f * (x - 0.72f) / 0.28f; } },
} };

float evaluateMovementShape (const juce::String& shapeId, float x)
{
    // Clamping comes before the lookup because the formulas, frac among them, count on a phase
    // that is neither negative nor above 1.
    x = clampToUnit (x);
    const auto* s = findShape (shapeId);
    return s != nullptr ? s->value (x) : sine (x);
}

juce::String movementShapeDisplayName (const juce::String& shapeId)
{
    const auto* s = findShape (shapeId);
    return s != nullptr ? juce::String (s->displayName) : juce::String ("Shape");
}

juce::String movementShapeTag (const juce::String& shapeId)
{
    const auto* s = findShape (shapeId);
    return s != nullptr ? juce::String (s->tag) : juce::String ("SHAPE");
}

// The row number is the transform's identity: the popup's buttons and tooltips are matched to
// these rows by index, so a reordering has to be made there too.
const std::array<MovementTransform, 5> movementTransforms { {
    { "Smooth",    "Smoothed hard edges across the complete phrase and kept the loop boundary continuous.", smooth },
    { "Invert",    "Inverted the complete movement phrase around its centre line.",                          invert },
    { "Reverse",   "Reversed the complete movement phrase in time.",                                         reverse },
    { "Normalise", "Normalised the complete phrase to its full modulation range.",                           normalise },
    { "8 Steps",   "Quantised the complete phrase to eight clean modulation levels.",                        eightSteps },
} };

// Only the flat row reads the neutral level; the others ignore it and span 0 to 1 whatever the
// polarity.
const std::array<MovementPattern, 6> movementPatterns { {
    { "Flat / Neutral", [] (float, float neutral) { return neutral; } },
    { "Slow Rise",      [] (float t, float) { return t; } },
    { "Slow Fall",      [] (float t, float) { return 1.0f - t; } },
    { "Sine Phrase",    [] (float t, float) { return 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * t); } },
    { "Double Bounce",  [] (float t, float) { return 1.0f - std::abs (2.0f * frac (2.0f * t) - 1.0f); } },
    { "Rhythmic Pulse", [] (float t, float) { return frac (8.0f * t) < 0.3f ? 1.0f : 0.0f; } },
} };

// Dividing by 1024, one less than the point count, puts the last point exactly at t = 1. There
// frac (8 * t) is 0 again, so Rhythmic Pulse ends on a high point.
MovementPhrase makeMovementPattern (const MovementPattern& pattern, float neutral)
{
    MovementPhrase v {};
    for (int i = 0; i < movementPhrasePoints; ++i)
        v[(size_t) i] = clampToUnit (pattern.valueAt ((float) i / 1024.0f, neutral));
    return v;
}
} // namespace tavo::ui
