/*
 * Fills the processor's tables of parameter value addresses in two passes that between them cover
 * every family. Each pass walks all entries through forEachEntry but writes only those of its own
 * families, so neither pass disturbs what the other stored. The two processor methods at the end
 * hand their own cache and parameter state to these passes.
 */
#include "parameters/ParameterPointerTables.h"

#include "core/TAVOAudioProcessor.h"
#include "parameters/RealtimeParameterCache.h"

// Both sources give the same address for an identifier; which one a family uses only mirrors
// the order in which the processor comes to know them.
void ParameterPointerTables::fillSyncSpecial (const RealtimeParameterCache& cache,
                                              const juce::AudioProcessorValueTreeState& state)
{
    forEachEntry ([&] (Family family, const juce::String& identifier, RawValue& entry)
    {
        // The id keeps only the character pointer, not the text, so it must be used up while
        // identifier is alive, as it is within this statement.
        if (family == Family::syncSpecialBars)
            entry = cache.findRawValue (RealtimeParameterId (identifier.toRawUTF8()));
        else if (family == Family::syncSpecialSteps)
            entry = state.getRawParameterValue (identifier);
    });
}

void ParameterPointerTables::fillModulation (const RealtimeParameterCache& cache,
                                             const juce::AudioProcessorValueTreeState& state)
{
    forEachEntry ([&] (Family family, const juce::String& identifier, RawValue& entry)
    {
        // Excluding the two sync-special families by name means that a family added to the enum is
        // filled here, from the parameter state.
        if (family == Family::movement)
            entry = cache.findRawValue (RealtimeParameterId (identifier.toRawUTF8()));
        else if (family != Family::syncSpecialBars && family != Family::syncSpecialSteps)
            entry = state.getRawParameterValue (identifier);
    });
}

//==============================================================================
void TAVOAudioProcessor::cacheSyncSpecialParameterPointers()
{
    parameterPointers.fillSyncSpecial (realtimeParameterCache, parameters);
}

void TAVOAudioProcessor::cacheModulationParameterPointers()
{
    parameterPointers.fillModulation (realtimeParameterCache, parameters);
}
