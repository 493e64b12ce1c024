#pragma once

// Which element of the pages' widget arrays plays which role. The page builders fill the
// widgets at these places and the layout places them, so both read this one table.
namespace tavo::ui::slots
{
// SONIC CONTROL.
namespace sonic
{
enum Card { driveContainer = 0, sidechainContainer = 1, timePitchContainer = 2, compContainer = 3 };

// Section panels: the first serves FILTER CORE, DRIVE SHAPER and the clip panel; the
// sidechain's left panel is DETECTOR, TARGET BANDS or RESPONSE DETAIL by mode.
enum Panel { mainPanel = 0, bassPanel = 1, monitorPanel = 2, sidechainLeftPanel = 3, sidechainResponsePanel = 4,
             stereoFieldPanel = 5, imageControlsPanel = 6 };

enum DriveLabel
{
    filterDriveTypeLabel = 0, filterDriveKnobLabel, overdriveTypeLabel, postDriveLabel,
    lowFreqLabel, midHighFreqLabel, lowDriveLabel, midHighDriveLabel,
    channelLabel, beforeDriveLabel, afterDriveLabel,
    clipTypeLabel, outputClipLabel, clipAmountLabel, clipCeilingLabel, clipBandToggleLabelA, clipBandToggleLabelB,
    clipBandKnobLabel,
    thresholdLabel, ratioLabel, kneeLabel, mixLabel,
    driveSectionLabel, sidechainSectionLabel,
    numDriveLabels
};

enum DriveSlider
{
    filterDriveKnob = 0, postDriveKnob, lowFreqKnob, midHighFreqKnob, lowDriveKnob, midHighDriveKnob,
    clipAmountKnob, clipCeilingKnob,
    clipBandKnobA, clipBandKnobB, clipBandKnobC,   // one per clip band
    duckAmountKnob, duckAttackKnob, duckReleaseKnob,
    firstTargetGridKnob,                            // three bands of start, end, centre, depth
    numDriveSliders = firstTargetGridKnob + 12
};

// The hidden sliders that follow each clip band's edge parameters.
enum ClipBandEdgeSlider { firstClipBandLowSlider = numDriveSliders, firstClipBandHighSlider = numDriveSliders + 3 };

// The ducking card's sliders the layout does not place: the detector window's edges and the
// low-end Width and Low Pass knobs.
enum DuckingSlider
{
    detectorLowSlider = firstClipBandHighSlider + 3, detectorHighSlider, duckWidthKnob, duckLowPassKnob
};

enum DriveToggle { outputClipToggle = 0, firstClipBandToggle = 1 /* two per clip band */, sidechainEnableToggle = 7 };
// The target-mode box only holds the ducking card's range mode; it is never shown.
enum DriveBox { filterDriveTypeBox = 0, overdriveTypeBox, clipTypeBox, channelBox, detectorSourceBox, targetModeBox };
enum DriveButton { firstClipViewButton = 0 /* four */, firstDuckBandButton = 4 /* three */ };

enum CompLabel
{
    stateLabel = 0, enableLabel, detectorSourceLabel, bandCaptionLabel, duckAmountLabel, attackLabel, releaseLabel,
    reductionCaptionLabel, reductionReadoutLabel,
    firstTargetGridLabel,   // twelve, as the grid knobs
    widthLabel = firstTargetGridLabel + 12, lowPassLabel,
    numCompLabels
};

// The ducking card's other captions, in the label triples: the first holds the hidden "Target
// Range" and the detector window's edges, the second the band caption and the interaction view's.
enum DuckCaptionTriple { detectorCaptionTriple = 0, duckExtraCaptionTriple = 1 };
enum DetectorCaption { targetRangeCaption = 0, lowEdgeCaption, highEdgeCaption };
enum DuckExtraCaption { duckBandCaption = 0, interactionCaption };

enum CompSlider { thresholdKnob = 0, ratioKnob = 1, kneeKnob = 4, mixKnob = 6 };
enum BassLabel { bassEnhanceLabel = 0, bassFreqLabel, bassBoostLabel };
} // namespace sonic

// GAIN STAGE and its monitor card.
namespace gain
{
enum Card { inputStripCard = 0, outputStripCard = 1, limiterCard = 2 };

enum Label
{
    inputTitle = 0, inputMeterHead, inputFaderHead, inputPanHead,
    outputTitle, outputMeterHead, outputFaderHead, outputPanHead,
    limiterTitle, limiterReadout, limiterEnableLabel, limiterMatchLabel,
    limiterInputCaption, limiterThresholdCaption, limiterCeilingCaption, limiterReleaseCaption, autoReleaseLabel,
    spareLabel,
    numLabels,
    // The hidden label the timer fills with the readout's text too; it shares its colour.
    secondLimiterReadout = spareLabel
};

enum Meter { inputMeter = 0, outputMeter = 1, limiterInputMeter = 2 };
enum LimiterToggle { limiterEnableToggle = 0, matchInputToggle = 1, autoReleaseToggle = 2 };

// The analyzer's caption reads "Stereo Meter"; the second caption, "Auto Narrow", belongs to the
// band view's automatic narrowing.
enum ScopeCaption { analyzerLabel = 0, imageMeterLabel = 1, autoNarrowLabel = imageMeterLabel };
// The engage label is the "Stereo Processing" caption; the image view's three captions and the
// band view's four follow.
enum StereoLabel
{
    engageLabel = 0, widthLabel, rotationLabel, asymmetryLabel,
    widthLowLabel, widthHighLabel, bandSplitLabel, autoWidthLabel
};
enum StereoSlider { widthKnob = 0, rotationKnob, asymmetryKnob, widthLowKnob, widthHighKnob, splitKnob, autoNarrowWidthKnob };
} // namespace gain

// SETTINGS.
namespace settings
{
enum Card { displayCard = 0, monitorCard = 1, versionCard = 2, firstAboutCard = 3 /* three */, editorChildCard = 6 };

enum CardLabel
{
    displayTitle = 0, displaySubtitle, makerLinkCaption,
    monitorTitle = 8, monitorSubtitle, firstMonitorCaption, firstMonitorValue = firstMonitorCaption + 3,
    versionTitle = 16, firstVersionCaption, firstVersionValue = firstVersionCaption + 2
};

enum RowLabel { renderVisualizer = 0, visualizerMode, clearMorphTrail, ultraLowLatency, showTooltips, ledHelpDetail, qualityMode };
} // namespace settings
} // namespace tavo::ui::slots
