#include "ui/kelo/GlowTrace.h"

#include "ui/kelo/GlowRow.h"
#include "ui/kelo/SegmentClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelo::ui
{
namespace
{
struct GlowSegment
{
    float ax, ay, bx, by;
};

void paintsOf (const GlowTrace::Layer* layers, int layerCount, float scale, GlowPaint* paints)
{
    for (int i = 0; i < layerCount; ++i)
    {
        const auto& c = layers[i].colour;
        paints[i] = { c.getFloatAlpha(), c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), layers[i].width * 0.5f * scale + 0.5f };
    }
}
} // namespace

juce::Point<float> GlowTrace::devicePhaseOf (const juce::Component& component, float deviceScale)
{
    const juce::Component* root = component.getTopLevelComponent();
    for (auto* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (c->isTransformed())
            root = c;
    const auto origin = root->getLocalPoint (&component, juce::Point<float>()) * deviceScale;
    return { origin.x - std::floor (origin.x), origin.y - std::floor (origin.y) };
}

// The pixel for every distance from the line: each layer's coverage ramps from 1 to 0 over the
// pixel around its edge, and the layers are composited over each other in order.
void GlowTrace::buildRamp (const Layer* layers, int layerCount, float scale)
{
    const auto same = juce::exactlyEqual (scale, rampScale) && (int) rampLayers.size() == layerCount
                   && std::equal (rampLayers.begin(), rampLayers.end(), layers, [] (const Layer& a, const Layer& b)
                                  { return juce::exactlyEqual (a.width, b.width) && a.colour == b.colour; });
    if (same)
        return;

    auto widest = 0.0f;
    for (int i = 0; i < layerCount; ++i)
        widest = std::max (widest, layers[i].width);
    const auto size = (size_t) std::ceil ((widest * 0.5f * scale + 0.5f) * rampSteps) + 2;
    if (size > ramp.capacity())
        ++growths;
    ramp.resize (size);
    GlowPaint paints[maxLayers];
    paintsOf (layers, layerCount, scale, paints);
    for (size_t k = 0; k < size; ++k)
    {
        const auto d = ((float) k + 0.5f) / rampSteps;
        float coverage[maxLayers];
        for (int i = 0; i < layerCount; ++i)
            coverage[i] = juce::jlimit (0.0f, 1.0f, paints[i].edge - d);
        ramp[k] = compositedGlow (paints, layerCount, coverage);
    }
    rampLayers.assign (layers, layers + layerCount);
    rampScale = scale;
}

void GlowTrace::ensureScratch (int width, int height)
{
    planeSize = (size_t) width * (size_t) height + 3;
    if (6 * planeSize > nearest.capacity())
        ++growths;
    nearest.resize (std::max (nearest.size(), 6 * planeSize));

    const auto stripCount = (size_t) ((width + stripWidth - 1) / stripWidth);
    if (stripCount > stripTop.capacity())
        ++growths;
    stripTop.resize (std::max (stripTop.size(), stripCount));
    stripBottom.resize (std::max (stripBottom.size(), stripCount));

    if (! picture.isValid() || picture.getWidth() < width || picture.getHeight() < height)
    {
        ++growths;
        picture = juce::Image (juce::Image::ARGB, std::max (width, picture.isValid() ? picture.getWidth() : 0),
                               std::max (height, picture.isValid() ? picture.getHeight() : 0), false, juce::SoftwareImageType());
    }
}

void GlowTrace::strokeWithJuce (juce::Graphics& g, const juce::Point<float>* points, int count, const Layer* layers,
                                int layerCount, juce::PathStrokeType::JointStyle joints, juce::PathStrokeType::EndCapStyle ends)
{
    juce::Path path;
    auto started = false;
    for (int i = 0; i < count; ++i)
    {
        if (! std::isfinite (points[i].x) || ! std::isfinite (points[i].y))
        {
            started = false;
            continue;
        }
        if (started)
            path.lineTo (points[i]);
        else
            path.startNewSubPath (points[i]);
        started = true;
    }
    for (int i = 0; i < layerCount; ++i)
    {
        g.setColour (layers[i].colour);
        g.strokePath (path, juce::PathStrokeType (layers[i].width, joints, ends));
    }
}

void GlowTrace::draw (juce::Graphics& g, const juce::Point<float>* points, int count, const Layer* layers, int layerCount,
                      juce::Point<float> devicePhase)
{
    if (points == nullptr || count < 2 || layers == nullptr || layerCount < 1)
        return;
    layerCount = std::min (layerCount, maxLayers);

    auto& context = g.getInternalContext();
    if (context.isVectorDevice())
    {
        strokeWithJuce (g, points, count, layers, layerCount, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        return;
    }

    const auto scale = context.getPhysicalPixelScaleFactor();
    if (! (scale > 0.0f) || ! std::isfinite (scale))
        return;

    auto widest = 0.0f;
    for (int i = 0; i < layerCount; ++i)
        widest = std::max (widest, layers[i].width);
    const auto reach = widest * 0.5f * scale + 0.5f; // no layer covers a pixel centre this far away
    if (! (reach > 0.5f))
        return;

    // The device pixels the clip allows, and the points' bounds grown by the reach inside them.
    const auto clip = g.getClipBounds().toDouble();
    if (clip.isEmpty())
        return;
    const auto toDevice = [&] (double v, float phase) { return v * (double) scale + (double) phase; };
    const auto clipX0 = (int) std::floor (toDevice (clip.getX(), devicePhase.x)), clipY0 = (int) std::floor (toDevice (clip.getY(), devicePhase.y));
    const auto clipX1 = (int) std::ceil (toDevice (clip.getRight(), devicePhase.x)), clipY1 = (int) std::ceil (toDevice (clip.getBottom(), devicePhase.y));

    auto minX = std::numeric_limits<double>::max(), minY = minX, maxX = -minX, maxY = -minX;
    auto distinct = false;
    for (int i = 0; i < count; ++i)
    {
        const auto x = (double) points[i].x, y = (double) points[i].y;
        if (! std::isfinite (x) || ! std::isfinite (y))
            continue;
        distinct = distinct || (i > 0 && (! juce::exactlyEqual (points[i].x, points[0].x) || ! juce::exactlyEqual (points[i].y, points[0].y)));
        minX = std::min (minX, x);
        maxX = std::max (maxX, x);
        minY = std::min (minY, y);
        maxY = std::max (maxY, y);
    }
    if (! distinct || minX > maxX)
        return;

    // Limited to the clip on both sides before becoming integers: points far beyond it (1e30) are
    // outside the int range, and the area they would give is empty.
    const auto inClip = [] (double v, int lo, int hi) { return juce::jlimit ((double) lo, (double) hi, v); };
    const auto x0 = (int) std::floor (inClip (toDevice (minX, devicePhase.x) - reach, clipX0, clipX1));
    const auto y0 = (int) std::floor (inClip (toDevice (minY, devicePhase.y) - reach, clipY0, clipY1));
    const auto x1 = (int) std::ceil (inClip (toDevice (maxX, devicePhase.x) + reach, clipX0, clipX1));
    const auto y1 = (int) std::ceil (inClip (toDevice (maxY, devicePhase.y) + reach, clipY0, clipY1));
    const auto width = x1 - x0, height = y1 - y0;
    if (width <= 0 || height <= 0)
        return;

    ensureScratch (width, height);
    buildRamp (layers, layerCount, scale);

    const auto stripCount = (width + stripWidth - 1) / stripWidth;
    std::fill (stripTop.begin(), stripTop.begin() + stripCount, height);
    std::fill (stripBottom.begin(), stripBottom.begin() + stripCount, 0);

    // Each segment in the area's pixel coordinates (pixel centres at +0.5), cut to the area grown
    // by more than the reach so that nothing it draws changes.
    const auto margin = (double) reach + 2.0;
    const auto forEachSegment = [&] (auto&& use)
    {
        for (int i = 1; i < count; ++i)
        {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            if (! std::isfinite (a.x) || ! std::isfinite (a.y) || ! std::isfinite (b.x) || ! std::isfinite (b.y))
                continue;
            if (juce::exactlyEqual (a.x, b.x) && juce::exactlyEqual (a.y, b.y))
                continue;
            auto ax = toDevice (a.x, devicePhase.x) - x0, ay = toDevice (a.y, devicePhase.y) - y0;
            auto bx = toDevice (b.x, devicePhase.x) - x0, by = toDevice (b.y, devicePhase.y) - y0;
            if (! clipSegmentToBox (ax, ay, bx, by, -margin, -margin, width + margin, height + margin))
                continue;
            use (GlowSegment { (float) ax, (float) ay, (float) bx, (float) by });
        }
    };
    const auto rowsOf = [&] (const GlowSegment& s)
    {
        return std::pair { std::max (0, (int) std::floor (std::min (s.ay, s.by) - reach)),
                           std::min (height, (int) std::ceil (std::max (s.ay, s.by) + reach)) };
    };

    // The rows each strip needs, then those rows cleared, then every segment's distances kept
    // where they are the nearest so far.
    forEachSegment ([&] (const GlowSegment& s)
    {
        const auto [top, bottom] = rowsOf (s);
        const auto left = std::max (0, (int) std::floor (std::min (s.ax, s.bx) - reach));
        const auto right = std::min (width, (int) std::ceil (std::max (s.ax, s.bx) + reach));
        if (top >= bottom || left >= right)
            return;
        for (int k = left / stripWidth; k <= (right - 1) / stripWidth; ++k)
        {
            stripTop[(size_t) k] = std::min (stripTop[(size_t) k], top);
            stripBottom[(size_t) k] = std::max (stripBottom[(size_t) k], bottom);
        }
    });

    // Each pixel keeps the nearest point of the trace on its left and on its right (its offset
    // from that point and the squared distance): where the trace passes on both sides, as between
    // the two flanks of a narrow peak, both edges cover part of the pixel.
    const auto far = reach * reach;
    const NearestPlanes planes { nearest.data(), nearest.data() + planeSize, nearest.data() + 2 * planeSize,
                                 nearest.data() + 3 * planeSize, nearest.data() + 4 * planeSize, nearest.data() + 5 * planeSize };
    for (int k = 0; k < stripCount; ++k)
    {
        const auto left = (size_t) (k * stripWidth), right = (size_t) std::min (width, k * stripWidth + stripWidth);
        for (int y = stripTop[(size_t) k]; y < stripBottom[(size_t) k]; ++y)
        {
            // The offsets are read only where a distance is nearer than far, which writes them too.
            const auto row = (size_t) y * (size_t) width;
            std::fill (planes.leftDistance + row + left, planes.leftDistance + row + right, far);
            std::fill (planes.rightDistance + row + left, planes.rightDistance + row + right, far);
        }
    }

    forEachSegment ([&] (const GlowSegment& s)
    {
        const auto [top, bottom] = rowsOf (s);
        const auto dx = s.bx - s.ax, dy = s.by - s.ay;
        const auto inverseLength = 1.0f / (dx * dx + dy * dy);
        // A row's columns come from the part of the segment within reach of its centres: where
        // the line crosses the band's two edges, held to the segment's own span. Any rounding of
        // them moves a bound far less than the half pixel between it and the nearest centre that
        // could be in reach; the centres it takes in beyond the reach keep what they hold.
        const auto steep = std::abs (dy) > 1.0e-6f;
        const auto slope = steep ? dx / dy : 0.0f;
        const auto spanLo = std::min (s.ax, s.bx), spanHi = std::max (s.ax, s.bx);
        // floor and ceil of values well inside the int range, without the library's range checks.
        const auto floorOf = [] (float v) { const auto i = (int) v; return (float) i > v ? i - 1 : i; };
        const auto ceilOf = [] (float v) { const auto i = (int) v; return (float) i < v ? i + 1 : i; };
        for (int y = top; y < bottom; ++y)
        {
            const auto cy = (float) y + 0.5f;
            auto lo = spanLo, hi = spanHi;
            if (steep)
            {
                const auto xa = s.ax + (cy - reach - s.ay) * slope, xb = s.ax + (cy + reach - s.ay) * slope;
                lo = std::max (spanLo, std::min (xa, xb));
                hi = std::min (spanHi, std::max (xa, xb));
            }
            const auto left = std::max (0, floorOf (lo - reach)), right = std::min (width, ceilOf (hi + reach));
            keepNearerOnRow (planes, (size_t) y * (size_t) width, left, right, s.ax, cy - s.ay, dx, dy, inverseLength);
        }
    });

    // Where the area lands on whole units at a whole scale, the picture is drawn as one plain
    // untransformed image over the area, with every pixel outside the strips clear (blending a
    // clear pixel leaves the page as it was). Elsewhere the strips are filled from it as a tiled
    // image, which JUCE places at any offset but reads with a division per pixel.
    const auto wholeScale = (int) scale;
    const auto onWholeUnits = juce::exactlyEqual (scale, (float) wholeScale) && juce::exactlyEqual (devicePhase.x, 0.0f)
                           && juce::exactlyEqual (devicePhase.y, 0.0f) && x0 % wholeScale == 0 && y0 % wholeScale == 0
                           && width % wholeScale == 0 && height % wholeScale == 0;

    // Every strip's rows into the picture, and the strips as the area to fill from it.
    strips.clear();
    auto anyStrip = false;
    {
        const juce::Image::BitmapData pixels (picture, 0, 0, width, height, juce::Image::BitmapData::writeOnly);
        GlowPaint paints[maxLayers];
        paintsOf (layers, layerCount, scale, paints);
        auto narrowestEdge = paints[0].edge;
        for (int i = 1; i < layerCount; ++i)
            narrowestEdge = std::min (narrowestEdge, paints[i].edge);
        const GlowRowInputs inputs { paints, layerCount, far, narrowestEdge, ramp.data(), (int) ramp.size() - 1 };
        const auto lineOf = [&] (int y) { return reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y)); };
        for (int k = 0; k < stripCount; ++k)
        {
            const auto top = stripTop[(size_t) k], bottom = stripBottom[(size_t) k];
            const auto left = k * stripWidth, right = std::min (width, left + stripWidth);
            if (onWholeUnits)
            {
                const auto clearRows = [&] (int from, int to)
                {
                    for (int y = from; y < to; ++y)
                        std::fill (lineOf (y) + left, lineOf (y) + right, juce::PixelARGB (0, 0, 0, 0));
                };
                clearRows (0, std::min (top, height));
                clearRows (std::max (top, bottom), height);
            }
            if (top >= bottom)
                continue;
            for (int y = top; y < bottom; ++y)
                glowRow (inputs, planes, (size_t) y * (size_t) width, left, right, lineOf (y));
            anyStrip = true;
            if (! onWholeUnits)
                strips.addWithoutMerging ({ ((float) (x0 + left) - devicePhase.x) / scale, ((float) (y0 + top) - devicePhase.y) / scale,
                                            (float) (right - left) / scale, (float) (bottom - top) / scale });
        }
    }
    if (! anyStrip)
        return;

    // Device pixel for picture pixel: the picture lands on whole device pixels, so it is a plain copy.
    const juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    const auto placement = juce::AffineTransform::translation ((float) x0 - devicePhase.x, (float) y0 - devicePhase.y).scaled (1.0f / scale);
    if (onWholeUnits)
    {
        g.reduceClipRegion (x0 / wholeScale, y0 / wholeScale, width / wholeScale, height / wholeScale);
        g.setColour (juce::Colours::black); // the image's opacity
        g.drawImageTransformed (picture, placement);
        return;
    }
    g.setFillType (juce::FillType (picture, placement));
    g.fillRectList (strips);
}
} // namespace kelo::ui
