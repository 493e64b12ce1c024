#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// The identifier of the parameter a modulation destination (0..192, clamped) moves. "None" and
// the four buses have no parameter and travel as "modDstChoice:" plus the index.
juce::String destinationParameterId (int destination);

// The destination a parameter identifier names, 0 when it is none. The inverse of
// destinationParameterId for all 193 indices; "modDstChoice:" plus a number gives the number
// back unbounded (negative gives 0), so a caller indexing the name table clamps first.
int destinationIndexForParameter (const juce::String& parameterId);

// True for "Time/Pitch" and every name that begins with it (case-sensitive).
bool isTimePitchName (const juce::String& name);

// The prefix of the pseudo identifier of destinations without a parameter.
inline constexpr const char* destinationChoicePrefix = "modDstChoice:";
} // namespace tavo::ui
