/*
 * Paints a rounded plate with two labelled marker rows, fed by a pair of smoothed readings. Each
 * setTargets call blends the new readings in and asks for a repaint; paint then turns the smoothed
 * values into marker positions through drawMeterRow, which keeps no state and so can serve other
 * views too.
 */
#include "ui/editor/displays/StereoImageMeter.h"

#include "ui/kelo/KeloFonts.h"

namespace tavo::ui
{
void StereoImageMeter::setTargets (float width, float correlation)
{
    widthTarget = width;
    correlationTarget = correlation;
    // Each call closes 16% of the remaining distance: from 0 toward 1 it reads 0.16, then 0.2944.
    // The speed therefore follows how often the owner calls.
    widthSmoothed = 0.84f * widthSmoothed + 0.16f * widthTarget;
    correlationSmoothed = 0.84f * correlationSmoothed + 0.16f * correlationTarget;
    repaint();
}

void StereoImageMeter::drawMeterRow (juce::Graphics& g, juce::Rectangle<float> row, const juce::String& label,
                                     juce::Colour colour, float value, float labelCap, float trackInset)
{
    const auto labelWidth = juce::jmin (row.getWidth(), labelCap);
    g.setFont (kelo::ui::makeFont ("Avenir Next", 10.5f, juce::Font::bold));
    g.setColour (juce::Colour (0xdbd7edff));
    g.drawText (label, juce::Rectangle<float> (row.getX(), row.getY(), labelWidth, row.getHeight()).toNearestInt(),
                juce::Justification::centredLeft, false);

    const auto tx = row.getX() + labelWidth + 4.0f, ty = row.getY() + trackInset;
    const auto tw = juce::jmax (row.getWidth() - labelWidth - 8.0f, 0.0f);
    const auto th = juce::jmax (row.getHeight() - 2.0f * trackInset, 0.0f);
    g.setColour (juce::Colour (0xff091321));
    g.fillRoundedRectangle ({ tx, ty, tw, th }, 3.0f);
    g.setColour (juce::Colour (0x33ffffff));
    g.drawRoundedRectangle ({ tx, ty, tw, th }, 3.0f, 1.0f);

    // The marker runs between points one pixel inside the track's ends. With tx = 87 and tw = 84,
    // a value of 0.5 gives 88 + 0.5 * 82 = 129, exactly on the centre line drawn below.
    const auto x = (tx + 1.0f) + juce::jlimit (0.0f, 1.0f, value) * ((tx + tw - 1.0f) - (tx + 1.0f));
    g.setColour (colour.withAlpha ((juce::uint8) 0xe6));
    g.drawLine (x, ty + 1.0f, x, ty + th - 1.0f, 2.0f);
    g.setColour (juce::Colour (0x30ffffff));
    g.drawLine (tx + tw / 2.0f, ty + 1.0f, tx + tw / 2.0f, ty + th - 1.0f, 1.0f);
}

void StereoImageMeter::paint (juce::Graphics& g)
{
    const auto w = juce::jmax ((float) getWidth() - 2.0f, 0.0f), h = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    juce::ColourGradient gradient (juce::Colour (0xbd171d24), 1.0f, 1.0f, juce::Colour (0xeb0f141a), w + 1.0f, h + 1.0f, false);
    gradient.addColour (0.52, juce::Colour (0xff111923));
    g.setGradientFill (gradient);
    g.fillRoundedRectangle ({ 1.0f, 1.0f, w, h }, 6.0f);
    g.setColour (juce::Colour (0xb82b3944));
    g.drawRoundedRectangle ({ 1.0f, 1.0f, w, h }, 6.0f, 1.0f);
    g.setColour (juce::Colour (0x1469c8e8));
    g.drawRoundedRectangle ({ 2.2f, 2.2f, juce::jmax (w - 2.4f, 0.0f), juce::jmax (h - 2.4f, 0.0f) }, 5.0f, 1.0f);

    const auto cw = juce::jmax (w - 16.0f, 0.0f), ch = juce::jmax (h - 16.0f, 0.0f);
    // Below this size, a component under 58 by 42 pixels, only the plate is drawn.
    if (cw < 40.0f || ch < 24.0f)
        return;

    drawMeterRow (g, { 9.0f, 9.0f, cw, ch / 2.0f }, "Width", juce::Colour (0xff7ed7ff), widthSmoothed, 74.0f, 3.0f);
    // Maps -1..1 to 0..1, so a correlation of -0.5 puts the marker at 0.25 and 0 lands on the
    // centre line.
    drawMeterRow (g, { 9.0f, ch / 2.0f + 9.0f, cw, ch - ch / 2.0f }, "Correlation", juce::Colour (0xfff7c97d),
                  correlationSmoothed * 0.5f + 0.5f, 74.0f, 3.0f);
}
} // namespace tavo::ui
