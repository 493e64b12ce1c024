#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavo::ui
{
// The value texts the readouts and info texts share: a control's live value in its own units,
// the words for switches and choices, and the list of enabled routes on a destination. Each call
// reads the parameter state afresh and writes nothing. Message thread only.

// A control's current value text, chosen from its parameter type and identifier: the choice
// text, "On"/"Off", or the real value as Hz, ms, dB, ratio, pan, percent and so on.
juce::String formatControlValue (const juce::AudioProcessorValueTreeState&, const juce::String& parameterId);

// The parameter's real value, or the fallback when the state has no such parameter.
float getParameterRealValue (const juce::AudioProcessorValueTreeState&, const juce::String& parameterId, float fallback);

// The current choice of a choice parameter; empty for any other or missing parameter.
juce::String currentChoiceText (const juce::AudioProcessorValueTreeState&, const juce::String& parameterId);

// "On" or "Off": a boolean at 0.5 or more, any other parameter above 0.5; missing reads "Off".
juce::String switchStateText (const juce::AudioProcessorValueTreeState&, const juce::String& parameterId);

juce::String formatHertz (double hz);              // "320.0 Hz", "1.50 kHz"
juce::String formatSignedPercent (double amount);  // "+50%", "-25%", "0%" (clamped to -1..1)
juce::String formatMilliseconds (double ms);       // "12.0 ms"
// formatUnitPercent (0..1 as "33%") comes with the route texts.

// The destination's name, the index clamped to the table.
juce::String destinationDisplayName (int destination);

// "Slot 8 / X1 Y1 Z1" for "model111", "legacy Filter A" for "filterA"; empty for other identifiers.
juce::String filterSlotLabel (const juce::String& parameterId);

// "A", "B" or "C" for identifiers of a scene snapshot; "sceneA".."sceneC" back from the letter.
juce::String sceneLetterOfParameter (const juce::String& parameterId);
juce::String scenePrefixOfLetter (const juce::String& letter);

// "Morph X" for an identifier ending "MorphX", "Cutoff" for one ending "Cutoff"; empty otherwise.
juce::String sceneFieldLabel (const juce::String& parameterId);

// What a trigger output mode (0 Gate .. 4 Sample & Hold) sends into the matrix; any other index
// gets the general sentence.
juce::String triggerOutputDescription (int outputMode);

// Appends a blank line, "Matrix usage:" and a line for every enabled route on the destination in
// route order, or the sentence saying there is none; 0 or less means the control is no
// destination.
void appendMatrixUsage (const juce::AudioProcessorValueTreeState&, juce::StringArray& lines, int destination);
} // namespace tavo::ui
