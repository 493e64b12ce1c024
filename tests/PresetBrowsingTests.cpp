// Program stepping and choice, a loaded user preset, the perform page's jumps and requests, and
// whole-state replacements made by the host while the editor is open.
#include <gtest/gtest.h>

#include "core/StateKeys.h"
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "support/ModulationEditTesting.h"
#include "support/WholeStateTesting.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/actions/PresetBrowsing.h"
#include "ui/editor/readouts/LedMessages.h"

using I = EditorTestAccess;
using tavo::test::click;
using tavo::test::ledText;
using BrowsingFixture = tavo::test::WholeStateFixture;
using tavo::test::OfflineHost;
using tavo::test::OpenEditor;

namespace
{
// Goes through getStateInformation, so it compares what a host would save. Two calls around an
// action show whether the action changed the stored state anywhere, not just in one parameter.
juce::MemoryBlock stateBytes (TAVOAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

using tavo::test::mouseAt;

// A program's value of a parameter, from a processor of its own.
float programValue (int program, const char* id)
{
    // Loading the program here keeps the processor under test untouched, so a test can ask for a
    // program's value while its own edits are still in place.
    OfflineHost reference;
    reference.processor().setCurrentProgram (program);
    return reference.processor().getParameterState().getRawParameterValue (id)->load();
}

// Opens the inline amount editor on route 1 (LFO 1 on the cutoff) with its amount drag begun.
void openInlineDrag (BrowsingFixture& f)
{
    auto& e = f.editor();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE (f.host.setRoute (1, 1, I::destinationIndexForParameter (e, "cutoff"), 0.3f, 0));
    I::selectPage (e, 0);
    e.resized();
    I::showInlineAmountEditor (e, 1, "cutoff", 1);
    auto& overlay = I::inlineOverlay (e);
    // No mouse up follows, so the gesture is still open on return. The calling test either lets a
    // state change close it or sends the mouse up itself.
    overlay.onMouseDown (mouseAt (overlay, 40.0f));
    overlay.onMouseDrag (mouseAt (overlay, 60.0f));
    ASSERT_TRUE (I::inlineEdit (e).inlineAmountGestureActive);
}

// Every gesture the processor announced was closed again.
bool gesturesClosed (const tavo::test::HostNotificationRecorder& recorder)
{
    using Kind = tavo::test::HostNotificationRecorder::Event::Kind;
    // Compares totals over the whole recording. A drag that nothing ended leaves one begin more
    // than there are ends.
    return recorder.count (Kind::gestureBegin) == recorder.count (Kind::gestureEnd);
}
} // namespace

TEST (PresetBrowsing, StepsWalkTheProgramsWithoutWrappingRound)
{
    struct Case
    {
        int current, direction, count, expected;
    };
    // 5 of 10 goes to 6 or 4, while 0 and 9 are the ends and stay where they are. The last case
    // has no programs at all: the step must give 0 there, not a last index of 0 - 1.
    const Case cases[] { { 5, 1, 10, 6 }, { 5, -1, 10, 4 }, { 0, -1, 10, 0 }, { 9, 1, 10, 9 }, { 0, 1, 0, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (tavo::ui::steppedProgram (c.current, c.direction, c.count), c.expected)
            << c.current << " by " << c.direction << " of " << c.count;
}

TEST (PresetBrowsing, AStepLoadsTheProgramAndStartsTheSlotsAndHistoryAgain)
{
    // The fixture starts on program 10 by default: the step below is expected to reach 11 and the
    // step back 10.
    BrowsingFixture f;
    auto& e = f.editor();
    // Moves off slot A first. Without this the checks for an invalid slot B and an active slot 0
    // would hold even if the step reset nothing.
    click (f.bar().snapshotBButton);
    // The ticks give the editor's timer time to record this edit, so the disabled undo button
    // below means a cleared history and not one that was empty all along.
    f.host.setPlainValue ("mix", 0.33f);
    f.tick (4);
    f.bar().loadedUserPresetName = "Mine";

    f.bar().onNextPreset();
    EXPECT_EQ (f.processor().getCurrentProgram(), 11);
    EXPECT_TRUE (f.bar().loadedUserPresetName.isEmpty());
    EXPECT_FALSE (I::snapshotBValid (e));
    EXPECT_EQ (I::activeSnapshot (e), 0);
    // Slot A is taken again from the new program; a slot still holding the edited sound of program
    // 10 would differ here.
    EXPECT_TRUE (I::snapshotA (e).isEquivalentTo (f.processor().getParameterState().copyState()));
    EXPECT_FALSE (f.bar().undoButton.isEnabled());
    EXPECT_FALSE (f.bar().redoButton.isEnabled());

    f.bar().onPreviousPreset();
    EXPECT_EQ (f.processor().getCurrentProgram(), 10);
}

// "<" on the first program and ">" on the last have nowhere to go: the edits stay.
TEST (PresetBrowsing, StepsAtTheEndsLeaveTheEditsAlone)
{
    for (const auto atEnd : { 0, 1 })
    {
        // The fixture needs its starting program when it is built, so a separate processor tells
        // which program is the last.
        OfflineHost probe;
        const auto last = probe.processor().getNumPrograms() - 1;
        BrowsingFixture f (atEnd == 0 ? 0 : last);
        f.host.setPlainValue ("mix", 0.37f);
        // Drops the events of the edit above, so that whatever is recorded from here on comes from
        // the step. The bytes are taken after the edit and therefore contain the 0.37.
        f.host.notifications().clear();
        const auto before = stateBytes (f.processor());

        if (atEnd == 0)
            f.bar().onPreviousPreset();
        else
            f.bar().onNextPreset();
        // A reload of the same program would announce changes and lose the 0.37, so the empty
        // recording and the equal bytes together rule it out.
        EXPECT_TRUE (f.host.notifications().events.empty()) << (atEnd == 0 ? "<" : ">");
        EXPECT_EQ (stateBytes (f.processor()), before) << (atEnd == 0 ? "<" : ">");

        // Choosing the current program in the menu is a deliberate reload.
        f.bar().onFactoryPresetChosen (f.processor().getCurrentProgram());
        EXPECT_NEAR (f.plain ("mix"), programValue (atEnd == 0 ? 0 : last, "mix"), 1.0e-4f);
    }
}

TEST (PresetBrowsing, AnInlineEditEndsBeforeTheProgramChanges)
{
    BrowsingFixture f;
    openInlineDrag (f);
    f.bar().onNextPreset();
    // A route number of -1 means that no inline edit is open.
    EXPECT_EQ (I::inlineEdit (f.editor()).inlineRouteNumber, -1);
    EXPECT_FALSE (I::inlineOverlay (f.editor()).isVisible());
    EXPECT_TRUE (gesturesClosed (f.host.notifications()));
    // The step goes from program 10 to 11. If the edit closed only after the load, its dragged
    // amount could be written over the one program 11 has just brought.
    EXPECT_NEAR (f.plain ("modAmount1"), programValue (11, "modAmount1"), 1.0e-5f) << "the route keeps the program's amount";
    EXPECT_NEAR (f.plain ("modOn1"), programValue (11, "modOn1"), 1.0e-5f);
}

TEST (PresetBrowsing, AUserPresetIsTakenOver)
{
    // Declared before the fixture, so the clock is in place before the editor is built and
    // outlives it.
    tavo::test::FakeEditorClock clock;
    BrowsingFixture f;
    auto& e = f.editor();
    click (f.bar().snapshotBButton);
    // These are the two hooks the top bar calls around a load. The state itself is not replaced
    // here, so the checks below see only what the editor does in the hooks.
    f.bar().onBeforeStateReplaced();
    f.bar().onUserPresetLoaded ("Night Drive");
    EXPECT_EQ (I::ledMessageText (e), ledText ("User Preset Loaded", "Night Drive"));
    EXPECT_DOUBLE_EQ (I::ledMessageUntilMs (e), tavo::test::FakeEditorClock::now() + 4200.0);
    EXPECT_FALSE (I::snapshotBValid (e));
    EXPECT_FALSE (f.bar().undoButton.isEnabled());
}

TEST (PresetBrowsing, ThePerformPageJumpsToPages)
{
    BrowsingFixture f;
    auto& e = f.editor();
    auto& page = I::performPage (e);
    struct Case
    {
        const char* what;
        // Points at the page's own member, so the call runs whatever handler the editor has put
        // there.
        std::function<void()>* request;
        int page;
    };
    const Case cases[] {
        { "Open Filter Lab", &page.onOpenFilterLab, 0 },
        { "Edit Macro Routing", &page.onEditMacroRouting, 3 },
        { "Tone", &page.onOpenTone, 4 },
        { "Output", &page.onOpenOutput, 5 },
    };
    // Maps a header button to the page it opens: button 0 belongs to page 8, button 1 to page 0,
    // button 4 to page 4. Page 3 is not in the list, so after "Edit Macro Routing" no button may
    // carry the highlight colour.
    const std::array<int, 8> buttonPages { 8, 0, 1, 2, 4, 5, 6, 7 };
    for (const auto& c : cases)
    {
        (*c.request)();
        EXPECT_EQ (e.getCurrentPage(), c.page) << c.what;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (e.headerPageButton (i).findColour (juce::TextButton::buttonColourId),
                       juce::Colour (buttonPages[(size_t) i] == c.page ? 0xff295566 : 0xff172028))
                << c.what << " button " << i;
    }
}

TEST (PresetBrowsing, ThePerformPageAsksTheTopBar)
{
    BrowsingFixture f;
    auto& e = f.editor();
    auto& page = I::performPage (e);

    // "User Presets..." clicks the preset button, delivered on a later loop turn.
    int menus = 0;
    // Replaces the real handler, so no menu opens and the test can count the clicks.
    f.bar().presetNameButton.onClick = [&menus] { ++menus; };
    page.onUserPresets();
    EXPECT_EQ (menus, 0);
    EXPECT_TRUE (tavo::test::pumpUntil ([&menus] { return menus == 1; }));

    page.onNextPreset();
    EXPECT_EQ (f.processor().getCurrentProgram(), 11);
    page.onLoadPreset (20);
    // The page passes a program index straight through: 20 loads program 20, whatever the current
    // program was.
    EXPECT_EQ (f.processor().getCurrentProgram(), 20);

    EXPECT_FALSE (page.isPresetFavourite (20));
    page.onToggleFavourite();
    EXPECT_TRUE (page.isPresetFavourite (20));
    // Comparing the whole set also shows that the toggle added the current program and nothing
    // else.
    EXPECT_EQ (I::favouritePresetIds (e), std::set<int> { 20 });
}

// The host restores a session while Compare auditions the copy: Compare ends without bringing the
// old sound back, and every view shows the restored state.
TEST (HostStateReplacement, ARestoreEndsCompareAndResyncsTheViews)
{
    // Builds the session in a processor of its own, with values that neither the copy nor the
    // edited sound below has, so each check can tell which of the three sounds is playing.
    OfflineHost other;
    other.processor().setCurrentProgram (30);
    other.setPlainValue ("mix", 0.81f);
    other.setRoute (6, 1, 12, 0.5f, 0);
    const auto restored = other.saveState();

    BrowsingFixture f;
    auto& e = f.editor();
    // Three values of mix tell the sounds apart: 0.2 is copied, 0.6 is the live edit that Compare
    // holds for its return, and 0.81 comes with the restore. Seeing 0.6 after the tick would mean
    // that Compare had brought its old sound back.
    f.host.setPlainValue ("mix", 0.2f);
    click (f.bar().copyButton);
    f.host.setPlainValue ("mix", 0.6f);
    click (f.bar().compareButton);
    ASSERT_TRUE (I::snapshotCompareActive (e));

    f.host.restoreState (restored);
    // The editor learns of the host's replacement on its timer tick, so the views are checked only
    // after it.
    f.tick();
    EXPECT_FALSE (I::snapshotCompareActive (e));
    EXPECT_FALSE (f.bar().compareButton.getToggleState());
    EXPECT_FALSE (I::compareReturnSnapshot (e).isValid());
    EXPECT_NEAR (f.plain ("mix"), 0.81f, 1.0e-4f);
    // The list counts from zero, so route 6 is entry 5.
    EXPECT_TRUE (I::matrixPanel (e).revealedRoutes[5]) << "the matrix lists the restored route";
    EXPECT_EQ (I::rackInspector (e).titleLabel.getText(), "Preset Loaded");

    // The copy outlives the restore. This click holds the restored 0.81 for the return, in place
    // of the 0.6 held before.
    click (f.bar().compareButton);
    EXPECT_NEAR (f.plain ("mix"), 0.2f, 1.0e-4f) << "Compare auditions the copy";
    click (f.bar().compareButton);
    EXPECT_NEAR (f.plain ("mix"), 0.81f, 1.0e-4f) << "and returns to the restored state";
}

TEST (HostStateReplacement, AnInlineEditEndsAcrossAHostProgramChange)
{
    BrowsingFixture f;
    openInlineDrag (f);
    // Goes straight to the processor and past the top bar's hooks, so the editor can close the
    // edit only when the next tick finds the state replaced.
    f.processor().setCurrentProgram (12);
    f.tick();
    EXPECT_EQ (I::inlineEdit (f.editor()).inlineRouteNumber, -1);
    EXPECT_FALSE (I::inlineEdit (f.editor()).inlineAmountGestureActive);
    EXPECT_TRUE (gesturesClosed (f.host.notifications()));
}

TEST (HostStateReplacement, TheEditorsOwnReplacementsAreNotTakenForTheHosts)
{
    OfflineHost other;
    other.processor().setCurrentProgram (30);
    const auto userPreset = other.saveState();

    BrowsingFixture f;
    auto& e = f.editor();
    auto& details = I::rackInspector (e);
    // Four ways in which the editor itself replaces the whole state: a step, a choice from the
    // menu, a step through the favourites and a user preset.
    const std::function<void()> ownActions[] {
        [&] { f.bar().onNextPreset(); },
        [&] { f.bar().onFactoryPresetChosen (3); },
        [&]
        {
            I::setFavourites (e, { 1, 2 });
            I::stepFavouritePreset (e, 1);
        },
        [&]
        {
            // The top bar's loader may go through the processor's session restore.
            f.bar().onBeforeStateReplaced();
            // The same call that stands for the host's restore in the other tests. Here the two
            // hooks around it mark it as the editor's own.
            f.host.restoreState (userPreset);
            f.bar().onUserPresetLoaded ("Mine");
        },
    };
    for (const auto& act : ownActions)
    {
        act();
        // Changes the inspector's title after the action. If the tick took the replacement for the
        // host's, it would resync again and the title would no longer be "Mix".
        details.setInspectedParameter ("Mix", "mix", "focused after the change");
        f.tick();
        EXPECT_EQ (details.titleLabel.getText(), "Mix") << "one resync only";
    }
}

// A restored state without "EditorUI": the resync binds a detached child and writes nothing.
TEST (HostStateReplacement, ARestoredStateWithoutEditorUiStaysAsRestored)
{
    OfflineHost other;
    other.processor().setCurrentProgram (30);
    auto tree = other.processor().getParameterState().copyState();
    // The rest of the state stays complete, so the missing child is the only thing that sets this
    // session apart.
    tree.removeChild (tree.getChildWithName (StateKeys::editorUI), nullptr);
    juce::MemoryBlock bytes;
    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, bytes);

    BrowsingFixture f;
    auto& e = f.editor();
    auto editorUi = f.processor().getParameterState().state.getOrCreateChildWithName (StateKeys::editorUI, nullptr);
    // Gives the editor an axis other than 0 before the restore; otherwise the 0 expected at the
    // end could be a value that was never touched.
    editorUi.setProperty ("quickMorphAxis", 2, nullptr);
    I::refreshFromProcessorState (e, false);
    ASSERT_EQ (I::quickMorphAxes (e)[0], 2);

    f.host.restoreState (bytes);
    // Taken after the restore but before the tick, so a write made by the resync shows up as a
    // difference.
    const auto restored = stateBytes (f.processor());
    f.host.notifications().clear();
    f.tick();
    EXPECT_EQ (stateBytes (f.processor()), restored);
    EXPECT_TRUE (f.host.notifications().events.empty());
    EXPECT_EQ (I::quickMorphAxes (e)[0], 0) << "axis X drives the main morph knob";
    // Reading the child with getOrCreateChildWithName on the live state would add it; this check
    // fails if the resync does that.
    EXPECT_FALSE (f.processor().getParameterState().state.getChildWithName (StateKeys::editorUI).isValid());
}

// "Compare" and "Paste" with nothing copied do nothing at all: an inline edit stays open.
TEST (PresetBrowsing, CompareAndPasteWithoutACopyLeaveTheInlineEditOpen)
{
    BrowsingFixture f;
    openInlineDrag (f);
    auto& overlay = I::inlineOverlay (f.editor());
    // Ends the drag but leaves the editor open on route 1, so the clicks below meet an open editor
    // with no gesture running.
    overlay.onMouseUp (mouseAt (overlay, 60.0f));
    for (auto* button : { &f.bar().compareButton, &f.bar().pasteButton })
    {
        click (*button);
        EXPECT_EQ (I::inlineEdit (f.editor()).inlineRouteNumber, 1) << button->getButtonText();
        EXPECT_TRUE (overlay.isVisible()) << button->getButtonText();
    }
    // A click may flip a toggle button by itself. Left on, it would show an audition that never
    // began.
    EXPECT_FALSE (f.bar().compareButton.getToggleState());
}
