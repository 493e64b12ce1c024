#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "ui/editor/displays/MeterBar.h"
#include "ui/editor/displays/ReductionHistoryDisplay.h"
#include "ui/editor/displays/ScopeMiniDisplay.h"
#include "ui/editor/displays/SettingsSectionCard.h"
#include "ui/editor/displays/StereoAnalyzerDisplay.h"
#include "ui/editor/displays/StereoImageMeter.h"
#include "ui/editor/displays/ThresholdMeterOverlay.h"
#include "ui/editor/displays/TrimFaderSlider.h"

namespace tavo::ui
{
// Page 5: input and output levels, the safety limiter and the monitor views. The monitor and
// stereo card (gainOverlayCard) is a direct child of the editor.
struct GainStagePage : juce::Component
{
    GainStagePage();

    // Scratch storage of the page's callbacks.
    struct ScratchBuffer
    {
        std::vector<float> samples;
        int count = 0;
        bool valid = false;
    };

    SettingsSectionCard cards[3];
    juce::Label headerLabels[2];
    juce::TextButton inputButton { "Input" }, outputButton { "Output" }, limiterButton { "Limiter" },
        monitorButton { "Monitor" };
    juce::Label labels[18];
    MeterBar meters[3];
    ReductionHistoryDisplay reductionHistory;
    TrimFaderSlider inputTrimFader, outputTrimFader;
    juce::Slider inputPanKnob, outputPanKnob;
    juce::TextButton inputMonoButton { "Stereo" }, outputMonoButton { "Stereo" };

    // Safety limiter.
    juce::ToggleButton limiterToggles[3];
    juce::Slider safeThresholdSlider;
    ThresholdMeterOverlay thresholdOverlay;
    juce::Slider safeCeilingSlider, safeReleaseSlider;
    juce::ComboBox limiterModeBox;
    juce::TextButton legacyButton { "Legacy Enabled" };

    // Monitor and stereo card.
    SettingsSectionCard gainOverlayCard;
    juce::Label monitorTitle;
    juce::TextButton imageViewButton { "Image" }, bandSplitViewButton { "Band Split" },
        vectorViewButton { "Vector" }, lissajousViewButton { "Lissajous" }, barsViewButton { "Bars" };
    juce::Label monitorCaptions[2];
    MeterBar monitorMeters[2];
    juce::Label scopeLabel;
    ScopeMiniDisplay scopeMini;
    StereoAnalyzerDisplay stereoAnalyzer;
    juce::ComboBox scopeSourceBox;
    juce::Label scopeCaptions[2];
    StereoImageMeter stereoImageMeter;
    juce::Label stereoLabels[8];
    juce::Slider stereoSliders[7];
    juce::ToggleButton stereoWidthEnabledToggle, stereoWidthAutoToggle;

    ScratchBuffer scratchBuffers[3];
};
} // namespace tavo::ui
