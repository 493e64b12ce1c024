/*
 * Holds the widgets of the macros page as plain members, which the editor fills and reads
 * directly. Arrays are indexed by macro first and then by slot, both from zero.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/editor/displays/SettingsSectionCard.h"

namespace tavo::ui
{
// Page 3: the four macros with four target slots each.
struct MacrosPage : juce::Component
{
    static constexpr int numMacros = 4;
    static constexpr int numTargetSlots = 4;

    juce::Label pageLabels[3];                  // title, help text, a third line
    juce::TextButton macroAssignmentButtons[numMacros];
    // Parent of the four knobs and their captions; the name labels and target slots sit in
    // macroCards.
    SettingsSectionCard pageCard;
    SettingsSectionCard macroCards[numMacros];
    juce::Label macroNameLabels[numMacros];
    // Captions reading "Macro 1" to "Macro 4", not the values.
    juce::Label macroValueLabels[numMacros];
    juce::Slider macroKnobs[numMacros];
    juce::Label macroTargetLabels[numMacros][numTargetSlots];
    juce::ComboBox macroTargetBoxes[numMacros][numTargetSlots];
    juce::Slider macroTargetAmountSliders[numMacros][numTargetSlots];
    juce::Slider macroTargetMinSliders[numMacros][numTargetSlots];
    juce::Slider macroTargetMaxSliders[numMacros][numTargetSlots];
};
} // namespace tavo::ui
