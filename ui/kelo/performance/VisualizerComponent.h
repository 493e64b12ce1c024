#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TAVOAudioProcessor;

namespace kelo::ui
{
// The animated view on the performance page. So far it only remembers which view is chosen
// (it starts on view 2, active); the drawing of each view and the animation timer come later.
class VisualizerComponent : public juce::Component
{
public:
    VisualizerComponent (TAVOAudioProcessor&, juce::AudioProcessorValueTreeState&);

    void setMode (int view);
    int getMode() const { return mode; }
    bool isActive() const { return active; }

private:
    // Read once the views are drawn.
    [[maybe_unused]] TAVOAudioProcessor& processor;
    [[maybe_unused]] juce::AudioProcessorValueTreeState& parameters;
    int mode = 2;
    bool active = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisualizerComponent)
};
} // namespace kelo::ui
