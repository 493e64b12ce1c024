#pragma once

#include <juce_core/juce_core.h>

// What the perform page writes about the current preset and the live state, as plain functions
// of the values it reads, so each rule can be checked on its own.
namespace kelo::ui::performtext
{
// The first level of a category path ("Bass > 808 Range" gives "Bass"); "Factory" when empty.
juce::String topLevelCategory (const juce::String& categoryPath);

// The description shown when a preset has no authored one: a sentence chosen by the category
// path, after "Complex. " or "Focused. ".
juce::String fallbackDescription (const juce::String& categoryPath, bool isComplex);

// The short name of a modulation destination on a macro label; empty for 0 and below.
juce::String destinationShortName (int destination);

// "MACRO n", followed by the destinations the macro drives when there are any.
juce::String macroLabel (int macroNumber, const juce::StringArray& destinationNames);

// The meters' scale: a linear amplitude as 0 (−60 dB and below) to 1 (+3 dB and above).
float meterLevel (float amplitude);

juce::String limiterStatus (bool limiterOn, float gainReductionDb);
juce::String levelMatchStatus (bool matchOn);
juce::String morphStatus (float x, float y);
} // namespace kelo::ui::performtext
