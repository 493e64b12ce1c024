// Which control takes which focus: the editor's own widgets, the three morph knobs whose focus
// follows their axis, the modulators panel's controls found by identifier and the twelve controls
// of each MATRIX page route row. A widget that is not there gets no hook.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/LfoIdentifiers.h"
#include "ui/editor/actions/FocusTable.h"
#include "ui/editor/pages/PageSlots.h"

namespace
{
using Editor = TAVOAudioProcessorEditor;
using tavo::editor::FocusKind;
using tavo::editor::NamedFocusRow;
namespace sonic = tavo::ui::slots::sonic;
namespace gain = tavo::ui::slots::gain;
using Macro = kelo::ui::MacroKnobRowComponent;
using Row = kelo::ui::MatrixRouteRow;

// The editor-owned table's kinds; the morph knobs focus the axis they drive at each event.
enum class Hook
{
    // Chained on both the drag start and the value change: the drag start takes the focus before
    // the value has moved, the value change covers edits made without a drag, such as the mouse
    // wheel or typed text.
    slider,
    // Chained on onChange. When the row's identifier starts with "modTrigger" the same hook also
    // refreshes the trigger previews and the modulation inspector, so the identifier's spelling
    // changes what the hook does.
    comboBox,
    // Chained on onClick, so a toggle state set without a click notification does not take the
    // focus.
    button,
    // Installed with knob index -1, which installMorphKnobFocusHook maps to entry 0 of
    // quickMorphAxes. The row's name and identifier stay empty because the axis supplies both when
    // the knob is touched.
    mainMorphKnob,
    // Installed with knob index 0, which reads entry 1 of quickMorphAxes.
    firstSecondaryMorphKnob,
    // Installed with knob index 1, which reads entry 2 of quickMorphAxes.
    secondSecondaryMorphKnob
};

// One widget of the editor and the focus it takes. The members are literals and a plain function
// pointer, so whole tables can be constexpr; nothing touches the editor until
// installEditorFocusHooks calls the accessor.
struct EditorFocusRow
{
    // Must agree with the real class of the widget: the installer casts to the class this kind
    // stands for, and a mismatch leaves the widget without a hook and without an error.
    Hook hook;
    // Passed on to setFocusedControl as it stands. Two widgets may drive one parameter under
    // different names, as "Output" and "Output Trim" do for outputTrim; the name of the touched
    // widget wins.
    const char* displayName;
    // The claim that stops double hooks is made per widget, not per identifier, so the same
    // identifier may stand in several rows as long as their widgets differ.
    const char* parameterId;
    // A lambda without captures, converted to a function pointer. It returns the base class so one
    // column serves sliders, boxes and buttons, and it may return null, which the installer skips.
    juce::Component* (*widget) (Editor&);
};

// A numbered family of the SONIC CONTROL page: name prefix + band label + suffix, identifier
// prefix + band number + suffix.
struct BandFocusRow
{
    // The same kinds and the same matching rule as in EditorFocusRow, applied to the widget of
    // each band in turn.
    Hook hook;
    // Starts with a space, because it follows the band label directly: "Clip Band " + "A" + "
    // Amount" gives "Clip Band A Amount".
    const char* displaySuffix;
    // Has no leading space, because it is glued to the band number: "clipBand" + "1" + "AmountDb"
    // gives clipBand1AmountDb.
    const char* idSuffix;
    // Takes the band from 0, while the identifier counts from 1. The accessor turns the index into
    // a slot, so the spacing of a family's slots is written in its row and not in the loop.
    juce::Component* (*widget) (Editor&, int bandIndex);
};

// Also the number of sidechain target bands, since installBands runs this count for both families.
// Changing it moves both, and it needs a letter below for each band as well as widget slots for
// both families.
constexpr int clipBandCount = 3;
// Used for display names alone. The identifiers of the clip bands are numbered, so band index 1 is
// shown as "B" but addresses clipBand2.
constexpr const char* clipBandLetters[clipBandCount] { "A", "B", "C" };

// Appends at the end, so the order of the calls is the order in which installModulatorFocusHooks
// looks the widgets up. If two identifiers led to the same widget, the earlier row would claim it.
void addRow (std::vector<NamedFocusRow>& rows, FocusKind kind, const juce::String& name, const juce::String& id)
{
    rows.push_back ({ kind, name, id });
}

using tavo::ui::lfoPrefix;
} // namespace

namespace tavo::editor
{
// Builds the list of controls to look for in the modulators panel, as data and without touching a
// widget. The list is made anew on each call. A row whose identifier matches no control is
// harmless, because the installer skips it, but a misspelt identifier is just as silent. Numbered
// families count from 1 in names and identifiers alike.
std::vector<NamedFocusRow> modulatorFocusRows()
{
    using K = FocusKind;
    // Filled through the three short lambdas below, which hold a reference to it and must not
    // outlive this function.
    std::vector<NamedFocusRow> rows;
    // The blocks below add up to 516 rows. The reservation just avoids regrowing the vector; a
    // count that no longer matched would not lose or add a row.
    rows.reserve (numModulatorFocusRows);
    // The letter of the helper decides which finder of the panel is asked: s searches the sliders,
    // b the combo boxes and t the buttons. A control entered through the wrong helper is looked up
    // among the wrong widgets.
    const auto s = [&rows] (const juce::String& name, const juce::String& id) { addRow (rows, K::slider, name, id); };
    const auto b = [&rows] (const juce::String& name, const juce::String& id) { addRow (rows, K::comboBox, name, id); };
    const auto t = [&rows] (const juce::String& name, const juce::String& id) { addRow (rows, K::button, name, id); };

    // Envelopes.
    for (int k = 1; k <= 3; ++k)
        for (const char* stage : { "Attack", "Decay", "Sustain", "Release" })
            s ("ENV" + juce::String (k) + " " + stage, "env" + juce::String (k) + stage);

    // LFOs.
    for (int k = 1; k <= 3; ++k)
        for (const char* control : { "Rate", "Depth", "Delay", "Start" })
            s ("LFO" + juce::String (k) + " " + control, lfoPrefix (k) + control);

    // Movement.
    s ("Movement Amount", "movementAmount");
    s ("Movement Start", "movementStart");
    s ("Movement Smoothing", "movementSmoothingMs");
    // From here the movement controls are boxes, up to the invert switch. They need the combo box
    // helper even where the name sounds like an amount, as "Movement Sync Speed" does for
    // movementRateScale.
    b ("Movement Length", "movementBars");
    b ("Movement Polarity", "movementPolarity");
    b ("Movement Playback", "movementPlayback");
    b ("Movement Reset", "movementResetSource");
    b ("Movement Sync Speed", "movementRateScale");
    b ("Movement Interpolation", "movementInterpolation");
    t ("Movement Invert", "movementInvert");

    // LFO key tracking.
    b ("LFO Key Source", "lfoKeySource");
    s ("LFO Manual Key", "lfoManualKey");
    for (int k = 1; k <= 3; ++k)
    {
        // The name always carries the number, but the identifier may not: the first LFO's depth is
        // lfoDepth beside lfo2Depth and lfo3Depth. That is why identifiers go through lfoPrefix
        // and are not put together from k here.
        const auto name = "LFO" + juce::String (k);
        s (name + " Key Track Amount", lfoPrefix (k) + "KeyTrackAmount");
        s (name + " Center Key", lfoPrefix (k) + "CenterKey");
        s (name + " Key Clamp", lfoPrefix (k) + "KeyTrackClamp");
    }

    // Sidechain follower and the trigger threshold.
    s ("Sidechain Attack", "sidechainAttack");
    s ("Sidechain Release", "sidechainRelease");
    s ("Sidechain HP", "sidechainHP");
    s ("Sidechain LP", "sidechainLP");
    // This identifier does not belong to the numbered modTrigger family further down, whose
    // thresholds are modTriggerThreshold1 to modTriggerThreshold8.
    s ("Trigger Threshold", "trigThreshold");

    // Macros.
    for (int m = 1; m <= 4; ++m)
        s ("Macro " + juce::String (m), "macro" + juce::String (m));
    // Adds the range ends of the same four macros: m = 2 gives "Macro 2 Min" for macro2Min and
    // "Macro 2 Max" for macro2Max. They are sliders of their own, so touching a range end does not
    // focus the macro itself.
    for (int m = 1; m <= 4; ++m)
    {
        s ("Macro " + juce::String (m) + " Min", "macro" + juce::String (m) + "Min");
        s ("Macro " + juce::String (m) + " Max", "macro" + juce::String (m) + "Max");
    }

    // Buses.
    for (int k = 1; k <= 4; ++k)
        s ("BUS" + juce::String (k) + " Lag", "modBus" + juce::String (k) + "Lag");

    // MIDI learn.
    t ("MIDI Learn Enable", "midiLearnEnable");
    // One box serves the whole MIDI learn block, while the controller numbers below are set per
    // macro: m = 3 gives midiLearnMacro3CC.
    b ("MIDI Learn Target", "midiLearnTarget");
    for (int m = 1; m <= 4; ++m)
        s ("Macro " + juce::String (m) + " MIDI CC", "midiLearnMacro" + juce::String (m) + "CC");

    // Scenes.
    struct SceneParameter
    {
        // Goes into identifiers and so has no spaces; it stands apart from the display text
        // because "MorphX" is shown as "Morph X".
        const char* idSuffix;
        const char* displaySuffix;
    };
    // Used twice below: for the values of the three scenes and for the locks. Its ten entries give
    // 30 sliders and 10 buttons, so one new entry adds four rows and needs identifiers for all
    // four.
    static constexpr SceneParameter sceneParameters[] {
        { "MorphX", "Morph X" }, { "MorphY", "Morph Y" }, { "MorphZ", "Morph Z" }, { "Cutoff", "Cutoff" },
        { "Resonance", "Resonance" }, { "Drive", "Drive" }, { "Mix", "Mix" }, { "Track", "Track" },
        { "Transform", "Transform" }, { "Character", "Character" },
    };
    // The four controls that apply to the scenes as a whole come first; they carry no scene
    // letter.
    t ("Scene Enable", "sceneEnable");
    s ("Scene Morph", "sceneMorph");
    s ("Scene Morph Smoothing", "sceneMorphSmoothingMs");
    b ("Scene Morph Curve", "sceneMorphCurve");
    // Scenes have letters in the identifier too, unlike the clip bands: scene "B" with the first
    // entry gives "Scene B Morph X" for sceneBMorphX.
    for (const char* scene : { "A", "B", "C" })
        for (const auto& p : sceneParameters)
            s ("Scene " + juce::String (scene) + " " + p.displaySuffix, "scene" + juce::String (scene) + p.idSuffix);
    // A lock belongs to a parameter and not to a scene, so there is no letter: the fourth entry
    // gives "Lock Scene Cutoff" for sceneLockCutoff.
    for (const auto& p : sceneParameters)
        t ("Lock Scene " + juce::String (p.displaySuffix), "sceneLock" + juce::String (p.idSuffix));

    // Modulation processors.
    for (int k = 1; k <= 4; ++k)
    {
        // Here the number ends the identifier, as in modProcInA2, whereas the envelopes, LFOs and
        // macros carry it in the middle, as in env2Attack.
        const auto name = "Proc " + juce::String (k);
        b (name + " Type", "modProcType" + juce::String (k));
        b (name + " Input A", "modProcInA" + juce::String (k));
        b (name + " Input B", "modProcInB" + juce::String (k));
        s (name + " Param", "modProcParam" + juce::String (k));
    }

    // Triggers.
    for (int k = 1; k <= 8; ++k)
    {
        const auto name = "Trigger " + juce::String (k);
        // The number is the last part of the identifier. The second threshold therefore reads
        // modTriggerThresholdB3 for trigger 3, with the letter before the number.
        const auto n = juce::String (k);
        // The three boxes of a trigger start with "modTrigger", so installComboBoxFocusHook gives
        // them more than the focus: a user's change also refreshes the trigger previews and the
        // modulation inspector. Renaming the identifiers would drop that refresh.
        b (name + " Watch", "modTriggerSource" + n);
        b (name + " Rule", "modTriggerCondition" + n);
        b (name + " Output", "modTriggerOutput" + n);
        // The sliders share the prefix, but the slider hook does not look at it: touching one
        // moves the focus and refreshes nothing from here.
        s (name + " Range Start", "modTriggerThreshold" + n);
        s (name + " Range End", "modTriggerThresholdB" + n);
        s (name + " Stability", "modTriggerHysteresis" + n);
        s (name + " Hold", "modTriggerHoldMs" + n);
        s (name + " Attack", "modTriggerAttackMs" + n);
        s (name + " Release", "modTriggerReleaseMs" + n);
        t (name + " Invert", "modTriggerInvert" + n);
    }

    // LFO buttons.
    for (int k = 1; k <= 3; ++k)
    {
        // The sync and invert switches stand apart from the LFO sliders further up, but use the
        // same prefix rule: k = 2 gives the prefix of the second LFO followed by "Sync".
        t ("LFO" + juce::String (k) + " Sync", lfoPrefix (k) + "Sync");
        t ("LFO" + juce::String (k) + " Invert", lfoPrefix (k) + "Invert");
    }
    t ("Sidechain Peak", "sidechainPeak");

    // LFO and envelope boxes.
    for (int k = 1; k <= 3; ++k)
    {
        // Each LFO has four boxes. The two delay boxes choose how the delay is triggered and
        // clocked, separately from the Delay slider listed with the other LFO sliders.
        const auto name = "LFO" + juce::String (k);
        b (name + " Shape", lfoPrefix (k) + "Shape");
        b (name + " Sync Note", lfoPrefix (k) + "SyncNote");
        b (name + " Delay Trigger", lfoPrefix (k) + "DelayTriggerMode");
        b (name + " Delay Clock", lfoPrefix (k) + "DelayTriggerSync");
    }
    b ("LFO Key Track Speed Mode", "lfoKeyTrackMode");
    // One trigger source stands for all envelopes here, while the mode and sync boxes below exist
    // per envelope, as env2TriggerMode and env2TriggerSync.
    b ("Env Trigger Source", "envTriggerSource");
    for (int k = 1; k <= 3; ++k)
    {
        b ("ENV" + juce::String (k) + " Trigger Mode", "env" + juce::String (k) + "TriggerMode");
        b ("ENV" + juce::String (k) + " Trigger Sync", "env" + juce::String (k) + "TriggerSync");
    }

    // Step sequencer: the first 16 steps only.
    b ("Step Sequencer Length", "stepSeqBars");
    // Together with the length box and the 16 step sliders this makes 18 rows. A step beyond the
    // sixteenth does not take the focus through this table.
    s ("Step Sequencer Smooth", "stepSeqSmoothMs");
    for (int k = 1; k <= 16; ++k)
        s ("Step " + juce::String (k), "stepSeqStep" + juce::String (k));

    // Automation lane.
    b ("Automation Length", "automationBars");
    b ("Automation Snap", "automationSnap");
    s ("Automation Smooth", "automationSmoothMs");
    // By far the largest family: 256 of the 516 rows. The points run from automationPoint1 to
    // automationPoint256, and a point without a slider in the panel costs one failed lookup.
    for (int k = 1; k <= 256; ++k)
        s ("Automation Point " + juce::String (k), "automationPoint" + juce::String (k));

    return rows;
}

// The controls of one MATRIX route row: five sliders, six boxes and the on switch. Each entry
// gives the kind, the name suffix, the identifier prefix, the field key and the accessor. The keys
// must match the strings compared in routeRowComboBoxChanged, routeRowSliderChanged and
// dockTabOfField; they differ from the identifiers, as "curveAmount" does from modCurveParam.
// Removing an entry without lowering the 12 would leave an entry whose accessor is null, and
// installRouteRowHooks calls it unchecked.
const std::array<RouteRowFocusField, 12> routeRowFocusFields { {
    { FocusKind::button, " On", "modOn", "", [] (Row& r) -> juce::Component& { return r.enableToggle; } },
    { FocusKind::comboBox, " Source", "modSrc", "source", [] (Row& r) -> juce::Component& { return r.sourceBox; } },
    { FocusKind::comboBox, " Via", "modVia", "via", [] (Row& r) -> juce::Component& { return r.viaBox; } },
    { FocusKind::comboBox, " Destination", "modDst", "destination", [] (Row& r) -> juce::Component& { return r.destinationBox; } },
    { FocusKind::slider, " Amount", "modAmount", "amount", [] (Row& r) -> juce::Component& { return r.amountSlider; } },
    { FocusKind::comboBox, " Mode", "modMode", "mode", [] (Row& r) -> juce::Component& { return r.polaritySelector; } },
    { FocusKind::slider, " Slew", "modSlew", "slew", [] (Row& r) -> juce::Component& { return r.slewSlider; } },
    { FocusKind::comboBox, " Curve", "modCurve", "curve", [] (Row& r) -> juce::Component& { return r.curveSelector; } },
    { FocusKind::slider, " Curve Param", "modCurveParam", "curveAmount", [] (Row& r) -> juce::Component& { return r.curveAmountSlider; } },
    { FocusKind::slider, " Min", "modMin", "min", [] (Row& r) -> juce::Component& { return r.minSlider; } },
    { FocusKind::slider, " Max", "modMax", "max", [] (Row& r) -> juce::Component& { return r.maxSlider; } },
    { FocusKind::comboBox, " Depth Mode", "modDepth", "depth", [] (Row& r) -> juce::Component& { return r.depthModeSelector; } },
} };
} // namespace tavo::editor

// Walks five tables and chains a focus hook to each widget they name. A widget is claimed by its
// first row, and later rows for it do nothing, so table order decides and a second run adds no
// second hook. The widgets must exist and hold their own handlers by now: a hook wraps the handler
// it finds, and assigning the member afterwards would throw the hook away. Where several pages
// show one parameter, each widget needs its own row.
void TAVOAudioProcessorEditor::installEditorFocusHooks()
{
    using H = Hook;
    using W = juce::Component*;

    // Rows before the clip band family, in the order of the focus table.
    static constexpr EditorFocusRow leadingRows[] {
        // Macro knob row; knob 4 is the main morph knob.
        { H::slider, "Cutoff", "cutoff", [] (Editor& e) -> W { return &e.macroKnobRow.knobs[Macro::cutoffSlot].get(); } },
        { H::slider, "Resonance", "resonance", [] (Editor& e) -> W { return &e.macroKnobRow.knobs[Macro::resonanceSlot].get(); } },
        { H::slider, "Filter Drive", "drive", [] (Editor& e) -> W { return &e.macroKnobRow.knobs[Macro::driveSlot].get(); } },
        { H::mainMorphKnob, "", "", [] (Editor& e) -> W { return &e.macroKnobRow.knobs[Macro::morphSlot].get(); } },
        { H::slider, "Mix", "mix", [] (Editor& e) -> W { return &e.macroKnobRow.knobs[Macro::mixSlot].get(); } },
        { H::slider, "Output", "outputTrim", [] (Editor& e) -> W { return &e.macroKnobRow.knobs[Macro::outputSlot].get(); } },
        // Morph knob row.
        { H::slider, "Morph X", "morph", [] (Editor& e) -> W { return &e.morphKnobRow.slots[0].knob; } },
        { H::slider, "Morph Y", "morphY", [] (Editor& e) -> W { return &e.morphKnobRow.slots[1].knob; } },
        { H::slider, "Morph Z", "morphZ", [] (Editor& e) -> W { return &e.morphKnobRow.slots[2].knob; } },
        { H::slider, "Macro 1", "macro1", [] (Editor& e) -> W { return &e.morphKnobRow.slots[3].knob; } },
        // Morph shortcut column.
        { H::slider, "Macro 1", "macro1", [] (Editor& e) -> W { return &e.macroShortcutColumn.macroSlots[0].knob; } },
        { H::slider, "Macro 2", "macro2", [] (Editor& e) -> W { return &e.macroShortcutColumn.macroSlots[1].knob; } },
        { H::slider, "Macro 3", "macro3", [] (Editor& e) -> W { return &e.macroShortcutColumn.macroSlots[2].knob; } },
        { H::slider, "Macro 4", "macro4", [] (Editor& e) -> W { return &e.macroShortcutColumn.macroSlots[3].knob; } },
        { H::firstSecondaryMorphKnob, "", "", [] (Editor& e) -> W { return &e.macroShortcutColumn.axisSlots[0].knob; } },
        { H::secondSecondaryMorphKnob, "", "", [] (Editor& e) -> W { return &e.macroShortcutColumn.axisSlots[1].knob; } },
        { H::slider, "Morph Intensity", "morphIntensity", [] (Editor& e) -> W { return &e.macroShortcutColumn.intensityKnob; } },
        { H::slider, "Morph Time", "morphTimeMs", [] (Editor& e) -> W { return &e.macroShortcutColumn.timeKnob; } },
        { H::button, "Morph Engine", "morphEngine", [] (Editor& e) -> W { return &e.macroShortcutColumn.engineButton; } },
        // Top bar; it has no engine mode box yet.
        { H::comboBox, "Engine Mode", "engineMode", [] (Editor&) -> W { return nullptr; } },
        { H::comboBox, "Routing Mode", "routingMode", [] (Editor& e) -> W { return &e.topBar.routingModeBox; } },
        { H::comboBox, "Morph Engine", "morphEngine", [] (Editor& e) -> W { return &e.topBar.morphEngineBox; } },
        { H::button, "Z Mode", "zPlaneMorphEnable", [] (Editor& e) -> W { return &e.topBar.zPlaneButton; } },
        { H::button, "Emergency Limiter", "emergencyLimiter", [] (Editor& e) -> W { return &e.topBar.limiterButton; } },
        { H::button, "Output Clip", "clipEnable", [] (Editor& e) -> W { return &e.topBar.outputClipButton; } },
        { H::button, "Plugin Bypass", "pluginBypass", [] (Editor& e) -> W { return &e.topBar.bypassButton; } },
        { H::button, "Loudness Match", "loudnessMatch", [] (Editor& e) -> W { return &e.topBar.loudnessMatchButton; } },
        // Header. The PERFORM and SIGNAL FLOW page buttons take no focus.
        { H::button, "Visuals On", "visualsOn", [] (Editor& e) -> W { return &e.visualsToggle; } },
        { H::button, "Retro Mode", "ultra2Frame", [] (Editor& e) -> W { return &e.retroButton; } },
        { H::comboBox, "Morph Count", "morphCount", [] (Editor& e) -> W { return &e.filterCountBox; } },
        { H::button, "Filter / Morph Tab", "mainTabFilterMorph", [] (Editor& e) -> W { return &e.filterTabButton; } },
        { H::button, "Modulators Tab", "mainTabModulators", [] (Editor& e) -> W { return &e.modulateTabButton; } },
        { H::button, "Matrix Tab", "mainTabMatrix", [] (Editor& e) -> W { return &e.matrixTabButton; } },
        { H::button, "Sonic Control Tab", "mainTabSonic", [] (Editor& e) -> W { return &e.toneTabButton; } },
        { H::button, "Gain Stage Tab", "mainTabGain", [] (Editor& e) -> W { return &e.outputTabButton; } },
        { H::button, "Settings Tab", "mainTabSettings", [] (Editor& e) -> W { return &e.settingsTabButton; } },
        // Gain stage page.
        { H::slider, "Input Trim", "inputTrim", [] (Editor& e) -> W { return &e.gainStagePage.inputTrimFader; } },
        { H::slider, "Output Trim", "outputTrim", [] (Editor& e) -> W { return &e.gainStagePage.outputTrimFader; } },
        { H::slider, "Input Pan", "inputPan", [] (Editor& e) -> W { return &e.gainStagePage.inputPanKnob; } },
        { H::slider, "Output Pan", "outputPan", [] (Editor& e) -> W { return &e.gainStagePage.outputPanKnob; } },
        { H::slider, "SAFE Threshold", "safeThresholdDb", [] (Editor& e) -> W { return &e.gainStagePage.safeThresholdSlider; } },
        { H::slider, "SAFE Ceiling", "safeCeilingDb", [] (Editor& e) -> W { return &e.gainStagePage.safeCeilingSlider; } },
        { H::slider, "SAFE Release", "safeReleaseMs", [] (Editor& e) -> W { return &e.gainStagePage.safeReleaseSlider; } },
        { H::slider, "Stereo Width", "stereoImageWidth", [] (Editor& e) -> W { return &e.gainStagePage.stereoSliders[gain::widthKnob]; } },
        { H::slider, "Stereo Rotation", "stereoImageRotation", [] (Editor& e) -> W { return &e.gainStagePage.stereoSliders[gain::rotationKnob]; } },
        { H::slider, "Stereo Asymmetry", "stereoImageAsymmetry", [] (Editor& e) -> W { return &e.gainStagePage.stereoSliders[gain::asymmetryKnob]; } },
        { H::slider, "Stereo Width Low", "stereoWidthLow", [] (Editor& e) -> W { return &e.gainStagePage.stereoSliders[gain::widthLowKnob]; } },
        { H::slider, "Stereo Width Mid/High", "stereoWidthHigh", [] (Editor& e) -> W { return &e.gainStagePage.stereoSliders[gain::widthHighKnob]; } },
        { H::slider, "Stereo Width Split", "stereoWidthSplitHz", [] (Editor& e) -> W { return &e.gainStagePage.stereoSliders[gain::splitKnob]; } },
        { H::slider, "Auto Narrow Width", "stereoWidthMax", [] (Editor& e) -> W { return &e.gainStagePage.stereoSliders[gain::autoNarrowWidthKnob]; } },
        { H::button, "Input Mono", "inputMono", [] (Editor& e) -> W { return &e.gainStagePage.inputMonoButton; } },
        { H::button, "Output Mono", "outputMono", [] (Editor& e) -> W { return &e.gainStagePage.outputMonoButton; } },
        { H::button, "Stereo Width Enable", "stereoWidthEnabled", [] (Editor& e) -> W { return &e.gainStagePage.stereoWidthEnabledToggle; } },
        { H::button, "Stereo Width Auto Limit", "stereoWidthAuto", [] (Editor& e) -> W { return &e.gainStagePage.stereoWidthAutoToggle; } },
        { H::button, "Morph Engine", "morphEngine", [] (Editor& e) -> W { return &e.gainStagePage.legacyButton; } },
        { H::button, "Emergency Limiter", "emergencyLimiter", [] (Editor& e) -> W { return &e.gainStagePage.limiterToggles[gain::limiterEnableToggle]; } },
        { H::button, "SAFE ARC", "safeArcEnabled", [] (Editor& e) -> W { return &e.gainStagePage.limiterToggles[gain::autoReleaseToggle]; } },
        { H::button, "Loudness Match", "loudnessMatch", [] (Editor& e) -> W { return &e.gainStagePage.limiterToggles[gain::matchInputToggle]; } },
        { H::button, "Gain Input Tab", "gainTabInput", [] (Editor& e) -> W { return &e.gainStagePage.inputButton; } },
        { H::button, "Gain Output Tab", "gainTabOutput", [] (Editor& e) -> W { return &e.gainStagePage.outputButton; } },
        { H::button, "Limiter Tab", "gainTabProtection", [] (Editor& e) -> W { return &e.gainStagePage.limiterButton; } },
        { H::button, "Gain Monitor Tab", "gainTabMonitor", [] (Editor& e) -> W { return &e.gainStagePage.monitorButton; } },
        // The gain stage's drive menu is the FILTER / MORPH page's box (its builder fills that box).
        { H::comboBox, "Filter Drive Type", "driveType", [] (Editor& e) -> W { return &e.filterMorphPage.settingsBoxes[1]; } },
        { H::comboBox, "Scope Source", "scopeSource", [] (Editor& e) -> W { return &e.gainStagePage.scopeSourceBox; } },
        // SONIC CONTROL: drive, clip and low end.
        { H::slider, "Filter Drive", "drive", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::filterDriveKnob]; } },
        { H::slider, "Overdrive", "postDriveDb", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::postDriveKnob]; } },
        { H::slider, "Clip Drive", "clipDriveDb", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::clipAmountKnob]; } },
        { H::slider, "Clip Ceiling", "clipCeilingDb", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::clipCeilingKnob]; } },
        { H::slider, "Drive Low Amount", "driveBandLowAmountDb", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::lowDriveKnob]; } },
        { H::slider, "Drive Low Freq", "driveBandLowFreqHz", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::lowFreqKnob]; } },
        { H::slider, "Drive Mid/High Amount", "driveBandHighAmountDb", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::midHighDriveKnob]; } },
        { H::slider, "Drive Mid/High Freq", "driveBandHighFreqHz", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::midHighFreqKnob]; } },
        { H::slider, "Bass Boost Freq", "bassBoostFreqHz", [] (Editor& e) -> W { return &e.sonicControlPage.bassBoostFreqSlider; } },
        { H::slider, "Bass Boost Amount", "bassBoostAmountDb", [] (Editor& e) -> W { return &e.sonicControlPage.bassBoostAmountSlider; } },
        { H::slider, "Low End Tamer Width", "lowEndTamerWidth", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::duckWidthKnob]; } },
        { H::slider, "Low End Tamer Low Pass", "lowEndTamerLowPassHz", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::duckLowPassKnob]; } },
        { H::button, "Bass Boost Enable", "bassBoostEnable", [] (Editor& e) -> W { return &e.sonicControlPage.bassBoostToggle; } },
        { H::button, "Output Clip", "clipEnable", [] (Editor& e) -> W { return &e.sonicControlPage.driveToggles[sonic::outputClipToggle]; } },
        { H::comboBox, "Filter Drive Type", "driveType", [] (Editor& e) -> W { return &e.sonicControlPage.driveBoxes[sonic::filterDriveTypeBox]; } },
        { H::comboBox, "Overdrive Type", "postDriveType", [] (Editor& e) -> W { return &e.sonicControlPage.driveBoxes[sonic::overdriveTypeBox]; } },
        { H::comboBox, "Clip Type", "clipType", [] (Editor& e) -> W { return &e.sonicControlPage.driveBoxes[sonic::clipTypeBox]; } },
        { H::comboBox, "Low End Tamer Sidechain Source", "sidechainSource", [] (Editor& e) -> W { return &e.sonicControlPage.driveBoxes[sonic::detectorSourceBox]; } },
    };

    // Clip bands: letters in the names, numbers in the identifiers.
    static constexpr BandFocusRow clipBandRows[] {
        { H::slider, " Amount", "AmountDb", [] (Editor& e, int b) -> W { return &e.sonicControlPage.driveSliders[sonic::clipBandKnobA + b]; } },
        { H::slider, " Low", "LowHz", [] (Editor& e, int b) -> W { return &e.sonicControlPage.driveSliders[sonic::firstClipBandLowSlider + b]; } },
        { H::slider, " High", "HighHz", [] (Editor& e, int b) -> W { return &e.sonicControlPage.driveSliders[sonic::firstClipBandHighSlider + b]; } },
        { H::button, " Enable", "Enable", [] (Editor& e, int b) -> W { return &e.sonicControlPage.driveToggles[sonic::firstClipBandToggle + b * 2]; } },
        { H::button, " Listen", "Solo", [] (Editor& e, int b) -> W { return &e.sonicControlPage.driveToggles[sonic::firstClipBandToggle + b * 2 + 1]; } },
    };

    // A table of its own because the clip bands go in before it. The time/pitch sliders are
    // addressed by position, 0 for pitch to 10 for mix, so reordering that array would give the
    // sliders each other's focus. The pump rows share identifiers such as sidechainCompAttackMs
    // with the compressor rows in the last table, but sit on other widgets and therefore show
    // other names.
    static constexpr EditorFocusRow timePitchAndPumpRows[] {
        // Time/pitch.
        { H::slider, "Time/Pitch Pitch", "timePitchPitchSemis", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[0]; } },
        { H::slider, "Time/Pitch Stretch", "timePitchStretchPct", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[1]; } },
        { H::slider, "Time/Pitch Grain", "timePitchGrainMs", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[2]; } },
        { H::slider, "Time/Pitch Crossfade", "timePitchCrossfadePct", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[3]; } },
        { H::slider, "Time/Pitch Snap", "timePitchSnapPct", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[4]; } },
        { H::slider, "Time/Pitch Jitter", "timePitchJitterPct", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[5]; } },
        { H::slider, "Time/Pitch Drift", "timePitchDriftPct", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[6]; } },
        { H::slider, "Time/Pitch Smear", "timePitchSmearPct", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[7]; } },
        { H::slider, "Time/Pitch Formant", "timePitchFormantPct", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[8]; } },
        { H::slider, "Time/Pitch Feedback", "timePitchFeedbackPct", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[9]; } },
        { H::slider, "Time/Pitch Mix", "timePitchMixPct", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchSliders[10]; } },
        { H::button, "Time/Pitch Enable", "timePitchEnable", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchToggle; } },
        { H::button, "Time/Pitch Link", "timePitchLinkPitchTime", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchLinkToggle; } },
        { H::button, "Time/Pitch Freeze", "timePitchFreeze", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchFreezeToggle; } },
        { H::button, "Time/Pitch Reverse", "timePitchReverse", [] (Editor& e) -> W { return &e.sonicControlPage.timePitchReverseToggle; } },
        // Sidechain pump.
        { H::slider, "Sidechain Pump Attack", "sidechainCompAttackMs", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::duckAttackKnob]; } },
        { H::slider, "Sidechain Pump Amount", "sidechainCompRangeDb", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::duckAmountKnob]; } },
        { H::slider, "Sidechain Pump Release", "sidechainCompReleaseMs", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::duckReleaseKnob]; } },
        { H::slider, "Sidechain Detector Low Edge", "sidechainCompDetectorLowHz", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::detectorLowSlider]; } },
        { H::slider, "Sidechain Detector High Edge", "sidechainCompDetectorHighHz", [] (Editor& e) -> W { return &e.sonicControlPage.driveSliders[sonic::detectorHighSlider]; } },
        { H::button, "Sidechain Pump Engage", "sidechainCompEnable", [] (Editor& e) -> W { return &e.sonicControlPage.driveToggles[sonic::sidechainEnableToggle]; } },
    };

    // The sliders lie in groups of four per band, of which the first three are named here. For b =
    // 1 the start, end and location are slots +4, +5 and +6 from firstTargetGridKnob; slot +7 gets
    // no row in this table. The enable buttons lie one per band in driveButtons.
    static constexpr BandFocusRow targetBandRows[] {
        { H::button, " Enable", "Enable", [] (Editor& e, int b) -> W { return &e.sonicControlPage.driveButtons[sonic::firstDuckBandButton + b]; } },
        { H::slider, " Start", "LowHz", [] (Editor& e, int b) -> W { return &e.sonicControlPage.driveSliders[sonic::firstTargetGridKnob + b * 4]; } },
        { H::slider, " End", "HighHz", [] (Editor& e, int b) -> W { return &e.sonicControlPage.driveSliders[sonic::firstTargetGridKnob + b * 4 + 1]; } },
        { H::slider, " Location", "LocationHz", [] (Editor& e, int b) -> W { return &e.sonicControlPage.driveSliders[sonic::firstTargetGridKnob + b * 4 + 2]; } },
    };

    // The compressor sliders are addressed by position, 0 to 16, so their order in the page must
    // match this list. The "Filter Drive Type" row of the FILTER / MORPH page names
    // settingsBoxes[1], which the first table has already claimed with the same name and
    // identifier; the row here changes nothing. The two oversampling rows do name different boxes,
    // and both are hooked.
    static constexpr EditorFocusRow trailingRows[] {
        // Side/chain compressor.
        { H::slider, "SC Threshold", "sidechainCompThresholdDb", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[0]; } },
        { H::slider, "SC Ratio", "sidechainCompRatio", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[1]; } },
        { H::slider, "SC Attack", "sidechainCompAttackMs", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[2]; } },
        { H::slider, "SC Release", "sidechainCompReleaseMs", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[3]; } },
        { H::slider, "SC Knee", "sidechainCompKneeDb", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[4]; } },
        { H::slider, "SC Range", "sidechainCompRangeDb", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[5]; } },
        { H::slider, "SC Mix", "sidechainCompMix", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[6]; } },
        { H::slider, "SC Low Max", "sidechainCompLowBandMaxHz", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[7]; } },
        { H::slider, "SC Mid/High Min", "sidechainCompHighBandMinHz", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[8]; } },
        { H::slider, "SC Crossover", "sidechainCompCrossoverHz", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[9]; } },
        { H::slider, "SC Overlap", "sidechainCompOverlapPct", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[10]; } },
        { H::slider, "SC Low Amount", "sidechainCompLowAmount", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[11]; } },
        { H::slider, "SC Mid/High Amount", "sidechainCompHighAmount", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[12]; } },
        { H::slider, "SC Auto Sensitivity", "sidechainCompAutoDuckSensitivity", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[13]; } },
        { H::slider, "SC Auto Depth", "sidechainCompAutoDuckDepthDb", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[14]; } },
        { H::slider, "SC Auto Q", "sidechainCompAutoDuckQ", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[15]; } },
        { H::slider, "SC Auto Hold", "sidechainCompAutoDuckHoldMs", [] (Editor& e) -> W { return &e.sonicControlPage.compSliders[16]; } },
        { H::button, "Side/Chain Comp Enable", "sidechainCompEnable", [] (Editor& e) -> W { return &e.sonicControlPage.compEnableToggle; } },
        { H::button, "Side/Chain Auto Duck", "sidechainCompAutoDuckEnable", [] (Editor& e) -> W { return &e.sonicControlPage.compAutoDuckToggle; } },
        { H::comboBox, "Side/Chain Mode", "sidechainCompMode", [] (Editor& e) -> W { return &e.sonicControlPage.compModeBox; } },
        { H::comboBox, "Side/Chain Response", "sidechainCompResponseMode", [] (Editor& e) -> W { return &e.sonicControlPage.compResponseModeBox; } },
        { H::comboBox, "Side/Chain Full Source", "sidechainCompSourceFull", [] (Editor& e) -> W { return &e.sonicControlPage.compSourceFullBox; } },
        { H::comboBox, "Side/Chain Low Source", "sidechainCompSourceLow", [] (Editor& e) -> W { return &e.sonicControlPage.compSourceLowBox; } },
        { H::comboBox, "Side/Chain Mid/High Source", "sidechainCompSourceHigh", [] (Editor& e) -> W { return &e.sonicControlPage.compSourceHighBox; } },
        { H::comboBox, "Side/Chain Slope", "sidechainCompSlope", [] (Editor& e) -> W { return &e.sonicControlPage.compSlopeBox; } },
        { H::comboBox, "Side/Chain Auto Max Peaks", "sidechainCompAutoDuckMaxPeaks", [] (Editor& e) -> W { return &e.sonicControlPage.compAutoDuckMaxPeaksBox; } },
        // SONIC CONTROL sub-page buttons.
        { H::button, "Sonic Filter Drive Tab", "sonicTabFilterDrive", [] (Editor& e) -> W { return &e.sonicControlPage.filterDriveButton; } },
        { H::button, "Sonic Overdrive Tab", "sonicTabDrive", [] (Editor& e) -> W { return &e.sonicControlPage.overdriveButton; } },
        { H::button, "Sonic Clip Tab", "sonicTabClip", [] (Editor& e) -> W { return &e.sonicControlPage.clipButton; } },
        { H::button, "Sonic Sidechain Tab", "sonicTabSidechain", [] (Editor& e) -> W { return &e.sonicControlPage.sidechainButton; } },
        { H::button, "Sonic Stereo Tab", "sonicTabStereo", [] (Editor& e) -> W { return &e.sonicControlPage.stereoButton; } },
        { H::button, "Sonic Side/Chain Comp Tab", "sonicTabComp", [] (Editor& e) -> W { return &e.sonicControlPage.sideChainCompButton; } },
        { H::button, "Sidechain Listen Page", "sonicPageListen", [] (Editor& e) -> W { return &e.sonicControlPage.listenButton; } },
        { H::button, "Sidechain Duck Page", "sonicPageDuck", [] (Editor& e) -> W { return &e.sonicControlPage.duckButton; } },
        { H::button, "Sidechain Detail Page", "sonicPageDetail", [] (Editor& e) -> W { return &e.sonicControlPage.detailButton; } },
        // FILTER / MORPH page.
        { H::slider, "Morph X", "morph", [] (Editor& e) -> W { return &e.filterMorphPage.morphAreaSliders[0]; } },
        { H::slider, "Morph Y", "morphY", [] (Editor& e) -> W { return &e.filterMorphPage.morphAreaSliders[1]; } },
        { H::slider, "Morph Z", "morphZ", [] (Editor& e) -> W { return &e.filterMorphPage.morphAreaSliders[2]; } },
        { H::slider, "Morph Intensity", "morphIntensity", [] (Editor& e) -> W { return &e.filterMorphPage.settingsSliders[0]; } },
        { H::slider, "Morph Time", "morphTimeMs", [] (Editor& e) -> W { return &e.filterMorphPage.settingsSliders[1]; } },
        { H::slider, "Morph Z", "morphZ", [] (Editor& e) -> W { return &e.filterMorphPage.settingsSliders[2]; } },
        { H::button, "Latch Track", "latchTrack", [] (Editor& e) -> W { return &e.filterMorphPage.latchTrackToggle; } },
        { H::button, "Latch Transform", "latchTransform", [] (Editor& e) -> W { return &e.filterMorphPage.latchTransformToggle; } },
        { H::button, "Custom Filter", "customCurve", [] (Editor& e) -> W { return &e.filterMorphPage.customCurveButton; } },
        { H::button, "Morph Filter Page", "morphTabFilter", [] (Editor& e) -> W { return &e.filterMorphPage.filterViewButton; } },
        { H::button, "Morph Waveform Page", "morphTabWave", [] (Editor& e) -> W { return &e.filterMorphPage.waveformViewButton; } },
        { H::comboBox, "Oversampling", "oversampling", [] (Editor& e) -> W { return &e.filterMorphPage.morphAreaBoxes[0]; } },
        { H::comboBox, "Filter Drive Type", "driveType", [] (Editor& e) -> W { return &e.filterMorphPage.settingsBoxes[1]; } },
        { H::comboBox, "Morph Curve", "morphCurve", [] (Editor& e) -> W { return &e.filterMorphPage.settingsBoxes[3]; } },
        { H::comboBox, "Sidechain Source", "sidechainSource", [] (Editor& e) -> W { return &e.filterMorphPage.settingsBoxes[4]; } },
        { H::comboBox, "Filter Family", "filterType", [] (Editor& e) -> W { return &e.filterMorphPage.filterFamilyBox; } },
        // SETTINGS page; its limiter and match switches and its ceiling are the SONIC CONTROL page's.
        { H::button, "Emergency Limiter", "emergencyLimiter", [] (Editor& e) -> W { return &e.sonicControlPage.safetyToggles[0]; } },
        { H::button, "Loudness Match", "loudnessMatch", [] (Editor& e) -> W { return &e.sonicControlPage.safetyToggles[1]; } },
        { H::button, "Ultra Low Latency", "ultraLowLatency", [] (Editor& e) -> W { return &e.ultraLowLatencyToggle; } },
        { H::button, "Show Tooltips", "tooltipsEnabled", [] (Editor& e) -> W { return &e.tooltipsToggle; } },
        { H::button, "Clear Morph Trail", "clearMorphTrail", [] (Editor& e) -> W { return &e.clearMorphTrailButton; } },
        { H::button, "Settings General Tab", "settingsTabGeneral", [] (Editor& e) -> W { return &e.settingsPage.generalTabButton; } },
        { H::button, "Settings Version Tab", "settingsTabVersion", [] (Editor& e) -> W { return &e.settingsPage.versionTabButton; } },
        { H::slider, "SAFE Ceiling", "safeCeilingDb", [] (Editor& e) -> W { return &e.sonicControlPage.safeCeilingSlider; } },
        { H::comboBox, "Visualizer Mode", "visualMode", [] (Editor& e) -> W { return &e.visualizerModeBox; } },
        { H::comboBox, "LED Help Detail", "ledHelpLevel", [] (Editor& e) -> W { return &e.settingsPage.ledHelpLevelBox; } },
        { H::comboBox, "Oversampling", "oversampling", [] (Editor& e) -> W { return &e.filterMorphPage.settingsBoxes[2]; } },
    };

    // The one place where a table row becomes a hook, shared by the plain and the band tables. It
    // takes the accessor's result as a base pointer and brings it back to the class the kind calls
    // for.
    const auto install = [this] (Hook hook, juce::Component* widget, const juce::String& name, const juce::String& id)
    {
        // Reached with null by the "Engine Mode" row, whose accessor returns nullptr, and by a
        // macro knob whose slot holds no object. Such a row is passed over and the rest of the
        // table still gets its hooks.
        if (widget == nullptr)
            return;
        // There is no default branch, so a compiler that checks switches over enums can point here
        // when a kind is added.
        switch (hook)
        {
            case Hook::slider:
                // The cast yields null when the widget is not a slider, and then nothing is
                // installed. The installer itself refuses a widget that already has a claim.
                if (auto* slider = dynamic_cast<juce::Slider*> (widget))
                    installSliderFocusHook (*slider, name, id);
                break;
            case Hook::comboBox:
                // The identifier matters beyond the focus here, because the installer tests it for
                // the "modTrigger" prefix when the box changes.
                if (auto* box = dynamic_cast<juce::ComboBox*> (widget))
                    installComboBoxFocusHook (*box, name, id);
                break;
            case Hook::button:
                // Covers text buttons and toggles alike, since both derive from juce::Button.
                if (auto* button = dynamic_cast<juce::Button*> (widget))
                    installButtonFocusHook (*button, name, id);
                break;
            // The three morph kinds share one branch, as they differ merely in the knob index
            // handed on. The row's name and identifier are not used.
            case Hook::mainMorphKnob:
            case Hook::firstSecondaryMorphKnob:
            case Hook::secondSecondaryMorphKnob:
                // The index is -1, 0 or 1 and leads to entry 0, 1 or 2 of quickMorphAxes. If entry
                // 1 holds axis 2, touching the first secondary knob focuses "Morph Z" with morphZ;
                // after the assignment changes to 0 the same knob focuses "Morph X", without a new
                // hook.
                if (auto* knob = dynamic_cast<juce::Slider*> (widget))
                    installMorphKnobFocusHook (*knob, hook == Hook::mainMorphKnob ? -1 : (hook == Hook::firstSecondaryMorphKnob ? 0 : 1));
                break;
        }
    };
    // Generic so that each table arrives as a reference to an array with its own length; the loop
    // then needs no count or end marker. The accessor runs at this moment, so the hook goes to the
    // widget that exists now.
    const auto installRows = [this, &install] (const auto& rows)
    {
        for (const auto& row : rows)
            install (row.hook, row.widget (*this), row.displayName, row.parameterId);
    };
    // Puts a band family together from the prefixes, the band label and the row's suffixes. With
    // letters set, only the display name changes: b = 1 and " Amount" give "Clip Band B Amount"
    // for clipBand2AmountDb. Without it, b = 1 and " Start" give "Sidechain Target 2 Start" for
    // sidechainPumpTargetBand2LowHz.
    const auto installBands = [this, &install] (const auto& rows, const char* namePrefix, const char* idPrefix, bool letters)
    {
        // The index stays zero-based for the accessor and the letter table, and one is added
        // wherever a number is shown or becomes part of an identifier.
        for (int b = 0; b < clipBandCount; ++b)
        {
            // Both sides of the choice are made juce::String so that the conditional has one type
            // and the joins below are string joins and not pointer arithmetic.
            const auto label = letters ? juce::String (clipBandLetters[b]) : juce::String (b + 1);
            // Finishes all controls of one band before the next band starts.
            for (const auto& row : rows)
                install (row.hook, row.widget (*this, b), namePrefix + label + row.displaySuffix,
                         idPrefix + juce::String (b + 1) + row.idSuffix);
        }
    };

    // The sequence of these five calls is the order of claims. The drive type box shared by the
    // gain stage and the FILTER / MORPH page is claimed in this call, ahead of its row in the last
    // table.
    installRows (leadingRows);
    // The clip band toggles lie in pairs, Enable then Listen, so band C (b = 2) uses the toggles
    // at +4 and +5 from firstClipBandToggle, while its sliders are at +2 from the first slot of
    // each group.
    installBands (clipBandRows, "Clip Band ", "clipBand", true);
    installRows (timePitchAndPumpRows);
    // Numbers in the names as well, so the letter table is not read for this family.
    installBands (targetBandRows, "Sidechain Target ", "sidechainPumpTargetBand", false);
    installRows (trailingRows);
}

// Hooks the controls of the modulators panel by asking it for each identifier in
// modulatorFocusRows, so the editor need not know where a control sits in the panel. Controls must
// have been created first: one that the panel cannot find at this point is skipped and is not
// tried again here. The claim rule is the same as for the editor's own widgets.
void TAVOAudioProcessorEditor::installModulatorFocusHooks()
{
    auto& panel = modRack.modulatorsPanel;
    // The list is a temporary that lives until the loop ends. That is long enough, because the
    // installed hooks capture their own copies of the name and the identifier.
    for (const auto& row : tavo::editor::modulatorFocusRows())
    {
        // The kind picks the finder as well as the installer, so no cast is needed here. There are
        // no morph kinds in this list: the panel's controls have a fixed name and identifier.
        switch (row.kind)
        {
            case tavo::editor::FocusKind::slider:
                // Null means that the panel has no such slider; the row is dropped and the loop
                // goes on.
                if (auto* slider = panel.findSlider (row.parameterId))
                    installSliderFocusHook (*slider, row.displayName, row.parameterId);
                break;
            case tavo::editor::FocusKind::comboBox:
                // The "Watch", "Rule" and "Output" boxes of the triggers arrive through this
                // branch and get the additional refresh on a user's change.
                if (auto* box = panel.findComboBox (row.parameterId))
                    installComboBoxFocusHook (*box, row.displayName, row.parameterId);
                break;
            case tavo::editor::FocusKind::button:
                // Reached by the switches, such as movementInvert, the scene locks and the LFO
                // sync buttons.
                if (auto* button = panel.findButton (row.parameterId))
                    installButtonFocusHook (*button, row.displayName, row.parameterId);
                break;
        }
    }
}

// Per row: the twelve plain focus hooks first, then the route-aware hooks on the same members, so
// an event runs the row's own handler, the plain focus and then the route work.
void TAVOAudioProcessorEditor::installRouteRowHooks()
{
    // To be run once for a set of rows. The plain hooks are guarded by their claim, but the
    // route-aware hooks take none, so another run would chain the route work a second time and do
    // it twice per change.
    auto& rows = matrixPage.matrixPanel.rows;
    // Covers the rows that exist, up to 48. The index r counts from 0 and is handed to the route
    // hooks like that, because they add the 1 for the identifiers themselves.
    for (int r = 0; r < juce::jmin (rows.size(), 48); ++r)
    {
        auto& row = *rows[r];
        // The number as names and identifiers show it: r = 0 gives "Route 1 Source" for modSrc1.
        const auto n = juce::String (r + 1);
        // First pass, over all twelve fields including the on switch. It claims the widgets, so no
        // later table can give them another name.
        for (const auto& field : tavo::editor::routeRowFocusFields)
        {
            // A reference and not a pointer: the controls are members of the row, so there is no
            // null case as in the editor's tables.
            auto& control = field.control (row);
            const auto name = "Route " + n + field.displaySuffix;
            const auto id = field.idPrefix + n;
            // The widget's real class decides and the kind in the field table is not read here.
            // The order of the three tests does not matter, since sliders, combo boxes and buttons
            // are unrelated classes.
            if (auto* slider = dynamic_cast<juce::Slider*> (&control))
                installSliderFocusHook (*slider, name, id);
            else if (auto* box = dynamic_cast<juce::ComboBox*> (&control))
                installComboBoxFocusHook (*box, name, id);
            else if (auto* button = dynamic_cast<juce::Button*> (&control))
                installButtonFocusHook (*button, name, id);
        }
        // Second pass, after the plain hooks, because the slider hook stores the handler it finds
        // and calls it from inside. If a user drags an amount to -0.3 on a one-sided route, the
        // stored chain is held back, the slider is set to 0.3, and the chain then runs once with
        // 0.3. In the other order the plain focus would sit outside that turn of sign and run for
        // the negative event too.
        for (const auto& field : tavo::editor::routeRowFocusFields)
        {
            // Names the field for the route work: it selects the dock tab and, for boxes, which
            // parameter is written. It is captured by the hooks as a copy.
            const juce::String key (field.fieldKey);
            // The on switch has an empty key. It keeps the plain focus from the first pass, and
            // touching it neither moves the dock nor writes a route.
            if (key.isEmpty())
                continue;
            auto& control = field.control (row);
            // With the on switch skipped, five sliders and six boxes remain, so two tests are
            // enough. The slider hook replaces the value handler by one that wraps it, while the
            // box hook is chained behind the existing one.
            if (auto* slider = dynamic_cast<juce::Slider*> (&control))
                installRouteRowSliderHook (*slider, r, key);
            else if (auto* box = dynamic_cast<juce::ComboBox*> (&control))
                installRouteRowComboBoxHook (*box, r, key);
        }
    }
}
