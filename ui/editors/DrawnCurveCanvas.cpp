/*
 * Shows an editable curve of N values and turns mouse positions into those values. Each press or
 * drag goes through drawAt, which maps the position to an index and a value, fills the gap since
 * the previous event of the stroke, then repaints and reports the array through onChange.
 * lastIndex and lastValue carry a stroke from one event to the next, and an index of -1 means
 * there is no earlier point to join. Setting values from outside only repaints, so an owner that
 * wants them reported must do so itself. Two helpers for the panels around a canvas follow at the
 * end.
 */
#include "ui/editors/DrawnCurveCanvas.h"

#include "ui/editors/UnitClamp.h"
#include "ui/kelo/KeloFonts.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
const juce::String caption { "Draw with mouse (right-click to flatten)" };
constexpr juce::uint32 canvasBoxTop = 0xf0182334, canvasBoxBottom = 0xef0f1727, boxOutline = 0x66d8e8ff;
constexpr juce::uint32 canvasGridColour = 0x23d8e8ff, canvasCaptionColour = 0xe694a3ae;
} // namespace

template <size_t N>
DrawnCurveCanvas<N>::DrawnCurveCanvas (const DrawnCurveStyle& s) : style (s)
{
    values.fill (0.5f);
}

template <size_t N>
void DrawnCurveCanvas<N>::setValues (const Values& newValues)
{
    values = newValues;
    repaint();
}

template <size_t N>
juce::Rectangle<float> DrawnCurveCanvas<N>::plotArea() const
{
    // The size is held at zero or more because drawAt passes the edges to std::clamp, which needs
    // a lower bound no greater than the upper one.
    return { inset, inset, std::max ((float) getWidth() - 2.0f * inset, 0.0f), std::max ((float) getHeight() - 2.0f * inset, 0.0f) };
}

template <size_t N>
void DrawnCurveCanvas<N>::drawAt (juce::Point<float> position, bool flatten)
{
    constexpr int last = (int) N - 1;
    const auto area = plotArea();
    // Positions outside the plot stick to its edge, so a drag that leaves the canvas goes on
    // drawing at the nearest point or at the value 0 or 1.
    const float x = std::clamp (position.x, area.getX(), area.getRight());
    const float y = std::clamp (position.y, area.getY(), area.getBottom());

    // With 64 values and a plot 200 pixels wide, a point 50 pixels from the left gives 0.25 * 63 =
    // 15.75, so index 16. The divisor is at least 1 to avoid dividing by zero in an empty plot.
    const int index = std::clamp ((int) std::round (clampToUnit ((x - area.getX()) / std::max (area.getWidth(), 1.0f)) * (float) last), 0, last);
    // Screen y grows downwards, hence the subtraction from 1: the top edge gives 1 and the bottom
    // edge 0.
    const float value = flatten ? 0.5f : clampToUnit (1.0f - (y - area.getY()) / std::max (area.getHeight(), 1.0f));

    // A fast drag skips indexes, so the ones between are filled in. Going from index 10 at 0.2 to
    // index 14 at 0.6 writes 0.2, 0.3, 0.4, 0.5 and 0.6. Equal indexes must not get here, as to -
    // from would be zero.
    if (lastIndex >= 0 && lastIndex != index)
    {
        // From the left end either way, so both drag directions give the same line.
        const int from = std::min (lastIndex, index), to = std::max (lastIndex, index);
        const float fromValue = from == lastIndex ? lastValue : value;
        const float toValue = from == lastIndex ? value : lastValue;
        for (int j = from; j <= to; ++j)
            values[(size_t) j] = clampToUnit (fromValue + (toValue - fromValue) * (float) (j - from) / (float) (to - from));
    }
    // Needed for the first point of a stroke and for a move within one index, where no line was
    // drawn.
    values[(size_t) index] = value;
    lastIndex = index;
    lastValue = value;
    changed();
}

template <size_t N>
void DrawnCurveCanvas<N>::changed()
{
    repaint();
    if (onChange)
        onChange (values);
}

template <size_t N>
void DrawnCurveCanvas<N>::mouseDown (const juce::MouseEvent& e)
{
    lastIndex = -1;
    drawAt (e.position, e.mods.isRightButtonDown());
}

template <size_t N>
void DrawnCurveCanvas<N>::mouseDrag (const juce::MouseEvent& e)
{
    drawAt (e.position, e.mods.isRightButtonDown());
}

template <size_t N>
void DrawnCurveCanvas<N>::mouseUp (const juce::MouseEvent&)
{
    lastIndex = -1;
}

template <size_t N>
void DrawnCurveCanvas<N>::paint (juce::Graphics& g)
{
    const auto box = getLocalBounds().toFloat().reduced (0.8f);
    g.setGradientFill ({ juce::Colour (canvasBoxTop), box.getTopLeft(), juce::Colour (canvasBoxBottom), box.getBottomRight(), false });
    g.fillRoundedRectangle (box, 8.0f);
    if (style.outlined)
    {
        g.setColour (juce::Colour (boxOutline));
        g.drawRoundedRectangle (box, 8.0f, 1.1f);
    }

    const auto area = plotArea();
    g.setColour (juce::Colour (canvasGridColour));
    for (int k = 1; k < 8; ++k)
    {
        const float x = area.getX() + area.getWidth() * (float) k / 8.0f;
        g.drawLine (x, area.getY(), x, area.getBottom(), 1.0f);
    }
    for (int k = 1; k < 4; ++k)
    {
        const float y = area.getY() + area.getHeight() * (float) k / 4.0f;
        g.drawLine (area.getX(), y, area.getRight(), y, 1.0f);
    }

    juce::Path curve;
    for (size_t i = 0; i < N; ++i)
    {
        // Dividing by N - 1 puts the last value exactly on the right edge. The clamp affects only
        // the drawing; the stored value stays as it was set.
        const juce::Point<float> p { area.getX() + area.getWidth() * (float) i / (float) (N - 1),
                                     area.getBottom() - clampToUnit (values[i]) * area.getHeight() };
        if (i == 0)
            curve.startNewSubPath (p);
        else
            curve.lineTo (p);
    }
    const auto stroke = [&] (float width, juce::uint32 colour)
    {
        g.setColour (juce::Colour (colour));
        g.strokePath (curve, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    // The wide, glowing stroke goes first so that the thin line lies on top of it.
    stroke (4.0f, style.glow);
    stroke (1.8f, style.line);

    g.setColour (juce::Colour (canvasCaptionColour));
    g.setFont (kelo::ui::makeFont ("Avenir Next", 10.0f));
    g.drawText (caption, juce::Rectangle<int> (8, (int) std::floor (box.getBottom()) - 18, (int) box.getWidth() - 16, 14),
                juce::Justification::centredLeft, true);
}

// The template bodies live in this .cpp, so a canvas of another size needs its own line here or it
// will not link.
template class DrawnCurveCanvas<64>;
template class DrawnCurveCanvas<1025>;

void closeEnclosingCallOut (juce::Component& content)
{
    if (auto* box = content.findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void layoutButtonsFromRight (juce::Rectangle<int> row, std::initializer_list<std::pair<juce::Component*, int>> buttonsRightToLeft, int gap)
{
    bool first = true;
    for (const auto& [button, width] : buttonsRightToLeft)
    {
        // Gaps and widths shrink to what is left. In a row of 100 with a gap of 6, widths 82 and
        // 72 become 82 and 12, and later buttons get no width.
        if (! first)
            row.removeFromRight (std::min (gap, row.getWidth()));
        first = false;
        button->setBounds (row.removeFromRight (std::min (width, row.getWidth())));
    }
}
} // namespace tavo::ui
