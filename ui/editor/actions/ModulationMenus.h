#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace tavo::ui
{
// The right-click menus of the modulators panel: a registered control's destination menu and a
// card header's source menu. Each lists the routes as they were when it opened (its snapshot);
// the chosen item and that snapshot alone decide what happens. Message thread only.

// A route that reaches the menu's destination, on or off, with a source.
struct DestinationMenuRoute
{
    int route = 0, source = 0, mode = 2;
    float amount = 0.0f;
};

// A route from the menu's source with a destination, on or off.
struct SourceMenuRoute
{
    int route = 0, destination = 0, mode = 2;
    float amount = 0.0f;
    bool on = false;
};

std::vector<DestinationMenuRoute> takeDestinationMenuSnapshot (const juce::AudioProcessorValueTreeState&, int destination);
std::vector<SourceMenuRoute> takeSourceMenuSnapshot (const juce::AudioProcessorValueTreeState&, int source);

// "Route 3  |  LFO1  +25%" and "Route 3 -> Cutoff  +/-25%  (off)".
juce::String destinationMenuRouteLabel (const DestinationMenuRoute&);
juce::String sourceMenuRouteLabel (const SourceMenuRoute&);

// Item numbers: 10 source details, 11 "No routes assigned", 100 + n assigned route n, 1000 + s
// apply source s, 2000 + n edit route n's amount, 3000 + 10 n + m route n's polarity m, 4000 + n
// delete route n.
juce::PopupMenu buildDestinationModulationMenu (const juce::String& title, const std::vector<DestinationMenuRoute>&);
juce::PopupMenu buildSourceModulationMenu (const juce::String& title, int source, const std::vector<SourceMenuRoute>&);

// What a chosen item asks for; route numbers are 1..48 and rows 0..47.
struct ModulationMenuChoice
{
    enum class Kind { none, apply, editAmount, polarity, remove, showSource, showRoute };
    Kind kind = Kind::none;
    int value = 0;   // the source (apply), route (editAmount, polarity, remove, showRoute)
    int mode = 0;    // polarity: 0 "+", 1 "-", 2 "+/-"
    int source = 0;  // editAmount: the route's source in the destination menu's snapshot
    int destination = 0;   // editAmount: the route's destination in the source menu's snapshot
};

ModulationMenuChoice decodeDestinationMenuItem (int item, const std::vector<DestinationMenuRoute>&);
ModulationMenuChoice decodeSourceMenuItem (int item, const std::vector<SourceMenuRoute>&);
} // namespace tavo::ui
