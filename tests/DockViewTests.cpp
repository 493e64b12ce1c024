// The dock's three views and its tab and target-slot buttons in the real editor.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/EditorPages.h"
#include "support/EditorTestSupport.h"
#include "support/ModulationIndices.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/modulation/DockState.h"

using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using tavo::test::PaintCounter;

namespace
{
using tavo::test::sources::lfo1, tavo::test::sources::env2, tavo::test::sources::macro1, tavo::test::sources::macro2;
constexpr int morphY = 2;
using tavo::test::destinations::cutoff, tavo::test::destinations::resonance, tavo::test::destinations::drive;
using tavo::test::modulatorsPage, tavo::test::matrixPage, tavo::test::macrosPage;

struct OpenDock
{
    // The layout state is reset before the editor is built, so the editor opens on the defaults
    // and not on what an earlier test left behind.
    OpenDock()
    {
        tavo::test::resetToLayoutDefaults (host.processor());
        open = std::make_unique<tavo::test::OpenEditor> (host.processor());
    }

    Editor& editor() { return open->editor(); }

    // Laying out by hand right after the page change lets a test read bounds and visibility at
    // once, without waiting for the message loop.
    void showPage (int page)
    {
        I::selectPage (editor(), page);
        editor().resized();
    }

    // Declared before the editor because members are destroyed in reverse order: the editor has to
    // go while the processor it works on still exists.
    tavo::test::OfflineHost host;
    std::unique_ptr<tavo::test::OpenEditor> open;
};

// Copied into a vector so that it compares directly with the dock's own list in EXPECT_EQ.
const std::vector<int> defaults (tavo::ui::defaultDockDestinations.begin(), tavo::ui::defaultDockDestinations.end());
} // namespace

// In a fresh editor -1 stands for no selected route and no source, while a destination is selected
// from the start.
TEST (DockViews, TheDockStartsOnItsOwnList)
{
    OpenDock d;
    EXPECT_EQ (I::dockDestinations (d.editor()), defaults);
    EXPECT_EQ (I::dockSelectedDestination (d.editor()), cutoff);
    EXPECT_EQ (I::dockSelectedRoute (d.editor()), -1);
    EXPECT_EQ (I::dockSourceIndex (d.editor()), -1);
    EXPECT_FALSE (I::macroTargetViewActive (d.editor()));

    // A source becomes the dock's context when the first argument is false, the page is macros and
    // the source is a macro. The three calls that expect no source each break just one of these
    // conditions.
    EXPECT_FALSE (tavo::ui::dockContextOf (true, macrosPage, macro2).source);
    EXPECT_FALSE (tavo::ui::dockContextOf (false, macrosPage, env2).source);
    EXPECT_EQ (tavo::ui::dockContextOf (false, macrosPage, macro2).contextSource, macro2);
    EXPECT_FALSE (tavo::ui::dockContextOf (false, matrixPage, macro2).source);
}

TEST (DockViews, AMatrixRowShowsItsRouteAndANegativeRowTheDocksOwnList)
{
    // Row 60 is asked for although only route 48 was set: a row number past the end is expected to
    // land on route 48, and the focus name and id follow the route reached, not the number passed
    // in.
    OpenDock d;
    auto& e = d.editor();
    ASSERT_TRUE (d.host.setRoute (48, lfo1, resonance, 0.5f, 2));
    d.host.setPlainValue ("modOn48", 0.0f);   // read whether on or not
    // Setting up the route and its switch may notify the host. Emptying the record here means the
    // last check of the test covers only the two calls that show a row, which must change no
    // parameter.
    d.host.notifications().clear();

    // Filled beforehand so that finding it empty later proves the call cleared it.
    I::focusedRouteFieldKey (e) = "amount";
    I::showMatrixRowInDock (e, 60);
    EXPECT_EQ (I::dockSelectedRoute (e), 48);
    EXPECT_EQ (I::dockDestinations (e), std::vector<int> { resonance });
    EXPECT_EQ (I::dockSelectedDestination (e), resonance);
    EXPECT_TRUE (I::focusedRouteFieldKey (e).isEmpty());
    EXPECT_EQ (I::focusedControlName (e), "Matrix Row 48");
    EXPECT_EQ (I::focusedControlId (e), "modDst48");

    // The list is emptied and another destination selected, so a rebuilt list can be told from one
    // left alone. The negative row restores the list and drops the route, but must leave the
    // selected destination as it was.
    I::dockDestinations (e).clear();
    I::dockSelectedDestination (e) = morphY;
    I::showMatrixRowInDock (e, -1);
    EXPECT_EQ (I::dockDestinations (e), defaults);
    EXPECT_EQ (I::dockSelectedDestination (e), morphY);
    EXPECT_EQ (I::dockSelectedRoute (e), -1);
    EXPECT_TRUE (d.host.notifications().events.empty());
}

TEST (DockViews, ASourceShowsEveryDestinationItReaches)
{
    OpenDock d;
    auto& e = d.editor();
    // Routes are read in ascending order and a destination is listed once, where it first appears.
    // Route 2 gives drive, route 5 cutoff, route 6 repeats drive and route 8 with destination 0
    // adds nothing, hence { drive, cutoff }.
    ASSERT_TRUE (d.host.setRoute (2, lfo1, drive, 0.5f, 2));
    ASSERT_TRUE (d.host.setRoute (5, lfo1, cutoff, 0.5f, 2));
    ASSERT_TRUE (d.host.setRoute (6, lfo1, drive, 0.2f, 2));
    ASSERT_TRUE (d.host.setRoute (8, lfo1, 0, 0.2f, 2));
    d.showPage (modulatorsPage);

    // Source 0 is passed, yet the dock must settle on lfo1. With an empty title the focus name
    // falls back to the source's own name, and the reset leaves no destination selected.
    I::showSourceTargetsInDock (e, 0, {}, true, true);
    EXPECT_EQ (I::dockSourceIndex (e), lfo1);
    EXPECT_EQ (I::dockDestinations (e), (std::vector<int> { drive, cutoff }));
    EXPECT_EQ (I::dockSelectedDestination (e), -1);
    EXPECT_EQ (I::dockTab (e), 4);
    EXPECT_EQ (I::focusedControlName (e), "LFO1");
    EXPECT_EQ (I::focusedControlId (e), "modsrc:1");

    // Without a reset the first listed destination and its route from the source are taken.
    I::showSourceTargetsInDock (e, lfo1, "Wobble", true, false);
    EXPECT_EQ (I::dockSelectedDestination (e), drive);
    // Routes 2 and 6 both lead from the source to drive; the lower one is selected.
    EXPECT_EQ (I::dockSelectedRoute (e), 2);
    EXPECT_EQ (I::focusedControlName (e), "Wobble Targets");
}

// The periodic refresh of a source's targets clears a selected route no route from the source
// backs: the dock is laid out again for it, so the trigger editor shows the source overview's
// compact form at once, as a fresh layout does, not the full route form it had.
TEST (DockViews, ARefreshThatChangesTheSelectionLaysTheDockOutAgain)
{
    OpenDock d;
    auto& e = d.editor();
    // Sources are numbered in one shared list, while editedTriggerIndex counts triggers from 0, so
    // this source goes with index 1 below.
    constexpr int trigger2 = tavo::test::sources::trigger1 + 1;
    I::destinationDockOpen (e) = true;
    d.showPage (modulatorsPage);
    I::dockSourceIndex (e) = trigger2;
    I::dockSelectedDestination (e) = -1;
    // This test sets up no route 3 from trigger2, so the refresh has to drop the selection.
    I::dockSelectedRoute (e) = 3;
    I::dockTab (e) = 0;
    I::dock (e).editedTriggerIndex = 1;
    // Writing the fields directly moves nothing on screen; this pass lays out the full route form,
    // whose height is the one to compare against.
    e.resized();
    const auto withRoute = I::dock (e).triggerContent.getBounds();

    I::showSourceTargetsInDock (e, trigger2, {}, false, false);
    EXPECT_EQ (I::dockSelectedRoute (e), -1);
    const auto refreshed = I::dock (e).triggerContent.getBounds();
    EXPECT_NE (refreshed.getHeight(), withRoute.getHeight()) << "the source overview's trigger editor is shorter";
    // A second full layout must find the bounds already right, which shows that the refresh did
    // the whole job itself.
    e.resized();
    EXPECT_EQ (refreshed, I::dock (e).triggerContent.getBounds());

    // An unchanged refresh lays nothing out again.
    I::dock (e).triggerContent.setBounds (refreshed.withHeight (1));
    // The height of 1 is a marker that any layout pass would overwrite, so finding it intact
    // proves that none ran.
    I::showSourceTargetsInDock (e, trigger2, {}, false, false);
    EXPECT_EQ (I::dock (e).triggerContent.getHeight(), 1);
}

TEST (DockViews, AMacroTargetListsTheMacrosSlots)
{
    OpenDock d;
    auto& e = d.editor();
    ASSERT_TRUE (d.host.setRoute (5, macro1, resonance, 0.5f, 0));
    d.showPage (macrosPage);
    // Indexed by macro, then by slot, both from 0; -1 marks a slot without a route. Here only the
    // second slot of the first macro holds one, route 5.
    I::macroTargetRoutes (e)[0] = { -1, 5, -1, -1 };

    // An empty slot whose box shows "None" while another slot shows route 5.
    I::showMacroTargetInDock (e, 0, 0);
    EXPECT_TRUE (I::macroTargetViewActive (e));
    EXPECT_EQ (I::dockSourceIndex (e), macro1);
    EXPECT_EQ (I::dockDestinations (e), std::vector<int> { resonance });
    EXPECT_EQ (I::dockSelectedDestination (e), -1);
    EXPECT_EQ (I::dockSelectedRoute (e), -1);
    EXPECT_EQ (I::dockTab (e), 1);

    // The indices count from 0 but the focus name counts from 1, so macro 0, slot 1 reads "Macro 1
    // Target 2".
    I::showMacroTargetInDock (e, 0, 1);
    EXPECT_EQ (I::dockSelectedDestination (e), resonance);
    EXPECT_EQ (I::dockSelectedRoute (e), 5);
    EXPECT_EQ (I::focusedControlName (e), "Macro 1 Target 2");
    EXPECT_EQ (I::lastMacroTargetSlot (e), 1);

    // A macro without routes lists nothing and leaves the INFO tab.
    I::dockTab (e) = 4;
    // Both indices are out of range and must end at 3, the last valid one, instead of reaching
    // past the route table.
    I::showMacroTargetInDock (e, 7, 9);
    EXPECT_EQ (I::lastMacroIndex (e), 3);
    EXPECT_EQ (I::lastMacroTargetSlot (e), 3);
    EXPECT_TRUE (I::dockDestinations (e).empty());
    EXPECT_EQ (I::dockTab (e), 1);
}

// Each hiding condition is tried with the others satisfied: first the wrong page, then a source
// that is not a macro, then the expanded rack. Only when none applies do the buttons appear, and
// the return value agrees with their visibility.
TEST (DockViews, SlotButtonsShowOnlyForAMacroOnMacros)
{
    OpenDock d;
    auto& e = d.editor();
    auto& slots = I::dock (e).macroSlotButtons;
    const auto anyVisible = [&slots]
    { return std::any_of (std::begin (slots), std::end (slots), [] (const juce::Button& b) { return b.isVisible(); }); };

    I::lastMacroIndex (e) = 1;
    I::lastMacroTargetSlot (e) = 2;
    I::dockSourceIndex (e) = macro2;
    for (const auto page : { modulatorsPage, matrixPage })
    {
        d.showPage (page);
        EXPECT_FALSE (I::refreshDockTabButtons (e));
        EXPECT_FALSE (anyVisible()) << page;
    }

    d.showPage (macrosPage);
    I::dockSourceIndex (e) = lfo1;
    EXPECT_FALSE (I::refreshDockTabButtons (e));
    EXPECT_FALSE (anyVisible());

    I::dockSourceIndex (e) = macro2;
    I::rackExpandedFlag (e) = true;
    EXPECT_FALSE (I::refreshDockTabButtons (e));
    EXPECT_FALSE (anyVisible());
    I::rackExpandedFlag (e) = false;

    EXPECT_TRUE (I::refreshDockTabButtons (e));
    EXPECT_TRUE (anyVisible());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (slots[i].getToggleState(), i == 2);
        EXPECT_EQ (slots[i].getButtonText(), juce::String (i + 1));
    }
    // The tooltip counts macros and slots from 1: macro index 1 and button 0 become "Macro 2" and
    // "slot 1".
    EXPECT_EQ (slots[0].getTooltip(), "Edit Macro 2 target slot 1.");
    EXPECT_EQ (slots[2].findColour (juce::TextButton::buttonColourId), juce::Colour (0x6BBE90FF));
    EXPECT_EQ (slots[0].findColour (juce::TextButton::buttonColourId), juce::Colour (0xFF151F2B));
    EXPECT_EQ (slots[2].findColour (juce::TextButton::textColourOffId), juce::Colour (0xFFF6FBFF));
    EXPECT_EQ (slots[1].findColour (juce::TextButton::buttonOnColourId), juce::Colour (0x85BE90FF));

    // The current tab is the lit one.
    I::dockTab (e) = 3;
    I::refreshDockTabButtons (e);
    // Only a difference between the lit and an unlit tab is asked for, so the tab colours may
    // change without breaking this.
    EXPECT_NE (I::dock (e).rangeTabButton.findColour (juce::TextButton::buttonColourId),
               I::dock (e).sourceTabButton.findColour (juce::TextButton::buttonColourId));
}

TEST (DockViews, RefreshersAtRestRepaintNothing)
{
    OpenDock d;
    auto& e = d.editor();
    // One route from an LFO, one from a macro and a synced LFO give the refreshers something to
    // show, so they aren't quiet merely because everything is empty.
    ASSERT_TRUE (d.host.setRoute (1, lfo1, cutoff, 0.35f, 2));
    ASSERT_TRUE (d.host.setRoute (2, macro2, resonance, 0.5f, 0));
    d.host.setPlainValue ("lfoSync", 1.0f);

    const auto refreshAll = [&e]
    {
        I::refreshDockTabButtons (e);
        I::refreshModulationInspector (e);
        I::refreshActiveRoutesSummary (e);
        I::refreshSourceUsageSummary (e);
        I::refreshMacroTargetRows (e);
        I::syncLfoShapeAndSyncControls (e);
    };

    for (const auto page : { matrixPage, macrosPage })
    {
        d.showPage (page);
        if (page == macrosPage)
            I::showMacroTargetInDock (e, 1, 0);
        // The first pass may repaint, as it brings the controls up to date with the page; counting
        // starts after it.
        refreshAll();
        PaintCounter overDock (I::modMapWorkspace (e));
        // A refresher that repaints does so on every try; one stray repaint from elsewhere on a
        // loaded machine (seen under the sanitizers) does not come back on the next try.
        int extraPaints = 0;
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            const auto dockPaints = overDock.settledPaints();
            for (int tick = 0; tick < 3; ++tick)
                refreshAll();
            // Holds the paints of the latest attempt only, so 1 then 0 passes, while 1, 1, 1
            // fails.
            extraPaints = overDock.settledPaints() - dockPaints;
            if (extraPaints == 0)
                break;
        }
        EXPECT_EQ (extraPaints, 0) << page;
    }
}
