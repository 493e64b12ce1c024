#pragma once

#include <juce_graphics/juce_graphics.h>

// Value texts with units for the quick-access knobs, their parses, and the colour rules the knob
// strips share.
namespace kelo::ui::knobformat
{
// 20 Hz to 20 kHz: "440 Hz", "1.25 kHz", "12.5 kHz".
juce::String frequencyText (double hz);
// A "k" anywhere multiplies by 1000; clamped to 20 … 20000.
double frequencyFromText (const juce::String& text);

// 0 … 1 as a whole percentage: "45%".
juce::String percentText (double value);
// "50", "50%" and "0.5" all give 0.5; a plain number up to 1 is taken as the fraction itself.
double percentFromText (const juce::String& text);

// Two decimals and " dB"; neither way clamps.
juce::String decibelText (double db);
double decibelsFromText (const juce::String& text);

// Each colour channel moved toward white: 255 − (255 − c) × k, alpha kept.
juce::Colour tint (juce::Colour colour, float k);
// Colour moved the fraction k of the way toward another.
juce::Colour mix (juce::Colour colour, juce::Colour toward, float k);

// The three morph axes as the knob strips show them.
struct MorphAxisStyle
{
    const char* letter;
    juce::uint32 argb;
};

// Axis 0 X, 1 Y, 2 Z; other numbers are clamped.
const MorphAxisStyle& morphAxisStyle (int axis);
} // namespace kelo::ui::knobformat
