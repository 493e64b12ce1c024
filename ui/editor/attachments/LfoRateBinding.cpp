/*
 * Switches an LFO's rate knob between two roles and supplies its text in each. When free, the knob
 * is bound to the rate parameter; when synced it has no binding and its value is a sync division
 * index. bindLfoRateKnob makes the switch and can be called again for either role.
 */
#include "ui/editor/attachments/LfoRateBinding.h"

#include "parameters/SyncDivisions.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/RouteAccess.h"

namespace tavo::ui
{
namespace
{
} // namespace

juce::String rateReadoutHead (const juce::String& readout)
{
    const auto detail = readout.indexOf (" (");
    return detail < 0 ? readout : readout.substring (0, detail);
}

juce::String formatSyncedRateKnobText (const juce::AudioProcessorValueTreeState& state, int lfo, double knobValue)
{
    if (auto* note = state.getRawParameterValue (lfoSyncNoteParameterId (lfo)))
    {
        const auto stored = roundHalfAwayFromZero (note->load());
        if (stored == syncDivisionSpecialIndex || stored == -1)
            return "Legacy";
    }
    // Reads the knob rather than the stored note, so the text follows the knob's own position.
    return syncDivisionNames[juce::jlimit (0, numSyncDivisions - 1, roundHalfAwayFromZero (knobValue))];
}
} // namespace tavo::ui

void TAVOAudioProcessorEditor::bindLfoRateKnob (int lfo, bool synced)
{
    lfo = juce::jlimit (1, 3, lfo);
    auto* knob = modRack.modulatorsPanel.findSlider (tavo::ui::lfoRateParameterId (lfo));
    if (knob == nullptr)
        return;

    // Dropping the binding ends a drag's gesture it still holds open.
    auto& binding = lfoRateAttachments[(size_t) lfo - 1];
    binding.reset();

    if (synced)
    {
        // The range comes before the value, since setValue limits to the range in force.
        knob->setRange (0.0, (double) (numSyncDivisions - 1), 1.0);
        const auto note = tavo::ui::roundHalfAwayFromZero (
            tavo::ui::readPlainValue (parameterState, tavo::ui::lfoSyncNoteParameterId (lfo), (float) tavo::ui::defaultSyncDivision));
        const juce::ScopedValueSetter<bool> updating (lfoControlsUpdating, true);
        // A stored -1 puts the knob at 0, while its text still reads "Legacy".
        knob->setValue ((double) juce::jlimit (0, numSyncDivisions - 1, note), juce::dontSendNotification);
        knob->textFromValueFunction = [this, lfo] (double value)
        { return tavo::ui::formatSyncedRateKnobText (parameterState, lfo, value); };
    }
    else
    {
        binding = std::make_unique<tavo::ui::SliderBinding> (parameterState, tavo::ui::lfoRateParameterId (lfo), *knob);
        // Set after the binding is made, because the binding installs a text function of its own.
        knob->textFromValueFunction = [this, lfo] (double)
        { return tavo::ui::rateReadoutHead (formatLfoRateReadout (lfo)); };
    }

    // Assigning a text function does not refresh the text already shown.
    knob->updateText();
    knob->repaint();
}
