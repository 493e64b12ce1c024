#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui::previews
{
// What the modulator previews share: a card inset by 1 px, a diagonal gradient background,
// round-ended strokes and the slider reading.

// (1, 1, max(W - 2, 0), max(H - 2, 0)).
juce::Rectangle<float> drawingArea (const juce::Component&);

// Fills the area as a rounded rectangle with a gradient from its top-left to its bottom-right.
void fillCard (juce::Graphics&, juce::Rectangle<float> area, juce::Colour from, juce::Colour to, float corner);

juce::PathStrokeType roundStroke (float thickness);

// The slider's value as a proportion of its length (skew included), 0..1; 0 without a slider.
float sliderProportion (const juce::Slider*);

// The envelope picture's segment widths over a plot width pw from attack, decay and release
// (0..1): an attack of zero has no width, and the attack and decay give way when the four
// segments overrun pw. minimumSum guards the shrink (0 leaves it out when the sum is 0).
struct EnvelopeSegments
{
    float attack = 0.0f, decay = 0.0f, sustain = 0.0f, release = 0.0f;
};
EnvelopeSegments envelopeSegments (float a, float d, float r, float pw, float minimumSum);
} // namespace kelo::ui::previews
