#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavo::ui
{
// The dock's trigger panel: the controls of the trigger a route uses as source or via, shown on
// the route editor's source tab. Message thread only.

// A linear horizontal slider from 0 to maximum with an editable 86 x 18 text box at its right,
// in the panel's colours.
void styleTriggerSlider (juce::Slider&, double maximum, double interval);

// The Watch combo's heading of a watched signal ("Filter", "Morph", "LFO", … "Macros", or "Other");
// empty for the time/pitch signals, which the combo leaves out.
juce::String triggerWatchSection (const juce::String& watchName);

// The watched signals under their headings, signal i with the id i + 1; a heading without a
// signal is not added.
void fillTriggerWatchCombo (juce::ComboBox&);

// What each output shape does, by output 0 "Gate" .. 4 "Sample & Hold".
extern const std::array<const char*, 5> triggerOutputHelpTexts;
} // namespace tavo::ui
