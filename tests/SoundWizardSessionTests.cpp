// The Sound Wizard's session: the editor side that remembers the sound, writes through the hooks
// and ends with Apply, Cancel or the editor going away.
#include "core/FilterModelCatalogue.h"
#include "tests/support/WizardTesting.h"

#include <gtest/gtest.h>

namespace
{
using namespace tavo::test;
using tavo::ui::SoundWizardComponent;
using I = EditorTestAccess;
using Kind = HostNotificationRecorder::Event::Kind;

// The fixture's startWizard joins a wizard to a session on the open editor, so calling a hook on
// the wizard writes to the real parameters.
struct SessionTest : ::testing::Test, WizardFixture
{
};

// The events the recorder holds, as (kind, parameter) pairs.
std::vector<std::pair<Kind, int>> eventSequence (const HostNotificationRecorder& recorder)
{
    // Keeping just kind and index lets a whole recording be compared with an expected list in one
    // step, order included.
    std::vector<std::pair<Kind, int>> sequence;
    for (const auto& e : recorder.events)
        sequence.emplace_back (e.kind, e.parameterIndex);
    return sequence;
}

// A host expects a value change to lie between its gesture's begin and end, so the order matters
// as much as the content.
std::vector<std::pair<Kind, int>> oneGesture (int index)
{
    return { { Kind::gestureBegin, index }, { Kind::valueChanged, index }, { Kind::gestureEnd, index } };
}

TEST_F (SessionTest, OpeningThenCancellingLeavesTheStateBytesAndRecordsOnlyTheEditsBeforeOpening)
{
    struct Case
    {
        const char* name;
        bool unrecordedEditBeforeOpening;
        size_t stepsAdded;
    };
    for (const auto& c : { Case { "no pending edit", false, 0 }, Case { "a pending edit", true, 1 } })
    {
        SCOPED_TRACE (c.name);
        // The new value lies on the other side of 0.5, so the edit is a real change whatever mix
        // holds now.
        if (c.unrecordedEditBeforeOpening)
            host.setPlainValue ("mix", value ("mix") > 0.5f ? 0.3f : 0.8f);
        // The bytes are taken after the pending edit, because Cancel must return to the sound at
        // opening and not to the one before that edit.
        const auto bytesBefore = stateBytes();
        // The depth is read before opening, so a step that opening records for the pending edit
        // counts as added. The wizard's own writes must add none.
        const auto undoBefore = I::undoDepth (editor());

        auto& w = startWizard (false);
        EXPECT_TRUE (I::suspendUndoRecording (editor()));
        w.onSetFloatParameter ("cutoff", 321.0f);
        w.onSetChoiceParameter ("routingMode", 2);
        w.onSetBoolParameter ("clipEnable", true);
        // If the hooks had written nothing, the restore below would pass without proving anything.
        ASSERT_NE (stateBytes(), bytesBefore);
        w.cancelWizard();

        EXPECT_EQ (stateBytes(), bytesBefore);
        EXPECT_EQ (I::ledMessageText (editor()), ledText ("Sound Wizard", "Preview Cancelled", "Original sound restored"));
        EXPECT_EQ (I::undoDepth (editor()), undoBefore + c.stepsAdded);
        EXPECT_FALSE (I::suspendUndoRecording (editor()));
        EXPECT_TRUE (session->hasEnded());
        wizard.reset();
    }
}

TEST_F (SessionTest, ApplyWithoutAChangeAddsNoStepButSaysPatchApplied)
{
    // A redo entry is planted so that its survival can be checked: an Apply without a change must
    // not clear it.
    I::redoSnapshots (editor()).push_back (stateTree());
    const auto undoBefore = I::undoDepth (editor());
    auto& w = startWizard (false);
    // The sound differs in between but not at the end, so Apply has to judge by the final state
    // and not by whether a hook was called.
    w.onSetFloatParameter ("cutoff", 500.0f);
    w.onSetFloatParameter ("cutoff", 1000.0f);   // back where it was
    w.applyAndClose();
    EXPECT_EQ (I::undoDepth (editor()), undoBefore);
    EXPECT_EQ (I::redoDepth (editor()), 1u);
    EXPECT_EQ (I::ledMessageText (editor()), ledText ("Sound Wizard", "Patch Applied", "Undo restores the previous sound"));
    EXPECT_FALSE (I::suspendUndoRecording (editor()));
}

TEST_F (SessionTest, ApplyOnAFullHistoryKeepsTwentyStepsWithThePreWizardStateNewestAndOneUndoReturnsToIt)
{
    // The numbered steps fill the history and show later which one was dropped.
    for (int i = 0; i < 20; ++i)
    {
        juce::ValueTree step ("OLD");
        step.setProperty ("n", i, nullptr);
        I::undoSnapshots (editor()).push_back (step);
    }
    I::redoSnapshots (editor()).push_back (juce::ValueTree ("REDO"));
    const auto before = stateTree();

    auto& w = startWizard (false);
    w.onSetFloatParameter ("cutoff", 640.0f);
    w.onSetFloatParameter ("mix", 0.25f);
    w.applyAndClose();

    auto& undo = I::undoSnapshots (editor());
    // Twenty old steps plus one for the wizard make 21, and the oldest is removed to get back to
    // 20. Both writes share that one step.
    ASSERT_EQ (undo.size(), 20u);
    EXPECT_EQ ((int) undo.front()["n"], 1);   // the oldest went
    EXPECT_TRUE (undo.back().isEquivalentTo (before));
    EXPECT_EQ (I::redoDepth (editor()), 0u);
    // The editor's last snapshot must be the applied sound, or the wizard's changes would still
    // look like an unrecorded edit.
    EXPECT_TRUE (I::lastUndoSnapshot (editor()).isEquivalentTo (stateTree()));
    // The tolerance allows for rounding on the way through the parameter's normalised value.
    EXPECT_NEAR (value ("cutoff"), 640.0f, 0.5f);

    // A single undo takes back both writes, since the newest step holds the whole state before the
    // wizard opened.
    I::undoEditorState (editor());
    EXPECT_TRUE (stateTree().isEquivalentTo (before));
    EXPECT_NEAR (value ("cutoff"), 1000.0f, 0.5f);
}

TEST_F (SessionTest, HearingTheOriginalAndReturningRestoresThePreviewAndSwitchesThePresetName)
{
    auto& topBar = I::topBar (editor());
    // The name is set before the wizard starts, so it belongs to the original that the session
    // remembers.
    topBar.loadedUserPresetName = "My Bass";
    auto& w = startWizard (false);
    w.onSetFloatParameter ("cutoff", 777.0f);
    w.onSetChoiceParameter ("routingMode", 1);
    EXPECT_TRUE (topBar.loadedUserPresetName.isEmpty());   // a write leaves the user preset
    // The preview is captured after the last write, to compare the full state with what the second
    // toggle brings back.
    const auto preview = stateTree();

    w.toggleHearOriginal();
    EXPECT_NEAR (value ("cutoff"), 1000.0f, 0.5f);
    EXPECT_EQ (value ("routingMode"), 0.0f);
    // The preset name travels with the sound: it returns with the original and is cleared again
    // with the preview.
    EXPECT_EQ (topBar.loadedUserPresetName, "My Bass");
    EXPECT_EQ (I::ledMessageText (editor()), ledText ("Sound Wizard", "Hearing Original", "Return to Preview to edit or apply"));
    EXPECT_EQ (w.hearOriginalButton.getButtonText(), "Return to Preview");
    EXPECT_TRUE (w.hearOriginalButton.getToggleState());

    w.toggleHearOriginal();
    EXPECT_TRUE (stateTree().isEquivalentTo (preview));
    EXPECT_TRUE (topBar.loadedUserPresetName.isEmpty());
    EXPECT_EQ (I::ledMessageText (editor()), ledText ("Sound Wizard", "Preview Restored", "Continue shaping the wizard patch"));
    EXPECT_EQ (w.hearOriginalButton.getButtonText(), "Hear Original");
    // Listening to the original does not end the session, so undo recording stays suspended until
    // Apply or Cancel.
    EXPECT_TRUE (I::suspendUndoRecording (editor()));
}

TEST_F (SessionTest, EveryHookWriteArrivesAsOneGestureAndAFloatWithinTheToleranceSendsNothing)
{
    auto& w = startWizard (false);
    struct Case
    {
        const char* id;
        std::function<void()> write;
        bool sendsGesture;
    };
    const float mixNow = value ("mix");
    // The rows run in order on one wizard and build on each other: the first needs mix still at
    // mixNow, and the second clipEnable write sends nothing because the first has already switched
    // it on. Slot 2 writes model010, its number in binary.
    const std::vector<Case> cases {
        { "mix", [&] { w.onSetFloatParameter ("mix", mixNow + 0.00005f); }, false },
        { "mix", [&] { w.onSetFloatParameter ("mix", 0.42f); }, true },
        { "routingMode", [&] { w.onSetChoiceParameter ("routingMode", 3); }, true },
        { "clipEnable", [&] { w.onSetBoolParameter ("clipEnable", true); }, true },
        { "clipEnable", [&] { w.onSetBoolParameter ("clipEnable", true); }, false },   // already on
        { "model010", [&] { w.onSetSlotModel (2, 5); }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // Clearing before each write keeps one row's gesture out of the next row's comparison.
        recorder().clear();
        c.write();
        if (c.sendsGesture)
            EXPECT_EQ (eventSequence (recorder()), oneGesture (parameterIndexOf (processor(), c.id))) << describe (recorder().events, processor());
        else
            EXPECT_TRUE (recorder().events.empty()) << describe (recorder().events, processor());
    }
    EXPECT_NEAR (value ("mix"), 0.42f, 1.0e-4f);
    EXPECT_EQ (value ("routingMode"), 3.0f);
}

TEST_F (SessionTest, SlotAndModelNumbersOutsideTheirRangesAreClamped)
{
    const int lastModel = (int) getModelCatalogue().size() - 1;
    struct Case
    {
        int slot, model;
        const char* id;
        int expectedModel;
        size_t entry;
    };
    auto& w = startWizard (false);
    // Slot 9 is held to 7, which is model111, and slot -1 to 0, which is model000. The model
    // number is held between 0 and the last catalogue index.
    for (const auto& c : { Case { 9, 100000, "model111", lastModel, 7 }, Case { -1, -5, "model000", 0, 0 } })
    {
        SCOPED_TRACE (c.id);
        // Starting from model 3 makes the clamped write a real change, since a write of the value
        // already held may send no gesture.
        host.setPlainValue (c.id, 3.0f);
        recorder().clear();
        w.onSetSlotModel (c.slot, c.model);
        EXPECT_EQ (value (c.id), (float) c.expectedModel);
        // The hook must update the editor's own list as well as the parameter, at the entry of the
        // clamped slot.
        EXPECT_EQ (I::slotModelSelections (editor())[c.entry], c.expectedModel);
        EXPECT_EQ (eventSequence (recorder()), oneGesture (parameterIndexOf (processor(), c.id)));
    }
}

TEST_F (SessionTest, WritingTheShapeExtensionMarksItsStateVersionAndTheShapeDoesNot)
{
    auto& state = I::parameterState (editor()).state;
    // The property is removed first so that its later presence can only come from a write in this
    // test.
    state.removeProperty ("lfoShapeExtensionStateVersion", nullptr);
    auto& w = startWizard (false);
    w.onSetChoiceParameter ("lfoShape", 4);
    EXPECT_FALSE (state.hasProperty ("lfoShapeExtensionStateVersion"));
    w.onSetChoiceParameter ("lfoShapeExtension", 2);
    EXPECT_EQ ((int) state["lfoShapeExtensionStateVersion"], 1);
}

TEST_F (SessionTest, TheWizardIsSeededFromTheParametersAndTheEditorsSlotModels)
{
    // The parameters are set before the wizard starts because it takes its seed on opening. Choice
    // index 2 of morphCount stands for 8 filters.
    host.setPlainValue ("morphCount", 2.0f);
    host.setPlainValue ("morphEngine", 0.0f);
    host.setPlainValue ("zPlaneMorphEnable", 0.0f);
    host.setPlainValue ("lfoSyncNote", 4.0f);
    host.setPlainValue ("lfoRate", 2.5f);
    // This goes to the editor's selection list and not to a parameter, so the value 11 found below
    // shows where the wizard takes its slot models from.
    I::setSlotModelSelection (editor(), 3, 11);
    auto& w = startWizard (true);
    EXPECT_EQ (w.filterCount, 8);
    EXPECT_FALSE (w.zModeOn);
    EXPECT_EQ (w.slotModels[3], 11);
    EXPECT_EQ (w.savedLfoSyncNote, 4);
    EXPECT_NEAR (w.savedLfoRate, 2.5f, 1.0e-3f);
    EXPECT_EQ (w.modelChoiceNames.size(), (int) getModelCatalogue().size());
    // The ids are catalogue indices counted from 0, so the last one is one less than the number of
    // names.
    EXPECT_EQ (w.modelChoiceIds.back(), (int) getModelCatalogue().size() - 1);
}

TEST_F (SessionTest, HooksDoNothingOnceTheEditorIsGone)
{
    auto& w = startWizard (false);
    open.reset();   // the editor goes; this session was never the editor's, so only the hooks' own check stops them
    // Clearing after the editor is destroyed leaves out anything its teardown may have recorded.
    recorder().clear();
    w.onSetFloatParameter ("cutoff", 200.0f);
    w.onSetChoiceParameter ("routingMode", 2);
    w.onSetSlotModel (0, 9);
    // Cancel would normally restore the original sound through the editor, so it has to be
    // harmless without one as well.
    w.cancelWizard();
    EXPECT_TRUE (recorder().events.empty());
    // The value is read straight from the processor, which outlives the editor.
    EXPECT_NEAR (plain (processor(), "cutoff"), 1000.0f, 0.5f);
}
} // namespace
