#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// The LED sentence about a modulation source (number clamped to 0..58) at a help level: 1 or
// less the plain wording, 2 the practical one, 3 or more the technical one.
juce::String describeModSource (int helpLevel, int sourceNumber);
} // namespace tavo::ui
