#include "ui/editor/displays/WaveScopeDisplay.h"

#include "ui/kelo/KeloFonts.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
// The glow layers' widths: the first trace's widest, and the second trace's, drawn over it.
constexpr float mainGlowWidth = 4.8f;
constexpr float pairGlowWidth = 3.2f;
constexpr float widestGlowWidth = std::max (mainGlowWidth, pairGlowWidth);
// How far above and below its points a trace can change pixels: half the widest layer and its
// anti-aliased pixel, then on to the next whole pixel above that.
constexpr float traceReach = (float) ((int) (widestGlowWidth / 2.0f + 1.0f) + 1);
// How far the readout's and the labels' drawing reaches past their boxes: the box outline's
// half width and its anti-aliased pixel, with room to spare.
constexpr float boxReach = 2.0f;

// Where paint places the plot, the traces, the channel labels and the readout in a scope of a
// size; the repaint rows and the cover's area are read from the same values.
struct ScopeLayout
{
    static constexpr float plotInset = 10.0f;
    static constexpr float traceScale = 0.44f;   // of the plot's height, per unit of signal

    ScopeLayout (int width, int height) noexcept
        : w (juce::jmax ((float) width - 2.0f, 0.0f)), h (juce::jmax ((float) height - 2.0f, 0.0f)),
          pw (juce::jmax (w - 18.0f, 0.0f)), ph (juce::jmax (h - 18.0f, 0.0f)), cy (plotInset + ph / 2.0f),
          lh (juce::jmin (ph, 14.0f))
    {
    }

    bool showsTraces() const noexcept { return pw >= 32.0f && ph >= 24.0f; }
    float traceY (float value) const noexcept { return cy - value * traceScale * ph; }
    float plotBottom() const noexcept { return ph + plotInset; }
    // The labels' row along the plot's top, and the readout's box in its bottom right corner.
    float labelTop() const noexcept { return plotInset; }
    float labelBottom() const noexcept { return plotInset + lh; }
    juce::Rectangle<float> readoutBox() const noexcept
    {
        const auto boxWidth = juce::jmin (pw, 124.0f);
        return { pw - boxWidth + plotInset, ph - lh + plotInset, boxWidth, lh };
    }

    float w, h;     // the frame
    float pw, ph;   // the plot
    float cy;       // the zero line
    float lh;       // the labels' and the readout's height
};

// The cover starts this far in, inside the frame's opaque part, and must hold the traces' round
// ends at the plot's sides.
constexpr int coverInset = 6;
static_assert (ScopeLayout::plotInset - widestGlowWidth / 2.0f >= (float) coverInset, "the cover holds the traces' ends");
} // namespace

WaveScopeDisplay::WaveScopeDisplay()
{
    addChildComponent (traceCover);
}

// The plot starts 10 px in and the thickest trace's round ends reach 2.4 px past its sides; the
// frame under it is opaque from its 7 px corners inwards.
juce::Rectangle<int> WaveScopeDisplay::traceArea (int width, int height)
{
    if (! ScopeLayout (width, height).showsTraces())
        return {};
    return { coverInset, coverInset, width - 2 * coverInset, height - 2 * coverInset };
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

    const ScopeLayout layout (getWidth(), getHeight());
    auto top = layout.cy, bottom = layout.cy;   // the fill reaches the zero line
    for (const auto* trace : { &traceLeft, &traceRight })
        for (int i = 0; i < n; ++i)
        {
            const auto y = layout.traceY ((*trace)[(size_t) i]);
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
    rows.add (band (top - traceReach, bottom + traceReach));
    rows.add (band (layout.readoutBox().getY() - boxReach, layout.plotBottom() + boxReach));
    if (labelsToo)
        rows.add (band (layout.labelTop() - boxReach, layout.labelBottom() + boxReach));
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
    const ScopeLayout layout (getWidth(), getHeight());
    const auto w = layout.w, h = layout.h;
    const auto accentAt = [this] (int alpha) { return accent.withAlpha ((juce::uint8) alpha); };

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0b1620), 1.0f, 1.0f, juce::Colour (0xff04080d), 1.0f, h + 1.0f, false));
    g.fillRoundedRectangle ({ 1.0f, 1.0f, w, h }, 7.0f);

    const auto bw = juce::jmax (w - 2.0f, 0.0f), bh = juce::jmax (h - 2.0f, 0.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x55ffffff), 2.0f, 2.0f, accentAt (0x52), bw + 2.0f, bh + 2.0f, false));
    g.drawRoundedRectangle ({ 2.0f, 2.0f, bw, bh }, 7.0f, 1.0f);

    const auto pw = layout.pw, ph = layout.ph;
    if (! layout.showsTraces())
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

    const auto cy = layout.cy;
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

    const ScopeLayout layout (getWidth(), getHeight());
    const auto accentAt = [this] (int alpha) { return accent.withAlpha ((juce::uint8) alpha); };
    if (! layout.showsTraces())
        return;
    const auto pw = layout.pw, cy = layout.cy;
    constexpr auto inset = ScopeLayout::plotInset;

    const auto n = juce::jmin (pointCount, maxPoints);
    if (n < 8)
        return;

    const auto tracePath = [&] (const std::array<float, maxPoints>& values)
    {
        for (int i = 0; i < n; ++i)
            tracePoints[(size_t) i] = { inset + pw * (float) i / (float) (n - 1), layout.traceY (values[(size_t) i]) };
    };
    const auto phase = kelo::ui::GlowTrace::devicePhaseOf (*this, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto drawMain = [&] (const std::array<float, maxPoints>& values)
    {
        tracePath (values);
        juce::Path fill;
        fill.startNewSubPath (tracePoints[0]);
        for (int i = 1; i < n; ++i)
            fill.lineTo (tracePoints[(size_t) i]);
        fill.lineTo (pw + inset, cy);
        fill.lineTo (inset, cy);
        fill.closeSubPath();
        g.setColour (accentAt (0x1a));
        g.fillPath (fill);
        const kelo::ui::GlowTrace::Layer layers[] { { mainGlowWidth, accentAt (0x2e) }, { 2.6f, accentAt (0x57) }, { 1.55f, accentAt (0xfa) } };
        glow[0].draw (g, tracePoints.data(), n, layers, 3, phase);
    };

    const auto lh = layout.lh;
    g.setFont (kelo::ui::makeFont ("Menlo", 9.0f, juce::Font::bold));

    if (channelMode == 0 || channelMode == 1)
    {
        g.setColour (accentAt (0xe6));
        g.drawText (channelMode == 0 ? "L" : "R", juce::Rectangle<float> (inset, layout.labelTop(), juce::jmin (pw, 18.0f), lh),
                    juce::Justification::centredLeft, false);
        drawMain (channelMode == 0 ? traceLeft : traceRight);
    }
    else
    {
        const auto lw = juce::jmin (pw, 14.0f);
        g.setColour (accentAt (0xdb));
        g.drawText ("L", juce::Rectangle<float> (inset, layout.labelTop(), lw, lh), juce::Justification::centredLeft, false);
        g.setColour (juce::Colour (0xc7f5fbff));
        g.drawText ("R", juce::Rectangle<float> (inset + lw, layout.labelTop(), juce::jmin (pw - lw, 14.0f), lh),
                    juce::Justification::centredLeft, false);
        drawMain (traceLeft);
        tracePath (traceRight);
        const kelo::ui::GlowTrace::Layer layers[] { { pairGlowWidth, juce::Colour (0x1fffffff) }, { 1.15f, juce::Colour (0xd1f5fbff) } };
        glow[1].draw (g, tracePoints.data(), n, layers, 2, phase);
    }

    const auto box = layout.readoutBox();
    g.setColour (juce::Colour (0xaa071018));
    g.fillRoundedRectangle (box, 3.5f);
    g.setColour (accentAt (0x40));
    g.drawRoundedRectangle (box, 3.5f, 1.0f);
    g.setColour (juce::Colour (0xdbd8f0ff));
    g.setFont (kelo::ui::makeFont ("Menlo", 8.5f));
    g.drawText (readoutText(), box, juce::Justification::centred, false);
}
} // namespace tavo::ui
