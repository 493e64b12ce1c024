// SONIC CONTROL, FILTER DRIVE and OVERDRIVE: the drive knobs and lists, the bass enhancer and the
// before/after drive scopes with their channel menu.
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/pages/SonicControlStyles.h"

namespace sonic = tavo::ui::slots::sonic;

namespace
{
// The slot has no array of its own: driveCaptions rows index page.driveLabels and bassCaptions
// rows index page.bassLabels. A null tooltip means that none is set.
struct DriveCaptionRow
{
    int slot;
    const char* text;
    const char* tooltip;
};

constexpr DriveCaptionRow driveCaptions[] {
    { sonic::filterDriveTypeLabel, "Filter Drive Type", nullptr },
    { sonic::filterDriveKnobLabel, "Filter Drive", nullptr },
    { sonic::overdriveTypeLabel, "Overdrive Type", nullptr },
    { sonic::postDriveLabel, "Post Drive", nullptr },
    { sonic::lowDriveLabel, "Low Drive", nullptr },
    { sonic::lowFreqLabel, "Low Freq", nullptr },
    { sonic::midHighDriveLabel, "Mid/High Drive", nullptr },
    { sonic::midHighFreqLabel, "Mid/High Freq", nullptr },
    { sonic::channelLabel, "Channel", nullptr },
    { sonic::beforeDriveLabel, "Before Drive", "Oscilloscope view of the signal immediately before the drive stage." },
    { sonic::afterDriveLabel, "After Drive", "Oscilloscope view of the signal immediately after the drive stage." },
};

// Kept apart from driveCaptions because these slots count within page.bassLabels; a row moved to
// the other table would address the wrong label.
constexpr DriveCaptionRow bassCaptions[] {
    { sonic::bassEnhanceLabel, "Bass Enhance", nullptr },
    { sonic::bassFreqLabel, "Bass Freq", nullptr },
    { sonic::bassBoostLabel, "Bass Boost", nullptr },
};

// Knobs: the slider slot (or a bass knob), its caption, text box width, tone accent and tooltip.
constexpr int bassFreqKnob = -1, bassBoostKnob = -2;
// A negative slider value changes the meaning of two fields: the knob comes from a named bass
// slider and the caption slot then indexes page.bassLabels. New bass knobs need a negative number
// and a branch in knobFor.
struct DriveKnobRow
{
    int slider, caption, textBoxWidth;
    juce::uint32 accent;
    const char* tooltip;
};

constexpr juce::uint32 overdriveAccent = 0xffffc36f;
// The frequency knobs get a text box width of 88 and the amounts 76.
constexpr DriveKnobRow driveKnobs[] {
    { sonic::filterDriveKnob, sonic::filterDriveKnobLabel, 76, 0xff9ee6bf,
      "Filter Drive excites the filter core with level compensation. Use this for filter colour, not final overdrive." },
    { sonic::postDriveKnob, sonic::postDriveLabel, 76, overdriveAccent,
      "Post-filter overdrive amount before output protection. This is separate from Filter Drive." },
    { sonic::lowDriveKnob, sonic::lowDriveLabel, 76, overdriveAccent, "Extra drive applied to low-end band." },
    { sonic::lowFreqKnob, sonic::lowFreqLabel, 88, overdriveAccent, "Upper frequency focus for low-end drive band." },
    { sonic::midHighDriveKnob, sonic::midHighDriveLabel, 76, overdriveAccent, "Extra drive applied to mid/high band." },
    { sonic::midHighFreqKnob, sonic::midHighFreqLabel, 88, overdriveAccent, "Start frequency for mid/high drive band." },
    { bassFreqKnob, sonic::bassFreqLabel, 88, overdriveAccent, "Bass enhancement center frequency." },
    { bassBoostKnob, sonic::bassBoostLabel, 76, overdriveAccent, "Amount of harmonic bass enhancement." },
};

struct DriveMenuRow
{
    int box;
    const char* tooltip;
};

// The channel menu is not listed because it also needs a selection and a callback; phases 1 and 9
// handle it separately.
constexpr DriveMenuRow driveMenus[] {
    { sonic::filterDriveTypeBox, "Core colour for the filter-drive stage." },
    { sonic::overdriveTypeBox, "Saturation mode for the post-filter overdrive stage." },
};

constexpr const char* bassEnhanceTooltip = "Enable psychoacoustic bass enhancement (R-Bass style harmonic enhancer).";
constexpr const char* channelTooltip = "Choose which drive-scope channel to display: left, right, or both.";
} // namespace

// Builds the drive controls one phase per call on the same card as the clip controls. Phase 1
// parents the components, 5 styles the captions, 8 sets up the knobs and 9 fills menus, tooltips
// and the scope channel; other numbers do nothing. The two lambdas turn table rows into
// components, so the loops treat drive and bass knobs alike.
void TAVOAudioProcessorEditor::buildSonicDrivePhase (int phase)
{
    auto& page = sonicControlPage;
    auto& card = page.cards[sonic::driveContainer];
    // The two negative bass numbers are tested before the array is indexed, since driveSliders has
    // no such positions. The explicit reference return type matters too: a JUCE slider cannot be
    // copied.
    const auto knobFor = [&page] (int slot) -> juce::Slider&
    {
        return slot == bassFreqKnob ? page.bassBoostFreqSlider
                                    : (slot == bassBoostKnob ? page.bassBoostAmountSlider : page.driveSliders[slot]);
    };
    // Chooses the label array by the sign of the slider value, so the bassFreqKnob row (-1) finds
    // its caption in bassLabels and the lowFreqKnob row in driveLabels.
    const auto captionFor = [&page] (const DriveKnobRow& row) -> juce::Label&
    {
        return row.slider < 0 ? page.bassLabels[row.caption] : page.driveLabels[row.caption];
    };

    switch (phase)
    {
        case 1:
            card.addAndMakeVisible (page.driveLabels[sonic::driveSectionLabel]);
            for (const auto& c : driveCaptions)
                card.addAndMakeVisible (page.driveLabels[c.slot]);
            for (const auto& c : bassCaptions)
                card.addAndMakeVisible (page.bassLabels[c.slot]);
            for (const auto& m : driveMenus)
                card.addAndMakeVisible (page.driveBoxes[m.box]);
            for (const auto& k : driveKnobs)
                card.addAndMakeVisible (knobFor (k.slider));
            card.addAndMakeVisible (page.bassBoostToggle);
            card.addAndMakeVisible (page.driveBoxes[sonic::channelBox]);
            card.addAndMakeVisible (page.waveScope);
            card.addAndMakeVisible (page.driveCurveDisplay);
            break;

        case 5:
            tavo::ui::styleSonicTitle (page.driveLabels[sonic::driveSectionLabel], "Filter Drive", 13.2f, true);
            for (const auto& c : driveCaptions)
            {
                tavo::ui::styleSonicCaption (page.driveLabels[c.slot], c.text);
                // The two scope captions carry a tooltip; for the other rows the label's tooltip
                // is left untouched.
                if (c.tooltip != nullptr)
                    page.driveLabels[c.slot].setTooltip (c.tooltip);
            }
            for (const auto& c : bassCaptions)
                tavo::ui::styleSonicCaption (page.bassLabels[c.slot], c.text);
            break;

        case 8:
            for (const auto& k : driveKnobs)
                tavo::ui::setUpSonicKnob (knobFor (k.slider), k.textBoxWidth);
            // Each knob is paired with its own caption so both take the row's accent. The
            // bassBoostKnob row, for example, resolves to bassBoostAmountSlider and
            // bassLabels[bassBoostLabel].
            for (const auto& k : driveKnobs)
                tavo::ui::applyKnobAccent (knobFor (k.slider), &captionFor (k), juce::Colour (k.accent),
                                           tavo::ui::KnobAccentVariant::tone);
            break;

        case 9:
        {
            tavo::ui::setButtonTextIfDifferent (page.bassBoostToggle, "ON");
            // Without this a click would leave the toggle state as it was.
            page.bassBoostToggle.setClickingTogglesState (true);
            // The same nine names in the same order fill the drive type menu of the filter and
            // morph page, so change both lists together.
            tavo::ui::fillItems (page.driveBoxes[sonic::filterDriveTypeBox],
                                 { "Warm Core", "Smooth Core", "Edge Core", "Tube Core", "Console Core", "Hybrid Core",
                                   "Tape Core", "Diode Core", "Transformer Core" });
            // The filter and morph page fills the overdrive list; it is filled here only when
            // that page left it empty.
            auto& overdrive = page.driveBoxes[sonic::overdriveTypeBox];
            // Both fillers use the same nine names in the same order, so the list reads the same
            // whichever page is built first. Keep them matched.
            if (overdrive.getNumItems() == 0)
                tavo::ui::fillItems (overdrive, { "Soft Clip", "Tanh", "Clip Distortion", "Tube", "Console", "Hybrid",
                                                  "Tape", "Diode", "Transformer" });
            for (const auto& m : driveMenus)
                tavo::ui::setMenuTooltip (page.driveBoxes[m.box], m.tooltip);
            for (const auto& k : driveKnobs)
                knobFor (k.slider).setTooltip (k.tooltip);
            page.bassBoostToggle.setTooltip (bassEnhanceTooltip);

            auto& channel = page.driveBoxes[sonic::channelBox];
            tavo::ui::fillItems (channel, { "L", "R", "L+R" });
            // Starts on both channels. The selection is silent and the callback is not attached
            // yet, so the scopes learn of it from the direct call below.
            channel.setSelectedId (3, juce::dontSendNotification);
            tavo::ui::setMenuTooltip (channel, channelTooltip);
            channel.onChange = [this] { selectDriveScopeChannel(); };
            // Brings both scopes in line with the initial selection, which sent no notification.
            selectDriveScopeChannel();
            break;
        }

        default:
            break;
    }
}

// Runs on a menu change and once while the page is built, and gives both drive scopes the same
// channel mode.
void TAVOAudioProcessorEditor::selectDriveScopeChannel()
{
    auto& page = sonicControlPage;
    const auto id = page.driveBoxes[sonic::channelBox].getSelectedId();
    // Id 1 becomes mode 0 and id 2 becomes mode 1. Anything else gives mode 2, which covers id 3
    // and also the 0 that JUCE returns when nothing is selected.
    const auto mode = id == 1 ? 0 : (id == 2 ? 1 : 2);
    // Each scope is compared on its own, so one that already has the mode is not repainted.
    for (auto* scope : { &page.waveScope, &page.driveCurveDisplay })
        if (scope->channelMode != mode)
        {
            scope->channelMode = mode;
            scope->repaint();
        }
}
