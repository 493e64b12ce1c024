// SONIC CONTROL, SIDECHAIN: the ducking card. A front end for the engine's sidechain compressor:
// pumping on or off, the detector input and its listening window, attack, duck amount and
// release, and up to three duck target bands. It owns no parameter of its own; every edit writes
// the compressor's parameters by identifier, and the card follows them through the sync.
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/ComponentUpdates.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/pages/SonicControlStyles.h"
#include "ui/editor/pages/SonicValueTexts.h"
#include "ui/kelo/ParameterSyncScope.h"

#include <array>
#include <cmath>
#include <utility>

namespace sonic = tavo::ui::slots::sonic;

namespace
{
using TextFunction = juce::String (*) (double);

// Accent of the five main knobs; the band knobs take theirs from bandKnobRows.
constexpr juce::uint32 duckAccent = 0xff8de0a6;
// The stride between bands in bandKnobSlot and bandCaptionSlot. It has to equal the number of
// BandKnob values and of bandKnobRows entries, because the build loops index that table up to this
// count.
constexpr int bandKnobsPerRow = 4;
// The values serve as the row in bandKnobRows, the column in bandKnobMidPoints and the offset
// within a band's slots. startKnob and endKnob must also stay 0 and 1, since the edge hooks are
// stored at band * 2 + knob: band 2's End hook is number 5.
enum BandKnob { startKnob = 0, endKnob, centerKnob, depthKnob };

// The band rows' knobs in grid order: caption, accent, tooltip, the page's value text, and the
// range the page gives them before their bindings replace it.
struct BandKnobRow
{
    const char* caption;
    juce::uint32 accent;
    const char* tooltip;
    TextFunction text;
    double minimum, maximum, interval;
};

// Kept in BandKnob order, because the build code reads bandKnobRows[k] with k as the knob. The
// first three share the range 20 to 20000 Hz in steps of 1; Depth runs from 0 to 36 in steps of
// 0.1 and gets no skew.
constexpr BandKnobRow bandKnobRows[] {
    { "Start", 0xffb785ff, "Lower edge of this duck target band. Modulate it from the matrix to move the left clamp.",
      tavo::ui::sonicFrequencyText, 20.0, 20000.0, 1.0 },
    { "End", 0xff7debb8, "Upper edge of this duck target band. Modulate it from the matrix to move the right clamp.",
      tavo::ui::sonicFrequencyText, 20.0, 20000.0, 1.0 },
    { "Center", 0xffffc36f, "Move the whole duck target band while preserving its width.",
      tavo::ui::sonicFrequencyText, 20.0, 20000.0, 1.0 },
    { "Depth", 0xff86c8ff, "Maximum ducking depth for this target band.", tavo::ui::sonicReductionText, 0.0, 36.0, 0.1 },
};

// Skew mid-points of the band edges and centres, per band.
constexpr double bandKnobMidPoints[3][3] { { 80.0, 300.0, 110.0 }, { 400.0, 1200.0, 550.0 }, { 2600.0, 8000.0, 4000.0 } };

// Parameter defaults the card reads when a band's parameter is missing.
struct DuckingBandDefaults
{
    float low, high;
    bool enabled;
};
// Indexed by band. With the parameters missing, the card shows the first band on at 20 to 300 Hz
// and the other two off.
constexpr DuckingBandDefaults bandDefaults[] { { 20.0f, 300.0f, true }, { 250.0f, 1200.0f, false }, { 2000.0f, 8000.0f, false } };

// The three timing knobs as the range mode sets them up; the mode changes nothing here but the
// selected item, so one row each serves every mode.
struct TimingKnobRow
{
    // slider indexes driveSliders, while caption indexes compLabels.
    int slider, caption;
    const char* captionText;
    double minimum, maximum, interval, midPoint;   // midPoint 0: no skew
    TextFunction text;
    // The build phase sets buildTooltip; configureSonicSidechainUiForMode later replaces it with
    // tooltip, so that is the text shown once a range mode has been applied.
    const char* buildTooltip;
    const char* tooltip;
    const char* parameterId;
    // In the parameter's own unit, and used by the sync only when the parameter is missing. It
    // should lie inside minimum to maximum, since a slider clips what it is given.
    float defaultValue;
};

// lookups.timing is filled and read by position in this table, so both sides follow automatically
// when rows are reordered. A fourth row needs a larger array there, which the static_assert in
// boundCardLookups enforces.
constexpr TimingKnobRow timingKnobs[] {
    { sonic::duckAttackKnob, sonic::attackLabel, "Attack", 1.0, 200.0, 0.1, 12.0, tavo::ui::sonicMillisecondsText,
      "How quickly the ducking clamps down after the sidechain hits.",
      "How quickly the ducking engages after the sidechain input hits.", "sidechainCompAttackMs", 8.0f },
    { sonic::duckAmountKnob, sonic::duckAmountLabel, "Duck Amount", 0.0, 24.0, 0.01, 0.0, tavo::ui::sonicReductionText,
      "How much gain reduction the sidechain pump can apply.",
      "Maximum amount of gain reduction from the sidechain pump.", "sidechainCompRangeDb", 12.0f },
    { sonic::duckReleaseKnob, sonic::releaseLabel, "Release", 10.0, 1000.0, 0.1, 180.0, tavo::ui::sonicMillisecondsText,
      "How long the ducked signal takes to recover after each hit.",
      "How long the ducking takes to recover after each hit.", "sidechainCompReleaseMs", 180.0f },
};

struct DetectorRow
{
    int slider;
    double midPoint;
    const char* tooltip;
    const char* parameterId;
    float defaultValue;
};

// The low edge comes first, as in lookups.detector, which is matched to these rows by position.
// Both sliders span 20 to 20000 Hz; the differing mid-points give the low edge finer travel in the
// bass, with half its travel below 220 Hz against 1800 Hz for the high edge.
constexpr DetectorRow detectorRows[] {
    { sonic::detectorLowSlider, 220.0,
      "Lower edge of the detector window. Sidechain energy below this will not trigger the pump.",
      "sidechainCompDetectorLowHz", 20.0f },
    { sonic::detectorHighSlider, 1800.0,
      "Upper edge of the detector window. Sidechain energy above this will not trigger the pump.",
      "sidechainCompDetectorHighHz", 300.0f },
};

constexpr const char* rangeModeItems[] { "Bottom End", "Mid Band", "Overall Focus" };
constexpr const char* sourceTooltip = "Select whether the detector listens to the main input or the external sidechain bus.";
constexpr const char* targetModeTooltip = "Bottom End ducks bass, Mid Band ducks a user-selected mid focus, Overall Focus "
                                          "follows the strongest sidechain region automatically.";
constexpr const char* bandEditorTooltip =
    "Duck target editor: drag this band to choose which frequencies in the target track are reduced.";
// Written together by applySidechainCompSource, so the compressor hears the chosen input in Full
// mode and in both bands of Split mode.
constexpr const char* compressorSources[] { "sidechainCompSourceFull", "sidechainCompSourceLow", "sidechainCompSourceHigh" };
// Choice indices of these parameters, in the order of compSourceItems in the compressor section.
constexpr int mainSumSource = 0, sidechainSumSource = 3;

// Bands count from 0 in the code and from 1 in the identifiers: bandId (0, "LowHz") gives
// "sidechainPumpTargetBand1LowHz".
juce::String bandId (int band, const char* field)
{
    return "sidechainPumpTargetBand" + juce::String (band + 1) + field;
}

// The sync's parameters, found on the first sync that sees this parameter state.
const tavo::ui::SidechainCardLookups& boundCardLookups (tavo::ui::SidechainCardLookups& lookups,
                                                        const juce::AudioProcessorValueTreeState& state)
{
    // The cache is keyed by the address of the state. While that is unchanged, a sync skips both
    // the searches by identifier and the strings bandId builds for the twelve band parameters.
    if (lookups.state == &state)
        return lookups;
    // getRawParameterValue returns null for an unknown identifier. That is kept as it is, and
    // readers supply a default through valueOr.
    const auto value = [&state] (juce::StringRef id) -> tavo::ui::ParameterValue { return state.getRawParameterValue (id); };
    lookups.state = &state;
    lookups.targetMode = value ("sonicSidechainTargetMode");
    lookups.compressorMode = value ("sidechainCompMode");
    lookups.autoDuck = value ("sidechainCompAutoDuckEnable");
    lookups.compressorOn = value ("sidechainCompEnable");
    // The loops below run over the tables but write into arrays declared elsewhere, so a row added
    // on one side only must stop the build.
    static_assert (std::size (timingKnobs) == std::tuple_size_v<decltype (lookups.timing)>);
    static_assert (std::size (detectorRows) == std::tuple_size_v<decltype (lookups.detector)>);
    for (size_t i = 0; i < std::size (timingKnobs); ++i)
        lookups.timing[i] = value (timingKnobs[i].parameterId);
    for (size_t i = 0; i < std::size (detectorRows); ++i)
        lookups.detector[i] = value (detectorRows[i].parameterId);
    for (int b = 0; b < 3; ++b)
        lookups.bands[(size_t) b] = { value (bandId (b, "LowHz")), value (bandId (b, "HighHz")), value (bandId (b, "Enable")),
                                      value (bandId (b, "LocationHz")) };
    return lookups;
}

// A band's knobs take consecutive slots. Band 2's Depth is 2 * 4 + 3 = 11 past the first, so the
// grid needs twelve slots in a row from firstTargetGridKnob, and the captions twelve from
// firstTargetGridLabel.
int bandKnobSlot (int band, int knob) { return sonic::firstTargetGridKnob + band * bandKnobsPerRow + knob; }
int bandCaptionSlot (int band, int knob) { return sonic::firstTargetGridLabel + band * bandKnobsPerRow + knob; }

// A band's edges as the card keeps them: the low edge inside 20 Hz..19.99 kHz and at least 10 Hz
// under the high one, the high edge at most 20 kHz.
std::pair<float, float> keptBand (float lowHz, float highHz)
{
    // The high edge wins when the two cross: 500 and 300 become 290 and 300. Only when the low
    // edge has reached its floor does the high one give way: 20 and 22 become 20 and 30.
    const auto lo = juce::jlimit (20.0f, 19990.0f, juce::jmin (lowHz, highHz - 10.0f));
    return { lo, juce::jmax (lo + 10.0f, juce::jmin (highHz, 20000.0f)) };
}

// The middle of a band on a logarithmic axis: 2000 to 8000 Hz gives 4000, one octave from either
// edge. The floors keep the root's argument positive, and a high edge at or below the low one
// counts as low + 10.
float geometricCentre (float low, float high)
{
    return std::sqrt (juce::jmax (low, 20.0f) * juce::jmax (high, low + 10.0f));
}

// A choice written only when it changes: an unchanged value sends the host nothing.
void writeChoiceIfChanged (juce::AudioProcessorValueTreeState& state, const juce::String& id, int index)
{
    // The cast gives null both for a missing parameter and for one that is not a choice; either
    // way nothing is written. The index is clamped for the comparison, so an index past the end
    // counts as unchanged when the last choice is already selected.
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (id));
    if (choice == nullptr || choice->getIndex() == juce::jlimit (0, choice->choices.size() - 1, index))
        return;
    tavo::ui::setChoiceParameterIndex (state, id, index);
}

// Each setter below touches its widget only for a change, so a sync over an idle editor
// repaints nothing.
void setValueQuietly (juce::Slider& slider, double value)
{
    // An exact comparison, with no tolerance, so that even a very small parameter change reaches
    // the slider. Sending no notification keeps the slider's onValueChange from running and
    // writing the value back.
    if (! juce::exactlyEqual (slider.getValue(), value))
        slider.setValue (value, juce::dontSendNotification);
}

void setTextQuietly (juce::Label& label, juce::StringRef text)
{
    if (label.getText() != text)
        label.setText (text, juce::dontSendNotification);
}

using tavo::ui::setTooltipIfChanged;

void setTextFunctionIfChanged (juce::Slider& slider, TextFunction text)
{
    // target returns null when the slider holds no function or one of another type, such as a
    // lambda; that counts as a change and the plain function is installed.
    const auto* current = slider.textFromValueFunction.target<TextFunction>();
    if (current != nullptr && *current == text)
        return;
    slider.textFromValueFunction = text;
    // The value has not moved, so the slider would go on showing the old function's text without
    // this call.
    slider.updateText();
}

// Range and skew; the skew factor puts midPoint at the middle of the travel (none when 0).
void setRangeIfChanged (juce::Slider& slider, double minimum, double maximum, double interval, double midPoint)
{
    // A change in any of the three sets them together, since the slider takes its range as a
    // whole.
    if (! juce::exactlyEqual (slider.getMinimum(), minimum) || ! juce::exactlyEqual (slider.getMaximum(), maximum)
        || ! juce::exactlyEqual (slider.getInterval(), interval))
        slider.setRange (minimum, maximum, interval);
    // Solves proportion ^ skew = 0.5 for the mid-point's share of the range. Attack runs from 1 to
    // 200 with mid-point 12, a share of 11 / 199 = 0.055, which gives a skew of about 0.24. The
    // mid-point has to lie strictly between the ends, or the logarithms give no usable factor.
    const auto skew = midPoint > 0.0 ? std::log (0.5) / std::log ((midPoint - minimum) / (maximum - minimum)) : 1.0;
    // A symmetric skew with the same factor bends the travel around the centre instead, so that
    // flag is compared as well.
    if (! juce::exactlyEqual (slider.getSkewFactor(), skew) || slider.isSymmetricSkew())
        slider.setSkewFactor (skew, false);
}

// The clamp editor's band, clamped to the axis, stored when an edge moves by 0.01 Hz or more and
// repainted only while the editor is active (an inactive editor paints nothing).
void moveClampEditor (tavo::ui::FrequencyClampEditor& editor, float low, float high)
{
    // Here the low edge wins, unlike in keptBand: 300 and 300 become 300 and 310, where keptBand
    // gives 290 and 300. Callers that need the high edge held settle the band before they come
    // here.
    const auto lo = juce::jlimit (20.0f, 19990.0f, low);
    const auto hi = juce::jmax (lo + 10.0f, juce::jmin (high, 20000.0f));
    if (std::abs (lo - editor.lowHz) < 0.01f && std::abs (hi - editor.highHz) < 0.01f)
        return;
    editor.lowHz = lo;
    editor.highHz = hi;
    if (editor.enabled)
        editor.repaint();
}
} // namespace

// Does the ducking card's share of one build phase: 1 attaches the components, 5 sets texts and
// caption styles, 7 sets knob styles, ranges and callbacks, 10 sets tooltips, items and colours,
// and 11 applies the first range mode. Other phases do nothing. Phase 11 has to come after 10,
// because it selects an item that phase 10 adds and replaces tooltips that phase 10 sets.
void TAVOAudioProcessorEditor::buildSonicDuckingPhase (int phase)
{
    auto& page = sonicControlPage;
    auto& card = page.cards[sonic::sidechainContainer];
    auto& title = page.driveLabels[sonic::sidechainSectionLabel];
    auto& badge = page.compLabels[sonic::stateLabel];
    auto& enable = page.driveToggles[sonic::sidechainEnableToggle];
    auto& sourceBox = page.driveBoxes[sonic::detectorSourceBox];
    auto& modeBox = page.driveBoxes[sonic::targetModeBox];
    auto& detectorCaptions = page.bandLabelTriples[sonic::detectorCaptionTriple];
    auto& extraCaptions = page.bandLabelTriples[sonic::duckExtraCaptionTriple];
    auto& reductionCaption = page.compLabels[sonic::reductionCaptionLabel];
    auto& reductionReadout = page.compLabels[sonic::reductionReadoutLabel];
    auto& interaction = page.duckSpectrum;

    // Holds a reference because the captions are spread over two page arrays, compLabels and a
    // label triple, and no single slot number could address both.
    struct CaptionRow
    {
        juce::Label& label;
        const char* text;
    };
    const CaptionRow captions[] {
        { page.compLabels[sonic::enableLabel], "Enable" },
        { page.compLabels[sonic::attackLabel], "Attack" },
        { page.compLabels[sonic::duckAmountLabel], "Duck Amount" },
        { page.compLabels[sonic::releaseLabel], "Release" },
        { page.compLabels[sonic::widthLabel], "Width" },
        { page.compLabels[sonic::lowPassLabel], "Low Pass" },
        { page.compLabels[sonic::detectorSourceLabel], "Detector Source" },
        { detectorCaptions[sonic::targetRangeCaption], "Target Range" },
        { page.compLabels[sonic::bandCaptionLabel], "Listening Band" },
        { detectorCaptions[sonic::lowEdgeCaption], "Low Edge" },
        { detectorCaptions[sonic::highEdgeCaption], "High Edge" },
    };
    // The five main knobs with their captions, in the order the card sets them up.
    const std::pair<int, int> mainKnobs[] { { sonic::duckAttackKnob, sonic::attackLabel },
                                            { sonic::duckAmountKnob, sonic::duckAmountLabel },
                                            { sonic::duckReleaseKnob, sonic::releaseLabel },
                                            { sonic::duckWidthKnob, sonic::widthLabel },
                                            { sonic::duckLowPassKnob, sonic::lowPassLabel } };

    switch (phase)
    {
        case 1:
            for (juce::Component* c : { (juce::Component*) &title, (juce::Component*) &badge })
                card.addAndMakeVisible (*c);
            for (const auto& c : captions)
                card.addAndMakeVisible (c.label);
            card.addAndMakeVisible (extraCaptions[sonic::duckBandCaption]);
            // Button, then caption and knob pairs, band by band. Order of adding is also JUCE's
            // stacking order, so the editors and displays added further down lie above these.
            for (int b = 0; b < 3; ++b)
            {
                card.addAndMakeVisible (page.driveButtons[sonic::firstDuckBandButton + b]);
                for (int k = 0; k < bandKnobsPerRow; ++k)
                {
                    card.addAndMakeVisible (page.compLabels[bandCaptionSlot (b, k)]);
                    card.addAndMakeVisible (page.driveSliders[bandKnobSlot (b, k)]);
                }
            }
            card.addAndMakeVisible (reductionCaption);
            card.addAndMakeVisible (reductionReadout);
            card.addAndMakeVisible (extraCaptions[sonic::interactionCaption]);
            card.addAndMakeVisible (enable);
            for (const auto& [slider, caption] : mainKnobs)
                card.addAndMakeVisible (page.driveSliders[slider]);
            for (const auto& row : detectorRows)
                card.addAndMakeVisible (page.driveSliders[row.slider]);
            card.addAndMakeVisible (sourceBox);
            card.addAndMakeVisible (modeBox);
            card.addAndMakeVisible (page.driveMeter);
            card.addAndMakeVisible (page.detectorWindowEditor);
            for (auto& editor : page.duckBandEditors)
                card.addAndMakeVisible (editor);
            card.addAndMakeVisible (interaction);
            card.addAndMakeVisible (page.transferDisplay);
            break;

        case 5:
            tavo::ui::styleSonicTitle (title, "Sidechain Ducking", 13.2f, true);
            tavo::ui::styleSonicDescription (badge, "BYPASSED");
            // Set after styleSonicDescription, so the badge's centring and bold font replace
            // whatever the description style chose.
            badge.setJustificationType (juce::Justification::centred);
            badge.setFont (kelo::ui::makeFont ("Avenir Next", 10.0f, juce::Font::bold));
            for (const auto& c : captions)
                tavo::ui::styleSonicCaption (c.label, c.text);
            tavo::ui::styleSonicCaption (extraCaptions[sonic::duckBandCaption], {});
            for (int b = 0; b < 3; ++b)
            {
                auto& button = page.driveButtons[sonic::firstDuckBandButton + b];
                tavo::ui::setButtonTextIfDifferent (button, "Band " + juce::String (b + 1));
                // The button flips its own state before onClick runs, and switchSidechainPumpBand
                // relies on that: it reads the new state from the button and does not toggle
                // anything itself.
                button.setClickingTogglesState (true);
                button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff182231));
                button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff5a7ea0));
                button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xdbe8eef2));
                button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
                for (int k = 0; k < bandKnobsPerRow; ++k)
                    tavo::ui::styleSonicCaption (page.compLabels[bandCaptionSlot (b, k)], bandKnobRows[k].caption);
            }
            tavo::ui::styleSonicCaption (reductionCaption, "Live Reduction");
            tavo::ui::styleSonicCaption (reductionReadout, "0.0 dB");
            reductionReadout.setJustificationType (juce::Justification::centred);
            reductionReadout.setColour (juce::Label::textColourId, juce::Colour (0xfae8eef2));
            tavo::ui::styleSonicCaption (extraCaptions[sonic::interactionCaption], "Interaction Visualizer");
            extraCaptions[sonic::interactionCaption].setTooltip (
                "Live interaction view between the sidechain source, target band, and ducking focus.");
            break;

        case 7:
        {
            // Knob styles, then the accents.
            for (const auto& [slider, caption] : mainKnobs)
                tavo::ui::setUpSonicKnob (page.driveSliders[slider], 88);
            for (int b = 0; b < 3; ++b)
                for (int k = 0; k < bandKnobsPerRow; ++k)
                    tavo::ui::setUpSonicKnob (page.driveSliders[bandKnobSlot (b, k)], 88);
            for (const auto& row : detectorRows)
                tavo::ui::setUpSonicHorizontalKnob (page.driveSliders[row.slider]);
            for (const auto& [slider, caption] : mainKnobs)
                tavo::ui::applyKnobAccent (page.driveSliders[slider], &page.compLabels[caption], juce::Colour (duckAccent),
                                           tavo::ui::KnobAccentVariant::ducking);
            for (int b = 0; b < 3; ++b)
                for (int k = 0; k < bandKnobsPerRow; ++k)
                    tavo::ui::applyKnobAccent (page.driveSliders[bandKnobSlot (b, k)], &page.compLabels[bandCaptionSlot (b, k)],
                                               juce::Colour (bandKnobRows[k].accent), tavo::ui::KnobAccentVariant::ducking);

            // As with the band buttons, the state has already flipped when onClick runs, so
            // applySidechainCompControls reads the new setting.
            enable.setClickingTogglesState (true);
            tavo::ui::setButtonTextIfDifferent (enable, {});

            // Value texts and ranges: the detector window and Width keep theirs; the timing knobs'
            // come again from the range mode, and the bindings replace the band knobs'.
            for (const auto& row : detectorRows)
            {
                auto& slider = page.driveSliders[row.slider];
                slider.textFromValueFunction = tavo::ui::detectorEdgeText;
                setRangeIfChanged (slider, 20.0, 20000.0, 1.0, row.midPoint);
            }
            page.driveSliders[sonic::duckWidthKnob].textFromValueFunction = tavo::ui::lowEndWidthText;
            page.driveSliders[sonic::duckLowPassKnob].textFromValueFunction = tavo::ui::sonicFrequencyText;
            for (const auto& row : timingKnobs)
                page.driveSliders[row.slider].textFromValueFunction = row.text;
            for (int b = 0; b < 3; ++b)
                for (int k = 0; k < bandKnobsPerRow; ++k)
                {
                    auto& slider = page.driveSliders[bandKnobSlot (b, k)];
                    const auto& row = bandKnobRows[k];
                    slider.textFromValueFunction = row.text;
                    setRangeIfChanged (slider, row.minimum, row.maximum, row.interval,
                                       k == depthKnob ? 0.0 : bandKnobMidPoints[b][k]);
                }
            // These two get a new text function but no range here, so their displayed text has to
            // be refreshed by hand.
            for (auto* slider : { &page.driveSliders[sonic::duckWidthKnob], &page.driveSliders[sonic::duckLowPassKnob] })
                slider->updateText();

            // Callbacks, in order: the range mode, Enable, the timing knobs, the detector window,
            // each band's button, editor and knobs, the source.
            modeBox.onChange = [this]
            {
                if (isSyncingSonicControls)
                    return;
                const auto index = sonicControlPage.driveBoxes[sonic::targetModeBox].getSelectedItemIndex();
                // An empty selection has index -1 and falls to bottomEndRange together with item
                // 0. The configure call lowers its sync flag before it returns; with the flag
                // still up, applySidechainCompControls would leave without writing.
                configureSonicSidechainUiForMode (index == 1 ? midBandRange : index == 2 ? overallFocusRange : bottomEndRange);
                applySidechainCompControls (true);
                resized();
            };
            enable.onClick = [this]
            {
                // Passing false leaves threshold, ratio, knee and mix alone, so switching the
                // ducking on or off keeps what was set in the detail view.
                if (! isSyncingSonicControls)
                    applySidechainCompControls (false);
            };
            for (const auto& row : timingKnobs)
                page.driveSliders[row.slider].onValueChange = [this]
                {
                    // One edit writes the whole card, not just this knob's parameter, because
                    // touching any main control also has to move the compressor out of Auto Duck.
                    if (! isSyncingSonicControls)
                        applySidechainCompControls (false);
                };
            for (const auto& row : detectorRows)
                page.driveSliders[row.slider].onValueChange = [this] { detectorWindowSliderChanged(); };
            // The editor reports both edges at once. They go into the sliders first, because
            // applySidechainCompControls takes the window from the sliders and has no arguments
            // for it.
            page.detectorWindowEditor.onRangeChanged = [this] (float low, float high)
            {
                if (isSyncingSonicControls)
                    return;
                {
                    // The flag covers only the slider updates. The inner block ends before
                    // applySidechainCompControls, which does nothing while the flag is set.
                    const juce::ScopedValueSetter<bool> syncing (isSyncingSonicControls, true);
                    setValueQuietly (sonicControlPage.driveSliders[sonic::detectorLowSlider], low);
                    setValueQuietly (sonicControlPage.driveSliders[sonic::detectorHighSlider], high);
                }
                applySidechainCompControls (false);
            };

            // Pushes into the band knobs (automation, programs, undo, the bindings at opening)
            // arrive half-updated, edge by edge; only the user's own edits move the band.
            const auto bandEditBlocked = [this] { return isSyncingSonicControls || kelo::ui::ParameterSyncScope::isActive(); };
            for (int b = 0; b < 3; ++b)
            {
                page.driveButtons[sonic::firstDuckBandButton + b].onClick = [this, b] { switchSidechainPumpBand (b); };
                page.duckBandEditors[b].onRangeChanged = [this, b] (float low, float high)
                {
                    // No check is needed here, since writeSidechainPumpBandFromEditor tests the
                    // sync flag itself.
                    writeSidechainPumpBandFromEditor (b, low, high);
                };
                for (const int k : { startKnob, endKnob })
                {
                    // Ahead of the knob's binding: the moved edge stops where the band must keep
                    // it, so the binding writes that value once, in its own gesture. The callback
                    // then moves what the knob does not carry: the other edge if it must give way,
                    // and the centre.
                    auto& edgeHook = page.duckBandEdgeHooks[b * 2 + k];
                    // b and k are captured by value because the callback outlives the loop that
                    // made it.
                    edgeHook.attach (page.driveSliders[bandKnobSlot (b, k)], [this, b, k, bandEditBlocked]
                    {
                        if (bandEditBlocked())
                            return;
                        auto& knobs = sonicControlPage.driveSliders;
                        auto& moved = knobs[bandKnobSlot (b, k)];
                        // Start dragged to 500 on a 20 to 300 Hz band gives 290 and 300, so Start
                        // stops at 290. End dragged to 100 on a 250 to 1200 Hz band gives 90 and
                        // 100: End keeps 100, and Start is pulled to 90 afterwards by
                        // onValueChange.
                        const auto band = keptBand ((float) knobs[bandKnobSlot (b, startKnob)].getValue(),
                                                    (float) knobs[bandKnobSlot (b, endKnob)].getValue());
                        setValueQuietly (moved, k == startKnob ? band.first : band.second);
                    });
                    page.driveSliders[bandKnobSlot (b, k)].onValueChange = [this, b, bandEditBlocked]
                    {
                        if (bandEditBlocked())
                            return;
                        // Both edge knobs run the same code, since the range is rebuilt from the
                        // pair whichever one moved. Passing true recentres the band: edges of 290
                        // and 300 put Center at about 295.
                        auto& p = sonicControlPage;
                        setSidechainPumpBandRange (b, true, (float) p.driveSliders[bandKnobSlot (b, startKnob)].getValue(),
                                                   (float) p.driveSliders[bandKnobSlot (b, endKnob)].getValue());
                    };
                }
                page.driveSliders[bandKnobSlot (b, centerKnob)].onValueChange = [this, b, bandEditBlocked]
                {
                    // Only the edges follow here; the centre is the value being edited and must
                    // not be computed again from them.
                    if (! bandEditBlocked())
                        moveSidechainPumpBandLocation (b);
                };
            }
            // A pushed "sidechainSource" (host, program, undo, another control on it) keeps the
            // compressor settings it came with; only the user's pick drives the compressor.
            sourceBox.onChange = [this, bandEditBlocked]
            {
                if (bandEditBlocked())
                    return;
                // Runs before the rest so that the three source parameters already hold the new
                // input when the compressor's settings are written.
                applySidechainCompSource();
                applySidechainCompControls (false);
            };
            break;
        }

        case 10:
            for (const auto& row : timingKnobs)
                page.driveSliders[row.slider].setTooltip (row.buildTooltip);
            for (const auto& row : detectorRows)
                page.driveSliders[row.slider].setTooltip (row.tooltip);
            enable.setTooltip ("Enable compressor-style sidechain pumping.");
            for (int b = 0; b < 3; ++b)
            {
                page.driveButtons[sonic::firstDuckBandButton + b].setTooltip ("Enable or bypass this duck target band.");
                for (int k = 0; k < bandKnobsPerRow; ++k)
                    page.driveSliders[bandKnobSlot (b, k)].setTooltip (bandKnobRows[k].tooltip);
                page.duckBandEditors[b].setTooltip (bandEditorTooltip);
            }
            page.driveSliders[sonic::duckWidthKnob].setTooltip ("Stereo width applied to ducked low-end region (Mono to Stereo).");
            page.driveSliders[sonic::duckLowPassKnob].setTooltip ("Detector low-pass focus for the sidechain/control signal.");
            page.detectorWindowEditor.setTooltip ({});

            // Clearing without notification keeps the emptied box from reporting a selection
            // change and running onChange, which phase 7 has installed.
            sourceBox.clear (juce::dontSendNotification);
            tavo::ui::fillItems (sourceBox, { "Main", "Sidechain" });
            tavo::ui::setMenuTooltip (sourceBox, sourceTooltip);
            modeBox.clear (juce::dontSendNotification);
            for (int i = 0; i < (int) std::size (rangeModeItems); ++i)
                modeBox.addItem (rangeModeItems[i], i + 1);
            tavo::ui::setMenuTooltip (modeBox, targetModeTooltip);
            // Phase 1 made these two visible along with the others, so they are hidden here. The
            // box still holds the range mode that configureSonicSidechainUiForMode selects.
            detectorCaptions[sonic::targetRangeCaption].setVisible (false);
            modeBox.setVisible (false);

            page.driveMeter.colour = juce::Colour (0xffffb36b);
            interaction.showSpectrumB = true;
            interaction.colourA = juce::Colour (0xff7ed7ff);
            interaction.colourB = juce::Colour (0xff9fffb5);
            interaction.targetColour = juce::Colour (0xffb56bff);
            interaction.repaint();
            page.transferDisplay.setTooltip (
                "Transfer-curve preview showing how threshold, ratio, knee, and mix shape the pump response.");
            break;

        case 11:
            // Gives the timing knobs their ranges and skews, which no earlier phase does. The mode
            // is only a start value; syncSidechainTargetBandControls picks the real one from the
            // parameters.
            configureSonicSidechainUiForMode (bottomEndRange);
            break;

        default:
            break;
    }
}

// Brings texts, ranges and tooltips to the given range mode and writes no parameter. It may run on
// every sync, since what already matches is left untouched.
void TAVOAudioProcessorEditor::configureSonicSidechainUiForMode (SonicSidechainRangeMode mode)
{
    auto& page = sonicControlPage;
    // The setter restores the previous value, not false, so a call made while another sync holds
    // the flag does not end that sync early.
    const juce::ScopedValueSetter<bool> syncing (isSyncingSonicControls, true);

    auto& modeBox = page.driveBoxes[sonic::targetModeBox];
    // The mode's number is used directly as the item index, so the enum and rangeModeItems must
    // keep the same order.
    const auto index = juce::jlimit (0, 2, (int) mode);
    if (modeBox.getSelectedItemIndex() != index)
        modeBox.setSelectedItemIndex (index, juce::dontSendNotification);

    setTextQuietly (page.driveLabels[sonic::sidechainSectionLabel], "Sidechain Ducking");
    for (const auto& row : timingKnobs)
        setTextQuietly (page.compLabels[row.caption], row.captionText);
    // Depends on the editor's sonicSidechainMode, not on the mode argument; the same member
    // decides in the sync whether the band editors are visible.
    setTextQuietly (page.compLabels[sonic::bandCaptionLabel], sonicSidechainMode == 1 ? "Target Bands" : "Listening Band");
    auto& detectorCaptions = page.bandLabelTriples[sonic::detectorCaptionTriple];
    setTextQuietly (detectorCaptions[sonic::lowEdgeCaption], "Low Edge");
    setTextQuietly (detectorCaptions[sonic::highEdgeCaption], "High Edge");

    for (const auto& row : timingKnobs)
    {
        auto& slider = page.driveSliders[row.slider];
        // Done before the sync sets values, because a value outside the slider's current range
        // would be clipped.
        setRangeIfChanged (slider, row.minimum, row.maximum, row.interval, row.midPoint);
        setTextFunctionIfChanged (slider, row.text);
        setTooltipIfChanged (slider, row.tooltip);
    }
}

// Carries the parameters into the card, the opposite direction to applySidechainCompControls. It
// settles the range mode first, then the main controls and the detector window, then the three
// bands, and lays the editor out again only if a band was switched on or off.
void TAVOAudioProcessorEditor::syncSidechainTargetBandControls()
{
    auto& page = sonicControlPage;
    const auto& values = boundCardLookups (sidechainLookups, parameterState);
    using tavo::ui::valueOr;

    const auto storedMode = juce::roundToInt (valueOr (values.targetMode, 0.0f));
    auto mode = bottomEndRange;
    // A stored 1 or 2 is taken as it is. 0 is also what a missing parameter yields, so it decides
    // nothing, and the compressor's own state is consulted: mode 0 with Auto Duck on shows as
    // Overall Focus, mode 1 as Mid Band, and the rest as Bottom End.
    if (storedMode == 1 || storedMode == 2)
        mode = static_cast<SonicSidechainRangeMode> (storedMode);
    else if (juce::roundToInt (valueOr (values.compressorMode, 0.0f)) == 0 && valueOr (values.autoDuck, 0.0f) > 0.5f)
        mode = overallFocusRange;
    else if (juce::roundToInt (valueOr (values.compressorMode, 0.0f)) == 1)
        mode = midBandRange;
    // Called ahead of the values so that the knobs already have their final range when they
    // receive them.
    configureSonicSidechainUiForMode (mode);

    // Raised for the rest of the method, so callbacks that test the flag treat the changes below
    // as pushed values and write nothing back.
    const juce::ScopedValueSetter<bool> syncing (isSyncingSonicControls, true);
    const auto compressorOn = valueOr (values.compressorOn, 0.0f) > 0.5f;
    page.driveToggles[sonic::sidechainEnableToggle].setToggleState (compressorOn, juce::dontSendNotification);
    for (size_t i = 0; i < std::size (timingKnobs); ++i)
        setValueQuietly (page.driveSliders[timingKnobs[i].slider], valueOr (values.timing[i], timingKnobs[i].defaultValue));
    for (size_t i = 0; i < std::size (detectorRows); ++i)
        setValueQuietly (page.driveSliders[detectorRows[i].slider], valueOr (values.detector[i], detectorRows[i].defaultValue));
    // Read back from the sliders, not from the parameters, so the editor shows the same edges as
    // the sliders after their clipping and rounding.
    moveClampEditor (page.detectorWindowEditor, (float) page.driveSliders[sonic::detectorLowSlider].getValue(),
                     (float) page.driveSliders[sonic::detectorHighSlider].getValue());

    bool activeChanged = false;
    for (int b = 0; b < 3; ++b)
    {
        const auto& defaults = bandDefaults[b];
        const auto& band = values.bands[(size_t) b];
        const auto low = valueOr (band.low, defaults.low);
        const auto high = valueOr (band.high, defaults.high);
        const auto on = valueOr (band.enable, defaults.enabled ? 1.0f : 0.0f) > 0.5f;
        // The centre has its own parameter because it need not be the middle of the edges, as
        // after a move that hit a limit. The computed middle stands in only when that parameter is
        // missing: 20 to 300 Hz gives about 77.5.
        const auto location = valueOr (band.location, geometricCentre (low, high));

        auto& editor = page.duckBandEditors[b];
        // Has to be compared before setEnabledFlag below stores the new state, or no change would
        // ever be seen.
        activeChanged = activeChanged || editor.enabled != on;
        page.driveButtons[sonic::firstDuckBandButton + b].setToggleState (on, juce::dontSendNotification);
        setValueQuietly (page.driveSliders[bandKnobSlot (b, startKnob)], low);
        setValueQuietly (page.driveSliders[bandKnobSlot (b, endKnob)], high);
        setValueQuietly (page.driveSliders[bandKnobSlot (b, centerKnob)], location);
        editor.setEnabledFlag (on);
        editor.setVisible (sonicSidechainMode == 1 && on);
        // Two separate conditions: the flag and the visibility follow the band's own switch, while
        // taking mouse input also needs the compressor to be on. A visible band is therefore inert
        // while ducking is off.
        editor.setEnabled (compressorOn && on);
        // Comes after the flag, because moveClampEditor looks at editor.enabled to decide whether
        // to repaint.
        moveClampEditor (editor, low, high);
    }
    // Only a change of the active bands alters the layout, so ordinary value changes avoid its
    // cost.
    if (activeChanged && sonicSidechainMode == 1)
        resized();
}

void TAVOAudioProcessorEditor::applySidechainCompSource()
{
    auto& box = sonicControlPage.driveBoxes[sonic::detectorSourceBox];
    // Three sources in order: the box if something is selected, else the "sidechainSource"
    // parameter, else the external bus when neither can answer. Id 0 is JUCE's "nothing selected",
    // and index 1 is "Sidechain".
    bool external = true;
    if (box.getSelectedId() != 0)
        external = box.getSelectedItemIndex() == 1;
    else if (auto* source = parameterState.getRawParameterValue ("sidechainSource"))
        external = juce::roundToInt (source->load()) == 1;

    for (const auto* id : compressorSources)
        writeChoiceIfChanged (parameterState, id, external ? sidechainSumSource : mainSumSource);
}

// Writes the card's main controls to the compressor parameters. The three band ranges are not part
// of it; they have their own writers below.
void TAVOAudioProcessorEditor::applySidechainCompControls (bool resetDetail)
{
    if (isSyncingSonicControls)
        return;
    auto& page = sonicControlPage;
    auto& state = parameterState;
    auto& lowSlider = page.driveSliders[sonic::detectorLowSlider];
    auto& highSlider = page.driveSliders[sonic::detectorHighSlider];

    // The widgets are read before anything is written, so the writes below use one consistent set
    // of values even if one of them leads to the widgets being updated.
    const auto enable = page.driveToggles[sonic::sidechainEnableToggle].getToggleState();
    const auto attack = (float) page.driveSliders[sonic::duckAttackKnob].getValue();
    const auto amount = (float) page.driveSliders[sonic::duckAmountKnob].getValue();
    const auto release = (float) page.driveSliders[sonic::duckReleaseKnob].getValue();
    const auto detectorLow = (float) lowSlider.getValue();
    const auto detectorHigh = (float) highSlider.getValue();

    // Same rule as keptBand: a window of 300 to 300 becomes 290 to 300, so the detector always
    // spans at least 10 Hz.
    const auto lo = juce::jlimit (20.0f, 19990.0f, juce::jmin (detectorLow, detectorHigh - 10.0f));
    const auto hi = juce::jmin (juce::jmax (lo + 10.0f, detectorHigh), 20000.0f);
    // The half-hertz tolerance lets differences smaller than the sliders' 1 Hz step pass, so they
    // are rewritten only when the rule really moved an edge.
    if (std::abs (detectorLow - lo) > 0.5f || std::abs (detectorHigh - hi) > 0.5f)
    {
        // Covers only the correction, so that it does not count as another edit.
        const juce::ScopedValueSetter<bool> syncing (isSyncingSonicControls, true);
        lowSlider.setValue (lo, juce::dontSendNotification);
        highSlider.setValue (hi, juce::dontSendNotification);
    }
    moveClampEditor (page.detectorWindowEditor, lo, hi);

    applySidechainCompSource();

    // Any edit here hands the compressor to the card's own three target bands.
    writeChoiceIfChanged (state, "sonicSidechainTargetMode", midBandRange);
    tavo::ui::setBoolParameter (state, "lowEndTamerEnable", false);
    tavo::ui::setBoolParameter (state, "sidechainCompEnable", enable);
    tavo::ui::setBoolParameter (state, "sidechainCompAutoDuckEnable", false);
    writeChoiceIfChanged (state, "sidechainCompMode", 0);
    // Only a new range mode resets these. They belong to the four knobs in the detail view, and
    // resetting them on every edit would discard the user's settings as soon as Attack or Release
    // moved.
    if (resetDetail)
    {
        tavo::ui::setParameterRealValue (state, "sidechainCompThresholdDb", -26.0f);
        tavo::ui::setParameterRealValue (state, "sidechainCompRatio", 4.5f);
        tavo::ui::setParameterRealValue (state, "sidechainCompKneeDb", 5.0f);
        tavo::ui::setParameterRealValue (state, "sidechainCompMix", 1.0f);
    }
    tavo::ui::setParameterRealValue (state, "sidechainCompRangeDb", amount);
    tavo::ui::setParameterRealValue (state, "sidechainCompAttackMs", attack);
    tavo::ui::setParameterRealValue (state, "sidechainCompReleaseMs", release);
    // The corrected edges are written, not the ones read from the sliders, so parameters, sliders
    // and editor agree.
    tavo::ui::setParameterRealValue (state, "sidechainCompDetectorLowHz", lo);
    tavo::ui::setParameterRealValue (state, "sidechainCompDetectorHighHz", hi);
}

// The detector window's sliders move its editor first, then drive the compressor.
void TAVOAudioProcessorEditor::detectorWindowSliderChanged()
{
    auto& page = sonicControlPage;
    // Not guarded by the sync flag, unlike the write that follows: during a sync the picture still
    // moves, and applySidechainCompControls returns without writing.
    moveClampEditor (page.detectorWindowEditor, (float) page.driveSliders[sonic::detectorLowSlider].getValue(),
                     (float) page.driveSliders[sonic::detectorHighSlider].getValue());
    applySidechainCompControls (false);
}

// Shared end point for edits of a band's edges and of its centre. It corrects the pair, updates
// the knobs and the band editor, then writes the parameters. With updateLocation false the centre
// is left to the caller, which is how moveSidechainPumpBandLocation keeps the knob's own value.
void TAVOAudioProcessorEditor::setSidechainPumpBandRange (int band, bool updateLocation, float lowHz, float highHz)
{
    auto& page = sonicControlPage;
    const auto [lo, hi] = keptBand (lowHz, highHz);
    const auto location = std::sqrt (juce::jmax (lo, 20.0f) * hi);
    {
        // Keeps these knob updates from re-entering the band callbacks; the flag drops again
        // before the parameters are written.
        const juce::ScopedValueSetter<bool> syncing (isSyncingSonicControls, true);
        setValueQuietly (page.driveSliders[bandKnobSlot (band, startKnob)], lo);
        setValueQuietly (page.driveSliders[bandKnobSlot (band, endKnob)], hi);
        if (updateLocation)
            setValueQuietly (page.driveSliders[bandKnobSlot (band, centerKnob)], location);
        moveClampEditor (page.duckBandEditors[band], lo, hi);
    }
    tavo::ui::setParameterRealValue (parameterState, bandId (band, "LowHz"), lo);
    // Both edges are written even if only one moved, because keptBand may have pushed the other.
    tavo::ui::setParameterRealValue (parameterState, bandId (band, "HighHz"), hi);
    if (updateLocation)
        tavo::ui::setParameterRealValue (parameterState, bandId (band, "LocationHz"), location);
}

// Moves the band to the centre knob's value keeping its width in octaves, inside 20 Hz..20 kHz;
// the location parameter keeps the knob's value even where an edge had to be pushed.
void TAVOAudioProcessorEditor::moveSidechainPumpBandLocation (int band)
{
    auto& page = sonicControlPage;
    const auto lowKnob = (float) page.driveSliders[bandKnobSlot (band, startKnob)].getValue();
    const auto highKnob = (float) page.driveSliders[bandKnobSlot (band, endKnob)].getValue();
    const auto locationKnob = (float) page.driveSliders[bandKnobSlot (band, centerKnob)].getValue();

    // The knobs are brought into a usable band before its width is measured, so the ratio below is
    // never taken from crossed or touching edges.
    const auto lo = juce::jlimit (20.0f, 19990.0f, lowKnob);
    const auto hi = lo + 10.0f > highKnob ? lo + 10.0f : juce::jmin (highKnob, 20000.0f);
    const auto location = juce::jlimit (20.0f, 20000.0f, locationKnob);

    // Half the band's width as a factor: 20 to 300 Hz gives the square root of 15, about 3.87, so
    // a centre of 1000 yields about 258 to 3873. The 1.01 floor keeps a very narrow band from
    // closing up as it moves, for example 10 Hz wide near 20 kHz.
    const auto ratio = std::sqrt (juce::jmax (hi / juce::jmax (lo, 20.0f), 1.01f));
    auto newLow = location / ratio;
    auto newHigh = location * ratio;
    if (newLow < 20.0f)
    {
        // Scaling the high edge by the same factor keeps the width. With the centre at 50, the 20
        // to 300 Hz band comes out as 12.9 to 193.6 and is shifted back to 20 to 300. The floor of
        // 1 limits the factor to 20, so a low edge under 1 Hz loses some width.
        newHigh *= 20.0f / juce::jmax (newLow, 1.0f);
        newLow = 20.0f;
    }
    if (newHigh > 20000.0f)
    {
        // The same shift at the top: a 2000 to 8000 Hz band centred on 15000 comes out as 7500 to
        // 30000 and becomes 5000 to 20000, still two octaves.
        newLow *= 20000.0f / newHigh;
        newHigh = 20000.0f;
    }
    // The low edge is limited first, since the 10 Hz gap is then measured from it. This also
    // catches a low edge that the shift at the top took below 20 Hz.
    const auto low = juce::jlimit (20.0f, 19990.0f, newLow);
    const auto high = juce::jlimit (low + 10.0f, 20000.0f, newHigh);
    setSidechainPumpBandRange (band, false, low, high);
    // Written separately because the call above was told to leave the centre alone.
    tavo::ui::setParameterRealValue (parameterState, bandId (band, "LocationHz"), locationKnob);
}

// Runs from a band button's onClick and repeats for one band what the sync does for all three, so
// the editor reacts at once to the click.
void TAVOAudioProcessorEditor::switchSidechainPumpBand (int band)
{
    if (isSyncingSonicControls)
        return;
    auto& page = sonicControlPage;
    const auto on = page.driveButtons[sonic::firstDuckBandButton + band].getToggleState();
    tavo::ui::setBoolParameter (parameterState, bandId (band, "Enable"), on);
    auto& editor = page.duckBandEditors[band];
    editor.setEnabledFlag (on);
    editor.setVisible (sonicSidechainMode == 1 && on);
    // Takes the Enable toggle on the card where the sync reads the parameter; the condition is the
    // same.
    editor.setEnabled (page.driveToggles[sonic::sidechainEnableToggle].getToggleState() && on);
    // Needed because the band's switch affects the layout, as in the sync.
    resized();
}

// Takes a drag in a band editor to the knobs and parameters. The editor is not moved here, since
// it already shows the edges it reports.
void TAVOAudioProcessorEditor::writeSidechainPumpBandFromEditor (int band, float lowHz, float highHz)
{
    if (isSyncingSonicControls)
        return;
    auto& page = sonicControlPage;
    // The centre follows the dragged edges: 200 to 800 Hz sets it to 400.
    const auto location = geometricCentre (lowHz, highHz);
    {
        // Without the flag, changing one edge knob could start the knob's own band logic while the
        // other still holds its old value.
        const juce::ScopedValueSetter<bool> syncing (isSyncingSonicControls, true);
        setValueQuietly (page.driveSliders[bandKnobSlot (band, startKnob)], lowHz);
        setValueQuietly (page.driveSliders[bandKnobSlot (band, endKnob)], highHz);
        setValueQuietly (page.driveSliders[bandKnobSlot (band, centerKnob)], location);
    }
    tavo::ui::setParameterRealValue (parameterState, bandId (band, "LowHz"), lowHz);
    tavo::ui::setParameterRealValue (parameterState, bandId (band, "HighHz"), highHz);
    tavo::ui::setParameterRealValue (parameterState, bandId (band, "LocationHz"), location);
}
