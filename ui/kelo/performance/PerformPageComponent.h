#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class TAVOAudioProcessor;
class TAVORealtimeParameterState;

namespace kelo::ui
{
// The page the editor opens on: the current factory preset with stepping and a browser overlay,
// the XY morph pad, the four performance macros, and the input and output meters with the final
// output switches. What the page cannot do itself it asks of the editor through its callbacks.
class PerformPageComponent : public juce::Component,
                             private juce::Timer
{
public:
    class PresetBrowser;
    class StereoMeter;
    class MorphPad;

    explicit PerformPageComponent (TAVOAudioProcessor&);
    ~PerformPageComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Shows the current program's name, category, description, favourite state and macro labels.
    void refreshPresetInfo();
    void setCurrentPresetFavourite (bool isFavourite);
    bool isCurrentPresetFavourite() const { return currentPresetFavourite; }
    void updateMacroLabels();

    // One step of the page's 33 ms tick, also for tests that drive the page without waiting.
    void timerCallback() override;

    PresetBrowser& getPresetBrowser() noexcept { return *browser; }

    // Paints of the page and its meters and pad since construction.
    int getPaintCount() const noexcept { return paintCount; }

    std::function<void()> onPreviousPreset;
    std::function<void()> onNextPreset;
    std::function<void (int)> onLoadPreset;
    std::function<void()> onToggleFavourite;
    std::function<bool (int)> isPresetFavourite;
    std::function<void()> onUserPresets;
    std::function<void()> onOpenSoundWizard;
    std::function<void()> onOpenFilterLab;
    std::function<void()> onEditMacroRouting;
    std::function<void()> onOpenTone;
    std::function<void()> onOpenOutput;

private:
    friend struct PerformPageInspector;

    void openBrowser();
    void selectCurrentProgramInBrowser();
    void updateMeters();
    void countPaint() noexcept { ++paintCount; }

    TAVOAudioProcessor& processor;
    TAVORealtimeParameterState& parameters;

public:
    juce::Label presetNameLabel, presetCategoryLabel, presetDescriptionLabel;
    juce::TextButton previousButton { "<" }, nextButton { ">" }, favouriteButton { "*" };
    juce::TextButton browseButton { "Browse Presets" }, soundWizardButton { "SOUND WIZARD" };

private:
    std::unique_ptr<MorphPad> morphPad;
    juce::Label morphStatusLabel;
    juce::TextButton filterLabButton { "Open Filter Lab" };
    std::array<juce::Label, 4> macroLabels;
    std::array<juce::Slider, 4> macroKnobs;
    juce::TextButton macroRoutingButton { "Edit Macro Routing" };
    std::unique_ptr<StereoMeter> inputMeter, outputMeter;
    juce::Label inputLabel, outputLabel, limiterStatusLabel, levelMatchStatusLabel;
    juce::ToggleButton limiterToggle { "Limiter" }, matchInputToggle { "Match Input" };
    juce::ToggleButton masterClipToggle { "Master Clip" }, bypassToggle { "Bypass" };
    juce::TextButton toneButton { "Tone" }, outputButton { "Output" };
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 4> macroAttachments;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 4> switchAttachments;
    juce::RangedAudioParameter* morphXParameter = nullptr;
    juce::RangedAudioParameter* morphYParameter = nullptr;
    std::unique_ptr<PresetBrowser> browser;

    juce::Rectangle<int> headerArea, morphArea, macrosArea, outputArea;

    int lastShownProgram = -1;
    int macroLabelCountdown = 0;

    // What the three status texts were last formatted from; the first tick always formats them.
    struct StatusInputs
    {
        float morphX = -1.0f, morphY = -1.0f;
        bool limiterOn = false;
        float reductionDb = -1.0f;
        bool matchOn = false;
        bool formatted = false;

        bool operator== (const StatusInputs&) const = default;
    };
    StatusInputs shownStatus;
    bool currentPresetFavourite = false;

    // Raw values of the matrix routes' switch, source and destination, looked up once.
    struct RouteValues
    {
        std::atomic<float>* on = nullptr;
        std::atomic<float>* source = nullptr;
        std::atomic<float>* destination = nullptr;
    };
    std::array<RouteValues, 48> routes;

    int paintCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformPageComponent)
};
} // namespace kelo::ui
