#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/CachedLayer.h"
#include "ui/kelo/GlowTrace.h"
#include "ui/kelo/RepaintCover.h"

#include <array>

namespace tavo::ui
{
// The drive section's oscilloscope: the left trace, the right trace or both (channelMode 0, 1,
// 2) around a zero line, with a peak/RMS readout. Fewer than 8 points draw no trace. A new
// snapshot repaints only the area the traces and the readout can reach, through an opaque cover
// over it, so the panels and the editor behind the scope are not painted again for it.
class WaveScopeDisplay : public juce::Component
{
public:
    WaveScopeDisplay();

    static constexpr int maxPoints = 512;

    // "Pk -3.2  Rms -12.0" for the levels of the current channel mode.
    juce::String readoutText() const;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The part of a scope of a size that a snapshot changes (the plot, with the traces' round ends
    // at its sides), all of it opaque; empty when the scope is too small to draw traces.
    static juce::Rectangle<int> traceArea (int width, int height);
    // Whether a snapshot repaints through the cover at this many device pixels per unit: only at
    // a whole number, where the cover's edges fall on device pixels.
    static bool repaintsThroughCover (juce::Rectangle<int> area, double deviceScale) noexcept;

    // The rows of traceArea that what the scope shows now draws on, each the area's full width:
    // the band both traces, the fill under the first and their glow reach, the readout's and,
    // with labelsToo, the channel labels'. Empty while no trace is drawn. A new snapshot repaints
    // these rows for what it replaces and what it shows; nothing else there changes.
    juce::RectangleList<int> rowsDrawnOn (bool labelsToo) const;

    // What one two-channel snapshot shows: the resampled traces, their point count, the window
    // of samples they span and the six levels in dB (-100 dB floor).
    struct Frame
    {
        std::array<float, maxPoints> traceA {}, traceB {};
        int pointCount = 0;
        int windowStart = 0, windowLength = 0;
        float peakA = -100.0f, peakB = -100.0f, peakBoth = -100.0f;
        float rmsA = -100.0f, rmsB = -100.0f, rmsMid = -100.0f;
    };

    // Reads min(count, 512) samples of each channel, and never more: up to the newest 320 of
    // them, starting at the first steep rising zero crossing of the mid signal when there is one
    // early enough, resampled to 32 points below 32 samples, else up to 256. False, with the
    // frame untouched, for a null channel or a count below 1. Allocates nothing.
    static bool readSnapshot (const float* a, const float* b, int count, Frame&) noexcept;

    // Shows a snapshot (see readSnapshot) and repaints; a null channel, a count below 1 or the
    // snapshot shown already changes nothing.
    void setSamples (const float* a, const float* b, int count);

    juce::Colour accent { 0xff66dfff };
    int channelMode = 2;
    std::array<float, maxPoints> traceLeft {}, traceRight {};
    int pointCount = 0;
    float peakLeftDb = -100.0f, peakRightDb = -100.0f, peakBothDb = -100.0f;
    float rmsLeftDb = -100.0f, rmsRightDb = -100.0f, rmsMidDb = -100.0f;

    // Over traceArea; shown only while a snapshot can repaint through it (see setSamples).
    kelo::ui::RepaintCover traceCover { *this };

private:
    void paintBackdrop (juce::Graphics&) const;
    void drawBackdropInside (juce::Graphics&, juce::Rectangle<int> inside);

    kelo::ui::CachedLayer backdrop;
    // The backdrop's opaque part under traceArea as RGB at one pixel per unit: a repaint through
    // the cover copies these pixels rather than blending the whole backdrop's.
    juce::Image backdropInside;
    juce::Rectangle<int> backdropInsideArea;
    juce::uint32 backdropInsideAccent = 0;
    // The traces drawn in one pass each, one drawer per trace so that each keeps its own colour
    // table; their points are formed here every paint.
    std::array<kelo::ui::GlowTrace, 2> glow;
    std::array<juce::Point<float>, maxPoints> tracePoints {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveScopeDisplay)
};
} // namespace tavo::ui
