#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
// A draggable threshold line over a level meter whose scale runs from 0 dB at the top to -60 dB at
// the bottom of its strip. Only the user's press and drag call back; setting the threshold does not.
class ThresholdMeterOverlay : public juce::Component
{
public:
    ThresholdMeterOverlay() = default;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The strip's height for a component height; drags need a strip above 0.
    static float stripHeight (int height);
    // The threshold for a pointer y, and the line's y for a threshold.
    static float thresholdForY (float y, int height);
    static float lineYFor (float thresholdDb, int height);

    std::function<void (float)> onThresholdChanged;
    float thresholdDb = 0.0f;
    bool active = true;
    juce::Colour lineColour { 0xffffc66e };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThresholdMeterOverlay)
};
} // namespace tavo::ui
