/*
 * Keeps a ring of smoothed gain reduction values and draws them as a filled curve, oldest at the
 * left. Each pushReduction call smooths one value, stores it and asks for a repaint; paint then
 * unrolls the ring through writeIndex and count. The text shows the latest smoothed value, so it
 * agrees with the curve's right end.
 */
#include "ui/editor/displays/ReductionHistoryDisplay.h"

#include "ui/editor/displays/DerivedColours.h"
#include "ui/kelo/KeloFonts.h"

namespace tavo::ui
{
namespace
{
    constexpr float fullScaleDb = 24.0f;
}

void ReductionHistoryDisplay::pushReduction (float reductionDb)
{
    const auto r = juce::jlimit (0.0f, fullScaleDb, reductionDb);
    // Each update moves a fifth of the way to the new value: from 0, two pushes of 10 dB give 2.0
    // and then 3.6.
    smoothedReduction = 0.8f * smoothedReduction + 0.2f * r;
    history[(size_t) writeIndex] = smoothedReduction;
    writeIndex = (writeIndex + 1) % historyLength;
    count = juce::jmin (count + 1, historyLength);
    repaint();
}

juce::String ReductionHistoryDisplay::readoutText() const
{
    return "GR -" + juce::String (smoothedReduction, 1) + " dB";
}

void ReductionHistoryDisplay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const juce::Rectangle<float> card { 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) };
    g.setColour (juce::Colour (0xff070b12));
    g.fillRoundedRectangle (card, 5.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x73));
    g.drawRoundedRectangle (card, 5.0f, 1.0f);

    const auto pw = juce::jmax (w - 2.0f - 20.0f, 0.0f), ph = juce::jmax (h - 2.0f - 20.0f, 0.0f);
    if (pw < 40.0f || ph < 28.0f)
        return;

    for (int k = 0; k <= 4; ++k)
    {
        // The lines are 6 dB apart; the brighter one at the top is 24 dB and the lowest is 0 dB.
        g.setColour (juce::Colour (k == 0 ? 0x33ffffffu : 0x1affffffu));
        g.fillRect (11.0f, (float) juce::roundToInt (11.0f + ph * (float) k / 4.0f), pw, 1.0f);
    }
    g.setColour (juce::Colour (0x0fffffff));
    for (int k = 1; k <= 5; ++k)
        g.fillRect ((float) juce::roundToInt (11.0f + pw * (float) k / 6.0f), 11.0f, 1.0f, ph);

    // Two values are needed, since the x step below divides by count - 1. A ring that is still
    // filling is stretched over the full width.
    if (count >= 2)
    {
        juce::Path outline, fill;
        fill.startNewSubPath (11.0f, 11.0f + ph);
        for (int i = 0; i < count; ++i)
        {
            // Adding historyLength keeps the index from going negative. With a full ring and
            // writeIndex 5, i = 0 reads slot 5, the oldest, and i = 119 reads slot 4, the newest.
            const auto value = history[(size_t) ((writeIndex - count + i + historyLength) % historyLength)];
            const juce::Point<float> point { 11.0f + pw * (float) i / (float) (count - 1), (11.0f + ph) - ph * value / fullScaleDb };
            if (i == 0)
                outline.startNewSubPath (point);
            else
                outline.lineTo (point);
            fill.lineTo (point);
        }
        fill.lineTo (11.0f + pw, 11.0f + ph);
        fill.closeSubPath();

        g.setGradientFill (juce::ColourGradient (accent.withAlpha ((juce::uint8) 0x2e), 11.0f + pw / 2.0f, 11.0f + ph,
                                                 brightenedBy (accent, 0.24f).withAlpha ((juce::uint8) 0x80),
                                                 11.0f + pw / 2.0f, 11.0f, false));
        g.fillPath (fill);
        g.setColour (brightenedBy (accent, 0.3f));
        g.strokePath (outline, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.setFont (kelo::ui::makeFont ("Menlo", 10.5f, juce::Font::bold));
    g.setColour (brightenedBy (accent, 0.16f));
    g.drawText (readoutText(), juce::Rectangle<int> (11, 11, (int) pw, 14), juce::Justification::topRight, false);
}
} // namespace tavo::ui
