/*
 * These tests exercise a single row, mostly outside a panel: its geometry in both layouts, the
 * entries of its selectors, source drags dropped on it, and how it paints and colours the
 * highlighted stage. The drag methods are called directly in the order enter, move or exit, then
 * drop, with a description string and a position. Highlighting is driven by setting fields and
 * then calling highlightStageControl() or restoreControlColours(). Rows that must report a
 * selection are taken from a real panel. Selector item ids are the source number plus one, with id
 * 1 for None.
 */
#include "support/RectangleShorthand.h"
#include "ui/kelo/matrix/MatrixPanel.h"
#include "ui/kelo/matrix/RouteSelectorItems.h"
#include "ui/kelo/matrix/SourceDragDescription.h"

#include <gtest/gtest.h>

using kelo::ui::MatrixPanel;
using Row = MatrixPanel::RowComponent;

namespace
{
using tavo::test::r;

// Every item and section heading of a selector's menu, headings marked with "#".
juce::StringArray menuEntries (juce::ComboBox& box)
{
    juce::StringArray entries;
    // The iterator is used without its recursive option, so it lists the top level of the menu,
    // where the headings sit between the items.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        // Headings are tested first, because they carry no usable item id and the id check below
        // would drop them. Separators have id 0 and are skipped.
        if (item.isSectionHeader)
            entries.add ("#" + item.text);
        else if (item.itemID != 0)
            entries.add (item.text);
    }
    return entries;
}

// Keeps menu order and repeated headings, so a test can see a group that comes back further down
// the list.
juce::StringArray headingsOf (juce::ComboBox& box)
{
    juce::StringArray headings;
    for (const auto& e : menuEntries (box))
        if (e.startsWith ("#"))
            headings.add (e.substring (1));
    return headings;
}

// Drawing over a transparent image goes through premultiplied alpha.
::testing::AssertionResult nearColour (juce::Colour actual, juce::Colour expected)
{
    // Each channel may be off by up to 6, alpha included. The values are compared as signed
    // numbers, so it does not matter which is larger.
    const auto close = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 6; };
    if (close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
        && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
}

// The source component is null, so the row has to decide from the description and the position,
// which is in the row's own coordinates.
juce::DragAndDropTarget::SourceDetails dragOf (const juce::String& description, juce::Point<int> at)
{
    return { description, nullptr, at };
}
} // namespace

TEST (MatrixRouteRow, CompactRowSplitsItsTwoLines)
{
    Row row (0);
    // The width of 600 less a margin of 6 on either side leaves 588, ending at x = 594.
    row.setSize (600, 88);
    EXPECT_EQ (row.routeNumberLabel.getBounds(), r (6, 5, 20, 28));
    EXPECT_EQ (row.enableToggle.getBounds(), r (26, 5, 94, 28));
    EXPECT_EQ (row.deleteButton.getBounds(), r (168, 5, 20, 28));
    // N = 588 - 188 = 400.
    EXPECT_EQ (row.sourceBox.getBounds(), r (194, 5, 96, 28));
    // The controls follow each other with gaps of 6: 194 + 96 + 6 = 296, then 388, then 502. The
    // four widths and three gaps add up to the 400 above, so the amount slider ends at 594.
    EXPECT_EQ (row.viaBox.getBounds(), r (296, 5, 86, 28));
    EXPECT_EQ (row.destinationBox.getBounds(), r (388, 5, 108, 28));
    EXPECT_EQ (row.amountSlider.getBounds(), r (502, 5, 92, 28));
    // The second line starts at 5 + 28 + 6 = 39. Its last control must reach the same right edge
    // as the first line, 594.
    EXPECT_EQ (row.polaritySelector.getBounds(), r (6, 39, 72, 24));
    EXPECT_EQ (row.slewSlider.getBounds(), r (84, 39, 106, 24));
    EXPECT_EQ (row.minSlider.getWidth(), row.maxSlider.getWidth());
    EXPECT_EQ (row.depthModeSelector.getRight(), 594);
    EXPECT_FALSE (row.amountCaption.isVisible());
}

TEST (MatrixRouteRow, ExpandedRowKeepsSlidersAtLeast74Wide)
{
    Row row (0);
    // The flag goes first, because setSize() runs the layout, and the layout depends on it.
    row.expanded = true;
    row.setSize (412, 198);
    for (auto* s : { &row.amountSlider, &row.slewSlider, &row.curveAmountSlider, &row.minSlider })
        EXPECT_EQ (s->getWidth(), 74);
    // The slider ends at 105 + 88 = 193, 5 above the bottom. Its caption ends at 83 + 16 = 99, 6
    // above it, while the source caption touches its box: 33 + 12 = 45.
    EXPECT_EQ (row.amountSlider.getBounds(), r (6, 105, 74, 88));
    EXPECT_EQ (row.amountCaption.getBounds(), r (6, 83, 74, 16));
    EXPECT_TRUE (row.amountCaption.isVisible());
    EXPECT_EQ (row.sourceBox.getBounds(), r (6, 45, 120, 28));
    EXPECT_EQ (row.sourceCaption.getBounds(), r (6, 33, 120, 12));
    // The row buttons sit right-aligned in a 66 px block.
    EXPECT_EQ (row.deleteButton.getBounds(), r (6 + 400 - 18, 5, 18, 28));
}

TEST (MatrixRouteRow, SelectorsListTheirNamesUnderGroupHeadings)
{
    Row row (0);
    // The counts cover the items without headings. They cannot be worked out from the highest id,
    // because the ids have gaps: 59 is listed while 42 is not.
    EXPECT_EQ (row.sourceBox.getNumItems(), 42);
    EXPECT_EQ (row.viaBox.getNumItems(), 42);
    EXPECT_EQ (row.destinationBox.getNumItems(), 176);
    EXPECT_EQ (headingsOf (row.sourceBox),
               juce::StringArray ({ "LFO", "ENV", "Sidechain", "Macros", "Buses", "Filter", "Processors", "MIDI", "Triggers", "Sequencers" }));
    // Headings follow the order of the destinations, so "Filter" or "Drive" appears again whenever
    // the list returns to that group. Sorting or merging them would fail here.
    EXPECT_EQ (headingsOf (row.destinationBox),
               juce::StringArray ({ "Filter", "Drive", "Filter", "Buses", "Matrix Routes", "Macros", "LFO", "Filter", "Drive", "Stereo",
                                    "Low End", "Sidechain", "Drive", "Stereo", "Low End", "Sidechain", "Filter", "LFO", "Other",
                                    "Matrix Routes" }));
    EXPECT_EQ (row.sourceBox.getItemText (row.sourceBox.indexOfItemId (59)), "Movement");
    EXPECT_EQ (row.sourceBox.indexOfItemId (42), -1);   // a time/pitch tap
    EXPECT_EQ (row.destinationBox.getItemText (row.destinationBox.indexOfItemId (5)), "Cutoff");
    EXPECT_EQ (row.polaritySelector.getText(), "Bipolar (+/-)");
    EXPECT_EQ (row.curveSelector.getText(), "Linear");
    EXPECT_EQ (row.depthModeSelector.getText(), "Depth (Norm)");
    EXPECT_EQ (row.moveUpButton.getButtonText(), "^");
    EXPECT_EQ (row.deleteButton.getName(), "x");
    EXPECT_EQ (kelo::ui::sourceGroupHeading (0), "");
    EXPECT_EQ (kelo::ui::sourceGroupHeading (500), "Sequencers");   // clamped to "Movement"
}

// Only what a card header writes is taken: "modsrc:", blanks, digits, blanks, then "|" or the
// end, naming a source the selectors list.
TEST (MatrixRouteRow, DragDescriptionsAreAcceptedOnlyInTheHeadersForm)
{
    // The rejected cases cover signs, trailing letters, an empty number, wrong case, text before
    // the prefix, numbers the selectors do not list and one too large for an int. Blanks around
    // the digits are accepted.
    const struct
    {
        const char* description;
        int source;
    } cases[] {
        { "modsrc:3|LFO 3", 3 },   { "modsrc:  12  |BUS 1", 12 }, { "modsrc:58", 58 },          { "modsrc:40|AUTOMATION", 40 },
        { "modsrc:1", 1 },         { "modsrc:3abc", -1 },         { "modsrc:-3|x", -1 },        { "modsrc:+3|x", -1 },
        { "modsrc:0|None", -1 },   { "modsrc:41|Time", -1 },      { "modsrc:57", -1 },          { "modsrc:59", -1 },
        { "modsrc:|LFO", -1 },     { "modsrc:abc", -1 },          { "MODSRC:3", -1 },           { "lfo:3", -1 },
        { "", -1 },                { "modsrc:99999999999999999999|x", -1 },                    { "xmodsrc:3", -1 },
    };
    Row row (2);
    row.setSize (600, 88);
    for (const auto& c : cases)
    {
        EXPECT_EQ (kelo::ui::sourceNumberFromDragDescription (juce::var (c.description)), c.source) << c.description;
        // The position is over the destination box, where an accepted drop would also fill in a
        // destination. That makes the check for an untouched box meaningful in the rejected cases.
        const auto details = dragOf (c.description, row.destinationBox.getBounds().getCentre());
        EXPECT_EQ (row.isInterestedInDragSource (details), c.source > 0) << c.description;
        // Enter and drop are called even when the row has declined the drag, so both must check
        // the description themselves instead of relying on the interest test.
        row.itemDragEnter (details);
        EXPECT_EQ (row.dropHover, c.source > 0) << c.description;
        row.itemDragExit (details);
        row.itemDropped (details);
        if (c.source < 0)
        {
            EXPECT_FALSE (row.enableToggle.getToggleState()) << c.description;
            EXPECT_EQ (row.destinationBox.getSelectedId(), 1) << c.description;
        }
        // The row is shared by all cases, and an accepted drop switches it on and sets a
        // destination. Both are put back, or the next rejected case would fail for the wrong
        // reason.
        row.enableToggle.setToggleState (false, juce::dontSendNotification);
        row.destinationBox.setSelectedId (1, juce::dontSendNotification);
    }
}

TEST (MatrixRouteRow, DropsSetDestinationPolarityAmountAndSwitchTheRouteOn)
{
    // An amount of 0 is replaced: 0.15 when the drop fills an empty destination, 0.5 on one
    // already set, and 1.0 when dropped beside it. The existing 0.3 is kept. The source decides
    // the polarity: LFOs, buses and pitch bend give Bipolar; envelope, key and movement give Add.
    const struct
    {
        const char* name;
        int source;
        bool onDestination;
        int destinationBefore;   // item id
        double amountBefore;
        const char* destination;
        const char* polarity;
        double amount;
    } cases[] {
        { "LFO3 on an empty destination", 3, true, 1, 0.0, "Cutoff", "Bipolar (+/-)", 0.15 },
        { "ENV1 on Mix", 4, true, 8, 0.0, "Mix", "Add (+)", 0.5 },
        { "BUS1 beside, amount 0.3", 12, false, 1, 0.3, "None", "Bipolar (+/-)", 0.3 },
        { "BUS1 beside, amount 0", 12, false, 1, 0.0, "None", "Bipolar (+/-)", 1.0 },
        { "pitch bend on Mix", 27, true, 8, 0.0, "Mix", "Bipolar (+/-)", 0.5 },
        { "key on Mix", 26, true, 8, 0.0, "Mix", "Add (+)", 0.5 },
        { "movement on Mix", 58, true, 8, 0.0, "Mix", "Add (+)", 0.5 },
        { "LFO1 on Mix", 1, true, 8, 0.0, "Mix", "Bipolar (+/-)", 0.5 },
    };
    for (const auto& c : cases)
    {
        // The row comes from a panel, since the drop must also select the route and report it
        // through onRouteSelected.
        MatrixPanel panel;
        panel.setSize (900, 700);
        auto& row = *panel.rows[5];
        // Gives the row a known width, whatever the panel's layout did with it, so that the two
        // drop points fall on the intended controls.
        row.setSize (600, 88);
        row.destinationBox.setSelectedId (c.destinationBefore, juce::dontSendNotification);
        row.amountSlider.setValue (c.amountBefore, juce::dontSendNotification);
        int reported = -1;
        panel.onRouteSelected = [&] (int route) { reported = route; };

        // The number label lies well away from the destination box, so its centre counts as a drop
        // beside it.
        const auto at = c.onDestination ? row.destinationBox.getBounds().getCentre() : row.routeNumberLabel.getBounds().getCentre();
        const auto details = dragOf ("modsrc:" + juce::String (c.source) + "|card", at);
        row.itemDragEnter (details);
        EXPECT_EQ (row.dropOnDestination, c.onDestination) << c.name;
        row.itemDropped (details);

        EXPECT_FALSE (row.dropHover) << c.name;
        // For example, source 3 must select item id 4.
        EXPECT_EQ (row.sourceBox.getSelectedId(), c.source + 1) << c.name;
        EXPECT_EQ (row.destinationBox.getText(), c.destination) << c.name;
        EXPECT_EQ (row.polaritySelector.getText(), c.polarity) << c.name;
        EXPECT_NEAR (row.amountSlider.getValue(), c.amount, 1.0e-9) << c.name;
        EXPECT_TRUE (row.enableToggle.getToggleState()) << c.name;
        EXPECT_EQ (row.enableToggle.getButtonText(), "ROUTE ON") << c.name;
        EXPECT_EQ (panel.selectedRoute, 5) << c.name;
        EXPECT_TRUE (row.selected) << c.name;
        EXPECT_EQ (reported, 5) << c.name;
    }
}

// The drop colour is decided when the drag enters; the drop itself uses its own position.
TEST (MatrixRouteRow, DropHighlightPaintsOverTheRow)
{
    Row row (0);
    row.setSize (600, 88);
    // Paints the row alone and samples a point below its second line of controls, which ends at 39
    // + 24 = 63, so the background and the drop colour are what is measured.
    const auto sample = [&row]
    {
        juce::Image image (juce::Image::ARGB, 600, 88, true);
        juce::Graphics g (image);
        row.paint (g);
        return image.getPixelAt (300, 80);
    };
    const auto idle = sample();
    row.itemDragEnter (dragOf ("modsrc:4|ENV 1", row.destinationBox.getBounds().getCentre()));
    // The pointer leaves the destination box, yet the flag and the stronger colour must stay as
    // they were set on entry.
    row.itemDragMove (dragOf ("modsrc:4|ENV 1", { 10, 80 }));
    EXPECT_TRUE (row.dropOnDestination);
    EXPECT_TRUE (nearColour (sample(), juce::Colour (0x3446dbff)));
    row.itemDragExit ({ "modsrc:4", nullptr, {} });
    row.itemDragEnter (dragOf ("modsrc:4|ENV 1", { 10, 80 }));
    EXPECT_TRUE (nearColour (sample(), juce::Colour (0x253cd1ff)));
    row.itemDragExit ({ "modsrc:4", nullptr, {} });
    // After the exit the pixel must match exactly, not just closely, since the same painting runs
    // again with no highlight left.
    EXPECT_EQ (sample(), idle);
}

TEST (MatrixRouteRow, SelectedRowFramesTheHighlightedStageControl)
{
    Row row (0);
    row.setSize (600, 88);
    row.enableToggle.setToggleState (true, juce::dontSendNotification);
    // The fields are set directly, so highlightStageControl() has to be called to carry them over
    // to the control's colours. Stage 1 is the via box.
    row.selected = true;
    row.highlightedStage = 1;
    row.highlightStageControl();
    EXPECT_EQ (row.viaBox.findColour (juce::ComboBox::outlineColourId), juce::Colour (0xff8fe9ff));
    EXPECT_EQ (row.viaBox.findColour (juce::ComboBox::backgroundColourId), juce::Colour (0xff1c2a45));

    juce::Image image (juce::Image::ARGB, 600, 88, true);
    {
        juce::Graphics g (image);
        row.paint (g);
    }
    const auto via = row.viaBox.getBounds();
    // The via box starts at y = 5, so 5 above it is the top line of the row, y = 0.
    EXPECT_EQ (image.getPixelAt (via.getCentreX(), via.getY() - 5), juce::Colour (0xff8de8ff));   // the frame's line
    EXPECT_EQ (image.getPixelAt (4, 44), juce::Colour (0xff8fe9ff));                                 // the enable bar

    row.restoreControlColours();
    // The combo box drops its own colour and falls back to the look and feel, while the slider
    // gets a fixed normal colour set again.
    EXPECT_FALSE (row.viaBox.isColourSpecified (juce::ComboBox::outlineColourId));
    EXPECT_EQ (row.amountSlider.findColour (juce::Slider::thumbColourId), juce::Colour (0xff96e3ff));

    // Stage 5 is shown by two controls, so both the minimum and the maximum slider must light up,
    // each in its own slightly different shade.
    row.highlightedStage = 5;
    row.highlightStageControl();
    EXPECT_EQ (row.minSlider.findColour (juce::Slider::thumbColourId), juce::Colour (0xffa8eeff));
    EXPECT_EQ (row.maxSlider.findColour (juce::Slider::thumbColourId), juce::Colour (0xffa7edff));
}

// Each slider's text box is made again only when its colours change, and then shows the same
// value text in the new colours.
TEST (MatrixRouteRow, SliderTextBoxesAreMadeAgainOnlyForNewColours)
{
    Row row (0);
    row.setSize (600, 88);
    row.amountSlider.setValue (0.25, juce::dontSendNotification);
    // Looks for the label by type rather than by position. The cast on the null result gives both
    // returns the same type, which the lambda needs.
    const auto textBoxOf = [] (juce::Slider& slider)
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return static_cast<juce::Label*> (nullptr);
    };

    // This first call may itself change colours and so rebuild the boxes. The pointers are
    // collected after it, to compare against a settled state.
    row.restoreControlColours();
    juce::Slider* sliders[] { &row.amountSlider, &row.slewSlider, &row.curveAmountSlider, &row.minSlider, &row.maxSlider };
    std::vector<juce::Label*> boxes;
    for (auto* slider : sliders)
    {
        ASSERT_NE (textBoxOf (*slider), nullptr);
        boxes.push_back (textBoxOf (*slider));
    }
    const auto shownText = boxes[0]->getText();

    // With unchanged colours the very same label objects must still be there. Replacing them would
    // discard an edit in progress.
    row.restoreControlColours();   // the same colours again
    for (size_t i = 0; i < std::size (sliders); ++i)
        EXPECT_EQ (textBoxOf (*sliders[i]), boxes[i]) << i;

    row.selected = true;
    row.highlightedStage = 4;   // the amount slider
    row.highlightStageControl();
    // The box has to be looked up again: the earlier pointer in boxes[0] may refer to a deleted
    // label and must not be used after the highlight. The text was copied beforehand for the same
    // reason.
    auto* highlighted = textBoxOf (row.amountSlider);
    ASSERT_NE (highlighted, nullptr);
    EXPECT_EQ (highlighted->getText(), shownText);
    EXPECT_EQ (row.amountSlider.getTextBoxPosition(), juce::Slider::TextBoxRight);
    EXPECT_EQ (row.amountSlider.findColour (juce::Slider::thumbColourId), juce::Colour (0xffa8eeff));
    EXPECT_EQ (highlighted->findColour (juce::Label::outlineColourId), row.amountSlider.findColour (juce::Slider::textBoxOutlineColourId));
    // The slew slider is not part of stage 4, so its box must have survived the highlight
    // untouched.
    EXPECT_EQ (textBoxOf (row.slewSlider), boxes[1]);
}
