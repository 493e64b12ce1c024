// SONIC CONTROL, the time/pitch card: built, styled and bound, but never given a parent, so the
// controls follow their parameters (and serve modulation) without a place on screen.
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/pages/SonicControlStyles.h"

namespace sonic = tavo::ui::slots::sonic;

namespace
{
// Tells which of the three control arrays a row's index refers to.
enum class TimePitchControlKind { toggle, box, knob };
// Positions in the toggles array of buildSonicTimePitchPhase(); the two orders must stay the same,
// or texts and tooltips land on the wrong switch.
enum TimePitchToggle { enableToggle, linkToggle, freezeToggle, reverseToggle };
// Positions in the boxes array there; syncBox stands for timePitchModeBox.
enum TimePitchBox { styleBox, syncBox };

// One captioned control. The row's own position picks its caption label, while kind and index pick
// the control.
struct TimePitchRow
{
    TimePitchControlKind kind;
    int index;
    const char* caption;
    const char* tooltip;
};

// The 17 rows fill the 17 labels of timePitchCaptions, so another row needs a larger array.
// Positions and indices differ: "Pitch" is row 2, with caption 2, but slider 0.
constexpr TimePitchRow timePitchControls[] {
    { TimePitchControlKind::toggle, enableToggle, "Enable", "Enable the time/pitch motion engine." },
    { TimePitchControlKind::box, styleBox, "Style", "Choose the time/pitch character family." },
    { TimePitchControlKind::knob, 0, "Pitch", "Pitch offset before the stretch character is applied." },
    { TimePitchControlKind::knob, 1, "Stretch", "Negative values rush the buffer; positive values pull and drag it." },
    { TimePitchControlKind::knob, 2, "Grain", "Window size for the captured audio movement." },
    { TimePitchControlKind::knob, 3, "Crossfade", "Overlap/crossfade shape between playback windows." },
    { TimePitchControlKind::knob, 4, "Snap", "Transient-aware reset amount for tighter drum-break pulls." },
    { TimePitchControlKind::knob, 5, "Jitter", "Unstable playback drift for sampler-style movement." },
    { TimePitchControlKind::knob, 6, "Drift", "Slow random pitch drift." },
    { TimePitchControlKind::knob, 7, "Smear", "Lengthen and soften the buffer motion." },
    { TimePitchControlKind::knob, 8, "Formant", "Tone/formant tilt for the stretched signal." },
    { TimePitchControlKind::knob, 9, "Feedback", "Feed the stretched signal back into the buffer." },
    { TimePitchControlKind::knob, 10, "Mix", "Blend the time/pitch motion with the filtered signal." },
    { TimePitchControlKind::box, syncBox, "Sync", "Quantize the grain window to a musical division." },
    { TimePitchControlKind::toggle, linkToggle, "Pitch-Time", "Link pitch to playback speed for old sampler and tape behavior." },
    { TimePitchControlKind::toggle, freezeToggle, "Freeze", "Latch the current buffer position for freeze and scan effects." },
    { TimePitchControlKind::toggle, reverseToggle, "Reverse", "Read the buffer backwards." },
};

struct SwitchText
{
    int toggle;
    const char* text;
};

// Each entry names its toggle, so the order is free. These are the words on the switches
// themselves, apart from the captions: the one captioned "Freeze" reads "HOLD".
constexpr SwitchText switchTexts[] { { enableToggle, "ON" }, { freezeToggle, "HOLD" }, { reverseToggle, "REV" }, { linkToggle, "LINK" } };
constexpr juce::uint32 timePitchAccent = 0xff86c8ff;
} // namespace

// Does one phase of the card's build per call: 1 adds the children, 4 styles the tabs, 5 sets the
// texts, 6 the tab clicks, 8 the knobs, and 9 the switches, lists and tooltips. Other numbers do
// nothing, so the caller can add steps for other sections without touching this one.
void TAVOAudioProcessorEditor::buildSonicTimePitchPhase (int phase)
{
    auto& page = sonicControlPage;
    auto& card = page.cards[sonic::timePitchContainer];
    auto& title = page.timePitchLabels[0];
    auto& description = page.timePitchLabels[1];
    juce::TextButton* tabs[] { &page.engineButton, &page.stretchButton, &page.motionButton, &page.holdButton };
    juce::ToggleButton* toggles[] { &page.timePitchToggle, &page.timePitchLinkToggle, &page.timePitchFreezeToggle,
                                    &page.timePitchReverseToggle };
    juce::ComboBox* boxes[] { &page.timePitchStyleBox, &page.timePitchModeBox };
    // Finds a row's control as a plain Component, which is enough for adding it to the card. It
    // refers to the local arrays and must not outlive this call.
    const auto controlFor = [&] (const TimePitchRow& row) -> juce::Component&
    {
        if (row.kind == TimePitchControlKind::toggle)
            return *toggles[row.index];
        if (row.kind == TimePitchControlKind::box)
            return *boxes[row.index];
        return page.timePitchSliders[row.index];
    };

    switch (phase)
    {
        case 1:
            card.addAndMakeVisible (title);
            card.addAndMakeVisible (description);
            for (auto* t : tabs)
                card.addAndMakeVisible (*t);
            // The captions go in before the controls, so the controls lie in front where the two
            // overlap.
            for (auto& caption : page.timePitchCaptions)
                card.addAndMakeVisible (caption);
            for (const auto& row : timePitchControls)
                card.addAndMakeVisible (controlFor (row));
            break;

        case 4:
            for (auto* t : tabs)
                tavo::ui::setSonicTabLook (*t);
            break;

        case 5:
            tavo::ui::styleSonicTitle (title, "Time/Pitch Motion", 13.2f, true);
            tavo::ui::styleSonicDescription (description, "Character stretch, pitch pull, freeze, and break-motion styles.");
            // Row and caption share the index i, so the table's order decides which label gets
            // which text.
            for (size_t i = 0; i < std::size (timePitchControls); ++i)
                tavo::ui::styleSonicCaption (page.timePitchCaptions[i], timePitchControls[i].caption);
            break;

        case 6:
            for (int k = 0; k < 4; ++k)
                tabs[k]->onClick = [this, k]
                {
                    // The tab's position is the view number, 0 for ENGINE up to 3 for HOLD;
                    // choosing the current view again skips the layout.
                    if (timePitchView == k)
                        return;
                    timePitchView = k;
                    resized();
                };
            break;

        case 8:
            for (auto& knob : page.timePitchSliders)
                tavo::ui::setUpSonicKnob (knob, 76);
            // Two indices are at work: i finds the caption and the row's index finds the slider.
            // For "Mix" that is caption 12 and slider 10. Rows for toggles and boxes are passed
            // over, so their captions get no accent here.
            for (size_t i = 0; i < std::size (timePitchControls); ++i)
                if (timePitchControls[i].kind == TimePitchControlKind::knob)
                    tavo::ui::applyKnobAccent (page.timePitchSliders[timePitchControls[i].index], &page.timePitchCaptions[i],
                                               juce::Colour (timePitchAccent), tavo::ui::KnobAccentVariant::tone);
            break;

        case 9:
            for (const auto& s : switchTexts)
            {
                tavo::ui::setButtonTextIfDifferent (*toggles[s.toggle], s.text);
                toggles[s.toggle]->setClickingTogglesState (true);
            }
            // fillItems() numbers by position: "Cyclic Break" gets id 1 and "Freeze Scan" id 6.
            // Inserting an item in the middle shifts the ids of those after it.
            tavo::ui::fillItems (page.timePitchStyleBox, { "Cyclic Break", "Break Grid", "Elastic Phrase", "Harmonizer Pull",
                                                           "Clocked Sampler", "Freeze Scan" });
            // Ids run from 1 for "Free" to 7 for "1/16T"; the triplet divisions come last, not
            // beside their straight ones.
            tavo::ui::fillItems (page.timePitchModeBox, { "Free", "1/4", "1/8", "1/16", "1/32", "1/8T", "1/16T" });
            // controlFor() is no help here, since juce::Component has no setTooltip(); each kind
            // is reached through its own type, and boxes go through setMenuTooltip().
            for (const auto& row : timePitchControls)
            {
                if (row.kind == TimePitchControlKind::box)
                    tavo::ui::setMenuTooltip (*boxes[row.index], row.tooltip);
                else if (row.kind == TimePitchControlKind::toggle)
                    toggles[row.index]->setTooltip (row.tooltip);
                else
                    page.timePitchSliders[row.index].setTooltip (row.tooltip);
            }
            break;

        default:
            break;
    }
}
