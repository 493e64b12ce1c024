// The destination dock in the real editor: the rows and the picker, the focused control, the
// route editor's widgets and value texts, and its field changes written as a user makes them.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/BindingTesting.h"
#include "support/EditorPages.h"
#include "support/EditorTestSupport.h"
#include "support/ModulationIndices.h"
#include "support/ParameterAccess.h"
#include "support/RectanglePrinting.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/layout/ModMapLayout.h"
#include "ui/editor/modulation/ModDestinationRows.h"
#include "ui/editor/modulation/RouteEditorDock.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/kelo/ModulationNameTables.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Layout = tavo::layout::ModMapLayout;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
using tavo::test::sources::lfo1, tavo::test::sources::env1, tavo::test::sources::macro2;

using tavo::test::destinations::destinationNamed;
// Looked up by name and zero-based; the matching item id in the boxes is one higher.
int cutoffIndex() { return destinationNamed ("Cutoff"); }

using tavo::test::showPage;

using tavo::test::plain;

using tavo::test::setPlain;

// Writes a route straight into its parameters, past the dock and its commit. Just these four
// fields are set; mode, curve and range stay as they were, so tests reset to the defaults first
// where that matters.
void setDockRoute (TAVOAudioProcessor& p, int n, int source, int destination, float amount)
{
    const auto number = juce::String (n);
    setPlain (p, "modOn" + number, 1.0f);
    setPlain (p, "modSrc" + number, (float) source);
    setPlain (p, "modDst" + number, (float) destination);
    setPlain (p, "modAmount" + number, amount);
}

// Reads the texts of the row components, not the dock's list. The two can differ for a while,
// because a rebuild asked for during a row's click is put off until the click returns.
std::vector<juce::String> rowNames (Editor& editor)
{
    std::vector<juce::String> names;
    for (auto& row : I::dock (editor).destinationRows)
        names.push_back (row->nameButton.getButtonText());
    return names;
}

// Every item of a combo box with the section heading it stands under.
struct ComboItem
{
    juce::String text, heading;
    // The index in the name table plus 1, so "None" at index 0 has id 1.
    int id;
};

// Walks the menu in order and remembers the last section header, which becomes the heading of the
// items after it. Items before the first header get an empty heading. Entries with id 0, such as
// separators, are left out.
std::vector<ComboItem> comboItems (juce::ComboBox& box)
{
    std::vector<ComboItem> items;
    juce::String heading;
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            heading = item.text;
        else if (item.itemID != 0)
            items.push_back ({ item.text, heading, item.itemID });
    }
    return items;
}

// The dock with the given list and nothing else selected: open over the rack on MODULATORS,
// or as the MATRIX page's column, where the list stands under the route card.
void openDock (Editor& editor, std::vector<int> destinations, int page = Editor::modulatorsPageIndex)
{
    // Throughout this setup -1 means no selection. The panel's own route is cleared too, so a
    // selection left there cannot stand beside the dock's empty one.
    I::matrixPage (editor).matrixPanel.selectRoute (-1);
    I::destinationDockOpen (editor) = true;
    I::dockSourceIndex (editor) = -1;
    I::dockInfoText (editor).clear();
    I::dockDestinations (editor) = std::move (destinations);
    I::dockSelectedDestination (editor) = -1;
    I::dockSelectedRoute (editor) = -1;
    I::dockTab (editor) = 0;
    // The page is shown once the list and selection are in place, and the rows are then rebuilt
    // explicitly, so a test finds them matching the list without waiting for a message.
    showPage (editor, page);
    I::rebuildModDestinationRows (editor);
}

// A component's centre in its window, where the window's clicks are given.
juce::Point<float> centreInWindow (juce::Component& c)
{
    // Converts from the component's own coordinates, where its centre is half its width and
    // height, through its parents to the top-level component.
    return c.getTopLevelComponent()->getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
}
} // namespace

TEST (RouteEditorDock, NewEditorListsTheSixDefaultsAndThePickerOffersTheRest)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& d = I::dock (editor);

    const std::vector<juce::String> defaults { "Cutoff", "Resonance", "Drive", "Morph X", "Morph Y", "Morph Z" };
    EXPECT_EQ (rowNames (editor), defaults);
    // A fresh editor selects the first entry of its list, Cutoff, although no route leads there
    // yet.
    EXPECT_EQ (I::dockSelectedDestination (editor), cutoffIndex());
    EXPECT_EQ (I::dockSelectedRoute (editor), -1);
    EXPECT_EQ (I::dockTab (editor), 0);

    // The picker is the complement of the list: none of the six defaults may be among its items,
    // and each id minus 1 must lead back to the item's own name.
    const auto offered = comboItems (d.destinationGroupBox);
    for (const auto& item : offered)
    {
        EXPECT_EQ (std::find (defaults.begin(), defaults.end(), item.text), defaults.end()) << item.text;
        EXPECT_FALSE (item.text.startsWith ("Time/Pitch")) << item.text;
        EXPECT_EQ (item.text, kelo::ui::modulationDestinationNames[item.id - 1]);
    }
    EXPECT_EQ (offered.front().heading, "LFO");
    EXPECT_TRUE (d.destinationGroupBox.isEnabled());
    EXPECT_TRUE (d.addDestinationButton.isEnabled());

    // Every grouped destination listed: the picker has nothing left to offer.
    auto& listed = I::dockDestinations (editor);
    // Adds what the picker offered to the six defaults already listed, turning each item id back
    // into an index.
    for (const auto& item : offered)
        listed.push_back (item.id - 1);
    // Rows and picker are rebuilt by separate calls, and both depend on the list just changed.
    I::rebuildModDestinationRows (editor);
    I::rebuildModDestinationFilter (editor);
    // The single item left is a placeholder text, which is why the count is 1 and not 0; the box
    // and the add button are disabled with it.
    EXPECT_EQ (d.destinationGroupBox.getNumItems(), 1);
    EXPECT_EQ (d.destinationGroupBox.getText(), "All mapped");
    EXPECT_FALSE (d.destinationGroupBox.isEnabled());
    EXPECT_FALSE (d.addDestinationButton.isEnabled());
}

TEST (RouteEditorDock, RowsFillTheListWidthAndStackEvery46Pixels)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& d = I::dock (editor);

    struct Case
    {
        int viewportWidth, rowWidth;
    };
    d.destinationViewport.setVisible (true);
    // A 300 pixel viewport gives rows of 290, ten less, the thickness of its scroll bar. At 100
    // the same sum would give 90, so the row stays at its minimum of 120 and is wider than the
    // viewport.
    for (const auto c : { Case { 100, 120 }, Case { 300, 290 } })
    {
        d.destinationViewport.setSize (c.viewportWidth, 200);
        I::dockDestinations (editor) = { 4, 5, 0, 6, 193 };   // entries outside 1..192 get no row
        I::rebuildModDestinationRows (editor);
        // Two of the five entries, 0 and 193, fall outside the range, which leaves 4, 5 and 6. The
        // size is asserted because the loop below indexes the rows.
        ASSERT_EQ (d.destinationRows.size(), 3u);
        // Rows are 38 high and start 46 apart, at 0, 46 and 92, which leaves gaps of 8. The
        // content height of 138 is 3 times 46, so the last row has its gap as well.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ (d.destinationRows[i]->getBounds(), juce::Rectangle<int> (0, 46 * (int) i, c.rowWidth, 38));
        EXPECT_EQ (d.destinationContent.getBounds(), juce::Rectangle<int> (0, 0, c.rowWidth, 138));
    }

    I::dockDestinations (editor).clear();
    I::rebuildModDestinationRows (editor);
    EXPECT_TRUE (d.destinationRows.empty());
    // An empty list keeps a content height of 2 and not 0.
    EXPECT_EQ (d.destinationContent.getHeight(), 2);
}

TEST (RouteEditorDock, RowButtonsTakeTheirShareOfTheRow)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> name, remove;
    };
    // In 120 pixels the remove button takes 40 at the right, a gap takes 8 and the name gets the
    // remaining 72. In 30 pixels the remove button takes the whole width and the name shrinks to
    // 0, not to a negative width. The remove button also stands one pixel in from the top and the
    // bottom.
    const Case cases[] { { 120, { 0, 0, 72, 38 }, { 80, 1, 40, 36 } }, { 30, { 0, 0, 0, 38 }, { 0, 1, 30, 36 } } };
    for (const auto& c : cases)
    {
        tavo::ui::ModDestinationRow row (4);
        row.setSize (c.width, 38);
        EXPECT_EQ (row.nameButton.getBounds(), c.name) << c.width;
        EXPECT_EQ (row.removeButton.getBounds(), c.remove) << c.width;
    }
}

TEST (RouteEditorDock, RowsCarryTheirTextsColoursAndTooltips)
{
    OpenEditor open;
    auto& editor = open.editor();
    // The first row of a new editor is Cutoff, so its name can be expected in the tooltip.
    auto& row = *I::dock (editor).destinationRows.front();
    EXPECT_EQ (row.destinationIndex, cutoffIndex());
    EXPECT_EQ (row.removeButton.getButtonText(), "x");
    EXPECT_EQ (row.removeButton.getTooltip(), "Remove destination from this dock list.");
    EXPECT_EQ (row.removeButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff2b1a28));
    EXPECT_EQ (row.nameButton.getTooltip(), "Drop a source here to assign modulation to Cutoff.");
    EXPECT_EQ (row.nameButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff234569));
    // JUCE look-and-feels draw a connected edge without rounded corners, so both ends of the name
    // button count as joined.
    EXPECT_TRUE (row.nameButton.isConnectedOnLeft() && row.nameButton.isConnectedOnRight());
}

TEST (RouteEditorDock, LayoutsWithAnUnchangedListKeepTheRowComponents)
{
    OpenEditor open;
    auto& editor = open.editor();
    openDock (editor, { 4, 5, 6 });
    // Raw addresses, kept for the comparison only and not followed. Equal lists mean that the same
    // components are still in the same order.
    std::vector<juce::Component*> before;
    for (auto& row : I::dock (editor).destinationRows)
        before.push_back (row.get());

    // The new size and the two page changes lay the editor out again while the destinations stay
    // the same.
    editor.setSize (1500, 1000);
    showPage (editor, Editor::macrosPageIndex);
    showPage (editor, Editor::modulatorsPageIndex);

    std::vector<juce::Component*> after;
    for (auto& row : I::dock (editor).destinationRows)
        after.push_back (row.get());
    EXPECT_EQ (before, after);
}

// A rebuild asked for while a row's click runs must not delete that row under it.
TEST (RouteEditorDock, ARelayoutInsideARowClickWaitsForTheClickToReturn)
{
    OpenEditor open;
    auto& editor = open.editor();
    openDock (editor, { 4, 5, 6 });
    // A reference to the dock's own vector, so the rebuild further down is seen through it.
    auto& rows = I::dock (editor).destinationRows;
    auto* clickedRow = rows.front().get();

    // Runs the lambda as a row's click would run. The list is cut to two entries and a layout is
    // forced, yet the three old rows must stand until the lambda returns.
    I::runRowCallback (editor, [&]
    {
        I::dockDestinations (editor) = { 1, 2 };
        editor.resized();
        ASSERT_FALSE (rows.empty());
        EXPECT_EQ (rows.front().get(), clickedRow);
        EXPECT_EQ (rowNames (editor).size(), 3u);
    });

    // The delayed rebuild arrives as a message, so the message loop has to run before the two new
    // rows can appear.
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return rows.size() == 2; }));
    EXPECT_EQ (rowNames (editor), (std::vector<juce::String> { "Morph X", "Morph Y" }));
}

TEST (RouteEditorDock, RemoveRunsAfterItsClickAndSelectsTheNewFirstEntry)
{
    OpenEditor open;
    auto& editor = open.editor();
    openDock (editor, { 4, 5 }, Editor::matrixPageIndex);
    // Selects the entry about to be removed, so the removal has to find a new selection: 5, the
    // entry that is first afterwards.
    I::dockSelectedDestination (editor) = 4;
    auto& rows = I::dock (editor).destinationRows;
    // The click below is a real mouse click at a place in the window, which needs the button to be
    // on screen.
    ASSERT_TRUE (rows.front()->removeButton.isShowing());

    auto& remove = rows.front()->removeButton;
    tavo::test::sendMouseClick (remove, centreInWindow (remove));
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return rows.size() == 1; }));
    EXPECT_EQ (rowNames (editor), (std::vector<juce::String> { "Resonance" }));
    EXPECT_EQ (I::dockSelectedDestination (editor), 5);

    // The row that owned the first button is gone, and the reference to that button with it, so
    // the button has to be fetched again from the remaining row.
    auto& last = rows.front()->removeButton;
    tavo::test::sendMouseClick (last, centreInWindow (last));
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return rows.empty(); }));
    // With the list empty there is no first entry to fall back on, and the selection becomes -1.
    EXPECT_EQ (I::dockSelectedDestination (editor), -1);
    EXPECT_TRUE (I::dockDestinations (editor).empty());
}

TEST (RouteEditorDock, ARemovalPostedBeforeTheEditorClosesDoesNothing)
{
    {
        // The editor lives only in this inner block. The click leaves its removal in the message
        // queue, and the block then closes the editor before the queue has run.
        OpenEditor open;
        auto& editor = open.editor();
        openDock (editor, { 4, 5 }, Editor::matrixPageIndex);
        auto& remove = I::dock (editor).destinationRows.front()->removeButton;
        tavo::test::sendMouseClick (remove, centreInWindow (remove));
        EXPECT_EQ (I::dockDestinations (editor).size(), 2u);   // not yet: the click has not returned
        EXPECT_TRUE (remove.isShowing());
    }
    // Delivers the waiting removal now that the editor is gone. It has to notice that and leave
    // the destroyed dock alone.
    tavo::test::pumpMessages (100);
}

TEST (RouteEditorDock, RowClickOnModulatorsSelectsItOnTheDestinationTab)
{
    OpenEditor open;
    auto& editor = open.editor();
    const auto lfoRate = destinationNamed ("LFO1 Rate");
    openDock (editor, { cutoffIndex(), lfoRate });
    // Starts on the info tab, so the tab checked after the click must have been set by the click.
    I::dockTab (editor) = 4;

    I::dock (editor).destinationRows[1]->nameButton.onClick();

    // The dock's own focus on an LFO destination leaves the dock where the click put it.
    EXPECT_EQ (I::dockSelectedDestination (editor), lfoRate);
    // Focusing lfoRate in the ordinary way would turn the dock to tab 4 and drop its selection. A
    // row click focuses the same control but keeps the clicked destination and ends on tab 1.
    EXPECT_EQ (I::dockTab (editor), 1);
    EXPECT_EQ (I::focusedControlId (editor), "lfoRate");
    EXPECT_EQ (I::rackInspector (editor).titleLabel.getText(), "LFO1 Rate");
    EXPECT_EQ (I::dockDestinations (editor).size(), 2u);

    // Off MODULATORS the click only leaves the info tab.
    showPage (editor, Editor::macrosPageIndex);
    // Back to the info tab for the second click. On this page the click ends on tab 0, not on tab
    // 1 as before.
    I::dockTab (editor) = 4;
    auto& first = I::dock (editor).destinationRows[0]->nameButton;
    first.onClick();
    EXPECT_EQ (I::dockSelectedDestination (editor), cutoffIndex());
    EXPECT_EQ (I::dockTab (editor), 0);
}

TEST (RouteEditorDock, AddPutsThePickedDestinationInTheList)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& d = I::dock (editor);
    openDock (editor, { cutoffIndex() });
    // The list was replaced directly, so the picker has to be rebuilt before it can offer Mix.
    I::rebuildModDestinationFilter (editor);

    const auto mix = destinationNamed ("Mix");
    // Adding selects the new entry here because no destination is selected.
    I::dockSelectedDestination (editor) = -1;
    // Choosing in the picker does not add anything; it is set silently and the button's click does
    // the work.
    d.destinationGroupBox.setSelectedId (mix + 1, juce::dontSendNotification);
    d.addDestinationButton.onClick();
    EXPECT_EQ (I::dockDestinations (editor), (std::vector<int> { cutoffIndex(), mix }));
    EXPECT_EQ (I::dockSelectedDestination (editor), mix);   // nothing was selected
    EXPECT_EQ (rowNames (editor).back(), "Mix");
    for (const auto& item : comboItems (d.destinationGroupBox))
        EXPECT_NE (item.id, mix + 1);

    // A destination already listed changes nothing.
    d.destinationGroupBox.addItem ("Mix", mix + 1);
    // The picker stopped offering Mix once it was listed, so the item is put back by hand to try
    // adding it a second time.
    d.destinationGroupBox.setSelectedId (mix + 1, juce::dontSendNotification);
    d.addDestinationButton.onClick();
    EXPECT_EQ (I::dockDestinations (editor).size(), 2u);
}

TEST (RouteEditorDock, FocusedControlFillsBothInspectorsAndMovesTheDockOnlyForModulators)
{
    OpenEditor open;
    auto& editor = open.editor();

    struct SourceCase
    {
        const char* id;
        int source;
    };
    // The number after the colon is read leniently: text behind it is ignored, as in "1|LFO1" and
    // "+3x", and a missing number counts as 0. The result is kept within 0 to 58, so 200 becomes
    // 58 and -4 becomes 0.
    for (const auto c : { SourceCase { "modsrc:1|LFO1", 1 }, SourceCase { "modsrc:", 0 }, SourceCase { "modsrc:200", 58 },
                          SourceCase { "modsrc:-4", 0 }, SourceCase { "modsrc: +3x", 3 } })
    {
        // Filled beforehand, so the empty title and text expected below show that focusing a
        // source clears them.
        I::dockInfoTitle (editor) = "old";
        I::dockInfoText (editor) = "old";
        I::setFocusedControl (editor, "Name", c.id);
        // The expected text comes from the editor's own function, so this checks which source was
        // picked and that both inspectors show it, not the wording.
        const auto expected = I::sourceInfoText (editor, c.source, "Name");
        EXPECT_EQ (I::rackInspector (editor).summaryText.getText(), expected) << c.id;
        EXPECT_EQ (I::matrixInspector (editor).summaryText.getText(), expected) << c.id;
        EXPECT_EQ (I::rackInspector (editor).parameterLabel.getText(), juce::String ("Param: ") + c.id);
        EXPECT_TRUE (I::dockInfoTitle (editor).isEmpty()) << c.id;
        EXPECT_TRUE (I::dockInfoText (editor).isEmpty()) << c.id;
    }

    struct ControlCase
    {
        const char* id;
        int page;
        bool expanded, movesDock;
    };
    // The dock moves only for a modulator's control, on the modulators page, in the normal layout.
    // The id must match as a whole: "trigThreshold" moves it, "trigThresholdX" does not. The last
    // two rows repeat lfoRate on another page and in the expanded layout, where the dock stays.
    const ControlCase controls[] {
        { "lfoRate", Editor::modulatorsPageIndex, false, true },
        { "trigThreshold", Editor::modulatorsPageIndex, false, true },
        { "env2Attack", Editor::modulatorsPageIndex, false, true },
        { "trigThresholdX", Editor::modulatorsPageIndex, false, false },
        { "modTriggerThreshold1", Editor::modulatorsPageIndex, false, false },
        { "cutoff", Editor::modulatorsPageIndex, false, false },
        { "lfoRate", Editor::macrosPageIndex, false, false },
        { "lfoRate", Editor::modulatorsPageIndex, true, false },
    };
    for (const auto& c : controls)
    {
        showPage (editor, c.page);
        I::rackExpandedFlag (editor) = c.expanded;
        // Marker values that differ from what a move leaves behind, so the checks can tell an
        // untouched dock from one that moved. A move resets source, destination and route to -1
        // and the tab to 4.
        I::dockSourceIndex (editor) = 2;
        I::dockSelectedDestination (editor) = 4;
        I::dockSelectedRoute (editor) = 7;
        I::dockTab (editor) = 1;
        I::dockInfoTitle (editor).clear();
        // The name is empty, so when the dock does move its title falls back to the control's id.
        I::setFocusedControl (editor, "", c.id);

        EXPECT_EQ (I::focusedControlId (editor), c.id);
        EXPECT_EQ (I::rackInspector (editor).summaryText.getText(), I::controlInfoText (editor, "", c.id)) << c.id;
        EXPECT_EQ (I::dockTab (editor), c.movesDock ? 4 : 1) << c.id << " page " << c.page;
        EXPECT_EQ (I::dockSourceIndex (editor), c.movesDock ? -1 : 2) << c.id;
        EXPECT_EQ (I::dockSelectedDestination (editor), c.movesDock ? -1 : 4) << c.id;
        EXPECT_EQ (I::dockSelectedRoute (editor), c.movesDock ? -1 : 7) << c.id;
        EXPECT_EQ (I::dockInfoTitle (editor), c.movesDock ? juce::String (c.id) : juce::String()) << c.id;
    }
    // The last row leaves the flag set, so it is put back before the editor closes.
    I::rackExpandedFlag (editor) = false;
}

TEST (RouteEditorDock, CombosListNoTimePitchAndGroupMovementUnderSequencers)
{
    OpenEditor open;
    auto& d = I::dock (open.editor());

    // A new editor's dock shows its selected destination, Cutoff, with no route: no source, no via.
    const std::pair<Layout::FieldBox, int> boxes[] { { Layout::sourceBox, 1 }, { Layout::viaBox, 1 },
                                                     { Layout::destinationBox, cutoffIndex() + 1 } };
    // The via box uses the same numbering as the other two: id 1 is "None", and a selected
    // destination shows its index plus 1.
    for (const auto& [box, selected] : boxes)
    {
        const auto items = comboItems (d.fieldBoxes[box]);
        ASSERT_FALSE (items.empty());
        EXPECT_EQ (items.front().text, "None");
        EXPECT_EQ (items.front().id, 1);
        EXPECT_EQ (d.fieldBoxes[box].getSelectedId(), selected);
        for (const auto& item : items)
            EXPECT_FALSE (item.text.startsWith ("Time/Pitch")) << item.text;
    }

    const auto sources = comboItems (d.fieldBoxes[Layout::sourceBox]);
    const auto movement = std::find_if (sources.begin(), sources.end(), [] (const ComboItem& i) { return i.text == "Movement"; });
    // Guards the dereferences that follow, which would be invalid if no item were called Movement.
    ASSERT_NE (movement, sources.end());
    // Movement is source 58, so its item id is 59.
    EXPECT_EQ (movement->id, 59);
    EXPECT_EQ (movement->heading, "Sequencers");
    // "None" and the 58 sources make 59 entries; 17 of them are kept out of the box, which leaves
    // 42 items.
    EXPECT_EQ (sources.size(), 1u + 58u - 17u);

    struct FixedCombo
    {
        Layout::FieldBox box;
        std::vector<juce::String> items;
        int selected;
    };
    // These lists do not depend on the destinations. The last value is the id selected in a new
    // editor, so the mode starts at "+/-" and the curve at "Linear".
    const FixedCombo fixed[] {
        { Layout::modeBox, { "+", "-", "+/-" }, 3 },
        { Layout::curveBox, { "Linear", "Exp", "Log", "S-Curve", "Rectify", "Quantize", "Clamp", "Invert" }, 1 },
        { Layout::depthModeBox, { "Depth (Norm)", "Amount (Abs)" }, 1 },
    };
    for (const auto& f : fixed)
    {
        std::vector<juce::String> texts;
        for (const auto& item : comboItems (d.fieldBoxes[f.box]))
            texts.push_back (item.text);
        EXPECT_EQ (texts, f.items);
        EXPECT_EQ (d.fieldBoxes[f.box].getSelectedId(), f.selected);
    }
}

TEST (RouteEditorDock, FieldKnobsShowTheirValuesInTheirOwnTerms)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& d = I::dock (editor);
    // Set silently, because the Value knob's text depends on the destination chosen in this box.
    d.fieldBoxes[Layout::destinationBox].setSelectedId (cutoffIndex() + 1, juce::dontSendNotification);

    struct Case
    {
        Layout::Knob knob;
        double value;
        const char* text;
    };
    // Slew keeps one decimal, so 12.34 reads 12.3. The percentages are rounded to whole numbers:
    // 0.257 gives 26%, and 0.005, exactly half a percent, goes up to 1%. A negative amount keeps
    // its sign.
    const Case cases[] {
        { Layout::slewKnob, 12.34, "12.3 ms" },
        { Layout::curveAmountKnob, 0.257, "26%" },
        { Layout::curveAmountKnob, 0.005, "1%" },
        { Layout::amountKnob, -0.25, "-25%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (d.fieldSliders[c.knob].getTextFromValue (c.value), c.text) << c.value;

    // The Value knob reads the destination parameter's own text, a choice destination the number.
    auto* cutoffParameter = open.processor().getParameterState().getParameter ("cutoff");
    // The knob runs from 0 to 1 like a normalised parameter, so 0.5 can be handed to the
    // parameter's own text function as it is. BUS1 has no such text and shows the number with
    // three decimals.
    EXPECT_EQ (d.fieldSliders[Layout::valueKnob].getTextFromValue (0.5), cutoffParameter->getText (0.5f, 64));
    d.fieldBoxes[Layout::destinationBox].setSelectedId (destinationNamed ("BUS1") + 1, juce::dontSendNotification);
    EXPECT_EQ (d.fieldSliders[Layout::valueKnob].getTextFromValue (0.25), "0.250");
    EXPECT_EQ (d.targetDivisionSlider.getTextFromValue (3.0), "1/8");

    struct Range
    {
        Layout::Knob knob;
        double minimum, maximum, value;
    };
    const Range ranges[] { { Layout::valueKnob, 0, 1, 0 }, { Layout::amountKnob, -1, 1, 0 }, { Layout::slewKnob, 0, 500, 0 },
                           { Layout::curveAmountKnob, 0, 1, 0.5 }, { Layout::minKnob, 0, 1, 0 }, { Layout::maxKnob, 0, 1, 1 } };
    for (const auto& r : ranges)
    {
        auto& slider = d.fieldSliders[r.knob];
        EXPECT_EQ (slider.getMinimum(), r.minimum);
        EXPECT_EQ (slider.getMaximum(), r.maximum);
        // The 0 in the Value knob's row only fills the field; that knob's position is not
        // compared.
        if (r.knob != Layout::valueKnob)
        {
            EXPECT_EQ (slider.getValue(), r.value);
        }
        EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (slider.getTextBoxWidth(), 82);
    }
    EXPECT_EQ (d.fieldSliders[Layout::minKnob].findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (0xffb18cff));
    // The first two hex digits are the alpha, 0xc7 or 199 of 255, so this outline is slightly
    // see-through.
    EXPECT_EQ (d.fieldSliders[Layout::maxKnob].findColour (juce::Slider::textBoxOutlineColourId), juce::Colour (0xc791f0c3));
}

TEST (RouteEditorDock, WidgetsCarryTheirCaptionsColoursAndParents)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& d = I::dock (editor);

    EXPECT_EQ (d.dockTitle.getText(), "MODULATORS");
    EXPECT_EQ (d.dockTitle.getParentComponent(), &d.routeEditorPanel);

    // The layout places the "ROUTE EDITOR" button in the strip card's coordinates: it stands
    // inside the card, not over the top bar.
    EXPECT_EQ (d.routeEditorTabButton.getParentComponent(), &d.routeEditorPanel);
    showPage (editor, Editor::modulatorsPageIndex);
    ASSERT_TRUE (d.routeEditorTabButton.isVisible());
    // getBounds is relative to the parent and getLocalBounds is the panel's own area, so the two
    // can be compared only because the panel is the button's parent, as checked above.
    EXPECT_TRUE (d.routeEditorPanel.getLocalBounds().contains (d.routeEditorTabButton.getBounds()))
        << d.routeEditorTabButton.getBounds().toString();

    // Both start as true, so the false expected from each must come from the call. With both off,
    // clicks pass through the title to what lies behind it.
    bool clicks = true, childClicks = true;
    d.dockTitle.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);
    EXPECT_EQ (d.routeEditorPanel.accentColour, juce::Colour (0xff63dfff));
    EXPECT_EQ (d.dockHeaderLabels[0].getText(), "Mod Map");
    // The builder's "Destination" / "No route mapped" are rewritten at once for the selected Cutoff.
    EXPECT_EQ (d.tabLabels[0].getText(), "Cutoff");
    EXPECT_EQ (d.tabLabels[1].getText(), "No route mapped yet");
    EXPECT_EQ (d.tabLabels[0].getParentComponent(), &d.routeCard);
    EXPECT_EQ (d.routeCard.getParentComponent(), &I::modMapWorkspace (editor));
    // A viewport scrolls only the component it was given to view, so rows put into that content
    // move with it.
    EXPECT_EQ (d.destinationViewport.getViewedComponent(), &d.destinationContent);
    EXPECT_EQ (d.routeViewport.getViewedComponent(), &d.routeContent);
    EXPECT_EQ (d.triggerViewport.getViewedComponent(), &d.triggerContent);
    EXPECT_EQ (d.destinationViewport.getScrollBarThickness(), 10);
    EXPECT_EQ (d.routeViewport.getScrollBarThickness(), 8);
    EXPECT_FALSE (d.routeViewport.isHorizontalScrollBarShown());

    struct LabelCase
    {
        int index;
        const char* text;
        juce::uint32 colour;
    };
    // The value caption names the selected destination once the dock is refreshed.
    const LabelCase labels[] { { Layout::sourceLabel, "Source", 0xffe8eef2 }, { Layout::valueLabel, "Cutoff", 0xffa6e8ff },
                               { Layout::curveAmountLabel, "Curve Amt", 0xffe8eef2 }, { Layout::minLabel, "Min", 0xffbc9dff },
                               { Layout::maxLabel, "Max", 0xff9bf1c8 } };
    for (const auto& l : labels)
    {
        EXPECT_EQ (d.fieldLabels[l.index].getText(), l.text);
        EXPECT_EQ (d.fieldLabels[l.index].findColour (juce::Label::textColourId), juce::Colour (l.colour)) << l.text;
    }
    // The builder's tip gives way to the route line's tip for a destination without a route.
    EXPECT_EQ (d.fieldLabels[Layout::numFieldLabels].getText(),
               "Tip: source is the modulator, destination is the target knob. Example: LFO1 -> Morph X +25%.");

    // The tempo-division target of LFO rate destinations.
    struct TargetLabelCase
    {
        juce::Label* label;
        const char* text;
        juce::uint32 colour;
        float height;
    };
    const TargetLabelCase targetLabels[] { { &d.rateTargetLabel, "Target Sync", 0xffe8eef2, 10.8f },
                                           { &d.targetDivisionLabel, "Target Rate", 0xffe8eef2, 10.8f },
                                           { &d.destinationValueLabel, "", 0xff94a3ae, 9.6f } };
    for (const auto& l : targetLabels)
    {
        EXPECT_EQ (l.label->getText(), l.text);
        EXPECT_EQ (l.label->findColour (juce::Label::textColourId), juce::Colour (l.colour)) << l.text;
        EXPECT_FLOAT_EQ (l.label->getFont().getHeight(), l.height) << l.text;
    }
    EXPECT_EQ (d.targetSyncToggle.getButtonText(), "On");
    EXPECT_EQ (d.targetSyncToggle.getTooltip(),
               "Use a tempo division as the route target. This does not change the LFO's own sync setting.");
    auto& divisions = d.targetDivisionBox;
    EXPECT_EQ (divisions.getNumItems(), 10);
    EXPECT_EQ (divisions.getItemText (0), "1/1");
    // Item positions count from 0 and ids from 1, so the tenth division is at position 9 with id
    // 10.
    EXPECT_EQ (divisions.getItemId (9), 10);
    EXPECT_EQ (divisions.getItemText (9), "1/16D");
    EXPECT_EQ (divisions.getSelectedId(), 3);
    // Shown when no id is selected, as for a stored value that matches none of the ten divisions.
    EXPECT_EQ (divisions.getTextWhenNothingSelected(), "Legacy");
    EXPECT_EQ (divisions.getTooltip(), "Choose the tempo division this route reaches while the source or trigger is active.");

    struct ButtonCase
    {
        juce::TextButton* button;
        juce::uint32 colour, onColour;
        const char* tooltip;
    };
    const ButtonCase buttons[] {
        { &d.routeEditorTabButton, 0xff17232e, 0xff49a5bc, "Open the route editor over the Modulate workspace." },
        { &d.dockCloseButton, 0xff17232e, 0xffbc5a63, "Close the route editor." },
        // The slot buttons take the first macro's look as soon as the dock is built.
        { &d.macroSlotButtons[2], 0xff151f2b, 0x8579dcff, "Edit Macro 1 target slot 3." },
        { &d.infoTabButton, 0xff1c2834, 0xff1c2834, nullptr },   // an inactive tab
    };
    for (const auto& b : buttons)
    {
        EXPECT_EQ (b.button->findColour (juce::TextButton::buttonColourId), juce::Colour (b.colour)) << b.button->getButtonText();
        EXPECT_EQ (b.button->findColour (juce::TextButton::buttonOnColourId), juce::Colour (b.onColour));
        // A null tooltip marks a row whose tooltip is not compared; the info tab is here for its
        // colours.
        if (b.tooltip != nullptr)
            EXPECT_EQ (b.button->getTooltip(), b.tooltip);
        // A click does not flip the button's on-state by itself, so the lit look has to be set by
        // code and cannot drift away from the dock's state.
        EXPECT_FALSE (b.button->getClickingTogglesState());
    }
    EXPECT_EQ (d.clearRouteButton.getTooltip(), "Clear current matrix route for this destination.");
    EXPECT_EQ (d.addDestinationButton.getTooltip(), "Add more matrix destinations to this drop list.");
    EXPECT_TRUE (d.destinationInfoBox.isReadOnly() && d.destinationInfoBox.isMultiLine());
    // The alpha is 0x24, or 36 of 255, so the box is only lightly tinted and the card shows
    // through.
    EXPECT_EQ (d.destinationInfoBox.findColour (juce::TextEditor::backgroundColourId), juce::Colour (0x24101822));
    EXPECT_EQ (d.controlInfoBox.findColour (juce::TextEditor::outlineColourId), juce::Colour (0xff222d36));
}

// What a user's field change writes, through the widgets' own change callbacks.
TEST (RouteEditorDock, FieldChangesWriteTheRouteAtOnce)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& processor = open.processor();
    auto& d = I::dock (editor);
    // With every route at its default, the first free one is number 1, which the checks below
    // depend on.
    tavo::test::resetToLayoutDefaults (processor);
    showPage (editor, Editor::matrixPageIndex);
    I::dockSelectedDestination (editor) = -1;
    I::dockSelectedRoute (editor) = -1;
    // Any tab but the info tab will do, because field changes made there are not committed, as the
    // end of this test shows.
    I::dockTab (editor) = 2;

    tavo::test::HostNotificationRecorder recorder;
    // Attached after the setup, so the reset and the page change are not in the record.
    processor.addListener (&recorder);

    // With nothing selected the Destination box's choice becomes the selection; without a
    // source there is nothing to write.
    d.fieldBoxes[Layout::destinationBox].setSelectedId (cutoffIndex() + 1, juce::dontSendNotification);
    d.fieldBoxes[Layout::curveBox].setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (I::dockSelectedDestination (editor), cutoffIndex());
    EXPECT_TRUE (recorder.events.empty());

    // Min above Max: both written as the minimum, and the Max knob follows.
    d.fieldSliders[Layout::maxKnob].setValue (0.4, juce::dontSendNotification);
    // The first commit with a source takes free route 1 and selects it. The range is still in
    // order here, 0 to 0.4.
    d.fieldBoxes[Layout::sourceBox].setSelectedId (lfo1 + 1, juce::sendNotificationSync);
    EXPECT_EQ (I::dockSelectedRoute (editor), 1);
    EXPECT_EQ (I::dockSelectedDestination (editor), cutoffIndex());
    EXPECT_EQ (I::focusedControlId (editor), "modSrc1");
    // The minimum of 0.7 now passes the maximum of 0.4, so the upper end is raised to 0.7 in the
    // parameter and on the knob.
    d.fieldSliders[Layout::minKnob].setValue (0.7, juce::sendNotificationSync);
    EXPECT_NEAR (plain (processor, "modMin1"), 0.7f, 1.0e-4f);
    EXPECT_NEAR (plain (processor, "modMax1"), 0.7f, 1.0e-4f);
    EXPECT_NEAR (d.fieldSliders[Layout::maxKnob].getValue(), 0.7, 1.0e-4);
    // Position 0 stands for route 1; the panel's flags count from 0 and route numbers from 1.
    EXPECT_TRUE (I::matrixPage (editor).matrixPanel.revealedRoutes[0]);

    // Each write is one gesture of its own.
    int openGestures = 0, gestures = 0;
    for (const auto& e : recorder.events)
    {
        if (e.kind == Kind::gestureBegin)
        {
            // The count is compared before it is raised, so a gesture that begins while another is
            // open finds 1 and fails.
            EXPECT_EQ (openGestures++, 0);
            ++gestures;
        }
        else if (e.kind == Kind::gestureEnd)
        {
            --openGestures;
        }
    }
    EXPECT_EQ (openGestures, 0);
    EXPECT_GT (gestures, 0);

    // "Amount (Abs)" is stored and still reads so after the widgets are read again.
    d.fieldBoxes[Layout::depthModeBox].setSelectedId (2, juce::sendNotificationSync);
    // Box id 2 is stored as 1, one less, like the other choices.
    EXPECT_EQ (plain (processor, "modDepth1"), 1.0f);
    // Changing another field commits the whole route again, so the depth mode is written from the
    // box as it was read back. It would fall to 0 here if that reading lost "Amount (Abs)".
    d.fieldSliders[Layout::slewKnob].setValue (20.0, juce::sendNotificationSync);
    EXPECT_EQ (plain (processor, "modDepth1"), 1.0f);

    // The sync flag silences every field callback.
    recorder.clear();
    // The flag marks that the widgets are being filled from the parameters. Callbacks that run
    // meanwhile must not write back, and the clear button keeps to this too.
    I::routeEditorSyncing (editor) = true;
    d.fieldSliders[Layout::amountKnob].setValue (0.9, juce::sendNotificationSync);
    d.fieldBoxes[Layout::curveBox].setSelectedId (4, juce::sendNotificationSync);
    d.clearRouteButton.onClick();
    // Lowered again before the next step; otherwise the info tab check would pass because of this
    // flag and not because of the tab.
    I::routeEditorSyncing (editor) = false;
    EXPECT_TRUE (recorder.events.empty());

    // The info tab commits nothing.
    I::dockTab (editor) = 4;
    d.fieldSliders[Layout::amountKnob].setValue (0.2, juce::sendNotificationSync);
    EXPECT_TRUE (recorder.events.empty());
    // The recorder is destroyed before the editor and its processor, as it was declared after
    // them, so it has to be detached first or the processor would keep a dangling listener.
    processor.removeListener (&recorder);
}

TEST (RouteEditorDock, MacroContextFillsTheCurrentTargetSlot)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& processor = open.processor();
    auto& d = I::dock (editor);
    tavo::test::resetToLayoutDefaults (processor);
    showPage (editor, Editor::macrosPageIndex);
    // A macro as the dock's source on the macros page makes this a macro context, so the route
    // takes its source from here and not from the Source box.
    I::dockSourceIndex (editor) = macro2;
    // Slots count from 0, so this is the third one, the place where the new route is expected.
    I::lastMacroTargetSlot (editor) = 2;
    I::macroTargetRoutes (editor)[1] = { 1, -1, -1, -1 };   // slot 1 held route 1 before
    I::dockSelectedDestination (editor) = cutoffIndex();
    I::dockSelectedRoute (editor) = -1;
    I::dockTab (editor) = 1;

    d.fieldBoxes[Layout::destinationBox].setSelectedId (cutoffIndex() + 1, juce::dontSendNotification);
    // One knob change is enough to commit the route: it is switched on with the macro as its
    // source and entered in the slot.
    d.fieldSliders[Layout::amountKnob].setValue (0.5, juce::sendNotificationSync);

    EXPECT_EQ (plain (processor, "modSrc1"), (float) macro2);
    EXPECT_EQ (plain (processor, "modOn1"), 1.0f);
    // Position 1 is the second macro. Route 1 moves from its first slot to the third, and the old
    // place returns to -1, so a route does not stand in two slots of the macro.
    EXPECT_EQ (I::macroTargetRoutes (editor)[1], (std::array<int, 4> { -1, -1, 1, -1 }));
    EXPECT_EQ (I::dockSelectedRoute (editor), 1);
}

TEST (RouteEditorDock, ClearRouteClearsTheRouteTheEditorShows)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& processor = open.processor();
    tavo::test::resetToLayoutDefaults (processor);
    setDockRoute (processor, 1, lfo1, cutoffIndex(), 0.2f);
    // Larger than route 1 and aimed at the same destination, so a clear that went by the strongest
    // route would take this one instead.
    setDockRoute (processor, 2, env1, cutoffIndex(), 0.8f);

    // On LFO1's targets with route 1 shown, route 2 (the larger, of another source) stays.
    openDock (editor, { cutoffIndex() });
    // Source, destination and shown route are set directly after the dock is opened, because
    // openDock resets all three to -1.
    I::dockSourceIndex (editor) = lfo1;
    I::dockSelectedDestination (editor) = cutoffIndex();
    I::dockSelectedRoute (editor) = 1;
    I::dock (editor).clearRouteButton.onClick();
    EXPECT_EQ (plain (processor, "modOn1"), 0.0f);
    EXPECT_EQ (plain (processor, "modOn2"), 1.0f);
    EXPECT_NEAR (plain (processor, "modAmount2"), 0.8f, 1.0e-4f);
    // Clearing also drops the shown route, and the second half of this test starts from that
    // state.
    EXPECT_EQ (I::dockSelectedRoute (editor), -1);
    EXPECT_EQ (I::focusedControlId (editor), "modEditorClearRoute");

    // Without a route shown, the context source's own route goes.
    setDockRoute (processor, 1, lfo1, cutoffIndex(), 0.2f);
    // No route is selected now, so the choice falls back to the context's source. Route 1 belongs
    // to LFO1 and goes; the larger route 2 of the envelope stays.
    I::dock (editor).clearRouteButton.onClick();
    EXPECT_EQ (plain (processor, "modOn1"), 0.0f);
    EXPECT_EQ (plain (processor, "modOn2"), 1.0f);
}

TEST (RouteEditorDock, PickingASourceRevealsItsModulatorCard)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& d = I::dock (editor);
    tavo::test::resetToLayoutDefaults (open.processor());
    showPage (editor, Editor::modulatorsPageIndex);
    I::dockSelectedDestination (editor) = -1;
    I::dockSelectedRoute (editor) = -1;
    I::dockTab (editor) = 2;

    auto& panel = I::modRack (editor).modulatorsPanel;
    // Hides the other cards, so the envelope's card can only be visible later if the pick revealed
    // it.
    panel.showOnlySourceCards ({ lfo1 });
    // Finds a card's position by its source, because positions in the panel are not source
    // numbers. The same position is used for the shown flags. It returns -1 when no card has the
    // source.
    const auto cardOf = [&panel] (int source)
    {
        for (int i = 0; i < panel.cards.size(); ++i)
            if (panel.cards[i]->sourceId == source)
                return i;
        return -1;
    };
    const auto envelope = cardOf (env1);
    // Stops the test before a -1 could be cast to an unsigned index and read far outside the
    // flags.
    ASSERT_GE (envelope, 0);
    ASSERT_FALSE (panel.cardShown[(size_t) envelope]);

    d.fieldBoxes[Layout::destinationBox].setSelectedId (cutoffIndex() + 1, juce::dontSendNotification);
    // This change runs the callback that commits the route and brings up the source's card.
    d.fieldBoxes[Layout::sourceBox].setSelectedId (env1 + 1, juce::sendNotificationSync);
    EXPECT_TRUE (panel.cardShown[(size_t) envelope]);
    EXPECT_TRUE (panel.cards[envelope]->getToggleState()) << "the revealed card is the selected one";
    EXPECT_TRUE (panel.cards[envelope]->isVisible());
}

TEST (RouteEditorDock, ACommitToAnEnvelopeDestinationKeepsTheRouteOnModulators)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& processor = open.processor();
    auto& d = I::dock (editor);
    tavo::test::resetToLayoutDefaults (processor);
    // An envelope's own parameter, so focusing it in the ordinary way would turn the dock to its
    // info tab and clear the selection.
    const auto attack = destinationNamed ("ENV1 Attack");
    openDock (editor, { attack });
    I::dockSelectedDestination (editor) = attack;
    I::dockTab (editor) = 1;

    d.fieldBoxes[Layout::destinationBox].setSelectedId (attack + 1, juce::dontSendNotification);
    // The commit creates route 1 and must leave the dock on tab 1 with the destination selected,
    // so the user can go on editing the route.
    d.fieldBoxes[Layout::sourceBox].setSelectedId (lfo1 + 1, juce::sendNotificationSync);
    EXPECT_EQ (I::dockSelectedRoute (editor), 1);
    EXPECT_EQ (I::dockSelectedDestination (editor), attack);
    EXPECT_EQ (I::dockTab (editor), 1);

    // Any other control of a modulator still turns the dock to its info tab.
    I::setFocusedControl (editor, "LFO1 Rate", "lfoRate");
    EXPECT_EQ (I::dockTab (editor), 4);
}

TEST (RouteEditorDock, TabsOpenAndCloseWriteNothing)
{
    // The host is separate from the editor, so its state and its notifications can still be read
    // after the editor has closed.
    tavo::test::OfflineHost host;
    host.prepare (48000.0, 512);
    // LFO1 reaches Cutoff, so opening the editor on LFO1's targets selects a destination.
    host.setPlainValue ("modOn1", 1.0f);
    host.setPlainValue ("modSrc1", (float) lfo1);
    host.setPlainValue ("modDst1", (float) cutoffIndex());
    // Taken before the editor exists and compared after it is gone, so opening and closing are
    // covered as well as the clicks between.
    const auto before = host.saveState();
    {
        OpenEditor open (host.processor());
        auto& editor = open.editor();
        auto& d = I::dock (editor);
        // Leaves out what was recorded while the editor opened; from here on no notification may
        // arrive.
        host.notifications().clear();
        showPage (editor, Editor::modulatorsPageIndex);
        d.routeEditorTabButton.onClick();
        EXPECT_TRUE (I::destinationDockOpen (editor));
        EXPECT_EQ (I::dockTab (editor), 1);   // a destination is selected
        // The buttons are clicked in tab order, so the info tab comes last and the dock is left on
        // tab 4.
        for (auto* tab : { &d.sourceTabButton, &d.destTabButton, &d.curveTabButton, &d.rangeTabButton, &d.infoTabButton })
            tab->onClick();
        EXPECT_EQ (I::dockTab (editor), 4);
        EXPECT_EQ (I::focusedRouteFieldKey (editor), "infoTab");
        // The route line shows the focused field's help.
        const auto help = tavo::ui::routeEditorHelpText ("infoTab");
        // Without this, two empty strings would satisfy the comparison below.
        ASSERT_TRUE (help.isNotEmpty());
        EXPECT_EQ (d.fieldLabels[Layout::numFieldLabels].getText(), help);
        d.dockCloseButton.onClick();
        EXPECT_FALSE (I::destinationDockOpen (editor));

        // With nothing selected the route editor opens on its info tab.
        I::dockSelectedDestination (editor) = -1;
        I::dockSelectedRoute (editor) = -1;
        I::dockDestinations (editor).clear();
        d.routeEditorTabButton.onClick();
        EXPECT_EQ (I::dockTab (editor), 4);
        // Lets work that the clicks have posted run first, so a late write is still caught by the
        // check that follows.
        tavo::test::pumpMessages (100);
        EXPECT_TRUE (host.notifications().events.empty());
    }
    // Compared inside EXPECT_TRUE, so a failure reports the expression and does not print the two
    // saved states.
    EXPECT_TRUE (before == host.saveState());
}

TEST (RouteEditorDock, ActiveRouteOfSourceNeedsTheRouteOnWithADestination)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& processor = open.processor();
    tavo::test::resetToLayoutDefaults (processor);
    setDockRoute (processor, 3, macro2, cutoffIndex(), 0.5f);
    // Switched on with the right source but with destination 0, "None", so it must not count as
    // active.
    setDockRoute (processor, 4, macro2, 0, 0.5f);
    setDockRoute (processor, 5, macro2, cutoffIndex(), 0.5f);
    // setDockRoute switches a route on, so it is turned off afterwards; source and destination
    // stay valid and only the flag is missing.
    setPlain (processor, "modOn5", 0.0f);

    struct Case
    {
        int route, source;
        bool active;
    };
    // Routes are numbered 1 to 48. The numbers 0 and 49 lie just outside and must give false
    // without a lookup of parameters that do not exist.
    for (const auto c : { Case { 3, macro2, true }, Case { 3, lfo1, false }, Case { 4, macro2, false },
                          Case { 5, macro2, false }, Case { 0, macro2, false }, Case { 49, macro2, false } })
        EXPECT_EQ (I::isActiveRouteOfSource (editor, c.route, c.source), c.active) << c.route << " " << c.source;
}

TEST (RouteEditorDock, ValueKnobWritesTheDestinationInOneGestureAndKeepsTheDock)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& processor = open.processor();
    auto& d = I::dock (editor);
    const auto lfoRate = destinationNamed ("LFO1 Rate");
    openDock (editor, { lfoRate });
    I::dockSelectedDestination (editor) = lfoRate;
    // No such route was set up; the number is a marker that shows whether the knob's write leaves
    // the dock's selection alone.
    I::dockSelectedRoute (editor) = 6;
    I::dockTab (editor) = 1;

    tavo::test::HostNotificationRecorder recorder;
    processor.addListener (&recorder);
    d.fieldBoxes[Layout::destinationBox].setSelectedId (lfoRate + 1, juce::dontSendNotification);
    // The destination was chosen silently, so this one change makes up the whole record: a single
    // gesture around the new value.
    d.fieldSliders[Layout::valueKnob].setValue (0.25, juce::sendNotificationSync);

    auto* rate = processor.getParameterState().getParameter ("lfoRate");
    // The knob's position is the parameter's normalised value, so 0.25 is expected unchanged and
    // not converted to a rate.
    EXPECT_NEAR (rate->getValue(), 0.25f, 1.0e-4f);
    EXPECT_EQ (recorder.count (Kind::gestureBegin), 1);
    EXPECT_EQ (recorder.count (Kind::gestureEnd), 1);
    EXPECT_EQ (I::focusedControlId (editor), "lfoRate");
    // lfoRate becomes the focused control, which from elsewhere would move the dock to tab 4. When
    // the knob of the dock itself causes it, tab, route and destination are kept.
    EXPECT_EQ (I::dockTab (editor), 1);
    EXPECT_EQ (I::dockSelectedRoute (editor), 6);
    EXPECT_EQ (I::dockSelectedDestination (editor), lfoRate);

    // A destination without a parameter of its own has nothing to write.
    recorder.clear();
    // BUS2 has no parameter behind it, so turning the knob must not even open a gesture.
    d.fieldBoxes[Layout::destinationBox].setSelectedId (destinationNamed ("BUS2") + 1, juce::dontSendNotification);
    d.fieldSliders[Layout::valueKnob].setValue (0.75, juce::sendNotificationSync);
    EXPECT_TRUE (recorder.events.empty());
    // Detached before the recorder goes out of scope, since the processor outlives it.
    processor.removeListener (&recorder);
}
