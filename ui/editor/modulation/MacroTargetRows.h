#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

namespace tavo::ui
{
// The MACROS page's target rows: which of a macro's routes each of its four slots shows, and what
// a row shows for its route or for an empty slot. Message thread only.

// A slot keeps its route while the route still belongs to the macro; freed slots take the macro's
// remaining routes in ascending order; a route is never in two slots; -1 marks an empty slot.
// routes: the macro's routes (on, from the macro, with a destination), ascending.
std::array<int, 4> assignMacroTargetSlots (const std::array<int, 4>& previous, const std::vector<int>& routes);

// A slot's route as the row shows it.
struct MacroSlotRoute
{
    int route = -1;
    int destination = 0;
    float amount = 0.0f, minimum = 0.0f, maximum = 1.0f;
};

struct MacroTargetRowView
{
    juce::String label;
    juce::Colour labelColour;
    int destinationId = 1;               // the destination box's item id
    float boxAlpha = 1.0f;
    double amount = 0.0, minimum = 0.0, maximum = 1.0;
    float amountAlpha = 1.0f, rangeAlpha = 1.0f;
    bool slidersEnabled = true;
    juce::String amountTooltip, minimumTooltip, maximumTooltip;
};

MacroTargetRowView describeEmptyMacroSlot (int macro, int slot);

// valueText writes a normalised value in a destination's units; lfoRateText gives LFO 1..3's rate
// readout.
MacroTargetRowView describeMacroSlot (int macro, int slot, const MacroSlotRoute&,
                                      const std::function<juce::String (int destination, float normalised)>& valueText,
                                      const std::function<juce::String (int lfo)>& lfoRateText);

// A row's view with the inputs it was described from, so a refresh whose inputs repeat bit for bit
// formats none of its texts again. A row whose destination is an LFO rate shows that LFO's live
// rate and the host tempo, which no input here names: it is described afresh every time.
struct KeptMacroTargetRow
{
    bool described = false;
    MacroSlotRoute inputs;   // route -1: the empty slot
    MacroTargetRowView view;

    // True when the view was described again (or for the first time).
    template <typename Describe>
    bool update (const MacroSlotRoute& route, Describe&& describe)
    {
        if (described && ! showsLiveValues (route) && sameInputs (inputs, route))
            return false;
        view = describe();
        inputs = route;
        described = true;
        return true;
    }

    static bool showsLiveValues (const MacroSlotRoute&);
    static bool sameInputs (const MacroSlotRoute&, const MacroSlotRoute&) noexcept;
};

// "Macro routes shown: 4  (2 more in Matrix)".
juce::String macroRoutesStatusText (int shown, int hidden);
} // namespace tavo::ui
