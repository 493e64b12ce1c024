/*
 * Connects the modulator controls' callbacks to repaints, relayouts, shape refreshes, step paging
 * and editor requests. installCardActions is the entry and runs the family installers, whose
 * handlers hold references to the panel or to one of its control structs, so these must stay in
 * place while a handler can run. A change that only alters a drawing repaints it, while one that
 * affects which controls are usable asks for panel.resized(), because the layout code sets that
 * state. Step paging goes through turnStepPage, whose state is panel.stepPage.
 */
#include "ui/kelo/modulators/cards/CardFamilies.h"

#include "ui/kelo/ParameterSyncScope.h"

namespace kelo::ui::families
{
namespace
{
    void installEnvelopeActions (ModulatorsPanel& panel)
    {
        auto repaintEnvelopes = [&panel]
        {
            for (auto& envelope : panel.envelopeControls)
                envelope.preview.repaint();
        };

        for (auto& envelope : panel.envelopeControls)
        {
            for (auto* knob : { &envelope.attack, &envelope.decay, &envelope.sustain, &envelope.release })
                knob->onValueChange = repaintEnvelopes;
            // layoutEnvelopeCard enables the clock box for Clock Sync alone, so a mode change
            // needs a layout pass, not just a repaint.
            envelope.triggerMode.onChange = [&panel] { panel.resized(); };
        }
    }

    void installLfoActions (ModulatorsPanel& panel)
    {
        auto refreshShapes = [&panel] { panel.refreshLfoShapeControls(); };

        for (auto& lfo : panel.lfoControls)
        {
            for (auto* knob : { &lfo.rate, &lfo.depth, &lfo.delay, &lfo.start })
                knob->onValueChange = refreshShapes;
            lfo.invertButton.onClick = refreshShapes;
            lfo.delayTriggerMode.onChange = [&panel] { panel.resized(); };
            // The layout pass reads the button's toggle state to enable or dim the Sync Div box.
            lfo.syncButton.onClick = [&panel]
            {
                panel.resized();
                panel.refreshLfoShapeControls();
            };

            // A pushed value (automation, preset, undo, restore) only refreshes; the editor opens
            // for the user's own choice of the custom shape once the panel is up.
            lfo.shape.onChange = [&panel, &lfo]
            {
                panel.refreshLfoShapeControls();
                if (lfo.shape.getSelectedId() != ModulatorsPanel::customShapeItemId)
                    return;
                if (panel.startupComplete && ! ParameterSyncScope::isActive())
                    panel.openCustomLfoEditor (lfo.shape);
            };

            // With the custom shape already selected, selecting it again would send no change, so
            // the editor is opened directly. Otherwise the new selection notifies synchronously,
            // and lfo.shape.onChange opens the editor under its own conditions.
            lfo.editShapeButton.onClick = [&panel, &lfo]
            {
                if (lfo.shape.getSelectedId() == ModulatorsPanel::customShapeItemId)
                    panel.openCustomLfoEditor (lfo.editShapeButton);
                else
                    lfo.shape.setSelectedId (ModulatorsPanel::customShapeItemId, juce::sendNotificationSync);
            };
        }
    }

    void installBusProcessorAndKeyTrackActions (ModulatorsPanel& panel)
    {
        auto repaintBuses = [&panel]
        {
            for (auto& preview : panel.busPreviews)
                preview.repaint();
        };
        for (auto& lag : panel.busLag)
            lag.onValueChange = repaintBuses;

        auto repaintProcessors = [&panel]
        {
            for (auto& processor : panel.processorControls)
                processor.preview.repaint();
        };
        for (auto& processor : panel.processorControls)
        {
            processor.type.onChange = repaintProcessors;
            processor.inputA.onChange = repaintProcessors;
            processor.inputB.onChange = repaintProcessors;
            processor.param.onValueChange = repaintProcessors;
        }

        panel.lfoKeySource.onChange = [&panel] { panel.resized(); };
    }

    void installSequencerAndTriggerActions (ModulatorsPanel& panel)
    {
        auto repaintSequences = [&panel]
        {
            panel.stepPreview.repaint();
            panel.automationPreview.repaint();
        };
        for (auto& step : panel.stepSliders)
            step.onValueChange = repaintSequences;
        for (auto& point : panel.automationSliders)
            point.onValueChange = repaintSequences;

        // The repaint is explicit because a new bar count can leave the page as it was, and
        // turnStepPage then skips the relayout.
        panel.stepBars.onChange = [&panel]
        {
            turnStepPage (panel, 0);
            panel.stepPreview.repaint();
        };
        panel.stepPrevButton.onClick = [&panel] { turnStepPage (panel, -1); };
        panel.stepNextButton.onClick = [&panel] { turnStepPage (panel, 1); };

        panel.automationEditButton.onClick = [&panel] { panel.openAutomationEditor (panel.automationEditButton); };
        panel.movementEditButton.onClick = [&panel]
        {
            if (panel.onOpenMovementEditor)
                panel.onOpenMovementEditor (panel.movementEditButton);
        };

        // A drag on the preview is the user's own edit of the range; the sliders' bindings write it.
        for (auto& trigger : panel.triggerControls)
        {
            trigger.preview.onStartChanged = [&trigger] (float value) { trigger.rangeStart.setValue (value, juce::sendNotificationSync); };
            trigger.preview.onEndChanged = [&trigger] (float value) { trigger.rangeEnd.setValue (value, juce::sendNotificationSync); };
        }
    }
} // namespace

void turnStepPage (ModulatorsPanel& panel, int offset)
{
    // The last page of 2, 4 and 8 bars; an id above 4 counts as 4, below 2 has one page.
    static constexpr int lastPages[] { 1, 3, 7 };
    // 4 bars is id 3, which reads lastPages[1] = 3, so the pages run from 0 to 3. No selection is
    // id 0 and gives last = 0.
    const auto id = juce::jmin (panel.stepBars.getSelectedId(), 4);
    const int last = id < 2 ? 0 : lastPages[id - 2];
    const int current = panel.stepPage;

    // A page beyond the new last one is pulled back: page 7 with 2 bars has last = 1, so offset 0
    // gives 1, and offset -1 gives min (6, 1) = 1 too.
    int page = juce::jlimit (0, last, current);
    if (offset < 0)
        page = current < 1 ? 0 : juce::jmin (current - 1, last);
    else if (offset > 0)
        page = current < -1 ? 0 : juce::jmin (current + 1, last);

    // The bar count may be new even if the page is not: going from 2 to 4 bars on page 1 makes a
    // next page available, so the paging controls are still updated.
    if (page == current)
    {
        updateStepSequencerPaging (panel);
        return;
    }

    panel.stepPage = page;
    updateStepSequencerPaging (panel);
    panel.resized();
}

void installCardActions (ModulatorsPanel& panel)
{
    installEnvelopeActions (panel);
    installLfoActions (panel);
    installBusProcessorAndKeyTrackActions (panel);
    installSequencerAndTriggerActions (panel);
}
} // namespace kelo::ui::families
