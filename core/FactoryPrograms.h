#pragma once

#include <juce_data_structures/juce_data_structures.h>

struct TAVOFactoryPresetBank;

// The factory presets as host programs, over a bank that may be missing (then no programs).
namespace FactoryPrograms
{
int count (const TAVOFactoryPresetBank*) noexcept;
juce::String name (const TAVOFactoryPresetBank*, int index);

// The state that selecting program index applies: the entry's decoded tree with the current
// state's "EditorUI" child (if any) in place of the preset's own, as the last child. Invalid when
// the index is not a program or the entry does not decode, in which case nothing may change.
juce::ValueTree stateForSelection (const TAVOFactoryPresetBank*, int index, const juce::ValueTree& currentState);
} // namespace FactoryPrograms
