/*
 * Holds the wizard's static content and the lookups that serve it: step order, tab captions, page
 * texts, option cards and slider rows. A step name is first resolved to a WizardPage through
 * stepRows, and the page then selects its texts, cards and sliders. The data is constant and the
 * cards and sliders are handed out as views, so nothing is owned or freed by the caller. Card
 * order matters beyond display, because makeOptionAction receives a card's position and not its
 * title.
 */
#include "ui/wizard/WizardPages.h"

#include <array>

namespace tavo::ui
{
namespace
{
// Links the internal step name, which is the lookup key, to the caption on the tab and the page to
// show. The two names may differ: "Intent" appears as "Goal" and "Review" as "Finish".
struct StepRow
{
    const char* stepName;
    const char* tabName;
    WizardPage page;
};

// Covers the steps of both modes. "Movement" and "Modulators" lead to the same page under the same
// caption. Row order does not set the step order; the two lists below do.
constexpr std::array<StepRow, 13> stepRows { {
    { "Source", "Source", WizardPage::source },
    { "Intent", "Goal", WizardPage::intent },
    { "Gain", "Level", WizardPage::gain },
    { "Architecture", "Architecture", WizardPage::architecture },
    { "Filters", "Filters", WizardPage::filters },
    { "Morph", "Morph Space", WizardPage::morph },
    { "Movement", "Movement", WizardPage::movement },
    { "Modulators", "Movement", WizardPage::movement },
    { "Matrix", "Matrix", WizardPage::matrix },
    { "Drive", "Drive", WizardPage::drive },
    { "Stereo", "Stereo", WizardPage::stereo },
    { "Output", "Output", WizardPage::output },
    { "Review", "Finish", WizardPage::review },
} };

// The short path, in the order shown. Each name needs a row in stepRows, or its page becomes none
// and its tab shows the raw name.
constexpr std::array<const char*, 6> standardSteps { "Source", "Intent", "Gain", "Filters", "Movement", "Review" };
// The full path adds six steps and uses "Modulators" where the short one has "Movement".
constexpr std::array<const char*, 12> advancedSteps { "Source", "Intent", "Gain", "Architecture", "Filters", "Morph",
                                                      "Modulators", "Matrix", "Drive", "Stereo", "Output", "Review" };

// Exact, case-sensitive match on the step name, not the tab caption. The pointer refers to a
// constant table, so it stays valid; an unknown name gives null.
const StepRow* findStep (const juce::String& stepName)
{
    for (const auto& row : stepRows)
        if (stepName == row.stepName)
            return &row;
    return nullptr;
}

//==============================================================================
constexpr WizardCardRow sourceCards[] {
    { "Drums", "Transient material: preserve attack and control harsh peaks.", 1 },
    { "Bass", "Low-frequency material: protect weight and mono stability.", 1 },
    { "Vocal", "Mid-focused material: balance presence, warmth and sibilance.", 1 },
    { "Synth / Keys", "Harmonic material: shape colour and animated movement.", 1 },
    { "Full Mix", "Broadband material: use conservative, level-safe processing.", 1 },
};

// A card's position goes to applyGoalRecipe as the goal number, so reordering these rows changes
// which recipe each title starts.
constexpr WizardCardRow intentCards[] {
    { "Clean & Tight", "Reduce excess movement and keep the source controlled.", 1 },
    { "Warm & Smooth", "Use gentler filters, restrained resonance and level-safe colour.", 1 },
    { "Punch & Presence", "Increase focus and energy without excessive output gain.", 1 },
    { "Animated", "Create musical filter movement with limited modulation depth.", 1 },
    { "Transform", "Use stronger colour, a larger morph space and more obvious motion.", 1 },
};

// Positions match wizardGainCards, whose size also limits which cards get an action.
constexpr WizardCardRow gainCards[] {
    { "Unity Start", "0 dB in and out, safety on.", 1 },
    { "Safe Headroom", "Lower both stages before designing.", 1 },
    { "Lift Input", "Push into filters, catch output.", 1 },
};

// The last column separates three independent decisions: 1 for the slot count, 2 for the engine, 3
// for the routing. The positions run on through all of them, so "Z Mode" is card 3 and "Parallel"
// card 5, as the switch in makeOptionAction expects.
constexpr WizardCardRow architectureCards[] {
    { "2 slots", "Fast A/B movement.", 1 },
    { "4 slots", "Balanced XY setup.", 1 },
    { "8 slots", "Full variation, still guided.", 1 },
    { "Z Mode", "Smooth 2-filter pole/zero travel.", 2 },
    { "Legacy", "Classic weighted blend for 4/8 slots.", 2 },
    { "Parallel", "Filters run side by side and are blended cleanly.", 3 },
    { "Serial", "Each filter feeds the next for stronger cumulative shaping.", 3 },
    { "Split", "Frequency-split routing separates low and high behaviour.", 3 },
};

// The position is the family number passed to applyFilterFamily. The action accepts three cards,
// so a fourth row here would get an empty action until that count is raised.
constexpr WizardCardRow filterCards[] {
    { "Clean Core", "LP, BP, HP and notch utility shapes.", 1 },
    { "Smooth Mix", "Gentle filters for musical movement.", 1 },
    { "Character Set", "Analog and creative models.", 1 },
};

// Same titles and order as wizardMorphCards, which holds the values. The two are joined only by
// position, so change them together.
constexpr WizardCardRow morphCards[] {
    { "Subtle", "Low resonance, soft drive.", 1 },
    { "Balanced", "A useful default tone.", 1 },
    { "Bold", "More colour with auto level.", 1 },
};

// The position selects the movement profile. The count of four is repeated in makeOptionAction.
constexpr WizardCardRow movementCards[] {
    { "No New Movement", "Remove only routes created during this wizard session.", 1 },
    { "Gentle Motion", "A restrained source route on the selected destination.", 1 },
    { "Rhythmic Rise", "A stronger rhythmic route on the selected destination.", 1 },
    { "Evolving", "Both selected source lanes move their destinations, plus a small envelope contribution.", 1 },
};

// The position selects the preset in applyMatrixPreset, which is offered for exactly three cards.
constexpr WizardCardRow matrixCards[] {
    { "Cutoff Motion", "LFO1 to cutoff, ENV1 to resonance.", 1 },
    { "Morph Motion", "LFOs move X/Y plus small cutoff.", 1 },
    { "Performance Macro", "Macro 1 opens cutoff and drive.", 1 },
};

// Must keep the order of wizardDriveCards, because "Clean" takes a different path there from the
// other two.
constexpr WizardCardRow driveCards[] {
    { "Clean", "No added overdrive.", 1 },
    { "Warm", "Small drive with auto level.", 1 },
    { "Edgy", "More bite, still capped.", 1 },
};

// Paired by position with wizardStereoCards: "Low Safe", for instance, stands for a low width of
// 0.78 and a high width of 1.28.
constexpr WizardCardRow stereoCards[] {
    { "Centered", "Neutral stereo processing.", 1 },
    { "Wide", "Wider image with auto narrowing.", 1 },
    { "Low Safe", "Narrow lows and wider highs.", 1 },
};

// Paired by position with wizardOutputCards. The limiter named in the texts is switched on by all
// three.
constexpr WizardCardRow outputCards[] {
    { "Full Wet", "Effect fully active with limiter safety.", 1 },
    { "Parallel Blend", "Blend the effect with dry signal.", 1 },
    { "Safer Output", "Lower output and keep safety active.", 1 },
};

// Position 1 ends the wizard, so a row inserted before it would take over the closing action.
constexpr WizardCardRow reviewCards[] {
    { "Apply Safe Finish", "Enable auto level and output safety.", 1 },
    { "Apply & Close", "Commit the preview as one undoable change.", 1 },
};

//==============================================================================
// label, parameter, minimum, maximum, fallback, interval, suffix, minimum filters, slot
constexpr WizardSliderRow gainSliders[] {
    { "Input Trim", "inputTrim", -24.0, 24.0, 0.0f, 0.01, " dB", 0, 0 },
    { "Output Trim", "outputTrim", -24.0, 12.0, 0.0f, 0.01, " dB", 0, 1 },
};

// Morph Y asks for at least 4 filters and Morph Z for 8, so a two-slot setup meets the minimum of
// Morph X alone. The rows carry -1 in the last column where other pages number theirs from 0.
constexpr WizardSliderRow filterSliders[] {
    { "Morph X", "morph", 0.0, 1.0, 0.0f, 0.0001, "", 0, -1 },
    { "Morph Y", "morphY", 0.0, 1.0, 0.0f, 0.0001, "", 4, -1 },
    { "Morph Z", "morphZ", 0.0, 1.0, 0.0f, 0.0001, "", 8, -1 },
    { "Intensity", "morphIntensity", 0.0, 2.0, 1.0f, 0.001, "x", 0, -1 },
    { "Glide", "morphTimeMs", 0.0, 800.0, 150.0f, 0.1, " ms", 0, -1 },
};

// Parameters shown on several pages have a row in each table, with its own fallback: the intensity
// falls back to 1.05 here and to 1.0 on the Filters page. Ranges should stay equal between such
// rows. The resonance and character fallbacks equal the "Balanced" card.
constexpr WizardSliderRow morphSliders[] {
    { "Cutoff", "cutoff", 20.0, 20000.0, 1000.0f, 1.0, " Hz", 0, 0 },
    { "Resonance", "resonance", 0.0, 1.0, 0.28f, 0.001, "", 0, 1 },
    { "Morph Intensity", "morphIntensity", 0.0, 2.0, 1.05f, 0.001, "x", 0, 2 },
    { "Morph Time", "morphTimeMs", 0.0, 800.0, 150.0f, 0.1, " ms", 0, 3 },
    { "Morph X", "morph", 0.0, 1.0, 0.0f, 0.0001, "", 0, 4 },
    { "Morph Y", "morphY", 0.0, 1.0, 0.0f, 0.0001, "", 4, 5 },
    { "Morph Z", "morphZ", 0.0, 1.0, 0.0f, 0.0001, "", 8, 6 },
    { "Character", "character", 0.0, 1.0, 0.32f, 0.001, "", 0, 7 },
};

// "Overdrive" edits "postDriveDb", and its 3.5 dB fallback is the value of the "Warm" card.
constexpr WizardSliderRow driveSliders[] {
    { "Overdrive", "postDriveDb", 0.0, 24.0, 3.5f, 0.01, " dB", 0, 0 },
    { "Character", "character", 0.0, 1.0, 0.36f, 0.001, "", 0, 1 },
};

// The fallbacks are the widths of the "Low Safe" card, the recommended one on this page.
constexpr WizardSliderRow stereoSliders[] {
    { "Image Width", "stereoImageWidth", 0.0, 2.0, 1.0f, 0.001, "x", 0, 0 },
    { "Low Width", "stereoWidthLow", 0.0, 2.0, 0.78f, 0.001, "x", 0, 1 },
    { "High Width", "stereoWidthHigh", 0.0, 2.0, 1.28f, 0.001, "x", 0, 2 },
};

// Falls back to the "Full Wet" values. The output trim stops at +12 dB, whereas the input trim on
// the Gain page reaches +24.
constexpr WizardSliderRow outputSliders[] {
    { "Mix", "mix", 0.0, 1.0, 1.0f, 0.001, "", 0, 0 },
    { "Output Trim", "outputTrim", -24.0, 12.0, 0.0f, 0.01, " dB", 0, 1 },
};

// A final selection of controls from earlier pages. "Drive" here is the "drive" parameter, not the
// "postDriveDb" that the Drive page calls "Overdrive".
constexpr WizardSliderRow reviewSliders[] {
    { "Cutoff", "cutoff", 20.0, 20000.0, 1000.0f, 1.0, " Hz", 0, -1 },
    { "Resonance", "resonance", 0.0, 1.0, 0.28f, 0.001, "", 0, -1 },
    { "Morph X", "morph", 0.0, 1.0, 0.0f, 0.0001, "", 0, -1 },
    { "Morph Y", "morphY", 0.0, 1.0, 0.0f, 0.0001, "", 4, -1 },
    { "Morph Z", "morphZ", 0.0, 1.0, 0.0f, 0.0001, "", 8, -1 },
    { "Morph Intensity", "morphIntensity", 0.0, 2.0, 1.0f, 0.001, "x", 0, -1 },
    { "Drive", "drive", 0.0, 24.0, 0.0f, 0.01, " dB", 0, -1 },
    { "Mix", "mix", 0.0, 1.0, 1.0f, 0.001, "", 0, -1 },
};

// The two route depth identifiers name no parameter: they stand for the depths of the wizard's own
// movement routes, and the step builder shows those depths.
constexpr WizardSliderRow movementLfoSliders[] {
    { "LFO 1 Rate", "lfoRate", 0.05, 20.0, 0.38f, 0.001, " Hz", 0, 0 },
    { "LFO 1 Depth", "lfoDepth", 0.0, 1.0, 0.12f, 0.001, "", 0, 1 },
};

// Used when lane one runs on the Movement curve. Like the LFO table it fills slots 0 and 1, which
// leaves slot 2 to lane two.
constexpr WizardSliderRow movementCurveSliders[] {
    { "Movement Amount", "movementAmount", 0.0, 1.0, 0.7f, 0.001, "", 0, 0 },
    { "Route 1 Depth", "wizardMovementRoute1Depth", 0.0, 1.0, 0.0f, 0.001, "", 0, 1 },
};

// Lane two has a single row in either mode, and both variants use slot 2, so one replaces the
// other without moving the sliders of lane one.
constexpr WizardSliderRow laneTwoMovementSlider { "Route 2 Depth", "wizardMovementRoute2Depth", 0.0, 1.0, 0.0f, 0.001, "", 0, 2 };
constexpr WizardSliderRow laneTwoLfoSlider { "LFO 2 Depth", "lfo2Depth", 0.0, 1.0, 0.11f, 0.001, "", 0, 2 };

//==============================================================================
struct RecommendedRow
{
    WizardPage page;
    const char* title;
};

// Matched by page and exact title, so renaming a card above without changing it here silently
// drops its mark. Architecture has two entries, one for the slot count and one for the engine. The
// Source page has none, since the material decides there.
constexpr RecommendedRow recommendedCards[] {
    { WizardPage::intent, "Warm & Smooth" },
    { WizardPage::gain, "Safe Headroom" },
    { WizardPage::architecture, "4 slots" },
    { WizardPage::architecture, "Legacy" },
    { WizardPage::filters, "Smooth Mix" },
    { WizardPage::morph, "Balanced" },
    { WizardPage::movement, "Gentle Motion" },
    { WizardPage::matrix, "Morph Motion" },
    { WizardPage::stereo, "Low Safe" },
    { WizardPage::drive, "Warm" },
    { WizardPage::output, "Full Wet" },
    { WizardPage::review, "Apply Safe Finish" },
};
} // namespace

//==============================================================================
WizardPage wizardPageForStep (const juce::String& stepName)
{
    // An unknown name gives none, for which the text, card and slider lookups return empty
    // results.
    if (const auto* row = findStep (stepName))
        return row->page;
    return WizardPage::none;
}

// The order returned is the order of the chapters, and an index into it is the stepIndex that
// wizardTabCaption expects.
juce::StringArray wizardStepNames (bool advanced)
{
    juce::StringArray names;
    if (advanced)
        for (const auto* name : advancedSteps)
            names.add (name);
    else
        for (const auto* name : standardSteps)
            names.add (name);
    return names;
}

// The index counts from 0 but is shown from 1 with at least two digits: index 1 with "Intent"
// gives "02  Goal", and index 9 with "Stereo" gives "10  Stereo".
juce::String wizardTabCaption (int stepIndex, const juce::String& stepName)
{
    const auto* row = findStep (stepName);
    // A step without a row shows its own name instead of an empty caption.
    const juce::String tabName = row != nullptr ? juce::String (row->tabName) : stepName;
    return juce::String (stepIndex + 1).paddedLeft ('0', 2) + "  " + tabName;
}

// Returns the heading and the body text. The advanced flag changes only the Movement page, where
// the wording speaks of either lane.
WizardPageTexts wizardPageTexts (WizardPage page, bool advanced)
{
    switch (page)
    {
        case WizardPage::source:
            return { "Tell TAVO what it is processing",
                     "This does not label or upload your audio. It gives the local recipe engine musical context for "
                     "its filter, motion, drive and safety decisions." };
        // The body is empty because this page's text depends on the chosen source;
        // wizardIntentIntro builds it.
        case WizardPage::intent: return { "Choose the musical result", "" };
        case WizardPage::gain: return { "Set a sensible starting level", "Match input and output before judging the sound." };
        case WizardPage::architecture:
            return { "Design the filter architecture",
                     "Choose the size of the morph space and its engine. Z Mode is automatically kept to a compatible "
                     "two-filter parallel configuration." };
        case WizardPage::filters:
            return { "Choose the filters, then move through them",
                     "Each slot is a corner of the morph space. Drag X, Y and Z where available to audition the blend, "
                     "then set how strongly and how quickly it moves." };
        case WizardPage::morph:
            return { "Set the main tone controls", "Shape the filter, then place the sound within the morph space." };
        case WizardPage::movement:
            return { "Choose each source, then choose what it moves",
                     advanced ? "Swap either lane between an LFO and the editable Movement curve, then choose its destination."
                              : "Choose an LFO or Movement curve, a profile, and its destination." };
        case WizardPage::matrix:
            return { "Route modulation through the matrix", "Apply a focused set of source-to-destination routes." };
        case WizardPage::drive:
            return { "Choose overdrive character", "Add post-filter colour while keeping the level controlled." };
        case WizardPage::stereo:
            return { "Shape the stereo image", "Set width after tone and movement have been established." };
        case WizardPage::output:
            return { "Set final blend and safety", "Balance the wet signal, output level, and final safety." };
        case WizardPage::review:
            return { "Review and finish", "Audition the result and make the final sound adjustments." };
        // Listed instead of using a default, so compilers can warn when a new page is missing from
        // the switch.
        case WizardPage::none: break;
    }
    return { "", "" };
}

// The name is lowered to fit mid-sentence: "Full Mix" reads "recipe for full mix".
juce::String wizardIntentIntro (const juce::String& sourceName)
{
    return "TAVO will build a complete starting recipe for " + sourceName.toLowerCase()
         + ". Every decision remains visible and editable in the following chapters.";
}

// The span views a constant table, so it stays valid after the call. An entry's position is the
// card index for makeOptionAction. The none page gives an empty span.
std::span<const WizardCardRow> wizardPageCards (WizardPage page)
{
    switch (page)
    {
        case WizardPage::source: return sourceCards;
        case WizardPage::intent: return intentCards;
        case WizardPage::gain: return gainCards;
        case WizardPage::architecture: return architectureCards;
        case WizardPage::filters: return filterCards;
        case WizardPage::morph: return morphCards;
        case WizardPage::movement: return movementCards;
        case WizardPage::matrix: return matrixCards;
        case WizardPage::drive: return driveCards;
        case WizardPage::stereo: return stereoCards;
        case WizardPage::output: return outputCards;
        case WizardPage::review: return reviewCards;
        case WizardPage::none: break;
    }
    return {};
}

// An empty span means no fixed sliders. Movement is among those pages because its rows depend on
// what drives each lane; they come from wizardMovementSliders and wizardMovementLaneTwoSlider.
std::span<const WizardSliderRow> wizardPageSliders (WizardPage page)
{
    switch (page)
    {
        case WizardPage::gain: return gainSliders;
        case WizardPage::filters: return filterSliders;
        case WizardPage::morph: return morphSliders;
        case WizardPage::drive: return driveSliders;
        case WizardPage::stereo: return stereoSliders;
        case WizardPage::output: return outputSliders;
        case WizardPage::review: return reviewSliders;
        case WizardPage::source:
        case WizardPage::intent:
        case WizardPage::architecture:
        case WizardPage::movement:
        case WizardPage::matrix:
        case WizardPage::none: break;
    }
    return {};
}

// The comparison is case-sensitive, and both page and title must match. A page may have several
// recommended cards or none.
bool isRecommendedCard (WizardPage page, const juce::String& title)
{
    for (const auto& row : recommendedCards)
        if (row.page == page && title == row.title)
            return true;
    return false;
}

// Lane one takes two rows either way: rate and depth for an LFO, or amount and route depth for the
// curve. The lane two row follows them in slot 2.
std::span<const WizardSliderRow> wizardMovementSliders (bool laneOneIsLfo)
{
    if (laneOneIsLfo)
        return movementLfoSliders;
    return movementCurveSliders;
}

// Note the opposite sense of the flag: true means the curve here, while true means the LFO in
// wizardMovementSliders. The reference is to a constant and stays valid.
const WizardSliderRow& wizardMovementLaneTwoSlider (bool laneTwoIsMovement)
{
    return laneTwoIsMovement ? laneTwoMovementSlider : laneTwoLfoSlider;
}
} // namespace tavo::ui
