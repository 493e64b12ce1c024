#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavo::ui
{
// How the editor explains a trigger in the terms of the signal it watches. Message thread only.

// One watch signal's description: the heading of its range, the scale texts at 0, 0.5 and 1, the
// name used inside sentences and one sentence of advice.
struct TriggerWatchInfo
{
    juce::String rangeTitle;
    juce::String startLabel;
    juce::String midLabel;
    juce::String endLabel;
    juce::String signalLabel;
    juce::String helpText;
};

// The description of a watch signal by its name in the trigger source list.
TriggerWatchInfo describeTriggerWatchSignal (const juce::String& watchName);

// "20 Hz-300 Hz": the span of the sidechain target band a watch name names, from the band's
// parameters (or its layout defaults when they are missing); empty for any other name.
juce::String formatSidechainTargetBandRange (const juce::AudioProcessorValueTreeState&, const juce::String& watchName);

// The sentence and the usage tip of a rule (0 Above .. 5 Outside Range) for a signal label
// (TriggerWatchInfo::signalLabel, not the watch name).
juce::String describeTriggerRule (const juce::String& signalLabel, int rule);
juce::String triggerRuleTip (const juce::String& signalLabel, int rule);

// A normalised threshold or live value (clamped to 0..1) in the watched signal's own units.
juce::String formatTriggerWatchValue (const juce::AudioProcessorValueTreeState&, const juce::String& watchName,
                                      double normalised);

// The trigger editor's slider texts. Range Start and Range End show the value of the signal the
// Watch combo selects (its item id less one; nothing selected means the first signal).
juce::String triggerThresholdText (const juce::AudioProcessorValueTreeState&, int watchComboSelectedId, double value);
juce::String triggerStabilityText (double value);   // "13%"
juce::String triggerTimeText (double value);        // Hold, Attack, Release: "99.9 ms", "100 ms"

// Colours a dock tab button as the active tab or not.
void styleDockTabButton (juce::Button&, bool active);
} // namespace tavo::ui
