/*
 * Maps a point in the editor to the modulatable control under it, so that a dragged modulation
 * source can find the parameter it lands on. The small geometry functions grow a control's bounds
 * by a margin, test a point against the result and turn a horizontal position into an amount. A
 * constant table ties widgets to parameter ids, and a row's index in it is the handle the editor
 * methods share to reach the live widget or its id. findModulationDropTarget gathers candidate
 * points and hands them one by one to findModulatableControlAt, which walks the quick-morph knobs,
 * the table and the dock's destination rows in that order. An empty id means that nothing was hit.
 */
#include "ui/editor/modulation/ModulationDropTargets.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/kelo/ModulationNameTables.h"

namespace tavo::ui
{
// Gives the pixels added on each side of a control: x to the left and to the right, y above and
// below. Large therefore makes an area 24 wider and 44 higher than the control itself.
juce::Point<int> hitMarginsOf (HitMargin margin)
{
    switch (margin)
    {
        case HitMargin::large:    return { 12, 22 };
        case HitMargin::standard: return { 10, 18 };
        case HitMargin::small:    return { 8, 8 };
    }
    // Reached only by a value outside the three enumerators; the zero margins leave the control's
    // own bounds as its hit area.
    return {};
}

// Moves the top left corner out by the margins and adds them twice to the size, so the centre
// stays put. Bounds of x 100, y 50, 40 by 40 with margins 10 and 18 become x 90, y 32, 60 by 76.
juce::Rectangle<int> grownHitArea (juce::Rectangle<int> bounds, juce::Point<int> margins)
{
    // Negative margins shrink the area; the floor at 0 stops a width of 10 with a margin of -8
    // from becoming -6.
    return { bounds.getX() - margins.x, bounds.getY() - margins.y, juce::jmax (0, bounds.getWidth() + 2 * margins.x),
             juce::jmax (0, bounds.getHeight() + 2 * margins.y) };
}

// The left and top edges belong to the area, the right and bottom edges do not. An area at x 90
// that is 60 wide takes x from 90 to 149, and one with no width or height holds no point.
bool hitAreaContains (juce::Rectangle<int> area, juce::Point<int> point)
{
    return point.x >= area.getX() && point.x < area.getRight() && point.y >= area.getY() && point.y < area.getBottom();
}

// Turns a horizontal position in the area into an amount: 0 to 1 from left to right, or -1 to 1
// when twoSided. In an area at x 90 that is 60 wide, x 105 gives 0.25, or -0.5 when twoSided.
float dropPositionAmount (juce::Rectangle<int> area, float x, bool twoSided)
{
    // Leaves before the division below, which a width of 0 would break; the result is 0.5 in both
    // modes.
    if (area.getWidth() < 2)
        return 0.5f;
    // A grown hit area or a moving pointer can put x past an edge, so the fraction is held in 0 to
    // 1.
    const auto u = juce::jlimit (0.0f, 1.0f, (x - (float) area.getX()) / (float) area.getWidth());
    return twoSided ? juce::jlimit (-1.0f, 1.0f, 2.0f * u - 1.0f) : u;
}
} // namespace tavo::ui

namespace
{
namespace sonic = tavo::ui::slots::sonic;
namespace gain = tavo::ui::slots::gain;
using MacroRow = kelo::ui::MacroKnobRowComponent;
using tavo::ui::HitMargin;

// Who holds a modulatable control: one of the editor's widget arrays, or the modulators panel,
// whose sliders are found through its registry by identifier.
enum class Holder
{
    macroRow, morphRow, morphArea, morphSpace, shortcutIntensity, shortcutTime, filterSettings, modulatorsPanel, drive,
    bassFreq, bassAmount, stereo, compressor
};

// One row ties a widget to the parameter it controls. The same parameter id may stand in several
// rows, as "drive" and "morph" do, because more than one widget can control it; a row number
// therefore names a widget, not a parameter.
struct ModulatableControlEntry
{
    Holder holder;
    // Position in the holder's array or slot row. Holders with a single widget, and the modulators
    // panel, do not read it, and their rows carry 0.
    int index;
    // The id returned for a hit; for modulatorsPanel rows it is also the key that finds the
    // slider.
    const char* parameterId;
    const char* displayName;
    HitMargin margin;
};

constexpr auto L = HitMargin::large;
constexpr auto M = HitMargin::standard;
constexpr auto s = HitMargin::small;

// Every control a source can be dropped on, in the order the hit test tries them: the first
// whose grown area holds the point wins.
constexpr ModulatableControlEntry modulatableControls[] {
    { Holder::macroRow, MacroRow::cutoffSlot, "cutoff", "Cutoff", L },
    { Holder::macroRow, MacroRow::resonanceSlot, "resonance", "Resonance", L },
    { Holder::macroRow, MacroRow::driveSlot, "drive", "Drive", L },
    { Holder::macroRow, MacroRow::mixSlot, "mix", "Mix", L },
    { Holder::drive, sonic::filterDriveKnob, "drive", "Filter Drive", M },
    { Holder::morphRow, 0, "morph", "Morph X", L },
    { Holder::morphRow, 1, "morphY", "Morph Y", L },
    { Holder::morphRow, 2, "morphZ", "Morph Z", L },
    { Holder::morphArea, 0, "morph", "Morph X", M },
    { Holder::morphArea, 1, "morphY", "Morph Y", M },
    { Holder::morphArea, 2, "morphZ", "Morph Z", M },
    { Holder::morphSpace, 0, "morph", "Morph X", s },
    { Holder::filterSettings, 0, "morphIntensity", "Morph Intensity", M },
    { Holder::filterSettings, 1, "morphTimeMs", "Morph Time", M },
    { Holder::shortcutIntensity, 0, "morphIntensity", "Morph Intensity", M },
    { Holder::shortcutTime, 0, "morphTimeMs", "Morph Time", M },
    { Holder::modulatorsPanel, 0, "lfoRate", "LFO1 Rate", M },
    { Holder::modulatorsPanel, 0, "lfoDepth", "LFO1 Depth", M },
    { Holder::modulatorsPanel, 0, "lfoDelay", "LFO1 Delay", M },
    { Holder::modulatorsPanel, 0, "lfoStart", "LFO1 Start", M },
    { Holder::modulatorsPanel, 0, "lfo2Rate", "LFO2 Rate", M },
    { Holder::modulatorsPanel, 0, "lfo2Depth", "LFO2 Depth", M },
    { Holder::modulatorsPanel, 0, "lfo2Delay", "LFO2 Delay", M },
    { Holder::modulatorsPanel, 0, "lfo2Start", "LFO2 Start", M },
    { Holder::modulatorsPanel, 0, "lfo3Rate", "LFO3 Rate", M },
    { Holder::modulatorsPanel, 0, "lfo3Depth", "LFO3 Depth", M },
    { Holder::modulatorsPanel, 0, "lfo3Delay", "LFO3 Delay", M },
    { Holder::modulatorsPanel, 0, "lfo3Start", "LFO3 Start", M },
    { Holder::modulatorsPanel, 0, "env1Attack", "ENV1 Attack", M },
    { Holder::modulatorsPanel, 0, "env1Decay", "ENV1 Decay", M },
    { Holder::modulatorsPanel, 0, "env1Sustain", "ENV1 Sustain", M },
    { Holder::modulatorsPanel, 0, "env1Release", "ENV1 Release", M },
    { Holder::modulatorsPanel, 0, "env2Attack", "ENV2 Attack", M },
    { Holder::modulatorsPanel, 0, "env2Decay", "ENV2 Decay", M },
    { Holder::modulatorsPanel, 0, "env2Sustain", "ENV2 Sustain", M },
    { Holder::modulatorsPanel, 0, "env2Release", "ENV2 Release", M },
    { Holder::modulatorsPanel, 0, "env3Attack", "ENV3 Attack", M },
    { Holder::modulatorsPanel, 0, "env3Decay", "ENV3 Decay", M },
    { Holder::modulatorsPanel, 0, "env3Sustain", "ENV3 Sustain", M },
    { Holder::modulatorsPanel, 0, "env3Release", "ENV3 Release", M },
    { Holder::drive, sonic::postDriveKnob, "postDriveDb", "Overdrive", M },
    { Holder::drive, sonic::clipAmountKnob, "clipDriveDb", "Clip Drive", M },
    { Holder::drive, sonic::clipCeilingKnob, "clipCeilingDb", "Clip Ceiling", M },
    { Holder::drive, sonic::clipBandKnobA, "clipBand1AmountDb", "Clip Band A Amount", M },
    { Holder::drive, sonic::clipBandKnobB, "clipBand2AmountDb", "Clip Band B Amount", M },
    { Holder::drive, sonic::clipBandKnobC, "clipBand3AmountDb", "Clip Band C Amount", M },
    { Holder::drive, sonic::lowDriveKnob, "driveBandLowAmountDb", "Drive Low Amount", M },
    { Holder::drive, sonic::lowFreqKnob, "driveBandLowFreqHz", "Drive Low Freq", M },
    { Holder::drive, sonic::midHighDriveKnob, "driveBandHighAmountDb", "Drive Mid/High Amount", M },
    { Holder::drive, sonic::midHighFreqKnob, "driveBandHighFreqHz", "Drive Mid/High Freq", M },
    { Holder::bassFreq, 0, "bassBoostFreqHz", "Drive Bass Freq", M },
    { Holder::bassAmount, 0, "bassBoostAmountDb", "Drive Bass Amount", M },
    { Holder::stereo, gain::widthKnob, "stereoImageWidth", "Stereo Image Width", M },
    { Holder::stereo, gain::rotationKnob, "stereoImageRotation", "Stereo Image Rotation", M },
    { Holder::stereo, gain::asymmetryKnob, "stereoImageAsymmetry", "Stereo Image Asymmetry", M },
    { Holder::stereo, gain::widthLowKnob, "stereoWidthLow", "Stereo Width Low", M },
    { Holder::stereo, gain::widthHighKnob, "stereoWidthHigh", "Stereo Width High", M },
    { Holder::stereo, gain::splitKnob, "stereoWidthSplitHz", "Stereo Width Split", M },
    { Holder::stereo, gain::autoNarrowWidthKnob, "stereoWidthMax", "Stereo Width Max", M },
    { Holder::drive, sonic::duckAttackKnob, "sidechainCompAttackMs", "Sidechain Attack", M },
    { Holder::drive, sonic::duckAmountKnob, "sidechainCompRangeDb", "Sidechain Range", M },
    { Holder::drive, sonic::duckReleaseKnob, "sidechainCompReleaseMs", "Sidechain Release", M },
    { Holder::drive, sonic::detectorLowSlider, "sidechainCompDetectorLowHz", "Sidechain Detector Low", M },
    { Holder::drive, sonic::detectorHighSlider, "sidechainCompDetectorHighHz", "Sidechain Detector High", M },
    { Holder::drive, sonic::firstTargetGridKnob, "sidechainPumpTargetBand1LowHz", "Sidechain Target 1 Start", M },
    { Holder::drive, sonic::firstTargetGridKnob + 1, "sidechainPumpTargetBand1HighHz", "Sidechain Target 1 End", M },
    { Holder::drive, sonic::firstTargetGridKnob + 2, "sidechainPumpTargetBand1LocationHz", "Sidechain Target 1 Location", M },
    { Holder::drive, sonic::firstTargetGridKnob + 4, "sidechainPumpTargetBand2LowHz", "Sidechain Target 2 Start", M },
    { Holder::drive, sonic::firstTargetGridKnob + 5, "sidechainPumpTargetBand2HighHz", "Sidechain Target 2 End", M },
    { Holder::drive, sonic::firstTargetGridKnob + 6, "sidechainPumpTargetBand2LocationHz", "Sidechain Target 2 Location", M },
    { Holder::drive, sonic::firstTargetGridKnob + 8, "sidechainPumpTargetBand3LowHz", "Sidechain Target 3 Start", M },
    { Holder::drive, sonic::firstTargetGridKnob + 9, "sidechainPumpTargetBand3HighHz", "Sidechain Target 3 End", M },
    { Holder::drive, sonic::firstTargetGridKnob + 10, "sidechainPumpTargetBand3LocationHz", "Sidechain Target 3 Location", M },
    { Holder::drive, sonic::duckWidthKnob, "lowEndTamerWidth", "Low End Tamer Width", M },
    { Holder::drive, sonic::duckLowPassKnob, "lowEndTamerLowPassHz", "Low End Tamer Low Pass", M },
    { Holder::compressor, 0, "sidechainCompThresholdDb", "Sidechain Threshold", M },
    { Holder::compressor, 1, "sidechainCompRatio", "Sidechain Ratio", M },
    { Holder::compressor, 2, "sidechainCompAttackMs", "Sidechain Attack", M },
    { Holder::compressor, 3, "sidechainCompReleaseMs", "Sidechain Release", M },
    { Holder::compressor, 4, "sidechainCompKneeDb", "Sidechain Knee", M },
    { Holder::compressor, 5, "sidechainCompRangeDb", "Sidechain Range", M },
    { Holder::compressor, 6, "sidechainCompMix", "Sidechain Mix", M },
    { Holder::compressor, 7, "sidechainCompLowBandMaxHz", "Sidechain Low Band Max", M },
    { Holder::compressor, 8, "sidechainCompHighBandMinHz", "Sidechain High Band Min", M },
    { Holder::compressor, 9, "sidechainCompCrossoverHz", "Sidechain Crossover", M },
    { Holder::compressor, 10, "sidechainCompOverlapPct", "Sidechain Overlap", M },
    { Holder::compressor, 11, "sidechainCompLowAmount", "Sidechain Low Amount", M },
    { Holder::compressor, 12, "sidechainCompHighAmount", "Sidechain Mid/High Amount", M },
    { Holder::compressor, 13, "sidechainCompAutoDuckSensitivity", "Sidechain Auto Duck Sensitivity", M },
    { Holder::compressor, 14, "sidechainCompAutoDuckDepthDb", "Sidechain Auto Duck Depth", M },
    { Holder::compressor, 15, "sidechainCompAutoDuckQ", "Sidechain Auto Duck Q", M },
    { Holder::compressor, 16, "sidechainCompAutoDuckHoldMs", "Sidechain Auto Duck Hold", M },
};
// Pins the row count, so adding or removing a control has to be acknowledged here. Rows are
// addressed by number, and an insertion shifts the numbers of those after it as well as their
// priority in the hit test.
static_assert (std::size (modulatableControls) == 92);

// A control takes part only while it is on screen and switched visible.
bool isHittable (const juce::Component* control)
{
    // The null test lets a failed lookup be passed straight in. isShowing also looks at the
    // parents, so a control on a hidden page drops out even though its own visible flag is set.
    return control != nullptr && control->isShowing() && control->isVisible();
}
} // namespace

// Resolves a table row to the widget it stands for, or null when the row is out of range. The
// widget stays owned by the editor's own components, so the caller must not delete it.
juce::Component* TAVOAudioProcessorEditor::modulatableControlOfRow (int row)
{
    // Must come before the casts below, since a negative row would turn into a huge size_t index.
    if (row < 0 || row >= (int) std::size (modulatableControls))
        return nullptr;

    const auto& entry = modulatableControls[(size_t) row];
    const auto i = (size_t) entry.index;
    switch (entry.holder)
    {
        case Holder::macroRow:          return &macroKnobRow.getSlot (entry.index).knob;
        case Holder::morphRow:          return &morphKnobRow.slots[i].knob;
        case Holder::morphArea:         return &filterMorphPage.morphAreaSliders[i];
        case Holder::morphSpace:        return &filterMorphPage.morphSpace;
        case Holder::shortcutIntensity: return &macroShortcutColumn.intensityKnob;
        case Holder::shortcutTime:      return &macroShortcutColumn.timeKnob;
        case Holder::filterSettings:    return &filterMorphPage.settingsSliders[i];
        // The panel is asked by parameter id instead of by position, so these rows depend on the
        // spelling of the id matching its registry.
        case Holder::modulatorsPanel:   return modRack.modulatorsPanel.findSlider (entry.parameterId);
        case Holder::drive:             return &sonicControlPage.driveSliders[i];
        case Holder::bassFreq:          return &sonicControlPage.bassBoostFreqSlider;
        case Holder::bassAmount:        return &sonicControlPage.bassBoostAmountSlider;
        case Holder::stereo:            return &gainStagePage.stereoSliders[i];
        case Holder::compressor:        return &sonicControlPage.compSliders[i];
    }
    // Every Holder has a case above. A new one needs its own case too, or its rows resolve to null
    // and the hit test skips them.
    return nullptr;
}

// Reads the table alone and touches no widget, so it answers for hidden controls too. A row out of
// range gives an empty string and leaves displayName as it was; pass null when the name is not
// wanted.
juce::String TAVOAudioProcessorEditor::modulatableControlParameter (int row, juce::String* displayName)
{
    if (row < 0 || row >= (int) std::size (modulatableControls))
        return {};
    if (displayName != nullptr)
        *displayName = modulatableControls[(size_t) row].displayName;
    return modulatableControls[(size_t) row].parameterId;
}

// Knob 0 sits in the macro row, knobs 1 and 2 in the shortcut column. They are kept out of the
// table because their parameter is not fixed: it follows quickMorphAxes, which is indexed by the
// same number.
juce::Component* TAVOAudioProcessorEditor::quickMorphKnob (int which)
{
    switch (which)
    {
        case 0:  return &macroKnobRow.getSlot (MacroRow::morphSlot).knob;
        case 1:  return &macroShortcutColumn.axisSlots[0].knob;
        case 2:  return &macroShortcutColumn.axisSlots[1].knob;
        default: return nullptr;
    }
}

// Returns the parameter id of the first control whose grown area holds the point, given in editor
// coordinates, or an empty string. bounds and displayName are written only when a control is hit,
// and bounds is then the grown area, not the control's own. A non-null within limits the search to
// that component and its descendants.
juce::String TAVOAudioProcessorEditor::findModulatableControlAt (juce::Point<int> point, juce::Rectangle<int>& bounds,
                                                                 juce::String& displayName, const juce::Component* within)
{
    const auto counts = [within] (const juce::Component* control)
    { return isHittable (control) && (within == nullptr || control == within || within->isParentOf (control)); };

    // The bounds are converted to editor coordinates before they grow, so the margins count in the
    // editor's pixels and compare directly with the point.
    const auto areaOf = [this] (juce::Component& control, juce::Point<int> margins)
    {
        return tavo::ui::grownHitArea (getLocalArea (&control, control.getLocalBounds()), margins);
    };

    // The quick-morph knobs first: each stands for the axis it drives now.
    const auto quickMargins = tavo::ui::hitMarginsOf (HitMargin::large);
    for (int k = 0; k < 3; ++k)
    {
        auto* knob = quickMorphKnob (k);
        if (! counts (knob))
            continue;
        const auto area = areaOf (*knob, quickMargins);
        if (tavo::ui::hitAreaContains (area, point))
        {
            // The axis is looked up at the moment of the hit, so a knob reassigned to another axis
            // reports the new parameter without any update here.
            const auto& axis = tavo::ui::morphAxisRow (quickMorphAxes[(size_t) k]);
            bounds = area;
            displayName = axis.displayName;
            return axis.parameterId;
        }
    }

    // Grown areas can overlap, and then the earlier row wins, not the nearer control. With
    // standard margins, a control ending at x 100 and a neighbour starting at x 110 both claim x
    // 100 to 109 at the same height.
    for (int row = 0; row < (int) std::size (modulatableControls); ++row)
    {
        auto* control = modulatableControlOfRow (row);
        if (! counts (control))
            continue;
        const auto& entry = modulatableControls[(size_t) row];
        const auto area = areaOf (*control, tavo::ui::hitMarginsOf (entry.margin));
        if (tavo::ui::hitAreaContains (area, point))
        {
            bounds = area;
            displayName = entry.displayName;
            return entry.parameterId;
        }
    }

    // The dock's destination rows, by their name buttons.
    if (isHittable (&dock.destinationViewport))
    {
        for (const auto& row : dock.destinationRows)
        {
            // The within filter looks at the whole row, while the area below is measured from its
            // name button alone, so the rest of the row is no target beyond the 4 pixel margin.
            if (row == nullptr || ! counts (row.get()))
                continue;
            const auto area = areaOf (row->nameButton, { 4, 4 });
            if (tavo::ui::hitAreaContains (area, point))
            {
                bounds = area;
                // The clamp keeps the name lookup within entries 0 to 192; an index of -1 would
                // read entry 0.
                displayName = kelo::ui::nameAt (kelo::ui::modulationDestinationNames, juce::jlimit (0, 192, row->destinationIndex));
                return tavo::ui::destinationParameterId (row->destinationIndex);
            }
        }
    }

    return {};
}

// Tries up to three readings of the drag position and returns the first that hits a control. On a
// miss the parameter id keeps its default and position holds the reported drag point.
tavo::ui::ModulationDropTarget TAVOAudioProcessorEditor::findModulationDropTarget (const SourceDetails& details)
{
    tavo::ui::ModulationDropTarget target;
    const auto dragPoint = details.localPosition;
    target.position = dragPoint;

    std::vector<juce::Point<int>> points { dragPoint };
    // The pointer's screen position, converted to editor coordinates, is a second candidate for
    // when the reported position misses.
    const auto mouse = getLocalPoint (nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt());
    if (mouse != dragPoint)
        points.push_back (mouse);
    // The source component may be gone by now, in which case this candidate is left out.
    if (auto* source = details.sourceComponent.get())
    {
        // Reads the same numbers as if they were relative to the source component. With an
        // untransformed source at 200, 30 in the editor, a drag point of 15, 5 becomes 215, 35.
        const auto fromSource = getLocalPoint (source, dragPoint);
        // A point already listed would only repeat a full search with the same result.
        if (std::find (points.begin(), points.end(), fromSource) == points.end())
            points.push_back (fromSource);
    }

    for (const auto point : points)
    {
        juce::Rectangle<int> bounds;
        juce::String name;
        const auto id = findModulatableControlAt (point, bounds, name);
        if (id.isNotEmpty())
        {
            target.parameterId = id;
            target.displayName = name;
            target.bounds = bounds;
            // Replaces the drag point with the candidate that hit, so that position lies inside
            // bounds.
            target.position = point;
            return target;
        }
    }
    return target;
}
