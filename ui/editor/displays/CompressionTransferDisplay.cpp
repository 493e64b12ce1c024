/*
 * Keeps a copy of the compressor's settings, smooths its measured gain reduction and draws the
 * resulting transfer curve. Each update stores limited values and tells the caller whether to
 * repaint; painting then reads those fields and changes none of them. The curves, the dot and the
 * search for the operating point share one reduction formula, so the dot sits on the mixed curve
 * that is drawn. Levels are in dB, and one axis mapping serves input and output.
 */
#include "ui/editor/displays/CompressionTransferDisplay.h"

#include "ui/editor/displays/DerivedColours.h"
#include "ui/editor/displays/RoundStroke.h"
#include "ui/kelo/KeloFonts.h"

#include <cmath>
#include <limits>

namespace tavo::ui
{
namespace
{
    constexpr float axisMinDb = -60.0f;
    constexpr int curvePoints = 161, searchPoints = 321;

    // Maps -60 dB to 0, -24 dB to 0.6 and 0 dB to 1. Levels outside the axis stick to its ends,
    // which keeps curves and markers within the plot.
    float axisProportion (float db) { return (juce::jlimit (axisMinDb, 0.0f, db) - axisMinDb) / -axisMinDb; }
} // namespace

bool CompressionTransferDisplay::updateFromCompressor (float threshold, float newRatio, float knee, float range,
                                                       float newMix, float measuredReductionDb, bool isActive)
{
    const auto reduction = juce::jmax (measuredReductionDb, 0.0f);
    const auto previous = smoothedReductionDb;
    previousReductionDb = previous;
    // The shown reduction rises faster than it falls. A jump from 0 to 6 dB shows 3.3 after one
    // call, while a drop from 6 to 0 still shows 4.92. The steps are per call, so the speed
    // follows how often updates arrive.
    const auto coefficient = reduction > previous ? 0.55f : 0.18f;
    smoothedReductionDb = previous + (reduction - previous) * coefficient;
    reductionDelta = smoothedReductionDb - previous;

    // This comparison must come before the fields are overwritten below, or no change would be
    // seen.
    const bool changed = std::abs (threshold - thresholdDb) > 0.001f || std::abs (newRatio - ratio) > 0.001f
                         || std::abs (knee - kneeDb) > 0.001f || std::abs (range - rangeDb) > 0.001f
                         || std::abs (newMix - mix) > 0.0001f || std::abs (reduction - rawReductionDb) > 0.001f
                         || isActive != active;

    thresholdDb = threshold;
    // The curve formula relies on these limits: a ratio of at least 1 keeps the reduction from
    // going negative, and a negative knee or range counts as 0.
    ratio = juce::jmax (newRatio, 1.0f);
    kneeDb = juce::jmax (knee, 0.0f);
    rangeDb = juce::jmax (range, 0.0f);
    mix = juce::jlimit (0.0f, 1.0f, newMix);
    rawReductionDb = reduction;
    active = isActive;

    // Repaints go on while the dot is visible or moving, even with unchanged controls. The
    // movement test also covers the step that hides the dot: with no reduction measured, 0.021
    // falls to about 0.017, a change of 0.0038, so one more repaint removes it.
    return changed || smoothedReductionDb > 0.02f || std::abs (reductionDelta) > 0.003f;
}

float CompressionTransferDisplay::limitedReductionAt (float x) const
{
    // Distance above the threshold. With threshold -24, ratio 4, knee 6 and range 12, an input of
    // -12 gives 12 - 12 / 4 = 9 dB; an input of 0 would give 18 and is held at 12.
    const auto d = x - thresholdDb;
    float g = 0.0f;
    if (kneeDb > 0.0f)
    {
        if (d >= kneeDb / 2.0f)
            g = d - d / ratio;
        else if (d > -kneeDb / 2.0f)
            g = (d + kneeDb / 2.0f) * (d + kneeDb / 2.0f) / (2.0f * kneeDb) * (1.0f - 1.0f / ratio);
    }
    else if (d > 0.0f)
    {
        g = d - d / ratio;
    }
    return juce::jmin (rangeDb, g);
}

float CompressionTransferDisplay::wetOutputAt (float x) const { return x - limitedReductionAt (x); }
// The mix scales the reduction in dB: 9 dB at a mix of 0.5 lowers the level by 4.5 dB.
float CompressionTransferDisplay::mixedOutputAt (float x) const { return x - mix * limitedReductionAt (x); }

float CompressionTransferDisplay::operatingInputDb() const
{
    // Inverts the curve by trying inputs 0.1875 dB apart. The strict comparison keeps the lowest
    // input among equals, which matters where the range flattens the reduction: with the default
    // settings, 12 dB gives -7.875 instead of some louder level. A curve without reduction gives
    // -60.
    auto best = axisMinDb;
    auto bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < searchPoints; ++i)
    {
        const auto x = axisMinDb + -axisMinDb * (float) i / (float) (searchPoints - 1);
        const auto distance = std::abs (limitedReductionAt (x) - smoothedReductionDb);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = x;
        }
    }
    return best;
}

juce::String CompressionTransferDisplay::thresholdText() const
{
    return "THR " + juce::String (thresholdDb, 1) + " dB";
}

bool CompressionTransferDisplay::drawsPlot (int width, int height)
{
    // Repeats the layout sums of paint, so a change to margins or limits there belongs here too.
    // The smallest size that passes is 102 x 108, which leaves a plot 64 wide and 28 high.
    const auto cw = juce::jmax (width - 2, 0), ch = juce::jmax (height - 2, 0);
    const auto rest = juce::jmax (ch - 32, 0);
    const auto tb = juce::jmin (rest, 28);
    const auto ph = rest - tb - juce::jmin (rest - tb, 18);
    return cw >= 80 && ch >= 56 && cw - 36 >= 64 && ph > 27;
}

void CompressionTransferDisplay::paint (juce::Graphics& g)
{
    const auto cw = juce::jmax (getWidth() - 2, 0), ch = juce::jmax (getHeight() - 2, 0);
    if (cw < 80 || ch < 56)
        return;

    const auto a = active ? 1.0f : 0.78f;
    const juce::Rectangle<float> card { 1.0f, 1.0f, (float) cw, (float) ch };
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0d121a), 1.0f, 1.0f, juce::Colour (0xff121924),
                                             (float) cw + 1.0f, (float) ch + 1.0f, false));
    g.fillRoundedRectangle (card, 9.0f);
    g.setColour (juce::Colour (active ? 0x557ecfffu : 0x33425a78u));
    g.drawRoundedRectangle (card, 9.0f, 1.2f);

    const auto hh = juce::jmin (juce::jmax (ch - 20, 0), 18);
    const juce::Rectangle<int> header { 13, 11, juce::jmax (cw - 24, 0), hh };
    g.setFont (kelo::ui::makeFont ("Avenir Next", 11.4f, juce::Font::bold));
    g.setColour (juce::Colour (active ? 0xf5d6e6f7u : 0x8cd6e6f7u));
    g.drawText ("Response Curve", header, juce::Justification::centredLeft, true);
    g.setFont (kelo::ui::makeFont ("Avenir Next", 10.0f));
    g.setColour (juce::Colour (active ? 0xc28aa4bfu : 0x668aa4bfu));
    g.drawText ("Threshold / Ratio / Knee / Mix", header, juce::Justification::centredRight, true);

    // The plot keeps 18 pixels to the card's left and right edges. In height, 32 pixels of padding
    // go first, then up to 28 for the header and up to 18 for the footer; the plot gets what is
    // left.
    const auto pw = cw - 36;
    const auto rest = juce::jmax (ch - 32, 0);
    const auto tb = juce::jmin (rest, 28);
    const auto footer = juce::jmin (rest - tb, 18);
    const auto ph = rest - tb - footer;
    const auto top = tb + 17, bottom = top + ph;

    if (pw < 64 || ph <= 27)
    {
        g.setColour (juce::Colour (active ? 0xb88aa4bfu : 0x6b8aa4bfu));
        g.drawText ("Expand the card to preview the transfer curve.",
                    juce::Rectangle<int> (21, 21, juce::jmax (cw - 40, 0), juce::jmax (ch - 40, 0)),
                    juce::Justification::centred, true);
        return;
    }

    const auto xPixel = [pw] (float db) { return 19.0f + axisProportion (db) * (float) pw; };
    // Pixel rows grow downwards, so the level is subtracted from the bottom edge.
    const auto yPixel = [bottom, ph] (float db) { return (float) bottom - axisProportion (db) * (float) ph; };

    const juce::Rectangle<float> plot { 19.0f, (float) top, (float) pw, (float) ph };
    g.setColour (juce::Colour (0xff09111a));
    g.fillRoundedRectangle (plot, 6.0f);
    g.setColour (withAlphaFraction (juce::Colour (0xff486581), 0.75f * a));
    g.drawRoundedRectangle (plot, 6.0f, 1.2f);

    // Five steps over 60 dB put a line every 12 dB. Multiplying before the integer division keeps
    // the last line at the full width or height.
    for (int k = 0; k <= 5; ++k)
    {
        const bool edge = k == 0 || k == 5;
        g.setColour (withAlphaFraction (juce::Colour (edge ? 0xffa9c0d8u : 0xff6e8296u), (edge ? 0.42f : 0.24f) * a));
        g.fillRect (19, bottom - ph * k / 5, pw, 1);
        g.setColour (withAlphaFraction (juce::Colour (edge ? 0xffa9c0d8u : 0xff6e8296u), (edge ? 0.32f : 0.18f) * a));
        g.fillRect (19 + pw * k / 5, top, 1, ph);
    }

    if (rangeDb > 0.0f)
    {
        // The band's height is the range as an amount, measured up from the bottom: 12 dB fills a
        // fifth of the plot.
        const auto bandTop = juce::roundToInt ((float) bottom - juce::jmin (rangeDb, 60.0f) * (float) ph / 60.0f);
        g.setColour (withAlphaFraction (juce::Colour (0xff9d7cff), 0.14f * a));
        g.fillRoundedRectangle ({ 19.0f, (float) bandTop, (float) pw, (float) (bottom - bandTop) }, 5.0f);
    }

    juce::Path unity, wet, mixed;
    for (int i = 0; i < curvePoints; ++i)
    {
        const auto x = axisMinDb + -axisMinDb * (float) i / (float) (curvePoints - 1);
        const juce::Point<float> pu { xPixel (x), yPixel (x) }, pwet { xPixel (x), yPixel (wetOutputAt (x)) },
            pmix { xPixel (x), yPixel (mixedOutputAt (x)) };
        if (i == 0)
        {
            unity.startNewSubPath (pu);
            wet.startNewSubPath (pwet);
            mixed.startNewSubPath (pmix);
        }
        else
        {
            unity.lineTo (pu);
            wet.lineTo (pwet);
            mixed.lineTo (pmix);
        }
    }
    g.setColour (withAlphaFraction (juce::Colour (0xffd3deea), 0.55f * a));
    g.strokePath (unity, roundStroke (2.1f));
    g.setColour (withAlphaFraction (juce::Colour (0xffffcf78), 0.95f * a));
    g.strokePath (wet, roundStroke (2.8f));
    // The mixed curve goes on last and widest, so at a mix of 1 it covers the wet curve and at 0
    // the 1:1 line.
    g.setColour (withAlphaFraction (juce::Colour (0xff9bf5c7), a));
    g.strokePath (mixed, roundStroke (3.2f));

    const auto markerColour = juce::Colour (0xff79dcff);
    const auto tx = juce::roundToInt (xPixel (thresholdDb));
    g.setColour (withAlphaFraction (markerColour, 0.92f * a));
    g.fillRect (tx, top, 1, ph);

    // Centred on the threshold line until it meets a side of the plot: in a plot 200 pixels wide,
    // x stops at 129 and the box ends at 219, the plot's right edge.
    const juce::Rectangle<float> box { (float) (tx - 45 < 19 ? 19 : juce::jmin (tx - 45, pw - 71)), (float) (bottom - 24), 90.0f, 20.0f };
    g.setColour (juce::Colour (0xee111a25));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (withAlphaFraction (markerColour, 0.88f * a));
    g.drawRoundedRectangle (box, 4.0f, 1.0f);
    g.setFont (kelo::ui::makeFont ("Avenir Next", 9.6f));
    g.setColour (withAlphaFraction (juce::Colours::white, 0.92f * a));
    g.drawText (thresholdText(), box, juce::Justification::centred, true);

    if (showsOperatingPoint())
    {
        const auto x = operatingInputDb();
        // The ring grows with the share of the range in use and with movement: 6 of 12 dB and a
        // step of 0.4 dB give 5 + 2.25 + 0.6 = 7.85 pixels. The floor of 1 avoids dividing by a
        // range of 0.
        const auto s = juce::jmin (smoothedReductionDb / juce::jmax (rangeDb, 1.0f), 1.0f);
        const auto m = juce::jlimit (0.0f, 1.0f, std::abs (reductionDelta) * 0.5f);
        const auto px = xPixel (x), py = yPixel (mixedOutputAt (x));
        const auto r = 5.0f + 4.5f * s + 3.0f * m;
        const juce::Colour dot { 0xff9bf5c7 };

        g.setColour (withAlphaFraction (dot, a * (0.16f + 0.16f * s + 0.14f * m)));
        g.fillEllipse (px - 1.55f * r, py - 1.55f * r, 3.1f * r, 3.1f * r);

        // The line from the 1:1 level down to the dot shows the reduction left after the mix; with
        // none left there is nothing to draw.
        const auto unityY = yPixel (x);
        if (! juce::exactlyEqual (unityY, py))
        {
            g.setColour (withAlphaFraction (dot, a * (0.22f + 0.3f * s)));
            g.fillRect ((float) juce::roundToInt (px), juce::jmin (unityY, py), 1.0f, std::abs (py - unityY));
        }

        g.setColour (withAlphaFraction (dot, 0.96f * a));
        g.fillEllipse (px - 4.0f, py - 4.0f, 8.0f, 8.0f);
        g.drawEllipse (px - r, py - r, 2.0f * r, 2.0f * r, 1.1f);
    }

    g.setColour (withAlphaFraction (juce::Colours::white, 0.44f * a));
    g.drawText ("Input", juce::Rectangle<int> (19, bottom + 4, 50, 12), juce::Justification::centredLeft, true);
    g.drawText ("Output", juce::Rectangle<int> (pw - 37, tb + 15, 56, 12), juce::Justification::centredRight, true);
}
} // namespace tavo::ui
