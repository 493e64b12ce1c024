// Least forms of the recipes, options, sliders, texts and routes, so the window links before they
// land. Each definition goes away when its real one arrives in its own file.
#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/WizardSliders.h"
#include "ui/wizard/WizardTexts.h"

namespace tavo::ui
{
// The returned std::function is empty, and calling an empty one throws std::bad_function_call, so
// a caller must test it before running it.
std::function<void()> SoundWizardComponent::makeOptionAction (const juce::String&, int) { return {}; }
void SoundWizardComponent::applyAndClose() {}
// Gives index 0 whatever the name or family, which is also the catalogue search's answer when
// nothing matches.
int SoundWizardComponent::findModelByName (const juce::String&, int) { return 0; }
void SoundWizardComponent::applyFilterFamily (int, bool) {}
void SoundWizardComponent::setFilterCount (unsigned int, bool) {}
void SoundWizardComponent::setZMode (bool, bool) {}
void SoundWizardComponent::assignZModeModels() {}
void SoundWizardComponent::applyGoalRecipe (unsigned int) {}
void SoundWizardComponent::setWizardFloat (const juce::String&, float) {}
void SoundWizardComponent::setWizardChoice (const juce::String&, int) {}
void SoundWizardComponent::setWizardBool (const juce::String&, bool) {}
// SliderSpec comes by value, so its full definition must be visible here; the reference in
// applyMainKnobReadout would need just a declaration.
void SoundWizardComponent::showSlider (int, SliderSpec) {}
void SoundWizardComponent::applyMainKnobReadout (juce::Slider&, const SliderSpec&) {}
void SoundWizardComponent::refreshMovementLaneControls() {}
void SoundWizardComponent::refreshLfoControls() {}
void SoundWizardComponent::updateWizardStatusLine() {}
void SoundWizardComponent::updateWizardExplanation() {}
// The text getters return a default-built juce::String, which is an empty string and not a null,
// so joining the result to other text adds nothing.
juce::String SoundWizardComponent::wizardSourceName() const { return {}; }
juce::String SoundWizardComponent::wizardGoalName() const { return {}; }
juce::String SoundWizardComponent::wizardRoutingName() const { return {}; }
juce::String SoundWizardComponent::describeWizardRoutes() const { return {}; }
juce::String SoundWizardComponent::buildPatchReport() const { return {}; }
void SoundWizardComponent::clearWizardRoutes() {}
void SoundWizardComponent::addWizardRoute (int, int, int, float, float) {}
void SoundWizardComponent::applyMatrixPreset (int) {}
void SoundWizardComponent::applyMovementProfile (int) {}
void SoundWizardComponent::setWizardLfoSync (bool, int) {}
void SoundWizardComponent::setWizardLfoShape (unsigned int) {}
void SoundWizardComponent::applyMovementRoutes (bool) {}
void SoundWizardComponent::stepSliderChanged (int) {}
void SoundWizardComponent::lfoSyncToggleChanged() {}
void SoundWizardComponent::syncDivisionChanged() {}
void SoundWizardComponent::lfoShapeChanged() {}
void SoundWizardComponent::laneSourceChanged (int) {}
void SoundWizardComponent::laneDestinationChanged (int) {}
void SoundWizardComponent::detailLevelChanged() {}

// Hands back the caller's fallback without reading the processor: a fallback of 0.5 comes back as
// 0.5.
float readParameterValue (TAVOAudioProcessor&, const juce::String&, float fallback) { return fallback; }
void setupWizardLabel (juce::Component&, juce::Label&, const juce::String&, float) {}
// The array stays as the caller passed it, so names already in it are kept and an empty one stays
// empty.
void fillLfoShapeNames (juce::StringArray&) {}
// Gives an empty name for every destination index, in range or not.
juce::String wizardDestinationName (int) { return {}; }
} // namespace tavo::ui
