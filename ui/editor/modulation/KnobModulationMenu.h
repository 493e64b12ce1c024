#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavo::ui
{
// One route that reaches a control: its number (1..48), source, amount magnitude and mode
// (0 "+", 1 "-", 2 "+/-").
struct ParameterRouteEntry
{
    int route = 0;
    int source = 0;
    float magnitude = 0.0f;
    int mode = 0;
};

// The source categories of the "Apply modulation" menu, in menu order.
inline constexpr std::array<const char*, 11> modSourceCategories { "LFO", "ENV", "Sequencers", "Triggers", "Sidechain", "Macros",
                                                                    "Buses", "Filter", "Processors", "MIDI", "Other" };

// The category of a source number; empty below 1 and for the time/pitch taps, which the menu
// never offers.
juce::String modSourceCategoryName (int source);

// "Route 3  |  LFO1  +/-50%": the route, its source, its polarity and its magnitude in percent.
juce::String formatRouteMenuItem (const ParameterRouteEntry&);

// What a chosen item of the knob menu asks for. The item numbers carry their argument.
struct KnobMenuChoice
{
    enum class Kind { none, apply, editAmount, polarity, remove, bottomKnobAxis, ring };
    Kind kind = Kind::none;
    int value = 0;      // the source, route or axis
    int polarity = 0;   // for Kind::polarity: 0 "+", 1 "-", 2 "+/-"
};
KnobMenuChoice decodeKnobMenuItem (int item);
} // namespace tavo::ui
