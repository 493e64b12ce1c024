// The attachment builder's blocks for the modulators panel's cards and the MATRIX page's route
// rows. The cards' controls are found in the panel's registry under the identifier they are then
// bound to; each table lists its rows in binding order, and a numbered family binds every row of
// number 1 before number 2. Each loop pass turns its number into text once.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/LfoIdentifiers.h"
#include "ui/editor/attachments/LfoHandlers.h"
#include "ui/editor/attachments/ValueTextConverters.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/kelo/modulators/cards/CardFamilies.h"

namespace
{
enum class Kind
{
    knob,
    menu,
    toggle
};

// One binding of a table. Its identifier is the text itself, a card's prefix + the text ("lfo2" +
// "Depth"), or for a numbered family the text + the number ("modProcType" + "3").
struct ModulatorBindingRow
{
    const char* text;
    Kind kind;
};

// Binds registered controls into the editor's three collections, counting the lookups that miss.
struct RegistryBinder
{
    juce::AudioProcessorValueTreeState& state;
    const tavo::ui::ControlLookup& lookup;
    tavo::ui::SliderBindings& sliders;
    tavo::ui::ComboBindings& menus;
    tavo::ui::ButtonBindings& toggles;
    int& misses;

    void bind (const juce::String& parameterId, Kind kind) const
    {
        switch (kind)
        {
            case Kind::knob:   tavo::ui::bindRegistered (state, lookup, parameterId, sliders, misses); break;
            case Kind::menu:   tavo::ui::bindRegistered (state, lookup, parameterId, menus, misses); break;
            case Kind::toggle: tavo::ui::bindRegistered (state, lookup, parameterId, toggles, misses); break;
        }
    }

    template <size_t N>
    void bindAll (const juce::String& prefix, const ModulatorBindingRow (&rows)[N]) const
    {
        for (const auto& row : rows)
            bind (prefix + row.text, row.kind);
    }

    // base + 1 ... base + count, each a knob.
    void bindNumberedKnobs (const char* base, int count) const
    {
        for (int n = 1; n <= count; ++n)
            bind (base + juce::String (n), Kind::knob);
    }
};

// LFO 1's identifiers carry no number.
using tavo::ui::lfoPrefix;

constexpr int numEnvelopes = 3, numLfos = 3;
} // namespace

void TAVOAudioProcessorEditor::bindEnvelopeAndLfoControls()
{
    static constexpr ModulatorBindingRow envelopeCard[] {
        { "Attack", Kind::knob },      { "Decay", Kind::knob },       { "Sustain", Kind::knob },
        { "Release", Kind::knob },     { "TriggerMode", Kind::menu }, { "TriggerSync", Kind::menu },
    };
    // The rate knob, shape menu and sync-note menu have no plain binding.
    static constexpr ModulatorBindingRow lfoCard[] {
        { "Depth", Kind::knob },   { "Delay", Kind::knob },  { "Start", Kind::knob },
        { "Sync", Kind::toggle },  { "Invert", Kind::toggle }, { "DelayTriggerMode", Kind::menu },
        { "DelayTriggerSync", Kind::menu },
    };

    const auto lookup = modulatorControlLookup();
    const RegistryBinder binder { parameterState, lookup, sliderAttachments, comboBoxAttachments, buttonAttachments,
                                  attachmentLookupMisses };
    for (int e = 1; e <= numEnvelopes; ++e)
        binder.bindAll ("env" + juce::String (e), envelopeCard);
    for (int l = 1; l <= numLfos; ++l)
        binder.bindAll (lfoPrefix (l), lfoCard);

    const tavo::ui::LfoHandlerContext context { parameterState, lookup, lfoControlsUpdating };
    tavo::ui::wrapLfoShapeMenus (context);
    tavo::ui::wrapLfoRateKnobs (context, savedLfoRateHandlers, lfoRateHandlersWrapped);

    // The sync switches were set from their parameters by their bindings above.
    for (int l = 1; l <= numLfos; ++l)
        if (auto* sync = lookup.findButton (tavo::ui::lfoSyncParameterId (l)))
            bindLfoRateKnob (l, sync->getToggleState());

    syncLfoShapeAndSyncControls();
}

void TAVOAudioProcessorEditor::bindMovementControls()
{
    static constexpr ModulatorBindingRow movementCard[] {
        { "movementAmount", Kind::knob },      { "movementStart", Kind::knob },
        { "movementSmoothingMs", Kind::knob }, { "movementBars", Kind::menu },
        { "movementPolarity", Kind::menu },    { "movementPlayback", Kind::menu },
        { "movementResetSource", Kind::menu }, { "movementRateScale", Kind::menu },
        { "movementInterpolation", Kind::menu }, { "movementInvert", Kind::toggle },
    };

    const auto lookup = modulatorControlLookup();
    const RegistryBinder binder { parameterState, lookup, sliderAttachments, comboBoxAttachments, buttonAttachments,
                                  attachmentLookupMisses };
    binder.bindAll ({}, movementCard);
}

// After the delay knobs' bindings, which installed the parameters' own texts: the delays read as
// tempo divisions. Then the pan knobs' texts ("C" for a centred pan, from the first paint on).
void TAVOAudioProcessorEditor::installDelayAndPanTexts()
{
    auto& panel = modRack.modulatorsPanel;
    for (int l = 1; l <= numLfos; ++l)
        if (auto* delay = panel.findSlider (lfoPrefix (l) + "Delay"))
            tavo::ui::installTempoSyncedDelayTexts (*delay, [this] { return hostTempoBpm(); });

    for (auto* knob : { &gainStagePage.inputPanKnob, &gainStagePage.outputPanKnob })
    {
        tavo::ui::installPanTexts (*knob);
        knob->repaint();
    }
}

void TAVOAudioProcessorEditor::bindKeyTrackSequencerAndAutomationControls()
{
    static constexpr ModulatorBindingRow sharedKeyTracking[] {
        { "lfoKeySource", Kind::menu }, { "lfoKeyTrackMode", Kind::menu }, { "lfoManualKey", Kind::knob },
    };
    static constexpr ModulatorBindingRow lfoKeyTracking[] {
        { "KeyTrackAmount", Kind::knob }, { "CenterKey", Kind::knob }, { "KeyTrackClamp", Kind::knob },
    };
    static constexpr ModulatorBindingRow sequencerSettings[] { { "stepSeqBars", Kind::menu }, { "stepSeqSmoothMs", Kind::knob } };
    static constexpr ModulatorBindingRow automationSettings[] {
        { "automationBars", Kind::menu }, { "automationSnap", Kind::menu }, { "automationSmoothMs", Kind::knob },
    };
    using Panel = kelo::ui::ModulatorsPanel;

    const auto lookup = modulatorControlLookup();
    const RegistryBinder binder { parameterState, lookup, sliderAttachments, comboBoxAttachments, buttonAttachments,
                                  attachmentLookupMisses };
    binder.bindAll ({}, sharedKeyTracking);
    for (int l = 1; l <= numLfos; ++l)
        binder.bindAll (lfoPrefix (l), lfoKeyTracking);

    // Every bar's steps are bound, whichever bar the card shows.
    binder.bindAll ({}, sequencerSettings);
    binder.bindNumberedKnobs ("stepSeqStep", Panel::numStepSliders);
    binder.bindAll ({}, automationSettings);
    binder.bindNumberedKnobs ("automationPoint", Panel::numAutomationPoints);
}

void TAVOAudioProcessorEditor::bindFollowerMacroAndSceneControls()
{
    static constexpr ModulatorBindingRow followerAndMacros[] {
        { "sidechainAttack", Kind::knob },  { "sidechainRelease", Kind::knob }, { "sidechainPeak", Kind::toggle },
        { "sidechainHP", Kind::knob },      { "sidechainLP", Kind::knob },      { "trigThreshold", Kind::knob },
        { "envTriggerSource", Kind::menu }, { "macro1", Kind::knob },           { "macro2", Kind::knob },
        { "macro3", Kind::knob },           { "macro4", Kind::knob },           { "macro1Min", Kind::knob },
        { "macro1Max", Kind::knob },        { "macro2Min", Kind::knob },        { "macro2Max", Kind::knob },
        { "macro3Min", Kind::knob },        { "macro3Max", Kind::knob },        { "macro4Min", Kind::knob },
        { "macro4Max", Kind::knob },        { "midiLearnEnable", Kind::toggle }, { "midiLearnTarget", Kind::menu },
        { "midiLearnMacro1CC", Kind::knob }, { "midiLearnMacro2CC", Kind::knob }, { "midiLearnMacro3CC", Kind::knob },
        { "midiLearnMacro4CC", Kind::knob }, { "sceneEnable", Kind::toggle },   { "sceneMorph", Kind::knob },
        { "sceneMorphSmoothingMs", Kind::knob }, { "sceneMorphCurve", Kind::menu },
    };
    static constexpr const char* sceneFields[] { "MorphX", "MorphY", "MorphZ", "Cutoff", "Resonance",
                                                 "Drive", "Mix", "Track", "Transform", "Character" };
    static constexpr const char* midiLearnControllers[] { "midiLearnMacro1CC", "midiLearnMacro2CC", "midiLearnMacro3CC",
                                                          "midiLearnMacro4CC" };

    const auto lookup = modulatorControlLookup();
    const RegistryBinder binder { parameterState, lookup, sliderAttachments, comboBoxAttachments, buttonAttachments,
                                  attachmentLookupMisses };
    binder.bindAll ({}, followerAndMacros);
    for (const auto* scene : { "sceneA", "sceneB", "sceneC" })
        for (const auto* field : sceneFields)
            binder.bind (juce::String (scene) + field, Kind::knob);
    for (const auto* field : sceneFields)
        binder.bind (juce::String ("sceneLock") + field, Kind::toggle);

    // The controller knobs show the learned controller (stored value - 1, "Off" for 0) again, in
    // place of the texts their bindings gave them.
    for (const auto* id : midiLearnControllers)
        if (auto* knob = lookup.findSlider (id))
            kelo::ui::families::installControllerNumberTexts (*knob);
}

void TAVOAudioProcessorEditor::bindBusProcessorTriggerAndRouteControls()
{
    static constexpr ModulatorBindingRow busLags[] {
        { "modBus1Lag", Kind::knob }, { "modBus2Lag", Kind::knob }, { "modBus3Lag", Kind::knob }, { "modBus4Lag", Kind::knob },
    };
    // The processor inputs and trigger watches are bound by item id (choice + 1), so a stored
    // source is shown and written exactly, whatever items a menu leaves out.
    static constexpr ModulatorBindingRow processorCard[] {
        { "modProcType", Kind::menu }, { "modProcInA", Kind::menu }, { "modProcInB", Kind::menu }, { "modProcParam", Kind::knob },
    };
    static constexpr ModulatorBindingRow triggerCard[] {
        { "modTriggerSource", Kind::menu },      { "modTriggerCondition", Kind::menu }, { "modTriggerOutput", Kind::menu },
        { "modTriggerThreshold", Kind::knob },   { "modTriggerThresholdB", Kind::knob }, { "modTriggerHysteresis", Kind::knob },
        { "modTriggerHoldMs", Kind::knob },      { "modTriggerAttackMs", Kind::knob },  { "modTriggerReleaseMs", Kind::knob },
        { "modTriggerInvert", Kind::toggle },
    };
    using RouteRow = kelo::ui::MatrixPanel::RowComponent;
    struct RouteRowBinding
    {
        const char* base;
        Kind kind;
        juce::Component& (*control) (RouteRow&);
    };
    // The row's source, via, destination and depth mode are written by the editor's actions.
    static constexpr RouteRowBinding routeRow[] {
        { "modOn", Kind::toggle, [] (RouteRow& r) -> juce::Component& { return r.enableToggle; } },
        { "modAmount", Kind::knob, [] (RouteRow& r) -> juce::Component& { return r.amountSlider; } },
        { "modMode", Kind::menu, [] (RouteRow& r) -> juce::Component& { return r.polaritySelector; } },
        { "modSlew", Kind::knob, [] (RouteRow& r) -> juce::Component& { return r.slewSlider; } },
        { "modCurve", Kind::menu, [] (RouteRow& r) -> juce::Component& { return r.curveSelector; } },
        { "modMin", Kind::knob, [] (RouteRow& r) -> juce::Component& { return r.minSlider; } },
        { "modMax", Kind::knob, [] (RouteRow& r) -> juce::Component& { return r.maxSlider; } },
        { "modCurveParam", Kind::knob, [] (RouteRow& r) -> juce::Component& { return r.curveAmountSlider; } },
    };
    constexpr int numProcessors = 4, numTriggers = 8;

    const auto lookup = modulatorControlLookup();
    const RegistryBinder binder { parameterState, lookup, sliderAttachments, comboBoxAttachments, buttonAttachments,
                                  attachmentLookupMisses };
    binder.bindAll ({}, busLags);
    for (int n = 1; n <= numProcessors; ++n)
    {
        const auto number = juce::String (n);
        for (const auto& row : processorCard)
            binder.bind (row.text + number, row.kind);
    }
    for (int n = 1; n <= numTriggers; ++n)
    {
        const auto number = juce::String (n);
        for (const auto& row : triggerCard)
            binder.bind (row.text + number, row.kind);
    }

    // The MATRIX page's rows only: the rack's second matrix panel stays unbound.
    auto& rows = matrixPage.matrixPanel.rows;
    for (int n = 1; n <= kelo::ui::MatrixPanel::numRoutes && n <= rows.size(); ++n)
    {
        const auto number = juce::String (n);
        auto& row = *rows[n - 1];
        for (const auto& binding : routeRow)
        {
            auto& control = binding.control (row);
            const auto parameterId = binding.base + number;
            if (binding.kind == Kind::knob)
                tavo::ui::bindControl (parameterState, parameterId, static_cast<juce::Slider&> (control), sliderAttachments);
            else if (binding.kind == Kind::menu)
                tavo::ui::bindControl (parameterState, parameterId, static_cast<juce::ComboBox&> (control), comboBoxAttachments);
            else
                tavo::ui::bindControl (parameterState, parameterId, static_cast<juce::Button&> (control), buttonAttachments);
        }
    }
}
