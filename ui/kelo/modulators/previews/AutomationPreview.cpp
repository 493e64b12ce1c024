/*
 * Draws a card background, a grid and the values of a row of sliders as one filled line. The
 * sliders are only viewed through a span, so they must outlive any paint that reads them. Values
 * are read anew on each paint and nothing is cached.
 */
#include "ui/kelo/modulators/previews/AutomationPreview.h"

#include "ui/kelo/modulators/previews/PreviewDrawing.h"

namespace kelo::ui
{
void AutomationPreview::paint (juce::Graphics& g)
{
    const auto area = previews::drawingArea (*this);
    if (area.getWidth() < 20.0f || area.getHeight() < 20.0f)
        return;

    previews::fillCard (g, area, juce::Colour (0x31162336), juce::Colour (0x2611172a), 6.0f);

    const auto pw = juce::jmax (area.getWidth() - 16.0f, 0.0f), ph = juce::jmax (area.getHeight() - 16.0f, 0.0f);
    const auto bottom = ph + 9.0f;
    g.setColour (juce::Colour (0x23d7e8ff));
    for (int k = 1; k <= 7; ++k)
        g.drawLine (9.0f + pw * (float) k / 8.0f, 9.0f, 9.0f + pw * (float) k / 8.0f, bottom, 0.8f);
    for (const auto f : { 0.25f, 0.5f, 0.75f })
        g.drawLine (9.0f, 9.0f + ph * f, 9.0f + pw, 9.0f + ph * f, 0.8f);

    // Without sliders the empty grid stays as the picture.
    if (points.empty())
        return;

    const auto count = (int) points.size();
    juce::Path curve;
    for (int i = 0; i < count; ++i)
    {
        // Spreads the points evenly: the third of five sits at half the width, and a value of 0.25
        // lies a quarter of the height above the bottom. The jmax avoids dividing by zero for a
        // single point.
        const juce::Point<float> p { 9.0f + pw * (float) i / (float) juce::jmax (count - 1, 1),
                                     bottom - juce::jlimit (0.0f, 1.0f, (float) points[(size_t) i].getValue()) * ph };
        if (i == 0)
            curve.startNewSubPath (p);
        else
            curve.lineTo (p);
    }

    // The fill is a copy, so its closing edges along the sides and bottom are not stroked.
    auto fill = curve;
    fill.lineTo (9.0f + pw, bottom);
    fill.lineTo (9.0f, bottom);
    fill.closeSubPath();
    g.setColour (juce::Colour (0x3248c7ff));
    g.fillPath (fill);
    g.setColour (juce::Colour (0x889bdfff));
    g.strokePath (curve, previews::roundStroke (3.2f));
    g.setColour (juce::Colour (0xffd9f3ff));
    g.strokePath (curve, previews::roundStroke (1.4f));
}
} // namespace kelo::ui
