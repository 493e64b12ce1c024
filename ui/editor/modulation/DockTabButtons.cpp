// The dock's five tab buttons and its four macro target-slot buttons show the dock state: the
// current tab lit, and the slots only while the dock shows a macro's targets, in that macro's
// colour with its last slot toggled on.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/ComponentUpdates.h"
#include "ui/editor/modulation/DockState.h"
#include "ui/editor/modulation/MacroColours.h"
#include "ui/editor/modulation/TriggerTexts.h"

namespace
{
constexpr juce::uint8 toggledAlpha = 0x6B, onAlpha = 0x85;
constexpr juce::uint32 untoggledButton = 0xFF151F2B;
constexpr juce::uint32 toggledText = 0xFFF6FBFF, untoggledText = 0xFF94A3AE, textOn = 0xFFFFFFFF;

using tavo::ui::setColourIfChanged;
} // namespace

// Properties of the slot buttons are compared before they are set, so a call with an unchanged
// dock state leaves them alone. Returns whether the slots are shown.
bool TAVOAudioProcessorEditor::refreshDockTabButtons()
{
    auto& d = dock;
    // In tab-number order, because the loop index is compared with dockTab: 0 source, 1
    // destination, 2 curve, 3 range, 4 info.
    juce::TextButton* tabs[] { &d.sourceTabButton, &d.destTabButton, &d.curveTabButton, &d.rangeTabButton, &d.infoTabButton };
    for (int i = 0; i < 5; ++i)
        tavo::ui::styleDockTabButton (*tabs[i], dockTab == i);

    const auto slotsVisible = currentDockContext().macro;
    // Clamped so the tooltip and colour name one of the four macros whatever lastMacroIndex holds;
    // -1 would read as Macro 1.
    const auto macro = juce::jlimit (0, 3, lastMacroIndex);

    for (int i = 0; i < 4; ++i)
    {
        auto& button = d.macroSlotButtons[i];
        // The remembered slot outlives the macro context, so visibility is part of the test and no
        // hidden button stays toggled.
        const auto on = slotsVisible && i == lastMacroTargetSlot;
        if (button.isVisible() != slotsVisible)
            button.setVisible (slotsVisible);
        // The toggle only mirrors the dock state; a notification would run the button's click
        // handling.
        if (button.getToggleState() != on)
            button.setToggleState (on, juce::dontSendNotification);

        const auto text = juce::String (i + 1);
        if (button.getButtonText() != text)
            button.setButtonText (text);

        const auto tooltip = "Edit Macro " + juce::String (macro + 1) + " target slot " + juce::String (i + 1) + ".";
        if (button.getTooltip() != tooltip)
            button.setTooltip (tooltip);

        // The toggled slot gets the macro tint under both colour ids, at a different alpha in
        // each.
        setColourIfChanged (button, juce::TextButton::buttonColourId, on ? tavo::ui::macroColourWithAlpha (macro, toggledAlpha) : juce::Colour (untoggledButton));
        setColourIfChanged (button, juce::TextButton::buttonOnColourId, tavo::ui::macroColourWithAlpha (macro, onAlpha));
        setColourIfChanged (button, juce::TextButton::textColourOffId, juce::Colour (on ? toggledText : untoggledText));
        setColourIfChanged (button, juce::TextButton::textColourOnId, juce::Colour (textOn));
    }
    return slotsVisible;
}
