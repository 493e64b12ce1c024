/*
 * Checks the handlers wrapped round the LFO shape menus and rate knobs: a shape pick writes a
 * shape or an extension, and a turn of a synced LFO's knob writes its sync note. Each test builds
 * a rig that owns a real processor and the controls, and passes them on as lookups by parameter
 * identifier. The tests install their own callbacks before wrapping, because the wrappers take
 * over whatever is there. They then move a control synchronously and compare the parameters and
 * the host's recorded events.
 */
#include "support/OfflineHost.h"
#include "parameters/SyncDivisions.h"
#include "ui/editor/attachments/LfoHandlers.h"
#include "ui/kelo/ParameterSyncScope.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace tavo::ui;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
// The three LFOs' shape menus, sync-note menus, rate knobs and sync switches as the modulators
// panel registers them, over a real processor.
struct LfoRig
{
    LfoRig()
    {
        tavo::test::resetToLayoutDefaults (host.processor());
        for (int lfo = 1; lfo <= 3; ++lfo)
        {
            // The first LFO has no number in its identifiers: "lfoShape", then "lfo2Shape" and
            // "lfo3Shape".
            const auto prefix = juce::String ("lfo") + (lfo == 1 ? juce::String() : juce::String (lfo));
            auto& shape = shapeMenus[(size_t) lfo - 1];
            // Ids 1 to 50 are shapes 0 to 49, and 51 to 54 are extensions 1 to 4.
            for (int id = 1; id <= 54; ++id)
                shape.addItem ("Shape " + juce::String (id), id);
            auto& syncNote = syncNoteMenus[(size_t) lfo - 1];
            // Item ids are the division plus one, because a ComboBox uses id 0 for nothing
            // selected.
            for (int d = 0; d < numSyncDivisions; ++d)
                syncNote.addItem (syncDivisionNames[d], d + 1);
            rateKnobs[(size_t) lfo - 1].setRange (0.0, 20.0);

            sliders[prefix + "Rate"] = &rateKnobs[(size_t) lfo - 1];
            menus[prefix + "Shape"] = &shape;
            menus[prefix + "SyncNote"] = &syncNote;
            buttons[prefix + "Sync"] = &syncSwitches[(size_t) lfo - 1];
        }
        // Cleared, so a test sees whether a handler set it.
        state().state.setProperty ("lfoShapeExtensionStateVersion", 0, nullptr);
        // Drops the events caused by the reset, so that a test sees only its own.
        host.notifications().clear();
    }

    LfoHandlerContext context()
    {
        // The lookups capture this rig, so it must neither move nor die while a handler may use
        // them. count is asked first because operator[] would add an empty entry for an unknown
        // identifier.
        ControlLookup lookup {
            [this] (const juce::String& id) { return sliders.count (id) != 0 ? sliders[id] : nullptr; },
            [this] (const juce::String& id) { return menus.count (id) != 0 ? menus[id] : nullptr; },
            [this] (const juce::String& id) { return buttons.count (id) != 0 ? buttons[id] : nullptr; },
        };
        // The handlers see later changes of controlsUpdating, which is how a test can raise it
        // after wrapping.
        return { state(), lookup, controlsUpdating };
    }

    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }
    float plain (const juce::String& id) { return state().getRawParameterValue (id)->load(); }
    int indexOf (const juce::String& id) { return state().getParameter (id)->getParameterIndex(); }
    // Lists the parameters whose gestures began, in that order, so a test can check which were
    // written and which came first.
    std::vector<int> gestureParameters()
    {
        std::vector<int> ids;
        for (const auto& e : host.notifications().events)
            if (e.kind == Kind::gestureBegin)
                ids.push_back (e.parameterIndex);
        return ids;
    }

    tavo::test::OfflineHost host;
    std::array<juce::ComboBox, 3> shapeMenus, syncNoteMenus;
    std::array<juce::Slider, 3> rateKnobs;
    std::array<juce::ToggleButton, 3> syncSwitches;
    std::map<juce::String, juce::Slider*> sliders;
    std::map<juce::String, juce::ComboBox*> menus;
    std::map<juce::String, juce::Button*> buttons;
    bool controlsUpdating = false;
    // saved keeps the knobs' earlier callbacks and wrapped records that wrapping took place. Both
    // belong to the caller and have to last as long as the knobs' handlers.
    std::array<std::function<void()>, 3> saved;
    bool wrapped = false;
};

// A pick above 50 is a shape extension; any other is a shape and clears the extension. The
// menu's own callback runs first either way.
TEST (LfoHandlers, ShapePicksWriteShapeOrExtension)
{
    // Item 53 is extension 53 - 50 = 3 and leaves the shape alone. Item 7 is shape 6 and sets the
    // extension back to 0.
    const struct
    {
        int lfo, itemId;
        const char* shapeId;
        int shape, extension;   // -1: left as it was
    } cases[] = {
        { 1, 53, "lfoShape", -1, 3 },
        { 1, 7, "lfoShape", 6, 0 },
        { 3, 51, "lfo3Shape", -1, 1 },
        { 3, 1, "lfo3Shape", 0, 0 },
    };

    for (const auto& c : cases)
    {
        LfoRig rig;
        const juce::String shapeId (c.shapeId), extensionId = shapeId + "Extension";
        // Shape 10 and extension 2 match none of the expected results, so a missing or an unwanted
        // write shows up.
        rig.host.setPlainValue (shapeId, 10.0f);
        rig.host.setPlainValue (extensionId, 2.0f);
        rig.host.notifications().clear();

        auto& menu = rig.shapeMenus[(size_t) c.lfo - 1];
        // Keeps the extension's value as the earlier callback saw it: still 2 if that callback ran
        // ahead of the writes.
        std::vector<float> extensionSeenByPrevious;
        menu.onChange = [&] { extensionSeenByPrevious.push_back (rig.plain (extensionId)); };
        wrapLfoShapeMenus (rig.context());

        menu.setSelectedId (c.itemId, juce::sendNotificationSync);

        const auto what = shapeId + " item " + juce::String (c.itemId);
        ASSERT_EQ (extensionSeenByPrevious.size(), 1u) << what;
        EXPECT_EQ (extensionSeenByPrevious[0], 2.0f) << what << ": the previous callback runs before the writes";
        EXPECT_EQ (rig.plain (shapeId), c.shape < 0 ? 10.0f : (float) c.shape) << what;
        EXPECT_EQ (rig.plain (extensionId), (float) c.extension) << what;
        EXPECT_EQ ((int) rig.state().state.getProperty ("lfoShapeExtensionStateVersion", 0), 1) << what;
        // A plain shape opens two gestures, shape before extension; an extension pick opens just
        // one.
        const auto expectedGestures = c.shape < 0 ? std::vector<int> { rig.indexOf (extensionId) }
                                                  : std::vector<int> { rig.indexOf (shapeId), rig.indexOf (extensionId) };
        EXPECT_EQ (rig.gestureParameters(), expectedGestures) << what;
    }
}

// Synced, a turn of the rate knob picks the nearest division; free, it leaves the sync note.
TEST (LfoHandlers, RateKnobOfASyncedLfoWritesTheSyncNote)
{
    // While synced, the knob's position is read as a division number: 3.6 rounds to 4, 0.2 to 0,
    // and 12.0 is held at 9.
    const struct
    {
        bool synced;
        double knob;
        int syncNote;   // -1: nothing written
    } cases[] = {
        { true, 3.6, 4 }, { true, 12.0, 9 }, { true, 0.2, 0 }, { false, 3.6, -1 },
    };

    for (const auto& c : cases)
    {
        LfoRig rig;
        auto& knob = rig.rateKnobs[1];
        int savedRuns = 0;
        knob.onValueChange = [&savedRuns] { ++savedRuns; };
        bool menuSawUpdating = false;
        // The handler also moves the sync-note menu. It has to raise the flag meanwhile, so that
        // the menu's own callback can tell this from a user's pick, and lower it again afterwards.
        rig.syncNoteMenus[1].onChange = [&] { menuSawUpdating = rig.controlsUpdating; };
        rig.syncSwitches[1].setToggleState (c.synced, juce::dontSendNotification);
        wrapLfoRateKnobs (rig.context(), rig.saved, rig.wrapped);
        const auto storedNote = rig.plain ("lfo2SyncNote");

        knob.setValue (c.knob, juce::sendNotificationSync);

        const auto what = juce::String (c.synced ? "synced " : "free ") + juce::String (c.knob);
        EXPECT_EQ (savedRuns, 1) << what;
        if (c.syncNote < 0)
        {
            EXPECT_TRUE (rig.host.notifications().events.empty()) << what;
            EXPECT_EQ (rig.plain ("lfo2SyncNote"), storedNote) << what;
            continue;
        }
        EXPECT_EQ (rig.plain ("lfo2SyncNote"), (float) c.syncNote) << what;
        EXPECT_EQ (rig.gestureParameters(), std::vector<int> { rig.indexOf ("lfo2SyncNote") }) << what;
        EXPECT_EQ (rig.syncNoteMenus[1].getSelectedId(), c.syncNote + 1) << what;
        EXPECT_TRUE (menuSawUpdating) << what;
        EXPECT_FALSE (rig.controlsUpdating) << what;
    }
}

TEST (LfoHandlers, WrappingTheRateKnobsTwiceLeavesOneHandler)
{
    LfoRig rig;
    std::array<int, 3> savedRuns {};
    for (size_t i = 0; i < 3; ++i)
    {
        rig.rateKnobs[i].onValueChange = [&savedRuns, i] { ++savedRuns[i]; };
        rig.syncSwitches[i].setToggleState (true, juce::dontSendNotification);
    }

    wrapLfoRateKnobs (rig.context(), rig.saved, rig.wrapped);
    EXPECT_TRUE (rig.wrapped);
    // With wrapped already set, this call must leave the knobs alone. Wrapping again would save
    // the handler as its own earlier callback, and a single turn would no longer mean one run and
    // one gesture.
    wrapLfoRateKnobs (rig.context(), rig.saved, rig.wrapped);

    for (size_t i = 0; i < 3; ++i)
    {
        rig.host.notifications().clear();
        rig.rateKnobs[i].setValue (5.0, juce::sendNotificationSync);
        EXPECT_EQ (savedRuns[i], 1) << "LFO " << i + 1;
        EXPECT_EQ (rig.gestureParameters().size(), 1u) << "LFO " << i + 1;
        ASSERT_TRUE (rig.saved[i]) << "LFO " << i + 1;
    }
}

// While the editor moves the LFO controls itself, or a parameter is being pushed, the handlers
// run the callbacks they wrap and write nothing.
TEST (LfoHandlers, WriteNothingWhileTheEditorOrAPushMovesTheControls)
{
    for (const bool byPush : { false, true })
    {
        LfoRig rig;
        int previousRuns = 0;
        rig.shapeMenus[0].onChange = [&previousRuns] { ++previousRuns; };
        rig.rateKnobs[0].onValueChange = [&previousRuns] { ++previousRuns; };
        rig.syncSwitches[0].setToggleState (true, juce::dontSendNotification);
        wrapLfoShapeMenus (rig.context());
        wrapLfoRateKnobs (rig.context(), rig.saved, rig.wrapped);

        {
            // Held by pointer so that the scope exists in the push pass alone and still lasts to
            // the end of the block.
            std::unique_ptr<kelo::ui::ParameterSyncScope> push;
            if (byPush)
                push = std::make_unique<kelo::ui::ParameterSyncScope>();
            // Set to the opposite of byPush, so exactly one of the two guards is active in each
            // pass and each is tested alone. The old value returns at the end of the block.
            const juce::ScopedValueSetter<bool> updating (rig.controlsUpdating, ! byPush);
            rig.shapeMenus[0].setSelectedId (53, juce::sendNotificationSync);
            rig.rateKnobs[0].setValue (6.0, juce::sendNotificationSync);
        }

        const char* what = byPush ? "push" : "editor update";
        // One run from the menu and one from the knob: the guards stop the writes, not the earlier
        // callbacks.
        EXPECT_EQ (previousRuns, 2) << what;
        EXPECT_TRUE (rig.host.notifications().events.empty()) << what;
        EXPECT_EQ ((int) rig.state().state.getProperty ("lfoShapeExtensionStateVersion"), 0) << what;
    }
}

// Automation that turns sync on leaves the knob bound to the rate in Hz; later rate automation
// moves the knob, and the handler must not read the Hz as a division.
TEST (LfoHandlers, RateAutomationOnASyncedLfoWritesNoSyncNote)
{
    LfoRig rig;
    // Declared after the rig, so the bindings are destroyed before the controls and the state they
    // connect.
    SliderBindings sliders;
    ButtonBindings buttons;
    bindControl (rig.state(), "lfo2Rate", rig.rateKnobs[1], sliders);
    bindControl (rig.state(), "lfo2Sync", rig.syncSwitches[1], buttons);
    int savedRuns = 0;
    rig.rateKnobs[1].onValueChange = [&savedRuns] { ++savedRuns; };
    wrapLfoRateKnobs (rig.context(), rig.saved, rig.wrapped);
    const auto storedNote = rig.plain ("lfo2SyncNote");

    rig.host.setPlainValue ("lfo2Sync", 1.0f);
    rig.host.setPlainValue ("lfo2Rate", 7.0f);
    // Both 7 and 3 would also pass as division numbers, so a handler that took the Hz for a
    // division would write a note here.
    rig.host.setPlainValue ("lfo2Rate", 3.0f);

    ASSERT_TRUE (rig.syncSwitches[1].getToggleState());
    // One run for each rate change; switching sync on does not move the knob.
    EXPECT_EQ (savedRuns, 2);
    EXPECT_EQ (rig.plain ("lfo2SyncNote"), storedNote);
    EXPECT_EQ (rig.host.notifications().events.size(), 3u) << "only the host's own changes";
    EXPECT_TRUE (rig.gestureParameters().empty());
}
} // namespace
