/*
 * Holds a copy of one stereo block and draws it as a mid/side figure, with mid upwards and side
 * across. setSamples only stores the block and does not ask for a repaint, so the caller does
 * that. paint measures the correlation to choose the trace colour, while readoutText measures the
 * same block again for the text.
 */
#include "ui/editor/displays/ScopeMiniDisplay.h"

#include "ui/editor/displays/DerivedColours.h"
#include "ui/kelo/KeloFonts.h"

namespace tavo::ui
{
void ScopeMiniDisplay::setSamples (const float* left, const float* right, int length)
{
    sampleCount = StereoBlock::copyInto (samplesLeft, samplesRight, left, right, length);
}

juce::String ScopeMiniDisplay::readoutText() const
{
    // sampleCount is a public field, so it is clamped before it bounds reads from the arrays.
    const auto count = juce::jlimit (0, StereoBlock::capacity, sampleCount);
    if (count < StereoBlock::minimumCount)
        return {};

    const auto w = StereoBlock::width (samplesLeft.data(), samplesRight.data(), count);
    const auto c = StereoBlock::correlation (samplesLeft.data(), samplesRight.data(), count);
    return "W " + juce::String (w, 2) + "  C " + juce::String (c, 2);
}

juce::Colour ScopeMiniDisplay::traceColourFor (float correlation) const
{
    // The tests run from low to high: -0.15 itself is already amber, and 0.15 takes the accent
    // colour.
    if (correlation < -0.15f)
        return juce::Colour (0xffff8877);
    if (correlation < 0.15f)
        return juce::Colour (0xffffc279);
    return brightenedBy (accent, 0.1f);
}

void ScopeMiniDisplay::paint (juce::Graphics& g)
{
    const auto cw = juce::jmax ((float) getWidth() - 2.0f, 0.0f), ch = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    const juce::Rectangle<float> card { 1.0f, 1.0f, cw, ch };
    g.setColour (juce::Colour (0xff060d16));
    g.fillRoundedRectangle (card, 6.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x8c));
    g.drawRoundedRectangle (card, 6.0f, 1.0f);

    const auto d = juce::jmax (cw - 16.0f, 0.0f), e = juce::jmax (ch - 16.0f, 0.0f);
    if (d < 28.0f || e < 28.0f)
        return;
    // The outer circle stays 2 px inside the shorter side. A 100 x 100 component gives d = e = 82,
    // a radius of 39 and a centre at 50, 50.
    const auto radius = juce::jmin (d, e) * 0.5f - 2.0f;
    if (radius < 12.0f)
        return;
    const auto cx = d / 2.0f + 9.0f, cy = e / 2.0f + 9.0f;

    g.setColour (accent.withAlpha ((juce::uint8) 0x29));
    for (const auto f : { 1.0f / 3.0f, 2.0f / 3.0f, 1.0f })
        g.drawEllipse (cx - radius * f, cy - radius * f, 2.0f * radius * f, 2.0f * radius * f, 0.9f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x57));
    g.drawLine (cx, cy - radius, cx, cy + radius, 1.1f);
    // 0.707 is about the cosine of 45 degrees, so the diagonals end on the outer circle.
    const auto diagonal = 0.707f * radius;
    g.setColour (accent.withAlpha ((juce::uint8) 0x38));
    g.drawLine (cx - diagonal, cy - diagonal, cx + diagonal, cy + diagonal, 1.0f);
    g.drawLine (cx - diagonal, cy + diagonal, cx + diagonal, cy - diagonal, 1.0f);

    g.setFont (kelo::ui::makeFont ("Avenir Next", 9.8f));
    g.setColour (brightenedBy (accent, 0.18f).withAlpha ((juce::uint8) 0xe0));
    g.drawText ("L", juce::Rectangle<int> ((int) (cx - radius - 14.0f), (int) cy - 8, 12, 16), juce::Justification::centred, false);
    g.drawText ("R", juce::Rectangle<int> ((int) (cx + radius + 2.0f), (int) cy - 8, 12, 16), juce::Justification::centred, false);

    const auto count = juce::jlimit (0, StereoBlock::capacity, sampleCount);
    if (count <= 7)
        return;

    const auto c = StereoBlock::correlation (samplesLeft.data(), samplesRight.data(), count);
    // Thins long blocks before stroking. The division rounds down, so 439 samples would still give
    // step 1 and 439 points, while 440 would give step 2 and 220 points.
    const auto step = juce::jmax (1, count / 220);
    juce::Path figure;
    for (int i = 0; i < count; i += step)
    {
        const auto l = samplesLeft[(size_t) i], r = samplesRight[(size_t) i];
        // Equal channels have no side part and move only vertically; opposite ones move only
        // horizontally. For samples within -1..1, mid and side magnitudes add up to at most 1,
        // which keeps the figure inside the circle.
        const juce::Point<float> p { cx + radius * 0.96f * (l - r) / 2.0f, cy - radius * 0.96f * (l + r) / 2.0f };
        if (i == 0)
            figure.startNewSubPath (p);
        else
            figure.lineTo (p);
    }
    g.setColour (traceColourFor (c).withAlpha ((juce::uint8) 0xb8));
    g.strokePath (figure, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto di = juce::roundToInt (d), ei = juce::roundToInt (e);
    g.setFont (kelo::ui::makeFont ("Menlo", 9.5f));
    g.setColour (brightenedBy (accent, 0.12f).withAlpha ((juce::uint8) 0xd1));
    // A strip of up to 14 px along the bottom of the inset area: with ei = 82 it runs from y = 77
    // to 91.
    g.drawText (readoutText(), juce::Rectangle<int> (9, ei - juce::jmin (ei, 14) + 9, di, juce::jmin (ei, 14)),
                juce::Justification::centredRight, false);
}
} // namespace tavo::ui
