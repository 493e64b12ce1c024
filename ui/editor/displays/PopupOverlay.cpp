/*
 * Dims whatever lies behind it with one translucent fill.
 */
#include "ui/editor/displays/PopupOverlay.h"

namespace tavo::ui
{
void PopupOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x8a08111d));
}
} // namespace tavo::ui
