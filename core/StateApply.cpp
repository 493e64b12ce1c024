#include "core/TAVOAudioProcessor.h"

#include "core/StateKeys.h"

namespace
{
// Reset to "Legacy" once when a state predates the LFO shape extensions.
constexpr const char* lfoShapeExtensionParameterIds[] = { "lfoShapeExtension", "lfo2ShapeExtension", "lfo3ShapeExtension" };

// A state without a phrase of its own plays the custom LFO shape when one of these LFOs, looked at
// in this order, is synced to the special pattern.
constexpr const char* lfoPrefixes[] = { "lfo", "lfo2", "lfo3" };
} // namespace

void TAVOAudioProcessor::applyNonParameterState()
{
    auto& tree = parameters.state;
    const auto text = [&tree] (const juce::Identifier& key) { return tree.getProperty (key).toString(); };

    // Older states: the shape extension parameters did not exist.
    if (! tree.hasProperty (StateKeys::lfoShapeExtensionStateVersion))
    {
        for (const auto* id : lfoShapeExtensionParameterIds)
            if (auto* parameter = parameters.getParameter (id))
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (0.0f));

        tree.setProperty (StateKeys::lfoShapeExtensionStateVersion, 1, nullptr);
    }

    resetPostFilterSignalFlowOrder();

    // One curve for both: A when it has text, else B, else the single curve of older states, else
    // the curves as they are.
    {
        const auto a = text (StateKeys::customCurveA);
        const auto b = text (StateKeys::customCurveB);
        const auto legacy = text (StateKeys::customCurve);
        const auto& source = a.isNotEmpty() ? a : (b.isNotEmpty() ? b : legacy);

        if (source.isNotEmpty())
        {
            CustomCurve curve = customFilterCurveA;
            parseCurveValues (source, curve);
            setCustomFilterCurve (curve, 0);
            setCustomFilterCurve (curve, 1);
        }
        else
        {
            const CustomCurve currentA = customFilterCurveA;
            const CustomCurve currentB = customFilterCurveB;
            setCustomFilterCurve (currentA, 0);
            setCustomFilterCurve (currentB, 1);
        }
    }

    {
        ShapeTable lfoShape = customLfoShape.values();
        if (parseCommaFloatList (text (StateKeys::customLfoShape), lfoShape))
            customLfoShape.set (lfoShape);
    }

    {
        ShapeTable phrase {};
        if (! parseCommaFloatList (text (StateKeys::movementShapeV1), phrase))
        {
            for (const auto* prefix : lfoPrefixes)
            {
                if (isLfoSyncedToSpecial (prefix))
                {
                    phrase = customLfoShape.values();
                    break;
                }
            }
        }

        movementShape.set (phrase);

        if (! tree.hasProperty (StateKeys::movementStateVersion))
        {
            tree.setProperty (StateKeys::movementShapeV1, ShapeText::format (phrase), nullptr);
            tree.setProperty (StateKeys::movementStateVersion, 1, nullptr);
        }
    }

    // The engine's phrase copy, the restart from the start position and the cleared detector and
    // route memories land together between two blocks.
    stateApplyRequest.post();
}

void TAVOAudioProcessor::takeNonParameterStateAtBlockStart() noexcept
{
    const bool restart = stateApplyRequest.take();
    if (restart)
        movementShapeAppliedVersion = 0;

    if (const auto* phrase = movementShape.takeIfChanged (movementShapeAppliedVersion, restart))
        copyMovementShape (movementModulator, *phrase);

    if (! restart)
        return;

    movementModulator.anchorPosition = 0.0;
    movementModulator.anchorValid = true;
    resetMovementPlayback (movementModulator);
    movementModulator.resetDetectors = {};
    invalidateModulationRoutes();
}
