#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Upgrades a state tree saved by an older version in place, before it replaces the parameter
// state. Leaves an invalid tree alone.
void migrateLegacyState (juce::ValueTree& state);
