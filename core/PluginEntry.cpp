// Compiled into each deliverable: the only place where the two plug-ins differ.
#include "core/TAVOAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TAVOAudioProcessor (JucePlugin_Name);
}
