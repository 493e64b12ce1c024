#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

namespace tavo::ui
{
// The fixed value sets that the option cards of the Morph, Stereo, Drive and Output steps write,
// one row per card in the order the step shows them. Each card writes its row in column order,
// inside one batch (the Drive step's "Clean" writes only "postDriveDb", without a batch).

struct WizardMorphCard
{
    const char* title;
    float resonance, driveDb, character;
    bool autoComp;
};
extern const std::array<WizardMorphCard, 3> wizardMorphCards;            // "Subtle", "Balanced", "Bold"

struct WizardStereoCard
{
    const char* title;
    bool widthEnabled, widthAuto;
    float imageWidth, widthLow, widthHigh;
};
extern const std::array<WizardStereoCard, 3> wizardStereoCards;          // "Centered", "Wide", "Low Safe"

struct WizardDriveCard
{
    const char* title;
    std::optional<int> postDriveType;   // "Soft Clip" 0, "Clip Distortion" 2
    float postDriveDb;
    bool batch;                         // the whole row in one batch, with "autoComp" on
};
extern const std::array<WizardDriveCard, 3> wizardDriveCards;            // "Clean", "Warm", "Edgy"

struct WizardOutputCard
{
    const char* title;
    float mix, outputTrimDb;
};
extern const std::array<WizardOutputCard, 3> wizardOutputCards;          // "Full Wet", "Parallel Blend", "Safer Output"
} // namespace tavo::ui
