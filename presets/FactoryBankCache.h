#pragma once

#include "presets/TAVOFactoryPresetBank.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <mutex>

// One bank per resource, loaded on first use and shared from then on: the first caller reads and
// checks the resource, or, when it fails any check, generates the whole library from the
// descriptor table on a copy of the caller's parameter state. Later callers share that bank.
class FactoryBankCache
{
public:
    // resource must outlive the cache: a bank read from it points into it.
    FactoryBankCache (const void* resourceData, size_t resourceSize) noexcept;

    std::shared_ptr<const TAVOFactoryPresetBank> getOrLoad (juce::AudioProcessorValueTreeState& callerState);

private:
    const void* const resourceData;
    const size_t resourceSize;

    std::mutex mutex;
    std::shared_ptr<const TAVOFactoryPresetBank> bank;

    JUCE_DECLARE_NON_COPYABLE (FactoryBankCache)
};

// The process's factory bank, from the embedded resource "tavo_factory_bank.bin": loaded (or, when
// the resource fails its checks, generated from parameterState) by the first call under a static
// mutex, shared by every later call and kept until the process ends. Called once per processor,
// from its constructor, after its parameter state exists; never returns null.
std::shared_ptr<const TAVOFactoryPresetBank> loadFactoryPresetBank (juce::AudioProcessorValueTreeState& parameterState);
