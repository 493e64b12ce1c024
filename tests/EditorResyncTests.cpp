// After a whole-state change every editor view follows the new state: the matrix rows and the
// modulator cards in use, the main morph knob's axis, the inspectors and the history; the resync
// itself writes nothing. Replacements by the host are noticed on the next timer tick.
#include <gtest/gtest.h>

#include "core/StateKeys.h"
#include "support/ModulationEditTesting.h"
#include "support/ModulationIndices.h"
#include "ui/editor/actions/EditorResync.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;

namespace
{
using tavo::test::sources::lfo1;

int countOf (const std::array<bool, 48>& flags) { return (int) std::count (flags.begin(), flags.end(), true); }

// A card counts as shown when its source matches and its flag at the same index of the parallel
// array cardShown is set. A matching card that is switched off does not pass.
bool cardShownFor (TAVOAudioProcessorEditor& e, int source)
{
    auto& panel = I::modulatorsPanel (e);
    for (int i = 0; i < panel.cards.size(); ++i)
        if (panel.cards[i]->sourceId == source && panel.cardShown[(size_t) i])
            return true;
    return false;
}

int shownCards (TAVOAudioProcessorEditor& e)
{
    const auto& shown = I::modulatorsPanel (e).cardShown;
    return (int) std::count (shown.begin(), shown.end(), true);
}

// Creates the editor child if it is missing, so a case can store an axis whatever the one before
// left behind. The null undo manager keeps the write from being recorded as an undoable step.
void setEditorUiAxis (juce::AudioProcessorValueTreeState& state, const juce::var& axis)
{
    auto editorUi = state.state.getOrCreateChildWithName (StateKeys::editorUI, nullptr);
    editorUi.setProperty ("quickMorphAxis", axis, nullptr);
}
} // namespace

// Runs the scan on a plain array, with no editor open. The selected row goes to both functions:
// the scan reports whether that row is in use, and the second call chooses the row to fall back
// to.
TEST (EditorResync, TheRouteScanListsUsedRowsAndTheirSources)
{
    using tavo::ui::RouteScanInput;
    std::array<RouteScanInput, 48> routes {};
    auto scan = tavo::ui::scanRoutes (routes, 7);
    EXPECT_TRUE (scan.usedRows.empty());
    EXPECT_TRUE (scan.usedSources.empty());
    EXPECT_EQ (tavo::ui::rowToSelectAfterScan (scan, 7), 0) << "nothing in use: row 0";

    routes[2].amount = 0.3f;                         // off, nothing set but the amount
    routes[3].via = 4;                               // no source, an LFO as via
    routes[5] = { 1.0f, 2, 4, 12, 0.5f };            // source 2, via 4 again
    routes[9].amount = 0.0001f;                      // the smallest step does not count
    scan = tavo::ui::scanRoutes (routes, 9);
    EXPECT_EQ (scan.usedRows, (std::vector<int> { 2, 3, 5 }));
    // Sources come in the order they are first met, without repeats: row 3 brings 4 through its
    // via, row 5 then adds 2, and its own via 4 is already listed.
    EXPECT_EQ (scan.usedSources, (std::vector<int> { 4, 2 }));
    EXPECT_EQ (scan.firstUsedRow, 2);
    EXPECT_FALSE (scan.selectedRowInUse);
    EXPECT_EQ (tavo::ui::rowToSelectAfterScan (scan, 9), 2) << "a row no longer used gives way to the first used";
    EXPECT_EQ (tavo::ui::rowToSelectAfterScan (tavo::ui::scanRoutes (routes, 5), 5), 5);
}

TEST (EditorResync, TheMatrixAndTheCardsShowWhatTheStateUses)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& panel = I::matrixPanel (e);

    I::refreshFromProcessorState (e, false);
    EXPECT_EQ (countOf (panel.revealedRoutes), 1) << "no routes: only row 0 is listed, 47 free";
    EXPECT_TRUE (panel.revealedRoutes[0]);
    EXPECT_EQ (panel.getSelectedRoute(), 0);
    EXPECT_EQ (shownCards (e), 0);

    // Parameter names count routes from 1 and the panel counts rows from 0: modAmount3 is row 2
    // and modVia7 is row 6.
    m.host.setPlainValue ("modAmount3", 0.3f);   // route 3 off, only an amount
    m.host.setPlainValue ("modVia7", (float) lfo1);   // route 7: no source, LFO 1 as via
    panel.selectRoute (20);
    I::refreshFromProcessorState (e, false);
    EXPECT_TRUE (panel.revealedRoutes[2]);
    EXPECT_TRUE (panel.revealedRoutes[6]);
    // A count of 2 also shows that neither row 0 nor the selected row 20 is still listed.
    EXPECT_EQ (countOf (panel.revealedRoutes), 2);
    EXPECT_EQ (panel.getSelectedRoute(), 2) << "the selected row is no longer used";
    EXPECT_TRUE (cardShownFor (e, lfo1));
    EXPECT_EQ (shownCards (e), 1) << "the amount-only route adds no card";
}

TEST (EditorResync, TheMorphKnobAxisIsReadWithoutWritingTheState)
{
    struct Case
    {
        const char* what;
        juce::var stored;   // void: no "EditorUI" child at all
        int axis;
    };
    // Out-of-range values are brought to the nearer end of 0 to 2, so 7 gives 2 and -1 gives 0.
    // The case without a child must stay last, since the check after the loop expects the child to
    // be gone.
    const Case cases[] {
        { "stored 7 drives Z", 7, 2 },
        { "stored -1 drives X", -1, 0 },
        { "stored 1 drives Y", 1, 1 },
        { "no EditorUI reads X", {}, 0 },
    };
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& state = m.state();
    for (const auto& c : cases)
    {
        if (c.stored.isVoid())
            state.state.removeChild (state.state.getChildWithName (StateKeys::editorUI), nullptr);
        else
            setEditorUiAxis (state, c.stored);
        // copyState returns a deep copy, so later writes do not reach it. It is taken, and the
        // recorder emptied, after the case is set up, so the checks see what the resync alone
        // does.
        const auto before = state.copyState();
        m.host.notifications().clear();

        I::refreshFromProcessorState (e, false);
        EXPECT_EQ (I::quickMorphAxes (e)[0], c.axis) << c.what;
        EXPECT_TRUE (state.copyState().isEquivalentTo (before)) << c.what << ": the resync writes nothing";
        EXPECT_TRUE (m.events().empty()) << c.what << ": no parameter is written";
    }
    EXPECT_FALSE (state.state.getChildWithName (StateKeys::editorUI).isValid()) << "the state stays without the child";
}

TEST (EditorResync, TheDetailPanelsSayThePresetWasLoaded)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // Both panels and the info box start with other content, otherwise a resync that left them
    // untouched could go unnoticed.
    for (auto* details : { &I::rackInspector (e), &I::activityViewDetails (e) })
        details->setInspectedParameter ("Cutoff", "cutoff", "something");
    I::controlInfoBox (e).setText ("old focus");

    I::refreshFromProcessorState (e, false);
    for (auto* details : { &I::rackInspector (e), &I::activityViewDetails (e) })
    {
        EXPECT_EQ (details->titleLabel.getText(), "Preset Loaded");
        EXPECT_EQ (details->parameterLabel.getText(), "Param: ");
        EXPECT_EQ (details->summaryText.getText(), "State refreshed from the loaded preset.");
    }
    EXPECT_TRUE (I::controlInfoBox (e).isEmpty());
    EXPECT_EQ (I::dockSourceIndex (e), -1);
}

TEST (EditorResync, UndoKeepsTheHistoryAndAProgramChangeClearsIt)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // With the timer stopped, ticks come just from the lambda below. Four ticks after a change let
    // the history take it as a step of its own.
    e.stopTimer();
    const auto tick = [&e]
    {
        for (int i = 0; i < 4; ++i)
            e.timerCallback();
    };
    m.host.setPlainValue ("mix", 0.2f);
    tick();
    m.host.setPlainValue ("mix", 0.4f);
    tick();
    I::undoEditorState (e);
    // Two edits made two steps; one undo moves the later to the redo side and leaves one on each.
    EXPECT_EQ (I::undoDepth (e), 1u);
    EXPECT_EQ (I::redoDepth (e), 1u);

    I::topBar (e).onFactoryPresetChosen (4);
    EXPECT_EQ (I::undoDepth (e), 0u);
    EXPECT_EQ (I::redoDepth (e), 0u);
    EXPECT_FALSE (I::topBar (e).undoButton.isEnabled());
    EXPECT_FALSE (I::topBar (e).redoButton.isEnabled());
}
