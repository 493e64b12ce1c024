#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

#include "ui/editor/pages/GainStagePage.h"
#include "ui/kelo/KeloFonts.h"

// The SONIC CONTROL page's shared looks, used by each of its sections. Message thread only.
namespace tavo::ui
{
// Sub-page and view buttons: no toggling on click (the selectors set the state), lit 0xff39576f.
void setSonicTabLook (juce::Button&);
// Text without notification; the font and justification are set only when they differ.
// Title: centred left, 0xffe8eef2, "Avenir Next" of the height, bold when asked.
void styleSonicTitle (juce::Label&, const juce::String& text, float height, bool bold);
// Description: top left, 0xff94a3ae, 11 plain.
void styleSonicDescription (juce::Label&, const juce::String& text);
// Caption: centred left, 0xebe8eef2, 11.7 plain.
void styleSonicCaption (juce::Label&, const juce::String& text);
// Rotary knob from a quarter turn to a full turn later, editable text box below (width x 20).
void setUpSonicKnob (juce::Slider&, int textBoxWidth);
// Horizontal slider with an editable 88 x 22 text box on the right.
void setUpSonicHorizontalKnob (juce::Slider&);
void setButtonTextIfDifferent (juce::Button&, const juce::String& text);
// The tooltip of a list, shown on the box and on its text.
void setMenuTooltip (juce::ComboBox&, const juce::String& tip);
// Items with ids counted from 1.
void fillItems (juce::ComboBox&, std::initializer_list<const char*> items);
} // namespace tavo::ui
