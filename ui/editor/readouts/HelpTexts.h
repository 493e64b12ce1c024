#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace tavo::ui
{
// What the LED help needs to know at the moment of a request: the parameters, the help level
// (0 Off, 1 Beginner, 2 Semi-Pro, 3 Pro) and the editor state some texts depend on.
struct HelpRequest
{
    const juce::AudioProcessorValueTreeState& parameters;
    int level = 2;
    bool retroActive = false;
    bool twoFilterMode = false;
    int engineModeIndex = 0;       // engine selector item index, 1 = Morph Mode
    int filterFamilyIndex = 0;     // family view selector index: 1 LP, 2 BP, 3 HP, else all
    int dockTrigger = -1;          // trigger selected in the destination dock, 0-based
    std::array<int, 8> slotModels {};   // catalogue index of each morph slot's model
    double sampleRate = 44100.0;
};

// The help sentence for a control key at the request's level; empty at level 0 or below.
juce::String helpTextFor (const HelpRequest&, const juce::String& key);

// The number after a case-insensitive prefix when it lies in 1..max, else -1.
int numberAfterPrefix (const juce::String& key, const juce::String& prefix, int max);

// The current type name of processor n (1..4), empty otherwise.
juce::String processorTypeName (const juce::AudioProcessorValueTreeState&, int n);

// Type and Param sentences of a processor type; level 1 the plain one, else the example.
juce::String describeProcessorType (int level, const juce::String& typeName);
juce::String describeProcessorParam (int level, const juce::String& typeName);

// What a destination does, level 1 the plain sentence, else an example.
juce::String describeDestination (int level, int destination);
} // namespace tavo::ui
