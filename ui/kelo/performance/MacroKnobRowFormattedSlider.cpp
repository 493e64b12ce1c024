/*
 * Routes a slider's text conversion in both directions by its format field, falling back to the
 * juce::Slider behaviour for other values. Both switches need the same cases, or a text shown by
 * one could be misread by the other.
 */
#include "ui/kelo/performance/MacroKnobRowFormattedSlider.h"

#include "ui/kelo/performance/KnobValueFormats.h"

namespace kelo::ui
{
double FormattedKnobSlider::getValueFromText (const juce::String& text)
{
    switch (format)
    {
        case frequency: return knobformat::frequencyFromText (text);
        case percent:   return knobformat::percentFromText (text);
        case decibels:  return knobformat::decibelsFromText (text);
        default:        return juce::Slider::getValueFromText (text);
    }
}

// Changing format does not refresh text already shown; updateText has to be called afterwards.
juce::String FormattedKnobSlider::getTextFromValue (double value)
{
    switch (format)
    {
        case frequency: return knobformat::frequencyText (value);
        case percent:   return knobformat::percentText (value);
        case decibels:  return knobformat::decibelText (value);
        default:        return juce::Slider::getTextFromValue (value);
    }
}
} // namespace kelo::ui
