#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
// A draggable threshold line laid over a level meter: a press or drag maps the pointer's height
// to 0 dB at the top of the scale and -60 dB at its bottom and reports it. Least form: the line
// is not drawn yet.
class ThresholdMeterOverlay : public juce::Component
{
public:
    ThresholdMeterOverlay() = default;

    // The threshold for a pointer height in a component h pixels high; the scale runs from y = 4
    // over max(h - 8, 0) pixels. Nothing to map (nullopt-like: the current value) when it is empty.
    static float thresholdForY (float y, float height, float current) noexcept
    {
        const auto g = juce::jmax (juce::jmax (height - 2.0f, 0.0f) - 6.0f, 0.0f);
        if (g <= 0.0f)
            return current;
        const auto p = 1.0f - (juce::jlimit (4.0f, 4.0f + g, y) - 4.0f) / g;
        return juce::jlimit (-60.0f, 0.0f, juce::jlimit (0.0f, 1.0f, p) * 60.0f - 60.0f);
    }

    void mouseDown (const juce::MouseEvent& e) override { mouseDrag (e); }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (juce::jmax (juce::jmax ((float) getHeight() - 2.0f, 0.0f) - 6.0f, 0.0f) <= 0.0f)
            return;
        thresholdDb = thresholdForY (e.position.y, (float) getHeight(), thresholdDb);
        if (onThresholdChanged)
            onThresholdChanged (thresholdDb);
        repaint();
    }

    std::function<void (float)> onThresholdChanged;
    float thresholdDb = 0.0f;
    bool active = true;
    juce::Colour lineColour { 0xffffc66e };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThresholdMeterOverlay)
};
} // namespace tavo::ui
