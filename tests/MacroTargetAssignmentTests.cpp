// The MACROS page's target slots: the route a slot takes, what it writes, and how the main
// controls move against the route's change at the macro's current position.
#include <gtest/gtest.h>

#include "support/BindingTesting.h"
#include "support/ModulationEditTesting.h"
#include "support/ModulationIndices.h"
#include "ui/editor/actions/MacroTargetAssignment.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;

namespace
{
constexpr int mix = 7, lfoDepth = 45;
using tavo::test::destinations::cutoff, tavo::test::destinations::resonance;
using tavo::test::sources::macro1, tavo::test::sources::lfo1;

juce::String id (const char* stem, int n) { return juce::String (stem) + juce::String (n); }

// One slot of the MACROS page, addressed by macro m and slot k, both counted from 0. The widgets
// and the slot's route live in the editor, so a temporary slot works as well as a kept one, as
// long as the editor is open.
struct MacroTargetSlot
{
    TAVOAudioProcessorEditor& e;
    int m, k;

    juce::ComboBox& box() { return I::macrosPage (e).macroTargetBoxes[m][k]; }
    juce::Slider& amount() { return I::macrosPage (e).macroTargetAmountSliders[m][k]; }
    juce::Slider& minimum() { return I::macrosPage (e).macroTargetMinSliders[m][k]; }
    juce::Slider& maximum() { return I::macrosPage (e).macroTargetMaxSliders[m][k]; }
    // The user's pick of a destination (0 "None").
    void pick (int destination) { box().setSelectedId (destination + 1, juce::sendNotificationSync); }
    // A route number counted from 1, or -1 when the slot has none.
    int route() { return I::macroTargetRoutes (e)[(size_t) m][(size_t) k]; }
};

// Value events of one parameter, in order.
std::vector<float> valuesOf (OpenModulationEditor& m, const juce::String& parameterId)
{
    std::vector<float> values;
    const auto index = m.indexOf (parameterId);
    for (const auto& e : m.events())
        if (e.parameterIndex == index && e.kind == OpenModulationEditor::Kind::valueChanged)
            values.push_back (e.value);
    return values;
}

float normalised (OpenModulationEditor& m, const juce::String& parameterId) { return m.state().getParameter (parameterId)->getValue(); }
} // namespace

TEST (MacroTargetAssignment, CurvesModesAndTheRangeRule)
{
    struct Shape
    {
        int curve;
        float c, w, expected;
    };
    // Each row gives a curve number, its c value, the macro position w and the result. Curve 1
    // turns 0.5 into 0.25 as a square does, curve 2 turns 0.25 into 0.5 as a root does, and curve
    // 3 matches 3w^2 - 2w^3: 0.1875 - 0.03125 = 0.15625. Curve 7 runs backwards, and 11 leaves w
    // as it is, like curve 0.
    for (const auto s : { Shape { 0, 0.5f, 0.3f, 0.3f }, Shape { 1, 0.5f, 0.5f, 0.25f }, Shape { 2, 0.5f, 0.25f, 0.5f },
                          Shape { 3, 0.5f, 0.25f, 0.15625f }, Shape { 4, 0.5f, 0.25f, 0.5f }, Shape { 5, 0.5f, 0.3f, 0.25f },
                          Shape { 5, 0.0f, 0.6f, 1.0f }, Shape { 6, 0.0f, 0.1f, 0.2f }, Shape { 6, 0.0f, 0.9f, 0.8f },
                          Shape { 6, 1.0f, 0.4f, 0.5f }, Shape { 7, 0.5f, 0.3f, 0.7f }, Shape { 11, 0.5f, 0.3f, 0.3f } })
        EXPECT_NEAR (tavo::ui::shapeMacroValue (s.curve, s.c, s.w), s.expected, 1.0e-6f) << s.curve << " at " << s.w;

    struct Offset
    {
        int mode;
        float amount, w, expected;
    };
    // Modes 0 and 1 use the size of the amount and bring their own sign, so -0.4 at 0.5 gives +0.2
    // in mode 0. Mode 2 is bipolar and keeps the amount's sign: 0.8 * (2 * 0.5 - 1) = 0, and -0.8
    // at position 0. Mode 5 behaves like mode 0.
    for (const auto o : { Offset { 0, -0.4f, 0.5f, 0.2f }, Offset { 1, 0.4f, 0.5f, -0.2f }, Offset { 2, -0.4f, 1.0f, -0.4f },
                          Offset { 2, 0.8f, 0.5f, 0.0f }, Offset { 2, 0.8f, 0.0f, -0.8f }, Offset { 5, -0.6f, 0.5f, 0.3f } })
        EXPECT_NEAR (tavo::ui::macroRouteOffset (0, 0.5f, o.mode, o.amount, o.w), o.expected, 1.0e-6f) << o.mode;

    // The engine's rule: the range only limits the movement away from the base.
    struct Range
    {
        float base, offset, lo, hi, expected;
    };
    // A base of 0.9 above the limit of 0.5 may not be pushed further up, so +0.05 becomes 0, yet
    // it may come down by the full 0.2. A base of 0.5 with -0.4 stops at the low limit 0.3 and
    // moves by -0.2. With the limits reversed, 0.6 and 0.2, the 0.3 base still stops at 0.6.
    for (const auto r : { Range { 0.5f, 0.2f, 0.0f, 1.0f, 0.2f }, Range { 0.9f, 0.0f, 0.0f, 0.5f, 0.0f },
                          Range { 0.9f, -0.2f, 0.0f, 0.5f, -0.2f }, Range { 0.9f, 0.05f, 0.0f, 0.5f, 0.0f },
                          Range { 0.3f, 0.5f, 0.6f, 0.2f, 0.3f }, Range { 0.5f, 0.8f, 0.0f, 1.0f, 0.5f },
                          Range { 0.5f, -0.4f, 0.3f, 1.0f, -0.2f } })
        EXPECT_NEAR (tavo::ui::effectiveModulationOffset (r.base, r.offset, r.lo, r.hi), r.expected, 1.0e-6f)
            << r.base << " + " << r.offset << " in " << r.lo << ".." << r.hi;
}

TEST (MacroTargetAssignment, TheRouteASlotTakes)
{
    using Table = tavo::ui::MacroRouteTable;
    const auto route = [] (bool on, int source, int destination) {
        tavo::ui::MacroRouteValues r;
        r.on = on;
        r.source = source;
        r.destination = destination;
        return r;
    };
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, tavo::ui::MacroRouteValues>> routes;
        int owned, destination, expected;
    };
    // A slot keeps its own route, with one exception: if that route is on and another on route of
    // the macro already leads to the destination, the other one is taken, as 9 over 5. A slot
    // without a route looks for such a route first (4) and then takes the first free one (3 or 2).
    const std::vector<Case> cases {
        { "first free route", { { 1, route (true, 1, 9) }, { 2, route (true, 1, 9) } }, -1, cutoff, 3 },
        { "owned route moves in place", { { 1, route (false, 0, 0) }, { 5, route (true, macro1, resonance) } }, 5, cutoff, 5 },
        { "owned route already there", { { 5, route (true, macro1, cutoff) } }, 5, cutoff, 5 },
        { "owned route off", { { 5, route (false, macro1, resonance) }, { 7, route (true, macro1, cutoff) } }, 5, cutoff, 5 },
        { "another route of the macro serves it", { { 5, route (true, macro1, resonance) }, { 9, route (true, macro1, cutoff) } }, 5, cutoff, 9 },
        { "an off route of the macro does not", { { 5, route (true, macro1, resonance) }, { 9, route (false, macro1, cutoff) } }, 5, cutoff, 5 },
        { "another macro's route does not", { { 1, route (true, macro1 + 1, cutoff) } }, -1, cutoff, 2 },
        { "unowned slot finds the macro's route", { { 1, route (true, 1, 9) }, { 4, route (true, macro1, cutoff) } }, -1, cutoff, 4 },
    };
    for (const auto& c : cases)
    {
        Table table;
        for (const auto& [n, r] : c.routes)
            table[(size_t) n - 1] = r;
        EXPECT_EQ (tavo::ui::chooseMacroSlotRoute (table, macro1, c.owned, c.destination), c.expected) << c.what;
    }

    Table full;
    full.fill (route (true, lfo1, 9));
    EXPECT_EQ (tavo::ui::chooseMacroSlotRoute (full, macro1, -1, cutoff), -1);
    // With no route free, a route of the macro that already leads there can still be taken; index
    // 20 is route 21, as route numbers start at 1.
    full[20] = route (true, macro1, cutoff);
    EXPECT_EQ (tavo::ui::chooseMacroSlotRoute (full, macro1, -1, cutoff), 21);
}

TEST (MacroTargetAssignment, ASlotCreatesMovesTakesOverAndClearsItsRoute)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    for (int n = 1; n <= 3; ++n)
        m.host.setRoute (n, lfo1, 10 + n, 0.3f, 2);
    m.host.setPlainValue ("modAmount4", 0.9f);   // an off route keeps old fields until rewritten
    m.host.setPlainValue ("modCurve4", 3.0f);
    // The editor keeps its own list of slot routes, so it is refreshed after routes are set from
    // outside. The events are cleared next, so that only the slot's writes are counted.
    I::refreshMacroTargetRows (e);
    m.events().clear();

    MacroTargetSlot slot { e, 0, 0 };
    // Set without notification, these values wait in the sliders for the pick. The pick writes the
    // range into the new route but starts the depth at 0, so 0.7 is dropped.
    slot.amount().setValue (0.7, juce::dontSendNotification);
    slot.minimum().setValue (0.1, juce::dontSendNotification);
    slot.maximum().setValue (0.8, juce::dontSendNotification);
    slot.pick (cutoff);

    struct Field
    {
        const char* stem;
        float expected;
    };
    const auto expectRoute4 = [&] (std::initializer_list<Field> fields, const char* when) {
        for (const auto& f : fields)
            EXPECT_NEAR (m.plain (id (f.stem, 4)), f.expected, 1.0e-5f) << f.stem << ", " << when;
    };
    // The leftovers of the off route, amount 0.9 and curve 3, must be overwritten too, or the new
    // route would start with settings the user did not choose here.
    expectRoute4 ({ { "modOn", 1 }, { "modSrc", macro1 }, { "modVia", 0 }, { "modDst", cutoff }, { "modMode", 2 }, { "modCurve", 0 },
                    { "modAmount", 0 }, { "modMin", 0.1f }, { "modMax", 0.8f } },
                  "created");
    EXPECT_EQ (slot.amount().getValue(), 0.0);
    EXPECT_EQ (slot.route(), 4);
    EXPECT_TRUE (m.everyChangeInsideGestures());

    // Every field is in place before the route is switched on.
    const auto route4 = [&m] (int index) {
        for (const auto* stem : { "modOn", "modSrc", "modSrcMovement", "modVia", "modViaMovement", "modDst", "modMode", "modCurve",
                                  "modAmount", "modMin", "modMax" })
            if (m.indexOf (id (stem, 4)) == index)
                return true;
        return false;
    };
    auto switchedOn = false, fieldAfterSwitch = false;
    for (const auto& ev : m.events())
    {
        if (ev.kind != OpenModulationEditor::Kind::valueChanged || ! route4 (ev.parameterIndex))
            continue;
        // The order of these two lines matters: a field counts as late only if the switch came in
        // an earlier event, and the modOn4 event itself does not count.
        fieldAfterSwitch |= switchedOn && ev.parameterIndex != m.indexOf ("modOn4");
        switchedOn |= ev.parameterIndex == m.indexOf ("modOn4");
    }
    EXPECT_TRUE (switchedOn);
    EXPECT_FALSE (fieldAfterSwitch) << tavo::test::describe (m.events(), m.host.processor());

    // A second destination moves the same route; the depth starts again at 0.
    slot.amount().setValue (0.5, juce::sendNotificationSync);
    ASSERT_NEAR (m.plain ("modAmount4"), 0.5f, 1.0e-5f);
    slot.pick (resonance);
    expectRoute4 ({ { "modOn", 1 }, { "modDst", resonance }, { "modAmount", 0 }, { "modMode", 2 } }, "moved");
    EXPECT_EQ (slot.route(), 4);

    // A destination another on route of Macro 1 already serves: the slot takes that route.
    m.host.setRoute (10, macro1, mix, 0.4f, 0);
    I::refreshMacroTargetRows (e);
    m.events().clear();
    slot.pick (mix);
    EXPECT_EQ (slot.route(), 10);
    // A slot has one route at a time, so route 4 is switched off and its destination reset when
    // route 10 takes over.
    EXPECT_EQ (m.plain ("modOn4"), 0.0f);
    EXPECT_EQ (m.plain ("modDst4"), 0.0f);
    EXPECT_EQ (m.plain ("modDst10"), (float) mix);
    EXPECT_EQ (m.plain ("modMode10"), 2.0f);   // a new destination for the slot: bipolar, no depth
    EXPECT_EQ (m.plain ("modAmount10"), 0.0f);

    // "None" clears the route and empties the slot.
    slot.pick (0);
    EXPECT_EQ (m.plain ("modOn10"), 0.0f);
    EXPECT_EQ (m.plain ("modSrc10"), 0.0f);
    EXPECT_EQ (slot.route(), -1);
    EXPECT_EQ (slot.box().getSelectedId(), 1);
    EXPECT_TRUE (m.everyChangeInsideGestures());
}

TEST (MacroTargetAssignment, AFullMatrixLeavesEveryRouteAlone)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    for (int n = 1; n <= 48; ++n)
        m.host.setRoute (n, lfo1, 9, 0.3f, 2);
    m.host.setRoute (1, macro1 + 1, resonance, 0.3f, 2);   // Macro 2's slot lives on route 1
    I::refreshMacroTargetRows (e);
    ASSERT_EQ (I::macroTargetRoutes (e)[1][0], 1);
    m.events().clear();

    MacroTargetSlot slot { e, 0, 0 };
    slot.pick (cutoff);
    // No route is free and none of Macro 1's leads to Cutoff, so the pick is undone: nothing is
    // written, the box returns to None and the slot stays without a route.
    EXPECT_TRUE (m.events().empty()) << tavo::test::describe (m.events(), m.host.processor());
    EXPECT_EQ (slot.box().getSelectedId(), 1);
    EXPECT_EQ (slot.route(), -1);
    EXPECT_EQ (m.plain ("modSrc1"), (float) macro1 + 1);
}

TEST (MacroTargetAssignment, MainControlsKeepTheirSoundAtTheMacrosPosition)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    m.host.setPlainValue ("macro1", 0.5f);
    m.host.setParameter ("cutoff", 0.5f);
    m.host.setRoute (3, macro1, cutoff, 0.4f, 0);
    I::refreshMacroTargetRows (e);
    m.events().clear();
    MacroTargetSlot slot { e, 0, 0 };
    ASSERT_EQ (slot.route(), 3);

    // 0.4 -> 0.6 at macro 0.5: the route adds 0.3 instead of 0.2, so Cutoff itself drops by 0.1.
    slot.amount().setValue (0.6, juce::sendNotificationSync);
    EXPECT_NEAR (normalised (m, "cutoff"), 0.4f, 2.0e-3f);
    EXPECT_NEAR (m.plain ("modAmount3"), 0.6f, 1.0e-5f);
    EXPECT_EQ (m.plain ("modMode3"), 0.0f);

    // Clearing the route removes its 0.6 * 0.5 = 0.3, which goes into the base instead: 0.4 + 0.3
    // = 0.7, the same total as the 0.5 + 0.4 * 0.5 at the start.
    slot.pick (0);
    EXPECT_NEAR (normalised (m, "cutoff"), 0.7f, 2.0e-3f);
    EXPECT_TRUE (m.everyChangeInsideGestures());
}

TEST (MacroTargetAssignment, ABaseOutsideTheSlotsRangeIsNotAnOffset)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    m.host.setPlainValue ("macro1", 0.5f);
    m.host.setParameter ("cutoff", 0.9f);
    I::refreshMacroTargetRows (e);
    m.events().clear();

    MacroTargetSlot slot { e, 0, 0 };
    slot.maximum().setValue (0.5, juce::dontSendNotification);
    slot.pick (cutoff);
    EXPECT_NEAR (m.plain ("modMax1"), 0.5f, 1.0e-5f);
    // The base of 0.9 lies above the slot's maximum of 0.5, but a new route with depth 0 moves
    // nothing. Taking the 0.4 between them for a change would shift Cutoff, so no write may occur,
    // not even of the same value.
    EXPECT_FLOAT_EQ (normalised (m, "cutoff"), 0.9f);
    EXPECT_TRUE (valuesOf (m, "cutoff").empty());
    EXPECT_NEAR (I::clampModulationOffset (e, cutoff, 0.0f, 0.0f, 0.5f), 0.0f, 1.0e-6f);
}

TEST (MacroTargetAssignment, OnlyADirectRouteOnAMainControlIsCompensated)
{
    struct Case
    {
        const char* what;
        int destination, via;
        const char* control;
        float change;
    };
    // The direct route adds 0.4 * 0.5 = 0.2 at the macro's position, which moves into the control
    // when the route is cleared. In the other two cases the route is cleared as well, but the
    // control stays at 0.5.
    for (const auto c : { Case { "direct", cutoff, 0, "cutoff", 0.2f }, Case { "through a via", cutoff, 5, "cutoff", 0.0f },
                          Case { "not a main control", lfoDepth, 0, "lfoDepth", 0.0f } })
    {
        OpenModulationEditor m;
        auto& e = m.editor();
        m.host.setPlainValue ("macro1", 0.5f);
        m.host.setParameter (c.control, 0.5f);
        m.host.setRoute (2, macro1, c.destination, 0.4f, 0);
        // The via is set on its own, as setRoute is given only source, destination, amount and
        // mode.
        m.host.setPlainValue ("modVia2", (float) c.via);
        I::refreshMacroTargetRows (e);
        m.events().clear();

        MacroTargetSlot { e, 0, 0 }.pick (0);
        EXPECT_EQ (m.plain ("modOn2"), 0.0f) << c.what;
        EXPECT_NEAR (normalised (m, c.control), 0.5f + c.change, 2.0e-3f) << c.what;
        EXPECT_EQ (valuesOf (m, c.control).empty(), c.change == 0.0f) << c.what;
    }
}

TEST (MacroTargetAssignment, TheMaximumNeverFallsBelowTheMinimum)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    m.host.setRoute (6, macro1, resonance, 0.4f, 2);
    I::refreshMacroTargetRows (e);
    MacroTargetSlot slot { e, 0, 0 };
    slot.minimum().setValue (0.6, juce::sendNotificationSync);
    slot.maximum().setValue (0.3, juce::sendNotificationSync);
    // The maximum of 0.3 is lifted to the minimum of 0.6, in the slider as well as in the
    // parameter, so that the two agree.
    EXPECT_EQ (slot.maximum().getValue(), 0.6);
    EXPECT_NEAR (m.plain ("modMin6"), 0.6f, 1.0e-5f);
    EXPECT_NEAR (m.plain ("modMax6"), 0.6f, 1.0e-5f);
}

TEST (MacroTargetAssignment, EachSlotCommitsItselfOnly)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    MacroTargetSlot slot { e, 1, 2 };
    slot.pick (cutoff);
    ASSERT_EQ (slot.route(), 1);
    m.events().clear();

    slot.amount().setValue (0.5, juce::sendNotificationSync);
    EXPECT_NEAR (m.plain ("modAmount1"), 0.5f, 1.0e-5f);
    EXPECT_EQ (m.plain ("modSrc1"), (float) macro1 + 1);
    for (int n = 2; n <= 48; ++n)
        EXPECT_FALSE (m.touched (id ("modAmount", n))) << n;
    for (int mm = 0; mm < 4; ++mm)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (I::macroTargetRoutes (e)[(size_t) mm][(size_t) k], mm == 1 && k == 2 ? 1 : -1) << mm << k;
}

TEST (MacroTargetAssignment, NothingWhileTheRowsAreBeingFilled)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // The flag marks a refresh that is filling the boxes. A selection made meanwhile is not the
    // user's pick and must write nothing, or filling the rows would edit the routes they show.
    I::macroRowsUpdating (e) = true;
    MacroTargetSlot { e, 2, 1 }.pick (cutoff);
    I::macroRowsUpdating (e) = false;
    EXPECT_TRUE (m.events().empty());
    EXPECT_EQ (I::macroTargetRoutes (e)[2][1], -1);
}

TEST (MacroTargetAssignment, TheSlotIsFocusedOnlyOnTheMacrosPage)
{
    OpenModulationEditor m;
    auto& e = m.editor();

    // With another page open, a pick must not move the focus to a slot the user cannot see.
    I::selectPage (e, 0);
    MacroTargetSlot { e, 1, 1 }.pick (resonance);
    EXPECT_NE (I::focusedControlName (e), "Macro 2 Target 2");
    EXPECT_FALSE (I::macroTargetViewActive (e));

    I::selectPage (e, 3);
    MacroTargetSlot { e, 1, 0 }.pick (cutoff);
    // Names count from 1, so macro 1, slot 0 reads Macro 2 Target 1, while the focused id is that
    // of the destination's parameter.
    EXPECT_EQ (I::focusedControlName (e), "Macro 2 Target 1");
    EXPECT_EQ (I::focusedControlId (e), "cutoff");
    EXPECT_TRUE (I::macroTargetViewActive (e));
}
