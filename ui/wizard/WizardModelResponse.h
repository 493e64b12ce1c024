#pragma once

#include <juce_graphics/juce_graphics.h>

struct FilterModelDescriptor;

namespace tavo::ui
{
// The colour of a filter slot's card, chips and curves (ARGB).
juce::uint32 wizardSlotColour (int slot);

// A model's preview response in dB at a position 0..1 across the miniature's frequency axis.
float previewModelResponseDb (const FilterModelDescriptor& model, float position);

// The miniature response curve of a catalogue model fitted into the given rectangle.
juce::Path buildModelResponsePath (int model, float x, float y, float width, float height);
} // namespace tavo::ui
