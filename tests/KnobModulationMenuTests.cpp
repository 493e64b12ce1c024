// The knob's modulation menu: what it offers for a control's routes, what each item does, and the
// double-click's choice of route.
#include <gtest/gtest.h>

#include "support/MenuTesting.h"
#include "support/ModulationEditTesting.h"
#include "support/ModulationIndices.h"
#include "ui/editor/modulation/KnobModulationMenu.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;

namespace
{
using tavo::test::sources::lfo1, tavo::test::sources::lfo2, tavo::test::sources::env1, tavo::test::sources::trigger1;

using Line = tavo::test::MenuLine;
using tavo::test::linesOf;

using tavo::test::findLine;

// Looks at every level of the flattened menu and ignores the path, so a submenu nested inside
// another one is found as well.
bool hasSubmenu (const std::vector<Line>& lines, const juce::String& title)
{
    return std::any_of (lines.begin(), lines.end(), [&] (const Line& l) { return l.submenu && l.text == title; });
}

using tavo::test::centreOf;

// The reference belongs to the editor and is good only while that editor exists.
juce::Component& cutoffKnobComponent (TAVOAudioProcessorEditor& e)
{
    return I::macroKnobRow (e).getSlot (kelo::ui::MacroKnobRowComponent::cutoffSlot).knob;
}
} // namespace

TEST (KnobModulationMenu, TextsAndItemNumbers)
{
    // The fields are route number, source, amount and mode, where mode 0 reads "+", 1 reads "-"
    // and 2 reads "+/-". The sign comes from the mode: 0.345 with mode 1 reads -35%. A source
    // number that is not known falls back to "Movement".
    EXPECT_EQ (tavo::ui::formatRouteMenuItem ({ 3, lfo1, 0.5f, 2 }), "Route 3  |  LFO1  +/-50%");
    EXPECT_EQ (tavo::ui::formatRouteMenuItem ({ 12, env1, 0.345f, 1 }), "Route 12  |  ENV1  -35%");
    EXPECT_EQ (tavo::ui::formatRouteMenuItem ({ 1, 99, 1.0f, 0 }), "Route 1  |  Movement  +100%");

    struct Category
    {
        int source;
        const char* name;
    };
    // Categories do not follow one unbroken range of numbers: 39, 40 and 58 all belong to the
    // sequencers. Sources 0 and 45 have no category and give an empty name.
    for (const auto c : { Category { 0, "" }, Category { 2, "LFO" }, Category { 6, "ENV" }, Category { 7, "Sidechain" },
                          Category { 9, "Macros" }, Category { 13, "Buses" }, Category { 18, "Filter" }, Category { 21, "Processors" },
                          Category { 27, "MIDI" }, Category { 33, "Triggers" }, Category { 39, "Sequencers" },
                          Category { 40, "Sequencers" }, Category { 45, "" }, Category { 58, "Sequencers" } })
        EXPECT_EQ (tavo::ui::modSourceCategoryName (c.source), c.name) << c.source;

    using Kind = tavo::ui::KnobMenuChoice::Kind;
    struct Decoded
    {
        int item;
        Kind kind;
        int value, polarity;
    };
    // The thousands of an item number choose the action and the rest is its value. Polarity packs
    // two values, route x 10 + mode, so 3482 is route 48 with mode 2. 3013 is rejected because
    // there is no mode 3, and 1059 because it is beyond the last source.
    for (const auto d : { Decoded { 0, Kind::none, 0, 0 }, Decoded { 1002, Kind::apply, 2, 0 }, Decoded { 1059, Kind::none, 0, 0 },
                          Decoded { 2048, Kind::editAmount, 48, 0 }, Decoded { 3011, Kind::polarity, 1, 1 },
                          Decoded { 3482, Kind::polarity, 48, 2 }, Decoded { 3013, Kind::none, 0, 0 },
                          Decoded { 4007, Kind::remove, 7, 0 }, Decoded { 6002, Kind::bottomKnobAxis, 2, 0 },
                          Decoded { 7048, Kind::ring, 48, 0 }, Decoded { 3, Kind::none, 0, 0 } })
    {
        const auto c = tavo::ui::decodeKnobMenuItem (d.item);
        EXPECT_EQ (c.kind, d.kind) << d.item;
        EXPECT_EQ (c.value, d.value) << d.item;
        EXPECT_EQ (c.polarity, d.polarity) << d.item;
    }
}

TEST (KnobModulationMenu, AKnobWithoutRoutes)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // The page is selected and laid out first, because the click position is taken from the knob's
    // place in the editor.
    I::selectPage (e, 0);
    e.resized();

    const auto lines = linesOf (I::buildKnobModulationMenu (e, "cutoff", "Cutoff", centreOf (e, cutoffKnobComponent (e))));
    // Items with an empty path are the top level of the menu. Entries inside submenus carry the
    // titles above them as a path, such as "/Apply modulation/Sequencers".
    std::vector<Line> top;
    std::copy_if (lines.begin(), lines.end(), std::back_inserter (top), [] (const Line& l) { return l.path.isEmpty(); });
    // Stops the test here if the count is wrong, since the lines below index the list directly.
    ASSERT_EQ (top.size(), 5u);
    EXPECT_TRUE (top[0].header);
    EXPECT_EQ (top[0].text, "Cutoff");
    EXPECT_TRUE (top[1].submenu);
    EXPECT_EQ (top[1].text, "Apply modulation");
    EXPECT_TRUE (top[2].separator);
    EXPECT_EQ (top[3].text, "Edit modulation amount");
    // The disabled entries use the plain numbers 2 and 3. These lie below the 1000 block, so even
    // if one were chosen it would decode to no action.
    EXPECT_EQ (top[3].id, 2);
    EXPECT_FALSE (top[3].enabled);
    EXPECT_EQ (top[4].text, "Edit modulation polarity");
    EXPECT_EQ (top[4].id, 3);
    EXPECT_FALSE (top[4].enabled);

    // The categories in order, the sequencers together, no time/pitch tap anywhere.
    juce::StringArray categories, sequencers;
    for (const auto& l : lines)
    {
        if (l.path == "/Apply modulation" && l.submenu)
            categories.add (l.text);
        if (l.path == "/Apply modulation/Sequencers")
            sequencers.add (l.text);
        EXPECT_FALSE (l.text.startsWith ("Time/Pitch")) << l.text;
    }
    EXPECT_EQ (categories.joinIntoString (","), "LFO,ENV,Sequencers,Triggers,Sidechain,Macros,Buses,Filter,Processors,MIDI");
    EXPECT_EQ (sequencers.joinIntoString (","), "Step Sequencer,Automation,Movement");
    // Checked for null first, because the next line reads through the pointer.
    ASSERT_NE (findLine (lines, 1040), nullptr);
    EXPECT_EQ (findLine (lines, 1040)->path, "/Apply modulation/Sequencers");
    // Building the menu only reads the editor's state. No parameter may change until an item is
    // chosen.
    EXPECT_TRUE (m.events().empty());
}

TEST (KnobModulationMenu, RoutesOfTheControl)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto cutoff = I::destinationIndexForParameter (e, "cutoff");
    const auto click = centreOf (e, cutoffKnobComponent (e));

    // One route from ENV1: its own amount item, polarity with "+" ticked, and its delete item.
    ASSERT_TRUE (m.host.setRoute (2, env1, cutoff, 0.5f, 0));
    auto lines = linesOf (I::buildKnobModulationMenu (e, "cutoff", "Cutoff", click));
    // With a single route the amount entry sits at the top level under its general name, and its
    // number is 2000 plus the route.
    ASSERT_NE (findLine (lines, 2002), nullptr);
    EXPECT_EQ (findLine (lines, 2002)->path, "");
    EXPECT_EQ (findLine (lines, 2002)->text, "Edit modulation amount");
    // 3020 is route 2 with mode 0, the mode the route was given, so it alone is ticked. The three
    // polarity entries sit directly in the submenu because there is no second route to tell apart.
    EXPECT_TRUE (findLine (lines, 3020)->ticked);
    EXPECT_EQ (findLine (lines, 3020)->text, "Positive (+)");
    EXPECT_FALSE (findLine (lines, 3021)->ticked);
    EXPECT_TRUE (findLine (lines, 3022)->enabled);
    EXPECT_EQ (findLine (lines, 3022)->path, "/Edit modulation polarity");
    EXPECT_EQ (findLine (lines, 4002)->text, "Route 2  |  ENV1  +50%");
    // In the apply list the number is 1000 plus the source, and a tick marks a source that already
    // reaches this control.
    EXPECT_TRUE (findLine (lines, 1004)->ticked);
    EXPECT_FALSE (findLine (lines, 1001)->ticked);
    EXPECT_FALSE (hasSubmenu (lines, "Displayed modulation rings (max 4)"));

    // A trigger's route cannot be made bipolar.
    ASSERT_TRUE (m.host.setRoute (2, trigger1, cutoff, 0.5f, 0));
    // The lines are a snapshot of the menu, so they are built again after each change to the
    // routes.
    lines = linesOf (I::buildKnobModulationMenu (e, "cutoff", "Cutoff", click));
    EXPECT_FALSE (findLine (lines, 3022)->enabled);

    // Five routes of which two are at zero: no ring choice; six with amounts: the ring choice.
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE (m.host.setRoute (n, lfo1, cutoff, n <= 2 ? 0.0f : 0.3f, 2));
    lines = linesOf (I::buildKnobModulationMenu (e, "cutoff", "Cutoff", click));
    // Only routes with an amount other than zero count towards the ring choice. Here three of the
    // five do, which fits into four rings and leaves nothing to choose.
    EXPECT_FALSE (hasSubmenu (lines, "Displayed modulation rings (max 4)"));
    EXPECT_TRUE (hasSubmenu (lines, "Delete modulation"));
    // With several routes the delete and polarity entries move into submenus and name their route.
    // The polarity submenu gets one level per route, so 3032 is route 3, mode 2.
    EXPECT_EQ (findLine (lines, 4005)->path, "/Delete modulation");
    EXPECT_EQ (findLine (lines, 3032)->path, "/Edit modulation polarity/Route 3  |  LFO1  +/-30%");

    // Gives all six routes an amount, more than the four rings that can be shown, so the menu must
    // now offer the choice.
    for (int n = 1; n <= 6; ++n)
        ASSERT_TRUE (m.host.setRoute (n, lfo2, cutoff, 0.2f, 2));
    lines = linesOf (I::buildKnobModulationMenu (e, "cutoff", "Cutoff", click));
    EXPECT_TRUE (hasSubmenu (lines, "Displayed modulation rings (max 4)"));
    EXPECT_EQ (findLine (lines, 7006)->text, "Route 6  |  LFO2  +/-20%");
}

TEST (KnobModulationMenu, TheBottomKnobsAxisOnlyOnTheBottomKnob)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    I::selectPage (e, 0);
    e.resized();
    auto* morphKnob = I::quickMorphKnob (e, 0);
    ASSERT_TRUE (morphKnob->isShowing());
    // Axis 2 is Morph Z, so 6002 is expected to be ticked below.
    I::setQuickMorphAxis (e, 2, false);

    const auto morphArea = e.getLocalArea (morphKnob, morphKnob->getLocalBounds());
    // Clicks are in editor coordinates. The bottom knob's area reaches beyond its own bounds: 12
    // px to the left and 22 px above the corner still count as on the knob, while 13 px to the
    // left does not.
    for (const auto click : { morphArea.getCentre(), morphArea.getTopLeft() - juce::Point<int> (12, 22) })
    {
        const auto lines = linesOf (I::buildKnobModulationMenu (e, "morphZ", "Morph Z", click));
        ASSERT_TRUE (hasSubmenu (lines, "Bottom knob controls"));
        EXPECT_TRUE (findLine (lines, 6002)->ticked);
        EXPECT_FALSE (findLine (lines, 6000)->ticked);
        EXPECT_EQ (findLine (lines, 6001)->text, "Morph Y");
    }
    const auto outside = morphArea.getTopLeft() - juce::Point<int> (13, 0);
    EXPECT_FALSE (hasSubmenu (linesOf (I::buildKnobModulationMenu (e, "morphZ", "Morph Z", outside)), "Bottom knob controls"));
    // A click on a different knob must not offer the axis choice, even though the bottom knob is
    // showing.
    EXPECT_FALSE (hasSubmenu (linesOf (I::buildKnobModulationMenu (e, "cutoff", "Cutoff", centreOf (e, cutoffKnobComponent (e)))),
                              "Bottom knob controls"));
}

TEST (KnobModulationMenu, ApplyingASource)
{
    struct Case
    {
        const char* what;
        int source;
        const char* parameterId;
        float amount;
        int mode;
    };
    // The starting amount and mode depend on the source: an LFO begins at 0.25 in both directions,
    // an envelope at 0.35 upwards only.
    const Case cases[] {
        { "LFO2 swings both ways", lfo2, "cutoff", 0.25f, 2 },
        { "ENV1 rises only", env1, "mix", 0.35f, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case gets a new editor with no routes, so the first free route is always number 1.
        OpenModulationEditor m;
        auto& e = m.editor();
        I::chooseKnobMenuItem (e, 1000 + c.source, c.parameterId);
        EXPECT_EQ (m.plain ("modOn1"), 1.0f);
        EXPECT_EQ (m.plain ("modSrc1"), (float) c.source);
        EXPECT_NEAR (m.plain ("modAmount1"), c.amount, 1.0e-4f);
        EXPECT_EQ (m.plain ("modMode1"), (float) c.mode);
        // Applying a source also opens the inline editor and selects the route in the matrix. The
        // inline editor counts routes from 1 and the matrix counts rows from 0, so route 1 is row
        // 0.
        EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, 1);
        EXPECT_TRUE (I::inlineOverlay (e).isVisible());
        EXPECT_EQ (I::matrixPanel (e).getSelectedRoute(), 0);
        EXPECT_TRUE (m.everyChangeInsideGestures());
    }

    // A source that already reaches the control rewrites its route.
    OpenModulationEditor m;
    auto& e = m.editor();
    // Route 5 starts with an amount and mode that differ from the envelope's starting values, so
    // the rewrite can be seen in both.
    ASSERT_TRUE (m.host.setRoute (5, env1, I::destinationIndexForParameter (e, "mix"), 0.8f, 2));
    // Forgets the changes made by the setup, so that the touched check below sees only what the
    // menu item did.
    m.host.notifications().clear();
    I::chooseKnobMenuItem (e, 1000 + env1, "mix");
    EXPECT_NEAR (m.plain ("modAmount5"), 0.35f, 1.0e-4f);
    EXPECT_EQ (m.plain ("modMode5"), 0.0f);
    // Route 1 is free and would have been taken if a second route had been added for the same
    // source.
    EXPECT_FALSE (m.touched ("modOn1"));
    EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, 5);
}

TEST (KnobModulationMenu, EditingAndDeletingARoute)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto cutoff = I::destinationIndexForParameter (e, "cutoff");
    // A negative amount in the two-way mode is the telling case: the one-way modes store a
    // positive magnitude and keep the direction in the mode.
    ASSERT_TRUE (m.host.setRoute (7, lfo1, cutoff, -0.4f, 2));
    m.host.notifications().clear();

    // "-" keeps the magnitude in a gesture of its own.
    I::chooseKnobMenuItem (e, 3071, "cutoff");
    // Item 3071 is route 7 with mode 1. The stored amount goes from -0.4 to 0.4, and the detail
    // text still reads -40% because the sign now comes from the mode.
    EXPECT_EQ (m.plain ("modMode7"), 1.0f);
    EXPECT_NEAR (m.plain ("modAmount7"), 0.4f, 1.0e-4f);
    EXPECT_TRUE (m.everyChangeInsideGestures());
    EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, 7);
    EXPECT_EQ (I::inlineOverlay (e).detail, "Drag L/R   |   Amount -40%   |   Route #7");

    // "+/-" leaves the amount alone.
    m.host.setPlainValue ("modAmount7", -0.4f);
    m.host.notifications().clear();
    I::chooseKnobMenuItem (e, 3072, "cutoff");
    EXPECT_EQ (m.plain ("modMode7"), 2.0f);
    EXPECT_NEAR (m.plain ("modAmount7"), -0.4f, 1.0e-4f);
    // The value alone could not show this: writing -0.4 over -0.4 would look the same, so the
    // recorded changes are checked too.
    EXPECT_FALSE (m.touched ("modAmount7"));

    // Edit amount opens the inline editor on the route; a route without a source does nothing.
    I::dismissInlineAssignment (e);
    I::chooseKnobMenuItem (e, 2007, "cutoff");
    EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, 7);
    // Route 7 is row 6 of the matrix, which counts from 0.
    EXPECT_EQ (I::matrixPanel (e).getSelectedRoute(), 6);
    m.host.notifications().clear();
    // 3091 asks for a new polarity on route 9, which has no source. Item 0 is what a JUCE menu
    // reports when it is closed without a choice. Neither may change a parameter.
    I::chooseKnobMenuItem (e, 3091, "cutoff");
    I::chooseKnobMenuItem (e, 0, "cutoff");
    EXPECT_TRUE (m.events().empty());

    // Delete clears the route and closes the inline editor.
    I::chooseKnobMenuItem (e, 4007, "cutoff");
    EXPECT_EQ (m.plain ("modOn7"), 0.0f);
    EXPECT_FALSE (I::inlineOverlay (e).isVisible());
    // -1 means that no route is being edited. Leaving the old number behind would keep the inline
    // editor tied to a route that has just been cleared.
    EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, -1);
    EXPECT_TRUE (I::collectRoutesForParameter (e, "cutoff").empty());
}

TEST (KnobModulationMenu, RingsAndTheBottomKnobsAxis)
{
    // Declared before the editor so that it is in place when the editor is built and is still
    // there when the editor is destroyed. The time stays at 5000 ms throughout, which makes the
    // message deadlines exact.
    tavo::test::FakeEditorClock clock;
    tavo::test::FakeEditorClock::now() = 5000.0;
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto cutoff = I::destinationIndexForParameter (e, "cutoff");
    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE (m.host.setRoute (n, lfo1, cutoff, 0.1f * (float) n, 2));
    auto& tree = m.state().state;

    struct Case
    {
        const char* before;
        int item;
        const char* after;
    };
    // Choosing a ring switches it on or off. With four already shown, adding 5 drops the first in
    // the list, so "1,2,3,4" becomes "2,3,4,5". Removing the last one stores "none", which keeps a
    // deliberate empty choice distinct from an empty text.
    for (const auto c : { Case { "1,2,3,4", 7005, "2,3,4,5" }, Case { "3", 7003, "none" }, Case { "2,4", 7005, "2,4,5" } })
    {
        tree.setProperty ("visibleModRings_cutoff", c.before, nullptr);
        I::chooseKnobMenuItem (e, c.item, "cutoff");
        EXPECT_EQ (tree["visibleModRings_cutoff"].toString(), c.after) << c.before;
    }
    EXPECT_TRUE (I::ledMessageText (e).contains ("Visible modulation rings updated"));
    // The ring message stays for 1400 ms and the axis message below for 1800 ms, both counted from
    // the fixed 5000.
    EXPECT_DOUBLE_EQ (I::ledMessageUntilMs (e), 6400.0);

    I::chooseKnobMenuItem (e, 6001, "morph");
    EXPECT_EQ (I::quickMorphAxes (e)[0], 1);
    EXPECT_EQ (I::ledMessageText (e), "Bottom control: Morph Y");
    EXPECT_DOUBLE_EQ (I::ledMessageUntilMs (e), 6800.0);
}

TEST (KnobModulationMenu, DoubleClickPrefersTheSelectedRoute)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto cutoff = I::destinationIndexForParameter (e, "cutoff");
    // Without a route there is nothing to edit, and the false result tells the caller that no
    // inline editor was opened.
    EXPECT_FALSE (I::openInlineEditorOnControl (e, "cutoff"));

    // Route 1 is the weakest, so it can only win by being selected. Routes 2 and 3 tie at 0.9 to
    // show which one is taken when the amounts are equal.
    ASSERT_TRUE (m.host.setRoute (1, env1, cutoff, 0.2f, 0));
    ASSERT_TRUE (m.host.setRoute (2, lfo1, cutoff, 0.9f, 2));
    ASSERT_TRUE (m.host.setRoute (3, lfo2, cutoff, 0.9f, 2));

    struct Case
    {
        int selectedRow, route, source;
    };
    // Row 0 is route 1 and wins in spite of its small amount. With no row selected, or with row
    // 10, whose route does not reach this control, the largest amount wins and a tie goes to the
    // lower route number, 2.
    for (const auto c : { Case { 0, 1, env1 }, Case { -1, 2, lfo1 }, Case { 10, 2, lfo1 } })
    {
        I::matrixPanel (e).selectRoute (c.selectedRow);
        EXPECT_TRUE (I::openInlineEditorOnControl (e, "cutoff"));
        EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, c.route) << c.selectedRow;
        EXPECT_EQ (I::inlineEdit (e).inlineRouteSource, c.source) << c.selectedRow;
    }
}

TEST (KnobModulationMenu, ShownInsideTheEditorAndHarmlessOnceItIsGone)
{
    // Held by pointer next to the reference to its editor, because the test closes the editor
    // while the fixture lives on to record events.
    auto m = std::make_unique<OpenModulationEditor>();
    auto& e = m->editor();
    I::selectPage (e, 0);
    e.resized();
    // The menu appears as a child of the editor, so a change in the number of children shows
    // whether one has opened.
    const auto children = e.getNumChildComponents();

    // A parameter that is no destination gets no menu.
    I::showKnobModulationMenu (e, "oversampling", "Oversampling", centreOf (e, cutoffKnobComponent (e)));
    // The message loop runs for a while before the count is checked, since a menu that opens later
    // from a queued message would otherwise be missed.
    tavo::test::pumpMessages (50);
    EXPECT_EQ (e.getNumChildComponents(), children);

    I::showKnobModulationMenu (e, "cutoff", "Cutoff", centreOf (e, cutoffKnobComponent (e)));
    EXPECT_TRUE (tavo::test::pumpUntil ([&] { return e.getNumChildComponents() > children; }, 3000));

    // Closing the editor with the menu open, then dismissing it, reaches no editor.
    m->open.reset();
    // The reference e is dangling from here on, because its editor has been destroyed. Dismissing
    // the menu still delivers a result, and that callback must notice that the editor is gone.
    juce::PopupMenu::dismissAllActiveMenus();
    // Gives any queued menu callback the chance to run before the events are checked.
    tavo::test::pumpMessages (50);
    EXPECT_TRUE (m->events().empty());
}
