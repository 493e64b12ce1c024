#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// The arithmetic of the knob drawing, apart from the drawing itself. Angles follow the knob
// convention: a point at angle t and radius r is (cx + r cos t, cy + r sin t), so 0 is to the
// right and angles grow clockwise on screen.
namespace kelo::ui
{
struct KnobGeometry
{
    float margin = 0.0f;
    juce::Rectangle<float> box;   // the square-ish area the knob is drawn in
    float diameter = 0.0f;        // d
    float radius = 0.0f;          // R
    juce::Point<float> centre;
    float trackRadius = 0.0f;     // r0

    // The point at angle theta on radius r.
    juce::Point<float> pointAt (float theta, float r) const;
};

// The knob of a slider drawn in (x, y, width, height).
KnobGeometry knobGeometry (int x, int y, int width, int height);

// Route rings sit outside the track, each its own radius, whether or not the ones inside draw.
float routeRingSpacing (float knobRadius);
float routeRingRadius (const KnobGeometry&, int ring);

// Amount badges only fit on knobs of this radius and above.
constexpr float minimumBadgeKnobRadius = 29.0f;

// The badge of a route amount (1.0 = 100 %), or empty when it rounds to 0 %; beyond ±1 it reads 100 %.
juce::String routeAmountBadgeText (double amount);

// The final-value marker's size.
float finalMarkerSize (float knobRadius);

// The accent that a slider's name gives.
juce::Colour nameAccent (const juce::String& sliderName);

// The knob's accent, from the styling properties and the slider's fill colour: its own, or when
// that is transparent the one it inherits.
struct KnobAccentInputs
{
    bool useExactAccent = false;
    std::optional<juce::Colour> exactAccent;   // the colour as given, alpha included
    juce::Colour ownFill, inheritedFill;
    juce::String sliderName;
};

juce::Colour knobAccent (const KnobAccentInputs&);

// The angle of a normalised value between the rotary start and end angles.
inline float angleOf (float value, float startAngle, float endAngle)
{
    return startAngle + value * (endAngle - startAngle);
}

// An arc drawn as a polyline from thetaA to thetaB (in that direction), with at most 3.6 degrees a
// segment and at least 8 segments.
int arcSegmentCount (float thetaA, float thetaB);
juce::Path arcPath (juce::Point<float> centre, float radius, float thetaA, float thetaB);

// The pan dial's offset arc from the centre to the value, as a pair of angles in drawing order,
// or nothing when the value is within 0.002 of the centre.
std::optional<std::pair<float, float>> panOffsetArc (float value, float startAngle, float endAngle);
} // namespace kelo::ui
