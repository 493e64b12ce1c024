#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

#include "ui/editor/displays/CompressionTransferDisplay.h"
#include "ui/editor/displays/FrequencyClampEditor.h"
#include "ui/editor/displays/MeterBar.h"
#include "ui/editor/displays/SettingsSectionCard.h"
#include "ui/editor/displays/SidechainAnalyserDisplay.h"
#include "ui/editor/displays/ToneSectionPanel.h"
#include "ui/editor/displays/WaveScopeDisplay.h"
#include "ui/editor/pages/SliderValueHook.h"

namespace tavo::ui
{
// Page 4: filter drive, overdrive, clip, sidechain, stereo, time/pitch and the sidechain
// compressor, one section at a time; also the output safety group of the settings page.
struct SonicControlPage : juce::Component
{
    // A plain display area with the 1024 values it draws.
    struct CurveDisplay : juce::Component
    {
        std::array<float, 1024> values {};
    };

    SettingsSectionCard cards[4];
    ToneSectionPanel sectionPanels[7];
    juce::Label subPageLabels[2];
    juce::TextButton filterDriveButton { "FILTER DRIVE" }, overdriveButton { "OVERDRIVE" }, clipButton { "CLIP" },
        sidechainButton { "SIDECHAIN" }, stereoButton { "STEREO" }, timePitchButton { "TIME/PITCH" },
        sideChainCompButton { "SIDE/CHAIN COMP" };
    juce::TextButton listenButton { "LISTEN" }, duckButton { "DUCK" }, detailButton { "DETAIL" };

    // Drive, clip and pump bands.
    juce::Label driveLabels[24];
    juce::Label bandLabelTriples[8][3];
    juce::TextButton driveButtons[7];
    juce::Slider driveSliders[36];
    // On each duck target band's start and end knobs, in that order, ahead of their bindings.
    SliderValueHook duckBandEdgeHooks[6];
    juce::ToggleButton driveToggles[8];
    juce::ComboBox driveBoxes[6];
    MeterBar driveMeter;
    WaveScopeDisplay driveCurveDisplay;   // the after-drive scope

    // Bass enhancement and time/pitch.
    WaveScopeDisplay waveScope;
    juce::ToggleButton bassBoostToggle;
    juce::Slider bassBoostFreqSlider, bassBoostAmountSlider;
    juce::TextButton engineButton { "ENGINE" }, stretchButton { "STRETCH" }, motionButton { "MOTION" },
        holdButton { "HOLD" };
    juce::Label bassLabels[19];
    juce::ToggleButton timePitchToggle;
    juce::ComboBox timePitchStyleBox;
    juce::Slider timePitchSliders[11];
    juce::ComboBox timePitchModeBox;
    juce::ToggleButton timePitchLinkToggle, timePitchFreezeToggle, timePitchReverseToggle;
    juce::Label timePitchLabels[10];   // the first two: the card's title and description
    juce::Label timePitchCaptions[17];

    // Sidechain compressor.
    juce::ToggleButton compEnableToggle;
    juce::ComboBox compModeBox, compResponseModeBox, compSourceFullBox, compSourceLowBox, compSourceHighBox;
    MeterBar compMeter;
    juce::Label compLabels[23];
    juce::Slider compSliders[17];
    juce::ComboBox compSlopeBox, compAutoDuckMaxPeaksBox;
    juce::ToggleButton compAutoDuckToggle;
    juce::Label compTitleLabel, compDescriptionLabel, compReductionCaption, compReductionReadout;
    juce::Label compCaptions[22];   // the controls' captions but Threshold, Ratio, Knee and Mix
    juce::Label compDisplayCaptions[3];
    SidechainSpectrumDisplay compDisplays[3];   // source, target, combined

    // Sidechain displays.
    juce::Component bandCard;
    FrequencyClampEditor duckBandEditors[3];
    SidechainSpectrumDisplay duckSpectrum;
    CompressionTransferDisplay transferDisplay;
    FrequencyClampEditor targetBandEditors[3];
    SidechainSpectrumDisplay targetSpectrum;
    juce::Component sidechainDisplays[2];
    FrequencyClampEditor detectorWindowEditor;   // the DETECTOR view's listening band

    // Output safety group (shown on the settings page).
    MeterBar safetyMeters[2];
    juce::ToggleButton safetyToggles[2];
    juce::Slider safeCeilingSlider { "SAFE Ceiling" };
};
} // namespace tavo::ui
