#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <span>

// The text form of a drawn shape in the state tree: every value in fixed notation with six
// decimals and a point, whatever the locale, joined by "," (no blanks, nothing after the last).
namespace ShapeText
{
    constexpr int curvePoints = 64;     // a custom filter curve
    constexpr int shapePoints = 1025;   // the custom LFO shape and the movement phrase

    using Curve = std::array<float, curvePoints>;
    using Shape = std::array<float, shapePoints>;

    juce::String format (std::span<const float> values);
} // namespace ShapeText

// Reader of 1025-point shapes. Every token is read as a number (a malformed one as 0, a non-finite
// one as 0) and limited to 0 to 1; a single value fills the shape, more values are resampled
// linearly over the 1025 points. False, with destination untouched, when the text has no token.
bool parseCommaFloatList (const juce::String& text, ShapeText::Shape& destination);

// Reader of 64-point curves. Tokens are read as above; a short list repeats its last value, tokens
// after the 64th are ignored. False, with destination untouched, when the text has no token.
bool parseCurveValues (const juce::String& text, ShapeText::Curve& destination);

// Reader of 1025-point shape files (".tav_lfo"): the curve rules over 1025 points, a short list
// repeating its last value to the end and tokens after the 1025th ignored. False, with destination
// untouched, when the text has no token.
bool parseShapeValues (const juce::String& text, ShapeText::Shape& destination);
