/*
 * Draws the envelope as a line with a filled area below it, under the letters A, D, S and R. Each
 * paint reads the four slider positions afresh and turns them into segment widths, which place
 * both the corners and the letters. Too small an area draws nothing at all.
 */
#include "ui/kelo/modulators/previews/EnvelopePreview.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/modulators/previews/PreviewDrawing.h"

namespace kelo::ui
{
void EnvelopePreview::paint (juce::Graphics& g)
{
    const auto area = previews::drawingArea (*this);
    if (area.getWidth() < 20.0f || area.getHeight() < 20.0f)
        return;

    previews::fillCard (g, area, juce::Colour (0x31162336), juce::Colour (0x2611172a), 6.0f);

    const auto pw = juce::jmax (area.getWidth() - 16.0f, 0.0f);
    const auto b = juce::jmax (area.getHeight() - 16.0f, 0.0f) + 9.0f;
    const auto ph = b - 9.0f;

    g.setColour (juce::Colour (0x23d7e8ff));
    g.drawLine (9.0f, 9.0f + ph / 2.0f, 9.0f + pw, 9.0f + ph / 2.0f, 1.0f);
    for (const auto f : { 0.25f, 0.5f, 0.75f })
        g.drawLine (9.0f + pw * f, 9.0f, 9.0f + pw * f, b, 1.0f);

    if (attackSlider == nullptr || decaySlider == nullptr || sustainSlider == nullptr || releaseSlider == nullptr)
        return;

    // Only three sliders shape the widths; the sustain slider sets a height instead.
    const auto seg = previews::envelopeSegments (previews::sliderProportion (attackSlider), previews::sliderProportion (decaySlider),
                                                 previews::sliderProportion (releaseSlider), pw, 0.0f);
    // Screen y grows downwards, so the proportion is flipped: sustain at 0.25 lies at three
    // quarters of ph below the top.
    const auto ys = 9.0f + ph * (1.0f - previews::sliderProportion (sustainSlider));

    juce::Path path;
    path.startNewSubPath (9.0f, b);
    path.lineTo (9.0f + seg.attack, 9.0f);
    path.lineTo (9.0f + seg.attack + seg.decay, ys);
    path.lineTo (9.0f + seg.attack + seg.decay + seg.sustain, ys);
    // The release ends at the right edge itself and so takes whatever width the other three
    // segments leave.
    path.lineTo (9.0f + pw, b);

    auto fill = path;
    fill.lineTo (9.0f + pw, b);
    fill.lineTo (9.0f, b);
    fill.closeSubPath();
    g.setColour (juce::Colour (0x223eb8ff));
    g.fillPath (fill);
    g.setColour (juce::Colour (0x599ce2ff));
    // A wide translucent stroke goes first and the narrow bright one on top, which gives the line
    // a soft rim.
    g.strokePath (path, previews::roundStroke (4.0f));
    g.setColour (juce::Colour (0xffc7f3ff));
    g.strokePath (path, previews::roundStroke (1.8f));

    g.setFont (makeFont ("Avenir Next", 10.0f));
    g.setColour (juce::Colour (0xd994a3ae));
    // The cast to int cuts off fractions, so callers round x beforehand. With pw = 200 and
    // segments of 30, 40 and 50, the letters' boxes start at 9, 39, 79 and 129, and R gets the
    // remaining 80.
    const auto letter = [&g] (const char* text, float x, float width)
    {
        g.drawText (text, juce::Rectangle<int> ((int) x, 8, juce::roundToInt (width), 10), juce::Justification::centred, false);
    };
    letter ("A", 9.0f, seg.attack);
    letter ("D", (float) juce::roundToInt (9.0f + seg.attack), seg.decay);
    letter ("S", (float) juce::roundToInt (9.0f + seg.attack + seg.decay), seg.sustain);
    letter ("R", (float) juce::roundToInt (9.0f + seg.attack + seg.decay + seg.sustain), pw - seg.attack - seg.decay - seg.sustain);
}
} // namespace kelo::ui
