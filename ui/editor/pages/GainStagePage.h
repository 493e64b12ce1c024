#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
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

// The page styling functions, shared with the monitor card, the output alert and the sonic
// control page. Message thread only.

// Text without notification, left-centred, 0xffe8eef2, "Avenir Next" of the height and style
// flags (the font is replaced only when it differs).
void styleEditorLabel (juce::Label&, const juce::String& text, int styleFlags, float height);
// styleEditorLabel in the caption colour 0xebe8eef2, 11.7 plain.
void styleCaptionLabel (juce::Label&, const juce::String& text);
// Vertical fader with an editable 84 x 22 text box below and the trim value texts.
void setUpTrimFader (juce::Slider&);
// Rotary pan knob with an editable 82 x 20 text box below, centre on double-click, pan texts.
void stylePanKnob (juce::Slider&);
// Vertical limiter slider with an editable text box of the given width below, in amber.
void setUpLimiterSlider (juce::Slider&, const juce::String& name, int textBoxWidth);
// A "Stereo" switch that toggles on click, lit in the accent at alpha 0x57.
void styleChannelModeButton (juce::Button&, juce::Colour accent);
// How far each page lightens and fades the accent for a knob's parts.
enum class KnobAccentVariant { compressor, ducking, tone };
// Draws the knob exactly in the accent, with its thumb, outline, track and text box outline
// derived from it, and the caption (when given) in the variant's caption colour.
void applyKnobAccent (juce::Slider&, juce::Label* caption, juce::Colour accent,
                      KnobAccentVariant variant = KnobAccentVariant::compressor);
// A sub-view button: no toggling on click, lit 0xff3f5f84 while its view is shown.
void styleSubViewButton (juce::Button&, const juce::String& text);
// The text box colours of the page's sliders: 0xff171d28 box, 0xff222d36 outline, 0xffe8eef2 text.
void setTextBoxColours (juce::Slider&);
// Each channel lightened toward white: 255 - factor * (255 - c), truncated; alpha kept.
juce::Colour lightenedAccent (juce::Colour accent, double factor);

// Trim value texts: two decimals and " dB"; typed text is read up to its first "dB" (any case),
// unreadable text giving 0.
juce::String trimValueText (double value);
double trimValueFromText (const juce::String& text);

// Gives a display buffer two channels of 512 samples (allocating only when its size differs)
// and clears it.
void prepareDisplayBuffer (juce::AudioBuffer<float>&);
} // namespace tavo::ui
