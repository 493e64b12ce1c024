/*
 * Exercises the matrix panel and its widgets without showing a window for most of the work:
 * helpers build mouse events by hand, paint into an off-screen image, and flatten popup menus into
 * ids, headers and states that can be compared. The early tests drive single widgets, the menu
 * tests feed item ids straight into the panel as if a user had picked them, and the last ones bind
 * a row to real parameters or open a whole editor. Controls are mostly preset with
 * dontSendNotification, so that a check sees only the effect of the action under test. Node bounds
 * are read after one paint or an explicit layout call, and the pointer positions are derived from
 * those bounds.
 */
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "support/RectangleShorthand.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/attachments/ParameterBindings.h"
#include "ui/kelo/DotLedText.h"
#include "ui/kelo/matrix/ParameterDetailsPanel.h"
#include "ui/kelo/matrix/MatrixPanel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using kelo::ui::MatrixPanel;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
using tavo::test::r;

// Passes the component as both event component and originator, so p is in its own coordinates.
// Press position and press time equal the current ones and the drag flag is false, so the event
// reads as a still click or hover, not as a drag.
juce::MouseEvent widgetMouseAt (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                          int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p, now, clicks, false };
}

using tavo::test::rightButton;

// Calls paint directly, so child components are not drawn and no window is needed. Sizes are
// raised to at least 1 because a JUCE image must not be empty, even when the component has not
// been laid out.
void paintOnce (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, std::max (c.getWidth(), 1), std::max (c.getHeight(), 1), true);
    juce::Graphics g (image);
    c.paint (g);
}

// A copy of an item's visible state, so the checks can outlive the temporary menu they were read
// from.
struct WidgetMenuEntry
{
    juce::String text;
    bool enabled = false, ticked = false, header = false;
};

// Keys the items by id, leaving out id 0, which section headers and separators carry. Tests use
// count to ask whether an item is offered, and at to read one, which throws if it is absent. If an
// id occurred twice, the later item would win.
std::map<int, WidgetMenuEntry> widgetItemsOf (const juce::PopupMenu& menu)
{
    std::map<int, WidgetMenuEntry> items;
    // The iterator does not descend into submenus by default, so only top-level items are
    // collected.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (const auto& item = it.getItem(); item.itemID != 0)
            items[item.itemID] = { item.text, item.isEnabled, item.isTicked, false };
    return items;
}

// Keeps menu order and repeats, so comparing the result also checks the order of the sections.
juce::StringArray headersOf (const juce::PopupMenu& menu)
{
    juce::StringArray headers;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().isSectionHeader)
            headers.add (it.getItem().text);
    return headers;
}

// The ids of a menu's items between one section header and the next.
std::vector<int> sectionIds (const juce::PopupMenu& menu, const juce::String& header)
{
    std::vector<int> ids;
    bool inside = false;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // A header both closes the section before it and opens the wanted one if its text matches.
        // Collecting "Filter" therefore stops at "Drive", and a header that is not in the menu
        // yields an empty list.
        if (item.isSectionHeader)
            inside = item.text == header;
        else if (inside && item.itemID != 0)
            ids.push_back (item.itemID);
    }
    return ids;
}
} // namespace

//==============================================================================
TEST (MatrixFlowDiagram, HoverFindsNodesWithinTwoPixelsAndReportsExitOnce)
{
    MatrixPanel::FlowDiagram flow;
    flow.setSize (884, 44);
    std::vector<int> reports;
    flow.onStageHover = [&] (int stage) { reports.push_back (stage); };
    // The bounds are read only after this paint, and the hover positions below depend on them.
    paintOnce (flow);

    const auto& source = flow.nodeBounds[0];
    const auto& via = flow.nodeBounds[1];
    EXPECT_FLOAT_EQ (source.getX(), 12.6f);
    EXPECT_FLOAT_EQ (source.getHeight(), 20.0f);
    // With a gap of 8 px and a reach of 2 px per node, the middle of the gap is 4 px from both
    // neighbours and belongs to neither.
    EXPECT_NEAR (via.getX() - source.getRight(), 8.0f, 0.001f);
    const auto y = source.getCentreY();
    // Positions with the stage they should hit, -1 meaning none. The offsets of 1.9 px stay just
    // inside the 2 px reach on either side of the gap.
    const struct
    {
        float x;
        int stage;
    } moves[] {
        { source.getCentreX(), 0 }, { source.getRight() + 1.9f, 0 }, { (source.getRight() + via.getX()) / 2.0f, -1 },
        { via.getX() - 1.9f, 1 },   { flow.nodeBounds[7].getCentreX(), 7 },
    };
    for (const auto& m : moves)
    {
        flow.mouseMove (widgetMouseAt (flow, { m.x, y }));
        EXPECT_EQ (flow.hoveredStage, m.stage) << m.x;
    }
    // Five moves give four reports: the second still lies on stage 0, and the callback fires only
    // when the hovered stage changes.
    EXPECT_EQ (reports, (std::vector<int> { 0, -1, 1, 7 }));

    flow.mouseExit (widgetMouseAt (flow, { 0.0f, 0.0f }));
    // The stage is already -1 after the first exit, so a repeated exit must stay silent.
    flow.mouseExit (widgetMouseAt (flow, { 0.0f, 0.0f }));
    EXPECT_EQ (reports, (std::vector<int> { 0, -1, 1, 7, -1 }));
}

TEST (MatrixLedDisplay, ThreeTrimmedLinesOnRowsOfAThirdOfTheHeight)
{
    // For a height of 78 the rows start at 3, 27 and 51, which is 24 apart and equal to the text
    // height. The last row ends at 75, leaving 3 px above and below. The text runs from x = 11 to
    // 290.
    const auto g = kelo::ui::DotLedText::geometryFor (300, 78);
    EXPECT_TRUE (g.drawn);
    EXPECT_EQ (g.rowY[0], 3);
    EXPECT_EQ (g.rowY[1], 27);
    EXPECT_EQ (g.rowY[2], 51);
    EXPECT_EQ (g.textX, 11);
    EXPECT_EQ (g.textWidth, 279);
    EXPECT_EQ (g.textHeight, 24);
    EXPECT_NEAR (g.fontHeight, 11.16f, 0.005f);
    EXPECT_EQ (kelo::ui::DotLedText::fontFor (g).getTypefaceName(), "DejaVu Sans Mono");
    // Below a minimum width or height nothing is drawn at all; 21 px wide or 13 px high is already
    // too small, even if the other dimension is ample.
    EXPECT_FALSE (kelo::ui::DotLedText::geometryFor (21, 78).drawn);
    EXPECT_FALSE (kelo::ui::DotLedText::geometryFor (300, 13).drawn);

    // The result has three entries whatever the input: lines are trimmed, a fourth is dropped, and
    // missing ones are filled with empty strings.
    EXPECT_EQ (kelo::ui::DotLedText::threeLines ("A\n  B  \nC\nD"), juce::StringArray ({ "A", "B", "C" }));
    EXPECT_EQ (kelo::ui::DotLedText::threeLines ("MATRIX"), juce::StringArray ({ "MATRIX", "", "" }));

    // The cases fit one rule: take the last of the first three lines and ask whether it holds more
    // than white space. "A\nB" ticks because of B, "A\nB\n" does not because its third line is
    // empty, and "A\n\nC\nD" ticks because of C. The line breaks \n, \r\n and \r count alike.
    const struct
    {
        const char* text;
        bool ticks;
    } tickers[] { { "MATRIX", true }, { "", false }, { "A\nB\n   ", false }, { "A\nB", true }, { "A\nB\nC\n", true }, { "A\n\nC\nD", true },
                   { "A\r\nB\r\nC", true }, { "A\rB\r \t", false }, { "A\nB\n", false }, { "A\n", false },
                   { "\n\n  x  \n", true } };
    for (const auto& t : tickers)
        EXPECT_EQ (kelo::ui::DotLedText::tickerHasText (t.text), t.ticks) << t.text;

    MatrixPanel::MatrixLedDisplay led;
    // The display animates from construction on, at 33 ms per tick or about 30 frames a second,
    // without needing a size or a parent first.
    EXPECT_TRUE (led.isTimerRunning());
    EXPECT_EQ (led.getTimerInterval(), 33);
    led.setSize (300, 78);
    led.text = "R1  ACTIVE\nSRC LFO1\nscrolling";
    juce::Image image (juce::Image::ARGB, 300, 78, true);
    {
        // The graphics context ends with this scope, so drawing is finished before the pixels are
        // read.
        juce::Graphics gr (image);
        kelo::ui::DotLedText::paint (gr, 300, 78, led.text, 0.0);
    }
    const auto panel = image.getPixelAt (293, 40);   // right of the text area, between scan lines
    EXPECT_NEAR (panel.getRed(), 0x0e, 2);
    EXPECT_NEAR (panel.getGreen(), 0x15, 2);
    EXPECT_NEAR (panel.getBlue(), 0x1d, 2);
}

//==============================================================================
TEST (MatrixBlueprintCanvas, RowsTurnToOneAt690UsableWidth)
{
    MatrixPanel::BlueprintCanvas canvas;
    // Written by layoutNodes through a reference. It starts false for the two-row case and is true
    // before the one-row case, so both checks prove that the call sets it.
    bool twoRows = false;
    canvas.setSize (700, 400);
    const auto two = canvas.layoutNodes (twoRows);
    EXPECT_TRUE (twoRows);
    // The two rows form a loop: stages 0 to 3 run left to right, 4 sits under 3, and 7 ends under
    // 0, so neighbouring stages stay adjacent where the row breaks.
    EXPECT_FLOAT_EQ (two[4].getX(), two[3].getX());   // the bottom row runs back
    EXPECT_FLOAT_EQ (two[7].getX(), two[0].getX());
    EXPECT_GT (two[4].getY(), two[3].getBottom());
    canvas.setSize (730, 400);
    const auto one = canvas.layoutNodes (twoRows);
    EXPECT_FALSE (twoRows);
    EXPECT_FLOAT_EQ (one[7].getY(), one[0].getY());
    EXPECT_NEAR (one[1].getX() - one[0].getRight(), 12.0f, 0.001f);
}

TEST (MatrixBlueprintCanvas, ClicksReportNodesAndMenus)
{
    MatrixPanel::BlueprintCanvas canvas;
    canvas.setSize (730, 400);
    paintOnce (canvas);
    // All callbacks write to one log, so the final comparison checks their order and that no extra
    // one fired.
    std::vector<juce::String> calls;
    canvas.onNodeClicked = [&] (int stage) { calls.push_back ("click " + juce::String (stage)); };
    canvas.onNodeDoubleClicked = [&] (int stage) { calls.push_back ("double " + juce::String (stage)); };
    canvas.onNodeMenu = [&] (int stage, juce::Point<int>) { calls.push_back ("menu " + juce::String (stage)); };
    canvas.onCanvasMenu = [&] (juce::Point<int>) { calls.push_back ("canvas"); };

    const auto node = canvas.nodeBounds[2];
    // Nodes here are grown by 4 px for hit testing, so 3.9 px outside still hits and 4.1 px
    // misses.
    EXPECT_EQ (canvas.nodeAt ({ node.getX() - 3.9f, node.getCentreY() }), 2);
    EXPECT_EQ (canvas.nodeAt ({ node.getX() - 4.1f, node.getCentreY() }), -1);
    EXPECT_EQ (canvas.nodeAt ({ node.getCentreX(), node.getY() - 4.1f }), -1);

    // A right click on a node first selects it, which logs a click, and then asks for its menu, so
    // the menu acts on the node under the pointer.
    canvas.mouseDown (widgetMouseAt (canvas, node.getCentre(), rightButton));
    EXPECT_EQ (canvas.selectedNode, 2);
    // A right click on empty canvas asks for the canvas menu but leaves the selection alone, so
    // that menu can still act on the node chosen before.
    canvas.mouseDown (widgetMouseAt (canvas, { 5.0f, 5.0f }, rightButton));
    EXPECT_EQ (canvas.selectedNode, 2);
    // Left clicks and double clicks on empty canvas add nothing to the log.
    canvas.mouseDown (widgetMouseAt (canvas, { 5.0f, 5.0f }));
    canvas.mouseDoubleClick (widgetMouseAt (canvas, { 5.0f, 5.0f }));
    // Sent without a preceding mouseDown, so this shows that the double click selects the node by
    // itself and reports no separate click.
    canvas.mouseDoubleClick (widgetMouseAt (canvas, canvas.nodeBounds[5].getCentre()));
    EXPECT_EQ (canvas.selectedNode, 5);
    canvas.mouseDown (widgetMouseAt (canvas, canvas.nodeBounds[6].getCentre()));
    EXPECT_EQ (calls, (std::vector<juce::String> { "click 2", "menu 2", "canvas", "double 5", "click 6" }));

    // Overlapping grown rectangles: the lower stage wins.
    canvas.nodeBounds[3] = canvas.nodeBounds[2].translated (6.0f, 0.0f);
    // Node 3 was moved to 6 px right of node 2, so its centre also lies within node 2 and the
    // search order decides.
    EXPECT_EQ (canvas.nodeAt (canvas.nodeBounds[3].getCentre()), 2);
}

//==============================================================================
TEST (MatrixBlueprintMenus, CanvasMenuWithoutARouteOnlyOffersNewRoute)
{
    MatrixPanel panel;
    // An index of -1 leaves no route selected.
    panel.selectRoute (-1);
    const auto items = widgetItemsOf (panel.buildBlueprintCanvasMenu());
    // Item 1 switches the selected route on or off, so without a route it is left out, while the
    // items below stay listed but disabled.
    EXPECT_EQ (items.count (1), 0u);
    EXPECT_TRUE (items.at (2).enabled);
    for (const auto id : { 3, 4, 7, 8100, 8101, 8200, 8201, 8202, 8300, 8400 })
        EXPECT_FALSE (items.at (id).enabled) << id;
    EXPECT_EQ (items.at (8100).text, "Via Macro 1");
    EXPECT_EQ (items.at (8400).text, "Smooth Slew 20 ms");
    EXPECT_TRUE (panel.buildBlueprintNodeMenu (0).getNumItems() == 0);

    // Route 0 is off in a new panel, which is why item 1 reads "Activate Route" here.
    panel.selectRoute (0);
    const auto withRoute = widgetItemsOf (panel.buildBlueprintCanvasMenu());
    EXPECT_EQ (withRoute.at (1).text, "Activate Route");
    EXPECT_TRUE (withRoute.at (3).enabled);
    EXPECT_TRUE (withRoute.at (8202).enabled);
}

TEST (MatrixBlueprintMenus, NodeSectionsListTheirChoicesWithTicks)
{
    MatrixPanel panel;
    auto& row = *panel.rows[0];
    // With the route on, item 1 turns into "Bypass Route".
    row.enableToggle.setToggleState (true, juce::dontSendNotification);

    const auto destination = panel.buildBlueprintNodeMenu (7);
    EXPECT_EQ (sectionIds (destination, "Filter"),
               (std::vector<int> { 3001, 3002, 3003, 3004, 3005, 3007, 3008, 3009, 3051, 3052, 3134, 3135 }));
    EXPECT_EQ (headersOf (destination), juce::StringArray ({ "Destination", "Filter", "Drive", "Stereo", "Sidechain", "LFO", "Macros",
                                                             "Buses", "Matrix Routes", "Low End", "Other" }));
    const auto destinations = widgetItemsOf (destination);
    EXPECT_TRUE (destinations.at (3000).ticked);
    EXPECT_EQ (destinations.count (3117), 0u);   // time/pitch
    EXPECT_EQ (destinations.at (1).text, "Bypass Route");
    EXPECT_EQ (widgetItemsOf (panel.buildBlueprintNodeMenu (12)).count (3004), 1u);   // clamped to Destination

    // Combo box ids start at 1 and menu ids at 1000, so box id 59 is source 58 and must tick item
    // 1058. Item 1000, the first source, then loses its tick.
    row.sourceBox.setSelectedId (59, juce::dontSendNotification);
    // A stage below the range is clamped to 0, the source node, as one above it is clamped to the
    // last.
    const auto source = panel.buildBlueprintNodeMenu (-2);
    EXPECT_EQ (headersOf (source), juce::StringArray ({ "Source", "LFO", "ENV", "Sequencers", "Triggers", "Sidechain", "Macros", "Buses",
                                                        "Filter", "Processors", "MIDI" }));
    EXPECT_EQ (sectionIds (source, "Sequencers"), (std::vector<int> { 1039, 1040, 1058 }));
    const auto sources = widgetItemsOf (source);
    EXPECT_TRUE (sources.at (1058).ticked);
    EXPECT_FALSE (sources.at (1000).ticked);
    // Sources 41 to 57 must not be offered, although 40 before them and 58 after them are.
    for (int s = 41; s <= 57; ++s)
        EXPECT_EQ (sources.count (1000 + s), 0u) << s;

    // Presets are ticked by comparing the control's value within a small tolerance: a curve amount
    // of 0.2501 still ticks item 4101 but 0.2511 does not, and a slew of 20.05 ticks item 7002 but
    // 20.2 does not.
    const struct
    {
        const char* name;
        int stage;
        std::function<void()> set;
        int item;
        bool ticked;
    } ticks[] {
        { "curve amount 0.2501", 2, [&] { row.curveAmountSlider.setValue (0.2501, juce::dontSendNotification); }, 4101, true },
        { "curve amount 0.2511", 2, [&] { row.curveAmountSlider.setValue (0.2511, juce::dontSendNotification); }, 4101, false },
        { "curve amount 1", 2, [&] { row.curveAmountSlider.setValue (1.0, juce::dontSendNotification); }, 4104, true },
        { "slew 20.05", 6, [&] { row.slewSlider.setValue (20.05, juce::dontSendNotification); }, 7002, true },
        { "slew 20.2", 6, [&] { row.slewSlider.setValue (20.2, juce::dontSendNotification); }, 7002, false },
        { "amount -0.5", 4, [&] { row.amountSlider.setValue (-0.5, juce::dontSendNotification); }, 6005, true },
        { "amount -1", 4, [&] { row.amountSlider.setValue (-1.0, juce::dontSendNotification); }, 6006, true },
        { "range 0.25-0.75", 5, [&] { row.minSlider.setValue (0.25, juce::dontSendNotification); row.maxSlider.setValue (0.75, juce::dontSendNotification); }, 6503, true },
        { "mode Bipolar", 3, [] {}, 5002, true },
        { "depth mode", 3, [] {}, 5100, true },
    };
    // The entries share one row and leave their values behind. The menu is rebuilt for each entry,
    // so its ticks must follow the controls as they are at that moment. The last two entries set
    // nothing and rely on the row's default mode.
    for (const auto& t : ticks)
    {
        t.set();
        EXPECT_EQ (widgetItemsOf (panel.buildBlueprintNodeMenu (t.stage)).at (t.item).ticked, t.ticked) << t.name;
    }
    EXPECT_EQ (widgetItemsOf (panel.buildBlueprintNodeMenu (5)).at (6505).text, "Swap Min / Max");
}

// Applies menu ids directly to a panel with route 0 selected and looks at the row's controls
// afterwards, so no popup has to be opened.
TEST (MatrixBlueprintMenus, ChoicesWriteTheSelectedRowsControls)
{
    // Signs depend on the mode: -50% is stored as 0.5 in Add but as -0.5 in Bipolar, and choosing
    // Subtract turns -0.3 into 0.3. Choosing an inverting shaper also puts the curve amount back
    // from 0.9 to 0.5. Resetting the nodes returns via to its first entry but keeps the source,
    // and an unknown id leaves the source untouched.
    const struct
    {
        const char* name;
        // The result is the chosen item's id, and the stage is the node its menu belongs to.
        // Clearing a node depends on the stage: id 5 with stage 2 resets the curve.
        int result, stage;
        std::function<void (MatrixPanel::RowComponent&)> before, check;
    } choices[] {
        { "via macro 1", 8100, 0, [] (auto&) {}, [] (auto& row) { EXPECT_EQ (row.viaBox.getSelectedId(), 9); } },
        { "via bus 1", 8101, 0, [] (auto&) {}, [] (auto& row) { EXPECT_EQ (row.viaBox.getText(), "BUS1"); } },
        { "invert shaper", 8202, 0, [] (auto& row) { row.curveAmountSlider.setValue (0.9, juce::dontSendNotification); },
          [] (auto& row) { EXPECT_EQ (row.curveSelector.getSelectedId(), 8); EXPECT_EQ (row.curveAmountSlider.getValue(), 0.5); } },
        { "-50% in Add", 6005, 4, [] (auto& row) { row.polaritySelector.setSelectedId (1, juce::dontSendNotification); },
          [] (auto& row) { EXPECT_DOUBLE_EQ (row.amountSlider.getValue(), 0.5); } },
        { "-50% in Bipolar", 6005, 4, [] (auto&) {}, [] (auto& row) { EXPECT_DOUBLE_EQ (row.amountSlider.getValue(), -0.5); } },
        { "swap", 6505, 5, [] (auto& row) { row.minSlider.setValue (0.2, juce::dontSendNotification); row.maxSlider.setValue (0.9, juce::dontSendNotification); },
          [] (auto& row) { EXPECT_DOUBLE_EQ (row.minSlider.getValue(), 0.9); EXPECT_DOUBLE_EQ (row.maxSlider.getValue(), 0.2); } },
        { "subtract keeps no negative", 5001, 3, [] (auto& row) { row.amountSlider.setValue (-0.3, juce::dontSendNotification); },
          [] (auto& row) { EXPECT_EQ (row.polaritySelector.getText(), "Subtract (-)"); EXPECT_DOUBLE_EQ (row.amountSlider.getValue(), 0.3); } },
        { "destination", 3007, 7, [] (auto&) {}, [] (auto& row) { EXPECT_EQ (row.destinationBox.getText(), "Mix"); } },
        { "source", 1004, 0, [] (auto&) {}, [] (auto& row) { EXPECT_EQ (row.sourceBox.getText(), "ENV1"); } },
        { "slew preset", 7003, 6, [] (auto&) {}, [] (auto& row) { EXPECT_DOUBLE_EQ (row.slewSlider.getValue(), 80.0); } },
        { "clear node 2", 5, 2, [] (auto& row) { row.curveSelector.setSelectedId (3, juce::dontSendNotification); },
          [] (auto& row) { EXPECT_EQ (row.curveSelector.getSelectedId(), 1); EXPECT_EQ (row.curveAmountSlider.getValue(), 0.5); } },
        { "reset nodes", 4, 0, [] (auto& row) { row.sourceBox.setSelectedId (2, juce::dontSendNotification); row.viaBox.setSelectedId (2, juce::dontSendNotification); },
          [] (auto& row) { EXPECT_EQ (row.viaBox.getSelectedId(), 1); EXPECT_EQ (row.sourceBox.getSelectedId(), 2); EXPECT_EQ (row.maxSlider.getValue(), 1.0); } },
        { "bypass toggles", 1, 0, [] (auto&) {}, [] (auto& row) { EXPECT_TRUE (row.enableToggle.getToggleState()); } },
        { "unknown id", 9999, 0, [] (auto&) {}, [] (auto& row) { EXPECT_EQ (row.sourceBox.getSelectedId(), 1); } },
    };
    for (const auto& c : choices)
    {
        SCOPED_TRACE (c.name);
        // A new panel per entry keeps one choice's writes from becoming the next one's starting
        // state.
        MatrixPanel panel;
        auto& row = *panel.rows[0];
        c.before (row);
        panel.applyBlueprintMenuChoice (c.result, c.stage);
        c.check (row);
    }
}

TEST (MatrixBlueprintMenus, NewRouteTakesAFreeSlotAndDuplicateOnlyAnUnusedOne)
{
    MatrixPanel panel;
    panel.setSize (900, 700);
    auto& original = *panel.rows[0];
    original.sourceBox.setSelectedId (3, juce::dontSendNotification);
    original.amountSlider.setValue (0.7, juce::dontSendNotification);
    original.polaritySelector.setSelectedId (1, juce::dontSendNotification);
    // A revealed slot counts as used even while its route is off, so Duplicate must skip slot 1
    // and land on slot 2.
    panel.revealedRoutes[1] = true;

    panel.applyBlueprintMenuChoice (3, 0);
    EXPECT_EQ (panel.selectedRoute, 2);
    EXPECT_TRUE (panel.revealedRoutes[2]);
    // Three controls with non-default values stand for the copied settings; the copy is then the
    // selected route.
    EXPECT_EQ (panel.rows[2]->sourceBox.getSelectedId(), 3);
    EXPECT_DOUBLE_EQ (panel.rows[2]->amountSlider.getValue(), 0.7);
    EXPECT_EQ (panel.rows[2]->polaritySelector.getSelectedId(), 1);

    // All slots in use, every route but the selected one on: nothing is free.
    panel.revealedRoutes.fill (true);
    // The selected route 2 is itself off, yet it must not count as free, or New Route would simply
    // choose the route already in use.
    for (auto* row : panel.rows)
        row->enableToggle.setToggleState (row->routeIndex != 2, juce::dontSendNotification);
    // Both kinds of menu must agree on what is available.
    for (const auto& menu : { panel.buildBlueprintCanvasMenu(), panel.buildBlueprintNodeMenu (0) })
    {
        EXPECT_FALSE (widgetItemsOf (menu).at (2).enabled);
        EXPECT_FALSE (widgetItemsOf (menu).at (3).enabled);
    }

    // Route 7 switched off: New Route takes it as it is; Duplicate still would not overwrite it.
    auto& seven = *panel.rows[6];
    seven.enableToggle.setToggleState (false, juce::dontSendNotification);
    // A marker value: it would change if either command overwrote or reset the route.
    seven.slewSlider.setValue (42.0, juce::dontSendNotification);
    EXPECT_TRUE (widgetItemsOf (panel.buildBlueprintCanvasMenu()).at (2).enabled);
    EXPECT_FALSE (widgetItemsOf (panel.buildBlueprintCanvasMenu()).at (3).enabled);
    // Disabling the item is not enough, because the slots can change while a menu is open. The
    // choice is checked again when applied, and with no unused slot it changes neither the
    // selection nor route 7.
    panel.applyBlueprintMenuChoice (3, 0);   // a stale choice
    EXPECT_EQ (panel.selectedRoute, 2);
    EXPECT_DOUBLE_EQ (seven.slewSlider.getValue(), 42.0);

    // New Route selects index 6, which is route 7, and switches to view mode 1, leaving the
    // route's settings as they were.
    panel.applyBlueprintMenuChoice (2, 0);
    EXPECT_EQ (panel.selectedRoute, 6);
    EXPECT_EQ (panel.viewMode, 1);
    EXPECT_DOUBLE_EQ (seven.slewSlider.getValue(), 42.0);
}

// The menus' result callbacks act on the panel of the moment and do nothing once it is gone.
TEST (MatrixBlueprintMenus, ResultsArrivingAfterThePanelIsGoneDoNothing)
{
    auto panel = std::make_unique<MatrixPanel>();
    panel->setSize (800, 600);
    // Without a stage, the handler uses the stage selected when the result arrives; the one made
    // with 5 keeps acting on stage 5.
    const auto canvasResult = panel->blueprintMenuResultHandler (std::nullopt);
    const auto nodeResult = panel->blueprintMenuResultHandler (5);

    nodeResult (6503);   // Middle 25-75% on the selected route
    EXPECT_DOUBLE_EQ (panel->rows[0]->minSlider.getValue(), 0.25);
    // The stage is selected after the canvas handler was made, so the minimum returning from 0.25
    // to 0 shows that the handler looks it up late.
    panel->selectStage (5);
    canvasResult (5);   // Clear This Node, for the stage selected now
    EXPECT_DOUBLE_EQ (panel->rows[0]->minSlider.getValue(), 0.0);
    canvasResult (2);
    EXPECT_EQ (panel->selectedRoute, 1);

    // Both handlers outlive the panel here, as they do when a menu is still open while its panel
    // is destroyed.
    panel.reset();
    canvasResult (2);
    nodeResult (6503);
    // There is no state left to compare; getting this far without a crash is the result.
    SUCCEED();
}

//==============================================================================
TEST (InspectorPanel, LaysOutAndReportsTheInspectedParameter)
{
    kelo::ui::InspectorPanel inspector;
    EXPECT_EQ (inspector.titleLabel.getText(), "Inspector");
    EXPECT_EQ (inspector.summaryText.getText(), "Select a control to inspect modulation routes.");
    EXPECT_TRUE (inspector.summaryText.isReadOnly());
    EXPECT_EQ (inspector.titleLabel.getFont().getHeight(), 16.0f);

    // The title and parameter lines end at 50, so a height of 60 leaves no room for the rest. The
    // summary and the button must shrink to zero instead of taking a negative height.
    inspector.setSize (200, 60);
    EXPECT_EQ (inspector.titleLabel.getBounds(), r (10, 10, 180, 24));
    EXPECT_EQ (inspector.parameterLabel.getBounds(), r (10, 34, 180, 16));
    EXPECT_EQ (inspector.summaryText.getHeight(), 0);
    EXPECT_EQ (inspector.addToMatrixButton.getHeight(), 0);
    inspector.setSize (300, 400);
    // The button takes the bottom 28 px above a 10 px margin, from 362 to 390. The summary fills
    // 58 to 356, which leaves 6 px between them.
    EXPECT_EQ (inspector.summaryText.getBounds(), r (10, 58, 280, 298));
    EXPECT_EQ (inspector.addToMatrixButton.getBounds(), r (10, 362, 280, 28));

    // Squeezed to no width (a hidden rack) and back, the summary wraps as before.
    const auto wrappedHeight = inspector.summaryText.getTextHeight();
    EXPECT_GT (wrappedHeight, 0);
    inspector.setSize (0, 400);
    EXPECT_EQ (inspector.summaryText.getWidth(), 0);
    inspector.setSize (300, 400);
    EXPECT_EQ (inspector.summaryText.getBounds(), r (10, 58, 280, 298));
    EXPECT_EQ (inspector.summaryText.getTextHeight(), wrappedHeight);
    // A narrower width needs more lines, which shows that the text height really follows the width
    // and that the equality above means something.
    inspector.setSize (120, 400);
    EXPECT_GT (inspector.summaryText.getTextHeight(), wrappedHeight);
    inspector.setSize (300, 400);

    std::vector<juce::String> added;
    inspector.onAddToMatrix = [&] (const juce::String& id) { added.push_back (id); };
    inspector.addToMatrixButton.triggerClick();
    // triggerClick delivers the click through the message queue, so without pumping the check
    // would pass before anything had happened.
    tavo::test::pumpMessages (20);
    EXPECT_TRUE (added.empty());

    inspector.setInspectedParameter ("Cutoff", "cutoff", "Routes: none");
    // The label and the callback use the parameter's id, not its display name.
    EXPECT_EQ (inspector.parameterLabel.getText(), "Param: cutoff");
    EXPECT_EQ (inspector.summaryText.getText(), "Routes: none");
    inspector.addToMatrixButton.triggerClick();
    tavo::test::pumpMessages (20);
    EXPECT_EQ (added, (std::vector<juce::String> { "cutoff" }));

    // An empty id stands for no parameter, so the button goes back to reporting nothing and the
    // count stays at 1.
    inspector.setInspectedParameter ("Nothing", {}, {});
    EXPECT_EQ (inspector.parameterLabel.getText(), "Param: ");
    inspector.addToMatrixButton.triggerClick();
    tavo::test::pumpMessages (20);
    EXPECT_EQ (added.size(), 1u);

    juce::Image image (juce::Image::ARGB, 300, 400, true);
    {
        juce::Graphics g (image);
        inspector.paint (g);
    }
    // The summary box covers this point on screen, but paint leaves children out, so the pixel
    // shows the panel's own background.
    EXPECT_EQ (image.getPixelAt (150, 200), juce::Colour (0xff10171e));
}

//==============================================================================
// A row bound to its route's parameters: each user action is one gesture per parameter it
// changes; layout, selection, painting and pushes write nothing.
TEST (MatrixPanelParameters, UserActionsWriteGesturesAndNothingElseWrites)
{
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    auto& state = host.processor().getParameterState();
    MatrixPanel panel;
    panel.setSize (900, 700);
    // Rows count from 0 and parameter ids from 1, so row 2 belongs to the parameters ending in 3.
    auto& row = *panel.rows[2];
    row.setSize (600, 88);
    // The bindings are declared after the panel and the host, so they are destroyed first and
    // never refer to controls or parameters that are gone.
    tavo::ui::ButtonBinding on (state, "modOn3", row.enableToggle);
    tavo::ui::SliderBinding amount (state, "modAmount3", row.amountSlider);
    tavo::ui::ComboBinding mode (state, "modMode3", row.polaritySelector);
    panel.revealedRoutes[2] = panel.revealedRoutes[6] = true;
    panel.refreshRouteViews();
    panel.selectRoute (6);

    auto& events = host.notifications().events;
    const auto indexOf = [&] (const char* id) { return state.getParameter (id)->getParameterIndex(); };
    // Returns the number of gesture begins, whether any value was sent, and the number of ends.
    // Values are not counted exactly because one gesture may carry several.
    const auto gesturesOn = [&] (const char* id)
    {
        int begins = 0, ends = 0, values = 0;
        for (const auto& e : events)
            if (e.parameterIndex == indexOf (id))
                (e.kind == Kind::gestureBegin ? begins : e.kind == Kind::gestureEnd ? ends : values)++;
        return std::tuple { begins, values > 0, ends };
    };

    // Setup may already have notified the host, so the log is emptied just before the actions that
    // must stay silent.
    host.notifications().clear();
    panel.refreshRouteViews();
    panel.setExpandedLayout (true);
    panel.setViewMode (1);
    panel.setViewMode (0);
    panel.selectRoute (2);
    // Calls the hover callback itself, which stands for a pointer resting on stage 4.
    panel.flowDiagram.onStageHover (4);
    paintOnce (panel);
    paintOnce (row);
    EXPECT_TRUE (events.empty());

    // A host push of Add mode over a negative amount rewrites nothing and keeps the selection.
    panel.selectRoute (6);
    // Puts a negative amount in place through the host; the log is cleared afterwards so that only
    // the mode push is judged.
    state.getParameter ("modAmount3")->setValueNotifyingHost (state.getParameter ("modAmount3")->convertTo0to1 (-0.5f));
    host.notifications().clear();
    state.getParameter ("modMode3")->setValueNotifyingHost (0.0f);
    // Gives the pushed value time to reach the combo box through the message loop before its text
    // is read.
    tavo::test::pumpMessages (30);
    EXPECT_EQ (row.polaritySelector.getText(), "Add (+)");
    EXPECT_FLOAT_EQ (state.getRawParameterValue ("modAmount3")->load(), -0.5f);
    EXPECT_EQ (panel.selectedRoute, 6);
    EXPECT_EQ (std::get<0> (gesturesOn ("modAmount3")), 0);

    // A user's mode change rewrites the amount in a gesture of its own.
    row.polaritySelector.setSelectedId (3, juce::dontSendNotification);
    host.notifications().clear();
    // Selects another route first, so that the jump to route 2 after the user's change can be
    // seen.
    panel.selectRoute (6);
    // A notifying change acts as the user's own. Subtract takes its sign from the mode, so the
    // amount goes from -0.5 to 0.5, where the host's push left it alone.
    row.polaritySelector.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (state.getRawParameterValue ("modAmount3")->load(), 0.5f);
    EXPECT_EQ (gesturesOn ("modAmount3"), (std::tuple { 1, true, 1 }));
    EXPECT_EQ (gesturesOn ("modMode3"), (std::tuple { 1, true, 1 }));
    EXPECT_EQ (panel.selectedRoute, 2);

    // A drop on the destination selector: mode, amount and on, each once.
    host.notifications().clear();
    row.destinationBox.setSelectedId (8, juce::dontSendNotification);
    // The position is the centre of the destination box, since where the source lands on the row
    // decides what the drop does.
    row.itemDropped ({ "modsrc:4|ENV 1", nullptr, row.destinationBox.getBounds().getCentre() });
    EXPECT_EQ (gesturesOn ("modMode3"), (std::tuple { 1, true, 1 }));
    EXPECT_EQ (gesturesOn ("modAmount3"), (std::tuple { 0, false, 0 }));   // already 0.5
    EXPECT_EQ (gesturesOn ("modOn3"), (std::tuple { 1, true, 1 }));
    EXPECT_TRUE (state.getRawParameterValue ("modOn3")->load() > 0.5f);
}

//==============================================================================
TEST (MatrixPanelInEditor, MatrixPageShowsTallRowsWithoutTheLed)
{
    tavo::test::OpenEditor open;
    auto& editor = open.editor();
    // The page and the rack each hold a panel of their own, and only the page's uses the expanded
    // layout without the LED.
    auto& panel = EditorTestAccess::matrixPage (editor).matrixPanel;
    auto& rackPanel = EditorTestAccess::modRack (editor).matrixPanel;
    EXPECT_TRUE (panel.isExpandedLayout());
    EXPECT_FALSE (panel.ledVisible);
    EXPECT_TRUE (rackPanel.ledVisible);

    editor.setSize (1200, 800);
    EditorTestAccess::selectPage (editor, TAVOAudioProcessorEditor::matrixPageIndex);
    // The layout is run again after the page change, so the bounds below belong to the visible
    // matrix page.
    editor.resized();
    ASSERT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getBounds(), r (6, 44, 777, 471));
    EXPECT_FALSE (panel.ledDisplay.isVisible());
    EXPECT_EQ (panel.rows[0]->getHeight(), 198);
    // The diagram starts at 78 + 8 = 86, is 50 high and keeps 8 px free on both sides. The rows
    // follow after another 10 px, at 146.
    EXPECT_EQ (panel.flowDiagram.getBounds(), r (8, 78 + 8, panel.getWidth() - 16, 50));
    EXPECT_EQ (panel.rowViewport.getY(), 86 + 50 + 10);
    EXPECT_TRUE (panel.rows[0]->isVisible());
    EXPECT_EQ (panel.rows[0]->amountSlider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);

    // The two panels are independent.
    panel.selectRoute (5);
    // The rack's panel must stay on route 0 when the page's panel moves to route 5.
    EXPECT_EQ (rackPanel.selectedRoute, 0);
}
