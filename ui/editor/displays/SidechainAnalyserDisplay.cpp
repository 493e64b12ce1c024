/*
 * Draws a grid, the filled depth curve and then one or two spectrum lines, so the lines stay
 * visible over the fill. The arrays, colours and showSpectrumB are public fields read afresh on
 * each paint; nothing here requests a repaint when they change.
 */
#include "ui/editor/displays/SidechainAnalyserDisplay.h"

namespace tavo::ui
{
void SidechainSpectrumDisplay::paint (juce::Graphics& g)
{
    const auto w = juce::jmax ((float) getWidth() - 2.0f, 0.0f), h = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    const juce::Rectangle<float> card { 1.0f, 1.0f, w, h };
    g.setColour (juce::Colour (0xff060d16));
    g.fillRoundedRectangle (card, 6.0f);
    g.setColour (juce::Colour (0x55b4dfff));
    g.drawRoundedRectangle (card, 6.0f, 1.0f);

    const auto pw = juce::jmax (w - 16.0f, 0.0f), ph = juce::jmax (h - 14.0f, 0.0f);
    if (pw < 24.0f || ph < 18.0f)
        return;

    g.setColour (juce::Colour (0x19ffffff));
    for (const auto k : { 0.2f, 0.4f, 0.6f, 0.8f })
        g.fillRect (9.0f, (float) juce::roundToInt (8.0f + ph * k), pw, 1.0f);
    g.setColour (juce::Colour (0x14ffffff));
    for (const auto k : { 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f })
        g.fillRect ((float) juce::roundToInt (9.0f + pw * k), 8.0f, 1.0f, ph);

    const auto point = [pw, ph] (int i, float value)
    {
        // Dividing by bandCount - 1 puts the first band on the left edge and the last on the
        // right. Values are clamped, so with ph = 100 a value of 0.25 lies at y = 83 and anything
        // above 1 stays at the top.
        return juce::Point<float> { 9.0f + pw * (float) i / (float) (bandCount - 1),
                                    (8.0f + ph) - ph * juce::jlimit (0.0f, 1.0f, value) };
    };

    juce::Path depth;
    depth.startNewSubPath (9.0f, 8.0f + ph);
    for (int i = 0; i < bandCount; ++i)
        depth.lineTo (point (i, targetDepth[(size_t) i]));
    // Returning to the baseline at both ends makes the fill cover the area under the curve.
    depth.lineTo (9.0f + pw, 8.0f + ph);
    depth.closeSubPath();
    g.setColour (targetColour.withAlpha ((juce::uint8) 0x47));
    g.fillPath (depth);

    const auto strokeSpectrum = [&] (const std::array<float, bandCount>& values, juce::Colour colour, float thickness)
    {
        juce::Path path;
        path.startNewSubPath (point (0, values[0]));
        for (int i = 1; i < bandCount; ++i)
            path.lineTo (point (i, values[(size_t) i]));
        g.setColour (colour.withAlpha ((juce::uint8) 0xe6));
        g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };

    strokeSpectrum (spectrumA, colourA, 1.35f);
    if (showSpectrumB)
        strokeSpectrum (spectrumB, colourB, 1.15f);
}
} // namespace tavo::ui
