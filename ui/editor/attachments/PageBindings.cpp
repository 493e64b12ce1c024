// The attachment builder's blocks for the editor's own pages: the knob rows, the gain stage and
// stereo card, the sonic control page, the settings page's switches, the filter and morph page,
// the macros page and the morph shortcut column. Each table lists (parameter, control) in the
// order the bindings are made; a control bound twice follows its parameter like the other.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/attachments/ValueTextConverters.h"
#include "ui/editor/pages/PageSlots.h"

namespace
{
using Editor = TAVOAudioProcessorEditor;
namespace sonic = tavo::ui::slots::sonic;
namespace gain = tavo::ui::slots::gain;
using Macro = kelo::ui::MacroKnobRowComponent;

// The control column is a captureless lambda held as a plain function pointer, which is what lets
// the tables be static constexpr. One table then serves any number of editors, because the control
// is looked up only when a loop passes in its own editor. The lambdas are written inside member
// functions and so share those functions' access to the editor's non-public members; a table moved
// out to this namespace would lose that access.
template <typename Control>
struct BindingRow
{
    // Points at a string literal, which lives as long as the program, so a row owns nothing.
    const char* parameterId;
    // Returns the control as the base type the table is declared for, whatever its concrete class.
    // The lambda has to spell out exactly this return type, because a function returning a
    // reference to a derived class does not convert to this pointer type.
    Control& (*control) (Editor&);
};

// A numbered family: the identifier is base + band number (from 1) + suffix.
template <typename Control>
struct BandRow
{
    // Joined straight onto the band's digit with no separator: "LowHz" under the base "clipBand"
    // gives "clipBand1LowHz" for the first band.
    const char* suffix;
    // bandIndex counts from 0, unlike the number in the identifier, because the lambdas use it as
    // an offset from the first band's slot.
    Control& (*control) (Editor&, int bandIndex);
};

using SliderRow = BindingRow<juce::Slider>;
using ButtonRow = BindingRow<juce::Button>;
using SliderBandRow = BandRow<juce::Slider>;
using ButtonBandRow = BandRow<juce::Button>;

// Kept apart from BindingRow because the menu loop needs one more fact per row: whether
// isSyncingSonicControls has to be up while that menu is being bound.
struct MenuRow
{
    const char* parameterId;
    juce::ComboBox& (*control) (Editor&);
    bool underSonicGuard;   // its page callback would write from section widgets not yet set
};

// Shared by the clip bands and the ducking target bands, and the slot arithmetic in the band
// tables relies on it. Three bands take 3 consecutive slots for a kind of clip slider, 6 clip
// switches (2 per band) and 12 target grid knobs (4 per band). A higher count would index past
// those runs and ask for identifiers such as "clipBand4Enable", so slots, controls and parameters
// have to grow together with it.
constexpr int numBands = 3;

// Turns a zero-based band index into the parameter's one-based name: ("clipBand", 0, "AmountDb")
// gives "clipBand1AmountDb", and ("sidechainPumpTargetBand", 2, "DepthDb") gives
// "sidechainPumpTargetBand3DepthDb". Nothing checks the index, so callers keep it between 0 and
// numBands - 1.
juce::String bandParameterId (const char* base, int bandIndex, const char* suffix)
{
    // The 1 is added to the int before it becomes text, so index 2 reads "3". Starting from a
    // juce::String makes the following + signs join text.
    return juce::String (base) + juce::String (bandIndex + 1) + suffix;
}
} // namespace

// Binds in three steps: the first three macro row knobs, then the morph axis knobs through
// rebindMorphAxisAttachments(), then the remaining knobs. The split into two tables exists only to
// place that call at its point in the sequence. The stereo knobs are bound here too, so
// installStereoTexts() has to come later.
void TAVOAudioProcessorEditor::bindPageSlidersFirstGroup()
{
    // Only the row's knobs that come before the morph axis step; its mix and output knobs open the
    // next table.
    static constexpr SliderRow macroRowFirst[] {
        { "cutoff", [] (Editor& e) -> juce::Slider& { return e.macroKnobRow.knobs[Macro::cutoffSlot].get(); } },
        { "resonance", [] (Editor& e) -> juce::Slider& { return e.macroKnobRow.knobs[Macro::resonanceSlot].get(); } },
        { "drive", [] (Editor& e) -> juce::Slider& { return e.macroKnobRow.knobs[Macro::driveSlot].get(); } },
    };
    // "outputTrim" drives both the macro row's output knob and the gain stage fader, and
    // "safeCeilingDb" drives a slider on the gain stage page and one on the sonic control page. A
    // twin needs its own row, since a binding moves just the one control it was given. In the
    // morph knob row, slots 0 to 2 are the three morph axes and slot 3 is macro 1, so reordering
    // those slots means reordering these rows.
    static constexpr SliderRow rest[] {
        { "mix", [] (Editor& e) -> juce::Slider& { return e.macroKnobRow.knobs[Macro::mixSlot].get(); } },
        { "outputTrim", [] (Editor& e) -> juce::Slider& { return e.macroKnobRow.knobs[Macro::outputSlot].get(); } },
        { "morph", [] (Editor& e) -> juce::Slider& { return e.morphKnobRow.slots[0].knob; } },
        { "morphY", [] (Editor& e) -> juce::Slider& { return e.morphKnobRow.slots[1].knob; } },
        { "morphZ", [] (Editor& e) -> juce::Slider& { return e.morphKnobRow.slots[2].knob; } },
        { "macro1", [] (Editor& e) -> juce::Slider& { return e.morphKnobRow.slots[3].knob; } },
        { "inputTrim", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.inputTrimFader; } },
        { "outputTrim", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.outputTrimFader; } },
        { "inputPan", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.inputPanKnob; } },
        { "outputPan", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.outputPanKnob; } },
        { "safeThresholdDb", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.safeThresholdSlider; } },
        { "safeCeilingDb", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.safeCeilingSlider; } },
        { "safeReleaseMs", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.safeReleaseSlider; } },
        { "safeCeilingDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.safeCeilingSlider; } },
        { "stereoImageWidth", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.stereoSliders[gain::widthKnob]; } },
        { "stereoImageRotation", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.stereoSliders[gain::rotationKnob]; } },
        { "stereoImageAsymmetry", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.stereoSliders[gain::asymmetryKnob]; } },
        { "stereoWidthLow", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.stereoSliders[gain::widthLowKnob]; } },
        { "stereoWidthHigh", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.stereoSliders[gain::widthHighKnob]; } },
        { "stereoWidthSplitHz", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.stereoSliders[gain::splitKnob]; } },
        { "stereoWidthMax", [] (Editor& e) -> juce::Slider& { return e.gainStagePage.stereoSliders[gain::autoNarrowWidthKnob]; } },
    };

    // row.control (*this) fetches the control from this editor at the moment of binding, so the
    // widgets a table names have to exist before this function runs.
    for (const auto& row : macroRowFirst)
        tavo::ui::bindControl (parameterState, row.parameterId, row.control (*this), sliderAttachments);

    // The row's MORPH knob and the two shortcut axis knobs follow the quick-morph axis mapping.
    rebindMorphAxisAttachments();

    // Adds to the same sliderAttachments list as the first loop, so the list keeps the order of
    // the steps above.
    for (const auto& row : rest)
        tavo::ui::bindControl (parameterState, row.parameterId, row.control (*this), sliderAttachments);
}

// After the stereo knobs' bindings, which installed the parameters' own texts.
void TAVOAudioProcessorEditor::installStereoTexts()
{
    // Indexed with the same gain slot constants as the binding table, so a text always lands on
    // the knob whose parameter was bound under that constant.
    auto& knobs = gainStagePage.stereoSliders;
    // The four width knobs share one percent format. The split knob is in neither list, so it
    // keeps the text functions that came with its parameter. Binding any knob listed here again
    // would put the parameter's text back, and this function would have to run once more.
    for (const int knob : { gain::widthKnob, gain::widthLowKnob, gain::widthHighKnob, gain::autoNarrowWidthKnob })
        tavo::ui::installWidthPercentTexts (knobs[knob]);
    // Rotation and asymmetry use the signed format in place of the width one.
    for (const int knob : { gain::rotationKnob, gain::asymmetryKnob })
        tavo::ui::installSignedPercentText (knobs[knob]);
}

// Covers the sonic control page's sliders in four passes, alternating plain tables with band
// tables. Most controls live in arrays of juce::Slider, so a wrong index still compiles and
// quietly ties a parameter to a neighbouring knob; check a changed row against the order in which
// the page fills its arrays.
void TAVOAudioProcessorEditor::bindPageSlidersSecondGroup()
{
    // "drive" is also bound to the macro row's drive knob in the first group, so the two follow
    // each other through the parameter.
    static constexpr SliderRow driveAndClip[] {
        { "drive", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::filterDriveKnob]; } },
        { "postDriveDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::postDriveKnob]; } },
        { "clipDriveDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::clipAmountKnob]; } },
        { "clipCeilingDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::clipCeilingKnob]; } },
    };
    // Here the slots are grouped by kind: the three amounts in a run, then separate runs for the
    // low and the high edges. The band index is therefore added without a multiplier, and band 3's
    // low edge is firstClipBandLowSlider + 2. The slots of one kind have to stay consecutive, in
    // band order.
    static constexpr SliderBandRow clipBands[] {
        { "AmountDb", [] (Editor& e, int b) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::clipBandKnobA + b]; } },
        { "LowHz", [] (Editor& e, int b) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::firstClipBandLowSlider + b]; } },
        { "HighHz", [] (Editor& e, int b) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::firstClipBandHighSlider + b]; } },
    };
    // The time/pitch and compressor rows use bare positions, 0 to 10 and 0 to 16, with no named
    // slot to catch a shift. Inserting a slider in the middle of either array means renumbering
    // the rows after it. The low and high drive sections are written out singly because their
    // identifiers carry a word, not a band number, so bandParameterId cannot build them.
    static constexpr SliderRow sections[] {
        { "driveBandLowAmountDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::lowDriveKnob]; } },
        { "driveBandLowFreqHz", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::lowFreqKnob]; } },
        { "driveBandHighAmountDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::midHighDriveKnob]; } },
        { "driveBandHighFreqHz", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::midHighFreqKnob]; } },
        { "bassBoostFreqHz", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.bassBoostFreqSlider; } },
        { "bassBoostAmountDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.bassBoostAmountSlider; } },
        { "timePitchPitchSemis", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[0]; } },
        { "timePitchStretchPct", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[1]; } },
        { "timePitchGrainMs", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[2]; } },
        { "timePitchCrossfadePct", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[3]; } },
        { "timePitchSnapPct", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[4]; } },
        { "timePitchJitterPct", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[5]; } },
        { "timePitchDriftPct", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[6]; } },
        { "timePitchSmearPct", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[7]; } },
        { "timePitchFormantPct", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[8]; } },
        { "timePitchFeedbackPct", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[9]; } },
        { "timePitchMixPct", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.timePitchSliders[10]; } },
        { "sidechainCompThresholdDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[0]; } },
        { "sidechainCompRatio", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[1]; } },
        { "sidechainCompAttackMs", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[2]; } },
        { "sidechainCompReleaseMs", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[3]; } },
        { "sidechainCompKneeDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[4]; } },
        { "sidechainCompRangeDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[5]; } },
        { "sidechainCompMix", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[6]; } },
        { "sidechainCompLowBandMaxHz", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[7]; } },
        { "sidechainCompHighBandMinHz", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[8]; } },
        { "sidechainCompCrossoverHz", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[9]; } },
        { "sidechainCompOverlapPct", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[10]; } },
        { "sidechainCompLowAmount", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[11]; } },
        { "sidechainCompHighAmount", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[12]; } },
        { "sidechainCompAutoDuckSensitivity", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[13]; } },
        { "sidechainCompAutoDuckDepthDb", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[14]; } },
        { "sidechainCompAutoDuckQ", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[15]; } },
        { "sidechainCompAutoDuckHoldMs", [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[16]; } },
    };
    // The ducking card's target grid holds each band's start, end, centre and depth knobs in turn.
    static constexpr SliderBandRow duckBands[] {
        { "LowHz", [] (Editor& e, int b) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::firstTargetGridKnob + b * 4]; } },
        { "HighHz", [] (Editor& e, int b) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::firstTargetGridKnob + b * 4 + 1]; } },
        { "LocationHz", [] (Editor& e, int b) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::firstTargetGridKnob + b * 4 + 2]; } },
        { "DepthDb", [] (Editor& e, int b) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::firstTargetGridKnob + b * 4 + 3]; } },
    };

    // Binds the stage-wide drive and clip knobs ahead of the per-band clip sliders.
    for (const auto& row : driveAndClip)
        tavo::ui::bindControl (parameterState, row.parameterId, row.control (*this), sliderAttachments);
    // The band is the outer loop, so one band is finished before the next begins:
    // clipBand1AmountDb, clipBand1LowHz, clipBand1HighHz, then clipBand2AmountDb. Swapping the
    // loops would bind the same pairs in a different order.
    for (int b = 0; b < numBands; ++b)
        for (const auto& row : clipBands)
            tavo::ui::bindControl (parameterState, bandParameterId ("clipBand", b, row.suffix), row.control (*this, b),
                                   sliderAttachments);
    // These identifiers are complete as written, so the rows need no band number.
    for (const auto& row : sections)
        tavo::ui::bindControl (parameterState, row.parameterId, row.control (*this), sliderAttachments);
    // Worked through for the last pass, b = 2 with "DepthDb": the identifier is
    // sidechainPumpTargetBand3DepthDb and the knob is firstTargetGridKnob + 2 * 4 + 3, which is
    // offset 11, the last of the grid's 12 knobs.
    for (int b = 0; b < numBands; ++b)
        for (const auto& row : duckBands)
            tavo::ui::bindControl (parameterState, bandParameterId ("sidechainPumpTargetBand", b, row.suffix),
                                   row.control (*this, b), sliderAttachments);
}

// Same pattern as the sliders, but the bindings go to buttonAttachments. The tables use
// juce::Button, the common base, so that toggles and other kinds of button can share one list.
void TAVOAudioProcessorEditor::bindPageButtons()
{
    // "emergencyLimiter" and "loudnessMatch" have three switches apiece: top bar, gain stage page
    // and sonic control page. On the sonic control page, safetyToggles[0] is the limiter and [1]
    // the loudness match, which is the reverse of the order in which their rows appear here.
    static constexpr ButtonRow switches[] {
        { "visualsOn", [] (Editor& e) -> juce::Button& { return e.visualsToggle; } },
        { "latchTrack", [] (Editor& e) -> juce::Button& { return e.filterMorphPage.latchTrackToggle; } },
        { "latchTransform", [] (Editor& e) -> juce::Button& { return e.filterMorphPage.latchTransformToggle; } },
        { "emergencyLimiter", [] (Editor& e) -> juce::Button& { return e.topBar.limiterButton; } },
        { "pluginBypass", [] (Editor& e) -> juce::Button& { return e.topBar.bypassButton; } },
        { "loudnessMatch", [] (Editor& e) -> juce::Button& { return e.topBar.loudnessMatchButton; } },
        { "loudnessMatch", [] (Editor& e) -> juce::Button& { return e.gainStagePage.limiterToggles[gain::matchInputToggle]; } },
        { "loudnessMatch", [] (Editor& e) -> juce::Button& { return e.sonicControlPage.safetyToggles[1]; } },
        { "emergencyLimiter", [] (Editor& e) -> juce::Button& { return e.gainStagePage.limiterToggles[gain::limiterEnableToggle]; } },
        { "safeArcEnabled", [] (Editor& e) -> juce::Button& { return e.gainStagePage.limiterToggles[gain::autoReleaseToggle]; } },
        { "emergencyLimiter", [] (Editor& e) -> juce::Button& { return e.sonicControlPage.safetyToggles[0]; } },
        { "inputMono", [] (Editor& e) -> juce::Button& { return e.gainStagePage.inputMonoButton; } },
        { "outputMono", [] (Editor& e) -> juce::Button& { return e.gainStagePage.outputMonoButton; } },
        { "ultra2Frame", [] (Editor& e) -> juce::Button& { return e.retroButton; } },
        { "ultraLowLatency", [] (Editor& e) -> juce::Button& { return e.ultraLowLatencyToggle; } },
        { "stereoWidthEnabled", [] (Editor& e) -> juce::Button& { return e.gainStagePage.stereoWidthEnabledToggle; } },
        { "stereoWidthAuto", [] (Editor& e) -> juce::Button& { return e.gainStagePage.stereoWidthAutoToggle; } },
        { "bassBoostEnable", [] (Editor& e) -> juce::Button& { return e.sonicControlPage.bassBoostToggle; } },
        { "clipEnable", [] (Editor& e) -> juce::Button& { return e.sonicControlPage.driveToggles[sonic::outputClipToggle]; } },
    };
    // Each clip band has its enable switch, then its solo switch.
    static constexpr ButtonBandRow clipBands[] {
        { "Enable", [] (Editor& e, int b) -> juce::Button& { return e.sonicControlPage.driveToggles[sonic::firstClipBandToggle + b * 2]; } },
        { "Solo", [] (Editor& e, int b) -> juce::Button& { return e.sonicControlPage.driveToggles[sonic::firstClipBandToggle + b * 2 + 1]; } },
    };
    // These switches are separate members of the page, so there is no slot order to keep in step.
    static constexpr ButtonRow sections[] {
        { "timePitchEnable", [] (Editor& e) -> juce::Button& { return e.sonicControlPage.timePitchToggle; } },
        { "timePitchLinkPitchTime", [] (Editor& e) -> juce::Button& { return e.sonicControlPage.timePitchLinkToggle; } },
        { "timePitchFreeze", [] (Editor& e) -> juce::Button& { return e.sonicControlPage.timePitchFreezeToggle; } },
        { "timePitchReverse", [] (Editor& e) -> juce::Button& { return e.sonicControlPage.timePitchReverseToggle; } },
        { "sidechainCompEnable", [] (Editor& e) -> juce::Button& { return e.sonicControlPage.compEnableToggle; } },
        { "sidechainCompAutoDuckEnable", [] (Editor& e) -> juce::Button& { return e.sonicControlPage.compAutoDuckToggle; } },
    };

    // Binds the single switches, including the clip stage's main switch, before the switches of
    // its bands.
    for (const auto& row : switches)
        tavo::ui::bindControl (parameterState, row.parameterId, row.control (*this), buttonAttachments);
    // For b = 1 and "Solo" the identifier is clipBand2Solo and the switch is firstClipBandToggle +
    // 1 * 2 + 1, offset 3. The three bands fill offsets 0 to 5, so the six toggles have to stay
    // adjacent and in enable, solo pairs.
    for (int b = 0; b < numBands; ++b)
        for (const auto& row : clipBands)
            tavo::ui::bindControl (parameterState, bandParameterId ("clipBand", b, row.suffix), row.control (*this, b),
                                   buttonAttachments);
    // Closes the button list with the time/pitch and compressor switches.
    for (const auto& row : sections)
        tavo::ui::bindControl (parameterState, row.parameterId, row.control (*this), buttonAttachments);
}

// Menus come first and go to comboBoxAttachments; the morph and macro knobs follow and join
// sliderAttachments. Several parameters here have controls in more than one place, and those
// controls are kept alike by the parameter alone, not by any link between them.
void TAVOAudioProcessorEditor::bindPageMenusAndMorphKnobs()
{
    // The page's one drive type selector is also the gain stage's drive menu (its builder fills
    // that same box), so "driveType" has two menus here.
    static constexpr MenuRow menus[] {
        { "driveType", [] (Editor& e) -> juce::ComboBox& { return e.filterMorphPage.settingsBoxes[1]; }, false },
        { "driveType", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.driveBoxes[sonic::filterDriveTypeBox]; }, false },
        { "postDriveType", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.driveBoxes[sonic::overdriveTypeBox]; }, false },
        { "clipType", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.driveBoxes[sonic::clipTypeBox]; }, false },
        { "oversampling", [] (Editor& e) -> juce::ComboBox& { return e.filterMorphPage.settingsBoxes[2]; }, false },
        { "oversampling", [] (Editor& e) -> juce::ComboBox& { return e.filterMorphPage.morphAreaBoxes[0]; }, false },
        { "scopeSource", [] (Editor& e) -> juce::ComboBox& { return e.gainStagePage.scopeSourceBox; }, false },
        { "morphCurve", [] (Editor& e) -> juce::ComboBox& { return e.filterMorphPage.settingsBoxes[3]; }, false },
        { "sidechainSource", [] (Editor& e) -> juce::ComboBox& { return e.filterMorphPage.settingsBoxes[4]; }, false },
        { "sidechainSource", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.driveBoxes[sonic::detectorSourceBox]; }, true },
        { "morphCount", [] (Editor& e) -> juce::ComboBox& { return e.filterCountBox; }, false },
        { "routingMode", [] (Editor& e) -> juce::ComboBox& { return e.topBar.routingModeBox; }, false },
        { "morphEngine", [] (Editor& e) -> juce::ComboBox& { return e.topBar.morphEngineBox; }, false },
        { "sidechainCompMode", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.compModeBox; }, false },
        { "timePitchStyle", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.timePitchStyleBox; }, false },
        { "timePitchSync", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.timePitchModeBox; }, false },
        { "sidechainCompResponseMode", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.compResponseModeBox; }, false },
        { "sidechainCompSourceFull", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.compSourceFullBox; }, false },
        { "sidechainCompSourceLow", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.compSourceLowBox; }, false },
        { "sidechainCompSourceHigh", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.compSourceHighBox; }, false },
        { "sidechainCompSlope", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.compSlopeBox; }, false },
        { "sidechainCompAutoDuckMaxPeaks", [] (Editor& e) -> juce::ComboBox& { return e.sonicControlPage.compAutoDuckMaxPeaksBox; }, false },
    };
    // "morphZ" has two sliders in this table, one among the settings and one in the morph area,
    // besides its slot in the morph knob row from the first group. "macro1" likewise has three
    // knobs in these tables: that row's slot 3, the macros page and the shortcut column. Macros 2
    // to 4 have just the last two. The macro number is one above its array index, so macro4 sits
    // at index 3.
    static constexpr SliderRow morphAndMacroKnobs[] {
        { "morphIntensity", [] (Editor& e) -> juce::Slider& { return e.filterMorphPage.settingsSliders[0]; } },
        { "morphTimeMs", [] (Editor& e) -> juce::Slider& { return e.filterMorphPage.settingsSliders[1]; } },
        { "morphIntensity", [] (Editor& e) -> juce::Slider& { return e.macroShortcutColumn.intensityKnob; } },
        { "morphTimeMs", [] (Editor& e) -> juce::Slider& { return e.macroShortcutColumn.timeKnob; } },
        { "morphZ", [] (Editor& e) -> juce::Slider& { return e.filterMorphPage.settingsSliders[2]; } },
        { "morph", [] (Editor& e) -> juce::Slider& { return e.filterMorphPage.morphAreaSliders[0]; } },
        { "morphY", [] (Editor& e) -> juce::Slider& { return e.filterMorphPage.morphAreaSliders[1]; } },
        { "morphZ", [] (Editor& e) -> juce::Slider& { return e.filterMorphPage.morphAreaSliders[2]; } },
        { "macro1", [] (Editor& e) -> juce::Slider& { return e.macrosPage.macroKnobs[0]; } },
        { "macro2", [] (Editor& e) -> juce::Slider& { return e.macrosPage.macroKnobs[1]; } },
        { "macro3", [] (Editor& e) -> juce::Slider& { return e.macrosPage.macroKnobs[2]; } },
        { "macro4", [] (Editor& e) -> juce::Slider& { return e.macrosPage.macroKnobs[3]; } },
        { "macro1", [] (Editor& e) -> juce::Slider& { return e.macroShortcutColumn.macroSlots[0].knob; } },
        { "macro2", [] (Editor& e) -> juce::Slider& { return e.macroShortcutColumn.macroSlots[1].knob; } },
        { "macro3", [] (Editor& e) -> juce::Slider& { return e.macroShortcutColumn.macroSlots[2].knob; } },
        { "macro4", [] (Editor& e) -> juce::Slider& { return e.macroShortcutColumn.macroSlots[3].knob; } },
    };

    // The braces matter: the guard is made afresh for a single row and ends with it, so a raised
    // flag does not carry over to the next menu.
    for (const auto& row : menus)
    {
        // Raises isSyncingSonicControls for a flagged row and restores the earlier value when the
        // iteration ends. With the flag down at the start, the sonic page's sidechainSource row
        // gives false || true, so it is up during that one binding, and the other rows leave it
        // down. The || also keeps it up throughout when a caller has already raised it; assigning
        // underSonicGuard alone would lower it for most rows.
        const juce::ScopedValueSetter<bool> guard (isSyncingSonicControls, isSyncingSonicControls || row.underSonicGuard);
        // Has to stay inside the guard's scope, because showing a parameter's current value in a
        // menu for the first time can run the page's change callback before this call returns.
        tavo::ui::bindControl (parameterState, row.parameterId, row.control (*this), comboBoxAttachments);
    }
    // No guard is taken here, so the flag has whatever value the caller left it with.
    for (const auto& row : morphAndMacroKnobs)
        tavo::ui::bindControl (parameterState, row.parameterId, row.control (*this), sliderAttachments);
}
