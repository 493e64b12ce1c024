/*
 * Turns four input values into two smoothed bars with falling hold marks. advance() is the one
 * place that changes the smoothed and hold values, and it asks for a repaint by comparing
 * whole-pixel results with those of the tick before. paint() draws from the same values. The
 * geometry in drawnChannel mirrors that in paint(), so a change to one needs the same change in
 * the other, or repaints will be missed.
 */
#include "ui/kelo/performance/PerformPageStereoMeter.h"

#include "ui/kelo/performance/PerformPagePalette.h"

namespace kelo::ui
{
namespace
{
    // The page's mapping puts −1 dB here; a hold above it is drawn red.
    constexpr float holdWarningLevel = 59.0f / 63.0f;
    // With a steady input of 1, a bar at 0 goes to 0.22 and then to 0.3916.
    constexpr float smoothingKeep = 0.78f;
    // A hold at 1 falls to 0.94, still red, and then to 0.8836, below the warning level.
    constexpr float holdDecay = 0.94f;
} // namespace

PerformPageComponent::StereoMeter::StereoMeter (juce::Colour accentColour)
    : accent (accentColour)
{
}

PerformPageComponent::StereoMeter::DrawnChannel PerformPageComponent::StereoMeter::drawnChannel (int channel) const
{
    const auto w = (float) getWidth();
    // Both values allow for a 2 pixel inset on each side: at width 104, a level of 0.5 gives a
    // fill of 50 and a hold mark at x = 52.
    return { (int) std::floor (std::max ((w - 4.0f) * smoothed[(size_t) channel], 0.0f)),
             juce::roundToInt ((w - 4.0f) * hold[(size_t) channel] + 2.0f),
             hold[(size_t) channel] > holdWarningLevel };
}

void PerformPageComponent::StereoMeter::advance()
{
    const std::array<float, 2> bars { firstBar, secondBar };
    const std::array<float, 2> holds { firstHold, secondHold };

    bool changed = false;
    for (size_t c = 0; c < 2; ++c)
    {
        smoothed[c] = smoothed[c] * smoothingKeep + bars[c] * (1.0f - smoothingKeep);
        // A higher input lifts the mark at once; otherwise it sinks by 6 percent per tick, but not
        // below the input.
        hold[c] = std::max (holds[c], hold[c] * holdDecay);

        const auto drawn = drawnChannel ((int) c);
        changed = changed || ! (drawn == lastDrawn[c]);
        // Stored for both channels on every tick, even once a change is found, so the next
        // comparison starts from current values.
        lastDrawn[c] = drawn;
    }

    if (changed)
        repaint();
}

void PerformPageComponent::StereoMeter::paint (juce::Graphics& g)
{
    if (onPaint)
        onPaint();

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    auto drawChannel = [&] (size_t c, float y0, float bh)
    {
        g.setColour (juce::Colour (0xff070c11));
        g.fillRoundedRectangle ({ 0.0f, y0, w, bh }, 3.0f);

        const auto fw = std::max ((w - 4.0f) * smoothed[c], 0.0f);
        g.setGradientFill (juce::ColourGradient (accent.darker (0.22f), 2.0f, y0 + 2.0f,
                                                 accent.brighter (0.18f), fw + 2.0f, y0 + 2.0f, false));
        g.fillRoundedRectangle ({ 2.0f, y0 + 2.0f, fw, std::max (bh - 4.0f, 0.0f) }, 2.0f);

        g.setColour (hold[c] > holdWarningLevel ? juce::Colour (performpalette::red)
                                                : juce::Colour (performpalette::white).withAlpha ((juce::uint8) 0xb8));
        if (bh > 4.0f)
            g.fillRect ((float) juce::roundToInt ((w - 4.0f) * hold[c] + 2.0f), y0 + 2.0f, 1.0f, bh - 4.0f);
    };

    // Two equal bars share the height around a gap of 5: a height of 45 gives bars of 20, the
    // second at y = 25.
    const auto bh = std::min (h, (h - 5.0f) * 0.5f);
    drawChannel (0, 0.0f, bh);

    const auto gap = std::min (h - bh, 5.0f);
    const auto y0 = bh + gap;
    const auto bh2 = std::min (h - bh - gap, (h - 5.0f) * 0.5f);
    drawChannel (1, y0, bh2);

    g.setColour (juce::Colour (performpalette::outlineGrey).withAlpha ((juce::uint8) 0xdb));
    g.drawRoundedRectangle ({ 0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f) }, 4.0f, 1.0f);
}
} // namespace kelo::ui
