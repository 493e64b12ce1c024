// The top bar's state buttons over a real editor and processor: A and B, Copy, Compare and Paste,
// the "Recall" and "..." menus, and what each keeps of the user's live sound.
#include <gtest/gtest.h>

#include "core/ShapeText.h"
#include "core/StateKeys.h"
#include "support/EditorTestSupport.h"
#include "support/MenuTesting.h"
#include "support/ModulationEditTesting.h"
#include "support/WholeStateTesting.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/readouts/LedMessages.h"
#include "ui/wizard/SoundWizardSession.h"

using I = EditorTestAccess;
using tavo::test::click;
using tavo::test::ledText;
using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using tavo::ui::SnapshotMenuAction;
using Fixture = tavo::test::WholeStateFixture;

namespace
{
// A parameter's value as a state tree holds it; -1 when the tree does not.
float storedPlain (const juce::ValueTree& tree, const juce::String& id)
{
    for (const auto& child : tree)
        if (child.hasType ("PARAM") && child.getProperty ("id").toString() == id)
            return (float) child.getProperty ("value");
    return -1.0f;
}

// Checks the two depths and the two buttons separately, because a button could still show an old
// state after the history was emptied. These are EXPECTs, so a failure is reported with the
// caller's text and the test goes on.
void expectNoHistory (Fixture& f, const char* what)
{
    EXPECT_EQ (I::undoDepth (f.editor()), 0u) << what;
    EXPECT_EQ (I::redoDepth (f.editor()), 0u) << what;
    EXPECT_FALSE (f.bar().undoButton.isEnabled()) << what;
    EXPECT_FALSE (f.bar().redoButton.isEnabled()) << what;
}
} // namespace

// Follows one value through both slots: mix 0.2 ends up in A and in B, an edit to 0.6 belongs to B
// alone, and each recall first stores the live sound in the slot being left. The later blocks
// build on the values the earlier ones leave, so their order matters.
TEST (StateButtons, AAndBKeepTwoSoundsAndCarryTheEditsBetweenThem)
{
    Fixture f;
    auto& e = f.editor();
    EXPECT_TRUE (f.bar().snapshotAButton.getToggleState()) << "a fresh editor has A toggled";
    EXPECT_FALSE (f.bar().snapshotBButton.getToggleState());

    // Changed before B has ever been used: the first click on an empty slot captures the live
    // sound instead of recalling, so A and B must both hold 0.2 afterwards.
    f.setMix (0.2f);
    click (f.bar().snapshotBButton);
    EXPECT_EQ (f.led(), ledText ("B Created", "Current State Captured"));
    EXPECT_EQ (I::activeSnapshot (e), 1);
    EXPECT_TRUE (f.bar().snapshotBButton.getToggleState());
    EXPECT_FALSE (f.bar().snapshotAButton.getToggleState());
    EXPECT_NEAR (storedPlain (I::snapshotA (e), "mix"), 0.2f, 1.0e-4f);
    EXPECT_NEAR (storedPlain (I::snapshotB (e), "mix"), 0.2f, 1.0e-4f);

    f.setMix (0.6f);
    // The history picks up a change while the editor ticks, not within setMix itself. Exactly one
    // step is expected, so the earlier change to 0.2 must not show up as a step of its own.
    f.tick (4);
    EXPECT_EQ (I::undoDepth (e), 1u);
    click (f.bar().snapshotAButton);
    // The order inside the recall is what counts here: B has to take the live 0.6 before A's 0.2
    // is loaded over it. The other way round, B would store 0.2 and the edit would be gone.
    EXPECT_NEAR (storedPlain (I::snapshotB (e), "mix"), 0.6f, 1.0e-4f) << "the edits went into B";
    EXPECT_NEAR (f.mix(), 0.2f, 1.0e-4f);
    EXPECT_EQ (f.led(), ledText ("Recalled A", "State Active"));
    expectNoHistory (f, "a recall starts a new history");

    click (f.bar().snapshotBButton);
    EXPECT_NEAR (f.mix(), 0.6f, 1.0e-4f) << "the edits come back";

    // The active slot's button keeps the sound.
    f.setMix (0.65f);
    // B last stored 0.6 and the live mix is 0.65. Loading the slot without storing the live sound
    // first would drop the mix back to 0.6.
    click (f.bar().snapshotBButton);
    EXPECT_EQ (f.led(), ledText ("Recalled B", "State Active"));
    EXPECT_NEAR (f.mix(), 0.65f, 1.0e-4f);
    EXPECT_TRUE (f.bar().snapshotBButton.getToggleState()) << "the click's own flip is put right";

    // Swap with A active: B becomes active and holds the live sound A held.
    click (f.bar().snapshotAButton);
    I::runSnapshotMenuAction (e, SnapshotMenuAction::swap);
    EXPECT_EQ (I::activeSnapshot (e), 1);
    // Compared with the live mix rather than a fixed number: the swap must leave the active slot
    // and the sound that is playing in agreement. By the steps above A held 0.2 and B 0.65 before
    // it.
    EXPECT_NEAR (storedPlain (I::snapshotB (e), "mix"), f.mix(), 1.0e-4f);
    EXPECT_TRUE (f.bar().snapshotBButton.getToggleState());
    EXPECT_EQ (f.led(), ledText ("Swapped A And B", "Snapshots Exchanged"));

    I::runSnapshotMenuAction (e, SnapshotMenuAction::copyAToB);
    EXPECT_EQ (f.led(), ledText ("Copied A To B", "Snapshots Match"));
    I::runSnapshotMenuAction (e, SnapshotMenuAction::storeA);
    EXPECT_EQ (f.led(), ledText ("Stored To A", "Current State Saved"));
    // The swap left B active, so this shows that storing to a slot also makes it the active one.
    EXPECT_EQ (I::activeSnapshot (e), 0);
}

// Three mix values tell the states apart: 0.2 is the copy, 0.6 the live edit, and 0.3 a change
// made during the audition that must not survive it.
TEST (StateButtons, CompareAuditionsTheCopyAndReturnsToTheEdits)
{
    Fixture f;
    auto& e = f.editor();

    // Before any "Copy" Compare stays off and shows nothing.
    I::ledMessageText (e).clear();
    // The LED text was emptied just above, so an empty display after the click proves that the
    // click wrote no message of its own.
    click (f.bar().compareButton);
    EXPECT_FALSE (f.bar().compareButton.getToggleState());
    EXPECT_FALSE (f.comparing());
    EXPECT_TRUE (f.led().isEmpty());

    f.setMix (0.2f);
    click (f.bar().copyButton);
    EXPECT_EQ (f.led(), ledText ("Snapshot Copied", "Compare Source Ready", "Use Paste or Compare"));
    f.setMix (0.6f);
    f.tick (4);
    // There has to be a step here, otherwise the check for an empty history after Compare would
    // pass without showing anything.
    ASSERT_EQ (I::undoDepth (e), 1u);

    click (f.bar().compareButton);
    EXPECT_TRUE (f.bar().compareButton.getToggleState());
    EXPECT_TRUE (f.comparing());
    EXPECT_NEAR (f.mix(), 0.2f, 1.0e-4f);
    EXPECT_EQ (f.led(), ledText ("Compare Active", "Auditioning Snapshot", "Toggle To Return"));
    expectNoHistory (f, "Compare starts a new history");

    // Nothing is recorded while comparing.
    f.setMix (0.3f);
    // Twice the four ticks that were enough to record a step above, so a depth of 0 means
    // recording is paused and not merely late.
    f.tick (8);
    EXPECT_EQ (I::undoDepth (e), 0u);

    click (f.bar().compareButton);
    EXPECT_FALSE (f.bar().compareButton.getToggleState());
    EXPECT_FALSE (f.comparing());
    // The 0.6 comes from the backup taken when Compare was switched on. Neither the copy's 0.2 nor
    // the 0.3 set during the audition may remain.
    EXPECT_NEAR (f.mix(), 0.6f, 1.0e-4f);
    EXPECT_EQ (f.led(), ledText ("Compare Off", "Returned To Live State"));
}

// Paste makes the auditioned copy the live sound, so the backup of 0.6 has no more use. Were it
// kept, a later end of Compare could bring 0.6 back over the pasted sound.
TEST (StateButtons, PasteWhileComparingKeepsTheCopyAndDropsTheBackup)
{
    Fixture f;
    auto& e = f.editor();
    f.setMix (0.2f);
    click (f.bar().copyButton);
    f.setMix (0.6f);
    click (f.bar().compareButton);
    ASSERT_TRUE (f.comparing());

    click (f.bar().pasteButton);
    EXPECT_EQ (f.led(), ledText ("Snapshot Pasted", "Current State Updated"));
    // The audition already played 0.2, so this value alone does not show that Paste worked. It
    // rules out a return to 0.6, and the checks of the comparing state and the backup below show
    // the rest.
    EXPECT_NEAR (f.mix(), 0.2f, 1.0e-4f);
    EXPECT_FALSE (f.comparing());
    EXPECT_FALSE (f.bar().compareButton.getToggleState());
    EXPECT_FALSE (I::compareReturnSnapshot (e).isValid());
    EXPECT_TRUE (I::hasCopiedSnapshot (e));
    expectNoHistory (f, "after Paste");
}

TEST (StateButtons, TheMenusOfferWhatCanBeDone)
{
    using tavo::test::linesOf;
    // One expected menu entry. An id of 0 stands for a separator, and its text and enabled values
    // are then ignored.
    struct Line
    {
        int id;
        const char* text;
        bool enabled;
    };
    const auto expectMenu = [] (const juce::PopupMenu& menu, std::vector<Line> expected, const char* what)
    {
        const auto lines = linesOf (menu);
        // A failed ASSERT leaves only this lambda, which keeps the loop from indexing past the
        // shorter list. The test itself goes on with the next menu.
        ASSERT_EQ (lines.size(), expected.size()) << what;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const auto& x = expected[i];
            if (x.id == 0)
            {
                EXPECT_TRUE (lines[i].separator) << what << " line " << i;
                continue;
            }
            EXPECT_EQ (lines[i].id, x.id) << what << " line " << i;
            EXPECT_EQ (lines[i].text, x.text) << what << " line " << i;
            EXPECT_EQ (lines[i].enabled, x.enabled) << what << " " << x.text;
            EXPECT_FALSE (lines[i].ticked) << what << " " << x.text;
        }
    };

    Fixture f;
    auto& e = f.editor();
    // In a fresh editor A holds a sound and B does not, so whatever reads B is off: Recall B and
    // the swap. Storing to B stays on because it needs only the live sound.
    expectMenu (I::recallMenu (e),
                { { 6, "Undo Last Change", false }, { 7, "Redo Last Change", false }, { 0, "", false },
                  { 1, "Recall A", true }, { 2, "Recall B", false }, { 0, "", false },
                  { 3, "Store Current To A", true }, { 4, "Store Current To B", true }, { 5, "Swap A And B", false } },
                "fresh recall menu");
    // The ids belong to each menu alone: Recall A is 1 in the recall menu and 12 here. Copy A To B
    // is on and Copy B To A off, since only the source slot has to be filled.
    expectMenu (I::snapshotMenu (e),
                { { 1, "Paste Snapshot", false }, { 0, "", false }, { 7, "Store Current To A", true },
                  { 8, "Store Current To B", true }, { 9, "Copy A To B", true }, { 10, "Copy B To A", false },
                  { 11, "Swap A And B", false }, { 12, "Recall A", true }, { 13, "Recall B", false }, { 0, "", false },
                  { 4, "Favorite Current Preset", true }, { 5, "Previous Favorite Preset", false },
                  { 6, "Next Favorite Preset", false }, { 0, "", false }, { 2, "Undo", false }, { 3, "Redo", false } },
                "fresh snapshot menu");

    // One favourite: the step items stay disabled.
    I::toggleFavouritePreset (e);
    // Separators count as lines, so with the list above the favourite item is at index 10 and the
    // two step items are at 11 and 12.
    auto lines = linesOf (I::snapshotMenu (e));
    EXPECT_EQ (lines[10].text, "Unfavorite Current Preset");
    EXPECT_FALSE (lines[11].enabled);
    EXPECT_FALSE (lines[12].enabled);

    // The second favourite needs another program. This comes before B is filled, because choosing
    // a program starts the slots again and would empty B.
    f.bar().onFactoryPresetChosen (12);
    I::toggleFavouritePreset (e);
    f.tick (4);   // the favourite is a step of the history of its own
    click (f.bar().snapshotBButton);
    click (f.bar().copyButton);
    f.setMix (0.31f);
    f.tick (4);
    // Undoes the mix change only. The favourite's own step stays behind it, so Undo is still on
    // while the undone step turns Redo on; with a single recorded step, Undo would be off here.
    I::undoEditorState (e);   // one step each way
    expectMenu (I::recallMenu (e),
                { { 6, "Undo Last Change", true }, { 7, "Redo Last Change", true }, { 0, "", false },
                  { 1, "Recall A", true }, { 2, "Recall B", true }, { 0, "", false },
                  { 3, "Store Current To A", true }, { 4, "Store Current To B", true }, { 5, "Swap A And B", true } },
                "recall menu with both slots and a step each way");
    expectMenu (I::snapshotMenu (e),
                { { 1, "Paste Snapshot", true }, { 0, "", false }, { 7, "Store Current To A", true },
                  { 8, "Store Current To B", true }, { 9, "Copy A To B", true }, { 10, "Copy B To A", true },
                  { 11, "Swap A And B", true }, { 12, "Recall A", true }, { 13, "Recall B", true }, { 0, "", false },
                  { 4, "Unfavorite Current Preset", true }, { 5, "Previous Favorite Preset", true },
                  { 6, "Next Favorite Preset", true }, { 0, "", false }, { 2, "Undo", true }, { 3, "Redo", true } },
                "snapshot menu with a copy and two favourites");
}

TEST (StateButtons, PasteSnapshotClicksPasteOnALaterTurnAndMenusOpenAtTheirButtons)
{
    Fixture f;
    auto& e = f.editor();
    int pastes = 0;
    auto previous = f.bar().pasteButton.onClick;
    // Wraps the button's own handler so that pastes are counted while the real paste still
    // happens. The mix check below depends on that.
    f.bar().pasteButton.onClick = [&] { ++pastes; previous(); };

    f.setMix (0.2f);
    click (f.bar().copyButton);
    f.setMix (0.6f);
    I::runSnapshotMenuAction (e, SnapshotMenuAction::paste);
    EXPECT_EQ (pastes, 0) << "not within the menu's result";
    // The menu action only arranges for the click, so the message loop has to run before the
    // handler is reached.
    EXPECT_TRUE (tavo::test::pumpUntil ([&] { return pastes == 1; }));
    EXPECT_NEAR (f.mix(), 0.2f, 1.0e-4f);

    for (auto* button : { &f.bar().recallButton, &f.bar().moreButton })
    {
        // Test processes share one display, so another one's window can take the focus and close
        // a menu before a later turn sees it: the menu is looked for as the click's own turn ends.
        const auto previousClick = button->onClick;
        bool opened = false;
        button->onClick = [&]
        {
            previousClick();
            // dismissAllActiveMenus returns true only if a menu was active, so one call both
            // proves that the menu opened and closes it before the next button is tried.
            opened = juce::PopupMenu::dismissAllActiveMenus();
        };
        click (*button);
        // The temporary handler refers to locals of this loop pass, so it must be taken off the
        // button before they go out of scope.
        button->onClick = previousClick;
        EXPECT_TRUE (opened) << button->getButtonText() << " opens its menu";
    }
}

// Recall, Compare and Paste: the engine plays the drawn LFO shape and the phrase the state holds.
TEST (StateButtons, TheEnginePlaysTheShapesOfTheStateThatCameBack)
{
    using Shape = TAVOAudioProcessor::ShapeTable;
    // Builds a straight ramp from base to base + 0.3. Dividing by size() - 1 puts the last point
    // exactly on the upper end, and different bases keep the shapes apart at every point.
    const auto shapeOf = [] (float base)
    {
        Shape s {};
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = base + 0.3f * (float) i / (float) (s.size() - 1);
        return s;
    };
    // Reads both shapes back from the state's text and compares every 64th point with the tables
    // the engine holds. This catches a state that was replaced without its shapes being handed on
    // to the engine.
    const auto expectPlays = [] (TAVOAudioProcessor& p, const char* what)
    {
        auto& tree = p.getParameterState().state;
        Shape lfo {}, phrase {};
        ASSERT_TRUE (parseCommaFloatList (tree.getProperty (StateKeys::customLfoShape).toString(), lfo)) << what;
        ASSERT_TRUE (parseCommaFloatList (tree.getProperty (StateKeys::movementShapeV1).toString(), phrase)) << what;
        for (size_t i = 0; i < lfo.size(); i += 64)
        {
            EXPECT_NEAR (p.customLfoShape.values()[i], lfo[i], 1.0e-4f) << what << " point " << i;
            EXPECT_NEAR (p.movementShape.values()[i], phrase[i], 1.0e-4f) << what << " point " << i;
        }
        // The loop shows only that state and engine agree, which they would also do if both still
        // held the later shape. Point 100 of the kept ramp is 0.1 + 0.3 * 100 / 1024, about 0.129;
        // the ramp from 0.5 would give about 0.529.
        EXPECT_NEAR (p.customLfoShape.values()[100], 0.1f + 0.3f * 100.0f / 1024.0f, 1.0e-4f) << what << ": the kept shape";
    };

    enum class Path { recall, compare, paste };
    for (const auto path : { Path::recall, Path::compare, Path::paste })
    {
        Fixture f;
        auto& p = f.processor();
        p.setCustomLfoShape (shapeOf (0.1f));
        p.setMovementShape (shapeOf (0.2f));
        // Keeps the first pair of shapes in slot B or in the copy. For the recall path A is made
        // active again afterwards, so that the second pair is edited in A and B still holds the
        // first.
        click (path == Path::recall ? f.bar().snapshotBButton : f.bar().copyButton);
        if (path == Path::recall)
            click (f.bar().snapshotAButton);

        p.setCustomLfoShape (shapeOf (0.5f));
        p.setMovementShape (shapeOf (0.6f));
        click (path == Path::recall ? f.bar().snapshotBButton : path == Path::compare ? f.bar().compareButton : f.bar().pasteButton);
        expectPlays (p, path == Path::recall ? "after B" : path == Path::compare ? "after Compare" : "after Paste");
    }
}

// Every action that replaces the state while Compare auditions the copy ends it first: the user's
// live edits come back or make way for what was asked for, and Compare is off.
TEST (StateButtons, NoActionLeavesTheAuditionInPlaceOfTheLiveSound)
{
    // One way of replacing the state during an audition. act performs it, mixAfter is the live mix
    // expected afterwards, and check looks at what is particular to that action.
    struct Case
    {
        const char* what;
        std::function<void (Fixture&)> act;
        float mixAfter;   // < 0: the program's own
        std::function<void (Fixture&)> check;
    };
    const auto none = [] (Fixture&) {};
    // The wizard keeps recording paused while it is open; Cancel gives the live sound back.
    const auto cancelWizard = [] (Fixture& f)
    {
        // Cancel is part of the check because the shared steps after it expect edits to be
        // recorded again, which an open wizard prevents.
        auto session = I::soundWizardSession (f.editor());
        ASSERT_NE (session, nullptr);
        session->cancel();
        EXPECT_NEAR (f.mix(), 0.7f, 1.0e-4f);
    };
    // Where an action keeps the user's sound, 0.7 must return. The program and favourite rows use
    // -1 and are all compared with the mix of program 11. Undo and Redo call the handlers
    // directly, since Compare has emptied the history and left both buttons disabled.
    const Case cases[] {
        { "Copy", [] (Fixture& f) { click (f.bar().copyButton); }, 0.7f,
          [] (Fixture& f) { EXPECT_NEAR (storedPlain (I::copiedSnapshot (f.editor()), "mix"), 0.7f, 1.0e-4f); } },
        { "recall of the active slot", [] (Fixture& f) { click (f.bar().snapshotAButton); }, 0.7f,
          [] (Fixture& f) { EXPECT_NEAR (storedPlain (I::snapshotA (f.editor()), "mix"), 0.7f, 1.0e-4f); } },
        { "recall of the other slot", [] (Fixture& f) { click (f.bar().snapshotBButton); }, 0.7f,
          [] (Fixture& f)
          {
              EXPECT_NEAR (storedPlain (I::snapshotA (f.editor()), "mix"), 0.7f, 1.0e-4f);
              // B was empty, so this click creates it from the live sound. A value of 0.2 would
              // mean that the audition was captured before the edits were put back.
              EXPECT_NEAR (storedPlain (I::snapshotB (f.editor()), "mix"), 0.7f, 1.0e-4f);
          } },
        { "Undo", [] (Fixture& f) { f.bar().undoButton.onClick(); }, 0.7f,
          [] (Fixture& f) { EXPECT_EQ (I::redoDepth (f.editor()), 0u) << "the audition never enters the history"; } },
        { "Redo", [] (Fixture& f) { f.bar().redoButton.onClick(); }, 0.7f,
          [] (Fixture& f) { EXPECT_EQ (I::undoDepth (f.editor()), 0u); } },
        { "the preset menu's wizard", [] (Fixture& f) { f.bar().onOpenSoundWizard (true); }, 0.7f, cancelWizard },
        { "the perform page's wizard", [] (Fixture& f) { I::performPage (f.editor()).onOpenSoundWizard(); }, 0.7f, cancelWizard },
        { "a program step", [] (Fixture& f) { f.bar().onNextPreset(); }, -1.0f, none },
        { "a program choice", [] (Fixture& f) { f.bar().onFactoryPresetChosen (11); }, -1.0f, none },
        { "a favourite step",
          [] (Fixture& f)
          {
              I::setFavourites (f.editor(), { 3, 11 });
              I::stepFavouritePreset (f.editor(), 1);
          },
          -1.0f, none },
        { "a user preset load",
          [] (Fixture& f)
          {
              // Has to run before the state is copied and replaced: it ends Compare while the
              // backup can still be put back. Ending Compare after the load would let the old live
              // sound overwrite the loaded 0.9.
              f.bar().onBeforeStateReplaced();
              auto& state = f.processor().getParameterState();
              auto tree = state.copyState();
              tree.getChildWithProperty ("id", "mix").setProperty ("value", 0.9f, nullptr);
              state.replaceState (tree);
              // replaceState brings the parameters over; what else the tree holds needs this call
              // to take effect.
              f.processor().applyNonParameterState();
              f.bar().onUserPresetLoaded ("Mine");
              EXPECT_EQ (f.led(), ledText ("User Preset Loaded", "Mine"));
          },
          0.9f, none },
    };

    // A processor of its own supplies the expected value, so the program rows do not depend on a
    // mix number written into the test.
    OfflineHost reference;
    reference.processor().setCurrentProgram (11);
    const auto programMix = reference.processor().getParameterState().getRawParameterValue ("mix")->load();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Fixture f;
        // Copy and live sound get clearly different values, 0.2 and 0.7, so the mix after the
        // action tells which of them won.
        f.setMix (0.2f);
        click (f.bar().copyButton);
        f.setMix (0.7f);
        click (f.bar().compareButton);
        ASSERT_TRUE (f.comparing());
        ASSERT_NEAR (f.mix(), 0.2f, 1.0e-4f);

        c.act (f);
        EXPECT_FALSE (f.comparing());
        EXPECT_FALSE (f.bar().compareButton.getToggleState());
        EXPECT_FALSE (I::compareReturnSnapshot (f.editor()).isValid());
        EXPECT_NEAR (f.mix(), c.mixAfter < 0.0f ? programMix : c.mixAfter, 1.0e-4f);
        c.check (f);

        // Recording runs again, and Compare later auditions the copy rather than an old backup.
        f.setMix (0.45f);
        f.tick (4);
        // At least one step rather than exactly one, because the cases reach this point by
        // different actions and only the fact that recording runs matters here.
        EXPECT_GE (I::undoDepth (f.editor()), 1u);
        click (f.bar().compareButton);
        // The second click ends the audition and must return the 0.45 set just now. A backup left
        // over from the first audition would return 0.7 instead.
        click (f.bar().compareButton);
        EXPECT_NEAR (f.mix(), 0.45f, 1.0e-4f);
    }
}

// A snapshot brings back the sound only: favourites marked since it was taken stay.
TEST (StateButtons, ARecallKeepsTheFavouritesAndPreferences)
{
    Fixture f (7);
    auto& e = f.editor();
    // B is filled before the favourite is marked, which also stores A. Both snapshots therefore
    // start out without the favourite, and recalling A would lose it if the editor's preferences
    // came back with the sound.
    click (f.bar().snapshotBButton);
    I::toggleFavouritePreset (e);
    ASSERT_EQ (I::favouritePresetIds (e), std::set<int> { 7 });

    for (auto* button : { &f.bar().snapshotAButton, &f.bar().snapshotBButton })
    {
        click (*button);
        EXPECT_EQ (I::favouritePresetIds (e), std::set<int> { 7 }) << button->getButtonText();
        // Fetched anew on each pass, because a recall replaces the state and a child held from
        // before could belong to the old tree. The stored text is checked as well as the editor's
        // set, since the two could drift apart.
        const auto editorUi = f.processor().getParameterState().state.getChildWithName (StateKeys::editorUI);
        EXPECT_EQ (editorUi.getProperty ("favoritePresets").toString(), "7") << button->getButtonText();
    }
}

TEST (StateButtons, FavouritesAreStoredAndSteppedInIndexOrder)
{
    Fixture f (7);
    auto& e = f.editor();
    I::toggleFavouritePreset (e);
    EXPECT_EQ (f.led(), ledText ("Preset Favorited", "Quick Access Saved"));
    // Program 3 is marked after 7 yet must be stored first, so the text \"3,7\" shows index order
    // and not the order of marking.
    f.bar().onFactoryPresetChosen (3);
    I::toggleFavouritePreset (e);
    const auto editorUi = f.processor().getParameterState().state.getChildWithName (StateKeys::editorUI);
    EXPECT_EQ (editorUi.getProperty ("favoritePresets").toString(), "3,7");
    EXPECT_EQ (editorUi.getProperty ("favoritePresetLibraryRevision").toString(),
               "factory-presets-genre-toolkit-v13-387-init-safety");
    EXPECT_EQ (f.bar().getFavouritePresetIds(), (std::set<int> { 3, 7 }));

    // A favourite step is a factory program: the top bar leaves its user-preset display.
    f.bar().loadedUserPresetName = "Mine";
    // Fills B so that the later check means something: without this click B would be invalid
    // anyway, whether or not the favourite step had reset the slots.
    click (f.bar().snapshotBButton);
    // An argument of 1 steps forward and 0 steps back, as the LED texts show. From program 3 the
    // next favourite is 7, and the step back below returns to 3.
    I::stepFavouritePreset (e, 1);
    EXPECT_EQ (f.processor().getCurrentProgram(), 7);
    EXPECT_TRUE (f.bar().loadedUserPresetName.isEmpty());
    EXPECT_EQ (f.led(), ledText ("Next Favorite", f.processor().getProgramName (7), "Loaded"));
    EXPECT_FALSE (I::snapshotBValid (e)) << "the slots start again from the new program";
    expectNoHistory (f, "after a favourite step");

    I::stepFavouritePreset (e, 0);
    EXPECT_EQ (f.processor().getCurrentProgram(), 3);
    EXPECT_EQ (f.led(), ledText ("Previous Favorite", f.processor().getProgramName (3), "Loaded"));

    // Program 3 is current again after the step back, so this toggle takes 3 off the list and
    // leaves 7 alone.
    I::toggleFavouritePreset (e);
    EXPECT_EQ (f.led(), ledText ("Preset Unfavorited", "List Updated"));
    EXPECT_EQ (f.processor().getParameterState().state.getChildWithName (StateKeys::editorUI).getProperty ("favoritePresets").toString(),
               "7");
}
