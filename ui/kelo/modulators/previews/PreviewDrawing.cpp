/*
 * Supplies the geometry, fills and strokes that the preview components share, as free functions
 * without state. The results depend on the arguments alone, so paint code can call them in any
 * order.
 */
#include "ui/kelo/modulators/previews/PreviewDrawing.h"

namespace kelo::ui::previews
{
juce::Rectangle<float> drawingArea (const juce::Component& c)
{
    return { 1.0f, 1.0f, (float) juce::jmax (c.getWidth() - 2, 0), (float) juce::jmax (c.getHeight() - 2, 0) };
}

void fillCard (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour from, juce::Colour to, float corner)
{
    g.setGradientFill (juce::ColourGradient (from, area.getX(), area.getY(), to, area.getRight(), area.getBottom(), false));
    g.fillRoundedRectangle (area, corner);
}

juce::PathStrokeType roundStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

float sliderProportion (const juce::Slider* slider)
{
    if (slider == nullptr)
        return 0.0f;
    // The cast is needed because JUCE declares valueToProportionOfLength non-const.
    return juce::jlimit (0.0f, 1.0f, (float) const_cast<juce::Slider*> (slider)->valueToProportionOfLength (slider->getValue()));
}

EnvelopeSegments envelopeSegments (float a, float d, float r, float pw, float minimumSum)
{
    EnvelopeSegments s;
    s.attack = a <= 0.000001f ? 0.0f : pw * (0.1f + 0.22f * a);
    s.decay = pw * (0.12f + 0.2f * d);
    s.release = pw * (0.14f + 0.24f * r);
    const auto sum = s.attack + s.decay + s.release;
    s.sustain = juce::jmax (0.1f * pw, pw - sum);

    // Sustain keeps at least a tenth of pw. With a, d and r at 1 and pw 100, the widths 32, 32, 38
    // and 10 overrun by 12, so attack and decay shrink to about 28.2.
    const auto overrun = s.attack + s.decay + s.sustain + s.release - pw;
    const auto f = juce::jmax (sum, minimumSum);
    if (f > 0.0f && overrun > 0.0f)
    {
        s.decay -= overrun * s.decay / f;
        s.attack -= overrun * s.attack / f;
    }
    // Taking the remainder makes the four widths add up to pw; in that example release falls to
    // about 33.5.
    s.release = pw - s.attack - s.decay - s.sustain;
    return s;
}
} // namespace kelo::ui::previews
