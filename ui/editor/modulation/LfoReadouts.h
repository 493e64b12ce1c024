#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/editor/TimerLookups.h"
#include "ui/editor/attachments/ControlBinding.h"
#include "ui/editor/modulation/RouteAccess.h"

namespace tavo::ui
{
// The rate of LFO 1..3 as it plays, modulation included: Hz while free ("3.25 Hz"); while synced,
// the division modulation moves it to with that division's rate ("1/8 (4.00 Hz)"), or
// "Legacy (…)" for the special division scaled by the modulation factor. Empty without the rate
// parameter. Message thread only.
juce::String formatLfoRateReadout (const juce::AudioProcessorValueTreeState&, const LiveProcessorView&, int lfo);

// What that readout reads, found once: the rate parameter and the value cells of the rate, sync,
// sync note and the special division's first step; a null entry reads as missing.
struct LfoRateCells
{
    const juce::RangedAudioParameter* rate = nullptr;
    ParameterValue rateValue = nullptr, sync = nullptr, syncNote = nullptr, specialStep = nullptr;
};
LfoRateCells findLfoRateCells (const juce::AudioProcessorValueTreeState&, int lfo);
juce::String formatLfoRateReadout (const LfoRateCells&, const LiveProcessorView&, int lfo);

// The shape item the LFO's shape box should show: 50 + the extension when one is chosen, else
// the base shape (clamped to 0..49) + 1; 1 when neither can be read.
int lfoShapeItemId (const juce::AudioProcessorValueTreeState&, int lfo);
int lfoShapeItemId (ParameterValue shape, ParameterValue extension);

// The three cards' widgets and parameters the sync below reads, found by name.
LfoCardLookups findLfoCardLookups (const juce::AudioProcessorValueTreeState&, const ControlLookup&);

// Puts the three LFO cards' shape boxes, sync-note boxes and synced rate knobs on their
// parameters, each written only when it differs and under `updating`, without a change message,
// so no callback writes back. True when any widget changed.
bool syncLfoShapeAndSyncWidgets (const LfoCardLookups&, bool& updating);
bool syncLfoShapeAndSyncWidgets (const juce::AudioProcessorValueTreeState&, const ControlLookup&, bool& updating);
} // namespace tavo::ui
