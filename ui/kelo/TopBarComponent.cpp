#include "ui/kelo/TopBarComponent.h"

#include "ui/kelo/KeloFonts.h"

// Still to come: the preset menu, the navigation buttons and the bar's drawing.
namespace kelo::ui
{
TopBarComponent::TopBarComponent (TAVOAudioProcessor& p)
    : processor (p)
{
    for (auto* button : { &snapshotAButton, &snapshotBButton })
    {
        button->setClickingTogglesState (true);
        addAndMakeVisible (*button);
    }

    for (auto* button : { &limiterButton, &bypassButton, &loudnessMatchButton })
        button->setClickingTogglesState (true);

    zPlaneStatusLabel.setJustificationType (juce::Justification::centredLeft);
    zPlaneStatusLabel.setColour (juce::Label::textColourId, juce::Colour (0xff9deaff));
    zPlaneStatusLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    zPlaneStatusLabel.setFont (makeFont ("Menlo", 10.8f, juce::Font::bold));
    addChildComponent (zPlaneStatusLabel);
}

TopBarComponent::~TopBarComponent() = default;

void TopBarComponent::refreshPresetNameButton() {}

void TopBarComponent::setFavouritePresetIds (const std::set<int>& ids)
{
    favouritePresetIds = ids;
}

void TopBarComponent::showPresetMenu() {}
} // namespace kelo::ui
