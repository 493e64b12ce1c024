// The route editor's inspector: the view it picks from the dock state, the widgets each view
// shows per tab, and what it writes into the real editor's dock without touching a parameter.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/EditorPages.h"
#include "support/EditorTestSupport.h"
#include "support/ModulationIndices.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/layout/ModMapLayout.h"
#include "ui/editor/modulation/ModulationDockView.h"
#include "ui/editor/modulation/RouteCells.h"

using namespace tavo::ui;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Layout = tavo::layout::ModMapLayout;

namespace
{
using tavo::test::sources::lfo1, tavo::test::sources::lfo2, tavo::test::sources::macro1, tavo::test::sources::macro2, tavo::test::sources::trigger1;
// A destination number, like the names taken from the support header below. Combo boxes show such
// a number as an id one higher.
constexpr int morphX = 1;
using tavo::test::destinations::cutoff, tavo::test::destinations::resonance, tavo::test::destinations::drive, tavo::test::destinations::lfo1Rate;
using tavo::test::modulatorsPage, tavo::test::matrixPage, tavo::test::macrosPage;

// A processor without an editor, for checking the view decision on its own. The member host is
// built before the constructor body runs, although it is declared last, so the reset acts on a
// finished processor.
struct Routes
{
    Routes() { tavo::test::resetToLayoutDefaults (host.processor()); }
    RouteCells cells() { return RouteCells { host.processor().getParameterPointerTables() }; }
    tavo::test::OfflineHost host;
};

// Packs the dock state that decideInspectorView reads. Source, destination and route use -1 for
// none. The list is kept by address, so the caller's vector must live as long as the result;
// taking it by non-const reference stops a temporary from being passed. The expanded layout is
// left at its default for the caller to set.
InspectorInputs inputs (int page, int source, std::vector<int>& list, int destination, int route, bool info = false)
{
    InspectorInputs in;
    in.page = page;
    in.dockSource = source;
    in.destinations = &list;
    in.selectedDestination = destination;
    in.selectedRoute = route;
    in.hasControlInfo = info;
    return in;
}

void showDockViewPage (Editor& editor, int page)
{
    I::selectPage (editor, page);
    // Runs a layout pass, which ends by running the inspector on whatever dock state is there at
    // that moment.
    editor.resized();
}

// Puts the dock on one destination and route of a page, with nothing else left over.
void focusDock (Editor& editor, int page, int source, int destination, int route, int tab)
{
    // The page change comes first because its layout pass runs the inspector, and the inspector
    // can rewrite the selected route and the tab. State written before it could be lost.
    showDockViewPage (editor, page);
    // Info text left from an earlier step would win over the selection on MODULATORS and move the
    // dock to the INFO tab.
    I::dockInfoText (editor).clear();
    I::dockInfoTitle (editor).clear();
    I::focusedRouteFieldKey (editor).clear();
    I::dockSourceIndex (editor) = source;
    // The list holds just the wanted destination, so the selection counts as listed and is not
    // replaced by the first entry. Passing -1 gives a list with one entry of -1, not an empty one.
    I::dockDestinations (editor) = { destination };
    I::dockSelectedDestination (editor) = destination;
    I::dockSelectedRoute (editor) = route;
    I::dockTab (editor) = tab;
    // Brings the widgets in line with the state written above and may correct that state, for
    // example by filling in a route passed as -1.
    I::refreshModulationInspector (editor);
}
} // namespace

TEST (ModulationInspector, TheViewFollowsTheDockState)
{
    Routes r;
    // The table's inputs point at these two vectors, so both must be declared before it and stay
    // alive through the loop.
    std::vector<int> list { cutoff, resonance };
    std::vector<int> empty;
    const struct
    {
        const char* what;
        InspectorInputs in;
        bool expanded;
        InspectorView view;
        int destination;
    } cases[] {
        { "control info on MODULATORS wins over a selection", inputs (modulatorsPage, lfo1, list, cutoff, 3, true), false,
          InspectorView::controlInfo, cutoff },
        { "control info counts only on MODULATORS", inputs (matrixPage, -1, list, cutoff, -1, true), false, InspectorView::route, cutoff },
        { "nor in the expanded layout", inputs (modulatorsPage, -1, list, cutoff, -1, true), true, InspectorView::route, cutoff },
        { "a destination no longer listed gives way to the first", inputs (matrixPage, -1, list, drive, -1), false, InspectorView::route,
          cutoff },
        { "an empty list selects nothing", inputs (modulatorsPage, lfo1, empty, drive, -1), false, InspectorView::hidden, -1 },
        { "a selected route alone is edited", inputs (matrixPage, -1, empty, -1, 7), false, InspectorView::route, -1 },
        { "a source with nothing selected", inputs (modulatorsPage, lfo2, list, -1, -1), false, InspectorView::sourceOverview, -1 },
        { "a macro on MACROS", inputs (macrosPage, macro2, list, -1, -1), false, InspectorView::sourceOverview, -1 },
        { "no source view on MATRIX", inputs (matrixPage, lfo2, list, -1, -1), false, InspectorView::hidden, -1 },
    };
    // Copied by value because the loop writes the layout flag into the inputs, while the table
    // itself is const.
    for (auto c : cases)
    {
        c.in.expandedLayout = c.expanded;
        const auto d = decideInspectorView (c.in, r.cells());
        EXPECT_EQ (d.view, c.view) << c.what;
        // The decision returns the destination it settled on, which can differ from the one passed
        // in: drive is not in the list of cutoff and resonance, so cutoff comes back, and with an
        // empty list the result is -1.
        EXPECT_EQ (d.selectedDestination, c.destination) << c.what;
    }
}

TEST (ModulationInspector, TheRouteShownMustFitTheDestinationAndTheSource)
{
    Routes r;
    // Cutoff has two routes, 7 from LFO2 and 9 from LFO1. With source -1 both fit, so route 3,
    // which goes to resonance, gives way to 7, the lower number. With LFO1 in the dock 7 no longer
    // fits and 9 is taken. Selecting 9 without a source shows that a fitting choice is kept
    // although 7 comes first.
    ASSERT_TRUE (r.host.setRoute (3, lfo1, resonance, 0.5f, 2));
    ASSERT_TRUE (r.host.setRoute (7, lfo2, cutoff, 0.3f, 2));
    ASSERT_TRUE (r.host.setRoute (9, lfo1, cutoff, 0.2f, 2));
    std::vector<int> list { cutoff, resonance };

    const struct
    {
        const char* what;
        InspectorInputs in;
        int route;
    } cases[] {
        { "a route to another destination is dropped", inputs (matrixPage, -1, list, cutoff, 3), 7 },
        { "a route to the destination stays", inputs (matrixPage, -1, list, cutoff, 9), 9 },
        { "a route from another source than the dock's is dropped", inputs (modulatorsPage, lfo1, list, cutoff, 7), 9 },
        { "no route selected: the destination's route", inputs (matrixPage, -1, list, resonance, -1), 3 },
        { "no route of the dock's source", inputs (modulatorsPage, macro2, list, cutoff, -1), -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (decideInspectorView (c.in, r.cells()).route, c.route) << c.what;
}

TEST (ModulationInspector, EachTabShowsItsOwnFields)
{
    // Builds an expected set through pointers to members: it starts from a default InspectorFields
    // and turns on the ones listed, so a row need name just what its tab shows.
    const auto fields = [] (std::initializer_list<bool InspectorFields::*> on)
    {
        InspectorFields f;
        for (auto member : on)
            f.*member = true;
        return f;
    };
    using F = InspectorFields;
    // The first argument is the tab: 0 source, 1 destination, 2 curve, 3 range, 4 info. The second
    // is a trigger index, or -1 for a source that is no trigger; on the source tab it swaps the
    // via for the trigger editor. The fourth adds the rate target on the destination tab. The INFO
    // row passes both a trigger and a rate to show that neither adds a field there.
    const struct
    {
        const char* what;
        InspectorFields actual, expected;
    } cases[] {
        { "source", routeViewFields (0, -1, true, false, true), fields ({ &F::source, &F::via, &F::routeLine }) },
        { "source with a trigger", routeViewFields (0, 2, true, false, true), fields ({ &F::source, &F::triggerEditor, &F::routeLine }) },
        { "destination chosen, direct value", routeViewFields (1, -1, true, false, true),
          fields ({ &F::destination, &F::value, &F::destinationInfo, &F::mode, &F::depthMode, &F::amount, &F::slew, &F::range,
                    &F::routeLine }) },
        { "destination chosen, LFO rate", routeViewFields (1, 0, true, true, true),
          fields ({ &F::destination, &F::value, &F::destinationInfo, &F::mode, &F::depthMode, &F::rateTarget, &F::amount, &F::slew,
                    &F::range, &F::routeLine }) },
        { "no destination chosen", routeViewFields (1, -1, false, false, false), fields ({ &F::destination, &F::mode, &F::depthMode, &F::routeLine }) },
        { "curve", routeViewFields (2, 1, true, false, true),
          fields ({ &F::curve, &F::curveAmount, &F::amount, &F::slew, &F::routeLine }) },
        { "range", routeViewFields (3, -1, true, false, true), fields ({ &F::range, &F::routeLine }) },
        { "info", routeViewFields (4, 1, true, true, true), fields ({ &F::controlInfo }) },
        { "overview source", sourceOverviewFields (0, -1), fields ({ &F::source, &F::via, &F::routeLine }) },
        { "overview source with a trigger", sourceOverviewFields (0, 5), fields ({ &F::source, &F::triggerEditor, &F::routeLine }) },
        { "overview destination", sourceOverviewFields (1, 5), fields ({ &F::destination, &F::mode, &F::depthMode, &F::routeLine }) },
        { "overview curve", sourceOverviewFields (2, -1), fields ({ &F::curve, &F::curveAmount, &F::amount, &F::slew, &F::routeLine }) },
        { "overview range", sourceOverviewFields (3, -1), fields ({ &F::range, &F::routeLine }) },
        { "overview info", sourceOverviewFields (4, -1), fields ({ &F::controlInfo }) },
        { "control info", controlInfoFields(), fields ({ &F::controlInfo }) },
    };
    // The comparison sits inside EXPECT_TRUE, so a failure gives the row's name but not the field
    // that differs.
    for (const auto& c : cases)
        EXPECT_TRUE (c.actual == c.expected) << c.what;
}

TEST (ModulationInspector, TheRouteViewFillsTitlesFieldsAndTheRouteLine)
{
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    // The last argument is the route's mode, and 2 is bipolar, which the destination info text
    // below has to mention.
    ASSERT_TRUE (host.setRoute (1, lfo1, cutoff, 0.35f, 2));
    ASSERT_TRUE (host.setRoute (2, lfo2, morphX, 0.5f, 0));
    ASSERT_TRUE (host.setRoute (3, macro1, lfo1Rate, 0.4f, 0));
    // The position is the share of F2: 0.25 must read as F1 75% and F2 25% in the route line.
    host.setPlainValue ("morph", 0.25f);
    host.setPlainValue ("morphCount", 0.0f);
    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& d = I::dock (editor);
    // Setting up routes and opening the editor may notify the host. Clearing here makes the check
    // at the end count just what the dock work sends.
    host.notifications().clear();

    focusDock (editor, modulatorsPage, -1, cutoff, -1, 1);
    // The dock was focused with route -1. The refresh looked up the route to cutoff and wrote its
    // number back into the editor's state.
    EXPECT_EQ (I::dockSelectedRoute (editor), 1);
    EXPECT_EQ (d.tabLabels[0].getText(), "Cutoff");
    EXPECT_EQ (d.tabLabels[1].getText(), "Route #1  |  SRC LFO1");
    // JUCE keeps combo box id 0 for no selection, so items carry their index plus one.
    EXPECT_EQ (d.fieldBoxes[Layout::sourceBox].getSelectedId(), lfo1 + 1);
    EXPECT_EQ (d.fieldBoxes[Layout::destinationBox].getSelectedId(), cutoff + 1);
    EXPECT_NEAR (d.fieldSliders[Layout::amountKnob].getValue(), 0.35, 1.0e-4);
    // The route line has no field constant of its own: it is the label at index numFieldLabels,
    // one past the field labels, so the array needs that extra entry.
    const auto line = d.fieldLabels[Layout::numFieldLabels].getText();
    EXPECT_TRUE (line.startsWith ("R1  SRC LFO1  VIA None  CURVE ")) << line;
    EXPECT_TRUE (line.contains ("  SLEW 0.0ms  MIN ")) << line;
    EXPECT_EQ (d.fieldLabels[Layout::amountLabel].getText(), "Cutoff Amt");
    EXPECT_TRUE (d.destinationInfoBox.getText().contains ("Route #1 active: LFO1 moves bipolar")) << d.destinationInfoBox.getText();
    EXPECT_TRUE (d.clearRouteButton.isEnabled());

    // The DEST tab shows the destination's fields, the rate target only for an LFO rate.
    EXPECT_TRUE (d.fieldSliders[Layout::amountKnob].isVisible());
    EXPECT_TRUE (d.destinationInfoBox.isVisible());
    EXPECT_FALSE (d.fieldBoxes[Layout::sourceBox].isVisible());
    EXPECT_FALSE (d.targetDivisionSlider.isVisible());
    EXPECT_FALSE (d.targetDivisionBox.isVisible());

    // Morph X puts its position in front of the route line.
    focusDock (editor, modulatorsPage, -1, morphX, -1, 2);
    EXPECT_TRUE (d.fieldLabels[Layout::numFieldLabels].getText().startsWith (
        "Current Morph X: F1 75% / F2 25%. Amount sets how far this route moves it. R2  SRC LFO2"))
        << d.fieldLabels[Layout::numFieldLabels].getText();
    EXPECT_EQ (d.fieldLabels[Layout::amountLabel].getText(), "Morph X Amt");
    EXPECT_TRUE (d.fieldSliders[Layout::curveAmountKnob].isVisible());
    EXPECT_FALSE (d.fieldBoxes[Layout::destinationBox].isVisible());

    // An LFO rate shows its tempo-division target group inside the card.
    I::destinationDockOpen (editor) = true;
    focusDock (editor, modulatorsPage, -1, lfo1Rate, -1, 1);
    // The widgets have different types, so they are cast to their common base to let the list
    // deduce a single element type.
    for (juce::Component* c : { (juce::Component*) &d.targetSyncToggle, (juce::Component*) &d.targetDivisionSlider,
                                (juce::Component*) &d.destinationValueLabel })
    {
        EXPECT_TRUE (c->isVisible());
        // Bounds are relative to the parent, so a non-empty rectangle alone would not prove that
        // the widget sits inside the card.
        EXPECT_EQ (c->getParentComponent(), &d.routeContent);
        EXPECT_FALSE (c->getBounds().isEmpty());
    }

    EXPECT_TRUE (host.notifications().events.empty());
}

// The fields a tab shows are known only once the inspector has run, at the end of the layout
// pass; that same pass must still place them where a second pass would.
TEST (ModulationInspector, OneLayoutPassPlacesTheFieldsATabChangeShows)
{
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    ASSERT_TRUE (host.setRoute (1, lfo1, cutoff, 0.35f, 2));
    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& d = I::dock (editor);

    for (const auto page : { modulatorsPage, matrixPage })
    {
        I::destinationDockOpen (editor) = true;
        // Starts on the source tab, where the amount knob is hidden, so the change to the
        // destination tab below really brings in new fields.
        focusDock (editor, page, -1, cutoff, -1, 0);
        ASSERT_FALSE (d.fieldSliders[Layout::amountKnob].isVisible());

        // The tab is set without a refresh on purpose. The single layout pass that follows has to
        // find out which fields are shown and place them as well.
        I::dockTab (editor) = 1;
        editor.resized();
        const juce::Component* fields[] { &d.fieldSliders[Layout::amountKnob], &d.fieldSliders[Layout::minKnob],
                                          &d.fieldBoxes[Layout::modeBox], &d.destinationInfoBox };
        std::vector<juce::Rectangle<int>> once;
        for (auto* c : fields)
        {
            EXPECT_TRUE (c->isVisible()) << "page " << page;
            EXPECT_FALSE (c->getBounds().isEmpty()) << "page " << page;
            once.push_back (c->getBounds());
        }
        // Entries follow the order of fields: 0 is the amount knob and 2 the mode box. Non-empty
        // bounds would not reveal two fields placed on top of each other.
        EXPECT_FALSE (once[0].intersects (once[2])) << "page " << page;

        editor.resized();
        for (size_t i = 0; i < once.size(); ++i)
            EXPECT_EQ (fields[i]->getBounds(), once[i]) << "page " << page << " field " << i;
    }
}

TEST (ModulationInspector, MacroAndControlInfoViewsNameWhatTheyShow)
{
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& d = I::dock (editor);
    host.notifications().clear();

    // Both numbers count from zero while the title counts from one: macro index 1 and slot 2 read
    // as Macro 2 Target 3. They are set before focusDock, whose refresh builds that title.
    I::lastMacroIndex (editor) = 1;
    I::lastMacroTargetSlot (editor) = 2;
    focusDock (editor, macrosPage, macro2, resonance, -1, 1);
    EXPECT_EQ (d.tabLabels[0].getText(), "Resonance");
    EXPECT_EQ (d.tabLabels[1].getText(), "Macro 2 Target 3 | No route mapped yet");
    EXPECT_FALSE (d.clearRouteButton.isEnabled());
    // Without a route the box still shows the source the dock stands on, and it is locked to that
    // macro.
    EXPECT_EQ (d.fieldBoxes[Layout::sourceBox].getSelectedId(), macro2 + 1);
    EXPECT_FALSE (d.fieldBoxes[Layout::sourceBox].isEnabled());

    // A modulator control's info wins on MODULATORS and takes the INFO tab.
    focusDock (editor, modulatorsPage, -1, cutoff, -1, 1);
    // focusDock clears the info title and text, so they are written after it and need a refresh of
    // their own.
    I::dockInfoTitle (editor) = "LFO1 Rate";
    I::dockInfoText (editor) = "How fast LFO1 runs.";
    I::refreshModulationInspector (editor);
    // The dock was focused on tab 1; the refresh itself moved it to the INFO tab.
    EXPECT_EQ (I::dockTab (editor), 4);
    EXPECT_EQ (d.tabLabels[0].getText(), "LFO1 Rate");
    EXPECT_EQ (d.tabLabels[1].getText(), "Control Info | Parameters, ranges, and use cases");
    EXPECT_EQ (d.controlInfoBox.getText(), "How fast LFO1 runs.");
    EXPECT_TRUE (d.controlInfoBox.isVisible());
    EXPECT_FALSE (d.clearRouteButton.isVisible());
    EXPECT_FALSE (d.fieldSliders[Layout::amountKnob].isVisible());

    // A source overview fills the fields with the source and defaults.
    I::dockInfoText (editor).clear();
    focusDock (editor, modulatorsPage, lfo2, -1, -1, 0);
    // focusDock left a list holding -1. It is emptied and the inspector run again, so that the
    // view rests on the source alone.
    I::dockDestinations (editor) = {};
    I::refreshModulationInspector (editor);
    EXPECT_EQ (d.tabLabels[0].getText(), "LFO2");
    EXPECT_EQ (d.tabLabels[1].getText(), "Source Overview | Drag to destination or matrix to route");
    EXPECT_EQ (d.fieldBoxes[Layout::sourceBox].getSelectedId(), lfo2 + 1);
    EXPECT_TRUE (d.fieldBoxes[Layout::viaBox].isVisible());

    EXPECT_TRUE (host.notifications().events.empty());
}

// JUCE sliders and combo boxes notify their listeners by default even when set from code. A
// refresh that fills them that way could send the route's own values back as edits.
TEST (ModulationInspector, ARefreshWithTheDockCallbacksInstalledSendsNothingToTheHost)
{
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    ASSERT_TRUE (host.setRoute (4, trigger1, drive, -0.4f, 1));
    host.setPlainValue ("modVia4", (float) lfo2);
    host.setPlainValue ("modCurve4", 3.0f);
    host.setPlainValue ("modMin4", 0.2f);
    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& d = I::dock (editor);
    // Taken after the editor has opened, so anything that opening changes is part of the reference
    // state.
    const auto before = host.saveState();
    host.notifications().clear();

    // Runs through all five tabs, switching between drive with route 4 and cutoff with no route
    // chosen, so successive refreshes have a different selection to show.
    for (int tab = 0; tab < 5; ++tab)
    {
        focusDock (editor, modulatorsPage, -1, drive, 4, tab);
        focusDock (editor, matrixPage, -1, cutoff, -1, tab);
    }
    // The loop ends on cutoff, so the dock is put back on route 4 before its values are read.
    focusDock (editor, modulatorsPage, -1, drive, 4, 0);
    // Curve and minimum are not among the source tab's fields, yet the refresh fills them too.
    // Curve value 3 appears as id 4.
    EXPECT_EQ (d.fieldBoxes[Layout::curveBox].getSelectedId(), 4);
    EXPECT_NEAR (d.fieldSliders[Layout::minKnob].getValue(), 0.2, 1.0e-4);
    // For a trigger source the label is named after the trigger, where the LFO route to cutoff
    // reads Cutoff Amt.
    EXPECT_EQ (d.fieldLabels[Layout::amountLabel].getText(), "Trigger Move");
    EXPECT_FALSE (d.fieldBoxes[Layout::viaBox].isVisible());   // a trigger source hides the via

    EXPECT_TRUE (host.notifications().events.empty());
    // Comparing the whole saved state also catches a changed value that sent no notification.
    EXPECT_EQ (host.saveState(), before);
}
