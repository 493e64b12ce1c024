#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/editor/modulation/TriggerTexts.h"

#include <array>

namespace kelo::ui
{
class TriggerInfoPreview;
}

namespace tavo::ui
{
class ModTriggerRangeDisplay;

// What the trigger editor's range display and each trigger card's preview show about one trigger:
// the watched signal's range, its scale, the thresholds, the live values and, for an LFO or an
// envelope, the signal's own shape.
struct TriggerPreviewFields
{
    juce::String rangeTitle, heading, description;
    juce::String startLabel, midLabel, endLabel;
    juce::String startValueText, endValueText, nowValueText;
    int rule = 2;
    float startValue = 0.5f, endValue = 0.75f, nowValue = 0.0f, outputValue = 0.0f;
    int previewKind = 0;   // 0 nothing, 1 LFO wave, 2 envelope, 3 stereo field, 4 morph space
    int lfoShapeIndex = 0;
    float lfoStart = 0.0f;
    bool lfoInverted = false;
    const std::array<float, 1025>* customLfoShape = nullptr;   // read for an LFO only
    std::array<float, 4> envelopeStages { 0.0f, 0.0f, 0.7f, 0.0f };
};

// Writes the fields into a display that differ from what it holds; true when one changed (the
// caller repaints then). The card preview has no heading of its own besides its source line.
bool applyTriggerPreviewFields (ModTriggerRangeDisplay&, const TriggerPreviewFields&);
bool applyTriggerPreviewFields (kelo::ui::TriggerInfoPreview&, const TriggerPreviewFields&);

// The list index a combo box shows (selected id - 1, limited to the list); nothing selected is 0.
int triggerListIndex (int selectedId, int listSize);

// A trigger card's list index: its box's selection while it has one, else the parameter's value
// rounded (halves to even) and limited to the list, else missing when there is no parameter.
int triggerCardListIndex (const juce::ComboBox* box, const juce::RangedAudioParameter* parameter, int listSize, int missing);

// The description of a watched signal; a sidechain target band gets its own span in the title and
// the advice.
TriggerWatchInfo describeTriggerWatch (const juce::AudioProcessorValueTreeState&, const juce::String& watchName);

// The parameters the previews of an LFO or an envelope watch read; missing ones are null.
struct TriggerPreviewParameters
{
    struct Lfo
    {
        juce::RangedAudioParameter *shape = nullptr, *start = nullptr, *invert = nullptr;
    };
    struct Envelope
    {
        juce::RangedAudioParameter *attack = nullptr, *decay = nullptr, *sustain = nullptr, *release = nullptr;
    };
    std::array<Lfo, 3> lfos {};
    std::array<Envelope, 3> envelopes {};

    // All of them, looked up by name.
    static TriggerPreviewParameters find (const juce::AudioProcessorValueTreeState&);
};

// What the display draws behind the range for a watched signal, with the parameters it reads:
// the LFO's shape, start and invert with the custom shape, or the envelope's four stages (missing
// ones 0, a missing sustain 0.7); the stereo field for "Stereo…", the morph space for "Morph …".
// The first looks up the parameters it reads, the second is given them.
void fillTriggerPreviewKind (TriggerPreviewFields&, const juce::AudioProcessorValueTreeState&, const juce::String& watchName,
                             const std::array<float, 1025>& customLfoShape);
void fillTriggerPreviewKind (TriggerPreviewFields&, const TriggerPreviewParameters&, const juce::String& watchName,
                             const std::array<float, 1025>& customLfoShape);
} // namespace tavo::ui
