#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavo::ui
{
// Whether a modulation source only ever moves upward from zero: the envelopes, the follower, the
// macros, the one-sided MIDI sources, the triggers, the sequencer, the automation lane, and
// Movement while its polarity switch reads unipolar (or is missing). Everything else, pitch bend
// included, swings both ways.
bool isUnipolarSource (const juce::AudioProcessorValueTreeState&, int source);
} // namespace tavo::ui
