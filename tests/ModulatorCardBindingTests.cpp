#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/attachments/ControlBinding.h"
#include "ui/kelo/modulators/ModulatorsPanel.h"
#include "ui/kelo/modulators/cards/CardFamilies.h"
#include "ui/kelo/rack/ModRackComponent.h"

#include <gtest/gtest.h>

// The cards' controls in the real editor over a real processor, bound to their parameters as the
// editor's attachments bind them: what the user does reaches the parameters, and what the host,
// a state load or the engine does reaches the controls without writing anything back.
using kelo::ui::ModulatorsPanel;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
struct CardsInEditor
{
    CardsInEditor()
    {
        tavo::test::resetToLayoutDefaults (host.processor());
        open = std::make_unique<tavo::test::OpenEditor> (host.processor());
        open->editor().stopTimer();   // the tick mirrors the LFO controls; these tests look at the bindings alone
        EditorTestAccess::selectPage (open->editor(), TAVOAudioProcessorEditor::modulatorsPageIndex);
        host.notifications().clear();
    }

    ModulatorsPanel& panel() { return EditorTestAccess::modRack (open->editor()).modulatorsPanel; }
    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }
    float plain (const juce::String& id) { return state().getRawParameterValue (id)->load(); }
    int indexOf (const juce::String& id) { return state().getParameter (id)->getParameterIndex(); }
    const auto& events() { return host.notifications().events; }

    // Binds the registered control as the editor's attachments do, unless the editor already does.
    void bind (const juce::String& id)
    {
        auto& p = panel();
        const tavo::ui::ControlLookup lookup { [&p] (const juce::String& i) { return p.findSlider (i); },
                                               [&p] (const juce::String& i) { return p.findComboBox (i); },
                                               [&p] (const juce::String& i) { return p.findButton (i); } };
        juce::Component* control = p.findSlider (id);
        control = control != nullptr ? control : static_cast<juce::Component*> (p.findComboBox (id));
        control = control != nullptr ? control : static_cast<juce::Component*> (p.findButton (id));
        ASSERT_NE (control, nullptr) << id;
        if (EditorTestAccess::bindsControl (open->editor(), *control))
            return;

        int misses = 0;
        if (p.findSlider (id) != nullptr)
            tavo::ui::bindRegistered (state(), lookup, id, sliders, misses);
        else if (p.findComboBox (id) != nullptr)
            tavo::ui::bindRegistered (state(), lookup, id, menus, misses);
        else
            tavo::ui::bindRegistered (state(), lookup, id, buttons, misses);
        ASSERT_EQ (misses, 0) << id;
    }

    // The events form exactly one gesture on the parameter: begin, at least one value, end.
    void expectOneGestureOn (const juce::String& id)
    {
        const auto& e = events();
        ASSERT_GE (e.size(), 3u) << id;
        EXPECT_EQ (e.front().kind, Kind::gestureBegin) << id;
        EXPECT_EQ (e.back().kind, Kind::gestureEnd) << id;
        for (size_t i = 0; i < e.size(); ++i)
        {
            EXPECT_EQ (e[i].parameterIndex, indexOf (id)) << id << ", event " << i;
            if (i > 0 && i + 1 < e.size())
                EXPECT_EQ (e[i].kind, Kind::valueChanged) << id << ", event " << i;
        }
    }

    tavo::test::OfflineHost host;
    std::unique_ptr<tavo::test::OpenEditor> open;
    // Declared last, so they let go of the controls before the editor goes.
    tavo::ui::SliderBindings sliders;
    tavo::ui::ComboBindings menus;
    tavo::ui::ButtonBindings buttons;
};

// A pick in a box's menu selects its item and notifies as the menu does, through the loop.
void pick (juce::ComboBox& box, int itemId)
{
    box.setSelectedId (itemId, juce::sendNotificationAsync);
    tavo::test::pumpMessages (30);
}

// Counts the repaints a component asks for; it draws nothing of its own meanwhile.
struct RepaintProbe final : juce::CachedComponentImage
{
    int requests = 0;
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++requests;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>&) override { return invalidateAll(); }
    void releaseResources() override {}
};

RepaintProbe& probe (juce::Component& c)
{
    auto* p = new RepaintProbe();
    c.setCachedComponentImage (p);
    return *p;
}
} // namespace

// A processor input box offers 41 of the 58 sources; its item ids are the source numbers + 1,
// so an item stands for the same source both ways.
TEST (ModulatorCardBindings, ProcessorInputsAndTriggerWatchBoxesStandForTheirChoicesBothWays)
{
    CardsInEditor c;
    auto& panel = c.panel();

    struct Pick { juce::ComboBox* box; const char* id; int itemId; const char* text; float stored; };
    const Pick picks[] {
        { &panel.processorControls[0].inputA, "modProcInA1", 32, "Trigger 1", 31.0f },
        { &panel.processorControls[3].inputB, "modProcInB4", 41, "Automation", 40.0f },
        { &panel.triggerControls[2].source, "modTriggerSource3", 42, "Morph Intensity", 41.0f },
        { &panel.triggerControls[7].source, "modTriggerSource8", 30, "Input Level", 29.0f },
    };
    for (const auto& p : picks)
    {
        c.bind (p.id);
        c.host.notifications().clear();
        pick (*p.box, p.itemId);
        EXPECT_EQ (p.box->getText(), p.text);
        EXPECT_EQ (c.plain (p.id), p.stored) << p.text;
        c.expectOneGestureOn (p.id);
    }

    // The host's writes show the item of their choice and tell the host nothing but its own write;
    // a choice the box does not offer selects nothing rather than a neighbour.
    struct Push { juce::ComboBox* box; const char* id; float plain; int itemId; const char* text; };
    const Push pushes[] {
        { &panel.triggerControls[2].source, "modTriggerSource3", 41.0f, 42, "Morph Intensity" },
        { &panel.triggerControls[2].source, "modTriggerSource3", 40.0f, 41, "Macro4" },
        { &panel.triggerControls[2].source, "modTriggerSource3", 0.0f, 1, "Cutoff" },
        { &panel.triggerControls[2].source, "modTriggerSource3", 45.0f, 0, "" },
        { &panel.processorControls[0].inputA, "modProcInA1", 40.0f, 41, "Automation" },
        { &panel.processorControls[0].inputA, "modProcInA1", 44.0f, 0, "" },
    };
    for (const auto& p : pushes)
    {
        c.host.setPlainValue (p.id, 1.0f);
        c.host.notifications().clear();
        c.host.setPlainValue (p.id, p.plain);
        tavo::test::pumpMessages (30);
        EXPECT_EQ (p.box->getSelectedId(), p.itemId) << p.id << " = " << p.plain;
        EXPECT_EQ (p.box->getText(), p.text) << p.id << " = " << p.plain;
        ASSERT_EQ (c.events().size(), 1u) << p.id << " = " << p.plain;
        EXPECT_EQ (c.events()[0].kind, Kind::valueChanged);
        EXPECT_EQ (c.events()[0].parameterIndex, c.indexOf (p.id));
    }

    // The sync note box is never bound: the editor shows the stored note in it ("1/4" here), and
    // with nothing selected it reads "Legacy".
    EXPECT_FALSE (EditorTestAccess::bindsControl (c.open->editor(), panel.lfoControls[1].syncNote));
    EXPECT_EQ (panel.lfoControls[1].syncNote.getSelectedId(), (int) c.plain ("lfo2SyncNote") + 1);
    EXPECT_EQ (panel.lfoControls[1].syncNote.getTextWhenNothingSelected(), "Legacy");
}

// Only the user's own choice of "Custom" opens the shape editor; a pushed "Custom" refreshes the
// shape controls and opens nothing.
TEST (ModulatorCardBindings, PushedCustomShapeOpensNothingAndTheUsersChoiceOpensTheEditorOnce)
{
    struct Push
    {
        const char* name;
        std::function<void (CardsInEditor&, const juce::MemoryBlock&)> run;
    };
    const Push pushes[] {
        { "host write", [] (CardsInEditor& c, const juce::MemoryBlock&) { c.host.setPlainValue ("lfo2Shape", 22.0f); } },
        { "state load", [] (CardsInEditor& c, const juce::MemoryBlock& saved) { c.host.restoreState (saved); } },
    };

    for (const auto& push : pushes)
    {
        CardsInEditor c;
        auto& panel = c.panel();
        auto& lfo = panel.lfoControls[1];
        ASSERT_TRUE (tavo::test::pumpUntil ([&] { return panel.startupComplete; }));
        c.bind ("lfo2Shape");

        c.host.setPlainValue ("lfo2Shape", 22.0f);
        const auto saved = c.host.saveState();
        c.host.setPlainValue ("lfo2Shape", 0.0f);
        tavo::test::pumpMessages (30);
        ASSERT_EQ (lfo.shape.getSelectedId(), 1) << push.name;
        panel.customShapeAnchor = nullptr;

        push.run (c, saved);
        tavo::test::pumpMessages (50);
        EXPECT_EQ (lfo.shape.getSelectedId(), ModulatorsPanel::customShapeItemId) << push.name;
        EXPECT_EQ (lfo.editShapeButton.getButtonText(), "Edit Shape") << push.name;
        EXPECT_EQ (panel.customShapeAnchor.getComponent(), nullptr) << push.name;

        // The user's choice writes the shape and asks for the editor at the box, once.
        c.host.setPlainValue ("lfo2Shape", 3.0f);
        tavo::test::pumpMessages (30);
        ASSERT_EQ (panel.customShapeAnchor.getComponent(), nullptr) << push.name;
        pick (lfo.shape, ModulatorsPanel::customShapeItemId);
        EXPECT_EQ (c.plain ("lfo2Shape"), 22.0f) << push.name;
        EXPECT_EQ (panel.customShapeAnchor.getComponent(), &lfo.shape) << push.name;
        panel.customShapeAnchor = nullptr;
        tavo::test::pumpMessages (100);
        EXPECT_EQ (panel.customShapeAnchor.getComponent(), nullptr) << push.name;
    }
}

// A controller slider shows and takes the controller number, while the parameter keeps the
// number + 1 (0 for none) that a learn stores and the engine reads.
TEST (ModulatorCardBindings, ControllerSliderTakesTheControllerNumberAndTheLearnedControllerMovesTheMacro)
{
    CardsInEditor c;
    auto& panel = c.panel();
    auto& cc = panel.midiLearnCC[0];
    c.bind ("midiLearnMacro1CC");
    c.bind ("macro1");
    // A binding installs the parameter's own texts; the controller texts go back on after it.
    kelo::ui::families::installControllerNumberTexts (cc);

    auto* textBox = [&cc]() -> juce::Label*
    {
        for (auto* child : cc.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    }();
    ASSERT_NE (textBox, nullptr);

    struct Shown { float stored; const char* text; };
    for (const auto& s : { Shown { 0.0f, "Off" }, Shown { 128.0f, "127" }, Shown { 75.0f, "74" } })
    {
        c.host.setPlainValue ("midiLearnMacro1CC", s.stored);
        tavo::test::pumpMessages (20);
        EXPECT_EQ (textBox->getText(), s.text) << s.stored;
    }

    // Typing "74" binds controller 74: stored 75, one gesture.
    c.host.setPlainValue ("midiLearnMacro1CC", 0.0f);
    c.host.notifications().clear();
    textBox->setText ("74", juce::sendNotificationSync);
    EXPECT_EQ (c.plain ("midiLearnMacro1CC"), 75.0f);
    c.expectOneGestureOn ("midiLearnMacro1CC");
    EXPECT_EQ (textBox->getText(), "74");

    // Controller 74 played into the processor moves macro 1 and its knob.
    c.host.setPlainValue ("macro1", 0.0f);
    c.host.prepare (48000.0, 256);
    juce::AudioBuffer<float> buffer (c.host.processor().getTotalNumInputChannels(), 256);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 127), 10);
    c.host.processBlock (buffer, midi);
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return c.plain ("macro1") > 0.99f; }));
    tavo::test::pumpMessages (30);
    EXPECT_NEAR (panel.macroSliders[0].getValue(), 1.0, 1.0e-4);

    // "Off" and an empty text unbind.
    for (const char* typed : { "Off", "" })
    {
        c.host.setPlainValue ("midiLearnMacro1CC", 75.0f);
        textBox->setText (typed, juce::sendNotificationSync);
        EXPECT_EQ (c.plain ("midiLearnMacro1CC"), 0.0f) << typed;
    }
}

// A moved control repaints every preview of its group, whichever of them it belongs to.
TEST (ModulatorCardBindings, MovedControlsRepaintEveryPreviewOfTheirGroup)
{
    CardsInEditor c;
    auto& panel = c.panel();
    for (int index = 0; index < panel.cards.size(); ++index)
        panel.revealCard (index);
    tavo::test::pumpMessages (30);

    std::vector<juce::Component*> envelopes, processors, buses, sequences;
    for (auto& e : panel.envelopeControls)
        envelopes.push_back (&e.preview);
    for (auto& p : panel.processorControls)
        processors.push_back (&p.preview);
    for (auto& b : panel.busPreviews)
        buses.push_back (&b);
    sequences = { &panel.stepPreview, &panel.automationPreview };

    struct Move { const char* id; float plain; const std::vector<juce::Component*>* previews; };
    const Move moves[] {
        { "env1Attack", 250.0f, &envelopes }, { "env3Sustain", 0.2f, &envelopes }, { "env2Release", 900.0f, &envelopes },
        { "modProcType2", 4.0f, &processors }, { "modProcInA3", 12.0f, &processors }, { "modProcInB4", 7.0f, &processors },
        { "modProcParam1", 0.8f, &processors }, { "modBus3Lag", 120.0f, &buses }, { "stepSeqStep40", 0.3f, &sequences },
        { "automationPoint200", 0.9f, &sequences },
    };

    for (const auto& move : moves)
    {
        c.bind (move.id);
        std::vector<RepaintProbe*> probes;
        for (auto* preview : *move.previews)
        {
            ASSERT_TRUE (preview->isVisible() && ! preview->getBounds().isEmpty()) << move.id;
            probes.push_back (&probe (*preview));
        }

        c.host.setPlainValue (move.id, move.plain);
        tavo::test::pumpMessages (20);

        for (size_t i = 0; i < probes.size(); ++i)
            EXPECT_GE (probes[i]->requests, 1) << move.id << " left preview " << i;
        for (auto* preview : *move.previews)
            preview->setCachedComponentImage (nullptr);
    }
}

// Dragging the band of an "Inside Range" trigger moves both thresholds by the same amount, the
// lower first, each written as the user's own change.
TEST (ModulatorCardBindings, BandDragOnTheTriggerPreviewMovesBothThresholdsLowerFirst)
{
    CardsInEditor c;
    auto& panel = c.panel();
    auto& trigger = panel.triggerControls[2];
    for (const char* id : { "modTriggerCondition3", "modTriggerThreshold3", "modTriggerThresholdB3" })
        c.bind (id);
    panel.revealCard (kelo::ui::families::firstTriggerCard + 2);
    c.host.setPlainValue ("modTriggerCondition3", 4.0f);
    c.host.setPlainValue ("modTriggerThreshold3", 0.3f);
    c.host.setPlainValue ("modTriggerThresholdB3", 0.5f);
    tavo::test::pumpMessages (30);
    ASSERT_EQ (trigger.condition.getText(), "Inside Range");

    // The preview shows what the editor's refresh gives it.
    auto& preview = trigger.preview;
    preview.rule = trigger.condition.getSelectedItemIndex();
    preview.start = 0.3f;
    preview.end = 0.5f;
    ASSERT_FALSE (preview.getBounds().isEmpty());

    const auto l = preview.layout();
    auto at = [&] (float value) { return juce::Point<float> (14.0f + value * l.plotWidth, l.plotTop + l.plotHeight / 2.0f); };
    auto event = [&] (juce::Point<float> p)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, juce::ModifierKeys::leftButtonModifier, 1.0f,
                                 0.0f, 0.0f, 0.0f, 0.0f, &preview, &preview, now, at (0.4f), now, 1, false);
    };

    c.host.notifications().clear();
    preview.mouseDown (event (at (0.4f)));
    preview.mouseDrag (event (at (0.6f)));
    preview.mouseUp (event (at (0.6f)));

    EXPECT_NEAR (c.plain ("modTriggerThreshold3"), 0.5f, 1.0e-3f);
    EXPECT_NEAR (c.plain ("modTriggerThresholdB3"), 0.7f, 1.0e-3f);
    EXPECT_NEAR (trigger.rangeStart.getValue(), 0.5, 1.0e-3);
    EXPECT_NEAR (trigger.rangeEnd.getValue(), 0.7, 1.0e-3);

    // Each write of the drag step is a complete gesture, the lower threshold's first.
    std::vector<int> written;
    for (const auto& e : c.events())
        if (e.kind == Kind::valueChanged && (written.empty() || written.back() != e.parameterIndex))
            written.push_back (e.parameterIndex);
    const std::vector<int> expected { c.indexOf ("modTriggerThreshold3"), c.indexOf ("modTriggerThresholdB3") };
    ASSERT_GE (written.size(), 2u);
    EXPECT_EQ (std::vector<int> (written.end() - 2, written.end()), expected);
    EXPECT_EQ (c.host.notifications().count (Kind::gestureBegin), c.host.notifications().count (Kind::gestureEnd));
}
