// SONIC CONTROL, the side/chain compressor card: built, styled and bound, but never placed; its
// Threshold, Ratio, Knee and Mix knobs show on the ducking card's DETAIL view.
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/pages/SonicControlStyles.h"

namespace sonic = tavo::ui::slots::sonic;

namespace
{
// Selects which array a row's index points into: the toggles, the boxes or the page's compSliders.
// The controlFor lambda in buildSonicCompressorPhase does the mapping and takes whatever is
// neither a toggle nor a box as a knob, so a new kind needs its own branch there.
enum class CompControlKind { toggle, box, knob };
// Positions in the toggles array of buildSonicCompressorPhase; the names here and the pointers
// there have to change together.
enum CompToggle { compEnableToggle, autoDuckToggle };
// Positions in the boxes array of the same method, in the same order: slopeBox is 5 and reaches
// compSlopeBox, maxPeaksBox is 6 and reaches compAutoDuckMaxPeaksBox. The items are filled by
// member name and the tooltips by this index, so a mismatch would put one box's tooltip on
// another.
enum CompBox { modeBox, responseBox, sourceFullBox, sourceLowBox, sourceHighBox, slopeBox, maxPeaksBox };

// The controls in caption order: kind, index among its kind (a knob's index is its slot), the
// caption slot of the detail knobs (-1: the card's own caption), caption text, tooltip.
struct CompControlRow
{
    CompControlKind kind;
    // detailCaption indexes the page's driveLabels, which the ducking card also uses; index picks
    // the control itself, so the two numbers are unrelated even within one knob row.
    int index, detailCaption;
    const char* caption;
    const char* tooltip;
};

// Row order matters beyond the looks: rows with -1 take the compCaptions labels one after another.
// The 26 rows are 2 toggles, 7 boxes and 17 knobs; four knobs borrow their captions, which leaves
// 22 labels in use, 0 to 21. A row inserted in the middle shifts the label of the -1 rows after
// it.
constexpr CompControlRow compControls[] {
    { CompControlKind::toggle, compEnableToggle, -1, "Enable", "Enable Side/Chain compressor processing." },
    { CompControlKind::box, modeBox, -1, "Mode", "Full = entire signal ducking, Split = low and mid/high bands independently." },
    { CompControlKind::box, responseBox, -1, "Response",
      "Movement feel: Clean is neutral, Punch grabs fast, Smooth softens, Bounce recovers rhythmically, Glue tames gently." },
    { CompControlKind::box, sourceFullBox, -1, "Source (Full)", "Detector source for Full mode." },
    { CompControlKind::box, sourceLowBox, -1, "Source (Low)", "Detector source for low band in Split mode." },
    { CompControlKind::box, sourceHighBox, -1, "Source (Mid/High)", "Detector source for mid/high band in Split mode." },
    { CompControlKind::knob, 0, sonic::thresholdLabel, "Threshold", "Detector threshold where ducking begins." },
    { CompControlKind::knob, 1, sonic::ratioLabel, "Ratio", "Compression ratio of detector-driven ducking." },
    { CompControlKind::knob, 2, -1, "Attack", "Attack time for gain reduction response." },
    { CompControlKind::knob, 3, -1, "Release", "Release time for gain reduction recovery." },
    { CompControlKind::knob, 4, sonic::kneeLabel, "Knee", "Soft knee width around threshold." },
    { CompControlKind::knob, 5, -1, "Range", "Maximum gain reduction range in dB." },
    { CompControlKind::knob, 6, sonic::mixLabel, "Mix", "Blend between dry and ducked signal." },
    { CompControlKind::knob, 7, -1, "Low Max", "Upper boundary for low band targeting." },
    { CompControlKind::knob, 8, -1, "Mid/High Min", "Lower boundary for mid/high band targeting." },
    { CompControlKind::knob, 9, -1, "Crossover", "Band crossover center frequency for Split mode." },
    { CompControlKind::box, slopeBox, -1, "Slope", "Cross-over slope steepness." },
    { CompControlKind::knob, 10, -1, "Overlap", "Overlap region between split bands." },
    { CompControlKind::knob, 11, -1, "Low Amount", "Relative duck depth applied to low band." },
    { CompControlKind::knob, 12, -1, "Mid/High Amount", "Relative duck depth applied to mid/high band." },
    { CompControlKind::toggle, autoDuckToggle, -1, "Auto Duck", "Automatically focus ducking around dominant sidechain frequencies." },
    { CompControlKind::knob, 13, -1, "Sensitivity", "Peak detection sensitivity for Auto Duck." },
    { CompControlKind::box, maxPeaksBox, -1, "Max Peaks", "Maximum number of detected sidechain peaks." },
    { CompControlKind::knob, 14, -1, "Depth", "Additional focused ducking depth in dB." },
    { CompControlKind::knob, 15, -1, "Q", "Auto Duck bandwidth (Q)." },
    { CompControlKind::knob, 16, -1, "Hold", "Hold time for detected dominant frequency." },
};

// The knobs whose values need the wider text box.
constexpr int wideKnobs[] { 7, 8, 9 };

// Shared by the three source boxes. Positions 0 and 3 are the ones the ducking card writes as
// mainSumSource and sidechainSumSource, so reordering this list would make the boxes and that card
// disagree.
constexpr const char* compSourceItems[] { "Main Sum", "Main Left", "Main Right", "Sidechain Sum", "Sidechain Left", "Sidechain Right" };

// One row per interaction display, read by position: the caption in phase 5, the trace flag and
// colours in phase 10.
struct DisplayRow
{
    const char* caption;
    bool secondTrace;
    juce::uint32 colourA, colourB, fill;
};

// The first two displays leave the second trace off, so they carry one colour twice. The combined
// display turns it on and reuses the blue of A for the first trace and the green of B for the
// second.
constexpr DisplayRow compDisplayRows[] {
    { "A: Sidechain Source 20Hz-20kHz", false, 0xff7ed7ff, 0xff7ed7ff, 0xffb56bff },
    { "B: Mono Region Target 20Hz-20kHz", false, 0xff9fffb5, 0xff9fffb5, 0xffb56bff },
    { "C: Combined (Purple = Ducked)", true, 0xff7ed7ff, 0xff9fffb5, 0xffb56bff },
};

// Equal to duckAccent in the ducking section, so the four knobs that move to that card match the
// knobs already there.
constexpr juce::uint32 compAccent = 0xff8de0a6;
} // namespace

// Does this card's share of one build phase: 1 attaches the components, 5 sets texts and caption
// styles, 10 sets up knobs, items, tooltips and display colours. Other phase numbers do nothing.
// The lookup arrays below are rebuilt on each call, so no phase depends on locals left by another.
void TAVOAudioProcessorEditor::buildSonicCompressorPhase (int phase)
{
    auto& page = sonicControlPage;
    auto& card = page.cards[sonic::compContainer];
    juce::ToggleButton* toggles[] { &page.compEnableToggle, &page.compAutoDuckToggle };
    juce::ComboBox* boxes[] { &page.compModeBox, &page.compResponseModeBox, &page.compSourceFullBox, &page.compSourceLowBox,
                              &page.compSourceHighBox, &page.compSlopeBox, &page.compAutoDuckMaxPeaksBox };
    const auto controlFor = [&] (const CompControlRow& row) -> juce::Component&
    {
        if (row.kind == CompControlKind::toggle)
            return *toggles[row.index];
        if (row.kind == CompControlKind::box)
            return *boxes[row.index];
        return page.compSliders[row.index];
    };
    // Captions in table order; the detail knobs' captions live with the ducking card's labels.
    juce::Label* captions[std::size (compControls)];
    // own advances only for rows without a detail caption, so it falls behind i. Attack is row 8,
    // but Threshold and Ratio before it took driveLabels entries, so it gets compCaptions[6];
    // Range, after Knee is skipped too, gets compCaptions[8].
    for (size_t i = 0, own = 0; i < std::size (compControls); ++i)
        captions[i] = compControls[i].detailCaption >= 0 ? &page.driveLabels[compControls[i].detailCaption]
                                                         : &page.compCaptions[own++];

    switch (phase)
    {
        case 1:
        {
            for (auto* c : { &page.compTitleLabel, &page.compDescriptionLabel, &page.compReductionCaption,
                             &page.compReductionReadout })
                card.addAndMakeVisible (*c);
            for (auto* c : captions)
                card.addAndMakeVisible (*c);
            for (const auto& row : compControls)
                card.addAndMakeVisible (controlFor (row));
            card.addAndMakeVisible (page.compMeter);
            for (int d = 0; d < 3; ++d)
            {
                card.addAndMakeVisible (page.compDisplayCaptions[d]);
                card.addAndMakeVisible (page.compDisplays[d]);
            }
            // The detail knobs show on the ducking card, which takes them last.
            auto& ducking = page.cards[sonic::sidechainContainer];
            // A JUCE component has one parent, and adding it to a second removes it from the
            // first. This loop therefore has to follow the loops above; run earlier, they would
            // pull the four knobs and captions back to the compressor card.
            for (size_t i = 0; i < std::size (compControls); ++i)
                if (compControls[i].detailCaption >= 0)
                {
                    ducking.addAndMakeVisible (*captions[i]);
                    ducking.addAndMakeVisible (controlFor (compControls[i]));
                }
            break;
        }

        case 5:
            tavo::ui::styleSonicTitle (page.compTitleLabel, "Side/Chain Compressor", 13.2f, true);
            tavo::ui::styleSonicDescription (page.compDescriptionLabel,
                                             "Source-driven ducking with full/split routing and interaction visualizers.");
            for (size_t i = 0; i < std::size (compControls); ++i)
                tavo::ui::styleSonicCaption (*captions[i], compControls[i].caption);
            tavo::ui::styleSonicCaption (page.compReductionCaption, "GR");
            tavo::ui::styleSonicCaption (page.compReductionReadout, "-0.0 dB");
            // Alignment and colour come after styleSonicCaption so that the shared caption style
            // cannot replace them.
            page.compReductionReadout.setJustificationType (juce::Justification::centred);
            page.compReductionReadout.setColour (juce::Label::textColourId, juce::Colour (0xfae8eef2));
            for (int d = 0; d < 3; ++d)
                tavo::ui::styleSonicCaption (page.compDisplayCaptions[d], compDisplayRows[d].caption);
            break;

        case 10:
        {
            // Covers slots 0 to 16, the knob indices in compControls. Slots 7, 8 and 9 (Low Max,
            // Mid/High Min, Crossover) get a text box of 88 instead of 76.
            for (int k = 0; k < 17; ++k)
                tavo::ui::setUpSonicKnob (page.compSliders[k],
                                          std::find (std::begin (wideKnobs), std::end (wideKnobs), k) != std::end (wideKnobs) ? 88 : 76);
            // Goes through the table instead of the slots because the accent also needs the knob's
            // caption, and that label is known only by row: slot 4 (Knee) is row 10 and its
            // caption is a driveLabels entry.
            for (size_t i = 0; i < std::size (compControls); ++i)
                if (compControls[i].kind == CompControlKind::knob)
                    tavo::ui::applyKnobAccent (page.compSliders[compControls[i].index], captions[i], juce::Colour (compAccent),
                                               tavo::ui::KnobAccentVariant::compressor);

            tavo::ui::setButtonTextIfDifferent (page.compEnableToggle, "ON");
            page.compEnableToggle.setClickingTogglesState (true);
            tavo::ui::setButtonTextIfDifferent (page.compAutoDuckToggle, "AUTO");
            page.compAutoDuckToggle.setClickingTogglesState (true);

            tavo::ui::fillItems (page.compModeBox, { "Full", "Split" });
            tavo::ui::fillItems (page.compResponseModeBox, { "Clean", "Punch", "Smooth", "Bounce", "Glue" });
            for (auto* box : { &page.compSourceFullBox, &page.compSourceLowBox, &page.compSourceHighBox })
            {
                if (box != &page.compSourceFullBox)
                    box->clear (juce::dontSendNotification);
                // Item ids start at 1 because JUCE keeps id 0 for "nothing selected"; the item's
                // index stays i, so "Sidechain Sum" has id 4 and index 3.
                for (int i = 0; i < (int) std::size (compSourceItems); ++i)
                    box->addItem (compSourceItems[i], i + 1);
            }
            tavo::ui::fillItems (page.compSlopeBox, { "12 dB/oct", "24 dB/oct", "36 dB/oct", "48 dB/oct" });
            tavo::ui::fillItems (page.compAutoDuckMaxPeaksBox, { "1", "2", "3", "4" });

            // Boxes go through setMenuTooltip while toggles and knobs take the tooltip directly,
            // hence the three branches instead of one call through controlFor.
            for (const auto& row : compControls)
            {
                if (row.kind == CompControlKind::box)
                    tavo::ui::setMenuTooltip (*boxes[row.index], row.tooltip);
                else if (row.kind == CompControlKind::toggle)
                    toggles[row.index]->setTooltip (row.tooltip);
                else
                    page.compSliders[row.index].setTooltip (row.tooltip);
            }

            page.compMeter.colour = juce::Colour (0xffb56bff);
            for (int d = 0; d < 3; ++d)
            {
                auto& display = page.compDisplays[d];
                display.showSpectrumB = compDisplayRows[d].secondTrace;
                display.colourA = juce::Colour (compDisplayRows[d].colourA);
                display.colourB = juce::Colour (compDisplayRows[d].colourB);
                display.targetColour = juce::Colour (compDisplayRows[d].fill);
                // The display settings above are plain fields, and assigning them does not redraw
                // anything by itself.
                display.repaint();
            }
            break;
        }

        default:
            break;
    }
}
