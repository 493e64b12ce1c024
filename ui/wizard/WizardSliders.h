#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TAVOAudioProcessor;

namespace tavo::ui
{
// The value readouts and text parsers of the Sound Wizard's sliders, and the rules that pick a
// slider's accent and converters from the identifier it edits. Pure functions; message thread.

// "440 Hz", "1.00 kHz", "12.5 kHz": clamped to 20..20000 Hz.
juce::String wizardFrequencyText (double hz);
// "2.5k" and "2.5 kHz" read 2500; a bare number reads as Hz; clamped to 20..20000.
double wizardFrequencyFromText (const juce::String& text);

// 0.125 reads "13%" (halves away from zero); clamped to 0..1 first.
juce::String wizardPercentText (double value);
// "50" and "50%" read 0.5, "1" reads 1, "1%" reads 0.01; clamped to 0..1.
double wizardPercentFromText (const juce::String& text);

// "12.00 dB".
juce::String wizardDecibelText (double db);
// The number before the first "dB" (any case); not clamped.
double wizardDecibelFromText (const juce::String& text);

// "1.000x" and "0.380 Hz".
juce::String wizardFactorText (double value);
juce::String wizardRateText (double hz);

// The morph X readout for the filter count: "X 38%" with more than two filters, else
// "Filter 1", "F1 75% / F2 25%" or "Filter 2".
juce::String wizardMorphPositionText (int filterCount, double x);

// Which pair of converters a slider gets from its identifier and suffix.
enum class WizardReadout
{
    frequency,      // frequency readout and parser
    percent,        // percent readout and parser
    decibel,        // decibel readout and parser
    factor,         // three decimals and "x"; the slider's own parsing
    rate,           // three decimals and " Hz"; the slider's own parsing
    standard        // the slider's own text and parsing, with the suffix
};
WizardReadout wizardReadoutFor (const juce::String& parameterId, const juce::String& suffix);

// The accent a wizard slider is drawn in, chosen from the identifier.
juce::Colour wizardKnobAccent (const juce::String& parameterId);

// Where 1000 Hz ("cutoff") or 1 Hz ("lfoRate", "lfo2Rate") sits at the middle of the travel; 0 when
// the slider keeps a linear travel.
double wizardSliderMidPoint (const juce::String& parameterId);

// Installs the converters of a readout on a slider. A slider with a converter shows the
// converter's text alone, so the suffix is kept out of the slider and stripped from typed text
// before parsing. "morph" gets the morph readout for the filter count and the percent parser;
// "morphY" and "morphZ" the percent readout and parser.
void installWizardReadout (juce::Slider& slider, const juce::String& parameterId, const juce::String& suffix, int filterCount);

// A parameter's current value in its own units (a choice as its index, a switch as 0 or 1), or
// the fallback when the processor has no parameter with that identifier.
float readParameterValue (TAVOAudioProcessor& processor, const juce::String& parameterId, float fallback);
} // namespace tavo::ui
