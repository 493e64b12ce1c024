/*
 * Decides which modulation route numbers are free and what the wizard's presets and movement
 * profiles put in them. The in-use test reads the live parameter state, and firstFreeWizardRoute
 * scans with it from route 1 upwards. The preset and shape functions work from their arguments
 * alone and return plain values, so writing them is left to the caller.
 */
#include "ui/wizard/WizardRoutes.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    float readRoute (const juce::AudioProcessorValueTreeState& state, const char* stem, int route)
    {
        // The id is the stem plus the number, such as "modSrc7". Relaxed loading is enough, as
        // each value is read by itself and orders no other data.
        if (auto* raw = state.getRawParameterValue (juce::String (stem) + juce::String (route)))
            return raw->load (std::memory_order_relaxed);
        return 0.0f;
    }

    constexpr int lfo1 = 1, lfo2 = 2, env2 = 5, macro1 = 8;
    constexpr int morphX = 1, morphY = 2, cutoff = 4, resonance = 5, drive = 6;
} // namespace

//                                                                        depth  amount  sync   note  rate   shape  lfo2 rate  lfo2 depth
const std::array<WizardMovementProfile, 3> wizardMovementProfiles {{ /* Gentle Motion */ { 0.12f, 0.7f,  false, 2, 0.38f, 0, std::nullopt, 0.0f },
                                                                     /* Rhythmic Rise */ { 0.18f, 0.82f, true,  4, 1.0f,  2, std::nullopt, 0.0f },
                                                                     /* Evolving      */ { 0.16f, 0.7f,  false, 2, 0.21f, 0, 0.07f,        0.11f } }};

bool isWizardRouteInUse (const juce::AudioProcessorValueTreeState& state, int route)
{
    // Raw values are unnormalised, so choice 1 reads 1.0 and passes the 0.5 limit. A route that is
    // off but has an amount of -0.05 still counts as used, which protects half-made user routes.
    return readRoute (state, "modOn", route) > 0.5f
        || readRoute (state, "modSrcMovement", route) > 0.5f
        || readRoute (state, "modSrc", route) >= 0.5f
        || readRoute (state, "modDst", route) >= 0.5f
        || std::abs (readRoute (state, "modAmount", route)) >= 0.0001f;
}

std::optional<int> firstFreeWizardRoute (const juce::AudioProcessorValueTreeState& state)
{
    for (int route = 1; route <= wizardRouteCount; ++route)
        if (! isWizardRouteInUse (state, route))
            return route;
    return std::nullopt;
}

std::vector<WizardRouteRecipe> wizardMatrixPresetRoutes (int preset, int filterCount)
{
    if (preset == 0)   // Cutoff Motion: the resonance route comes from the second envelope
        return { { lfo1, cutoff, wizardBipolarMode, 0.18f, 0.78f },
                 { env2, resonance, wizardAddMode, 0.09f, 0.55f } };

    if (preset == 1)   // Morph Motion
    {
        std::vector<WizardRouteRecipe> routes { { lfo1, morphX, wizardBipolarMode, 0.16f, 1.0f } };
        // With 2 filters the result has two routes, with 4 it has three. The order counts, as
        // routes added in turn each take the lowest free number.
        if (filterCount >= 4)
            routes.push_back ({ lfo2, morphY, wizardBipolarMode, 0.12f, 1.0f });
        routes.push_back ({ lfo1, cutoff, wizardBipolarMode, 0.10f, 0.72f });
        return routes;
    }

    // Performance Macro
    return { { macro1, cutoff, wizardAddMode, 0.22f, 0.8f },
             { macro1, drive, wizardAddMode, 0.10f, 0.65f } };
}

WizardShapeWrites wizardShapeWrites (int shape)
{
    // Shape 52 gives extension 3 and leaves "lfoShape" unwritten.
    if (shape >= 50)
        return { std::nullopt, shape - 49 };
    // Extension 0 is written too, so an earlier extended shape does not stay selected. A negative
    // shape becomes 0.
    return { std::max (shape, 0), 0 };
}
} // namespace tavo::ui
