/*
 * Draws a trigger's thresholds, live level and output over a plot, and lets the user drag the
 * thresholds. The geometry is worked out afresh by layout() from the component's size and kind,
 * and both painting and hit testing use it, so what is drawn and what can be grabbed agree. A
 * press fixes the drag mode and stores the thresholds of that moment; later moves are computed
 * from those stored values and pass through setThreshold, which updates value, text and listener.
 * paint turns the rule into highlighted zones, then follows either the graph or the strip branch.
 */
#include "ui/kelo/modulators/previews/TriggerInfoPreview.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/modulators/previews/LfoPreviewShape.h"
#include "ui/kelo/modulators/previews/PreviewDrawing.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
    const juce::Colour startColour { 0xffb18cff };
    const juce::Colour endColour { 0xff91f0c3 };
    const juce::Colour liveColour { 0xffffc96a };
    // Grab distances in pixels to either side of a marker, for the graph and the strip.
    constexpr float graphGrab = 11.0f, stripGrab = 13.0f;

    // Using floor wraps negative input too: -0.25 becomes 0.75, as 1.25 becomes 0.25.
    float fractionOf (float x) { return x - std::floor (x); }

    // Halves round away from zero, as every percentage the readouts show.
    juce::String percentText (float a) { return juce::String ((int) std::round (100.0f * a)) + "%"; }
} // namespace

// Hands out the height from the top down: title, source line, gap, then the plot area, so a short
// component loses the plot first. At 200 px high the area is 135; a graph then gets plotTop 59 and
// plotHeight 82, a strip 63 and 40.
TriggerInfoPreview::Layout TriggerInfoPreview::layout() const
{
    Layout l;
    l.graph = kind == TriggerPlotKind::lfo || kind == TriggerPlotKind::envelope;
    const auto m0 = juce::jmax (getHeight() - 18, 0);
    l.titleHeight = juce::jmin (m0, 16);
    l.sourceHeight = juce::jmin (m0 - l.titleHeight, 20);
    const auto rest = m0 - l.titleHeight - l.sourceHeight;
    l.gap = juce::jmin (rest, 11);
    l.area = rest - l.gap;

    const auto inset = l.graph ? 3 : 7;
    const auto cap = l.graph ? 88 : 54;
    l.plotWidth = (float) juce::jmax (juce::jmax (juce::jmax (getWidth() - 24, 0) - 2, 0) - 2, 0);
    l.plotTop = (float) (9 + l.titleHeight + l.sourceHeight + l.gap + inset);
    l.plotHeight = (float) juce::jmax (juce::jmin (l.area, cap) - 2 * inset, 0);
    return l;
}

// Screen y grows downwards, so 1 lies at plotTop and 0 at the bottom edge. With plotTop 59 and
// plotHeight 82, a value of 0.25 gives 120.5.
float TriggerInfoPreview::graphY (const Layout& l, float v) const
{
    return l.plotTop + l.plotHeight - juce::jlimit (0.0f, 1.0f, v) * l.plotHeight;
}

float TriggerInfoPreview::stripX (const Layout& l, float v) const
{
    return 14.0f + juce::jlimit (0.0f, 1.0f, v) * l.plotWidth;
}

// The low handle is tested before the high one and both before the band, so where the grab areas
// overlap the low handle wins. Low and high go by value and not by field: start may be the higher
// one. A rule with a single threshold reports its marker as the low handle.
RangeDragMode TriggerInfoPreview::hitTestRange (juce::Point<float> p) const
{
    const auto l = layout();
    const auto lo = juce::jmin (start, end), hi = juce::jmax (start, end);

    if (l.graph)
    {
        // The graph can be grabbed up to 18 px beyond either side of the plot, which begins at x =
        // 14.
        if (p.x < -4.0f || p.x > l.plotWidth + 32.0f)
            return RangeDragMode::none;
        if (! isRangeRule())
            return std::abs (p.y - graphY (l, start)) <= graphGrab ? RangeDragMode::lowHandle : RangeDragMode::none;
        if (std::abs (p.y - graphY (l, lo)) <= graphGrab)
            return RangeDragMode::lowHandle;
        if (std::abs (p.y - graphY (l, hi)) <= graphGrab)
            return RangeDragMode::highHandle;
        // The higher value has the smaller y, hence the order of the comparison.
        return graphY (l, hi) <= p.y && p.y <= graphY (l, lo) ? RangeDragMode::band : RangeDragMode::none;
    }

    // The 22 px margin takes in the chips, whose top edge is 18.5 px above the plot.
    if (p.y < l.plotTop - 22.0f || p.y > l.plotTop + l.plotHeight + 22.0f)
        return RangeDragMode::none;
    if (! isRangeRule())
        return std::abs (p.x - stripX (l, start)) <= stripGrab ? RangeDragMode::lowHandle : RangeDragMode::none;
    if (std::abs (p.x - stripX (l, lo)) <= stripGrab)
        return RangeDragMode::lowHandle;
    if (std::abs (p.x - stripX (l, hi)) <= stripGrab)
        return RangeDragMode::highHandle;
    return stripX (l, lo) <= p.x && p.x <= stripX (l, hi) ? RangeDragMode::band : RangeDragMode::none;
}

// The inverse of graphY and stripX. Points outside the plot clamp to 0 or 1, so a drag can leave
// the component, and a plot without size yields 0 instead of dividing by zero.
float TriggerInfoPreview::valueAtPoint (juce::Point<float> p) const
{
    const auto l = layout();
    if (l.graph)
        return l.plotHeight <= 0.0f ? 0.0f : juce::jlimit (0.0f, 1.0f, (l.plotTop + l.plotHeight - p.y) / l.plotHeight);
    return l.plotWidth <= 0.0f ? 0.0f : juce::jlimit (0.0f, 1.0f, (p.x - 14.0f) / l.plotWidth);
}

// Value and text are stored before the callback runs, so a listener that reads this component back
// sees the new state. An unset callback is skipped.
void TriggerInfoPreview::setThreshold (bool isStart, float value, bool notify)
{
    (isStart ? start : end) = value;
    (isStart ? startText : endText) = percentText (value);
    if (notify)
    {
        auto& callback = isStart ? onStartChanged : onEndChanged;
        if (callback)
            callback (value);
    }
}

// Expects thresholds within 0..1. A single-threshold rule takes v as it comes; a range rule works
// from the values stored at the press, which keeps rounding from building up over a long drag.
void TriggerInfoPreview::applyRangeDrag (float v)
{
    if (! isRangeRule())
    {
        setThreshold (true, juce::jlimit (0.0f, 1.0f, v), true);
        repaint();
        return;
    }

    const auto p0 = juce::jmin (pressStart, pressEnd), p1 = juce::jmax (pressStart, pressEnd);
    // Remembers which field was the lower one at the press. With start 0.75 and end 0.25, dragging
    // the low handle changes end.
    const bool lowerIsStart = pressStart <= pressEnd;

    switch (dragMode)
    {
        case RangeDragMode::band:
        {
            // Moves the band by the pointer's travel and stops it at the edges with its width
            // kept: 0.5..0.75 grabbed at 0.6 and dragged to 0.9 would begin at 0.8, but is held at
            // 0.75..1.
            const auto b0 = juce::jlimit (0.0f, 1.0f - (p1 - p0), p0 + (v - dragAnchor));
            const auto b1 = b0 + (p1 - p0);
            // Both values are written silently first. Otherwise the first callback would see one
            // new threshold beside an old one.
            setThreshold (lowerIsStart, b0, false);
            setThreshold (! lowerIsStart, b1, false);
            setThreshold (lowerIsStart, b0, true);
            setThreshold (! lowerIsStart, b1, true);
            break;
        }
        case RangeDragMode::highHandle:
            // A handle stops at the other threshold and cannot cross it: with p0 at 0.5, a v of
            // 0.4 gives 0.5.
            setThreshold (! lowerIsStart, juce::jlimit (0.0f, 1.0f, juce::jmax (v, p0)), true);
            break;
        case RangeDragMode::lowHandle:
            setThreshold (lowerIsStart, juce::jlimit (0.0f, 1.0f, juce::jmin (v, p1)), true);
            break;
        case RangeDragMode::none:
            return;
    }
    repaint();
}

void TriggerInfoPreview::mouseMove (const juce::MouseEvent& e)
{
    switch (hitTestRange (e.position))
    {
        case RangeDragMode::band: setMouseCursor (juce::MouseCursor::DraggingHandCursor); break;
        case RangeDragMode::lowHandle:
        case RangeDragMode::highHandle:
            // The resize cursor follows the axis on which the values run: vertical in a graph,
            // horizontal in a strip.
            setMouseCursor (layout().graph ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::LeftRightResizeCursor);
            break;
        case RangeDragMode::none: setMouseCursor (juce::MouseCursor::NormalCursor); break;
    }
}

void TriggerInfoPreview::mouseExit (const juce::MouseEvent&)
{
    // During a drag the pointer may leave the component, and the drag cursor stays until the
    // button is released.
    if (dragMode == RangeDragMode::none)
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

// The anchor and both press values have to be set before applyRangeDrag, which reads them.
// Pressing a handle moves its threshold to the pointer at once; pressing the band causes no shift,
// as the travel is still zero, but the callbacks run.
void TriggerInfoPreview::mouseDown (const juce::MouseEvent& e)
{
    dragMode = hitTestRange (e.position);
    dragAnchor = valueAtPoint (e.position);
    pressStart = start;
    pressEnd = end;
    if (dragMode != RangeDragMode::none)
        applyRangeDrag (dragAnchor);
}

// The mode chosen at the press holds until release, so the pointer need not stay near the marker.
void TriggerInfoPreview::mouseDrag (const juce::MouseEvent& e)
{
    if (dragMode != RangeDragMode::none)
        applyRangeDrag (valueAtPoint (e.position));
}

void TriggerInfoPreview::mouseUp (const juce::MouseEvent&)
{
    dragMode = RangeDragMode::none;
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

// Estimates the width from the character count instead of measuring the font: "START 50%" has 9
// characters and gives 68.4, while a short "END 5%" comes to 51.6 and is raised to 54.
float TriggerInfoPreview::graphChipWidth (const juce::String& text)
{
    return juce::jlimit (54.0f, 116.0f, 5.6f * (float) text.length() + 18.0f);
}

float TriggerInfoPreview::stripChipWidth (const juce::String& text)
{
    return juce::jlimit (52.0f, 112.0f, 5.6f * (float) text.length() + 22.0f);
}

void TriggerInfoPreview::drawChip (juce::Graphics& g, juce::Rectangle<float> chip, juce::Colour c, const juce::String& text) const
{
    g.setColour (juce::Colour (0xf5101721));
    g.fillRoundedRectangle (chip, 4.0f);
    g.setColour (c);
    g.drawRoundedRectangle (chip, 4.0f, 1.0f);
    g.setFont (makeFont ("Avenir Next", 8.4f, juce::Font::bold));
    g.setColour (juce::Colour (0xffeef7ff));
    g.drawFittedText (text, chip.toNearestInt(), juce::Justification::centred, 1);
}

void TriggerInfoPreview::drawGraphMarker (juce::Graphics& g, const Layout& l, juce::Colour c, const juce::String& text, float v) const
{
    const auto y = graphY (l, v);
    g.setColour (c.withAlpha ((juce::uint8) 0x59));
    g.fillRoundedRectangle ({ 14.0f, y - 4.5f, l.plotWidth, 9.0f }, 4.0f);
    g.setColour (c);
    g.drawLine (8.0f, y, 14.0f + l.plotWidth + 6.0f, y, 2.0f);

    const auto cw = graphChipWidth (text);
    auto x = 14.0f + l.plotWidth / 2.0f - cw / 2.0f;
    // Keeps the chip 8 px from the sides, the left side winning if it does not fit. The 25 in the
    // next step is the chip's height of 17 plus the same margin.
    x = x < 8.0f ? 8.0f : juce::jmin (x, (float) getWidth() - cw - 8.0f);
    const auto chipY = y - 8.5f < 8.0f ? 8.0f : juce::jmin ((float) getHeight() - 25.0f, y - 8.5f);
    drawChip (g, { x, chipY, cw, 17.0f }, c, text);
}

void TriggerInfoPreview::drawStripMarker (juce::Graphics& g, const Layout& l, juce::Colour c, const juce::String& text, float v) const
{
    const auto x = stripX (l, v);
    g.setColour (c.withAlpha ((juce::uint8) 0x5c));
    g.fillRoundedRectangle ({ x - 5.0f, l.plotTop - 1.0f, 10.0f, l.plotHeight + 2.0f }, 4.0f);
    g.setColour (c);
    g.drawLine (x, l.plotTop - 8.0f, x, l.plotTop + l.plotHeight + 8.0f, 2.0f);

    const auto cw = stripChipWidth (text);
    // The chip is centred on its marker but held 9 px from the component's sides, so near the ends
    // it no longer sits over its line.
    auto chipX = x - cw / 2.0f;
    chipX = chipX < 9.0f ? 9.0f : juce::jmin (chipX, (float) getWidth() - cw - 9.0f);
    drawChip (g, { chipX, l.plotTop - 18.5f, cw, 17.0f }, c, text);
}

void TriggerInfoPreview::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();
    // Below 82 by 92 px nothing is drawn, not even the card.
    if (W - 2 < 80 || H - 2 < 90)
        return;

    const auto l = layout();
    const auto pw = l.plotWidth, ph = l.plotHeight, top = l.plotTop;
    const auto textWidth = juce::jmax (W - 24, 0);

    previews::fillCard (g, { 1.0f, 1.0f, (float) W - 2.0f, (float) H - 2.0f }, juce::Colour (0xff101721), juce::Colour (0xff0b111a), 7.0f);
    g.setColour (juce::Colour (0xff314356));
    g.drawRoundedRectangle ({ 1.0f, 1.0f, (float) W - 2.0f, (float) H - 2.0f }, 7.0f, 1.0f);

    g.setFont (makeFont ("Avenir Next", 11.2f));
    g.setColour (juce::Colour (0xff8fa2b2));
    g.drawFittedText (title, 12, 9, textWidth, l.titleHeight, juce::Justification::centredLeft, 1);
    g.setFont (makeFont ("Avenir Next", 13.2f, juce::Font::bold));
    g.setColour (juce::Colour (0xffdff3ff));
    g.drawFittedText (sourceLine, 12, 9 + l.titleHeight, textWidth, l.sourceHeight, juce::Justification::centredLeft, 1);
    g.setFont (makeFont ("Avenir Next", 10.8f, juce::Font::bold));
    g.setColour (juce::Colour (0xffffd287));
    g.drawFittedText ("Now " + nowText, 12, 9 + l.titleHeight, textWidth, l.sourceHeight, juce::Justification::centredRight, 1);

    g.setColour (juce::Colour (0xff172331));
    g.fillRoundedRectangle ({ 14.0f, top, pw, ph }, 4.0f);
    g.setColour (juce::Colour (0xff2d4155));
    g.drawRoundedRectangle ({ 14.0f, top, pw, ph }, 4.0f, 1.0f);

    const auto lo = juce::jmin (start, end), hi = juce::jmax (start, end);
    // The value ranges where the rule holds. Rules 0 and 2 share one picture, as do 1 and 3. Rule
    // 4 fills between the thresholds, and the last branch fills outside them: 0.3 and 0.7 give
    // 0..0.3 and 0.7..1.
    std::vector<std::pair<float, float>> zones;
    if (rule == 0 || rule == 2)
        zones.push_back ({ start, 1.0f });
    else if (rule == 1 || rule == 3)
        zones.push_back ({ 0.0f, start });
    else if (rule == 4)
        zones.push_back ({ lo, hi });
    else
        zones = { { 0.0f, lo }, { hi, 1.0f } };

    // Both branches pass in their own marker drawing, so the choice of texts and colours is made
    // here once.
    const auto drawMarkers = [&] (auto drawMarker)
    {
        if (isRangeRule())
        {
            // START labels the lower threshold even when start is the higher field, so the texts
            // are swapped along with the positions.
            drawMarker ("START " + (start <= end ? startText : endText), lo, startColour);
            drawMarker ("END " + (start <= end ? endText : startText), hi, endColour);
        }
        else
        {
            drawMarker ("START " + startText, start, startColour);
        }
    };

    const auto outputBar = [&]
    {
        g.setColour (juce::Colour (0xbf9cf0d0));
        g.fillRoundedRectangle ({ 14.0f, top + ph + 6.0f, juce::jlimit (0.0f, pw, output * pw), 4.0f }, 2.0f);
    };

    g.setFont (makeFont ("Avenir Next", 12.0f));

    if (l.graph)
    {
        if (pw > 0.0f)
        {
            g.setColour (juce::Colour (0x18ffffff));
            for (const auto f : { 0.25f, 0.5f, 0.75f })
                g.fillRect (14.0f, (float) juce::roundToInt (top + ph * f), pw, 1.0f);
        }
        if (ph > 0.0f)
        {
            g.setColour (juce::Colour (0x10ffffff));
            for (int k = 1; k <= 7; ++k)
                g.fillRect ((float) juce::roundToInt (14.0f + pw * (float) k / 8.0f), top, 1.0f, ph);
        }

        if (kind == TriggerPlotKind::lfo)
        {
            juce::Path trace;
            // The 220 points cover one cycle from lfoStart. Dividing by 219 puts the last point on
            // the right edge, and fractionOf keeps the phase in range: a start of 0.75 reads phase
            // 0.25 halfway across.
            for (int i = 0; i < 220; ++i)
            {
                const auto u = (float) i / 219.0f;
                auto v = evaluateLfoPreviewShape (lfoShape, lfoTable.data(), fractionOf (lfoStart + u));
                if (lfoInvert)
                    v = -v;
                // Maps -1..1 to the plot's height, so a value of 0 lies in the middle.
                const juce::Point<float> p { 14.0f + pw * u, top + ph - (v + 1.0f) / 2.0f * ph };
                if (i == 0)
                    trace.startNewSubPath (p);
                else
                    trace.lineTo (p);
            }
            g.setColour (juce::Colour (0x66cda8ff));
            g.strokePath (trace, previews::roundStroke (4.0f));
            g.setColour (juce::Colour (0xffcda8ff));
            g.strokePath (trace, previews::roundStroke (1.55f));
        }
        else
        {
            // Entry 2 is the sustain level. It sets a height and not a width, so it is left out of
            // this call.
            const auto seg = previews::envelopeSegments (envelope[0], envelope[1], envelope[3], pw, 0.001f);
            const auto ys = top + ph - envelope[2] * ph;
            juce::Path path;
            path.startNewSubPath (14.0f, top + ph);
            path.lineTo (14.0f + seg.attack, top);
            path.lineTo (14.0f + seg.attack + seg.decay, ys);
            path.lineTo (14.0f + seg.attack + seg.decay + seg.sustain, ys);
            path.lineTo (14.0f + pw, top + ph);
            auto fill = path;
            fill.closeSubPath();
            g.setColour (juce::Colour (0x249ce2ff));
            g.fillPath (fill);
            g.setColour (juce::Colour (0x6b9ce2ff));
            g.strokePath (path, previews::roundStroke (4.0f));
            g.setColour (juce::Colour (0xff9ce2ff));
            g.strokePath (path, previews::roundStroke (1.55f));
        }

        g.setColour (juce::Colour (rule == 5 ? 0x386fc4ecu : 0x4c6fc4ecu));
        // The minimum of 2 px keeps a zone visible when its two ends meet, for example rule 4 with
        // equal thresholds.
        for (const auto& [z0, z1] : zones)
            g.fillRoundedRectangle ({ 14.0f, graphY (l, z1), pw, juce::jmax (graphY (l, z0) - graphY (l, z1), 2.0f) }, 4.0f);

        drawMarkers ([&] (const juce::String& text, float v, juce::Colour c) { drawGraphMarker (g, l, c, text, v); });

        // Drawn after the markers, so the live level stays visible where it meets one.
        const auto y = graphY (l, now);
        g.setColour (liveColour);
        g.drawLine (7.0f, y, 14.0f + pw + 7.0f, y, 1.6f);
        g.fillEllipse (14.0f + pw - 5.0f, y - 5.0f, 10.0f, 10.0f);

        outputBar();

        const auto labelY = juce::roundToInt (top + ph + 14.0f);
        const auto L = juce::roundToInt (pw);
        // The low label takes its width first: with L = 120 it gets 92 and the high label the
        // remaining 28.
        const auto k = juce::jmin (L, 92), j = juce::jmin (L - k, 92);
        g.setFont (makeFont ("Avenir Next", 12.0f));
        g.setColour (juce::Colour (0xff8799a8));
        g.drawFittedText (lowLabel, 14, labelY, k, 16, juce::Justification::centredLeft, 1);
        g.drawFittedText (midLabel, 14 + k + 4, labelY, L - k - 4 > 4 ? L - k - 8 : 0, 16, juce::Justification::centred, 1);
        g.drawFittedText (highLabel, 14 + L - j, labelY, j, 16, juce::Justification::centredRight, 1);

        g.setFont (makeFont ("Avenir Next", 14.0f));
        g.setColour (juce::Colour (0xffa7b8c6));
        // The help text runs down to 10 px above the bottom edge but is given at least 54 px, even
        // if that passes the edge.
        g.drawFittedText (helpText, 14, labelY + 23, L < 5 ? 0 : L - 4, juce::jmax (H - 10, labelY + 77) - (labelY + 23),
                          juce::Justification::topLeft, 5);
        // The graph is complete here; what follows draws the strip.
        return;
    }

    // The diamond and the crossed ellipse are backdrops, drawn before the zones and markers so
    // that those lie on top. The other strip kind has none.
    if (kind == TriggerPlotKind::morph)
    {
        const auto xl = 21.0f, wd = juce::jmax (pw - 14.0f, 0.0f), xc = xl + wd / 2.0f;
        const auto yt = top + 6.0f, hd = juce::jmax (ph - 12.0f, 0.0f), yc = yt + hd / 2.0f;
        juce::Path diamond;
        diamond.startNewSubPath (xc, yt);
        diamond.lineTo (xl + wd, yc);
        diamond.lineTo (xc, yt + hd);
        diamond.lineTo (xl, yc);
        diamond.closeSubPath();
        g.setColour (juce::Colour (0x2c75f0d4));
        g.strokePath (diamond, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        g.setColour (juce::Colour (0x1fdff3ff));
        g.drawLine (xl, yc, xl + wd, yc, 1.0f);
        g.drawLine (xc, yt, xc, yt + hd, 1.0f);
    }
    else if (kind == TriggerPlotKind::stereo)
    {
        const juce::Rectangle<float> e { 19.0f, top + 5.0f, juce::jmax (pw - 10.0f, 0.0f), juce::jmax (ph - 10.0f, 0.0f) };
        g.setColour (juce::Colour (0x2ca8d7ff));
        g.drawEllipse (e, 1.0f);
        g.drawLine (e.getCentreX(), e.getY(), e.getCentreX(), e.getBottom(), 1.0f);
        g.drawLine (e.getX(), e.getCentreY(), e.getRight(), e.getCentreY(), 1.0f);
        g.setColour (juce::Colour (0x35b18cff));
        g.drawLine (e.getX(), e.getBottom(), e.getRight(), e.getY(), 1.1f);
        g.drawLine (e.getX(), e.getY(), e.getRight(), e.getBottom(), 1.1f);
    }

    if (ph > 0.0f)
    {
        g.setColour (juce::Colour (0x18ffffff));
        for (const auto f : { 0.25f, 0.5f, 0.75f })
            g.fillRect ((float) juce::roundToInt (14.0f + pw * f), top, 1.0f, ph);
    }

    g.setColour (juce::Colour (rule == 5 ? 0x6b6fc4ecu : 0x996fc4ecu));
    for (const auto& [z0, z1] : zones)
        g.fillRoundedRectangle ({ stripX (l, z0), top, juce::jmax (stripX (l, z1) - stripX (l, z0), 2.0f), ph }, 4.0f);

    drawMarkers ([&] (const juce::String& text, float v, juce::Colour c) { drawStripMarker (g, l, c, text, v); });

    const auto x = stripX (l, now);
    g.setColour (liveColour);
    g.drawLine (x, top - 7.0f, x, top + ph + 11.0f, 1.5f);
    g.fillEllipse (x - 5.0f, top + ph / 2.0f - 5.0f, 10.0f, 10.0f);

    outputBar();

    // Repeats the 54 px cap from layout() to find where the plot area ends. At 200 px high the
    // area of 135 leaves rm 81: labels start at 110 and take 19, and the help text gets the other
    // 62.
    const auto pa = juce::jmin (l.area, 54);
    const auto rm = l.area - pa;
    const auto labelY = 9 + l.titleHeight + l.sourceHeight + l.gap + pa;
    const auto lr = juce::jmin (rm, 19);
    const auto M = juce::jmax (W - 24, 0);
    const auto k = juce::jmin (M, 86), j = juce::jmin (M - k, 92);
    g.setFont (makeFont ("Avenir Next", 12.0f));
    g.setColour (juce::Colour (0xff8799a8));
    g.drawFittedText (lowLabel, 12, labelY, k, lr, juce::Justification::centredLeft, 1);
    g.drawFittedText (midLabel, k + 16, labelY, M - k >= 9 ? M - k - 8 : 0, lr, juce::Justification::centred, 1);
    g.drawFittedText (highLabel, M - j + 12, labelY, j, lr, juce::Justification::centredRight, 1);

    g.setFont (makeFont ("Avenir Next", 14.0f));
    g.setColour (juce::Colour (0xffa7b8c6));
    g.drawFittedText (helpText, 12, labelY + lr, M, rm - lr, juce::Justification::topLeft, 5);
}
} // namespace kelo::ui
