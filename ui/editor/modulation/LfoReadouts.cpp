/*
 * Turns each LFO's parameters and live modulation into a rate text, and keeps the LFO cards'
 * widgets matched to their parameters. Both jobs split into a lookup by name and a pass over the
 * pointers found, so repeated calls can skip the name search. The editor's methods at the end
 * supply kept pointers when these belong to the current state, and search again otherwise. Widget
 * writes send no notification and run while a shared updating flag is raised.
 */
#include "ui/editor/modulation/LfoReadouts.h"

#include "core/TAVOAudioProcessor.h"
#include "parameters/SyncDivisions.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteTexts.h"

#include <array>
#include <cmath>

namespace tavo::ui
{
namespace
{
    // Base shapes take box items 1 to 50, so extension items start at 51 and the two groups never
    // overlap.
    constexpr int numBaseShapes = 50;
    constexpr float knobTolerance = 1.0e-4f;

    // Built once: the ticks look these up, and a name built on each call would allocate.
    juce::String lfoShapeParameterId (int lfo, bool extension)
    {
        static const std::array<std::array<juce::String, 2>, 3> ids { { { "lfoShape", "lfoShapeExtension" },
                                                                         { "lfo2Shape", "lfo2ShapeExtension" },
                                                                         { "lfo3Shape", "lfo3ShapeExtension" } } };
        // The table is indexed by lfo - 1, so other numbers must leave before it. They get a
        // freshly built name, such as "lfo4Shape" for 4.
        if (lfo < 1 || lfo > 3)
            return "lfo" + juce::String (lfo) + (extension ? "ShapeExtension" : "Shape");
        return ids[(size_t) lfo - 1][extension ? 1 : 0];
    }

    int roundedOr (ParameterValue value, int fallback)
    {
        return value != nullptr ? roundHalfAwayFromZero (value->load()) : fallback;
    }

    // A callback-free write under the editor's own flag.
    template <typename Write>
    void writeQuietly (bool& updating, Write write)
    {
        // The flag ends up false whatever it was before, so a write nested inside another would
        // lower it too early for the outer one.
        updating = true;
        write();
        updating = false;
    }
} // namespace

juce::String formatLfoRateReadout (const juce::AudioProcessorValueTreeState& state, const LiveProcessorView& view, int lfo)
{
    return formatLfoRateReadout (findLfoRateCells (state, lfo), view, lfo);
}

LfoRateCells findLfoRateCells (const juce::AudioProcessorValueTreeState& state, int lfo)
{
    LfoRateCells cells;
    cells.rate = state.getParameter (lfoRateParameterId (lfo));
    cells.rateValue = state.getRawParameterValue (lfoRateParameterId (lfo));
    cells.sync = state.getRawParameterValue (lfoSyncParameterId (lfo));
    cells.syncNote = state.getRawParameterValue (lfoSyncNoteParameterId (lfo));
    cells.specialStep = state.getRawParameterValue ("syncSpecialStep1");
    return cells;
}

juce::String formatLfoRateReadout (const LfoRateCells& cells, const LiveProcessorView& view, int lfo)
{
    const auto* rate = cells.rate;
    if (rate == nullptr)
        return {};

    const auto liveNormalised = liveLfoRateNormalised (rate, cells.rateValue, view, lfo);
    // The floor of 0.001 Hz applies to the free readout as well as to the ratio further down.
    const auto live = std::max (rate->convertFrom0to1 (liveNormalised), 0.001f);
    if (valueOr (cells.sync, 0.0f) <= 0.5f)
        return formatRateHz (live);

    auto division = juce::jlimit (0, syncDivisionSpecialIndex, roundedOr (cells.syncNote, defaultSyncDivision));
    const auto plainRate = valueOr (cells.rateValue, 0.0f);

    if (division == syncDivisionSpecialIndex)
    {
        // Modulation acts here as a factor: a plain rate of 2 Hz playing at 3 Hz scales the
        // special division's rate by 1.5. The floor under the divisor keeps a plain rate of 0 from
        // dividing by zero.
        const auto ratio = juce::jlimit (0.01f, 100.0f, live / std::max (plainRate, 0.001f));
        return "Legacy (" + formatRateHz (syncDivisionRateHz (cells.specialStep, view.hostBpm, syncDivisionSpecialIndex) * ratio) + ")";
    }

    // Modulation steps the division: a full swing of the normalised rate spans all ten.
    const auto base = juce::jlimit (0.0f, 1.0f, rate->convertTo0to1 (plainRate));
    // With a base of 0.5 and a live value of 0.75, 0.25 * 9 = 2.25 rounds to 2, so division 4
    // reads as division 6. Small modulation that rounds to 0 leaves the chosen division showing.
    const auto shift = roundHalfAwayFromZero (juce::jlimit (-1.0f, 1.0f, liveNormalised - base) * (float) (numSyncDivisions - 1));
    division = juce::jlimit (0, numSyncDivisions - 1, division + shift);
    return syncDivisionNames[division] + " (" + formatRateHz (syncDivisionRateHz (cells.specialStep, view.hostBpm, division)) + ")";
}

int lfoShapeItemId (ParameterValue shape, ParameterValue extension)
{
    // An extension of 1 or more wins over the base shape, whatever that holds: extension 3 gives
    // item 53. A missing extension cell reads as 0 and falls through to the base shape.
    if (const auto chosen = roundedOr (extension, 0); chosen >= 1)
        return numBaseShapes + chosen;

    if (shape == nullptr)
        return 1;
    return juce::jlimit (0, numBaseShapes - 1, roundedOr (shape, 0)) + 1;
}

int lfoShapeItemId (const juce::AudioProcessorValueTreeState& state, int lfo)
{
    return lfoShapeItemId (state.getRawParameterValue (lfoShapeParameterId (lfo, false)),
                           state.getRawParameterValue (lfoShapeParameterId (lfo, true)));
}

LfoCardLookups findLfoCardLookups (const juce::AudioProcessorValueTreeState& state, const ControlLookup& lookup)
{
    LfoCardLookups found;
    for (int lfo = 1; lfo <= 3; ++lfo)
    {
        auto& card = found.cards[(size_t) lfo - 1];
        const auto shapeId = lfoShapeParameterId (lfo, false);
        const auto noteId = lfoSyncNoteParameterId (lfo);
        const auto rateId = lfoRateParameterId (lfo);
        card.shape = state.getRawParameterValue (shapeId);
        card.shapeExtension = state.getRawParameterValue (lfoShapeParameterId (lfo, true));
        card.syncNote = state.getRawParameterValue (noteId);
        card.sync = state.getRawParameterValue (lfoSyncParameterId (lfo));
        card.shapeBox = lookup.findComboBox (shapeId);
        card.syncNoteBox = lookup.findComboBox (noteId);
        card.rateKnob = lookup.findSlider (rateId);
    }
    return found;
}

bool syncLfoShapeAndSyncWidgets (const LfoCardLookups& lookups, bool& updating)
{
    auto changed = false;
    const auto selectQuietly = [&] (juce::ComboBox* box, int id)
    {
        // Skipping a box that already shows the id also keeps the result false, which spares the
        // caller a layout and repaint.
        if (box == nullptr || box->getSelectedId() == id)
            return;
        writeQuietly (updating, [box, id] { box->setSelectedId (id, juce::dontSendNotification); });
        changed = true;
    };

    for (const auto& card : lookups.cards)
    {
        selectQuietly (card.shapeBox, lfoShapeItemId (card.shape, card.shapeExtension));

        // "SPECIAL" has no item: the box shows nothing.
        const auto note = roundedOr (card.syncNote, defaultSyncDivision);
        // Notes count from 0 and items from 1, so note 3 selects item 4. Id 0 is no item and
        // clears the selection.
        selectQuietly (card.syncNoteBox, note >= 0 && note < numSyncDivisions ? note + 1 : 0);

        const auto synced = valueOr (card.sync, 0.0f) > 0.5f;
        // While the LFO runs free its knob is left untouched, because the value set below is a
        // division index and not a rate.
        if (! synced)
            continue;

        auto* knob = card.rateKnob;
        // The knob has no blank state like the box, so a note past the last division parks it on
        // index 9.
        const auto division = (double) juce::jlimit (0, numSyncDivisions - 1, note);
        if (knob == nullptr || std::abs (knob->getValue() - division) <= knobTolerance)
            continue;

        writeQuietly (updating, [knob, division] { knob->setValue (division, juce::dontSendNotification); });
        knob->updateText();
        changed = true;
    }
    return changed;
}

bool syncLfoShapeAndSyncWidgets (const juce::AudioProcessorValueTreeState& state, const ControlLookup& lookup, bool& updating)
{
    return syncLfoShapeAndSyncWidgets (findLfoCardLookups (state, lookup), updating);
}
} // namespace tavo::ui

tavo::ui::LfoRateCells TAVOAudioProcessorEditor::lfoRateCells (int lfo) const
{
    // The live refresh's kept cells once it has found them for this state, else by name.
    const auto& lookups = liveLookups;
    // The range test must hold before the index below is formed, and the state test rejects
    // pointers gathered for another state.
    if (lfo < 1 || lfo > 3 || lookups.state != &parameterState)
        return tavo::ui::findLfoRateCells (parameterState, lfo);

    const auto& kept = lookups.lfos[(size_t) lfo - 1];
    return { kept.rate, kept.rateValue, kept.sync, kept.syncNote, processorRef.getParameterPointerTables().syncSpecialStepValues[0] };
}

juce::String TAVOAudioProcessorEditor::formatLfoRateReadout (int lfo) const
{
    const auto view = tavo::ui::LiveProcessorView::of (processorRef, juce::Time::getMillisecondCounterHiRes());
    return tavo::ui::formatLfoRateReadout (lfoRateCells (lfo), view, lfo);
}

void TAVOAudioProcessorEditor::syncLfoShapeAndSyncControls()
{
    auto& panel = modRack.modulatorsPanel;
    // Layout and repaint follow only an actual widget change, so calling this repeatedly with
    // settled parameters costs just the comparisons.
    if (tavo::ui::syncLfoShapeAndSyncWidgets (lfoCards(), lfoControlsUpdating))
    {
        panel.resized();
        panel.repaint();
    }
}

const tavo::ui::LfoCardLookups& TAVOAudioProcessorEditor::lfoCards()
{
    auto& lookups = lfoCardLookups;
    auto& panel = modRack.modulatorsPanel;
    // The kept pointers are keyed on the addresses of both the state and the panel; a change of
    // either one triggers a new search.
    if (lookups.state != &parameterState || lookups.panel != &panel)
    {
        const tavo::ui::ControlLookup lookup { [&panel] (const juce::String& id) { return panel.findSlider (id); },
                                               [&panel] (const juce::String& id) { return panel.findComboBox (id); },
                                               [&panel] (const juce::String& id) { return panel.findButton (id); } };
        lookups = tavo::ui::findLfoCardLookups (parameterState, lookup);
        // The keys are set after the assignment above, which replaces the whole struct. Set
        // earlier, they would be overwritten and the next call would search again.
        lookups.state = &parameterState;
        lookups.panel = &panel;
    }
    return lookups;
}
