#pragma once

#include "ui/kelo/ColumnCover.h"
#include "ui/kelo/GlowTrace.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace kelo::ui
{
// Strokes a polyline that is denser than its display's pixel columns, as a mitered stroke with
// flat ends would. At that density every column the stroke crosses is one vertical run of pixels,
// so instead of building a stroked outline and an edge table per width, it measures where the
// stroke's pieces (each segment's band, each joint's miter or bevel on the outside of the bend)
// cross four vertical lines through each column, and fills the column's run from the top of those
// crossings to the bottom, each pixel covered by the share of the lines' lengths inside it. Fully
// covered pixels get exactly the colour a stroke gives them; edge pixels differ by their
// anti-aliasing. The scratch buffers only grow: same-sized paints allocate nothing of ours.
class ColumnTrace
{
public:
    using Layer = GlowTrace::Layer;

    // Strokes the polyline through count points (the context's user space, x never decreasing)
    // once per layer, in the layers' order, each with its own colour and width. Non-finite points
    // break the line; fewer than two points draw nothing. devicePhase is where the user space's
    // origin falls inside a device pixel (see GlowTrace::devicePhaseOf).
    void draw (juce::Graphics&, const juce::Point<float>* points, int count, const Layer* layers, int layerCount,
               juce::Point<float> devicePhase = {});

    // How far beyond the points, in user units at any scale from one half up, the pixels lie
    // that a draw works over (it holds them to the clip). Pixels it draws depend on where that
    // area starts, so a partial repaint that should land as a whole one holds all of it around the
    // points, or ends where the whole paint's clip does.
    static float workingReach (const Layer* layers, int layerCount);

    // How many times a scratch buffer grew: same-sized paints after the first add nothing.
    int scratchGrowths() const noexcept { return growths; }

private:
    void ensureScratch (int columns, int rows);

    static constexpr float miterReach = 3.5f;   // a miter ends within three widths beyond the line's end
    static constexpr int samplesPerColumn = ColumnCover::samples;   // lines through each column, for its pixels' share

    std::vector<float> top, bottom;   // the stroke's extent along each sample line, device rows
    juce::Image picture;
    juce::RectangleList<float> runs;
    int growths = 0;
};
} // namespace kelo::ui
