/*
 * Draws one bar of a step sequence as 16 columns over a fixed grid, reading the values live from
 * sliders it does not own. The span has to stay valid while the component can paint. The bar field
 * selects the group of sliders, and paint goes through sliderIndexForStep for the lookup.
 */
#include "ui/kelo/modulators/previews/StepSequencerPreview.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/modulators/previews/PreviewDrawing.h"

namespace kelo::ui
{
// An index past the end falls back to the last slider: with 20 sliders, step 10 of bar 1 asks for
// 26 and gets 19. The 0 returned for an empty span is no usable index, so paint checks for that
// first.
int StepSequencerPreview::sliderIndexForStep (int i) const
{
    if (bar < 0 || steps.empty())
        return 0;
    return juce::jmin (stepsPerBar * bar + i, (int) steps.size() - 1);
}

juce::String StepSequencerPreview::barText() const
{
    return "Bar " + juce::String (bar + 1) + " / " + juce::String (bars);
}

void StepSequencerPreview::paint (juce::Graphics& g)
{
    const auto area = previews::drawingArea (*this);
    if (area.getWidth() < 20.0f || area.getHeight() < 20.0f)
        return;

    previews::fillCard (g, area, juce::Colour (0x31162336), juce::Colour (0x2611172a), 6.0f);

    const auto pw = juce::jmax (area.getWidth() - 16.0f, 0.0f), ph = juce::jmax (area.getHeight() - 16.0f, 0.0f);
    const auto bottom = ph + 9.0f;
    g.setColour (juce::Colour (0x23d7e8ff));
    for (int k = 1; k <= 15; ++k)
    {
        const auto x = 9.0f + pw * (float) k / 16.0f;
        g.drawLine (x, 9.0f, x, bottom, k % 4 == 0 ? 1.4f : 0.8f);
    }
    for (const auto f : { 0.25f, 0.5f, 0.75f })
        g.drawLine (9.0f, 9.0f + ph * f, 9.0f + pw, 9.0f + ph * f, 0.8f);

    if (steps.empty())
        return;

    // The 30 px are the 15 gaps of 2 px between columns: a pw of 190 gives columns 10 px wide, 12
    // px apart.
    const auto bw = juce::jmax ((pw - 30.0f) / 16.0f, 2.0f);
    for (int i = 0; i < stepsPerBar; ++i)
    {
        const auto v = juce::jlimit (0.0f, 1.0f, (float) steps[(size_t) sliderIndexForStep (i)].getValue());
        // A step at zero still shows as a 2 px sliver.
        const auto bh = juce::jmax (ph * v, 2.0f);
        const juce::Rectangle<float> r { 9.0f + (bw + 2.0f) * (float) i, bottom - bh, bw, bh };
        g.setColour (juce::Colour (0x446fc9ff));
        g.fillRoundedRectangle (r, 2.0f);
        g.setColour (juce::Colour (0xd1b9ecff));
        g.drawRoundedRectangle (r, 2.0f, 1.0f);
    }

    g.setFont (makeFont ("Avenir Next", 10.5f, juce::Font::bold));
    g.setColour (juce::Colour (0xeb94a3ae));
    g.drawText (barText(), juce::Rectangle<int> (9, 5, juce::roundToInt (pw), juce::jmin (juce::roundToInt (juce::jmax (area.getHeight() - 8.0f, 0.0f)), 14)),
                juce::Justification::right, true);
}
} // namespace kelo::ui
