#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Names in the state tree beside the "PARAM" children. Created once when the program is loaded and
// shared by every instance.
namespace StateKeys
{
    // Root properties.
    inline const juce::Identifier customCurveA { "customCurveA" };                  // 64-point shape text
    inline const juce::Identifier customCurveB { "customCurveB" };                  // 64-point shape text
    inline const juce::Identifier customCurve { "customCurve" };                    // older states' single curve, read only
    inline const juce::Identifier customLfoShape { "customLfoShape" };              // 1025-point shape text
    inline const juce::Identifier movementShapeV1 { "movementShapeV1" };            // 1025-point shape text
    inline const juce::Identifier movementStateVersion { "movementStateVersion" };  // integer 1
    inline const juce::Identifier lfoShapeExtensionStateVersion { "lfoShapeExtensionStateVersion" };  // integer 1
    inline const juce::Identifier postFilterSignalFlowOrder { "postFilterSignalFlowOrder" };
    inline const juce::Identifier factoryPresetStableId { "factoryPresetStableId" };

    // Children and their properties.
    inline const juce::Identifier rootType { "PARAMS" };
    inline const juce::Identifier parameterType { "PARAM" };
    inline const juce::Identifier parameterId { "id" };
    inline const juce::Identifier parameterValue { "value" };
    inline const juce::Identifier editorUI { "EditorUI" };
} // namespace StateKeys

// The first child of tree whose "id" property, as text, equals id exactly (any child type); an
// invalid tree when there is none.
juce::ValueTree findParamChildById (const juce::ValueTree& tree, const juce::String& id);
