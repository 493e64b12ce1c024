/*
 * Shows a frequency band over three curves and lets the mouse move either edge or the whole band.
 * A press records the band and pointer position and picks a drag mode; each drag event turns the
 * pointer into a new band, stores it, and reports it through the callback. Painting and hit
 * testing take their geometry from the same plot calculation, so the handles are drawn where the
 * mouse finds them. Positions run on a logarithmic scale from 20 Hz to 20 kHz.
 */
#include "ui/editor/displays/FrequencyClampEditor.h"

#include "ui/editor/NumberTexts.h"
#include "ui/kelo/KeloFonts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    constexpr float minHz = 20.0f, maxHz = 20000.0f, minWidthHz = 10.0f, edgeReach = 10.0f;
    const float logSpan = std::log (1000.0f);

    // The inverse of logUnits: 0 gives 20 Hz, 0.5 about 632 Hz and 1 gives 20 kHz. The 1000 here
    // and in logSpan is maxHz / minHz, so all of them must change together.
    float hzAt (float t) { return minHz * std::pow (1000.0f, juce::jlimit (0.0f, 1.0f, t)); }
    float logUnits (float hz) { return std::log (juce::jlimit (minHz, maxHz, hz) / minHz) / logSpan; }

    constexpr float gridHz[] = { 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };

    struct AxisLabel
    {
        const char* text;
        float t;
    };
    // Each t is logUnits of its label worked out beforehand, such as ln (5) / ln (1000) = 0.23299
    // for 100 Hz, and has to be recalculated if the axis limits change.
    constexpr AxisLabel axisLabels[] = { { "100", 0.23299f }, { "500", 0.46598f }, { "1k", 0.56632f }, { "5k", 0.79931f } };
} // namespace

float FrequencyClampEditor::Plot::xFor (float hz) const
{
    return margin + juce::jmax (width, 0.0f) * logUnits (hz);
}

FrequencyClampEditor::Plot FrequencyClampEditor::plotFor (int W, int H)
{
    // Below 96 pixels of height the margin shrinks from 12 to 5 and the strip for axis labels from
    // 20 to 10. A 300 x 120 component gets a plot of 276 x 76. Tiny sizes can give a width or
    // height below zero, which callers have to check.
    const auto compact = H < 96;
    const auto m = compact ? 5.0f : 12.0f;
    return { m, (float) W - (compact ? 10.0f : 24.0f),
             compact ? (float) juce::jmax (H - 10, 0) - 10.0f : (float) juce::jmax (H - 24, 0) - 20.0f };
}

int FrequencyClampEditor::dragModeFor (float x, float xl, float xh)
{
    // The edges are tested before the band's inside, or a narrow band could never be resized.
    // Where both edges are in reach, the low one wins.
    if (std::abs (x - xl) <= edgeReach)
        return lowEdge;
    if (std::abs (x - xh) <= edgeReach)
        return highEdge;
    if (xl < x && x < xh)
        return wholeBand;
    // Outside the band and out of reach, the nearer edge is taken.
    return std::abs (x - xl) < std::abs (x - xh) ? lowEdge : highEdge;
}

std::pair<float, float> FrequencyClampEditor::draggedBand (int mode, float startLow, float startHigh, float startX, float x,
                                                          const Plot& plot, float low, float high)
{
    if (mode == wholeBand)
    {
        // The band moves in log units, so the ratio of its edges stays the same. On a 300 pixel
        // plot, 200 to 2000 Hz dragged 60 pixels right starts at 1/3 + 0.2 and becomes about 796
        // to 7962 Hz. Limiting t to 1 - span stops the band at the right end without squeezing it.
        const auto r = logUnits (startLow), u = logUnits (startHigh);
        const auto span = u - r;
        const auto t = juce::jlimit (0.0f, juce::jmax (1.0f - span, 0.0f), (x - startX) / plot.width + r);
        low = hzAt (t);
        high = hzAt (t + span);
    }
    else if (mode == highEdge || mode == lowEdge)
    {
        const auto f = hzAt ((x - plot.margin) / juce::jmax (plot.width, 1.0f));
        // An edge cannot pass the other one: with low at 500 Hz, dragging high to 300 Hz leaves it
        // at 510.
        if (mode == highEdge)
            high = juce::jlimit (low + minWidthHz, maxHz, f);
        else
            low = juce::jlimit (minHz, high - minWidthHz, f);
    }

    // Low is limited first because the limit for high depends on it. A returned band therefore has
    // low at 19990 Hz or less and high at least 10 Hz above it.
    low = juce::jlimit (minHz, maxHz - minWidthHz, low);
    high = juce::jlimit (low + minWidthHz, maxHz, high);
    return { low, high };
}

juce::String FrequencyClampEditor::hzText (float hz)
{
    if (hz >= 10000.0f)
        return juce::String (hz / 1000.0f, 1) + " kHz";
    if (hz >= 1000.0f)
        return juce::String (hz / 1000.0f, 2) + " kHz";
    return juce::String (roundHalfAwayFromZero (hz)) + " Hz";
}

juce::String FrequencyClampEditor::sharedLabel (float low, float high)
{
    // Below 1 kHz the unit is written once, as in "200 - 800 Hz"; otherwise each end carries its
    // own, as in "200 Hz - 1.50 kHz".
    if (high < 1000.0f)
        return juce::String (roundHalfAwayFromZero (low)) + " - " + juce::String (roundHalfAwayFromZero (high)) + " Hz";
    return hzText (low) + " - " + hzText (high);
}

void FrequencyClampEditor::setEnabledFlag (bool shouldBeEnabled)
{
    if (enabled == shouldBeEnabled)
        return;
    enabled = shouldBeEnabled;
    // Clearing the curves keeps old data from showing when the display is enabled again; the band
    // itself is kept.
    if (! enabled)
    {
        primaryCurve.fill (0.0f);
        referenceCurve.fill (0.0f);
        fillCurve.fill (0.0f);
    }
    repaint();
}

void FrequencyClampEditor::mouseDown (const juce::MouseEvent& e)
{
    if (! enabled)
        return;
    // The whole-band drag works from these start values instead of the last position, so rounding
    // does not build up and the band follows the pointer back from a limit.
    dragStartLowHz = lowHz;
    dragStartHighHz = highHz;
    dragStartX = e.position.x;
    const auto plot = plotFor (getWidth(), getHeight());
    dragMode = dragModeFor (e.position.x, plot.xFor (lowHz), plot.xFor (highHz));
    // Handling the press as a drag makes the chosen edge jump to the pointer at once, without
    // waiting for movement.
    mouseDrag (e);
}

void FrequencyClampEditor::mouseDrag (const juce::MouseEvent& e)
{
    const auto plot = plotFor (getWidth(), getHeight());
    // The whole-band calculation divides by the plot width, so a collapsed plot must stop here.
    if (! enabled || plot.width <= 1.0f)
        return;

    const auto [low, high] = draggedBand (dragMode, dragStartLowHz, dragStartHighHz, dragStartX, e.position.x, plot, lowHz, highHz);
    // Changes under 0.01 Hz on both edges cause neither a repaint nor a callback, as when the
    // pointer pushes on against a limit.
    if (std::abs (low - lowHz) < 0.01f && std::abs (high - highHz) < 0.01f)
        return;
    lowHz = low;
    highHz = high;
    repaint();
    if (onRangeChanged)
        onRangeChanged (lowHz, highHz);
}

void FrequencyClampEditor::mouseUp (const juce::MouseEvent&)
{
    dragMode = none;
}

void FrequencyClampEditor::paint (juce::Graphics& g)
{
    if (! enabled)
        return;

    const auto W = getWidth(), H = getHeight();
    const juce::Rectangle<float> body { 1.0f, 1.0f, (float) juce::jmax (W - 2, 0), (float) juce::jmax (H - 2, 0) };
    g.setColour (juce::Colour (0xff070d15));
    g.fillRoundedRectangle (body, 8.0f);
    g.setColour (juce::Colour (0x665d83a5));
    g.drawRoundedRectangle (body, 8.0f, 1.2f);

    const auto plot = plotFor (W, H);
    const auto m = plot.margin, pw = plot.width, ph = plot.height, bottom = m + ph;
    // Too small a plot leaves just the frame; in the compact layout this needs at least 58 x 46
    // pixels.
    if (! (pw > 47.0f && ph >= 26.0f))
        return;

    const auto lastGrid = (int) std::size (gridHz) - 1;
    for (int i = 0; i <= lastGrid; ++i)
    {
        g.setColour (juce::Colour (i == 0 || i == lastGrid ? 0x22ffffff : 0x14ffffff));
        g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (plot.xFor (gridHz[i])), m, 1.0f, ph));
    }
    g.setColour (juce::Colour (0x12ffffff));
    for (auto f : { 0.25f, 0.5f, 0.75f })
        g.fillRect (juce::Rectangle<float> (m, m + (float) juce::roundToInt (ph * f), pw, 1.0f));

    // Dividing by 95 puts the last of the 96 points exactly on the plot's right edge.
    auto pointX = [&] (int i) { return m + pw * (float) i / 95.0f; };
    auto pointY = [&] (float v) { return bottom - juce::jlimit (0.0f, 1.0f, v) * ph; };

    juce::Path fill;
    fill.startNewSubPath (m, bottom);
    for (int i = 0; i < 96; ++i)
        fill.lineTo (pointX (i), pointY (fillCurve[(size_t) i]));
    fill.lineTo (m + pw, bottom);
    fill.closeSubPath();
    g.setColour (juce::Colour (0x33b56bff));
    g.fillPath (fill);

    for (int i = 0; i < 96; ++i)
    {
        // Marks just the points where the primary curve lies more than 0.08 above the reference.
        // The difference also sets the opacity: 0.7 against 0.4 gives 0.3, and 0.62 is the
        // ceiling.
        const auto d = juce::jlimit (0.0f, 1.0f, primaryCurve[(size_t) i] - referenceCurve[(size_t) i]);
        if (d > 0.08f)
        {
            g.setColour (juce::Colour (0xff7ed7ff).withAlpha (juce::jlimit (0.1f, 0.62f, d)));
            const auto y = pointY (primaryCurve[(size_t) i]);
            g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (pointX (i)), y, 1.0f, bottom - y));
        }
    }

    auto strokeCurve = [&] (const std::array<float, 96>& curve, juce::uint32 argb, float thickness)
    {
        juce::Path p;
        for (int i = 0; i < 96; ++i)
            i == 0 ? p.startNewSubPath (pointX (i), pointY (curve[0])) : p.lineTo (pointX (i), pointY (curve[(size_t) i]));
        g.setColour (juce::Colour (argb));
        g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    strokeCurve (referenceCurve, 0x999fffb5, 1.15f);
    strokeCurve (primaryCurve, 0xff7ed7ff, 1.7f);

    const auto xl = plot.xFor (lowHz), xh = plot.xFor (highHz);
    const juce::Rectangle<float> band { xl, m, xh - xl, ph };
    g.setColour (juce::Colour (0x2962dfff));
    g.fillRoundedRectangle (band, 5.0f);
    g.setColour (juce::Colour (0xa662dfff));
    g.drawRoundedRectangle (band, 5.0f, 1.2f);

    auto handle = [&] (float x, juce::uint32 plate, juce::uint32 line)
    {
        g.setColour (juce::Colour (plate));
        g.fillRoundedRectangle ({ x - 5.0f, m, 10.0f, ph }, 4.0f);
        g.setColour (juce::Colour (line));
        g.fillRect (juce::Rectangle<float> (x, m, 1.0f, ph));
    };
    handle (xl, 0x59b18cff, 0xffb18cff);
    handle (xh, 0x5991f0c3, 0xff91f0c3);

    auto bubble = [&] (float centre, const juce::String& text, juce::Colour colour, float width)
    {
        width = juce::jlimit (76.0f, 154.0f, width);
        // Keeps the bubble within the plot. The inner jmax stops the upper limit from falling
        // below the lower one when the plot is narrower than the bubble.
        const auto x = juce::jlimit (m, juce::jmax (m, m + pw - width), centre - width * 0.5f);
        const juce::Rectangle<float> box { x, m + 5.0f, width, 18.0f };
        g.setColour (juce::Colour (0xee111a25));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (colour.withAlpha ((juce::uint8) 0xe0));
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xf0));
        g.setFont (kelo::ui::makeFont ("Avenir Next", 10.5f));
        g.drawText (text, box, juce::Justification::centred, true);
    };
    // Two 76 pixel bubbles centred on close handles would run into each other, so a narrow band
    // gets one shared bubble. Its width is estimated from the text: the 12 characters of "200 -
    // 800 Hz" ask for 98.8 pixels.
    if (std::abs (xh - xl) < 84.0f)
    {
        const auto text = sharedLabel (lowHz, highHz);
        bubble ((xl + xh) * 0.5f, text, juce::Colour (0xff62dfff), 22.0f + 6.4f * (float) text.length());
    }
    else
    {
        bubble (xl, "Low " + hzText (lowHz), juce::Colour (0xffb18cff), 76.0f);
        bubble (xh, "High " + hzText (highHz), juce::Colour (0xff91f0c3), 76.0f);
    }

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x6b));
    g.setFont (kelo::ui::makeFont ("Avenir Next", 9.2f));
    const auto labelY = juce::roundToInt (bottom + 3.0f);
    auto axisLabel = [&] (const char* text, float x) { g.drawText (text, juce::Rectangle<float> (x, (float) labelY, 48.0f, 15.0f), juce::Justification::centred, false); };
    // Holds the 48 pixel label boxes one pixel inside the component. At a margin of 12, "20k"
    // would start at W - 36 and is moved to W - 49.
    auto labelX = [W] (float x) { return juce::jmax (1.0f, juce::jmin ((float) W - 49.0f, x)); };
    axisLabel ("20", 1.0f);
    for (const auto& l : axisLabels)
        axisLabel (l.text, labelX (m + pw * l.t - 24.0f));
    axisLabel ("20k", labelX (m + pw - 24.0f));
}
} // namespace tavo::ui
