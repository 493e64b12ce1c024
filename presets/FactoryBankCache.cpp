/*
 * Supplies the shared factory bank, indexed from the embedded bytes or, failing that, generated.
 * loadFactoryPresetBank forwards to one static cache, whose getOrLoad does the work.
 */
#include "presets/FactoryBankCache.h"

#include "presets/EmbeddedResources.h"
#include "presets/FactoryBankFormat.h"
#include "presets/generator/FactoryPresetDescriptors.h"
#include "presets/generator/FactoryPresetGenerator.h"

#include <algorithm>

FactoryBankCache::FactoryBankCache (const void* data, size_t size) noexcept
    : resourceData (data), resourceSize (size)
{
}

std::shared_ptr<const TAVOFactoryPresetBank> FactoryBankCache::getOrLoad (juce::AudioProcessorValueTreeState& callerState)
{
    // Held during the load too, so a caller arriving meanwhile waits and gets the same bank.
    const std::scoped_lock lock (mutex);

    if (bank == nullptr)
    {
        // The bank must hold one entry more than the descriptor table.
        constexpr auto expectedCount = static_cast<std::uint32_t> (factoryPresetDescriptorCount + 1);
        std::shared_ptr<const TAVOFactoryPresetBank> loaded = readFactoryBank (resourceData, resourceSize, expectedCount);

        if (loaded == nullptr)
            loaded = generateFactoryPresetBank (callerState);

        bank = std::move (loaded);
    }

    return bank;
}

std::shared_ptr<const TAVOFactoryPresetBank> loadFactoryPresetBank (juce::AudioProcessorValueTreeState& parameterState)
{
    // A negative size becomes 0, which fails the read, rather than wrapping to a huge size_t.
    static FactoryBankCache cache (BinaryData::tavo_factory_bank_bin,
                                   static_cast<size_t> (std::max (0, BinaryData::tavo_factory_bank_binSize)));

    return cache.getOrLoad (parameterState);
}
