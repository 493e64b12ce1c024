/*
 * Fills a rounded rectangle, inset by half a pixel, with a gradient from corner to corner, and
 * draws nothing if either side is under 13 pixels.
 */
#include "ui/kelo/modulators/CardBody.h"

namespace kelo::ui
{
void CardBody::paint (juce::Graphics& g)
{
    const auto a = juce::jmax (0.0f, (float) getWidth() - 1.0f);
    const auto b = juce::jmax (0.0f, (float) getHeight() - 1.0f);
    if (a < 12.0f || b < 12.0f)
        return;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xd5131d2b), 0.5f, 0.5f,
                                             juce::Colour (0xcd0d141f), a + 0.5f, b + 0.5f, false));
    g.fillRoundedRectangle (0.5f, 0.5f, a, b, 7.0f);
}
} // namespace kelo::ui
