// A dense trace drawn as one run of pixels per column draws what stroking it draws (mitered joints,
// flat ends, each width in order) up to the anti-aliasing of the stroke's edges, at whole and
// fractional scales; odd traces draw nothing or stay inside the clip; same-sized paints reuse its
// buffers.
#include "ui/kelo/ColumnCover.h"
#include "ui/kelo/ColumnTrace.h"
#include "ui/kelo/TraceColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace
{
using kelo::ui::ColumnTrace;
namespace TraceColumns = kelo::ui::TraceColumns;

constexpr int plotWidth = 170, plotHeight = 72;
constexpr float traceX = 10.0f, traceWidth = 150.0f;
const juce::Colour backdrop { 0xff0b1620 };

// The morph space's waveform layers: a faint wide glow under a bright line.
const ColumnTrace::Layer waveLayers[] { { 3.4f, juce::Colour (0x40ffd089) }, { 1.3f, juce::Colour (0xb3b6ffdc) } };

// count values v(i) as heights y = 36 - 30 v.
std::vector<float> heightsOf (int count, const std::function<float (int)>& value)
{
    std::vector<float> y ((size_t) count);
    for (int i = 0; i < count; ++i)
        y[(size_t) i] = 36.0f - 30.0f * value (i);
    return y;
}

// Evenly spaced from x0 across width.
std::vector<juce::Point<float>> spread (const std::vector<float>& y, float x0 = traceX, float width = traceWidth)
{
    std::vector<juce::Point<float>> points;
    for (size_t i = 0; i < y.size(); ++i)
        points.push_back ({ x0 + (float) i / (float) std::max<size_t> (1, y.size() - 1) * width, y[i] });
    return points;
}

// The device image of the plot at a scale, its user origin `offset` units from the image's corner.
template <typename Draw>
juce::Image drawn (float scale, Draw&& draw, float offset = 0.0f)
{
    const auto size = [&] (int units) { return (int) std::ceil (((float) units + offset) * scale); };
    juce::Image image (juce::Image::ARGB, size (plotWidth), size (plotHeight), true);
    juce::Graphics g (image);
    g.fillAll (backdrop);
    g.addTransform (juce::AffineTransform::translation (offset, offset).scaled (scale));
    draw (g);
    return image;
}

// The trace through each column's first, lowest, highest and last value.
std::vector<juce::Point<float>> columnExtremes (const std::vector<float>& y, float scale)
{
    const auto n = (int) y.size();
    std::vector<int> kept;
    TraceColumns::keepExtremes (y.data(), n, traceX, traceWidth, scale, kept);
    std::vector<juce::Point<float>> points;
    for (const auto i : kept)
        points.push_back ({ traceX + (float) i / (float) (n - 1) * traceWidth, y[(size_t) i] });
    return points;
}

void stroked (juce::Graphics& g, const std::vector<juce::Point<float>>& points)
{
    juce::Path path;
    for (size_t i = 0; i < points.size(); ++i)
        i == 0 ? path.startNewSubPath (points[i]) : path.lineTo (points[i]);
    for (const auto& layer : waveLayers)
    {
        g.setColour (layer.colour);
        g.strokePath (path, juce::PathStrokeType (layer.width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

int levelDifference (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs ((int) a.getRed() - (int) b.getRed()), std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()), std::abs ((int) a.getAlpha() - (int) b.getAlpha()) });
}

// A pixel inside a flat area: it and its eight neighbours alike. Anti-aliased edges never are.
bool settled (const juce::Image::BitmapData& d, int x, int y)
{
    const auto c = d.getPixelColour (x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < d.width && py < d.height && d.getPixelColour (px, py) != c)
                return false;
        }
    return true;
}

struct Comparison
{
    int largest = 0, whereStrokeFlat = 0, whereRunsFlat = 0;
};

// How far the runs' picture b strays from the stroke's picture a: anywhere, where a is flat (the
// backdrop or a fully covered body) and where only b is.
Comparison compare (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    Comparison c;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto d = levelDifference (da.getPixelColour (x, y), db.getPixelColour (x, y));
            if (d == 0)
                continue;
            c.largest = std::max (c.largest, d);
            if (settled (da, x, y))
                c.whereStrokeFlat = std::max (c.whereStrokeFlat, d);
            else if (settled (db, x, y))
                c.whereRunsFlat = std::max (c.whereRunsFlat, d);
        }
    return c;
}
} // namespace

TEST (ColumnTrace, DrawsWhatStrokingDrawsAwayFromTheEdges)
{
    juce::Random random (11);
    const struct
    {
        const char* name;
        std::function<float (int)> value;
    } traces[] {
        { "loud noise", [&] (int) { return random.nextFloat() * 2.0f - 1.0f; } },
        { "quiet noise", [&] (int) { return 0.05f * (random.nextFloat() * 2.0f - 1.0f); } },
        { "sine", [] (int i) { return 0.8f * std::sin ((float) i * 0.05f); } },
        { "fast sine", [] (int i) { return 0.9f * std::sin ((float) i * 0.9f); } },
        { "square wave", [] (int i) { return (i / 40) % 2 == 0 ? 0.7f : -0.7f; } },
        { "one spike", [] (int i) { return i == 200 ? 1.0f : 0.0f; } },
        { "flat", [] (int) { return 0.1f; } },
        { "sawtooth", [] (int i) { return (float) (i % 97) / 48.0f - 1.0f; } },
    };

    // Whole and fractional scales, and an origin half a device pixel in.
    const struct
    {
        float scale, offset, phase;
    } displays[] { { 1.0f, 0.0f, 0.0f }, { 1.25f, 0.0f, 0.0f }, { 1.5f, 0.0f, 0.0f }, { 2.0f, 0.0f, 0.0f }, { 1.5f, 1.0f, 0.5f } };
    for (const auto [scale, offset, phase] : displays)
        for (const auto& t : traces)
        {
            const auto y = heightsOf (512, t.value);
            ASSERT_TRUE (TraceColumns::isDense (512, traceX, traceWidth, scale));
            const auto points = columnExtremes (y, scale);
            const auto before = drawn (scale, [&] (juce::Graphics& g) { stroked (g, points); }, offset);
            ColumnTrace trace;
            const auto after = drawn (scale, [&] (juce::Graphics& g) { trace.draw (g, points.data(), (int) points.size(), waveLayers, 2, { phase, phase }); }, offset);
            // Where the stroke's picture is flat (backdrop or fully covered body) the runs' is the
            // same to the level. The runs look along four lines per column, so a gap in the body
            // narrower than a quarter pixel can pass between them and its pixel shows fully
            // covered; apart from those, only the anti-aliased edges differ.
            const auto c = compare (before, after);
            EXPECT_EQ (c.whereStrokeFlat, 0) << t.name << " x" << scale << " from " << offset;
            EXPECT_LE (c.whereRunsFlat, 32) << t.name << " x" << scale << " from " << offset;
            EXPECT_LE (c.largest, 112) << t.name << " x" << scale << " from " << offset;
        }
}

TEST (ColumnTrace, OddTracesDrawNothingOrStayInsideTheClip)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* name;
        std::vector<float> y;
        float x0, width;
        bool drawsSomething;
    } cases[] {
        { "no points", {}, traceX, traceWidth, false },
        { "one point", { 30.0f }, traceX, traceWidth, false },
        { "two points", { 20.0f, 50.0f }, traceX, traceWidth, true },
        { "only NaN", std::vector<float> (300, nan), traceX, traceWidth, false },
        { "NaN between", heightsOf (300, [&] (int i) { return i % 50 == 7 ? nan : std::sin ((float) i * 0.3f); }), traceX, traceWidth, true },
        { "far outside", heightsOf (300, [&] (int i) { return i % 3 == 0 ? 1.0e30f : (i % 3 == 1 ? -inf : 0.2f); }), traceX, traceWidth, true },
        { "above the clip", std::vector<float> (300, -500.0f), traceX, traceWidth, false },
        { "no width", std::vector<float> (300, 30.0f), traceX, 0.0f, false },
        { "starting far away", std::vector<float> (300, 30.0f), 1.0e20f, traceWidth, false },
        { "spanning far", std::vector<float> (300, 30.0f), -1.0e9f, 2.0e9f, true },
    };

    const juce::Rectangle<int> clip { 30, 12, 90, 44 };
    for (const auto scale : { 1.0f, 1.5f })
        for (const auto& c : cases)
        {
            ColumnTrace trace;
            const auto image = drawn (scale, [&] (juce::Graphics& g)
            {
                g.reduceClipRegion (clip);
                const auto points = spread (c.y, c.x0, c.width);
                trace.draw (g, points.data(), (int) points.size(), waveLayers, 2);
            });
            const juce::Image::BitmapData d (image, juce::Image::BitmapData::readOnly);
            const auto deviceClip = clip.toFloat().transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer();
            int inside = 0, outside = 0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (d.getPixelColour (x, y) != backdrop)
                        ++(deviceClip.contains (x, y) ? inside : outside);
            EXPECT_EQ (outside, 0) << c.name << " x" << scale;
            EXPECT_EQ (inside > 0, c.drawsSomething) << c.name << " x" << scale;
        }
}

TEST (ColumnTrace, SameSizedPaintsReuseTheBuffers)
{
    const auto y = spread (heightsOf (512, [] (int i) { return std::sin ((float) i * 0.2f); }));
    const auto quieter = spread (heightsOf (512, [] (int i) { return 0.2f * std::sin ((float) i * 0.2f); }));
    ColumnTrace trace;
    const auto paint = [&] (const std::vector<juce::Point<float>>& points)
    {
        drawn (1.0f, [&] (juce::Graphics& g) { trace.draw (g, points.data(), (int) points.size(), waveLayers, 2); });
    };
    paint (y);
    const auto grown = trace.scratchGrowths();
    EXPECT_GT (grown, 0);
    for (int i = 0; i < 3; ++i)
        paint (i % 2 == 0 ? quieter : y);
    EXPECT_EQ (trace.scratchGrowths(), grown);
}

TEST (ColumnTrace, ColumnRunsArePaintedBitForBitAsOnePixelAtATime)
{
    // Strips of one to eight columns from every start (the four-column steps and what is left after
    // them), over rows inside, across and beyond each column's run; sample lines the stroke misses,
    // crosses within a row, over many rows, or ends on row boundaries; opaque, translucent and clear
    // colours. Pixels outside the strip stay as they were.
    constexpr int columns = 12, rows = 20, samples = kelo::ui::ColumnCover::samples;
    const juce::PixelARGB colours[] { juce::Colour (0xffffd089).getPixelARGB(), juce::Colour (0xb3b6ffdc).getPixelARGB(),
                                      juce::Colour (0x40ff2001).getPixelARGB(), juce::Colour (0x00000000).getPixelARGB() };
    juce::Random random (31);

    // One pixel at a time: the share of the sample lines' lengths inside it, as JUCE scales a
    // partly covered pixel.
    const auto pixelOf = [] (const float* lo, const float* hi, int first, int end, int j, juce::PixelARGB colour)
    {
        if (j < first || j >= end)
            return juce::PixelARGB (0, 0, 0, 0);
        auto covered = 0.0f;
        for (int s = 0; s < samples; ++s)
            covered += std::max (0.0f, std::min (hi[s], (float) (j + 1)) - std::max (lo[s], (float) j));
        const auto level = (int) (covered * (255.0f / (float) samples) + 0.5f);
        if (level >= 255)
            return colour;
        const auto scaled = [level] (juce::uint8 v) { return (juce::uint8) (((juce::uint32) level * v) >> 8); };
        return juce::PixelARGB (scaled (colour.getAlpha()), scaled (colour.getRed()), scaled (colour.getGreen()), scaled (colour.getBlue()));
    };

    for (int round = 0; round < 400; ++round)
    {
        std::vector<float> top ((size_t) (columns * samples)), bottom (top.size());
        for (size_t k = 0; k < top.size(); ++k)
        {
            const auto kind = random.nextInt (5);
            if (kind == 0)
            {
                top[k] = std::numeric_limits<float>::max(), bottom[k] = std::numeric_limits<float>::lowest();
                continue;
            }
            const auto a = kind == 1 ? (float) random.nextInt (rows + 4) - 2.0f : random.nextFloat() * (rows + 4) - 2.0f;
            const auto length = kind == 2 ? random.nextFloat() * 0.9f : (kind == 3 ? (float) random.nextInt (6) : random.nextFloat() * rows);
            top[k] = a, bottom[k] = a + length;
        }
        // Most columns of a stroke are crossed by all their lines over nearly the same rows.
        for (int c = 0; c < columns; ++c)
            if (random.nextBool())
                for (int s = 1; s < samples; ++s)
                    top[(size_t) (c * samples + s)] = top[(size_t) (c * samples)] + (random.nextBool() ? 0.0f : random.nextFloat() * 0.5f),
                    bottom[(size_t) (c * samples + s)] = bottom[(size_t) (c * samples)];
        const auto colour = colours[random.nextInt (4)];
        const auto from = random.nextInt (columns), to = std::min (columns, from + 1 + random.nextInt (8));
        int first[8], end[8];
        for (int c = from; c < to; ++c)
        {
            first[c - from] = random.nextInt (rows + 2) - 1;
            end[c - from] = first[c - from] + random.nextInt (rows);
        }
        const auto rowFrom = random.nextInt (rows), rowTo = rowFrom + random.nextInt (rows - rowFrom + 1);

        juce::Image ours (juce::Image::ARGB, columns, rows, false, juce::SoftwareImageType());
        ours.clear (ours.getBounds(), juce::Colour (0x5a123456));
        auto expected = ours.createCopy();
        {
            const juce::Image::BitmapData pixels (ours, juce::Image::BitmapData::readWrite);
            kelo::ui::ColumnCover::fill (top.data(), bottom.data(), first, end, from, to, rowFrom, rowTo, colour, pixels);
        }
        {
            const juce::Image::BitmapData pixels (expected, juce::Image::BitmapData::readWrite);
            for (int c = from; c < to; ++c)
                for (int j = rowFrom; j < rowTo; ++j)
                    *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (c, j))
                        = pixelOf (top.data() + c * samples, bottom.data() + c * samples, first[c - from], end[c - from], j, colour);
        }
        const juce::Image::BitmapData a (ours, juce::Image::BitmapData::readOnly), b (expected, juce::Image::BitmapData::readOnly);
        for (int j = 0; j < rows; ++j)
            for (int c = 0; c < columns; ++c)
                ASSERT_EQ (reinterpret_cast<const juce::PixelARGB*> (a.getPixelPointer (c, j))->getNativeARGB(),
                           reinterpret_cast<const juce::PixelARGB*> (b.getPixelPointer (c, j))->getNativeARGB())
                    << "column " << c << ", row " << j << " of columns [" << from << ", " << to << "), rows [" << rowFrom << ", " << rowTo << ") in round " << round;
    }
}

// Where user pixels are device pixels, each layer's picture is blended through its runs as a clip
// rather than filled as a tiled image: it must land exactly as a tiled fill of that layer drawn
// alone would, under no clip, a rectangle or a shape as ragged as the morph space's, whatever
// colour the caller left set.
TEST (ColumnTrace, AtUnitScaleEachLayerLandsAsATiledFillOfItsOwnPicture)
{
    juce::Random random (7);
    const auto y = heightsOf (512, [&random] (int) { return random.nextFloat() * 2.0f - 1.0f; });
    const auto points = spread (y);

    juce::Path shape;
    shape.startNewSubPath (18.5f, 9.25f);
    shape.lineTo (150.75f, 4.5f);
    shape.lineTo (161.0f, 66.3f);
    shape.lineTo (24.2f, 58.9f);
    shape.closeSubPath();
    const struct
    {
        const char* name;
        std::function<void (juce::Graphics&)> clip;
    } clips[] {
        { "no clip", [] (juce::Graphics&) {} },
        { "a rectangle", [] (juce::Graphics& g) { g.reduceClipRegion (juce::Rectangle<int> (30, 12, 90, 44)); } },
        { "a shape", [&shape] (juce::Graphics& g) { g.reduceClipRegion (shape); } },
    };

    for (const auto& c : clips)
    {
        ColumnTrace trace;
        const auto ours = drawn (1.0f, [&] (juce::Graphics& g)
        {
            c.clip (g);
            g.setColour (juce::Colour (0x80ff00ff));
            trace.draw (g, points.data(), (int) points.size(), waveLayers, 2);
        });

        // On a clear canvas one layer leaves exactly its picture inside its runs and nothing else.
        const auto expected = drawn (1.0f, [&] (juce::Graphics& g)
        {
            c.clip (g);
            for (const auto& layer : waveLayers)
            {
                juce::Image alone (juce::Image::ARGB, plotWidth, plotHeight, true);
                {
                    juce::Graphics a (alone);
                    ColumnTrace single;
                    single.draw (a, points.data(), (int) points.size(), &layer, 1);
                }
                g.setFillType (juce::FillType (alone, {}));
                g.fillRect (juce::Rectangle<int> (plotWidth, plotHeight));
            }
        });

        const juce::Image::BitmapData a (ours, juce::Image::BitmapData::readOnly), b (expected, juce::Image::BitmapData::readOnly);
        int differing = 0, painted = 0;
        for (int j = 0; j < ours.getHeight(); ++j)
            for (int i = 0; i < ours.getWidth(); ++i)
            {
                differing += a.getPixelColour (i, j) != b.getPixelColour (i, j) ? 1 : 0;
                painted += a.getPixelColour (i, j) != backdrop ? 1 : 0;
            }
        EXPECT_EQ (differing, 0) << c.name;
        EXPECT_GT (painted, 500) << c.name;
    }
}

// The pictures a trace leaves must not move by a single bit when the way it is worked out does:
// dense and sparse traces, sharp turns (miters and bevels), breaks and steep runs inside one
// column, at whole and fractional scales and half a device pixel in.
TEST (ColumnTrace, TracesLandOnThePinnedPixels)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    juce::Random random (5);
    const struct
    {
        const char* name;
        std::vector<float> y;
    } traces[] {
        { "loud noise", heightsOf (512, [&] (int) { return random.nextFloat() * 2.0f - 1.0f; }) },
        { "fast sine", heightsOf (512, [] (int i) { return 0.9f * std::sin ((float) i * 0.9f); }) },
        { "square wave", heightsOf (512, [] (int i) { return (i / 40) % 2 == 0 ? 0.7f : -0.7f; }) },
        { "sharp spikes", heightsOf (90, [] (int i) { return i % 6 == 0 ? 1.0f : (i % 6 == 3 ? -0.9f : 0.0f); }) },
        { "breaks", heightsOf (300, [&] (int i) { return i % 50 == 7 ? nan : std::sin ((float) i * 0.3f); }) },
        { "two points", { 20.0f, 50.0f } },
    };
    // Each display's pictures, in the order of the traces above.
    const struct
    {
        float scale, offset, phase;
        std::uint64_t hashes[6];
    } displays[] {
        { 1.0f, 0.0f, 0.0f, { 12709161556385448605ull, 12064993897845389716ull, 16161838388777501492ull, 7211432264601868180ull, 1349004960454964695ull, 7989444531142307095ull } },
        { 1.25f, 0.0f, 0.0f, { 9768362278835545213ull, 15066640424278992326ull, 7476500893351476636ull, 5533689004240860270ull, 12251722792091502795ull, 976449737015606622ull } },
        { 1.5f, 0.0f, 0.0f, { 13294825459153881144ull, 2978193065320305257ull, 6914193281392447514ull, 6788056308515132791ull, 11793538292355176301ull, 3568980527865568540ull } },
        { 2.0f, 0.0f, 0.0f, { 6978986891393398856ull, 7414925028860552365ull, 18383508210844310134ull, 1257153058542497548ull, 16558204889838822078ull, 7221551078467449013ull } },
        { 1.5f, 1.0f, 0.5f, { 8847365108792669810ull, 16373698505859580471ull, 15333515241235915062ull, 3589578958147689306ull, 1614089263876508007ull, 11916566770030089213ull } },
    };

    const auto hashOf = [] (const juce::Image& image)
    {
        std::uint64_t h = 14695981039346656037ull;
        const juce::Image::BitmapData d (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                h = (h ^ d.getPixelColour (x, y).getARGB()) * 1099511628211ull;
        return h;
    };

    static_assert (std::size (traces) == std::size (displays[0].hashes));
    for (const auto& display : displays)
        for (size_t t = 0; t < std::size (traces); ++t)
        {
            const auto& y = traces[t].y;
            const auto points = y.size() > 100 ? columnExtremes (y, display.scale) : spread (y);
            ColumnTrace trace;
            const auto image = drawn (display.scale, [&] (juce::Graphics& g)
            {
                trace.draw (g, points.data(), (int) points.size(), waveLayers, 2, { display.phase, display.phase });
            }, display.offset);
            EXPECT_EQ (hashOf (image), display.hashes[t]) << traces[t].name << " x" << display.scale << " from " << display.offset;
        }
}
