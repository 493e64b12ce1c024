// The modulators panel's right-click menus: what a control's and a card header's menus list, what
// each item does, and closing a card.
#include <gtest/gtest.h>

#include "support/BindingTesting.h"
#include "support/MenuTesting.h"
#include "support/ModulationEditTesting.h"
#include "support/ModulationIndices.h"
#include "ui/editor/actions/ModulationMenus.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;

namespace
{
using tavo::test::destinations::cutoff, tavo::test::destinations::resonance;
// Source indices, used both as route sources and as offsets into the apply items: trigger3 = 33
// gives item 1033.
constexpr int macro3 = 10, trigger3 = 33;
using tavo::test::sources::lfo1, tavo::test::sources::macro1, tavo::test::sources::movement;

using Line = tavo::test::MenuLine;
using tavo::test::linesOf;

// Keeps the lines whose path is empty, in menu order. Headers, separators and the entries that
// open submenus count as top level; whatever sits inside a submenu carries that submenu's path and
// is dropped.
std::vector<Line> topLevel (const std::vector<Line>& lines)
{
    std::vector<Line> top;
    std::copy_if (lines.begin(), lines.end(), std::back_inserter (top), [] (const Line& l) { return l.path.isEmpty(); });
    return top;
}

using tavo::test::findLine;

// The routes aimed at one destination, read from the current state. Tests must set up routes
// before calling this, because the same list feeds the menu builder and later decides which routes
// a chosen item may touch.
std::vector<tavo::ui::DestinationMenuRoute> destinationSnapshot (OpenModulationEditor& m, int destination)
{
    return tavo::ui::takeDestinationMenuSnapshot (m.state(), destination);
}
} // namespace

TEST (ModulationMenus, RouteLabels)
{
    // The fields are route number, source, mode and amount. Mode 0 prints a plus sign.
    EXPECT_EQ (tavo::ui::destinationMenuRouteLabel ({ 3, lfo1, 0, 0.25f }), "Route 3  |  LFO1  +25%");
    // In mode 1 the minus comes from the mode and the percentage from the magnitude, rounded:
    // -0.345 becomes 34.5 and prints as -35%. A positive amount in mode 1 also prints with a
    // minus, as Route 7 shows further down.
    EXPECT_EQ (tavo::ui::destinationMenuRouteLabel ({ 12, macro1, 1, -0.345f }), "Route 12  |  Macro1  -35%");
    // Mode 2 prints +/- before the magnitude, and a false last field appends the off marker.
    EXPECT_EQ (tavo::ui::sourceMenuRouteLabel ({ 3, cutoff, 2, 0.25f, false }), "Route 3 -> Cutoff  +/-25%  (off)");
    EXPECT_EQ (tavo::ui::sourceMenuRouteLabel ({ 48, resonance, 1, -1.0f, true }), "Route 48 -> Resonance  -100%");
}

TEST (ModulationMenus, ADestinationWithoutRoutesOffersOnlyToApply)
{
    OpenModulationEditor m;
    const auto lines = linesOf (tavo::ui::buildDestinationModulationMenu ("Cutoff", destinationSnapshot (m, cutoff)));
    const auto top = topLevel (lines);
    ASSERT_EQ (top.size(), 2u);
    EXPECT_TRUE (top[0].header);
    EXPECT_EQ (top[0].text, "Cutoff");
    EXPECT_TRUE (top[1].submenu);
    EXPECT_EQ (top[1].text, "Apply modulation");
    // Apply items are numbered 1000 plus the source index. The assertion has to come first, since
    // the next line dereferences the result.
    ASSERT_NE (findLine (lines, 1000 + movement), nullptr);
    EXPECT_EQ (findLine (lines, 1000 + movement)->path, "/Apply modulation/Sequencers");
    EXPECT_TRUE (m.events().empty());
}

TEST (ModulationMenus, ARoutedDestinationListsItsRoutesOnOrOff)
{
    OpenModulationEditor m;
    m.host.setRoute (3, lfo1, cutoff, 0.25f, 0);
    m.host.setRoute (7, trigger3, cutoff, 0.5f, 1);
    // Route 7 is switched off but keeps its source and destination, so it must still be listed,
    // ticked and deletable.
    m.host.setPlainValue ("modOn7", 0.0f);
    // A route to another destination, there to prove that the menu filters by destination.
    m.host.setRoute (9, lfo1, resonance, 0.5f, 2);

    const auto lines = linesOf (tavo::ui::buildDestinationModulationMenu ("Cutoff", destinationSnapshot (m, cutoff)));
    const auto top = topLevel (lines);
    ASSERT_EQ (top.size(), 6u);
    EXPECT_TRUE (top[2].separator);
    EXPECT_EQ (top[3].text, "Edit modulation amount");
    EXPECT_EQ (top[4].text, "Edit modulation polarity");
    EXPECT_EQ (top[5].text, "Delete modulation");

    struct Expected
    {
        int id;
        const char* path;
        const char* text;
        bool enabled, ticked;
    };
    // Items encode their action in the number: 1000 + source applies, 2000 + route edits the
    // amount, 3000 + route * 10 + mode sets the polarity, 4000 + route deletes. So 3071 is route
    // 7, mode 1. Bipolar is disabled for Trigger 3 but enabled for LFO1.
    for (const auto x : { Expected { 1001, "/Apply modulation/LFO", "LFO1", true, true },
                          Expected { 1002, "/Apply modulation/LFO", "LFO2", true, false },
                          Expected { 1000 + trigger3, "/Apply modulation/Triggers", "Trigger 3", true, true },
                          Expected { 2003, "/Edit modulation amount", "Route 3  |  LFO1  +25%", true, false },
                          Expected { 3030, "/Edit modulation polarity/Route 3  |  LFO1  +25%", "Positive (+)", true, true },
                          Expected { 3032, "/Edit modulation polarity/Route 3  |  LFO1  +25%", "Bipolar (+/-)", true, false },
                          Expected { 3071, "/Edit modulation polarity/Route 7  |  Trigger 3  -50%", "Negative / Subtract (-)", true, true },
                          Expected { 3072, "/Edit modulation polarity/Route 7  |  Trigger 3  -50%", "Bipolar (+/-)", false, false },
                          Expected { 4007, "/Delete modulation", "Route 7  |  Trigger 3  -50%", true, false } })
    {
        const auto* line = findLine (lines, x.id);
        ASSERT_NE (line, nullptr) << x.id;
        EXPECT_EQ (line->path, x.path) << x.id;
        EXPECT_EQ (line->text, x.text) << x.id;
        EXPECT_EQ (line->enabled, x.enabled) << x.id;
        EXPECT_EQ (line->ticked, x.ticked) << x.id;
    }
    // Route 9 goes to resonance, so it has no amount item in the cutoff menu.
    EXPECT_EQ (findLine (lines, 2009), nullptr);
}

TEST (ModulationMenus, ApplyingASourceUsesItsPolarityDefault)
{
    struct Case
    {
        int source;
        float movementPolarity, amount;
    };
    // The expected default amount is 0.25 for LFO1 and 0.35 for Macro1. Movement appears twice
    // because its default follows the movementPolarity parameter: 0.25 at 1, 0.35 at 0.
    for (const auto c : { Case { lfo1, 0.0f, 0.25f }, Case { macro1, 0.0f, 0.35f }, Case { movement, 1.0f, 0.25f },
                          Case { movement, 0.0f, 0.35f } })
    {
        // A fresh editor for each case leaves every route free, so the new modulation lands in
        // route 1.
        OpenModulationEditor m;
        auto& e = m.editor();
        m.host.setPlainValue ("movementPolarity", c.movementPolarity);
        // Drops the change made by the setup line above, so the gesture check sees just what the
        // menu item did.
        m.events().clear();
        I::chooseDestinationMenuItem (e, 1000 + c.source, "cutoff", destinationSnapshot (m, cutoff));

        EXPECT_EQ (m.plain ("modOn1"), 1.0f) << c.source;
        EXPECT_EQ (m.plain ("modDst1"), (float) cutoff) << c.source;
        EXPECT_NEAR (std::abs (m.plain ("modAmount1")), c.amount, 1.0e-5f) << c.source;
        // The matrix panel counts routes from 0 while parameter names and the inline editor count
        // from 1, so route 1 is selected as 0 here and appears as 1 on the next line.
        EXPECT_EQ (I::matrixPanel (e).getSelectedRoute(), 0) << c.source;
        EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, 1) << c.source;
        EXPECT_TRUE (m.everyChangeInsideGestures());
    }
}

TEST (ModulationMenus, PolarityEditAndDeleteActOnTheChosenRoute)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    m.host.setRoute (3, lfo1, cutoff, -0.4f, 2);
    m.host.setRoute (5, lfo1, resonance, -0.4f, 0);
    // Holds route 3 but not route 5, which goes to resonance. The same snapshot serves every
    // choice below, even after the route's mode and amount have changed.
    const auto routes = destinationSnapshot (m, cutoff);
    m.events().clear();

    // Subtract: mode 1 and the magnitude, each in a gesture of its own.
    I::chooseDestinationMenuItem (e, 3031, "cutoff", routes);
    EXPECT_EQ (m.plain ("modMode3"), 1.0f);
    EXPECT_NEAR (m.plain ("modAmount3"), 0.4f, 1.0e-5f);
    const auto amount = tavo::test::eventsOf (m.host.notifications(), m.indexOf ("modAmount3"));
    EXPECT_EQ (amount.begins, 1);
    EXPECT_EQ (amount.ends, 1);
    EXPECT_TRUE (m.everyChangeInsideGestures()) << tavo::test::describe (m.events(), m.host.processor());
    EXPECT_EQ (I::matrixPanel (e).getSelectedRoute(), 2);

    // Bipolar keeps the sign.
    m.host.setPlainValue ("modAmount3", -0.4f);
    I::chooseDestinationMenuItem (e, 3032, "cutoff", routes);
    EXPECT_EQ (m.plain ("modMode3"), 2.0f);
    EXPECT_NEAR (m.plain ("modAmount3"), -0.4f, 1.0e-5f);

    // A route the snapshot does not hold is not edited; one it holds opens the inline editor.
    I::chooseDestinationMenuItem (e, 2005, "cutoff", routes);
    // -1 means that no inline edit is open.
    EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, -1);
    I::chooseDestinationMenuItem (e, 2003, "cutoff", routes);
    EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, 3);

    // Deleting switches the route off, resets its destination to 0 and closes the inline editor
    // that was open on it.
    I::chooseDestinationMenuItem (e, 4003, "cutoff", routes);
    EXPECT_EQ (m.plain ("modOn3"), 0.0f);
    EXPECT_EQ (m.plain ("modDst3"), 0.0f);
    EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, -1);

    // Numbers outside every range do nothing.
    m.events().clear();
    // JUCE reports 0 when a menu is dismissed without a choice. The others sit at the edges of the
    // ranges: 1000 is source 0, 3003 and 4000 name route 0, and 3493 and 4049 name route 49.
    for (const auto item : { 0, 1000, 1059, 3003, 3493, 4000, 4049, 5000 })
        I::chooseDestinationMenuItem (e, item, "cutoff", routes);
    EXPECT_TRUE (m.events().empty());
}

TEST (ModulationMenus, TheSourceMenu)
{
    OpenModulationEditor m;
    auto& e = m.editor();

    auto lines = linesOf (tavo::ui::buildSourceModulationMenu ("Macro1", macro1, tavo::ui::takeSourceMenuSnapshot (m.state(), macro1)));
    ASSERT_EQ (lines.size(), 4u);
    EXPECT_TRUE (lines[0].header);
    EXPECT_EQ (lines[1].text, "Show source details");
    EXPECT_EQ (lines[1].id, 10);
    EXPECT_TRUE (lines[2].separator);
    EXPECT_EQ (lines[3].text, "No routes assigned");
    // With no routes, a disabled placeholder takes the place of the route submenus.
    EXPECT_EQ (lines[3].id, 11);
    EXPECT_FALSE (lines[3].enabled);

    m.host.setRoute (3, trigger3, cutoff, 0.25f, 2);
    m.host.setPlainValue ("modOn3", 0.0f);
    const auto routes = tavo::ui::takeSourceMenuSnapshot (m.state(), trigger3);
    lines = linesOf (tavo::ui::buildSourceModulationMenu ("Trigger 3", trigger3, routes));
    juce::StringArray top;
    for (const auto& l : topLevel (lines))
        top.add (l.text);
    // The empty entry between the two commas is the separator, which has no text.
    EXPECT_EQ (top.joinIntoString (","), "Trigger 3,Show source details,,Assigned routes,Edit modulation amount,"
                                         "Edit modulation polarity,Delete modulation");
    // Assigned routes are numbered 100 plus the route.
    ASSERT_NE (findLine (lines, 103), nullptr);
    EXPECT_EQ (findLine (lines, 103)->text, "Route 3 -> Cutoff  +/-25%  (off)");
    ASSERT_NE (findLine (lines, 3032), nullptr);
    // Bipolar stays disabled for a trigger source even though this route is already in mode 2.
    EXPECT_FALSE (findLine (lines, 3032)->enabled);

    I::chooseSourceMenuItem (e, 103, trigger3, routes);
    EXPECT_EQ (I::matrixPanel (e).getSelectedRoute(), 2);
    I::chooseSourceMenuItem (e, 10, trigger3, routes);
    EXPECT_EQ (I::dockSourceIndex (e), trigger3);
    I::chooseSourceMenuItem (e, 2003, trigger3, routes);
    EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, 3);
}

TEST (ModulationMenus, ThePanelOpensTheMenusOnRightClicks)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& panel = I::modulatorsPanel (e);
    auto& knob = *panel.findSlider ("lfoDepth");

    // Calling an empty std::function throws, so the test stops here if the editor has not
    // connected the callback.
    ASSERT_TRUE (panel.onControlContextMenu);
    panel.onControlContextMenu ("cutoff", "Cutoff", knob);
    // dismissAllActiveMenus returns true if a menu was open, which makes it both the check and the
    // cleanup.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // Dismissed menu windows go away through the message loop. Without this wait the first menu
    // could still be counted when the next check expects none.
    tavo::test::pumpMessages (100);
    panel.onControlContextMenu ("lfoShapeNotADestination", "X", knob);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

    ASSERT_TRUE (panel.onSourceContextMenu);
    panel.onSourceContextMenu (macro1, "Macro1", knob);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    tavo::test::pumpMessages (50);
    // Opening a menu and dismissing it must leave the parameters untouched.
    EXPECT_TRUE (m.events().empty());
}

TEST (ModulationMenus, ClosingAMacroCardClearsItsRoutesAsSourceAndVia)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // Macro 3 is the source of route 2 and the via of route 4. Route 6 does not involve it and
    // must survive.
    m.host.setRoute (2, macro3, cutoff, 0.5f, 0);
    m.host.setRoute (4, lfo1, resonance, 0.5f, 2);
    m.host.setPlainValue ("modVia4", (float) macro3);
    m.host.setRoute (6, lfo1, cutoff, 0.5f, 2);

    auto& panel = I::modulatorsPanel (e);
    kelo::ui::DragHeaderButton* card = nullptr;
    for (auto* header : panel.cards)
        if (header->sourceId == macro3)
            card = header;
    ASSERT_NE (card, nullptr);
    panel.revealCard (panel.cards.indexOf (card));
    // triggerClick delivers the click asynchronously, hence the pumping on the next line before
    // any result is read.
    card->closeButton.triggerClick();
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return m.plain ("modOn4") == 0.0f; }));
    EXPECT_EQ (m.plain ("modOn2"), 0.0f);
    // A route that used the macro as via is switched off as a whole, and its via is reset to 0 as
    // well.
    EXPECT_EQ (m.plain ("modVia4"), 0.0f);
    EXPECT_EQ (m.plain ("modOn6"), 1.0f);
}
