/*
 * Each listed parameter that the state knows moves up or down by its weight times the chosen
 * strength times a random factor, and the result is held within the normalised 0 to 1 range.
 */
#include "ui/kelo/presets/PresetVariation.h"

namespace kelo::ui::presets
{
const std::array<VariationWeight, 13> variationWeights { {
    { "cutoff", 1.0f },
    { "resonance", 0.7f },
    { "track", 0.55f },
    { "transform", 0.75f },
    { "character", 0.7f },
    { "drive", 0.55f },
    { "mix", 0.35f },
    { "morph", 0.85f },
    { "morphY", 0.75f },
    { "morphZ", 0.65f },
    { "morphIntensity", 0.5f },
    { "morphTimeMs", 0.45f },
    { "routingSplitHz", 0.55f },
} };

const std::array<VariationStrength, 3> variationStrengths { {
    { "Light Variation", 0.045f },
    { "Medium Variation", 0.085f },
    { "Bold Variation", 0.135f },
} };

void applyPresetVariation (juce::AudioProcessorValueTreeState& state, float strength, juce::Random& random)
{
    for (const auto& entry : variationWeights)
    {
        auto* parameter = state.getParameter (entry.parameterId);
        if (parameter == nullptr)
            continue;

        const auto current = parameter->getValue();
        const auto direction = random.nextFloat() < 0.5f ? -1.0f : 1.0f;
        // The random factor lies between 0.35 and 1, so cutoff at strength 0.085 is pushed by
        // about 0.030 to 0.085.
        const auto amount = entry.weight * strength * (0.35f + 0.65f * random.nextFloat());
        const auto moved = juce::jlimit (0.0f, 1.0f, current + direction * amount);
        // A parameter at 1.0 that is pushed upwards is clamped back to 1.0, so the host sees no
        // gesture for it.
        if (std::abs (moved - current) <= 0.00001f)
            continue;

        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (moved);
        parameter->endChangeGesture();
    }
}
} // namespace kelo::ui::presets
