#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// The editor's number texts round and print the same way everywhere, so a value reads alike in
// the dock, the inspector, the menus and the LED readout.

// Nearest integer, halves away from zero, worked out on double so a value such as 0.345 x 100
// lands on 35 rather than slipping below the half through a float product.
int roundHalfAwayFromZero (double value) noexcept;

// At most six significant digits, no trailing zeros and no trailing point, with "." whatever the
// user's locale: 2 gives "2", 0.125 gives "0.125", 1.0 / 3.0 gives "0.333333".
juce::String formatGeneralNumber (double value);

// Exactly this many decimals, as juce::String prints them.
inline juce::String fixedDecimals (double value, int decimals) { return juce::String (value, decimals); }
} // namespace tavo::ui
