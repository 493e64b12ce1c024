// A glow trace drawn in one pass over its pixels draws what stroking the same path once per width
// draws (round joints and ends, the widths composited in order), up to the anti-aliasing of the
// strokes' edges, at whole and fractional scales and from an origin between device pixels; odd
// traces, even beyond the int range, draw nothing or stay inside any clip; same-sized paints reuse
// its buffers.
#include "ui/kelo/GlowTrace.h"
#include "ui/kelo/GlowRow.h"
#include "ui/kelo/NearestOnRow.h"
#include "ui/kelo/SegmentClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace
{
using kelo::ui::GlowTrace;

constexpr int plotWidth = 180, plotHeight = 72;
const juce::Colour backdrop { 0xff0b1620 };

const GlowTrace::Layer scopeGlow[] { { 4.8f, juce::Colour (0x2e66dfff) }, { 2.6f, juce::Colour (0x5766dfff) }, { 1.55f, juce::Colour (0xfa66dfff) } };
const GlowTrace::Layer secondTrace[] { { 3.2f, juce::Colour (0x1fffffff) }, { 1.15f, juce::Colour (0xd1f5fbff) } };

// A trace of count points across the plot, value v at y = 36 - 30 v.
std::vector<juce::Point<float>> traceOf (int count, const std::function<float (int)>& value)
{
    std::vector<juce::Point<float>> points ((size_t) count);
    for (int i = 0; i < count; ++i)
        points[(size_t) i] = { 6.0f + 168.0f * (float) i / (float) std::max (1, count - 1), 36.0f - 30.0f * value (i) };
    return points;
}

// The device image of the plot at a scale, its user origin `offset` units from the image's corner.
template <typename Draw>
juce::Image drawn (float scale, float offset, Draw&& draw)
{
    const auto size = [&] (int units) { return (int) std::ceil (((float) units + offset) * scale); };
    juce::Image image (juce::Image::ARGB, size (plotWidth), size (plotHeight), true);
    juce::Graphics g (image);
    g.fillAll (backdrop);
    g.addTransform (juce::AffineTransform::translation (offset, offset).scaled (scale));
    draw (g);
    return image;
}

void strokedOneByOne (juce::Graphics& g, const std::vector<juce::Point<float>>& points, const GlowTrace::Layer* layers, int count)
{
    if (points.empty())
        return;
    juce::Path path;
    path.startNewSubPath (points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (points[i]);
    for (int i = 0; i < count; ++i)
    {
        g.setColour (layers[i].colour);
        g.strokePath (path, juce::PathStrokeType (layers[i].width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

float distanceToTrace (juce::Point<float> p, const std::vector<juce::Point<float>>& points)
{
    auto best = std::numeric_limits<float>::max();
    for (size_t i = 1; i < points.size(); ++i)
    {
        const juce::Line<float> segment { points[i - 1], points[i] };
        juce::Point<float> nearest;
        best = std::min (best, segment.getDistanceFromPoint (p, nearest));
    }
    return best;
}

struct Difference
{
    int atEdges = 0, elsewhere = 0;
    double mean = 0.0;
};

// The largest channel difference at pixels whose centre lies within a device pixel of some
// width's edge, the largest elsewhere, and the mean over every channel of every pixel.
Difference compare (const juce::Image& a, const juce::Image& b, const std::vector<juce::Point<float>>& points,
                    const GlowTrace::Layer* layers, int layerCount, float scale, float offset)
{
    Difference d;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    long total = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = da.getPixelColour (x, y), cb = db.getPixelColour (x, y);
            const auto most = std::max ({ std::abs (ca.getRed() - cb.getRed()), std::abs (ca.getGreen() - cb.getGreen()),
                                          std::abs (ca.getBlue() - cb.getBlue()), std::abs (ca.getAlpha() - cb.getAlpha()) });
            total += std::abs (ca.getRed() - cb.getRed()) + std::abs (ca.getGreen() - cb.getGreen()) + std::abs (ca.getBlue() - cb.getBlue());
            const auto centre = juce::Point<float> (((float) x + 0.5f) / scale - offset, ((float) y + 0.5f) / scale - offset);
            const auto distance = distanceToTrace (centre, points) * scale;
            auto edge = false;
            for (int i = 0; i < layerCount; ++i)
                edge = edge || std::abs (distance - layers[i].width * 0.5f * scale) < 1.0f;
            (edge ? d.atEdges : d.elsewhere) = std::max (edge ? d.atEdges : d.elsewhere, most);
        }
    d.mean = (double) total / (3.0 * (double) a.getWidth() * (double) a.getHeight());
    return d;
}
// The nearest point of one segment kept one pixel at a time, each field where the glow's planes
// keep it.
void keepNearerOneByOne (std::vector<float> (&planes)[6], size_t row, int left, int right, float ax, float py, float dx, float dy,
                         float inverseLength)
{
    for (int x = left; x < right; ++x)
    {
        const auto i = row + (size_t) x;
        const auto px = (float) x + 0.5f - ax;
        const auto t = juce::jlimit (0.0f, 1.0f, (px * dx + py * dy) * inverseLength);
        const auto ex = px - t * dx, ey = py - t * dy;
        const auto d2 = ex * ex + ey * ey;
        if (ex >= 0.0f)
        {
            if (d2 < planes[0][i])
                planes[0][i] = d2, planes[1][i] = ex, planes[2][i] = ey;
        }
        else if (d2 < planes[3][i])
        {
            planes[3][i] = d2, planes[4][i] = ex, planes[5][i] = ey;
        }
    }
}

// A picture pixel of the glow made one at a time from the nearest points on its two sides.
juce::PixelARGB glowPixelOneByOne (const kelo::ui::GlowRowInputs& in, const float (&near)[6])
{
    const auto [dLeft, lx, ly, dRight, rx, ry] = near;
    const auto d2 = std::min (dLeft, dRight);
    if (d2 >= in.far)
        return juce::PixelARGB (0, 0, 0, 0);
    if (dLeft < in.far && dRight < in.far && lx * rx + ly * ry < -0.5f * std::sqrt (dLeft * dRight))
    {
        const auto dl = std::sqrt (dLeft), dr = std::sqrt (dRight);
        if (std::min (dl, dr) > in.narrowestEdge - 1.0f)
        {
            float a = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
            for (int i = 0; i < in.layerCount; ++i)
            {
                const auto& p = in.paints[i];
                const auto alpha = p.alpha * std::min (1.0f, juce::jlimit (0.0f, 1.0f, p.edge - dl) + juce::jlimit (0.0f, 1.0f, p.edge - dr));
                a = alpha + a * (1.0f - alpha);
                r = p.red * alpha + r * (1.0f - alpha);
                g = p.green * alpha + g * (1.0f - alpha);
                b = p.blue * alpha + b * (1.0f - alpha);
            }
            const auto level = [a] (float v) { return (juce::uint8) (int) (std::min (v, a) * 255.0f + 0.5f); };
            return juce::PixelARGB (level (a), level (r), level (g), level (b));
        }
    }
    return in.ramp[(size_t) std::min (in.lastRampIndex, (int) (std::sqrt (d2) * 256.0f))];
}

} // namespace

TEST (GlowTrace, DrawsWhatStrokingEachWidthDrawsUpToTheEdgesAntiAliasing)
{
    juce::Random random (11);
    const struct
    {
        const char* name;
        std::function<float (int)> value;
        int count;
    } traces[] {
        { "quiet noise", [&] (int) { return 0.03f * (random.nextFloat() * 2.0f - 1.0f); }, 256 },
        { "loud noise", [&] (int) { return random.nextFloat() * 2.0f - 1.0f; }, 256 },
        { "sine", [] (int i) { return 0.8f * std::sin ((float) i * 0.11f); }, 256 },
        { "flat line", [] (int) { return 0.0f; }, 256 },
        { "leaving the plot", [] (int i) { return 2.6f * std::sin ((float) i * 0.05f); }, 200 },
        { "clipped", [] (int i) { return juce::jlimit (-1.1f, 1.1f, 3.0f * std::sin ((float) i * 0.07f)); }, 256 },
        { "few points", [&] (int) { return random.nextFloat() * 2.0f - 1.0f; }, 9 },
    };
    const struct
    {
        float scale, offset;
    } placements[] { { 1.0f, 0.0f }, { 1.5f, 0.0f }, { 2.0f, 0.0f }, { 1.5f, 1.0f }, { 1.0f, 3.0f }, { 1.25f, 1.0f } };

    for (const auto& t : traces)
    {
        const auto points = traceOf (t.count, t.value);
        for (const auto& p : placements)
            for (const auto& [layers, layerCount] : { std::pair { scopeGlow, 3 }, std::pair { secondTrace, 2 } })
            {
                GlowTrace glow;
                const auto phase = juce::Point<float> (p.offset * p.scale - std::floor (p.offset * p.scale),
                                                       p.offset * p.scale - std::floor (p.offset * p.scale));
                const auto ours = drawn (p.scale, p.offset, [&] (juce::Graphics& g) { glow.draw (g, points.data(), (int) points.size(), layers, layerCount, phase); });
                const auto stroked = drawn (p.scale, p.offset, [&] (juce::Graphics& g) { strokedOneByOne (g, points, layers, layerCount); });
                const auto d = compare (ours, stroked, points, layers, layerCount, p.scale, p.offset);
                const auto where = juce::String (t.name) + " at " + juce::String (p.scale) + " from " + juce::String (p.offset) + ", " + juce::String (layerCount) + " widths";
                // Smooth traces stay within 32 levels at the edges and 2 elsewhere; dense zigzags,
                // whose strokes overlap within a pixel, within 56 and 12.
                const auto dense = juce::String (t.name).contains ("noise");
                EXPECT_LE (d.atEdges, dense ? 56 : 32) << where;
                EXPECT_LE (d.elsewhere, dense ? 12 : 2) << where;
                EXPECT_LT (d.mean, dense ? 1.25 : 1.0) << where;
            }
    }
}

TEST (GlowTrace, OddTracesDrawNothingOrStayInsideTheClip)
{
    const auto flat = traceOf (64, [] (int) { return 0.0f; });
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        std::vector<juce::Point<float>> points;
        bool drawsSomething;
    } cases[] {
        { "no points", {}, false },
        { "one point", { { 50.0f, 30.0f } }, false },
        { "two points", { { 50.0f, 30.0f }, { 90.0f, 40.0f } }, true },
        { "all points equal", std::vector<juce::Point<float>> (20, { 70.0f, 20.0f }), false },
        { "far outside", { { -5000.0f, -900.0f }, { 9000.0f, -800.0f }, { 9000.0f, 4000.0f } }, false },
        { "huge values", { { 40.0f, 30.0f }, { 60.0f, 1.0e30f }, { 80.0f, -1.0e30f }, { 100.0f, 30.0f } }, true },
        { "a NaN between", { { 10.0f, 30.0f }, { 40.0f, 30.0f }, { nan, 3.0f }, { 80.0f, 50.0f }, { 120.0f, 50.0f } }, true },
        { "a flat line", flat, true },
    };

    for (const auto scale : { 1.0f, 1.5f, 2.0f })
        for (const auto& c : cases)
        {
            GlowTrace glow;
            const auto image = drawn (scale, 0.0f, [&] (juce::Graphics& g)
            {
                // Drawn twice: into an empty clip, then clipped to the left half.
                {
                    const juce::Graphics::ScopedSaveState saved (g);
                    g.reduceClipRegion (juce::Rectangle<int>());
                    glow.draw (g, c.points.data(), (int) c.points.size(), scopeGlow, 3);
                }
                g.reduceClipRegion (0, 0, plotWidth / 2, plotHeight);
                glow.draw (g, c.points.data(), (int) c.points.size(), scopeGlow, 3);
            });
            auto inside = false, outside = false;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (image.getPixelAt (x, y) != backdrop)
                        ((float) x < (float) plotWidth / 2.0f * scale ? inside : outside) = true;
            EXPECT_EQ (inside, c.drawsSomething) << c.name << " at " << scale;
            EXPECT_FALSE (outside) << c.name << " at " << scale;
        }

    // The huge values draw the same as the same directions cut short just outside the plot.
    const std::vector<juce::Point<float>> huge { { 40.0f, 30.0f }, { 60.0f, 1.0e30f }, { 80.0f, -1.0e30f }, { 100.0f, 30.0f } };
    const std::vector<juce::Point<float>> cut { { 40.0f, 30.0f }, { 60.0f, 1.0e4f }, { 80.0f, -1.0e4f }, { 100.0f, 30.0f } };
    GlowTrace glow;
    const auto a = drawn (1.0f, 0.0f, [&] (juce::Graphics& g) { glow.draw (g, huge.data(), 4, scopeGlow, 3); });
    const auto b = drawn (1.0f, 0.0f, [&] (juce::Graphics& g) { glow.draw (g, cut.data(), 4, scopeGlow, 3); });
    EXPECT_LE (compare (a, b, cut, scopeGlow, 3, 1.0f, 0.0f).elsewhere, 2);
}

TEST (GlowTrace, SameSizedPaintsReuseTheScratchBuffers)
{
    juce::Random random (3);
    GlowTrace glow;
    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto loud = traceOf (256, [&] (int) { return random.nextFloat() * 2.0f - 1.0f; });
        const auto quiet = traceOf (256, [&] (int) { return 0.1f * random.nextFloat(); });
        drawn (scale, 0.0f, [&] (juce::Graphics& g) { glow.draw (g, loud.data(), 256, scopeGlow, 3); });
        const auto grown = glow.scratchGrowths();
        EXPECT_GT (grown, 0);
        for (const auto* points : { &loud, &quiet, &loud })
        {
            drawn (scale, 0.0f, [&] (juce::Graphics& g) { glow.draw (g, points->data(), 256, scopeGlow, 3); });
            EXPECT_EQ (glow.scratchGrowths(), grown) << scale;
        }
    }
}

TEST (GlowTrace, TracesBeyondTheIntegerRangeStayInsideAnyClip)
{
    // Points whose device positions lie beyond the int range, drawn into clips that do not start at
    // the origin (as a repaint of part of a display), at whole and fractional scales and origins:
    // nothing outside the clip, and nothing at all while every point is off to one side.
    constexpr auto big = 1.0e30f, top = std::numeric_limits<float>::max(), inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* name;
        std::vector<juce::Point<float>> points;
        bool mayDraw;
    } cases[] {
        { "all far above", { { 20.0f, -big }, { 90.0f, -big }, { 160.0f, -big } }, false },
        { "all far below", { { 20.0f, big }, { 90.0f, big }, { 160.0f, big } }, false },
        { "all far left", { { -big, 10.0f }, { -big, 40.0f }, { -big, 70.0f } }, false },
        { "all far right", { { big, 10.0f }, { big, 40.0f }, { big, 70.0f } }, false },
        { "the largest floats", { { -top, -top }, { top, -top }, { top, top } }, false },
        { "just past the int range", { { 20.0f, -3.0e9f }, { 90.0f, -4.0e9f }, { 160.0f, -3.0e9f } }, false },
        { "across between huge points", { { -big, -big }, { big, big } }, true },
        { "huge spikes and infinities", { { 40.0f, 30.0f }, { 60.0f, big }, { 80.0f, -inf }, { 100.0f, 30.0f }, { 120.0f, 40.0f } }, true },
    };
    const std::vector<juce::Rectangle<int>> clips[] {
        { { 0, 0, plotWidth, plotHeight } }, { { 50, 40, 100, 20 } }, { { 7, 5, 30, 20 }, { 120, 30, 40, 30 } }, { { 179, 71, 1, 1 } },
    };

    for (const auto scale : { 1.0f, 1.25f, 1.5f, 2.0f, 3.0f })
        for (const auto offset : { 0.0f, 0.5f })
            for (const auto& clip : clips)
                for (const auto& c : cases)
                {
                    const auto device = offset * scale - std::floor (offset * scale);
                    const auto image = drawn (scale, offset, [&] (juce::Graphics& g)
                    {
                        juce::RectangleList<int> region;
                        for (const auto& r : clip)
                            region.addWithoutMerging (r);
                        g.reduceClipRegion (region);
                        GlowTrace glow;
                        EXPECT_NO_THROW (glow.draw (g, c.points.data(), (int) c.points.size(), scopeGlow, 3, { device, device }));
                    });
                    auto inside = false, outside = false;
                    for (int y = 0; y < image.getHeight(); ++y)
                        for (int x = 0; x < image.getWidth(); ++x)
                            if (image.getPixelAt (x, y) != backdrop)
                            {
                                const juce::Rectangle<float> pixel ((float) x, (float) y, 1.0f, 1.0f);
                                const auto inClip = std::any_of (clip.begin(), clip.end(), [&] (const juce::Rectangle<int>& r)
                                                                 { return (r.toFloat() + juce::Point<float> (offset, offset)).transformedBy (juce::AffineTransform::scale (scale)).intersects (pixel); });
                                (inClip ? inside : outside) = true;
                            }
                    const auto where = juce::String (c.name) + " at " + juce::String (scale) + " from " + juce::String (offset) + " in " + clip.front().toString();
                    EXPECT_FALSE (outside) << where;
                    EXPECT_TRUE (c.mayDraw || ! inside) << where;
                }
}

TEST (GlowTrace, NearestPointsOfARowAreKeptBitForBitAsOnePixelAtATime)
{
    // Rows of 37 pixels, kept values from earlier segments (some far, some near, some on the very
    // distances the next segment gives), then segments of every kind over spans of every length
    // and start: steep, flat, upright through pixel centres (offsets of exactly 0), of no length
    // (a NaN along the way), and level with a row from above and below (equal distances).
    constexpr int width = 37, rows = 3;
    constexpr size_t size = (size_t) width * rows + 3;
    juce::Random random (29);
    const auto segmentOf = [&] (int kind, float& ax, float& py, float& dx, float& dy)
    {
        ax = random.nextFloat() * 40.0f - 2.0f;
        py = random.nextFloat() * 8.0f - 4.0f;
        dx = random.nextFloat() * 6.0f - 3.0f;
        dy = random.nextFloat() * 6.0f - 3.0f;
        if (kind == 1)
            dx = 0.0f, ax = (float) random.nextInt (width) + 0.5f;
        else if (kind == 2)
            dx = 0.0f, dy = 0.0f;
        else if (kind == 3)
            dy = 0.0f, py = (random.nextBool() ? 1.0f : -1.0f);
        else if (kind == 4)
            dx *= 1.0e-3f, dy *= 40.0f;
    };

    for (int round = 0; round < 400; ++round)
    {
        std::vector<float> expected[6], ours[6];
        for (int p = 0; p < 6; ++p)
        {
            expected[p].resize (size);
            for (auto& v : expected[p])
                v = p % 3 == 0 ? (random.nextBool() ? 9.0f : random.nextFloat() * 4.0f) : random.nextFloat() * 2.0f - 1.0f;
            ours[p] = expected[p];
        }
        const kelo::ui::NearestPlanes planes { ours[0].data(), ours[1].data(), ours[2].data(), ours[3].data(), ours[4].data(), ours[5].data() };

        for (int segment = 0; segment < 6; ++segment)
        {
            float ax, py, dx, dy;
            segmentOf (random.nextInt (5), ax, py, dx, dy);
            const auto inverseLength = 1.0f / (dx * dx + dy * dy);
            const auto row = (size_t) random.nextInt (rows) * (size_t) width;
            const auto left = random.nextInt (width), right = std::min (width, left + random.nextInt (12));
            keepNearerOneByOne (expected, row, left, right, ax, py, dx, dy, inverseLength);
            kelo::ui::keepNearerOnRow (planes, row, left, right, ax, py, dx, dy, inverseLength);
            // The same segment from the other side of the row: the distances it gives are kept already.
            if (juce::exactlyEqual (dy, 0.0f) && ! juce::exactlyEqual (dx, 0.0f))
            {
                keepNearerOneByOne (expected, row, left, right, ax, -py, dx, dy, inverseLength);
                kelo::ui::keepNearerOnRow (planes, row, left, right, ax, -py, dx, dy, inverseLength);
            }
        }
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ (std::memcmp (expected[p].data(), ours[p].data(), size * sizeof (float)), 0) << "plane " << p << " in round " << round;
    }
}

TEST (GlowTrace, PictureRowsAreMadeBitForBitAsOnePixelAtATime)
{
    // Rows of every length from every start (the four-pixel steps and what is left after them),
    // with pixels beyond the reach on one side, both or neither, alone or in runs; exactly at it;
    // on the line; with the trace on both sides facing each other or not, the nearer side inside
    // or outside every width's full cover; for the scope's layer sets, one layer and eight.
    const GlowTrace::Layer one[] { { 2.0f, juce::Colour (0x80ff8040) } };
    GlowTrace::Layer eight[8];
    for (int i = 0; i < 8; ++i)
        eight[i] = { 0.5f + 1.1f * (float) i, juce::Colour ((juce::uint32) (0x10204080u * (juce::uint32) (i + 1)) | 0x20000000u) };
    const struct
    {
        const char* name;
        const GlowTrace::Layer* layers;
        int count;
        float scale;
    } layerSets[] { { "scope glow", scopeGlow, 3, 1.0f }, { "second trace", secondTrace, 2, 1.5f }, { "one layer", one, 1, 2.0f }, { "eight layers", eight, 8, 1.0f } };

    constexpr int width = 23;
    juce::Random random (52);
    for (const auto& set : layerSets)
    {
        kelo::ui::GlowPaint paints[8];
        auto widest = 0.0f, narrowest = std::numeric_limits<float>::max();
        for (int i = 0; i < set.count; ++i)
        {
            const auto& c = set.layers[i].colour;
            paints[i] = { c.getFloatAlpha(), c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), set.layers[i].width * 0.5f * set.scale + 0.5f };
            widest = std::max (widest, paints[i].edge);
            narrowest = std::min (narrowest, paints[i].edge);
        }
        std::vector<juce::PixelARGB> ramp ((size_t) std::ceil (widest * 256.0f) + 2);
        for (auto& pixel : ramp)
            pixel = juce::PixelARGB ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                     (juce::uint8) random.nextInt (256));
        const kelo::ui::GlowRowInputs inputs { paints, set.count, widest * widest, narrowest, ramp.data(), (int) ramp.size() - 1 };

        // A side's nearest point: its offset and squared distance, or beyond the reach.
        const auto side = [&] (float* near, bool onLeft)
        {
            const auto kind = random.nextInt (6);
            const auto distance = kind == 0 ? widest * (random.nextBool() ? 1.0f : 3.0f)
                                : kind == 1 ? 0.0f
                                : kind == 2 ? narrowest - 1.0f + (random.nextFloat() - 0.5f) * 1.0e-5f
                                            : random.nextFloat() * widest;
            const auto angle = random.nextFloat() * juce::MathConstants<float>::pi - juce::MathConstants<float>::halfPi;
            near[1] = (onLeft ? 1.0f : -1.0f) * std::abs (distance * std::cos (angle));
            near[2] = distance * std::sin (angle);
            near[0] = kind == 0 ? distance * distance : near[1] * near[1] + near[2] * near[2];
        };

        for (int round = 0; round < 300; ++round)
        {
            std::vector<float> planes[6];
            for (auto& plane : planes)
                plane.assign ((size_t) width + 3, 0.0f);
            // In some rows a run of pixels beyond the reach on both sides, four-pixel steps of them whole.
            const auto clearFrom = random.nextInt (width);
            const auto clearTo = round % 3 == 0 ? clearFrom + random.nextInt (width - clearFrom + 1) : clearFrom;
            for (int x = 0; x < width; ++x)
            {
                float left[3], right[3];
                side (left, true);
                side (right, false);
                if (random.nextInt (3) == 0) // facing straight across: the narrow peak's case
                    right[1] = -left[1], right[2] = -left[2], right[0] = left[0];
                if (x >= clearFrom && x < clearTo)
                    left[0] = inputs.far * (random.nextBool() ? 1.0f : 9.0f), right[0] = inputs.far * (random.nextBool() ? 1.0f : 4.0f);
                for (int k = 0; k < 3; ++k)
                    planes[k][(size_t) x] = left[k], planes[3 + k][(size_t) x] = right[k];
            }
            const kelo::ui::NearestPlanes nearest { planes[0].data(), planes[1].data(), planes[2].data(), planes[3].data(), planes[4].data(), planes[5].data() };

            const auto start = random.nextInt (width), end = start + random.nextInt (width - start + 1);
            std::vector<juce::PixelARGB> ours ((size_t) width + 4, juce::PixelARGB (0x5a, 0x5a, 0x5a, 0x5a)), expected (ours);
            kelo::ui::glowRow (inputs, nearest, 0, start, end, ours.data());
            for (int x = start; x < end; ++x)
            {
                float near[6];
                for (int k = 0; k < 6; ++k)
                    near[k] = planes[k][(size_t) x];
                expected[(size_t) x] = glowPixelOneByOne (inputs, near);
            }
            for (size_t x = 0; x < ours.size(); ++x)
                ASSERT_EQ (ours[x].getNativeARGB(), expected[x].getNativeARGB()) << set.name << ", pixel " << x << " of [" << start << ", " << end << ") in round " << round;
        }
    }
}

namespace
{
// A page of random pixels (premultiplied where it has alpha, some clear, some opaque).
juce::Image randomPage (juce::Image::PixelFormat format, int width, int height, juce::Random& random)
{
    juce::Image page (format, width, height, false);
    const juce::Image::BitmapData pixels (page, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto kind = random.nextInt (4);
            const auto a = kind == 0 ? 0 : (kind == 1 ? 255 : random.nextInt (256));
            const auto level = [&] { return (juce::uint8) random.nextInt (a + 1); };
            const juce::PixelARGB pixel ((juce::uint8) a, level(), level(), level());
            if (format == juce::Image::ARGB)
                *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y)) = pixel;
            else
                reinterpret_cast<juce::PixelRGB*> (pixels.getPixelPointer (x, y))->set (pixel);
        }
    return page;
}

// The page with every pixel of the glow (drawn on a clear page) blended over it, one at a time.
juce::Image blendedOneByOne (const juce::Image& page, const juce::Image& glow)
{
    auto result = page.createCopy();
    const juce::Image::BitmapData out (result, juce::Image::BitmapData::readWrite), in (glow, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < page.getHeight(); ++y)
        for (int x = 0; x < page.getWidth(); ++x)
        {
            const auto& src = *reinterpret_cast<const juce::PixelARGB*> (in.getPixelPointer (x, y));
            if (page.getFormat() == juce::Image::ARGB)
                reinterpret_cast<juce::PixelARGB*> (out.getPixelPointer (x, y))->blend (src);
            else
                reinterpret_cast<juce::PixelRGB*> (out.getPixelPointer (x, y))->blend (src);
        }
    return result;
}

bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    if (a.getFormat() != b.getFormat() || a.getBounds() != b.getBounds())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}
} // namespace

TEST (GlowTrace, LandsOnAnyPageExactlyAsItsPixelsBlendedOneByOne)
{
    // The glow drawn over a page of any pixels, through any clip and whatever colour the context
    // holds, is the page with the glow's own pixels (drawn over a clear page) blended over it: at
    // whole scales on whole units, where the picture goes down in one piece, and elsewhere.
    juce::Random random (71);
    const auto loud = traceOf (256, [&] (int) { return random.nextFloat() * 2.0f - 1.0f; });
    const auto sine = traceOf (256, [] (int i) { return 0.6f * std::sin ((float) i * 0.05f); });
    const auto spike = traceOf (12, [] (int i) { return i == 6 ? 1.0f : 0.0f; });
    const struct
    {
        float scale, offset;
    } placements[] { { 1.0f, 0.0f }, { 1.0f, 3.0f }, { 2.0f, 0.0f }, { 2.0f, 1.0f }, { 3.0f, 0.0f }, { 1.5f, 0.0f }, { 1.0f, 0.5f } };
    const std::vector<juce::Rectangle<int>> clips[] { {}, { { 30, 10, 90, 40 } }, { { 0, 0, 60, 72 }, { 100, 20, 50, 30 } } };

    for (const auto* points : { &loud, &sine, &spike })
        for (const auto& p : placements)
            for (const auto& clip : clips)
                for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
                    for (const auto& [layers, layerCount] : { std::pair { scopeGlow, 3 }, std::pair { secondTrace, 2 } })
                    {
                        const auto width = (int) std::ceil (((float) plotWidth + p.offset) * p.scale);
                        const auto height = (int) std::ceil (((float) plotHeight + p.offset) * p.scale);
                        const auto device = p.offset * p.scale - std::floor (p.offset * p.scale);
                        const auto drawGlow = [&] (juce::Image& image, juce::Colour held)
                        {
                            juce::Graphics g (image);
                            g.addTransform (juce::AffineTransform::translation (p.offset, p.offset).scaled (p.scale));
                            if (! clip.empty())
                            {
                                juce::RectangleList<int> region;
                                for (const auto& r : clip)
                                    region.addWithoutMerging (r);
                                g.reduceClipRegion (region);
                            }
                            g.setColour (held);
                            GlowTrace glow;
                            glow.draw (g, points->data(), (int) points->size(), layers, layerCount, { device, device });
                        };

                        juce::Image alone (juce::Image::ARGB, width, height, true);
                        drawGlow (alone, juce::Colours::white);
                        const auto page = randomPage (format, width, height, random);
                        auto ours = page.createCopy();
                        drawGlow (ours, juce::Colour (0x40ff2000));
                        EXPECT_TRUE (sameBytes (ours, blendedOneByOne (page, alone)))
                            << "at " << p.scale << " from " << p.offset << ", " << clip.size() << " clip rectangles, "
                            << (format == juce::Image::ARGB ? "ARGB" : "RGB") << ", " << layerCount << " widths, " << points->size() << " points";
                    }
}

namespace
{
// The device pixels a trace drawn from a whole device pixel works in: the points' bounds grown by
// the reach, inside the page (the clip), as the drawer takes them.
juce::Rectangle<int> glowAreaOf (const std::vector<juce::Point<float>>& points, float scale, float reach, int pageWidth, int pageHeight)
{
    auto minX = std::numeric_limits<double>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const auto& p : points)
    {
        minX = std::min (minX, (double) p.x);
        maxX = std::max (maxX, (double) p.x);
        minY = std::min (minY, (double) p.y);
        maxY = std::max (maxY, (double) p.y);
    }
    const auto inPage = [] (double v, int end) { return juce::jlimit (0.0, (double) end, v); };
    const auto x0 = (int) std::floor (inPage (minX * (double) scale - reach, pageWidth));
    const auto y0 = (int) std::floor (inPage (minY * (double) scale - reach, pageHeight));
    const auto x1 = (int) std::ceil (inPage (maxX * (double) scale + reach, pageWidth));
    const auto y1 = (int) std::ceil (inPage (maxY * (double) scale + reach, pageHeight));
    return { x0, y0, x1 - x0, y1 - y0 };
}

struct AreaSegment
{
    float ax, ay, bx, by;
};

// The trace's segments in the area's pixel coordinates, cut to the area grown beyond the reach.
std::vector<AreaSegment> glowSegmentsOf (const std::vector<juce::Point<float>>& points, float scale, float reach, juce::Rectangle<int> area)
{
    std::vector<AreaSegment> segments;
    const auto margin = (double) reach + 2.0;
    for (size_t i = 1; i < points.size(); ++i)
    {
        const auto a = points[i - 1], b = points[i];
        if (a == b)
            continue;
        auto ax = (double) a.x * (double) scale - area.getX(), ay = (double) a.y * (double) scale - area.getY();
        auto bx = (double) b.x * (double) scale - area.getX(), by = (double) b.y * (double) scale - area.getY();
        if (kelo::ui::clipSegmentToBox (ax, ay, bx, by, -margin, -margin, area.getWidth() + margin, area.getHeight() + margin))
            segments.push_back ({ (float) ax, (float) ay, (float) bx, (float) by });
    }
    return segments;
}

// The glow of a trace (drawn from a whole device pixel, on a clear page the clip covers) made
// without bounding any row's columns: every segment's nearest points kept over every column of
// every row of the area, then the same ramp and picture rows as the drawer's.
juce::Image glowOverEveryColumn (const std::vector<juce::Point<float>>& points, const GlowTrace::Layer* layers, int layerCount,
                                 float scale, int pageWidth, int pageHeight)
{
    kelo::ui::GlowPaint paints[8];
    auto widest = 0.0f;
    for (int i = 0; i < layerCount; ++i)
        widest = std::max (widest, layers[i].width);
    const auto reach = widest * 0.5f * scale + 0.5f;
    auto narrowest = std::numeric_limits<float>::max();
    for (int i = 0; i < layerCount; ++i)
    {
        const auto& c = layers[i].colour;
        paints[i] = { c.getFloatAlpha(), c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), layers[i].width * 0.5f * scale + 0.5f };
        narrowest = std::min (narrowest, paints[i].edge);
    }
    std::vector<juce::PixelARGB> ramp ((size_t) std::ceil (reach * 256.0f) + 2);
    for (size_t k = 0; k < ramp.size(); ++k)
    {
        float coverage[8];
        for (int i = 0; i < layerCount; ++i)
            coverage[i] = juce::jlimit (0.0f, 1.0f, paints[i].edge - ((float) k + 0.5f) / 256.0f);
        ramp[k] = kelo::ui::compositedGlow (paints, layerCount, coverage);
    }

    const auto area = glowAreaOf (points, scale, reach, pageWidth, pageHeight);
    const auto width = area.getWidth(), height = area.getHeight();
    const auto far = reach * reach;
    std::vector<float> planes[6];
    for (int p = 0; p < 6; ++p)
        planes[p].assign ((size_t) width * (size_t) height + 3, p % 3 == 0 ? far : 0.0f);
    const kelo::ui::NearestPlanes nearest { planes[0].data(), planes[1].data(), planes[2].data(), planes[3].data(), planes[4].data(), planes[5].data() };
    for (const auto& s : glowSegmentsOf (points, scale, reach, area))
    {
        const auto dx = s.bx - s.ax, dy = s.by - s.ay;
        const auto inverseLength = 1.0f / (dx * dx + dy * dy);
        for (int y = 0; y < height; ++y)
            kelo::ui::keepNearerOnRow (nearest, (size_t) y * (size_t) width, 0, width, s.ax, (float) y + 0.5f - s.ay, dx, dy, inverseLength);
    }

    juce::Image picture (juce::Image::ARGB, pageWidth, pageHeight, true);
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);
    const kelo::ui::GlowRowInputs inputs { paints, layerCount, far, narrowest, ramp.data(), (int) ramp.size() - 1 };
    for (int y = 0; y < height; ++y)
        kelo::ui::glowRow (inputs, nearest, (size_t) y * (size_t) width, 0, width,
                           reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (area.getY() + y)) + area.getX());
    return picture;
}

// Empty when the two ARGB images hold the same bytes, else the first pixel where they differ.
juce::String firstDifferentPixel (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto pa = reinterpret_cast<const juce::PixelARGB*> (da.getPixelPointer (x, y))->getNativeARGB();
            const auto pb = reinterpret_cast<const juce::PixelARGB*> (db.getPixelPointer (x, y))->getNativeARGB();
            if (pa != pb)
                return "(" + juce::String (x) + ", " + juce::String (y) + "): " + juce::String::toHexString ((int) pa) + " and "
                       + juce::String::toHexString ((int) pb);
        }
    return {};
}
} // namespace

TEST (GlowTrace, RowsTakeEveryColumnWithinReachOfTheirSegments)
{
    // Each row is worked over only the columns near the part of each segment within reach of it.
    // The picture must be what working over every column of every row makes, bit for bit, for
    // lines flat, a hair off flat (the least device rise that counts as sloped and the most that
    // does not, across a row band's edge so that the row takes only part of the line), steep and
    // upright, in both directions, with widths of no power of two, at whole and fractional scales.
    const GlowTrace::Layer thin[] { { 1.3f, juce::Colour (0xe0ffb070) } };
    const GlowTrace::Layer twoWidths[] { { 3.7f, juce::Colour (0x3070c0ff) }, { 1.3f, juce::Colour (0xf0e0f0ff) } };
    juce::Random random (83);
    struct Trace
    {
        juce::String name;
        std::vector<juce::Point<float>> points;
    };
    const std::vector<Trace> fixed {
        { "flat", { { 6.0f, 20.0f }, { 60.0f, 20.0f }, { 174.0f, 20.0f } } },
        { "flat between pixels", { { 171.9f, 47.35f }, { 7.3f, 47.35f } } },
        { "steep", { { 40.2f, 6.7f }, { 43.9f, 65.1f }, { 47.35f, 8.2f }, { 47.5f, 60.5f }, { 100.1f, 10.0f }, { 130.6f, 62.3f } } },
        { "upright", { { 120.3f, 8.1f }, { 120.3f, 63.7f } } },
        { "upright through pixel centres", { { 150.5f, 66.0f }, { 150.5f, 5.0f }, { 33.25f, 5.0f }, { 33.25f, 60.0f } } },
        { "corners", { { 60.6f, 10.0f }, { 60.6f, 50.0f }, { 110.4f, 50.0f }, { 110.4f, 12.0f }, { 170.8f, 12.3f } } },
        { "zigzag", traceOf (256, [&] (int) { return random.nextFloat() * 2.0f - 1.0f; }) },
        { "sine", traceOf (256, [] (int i) { return 0.8f * std::sin ((float) i * 0.11f); }) },
    };

    for (const auto scale : { 1.0f, 1.25f, 1.5f, 2.0f })
        for (const auto& [layers, layerCount] : { std::pair { thin, 1 }, std::pair { twoWidths, 2 } })
        {
            const auto pageWidth = (int) ((float) plotWidth * scale), pageHeight = (int) ((float) plotHeight * scale);
            auto widest = 0.0f;
            for (int i = 0; i < layerCount; ++i)
                widest = std::max (widest, layers[i].width);
            const auto reach = widest * 0.5f * scale + 0.5f;

            auto traces = fixed;
            // Lines across the plot near its top (where floats lie close enough together),
            // their ends either side of the lower edge of a row's band.
            const auto edge = (std::floor (2.0f * scale) + 0.5f + reach) / scale;
            for (const auto sloped : { true, false })
                for (const auto falling : { true, false })
                    for (const auto leftward : { true, false })
                    {
                        auto lo = edge, hi = edge;
                        std::vector<juce::Point<float>> line, flatEnough;
                        auto risen = false;
                        for (int step = 0; step < 200 && ! risen; ++step)
                        {
                            (step % 2 == 0 ? hi : lo) = std::nextafter (step % 2 == 0 ? hi : lo, step % 2 == 0 ? 100.0f : 0.0f);
                            line = { { 6.0f, falling ? lo : hi }, { 174.0f, falling ? hi : lo } };
                            if (leftward)
                                std::swap (line[0], line[1]);
                            const auto s = glowSegmentsOf (line, scale, reach, glowAreaOf (line, scale, reach, pageWidth, pageHeight));
                            ASSERT_EQ (s.size(), 1u);
                            risen = std::abs (s[0].by - s[0].ay) > 1.0e-6f;
                            if (! risen)
                                flatEnough = line;
                        }
                        ASSERT_TRUE (risen && ! flatEnough.empty());
                        traces.push_back ({ juce::String (sloped ? "least sloped" : "most sloped flat") + (falling ? ", falling" : ", rising")
                                                + (leftward ? ", leftward" : ", rightward"),
                                            sloped ? line : flatEnough });
                    }

            for (const auto& t : traces)
            {
                juce::Image ours (juce::Image::ARGB, pageWidth, pageHeight, true);
                {
                    juce::Graphics g (ours);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    GlowTrace glow;
                    glow.draw (g, t.points.data(), (int) t.points.size(), layers, layerCount);
                }
                const juce::Image clear (juce::Image::ARGB, pageWidth, pageHeight, true);
                const auto expected = blendedOneByOne (clear, glowOverEveryColumn (t.points, layers, layerCount, scale, pageWidth, pageHeight));
                EXPECT_EQ (firstDifferentPixel (ours, expected), "") << t.name << " at " << scale << ", " << layerCount << " widths";
            }
        }
}

TEST (GlowTrace, NothingOfAnEarlierTraceShowsInALaterOne)
{
    // One drawer drawing a loud trace, then a quiet one, a short one and one across only part of
    // the plot, draws each exactly as a new drawer does.
    juce::Random random (5);
    const auto loud = traceOf (256, [&] (int) { return random.nextFloat() * 2.0f - 1.0f; });
    const auto quiet = traceOf (256, [&] (int) { return 0.05f * random.nextFloat(); });
    const auto spike = traceOf (9, [] (int i) { return i == 4 ? -1.0f : 0.2f; });
    const auto part = []
    {
        auto points = traceOf (64, [] (int i) { return 0.5f * std::sin ((float) i * 0.3f); });
        for (auto& point : points)
            point.x = 100.0f + point.x * 0.3f;
        return points;
    }();

    for (const auto scale : { 1.0f, 2.0f, 1.5f })
    {
        GlowTrace kept;
        for (const auto* points : { &loud, &quiet, &loud, &spike, &loud, &part })
        {
            const auto ours = drawn (scale, 0.0f, [&] (juce::Graphics& g) { kept.draw (g, points->data(), (int) points->size(), scopeGlow, 3); });
            GlowTrace fresh;
            const auto expected = drawn (scale, 0.0f, [&] (juce::Graphics& g) { fresh.draw (g, points->data(), (int) points->size(), scopeGlow, 3); });
            EXPECT_TRUE (sameBytes (ours, expected)) << points->size() << " points at " << scale;
        }
    }
}
