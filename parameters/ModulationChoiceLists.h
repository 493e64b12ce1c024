#pragma once

#include <juce_core/juce_core.h>

// The choice lists of the modulation system. A choice index is the number by which the engine,
// the session state and the editor know a source, a destination, a mode or a type, so the order
// of every list is stored data: entries are never moved or removed.
struct ModulationChoiceLists
{
    juce::StringArray sources;           // route source and via, processor inputs A and B
    juce::StringArray destinations;      // route destination
    juce::StringArray routeModes;
    juce::StringArray routeCurves;
    juce::StringArray processorTypes;
    juce::StringArray triggerWatch;      // a numbering of its own, without "None"
    juce::StringArray triggerConditions;
    juce::StringArray triggerOutputs;
};

// Builds the eight lists; every call gives new lists with the same content.
ModulationChoiceLists buildModulationChoiceLists();

constexpr int numModulationSourceChoices = 58;    // "None" (0) to "Time/Pitch Reverse" (57)
constexpr int movementModulationSource = 58;      // chosen by a route's movement flag, never by the list
constexpr int numModulationDestinations = 193;    // "None" (0) to "Route 48 Depth" (192)
constexpr int numTriggerWatchSignals = 60;

// Destination number of "Route k Depth": routes 1 to 24 sit before the macros, routes 25 to 48
// after the clip entries.
constexpr int routeDepthDestination (int route) noexcept
{
    return route <= 24 ? 13 + route : 144 + route;
}

// The modulation source a route's source (or via) plays: the movement modulator while its
// movement flag is above 0.5, otherwise the source choice.
constexpr int routeSourceNumber (float movementFlag, int sourceChoice) noexcept
{
    return movementFlag > 0.5f ? movementModulationSource : sourceChoice;
}
