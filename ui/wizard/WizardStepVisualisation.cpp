// The step visualisation strip of the live guide card.
#include "ui/wizard/SoundWizardComponent.h"

namespace tavo::ui
{
void SoundWizardComponent::drawStepVisualisation (juce::Graphics&, const juce::String&, juce::Rectangle<float>) {}

bool SoundWizardComponent::drawLiveSpectra (juce::Graphics&, juce::Rectangle<float>) { return false; }

float SoundWizardComponent::slotMorphWeight (int) const { return 0.0f; }

float SoundWizardComponent::wizardParameterValue (const juce::String&, float fallback) const { return fallback; }
} // namespace tavo::ui
