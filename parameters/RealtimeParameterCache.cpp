/*
 * Builds a hash table over the processor's parameters and answers lookups from it. build clears
 * the arrays, inserts one entry per identified child of the state tree and then marks the table
 * ready. A lookup starts at the key's home slot and steps forward until it meets the key or an
 * empty slot; on a miss, or before the table is ready, it asks the parameter state by text. insert
 * and findSlot must step through slots identically, or stored keys become unreachable.
 */
#include "parameters/RealtimeParameterCache.h"

#include "core/TAVOAudioProcessor.h"

void RealtimeParameterCache::build()
{
    realtimeParameterKeys.fill (0);
    realtimeRawValues.fill (nullptr);
    realtimeParameters.fill (nullptr);

    // The state tree holds one "PARAM" child per parameter in ascending identifier order; that
    // order decides which slots the parameters occupy, not what a lookup returns.
    static const juce::Identifier idProperty ("id");
    for (const auto& child : state.state)
    {
        const auto identifier = child.getProperty (idProperty).toString();
        if (identifier.isEmpty())
            continue;

        insert (realtimeParameterKey (identifier.toRawUTF8()),
                state.getRawParameterValue (identifier),
                state.getParameter (identifier));
    }

    // Set after the last insert, because this flag is what lets the find methods use the table.
    realtimeCacheReady = true;
}

bool RealtimeParameterCache::insert (std::uint64_t key, std::atomic<float>* rawValue,
                                     juce::RangedAudioParameter* parameter) noexcept
{
    auto slot = homeSlot (key);
    for (int probe = 0; probe < numSlots; ++probe)
    {
        const auto held = realtimeParameterKeys[(size_t) slot];
        if (held == 0 || held == key)
        {
            realtimeParameterKeys[(size_t) slot] = key;
            realtimeRawValues[(size_t) slot] = rawValue;
            realtimeParameters[(size_t) slot] = parameter;
            return true;
        }
        // The mask wraps the probe round the end: slot 2047 is followed by slot 0.
        slot = (slot + 1) & (int) slotMask;
    }
    return false;
}

int RealtimeParameterCache::findSlot (std::uint64_t key, int* probes) const noexcept
{
    auto slot = homeSlot (key);
    for (int probe = 1; probe <= numSlots; ++probe)
    {
        const auto held = realtimeParameterKeys[(size_t) slot];
        // An empty slot ends the search because entries are never removed one by one, so a probe
        // run has no gaps. With the home slot taken by another key and the next one empty, the
        // result is -1 after 2 probes.
        if (held == key || held == 0)
        {
            if (probes != nullptr)
                *probes = probe;
            return held == key ? slot : -1;
        }
        slot = (slot + 1) & (int) slotMask;
    }

    if (probes != nullptr)
        *probes = numSlots;
    return -1;
}

std::atomic<float>* RealtimeParameterCache::findRawValue (const RealtimeParameterId& id) const noexcept
{
    // A key found in the table settles the answer, even if the stored pointer is null; the
    // fallback serves only absent keys and an unbuilt table.
    if (realtimeCacheReady)
        if (const auto slot = findSlot (id.key); slot >= 0)
            return realtimeRawValues[(size_t) slot];

    return state.getRawParameterValue (id.text);
}

juce::RangedAudioParameter* RealtimeParameterCache::findParameter (const RealtimeParameterId& id) const noexcept
{
    if (realtimeCacheReady)
        if (const auto slot = findSlot (id.key); slot >= 0)
            return realtimeParameters[(size_t) slot];

    return state.getParameter (id.text);
}

//==============================================================================
void TAVOAudioProcessor::buildRealtimeParameterCache()
{
    realtimeParameterCache.build();
}

std::atomic<float>* TAVOAudioProcessor::findRealtimeRawValue (const RealtimeParameterId& id) const noexcept
{
    return realtimeParameterCache.findRawValue (id);
}

juce::RangedAudioParameter* TAVOAudioProcessor::findRealtimeParameter (const RealtimeParameterId& id) const noexcept
{
    return realtimeParameterCache.findParameter (id);
}
