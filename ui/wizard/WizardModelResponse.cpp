#include "ui/wizard/WizardModelResponse.h"

#include "core/FilterModelCatalogue.h"

namespace tavo::ui
{
juce::uint32 wizardSlotColour (int) { return 0xff79d7ff; }

float previewModelResponseDb (const FilterModelDescriptor&, float) { return 0.0f; }

juce::Path buildModelResponsePath (int, float, float, float, float) { return {}; }
} // namespace tavo::ui
