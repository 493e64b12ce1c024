#include "ui/editor/displays/HeaderLogoMarkComponent.h"

namespace tavo::ui
{
void HeaderLogoMarkComponent::paint (juce::Graphics& g)
{
    // Below 3 by 3 pixels the mark would be an unreadable smudge.
    if (getWidth() < 3 || getHeight() < 3 || ! image.isValid())
        return;

    g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
}
} // namespace tavo::ui
