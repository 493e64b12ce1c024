#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class TAVOAudioProcessor;

namespace tavo::ui
{
// The LED readout. So far it holds the text, the logo and the route view state the editor sets,
// and paints only its dark backdrop; the LED text, the logo, the alert and accent looks, the
// route view and the mouse handling that calls the callbacks are still to come.
class RetroLedDisplay : public juce::Component
{
public:
    RetroLedDisplay (TAVOAudioProcessor&, juce::AudioProcessorValueTreeState&);

    void paint (juce::Graphics&) override;

    // Shows the logo from now on.
    void setLogoImage (juce::Image image);

    std::function<void (int)> onRouteModeChosen, onCurveStep, onRangePreset;
    std::function<void()> onRoutePageChanged;
    juce::String ledText { "MORPH X\nX 0.000\nINT 1.00  LAG 0.0ms" };
    juce::Image logoImage;
    bool showLogo = false;
    float alertLevel = 0.0f;
    int accentMode = 0;
    bool routeViewActive = false;
    int routeMode = 0;
    int routePage = 0;
    int routeNumber = -1;

private:
    // Read once the readout is drawn.
    [[maybe_unused]] TAVOAudioProcessor& processor;
    [[maybe_unused]] juce::AudioProcessorValueTreeState& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RetroLedDisplay)
};
} // namespace tavo::ui
