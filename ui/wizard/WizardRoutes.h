#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <optional>
#include <vector>

namespace tavo::ui
{
// The Sound Wizard's own matrix routes as data: which route is free, the routes of the Matrix
// step's presets, the movement profiles, and the limits every wizard route keeps.

inline constexpr int wizardRouteCount = 48;
inline constexpr int wizardMovementSource = 58;
inline constexpr int wizardBipolarMode = 2;
inline constexpr int wizardAddMode = 0;
inline constexpr float wizardRouteAmountLimit = 0.36f;
inline constexpr float wizardRouteMaximumLow = 0.25f;
inline constexpr float wizardRouteMaximumHigh = 1.0f;

// Route n (1..48) is in use when it is on, plays the movement curve, has a source or a
// destination, or an amount of at least 0.0001 in magnitude; a missing parameter reads 0.
bool isWizardRouteInUse (const juce::AudioProcessorValueTreeState& state, int route);

// The first free route, 1..48, or nothing when all 48 are in use.
std::optional<int> firstFreeWizardRoute (const juce::AudioProcessorValueTreeState& state);

// One route the wizard adds: source, destination, mode, amount, maximum.
struct WizardRouteRecipe
{
    int source, destination, mode;
    float amount, maximum;
};

// The routes of a Matrix preset (0 "Cutoff Motion", 1 "Morph Motion", any other "Performance
// Macro"); "Morph Motion" adds Morph Y only with 4 or more filters.
std::vector<WizardRouteRecipe> wizardMatrixPresetRoutes (int preset, int filterCount);

// A movement profile's settings (profiles 1 to 3; profile 0 restores the saved LFO values).
struct WizardMovementProfile
{
    float depth;                      // lane 1's movement depth and "lfoDepth"
    float movementAmount;
    bool sync;
    int syncNote;
    float lfoRate;
    int shape;
    std::optional<float> lfo2Rate;    // written only by "Evolving"
    float lfo2Depth;
};
extern const std::array<WizardMovementProfile, 3> wizardMovementProfiles;   // "Gentle Motion", "Rhythmic Rise", "Evolving"

inline constexpr int wizardEvolvingProfile = 3;
inline constexpr float wizardLaneDepth2Default = 0.11f;
inline constexpr float wizardLaneRouteMaximum = 0.82f;
// "Evolving" adds ENV2 on "Resonance" too.
inline constexpr WizardRouteRecipe wizardEvolvingEnvelopeRoute { 5, 5, wizardAddMode, 0.08f, 0.58f };

// The two choices an LFO shape index (0..53) writes: shapes 50..53 write only
// "lfoShapeExtension" 1..4; the others write "lfoShape" and then "lfoShapeExtension" 0.
struct WizardShapeWrites
{
    std::optional<int> lfoShape;
    int lfoShapeExtension;
};
WizardShapeWrites wizardShapeWrites (int shape);
} // namespace tavo::ui
