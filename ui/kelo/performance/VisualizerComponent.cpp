#include "ui/kelo/performance/VisualizerComponent.h"

// Still to come: the views' drawing and the timer that animates them.
namespace kelo::ui
{
VisualizerComponent::VisualizerComponent (TAVOAudioProcessor& p, juce::AudioProcessorValueTreeState& state)
    : processor (p), parameters (state)
{
}

void VisualizerComponent::setMode (int view)
{
    if (view == mode)
        return;

    mode = view;
    repaint();
}
} // namespace kelo::ui
