/*
 * Connects controls to the editor's actions by assigning lambdas to their callbacks; the work
 * itself is done in the editor methods these call. The lambdas capture the editor by pointer, so
 * the editor must outlive any call made through them. Controls looked up by parameter id are
 * skipped when the panel doesn't have them, while the macro page's slots are reached directly by
 * index. Loop numbers are captured by value, which ties each callback to its own macro, LFO or
 * slot.
 */
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/attachments/LfoRateBinding.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteWriters.h"

// The modulators panel, the slot strip's launchers and the macros page's target slots.

void TAVOAudioProcessorEditor::wireSlotStripLaunchers()
{
    filterMorphPage.slotStrip.onCustomFilter = [this] (juce::Component& anchor) { openCustomFilterShapeEditor (anchor); };
}

void TAVOAudioProcessorEditor::wireModulatorsPanel()
{
    auto& panel = modRack.modulatorsPanel;
    using Shape = kelo::ui::ModulatorsPanel::Shape;

    panel.getCustomLfoShape = [this] { return currentCustomLfoShape(); };
    panel.onOpenLfoMovementEditor = [this] (juce::Component&, int) { openPhraseTimelineEditor(); };
    panel.onOpenMovementEditor = [this] (juce::Component&) { openPhraseTimelineEditor(); };
    panel.onCustomLfoShapeChanged = [this] (const Shape& values) { commitCustomLfoShape (values); };
    // The panel counts points from 0 and the parameters from 1: index 0 writes automationPoint1.
    panel.writeAutomationPoint = [this] (int index, float value)
    { tavo::ui::setParameterRealValue (parameterState, "automationPoint" + juce::String (index + 1), value); };

    for (int m = 0; m < 4; ++m)
    {
        auto* knob = panel.findSlider ("macro" + juce::String (m + 1));
        if (knob == nullptr)
            continue;

        knob->setTooltip ("Macro " + juce::String (m + 1) + " value. Option-drag or Command-drag to assign to destinations.");
        // Option-press would otherwise put the macro back to its default instead of starting the
        // drag; a double-click still does.
        knob->setDoubleClickReturnValue (knob->isDoubleClickReturnEnabled(), knob->getDoubleClickReturnValue(), juce::ModifierKeys());
        // Starts the assignment drag; m counts from 0, so the knob of "macro1" passes 0.
        knob->onDragStart = [this, m, knob] { macroKnobDragStarted (m, *knob); };
    }

    for (int lfo = 1; lfo <= 3; ++lfo)
    {
        // The slider's own value is ignored: the text comes from the LFO's formatted rate readout.
        if (auto* rate = panel.findSlider (tavo::ui::lfoRateParameterId (lfo)))
            rate->textFromValueFunction = [this, lfo] (double) { return tavo::ui::rateReadoutHead (formatLfoRateReadout (lfo)); };
        // JUCE calls onStateChange for hover and press changes too, so lfoSyncToggled also runs
        // when the toggle itself hasn't changed.
        if (auto* sync = panel.findButton (tavo::ui::lfoSyncParameterId (lfo)))
            sync->onStateChange = [this, lfo] { lfoSyncToggled (lfo); };
        if (auto* note = panel.findComboBox (tavo::ui::lfoSyncNoteParameterId (lfo)))
            note->onChange = [this, lfo] { lfoDivisionChosen (lfo); };
    }

    panel.onSourceDragStart = [this] (int source, const juce::String& title, juce::Component& header)
    { startSourceDrag (source, title, header); };
    panel.onSourceCardClosed = [this] (int source) { clearSourceRoutes (source); };
    panel.onSourceFocused = [this] (int source, const juce::String& title) { focusModulationSource (source, title); };
    panel.onSourceContextMenu = [this] (int source, const juce::String& title, juce::Component& header)
    { showSourceModulationMenu (source, title, header); };
    panel.onControlContextMenu = [this] (const juce::String& parameterId, const juce::String& name, juce::Component& control)
    { showDestinationModulationMenu (parameterId, name, control); };
    modRack.onViewChanged = [] (int) {};
}

// Gives the four controls of each target slot the same reaction, so changing any of them commits
// the whole slot.
void TAVOAudioProcessorEditor::wireMacroTargetSlots()
{
    for (int m = 0; m < tavo::ui::MacrosPage::numMacros; ++m)
    {
        for (int k = 0; k < tavo::ui::MacrosPage::numTargetSlots; ++k)
        {
            // Commits before focusing, so the focus step runs with the slot's new values already
            // handed over. Sliders call this on each value change, so also repeatedly during a
            // drag.
            const auto commitAndFocus = [this, m, k]
            {
                commitMacroTargetSlot (m, k);
                focusMacroTargetSlot (m, k);
            };
            macrosPage.macroTargetBoxes[m][k].onChange = commitAndFocus;
            macrosPage.macroTargetAmountSliders[m][k].onValueChange = commitAndFocus;
            macrosPage.macroTargetMinSliders[m][k].onValueChange = commitAndFocus;
            macrosPage.macroTargetMaxSliders[m][k].onValueChange = commitAndFocus;
        }
    }
}
