#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavo::ui
{
// The words and numbers the modulation pages print for rates, frequencies, percents, a
// destination's value and a route's amount. Message thread only.

// "12.3 Hz", "2.00 Hz", "0.500 Hz": decimals by size, chosen before rounding (at least 0.001 Hz).
juce::String formatRateHz (float hz);

// 20 Hz to 20 kHz: "440 Hz" below 1000 Hz (rounded, so 999.5 reads "1000 Hz"), then "1.00 kHz"
// below 10 kHz and "12.3 kHz" above; decimals are chosen before rounding (9999 reads "10.00 kHz").
juce::String formatFrequency (double hz);

// x clamped to 0..1 as a whole percent: "33%".
juce::String formatUnitPercent (double x);

// The sweep a full macro turn gives a route of this amount: "0% -> +25%".
juce::String formatMacroAmountRange (float amount);

// A destination's value at a normalised position, in the destination's own terms: buses as a
// signed percent, LFO rates as the nearest tempo division with the rate, other parameters by
// their own value text, anything else as a plain percent.
juce::String formatDestinationValue (const juce::AudioProcessorValueTreeState&, float hostBpm,
                                     int destination, float normalised);

// A route's amount (clamped to -1..1) as a signed percent, with " rate" for LFO rates and
// " width" for stereo destinations; "0%" for no destination.
juce::String formatRouteAmount (int destination, double amount);

// The dock heading a destination sorts under, empty for none and for Time/Pitch destinations.
juce::String modDestinationCategoryName (int destination);

// Trigger 0..7 of a source named "Trigger 1" to "Trigger 8", else -1.
int triggerIndexOfSource (int source);

// The help sentence of a route editor field or tab key, empty for an unknown key.
juce::String routeEditorHelpText (const juce::String& key);
} // namespace tavo::ui
