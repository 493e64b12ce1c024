#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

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
} // namespace tavo::ui
