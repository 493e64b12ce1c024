// The LFO cards' tempo controls: the sync switch turns the rate knob into a division selector and
// back, and a synced LFO's free rate follows its division at the host tempo.
#include "ui/editor/actions/LfoSyncActions.h"

#include "parameters/SyncDivisions.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/actions/CallbackWiring.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/NumberTexts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    constexpr float lowestRateHz = 0.05f, highestRateHz = 20.0f;
} // namespace

double tempoSyncedBeatsPerCycle (int index, bool legacyStepReadable, int legacyStep)
{
    if (index == syncDivisionSpecialIndex || index == -1)
    {
        if (! legacyStepReadable)
            return 1.0;
        if (legacyStep < 0)
            return 4.0;
        return syncDivisionBeats[(size_t) std::min (legacyStep, numSyncDivisions - 1)];
    }
    if (index > syncDivisionSpecialIndex)
        return 1.0;
    return syncDivisionBeats[(size_t) std::clamp (index, 0, numSyncDivisions - 1)];
}

float tempoSyncedRateHz (double hostBpm, double beatsPerCycle)
{
    const auto hz = (float) (std::max (hostBpm, 1.0) / 60.0 / beatsPerCycle);
    return juce::jlimit (lowestRateHz, highestRateHz, hz);
}
} // namespace tavo::ui

void TAVOAudioProcessorEditor::applyTempoSyncedLfoRate (const juce::String& syncId, const juce::String& syncNoteId,
                                                        const juce::String& rateId)
{
    auto& panel = modRack.modulatorsPanel;
    auto* sync = panel.findButton (syncId);
    if (sync == nullptr || ! sync->getToggleState())
        return;

    auto* noteBox = panel.findComboBox (syncNoteId);
    const auto index = noteBox != nullptr ? noteBox->getSelectedItemIndex() : -1;
    const auto* legacyStep = parameterState.getRawParameterValue ("syncSpecialStep1");
    const auto beats = tavo::ui::tempoSyncedBeatsPerCycle (
        index, legacyStep != nullptr, legacyStep != nullptr ? tavo::ui::roundHalfAwayFromZero (legacyStep->load()) : 0);

    auto* rate = parameterState.getParameter (rateId);
    if (rate == nullptr)
        return;

    const auto v = rate->convertTo0to1 (tavo::ui::tempoSyncedRateHz (hostTempoBpm(), beats));
    if (std::abs (rate->getValue() - v) > 1.0e-6f)
    {
        rate->beginChangeGesture();
        rate->setValueNotifyingHost (v);
        rate->endChangeGesture();
    }
}

void TAVOAudioProcessorEditor::lfoSyncToggled (int lfo)
{
    auto* sync = modRack.modulatorsPanel.findButton (tavo::ui::lfoSyncParameterId (lfo));
    if (sync == nullptr)
        return;

    // The button reports hover and press too, and host or preset changes of its parameter: only a
    // change of state rebinds, and only the user's own switch writes the synced rate.
    const auto synced = sync->getToggleState();
    const auto boundAsSynced = lfoRateAttachments[(size_t) lfo - 1] == nullptr;
    if (synced == boundAsSynced)
        return;

    bindLfoRateKnob (lfo, synced);
    if (synced && tavo::editor::isUserWidgetChange())
        applyTempoSyncedLfoRate (tavo::ui::lfoSyncParameterId (lfo), tavo::ui::lfoSyncNoteParameterId (lfo),
                                 tavo::ui::lfoRateParameterId (lfo));
}

void TAVOAudioProcessorEditor::lfoDivisionChosen (int lfo)
{
    auto& panel = modRack.modulatorsPanel;
    const auto syncNoteId = tavo::ui::lfoSyncNoteParameterId (lfo);

    // The editor showing a division itself (its own refresh, the synced rate knob) writes nothing.
    if (! lfoControlsUpdating && tavo::editor::isUserWidgetChange())
    {
        if (auto* box = panel.findComboBox (syncNoteId); box != nullptr && box->getSelectedItemIndex() >= 0)
            tavo::ui::setChoiceParameterIndex (parameterState, syncNoteId, box->getSelectedItemIndex());
        applyTempoSyncedLfoRate (tavo::ui::lfoSyncParameterId (lfo), syncNoteId, tavo::ui::lfoRateParameterId (lfo));
    }

    panel.resized();
    panel.repaint();
}
