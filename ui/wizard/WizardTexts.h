#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// Sets the text without notification, colour 0xff94a3ae, bold at the given height, adds the label
// to the parent and hides it.
void setupWizardLabel (juce::Component& parent, juce::Label&, const juce::String& text, float fontHeight);
// The 54 LFO 1 shape names: the 50 "lfoShape" choices, then choices 1 to 4 of "lfoShapeExtension".
void fillLfoShapeNames (juce::StringArray&);
// The display name of a modulation destination number.
juce::String wizardDestinationName (int destination);
} // namespace tavo::ui
