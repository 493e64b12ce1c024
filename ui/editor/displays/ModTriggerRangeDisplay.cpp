/*
 * Shows a trigger condition's threshold or range over a preview of its source, and lets the user
 * drag it. Painting and mouse handling both ask geometry() for positions, so what is drawn and
 * what can be grabbed share one layout. A press records the target, value and range; it and each
 * later drag step then work from that record, store the new range, call back and repaint. The
 * paint methods draw back to front: frame, texts, plot contents, handles and last the marker of
 * the current value.
 */
#include "ui/editor/displays/ModTriggerRangeDisplay.h"

#include "ui/editor/displays/RoundStroke.h"
#include "ui/kelo/KeloFonts.h"

namespace tavo::ui
{
namespace
{
    constexpr juce::uint32 startColour = 0xffb18cff, endColour = 0xff91f0c3, nowColour = 0xffffc96a;
    constexpr int previewPoints = 220;

    juce::Font font (float height, bool bold = false)
    {
        return kelo::ui::makeFont ("Avenir Next", height, bold ? juce::Font::bold : juce::Font::plain);
    }

    // Conditions from 4 up use both edges; those below use rangeStart alone as a threshold, and
    // rangeEnd is then not drawn.
    bool isRange (int condition) { return condition >= 4; }

} // namespace

// Hovering and pressing both come through here, so the cursor shown matches what a press at that
// point takes hold of.
int ModTriggerRangeDisplay::targetAt (juce::Point<float> p) const
{
    return geometry().hitTest (p, condition, rangeStart, rangeEnd, startText, endText);
}

// JUCE sends mouseDrag instead of mouseMove while a button is down, so the cursor picked here
// stays for the whole drag. The resize arrows follow the axis along which the value runs.
void ModTriggerRangeDisplay::mouseMove (const juce::MouseEvent& e)
{
    const auto target = targetAt (e.position);
    if (target == TriggerRangeGeometry::band)
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    else if (target != TriggerRangeGeometry::none)
        setMouseCursor (geometry().vertical ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::LeftRightResizeCursor);
    else
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

void ModTriggerRangeDisplay::mouseExit (const juce::MouseEvent&)
{
    // A drag may leave the component and still go on, so the cursor is reset only when nothing is
    // held; mouseUp resets it otherwise.
    if (dragTarget == 0)
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

void ModTriggerRangeDisplay::mouseDown (const juce::MouseEvent& e)
{
    dragTarget = targetAt (e.position);
    dragStartValue = geometry().valueAt (e.position);
    // Kept with the press value so that each step starts from the range as it was at the press.
    // Steps therefore don't add up rounding or clamping from earlier ones.
    dragStartRange = { rangeStart, rangeEnd };
    // The press itself counts as a step, with the value equal to the start value, so the callbacks
    // run even if the mouse never moves.
    if (dragTarget != 0)
        applyDragStep (dragStartValue);
}

void ModTriggerRangeDisplay::mouseDrag (const juce::MouseEvent& e)
{
    if (dragTarget != 0)
        applyDragStep (geometry().valueAt (e.position));
}

void ModTriggerRangeDisplay::mouseUp (const juce::MouseEvent&)
{
    dragTarget = 0;
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void ModTriggerRangeDisplay::applyDragStep (float value)
{
    // Both edges are stored before either callback runs, so a listener for the start that reads
    // the members already sees the matching end. Both callbacks run on every step, even when only
    // one edge changed.
    std::tie (rangeStart, rangeEnd) = triggerDragStep (dragTarget, value, dragStartValue, dragStartRange);
    if (onStartChanged)
        onStartChanged (rangeStart);
    if (onEndChanged)
        onEndChanged (rangeEnd);
    repaint();
}

void ModTriggerRangeDisplay::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();
    const auto geo = geometry();

    const juce::Rectangle<float> body { 1.0f, 1.0f, (float) juce::jmax (W - 2, 0), (float) juce::jmax (H - 2, 0) };
    g.setColour (juce::Colour (0xff101721));
    g.fillRoundedRectangle (body, 7.0f);
    g.setColour (juce::Colour (0xff314356));
    g.drawRoundedRectangle (body, 7.0f, 1.0f);

    // Both header texts are squeezed into the line rather than cut off.
    const juce::Rectangle<int> header { 12, 9, juce::jmax (W - 24, 0), (int) geo.headerH };
    g.setFont (font (12.5f, true));
    g.setColour (juce::Colour (0xffdff3ff));
    g.drawFittedText (title, header, juce::Justification::centredLeft, 1);
    g.setFont (font (10.0f, true));
    g.setColour (juce::Colour (0xffffd287));
    g.drawFittedText ("Now " + nowText, header, juce::Justification::centredRight, 1);

    const auto plot = geo.plot();
    g.setColour (juce::Colour (0xff172331));
    g.fillRoundedRectangle (plot, 4.0f);
    g.setColour (juce::Colour (0xff2d4155));
    g.drawRoundedRectangle (plot, 4.0f, 1.0f);

    // An empty plot shows nothing inside it.
    if (geo.plotWidth > 0.0f && geo.plotHeight > 0.0f)
    {
        // The value runs up the plot in the vertical layout and from left to right in the other.
        // Each layout has its own previews as well, so displayMode is read separately in the two
        // methods.
        if (geo.vertical)
            paintVertical (g, geo);
        else
            paintHorizontal (g, geo);
    }

    g.setColour (juce::Colour (0xbf9cf0d0));
    // The level strip lies 6 pixels under the plot and is cut to its width: a liveLevel of 0.5 on
    // a 200 pixel plot fills 100 pixels, and anything above 1 stays at 200.
    g.fillRoundedRectangle ({ 13.0f, geo.bottom() + 6.0f, juce::jlimit (0.0f, geo.plotWidth, geo.plotWidth * liveLevel), 4.0f }, 2.0f);

    const auto y0 = juce::roundToInt (geo.bottom() + 14.0f);
    const auto M = juce::roundToInt (geo.plotWidth);
    // The left caption is served first and the right one gets up to 92 pixels of what remains.
    // With M at 120 in the horizontal layout, c1 is 86 and c3 is 34, so the two columns never
    // overlap.
    const auto c1 = juce::jmin (M, geo.vertical ? 92 : 86);
    const auto c3 = juce::jmin (M - c1, 92);
    g.setColour (juce::Colour (0xff8799a8));
    g.setFont (font (12.0f));
    g.drawText (leftCaption, 13, y0, c1, 15, juce::Justification::centredLeft, false);
    g.drawText (centreCaption, 13 + c1 + 4, y0, M - c1 - 4 > 4 ? M - c1 - 8 : 0, 15, juce::Justification::centred, false);
    g.drawText (rightCaption, 13 + M - c3, y0, c3, 15, juce::Justification::centredRight, false);

    g.setColour (juce::Colour (0xffa7b8c6));
    g.setFont (font (14.0f));
    // The text area is at least 54 pixels high (76 less 22) however small H is, which can take it
    // past the bottom edge, where it is clipped.
    g.drawFittedText (description, 13, y0 + 22, M < 5 ? 0 : juce::jmax (M - 4, 0), juce::jmax (H - 10, y0 + 76) - (y0 + 22),
                      juce::Justification::topLeft, 5);
}

// Draws one edge as a soft strip, a line reaching beyond the plot and a caption box. The box width
// is estimated from the character count instead of being measured, then held between a least and a
// greatest width.
void ModTriggerRangeDisplay::paintHandle (juce::Graphics& g, const TriggerRangeGeometry& geo, float value,
                                          const juce::String& caption, juce::Colour colour)
{
    const auto n = (float) caption.length();
    if (geo.vertical)
    {
        const auto y = geo.yFor (value);
        g.setColour (colour.withAlpha ((juce::uint8) 0x59));
        g.fillRoundedRectangle ({ 13.0f, y - 4.5f, geo.plotWidth, 9.0f }, 4.0f);
        g.setColour (colour);
        g.drawLine (7.0f, y, 13.0f + geo.plotWidth + 6.0f, y, 2.0f);

        const auto hit = geo.labelBox (caption, value);
        // Eight characters give 8 * 5.6 + 18 = 62.8 pixels; three would give 34.8 and are raised
        // to 54.
        const auto bw = juce::jlimit (54.0f, 116.0f, n * 5.6f + 18.0f);
        // Placed from the geometry's label box, so the painted caption follows any shift made
        // there.
        const juce::Rectangle<float> box { hit.getCentreX() - bw * 0.5f, hit.getY() + 4.0f, bw, 17.0f };
        g.setColour (juce::Colour (0xf5101721));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (colour);
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
        g.setColour (juce::Colour (0xffeef7ff));
        g.setFont (font (8.4f, true));
        g.drawText (caption, box, juce::Justification::centred, false);
        return;
    }

    const auto x = geo.xFor (value);
    g.setColour (colour.withAlpha ((juce::uint8) 0x57));
    g.fillRoundedRectangle ({ x - 5.0f, geo.plotTop, 10.0f, geo.plotHeight }, 4.0f);
    g.setColour (colour);
    g.drawLine (x, geo.plotTop - 7.0f, x, geo.bottom() + 7.0f, 2.2f);

    const auto bw = juce::jlimit (44.0f, 112.0f, n * 5.8f + 18.0f);
    // Centres the box on the line but keeps it 8 pixels inside the component. The left limit is
    // applied last, so it wins when the component is too narrow for both: with bw at 112 and x at
    // 20, the centred position of -36 becomes 8.
    const auto bx = juce::jmax (8.0f, juce::jmin ((float) getWidth() - bw - 8.0f, x - bw * 0.5f));
    const juce::Rectangle<float> box { bx, geo.plotTop - 19.5f, bw, 17.0f };
    g.setColour (juce::Colour (0xf5101721));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (colour);
    g.drawRoundedRectangle (box, 4.0f, 1.0f);
    g.setColour (juce::Colour (0xf0eef7ff));
    g.setFont (font (8.6f, true));
    g.drawText (caption, box, juce::Justification::centred, false);
}

void ModTriggerRangeDisplay::paintVertical (juce::Graphics& g, const TriggerRangeGeometry& geo)
{
    const auto pw = geo.plotWidth, ph = geo.plotHeight, top = geo.plotTop, bottom = geo.bottom();

    if (pw > 0.0f)
    {
        g.setColour (juce::Colour (0x18ffffff));
        for (auto f : { 0.25f, 0.5f, 0.75f })
            g.fillRect (juce::Rectangle<float> (13.0f, top + (float) juce::roundToInt (ph * f), pw, 1.0f));
    }
    if (ph > 0.0f)
    {
        g.setColour (juce::Colour (0x10ffffff));
        for (int k = 1; k <= 7; ++k)
            g.fillRect (juce::Rectangle<float> (13.0f + (float) juce::roundToInt (pw * 0.125f * (float) k), top, 1.0f, ph));
    }

    if (displayMode == 1)
    {
        juce::Path p;
        for (int i = 0; i < previewPoints; ++i)
        {
            // Dividing by one less than the point count puts the last point exactly on the right
            // edge.
            const auto y = lfoPreviewValue (lfoShape, (float) i / (float) (previewPoints - 1), lfoStartPhase, lfoInvert, customShape);
            // Maps a value of -1 to the bottom, 0 to the middle and 1 to the top; y is subtracted
            // because screen coordinates grow downwards.
            const juce::Point<float> pt { 13.0f + (float) i / (float) (previewPoints - 1) * pw, bottom - (y + 1.0f) * 0.5f * ph };
            i == 0 ? p.startNewSubPath (pt) : p.lineTo (pt);
        }
        g.setColour (juce::Colour (0x66cda8ff));
        // The same path is stroked twice, wide and faint and then thin and solid, which gives the
        // curve a glow.
        g.strokePath (p, roundStroke (4.0f));
        g.setColour (juce::Colour (0xffcda8ff));
        g.strokePath (p, roundStroke (1.55f));
    }
    else
    {
        const auto pts = envelopePreviewPoints (envAttack, envDecay, envSustain, envRelease, geo);
        juce::Path line;
        line.startNewSubPath (pts[0]);
        for (size_t i = 1; i < pts.size(); ++i)
            line.lineTo (pts[i]);
        // Only the copy is closed for filling. Closing the line itself would make the strokes
        // below draw an edge from the last point back to the first.
        auto area = line;
        area.closeSubPath();
        g.setColour (juce::Colour (0x249ce2ff));
        g.fillPath (area);
        g.setColour (juce::Colour (0x6b9ce2ff));
        g.strokePath (line, roundStroke (4.0f));
        g.setColour (juce::Colour (0xff9ce2ff));
        g.strokePath (line, roundStroke (1.55f));
    }

    // The start may lie above the end, so drawing uses the sorted pair and leaves the members as
    // they are.
    const auto lo = juce::jmin (rangeStart, rangeEnd), hi = juce::jmax (rangeStart, rangeEnd);
    if (isRange (condition))
    {
        // The higher value has the smaller y, so it gives the band's top. The 2 pixel minimum
        // keeps the band visible when both edges meet.
        const juce::Rectangle<float> band { 13.0f, geo.yFor (hi), pw, juce::jmax (geo.yFor (lo) - geo.yFor (hi), 2.0f) };
        g.setColour (juce::Colour (0x4062dfff));
        g.fillRoundedRectangle (band, 4.0f);
        g.setColour (juce::Colour (0xad62dfff));
        g.drawRoundedRectangle (band, 4.0f, 1.2f);
    }
    else
    {
        const auto y = geo.yFor (rangeStart);
        // Conditions 0 and 2 shade from the threshold up to the top of the plot, the other
        // single-edge ones from it down to the bottom.
        const auto above = condition == 0 || condition == 2;
        g.setColour (juce::Colour (0x3362dfff));
        g.fillRoundedRectangle (above ? juce::Rectangle<float> (13.0f, top, pw, y - top)
                                      : juce::Rectangle<float> (13.0f, y, pw, bottom - y), 4.0f);
    }

    if (isRange (condition))
    {
        // Caption word and colour belong to the lower or higher edge, while the text follows the
        // value. With a start of 0.8 and an end of 0.3, the handle at 0.3 reads START with
        // endText.
        const auto startIsLo = rangeStart <= rangeEnd;
        paintHandle (g, geo, lo, "START " + (startIsLo ? startText : endText), juce::Colour (startColour));
        paintHandle (g, geo, hi, "END " + (startIsLo ? endText : startText), juce::Colour (endColour));
    }
    else
        paintHandle (g, geo, rangeStart, "START " + startText, juce::Colour (startColour));

    // Drawn last so that the current value stays visible over the band and the handles.
    const auto yN = geo.yFor (nowValue);
    g.setColour (juce::Colour (nowColour));
    g.drawLine (6.0f, yN, 13.0f + pw + 7.0f, yN, 1.6f);
    g.fillEllipse (13.0f + pw - 5.0f, yN - 5.0f, 10.0f, 10.0f);
}

void ModTriggerRangeDisplay::paintHorizontal (juce::Graphics& g, const TriggerRangeGeometry& geo)
{
    const auto pw = geo.plotWidth, ph = geo.plotHeight, top = geo.plotTop, bottom = geo.bottom();

    // Modes 4 and 3 have backgrounds of their own here, three numbered lines or a diamond with its
    // two axes; other modes show just the grid.
    if (displayMode == 4)
    {
        const juce::uint32 lineArgb = 0x38d6f1ff;
        const char* digits[] = { "1", "2", "3" };
        const float xs[] = { 13.0f, 13.0f + pw * 0.5f, 13.0f + pw };
        for (int i = 0; i < 3; ++i)
        {
            g.setColour (juce::Colour (lineArgb));
            g.drawLine (xs[i], top, xs[i], bottom, 1.2f);
            g.setColour (juce::Colour (0x8cd6f1ff));
            g.setFont (font (11.0f, true));
            g.drawText (digits[i], juce::Rectangle<float> (xs[i] - 12.0f, (float) juce::roundToInt (top + ph * 0.5f - 7.0f), 24.0f, 14.0f),
                        juce::Justification::centred, false);
        }
    }
    else if (displayMode == 3)
    {
        // Insets the diamond 5 pixels from each side of the plot; the lower limit of 0 keeps its
        // size from turning negative in a tiny plot.
        const auto l = 18.0f, t = top + 5.0f, w = juce::jmax (pw - 10.0f, 0.0f), h = juce::jmax (ph - 10.0f, 0.0f);
        juce::Path d;
        d.startNewSubPath (l, t + h * 0.5f);
        d.lineTo (l + w * 0.5f, t);
        d.lineTo (l + w, t + h * 0.5f);
        d.lineTo (l + w * 0.5f, t + h);
        d.closeSubPath();
        g.setColour (juce::Colour (0x2993d8ff));
        g.fillPath (d);
        g.setColour (juce::Colour (0x6693d8ff));
        g.strokePath (d, juce::PathStrokeType (1.1f));
        g.setColour (juce::Colour (0x42d5eefb));
        g.drawLine (l + w * 0.5f, t, l + w * 0.5f, t + h, 1.0f);
        g.drawLine (l, t + h * 0.5f, l + w, t + h * 0.5f, 1.0f);
    }

    g.setColour (juce::Colour (0x18ffffff));
    for (auto f : { 0.25f, 0.5f, 0.75f })
        g.fillRect (juce::Rectangle<float> (13.0f + (float) juce::roundToInt (pw * f), top, 1.0f, ph));

    const auto lo = juce::jmin (rangeStart, rangeEnd), hi = juce::jmax (rangeStart, rangeEnd);
    // At least 2 pixels wide, so an empty stretch still leaves a sliver, such as the one from 0 to
    // lo when lo is 0.
    auto span = [&] (float from, float to) { return juce::Rectangle<float> (geo.xFor (from), top, juce::jmax (geo.xFor (to) - geo.xFor (from), 2.0f), ph); };
    // Condition 5 shades what lies outside the range: with edges at 0.3 and 0.7 it fills 0 to 0.3
    // and 0.7 to 1. Condition 4 fills the part between them.
    if (condition == 5)
    {
        g.setColour (juce::Colour (0x6b6fc4ec));
        g.fillRoundedRectangle (span (0.0f, lo), 4.0f);
        g.fillRoundedRectangle (span (hi, 1.0f), 4.0f);
    }
    else if (condition == 4)
    {
        g.setColour (juce::Colour (0x996fc4ec));
        g.fillRoundedRectangle (span (lo, hi), 4.0f);
    }
    else
    {
        const auto up = condition == 0 || condition == 2;
        g.setColour (juce::Colour (0x996fc4ec));
        g.fillRoundedRectangle (up ? span (rangeStart, 1.0f) : span (0.0f, rangeStart), 4.0f);
    }
    if (isRange (condition))
    {
        // Outlines the stretch between the edges for either kind of range; under condition 5 that
        // is the unshaded gap, so it gets a different colour.
        g.setColour (juce::Colour (condition == 5 ? 0x3db18cff : 0x3d62dfff));
        g.drawRoundedRectangle (span (lo, hi), 4.0f, 1.2f);

        const auto startIsLo = rangeStart <= rangeEnd;
        paintHandle (g, geo, lo, "START " + (startIsLo ? startText : endText), juce::Colour (startColour));
        paintHandle (g, geo, hi, "END " + (startIsLo ? endText : startText), juce::Colour (endColour));
    }
    else
        paintHandle (g, geo, rangeStart, "START " + startText, juce::Colour (startColour));

    const auto xN = geo.xFor (nowValue);
    g.setColour (juce::Colour (0xc7ffc96a));
    g.drawLine (xN, top - 7.0f, xN, bottom + 11.0f, 1.6f);
    const juce::Rectangle<float> dot { xN - 5.0f, top + ph * 0.5f - 5.0f, 10.0f, 10.0f };
    g.setColour (juce::Colour (nowColour));
    g.fillEllipse (dot);
    // The dark ring sets the dot off from the shading and handles beneath it.
    g.setColour (juce::Colour (0xff0e131b));
    g.drawEllipse (dot, 1.0f);
}
} // namespace tavo::ui
