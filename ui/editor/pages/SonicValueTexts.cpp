#include "ui/editor/pages/SonicValueTexts.h"

#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/pages/SonicControlPage.h"

namespace tavo::ui
{
juce::String detectorEdgeText (double hz) { return formatFrequency (hz); }

juce::String lowEndWidthText (double width)
{
    if (width <= 0.01)
        return "Mono";
    return juce::String (width * 100.0, 0) + "%";
}

juce::String sonicDecibelText (double db) { return juce::String (db, 1) + " dB"; }
juce::String sonicDbfsText (double db) { return juce::String (db, 1) + " dBFS"; }
juce::String sonicReductionText (double db) { return "-" + juce::String (db, 1) + " dB"; }
juce::String sonicMillisecondsText (double ms) { return juce::String (ms, 1) + " ms"; }
juce::String sonicWholeMillisecondsText (double ms) { return juce::String (ms, 0) + " ms"; }
juce::String sonicPercentText (double percent) { return juce::String (percent, 0) + "%"; }

juce::String sonicSignedPercentText (double percent)
{
    return (percent > 0.0 ? "+" : "") + juce::String (percent, 0) + "%";
}

juce::String sonicSemitoneText (double semitones)
{
    return (semitones > 0.0 ? "+" : "") + juce::String (semitones, 1) + " st";
}

juce::String sonicUnitPercentText (double unit) { return juce::String (unit * 100.0, 0) + "%"; }
juce::String sonicOnePlacePercentText (double percent) { return juce::String (percent, 1) + "%"; }
juce::String sonicRatioText (double ratio) { return juce::String (ratio, 2) + ":1"; }
juce::String sonicTwoPlaceText (double value) { return juce::String (value, 2); }
juce::String sonicFrequencyText (double hz) { return formatFrequency (hz); }
} // namespace tavo::ui

namespace tavo::ui
{
namespace
{
namespace sonic = slots::sonic;
using TextFunction = juce::String (*) (double);

enum class Group { drive, comp, timePitch, bassFreq, bassAmount };

// Knob (group and index within it) and its text, by the parameter the binding will attach.
struct PageTextRow
{
    Group group;
    int index;
    TextFunction text;
};

constexpr PageTextRow pageTextRows[] {
    { Group::drive, sonic::filterDriveKnob, sonicDecibelText },           // "drive"
    { Group::drive, sonic::postDriveKnob, sonicDecibelText },             // "postDriveDb"
    { Group::drive, sonic::clipAmountKnob, sonicDecibelText },            // "clipDriveDb"
    { Group::drive, sonic::clipBandKnobA, sonicDecibelText },             // "clipBand1AmountDb"
    { Group::drive, sonic::clipBandKnobB, sonicDecibelText },
    { Group::drive, sonic::clipBandKnobC, sonicDecibelText },
    { Group::drive, sonic::lowDriveKnob, sonicDecibelText },              // "driveBandLowAmountDb"
    { Group::drive, sonic::midHighDriveKnob, sonicDecibelText },          // "driveBandHighAmountDb"
    { Group::bassAmount, 0, sonicDecibelText },                           // "bassBoostAmountDb"
    { Group::comp, 0, sonicDecibelText },                                 // "sidechainCompThresholdDb"
    { Group::comp, 4, sonicDecibelText },                                 // "sidechainCompKneeDb"
    { Group::comp, 5, sonicDecibelText },                                 // "sidechainCompRangeDb"
    { Group::comp, 14, sonicDecibelText },                                // "sidechainCompAutoDuckDepthDb"
    { Group::drive, sonic::clipCeilingKnob, sonicDbfsText },              // "clipCeilingDb"
    { Group::comp, 2, sonicMillisecondsText },                            // "sidechainCompAttackMs"
    { Group::comp, 3, sonicMillisecondsText },                            // "sidechainCompReleaseMs"
    { Group::timePitch, 2, sonicWholeMillisecondsText },                  // "timePitchGrainMs"
    { Group::comp, 16, sonicWholeMillisecondsText },                      // "sidechainCompAutoDuckHoldMs"
    { Group::timePitch, 3, sonicPercentText },                            // "timePitchCrossfadePct"
    { Group::timePitch, 4, sonicPercentText },                            // "timePitchSnapPct"
    { Group::timePitch, 5, sonicPercentText },                            // "timePitchJitterPct"
    { Group::timePitch, 6, sonicPercentText },                            // "timePitchDriftPct"
    { Group::timePitch, 7, sonicPercentText },                            // "timePitchSmearPct"
    { Group::timePitch, 9, sonicPercentText },                            // "timePitchFeedbackPct"
    { Group::timePitch, 10, sonicPercentText },                           // "timePitchMixPct"
    { Group::timePitch, 1, sonicSignedPercentText },                      // "timePitchStretchPct"
    { Group::timePitch, 8, sonicSignedPercentText },                      // "timePitchFormantPct"
    { Group::timePitch, 0, sonicSemitoneText },                           // "timePitchPitchSemis"
    { Group::comp, 6, sonicUnitPercentText },                             // "sidechainCompMix"
    { Group::comp, 11, sonicUnitPercentText },                            // "sidechainCompLowAmount"
    { Group::comp, 12, sonicUnitPercentText },                            // "sidechainCompHighAmount"
    { Group::comp, 13, sonicUnitPercentText },                            // "sidechainCompAutoDuckSensitivity"
    { Group::comp, 10, sonicOnePlacePercentText },                        // "sidechainCompOverlapPct"
    { Group::comp, 1, sonicRatioText },                                   // "sidechainCompRatio"
    { Group::comp, 15, sonicTwoPlaceText },                               // "sidechainCompAutoDuckQ"
    { Group::drive, sonic::lowFreqKnob, sonicFrequencyText },             // "driveBandLowFreqHz"
    { Group::drive, sonic::midHighFreqKnob, sonicFrequencyText },         // "driveBandHighFreqHz"
    { Group::bassFreq, 0, sonicFrequencyText },                           // "bassBoostFreqHz"
    { Group::comp, 7, sonicFrequencyText },                               // "sidechainCompLowBandMaxHz"
    { Group::comp, 8, sonicFrequencyText },                               // "sidechainCompHighBandMinHz"
    { Group::comp, 9, sonicFrequencyText },                               // "sidechainCompCrossoverHz"
};
} // namespace

void installSonicPageValueTexts (SonicControlPage& page)
{
    for (const auto& row : pageTextRows)
    {
        auto& slider = row.group == Group::drive       ? page.driveSliders[row.index]
                     : row.group == Group::comp        ? page.compSliders[row.index]
                     : row.group == Group::timePitch   ? page.timePitchSliders[row.index]
                     : row.group == Group::bassFreq    ? page.bassBoostFreqSlider
                                                       : page.bassBoostAmountSlider;
        slider.textFromValueFunction = row.text;
        slider.updateText();
    }
}
} // namespace tavo::ui
