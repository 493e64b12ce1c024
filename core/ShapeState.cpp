#include "core/TAVOAudioProcessor.h"

#include "core/StateKeys.h"

#include <cmath>

namespace
{
// Which filter slots each custom curve feeds: A the slots whose model id ends in 0, B those ending in 1.
constexpr int slotsPerCurve = FilterSlot::numSlots / 2;

// The order in which the engine always runs its post-filter stages.
constexpr const char* fixedPostFilterSignalFlowOrder = "0,2,1,3,4";

// The division of an LFO's sync note list that stands for the special pattern.
constexpr long specialSyncDivision = 10;

float finiteOrZero (float v) noexcept { return std::isfinite (v) ? v : 0.0f; }
} // namespace

TAVOAudioProcessor::ShapeTable TAVOAudioProcessor::makeDefaultCustomLfoShape()
{
    ShapeTable shape;
    for (size_t i = 0; i < shape.size(); ++i)
        shape[i] = 0.5f + 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (double) i / 1024.0);
    return shape;
}

const TAVOAudioProcessor::CustomCurve& TAVOAudioProcessor::getCustomFilterCurve (int curveIndex) const noexcept
{
    return curveIndex == 0 ? customFilterCurveA : customFilterCurveB;
}

void TAVOAudioProcessor::setCustomFilterCurve (const CustomCurve& values, int curveIndex)
{
    // Out of range values are kept as drawn; a non-finite one would reach the audio, so it is 0.
    CustomCurve stored;
    for (size_t i = 0; i < stored.size(); ++i)
        stored[i] = finiteOrZero (values[i]);

    const bool isA = curveIndex == 0;
    (isA ? customFilterCurveA : customFilterCurveB) = stored;

    const int firstSlot = isA ? 0 : slotsPerCurve;
    for (int slot = firstSlot; slot < firstSlot + slotsPerCurve; ++slot)
        for (auto& model : filterSlots[(size_t) slot].models)
            model.pendingCurve.publish ([&stored] (FilterModelState::CustomCurve& table) {
                for (size_t i = 0; i < table.size(); ++i)
                    table[i] = juce::jlimit (0.0f, 1.0f, stored[i]);
            });

    parameters.state.setProperty (isA ? StateKeys::customCurveA : StateKeys::customCurveB,
                                  ShapeText::format (stored), nullptr);
}

void TAVOAudioProcessor::resetPostFilterSignalFlowOrder()
{
    parameters.state.setProperty (StateKeys::postFilterSignalFlowOrder, fixedPostFilterSignalFlowOrder, nullptr);
}

void TAVOAudioProcessor::setMovementShape (const ShapeTable& values)
{
    movementShape.set (values);
    parameters.state.setProperty (StateKeys::movementShapeV1, ShapeText::format (movementShape.values()), nullptr);
    parameters.state.setProperty (StateKeys::movementStateVersion, 1, nullptr);
}

void TAVOAudioProcessor::setCustomLfoShape (const ShapeTable& values)
{
    customLfoShape.set (values);
    parameters.state.setProperty (StateKeys::customLfoShape, ShapeText::format (customLfoShape.values()), nullptr);
}

bool TAVOAudioProcessor::isLfoSyncedToSpecial (const juce::String& lfoPrefix) const
{
    const auto* sync = parameters.getRawParameterValue (lfoPrefix + "Sync");
    const auto* syncNote = parameters.getRawParameterValue (lfoPrefix + "SyncNote");
    if (sync == nullptr || syncNote == nullptr)
        return false;

    return sync->load() > 0.5f && std::lround (syncNote->load()) == specialSyncDivision;
}
