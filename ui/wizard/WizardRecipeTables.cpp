/*
 * Holds the numbers behind the wizard's goals, filter families and gain cards, with the small
 * functions that turn them into values to write. A source index and a goal index select a base
 * cutoff and a factor, while the trims depend on the source alone. A family slot carries a model
 * name and a spare family, and findModelByName turns that pair into a catalogue index. The
 * functions keep no state, so they can be called in any order.
 */
#include "ui/wizard/WizardRecipes.h"

#include "core/FilterModelCatalogue.h"
#include "parameters/ParameterRules.h"

namespace tavo::ui
{
namespace
{
    // In the table's optional columns 0 and {} differ: parallel, cleanCore or softClip makes the
    // recipe write choice 0, while {} makes it write nothing.
    constexpr int parallel = 0, serial = 1, split = 2;
    constexpr int cleanCore = 0, smoothMix = 1, characterSet = 2;
    constexpr int softClip = 0, clipDistortion = 2;
    constexpr int noNewMovement = 0, evolving = 3;
} // namespace

// count (std, adv), family before Z Mode, Z Mode, routing (others, Bass), family, cutoff factor,
// resonance, drive dB, character, morph intensity, morph time ms, post drive type, post drive dB,
// mix, movement profile.
const std::array<WizardGoalRecipe, wizardGoalCount> wizardGoalRecipes {{
    /* Clean & Tight    */ { 2, 2, {},        false, parallel, parallel, cleanCore,    1.08f, 0.16f, 0.8f, 0.12f, 0.62f,  90.0f, {},             0.0f, 1.0f,  noNewMovement },
    /* Warm & Smooth    */ { 2, 2, smoothMix, true,  {},       {},       {},           0.78f, 0.24f, 2.4f, 0.34f, 0.82f, 180.0f, softClip,       2.0f, 1.0f,  noNewMovement },
    /* Punch & Presence */ { 4, 4, {},        false, split,    parallel, cleanCore,    1.16f, 0.31f, 3.2f, 0.28f, 0.92f,  75.0f, softClip,       2.8f, 0.94f, noNewMovement },
    /* Animated         */ { 4, 4, {},        false, parallel, parallel, smoothMix,    1.0f,  0.28f, 2.6f, 0.3f,  1.1f,  220.0f, {},             {},   0.92f, evolving },
    /* Transform        */ { 4, 8, {},        false, serial,   serial,   characterSet, 0.88f, 0.43f, 6.0f, 0.56f, 1.34f, 260.0f, clipDistortion, 5.5f, 0.86f, evolving },
}};

// The number beside a name matters just when the catalogue lacks that name: without "Notch Narrow"
// the slot takes the first entry of family 3.
const std::array<std::array<WizardFamilySlot, 8>, 3> wizardFilterFamilies {{
    // Clean Core
    {{ { "LP Smooth", 0 }, { "Band-pass", 2 }, { "HP Smooth", 1 }, { "Notch Narrow", 3 },
       { "Transistor Ladder", 0 }, { "All-pass Chain", 5 }, { "Formant Vowel", 6 }, { "Peaking Bell", 7 } }},
    // Smooth Mix
    {{ { "LP Gentle", 0 }, { "LP Tight", 0 }, { "Band-pass", 2 }, { "Notch Narrow", 3 },
       { "Tilt EQ", 8 }, { "Peaking Bell", 7 }, { "Low Shelf", 7 }, { "Vocal Air", 7 } }},
    // Character Set
    {{ { "Transistor Ladder", 0 }, { "MS-20 Bite", 8 }, { "SEM-style", 2 }, { "Sallen-Key Style", 0 },
       { "Comb Feedback", 4 }, { "All-pass Chain", 5 }, { "Formant Vowel", 6 }, { "Resonant Wah BP", 2 } }},
}};

const std::array<WizardGainCard, 3> wizardGainCards {{
    { "Unity Start",    0.0f,  0.0f },
    { "Safe Headroom", -3.0f, -1.0f },
    { "Lift Input",     3.0f, -1.5f },
}};

float wizardGoalCutoffHz (int source, int goal)
{
    // Both indices are clamped, so -1 counts as the first entry. Bass with "Transform" gives 2600
    // x 0.88 = 2288 Hz.
    const auto base = wizardBaseCutoffHz[(size_t) juce::jlimit (0, wizardSourceCount - 1, source)];
    return base * wizardGoalRecipes[(size_t) juce::jlimit (0, wizardGoalCount - 1, goal)].cutoffFactor;
}

float wizardGoalInputTrimDb (int source)
{
    return source == wizardFullMixSource ? -4.0f : -3.0f;
}

float wizardGoalOutputTrimDb (int source)
{
    return source == wizardFullMixSource ? -1.5f : -1.0f;
}

juce::String wizardModelName (const char* path)
{
    // Building a juce::String from a null pointer is avoided, and a null path yields an empty
    // name.
    if (path == nullptr)
        return {};
    // A path without "/" is kept whole, because fromLastOccurrenceOf returns the full string when
    // it finds no match.
    return juce::String (path).fromLastOccurrenceOf ("/", false, false).trim();
}

int findModelByName (const std::vector<FilterModelDescriptor>& catalogue, const juce::String& name, int fallbackFamily)
{
    // The name search runs through the whole catalogue before any family is looked at, so a late
    // exact name beats an early entry of the fallback family.
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (wizardModelName (catalogue[i].path).equalsIgnoreCase (name))
            return (int) i;

    for (size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].family == fallbackFamily)
            return (int) i;

    // An empty catalogue also ends here, so 0 is not proof that an entry exists.
    return 0;
}

bool passesZModeTest (const std::vector<FilterModelDescriptor>& catalogue, int index)
{
    // The range test comes first and guards the indexing after it.
    return index >= 0 && index < (int) catalogue.size() && isZModeFamily (catalogue[(size_t) index].family);
}

int wizardMorphCountChoice (int filterCount)
{
    // Counts 2, 4 and 8 give choices 0, 1 and 2.
    return filterCount < 3 ? 0 : (filterCount < 5 ? 1 : 2);
}
} // namespace tavo::ui
