// The controls that only make sense while a section toggle is on follow it by polling on every
// editor tick, so a change by the user, the host, a program or undo shows within one tick.
// Enable states, alphas and label texts are no-ops when unchanged (JUCE checks them); button texts
// are compared first.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/pages/SonicControlStyles.h"

namespace sonic = tavo::ui::slots::sonic;
namespace gain = tavo::ui::slots::gain;
namespace settings = tavo::ui::slots::settings;

namespace
{
// A section toggle reads "ON" or "OFF" by its state.
void applyToggleText (juce::Button& toggle)
{
    static const juce::String on ("ON"), off ("OFF");
    tavo::ui::setButtonTextIfDifferent (toggle, toggle.getToggleState() ? on : off);
}

// The pump card's status badge by the compressor's state: text, text colour, background.
struct BadgeLook
{
    const char* text;
    juce::uint32 textColour, background;
};
constexpr BadgeLook badgeLooks[] { { "BYPASSED", 0xff8ea0ad, 0x221b2a34 }, { "ACTIVE", 0xff9ff2d2, 0x332ca876 } };

// The pump card's band overview alpha while bypassed / active.
constexpr float overviewAlpha[] { 0.68f, 1.0f };

// The oversampling box by Ultra Low Latency: its alpha and its caption's.
constexpr float oversamplingAlpha[] { 1.0f, 0.45f };
constexpr float oversamplingCaptionAlpha[] { 1.0f, 0.65f };
constexpr double oversamplingCapRate = 88000.0;

// The compressor card's slider slots: always with the compressor, only in split-band mode, and
// only with auto-duck. The boxes are named in place.
constexpr int compressorSliders[] { 0, 1, 2, 3, 4, 5, 6 };   // threshold, ratio, attack, release, knee, range, mix
constexpr int splitBandSliders[] { 7, 8, 9 };                // low band max, high band min, crossover
constexpr int splitBandAmountSliders[] { 10, 11, 12 };       // overlap, low amount, high amount
constexpr int autoDuckSensitivitySlider = 13;
constexpr int autoDuckShapeSliders[] { 14, 15, 16 };         // depth, Q, hold
constexpr int splitBandMode = 1;

int clipBandOnToggle (int band) { return sonic::firstClipBandToggle + band * 2; }
int clipBandSoloToggle (int band) { return sonic::firstClipBandToggle + band * 2 + 1; }
} // namespace

void TAVOAudioProcessorEditor::applyClipDependencies()
{
    auto& page = sonicControlPage;
    auto& clipToggle = page.driveToggles[sonic::outputClipToggle];
    const auto clipping = clipToggle.getToggleState();
    applyToggleText (clipToggle);
    page.driveBoxes[sonic::clipTypeBox].setEnabled (clipping);
    page.driveSliders[sonic::clipAmountKnob].setEnabled (clipping);
    page.driveSliders[sonic::clipCeilingKnob].setEnabled (clipping);

    for (int b = 0; b < 3; ++b)
    {
        syncClipBandDisplay (b);

        auto& bandToggle = page.driveToggles[clipBandOnToggle (b)];
        const auto bandOn = bandToggle.getToggleState();
        applyToggleText (bandToggle);
        bandToggle.setEnabled (clipping);
        page.driveToggles[clipBandSoloToggle (b)].setEnabled (clipping && bandOn);
        page.driveSliders[sonic::clipBandKnobA + b].setEnabled (clipping && bandOn);
        page.targetBandEditors[b].setEnabled (clipping);
    }
}

void TAVOAudioProcessorEditor::applyStereoWidthDependencies()
{
    auto& card = gainStagePage;
    const auto widthOn = card.stereoWidthEnabledToggle.getToggleState();
    const auto autoOn = card.stereoWidthAutoToggle.getToggleState();
    for (const auto knob : { gain::widthLowKnob, gain::widthHighKnob, gain::splitKnob })
        card.stereoSliders[knob].setEnabled (widthOn);
    card.stereoSliders[gain::autoNarrowWidthKnob].setEnabled (widthOn && autoOn);
    card.stereoWidthAutoToggle.setEnabled (widthOn);
}

void TAVOAudioProcessorEditor::applyPumpCardDependencies()
{
    auto& page = sonicControlPage;
    const auto active = page.driveToggles[sonic::sidechainEnableToggle].getToggleState();
    const auto& look = badgeLooks[active ? 1 : 0];

    auto& badge = page.compLabels[sonic::stateLabel];
    static const juce::String badgeTexts[] { badgeLooks[0].text, badgeLooks[1].text };
    badge.setText (badgeTexts[active ? 1 : 0], juce::dontSendNotification);
    if (shownPumpBadgeState != (active ? 1 : 0))
    {
        // A colour is stored under a name built on each call, so an unchanged one is not set again.
        shownPumpBadgeState = active ? 1 : 0;
        badge.setColour (juce::Label::textColourId, juce::Colour (look.textColour));
        badge.setColour (juce::Label::backgroundColourId, juce::Colour (look.background));
    }

    page.detectorWindowEditor.setAlpha (overviewAlpha[active ? 1 : 0]);
    page.driveBoxes[sonic::targetModeBox].setEnabled (false);
    for (const auto knob : { sonic::duckAttackKnob, sonic::duckAmountKnob, sonic::duckReleaseKnob })
        page.driveSliders[knob].setEnabled (active);

    for (int b = 0; b < 3; ++b)
    {
        const auto bandOn = page.driveButtons[sonic::firstDuckBandButton + b].getToggleState();
        auto& editor = page.duckBandEditors[b];
        editor.setEnabledFlag (bandOn);   // switching a band off clears its curves
        editor.setEnabled (active && bandOn);
    }

    page.driveSliders[sonic::duckWidthKnob].setEnabled (false);
    page.driveSliders[sonic::duckLowPassKnob].setEnabled (false);
    page.driveBoxes[sonic::detectorSourceBox].setEnabled (true);
}

void TAVOAudioProcessorEditor::applyBassBoostDependencies()
{
    auto& page = sonicControlPage;
    const auto boosting = page.bassBoostToggle.getToggleState();
    page.bassBoostFreqSlider.setEnabled (boosting);
    page.bassBoostAmountSlider.setEnabled (boosting);
}

void TAVOAudioProcessorEditor::applyTimePitchDependencies()
{
    auto& page = sonicControlPage;
    const auto on = page.timePitchToggle.getToggleState();
    page.timePitchStyleBox.setEnabled (on);
    page.timePitchModeBox.setEnabled (on);
    page.timePitchLinkToggle.setEnabled (on);
    for (auto& slider : page.timePitchSliders)
        slider.setEnabled (on);
    page.timePitchFreezeToggle.setEnabled (on);
    page.timePitchReverseToggle.setEnabled (on);
}

void TAVOAudioProcessorEditor::applyCompressorDependencies()
{
    auto& page = sonicControlPage;
    const auto on = page.compEnableToggle.getToggleState();
    const auto autoDuck = page.compAutoDuckToggle.getToggleState();
    const auto split = on && page.compModeBox.getSelectedItemIndex() == splitBandMode;

    for (auto* box : { &page.compModeBox, &page.compResponseModeBox, &page.compSourceFullBox })
        box->setEnabled (on);
    page.compSourceLowBox.setEnabled (split);
    page.compSourceHighBox.setEnabled (split);
    for (const auto k : compressorSliders)
        page.compSliders[k].setEnabled (on);
    for (const auto k : splitBandSliders)
        page.compSliders[k].setEnabled (split);
    page.compSlopeBox.setEnabled (split);
    for (const auto k : splitBandAmountSliders)
        page.compSliders[k].setEnabled (split);
    page.compAutoDuckToggle.setEnabled (on);
    page.compSliders[autoDuckSensitivitySlider].setEnabled (on && autoDuck);
    page.compAutoDuckMaxPeaksBox.setEnabled (on && autoDuck);
    for (const auto k : autoDuckShapeSliders)
        page.compSliders[k].setEnabled (on && autoDuck);
}

void TAVOAudioProcessorEditor::applyOversamplingDependencies()
{
    static const juce::String ultraLowLatencyTip ("Disabled while Ultra Low Latency is enabled. Turn Ultra Low Latency "
                                                  "off to use Standard or High quality modes.");
    static const juce::String cappedTip ("High quality is capped to Standard above 88 kHz host sample rates for stability.");
    static const juce::String normalTip ("Quality mode for the nonlinear stage: Eco, Standard, or High.");

    const auto ultra = ultraLowLatencyToggle.getToggleState();
    auto& box = filterMorphPage.settingsBoxes[2];
    box.setEnabled (! ultra);
    box.setAlpha (oversamplingAlpha[ultra ? 1 : 0]);
    settingsPage.rowLabels[settings::qualityMode].setAlpha (oversamplingCaptionAlpha[ultra ? 1 : 0]);

    const auto rate = juce::jmax (processorRef.getSampleRate(), 1.0);
    const auto& tip = ultra ? ultraLowLatencyTip : (rate > oversamplingCapRate ? cappedTip : normalTip);
    if (box.getTooltip() != tip)
        tavo::ui::setMenuTooltip (box, tip);
}
