#include "ui/editor/readouts/RetroLedDisplay.h"

// Still to come: the LED text and logo drawing, the alert and accent looks, the route view and
// the mouse handling behind the callbacks.
namespace tavo::ui
{
namespace
{
    const juce::Colour backdropColour { 0xff0b1116 };
    constexpr float backdropCornerRadius = 6.0f;
}

RetroLedDisplay::RetroLedDisplay (TAVOAudioProcessor& p, juce::AudioProcessorValueTreeState& state)
    : processor (p), parameters (state)
{
}

void RetroLedDisplay::paint (juce::Graphics& g)
{
    g.setColour (backdropColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), backdropCornerRadius);
}

void RetroLedDisplay::setLogoImage (juce::Image image)
{
    logoImage = std::move (image);
    showLogo = true;
    repaint();
}
} // namespace tavo::ui
