#include "ui/kelo/TopBarComponent.h"

// Still to come: the preset menu, the navigation buttons and the bar's drawing.
namespace kelo::ui
{
TopBarComponent::TopBarComponent (TAVOAudioProcessor& p)
    : processor (p)
{
}

void TopBarComponent::setFavouritePresetIds (const std::set<int>& ids)
{
    favouritePresetIds = ids;
}
} // namespace kelo::ui
