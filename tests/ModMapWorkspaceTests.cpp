// The Mod Map workspace laid out in the real editor: the dock over the modulators rack, the
// MATRIX column following its selected row, the MACROS slot buttons, the trigger editor's
// compact form, the texts the layout writes, and that laying it out writes no parameter.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/BindingTesting.h"
#include "support/EditorPages.h"
#include "support/EditorTestSupport.h"
#include "support/ParameterAccess.h"
#include "support/RectanglePrinting.h"
#include "support/RectangleShorthand.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/kelo/ModulationNameTables.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Rect = juce::Rectangle<int>;

namespace
{
using tavo::test::r;

using tavo::test::showPage;

using tavo::test::setPlain;

// Nothing selected, nothing listed: the state the tests start from.
void clearDock (Editor& editor)
{
    // The accessors return references, so these lines write the editor's own state. Nothing is
    // laid out on purpose here: callers follow with showPage or resized() before they look at
    // bounds.
    I::dockSourceIndex (editor) = -1;
    I::dockDestinations (editor).clear();
    I::dockSelectedDestination (editor) = -1;
    I::dockSelectedRoute (editor) = -1;
    I::dockTab (editor) = 0;
    I::dockInfoText (editor).clear();
    I::dock (editor).editedTriggerIndex = -1;
    // The MATRIX panel keeps a row selection of its own, which the MATRIX page copies into the
    // dock when laid out. Left alone, it would bring a route back after the dock fields were
    // cleared.
    I::matrixPage (editor).matrixPanel.selectRoute (-1);
}

// The dock open over the rack at the smallest window.
void openDockOnModulators (Editor& editor)
{
    // The size comes first and showPage last, since the tests read bounds right after this helper
    // without another resized().
    editor.setSize (1200, 800);
    clearDock (editor);
    I::destinationDockOpen (editor) = true;
    showPage (editor, Editor::modulatorsPageIndex);
}

// Hidden here means invisible and without bounds, so a component left at its old place fails even
// when it isn't visible.
void expectHidden (juce::Component& c, const char* what)
{
    EXPECT_FALSE (c.isVisible()) << what;
    EXPECT_TRUE (c.getBounds().isEmpty()) << what << " " << c.getBounds().toString();
}
} // namespace

TEST (ModMapWorkspace, DockWithNothingSelectedListsItsDestinationsUnderTheHeader)
{
    OpenEditor open;
    auto& editor = open.editor();
    openDockOnModulators (editor);
    auto& d = I::dock (editor);

    // These bounds place the workspace in its parent. The rectangles that follow are relative to
    // the workspace and match those computed for a 413 x 470 input in the layout tests.
    EXPECT_EQ (I::modMapWorkspace (editor).getBounds(), r (764, 194, 413, 470));
    EXPECT_TRUE (d.dockCloseButton.isVisible());
    EXPECT_EQ (d.dockCloseButton.getBounds(), r (371, 8, 30, 28));
    EXPECT_EQ (d.dockHeaderLabels[0].getText(), "Mod Map");
    EXPECT_EQ (d.dockHeaderLabels[0].getBounds(), r (10, 40, 118, 28));
    EXPECT_EQ (d.dockHeaderLabels[1].getBounds(), r (134, 40, 99, 28));
    EXPECT_TRUE (d.destinationGroupBox.isVisible());
    EXPECT_EQ (d.destinationGroupBox.getBounds(), r (239, 40, 104, 28));
    EXPECT_EQ (d.addDestinationButton.getBounds(), r (349, 40, 54, 28));
    EXPECT_TRUE (d.destinationViewport.isVisible());
    EXPECT_EQ (d.destinationViewport.getBounds(), r (10, 75, 393, 385));
    expectHidden (d.routeCard, "route card");
    expectHidden (d.controlInfoBox, "route info");
    expectHidden (d.destinationInfoBox, "destination info");

    // Closing the dock hides the close button with the workspace.
    I::destinationDockOpen (editor) = false;
    // Writing the flag moves nothing by itself; the layout has to run again before the close
    // button is hidden.
    editor.resized();
    expectHidden (d.dockCloseButton, "close");
}

TEST (ModMapWorkspace, SelectedDestinationFillsTheDockWithTheRouteCard)
{
    OpenEditor open;
    auto& editor = open.editor();
    openDockOnModulators (editor);
    // Both the list and the selection are set: 4 is Cutoff, and the selected destination is what
    // brings up the card.
    I::dockDestinations (editor) = { 4 };
    I::dockSelectedDestination (editor) = 4;
    editor.resized();
    auto& d = I::dock (editor);

    EXPECT_TRUE (d.routeCard.isVisible());
    EXPECT_EQ (d.routeCard.getBounds(), r (10, 40, 393, 420));
    EXPECT_EQ (d.tabLabels[0].getBounds(), r (10, 9, 373, 17));
    EXPECT_EQ (d.tabLabels[1].getBounds(), r (10, 28, 373, 13));
    // The buttons are listed in tab order so that their index matches both the expected rectangles
    // and the dockTab values.
    juce::TextButton* tabs[] { &d.sourceTabButton, &d.destTabButton, &d.curveTabButton, &d.rangeTabButton, &d.infoTabButton };
    const Rect expected[] { r (10, 49, 77, 30), r (94, 49, 66, 30), r (167, 49, 71, 30), r (245, 49, 71, 30), r (323, 49, 60, 30) };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (tabs[i]->getBounds(), expected[i]) << tabs[i]->getButtonText();
    EXPECT_EQ (d.routeViewport.getBounds(), r (10, 88, 373, 323));
    EXPECT_EQ (d.routeContent.getWidth(), 363);
    // The header isn't hidden in the dock but squeezed to zero height at the card's bottom edge,
    // 40 + 420 = 460.
    EXPECT_EQ (d.dockHeaderLabels[0].getBounds(), r (10, 460, 118, 0));

    // CURVE: the three knobs under the curve box, the tip and "Clear Route" under them. The card
    // knobs follow the first macro knob, 120 x 88 at this size, so they are 82 px (the layout
    // tests place the 88-px knobs of an unsized macro row).
    I::dockTab (editor) = 2;
    editor.resized();
    EXPECT_EQ (d.fieldBoxes[4].getBounds(), r (0, 19, 363, 24));
    // Slider 0 is Value, 1 Amount, 2 Slew, 3 the curve amount, 4 Min and 5 Max. An 82-px knob
    // shares its centre with the 88-px one: the top moves from 90 to 93 and the height from 112 to
    // 106.
    EXPECT_EQ (d.fieldSliders[1].getBounds(), r (16, 93, 82, 106));
    EXPECT_EQ (d.fieldSliders[2].getBounds(), r (140, 93, 82, 106));
    EXPECT_EQ (d.fieldSliders[3].getBounds(), r (264, 93, 82, 106));
    EXPECT_EQ (d.fieldLabels[12].getBounds(), r (0, 295, 259, 22));
    EXPECT_EQ (d.clearRouteButton.getBounds(), r (267, 295, 96, 22));

    // DEST without route controls (a route to "None", nothing listed): the long page, the mode
    // rows right under the destination.
    setPlain (open.processor(), "modDst1", 0.0f);
    I::dockDestinations (editor).clear();
    I::dockSelectedDestination (editor) = -1;
    // Routes count from 1, so this is the route whose destination parameter was just set to
    // "None". The selected route keeps the card open while no destination is selected.
    I::dockSelectedRoute (editor) = 1;
    I::dockTab (editor) = 1;
    editor.resized();
    for (auto& s : d.fieldSliders)
        EXPECT_FALSE (s.isVisible());
    EXPECT_FALSE (d.destinationInfoBox.isVisible());
    EXPECT_EQ (d.routeContent.getHeight(), 760);
    // Label 4 belongs to the mode row and box 5 to the depth mode row. They sit where the layout
    // tests put them when the route controls are hidden.
    EXPECT_EQ (d.fieldLabels[4].getBounds(), r (0, 52, 363, 16));
    EXPECT_EQ (d.fieldBoxes[5].getBounds(), r (0, 125, 363, 24));
    EXPECT_EQ (d.clearRouteButton.getY(), 732);

    // DEST with every route control the inspector shows for a listed Cutoff.
    I::dockDestinations (editor) = { 4 };
    I::dockSelectedDestination (editor) = 4;
    I::dockSelectedRoute (editor) = -1;
    editor.resized();
    EXPECT_TRUE (d.destinationInfoBox.isVisible());
    // These knobs are 74 px, just as with an 88-px card knob, so on this page the rows' own limit
    // decides and the smaller 82-px card knob changes nothing.
    EXPECT_EQ (d.fieldSliders[1].getBounds(), r (50, 72, 74, 98));
    EXPECT_EQ (d.fieldSliders[2].getBounds(), r (238, 72, 74, 98));
    EXPECT_EQ (d.fieldLabels[6].getBounds(), r (0, 230, 363, 16));
    EXPECT_EQ (d.fieldSliders[4].getBounds(), r (50, 310, 74, 98));
    EXPECT_EQ (d.fieldSliders[5].getBounds(), r (238, 310, 74, 98));
    EXPECT_EQ (d.fieldSliders[0].getBounds(), r (149, 434, 64, 88));
    EXPECT_EQ (d.destinationInfoBox.getBounds(), r (0, 528, 363, 132));

    // RANGE, then INFO with only the route info text.
    I::dockTab (editor) = 3;
    editor.resized();
    // Centred in the 176-px column, (176 - 82) / 2 = 47; the right one starts at 186 + 47 = 233.
    EXPECT_EQ (d.fieldSliders[4].getBounds(), r (47, 35, 82, 106));
    EXPECT_EQ (d.fieldSliders[5].getBounds(), r (233, 35, 82, 106));

    I::dockTab (editor) = 4;
    editor.resized();
    EXPECT_TRUE (d.controlInfoBox.isVisible());
    EXPECT_EQ (d.controlInfoBox.getBounds(), r (0, 0, 363, 323));
    for (auto& s : d.fieldSliders)
        expectHidden (s, "knob");
    expectHidden (d.clearRouteButton, "Clear Route");
    expectHidden (d.destinationInfoBox, "destination info");
}

TEST (ModMapWorkspace, CountsTheListedTargetsAndAdoptsTheFirst)
{
    OpenEditor open;
    auto& editor = open.editor();
    openDockOnModulators (editor);
    auto& d = I::dock (editor);

    // The last case lists 5 before 1, so adopting 5 shows that the first entry is taken and not
    // the lowest. An empty list leaves -1, and a single target drops the plural.
    const struct { std::vector<int> listed; const char* text; int adopted; } cases[] {
        { {}, "0 visible targets", -1 }, { { 7 }, "1 visible target", 7 }, { { 5, 1, 2, 3, 4 }, "5 visible targets", 5 },
    };
    for (const auto& c : cases)
    {
        I::dockDestinations (editor) = c.listed;
        // Reset in each round because the layout writes the adopted destination back; otherwise
        // the next case would find one already selected.
        I::dockSelectedDestination (editor) = -1;
        editor.resized();
        EXPECT_EQ (d.dockHeaderLabels[1].getText(), c.text);
        EXPECT_EQ (I::dockSelectedDestination (editor), c.adopted);
        EXPECT_EQ (d.routeCard.isVisible(), c.adopted > 0);
    }
}

TEST (ModMapWorkspace, SourceViewTitlesTheMapWithTheSource)
{
    OpenEditor open;
    auto& editor = open.editor();
    openDockOnModulators (editor);
    // A dock source turns the workspace into the source view. This is what keeps destination 4
    // from being adopted, unlike in the previous test, though the card is still shown.
    I::dockSourceIndex (editor) = 2;
    I::dockDestinations (editor) = { 4, 5 };
    editor.resized();

    // A source without a destination or route keeps the list's first entry unadopted.
    EXPECT_EQ (I::dock (editor).dockHeaderLabels[0].getText(), "Mod Map: Source");
    EXPECT_EQ (I::dockSelectedDestination (editor), -1);
    EXPECT_TRUE (I::dock (editor).routeCard.isVisible());
}

TEST (ModMapWorkspace, MatrixColumnFollowsTheSelectedRow)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);
    clearDock (editor);
    auto& d = I::dock (editor);

    // No row: the card over the list, no group filter in the narrow rest. The dock lists its own
    // six destinations, as in a new editor.
    I::dockDestinations (editor) = { 4, 5, 6, 1, 2, 3 };
    I::dockSelectedDestination (editor) = 4;
    showPage (editor, Editor::matrixPageIndex);
    // The width and height are the ones the layout tests use as input for the side column, so the
    // rectangles below can be compared with theirs.
    EXPECT_EQ (I::modMapWorkspace (editor).getBounds().getWidth(), 357);
    EXPECT_EQ (I::modMapWorkspace (editor).getBounds().getHeight(), 522);
    EXPECT_EQ (d.routeCard.getBounds(), r (10, 10, 337, 312));
    EXPECT_EQ (d.dockHeaderLabels[0].getBounds(), r (10, 331, 112, 28));
    EXPECT_EQ (d.dockHeaderLabels[1].getBounds(), r (128, 331, 159, 28));
    expectHidden (d.destinationGroupBox, "group filter");
    EXPECT_EQ (d.addDestinationButton.getBounds(), r (293, 331, 54, 28));
    EXPECT_EQ (d.destinationViewport.getBounds(), r (10, 366, 337, 146));

    // Row 3 whose destination is "None", with no dock destination: Cutoff (4) is chosen.
    I::dockSelectedDestination (editor) = -1;
    // The panel counts rows from 0 and the parameters count routes from 1, so row 3 is route 4 and
    // "modDst4" is its destination.
    setPlain (open.processor(), "modDst4", 0.0f);
    I::matrixPage (editor).matrixPanel.selectRoute (3);
    editor.resized();
    EXPECT_EQ (I::dockSelectedRoute (editor), 4);
    // With neither the row nor the dock naming a destination, the layout falls back to 4 and
    // writes it into the dock, so the card has something to show.
    EXPECT_EQ (I::dockSelectedDestination (editor), 4);
    EXPECT_EQ (d.routeCard.getBounds(), r (10, 10, 337, 502));
    const int xs[] { 10, 81, 143, 210, 277 };
    juce::TextButton* tabs[] { &d.sourceTabButton, &d.destTabButton, &d.curveTabButton, &d.rangeTabButton, &d.infoTabButton };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (tabs[i]->getX(), xs[i]) << tabs[i]->getButtonText();
    // In the dock the header shrinks to zero height, but here it has to be hidden outright,
    // together with the list's viewport and content.
    for (auto* c : std::initializer_list<juce::Component*> { &d.dockHeaderLabels[0], &d.dockHeaderLabels[1], &d.destinationGroupBox,
                                                             &d.addDestinationButton, &d.destinationViewport, &d.destinationContent })
        expectHidden (*c, "header or list");

    // The row's own destination becomes the only listed one.
    setPlain (open.processor(), "modDst4", 9.0f);
    editor.resized();
    EXPECT_EQ (I::dockSelectedDestination (editor), 9);
    EXPECT_EQ (I::dockDestinations (editor), std::vector<int> { 9 });

    // A "None" row keeps a destination already chosen.
    setPlain (open.processor(), "modDst4", 0.0f);
    editor.resized();
    // The fallback to Cutoff applies just when nothing is selected; here 9 is left from the step
    // before and must survive the "None" row.
    EXPECT_EQ (I::dockSelectedDestination (editor), 9);

    // Another page does not follow the row.
    I::dockSelectedRoute (editor) = -1;
    showPage (editor, Editor::macrosPageIndex);
    EXPECT_EQ (I::dockSelectedRoute (editor), -1);
}

TEST (ModMapWorkspace, MacroSourceShowsTheSlotButtonsAboveTheTabs)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);
    clearDock (editor);
    // Source 9 is one of the macros, which is what brings up the slot row; source 2 below is not.
    I::dockSourceIndex (editor) = 9;
    showPage (editor, Editor::macrosPageIndex);
    auto& d = I::dock (editor);

    EXPECT_EQ (d.routeCard.getWidth(), 337);
    const int xs[] { 10, 91, 172, 253 };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE (d.macroSlotButtons[i].isVisible());
        EXPECT_EQ (d.macroSlotButtons[i].getBounds(), r (xs[i], 49, 74, 26));
    }
    EXPECT_EQ (d.sourceTabButton.getY(), 82);
    EXPECT_EQ (d.infoTabButton.getY(), 82);

    // Not a macro: no slot buttons.
    I::dockSourceIndex (editor) = 2;
    editor.resized();
    for (auto& b : d.macroSlotButtons)
        expectHidden (b, "slot button");
    // Without the slot row the tabs go back from y 82 to y 49, which shows that the second layout
    // doesn't keep the earlier offset.
    EXPECT_EQ (d.sourceTabButton.getY(), 49);
}

TEST (ModMapWorkspace, TriggerEditorIsCompactInSourceViewOnly)
{
    OpenEditor open;
    auto& editor = open.editor();
    openDockOnModulators (editor);
    auto& d = I::dock (editor);
    // The source view needs a source and the editor needs a trigger to edit. With both set and no
    // route chosen, the compact form is used.
    I::dockSourceIndex (editor) = 32;
    d.editedTriggerIndex = 0;
    editor.resized();

    EXPECT_TRUE (I::dockTriggerCompact (editor));
    EXPECT_EQ (d.triggerViewport.getBounds(), r (0, 43, 363, 246));
    EXPECT_EQ (d.triggerLabels[0].getBounds(), r (1, 0, 350, 18));
    EXPECT_EQ (d.triggerRangeDisplay.getBounds(), r (1, 24, 350, 158));
    EXPECT_EQ (d.triggerLabels[2].getBounds(), r (1, 190, 350, 16));
    EXPECT_EQ (d.triggerBoxes[0].getBounds(), r (1, 209, 350, 25));
    // The content is as high as its viewport, 246 px, so the compact editor has nothing to scroll.
    EXPECT_EQ (d.triggerContent.getBounds(), r (0, 0, 352, 246));
    expectHidden (d.triggerBoxes[2], "Output box");

    // With a route chosen the full editor shows, here for Pulse with its Hold row.
    d.triggerBoxes[2].addItemList (tavo::ui::triggerModeNames, 1);
    // Item ids start at 1, so id 2 is mode 1, Pulse. The change is made without a notification, so
    // no listener of the box reacts to it; the layout picks up the selection in resized().
    d.triggerBoxes[2].setSelectedId (2, juce::dontSendNotification);
    // Route 3 gets the dock's source, 32, before it is selected, so that the route and the trigger
    // being edited belong together when the layout runs.
    setPlain (open.processor(), "modSrc3", 32.0f);
    I::dockSelectedRoute (editor) = 3;
    editor.resized();
    EXPECT_EQ (I::dockSelectedRoute (editor), 3);
    EXPECT_FALSE (I::dockTriggerCompact (editor));
    EXPECT_EQ (d.triggerContent.getHeight(), 544);
    // The y and height equal those of the 307-px page in the layout tests; only the width follows
    // the page, 363 - 11 - 2 = 350.
    EXPECT_EQ (d.triggerSliders[3].getBounds(), r (1, 511, 350, 24));
    expectHidden (d.triggerSliders[4], "Attack");
}

TEST (ModMapWorkspace, InfoPageShowsTheTextLeftForIt)
{
    OpenEditor open;
    auto& editor = open.editor();
    openDockOnModulators (editor);
    auto& d = I::dock (editor);
    // Nothing is selected in the dock, so the route card can't come from a destination. The text
    // left here, with the INFO tab chosen, is enough to show it.
    I::dockInfoText (editor) = "LFO1 Rate: how fast the first LFO moves.";
    I::dockTab (editor) = 4;
    editor.resized();

    EXPECT_TRUE (d.routeCard.isVisible());
    EXPECT_TRUE (d.controlInfoBox.isVisible());
    EXPECT_EQ (d.controlInfoBox.getText(), I::dockInfoText (editor));
    // The caret must be at the start, so that a long text is shown from its beginning.
    EXPECT_EQ (d.controlInfoBox.getCaretPosition(), 0);
}

TEST (ModMapWorkspace, CardKnobsFollowTheFirstMacroKnob)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& d = I::dock (editor);

    // The RANGE page leaves the knobs room enough that the card knob size alone decides them.
    for (const auto size : { juce::Point<int> (1200, 800), juce::Point<int> (1700, 1100), juce::Point<int> (2250, 1500) })
    {
        editor.setSize (size.x, size.y);
        // clearDock resets the selection and the tab, so both are set again after it in each
        // round, and showPage comes last to lay them out.
        clearDock (editor);
        I::destinationDockOpen (editor) = true;
        I::dockSelectedDestination (editor) = 4;
        I::dockTab (editor) = 3;
        showPage (editor, Editor::modulatorsPageIndex);

        const auto first = I::macroKnobRow (editor).getSlot (kelo::ui::MacroKnobRowComponent::cutoffSlot).knob.getBounds();
        // An unsized macro knob would make the layout use 88 px while the formula below gives 82,
        // so the comparison would mean nothing.
        ASSERT_FALSE (first.isEmpty()) << size.toString();
        // The same rule as in the layout tests: at 1200 x 800 the 120 x 88 knob gives min (88 -
        // 22, 120) = 66, raised to 82.
        const auto expected = juce::jlimit (82, 104, juce::jmin (first.getHeight() - 22, first.getWidth()));
        EXPECT_EQ (d.fieldSliders[4].getWidth(), expected) << size.toString() << " first knob " << first.toString();
        EXPECT_EQ (d.fieldSliders[5].getHeight(), expected + 24) << size.toString();
    }
}

TEST (ModMapWorkspace, InfoPageExplainsTheFocusedFieldWithTheRoute)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);
    clearDock (editor);
    auto& d = I::dock (editor);
    setPlain (open.processor(), "modSrc1", 1.0f);
    setPlain (open.processor(), "modDst1", 4.0f);
    I::dockDestinations (editor) = { 4 };
    I::dockSelectedDestination (editor) = 4;
    I::dockTab (editor) = 4;
    // The text stops after "CURVE " because the curve's name follows, and this test doesn't fix
    // which one it is.
    const juce::String currentRoute ("\n\nCurrent route:\nR1  SRC LFO1  VIA None  CURVE ");

    // A field with help explains it above the route; a key without help leaves Cutoff's own
    // readout, which still ends with the route.
    struct Case
    {
        int page;
        const char* key;
        const char* start;
    };
    const Case cases[] {
        { Editor::matrixPageIndex, "curveTab", "CURVE tab: shape the route response, amount, smoothing, and curve intensity." },
        { Editor::matrixPageIndex, "clearRoute", "Clear Route removes the focused matrix lane so it no longer contributes modulation." },
        { Editor::matrixPageIndex, "Min", "Cutoff" },
        { Editor::macrosPageIndex, "curveTab", "CURVE tab: shape the route response, amount, smoothing, and curve intensity." },
    };
    for (const auto& c : cases)
    {
        // Set anew in each round, since laying out a page can change the selected route, as the
        // MATRIX test above shows.
        I::dockSelectedRoute (editor) = 1;
        I::focusedRouteFieldKey (editor) = c.key;
        showPage (editor, c.page);
        EXPECT_TRUE (d.controlInfoBox.isVisible()) << c.key;
        const auto text = d.controlInfoBox.getText();
        EXPECT_TRUE (text.startsWith (c.start)) << c.page << " " << c.key << "\n" << text;
        EXPECT_TRUE (text.contains (currentRoute)) << c.page << " " << c.key << "\n" << text;
        // Where the field has help, the route must follow it directly. Cutoff's readout has more
        // text in between, so for it the start and the route are checked separately.
        if (juce::String (c.start) != "Cutoff")
        {
            EXPECT_TRUE (text.startsWith (juce::String (c.start) + currentRoute)) << text;
        }
    }
}

TEST (ModMapWorkspace, LfoRateIsReadFromTheDestinationBox)
{
    OpenEditor open;
    auto& editor = open.editor();
    openDockOnModulators (editor);
    auto& d = I::dock (editor);
    I::dockTab (editor) = 1;

    // The inspector puts the selected destination in the destination box; the page reads it there.
    const auto lfo2 = kelo::ui::modulationDestinationNames.indexOf ("LFO2 Rate");
    // indexOf gives -1 for a missing name and 0 is "None", so a renamed destination stops the test
    // here instead of running the cases with a wrong number.
    ASSERT_GT (lfo2, 0);
    const struct { int destination; int pageHeight; } cases[] { { lfo2, 850 }, { 4, 760 }, { 192, 760 } };
    for (const auto& c : cases)
    {
        I::dockDestinations (editor) = { c.destination };
        I::dockSelectedDestination (editor) = c.destination;
        I::dockSelectedRoute (editor) = -1;
        editor.resized();
        // Box ids are one above the destination number, because a JUCE combo box keeps id 0 for
        // "nothing selected". The check also proves that the box was filled before the page height
        // was chosen.
        EXPECT_EQ (d.fieldBoxes[2].getSelectedId(), c.destination + 1);
        EXPECT_EQ (d.routeContent.getHeight(), c.pageHeight) << c.destination;
    }
}

namespace
{
using tavo::test::NotificationCounter;
} // namespace

TEST (ModMapWorkspace, LayingOutTheWorkspaceWritesNoParameterAndNoState)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& processor = open.processor();
    // This write has to come before the listeners and the state copy, or it would itself count as
    // a change.
    setPlain (processor, "modDst2", 7.0f);

    NotificationCounter counter;
    for (auto* parameter : processor.getParameters())
        parameter->addListener (&counter);
    // A ValueTree is a reference to shared data, so a plain assignment would follow later changes
    // and always compare equal. createCopy makes a separate tree to compare with.
    const auto stateBefore = processor.getParameterState().state.createCopy();

    for (const auto width : { 1200, 1650, 2250 })
    {
        // The heights are 800, 1100 and 1500. With three pages, five tabs and two row choices this
        // makes 90 passes.
        editor.setSize (width, width * 2 / 3);
        for (const auto page : { Editor::modulatorsPageIndex, Editor::matrixPageIndex, Editor::macrosPageIndex })
            for (int tab = 0; tab <= 4; ++tab)
                for (const auto row : { -1, 1 })
                {
                    clearDock (editor);
                    I::destinationDockOpen (editor) = true;
                    I::dockSourceIndex (editor) = 9;
                    I::dockTab (editor) = tab;
                    I::dock (editor).editedTriggerIndex = 2;
                    // This must follow clearDock, which deselects the row. Row 1 is route 2, whose
                    // destination was set to 7, so the MATRIX passes go through the code that
                    // copies a row into the dock.
                    I::matrixPage (editor).matrixPanel.selectRoute (row);
                    showPage (editor, page);
                }
    }

    // The counter is declared after the editor's owner and is destroyed before it, so the
    // parameters must let go of it first or they would hold pointers to a dead listener.
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (&counter);
    // Both counts matter: a gesture can begin and end without changing a value, and a host would
    // still see it.
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (counter.gestures, 0);
    EXPECT_TRUE (processor.getParameterState().state.isEquivalentTo (stateBefore));
}
