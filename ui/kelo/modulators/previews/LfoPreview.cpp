/*
 * Samples the chosen shape at 240 phases and strokes the result over a grid. curve reads the
 * controls and has evaluateLfoPreviewShape compute each value, and paint only joins the points it
 * returns. Both derive the same plot area from drawingArea, so a change to the margins must be
 * made in both.
 */
#include "ui/kelo/modulators/previews/LfoPreview.h"

#include "ui/kelo/modulators/previews/LfoPreviewShape.h"
#include "ui/kelo/modulators/previews/PreviewDrawing.h"

#include <cmath>

namespace kelo::ui
{
std::array<juce::Point<float>, LfoPreview::curvePoints> LfoPreview::curve() const
{
    const auto area = previews::drawingArea (*this);
    const auto pw = juce::jmax (area.getWidth() - 16.0f, 0.0f), ph = juce::jmax (area.getHeight() - 16.0f, 0.0f);
    // The swing of 0.44 keeps the peaks off the edges: with ph = 100 the centre is 59 and the
    // trace runs from 15 to 103.
    const auto yc = 9.0f + ph / 2.0f, am = 0.44f * ph;

    const auto id = shapeBox != nullptr ? shapeBox->getSelectedId() : 0;
    // Box ids start at 1 and shapes at 0, so id 1 gives shape 0. No selection also gives shape 0,
    // and ids above 54 stay at shape 53.
    const auto shape = id < 1 ? 0 : juce::jlimit (0, 53, id - 1);
    const auto startPhase = phaseSlider != nullptr ? juce::jlimit (0.0f, 1.0f, (float) phaseSlider->getValue()) : 0.0f;
    const bool inverted = invertButton != nullptr && invertButton->getToggleState();

    // Values run from 0 to 1, and the 1025th entry closes the cycle. Without a provider a sine
    // stands in.
    std::array<float, 1025> table {};
    if (customShape)
        table = customShape();
    else
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * (float) i / 1024.0f);

    std::array<juce::Point<float>, curvePoints> points;
    for (int i = 0; i < curvePoints; ++i)
    {
        const auto u = (float) i / (float) (curvePoints - 1);
        // Wraps the phase into one cycle: start 0.75 and u = 0.5 give 0.25. The last point, at u =
        // 1, comes back to the start phase.
        const auto p = startPhase + u - std::floor (startPhase + u);
        const auto v = evaluateLfoPreviewShape (shape, table.data(), p);
        points[(size_t) i] = { 9.0f + pw * u, inverted ? yc + v * am : yc - v * am };
    }
    return points;
}

void LfoPreview::paint (juce::Graphics& g)
{
    const auto area = previews::drawingArea (*this);
    if (area.getWidth() < 20.0f || area.getHeight() < 20.0f)
        return;

    previews::fillCard (g, area, juce::Colour (0x2f1a1f31), juce::Colour (0x25111726), 6.0f);

    const auto pw = juce::jmax (area.getWidth() - 16.0f, 0.0f), ph = juce::jmax (area.getHeight() - 16.0f, 0.0f);
    const auto yc = 9.0f + ph / 2.0f;
    g.setColour (juce::Colour (0x23d7e8ff));
    for (int k = 1; k <= 7; ++k)
        g.drawLine (9.0f + pw * (float) k / 8.0f, 9.0f, 9.0f + pw * (float) k / 8.0f, 9.0f + ph, 1.0f);
    g.drawLine (9.0f, yc, 9.0f + pw, yc, 1.0f);

    const auto points = curve();
    juce::Path path;
    path.startNewSubPath (points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (points[i]);

    g.setColour (juce::Colour (0x55926dff));
    g.strokePath (path, previews::roundStroke (3.4f));
    g.setColour (juce::Colour (0xffd3a8ff));
    g.strokePath (path, previews::roundStroke (1.6f));
}
} // namespace kelo::ui
