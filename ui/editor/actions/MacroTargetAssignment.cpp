// A MACROS page target slot's change: the slot's route is created, moved, updated or cleared, and
// the main controls' own values move against the route's change at the macro's current position.
#include "ui/editor/actions/MacroTargetAssignment.h"

#include "engine/matrix/RangeLimit.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteWriters.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    float clampToUnitRange (float v) { return juce::jlimit (0.0f, 1.0f, v); }

    // The order is the contract: route fields hold the curve as a plain index that is cast to this
    // enum, so moving an entry would change the shape of existing routes.
    enum class MacroRouteCurve { linear = 0, exponential, logarithmic, sCurve, rectify, quantize, clampCurve, invert };
} // namespace

// Copies the routes' plain values into a table, where entry 0 is route 1. Field identifiers count
// from 1 while getRouteSourceIndex counts from 0, hence n beside n - 1.
MacroRouteTable readMacroRouteTable (const juce::AudioProcessorValueTreeState& state)
{
    MacroRouteTable table;
    for (int n = 1; n <= macroRouteTableSize; ++n)
    {
        auto& r = table[(size_t) n - 1];
        r.on = readPlainValue (state, routeFieldId ("modOn", n)) > 0.5f;
        r.source = getRouteSourceIndex (state, n - 1, false);
        r.via = getRouteSourceIndex (state, n - 1, true);
        r.destination = (int) readPlainValue (state, routeFieldId ("modDst", n));
        r.mode = (int) readPlainValue (state, routeFieldId ("modMode", n));
        r.curve = (int) readPlainValue (state, routeFieldId ("modCurve", n));
        r.curveParameter = readPlainValue (state, routeFieldId ("modCurveParam", n));
        r.amount = readPlainValue (state, routeFieldId ("modAmount", n));
        r.minimum = readPlainValue (state, routeFieldId ("modMin", n));
        r.maximum = readPlainValue (state, routeFieldId ("modMax", n));
    }
    return table;
}

// Maps a macro position w in 0..1 through the route's curve, with the result held to 0..1. Only
// quantize and clampCurve use the curve parameter c, and an unknown curve index acts as linear.
// For w = 0.25, exponential gives 0.0625 and sCurve 0.15625.
float shapeMacroValue (int curve, float c, float w)
{
    float u = w;
    switch (static_cast<MacroRouteCurve> (curve))
    {
        case MacroRouteCurve::exponential: u = w * w; break;
        case MacroRouteCurve::logarithmic: u = std::sqrt (std::max (w, 0.0f)); break;
        case MacroRouteCurve::sCurve: u = w * w * (3.0f - 2.0f * w); break;
        case MacroRouteCurve::rectify: u = std::abs (2.0f * w - 1.0f); break;
        case MacroRouteCurve::quantize:
        {
            // At least one step remains even for a negative c, so the division below never meets
            // zero. With c = 0.5 there are 8 steps, and w = 0.3 becomes round(2.4) / 8 = 0.25.
            const auto steps = (float) (std::max ((int) std::round (c * 14.0f), 0) + 1);
            u = std::round (w * steps) / steps;
            break;
        }
        case MacroRouteCurve::clampCurve:
        {
            // The parameter narrows the band from both sides: c = 0 keeps 0.2..0.8, while c = 1
            // leaves the single value 0.5.
            const auto a = 0.2f + 0.3f * c;
            u = w < a ? a : std::min (w, 1.0f - a);
            break;
        }
        case MacroRouteCurve::invert: u = 1.0f - w; break;
        case MacroRouteCurve::linear:
        default: break;
    }
    return clampToUnitRange (u);
}

// Turns the shaped position into a signed offset in -1..1. Mode 1 pushes downwards, mode 2 swings
// around the macro's centre, and other modes push upwards. The sign of the amount counts only in
// mode 2: at w = 0.75 on the linear curve, amount -0.5 gives -0.25 in mode 2 but -0.375 in mode 1.
float macroRouteOffset (int curve, float curveParameter, int mode, float amount, float w)
{
    const auto u = shapeMacroValue (curve, curveParameter, w);
    const auto p = mode == 1 ? -u : (mode == 2 ? 2.0f * u - 1.0f : u);
    const auto a = mode == 2 ? amount : std::abs (amount);
    return juce::jlimit (-1.0f, 1.0f, p * juce::jlimit (-1.0f, 1.0f, a));
}

// Returns the movement left once the route's limits are applied, which can differ from the offset
// asked for. The limits are sorted first, so a swapped pair works like an ordered one.
float effectiveModulationOffset (float base, float offset, float minimum, float maximum)
{
    const auto low = clampToUnitRange (std::min (minimum, maximum));
    const auto high = clampToUnitRange (std::max (minimum, maximum));
    return limitToRange (base, offset, low, high) - base;
}

// Picks the route, numbered from 1, that a slot should write, or -1 if none is available. The
// slot's own route wins if it is off, has no destination or already goes there. Next comes an
// active route with the same source and destination, which avoids a duplicate; then the own route,
// retargeted; then the first one that is off. If a slot owns route 3 to destination 5 and now
// wants 7, it takes route 9 when that already links the macro to 7, otherwise it keeps 3.
int chooseMacroSlotRoute (const MacroRouteTable& routes, int source, int ownedRoute, int destination)
{
    const auto owns = ownedRoute >= 1 && ownedRoute <= macroRouteTableSize;
    if (owns)
    {
        const auto& r = routes[(size_t) ownedRoute - 1];
        if (! r.on || r.destination == 0 || r.destination == destination)
            return ownedRoute;
    }

    for (int n = 1; n <= macroRouteTableSize; ++n)
    {
        const auto& r = routes[(size_t) n - 1];
        if (n != ownedRoute && r.on && r.source == source && r.destination == destination)
            return n;
    }

    if (owns)
        return ownedRoute;

    for (int n = 1; n <= macroRouteTableSize; ++n)
        if (! routes[(size_t) n - 1].on)
            return n;
    return -1;
}
} // namespace tavo::ui

namespace
{
using tavo::ui::firstMacroSource;
using tavo::ui::numMacros;
constexpr int numSlots = 4;

using tavo::ui::routeFieldId;

// One continuous route field in its own gesture, sent even when unchanged.
void writeMacroRouteReal (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float value)
{
    if (auto* parameter = state.getParameter (parameterId))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        parameter->endChangeGesture();
    }
}
} // namespace

// The limits act around the control's present normalised value, so the result depends on when this
// is called. A destination without a parameter gets its offset back unchanged.
float TAVOAudioProcessorEditor::clampModulationOffset (int destination, float offset, float minimum, float maximum) const
{
    auto* parameter = parameterState.getParameter (tavo::ui::destinationParameterId (destination));
    if (parameter == nullptr)
        return offset;

    const auto base = juce::jlimit (0.0f, 1.0f, parameter->getValue());
    return tavo::ui::effectiveModulationOffset (base, offset, minimum, maximum);
}

// Moves a control's own value against a change in modulation: at 0.6 with delta 0.2 it goes to
// 0.4. The target stops at 0 or 1, so a larger delta is only partly taken up.
void TAVOAudioProcessorEditor::compensateDestinationBase (int destination, float delta)
{
    // Controls the route does not affect arrive here with a delta of 0 and must not send an empty
    // gesture to the host.
    if (std::abs (delta) < 1.0e-6f)
        return;
    auto* parameter = parameterState.getParameter (tavo::ui::destinationParameterId (destination));
    if (parameter == nullptr)
        return;

    const auto current = juce::jlimit (0.0f, 1.0f, parameter->getValue());
    const auto target = juce::jlimit (0.0f, 1.0f, current - delta);
    parameter->beginChangeGesture();
    // The trip through the plain value snaps the target to a step the parameter can hold.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (parameter->convertFrom0to1 (target)));
    parameter->endChangeGesture();
}

// Applies one slot's widgets to the route table. The old and new contributions are worked out
// before any parameter is written, because both depend on the controls' present values; the writes
// and the compensation follow.
void TAVOAudioProcessorEditor::commitMacroTargetSlot (int m, int k)
{
    if (m < 0 || m >= numMacros || k < 0 || k >= numSlots || macroRowsUpdating)
        return;

    auto& page = macrosPage;
    auto& amountSlider = page.macroTargetAmountSliders[m][k];
    auto& maxSlider = page.macroTargetMaxSliders[m][k];
    const auto id = page.macroTargetBoxes[m][k].getSelectedId();
    // Box id 1 and no selection (0) both mean no destination; id 5 is destination 4.
    const auto d = id > 1 ? id - 1 : 0;
    auto amount = juce::jlimit (-1.0f, 1.0f, (float) amountSlider.getValue());
    const auto lo = juce::jlimit (0.0f, 1.0f, (float) page.macroTargetMinSliders[m][k].getValue());
    auto hi = juce::jlimit (0.0f, 1.0f, (float) maxSlider.getValue());
    if (hi < lo)
    {
        // The maximum is raised to the minimum, silently, so that this correction does not start
        // another commit.
        maxSlider.setValue (lo, juce::dontSendNotification);
        hi = lo;
    }

    const auto source = firstMacroSource + m;
    // This is a snapshot: later reads of owned and taken still see the routes as they were before
    // the writes below.
    const auto routes = tavo::ui::readMacroRouteTable (parameterState);
    const auto r = macroTargetRoutes[(size_t) m][(size_t) k];
    // The remembered number counts only while that route still has this macro as its source. A
    // route since given another source is neither cleared nor treated as the slot's own.
    const auto owns = r >= 1 && r <= tavo::ui::macroRouteTableSize && routes[(size_t) r - 1].source == source;
    const auto* owned = owns ? &routes[(size_t) r - 1] : nullptr;
    const auto current = owns ? owned->destination : 0;

    // A new destination starts at amount 0 in mode 2, so an amount set for the previous control
    // does not carry over to the new one.
    const auto changed = d >= 1 && (current < 1 || current != d);
    auto mode = owns ? juce::jlimit (0, 2, owned->mode) : 2;
    if (changed)
    {
        amountSlider.setValue (0.0, juce::dontSendNotification);
        amount = 0.0f;
        mode = 2;
    }

    // What the slot's route adds to the nine main controls, before and after.
    const auto isMain = [] (int dst) { return dst >= tavo::ui::firstMainDestination && dst <= tavo::ui::lastMainDestination; };
    // Indexed directly by destination number, hence the extra element; entries that stay 0 mean no
    // contribution.
    std::array<float, tavo::ui::lastMainDestination + 1> before {}, after {};
    const auto w = juce::jlimit (0.0f, 1.0f, tavo::ui::readPlainValue (parameterState, "macro" + juce::String (m + 1)));
    if (owns && owned->on && isMain (owned->destination) && owned->via == 0)
        before[(size_t) owned->destination] =
            clampModulationOffset (owned->destination,
                                   tavo::ui::macroRouteOffset (owned->curve, owned->curveParameter, owned->mode,
                                                               owned->amount, w),
                                   owned->minimum, owned->maximum);
    // Uses curve 0 and no via, matching what is written to the route further down. At w = 0.75,
    // mode 2 and amount 0.4, the offset before limits is 0.5 * 0.4 = 0.2.
    if (isMain (d))
        after[(size_t) d] = clampModulationOffset (d, tavo::ui::macroRouteOffset (0, 0.0f, mode, amount, w), lo, hi);

    // Handles a move between two main controls in one pass: the old one gets its contribution back
    // and the new one gives way to the incoming one.
    const auto compensate = [this, &before, &after]
    {
        for (int i = tavo::ui::firstMainDestination; i <= tavo::ui::lastMainDestination; ++i)
            compensateDestinationBase (i, after[(size_t) i] - before[(size_t) i]);
    };
    const auto finish = [this, m, k]
    {
        refreshMacroTargetRows();
        refreshActiveRoutesSummary();
        if (getCurrentPage() == macrosPageIndex)
            showMacroTargetInDock (m, k);
    };

    if (d == 0)
    {
        if (owns)
            clearRoute (r - 1);
        compensate();   // after[] is all 0: the controls get the old contribution back
        macroTargetRoutes[(size_t) m][(size_t) k] = -1;
        finish();
        return;
    }

    const auto t = tavo::ui::chooseMacroSlotRoute (routes, source, owns ? r : -1, d);
    if (t < 1)
    {
        // Every route is in use: nothing is written and the slot shows what it held.
        refreshMacroTargetRows();
        return;
    }

    // The slot moves to another route, so its old one is cleared; otherwise the macro would go on
    // driving the previous destination too.
    if (owns && t != r)
        clearRoute (r - 1);
    // A slot without a route can adopt one that already has this macro as source, and then keeps
    // its mode. The amount is 0 at this point, so the mode does not alter the offset computed
    // above.
    if (! owns)
    {
        const auto& taken = routes[(size_t) t - 1];
        mode = taken.on && taken.source == source ? juce::jlimit (0, 2, taken.mode) : 2;
    }

    // The fields first and the switch last, so a route that was off never plays old fields.
    auto& state = parameterState;
    setRouteSourceIndex (t - 1, false, source);
    setRouteSourceIndex (t - 1, true, 0);
    tavo::ui::setChoiceParameterIndex (state, routeFieldId ("modDst", t), d);
    tavo::ui::setChoiceParameterIndex (state, routeFieldId ("modMode", t), mode);
    tavo::ui::setChoiceParameterIndex (state, routeFieldId ("modCurve", t), 0);
    writeMacroRouteReal (state, routeFieldId ("modAmount", t), amount);
    writeMacroRouteReal (state, routeFieldId ("modMin", t), lo);
    writeMacroRouteReal (state, routeFieldId ("modMax", t), hi);
    if (auto* on = dynamic_cast<juce::AudioParameterBool*> (state.getParameter (routeFieldId ("modOn", t))))
    {
        on->beginChangeGesture();
        on->setValueNotifyingHost (1.0f);
        on->endChangeGesture();
    }

    compensate();

    for (auto* panel : { &matrixPage.matrixPanel, &modRack.matrixPanel })
    {
        // The flags count from 0, so route 5 sets entry 4 in both panels.
        panel->revealedRoutes[(size_t) std::min (t - 1, tavo::ui::macroRouteTableSize - 1)] = true;
        panel->updateAddRouteButton();
        panel->refreshRouteViews();
    }

    macroTargetRoutes[(size_t) m][(size_t) k] = t;
    finish();
}

void TAVOAudioProcessorEditor::focusMacroTargetSlot (int m, int k)
{
    if (getCurrentPage() != macrosPageIndex || m < 0 || m >= numMacros || k < 0 || k >= numSlots)
        return;

    macroTargetViewActive = true;
    // Only a slot with a real destination changes the focused control; an empty one is still shown
    // in the dock. Names count from 1: m = 0, k = 2 is "Macro 1 Target 3".
    if (const auto id = macrosPage.macroTargetBoxes[m][k].getSelectedId(); id > 1)
        setFocusedControl ("Macro " + juce::String (m + 1) + " Target " + juce::String (k + 1),
                           tavo::ui::destinationParameterId (id - 1));
    showMacroTargetInDock (m, k);
}
