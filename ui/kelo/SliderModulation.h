#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

// What the look and feel reads from a slider's properties (see KnobModulationProperties.h), with
// the defaults of absent values applied. Absent and void properties count as missing; numbers are
// clamped to 0..1 (a value that is not a number reads as 0); colours keep their RGB only.
namespace kelo::ui
{
// The colour c with alpha a, a fraction: rounded to the nearest step, 0 at or below 0, 255 at or
// above 1. It replaces the alpha, it does not multiply it.
juce::Colour atAlpha (juce::Colour c, float a);

// A number property, or nothing when it is absent or void.
std::optional<double> readNumber (const juce::NamedValueSet&, const juce::Identifier&);

// A normalised value: clamped to 0..1, and 0 for a value that is not a number.
float clampUnit (double value);

// A colour property's RGB, opaque; the fallback when absent or void.
juce::Colour readRgb (const juce::NamedValueSet&, const juce::Identifier&, juce::Colour fallback);

bool readFlag (const juce::NamedValueSet&, const juce::Identifier&);

// The live modulation: present only when the final value and both ends are present.
struct SliderModulation
{
    bool present = false;
    float final = 0.0f, lo = 0.0f, hi = 0.0f;   // lo <= hi, whatever order the ends came in
    bool reflect = false;                        // false without modulation
};

SliderModulation readSliderModulation (const juce::NamedValueSet&);

// The colour of the source driving the slider.
inline const juce::Colour defaultSourceColour { 0xffb867ff };
juce::Colour readSourceColour (const juce::NamedValueSet&);

// One displayed route ring. A ring is left out when either end is missing or its two ends are
// 0.0005 or less apart; the rings that are shown keep their index, so their place stays theirs.
struct RouteRing
{
    int index = 0;
    float a = 0.0f, b = 0.0f;     // the ends as given
    float lo = 0.0f, hi = 0.0f;   // sorted
    juce::Colour colour;
    double amount = 0.0;
};

// The route count to draw: 0..4.
int readRouteRingCount (const juce::NamedValueSet&);
std::array<std::optional<RouteRing>, 4> readRouteRings (const juce::NamedValueSet&, juce::Colour knobSourceColour);

// The preview of a modulation being dragged onto the knob; absent values start and end at the
// drawn value, and the range defaults to the travel.
struct DragPreview
{
    bool active = false;
    float from = 0.0f, to = 0.0f, min = 0.0f, max = 0.0f;
};

DragPreview readDragPreview (const juce::NamedValueSet&, float drawnValue);
} // namespace kelo::ui
