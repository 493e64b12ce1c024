/*
 * Paints a modulation phrase as a filled curve over a beat grid, with a playhead, an output dot
 * and a header of two texts. The owner writes the public fields directly, and since they are plain
 * data a change shows at the next repaint. paint gives height to the header first and the plot
 * second, then draws grid, baseline, curve, playhead and dot in that order, so the moving parts
 * lie on top. The polarity flag moves the baseline, scales the dot and picks the wording.
 */
#include "ui/kelo/modulators/previews/MovementPreview.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/modulators/previews/PreviewDrawing.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
    constexpr int maxBeats = 64;
}

// The sign is chosen after rounding to a whole percent, so a bipolar 0.004 reads "0%" and not
// "+0%", while 0.42 reads "+42%". A negative number brings its own minus.
juce::String MovementPreview::outputText() const
{
    const auto r = (int) std::round (outputValue * 100.0f);
    const auto value = (bipolar && r > 0 ? "+" : "") + juce::String (r) + "%";
    return "OUT " + value + juce::String::fromUTF8 ("   \xe2\x80\xa2   ") + juce::String (bars) + (bars == 1 ? " BAR" : " BARS");
}

juce::String MovementPreview::polarityText() const
{
    return juce::String::fromUTF8 (bipolar ? "BIPOLAR  -1 \xe2\x80\xa6 0 \xe2\x80\xa6 +1" : "UNIPOLAR  0 \xe2\x80\xa6 1");
}

// One bar gives 5 lines and 4 bars give 17. From 16 bars on the count stays at 65, so at 32 bars a
// cell spans two beats. paint divides by this count minus one, so bars has to be at least 1.
int MovementPreview::gridLineCount() const
{
    return juce::jmin (4 * bars, maxBeats) + 1;
}

void MovementPreview::paint (juce::Graphics& g)
{
    const auto area = previews::drawingArea (*this);
    const auto w = area.getWidth(), h = area.getHeight();
    if (w < 36.0f || h < 30.0f)
        return;

    juce::ColourGradient background (juce::Colour (0xff10283c), 1.0f, 1.0f, juce::Colour (0xff0b1725), w + 1.0f, h + 1.0f, false);
    background.addColour (0.52, juce::Colour (0xff102237));
    g.setGradientFill (background);
    g.fillRoundedRectangle (area, 7.0f);
    g.setColour (juce::Colour (0x4c5bcaff));
    g.drawRoundedRectangle (area, 7.0f, 1.0f);

    const auto pw = juce::jmax (w - 18.0f, 0.0f);
    const auto gh = juce::jmax (h - 16.0f, 0.0f);
    // The header takes up to 15 px before the plot gets any. A component 102 px high gives gh 84,
    // hh 15, spacer 2, t 28 and ph 63, so the plot ends at b = 91.
    const auto hh = juce::jmin (gh, 15.0f);
    const auto spacer = juce::jmin (gh - hh, 2.0f);
    const auto t = hh + 9.0f + spacer + 2.0f;
    const auto ph = juce::jmax (gh - hh - spacer - 4.0f, 0.0f);
    const auto b = t + ph;

    const auto m = gridLineCount() - 1;
    for (int i = 0; i <= m; ++i)
    {
        g.setColour (juce::Colour (i % 4 == 0 || i == m ? 0x24b5eaffu : 0x0eb5eaffu));
        g.fillRect ((float) juce::roundToInt (10.0f + pw * (float) i / (float) m), t, 1.0f, ph);
    }

    const auto y0 = bipolar ? t + ph / 2.0f : t + ph;
    if (pw > 0.0f)
    {
        g.setColour (juce::Colour (bipolar ? 0x7abdeeffu : 0x47bdeeffu));
        g.fillRect (10.0f, (float) juce::roundToInt (y0), pw, 1.0f);
    }

    // One segment per pixel, capped at 1024 because the table holds 1025 points; the lower limit
    // keeps the division by n valid. With n = 182, j = 91 reads entry 512, the middle.
    const auto n = juce::jlimit (1, 1024, (int) std::ceil (pw));
    juce::Path curve;
    for (int j = 0; j <= n; ++j)
    {
        const auto k = juce::jlimit (0, 1024, juce::roundToInt (1024.0f * (float) j / (float) n));
        const juce::Point<float> p { 10.0f + pw * (float) j / (float) n, b - juce::jlimit (0.0f, 1.0f, shape[(size_t) k]) * ph };
        if (j == 0)
            curve.startNewSubPath (p);
        else
            curve.lineTo (p);
    }

    // The fill works on a copy, because closing the curve itself would make the strokes below
    // trace the baseline too.
    auto fill = curve;
    fill.lineTo (10.0f + pw, y0);
    fill.lineTo (10.0f, y0);
    fill.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x5b58cfff), 10.0f, t, juce::Colour (0x1550c6e9), 10.0f, b, false));
    g.fillPath (fill);
    g.setColour (juce::Colour (0x5955cfff));
    g.strokePath (curve, previews::roundStroke (4.2f));
    g.setColour (juce::Colour (0xffbcefff));
    g.strokePath (curve, previews::roundStroke (1.7f));

    const auto x = 10.0f + playhead * pw;
    g.setColour (juce::Colour (0x576bd8ff));
    g.drawLine (x, t, x, b, 4.0f);
    g.setColour (juce::Colour (0xffd9f7ff));
    g.drawLine (x, t, x, b, 1.1f);

    // A bipolar output of 0.5 lies a quarter of the plot below the top, the height where the curve
    // draws a table value of 0.75.
    const auto y = bipolar ? t + ph / 2.0f - 0.5f * ph * juce::jlimit (-1.0f, 1.0f, outputValue)
                           : b - juce::jlimit (0.0f, 1.0f, outputValue) * ph;
    g.setColour (juce::Colour (0x3d61ddff));
    g.fillEllipse (x - 7.0f, y - 7.0f, 14.0f, 14.0f);
    g.setColour (juce::Colour (0xfff0fbff));
    g.fillEllipse (x - 2.8f, y - 2.8f, 5.6f, 5.6f);

    const juce::Rectangle<int> header { 10, 9, juce::roundToInt (pw), juce::roundToInt (hh) };
    g.setFont (makeFont ("Avenir Next", 10.2f, juce::Font::bold));
    g.setColour (juce::Colour (0xffd9f5ff));
    g.drawText (polarityText(), header, juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xff83ddff));
    g.drawText (outputText(), header, juce::Justification::centredRight, true);
}
} // namespace kelo::ui
