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
enum class BindingKind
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
    BindingKind kind;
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

    void bind (const juce::String& parameterId, BindingKind kind) const
    {
        switch (kind)
        {
            case BindingKind::knob:   tavo::ui::bindRegistered (state, lookup, parameterId, sliders, misses); break;
            case BindingKind::menu:   tavo::ui::bindRegistered (state, lookup, parameterId, menus, misses); break;
            case BindingKind::toggle: tavo::ui::bindRegistered (state, lookup, parameterId, toggles, misses); break;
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
            bind (base + juce::String (n), BindingKind::knob);
    }
};

// LFO 1's identifiers carry no number.
using tavo::ui::lfoPrefix;

constexpr int numEnvelopes = 3, numLfos = 3;
} // namespace

void TAVOAudioProcessorEditor::bindEnvelopeAndLfoControls()
{
    static constexpr ModulatorBindingRow envelopeCard[] {
        { "Attack", BindingKind::knob },      { "Decay", BindingKind::knob },       { "Sustain", BindingKind::knob },
        { "Release", BindingKind::knob },     { "TriggerMode", BindingKind::menu }, { "TriggerSync", BindingKind::menu },
    };
    // The rate knob, shape menu and sync-note menu have no plain binding.
    static constexpr ModulatorBindingRow lfoCard[] {
        { "Depth", BindingKind::knob },   { "Delay", BindingKind::knob },  { "Start", BindingKind::knob },
        { "Sync", BindingKind::toggle },  { "Invert", BindingKind::toggle }, { "DelayTriggerMode", BindingKind::menu },
        { "DelayTriggerSync", BindingKind::menu },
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
        { "movementAmount", BindingKind::knob },      { "movementStart", BindingKind::knob },
        { "movementSmoothingMs", BindingKind::knob }, { "movementBars", BindingKind::menu },
        { "movementPolarity", BindingKind::menu },    { "movementPlayback", BindingKind::menu },
        { "movementResetSource", BindingKind::menu }, { "movementRateScale", BindingKind::menu },
        { "movementInterpolation", BindingKind::menu }, { "movementInvert", BindingKind::toggle },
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
        { "lfoKeySource", BindingKind::menu }, { "lfoKeyTrackMode", BindingKind::menu }, { "lfoManualKey", BindingKind::knob },
    };
    static constexpr ModulatorBindingRow lfoKeyTracking[] {
        { "KeyTrackAmount", BindingKind::knob }, { "CenterKey", BindingKind::knob }, { "KeyTrackClamp", BindingKind::knob },
    };
    static constexpr ModulatorBindingRow sequencerSettings[] { { "stepSeqBars", BindingKind::menu }, { "stepSeqSmoothMs", BindingKind::knob } };
    static constexpr ModulatorBindingRow automationSettings[] {
        { "automationBars", BindingKind::menu }, { "automationSnap", BindingKind::menu }, { "automationSmoothMs", BindingKind::knob },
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
        { "sidechainAttack", BindingKind::knob },  { "sidechainRelease", BindingKind::knob }, { "sidechainPeak", BindingKind::toggle },
        { "sidechainHP", BindingKind::knob },      { "sidechainLP", BindingKind::knob },      { "trigThreshold", BindingKind::knob },
        { "envTriggerSource", BindingKind::menu }, { "macro1", BindingKind::knob },           { "macro2", BindingKind::knob },
        { "macro3", BindingKind::knob },           { "macro4", BindingKind::knob },           { "macro1Min", BindingKind::knob },
        { "macro1Max", BindingKind::knob },        { "macro2Min", BindingKind::knob },        { "macro2Max", BindingKind::knob },
        { "macro3Min", BindingKind::knob },        { "macro3Max", BindingKind::knob },        { "macro4Min", BindingKind::knob },
        { "macro4Max", BindingKind::knob },        { "midiLearnEnable", BindingKind::toggle }, { "midiLearnTarget", BindingKind::menu },
        { "midiLearnMacro1CC", BindingKind::knob }, { "midiLearnMacro2CC", BindingKind::knob }, { "midiLearnMacro3CC", BindingKind::knob },
        { "midiLearnMacro4CC", BindingKind::knob }, { "sceneEnable", BindingKind::toggle },   { "sceneMorph", BindingKind::knob },
        { "sceneMorphSmoothingMs", BindingKind::knob }, { "sceneMorphCurve", BindingKind::menu },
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
            binder.bind (juce::String (scene) + field, BindingKind::knob);
    for (const auto* field : sceneFields)
        binder.bind (juce::String ("sceneLock") + field, BindingKind::toggle);

    // The controller knobs show the learned controller (stored value - 1, "Off" for 0) again, in
    // place of the texts their bindings gave them.
    for (const auto* id : midiLearnControllers)
        if (auto* knob = lookup.findSlider (id))
            kelo::ui::families::installControllerNumberTexts (*knob);
}

void TAVOAudioProcessorEditor::bindBusProcessorTriggerAndRouteControls()
{
    static constexpr ModulatorBindingRow busLags[] {
        { "modBus1Lag", BindingKind::knob }, { "modBus2Lag", BindingKind::knob }, { "modBus3Lag", BindingKind::knob }, { "modBus4Lag", BindingKind::knob },
    };
    // The processor inputs and trigger watches are bound by item id (choice + 1), so a stored
    // source is shown and written exactly, whatever items a menu leaves out.
    static constexpr ModulatorBindingRow processorCard[] {
        { "modProcType", BindingKind::menu }, { "modProcInA", BindingKind::menu }, { "modProcInB", BindingKind::menu }, { "modProcParam", BindingKind::knob },
    };
    static constexpr ModulatorBindingRow triggerCard[] {
        { "modTriggerSource", BindingKind::menu },      { "modTriggerCondition", BindingKind::menu }, { "modTriggerOutput", BindingKind::menu },
        { "modTriggerThreshold", BindingKind::knob },   { "modTriggerThresholdB", BindingKind::knob }, { "modTriggerHysteresis", BindingKind::knob },
        { "modTriggerHoldMs", BindingKind::knob },      { "modTriggerAttackMs", BindingKind::knob },  { "modTriggerReleaseMs", BindingKind::knob },
        { "modTriggerInvert", BindingKind::toggle },
    };
    using RouteRow = kelo::ui::MatrixPanel::RowComponent;
    struct RouteRowBinding
    {
        const char* base;
        BindingKind kind;
        juce::Component& (*control) (RouteRow&);
    };
    // The row's source, via, destination and depth mode are written by the editor's actions.
    static constexpr RouteRowBinding routeRow[] {
        { "modOn", BindingKind::toggle, [] (RouteRow& r) -> juce::Component& { return r.enableToggle; } },
        { "modAmount", BindingKind::knob, [] (RouteRow& r) -> juce::Component& { return r.amountSlider; } },
        { "modMode", BindingKind::menu, [] (RouteRow& r) -> juce::Component& { return r.polaritySelector; } },
        { "modSlew", BindingKind::knob, [] (RouteRow& r) -> juce::Component& { return r.slewSlider; } },
        { "modCurve", BindingKind::menu, [] (RouteRow& r) -> juce::Component& { return r.curveSelector; } },
        { "modMin", BindingKind::knob, [] (RouteRow& r) -> juce::Component& { return r.minSlider; } },
        { "modMax", BindingKind::knob, [] (RouteRow& r) -> juce::Component& { return r.maxSlider; } },
        { "modCurveParam", BindingKind::knob, [] (RouteRow& r) -> juce::Component& { return r.curveAmountSlider; } },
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
            if (binding.kind == BindingKind::knob)
                tavo::ui::bindControl (parameterState, parameterId, static_cast<juce::Slider&> (control), sliderAttachments);
            else if (binding.kind == BindingKind::menu)
                tavo::ui::bindControl (parameterState, parameterId, static_cast<juce::ComboBox&> (control), comboBoxAttachments);
            else
                tavo::ui::bindControl (parameterState, parameterId, static_cast<juce::Button&> (control), buttonAttachments);
        }
    }
}
