#include "ui/wizard/SoundWizardComponent.h"

#include "core/TAVOAudioProcessor.h"

namespace tavo::ui
{
SoundWizardComponent::SoundWizardComponent (TAVOAudioProcessor& p, bool isAdvanced)
    : processor (p), advanced (isAdvanced)
{
    setSize (advanced ? 1280 : 1160, advanced ? 800 : 740);
}

SoundWizardComponent::~SoundWizardComponent()
{
    stopTimer();
}

void SoundWizardComponent::paint (juce::Graphics&) {}
void SoundWizardComponent::resized() {}
void SoundWizardComponent::timerCallback() {}
void SoundWizardComponent::goBack() {}
void SoundWizardComponent::skipStep() {}
void SoundWizardComponent::goToStep (int) {}
void SoundWizardComponent::goNext() {}
void SoundWizardComponent::cancelWizard() {}
void SoundWizardComponent::toggleHearOriginal() {}
void SoundWizardComponent::closeEnclosingWindow() {}
void SoundWizardComponent::updateHearOriginalEnablement() {}
float SoundWizardComponent::meterBarLevel (float) { return 0.0f; }
void SoundWizardComponent::rebuildStep() {}
void SoundWizardComponent::rebuildOptionButtons() {}
void SoundWizardComponent::addOption (const juce::String&, const juce::String&, std::function<void()>, int) {}
void SoundWizardComponent::refreshStepSelection() {}
void SoundWizardComponent::clickOption (int) {}
void SoundWizardComponent::updateOptionSelectionMarks() {}
void SoundWizardComponent::refreshAfterChange() {}
void SoundWizardComponent::notifyWizardChanged() {}
void SoundWizardComponent::runOptionBatch (const std::function<void()>&) {}
juce::String SoundWizardComponent::currentStepName() const { return {}; }
void SoundWizardComponent::slotModelChosen (int, int) {}
void SoundWizardComponent::rebuildModelChoices() {}
void SoundWizardComponent::refreshSlotCards() {}

SoundWizardComponent::WizardOptionButton::WizardOptionButton (const juce::String& t, const juce::String& d,
                                                              juce::uint32 accent, bool isRecommended)
    : juce::Button (t), title (t), description (d), accentColour (accent), recommended (isRecommended) {}
SoundWizardComponent::WizardOptionButton::~WizardOptionButton() = default;
void SoundWizardComponent::WizardOptionButton::paintButton (juce::Graphics&, bool, bool) {}

SoundWizardComponent::WizardSlotCard::WizardSlotCard (int s) : slot (s) {}
SoundWizardComponent::WizardSlotCard::~WizardSlotCard() = default;
void SoundWizardComponent::WizardSlotCard::paint (juce::Graphics&) {}
void SoundWizardComponent::WizardSlotCard::resized() {}

SoundWizardComponent::WizardMeterBar::WizardMeterBar() = default;
SoundWizardComponent::WizardMeterBar::~WizardMeterBar() = default;
void SoundWizardComponent::WizardMeterBar::paint (juce::Graphics&) {}
void SoundWizardComponent::WizardMeterBar::setLevels (float, float, float, float) {}
} // namespace tavo::ui
