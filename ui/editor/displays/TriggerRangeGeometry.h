#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <utility>

namespace tavo::ui
{
// The trigger range display's geometry for a size and preview mode. Modes 1 (LFO) and 2 (envelope)
// run values bottom to top; the others left to right.
struct TriggerRangeGeometry
{
    static constexpr float plotLeft = 13.0f;

    int width = 0, height = 0;
    bool vertical = false;
    float headerH = 0, gap = 0, avail = 0, plotTop = 0, plotHeight = 0, plotWidth = 0;

    static TriggerRangeGeometry forSize (int width, int height, int displayMode);

    juce::Rectangle<float> plot() const { return { plotLeft, plotTop, plotWidth, plotHeight }; }
    float bottom() const { return plotTop + plotHeight; }

    // The value under a pointer position, and the position of a value.
    float valueAt (juce::Point<float>) const;
    float xFor (float value) const;
    float yFor (float value) const;

    // The hit box of a handle's caption at a value.
    juce::Rectangle<float> labelBox (const juce::String& caption, float value) const;

    enum Target : int { none = 0, startHandle = 1, endHandle = 2, band = 3 };
    // What a press grabs, for a rule (0..3 one threshold, 4 and 5 a range) and the range.
    int hitTest (juce::Point<float>, int condition, float rangeStart, float rangeEnd,
                 const juce::String& startText, const juce::String& endText) const;
};

// The range after a drag step: from the range and pointer value at the press and the pointer's
// value now. Start always ends up at or below end.
std::pair<float, float> triggerDragStep (int target, float value, float dragStartValue, std::pair<float, float> rangeAtPress);

// The LFO preview of a shape (0..53) at a position 0..1 of the cycle, in -1..1.
float lfoPreviewValue (int shape, float x, float startPhase, bool invert, const std::array<float, 1025>& customShape);

// The envelope preview's five points in plot coordinates.
std::array<juce::Point<float>, 5> envelopePreviewPoints (float attack, float decay, float sustain, float release,
                                                        const TriggerRangeGeometry&);
} // namespace tavo::ui
