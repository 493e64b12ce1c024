#pragma once

#include "presets/generator/PresetStateAccess.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The neutral tree every factory preset starts from: a copy of the parameter state with every
// parameter at its layout default, then fixed overrides that switch modulation, dynamics, stereo
// processing and time/pitch off, open the filter and set the mix fully wet; non-parameter
// children and root properties removed; six shape and order properties set. Writes go through
// index, the generator's identifier index.
juce::ValueTree buildBaselinePresetState (juce::AudioProcessorValueTreeState& parameterState,
                                          const PresetIdentifierIndex& index);
