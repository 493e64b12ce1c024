#include "ui/kelo/ColumnTrace.h"

#include "ui/kelo/ColumnCover.h"
#include "ui/kelo/SegmentClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kelo::ui
{
namespace
{
constexpr int stripWidth = 8; // columns filled as one rectangle
} // namespace

void ColumnTrace::ensureScratch (int columns, int rows)
{
    const auto samples = (size_t) columns * (size_t) samplesPerColumn;
    if (samples > top.capacity())
        ++growths;
    top.resize (std::max (top.size(), samples));
    bottom.resize (top.size());

    if (! picture.isValid() || picture.getWidth() < columns || picture.getHeight() < rows)
    {
        ++growths;
        picture = juce::Image (juce::Image::ARGB, std::max (columns, picture.isValid() ? picture.getWidth() : 0),
                               std::max (rows, picture.isValid() ? picture.getHeight() : 0), false, juce::SoftwareImageType());
    }
}

float ColumnTrace::workingReach (const Layer* layers, int layerCount)
{
    auto widest = 0.0f;
    for (int i = 0; i < layerCount; ++i)
        widest = std::max (widest, layers[i].width);
    // The device reach over the scale, with the rounding of the area's bounds to whole pixels.
    return widest * miterReach + 2.0f + 1.0f;
}

void ColumnTrace::draw (juce::Graphics& g, const juce::Point<float>* points, int count, const Layer* layers, int layerCount,
                        juce::Point<float> devicePhase)
{
    if (points == nullptr || count < 2 || layers == nullptr || layerCount < 1)
        return;

    const auto finiteAt = [&] (int i) { return i >= 0 && i < count && std::isfinite (points[i].x) && std::isfinite (points[i].y); };
    auto& context = g.getInternalContext();
    if (context.isVectorDevice())
    {
        GlowTrace::strokeWithJuce (g, points, count, layers, layerCount, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        return;
    }

    const auto scale = context.getPhysicalPixelScaleFactor();
    if (! (scale > 0.0f) || ! std::isfinite (scale))
        return;
    auto widest = 0.0f;
    for (int i = 0; i < layerCount; ++i)
        widest = std::max (widest, layers[i].width);
    // A miter reaches at most three widths beyond the line's end.
    const auto reach = widest * miterReach * scale + 1.0f;
    if (! (reach > 1.0f) || ! std::isfinite (reach))
        return;

    // The device pixels the clip allows (pixel centres at +0.5), and the trace's within them.
    const auto clip = g.getClipBounds().toDouble();
    if (clip.isEmpty())
        return;
    const auto toDevice = [&] (double v, float phase) { return v * (double) scale + (double) phase; };
    const auto clipX0 = (int) std::floor (toDevice (clip.getX(), devicePhase.x)), clipY0 = (int) std::floor (toDevice (clip.getY(), devicePhase.y));
    const auto clipX1 = (int) std::ceil (toDevice (clip.getRight(), devicePhase.x)), clipY1 = (int) std::ceil (toDevice (clip.getBottom(), devicePhase.y));

    // The points' bounds, held to just outside the clip.
    const auto yLimit = (double) reach + 4.0;
    const auto deviceY = [&] (float v) { return juce::jlimit ((double) clipY0 - yLimit, (double) clipY1 + yLimit, toDevice (v, devicePhase.y)); };
    auto minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest(), minY = minX, maxY = maxX;
    for (int i = 0; i < count; ++i)
    {
        if (! finiteAt (i))
            continue;
        minX = std::min (minX, (double) points[i].x);
        maxX = std::max (maxX, (double) points[i].x);
        minY = std::min (minY, deviceY (points[i].y));
        maxY = std::max (maxY, deviceY (points[i].y));
    }
    if (minX > maxX)
        return;

    const auto inClip = [] (double v, int lo, int hi) { return juce::jlimit ((double) lo, (double) hi, v); };
    const auto left = (int) std::floor (inClip (toDevice (minX, devicePhase.x) - reach, clipX0, clipX1));
    const auto right = (int) std::ceil (inClip (toDevice (maxX, devicePhase.x) + reach, clipX0, clipX1));
    const auto upper = (int) std::floor (inClip (minY - reach, clipY0, clipY1));
    const auto lower = (int) std::ceil (inClip (maxY + reach, clipY0, clipY1));
    const auto columns = right - left, rows = lower - upper;
    if (columns <= 0 || rows <= 0)
        return;
    ensureScratch (columns, rows);

    // Point i in the area's device pixels, and the box beyond which nothing drawn reaches the area.
    const auto devicePoint = [&] (int i) -> juce::Point<double>
    {
        return { toDevice (points[i].x, devicePhase.x) - left, toDevice (points[i].y, devicePhase.y) - upper };
    };
    const auto margin = (double) reach + 4.0;
    const auto inMargin = [&] (juce::Point<double> p)
    {
        return p.x >= -margin && p.y >= -margin && p.x <= (double) columns + margin && p.y <= (double) rows + margin;
    };
    const auto inverseScale = 1.0f / scale;
    const auto unitPixels = juce::exactlyEqual (scale, 1.0f) && juce::exactlyEqual (devicePhase.x, 0.0f) && juce::exactlyEqual (devicePhase.y, 0.0f);
    const auto samples = columns * samplesPerColumn;

    for (int layer = 0; layer < layerCount; ++layer)
    {
        const auto w = layers[layer].width * 0.5f * scale;
        if (! (w > 0.0f))
            continue;
        std::fill (top.begin(), top.begin() + samples, std::numeric_limits<float>::max());
        std::fill (bottom.begin(), bottom.begin() + samples, std::numeric_limits<float>::lowest());

        // The vertical lines through the samples between x = a and x = b.
        const auto eachSample = [&] (float a, float b, auto&& use)
        {
            constexpr auto n = (float) samplesPerColumn;
            const auto first = std::max (0, (int) std::ceil (a * n - 0.5f)), last = std::min (samples - 1, (int) std::floor (b * n - 0.5f));
            for (int k = first; k <= last; ++k)
                use (k, ((float) k + 0.5f) / n);
        };
        const auto extend = [&] (int k, float lo, float hi)
        {
            top[(size_t) k] = std::min (top[(size_t) k], lo);
            bottom[(size_t) k] = std::max (bottom[(size_t) k], hi);
        };
        // A convex polygon met by each line: one interval.
        const auto addConvex = [&] (const juce::Point<float>* corners, int n)
        {
            auto a = corners[0].x, b = corners[0].x;
            for (int i = 1; i < n; ++i)
                a = std::min (a, corners[i].x), b = std::max (b, corners[i].x);
            eachSample (a, b, [&] (int k, float x)
            {
                auto lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
                for (int i = 0; i < n; ++i)
                {
                    const auto& p = corners[i];
                    const auto& q = corners[(i + 1) % n];
                    if ((p.x - x) * (q.x - x) > 0.0f)
                        continue;
                    const auto upright = juce::exactlyEqual (p.x, q.x);
                    const auto y = upright ? p.y : p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y);
                    lo = std::min ({ lo, y, upright ? q.y : y });
                    hi = std::max ({ hi, y, upright ? q.y : y });
                }
                if (lo < hi)
                    extend (k, lo, hi);
            });
        };

        for (int i = 1; i < count; ++i)
        {
            if (! finiteAt (i - 1) || ! finiteAt (i))
                continue;
            const auto a = devicePoint (i - 1), b = devicePoint (i);
            const auto d = b - a;
            const auto length = std::sqrt (d.x * d.x + d.y * d.y);
            if (! (length > 0.0) || ! std::isfinite (length))
                continue;
            const juce::Point<double> u { d.x / length, d.y / length };

            // The segment's band, its width across and cut square at both ends, with the segment cut
            // to the margin first: points far outside stay out of float's reach.
            auto ca = a, cb = b;
            if (clipSegmentToBox (ca.x, ca.y, cb.x, cb.y, -margin, -margin, (double) columns + margin, (double) rows + margin))
            {
                const juce::Point<float> from = ca.toFloat(), to = cb.toFloat(), normal { (float) -u.y * w, (float) u.x * w };
                const juce::Point<float> band[] { from + normal, to + normal, to - normal, from - normal };
                addConvex (band, 4);
            }

            // The joint with the next segment, on the outside of the bend: mitered, unless the
            // miter would reach more than three widths beyond the band, then cut straight.
            if (! finiteAt (i + 1) || ! inMargin (b))
                continue;
            const auto e = devicePoint (i + 1) - b;
            const auto nextLength = std::sqrt (e.x * e.x + e.y * e.y);
            if (! (nextLength > 0.0) || ! std::isfinite (nextLength))
                continue;
            const juce::Point<double> v { e.x / nextLength, e.y / nextLength };
            const auto turn = u.x * v.y - u.y * v.x;
            if (juce::exactlyEqual (turn, 0.0))
                continue;
            const auto outside = turn > 0.0 ? -1.0 : 1.0;
            const auto corner = b.toFloat();
            const juce::Point<float> c1 = (b + juce::Point<double> { -u.y, u.x } * (outside * w)).toFloat();
            const juce::Point<float> c2 = (b + juce::Point<double> { -v.y, v.x } * (outside * w)).toFloat();
            const auto beyond = (double) w * std::abs (turn) / (1.0 + u.x * v.x + u.y * v.y);
            if (beyond > 0.0 && beyond < 6.0 * w)
            {
                const juce::Point<float> kite[] { corner, c1, c1 + (u * beyond).toFloat(), c2 };
                addConvex (kite, 4);
            }
            else
            {
                const juce::Point<float> bevel[] { corner, c1, c2 };
                addConvex (bevel, 3);
            }
        }

        // Each column's run: its pixels covered by the share of the column's sample lines that
        // cross them. The runs go into the picture a strip of columns at a time, clear above and
        // below each run down to the strip's reach, and the strips are the area to fill from it:
        // few rectangles keep the fill cheap.
        runs.clear();
        const auto colour = layers[layer].colour.getPixelARGB();
        {
            const juce::Image::BitmapData pixels (picture, 0, 0, columns, rows, juce::Image::BitmapData::writeOnly);
            if (unitPixels)
                for (int j = 0; j < rows; ++j)
                    std::memset (pixels.getLinePointer (j), 0, (size_t) columns * (size_t) pixels.pixelStride);
            const auto runOf = [&] (int col)
            {
                const auto* lo = top.data() + col * samplesPerColumn;
                const auto* hi = bottom.data() + col * samplesPerColumn;
                auto runTop = (float) rows, runBottom = 0.0f;
                for (int s = 0; s < samplesPerColumn; ++s)
                    if (lo[s] < hi[s])
                        runTop = std::min (runTop, std::max (lo[s], 0.0f)), runBottom = std::max (runBottom, std::min (hi[s], (float) rows));
                return runTop < runBottom ? std::pair { (int) std::floor (runTop), (int) std::ceil (runBottom) } : std::pair { 0, 0 };
            };
            for (int stripLeft = 0; stripLeft < columns; stripLeft += stripWidth)
            {
                const auto stripRight = std::min (columns, stripLeft + stripWidth);
                int runFirst[stripWidth], runEnd[stripWidth];
                auto stripTop = rows, stripBottom = 0;
                for (int col = stripLeft; col < stripRight; ++col)
                {
                    const auto [first, end] = runOf (col);
                    runFirst[col - stripLeft] = first;
                    runEnd[col - stripLeft] = end;
                    if (first < end)
                        stripTop = std::min (stripTop, first), stripBottom = std::max (stripBottom, end);
                }
                if (stripTop >= stripBottom)
                    continue;

                ColumnCover::fill (top.data(), bottom.data(), runFirst, runEnd, stripLeft, stripRight, stripTop, stripBottom, colour, pixels);
                runs.addWithoutMerging ({ ((float) (left + stripLeft) - devicePhase.x) * inverseScale, ((float) (upper + stripTop) - devicePhase.y) * inverseScale,
                                          (float) (stripRight - stripLeft) * inverseScale, (float) (stripBottom - stripTop) * inverseScale });
            }
        }
        if (runs.isEmpty())
            continue;

        const juce::Graphics::ScopedSaveState saved (g);
        if (unitPixels)
        {
            // User pixels are device pixels: the whole picture is blended, cleared outside the runs
            // so that only they change anything, with the same blend per pixel as the tiled fill
            // below but without its wrap on every pixel or the runs' edge table.
            if (g.reduceClipRegion (juce::Rectangle<int> (left, upper, columns, rows)))
            {
                g.setOpacity (1.0f);
                g.drawImageAt (picture, left, upper);
            }
            continue;
        }

        // Device pixel for picture pixel: the fill lands on whole device pixels, so it is a plain copy.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.setFillType (juce::FillType (picture, juce::AffineTransform::translation ((float) left - devicePhase.x, (float) upper - devicePhase.y)
                                                    .scaled (inverseScale)));
        g.fillRectList (runs);
    }
}
} // namespace kelo::ui
