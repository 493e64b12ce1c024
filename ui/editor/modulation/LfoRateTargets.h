#pragma once

namespace tavo::ui
{
// A route to an LFO's rate can aim at a tempo division: the route's amount becomes the distance,
// in the rate parameter's normalised range, from the LFO's own rate to the division's rate at the
// host tempo, its mode the direction, and its range widens to hold both points. Message thread
// only.

// What a division target writes into the route.
struct LfoRateTargetWrite
{
    int mode = 0;            // 0 "+", 1 "-", 2 "+/-"
    float amount = 0.0f;     // 0..1
    float low = 0.0f, high = 1.0f;         // the two points, ordered
    float minimum = 0.0f, maximum = 1.0f;  // the route's range after widening
};

// current and target: the LFO's rate and the division's rate, normalised; shownMode: the mode the
// Mode combo shows (kept when the two rates meet); the route's present minimum and maximum.
LfoRateTargetWrite planLfoRateTargetWrite (float current, float target, int shownMode, float currentMinimum,
                                           float currentMaximum) noexcept;

// The hidden division combo and the Target Rate knob mirror each other: the division index of a
// combo id (id 1 "1/1" .. 10 "1/16D"; anything below 2 is the first) and the combo id of a knob
// value (nearest division, halves away from zero).
int divisionOfComboId (int comboId) noexcept;
int comboIdOfKnobValue (double knobValue) noexcept;
} // namespace tavo::ui
