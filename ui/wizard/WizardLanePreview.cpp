#include "ui/wizard/WizardLanePreview.h"

#include "ui/wizard/SoundWizardComponent.h"

namespace tavo::ui
{
void drawMovementLanePreview (const WizardLanePreviewContext&, int, int, int, juce::Colour, float) {}

int laneLfoShapeIndex (const SoundWizardComponent& wizard, int laneIndex)
{
    return laneIndex <= 0 ? wizard.lfoShapeIndex : 0;
}
} // namespace tavo::ui
