#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace kelo::ui
{
// Draws a polyline as a glow: several strokes of one path at different widths and colours, each
// with round joints and round ends, composited in order, as strokePath would draw them one after
// the other. Instead of building a stroked outline and an edge table per width, it measures once
// per device pixel near the trace the distance to the nearest segment (on each side of the pixel)
// and takes every width's anti-aliased coverage (a one-pixel ramp at the edge) from that, so a live
// trace costs one pass over the pixels it touches. The pixels are composited through one kept picture at the
// context's device resolution; the scratch buffers only grow, so same-sized paints allocate nothing
// of ours.
class GlowTrace
{
public:
    struct Layer
    {
        float width;
        juce::Colour colour;
    };

    // Strokes the polyline through count points (in the context's user space) once per layer, in
    // the layers' order (at most eight). Fewer than two points, or points all equal, draw nothing (as strokePath).
    // Non-finite points break the line. devicePhase is where the user space's origin falls inside
    // a device pixel (0..1 each way); see devicePhaseOf.
    void draw (juce::Graphics&, const juce::Point<float>* points, int count, const Layer* layers, int layerCount,
               juce::Point<float> devicePhase = {});

    // Strokes the polyline through JUCE once per layer, with the given joints and ends; non-finite
    // points break the line. The trace renderers draw this way on vector contexts, which have no
    // pixels of their own to fill.
    static void strokeWithJuce (juce::Graphics&, const juce::Point<float>* points, int count, const Layer* layers,
                                int layerCount, juce::PathStrokeType::JointStyle, juce::PathStrokeType::EndCapStyle);

    // Where a component's origin falls inside a device pixel when it is painted at deviceScale
    // physical pixels per unit, its outermost transformed ancestor (or top-level) starting on a
    // whole device pixel: 0 at whole scales, 0 or 0.5 at 1.5.
    static juce::Point<float> devicePhaseOf (const juce::Component&, float deviceScale);

    // How many times a scratch buffer grew: same-sized paints after the first add nothing.
    int scratchGrowths() const noexcept { return growths; }

private:
    void buildRamp (const Layer* layers, int layerCount, float scale);
    void ensureScratch (int width, int height);

    static constexpr int stripWidth = 16;
    static constexpr int maxLayers = 8;
    static constexpr float rampSteps = 256.0f;

    // The nearest points on each side of every pixel of the area: six planes (see NearestPlanes)
    // of planeSize values, with room after the last pixel for a row's four-pixel steps.
    std::vector<float> nearest;
    size_t planeSize = 0;
    std::vector<int> stripTop, stripBottom;      // rows each 16-pixel column strip can reach
    std::vector<juce::PixelARGB> ramp;           // composited pixel per 1/256 pixel of distance
    std::vector<Layer> rampLayers;
    float rampScale = 0.0f;
    juce::Image picture;
    juce::RectangleList<float> strips;
    int growths = 0;
};
} // namespace kelo::ui
