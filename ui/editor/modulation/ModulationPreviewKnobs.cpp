/*
 * Clears the marks a modulation drop preview leaves on knobs and on the editor, and keeps the
 * table that ties knobs to parameters. resolvePreviewKnobs walks that table once and stores two
 * parallel lists in the editor, the knobs found and their table rows. clearModulationPreview goes
 * through the knob list, so it reaches only knobs that were resolved before it runs.
 * previewKnobParameter turns a stored row back into a parameter, taking the current quick morph
 * axes into account. The lists hold plain pointers, so they have to be resolved again before use
 * if a listed knob is destroyed or replaced.
 */
#include "ui/editor/modulation/ModulationPreviewKnobs.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/QuickMorphAxis.h"
#include "ui/editor/pages/PageSlots.h"

namespace tavo::ui
{
// Removing a property that was never set does nothing, so this can run on knobs that carry no
// preview.
void clearKnobPreviewProperties (juce::Component& knob)
{
    // A reference is needed here: a copy of the set would be changed while the knob kept its own
    // properties.
    auto& properties = knob.getProperties();
    for (const char* name : modulationPreviewProperties)
        properties.remove (name);
    // Changing a component's properties does not redraw it, so without this call the old marks
    // would stay on screen until something else repainted the knob.
    knob.repaint();
}

// Both rectangles must be in the editor's coordinates. A highlight at (0, 0) of 40 x 20 grows to
// (-6, -6) of 52 x 32, and the editor's edge cuts that to (0, 0) of 46 x 26.
juce::Rectangle<int> previewHighlightArea (juce::Rectangle<int> highlight, juce::Rectangle<int> editorBounds)
{
    constexpr int highlightMargin = 6;
    // Tested before growing: an empty rectangle expanded by 6 on each side would become 12 x 12
    // and cause a pointless repaint.
    if (highlight.isEmpty())
        return {};
    const auto grown = highlight.expanded (highlightMargin);
    return juce::Rectangle<int> (grown.getX(), grown.getY(), juce::jmax (0, grown.getWidth()), juce::jmax (0, grown.getHeight()))
        .getIntersection (editorBounds);
}
} // namespace tavo::ui

namespace
{
namespace sonic = tavo::ui::slots::sonic;
namespace gain = tavo::ui::slots::gain;
using MacroRow = kelo::ui::MacroKnobRowComponent;

// Who holds a preview knob: one of the editor's own widget arrays, or the modulators panel, whose
// knobs are found by identifier through its registry.
enum class Owner
{
    // A new owner also needs a case in resolvePreviewKnobs, since a row whose owner has no case
    // there yields no knob and is left out of the lists.
    macroRow, morphRow, morphArea, shortcutAxis, shortcutIntensity, shortcutTime, filterSettings,
    modulatorsPanel, drive, bassFreq, bassAmount, stereo, compressor
};

// One table row. A parameter may have several rows, as "drive" has in the macro row and among the
// drive knobs, so a search by parameter must not stop at the first match if every knob showing it
// is to be marked.
struct PreviewKnob
{
    // For panel rows this is also the key the knob is looked up by. For the quick morph knobs it
    // is not necessarily the parameter shown now; previewKnobParameter gives that.
    const char* parameterId;   // the parameter the knob shows (the axis knobs: their first axis)
    Owner owner;
    // Used without a range check, so it must be a valid place in the owner's widgets.
    int index;                 // the place in the owner's widgets; unused for the panel
};

// The knobs a drop preview can mark, by the parameter each controls.
constexpr PreviewKnob previewKnobTable[] {
    // Filter.
    { "cutoff", Owner::macroRow, MacroRow::cutoffSlot },
    { "resonance", Owner::macroRow, MacroRow::resonanceSlot },
    { "drive", Owner::macroRow, MacroRow::driveSlot },
    { "mix", Owner::macroRow, MacroRow::mixSlot },
    { "morph", Owner::macroRow, MacroRow::morphSlot },   // follows the quick morph axis
    // Morph.
    { "morph", Owner::morphRow, 0 },
    { "morphY", Owner::morphRow, 1 },
    { "morphZ", Owner::morphRow, 2 },
    { "morph", Owner::morphArea, 0 },
    { "morphY", Owner::morphArea, 1 },
    { "morphZ", Owner::morphArea, 2 },
    { "morphIntensity", Owner::shortcutIntensity, 0 },
    { "morphIntensity", Owner::filterSettings, 0 },
    { "morphTimeMs", Owner::shortcutTime, 0 },
    { "morphTimeMs", Owner::filterSettings, 1 },
    { "morphY", Owner::shortcutAxis, 0 },   // the two axes the quick morph knob leaves
    { "morphZ", Owner::shortcutAxis, 1 },
    // Modulators panel.
    { "lfoRate", Owner::modulatorsPanel, 0 }, { "lfoDepth", Owner::modulatorsPanel, 0 },
    { "lfoDelay", Owner::modulatorsPanel, 0 }, { "lfoStart", Owner::modulatorsPanel, 0 },
    { "lfo2Rate", Owner::modulatorsPanel, 0 }, { "lfo2Depth", Owner::modulatorsPanel, 0 },
    { "lfo2Delay", Owner::modulatorsPanel, 0 }, { "lfo2Start", Owner::modulatorsPanel, 0 },
    { "lfo3Rate", Owner::modulatorsPanel, 0 }, { "lfo3Depth", Owner::modulatorsPanel, 0 },
    { "lfo3Delay", Owner::modulatorsPanel, 0 }, { "lfo3Start", Owner::modulatorsPanel, 0 },
    { "env1Attack", Owner::modulatorsPanel, 0 }, { "env1Decay", Owner::modulatorsPanel, 0 },
    { "env1Sustain", Owner::modulatorsPanel, 0 }, { "env1Release", Owner::modulatorsPanel, 0 },
    { "env2Attack", Owner::modulatorsPanel, 0 }, { "env2Decay", Owner::modulatorsPanel, 0 },
    { "env2Sustain", Owner::modulatorsPanel, 0 }, { "env2Release", Owner::modulatorsPanel, 0 },
    { "env3Attack", Owner::modulatorsPanel, 0 }, { "env3Decay", Owner::modulatorsPanel, 0 },
    { "env3Sustain", Owner::modulatorsPanel, 0 }, { "env3Release", Owner::modulatorsPanel, 0 },
    // Drive and clip.
    { "drive", Owner::drive, sonic::filterDriveKnob },
    { "postDriveDb", Owner::drive, sonic::postDriveKnob },
    { "clipDriveDb", Owner::drive, sonic::clipAmountKnob },
    { "clipCeilingDb", Owner::drive, sonic::clipCeilingKnob },
    { "clipBand1AmountDb", Owner::drive, sonic::clipBandKnobA },
    { "clipBand1LowHz", Owner::drive, sonic::firstClipBandLowSlider },
    { "clipBand1HighHz", Owner::drive, sonic::firstClipBandHighSlider },
    { "clipBand2AmountDb", Owner::drive, sonic::clipBandKnobB },
    { "clipBand2LowHz", Owner::drive, sonic::firstClipBandLowSlider + 1 },
    { "clipBand2HighHz", Owner::drive, sonic::firstClipBandHighSlider + 1 },
    { "clipBand3AmountDb", Owner::drive, sonic::clipBandKnobC },
    { "clipBand3LowHz", Owner::drive, sonic::firstClipBandLowSlider + 2 },
    { "clipBand3HighHz", Owner::drive, sonic::firstClipBandHighSlider + 2 },
    { "driveBandLowAmountDb", Owner::drive, sonic::lowDriveKnob },
    { "driveBandLowFreqHz", Owner::drive, sonic::lowFreqKnob },
    { "driveBandHighAmountDb", Owner::drive, sonic::midHighDriveKnob },
    { "driveBandHighFreqHz", Owner::drive, sonic::midHighFreqKnob },
    { "bassBoostFreqHz", Owner::bassFreq, 0 },
    { "bassBoostAmountDb", Owner::bassAmount, 0 },
    // Stereo.
    { "stereoImageWidth", Owner::stereo, gain::widthKnob },
    { "stereoImageRotation", Owner::stereo, gain::rotationKnob },
    { "stereoImageAsymmetry", Owner::stereo, gain::asymmetryKnob },
    { "stereoWidthLow", Owner::stereo, gain::widthLowKnob },
    { "stereoWidthHigh", Owner::stereo, gain::widthHighKnob },
    { "stereoWidthSplitHz", Owner::stereo, gain::splitKnob },
    { "stereoWidthMax", Owner::stereo, gain::autoNarrowWidthKnob },
    // Sidechain and low end: the ducking card's knobs, then the compressor's.
    { "sidechainCompAttackMs", Owner::drive, sonic::duckAttackKnob },
    { "sidechainCompReleaseMs", Owner::drive, sonic::duckReleaseKnob },
    { "sidechainCompRangeDb", Owner::drive, sonic::duckAmountKnob },
    { "sidechainCompDetectorLowHz", Owner::drive, sonic::detectorLowSlider },
    { "sidechainCompDetectorHighHz", Owner::drive, sonic::detectorHighSlider },
    { "lowEndTamerWidth", Owner::drive, sonic::duckWidthKnob },
    { "lowEndTamerLowPassHz", Owner::drive, sonic::duckLowPassKnob },
    { "sidechainPumpTargetBand1LowHz", Owner::drive, sonic::firstTargetGridKnob },
    { "sidechainPumpTargetBand1HighHz", Owner::drive, sonic::firstTargetGridKnob + 1 },
    { "sidechainPumpTargetBand1LocationHz", Owner::drive, sonic::firstTargetGridKnob + 2 },
    { "sidechainPumpTargetBand2LowHz", Owner::drive, sonic::firstTargetGridKnob + 4 },
    { "sidechainPumpTargetBand2HighHz", Owner::drive, sonic::firstTargetGridKnob + 5 },
    { "sidechainPumpTargetBand2LocationHz", Owner::drive, sonic::firstTargetGridKnob + 6 },
    { "sidechainPumpTargetBand3LowHz", Owner::drive, sonic::firstTargetGridKnob + 8 },
    { "sidechainPumpTargetBand3HighHz", Owner::drive, sonic::firstTargetGridKnob + 9 },
    { "sidechainPumpTargetBand3LocationHz", Owner::drive, sonic::firstTargetGridKnob + 10 },
    { "sidechainCompThresholdDb", Owner::compressor, 0 },
    { "sidechainCompRatio", Owner::compressor, 1 },
    { "sidechainCompAttackMs", Owner::compressor, 2 },
    { "sidechainCompReleaseMs", Owner::compressor, 3 },
    { "sidechainCompKneeDb", Owner::compressor, 4 },
    { "sidechainCompRangeDb", Owner::compressor, 5 },
    { "sidechainCompMix", Owner::compressor, 6 },
    { "sidechainCompLowBandMaxHz", Owner::compressor, 7 },
    { "sidechainCompHighBandMinHz", Owner::compressor, 8 },
    { "sidechainCompCrossoverHz", Owner::compressor, 9 },
    { "sidechainCompOverlapPct", Owner::compressor, 10 },
    { "sidechainCompLowAmount", Owner::compressor, 11 },
    { "sidechainCompHighAmount", Owner::compressor, 12 },
    { "sidechainCompAutoDuckSensitivity", Owner::compressor, 13 },
    { "sidechainCompAutoDuckDepthDb", Owner::compressor, 14 },
    { "sidechainCompAutoDuckQ", Owner::compressor, 15 },
    { "sidechainCompAutoDuckHoldMs", Owner::compressor, 16 },
};
// Adding or removing a row stops the build until this count is changed too, so no row is lost or
// doubled unnoticed.
static_assert (std::size (previewKnobTable) == 100);
} // namespace

// Builds both lists from scratch in table order. Calling it while a preview is showing can drop a
// marked knob from the list, and clearModulationPreview would then no longer reach its properties.
void TAVOAudioProcessorEditor::resolvePreviewKnobs()
{
    auto& panel = modRack.modulatorsPanel;
    // Maps a row to its widget. The owners other than the panel give the address of an existing
    // widget, so only the panel's lookup can come back null.
    const auto knobOf = [&] (const PreviewKnob& k) -> juce::Component*
    {
        const auto i = (size_t) k.index;
        // There is no default case, which lets compilers warn when an enumerator is not handled.
        switch (k.owner)
        {
            case Owner::macroRow:          return &macroKnobRow.getSlot (k.index).knob;
            case Owner::morphRow:          return &morphKnobRow.slots[i].knob;
            case Owner::morphArea:         return &filterMorphPage.morphAreaSliders[i];
            case Owner::shortcutAxis:      return &macroShortcutColumn.axisSlots[i].knob;
            case Owner::shortcutIntensity: return &macroShortcutColumn.intensityKnob;
            case Owner::shortcutTime:      return &macroShortcutColumn.timeKnob;
            case Owner::filterSettings:    return &filterMorphPage.settingsSliders[i];
            // The index plays no part here: the panel is asked by parameter identifier, and a null
            // answer makes the loop below skip the row.
            case Owner::modulatorsPanel:   return panel.findSlider (k.parameterId);
            case Owner::drive:             return &sonicControlPage.driveSliders[i];
            case Owner::bassFreq:          return &sonicControlPage.bassBoostFreqSlider;
            case Owner::bassAmount:        return &sonicControlPage.bassBoostAmountSlider;
            case Owner::stereo:            return &gainStagePage.stereoSliders[i];
            case Owner::compressor:        return &sonicControlPage.compSliders[i];
        }
        return nullptr;
    };

    // Emptied first so that a repeated call replaces the old pointers instead of adding to them.
    previewKnobs.clear();
    previewKnobRows.clear();
    previewKnobs.reserve (std::size (previewKnobTable));
    previewKnobRows.reserve (std::size (previewKnobTable));
    for (size_t row = 0; row < std::size (previewKnobTable); ++row)
    {
        // Skipped rows make positions in the list differ from table rows. If "lfoRate" (row 17) is
        // not found, the knob of row 18 lands at position 17, which is why the row number is
        // stored as well.
        if (auto* knob = knobOf (previewKnobTable[row]))
        {
            // These two pushes belong together: previewKnobRows[n] must stay the table row of
            // previewKnobs[n].
            previewKnobs.push_back (knob);
            previewKnobRows.push_back ((int) row);
        }
    }
}

// With quickMorphAxes { 2, 0, 1 }, the macro row's morph knob (row 4) gives "morphZ", and the two
// shortcut axis knobs (rows 15 and 16) give "morph" and "morphY". Other rows return their fixed
// identifier.
juce::String tavo::ui::previewKnobParameter (int row, const std::array<int, 3>& quickMorphAxes)
{
    // Rows -1 and 100 both end here, so the index below is always inside the table.
    if (row < 0 || row >= (int) std::size (previewKnobTable))
        return {};
    const auto& k = previewKnobTable[(size_t) row];
    if (k.owner == Owner::macroRow && k.index == MacroRow::morphSlot)
        return morphAxisRow (quickMorphAxes[0]).parameterId;
    // Entry 0 of the axes belongs to the bottom knob, hence the shift by one for the shortcut
    // knobs.
    if (k.owner == Owner::shortcutAxis)
        return morphAxisRow (quickMorphAxes[(size_t) k.index + 1]).parameterId;
    return k.parameterId;
}

// Resets the knobs, the stored preview and the highlighted area together. It does not check
// whether a preview is active, so each call repaints every listed knob.
void TAVOAudioProcessorEditor::clearModulationPreview()
{
    // Copied before the reset below, because the area to repaint at the end is worked out from it.
    const auto oldHighlight = dropPreview.previewBounds;

    for (auto* knob : previewKnobs)
        tavo::ui::clearKnobPreviewProperties (*knob);

    dropPreview.previewParameterId = {};
    dropPreview.previewDestinationName = {};
    dropPreview.previewSourceName = {};
    dropPreview.previewBounds = {};
    dropPreview.previewAmount = 0.0f;
    dropPreview.previewHasAmount = false;
    dropPreview.previewSourceIndex = 0;
    // Route numbers start at 1, so -1 cannot be mistaken for one.
    dropPreview.previewRouteNumber = -1;
    dropPreview.previewIsNewRoute = false;

    // The highlight is drawn a little outside its control.
    const auto area = tavo::ui::previewHighlightArea (oldHighlight, getLocalBounds());
    // repaint only marks the area as dirty; the drawing happens later and finds the fields already
    // reset.
    if (! area.isEmpty())
        repaint (area);
}
