/*
 * Fills the component, less a 0.8 px margin, with a translucent diagonal gradient and strokes a
 * thin outline around it.
 */
#include "ui/editor/displays/MorphAxisPanel.h"

namespace tavo::ui
{
void MorphAxisPanel::paint (juce::Graphics& g)
{
    // 1.6 px is the margin of both sides together; clamping at zero lets a tiny component reach
    // the return below.
    const juce::Rectangle<float> card { 0.8f, 0.8f, juce::jmax ((float) getWidth() - 1.6f, 0.0f),
                                        juce::jmax ((float) getHeight() - 1.6f, 0.0f) };
    if (card.isEmpty())
        return;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xaa131a27), card.getX(), card.getY(),
                                             juce::Colour (0x9010191f), card.getRight(), card.getBottom(), false));
    g.fillRoundedRectangle (card, 6.0f);
    g.setColour (juce::Colour (0x55b4dfff));
    g.drawRoundedRectangle (card, 6.0f, 1.0f);
}
} // namespace tavo::ui
