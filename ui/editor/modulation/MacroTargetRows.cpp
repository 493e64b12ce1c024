/*
 * Keeps the macro page's target rows in step with the modulation routes. A refresh collects every
 * macro's active routes in ascending order, settles which of them each slot shows, and turns each
 * slot into a view of texts, colours and values. A kept view is reused while its inputs repeat.
 * The view is then written to the slot's label, destination box and three sliders without change
 * notifications. The slot assignment is stored in the editor, so each refresh starts from the
 * previous one and rows do not jump about.
 */
#include "ui/editor/modulation/MacroTargetRows.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/ComponentUpdates.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/DockState.h"
#include "ui/editor/modulation/MacroColours.h"
#include "ui/editor/modulation/RouteCells.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/kelo/ModulationNameTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavo::ui
{
namespace
{
    constexpr juce::uint8 emptyLabelAlpha = 0x70, routeLabelAlpha = 0xE0;
    constexpr float emptyBoxAlpha = 0.76f, emptyAmountAlpha = 0.34f, emptyRangeAlpha = 0.28f;
    // An LFO rate route whose absolute amount is at or below this reads as idle: 0.00005 is idle,
    // 0.001 and -0.001 are not.
    constexpr float idleAmount = 1.0e-4f;
    // Tolerances for calling a range clamped: a maximum of 0.99995 still counts as the full range,
    // while 0.99 does not.
    constexpr float clampedBelow = 0.9999f, clampedAbove = 0.0001f;

    constexpr const char* emptyAmountTooltip = "Depth for this Macro destination (negative or positive).";
    constexpr const char* emptyMinimumTooltip = "Minimum destination clamp for this Macro route.";
    constexpr const char* emptyMaximumTooltip = "Maximum destination clamp for this Macro route.";

    juce::Colour macroAccent (int macro, juce::uint8 alpha)
    {
        return macroColourWithAlpha (macro, alpha);
    }

    // Matches the whole name, so "LFO2 Rate" gives 2 and anything else gives 0. Callers use the 0
    // as "not an LFO rate".
    int lfoOfRateName (const juce::String& name)
    {
        for (int lfo = 1; lfo <= 3; ++lfo)
            if (name == "LFO" + juce::String (lfo) + " Rate")
                return lfo;
        return 0;
    }
} // namespace

std::array<int, 4> assignMacroTargetSlots (const std::array<int, 4>& previous, const std::vector<int>& routes)
{
    std::array<int, 4> slots { -1, -1, -1, -1 };
    std::vector<int> used;
    const auto isUsed = [&used] (int route) { return std::find (used.begin(), used.end(), route) != used.end(); };
    const auto belongs = [&routes] (int route) { return std::find (routes.begin(), routes.end(), route) != routes.end(); };

    // Kept routes are settled for all slots before any free slot is filled, otherwise a free slot
    // could take a route that a later slot still holds. With previous {5, -1, 2, -1} and routes
    // {1, 2, 5}, this pass gives {5, -1, 2, -1} and the next one puts 1 in the second slot. A
    // previous -1 matches nothing, since route numbers start at 1.
    for (size_t k = 0; k < slots.size(); ++k)
        if (belongs (previous[k]) && ! isUsed (previous[k]))
        {
            slots[k] = previous[k];
            used.push_back (previous[k]);
        }

    // The cursor only moves forward, because every route behind it is already in a slot.
    auto cursor = routes.begin();
    for (auto& slot : slots)
    {
        if (slot >= 1)
            continue;
        cursor = std::find_if (cursor, routes.end(), [&isUsed] (int route) { return ! isUsed (route); });
        // No route is left for this slot, so it and the later free ones stay at -1.
        if (cursor == routes.end())
            break;
        slot = *cursor;
        used.push_back (*cursor++);
    }
    return slots;
}

MacroTargetRowView describeEmptyMacroSlot (int macro, int slot)
{
    MacroTargetRowView v;
    v.label = "+ Assign " + juce::String (slot + 1);
    v.labelColour = macroAccent (macro, emptyLabelAlpha);
    // Item id 1 is "None", the entry for destination 0.
    v.destinationId = 1;
    v.boxAlpha = emptyBoxAlpha;
    v.amount = 0.0;
    v.minimum = 0.0;
    v.maximum = 1.0;
    v.amountAlpha = emptyAmountAlpha;
    v.rangeAlpha = emptyRangeAlpha;
    // Only the sliders are disabled; the view has no such flag for the destination box.
    v.slidersEnabled = false;
    v.amountTooltip = emptyAmountTooltip;
    v.minimumTooltip = emptyMinimumTooltip;
    v.maximumTooltip = emptyMaximumTooltip;
    return v;
}

// Builds the row's label and tooltips from the route. Route 7 in slot 0, on LFO2's rate with
// amount 0 and maximum 0.8, is labelled "Target 1  R7  Idle 0%  Clamp". With a larger amount the
// middle part becomes "Now" and the live rate, and for a destination that is no LFO rate it is the
// amount's range.
MacroTargetRowView describeMacroSlot (int macro, int slot, const MacroSlotRoute& r,
                                      const std::function<juce::String (int, float)>& valueText,
                                      const std::function<juce::String (int)>& lfoRateText)
{
    MacroTargetRowView v;
    const auto& names = kelo::ui::modulationDestinationNames;
    // An index beyond the table takes the nearest end's name instead of reading outside it.
    const auto name = names[juce::jlimit (0, names.size() - 1, r.destination)];
    const auto lfo = lfoOfRateName (name);
    const auto idle = lfo != 0 && std::abs (r.amount) <= idleAmount;

    const auto rangeText = valueText (r.destination, r.minimum) + " -> " + valueText (r.destination, r.maximum);
    const auto amountRange = formatMacroAmountRange (r.amount);
    const auto valueLine = idle ? juce::String ("Idle 0%") : (lfo != 0 ? "Now " + lfoRateText (lfo) : amountRange);
    const auto clamped = r.maximum < clampedBelow || r.minimum > clampedAbove;

    v.label = "Target " + juce::String (slot + 1) + "  R" + juce::String (r.route) + "  " + valueLine + (clamped ? "  Clamp" : "");
    v.labelColour = macroAccent (macro, routeLabelAlpha);
    // Combo box ids are the destination plus one, as JUCE keeps id 0 for "nothing selected":
    // destination 12 has id 13.
    v.destinationId = r.destination + 1;
    v.amount = r.amount;
    v.minimum = r.minimum;
    v.maximum = r.maximum;

    if (idle)
        v.amountTooltip = "Macro route is armed for " + name + ", but amount is 0%, so it will not change the rate until you raise this slider.";
    else if (lfo != 0)
        v.amountTooltip = "Current " + name + ": " + lfoRateText (lfo) + ". Macro range: " + amountRange + ". Clamp: " + rangeText + ".";
    else
        v.amountTooltip = "Effect range from macro turn: " + amountRange + " for " + name + ". Clamp: " + rangeText + ".";
    v.minimumTooltip = "Minimum " + name + " allowed by this Macro route: " + valueText (r.destination, r.minimum) + ".";
    v.maximumTooltip = "Maximum " + name + " allowed by this Macro route: " + valueText (r.destination, r.maximum) + ".";
    return v;
}

bool KeptMacroTargetRow::showsLiveValues (const MacroSlotRoute& r)
{
    // Which destinations are LFO rates, found by name once rather than on every refresh.
    static const auto lfoRates = []
    {
        const auto& names = kelo::ui::modulationDestinationNames;
        std::vector<bool> rates ((size_t) names.size());
        for (int d = 0; d < names.size(); ++d)
            rates[(size_t) d] = lfoOfRateName (names[d]) != 0;
        return rates;
    }();
    // The index is limited the same way as in describeMacroSlot, so both see the same destination
    // name. The empty check must come first, since an empty table has no valid index to limit to.
    return r.route >= 1 && ! lfoRates.empty() && lfoRates[(size_t) juce::jlimit (0, (int) lfoRates.size() - 1, r.destination)];
}

bool KeptMacroTargetRow::sameInputs (const MacroSlotRoute& a, const MacroSlotRoute& b) noexcept
{
    // Bit for bit: a value that moved by its last bit may still round to another text.
    const auto same = [] (float x, float y) { return std::memcmp (&x, &y, sizeof (float)) == 0; };
    // Comparing bits also means that a NaN equals the same NaN, so such a value does not force new
    // texts on each refresh, while 0.0 and -0.0 count as different.
    return a.route == b.route && a.destination == b.destination && same (a.amount, b.amount) && same (a.minimum, b.minimum)
           && same (a.maximum, b.maximum);
}

juce::String macroRoutesStatusText (int shown, int hidden)
{
    auto text = "Macro routes shown: " + juce::String (shown);
    if (hidden != 0)
        text << "  (" << hidden << " more in Matrix)";
    return text;
}
} // namespace tavo::ui

namespace
{
using tavo::ui::numRoutes;

using tavo::ui::setAlphaIfChanged;

using tavo::ui::setEnabledIfChanged;

// A moved value writes its text itself; `reformat` writes it again for a value that stayed while
// what its text says of it (the row's destination) changed.
void setSliderQuietly (juce::Slider& slider, double value, float alpha, bool enabled, const juce::String& tooltip, bool reformat)
{
    // Without a notification the slider's listeners are not told, so showing a value is not taken
    // for a user's edit.
    slider.setValue (value, juce::dontSendNotification);
    if (reformat)
        slider.updateText();
    setAlphaIfChanged (slider, alpha);
    setEnabledIfChanged (slider, enabled);
    if (slider.getTooltip() != tooltip)
        slider.setTooltip (tooltip);
}
} // namespace

void TAVOAudioProcessorEditor::refreshMacroTargetRows()
{
    auto& page = macrosPage;
    // Raised for the whole refresh and lowered on the last line. An early return added in between
    // would leave it raised.
    macroRowsUpdating = true;
    auto shown = 0, hidden = 0;

    const auto valueText = [this] (int destination, float x) { return formatDestinationValue (destination, x); };
    const auto lfoRateText = [this] (int lfo) { return formatLfoRateReadout (lfo); };
    // Walked for every macro on the timer: the fields come from the kept cells, not by name.
    const tavo::ui::RouteCells cells { processorRef.getParameterPointerTables() };

    for (int m = 0; m < tavo::ui::MacrosPage::numMacros; ++m)
    {
        const auto source = tavo::ui::firstMacroSourceNumber + m;
        // Counting upwards makes the list ascending, which assignMacroTargetSlots relies on when
        // it fills free slots.
        std::vector<int> routes;
        for (int n = 1; n <= numRoutes; ++n)
            if (cells.value (tavo::ui::routeOnField, n) > 0.5f && cells.sourceIndex (n, false) == source
                && cells.value (tavo::ui::routeDestinationField, n) >= 1.0f)
                routes.push_back (n);
        // Six routes on four slots add 2 here; a macro with fewer routes than slots adds nothing.
        hidden += std::max (0, (int) routes.size() - tavo::ui::MacrosPage::numTargetSlots);

        // A reference, so the new assignment replaces the stored one and is the "previous" of the
        // next refresh.
        auto& slots = macroTargetRoutes[(size_t) m];
        slots = tavo::ui::assignMacroTargetSlots (slots, routes);

        for (int k = 0; k < tavo::ui::MacrosPage::numTargetSlots; ++k)
        {
            tavo::ui::MacroSlotRoute r;
            // For an empty slot r keeps its defaults. They are the same each time, so an empty row
            // is described once and then reused until a route arrives.
            if (const auto n = slots[(size_t) k]; n >= 1)
            {
                r.route = n;
                r.destination = (int) cells.value (tavo::ui::routeDestinationField, n);
                r.amount = cells.value (tavo::ui::routeAmountField, n);
                r.minimum = cells.value (tavo::ui::routeMinimumField, n);
                r.maximum = cells.value (tavo::ui::routeMaximumField, n);
                ++shown;
            }

            // The texts are formatted only when what they show moved; the widgets are still set
            // every time, as a click may have left one showing something else.
            auto& kept = macroTargetRowsShown[(size_t) m][(size_t) k];
            const auto described = kept.update (r, [&]
            {
                return r.route >= 1 ? tavo::ui::describeMacroSlot (m, k, r, valueText, lfoRateText)
                                    : tavo::ui::describeEmptyMacroSlot (m, k);
            });
            const auto& view = kept.view;

            auto& label = page.macroTargetLabels[m][k];
            label.setText (view.label, juce::dontSendNotification);
            if (label.findColour (juce::Label::textColourId) != view.labelColour)
                label.setColour (juce::Label::textColourId, view.labelColour);
            auto& box = page.macroTargetBoxes[m][k];
            // Must be read before the box is set, as afterwards the ids are equal. The box in turn
            // is set before the sliders, whose texts depend on its destination.
            const auto boxMoved = box.getSelectedId() != view.destinationId;
            if (boxMoved)
                box.setSelectedId (view.destinationId, juce::dontSendNotification);
            setAlphaIfChanged (box, view.boxAlpha);
            // The sliders' texts read the box's destination.
            const auto reformat = described || boxMoved;
            setSliderQuietly (page.macroTargetAmountSliders[m][k], view.amount, view.amountAlpha, view.slidersEnabled, view.amountTooltip, reformat);
            setSliderQuietly (page.macroTargetMinSliders[m][k], view.minimum, view.rangeAlpha, view.slidersEnabled, view.minimumTooltip, reformat);
            setSliderQuietly (page.macroTargetMaxSliders[m][k], view.maximum, view.rangeAlpha, view.slidersEnabled, view.maximumTooltip, reformat);
        }
    }

    page.pageLabels[2].setText (tavo::ui::macroRoutesStatusText (shown, hidden), juce::dontSendNotification);
    macroRowsUpdating = false;
}
