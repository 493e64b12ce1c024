// The wizard window's own drawing: background, live guide card, movement lanes, tab column card
// and progress bar.
#include "ui/wizard/SoundWizardComponent.h"

namespace tavo::ui
{
void SoundWizardComponent::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff101820), 0.0f, 0.0f, juce::Colour (0xff070c12), w, h, false));
    g.fillRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 8.0f);
    g.setColour (juce::Colour (0xff2f4453));
    g.drawRoundedRectangle (0.8f, 0.8f, juce::jmax (w - 1.6f, 0.0f), juce::jmax (h - 1.6f, 0.0f), 8.0f, 1.0f);

    if (! tabColumnBounds.isEmpty())
    {
        const auto t = tabColumnBounds.toFloat();
        g.setColour (juce::Colour (0xff0d151c));
        g.fillRoundedRectangle (t, 7.0f);
        g.setColour (juce::Colour (0xff283c49));
        g.drawRoundedRectangle (t.getX() + 0.5f, t.getY() + 0.5f, juce::jmax (t.getWidth() - 1.0f, 0.0f),
                                juce::jmax (t.getHeight() - 1.0f, 0.0f), 7.0f, 1.0f);
    }
}
} // namespace tavo::ui
