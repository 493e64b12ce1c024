#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavo::ui
{
// The editor's parameter writers outside the attachments. Message thread only. Each write is one
// complete change gesture (begin, set notifying the host, end) on one parameter; an edit of
// several parameters is a sequence of such gestures, never one spanning them. An identifier the
// state does not know, or a parameter of another kind, is left alone without complaint.

// Writes a choice by index, clamped to the choice list; writes even when the index is current.
void setChoiceParameterIndex (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, int index);

// Writes a switch on or off; nothing at all when it already reads so (0.5 and above is on).
void setBoolParameter (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, bool on);

// Writes a parameter in its own units (snapped to the range); nothing when the normalised value
// would move by less than 1e-4.
void setParameterRealValue (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, float value);

// Sets the source (or via) of route row + 1 (rows clamped to 0..47): 58 turns the Movement flag
// on and the choice to none; any other source sets the choice (0..57) and the flag off.
void setRouteSourceIndex (juce::AudioProcessorValueTreeState&, int row, bool via, int source);

// Puts route row + 1 back to its defaults, switching it off first so it is silent before its
// other fields change. The route's order is kept.
void clearRoute (juce::AudioProcessorValueTreeState&, int row);
} // namespace tavo::ui
