#include "ui/kelo/performance/PerformPageComponent.h"

#include "core/TAVOAudioProcessor.h"

// Still to come: the page's other sections and the favourite button's place and action.
namespace kelo::ui
{
namespace
{
    constexpr int presetNameHeight = 28;
}

PerformPageComponent::PerformPageComponent (TAVOAudioProcessor& p)
    : processor (p)
{
    addAndMakeVisible (presetNameLabel);
    refreshPresetInfo();
    setCurrentPresetFavourite (false);
}

void PerformPageComponent::resized()
{
    presetNameLabel.setBounds (getLocalBounds().removeFromTop (presetNameHeight));
}

void PerformPageComponent::refreshPresetInfo()
{
    const auto name = processor.getNumPrograms() > 0
                          ? processor.getProgramName (processor.getCurrentProgram())
                          : juce::String();
    presetNameLabel.setText (name, juce::dontSendNotification);
}

void PerformPageComponent::setCurrentPresetFavourite (bool isFavourite)
{
    currentPresetFavourite = isFavourite;
    favouriteButton.setButtonText (isFavourite ? "*" : "+");
    favouriteButton.setTooltip (isFavourite ? "Remove current preset from Favorites"
                                            : "Add current preset to Favorites");
}
} // namespace kelo::ui
