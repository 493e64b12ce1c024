#pragma once

#include "ui/editor/readouts/InfoTextContext.h"

namespace tavo::ui
{
// The multi-line text about a modulation source: what kind of source it is, how it is set up,
// what it is good for and which enabled routes use it. The kind follows the name (the display
// name, or the table name when that is empty); the routes follow the number, clamped to 0..58.
juce::String buildSourceInfoText (const InfoTextContext&, int sourceNumber, const juce::String& displayName);

// The number forms of the source texts.
juce::String formatInfoPercent (float value);       // clamped to 0..1: "13%"
juce::String formatInfoMilliseconds (float value);  // "12.0 ms"
juce::String formatInfoFrequency (float hz);        // "320.0 Hz", "1.50 kHz"

// One sentence on what a modulation processor type does, by its exact name.
juce::String describeModProcType (const juce::String& typeName);
} // namespace tavo::ui
