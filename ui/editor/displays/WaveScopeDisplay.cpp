#include "ui/editor/displays/WaveScopeDisplay.h"

#include "ui/kelo/KeloFonts.h"

#include <cmath>

namespace tavo::ui
{
WaveScopeDisplay::WaveScopeDisplay()
{
    addChildComponent (traceCover);
}

// The plot starts 10 px in and the thickest trace's round ends reach 2.4 px past its sides; the
// frame under it is opaque from its 7 px corners inwards.
juce::Rectangle<int> WaveScopeDisplay::traceArea (int width, int height)
{
    const auto pw = juce::jmax ((float) width - 20.0f, 0.0f), ph = juce::jmax ((float) height - 20.0f, 0.0f);
    if (pw < 32.0f || ph < 24.0f)
        return {};
    return { 6, 6, width - 12, height - 12 };
}

bool WaveScopeDisplay::repaintsThroughCover (juce::Rectangle<int> area, double deviceScale) noexcept
{
    return ! area.isEmpty() && juce::exactlyEqual (deviceScale, std::round (deviceScale));
}

juce::RectangleList<int> WaveScopeDisplay::rowsDrawnOn (bool labelsToo) const
{
    const auto area = traceArea (getWidth(), getHeight());
    const auto n = juce::jmin (pointCount, maxPoints);
    juce::RectangleList<int> rows;
    if (area.isEmpty() || n < 8)
        return rows;

    // The same values paint () places the traces with; the margin holds the widest glow layer's
    // half width (2.4) and its anti-aliased pixel, with room to spare.
    const auto h = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    const auto ph = juce::jmax (h - 18.0f, 0.0f);
    const auto cy = 10.0f + ph / 2.0f;
    constexpr float margin = 4.0f;
    auto top = cy, bottom = cy;   // the fill reaches the zero line
    for (const auto* trace : { &traceLeft, &traceRight })
        for (int i = 0; i < n; ++i)
        {
            const auto y = cy - (*trace)[(size_t) i] * 0.44f * ph;
            if (! std::isfinite (y))
                return area;   // not a shape whose reach is known: all of it
            top = juce::jmin (top, y);
            bottom = juce::jmax (bottom, y);
        }

    const auto band = [&area] (float from, float to)
    {
        const auto y0 = (int) std::floor (from), y1 = (int) std::ceil (to);
        return area.getIntersection ({ area.getX(), y0, area.getWidth(), y1 - y0 });
    };
    const auto lh = juce::jmin (ph, 14.0f);
    rows.add (band (top - margin, bottom + margin));
    rows.add (band (ph - lh + 10.0f - 2.0f, ph + 10.0f + 2.0f));   // the readout's box and outline
    if (labelsToo)
        rows.add (band (10.0f - 2.0f, 10.0f + lh + 2.0f));
    return rows;
}

void WaveScopeDisplay::resized()
{
    traceCover.setBounds (traceArea (getWidth(), getHeight()));
}

juce::String WaveScopeDisplay::readoutText() const
{
    const auto peak = channelMode == 0 ? peakLeftDb : (channelMode == 1 ? peakRightDb : peakBothDb);
    const auto rms = channelMode == 0 ? rmsLeftDb : (channelMode == 1 ? rmsRightDb : rmsMidDb);
    return "Pk " + juce::String (peak, 1) + "  Rms " + juce::String (rms, 1);
}

// The frame, the plot's grid and the zero line: they change only with the size and the accent.
void WaveScopeDisplay::paintBackdrop (juce::Graphics& g) const
{
    const auto w = juce::jmax ((float) getWidth() - 2.0f, 0.0f), h = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    const auto accentAt = [this] (int alpha) { return accent.withAlpha ((juce::uint8) alpha); };

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0b1620), 1.0f, 1.0f, juce::Colour (0xff04080d), 1.0f, h + 1.0f, false));
    g.fillRoundedRectangle ({ 1.0f, 1.0f, w, h }, 7.0f);

    const auto bw = juce::jmax (w - 2.0f, 0.0f), bh = juce::jmax (h - 2.0f, 0.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x55ffffff), 2.0f, 2.0f, accentAt (0x52), bw + 2.0f, bh + 2.0f, false));
    g.drawRoundedRectangle ({ 2.0f, 2.0f, bw, bh }, 7.0f, 1.0f);

    const auto pw = juce::jmax (w - 18.0f, 0.0f), ph = juce::jmax (h - 18.0f, 0.0f);
    if (pw < 32.0f || ph < 24.0f)
        return;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff061018), 10.0f, 10.0f, juce::Colour (0xff0a1620), 10.0f, 10.0f + ph, false));
    g.fillRoundedRectangle ({ 10.0f, 10.0f, pw, ph }, 4.0f);

    g.setColour (accentAt (0x1a));
    for (float k = 0.0f; k < ph; k += 4.0f)
        g.drawLine (11.0f, 10.0f + k, pw + 9.0f, 10.0f + k, 0.8f);

    for (int k = 1; k <= 5; ++k)
    {
        g.setColour (accentAt (k == 3 ? 0x29 : 0x17));
        const auto y = 10.0f + ph * (float) k / 6.0f;
        g.drawLine (10.0f, y, pw + 10.0f, y, 0.8f);
    }
    for (int k = 1; k <= 7; ++k)
    {
        g.setColour (accentAt (k == 4 ? 0x24 : 0x12));
        const auto x = 10.0f + pw * (float) k / 8.0f;
        g.drawLine (x, 10.0f, x, ph + 10.0f, 0.8f);
    }

    const auto cy = 10.0f + ph / 2.0f;
    g.setColour (accentAt (0x33));
    g.drawLine (10.0f, cy - 1.0f, pw + 10.0f, cy - 1.0f, 2.4f);
    g.setColour (accentAt (0xb8));
    g.drawLine (10.0f, cy, pw + 10.0f, cy, 1.2f);
}

// The backdrop painted as the cached layer paints it, then its part under the cover kept as RGB:
// every pixel there is opaque, so dropping the alpha changes none of them, and drawing an RGB
// picture sets the page's pixels where blending an opaque ARGB one would give the same.
void WaveScopeDisplay::drawBackdropInside (juce::Graphics& g, juce::Rectangle<int> inside)
{
    if (! backdropInside.isValid() || inside != backdropInsideArea || accent.getARGB() != backdropInsideAccent)
    {
        juce::Image whole (juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics wg (whole);
            paintBackdrop (wg);
        }
        backdropInside = juce::Image (juce::Image::RGB, inside.getWidth(), inside.getHeight(), false, juce::SoftwareImageType());
        const juce::Image::BitmapData from (whole, inside.getX(), inside.getY(), inside.getWidth(), inside.getHeight(),
                                            juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (backdropInside, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < inside.getHeight(); ++y)
            for (int x = 0; x < inside.getWidth(); ++x)
                reinterpret_cast<juce::PixelRGB*> (to.getPixelPointer (x, y))->set (*reinterpret_cast<const juce::PixelARGB*> (from.getPixelPointer (x, y)));
        backdropInsideArea = inside;
        backdropInsideAccent = accent.getARGB();
    }
    kelo::ui::drawImageAtWithinClip (g, backdropInside, inside.getX(), inside.getY());
}

void WaveScopeDisplay::paint (juce::Graphics& g)
{
    // A repaint through the cover at one pixel per unit draws only the backdrop's opaque part.
    const auto inside = traceArea (getWidth(), getHeight());
    if (! inside.isEmpty() && juce::exactlyEqual (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f)
        && inside.contains (g.getClipBounds()))
        drawBackdropInside (g, inside);
    else
        backdrop.draw (g, getWidth(), getHeight(), accent.getARGB(), false, [this] (juce::Graphics& layer) { paintBackdrop (layer); });

    const auto w = juce::jmax ((float) getWidth() - 2.0f, 0.0f), h = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    const auto accentAt = [this] (int alpha) { return accent.withAlpha ((juce::uint8) alpha); };
    const auto pw = juce::jmax (w - 18.0f, 0.0f), ph = juce::jmax (h - 18.0f, 0.0f);
    if (pw < 32.0f || ph < 24.0f)
        return;
    const auto cy = 10.0f + ph / 2.0f;

    const auto n = juce::jmin (pointCount, maxPoints);
    if (n < 8)
        return;

    const auto tracePath = [&] (const std::array<float, maxPoints>& values)
    {
        for (int i = 0; i < n; ++i)
            tracePoints[(size_t) i] = { 10.0f + pw * (float) i / (float) (n - 1), cy - values[(size_t) i] * 0.44f * ph };
    };
    const auto phase = kelo::ui::GlowTrace::devicePhaseOf (*this, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto drawMain = [&] (const std::array<float, maxPoints>& values)
    {
        tracePath (values);
        juce::Path fill;
        fill.startNewSubPath (tracePoints[0]);
        for (int i = 1; i < n; ++i)
            fill.lineTo (tracePoints[(size_t) i]);
        fill.lineTo (pw + 10.0f, cy);
        fill.lineTo (10.0f, cy);
        fill.closeSubPath();
        g.setColour (accentAt (0x1a));
        g.fillPath (fill);
        const kelo::ui::GlowTrace::Layer layers[] { { 4.8f, accentAt (0x2e) }, { 2.6f, accentAt (0x57) }, { 1.55f, accentAt (0xfa) } };
        glow[0].draw (g, tracePoints.data(), n, layers, 3, phase);
    };

    const auto lh = juce::jmin (ph, 14.0f);
    g.setFont (kelo::ui::makeFont ("Menlo", 9.0f, juce::Font::bold));

    if (channelMode == 0 || channelMode == 1)
    {
        g.setColour (accentAt (0xe6));
        g.drawText (channelMode == 0 ? "L" : "R", juce::Rectangle<float> (10.0f, 10.0f, juce::jmin (pw, 18.0f), lh),
                    juce::Justification::centredLeft, false);
        drawMain (channelMode == 0 ? traceLeft : traceRight);
    }
    else
    {
        const auto lw = juce::jmin (pw, 14.0f);
        g.setColour (accentAt (0xdb));
        g.drawText ("L", juce::Rectangle<float> (10.0f, 10.0f, lw, lh), juce::Justification::centredLeft, false);
        g.setColour (juce::Colour (0xc7f5fbff));
        g.drawText ("R", juce::Rectangle<float> (10.0f + lw, 10.0f, juce::jmin (pw - lw, 14.0f), lh),
                    juce::Justification::centredLeft, false);
        drawMain (traceLeft);
        tracePath (traceRight);
        const kelo::ui::GlowTrace::Layer layers[] { { 3.2f, juce::Colour (0x1fffffff) }, { 1.15f, juce::Colour (0xd1f5fbff) } };
        glow[1].draw (g, tracePoints.data(), n, layers, 2, phase);
    }

    const auto boxWidth = juce::jmin (pw, 124.0f);
    const juce::Rectangle<float> box { pw - boxWidth + 10.0f, ph - lh + 10.0f, boxWidth, lh };
    g.setColour (juce::Colour (0xaa071018));
    g.fillRoundedRectangle (box, 3.5f);
    g.setColour (accentAt (0x40));
    g.drawRoundedRectangle (box, 3.5f, 1.0f);
    g.setColour (juce::Colour (0xdbd8f0ff));
    g.setFont (kelo::ui::makeFont ("Menlo", 8.5f));
    g.drawText (readoutText(), box, juce::Justification::centred, false);
}
} // namespace tavo::ui
