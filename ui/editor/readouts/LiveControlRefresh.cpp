/*
 * Keeps the editor's controls in step with the parameters, the modulation routes and the engine
 * meters. refreshLiveControlState is the entry point for a tick: it copies routes and sources
 * once, advances the LFO phases, works out the morph state, and then passes these on to the
 * methods that update buttons, knobs, matrix rows and modulation rings. Parameter and slider
 * look-ups are cached in liveLookups, and most steps compare before they write. The order of the
 * steps matters, since later ones read the phases, filter count and slot strip that earlier ones
 * have set.
 */
#include "ui/editor/readouts/LiveControlRefresh.h"

#include "core/TAVOAudioProcessor.h"
#include "engine/matrix/ModulationSnapshot.h"
#include "ui/editor/ComponentUpdates.h"
#include "ui/editor/EditorClock.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/actions/SlotModelActions.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/SourcePolarity.h"
#include "ui/editor/pages/PageSlots.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavo::ui
{
// Holds the snapshot's full value set, defined here so that the header needs no
// ModulationSnapshot. It is allocated once with its owner and reused by each read.
struct LiveSourceCopy::Scratch
{
    ModulationSnapshot::Values values;
};

LiveSourceCopy::LiveSourceCopy() : scratch (std::make_unique<Scratch>()) {}
// Defaulted here and not in the header because the unique_ptr needs the complete Scratch type to
// delete it.
LiveSourceCopy::~LiveSourceCopy() = default;

// Reads into the scratch first and copies the sources out only on success. When the snapshot
// cannot be read, out keeps its earlier contents and the caller gets false.
bool LiveSourceCopy::read (const ModulationSnapshot& snapshot, std::array<float, 59>& out)
{
    if (! snapshot.read (scratch->values))
        return false;
    std::copy (scratch->values.sources.begin(), scratch->values.sources.end(), out.begin());
    return true;
}

// Gives the speed in Hz for one LFO's animation. Unsynced, it is the live normalised rate
// converted by the parameter's own range, or used as it stands when there is no converter, with a
// floor of 0.01. Synced, the knob no longer sets Hz: its modulation either scales the step
// timeline's rate or moves the tempo division.
double lfoAnimationRateHz (const LfoAnimationInputs& in)
{
    const auto live = juce::jlimit (0.0, 1.0, in.live);
    auto rate = juce::jmax (in.rateOfNormalised ? in.rateOfNormalised (live) : live, 0.01);
    if (! in.syncOn)
        return rate;

    constexpr int stepTimelineDivision = 10;
    // Only the ratio of live to base rate counts here. With base at 2 Hz and a live rate of 4 Hz
    // the timeline runs at twice its rate; the ratio is held between an eighth and eight times.
    // The base is a divisor, so callers must pass one above zero.
    if (in.division == stepTimelineDivision || in.division == -1)
        return juce::jlimit (0.125, 8.0, rate / in.base) * in.stepTimelineRateHz;

    const auto last = (int) tempoDivisionBeats.size() - 1;
    // Modulation away from the knob's base position moves the chosen division by whole table
    // steps. If last were 8, a live value 0.25 above the base would give a shift of 2. The
    // division is limited before the shift and the sum again after it, so the index stays inside
    // the table.
    const auto shift = roundHalfAwayFromZero ((live - in.baseNormalised) * last);
    const auto index = juce::jlimit (0, last, juce::jlimit (0, last, in.division) + shift);
    // Beats per second divided by the beats in one cycle: at 120 BPM a division of half a beat
    // gives 4 Hz. The floor of 20 BPM keeps the animation moving when the host reports no tempo.
    return juce::jmax (in.hostBpm, 20.0) / 60.0 / tempoDivisionBeats[(size_t) index];
}

// Formats a level with one decimal, halves going away from zero: -3.25 becomes -33 tenths and
// reads "Output -3.3 dB". The sign is taken from the rounded count, so -0.04 gives 0 tenths and
// shows "0.0" with no minus.
juce::String outputReadoutText (double decibels)
{
    // Tenths counted as an integer: a printf-style format rounds an exact half to even.
    const auto tenths = roundHalfAwayFromZero (decibels * 10.0);
    const auto magnitude = std::abs (tenths);
    return juce::String ("Output ") + (tenths < 0 ? "-" : "") + juce::String (magnitude / 10) + "."
           + juce::String (magnitude % 10) + " dB";
}

namespace
{
    namespace sonic = slots::sonic;
    namespace gain = slots::gain;
    using G = KnobGroup;
    using MacroRow = kelo::ui::MacroKnobRowComponent;

    constexpr int clipLow (int band) { return sonic::firstClipBandLowSlider + band; }
    constexpr int clipHigh (int band) { return sonic::firstClipBandHighSlider + band; }
    // Four knobs are laid out per band, of which the table below uses fields 0 to 2. Band 2, field
    // 1 is therefore the ninth knob after the first one.
    constexpr int targetKnob (int band, int field) { return sonic::firstTargetGridKnob + band * 4 + field; }
} // namespace

// Maps each knob to a parameter and a modulation destination. The columns are the widget group,
// the index within it, the parameter identifier, the destination number and, for knobs that follow
// a quick axis, the slot in quickMorphAxes; those rows have no identifier of their own. One
// destination may appear in several rows, as several knobs can show one parameter. The modulators
// panel finds its sliders by identifier, so its index stays 0. The cached look-ups are parallel to
// this table by position, and the declared size has to match the number of rows.
const std::array<ModulatableKnob, 120> modulatableKnobTable { {
    // The bottom knob row; its MORPH knob follows the quick axis.
    { G::macroRow, MacroRow::cutoffSlot, "cutoff", 4 },
    { G::macroRow, MacroRow::resonanceSlot, "resonance", 5 },
    { G::macroRow, MacroRow::driveSlot, "drive", 6 },
    { G::macroRow, MacroRow::morphSlot, nullptr, 0, 0 },
    { G::macroRow, MacroRow::mixSlot, "mix", 7 },
    { G::macroRow, MacroRow::outputSlot, "outputTrim", 52 },
    // The morph knob row and the morph card.
    { G::morphRow, 0, "morph", 1 }, { G::morphRow, 1, "morphY", 2 }, { G::morphRow, 2, "morphZ", 3 },
    { G::morphCard, 0, "morph", 1 }, { G::morphCard, 1, "morphY", 2 }, { G::morphCard, 2, "morphZ", 3 },
    // The shortcut column's axis knobs.
    { G::shortcutAxis, 0, nullptr, 0, 1 },
    { G::shortcutAxis, 1, nullptr, 0, 2 },
    // Drive, overdrive and clip.
    { G::sonicDrive, sonic::filterDriveKnob, "drive", 6 },
    { G::sonicDrive, sonic::postDriveKnob, "postDriveDb", 151 },
    { G::sonicDrive, sonic::clipAmountKnob, "clipDriveDb", 153 },
    { G::sonicDrive, sonic::clipCeilingKnob, "clipCeilingDb", 154 },
    { G::sonicDrive, sonic::clipBandKnobA, "clipBand1AmountDb", 157 },
    { G::sonicDrive, clipLow (0), "clipBand1LowHz", 158 },
    { G::sonicDrive, clipHigh (0), "clipBand1HighHz", 159 },
    { G::sonicDrive, sonic::clipBandKnobB, "clipBand2AmountDb", 161 },
    { G::sonicDrive, clipLow (1), "clipBand2LowHz", 162 },
    { G::sonicDrive, clipHigh (1), "clipBand2HighHz", 163 },
    { G::sonicDrive, sonic::clipBandKnobC, "clipBand3AmountDb", 165 },
    { G::sonicDrive, clipLow (2), "clipBand3LowHz", 166 },
    { G::sonicDrive, clipHigh (2), "clipBand3HighHz", 167 },
    // Drive bands and bass.
    { G::sonicDrive, sonic::lowDriveKnob, "driveBandLowAmountDb", 53 },
    { G::sonicDrive, sonic::lowFreqKnob, "driveBandLowFreqHz", 54 },
    { G::sonicDrive, sonic::midHighDriveKnob, "driveBandHighAmountDb", 55 },
    { G::sonicDrive, sonic::midHighFreqKnob, "driveBandHighFreqHz", 56 },
    { G::bassFreq, 0, "bassBoostFreqHz", 57 },
    { G::bassAmount, 0, "bassBoostAmountDb", 58 },
    // Time/pitch.
    { G::timePitch, 0, "timePitchPitchSemis", 117 },   { G::timePitch, 1, "timePitchStretchPct", 118 },
    { G::timePitch, 2, "timePitchGrainMs", 119 },      { G::timePitch, 3, "timePitchCrossfadePct", 120 },
    { G::timePitch, 4, "timePitchSnapPct", 121 },      { G::timePitch, 5, "timePitchJitterPct", 122 },
    { G::timePitch, 6, "timePitchDriftPct", 123 },     { G::timePitch, 7, "timePitchSmearPct", 124 },
    { G::timePitch, 8, "timePitchFormantPct", 125 },   { G::timePitch, 9, "timePitchFeedbackPct", 126 },
    { G::timePitch, 10, "timePitchMixPct", 127 },
    // Stereo.
    { G::stereo, gain::widthKnob, "stereoImageWidth", 59 },
    { G::stereo, gain::rotationKnob, "stereoImageRotation", 60 },
    { G::stereo, gain::asymmetryKnob, "stereoImageAsymmetry", 61 },
    { G::stereo, gain::widthLowKnob, "stereoWidthLow", 62 },
    { G::stereo, gain::widthHighKnob, "stereoWidthHigh", 63 },
    { G::stereo, gain::splitKnob, "stereoWidthSplitHz", 64 },
    { G::stereo, gain::autoNarrowWidthKnob, "stereoWidthMax", 65 },
    // Sidechain timing and detector.
    { G::sonicDrive, sonic::duckAttackKnob, "sidechainCompAttackMs", 104 },
    { G::sonicDrive, sonic::duckAmountKnob, "sidechainCompRangeDb", 74 },
    { G::sonicDrive, sonic::duckReleaseKnob, "sidechainCompReleaseMs", 105 },
    { G::sonicDrive, sonic::detectorLowSlider, "sidechainCompDetectorLowHz", 106 },
    { G::sonicDrive, sonic::detectorHighSlider, "sidechainCompDetectorHighHz", 107 },
    // Low end.
    { G::sonicDrive, sonic::duckWidthKnob, "lowEndTamerWidth", 69 },
    { G::sonicDrive, sonic::duckLowPassKnob, "lowEndTamerLowPassHz", 70 },
    // Sidechain target bands: start, end, centre.
    { G::sonicDrive, targetKnob (0, 0), "sidechainPumpTargetBand1LowHz", 84 },
    { G::sonicDrive, targetKnob (0, 1), "sidechainPumpTargetBand1HighHz", 85 },
    { G::sonicDrive, targetKnob (0, 2), "sidechainPumpTargetBand1LocationHz", 90 },
    { G::sonicDrive, targetKnob (1, 0), "sidechainPumpTargetBand2LowHz", 86 },
    { G::sonicDrive, targetKnob (1, 1), "sidechainPumpTargetBand2HighHz", 87 },
    { G::sonicDrive, targetKnob (1, 2), "sidechainPumpTargetBand2LocationHz", 91 },
    { G::sonicDrive, targetKnob (2, 0), "sidechainPumpTargetBand3LowHz", 88 },
    { G::sonicDrive, targetKnob (2, 1), "sidechainPumpTargetBand3HighHz", 89 },
    { G::sonicDrive, targetKnob (2, 2), "sidechainPumpTargetBand3LocationHz", 92 },
    // The sidechain compressor.
    { G::compressor, 0, "sidechainCompThresholdDb", 71 },        { G::compressor, 1, "sidechainCompRatio", 72 },
    { G::compressor, 2, "sidechainCompAttackMs", 104 },          { G::compressor, 3, "sidechainCompReleaseMs", 105 },
    { G::compressor, 4, "sidechainCompKneeDb", 73 },             { G::compressor, 5, "sidechainCompRangeDb", 74 },
    { G::compressor, 6, "sidechainCompMix", 75 },                { G::compressor, 7, "sidechainCompLowBandMaxHz", 76 },
    { G::compressor, 8, "sidechainCompHighBandMinHz", 77 },      { G::compressor, 9, "sidechainCompCrossoverHz", 78 },
    { G::compressor, 10, "sidechainCompOverlapPct", 79 },        { G::compressor, 11, "sidechainCompLowAmount", 80 },
    { G::compressor, 12, "sidechainCompHighAmount", 81 },
    { G::compressor, 13, "sidechainCompAutoDuckSensitivity", 113 },
    { G::compressor, 14, "sidechainCompAutoDuckDepthDb", 82 },   { G::compressor, 15, "sidechainCompAutoDuckQ", 83 },
    { G::compressor, 16, "sidechainCompAutoDuckHoldMs", 115 },
    // Morph intensity and time, twice.
    { G::shortcutIntensity, 0, "morphIntensity", 134 },
    { G::shortcutTime, 0, "morphTimeMs", 135 },
    { G::pageMorphSlider, 0, "morphIntensity", 134 },
    { G::pageMorphSlider, 1, "morphTimeMs", 135 },
    // The modulators panel's sliders.
    { G::modulatorsPanel, 0, "lfoRate", 42 },     { G::modulatorsPanel, 0, "lfoDepth", 45 },
    { G::modulatorsPanel, 0, "lfoDelay", 136 },   { G::modulatorsPanel, 0, "lfoStart", 48 },
    { G::modulatorsPanel, 0, "lfo2Rate", 43 },    { G::modulatorsPanel, 0, "lfo2Depth", 46 },
    { G::modulatorsPanel, 0, "lfo2Delay", 137 },  { G::modulatorsPanel, 0, "lfo2Start", 49 },
    { G::modulatorsPanel, 0, "lfo3Rate", 44 },    { G::modulatorsPanel, 0, "lfo3Depth", 47 },
    { G::modulatorsPanel, 0, "lfo3Delay", 138 },  { G::modulatorsPanel, 0, "lfo3Start", 50 },
    { G::modulatorsPanel, 0, "env1Attack", 139 }, { G::modulatorsPanel, 0, "env1Decay", 140 },
    { G::modulatorsPanel, 0, "env1Sustain", 141 }, { G::modulatorsPanel, 0, "env1Release", 142 },
    { G::modulatorsPanel, 0, "env2Attack", 143 }, { G::modulatorsPanel, 0, "env2Decay", 144 },
    { G::modulatorsPanel, 0, "env2Sustain", 145 }, { G::modulatorsPanel, 0, "env2Release", 146 },
    { G::modulatorsPanel, 0, "env3Attack", 147 }, { G::modulatorsPanel, 0, "env3Decay", 148 },
    { G::modulatorsPanel, 0, "env3Sustain", 149 }, { G::modulatorsPanel, 0, "env3Release", 150 },
    { G::modulatorsPanel, 0, "macro1", 38 },      { G::modulatorsPanel, 0, "macro2", 39 },
    { G::modulatorsPanel, 0, "macro3", 40 },      { G::modulatorsPanel, 0, "macro4", 41 },
    // The macros page.
    { G::macrosPage, 0, "macro1", 38 }, { G::macrosPage, 1, "macro2", 39 },
    { G::macrosPage, 2, "macro3", 40 }, { G::macrosPage, 3, "macro4", 41 },
} };
} // namespace tavo::ui

using tavo::ui::computeKnobRing;
namespace EditorClock = tavo::ui::EditorClock;
using tavo::ui::isUnipolarSource;
using tavo::ui::KnobGroup;
using tavo::ui::LfoAnimationInputs;
using tavo::ui::lfoAnimationRateHz;
using tavo::ui::lfoRateParameterId;
using tavo::ui::lfoSyncNoteParameterId;
using tavo::ui::lfoSyncParameterId;
using tavo::ui::ModulatableKnob;
using tavo::ui::modulatableKnobTable;
using tavo::ui::morphAxisRow;
using tavo::ui::morphFilterCount;
using tavo::ui::numRingSources;
using tavo::ui::outputReadoutText;
using tavo::ui::publishKnobRing;
using tavo::ui::readPlainValue;
using tavo::ui::readRouteTable;
using tavo::ui::RingContext;
using tavo::ui::roundHalfAwayFromZero;
using tavo::ui::visibleRingRoutes;

namespace
{
// With no rendering for longer than this many milliseconds the engine counts as idle, and the LFO
// animation falls back to the knobs' own rates.
constexpr double idleAfterMs = 180.0;
// Caps a single animation step, so phases do not leap after the editor has gone without a refresh
// for a while.
constexpr double maximumStepSeconds = 0.1;
// Differences below this do not repaint the morph space.
constexpr double morphSpaceTolerance = 0.00001;
// Mean offsets up to this size count as no movement, and the view then shows the parameter's own
// value.
constexpr double modulatedMorphThreshold = 0.0005;
constexpr float greyedAlpha = 0.55f;
using tavo::ui::selectedSlotEntry;
// The destination number of "morphZ" in the knob table; the two must agree.
constexpr int routeMorphZDestination = 3;

// Indexed by slot. The digits are the slot number's bits with the lowest first, so slot 1 is
// "model100", slot 4 is "model001" and slot 5, being 1 + 4, is "model101".
constexpr const char* slotModelParameters[] { "model000", "model100", "model010", "model110",
                                              "model001", "model101", "model011", "model111" };


// The LFO identifiers the refresh reads, built once.
struct LfoIdentifiers
{
    juce::String rate, sync, syncNote, start, invert;
};

// Entry 0 belongs to LFO 1. The function-local static builds the strings on the first call and
// returns the same array from then on.
const std::array<LfoIdentifiers, 3>& lfoIdentifiers()
{
    static const auto ids = []
    {
        std::array<LfoIdentifiers, 3> made;
        for (int lfo = 1; lfo <= 3; ++lfo)
        {
            // The first LFO carries no number: its identifiers start with "lfo", the others with
            // "lfo2" and "lfo3".
            const auto stem = lfo == 1 ? juce::String ("lfo") : "lfo" + juce::String (lfo);
            made[(size_t) lfo - 1] = { lfoRateParameterId (lfo), lfoSyncParameterId (lfo), lfoSyncNoteParameterId (lfo),
                                       stem + "Start", stem + "Invert" };
        }
        return made;
    }();
    return ids;
}

// The knob table's identifiers as strings, built once, for the look-ups that take a string.
const std::array<juce::String, std::tuple_size_v<decltype (modulatableKnobTable)>>& knobParameterIds()
{
    static const auto ids = []
    {
        std::array<juce::String, std::tuple_size_v<decltype (modulatableKnobTable)>> made;
        // Rows that follow a quick axis have no identifier and keep an empty string, so positions
        // still agree with the table.
        for (size_t i = 0; i < made.size(); ++i)
            if (modulatableKnobTable[i].parameterId != nullptr)
                made[i] = modulatableKnobTable[i].parameterId;
        return made;
    }();
    return ids;
}

// Loads a parameter's atomic value, or gives the fallback when the look-up found no such
// parameter.
float plain (tavo::ui::LiveControlLookups::Value value, float fallback)
{
    return value != nullptr ? value->load() : fallback;
}

template <typename Widget>
void setEnabledAndAlpha (Widget& widget, bool enabled, float alpha)
{
    widget.setEnabled (enabled);
    widget.setAlpha (alpha);
}

// The overload for buttons. The using-declaration below brings in the shared overloads under the
// same name, so call sites read alike for buttons and labels.
void setTextIfChanged (juce::Button& button, juce::StringRef text)
{
    if (button.getButtonText() != text)
        button.setButtonText (text);
}

using tavo::ui::setTextIfChanged;

using tavo::ui::setTooltipIfChanged;

// Returns true only when the selection had to be moved, which refreshMatrixRows uses to decide
// whether route names changed. Nothing is notified, so showing a value does not set off the box's
// listeners.
bool selectIdIfChanged (juce::ComboBox& box, int id)
{
    if (box.getSelectedId() == id)
        return false;
    box.setSelectedId (id, juce::dontSendNotification);
    return true;
}

// Also silent: the slider follows the parameter here and must not report the move as if the user
// had made it.
void setValueIfChanged (juce::Slider& slider, double value)
{
    if (! juce::exactlyEqual (slider.getValue(), value))
        slider.setValue (value, juce::dontSendNotification);
}
} // namespace

// Resolves every parameter the refresh needs to a pointer, so that a tick does no search by name.
// An unknown identifier gives a null pointer, which plain answers with its fallback. The pointers
// belong to the given state and are valid only as long as it is.
void tavo::ui::LiveControlLookups::bindParameters (const juce::AudioProcessorValueTreeState& parameters)
{
    const auto value = [&parameters] (juce::StringRef id) -> Value { return parameters.getRawParameterValue (id); };
    // Records whose pointers these are; liveControlLookups binds again when this differs from the
    // editor's state.
    state = &parameters;
    morph = value ("morph");
    morphY = value ("morphY");
    morphZ = value ("morphZ");
    morphCount = value ("morphCount");
    retroFrame = value ("ultra2Frame");
    morphEngine = value ("morphEngine");
    morphIntensity = value ("morphIntensity");
    morphTimeMs = value ("morphTimeMs");
    learnEnable = value ("midiLearnEnable");
    learnTarget = value ("midiLearnTarget");
    outputTrim = value ("outputTrim");
    // The loop below indexes both arrays with one counter, so the build fails if their lengths
    // drift apart.
    static_assert (std::size (slotModelParameters) == std::tuple_size_v<decltype (slotModels)>);
    for (size_t slot = 0; slot < slotModels.size(); ++slot)
        slotModels[slot] = value (slotModelParameters[slot]);
    static constexpr const char* macroIds[] { "macro1", "macro2", "macro3", "macro4" };
    static_assert (std::size (macroIds) == std::tuple_size_v<decltype (macros)>);
    for (size_t m = 0; m < macros.size(); ++m)
        macros[m] = value (macroIds[m]);
    for (size_t l = 0; l < lfos.size(); ++l)
    {
        const auto& ids = lfoIdentifiers()[l];
        lfos[l] = { parameters.getParameter (ids.rate), value (ids.rate), value (ids.sync), value (ids.syncNote),
                    value (ids.start), value (ids.invert) };
    }
    const auto& ids = knobParameterIds();
    // Quick axis rows get no parameter here, as theirs depends on the axis chosen at the time; the
    // rings take it from axisParameters below.
    for (size_t i = 0; i < knobParameters.size(); ++i)
        knobParameters[i] = modulatableKnobTable[i].parameterId != nullptr ? parameters.getParameter (ids[i]) : nullptr;
    for (int axis = 0; axis < 3; ++axis)
        axisParameters[(size_t) axis] = parameters.getParameter (morphAxisRow (axis).parameterId);
}

// Hands out the cached look-ups, binding them first when they belong to another state or panel.
// Parameters and panel sliders are checked apart, and on an ordinary tick both checks are mere
// pointer comparisons.
tavo::ui::LiveControlLookups& TAVOAudioProcessorEditor::liveControlLookups()
{
    auto& lookups = liveLookups;
    if (lookups.state != &parameterState)
        lookups.bindParameters (parameterState);

    auto& panel = modRack.modulatorsPanel;
    if (lookups.panel != &panel)
    {
        lookups.panel = &panel;
        const auto& ids = knobParameterIds();
        // The slots of other groups stay null: their knobs are reached directly through
        // findModulatableKnob, with no search to save.
        for (size_t i = 0; i < lookups.panelKnobs.size(); ++i)
            lookups.panelKnobs[i] = modulatableKnobTable[i].group == KnobGroup::modulatorsPanel ? panel.findSlider (ids[i]) : nullptr;
    }
    return lookups;
}

// Answers from liveRoutes, the copy made at the start of the last refresh, and not from the
// parameters at the time of the call.
bool TAVOAudioProcessorEditor::isDestinationModulated (int destination) const
{
    return tavo::ui::isDestinationModulated (liveRoutes, destination);
}

std::vector<int> TAVOAudioProcessorEditor::getVisibleModRingRoutes (const juce::String& parameterId,
                                                                    const std::vector<int>& candidates) const
{
    return visibleRingRoutes (parameterState.state, parameterId, candidates);
}

void TAVOAudioProcessorEditor::refreshLiveControlState()
{
    const auto& meters = processorRef.getEngineMeters();
    const auto& values = liveControlLookups();

    // One copy of the routes and the sources for everything below.
    liveRoutes = readRouteTable (processorRef.getParameterPointerTables());
    // The result may be ignored: after a failed read the outputs still hold the last sources that
    // were read, and the rings go on drawing from those.
    liveSourceCopy.read (processorRef.getModulationSnapshot(), liveSources.outputs);

    // 1, 2. The animation clock and the LFO phases.
    const auto now = EditorClock::nowMs();
    // The first refresh has no earlier time to measure from, so it starts the clock at now and
    // advances the phases by nothing.
    if (lfoAnimationClockMs <= 0.0)
        lfoAnimationClockMs = now;
    const auto idle = now - (double) meters.lastRenderTimeMs > idleAfterMs;
    // Milliseconds to seconds, limited at both ends: 16 ms gives 0.016, a pause of 2 s gives 0.1,
    // and a clock that went backwards gives 0.
    const auto dt = juce::jlimit (0.0, maximumStepSeconds, (now - lfoAnimationClockMs) * 0.001);
    lfoAnimationClockMs = now;
    advanceLfoAnimation (idle, dt);

    // 3. Morph state.
    const auto mX = juce::jlimit (0.0f, 1.0f, plain (values.morph, 0.0f));
    // Y and Z rest at the centre when their parameter is missing, while X rests at 0.
    const auto mY = juce::jlimit (0.0f, 1.0f, plain (values.morphY, 0.5f));
    const auto mZ = juce::jlimit (0.0f, 1.0f, plain (values.morphZ, 0.5f));
    // Picks what an axis shows. Destinations 1 to 3 are the three axes, hence axis + 1. The
    // metered engine position is used only when a route reaches the axis and its mean offset
    // passes the threshold; otherwise the parameter's value stands, so the view follows the knob
    // with no engine running.
    auto liveAxis = [&] (int axis, float fallback)
    {
        const auto moving = isDestinationModulated (axis + 1)
                            && std::abs (meters.meanModulationOffset[(size_t) axis].get()) > modulatedMorphThreshold;
        return moving ? juce::jlimit (0.0f, 1.0f, meters.morphPosition[(size_t) axis].get()) : fallback;
    };
    const auto x = liveAxis (0, mX), y = liveAxis (1, mY), z = liveAxis (2, mZ);

    const auto* morphCountValue = values.morphCount;
    // morphFilterCount takes a pointer to a plain float, so the atomic is copied into a local. A
    // null pointer tells it that the parameter does not exist.
    float count = morphCountValue != nullptr ? morphCountValue->load() : 0.0f;
    const auto slotCount = morphFilterCount (morphCountValue != nullptr ? &count : nullptr);
    const auto twoFilters = slotCount == 2;
    // Retro exists only with two filters; with more, the switch's stored value has no effect here.
    const auto retro = twoFilters && plain (values.retroFrame, 0.0f) > 0.5f;
    const auto* engine = values.morphEngine;
    // A missing engine parameter counts as Z Mode, the same as a value of 1.
    const auto zMode = engine == nullptr || (int) engine->load() == 1;

    // 4. The model lists.
    refreshModelChoiceLists (twoFilters && zMode, false);

    // 5. The morph space view.
    auto& morphSpace = filterMorphPage.morphSpace;
    {
        const auto spaceX = juce::jmax (x, 0.0f);
        // With two filters there is no Y axis and the point sits on the centre line. The count
        // tested is the one the view held before this refresh, as it is updated only further down.
        const auto spaceY = morphSpace.filterCount < 3 ? 0.5f : juce::jmax (y, 0.0f);
        if (std::abs (spaceX - morphSpace.morphX) >= morphSpaceTolerance || std::abs (spaceY - morphSpace.morphY) >= morphSpaceTolerance)
        {
            morphSpace.morphX = spaceX;
            morphSpace.morphY = spaceY;
            morphSpace.repaint();
        }
        const auto spaceZ = juce::jlimit (0.0f, 1.0f, z);
        if (std::abs (spaceZ - morphSpace.morphZ) >= morphSpaceTolerance)
        {
            morphSpace.morphZ = spaceZ;
            morphSpace.repaint();
        }
        // When the count changes, Y is centred at once for two filters, because the test above
        // still used the old count. The selected slot is pulled back into range too: slot 6
        // becomes slot 3 when the count drops from 8 to 4.
        if (morphSpace.filterCount != slotCount)
        {
            morphSpace.filterCount = slotCount;
            if (twoFilters)
                morphSpace.morphY = 0.5f;
            if (morphSpace.selectedSlot >= slotCount)
                morphSpace.selectedSlot = slotCount - 1;
            morphSpace.repaint();
        }
    }

    // 6, 7. The slot strip and the bottom row's MORPH knob.
    auto& strip = filterMorphPage.slotStrip;
    if (strip.getActiveSlotCount() != slotCount)
        strip.setActiveSlotCount (slotCount);

    // The bottom row's MORPH knob follows the first quick axis. It is configured anew only when
    // that axis or the filter count has changed.
    const auto rowAxis = juce::jlimit (0, 2, quickMorphAxes[0]);
    if (macroKnobRow.morphAxis != rowAxis || macroKnobRow.activeFilterCount != slotCount)
    {
        macroKnobRow.morphAxis = rowAxis;
        macroKnobRow.activeFilterCount = slotCount;
        macroKnobRow.configureMorphKnob();
    }

    // 8. Which axis controls exist.
    auto& morphY = filterMorphPage.morphAreaSliders[1];
    auto& morphZ = filterMorphPage.morphAreaSliders[2];
    // This has to be worked out before refreshMorphAxisControls, which sets the very visibilities
    // compared here. Y is wrong when it is visible with two filters or hidden with more; Z is
    // wrong when its visibility disagrees with there being eight.
    const auto needsLayout = morphY.isVisible() == twoFilters || morphZ.isVisible() != (slotCount == 8);
    refreshMorphAxisControls (slotCount, retro);

    // 9. The LED readout.
    {
        // Retro shows a fixed intensity of 1 and a time of 0, whatever the two parameters hold.
        const auto intensity = retro ? 1.0f : juce::jlimit (0.0f, 2.0f, plain (values.morphIntensity, 1.0f));
        const auto timeMs = retro ? 0.0f : juce::jlimit (0.0f, 800.0f, plain (values.morphTimeMs, 0.0f));
        const auto learnActive = plain (values.learnEnable, 0.0f) > 0.5f
                                 && roundHalfAwayFromZero (plain (values.learnTarget, 0.0f)) > 0;
        const auto learnedAt = (juce::uint32) meters.lastLearnTimeMs;
        // The subtraction is done in 32 unsigned bits, so it survives the counter's wrap: learned
        // at 4294967000 and read at 704, the age is 1000 ms and still recent. A stored time of 0
        // means that nothing has been learned yet.
        const auto learnRecent = learnedAt != 0 && (juce::uint32) ((juce::uint32) (juce::int64) now - learnedAt) < 5000u;
        const auto helpLevel = settingsPage.ledHelpLevelBox.getSelectedItemIndex();
        const auto& text = ledStatusCache.textFor (ledStatusInputs (retro, twoFilters, x, intensity, timeMs));
        // The text may scroll only when help is on and no MIDI learn message, active or under five
        // seconds old, has to stay readable.
        const auto scroll = helpLevel > 0 && ! learnActive && ! learnRecent;
        // During startup only the newest text is kept, each refresh replacing the one before it,
        // and the display is left alone.
        if (ledTextWaitsForStartup)
            pendingLedText = PendingLedText { text, retro, twoFilters, scroll };
        else
            retroLedDisplay.setReadoutText (text, retro, twoFilters, scroll);
    }

    // 10 to 13. Routing box, engine buttons, status label, morph card title.
    refreshEngineButtons (retro, zMode);

    // 14, 15. Morph knob values, then the relayout step 8 asked for.
    showMorphKnobValues (slotCount);
    // Left until the axis controls have their new visibility, so the layout is made for what is
    // shown now.
    if (needsLayout)
        resized();

    // 16. The selected slot stays among the active slots.
    auto& selected = slotModelSelections[selectedSlotEntry];
    // A smaller filter count can leave the selection past the end: with slot 6 selected and 4
    // filters left it moves to slot 3. The strip and the morph space are told as well, so all of
    // them mark the same slot.
    if (selected >= slotCount)
    {
        selected = slotCount - 1;
        strip.setSelectedSlot (selected);
        const auto highlighted = juce::jlimit (0, juce::jmax (morphSpace.filterCount, 1) - 1, selected);
        if (highlighted != morphSpace.selectedSlot)
        {
            morphSpace.selectedSlot = highlighted;
            morphSpace.repaint();
        }
    }

    // 17 to 21.
    syncChangedSlotModel();
    mainVisualizer.setActive (visualsToggle.getToggleState());
    filterPageVisualizer.setActive (visualsToggle.getToggleState());
    refreshOutputReadout();
    refreshMatrixRows (slotCount);
    refreshKnobModulationRings (idle);
}

// Each LFO's animation phase moves at the rate the engine plays it, or at the rate knob's own
// rate while no audio runs.
void TAVOAudioProcessorEditor::advanceLfoAnimation (bool idle, double dtSeconds)
{
    const auto hostBpm = (double) processorRef.getEngineMeters().hostBpm.get();
    const auto& lookups = liveControlLookups();
    for (int lfo = 1; lfo <= 3; ++lfo)
    {
        const auto& ids = lookups.lfos[(size_t) lfo - 1];
        const auto* parameter = ids.rate;

        LfoAnimationInputs in;
        // The floor keeps the base above zero, since lfoAnimationRateHz divides by it for the step
        // timeline.
        in.base = juce::jmax ((double) plain (ids.rateValue, 1.0f), 0.01);
        // Without a parameter there is no range to normalise by, so the rate itself stands in,
        // capped at 1.
        in.baseNormalised = parameter != nullptr ? juce::jlimit (0.0, 1.0, (double) parameter->convertTo0to1 ((float) in.base))
                                                 : juce::jmin (in.base, 1.0);
        // While idle, live equals base, so modulation neither changes the speed nor shifts a
        // synced division.
        in.live = idle ? in.baseNormalised : (double) liveLfoRateNormalised (lfo);
        if (parameter != nullptr)
            in.rateOfNormalised = [parameter] (double v) { return (double) parameter->convertFrom0to1 ((float) v); };
        in.syncOn = plain (ids.sync, 0.0f) > 0.5f;
        in.division = roundHalfAwayFromZero (plain (ids.syncNote, 2.0f));
        in.hostBpm = hostBpm;
        // Needed only by the step timeline divisions, the two values lfoAnimationRateHz tests for,
        // so it is not computed for the others.
        if (in.syncOn && (in.division == 10 || in.division == -1))
            in.stepTimelineRateHz = (double) syncDivisionRateHz (10);

        const auto rate = juce::jmax (lfoAnimationRateHz (in), 0.01);
        auto& phase = lfoAnimationPhases[(size_t) lfo - 1];
        // Phases are in radians. At 2 Hz a step of 0.05 s adds a tenth of a turn, about 0.628. The
        // remainder keeps the value within one turn, so it does not grow with the session.
        phase = std::fmod (phase + rate * juce::MathConstants<double>::twoPi * dtSeconds, juce::MathConstants<double>::twoPi);
        if (phase < 0.0)
            phase += juce::MathConstants<double>::twoPi;
    }
}

// Fits the axis controls to the filter count: two filters use X alone, more add Y, and only eight
// add Z. The filter page hides the sliders and labels that do not apply, whereas the morph knob
// row keeps its knobs in place and greys them. refreshLiveControlState compares the old
// visibilities before calling this and lays out again if they were out of date.
void TAVOAudioProcessorEditor::refreshMorphAxisControls (int slotCount, bool retro)
{
    const auto twoFilters = slotCount == 2, eightFilters = slotCount == 8;
    auto& page = filterMorphPage;

    page.morphAreaSliders[1].setVisible (! twoFilters);
    page.axisLabels[4].setVisible (! twoFilters);
    page.morphAreaSliders[2].setVisible (eightFilters);
    page.axisLabels[5].setVisible (eightFilters);

    page.morphAreaSliders[2].setEnabled (eightFilters);
    page.settingsSliders[2].setEnabled (eightFilters);
    page.settingsLabels[7].setEnabled (eightFilters);
    setEnabledAndAlpha (morphKnobRow.slots[1].knob, ! twoFilters, twoFilters ? greyedAlpha : 1.0f);
    setEnabledAndAlpha (morphKnobRow.slots[2].knob, eightFilters, eightFilters ? 1.0f : greyedAlpha);

    setEnabledAndAlpha (retroButton, twoFilters, twoFilters ? 1.0f : greyedAlpha);
    retroButton.setVisible (twoFilters);
    retroLedDisplay.setVisible (true);
    setTextIfChanged (retroButton, retro ? "RETRO ON" : "RETRO OFF");
}

namespace
{
// The four colours of an engine button as ARGB values, in the order in which refreshEngineButtons
// applies them.
struct EngineButtonColours
{
    juce::uint32 button, buttonOn, textOff, textOn;
};

constexpr EngineButtonColours zModeColours { 0xff315c72, 0xff3f7590, 0xffffffff, 0xffffffff };
constexpr EngineButtonColours legacyColours { 0xff1a2434, 0xff234569, 0xffe8eef2, 0xffd9f3ff };
} // namespace

// Shows one engine mode on three buttons in different parts of the editor, and locks the routing
// box while retro is on. Text goes through the setters that compare first; the colours are guarded
// by shownEngineButtonMode instead.
void TAVOAudioProcessorEditor::refreshEngineButtons (bool retro, bool zMode)
{
    auto& routing = topBar.routingModeBox;
    routing.setEnabled (! retro);
    setTooltipIfChanged (routing, retro ? "Forced to Parallel while Retro Mode is active in 2-filter mode."
                                        : "Filter routing topology");

    const auto& colours = zMode ? zModeColours : legacyColours;
    for (auto* button : { static_cast<juce::Button*> (&topBar.zPlaneButton),
                          static_cast<juce::Button*> (&macroShortcutColumn.engineButton),
                          static_cast<juce::Button*> (&gainStagePage.legacyButton) })
    {
        setEnabledAndAlpha (*button, true, 1.0f);
        setTextIfChanged (*button, zMode ? "Z MODE ON" : "LEGACY");
        if (shownEngineButtonMode == (zMode ? 1 : 0))
            continue;   // a colour is stored under a name built on each call: set only on a change
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (colours.button));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (colours.buttonOn));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (colours.textOff));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (colours.textOn));
    }
    // Recorded after the loop, not inside it: all three buttons test the old value, and an earlier
    // write would leave the later buttons in their former colours.
    shownEngineButtonMode = zMode ? 1 : 0;
    setTooltipIfChanged (topBar.zPlaneButton, "Toggles morph engine between Legacy and Z Mode.");

    auto& status = topBar.zModeStatusLabel;
    status.setVisible (false);
    setTextIfChanged (status, {});

    // The count comes from the slot strip, which the refresh has already brought up to date, so
    // this method has to run after that step.
    const auto slotCount = filterMorphPage.slotStrip.getActiveSlotCount();
    setTextIfChanged (filterMorphPage.axisLabels[0], slotCount == 2   ? "Morph Controls (X)"
                                                     : slotCount == 4 ? "Morph Controls (X/Y)"
                                                                      : "Morph Controls (X/Y/Z)");
}

// The knobs are moved without notification, so nothing here writes a parameter; a knob under the
// user's drag keeps what the drag shows.
void TAVOAudioProcessorEditor::showMorphKnobValues (int slotCount)
{
    const auto& values = liveControlLookups();
    const auto mX = (double) juce::jlimit (0.0f, 1.0f, plain (values.morph, 0.0f));
    const auto mY = (double) juce::jlimit (0.0f, 1.0f, plain (values.morphY, 0.5f));
    const auto mZ = (double) juce::jlimit (0.0f, 1.0f, plain (values.morphZ, 0.5f));
    // An axis not in use is shown at its centre, while its parameter keeps its value: with four
    // filters Z reads 0.5 here even if the parameter holds 0.8.
    const std::array<double, 3> shown { mX, slotCount == 2 ? 0.5 : mY, slotCount == 8 ? mZ : 0.5 };

    for (size_t axis = 0; axis < 3; ++axis)
    {
        setValueIfChanged (filterMorphPage.morphAreaSliders[axis], shown[axis]);
        setValueIfChanged (morphKnobRow.slots[axis].knob, shown[axis]);
    }

    // The quick axis knobs show the parameter as it is, without the centring above, because the
    // user may assign any of the three axes to them.
    const std::array<double, 3> byAxis { mX, mY, mZ };
    // The order must match quickMorphAxes: entry 0 is the bottom row's MORPH knob, entries 1 and 2
    // are the shortcut column's knobs. The quickAxisSlot column of the knob table uses the same
    // numbering.
    juce::Slider* axisKnobs[] { &macroKnobRow.getSlot (kelo::ui::MacroKnobRowComponent::morphSlot).knob,
                                &macroShortcutColumn.axisSlots[0].knob, &macroShortcutColumn.axisSlots[1].knob };
    // Setting the value in the middle of a drag would pull the knob out from under the mouse.
    for (size_t i = 0; i < 3; ++i)
        if (! axisKnobs[i]->isMouseButtonDown())
            setValueIfChanged (*axisKnobs[i], byAxis[(size_t) juce::jlimit (0, 2, quickMorphAxes[i])]);
}

// At most one changed slot model per refresh; the others follow on the next ones.
void TAVOAudioProcessorEditor::syncChangedSlotModel()
{
    const auto& models = liveControlLookups().slotModels;
    for (size_t slot = 0; slot < models.size(); ++slot)
    {
        const auto* value = models[slot];
        if (value == nullptr)
            continue;
        const auto model = (int) value->load();
        if (model != slotModelSelections[slot])
        {
            // Stored before the strip is refreshed. It also marks this slot as done, so that the
            // next refresh moves on to the next slot that differs.
            slotModelSelections[slot] = model;
            refreshSlotStrip();
            return;
        }
    }
}

void TAVOAudioProcessorEditor::refreshOutputReadout()
{
    // Without the parameter the label keeps the text it has.
    if (const auto* trim = liveControlLookups().outputTrim)
        setTextIfChanged (outputReadoutLabel, outputReadoutText ((double) trim->load()));
}

// The rows of both matrix panels (the MATRIX page's and the rack's) follow the routes; with fewer
// than 8 filters a route onto Morph Z greys out, all but its destination box.
void TAVOAudioProcessorEditor::refreshMatrixRows (int slotCount)
{
    // Item ids are the route values plus one, since a JUCE combo box reserves id 0 for no
    // selection. Morph Z, destination 3, is therefore item 4.
    constexpr int morphZItemId = routeMorphZDestination + 1;
    kelo::ui::MatrixPanel* const panels[] { &matrixPage.matrixPanel, &modRack.matrixPanel };
    for (size_t p = 0; p < std::size (panels); ++p)
    {
        auto* panel = panels[p];
        auto& rows = panel->rows;

        // The rows' boxes follow their parameters through their bindings; while the routes and
        // the filter count stand still there is nothing to put in step (a box lookup walks its
        // whole menu, 96 rows a tick).
        tavo::ui::MatrixRowsKey key;
        for (size_t r = 0; r < (size_t) tavo::ui::numMatrixRoutes; ++r)
        {
            const auto& route = liveRoutes[r];
            key.routes[r * 3] = route.source;
            key.routes[r * 3 + 1] = route.via;
            // A route without a destination gets a value that differs from ordinary destinations,
            // negative ones included, so gaining or losing one changes the key.
            key.routes[r * 3 + 2] = route.hasDestination ? route.destination : std::numeric_limits<int>::min();
        }
        key.slotCount = slotCount;
        // The first row's address and the row count are part of the key so that a panel whose rows
        // were built again is filled even though the routes stayed the same. The address is only
        // compared.
        key.firstRow = rows.isEmpty() ? nullptr : rows.getFirst();
        key.rowCount = rows.size();
        auto& shown = refreshKeys.matrixRows[p];
        if (shown == key)
            continue;
        // Each panel has its own stored key, so one being up to date does not hold back the other.
        shown = key;
        bool routeNamesChanged = false;
        // A panel may hold fewer rows than there are routes, or more; only pairs that exist on
        // both sides are handled.
        for (int r = 0; r < juce::jmin (rows.size(), tavo::ui::numMatrixRoutes); ++r)
        {
            auto& row = *rows[r];
            const auto& route = liveRoutes[(size_t) r];

            routeNamesChanged |= selectIdIfChanged (row.sourceBox, route.source + 1);
            routeNamesChanged |= selectIdIfChanged (row.viaBox, route.via + 1);
            // A negative destination selects the first item, id 1. A route without a destination
            // leaves the box as it is.
            if (route.hasDestination)
                routeNamesChanged |= selectIdIfChanged (row.destinationBox, route.destination < 0 ? 1 : route.destination + 1);

            const auto morphZAvailable = slotCount == 8;
            if (row.destinationBox.isItemEnabled (morphZItemId) != morphZAvailable)
                row.destinationBox.setItemEnabled (morphZItemId, morphZAvailable);

            // For a route onto Morph Z with four filters this is false and the controls listed
            // below are disabled. The destination box is missing from that list, which leaves the
            // user a way to send the route elsewhere.
            const auto enabled = ! (slotCount < 8 && route.destination == routeMorphZDestination);
            for (auto* control : std::initializer_list<juce::Component*> {
                     &row.enableToggle, &row.sourceBox, &row.viaBox, &row.curveSelector, &row.curveAmountSlider,
                     &row.polaritySelector, &row.amountSlider, &row.depthModeSelector, &row.slewSlider, &row.minSlider,
                     &row.maxSlider })
                control->setEnabled (enabled);
        }

        // The search filter, the blueprint and the LED text read the rows' boxes.
        if (routeNamesChanged)
            panel->refreshRouteViews();
    }
}

// Resolves a table row to its slider. The index is used where a group has several sliders and
// ignored where it has one. The modulators panel is searched by identifier and may give null; the
// ring refresh avoids that search by using the cached panelKnobs.
juce::Slider* TAVOAudioProcessorEditor::findModulatableKnob (const ModulatableKnob& knob)
{
    const auto i = (size_t) knob.index;
    switch (knob.group)
    {
        case KnobGroup::macroRow: return &macroKnobRow.getSlot (knob.index).knob;
        case KnobGroup::morphRow: return &morphKnobRow.slots[i].knob;
        case KnobGroup::morphCard: return &filterMorphPage.morphAreaSliders[i];
        case KnobGroup::shortcutAxis: return &macroShortcutColumn.axisSlots[i].knob;
        case KnobGroup::shortcutIntensity: return &macroShortcutColumn.intensityKnob;
        case KnobGroup::shortcutTime: return &macroShortcutColumn.timeKnob;
        case KnobGroup::pageMorphSlider: return &filterMorphPage.settingsSliders[i];
        case KnobGroup::sonicDrive: return &sonicControlPage.driveSliders[i];
        case KnobGroup::bassFreq: return &sonicControlPage.bassBoostFreqSlider;
        case KnobGroup::bassAmount: return &sonicControlPage.bassBoostAmountSlider;
        case KnobGroup::timePitch: return &sonicControlPage.timePitchSliders[i];
        case KnobGroup::stereo: return &gainStagePage.stereoSliders[i];
        case KnobGroup::compressor: return &sonicControlPage.compSliders[i];
        case KnobGroup::modulatorsPanel: return modRack.modulatorsPanel.findSlider (knob.parameterId);
        case KnobGroup::macrosPage: return &macrosPage.macroKnobs[i];
    }
    // Reached only for a group value that has no case above; callers have to accept null in any
    // event.
    return nullptr;
}

// Gathers the source values all rings share, then walks the knob table and updates each knob that
// exists. It must follow readRouteTable and advanceLfoAnimation within a tick, as the rings read
// liveRoutes and copy the phases those steps left behind.
void TAVOAudioProcessorEditor::refreshKnobModulationRings (bool idle)
{
    // What every knob's ring reads of the sources, once.
    auto& sources = liveSources;
    const auto& lookups = liveControlLookups();
    sources.idle = idle;
    static_assert (std::tuple_size_v<decltype (lookups.macros)> == std::tuple_size_v<decltype (sources.macros)>);
    for (size_t m = 0; m < sources.macros.size(); ++m)
        sources.macros[m] = plain (lookups.macros[m], 0.0f);
    for (size_t l = 0; l < 3; ++l)
    {
        sources.lfoStart[l] = plain (lookups.lfos[l].start, 0.0f);
        sources.lfoInvert[l] = plain (lookups.lfos[l].invert, 0.0f) > 0.5f;
        sources.lfoPhase[l] = lfoAnimationPhases[l];
    }
    // Polarity is asked for once per source here, so that no knob has to work it out again.
    for (int s = 0; s < numRingSources; ++s)
        sources.unipolar[(size_t) s] = isUnipolarSource (parameterState, s);
    const auto& meters = processorRef.getEngineMeters();
    for (size_t axis = 0; axis < 3; ++axis)
        sources.liveMorph[axis] = meters.morphPosition[axis].get();

    const auto& ids = knobParameterIds();
    for (size_t i = 0; i < modulatableKnobTable.size(); ++i)
    {
        const auto& row = modulatableKnobTable[i];
        auto* knob = row.group == KnobGroup::modulatorsPanel ? lookups.panelKnobs[i] : findModulatableKnob (row);
        // A slider the panel could not find is passed over; the rest of the table is still
        // handled.
        if (knob == nullptr)
            continue;
        // These knobs have no fixed parameter: destination, identifier and parameter all come from
        // the axis assigned at present. With quickMorphAxes[1] at 2, the first shortcut knob shows
        // the ring of Morph Z, destination 3.
        if (row.quickAxisSlot >= 0)
        {
            static const std::array<juce::String, 3> axisIds { morphAxisRow (0).parameterId, morphAxisRow (1).parameterId,
                                                               morphAxisRow (2).parameterId };
            const auto axis = juce::jlimit (0, 2, quickMorphAxes[(size_t) row.quickAxisSlot]);
            updateKnobModulationRing (*knob, morphAxisRow (axis).destination, axisIds[(size_t) axis],
                                      lookups.axisParameters[(size_t) axis]);
        }
        else
        {
            updateKnobModulationRing (*knob, row.destination, ids[i], lookups.knobParameters[i]);
        }
    }
}

// Computes one knob's ring from the shared routes and sources and publishes it on the slider. The
// parameter may be null, in which case the base value is 0.
void TAVOAudioProcessorEditor::updateKnobModulationRing (juce::Slider& knob, int destination, const juce::String& parameterId,
                                                          juce::RangedAudioParameter* parameter)
{
    // A knob nothing moves costs the walk that finds no route.
    if (dominantRingSource (liveRoutes, destination) == 0)
    {
        // Publishing an empty ring matters after a route is removed: it replaces the one the knob
        // showed before.
        publishKnobRing (knob, {});
        return;
    }

    RingContext context;
    // The context only points at the editor's copies and its callback refers to the knob, so it
    // must not be kept beyond this call.
    context.routes = &liveRoutes;
    context.sources = &liveSources;
    context.destination = destination;
    context.parameter = parameter;
    // Two scales meet here: baseValue is the parameter's normalised value, knobValue is in the
    // slider's own units, and valueToProportion turns the latter into a position along the
    // slider's travel.
    context.baseValue = context.parameter != nullptr ? juce::jlimit (0.0, 1.0, (double) context.parameter->getValue()) : 0.0;
    context.knobValue = knob.getValue();
    context.valueToProportion = [&knob] (double value) { return knob.valueToProportionOfLength (value); };

    // The LFO rates are destinations 42 to 44 in the knob table, so subtracting 41 gives LFO 1 to
    // 3. Any other destination falls outside that range and leaves the sync fields at their
    // defaults.
    const auto lfo = destination - 41;
    if (lfo >= 1 && lfo <= 3)
    {
        auto& sync = context.lfoRate;
        sync.isRateKnob = true;
        // Read straight from liveLookups, which refreshKnobModulationRings has already bound
        // through liveControlLookups before it gets here.
        const auto& ids = liveLookups.lfos[(size_t) lfo - 1];
        sync.syncOn = plain (ids.sync, 0.0f) > 0.5f;
        sync.division = juce::jlimit (0, 10, roundHalfAwayFromZero (plain (ids.syncNote, 0.0f)));
        sync.ownRate = context.parameter != nullptr ? juce::jlimit (0.0f, 1.0f, context.parameter->getValue()) : 0.0f;
    }

    publishKnobRing (knob, computeKnobRing (context, parameterState.state, parameterId));
}
