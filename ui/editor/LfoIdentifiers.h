#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// The prefix of an LFO's parameter identifiers: "lfo" for LFO 1, else "lfo" and its number.
inline juce::String lfoPrefix (int lfo) { return lfo == 1 ? juce::String ("lfo") : "lfo" + juce::String (lfo); }
} // namespace tavo::ui
