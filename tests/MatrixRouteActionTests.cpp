// The matrix panel's route actions, the details panels' "Add to Matrix" and the slot strip's view
// actions in the real editor.
#include <gtest/gtest.h>

#include "support/BindingTesting.h"
#include "support/EditorPages.h"
#include "support/EditorTestSupport.h"
#include "support/ModulationIndices.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/kelo/ModulationNameTables.h"

using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using tavo::test::plain;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
using tavo::test::sources::env1Source;

using tavo::test::destinations::destinationNamed;

using tavo::test::showPage;

using tavo::test::click;

// The editor is declared after the host and so is destroyed first, while the processor it refers
// to still exists. Tests set parameters on the host before calling open(), so the editor starts
// from them.
struct RouteActionEditorOnHost
{
    RouteActionEditorOnHost()
    {
        host.prepare (48000.0, 512);
        tavo::test::resetToLayoutDefaults (host.processor());
    }
    Editor& open()
    {
        opened = std::make_unique<OpenEditor> (host.processor());
        // Opening the editor may itself notify the host. Clearing the record here means that a
        // test sees just the events of its own actions.
        host.notifications().clear();
        return opened->editor();
    }
    TAVOAudioProcessor& processor() { return host.processor(); }

    OfflineHost host;
    std::unique_ptr<OpenEditor> opened;
};
} // namespace

// Parameter names number routes from 1 and the panel's rows from 0, so modOrder4 and modOrder5
// belong to rows 3 and 4.
TEST (MatrixRouteActions, OrderButtonsSwapTheTwoRoutesOrdersInTwoGestures)
{
    RouteActionEditorOnHost h;
    h.host.setPlainValue ("modOrder4", 7.0f);
    h.host.setPlainValue ("modOrder5", 2.0f);
    auto& editor = h.open();
    showPage (editor, Editor::matrixPageIndex);
    auto& panel = I::matrixPanel (editor);

    // Moving row 3 down swaps its order value with that of row 4: 7 and 2 become 2 and 7. The rows
    // themselves do not move, so the selection goes to index 4, where the moved order now is.
    click (panel.rows[3]->moveDownButton);
    EXPECT_FLOAT_EQ (plain (h.processor(), "modOrder4"), 2.0f);
    EXPECT_FLOAT_EQ (plain (h.processor(), "modOrder5"), 7.0f);
    EXPECT_EQ (panel.getSelectedRoute(), 4);

    const auto index4 = tavo::test::parameterOf (h.processor(), "modOrder4").getParameterIndex();
    const auto index5 = tavo::test::parameterOf (h.processor(), "modOrder5").getParameterIndex();
    // Only kind and parameter index are kept, which is enough to compare the order of events; the
    // values were checked above.
    std::vector<std::pair<Kind, int>> seen;
    for (const auto& e : h.host.notifications().events)
        seen.emplace_back (e.kind, e.parameterIndex);
    // The first parameter's gesture is closed before the second one opens. Nested gestures or a
    // value sent outside its gesture would give a different list.
    const std::vector<std::pair<Kind, int>> expected { { Kind::gestureBegin, index4 }, { Kind::valueChanged, index4 },
                                                       { Kind::gestureEnd, index4 },   { Kind::gestureBegin, index5 },
                                                       { Kind::valueChanged, index5 }, { Kind::gestureEnd, index5 } };
    EXPECT_EQ (seen, expected) << tavo::test::describe (h.host.notifications().events, h.processor());

    // The ends of the list stay where they are.
    h.host.notifications().clear();
    // The first route has no neighbour above and the last none below. The host must see no event
    // at all, not even an empty gesture.
    click (panel.rows[0]->moveUpButton);
    click (panel.rows[47]->moveDownButton);
    EXPECT_TRUE (h.host.notifications().events.empty());
}

TEST (MatrixRouteActions, SelectingARowShowsItInTheDock)
{
    RouteActionEditorOnHost h;
    // Three numberings meet here: setRoute() counts from 1, the panel from 0 and the dock from 1
    // again. Route 6 is therefore row 5, and the dock must report 6.
    ASSERT_TRUE (h.host.setRoute (6, env1Source, destinationNamed ("Cutoff"), 0.4f, 0));
    auto& editor = h.open();
    showPage (editor, Editor::matrixPageIndex);
    auto& panel = I::matrixPanel (editor);
    panel.rows[5]->onSelectRequest (5);
    EXPECT_EQ (panel.getSelectedRoute(), 5);
    EXPECT_EQ (I::dockSelectedRoute (editor), 6);
}

TEST (MatrixRouteActions, ClearingARouteResetsIt)
{
    RouteActionEditorOnHost h;
    ASSERT_TRUE (h.host.setRoute (2, env1Source, destinationNamed ("Cutoff"), 0.4f, 0));
    auto& editor = h.open();
    showPage (editor, Editor::matrixPageIndex);
    auto& panel = I::matrixPanel (editor);
    // Index 1 is route 2, the one set up above. The results are read from the processor's
    // parameters, so the clear has to get from the panel through the editor to the plugin state,
    // not just reset the row.
    panel.selectRoute (1);
    click (panel.clearRouteButton);
    EXPECT_FLOAT_EQ (plain (h.processor(), "modOn2"), 0.0f);
    EXPECT_FLOAT_EQ (plain (h.processor(), "modSrc2"), 0.0f);
    EXPECT_FLOAT_EQ (plain (h.processor(), "modAmount2"), 0.0f);
}

TEST (MatrixRouteActions, StagesFocusTheirFieldAndOpenTheirSourceCards)
{
    RouteActionEditorOnHost h;
    // The two routes differ in destination: the first targets a parameter of LFO 2, the second the
    // cutoff. That gives the destination stage one route with a card to show and one without.
    ASSERT_TRUE (h.host.setRoute (1, env1Source, destinationNamed ("LFO2 Depth"), 0.4f, 0));
    ASSERT_TRUE (h.host.setRoute (2, env1Source, destinationNamed ("Cutoff"), 0.4f, 0));
    auto& editor = h.open();
    showPage (editor, Editor::matrixPageIndex);
    auto& panel = I::matrixPanel (editor);
    auto& cards = I::modulatorsPanel (editor);

    // Focus: picking stage 4 of the selected route focuses its amount; stages outside 0..7 do nothing.
    panel.selectRoute (1);
    // The selected index 1 and stage 4 together give the control id "modAmount2", with the route
    // number counted from 1 again.
    panel.selectStage (4);
    EXPECT_EQ (I::focusedControlId (editor), "modAmount2");
    EXPECT_EQ (I::dockTab (editor), 2);
    for (const auto stage : { 8, -1 })
    {
        // A made-up focus is set before each call, so an unwanted change shows even if the call
        // were to focus a field that had been focused before.
        I::setFocusedControl (editor, "kept", "kept");
        panel.onFocusRouteField (1, stage);
        EXPECT_EQ (I::focusedControlId (editor), "kept");
    }

    // Reveal: the destination stage of an LFO 2 route shows LFO 2's card on MODULATORS.
    int lfo2Card = -1;
    // Takes the first card whose source number is 2, the card for LFO 2. The index is not assumed,
    // because the order of the cards is not part of this test.
    for (int i = 0; i < cards.cards.size(); ++i)
        if (cards.cards[i]->sourceId == 2 && lfo2Card < 0)
            lfo2Card = i;
    ASSERT_GE (lfo2Card, 0);
    // The card is hidden first, so finding it shown afterwards proves that the call revealed it.
    cards.cardShown[(size_t) lfo2Card] = false;
    EXPECT_TRUE (panel.onRevealRouteSource (0, 7));
    EXPECT_TRUE (cards.cardShown[(size_t) lfo2Card]);
    EXPECT_EQ (editor.getCurrentPage(), Editor::modulatorsPageIndex);

    // The successful call has switched to MODULATORS. Going back first lets the refused calls
    // below show that they leave the page alone.
    showPage (editor, Editor::matrixPageIndex);
    EXPECT_FALSE (panel.onRevealRouteSource (1, 7));   // Cutoff belongs to no LFO
    EXPECT_FALSE (panel.onRevealRouteSource (1, 1));   // no via
    EXPECT_FALSE (panel.onRevealRouteSource (1, 4));
    // 48 is one past the last route index, so it must be refused before any route is looked up.
    EXPECT_FALSE (panel.onRevealRouteSource (48, 0));
    EXPECT_EQ (editor.getCurrentPage(), Editor::matrixPageIndex);
    EXPECT_TRUE (panel.onRevealRouteSource (1, 0));   // ENV1's card
    EXPECT_EQ (editor.getCurrentPage(), Editor::modulatorsPageIndex);
}

TEST (MatrixRouteActions, AddToMatrixCreatesAnLfo1RouteAndShowsTheMatrixPane)
{
    // Both details panels offer the same button and must give the same result. Each round gets its
    // own host, because the first click takes route 1 and a second on the same host would no
    // longer find it free.
    for (const auto inRack : { true, false })
    {
        SCOPED_TRACE (inRack ? "rack's details panel" : "matrix page's details panel");
        RouteActionEditorOnHost h;
        auto& editor = h.open();   // on PERFORM, where the cutoff knob is
        auto& details = inRack ? I::rackInspector (editor) : I::matrixInspector (editor);
        // The button works on the focused control, so the focus has to be set before the click;
        // here it decides the destination.
        I::setFocusedControl (editor, "Cutoff", "cutoff");
        ASSERT_TRUE (details.onAddToMatrix != nullptr);
        click (details.addToMatrixButton);

        EXPECT_FLOAT_EQ (plain (h.processor(), "modOn1"), 1.0f);
        EXPECT_FLOAT_EQ (plain (h.processor(), "modSrc1"), 1.0f);
        // The new route lands in the first slot, with source 1, LFO1, switched on. Its amount of
        // 0.15 is what dropping LFO3 on an empty destination gives in the row tests.
        EXPECT_FLOAT_EQ (plain (h.processor(), "modDst1"), (float) destinationNamed ("Cutoff"));
        EXPECT_NEAR (plain (h.processor(), "modAmount1"), 0.15f, 1e-5);
        EXPECT_EQ (I::inlineEdit (editor).inlineRouteNumber, 1);
        EXPECT_TRUE (I::modRack (editor).matrixPaneShown);
    }
}

TEST (MatrixRouteActions, OpenModulatorsLeavesTheExpandedView)
{
    RouteActionEditorOnHost h;
    auto& editor = h.open();
    showPage (editor, Editor::matrixPageIndex);
    auto& rack = I::modRack (editor);
    // The flag is written directly, so resized() is needed to apply the expanded layout. The two
    // assertions confirm that the view really is expanded with an overlay open; otherwise the
    // checks after the call could pass with nothing done.
    I::rackExpandedFlag (editor) = true;
    editor.resized();
    rack.showOverlay (1);
    ASSERT_TRUE (I::appliedExpandedLayout (editor));
    ASSERT_TRUE (I::popupOverlay (editor).isVisible());

    auto& strip = I::filterMorphPage (editor).slotStrip;
    ASSERT_TRUE (strip.onOpenModulators != nullptr);
    strip.onOpenModulators();

    // One callback has to undo several things: the flag, the applied layout, the overlay and its
    // close button. It must also switch the page and return the rack to its first tab.
    EXPECT_FALSE (I::rackExpanded (editor));
    EXPECT_FALSE (I::appliedExpandedLayout (editor));
    EXPECT_FALSE (I::popupOverlay (editor).isVisible());
    EXPECT_FALSE (I::routeEditorCloseButton (editor).isVisible());
    EXPECT_EQ (editor.getCurrentPage(), Editor::modulatorsPageIndex);
    EXPECT_FALSE (rack.matrixPaneShown);
    EXPECT_EQ (rack.rackTabs.getCurrentTabIndex(), 0);
}

TEST (MatrixRouteActions, TheSlotStripsDockTabRelaysOutTheEditor)
{
    RouteActionEditorOnHost h;
    auto& editor = h.open();
    auto& topBar = I::topBar (editor);
    const auto laidOut = topBar.getBounds();
    // The bar is moved to bounds that no layout would give it. Only a full layout pass started by
    // the callback can put it back where it was.
    topBar.setBounds (3, 3, 7, 7);
    auto& strip = I::filterMorphPage (editor).slotStrip;
    ASSERT_TRUE (strip.onDockTabChanged != nullptr);
    strip.onDockTabChanged (kelo::ui::SlotStripComponent::DockTab::modulators);
    EXPECT_EQ (topBar.getBounds(), laidOut);
}
