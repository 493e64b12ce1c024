/*
 * Draws the morph view from back to front: the panel with its grid and slot shape, the live
 * waveform, the numbered slot markers, the trail and the position marker. paint() runs the
 * sequence; the first layer comes from a cache that paintStill() fills, and the rest is drawn anew
 * at each paint. gridGeometry() supplies the measurements that paint(), paintStill() and
 * audioRepaintArea() share. waveformRegion() supplies both the waveform's clip and the area that
 * new audio repaints, so the two stay matched.
 */
#include "ui/kelo/performance/MorphSpaceComponent.h"

#include "ui/kelo/GlowTrace.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/MorphSlotPalette.h"
#include "ui/kelo/TraceColumns.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kelo::ui
{
namespace
{
struct Edge
{
    int from, to;
    juce::uint32 wide, narrow;
    float wideWidth, narrowWidth;
};

// Neighbouring corners have slot indices that differ in one bit, so 0, 1, 3, 2 walks round the
// shape, while going from 1 to 2 would cut across it.
constexpr Edge planeEdges[] = {
    { 0, 1, 0x3867d3ff, 0xd967d3ff, 3.4f, 1.4f },
    { 1, 3, 0x386cd8ff, 0xd96cd8ff, 3.4f, 1.4f },
    { 3, 2, 0x389b8dff, 0xd99b8dff, 3.4f, 1.4f },
    { 2, 0, 0x387de7d1, 0xd97de7d1, 3.4f, 1.4f },
};

// The first four edges join slots 0 to 3, the next four join 4 to 7, and the last four link the
// two faces by pairs that differ by 4, such as 1 and 5.
constexpr Edge cubeEdges[] = {
    { 0, 1, 0x3876d8ff, 0xd976d8ff, 3.5f, 1.5f }, { 1, 3, 0x3876d8ff, 0xd976d8ff, 3.5f, 1.5f },
    { 3, 2, 0x3876d8ff, 0xd976d8ff, 3.5f, 1.5f }, { 2, 0, 0x3876d8ff, 0xd976d8ff, 3.5f, 1.5f },
    { 4, 5, 0x38a48dff, 0xd9a48dff, 3.3f, 1.3f }, { 5, 7, 0x38a48dff, 0xd9a48dff, 3.3f, 1.3f },
    { 7, 6, 0x38a48dff, 0xd9a48dff, 3.3f, 1.3f }, { 6, 4, 0x38a48dff, 0xd9a48dff, 3.3f, 1.3f },
    { 0, 4, 0x3868edff, 0xd968edff, 3.1f, 1.1f }, { 1, 5, 0x3868edff, 0xd968edff, 3.1f, 1.1f },
    { 2, 6, 0x3868edff, 0xd968edff, 3.1f, 1.1f }, { 3, 7, 0x3868edff, 0xd968edff, 3.1f, 1.1f },
};

// Each waveform's glow, then its line.
const ColumnTrace::Layer inputWaveLayers[] { { 3.4f, juce::Colour (0x40ffd089) }, { 1.3f, juce::Colour (0xb3b6ffdc) } };
const ColumnTrace::Layer outputWaveLayers[] { { 3.4f, juce::Colour (0x407bc4ff) }, { 1.35f, juce::Colour (0xc247d2ff) } };

// Returns a reference to one object per thread that the next call overwrites, so pass the result
// straight to a stroke call and don't hold two at once.
const juce::PathStrokeType& stroke (float width)
{
    // Mitered joints and flat ends throughout.
    static thread_local juce::PathStrokeType type (1.0f);
    type = juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    return type;
}

void strokeLine (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Colour colour, float width)
{
    juce::Path line;
    line.startNewSubPath (a);
    line.lineTo (b);
    g.setColour (colour);
    g.strokePath (line, stroke (width));
}

juce::Rectangle<int> morphSpaceRounded (float x, float y, float w, float h)
{
    return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h) };
}

float cross (juce::Point<float> o, juce::Point<float> a, juce::Point<float> b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The box the waveform is drawn across: the region's bounds, at least 8 pixels each way where
// the region is a shape.
juce::Rectangle<float> waveBoxOf (const juce::Path& region, int filterCount)
{
    auto box = region.getBounds();
    if (filterCount >= 3)
        box = box.withWidth (juce::jmax (box.getWidth(), 8.0f)).withHeight (juce::jmax (box.getHeight(), 8.0f));
    return box;
}

// Builds the outline in two passes over the points sorted by x, then y: one chain from left to
// right, the other back again. It needs at least one point, since each pass ends by dropping its
// last one.
std::vector<juce::Point<float>> convexHull (std::vector<juce::Point<float>> points)
{
    std::sort (points.begin(), points.end(), [] (auto a, auto b)
    {
        return juce::approximatelyEqual (a.x, b.x) ? a.y < b.y : a.x < b.x;
    });

    std::vector<juce::Point<float>> hull;
    for (int pass = 0; pass < 2; ++pass)
    {
        // Protects the chain from the first pass: the loop below may pop only points that were
        // added in the current pass.
        const auto start = hull.size();
        for (auto& p : points)
        {
            // A result of zero or less means that the last point makes no turn, or a turn the
            // wrong way, on the way to p. For (0, 0), (1, 0) and (2, 0) it is 0, and (1, 0) is
            // dropped.
            while (hull.size() >= start + 2 && cross (hull[hull.size() - 2], hull.back(), p) <= 0.0f)
                hull.pop_back();
            hull.push_back (p);
        }
        // The last point of this chain is also the first of the next one, so it is removed here to
        // appear once in the outline.
        hull.pop_back();
        std::reverse (points.begin(), points.end());
    }
    return hull;
}
} // namespace

// Returns the closed area the waveform may cover: a rounded band for 2 filters, the four-cornered
// plane for 4, the cube's silhouette for 8. The band's ends at 18% and 82% of the grid are also
// the line's ends in drawShape() and the slot centres in paint(), so all three must change
// together. In a grid 400 wide they are at 92 and 348.
juce::Path MorphSpaceComponent::waveformRegion (float gridWidth, float gridHeight, float mid) const
{
    juce::Path region;
    if (filterCount < 3)
    {
        const auto x0 = 20.0f + 0.18f * gridWidth, x1 = 20.0f + 0.82f * gridWidth;
        region.addRoundedRectangle (x0, mid - 0.26f * gridHeight, x1 - x0, 0.52f * gridHeight, 5.0f);
        return region;
    }

    std::vector<juce::Point<float>> points;
    if (filterCount < 5)
        points = { slotScreenPoint (0), slotScreenPoint (1), slotScreenPoint (3), slotScreenPoint (2) };
    else
    {
        // Which corners lie on the silhouette changes as the cube turns, so the hull is worked out
        // from all eight each time.
        std::vector<juce::Point<float>> corners;
        for (int i = 0; i < 8; ++i)
            corners.push_back (slotScreenPoint (i));
        points = convexHull (corners);
    }

    for (size_t i = 0; i < points.size(); ++i)
        i == 0 ? region.startNewSubPath (points[i]) : region.lineTo (points[i]);
    region.closeSubPath();
    return region;
}

juce::Rectangle<int> MorphSpaceComponent::audioRepaintArea() const
{
    // Everything the waveform draws is clipped to its region, and its points lie in its box; the
    // trace drawer's working area around them is held too (or the view's own edge).
    const auto [gridWidth, top, gridHeight, mid] = gridGeometry();
    const auto box = waveBoxOf (waveformRegion (gridWidth, gridHeight, mid), filterCount);
    const auto reach = juce::jmax (ColumnTrace::workingReach (inputWaveLayers, 2), ColumnTrace::workingReach (outputWaveLayers, 2));
    const auto area = box.expanded (reach).getSmallestIntegerContainer();
    return getLocalBounds().getIntersection (area.withRight (getWidth()));
}

// Draws the chosen traces inside the region, or a hint text while there is no audio to show. The
// input's sample count is used for both buffers, so the output buffer must hold at least as many
// samples. Both traces show channel 0.
void MorphSpaceComponent::drawWaveform (juce::Graphics& g, float gridWidth, float gridHeight, float mid)
{
    const auto region = waveformRegion (gridWidth, gridHeight, mid);
    const auto box = waveBoxOf (region, filterCount);
    const auto centre = box.getY() + box.getHeight() / 2.0f;
    // A full-scale sample reaches 42% of the box height from the centre: in a box 100 high, 42
    // pixels either way, which leaves 8 at the top and bottom.
    const auto amplitude = 0.42f * box.getHeight();

    // The saved state undoes the clip on every way out, so the markers that paint() draws next are
    // not cut to the region.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (region);

    const auto n = inputAudio.getNumSamples();
    // Two samples are the least that can span the box; with one, the division by n - 1 below would
    // be by zero.
    if (hasAudio && n > 1)
    {
        strokeLine (g, { box.getX(), centre }, { box.getRight(), centre }, juce::Colour (0x3346c8ff), 1.2f);

        // Hundreds of samples across a box narrower than that: each pixel column needs only its
        // first, lowest, highest and last sample for the stroke to cover the same pixels, and each
        // column the stroke crosses is then one run of pixels, filled as such. Fewer samples than
        // columns (a wide box, a fine display) are stroked.
        const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto dense = TraceColumns::isDense (n, box.getX(), box.getWidth(), pixelScale);
        const auto devicePhase = dense ? GlowTrace::devicePhaseOf (*this, pixelScale) : juce::Point<float>();
        waveHeights.resize ((size_t) n);
        auto wave = [&] (const juce::AudioBuffer<float>& buffer, const ColumnTrace::Layer (&layers)[2])
        {
            const auto* samples = buffer.getReadPointer (0);
            // Screen y grows downward, so a positive sample is subtracted to go up; samples beyond
            // full scale are held at its limits.
            for (int i = 0; i < n; ++i)
                waveHeights[(size_t) i] = centre - juce::jlimit (-1.0f, 1.0f, samples[i]) * amplitude;
            TraceColumns::keepExtremes (waveHeights.data(), n, box.getX(), box.getWidth(), pixelScale, waveKept);
            wavePoints.clear();
            // The kept entries are sample indices, and x comes from the index, not from the place
            // in the list, so thinning does not shift the trace. With 5 samples over 100 pixels,
            // sample 2 stays at 50 even when sample 1 is left out.
            for (const auto i : waveKept)
                wavePoints.push_back ({ box.getX() + (float) i / (float) (n - 1) * box.getWidth(), waveHeights[(size_t) i] });

            if (dense)
            {
                columnTrace.draw (g, wavePoints.data(), (int) wavePoints.size(), layers, 2, devicePhase);
                return;
            }
            juce::Path path;
            path.preallocateSpace (3 * (int) wavePoints.size() + 1);
            for (const auto& p : wavePoints)
                &p == wavePoints.data() ? path.startNewSubPath (p) : path.lineTo (p);
            for (const auto& layer : layers)
            {
                g.setColour (layer.colour);
                g.strokePath (path, stroke (layer.width));
            }
        };

        if (waveformMode == 1 || waveformMode == 3)
            wave (inputAudio, inputWaveLayers);
        if (waveformMode == 2 || waveformMode == 3)
            wave (outputAudio, outputWaveLayers);
        return;
    }

    g.setColour (juce::Colour (0x66b8d7ef));
    g.setFont (makeFont ("Avenir Next", 10.0f));
    g.drawText ("Audio waveform appears while signal is playing",
                morphSpaceRounded (box.getX() + 8.0f, centre + 6.0f, juce::jmax (box.getWidth() - 16.0f, 40.0f), 14.0f), juce::Justification::centred, true);
}

void MorphSpaceComponent::drawShape (juce::Graphics& g, float gridWidth, float, float, float mid) const
{
    if (filterCount < 3)
    {
        const juce::Point<float> a { 20.0f + 0.18f * gridWidth, mid }, b { 20.0f + 0.82f * gridWidth, mid };
        strokeLine (g, a, b, juce::Colour (0x3869d6ff), 4.0f);
        strokeLine (g, a, b, juce::Colour (0xd969d6ff), 2.0f);
        return;
    }

    auto drawEdges = [&] (const Edge* edges, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            const auto a = slotScreenPoint (edges[i].from), b = slotScreenPoint (edges[i].to);
            strokeLine (g, a, b, juce::Colour (edges[i].wide), edges[i].wideWidth);
            strokeLine (g, a, b, juce::Colour (edges[i].narrow), edges[i].narrowWidth);
        }
    };

    if (filterCount < 5)
    {
        drawEdges (planeEdges, std::size (planeEdges));
        strokeLine (g, slotScreenPoint (0), slotScreenPoint (3), juce::Colour (0x2888d8ff), 1.0f);
        strokeLine (g, slotScreenPoint (1), slotScreenPoint (2), juce::Colour (0x2888d8ff), 1.0f);
    }
    else
    {
        drawEdges (cubeEdges, std::size (cubeEdges));
    }
}

// Measures the grid inside the content area. A content height of 200 gives a = 176, top = 34,
// gridHeight = 166 and mid = 117. At a height of 30 the 6 pixels that are left all go to the gap
// above the grid, and the grid's height is 0 instead of negative.
MorphSpaceComponent::GridGeometry MorphSpaceComponent::gridGeometry() const
{
    const auto area = contentArea();
    const auto gridWidth = juce::jmax (area.getWidth() - 16.0f, 0.0f);
    const auto a = juce::jmax (area.getHeight() - 24.0f, 0.0f);
    const auto top = 24.0f + juce::jmin (a, 10.0f);
    const auto gridHeight = a - juce::jmin (a, 10.0f);
    return { gridWidth, top, gridHeight, top + gridHeight / 2.0f };
}

// Fills the cached layer. Whatever is drawn here must depend on nothing but the size, the filter
// count and the view angles, or paint() would go on showing an old picture.
void MorphSpaceComponent::paintStill (juce::Graphics& g) const
{
    const auto width = (float) getWidth(), height = (float) getHeight();
    const auto area = contentArea();
    const auto W = area.getWidth(), H = area.getHeight();
    const auto [gridWidth, top, gridHeight, mid] = gridGeometry();

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xe0151a26), 0.0f, 0.0f, juce::Colour (0xe0090c15), width, height, false));
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, 8.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x25141f33), 12.0f, 12.0f, juce::Colour (0x1a0a111f), 12.0f + W, 12.0f + H, false));
    g.fillRoundedRectangle (area, 6.0f);

    const auto titleFont = makeFont ("Avenir Next", 11.0f, juce::Font::bold);
    g.setColour (juce::Colour (0xffb9c8dd));
    g.setFont (titleFont);
    const auto* title = filterCount < 3 ? "2 FILTERS  |  X-Axis Blend" : (filterCount < 5 ? "4 FILTERS  |  XY Plane" : "8 FILTERS  |  XYZ Cube");
    g.drawText (title, juce::Rectangle<int> (18, 16, juce::roundToInt (W - 12.0f), 16), juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (0x1d8bd7ff));
    for (int i = 1; i <= 7; ++i)
    {
        const auto x = 20.0f + gridWidth * (float) i / 8.0f;
        const auto y = top + gridHeight * (float) i / 8.0f;
        g.drawLine (x, top, x, top + gridHeight, 1.0f);
        g.drawLine (20.0f, y, 20.0f + gridWidth, y, 1.0f);
    }

    drawShape (g, gridWidth, top, gridHeight, mid);
}

void MorphSpaceComponent::paint (juce::Graphics& g)
{
    ++paintCount;

    const auto area = contentArea();
    const auto W = area.getWidth(), H = area.getHeight();
    const auto [gridWidth, top, gridHeight, mid] = gridGeometry();

    // The panel, title, grid and shape change only with the size, the filter count and the
    // cube's view, not with the audio: drawn once, copied on every tick. The key holds the view
    // exactly; a new filter count (owners write it directly) clears the layer.
    const auto bitsOf = [] (float v)
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &v, sizeof (bits));
        return (std::uint64_t) bits;
    };
    if (filterCount != stillLayerFilterCount)
        stillLayer.invalidate();
    stillLayerFilterCount = filterCount;
    // The shift binds tighter than the or, so yaw fills the low 32 bits and pitch the high 32.
    const auto key = bitsOf (viewYaw) | bitsOf (viewPitch) << 32;
    stillLayer.draw (g, getWidth(), getHeight(), key, false, [&] (juce::Graphics& layer) { paintStill (layer); });

    const auto titleFont = makeFont ("Avenir Next", 11.0f, juce::Font::bold);
    g.setFont (titleFont);

    if (waveformMode != 0)
    {
        drawWaveform (g, gridWidth, gridHeight, mid);
        g.setFont (titleFont);
    }

    // Holds the marker count between 2 and 8 whatever the owner wrote: a count of 1 still draws 2
    // markers, and 12 draws 8.
    for (int i = 0; i < juce::jmax (2, juce::jmin (filterCount, 8)); ++i)
    {
        const auto centre = filterCount < 3 ? juce::Point<float> { 20.0f + (i == 0 ? 0.18f : 0.82f) * gridWidth, mid } : slotScreenPoint (i);
        const auto colour = morphSlotColour (i);
        g.setColour (colour.withAlpha ((juce::uint8) (i == selectedSlot ? 0x59 : 0x2e)));
        g.fillEllipse (juce::Rectangle<float> (24.0f, 24.0f).withCentre (centre));
        g.setColour (colour.withAlpha ((juce::uint8) 0xf2));
        g.fillEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre (centre));
        g.setColour (juce::Colour (0xff08101a));
        g.drawText (juce::String (i + 1), juce::Rectangle<int> (juce::roundToInt (centre.x - 6.0f), juce::roundToInt (centre.y - 6.0f), 12, 12),
                    juce::Justification::centred, false);
    }

    // In the cube view Z shows as the marker's size, from a radius of 6 at 0 to 8 at 1.
    const auto radius = filterCount >= 5 ? 6.0f + 2.0f * morphZ : 6.0f;

    if (trailCount >= 2)
    {
        juce::Path path;
        for (int k = 0; k < trailCount; ++k)
        {
            // Reads the ring from the oldest entry to the one just before trailWrite. Adding twice
            // the length keeps the index from going below zero: with trailWrite at 3 and 5
            // entries, the first is (3 - 5 + 192) % 96 = 94.
            const auto entry = trail[(size_t) ((trailWrite - trailCount + k + 2 * trailLength) % trailLength)];
            // Entries are mapped to the screen at each paint, so the trail follows a change of
            // size or view.
            const auto p = markerPosition (entry.x, entry.y);
            k == 0 ? path.startNewSubPath (p) : path.lineTo (p);
        }
        g.setColour (juce::Colour (0x55f2b66e));
        g.strokePath (path, stroke (3.0f));
        g.setColour (juce::Colour (0x90a1f0ff));
        g.strokePath (path, stroke (1.25f));
    }

    const auto marker = markerPosition (morphX, morphY);
    g.setColour (juce::Colour (0x45c8f2ff));
    g.fillEllipse (juce::Rectangle<float> (4.0f * radius, 4.0f * radius).withCentre (marker));
    g.setColour (juce::Colour (0xffdff4ff));
    g.fillEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (marker));

    if (filterCount >= 3)
    {
        g.setColour (juce::Colour (0xff90a9c7));
        g.setFont (makeFont ("Avenir Next", 10.0f));
        g.drawText ("X", morphSpaceRounded (12.0f + W / 2.0f - 8.0f, 12.0f + H - 16.0f, 16.0f, 12.0f), juce::Justification::centred, false);
        g.drawText ("Y", juce::Rectangle<int> (14, juce::roundToInt (12.0f + H / 2.0f - 8.0f), 12, 16), juce::Justification::centred, false);
    }
}
} // namespace kelo::ui
