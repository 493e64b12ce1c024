#include "ui/kelo/TopBarComponent.h"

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
}

void TopBarComponent::setFavouritePresetIds (const std::set<int>& ids)
{
    favouritePresetIds = ids;
}
} // namespace kelo::ui
