#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

class TAVOAudioProcessor;

namespace tavo::ui
{
// The LED readout. It holds the text, the logo and the route view state the editor sets, and
// its eleven buttons: four views, two tip-page steps, two route-page steps and three mode
// buttons. It paints only its dark backdrop so far; the LED text, the logo, the alert and accent
// looks, the route view and the refreshers that show and caption the buttons are still to come.
class RetroLedDisplay : public juce::Component
{
public:
    enum View : int { overview = 0, filter = 1, waveform = 2, tips = 3 };

    RetroLedDisplay (TAVOAudioProcessor&, juce::AudioProcessorValueTreeState&);

    void paint (juce::Graphics&) override;

    // Shows the logo from now on.
    void setLogoImage (juce::Image image);

    // Selects a view and brings the buttons in line with it.
    void setView (View view);
    View getView() const noexcept { return currentView; }

    // Show, enable and caption the route-page and mode buttons, and the tip-page buttons.
    void updateModeButtons();
    void updateLineButtons();

    // The TIPS cards of the current focus; the tip-page buttons step through them.
    juce::StringArray buildHelpCardLines() const;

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
    int tipLineIndex = 0;

    // The buttons, in the order they are created and added.
    juce::TextButton overviewButton { "OVERVIEW" }, filterButton { "FILTER" }, waveformButton { "WAVEFORM" },
        tipsButton { "TIPS" };
    juce::TextButton tipPrevButton { "<" }, tipNextButton { ">" };
    juce::TextButton pagePrevButton { "<" }, pageNextButton { ">" };
    std::array<juce::TextButton, 3> modeButtons;

private:
    void setUpViewButton (juce::TextButton&, View);
    void setUpNavigationButton (juce::TextButton&, const juce::String& tooltip, std::function<void()> onClick);
    void setUpModeButton (juce::TextButton&, int value);
    void modeClicked (int value);
    void stepRoutePage (int delta);

    View currentView = overview;

    // Read once the readout is drawn.
    [[maybe_unused]] TAVOAudioProcessor& processor;
    [[maybe_unused]] juce::AudioProcessorValueTreeState& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RetroLedDisplay)
};
} // namespace tavo::ui
