#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A switch: whatever normalised value a host writes, it reads and reports exactly 0 or 1
// (0.5 and above is on). The stock bool parameter keeps a host's in-between value and reports it
// back, so a restore to the matching side left e.g. 0.36 showing for a switch that is off.
//
// The stock class keeps its stored value private, so the snap is applied where the value is read:
// get() already decides by the same 0.5 rule, and every report (the host, the text, the parameter
// state and the value cell the audio thread reads) goes through getValue().
class SwitchParameter final : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;

    float getValue() const override { return get() ? 1.0f : 0.0f; }
};
