#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/WrappingTextBox.h"

// The label and text-box styles of the signal-flow page and the inspector column. The label
// styles set their text without notification.
void styleHeadingLabel (juce::Label&, const juce::String& text, int fontStyleFlags, float height);
void styleNoteLabel (juce::Label&, const juce::String& text);
void styleCardTitleLabel (juce::Label&, const juce::String& text);
void styleReadOnlyInfoEditor (kelo::ui::WrappingTextBox&);
