/*
 * Turns slider values into the texts shown beside the page's knobs and installs those texts. The
 * formatters are plain functions without state, each taking a double and returning a string, so a
 * table can hold pointers to them. installSonicPageValueTexts() walks that table, finds the slider
 * named by group and index, gives it the row's function and refreshes its text. The numbers in the
 * table are positions in the arrays of SonicControlPage, so reordering those arrays means changing
 * the rows too.
 */
#include "ui/editor/pages/SonicValueTexts.h"

#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/pages/SonicControlPage.h"

namespace tavo::ui
{
juce::String detectorEdgeText (double hz) { return formatFrequency (hz); }

juce::String lowEndWidthText (double width)
{
    // Values at or below the limit, negative ones included, read "Mono", so the smallest
    // percentages do not appear.
    if (width <= 0.01)
        return "Mono";
    // A width of 1 is 100%: 0.5 gives "50%" and 1.25 gives "125%". Fractions are kept, so 0.0125
    // gives "1.25%".
    return juce::String (width * 100.0, 0) + "%";
}

juce::String sonicDecibelText (double db) { return juce::String (db, 1) + " dB"; }
juce::String sonicDbfsText (double db) { return juce::String (db, 1) + " dBFS"; }
// The minus is fixed text, so the argument is a non-negative amount of reduction: 6.25 dB less is
// passed as 6.25, not -6.25.
juce::String sonicReductionText (double db) { return "-" + juce::String (db, 1) + " dB"; }
juce::String sonicMillisecondsText (double ms) { return juce::String (ms, 1) + " ms"; }
// Zero places does not round to a whole number here: 12.5 reads "12.5 ms", while 120 reads "120
// ms".
juce::String sonicWholeMillisecondsText (double ms) { return juce::String (ms, 0) + " ms"; }
juce::String sonicPercentText (double percent) { return juce::String (percent, 0) + "%"; }

juce::String sonicSignedPercentText (double percent)
{
    // Negative numbers bring their own minus, so just the plus is added by hand; zero gets no
    // sign.
    return (percent > 0.0 ? "+" : "") + juce::String (percent, 0) + "%";
}

juce::String sonicSemitoneText (double semitones)
{
    // The sign is chosen from the unrounded value: 0.04 reads "+0.0 st", while exactly 0 reads
    // "0.0 st".
    return (semitones > 0.0 ? "+" : "") + juce::String (semitones, 1) + " st";
}

// Takes a fraction from a 0-to-1 style control, unlike sonicPercentText(), which expects a value
// already in percent: 0.125 here gives "12.5%".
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

// Selects the member of the page that holds the knob. The first three are slider arrays; the two
// bass entries are single sliders.
enum class SonicKnobGroup { drive, comp, timePitch, bassFreq, bassAmount };

// Knob (group and index within it) and its text, by the parameter the binding will attach.
struct PageTextRow
{
    SonicKnobGroup group;
    // Position in the group's array, used without a range check: below 36 for drive, 17 for comp
    // and 11 for timePitch. The bass groups ignore it.
    int index;
    TextFunction text;
};

// Rows are grouped by text function, not by knob position. Compressor indices 0 to 16 and
// time/pitch indices 0 to 10 each appear once, which covers both arrays; the drive group lists 11
// of its 36 sliders, and the rest keep whatever text they have. A knob added to the compressor or
// time/pitch array needs its own row.
constexpr PageTextRow pageTextRows[] {
    { SonicKnobGroup::drive, sonic::filterDriveKnob, sonicDecibelText },           // "drive"
    { SonicKnobGroup::drive, sonic::postDriveKnob, sonicDecibelText },             // "postDriveDb"
    { SonicKnobGroup::drive, sonic::clipAmountKnob, sonicDecibelText },            // "clipDriveDb"
    { SonicKnobGroup::drive, sonic::clipBandKnobA, sonicDecibelText },             // "clipBand1AmountDb"
    { SonicKnobGroup::drive, sonic::clipBandKnobB, sonicDecibelText },
    { SonicKnobGroup::drive, sonic::clipBandKnobC, sonicDecibelText },
    { SonicKnobGroup::drive, sonic::lowDriveKnob, sonicDecibelText },              // "driveBandLowAmountDb"
    { SonicKnobGroup::drive, sonic::midHighDriveKnob, sonicDecibelText },          // "driveBandHighAmountDb"
    { SonicKnobGroup::bassAmount, 0, sonicDecibelText },                           // "bassBoostAmountDb"
    { SonicKnobGroup::comp, 0, sonicDecibelText },                                 // "sidechainCompThresholdDb"
    { SonicKnobGroup::comp, 4, sonicDecibelText },                                 // "sidechainCompKneeDb"
    { SonicKnobGroup::comp, 5, sonicDecibelText },                                 // "sidechainCompRangeDb"
    { SonicKnobGroup::comp, 14, sonicDecibelText },                                // "sidechainCompAutoDuckDepthDb"
    { SonicKnobGroup::drive, sonic::clipCeilingKnob, sonicDbfsText },              // "clipCeilingDb"
    { SonicKnobGroup::comp, 2, sonicMillisecondsText },                            // "sidechainCompAttackMs"
    { SonicKnobGroup::comp, 3, sonicMillisecondsText },                            // "sidechainCompReleaseMs"
    { SonicKnobGroup::timePitch, 2, sonicWholeMillisecondsText },                  // "timePitchGrainMs"
    { SonicKnobGroup::comp, 16, sonicWholeMillisecondsText },                      // "sidechainCompAutoDuckHoldMs"
    { SonicKnobGroup::timePitch, 3, sonicPercentText },                            // "timePitchCrossfadePct"
    { SonicKnobGroup::timePitch, 4, sonicPercentText },                            // "timePitchSnapPct"
    { SonicKnobGroup::timePitch, 5, sonicPercentText },                            // "timePitchJitterPct"
    { SonicKnobGroup::timePitch, 6, sonicPercentText },                            // "timePitchDriftPct"
    { SonicKnobGroup::timePitch, 7, sonicPercentText },                            // "timePitchSmearPct"
    { SonicKnobGroup::timePitch, 9, sonicPercentText },                            // "timePitchFeedbackPct"
    { SonicKnobGroup::timePitch, 10, sonicPercentText },                           // "timePitchMixPct"
    { SonicKnobGroup::timePitch, 1, sonicSignedPercentText },                      // "timePitchStretchPct"
    { SonicKnobGroup::timePitch, 8, sonicSignedPercentText },                      // "timePitchFormantPct"
    { SonicKnobGroup::timePitch, 0, sonicSemitoneText },                           // "timePitchPitchSemis"
    { SonicKnobGroup::comp, 6, sonicUnitPercentText },                             // "sidechainCompMix"
    { SonicKnobGroup::comp, 11, sonicUnitPercentText },                            // "sidechainCompLowAmount"
    { SonicKnobGroup::comp, 12, sonicUnitPercentText },                            // "sidechainCompHighAmount"
    { SonicKnobGroup::comp, 13, sonicUnitPercentText },                            // "sidechainCompAutoDuckSensitivity"
    { SonicKnobGroup::comp, 10, sonicOnePlacePercentText },                        // "sidechainCompOverlapPct"
    { SonicKnobGroup::comp, 1, sonicRatioText },                                   // "sidechainCompRatio"
    { SonicKnobGroup::comp, 15, sonicTwoPlaceText },                               // "sidechainCompAutoDuckQ"
    { SonicKnobGroup::drive, sonic::lowFreqKnob, sonicFrequencyText },             // "driveBandLowFreqHz"
    { SonicKnobGroup::drive, sonic::midHighFreqKnob, sonicFrequencyText },         // "driveBandHighFreqHz"
    { SonicKnobGroup::bassFreq, 0, sonicFrequencyText },                           // "bassBoostFreqHz"
    { SonicKnobGroup::comp, 7, sonicFrequencyText },                               // "sidechainCompLowBandMaxHz"
    { SonicKnobGroup::comp, 8, sonicFrequencyText },                               // "sidechainCompHighBandMinHz"
    { SonicKnobGroup::comp, 9, sonicFrequencyText },                               // "sidechainCompCrossoverHz"
};
} // namespace

// Has to run before the knobs are bound: a binding writes the same function slot, and the later
// writer wins. buildSonicControlTab() calls it once, between phases 8 and 9.
void installSonicPageValueTexts (SonicControlPage& page)
{
    for (const auto& row : pageTextRows)
    {
        // The branches are all sliders of the page, so the reference reaches the real knob and not
        // a copy. The last branch takes whatever is left: a new group without its own test would
        // land on bassBoostAmountSlider.
        auto& slider = row.group == SonicKnobGroup::drive       ? page.driveSliders[row.index]
                     : row.group == SonicKnobGroup::comp        ? page.compSliders[row.index]
                     : row.group == SonicKnobGroup::timePitch   ? page.timePitchSliders[row.index]
                     : row.group == SonicKnobGroup::bassFreq    ? page.bassBoostFreqSlider
                                                       : page.bassBoostAmountSlider;
        slider.textFromValueFunction = row.text;
        // Assigning the function does not redraw the text box by itself; this formats the current
        // value again without changing it.
        slider.updateText();
    }
}
} // namespace tavo::ui
