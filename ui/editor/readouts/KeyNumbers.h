#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// The decimal number of the digits that begin the key at index start (0 when there are none).
// A run of digits too long for an int reads as the largest int, so it never wraps into range.
int leadingNumberAt (const juce::String& key, int start);
} // namespace tavo::ui
