/*
 * Checks how a macro's modulation routes are mapped onto its four visible target rows. The plain
 * functions that choose slots and build row texts are tested first with tables of inputs. A real
 * editor over an offline host then has its rows refreshed by hand, and its widgets are read back
 * as the user would see them. Two rules run through the editor tests: a row follows whatever
 * changes its route, and a refresh never writes a parameter. Slots hold route numbers counted from
 * 1, with -1 for an empty slot, while macro and slot indices count from 0.
 */
#include "support/EditorTestSupport.h"
#include "support/ModulationIndices.h"
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"
#include "support/StateReplacements.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/modulation/MacroTargetRows.h"

#include <gtest/gtest.h>

using namespace tavo::ui;
using I = EditorTestAccess;

namespace
{
using tavo::test::sources::macro1, tavo::test::sources::macro2, tavo::test::destinations::cutoff, tavo::test::destinations::resonance, tavo::test::destinations::lfo1Rate;

// Rounding to whole percents means 0.00005 reads 0% and 0.99995 reads 100%, the same as the exact
// ends, so the cases below can tell a clamp from its text alone.
juce::String percentText (int, float x) { return juce::String (juce::roundToInt (x * 100.0f)) + "%"; }
// The rate is a fixed text, so the row texts can be compared without any parameter state behind
// them.
juce::String rateText (int lfo) { return "LFO" + juce::String (lfo) + " at 2.00 Hz"; }
} // namespace

TEST (MacroTargetRows, SlotsKeepTheirRoutesAndFreedSlotsTakeTheRest)
{
    using Slots = std::array<int, 4>;
    // Take the second case: routes 3 and 20 are still present and keep slots 0 and 2, route 9 is
    // gone and slot 3 was empty. Route 31 is the only one without a slot and goes to the first
    // gap, giving 3, 31, 20, -1.
    const struct
    {
        const char* what;
        Slots previous;
        std::vector<int> routes;
        Slots expected;
    } cases[] {
        { "first fill, ascending", { -1, -1, -1, -1 }, { 3, 9, 20 }, { 3, 9, 20, -1 } },
        { "route 9 gone: its slot is refilled, the others stay", { 3, 9, 20, -1 }, { 3, 20, 31 }, { 3, 31, 20, -1 } },
        { "a slot never repeats a route", { 5, 5, -1, -1 }, { 5, 7 }, { 5, 7, -1, -1 } },
        { "six routes show four", { -1, -1, -1, -1 }, { 1, 2, 3, 4, 5, 6 }, { 1, 2, 3, 4 } },
        { "kept slots anywhere, gaps filled in order", { 6, -1, 0, 2 }, { 1, 2, 6 }, { 6, 1, -1, 2 } },
        { "no routes empties every slot", { 4, 8, 12, 16 }, {}, { -1, -1, -1, -1 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (assignMacroTargetSlots (c.previous, c.routes), c.expected) << c.what;
}

TEST (MacroTargetRows, AnEmptySlotIsDimmedAndDisabled)
{
    // Both arguments count from 0, so slot 2 is labelled "+ Assign 3".
    const auto row = describeEmptyMacroSlot (1, 2);
    EXPECT_EQ (row.label, "+ Assign 3");
    EXPECT_EQ (row.labelColour, juce::Colour (0x70BE90FF));
    // Item ids are the destination number plus 1, because a juce::ComboBox keeps id 0 for "nothing
    // selected". Id 1 is therefore destination 0.
    EXPECT_EQ (row.destinationId, 1);
    EXPECT_FLOAT_EQ (row.boxAlpha, 0.76f);
    EXPECT_FLOAT_EQ (row.amountAlpha, 0.34f);
    EXPECT_FLOAT_EQ (row.rangeAlpha, 0.28f);
    EXPECT_FALSE (row.slidersEnabled);
    // Zero depth with the clamp fully open: the values an empty slot rests on have no effect.
    EXPECT_EQ (std::make_tuple (row.amount, row.minimum, row.maximum), std::make_tuple (0.0, 0.0, 1.0));
    EXPECT_EQ (row.amountTooltip, "Depth for this Macro destination (negative or positive).");
    EXPECT_EQ (row.minimumTooltip, "Minimum destination clamp for this Macro route.");
    EXPECT_EQ (row.maximumTooltip, "Maximum destination clamp for this Macro route.");
}

TEST (MacroTargetRows, ARouteRowShowsItsRangeClampAndRate)
{
    // A route lists its number, destination, amount, minimum and maximum. The first two cases sit
    // on either side of the tolerance for "Clamp" in the label: a maximum 0.00005 short of 1
    // counts as open, one 0.00015 short counts as a clamp, though both print as 100%. An LFO rate
    // destination gets its own texts, and an amount of 0.00005 already counts as idle there.
    const struct
    {
        const char* what;
        MacroSlotRoute route;
        const char* label;
        const char* amountTooltip;
    } cases[] {
        { "no clamp", { 5, cutoff, 0.5f, 0.00005f, 0.99995f }, "Target 2  R5  0% -> +50%",
          "Effect range from macro turn: 0% -> +50% for Cutoff. Clamp: 0% -> 100%." },
        { "maximum below the clamp line", { 5, cutoff, -0.25f, 0.0f, 0.99985f }, "Target 2  R5  0% -> -25%  Clamp",
          "Effect range from macro turn: 0% -> -25% for Cutoff. Clamp: 0% -> 100%." },
        { "minimum above it", { 7, resonance, 0.5f, 0.2f, 1.0f }, "Target 2  R7  0% -> +50%  Clamp",
          "Effect range from macro turn: 0% -> +50% for Resonance. Clamp: 20% -> 100%." },
        { "idle LFO rate", { 9, lfo1Rate, 0.00005f, 0.0f, 1.0f }, "Target 2  R9  Idle 0%",
          "Macro route is armed for LFO1 Rate, but amount is 0%, so it will not change the rate until you raise this slider." },
        { "moving LFO rate", { 9, lfo1Rate, 0.3f, 0.0f, 1.0f }, "Target 2  R9  Now LFO1 at 2.00 Hz",
          "Current LFO1 Rate: LFO1 at 2.00 Hz. Macro range: 0% -> +30%. Clamp: 0% -> 100%." },
    };
    for (const auto& c : cases)
    {
        // Slot index 1 gives "Target 2" in each label, and macro index 3 selects the label colour
        // checked below.
        const auto row = describeMacroSlot (3, 1, c.route, percentText, rateText);
        EXPECT_EQ (row.label, c.label) << c.what;
        EXPECT_EQ (row.amountTooltip, c.amountTooltip) << c.what;
        EXPECT_EQ (row.destinationId, c.route.destination + 1) << c.what;
        EXPECT_TRUE (row.slidersEnabled);
        EXPECT_EQ (row.labelColour, juce::Colour (0xE0FFC36F));
    }

    const auto row = describeMacroSlot (0, 0, { 5, cutoff, 0.5f, 0.25f, 0.75f }, percentText, rateText);
    EXPECT_EQ (row.minimumTooltip, "Minimum Cutoff allowed by this Macro route: 25%.");
    EXPECT_EQ (row.maximumTooltip, "Maximum Cutoff allowed by this Macro route: 75%.");
    // The second number is the count of routes that found no row; at zero the bracketed part is
    // dropped.
    EXPECT_EQ (macroRoutesStatusText (4, 2), "Macro routes shown: 4  (2 more in Matrix)");
    EXPECT_EQ (macroRoutesStatusText (3, 0), "Macro routes shown: 3");
}

TEST (MacroTargetRows, TheMacrosPageRowsFollowTheRoutesWithoutWritingBack)
{
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    // Six routes on one macro are two more than it has rows, which makes the status line report
    // the overflow. Each goes to a different destination, n.
    for (int n = 1; n <= 6; ++n)
        ASSERT_TRUE (host.setRoute (n, macro2, n, 0.5f, 0));
    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& page = I::macrosPage (editor);
    host.notifications().clear();

    I::refreshMacroTargetRows (editor);
    EXPECT_EQ (page.pageLabels[2].getText(), "Macro routes shown: 4  (2 more in Matrix)");
    // Index 1 is macro 2, the only macro with routes here.
    EXPECT_EQ (I::macroTargetRoutes (editor)[1], (std::array<int, 4> { 1, 2, 3, 4 }));

    // Macro 1 has no route: four dimmed, disabled rows.
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (page.macroTargetLabels[0][k].getText(), "+ Assign " + juce::String (k + 1));
        EXPECT_FALSE (page.macroTargetAmountSliders[0][k].isEnabled());
        // A component stores its alpha in 8 bits, so 0.28 comes back as the nearest step of 1/255
        // and an exact comparison would fail.
        EXPECT_NEAR (page.macroTargetMinSliders[0][k].getAlpha(), 0.28f, 1.0f / 255.0f);
        EXPECT_TRUE (page.macroTargetAmountSliders[1][k].isEnabled());
        EXPECT_FLOAT_EQ (page.macroTargetBoxes[1][k].getAlpha(), 1.0f);
        EXPECT_TRUE (page.macroTargetLabels[1][k].getText().startsWith ("Target " + juce::String (k + 1) + "  R" + juce::String (k + 1)));
    }

    // Route 2 leaves Macro 2: its slot takes route 5, the others stay.
    host.setPlainValue ("modOn2", 0.0f);
    // Cleared after the test's own write to modOn2, so an event found below can only come from the
    // refresh.
    host.notifications().clear();
    I::refreshMacroTargetRows (editor);
    EXPECT_EQ (I::macroTargetRoutes (editor)[1], (std::array<int, 4> { 1, 5, 3, 4 }));
    EXPECT_EQ (page.pageLabels[2].getText(), "Macro routes shown: 4  (1 more in Matrix)");
    EXPECT_TRUE (host.notifications().events.empty());
    // The slot that showed route 2 was given to route 5; the switched-off route must not be turned
    // back on by that.
    EXPECT_EQ (host.getParameter ("modOn2"), 0.0f);
}

namespace
{
using tavo::test::OfflineHost;
using tavo::test::OpenEditor;

// The text a slider's box shows.
juce::String shownText (juce::Slider& slider)
{
    // A juce::Slider shows its value in a child Label. Reading that label, not formatting
    // getValue() again, is what lets a stale text be noticed.
    for (auto* child : slider.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
            return box->getText();
    return "(no text box)";
}

// Everything the MACROS page's target rows of macros 1 and 2 show, one entry per row, then the
// status line, after a refresh.
std::vector<juce::StringArray> macroRowsShown (TAVOAudioProcessorEditor& e)
{
    I::refreshMacroTargetRows (e);
    auto& page = I::macrosPage (e);
    // Row k of macro m lands at index m * 4 + k, so macro 1 fills 0 to 3, macro 2 fills 4 to 7 and
    // the status line is 8. The row numbers in the test below depend on this order.
    std::vector<juce::StringArray> rows;
    for (int m = 0; m < 2; ++m)
        for (int k = 0; k < 4; ++k)
        {
            auto& amount = page.macroTargetAmountSliders[m][k];
            auto& minimum = page.macroTargetMinSliders[m][k];
            auto& maximum = page.macroTargetMaxSliders[m][k];
            rows.push_back ({ page.macroTargetLabels[m][k].getText(), juce::String (page.macroTargetBoxes[m][k].getSelectedId()),
                              shownText (amount), shownText (minimum), shownText (maximum), amount.getTooltip(),
                              minimum.getTooltip(), maximum.getTooltip() });
        }
    rows.push_back ({ page.pageLabels[2].getText() });
    return rows;
}
} // namespace

// A row's texts are formatted only when what they show moved. Whatever moves under an open
// editor, the next refresh shows what an editor opened afterwards shows, and writes nothing: a
// destination changed under values that stayed (the clamp texts read the destination), a moved
// amount and clamp, another route taking a slot, and an LFO rate a row shows live.
TEST (MacroTargetRows, RowsFollowTheHostTheStateAndAProgramChange)
{
    struct Value
    {
        const char* parameter;
        float opened, changed;
    };
    // Equal pairs pin what must stay still; the others each move one row. Destination 1 moves row
    // 0, amount 2 moves row 1, and route 4 replacing route 3 moves row 2. The LFO rate moves row 4
    // through route 5, and the maximum of route 6 moves row 5.
    const Value values[] {
        { "modOn1", 1.0f, 1.0f },  { "modSrc1", macro1, macro1 }, { "modDst1", cutoff, resonance },
        { "modAmount1", 0.4f, 0.4f }, { "modMin1", 0.2f, 0.2f }, { "modMax1", 0.9f, 0.9f },
        { "modOn2", 1.0f, 1.0f },  { "modSrc2", macro1, macro1 }, { "modDst2", cutoff, cutoff },
        { "modAmount2", 0.3f, -0.6f },
        { "modOn3", 1.0f, 0.0f },  { "modSrc3", macro1, macro1 }, { "modDst3", resonance, resonance },
        { "modAmount3", 0.25f, 0.25f },
        { "modOn4", 0.0f, 1.0f },  { "modSrc4", macro1, macro1 }, { "modDst4", resonance, resonance },
        { "modAmount4", 0.25f, 0.25f },
        { "modOn5", 1.0f, 1.0f },  { "modSrc5", macro2, macro2 }, { "modDst5", lfo1Rate, lfo1Rate },
        { "modAmount5", 0.5f, 0.5f }, { "lfoRate", 2.0f, 5.0f },
        { "modOn6", 1.0f, 1.0f },  { "modSrc6", macro2, macro2 }, { "modDst6", cutoff, cutoff },
        { "modAmount6", 0.2f, 0.2f }, { "modMax6", 1.0f, 0.7f },
    };
    const auto set = [&values] (OfflineHost& host, bool changed)
    {
        for (const auto& v : values)
            tavo::test::setPlain (host, v.parameter, changed ? v.changed : v.opened);
    };
    // Rows 1 to 3 of macro 1, rows 1 and 2 of macro 2.
    constexpr int movedRows[] { 0, 1, 2, 4, 5 };

    // This host only supplies a saved state holding the changed values; the replacements built
    // from it are applied to other hosts.
    OfflineHost saved;
    set (saved, true);
    auto changes = tavo::test::stateReplacements (saved.saveState());
    // The same values also arrive as single parameter writes, so rows are tested against both a
    // replaced state and ordinary automation.
    changes.push_back ({ "host automation", [&set] (OfflineHost& h) { set (h, true); } });

    for (const auto& change : changes)
    {
        const auto r = tavo::test::showAcrossReplacement (change, [&set] (OfflineHost& h) { set (h, false); }, macroRowsShown);
        ASSERT_EQ (r.after.size(), r.expected.size());
        // Without this check a row that looks the same before and after would pass even if the
        // refresh did nothing.
        for (const auto row : movedRows)
            EXPECT_NE (r.first[(size_t) row], r.expected[(size_t) row]) << "row " << row << ", " << change.name << ": nothing to follow";
        for (size_t row = 0; row < r.after.size(); ++row)
            EXPECT_EQ (r.after[row], r.expected[row]) << "row " << row << ", " << change.name << ": "
                                                      << r.after[row].joinIntoString (" | ");
        EXPECT_TRUE (r.stateUntouched) << change.name;
    }
}

// While nothing a row shows moves, a refresh formats none of its sliders' texts; a click that
// left the destination box on another item is put back, with the texts that read it.
TEST (MacroTargetRows, ARowAtRestFormatsNothingAndUndoesAStrayBoxChoice)
{
    OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    ASSERT_TRUE (host.setRoute (1, macro1, cutoff, 0.5f, 0));
    host.setPlainValue ("modMin1", 0.25f);
    OpenEditor open (host.processor());
    auto& e = open.editor();
    // The editor's own timer would refresh the rows too and blur which refresh did what.
    e.stopTimer();
    I::refreshMacroTargetRows (e);

    auto& slider = I::macrosPage (e).macroTargetMinSliders[0][0];
    auto& box = I::macrosPage (e).macroTargetBoxes[0][0];
    const auto shown = shownText (slider);
    int formats = 0;
    // The capture copies the original formatter before the assignment replaces it, so the texts
    // stay the same and only the calls are counted.
    slider.textFromValueFunction = [&formats, format = slider.textFromValueFunction] (double v)
    {
        ++formats;
        return format (v);
    };
    I::refreshMacroTargetRows (e);
    I::refreshMacroTargetRows (e);
    EXPECT_EQ (formats, 0);

    // Without a notification the box's change handler stays silent, so no route is edited and only
    // the refresh can put the box back.
    box.setSelectedId (resonance + 1, juce::dontSendNotification);
    // The minimum's text is worded for the destination in the box, so formatting it again now
    // gives the wrong text on purpose. The assertion after it proves the row is really stale
    // before the refresh.
    slider.updateText();
    ASSERT_NE (shownText (slider), shown);
    const auto before = host.saveState();
    I::refreshMacroTargetRows (e);
    EXPECT_EQ (box.getSelectedId(), cutoff + 1);
    EXPECT_EQ (shownText (slider), shown);
    EXPECT_TRUE (host.saveState() == before);
}
