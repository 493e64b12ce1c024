#pragma once

#include "presets/TAVOFactoryPresetBank.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Builds the whole factory library from the descriptor table: "Init Patch", then one preset per
// descriptor in table order, each a copy of the baseline shaped by the parameter rules, given its
// metadata, legalised to its parameters' ranges and compressed. Works on a copy of parameterState,
// which it never changes. The same code writes the embedded bank at build time and rebuilds the
// library when the embedded bank fails its checks.
std::shared_ptr<TAVOFactoryPresetBank> generateFactoryPresetBank (juce::AudioProcessorValueTreeState& parameterState);
