#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <vector>

struct FilterModelDescriptor;

namespace tavo::ui
{
// The Sound Wizard's recipes as data: the base cutoff of each kind of source, the five goal
// recipes, the three filter families and the Gain step's cards, with the catalogue lookups the
// recipes use. The component's recipe methods write these values through its hooks.

inline constexpr int wizardSourceCount = 5;
inline constexpr int wizardGoalCount = 5;

// Base cutoff in Hz by source ("Drums", "Bass", "Vocal", "Synth / Keys", "Full Mix").
inline constexpr std::array<float, wizardSourceCount> wizardBaseCutoffHz { 6800.0f, 2600.0f, 5200.0f, 3900.0f, 8200.0f };

inline constexpr int wizardFullMixSource = 4;
inline constexpr int wizardBassSource = 1;

// One goal's writes, in the order the recipe makes them. An empty optional is a write the goal
// does not make: the parameter keeps its value.
struct WizardGoalRecipe
{
    int filterCount;                        // the standard wizard's count
    int advancedFilterCount;                // the advanced wizard's count
    std::optional<int> familyBeforeZMode;   // applied between the count and Z Mode
    bool zModeOn;
    std::optional<int> routingMode;         // "routingMode" for every source but Bass
    std::optional<int> bassRoutingMode;     // "routingMode" for Bass
    std::optional<int> family;              // applied after the routing
    float cutoffFactor;                     // times the source's base cutoff
    float resonance;
    float driveDb;
    float character;
    float morphIntensity;
    float morphTimeMs;
    std::optional<int> postDriveType;
    std::optional<float> postDriveDb;
    float mix;
    int movementProfile;
};

// "Clean & Tight", "Warm & Smooth", "Punch & Presence", "Animated", "Transform".
extern const std::array<WizardGoalRecipe, wizardGoalCount> wizardGoalRecipes;

// The cutoff a goal writes for a source, b × factor in single precision (indices clamped).
float wizardGoalCutoffHz (int source, int goal);

// The trims every goal writes first.
float wizardGoalInputTrimDb (int source);
float wizardGoalOutputTrimDb (int source);

// A slot of a filter family: the model name looked up and the family used when it is missing.
struct WizardFamilySlot
{
    const char* modelName;
    int fallbackFamily;
};
// "Clean Core", "Smooth Mix", "Character Set"; eight slots each.
extern const std::array<std::array<WizardFamilySlot, 8>, 3> wizardFilterFamilies;

// The Gain step's cards: "Unity Start", "Safe Headroom", "Lift Input"; each writes both trims and
// turns "loudnessMatch" and "emergencyLimiter" on.
struct WizardGainCard
{
    const char* title;
    float inputTrimDb;
    float outputTrimDb;
};
extern const std::array<WizardGainCard, 3> wizardGainCards;

// The model name of a catalogue path: the text after the last "/", trimmed.
juce::String wizardModelName (const char* path);

// The first entry whose model name equals the name ignoring case; else the first of the fallback
// family; else 0.
int findModelByName (const std::vector<FilterModelDescriptor>& catalogue, const juce::String& name, int fallbackFamily);

// The index names an entry of a family Z Mode can play (low-pass, high-pass, band-pass, notch,
// peak and shelf).
bool passesZModeTest (const std::vector<FilterModelDescriptor>& catalogue, int index);

// "morphCount" for a filter count: 0 below 3, 1 below 5, else 2.
int wizardMorphCountChoice (int filterCount);
} // namespace tavo::ui
