#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavo::ui
{
// The texts of an LFO's rate knob. A free knob reads the LFO's rate readout up to its first " ("
// ("1/4 (2.00 Hz)" reads "1/4", a Hz readout stays whole). A synced knob reads the division its
// own value stands on, or "Legacy" while the LFO's sync note is SPECIAL (or -1).
juce::String rateReadoutHead (const juce::String& readout);
juce::String formatSyncedRateKnobText (const juce::AudioProcessorValueTreeState&, int lfo, double knobValue);
} // namespace tavo::ui
