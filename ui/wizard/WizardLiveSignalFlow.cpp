// The live signal-flow panel of the live guide card.
#include "ui/wizard/SoundWizardComponent.h"

namespace tavo::ui
{
void SoundWizardComponent::drawLiveSignalFlow (juce::Graphics&, const juce::String&, float, float, float, float) {}

void SoundWizardComponent::drawLiveModulationRoutes (juce::Graphics&, float, float, float, float) {}

void SoundWizardComponent::drawFlowWire (juce::Graphics&, juce::Colour, bool, float, float, float, float, float) {}

juce::String SoundWizardComponent::slotModelShortName (int) const { return {}; }
} // namespace tavo::ui
