#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

struct FilterModelDescriptor;

namespace tavo::ui
{
// The writers the Z Mode rules use. Each write is one complete change gesture; a parameter that
// already holds the wanted value is not written at all, so a rule run twice writes once.

// A switch on or off; nothing unless the identifier names a switch that reads otherwise.
void setBoolParameterIfChanged (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, bool on);

// A choice by index (clamped to the choices); nothing when the choice already shows that index.
void setChoiceIfDifferent (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, int index);

// The families Z Mode prefers for slot 0 and slot 1, in the order they are tried.
inline constexpr int zModeFamilyOrder[2][5] { { 0, 2, 3, 7, 1 }, { 1, 2, 3, 7, 0 } };

// The model Z Mode gives slot 0 or 1 (any other slot is taken as 1): the first entry of the first
// family of the slot's order that the catalogue holds, else the first Z Mode entry, else 0.
int preferredZModeModel (const std::vector<FilterModelDescriptor>& catalogue, int slot);
} // namespace tavo::ui
