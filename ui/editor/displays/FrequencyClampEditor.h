#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace tavo::ui
{
// A frequency band, low and high edge in Hz, on a logarithmic 20 Hz to 20 kHz axis, over three
// level curves. The user drags an edge or the whole band; only that calls back. While not enabled
// it paints nothing and ignores the mouse.
class FrequencyClampEditor : public juce::Component,
                             public juce::SettableTooltipClient
{
public:
    FrequencyClampEditor() = default;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The plot of a size: its left/top margin, width and height.
    struct Plot
    {
        float margin, width, height;
        float xFor (float hz) const;
    };
    static Plot plotFor (int width, int height);

    enum DragMode : int { none = 0, lowEdge = 1, highEdge = 2, wholeBand = 3 };
    // What a press at x grabs.
    static int dragModeFor (float x, float xLow, float xHigh);
    // The edges after a drag to x, from the edges and x at the press; clamped to 20..20000 Hz,
    // at least 10 Hz apart.
    static std::pair<float, float> draggedBand (int mode, float startLow, float startHigh, float startX, float x,
                                                 const Plot& plot, float low, float high);
    // The label text(s): one shared label when the edges are 84 pixels apart or closer.
    static juce::String sharedLabel (float lowHz, float highHz);
    static juce::String hzText (float hz);

    // Switching the editor off clears its curves.
    void setEnabledFlag (bool shouldBeEnabled);

    std::function<void (float, float)> onRangeChanged;
    std::array<float, 96> primaryCurve {}, referenceCurve {}, fillCurve {};
    bool enabled = true;
    float lowHz = 160.0f, highHz = 800.0f;
    float dragStartLowHz = 160.0f, dragStartHighHz = 800.0f;
    float dragStartX = 0.0f;
    int dragMode = none;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrequencyClampEditor)
};
} // namespace tavo::ui
