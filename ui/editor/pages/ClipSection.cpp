// SONIC CONTROL, CLIP: the view tabs, the final clip controls and the three clip bands, whose
// ranges the user drags on a clamp editor and of which at most one is soloed by a click.
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/pages/SonicControlStyles.h"
#include "ui/kelo/ParameterSyncScope.h"

namespace sonic = tavo::ui::slots::sonic;

namespace
{
// Row k belongs to the button at firstClipViewButton + k, and k is also the view number handed to
// selectClipBandView: 0 is the final clip, 1 to 3 are the bands.
struct ClipTabRow
{
    const char* text;
    const char* tooltip;
};

constexpr const char* bandTabTooltip = "Frequency-selective clip stage with a draggable clamp range.";
// Keep the row order and the count of four in step with the loops below, which use a literal 4 and
// index this table directly.
constexpr ClipTabRow clipTabs[] {
    { "FINAL CLIP", "Final full-band clip Amount and Ceiling." },
    { "BAND A", bandTabTooltip },
    { "BAND B", bandTabTooltip },
    { "BAND C", bandTabTooltip },
};

// The slot indexes page.driveLabels, the same label array that the drive section uses for its own
// captions.
struct CaptionRow
{
    int slot;
    const char* text;
};

// The band captions are shared by the three bands; the view selector names the band shown.
constexpr CaptionRow clipCaptions[] {
    { sonic::clipTypeLabel, "Clip Type" },
    { sonic::clipAmountLabel, "Amount" },
    { sonic::clipCeilingLabel, "Ceiling" },
    { sonic::outputClipLabel, "Output Clip" },
    { sonic::clipBandKnobLabel, "Amount" },
    { sonic::clipBandToggleLabelA, "Band A" },
    { sonic::clipBandToggleLabelB, "Listen" },
};

constexpr juce::uint32 clipAccent = 0xffff6f7d;
// Indexed by band number, so a view has to be reduced by one first: view 2 reads index 1, "B".
constexpr const char* bandLetters[] { "A", "B", "C" };
constexpr const char* clipEditorTooltip =
    "Drag either edge to resize the clip range, or drag the highlighted area to move it.";

// The toggles are interleaved in one run, on then solo for each band. Band 1 therefore uses
// offsets 2 (on) and 3 (solo) from firstClipBandToggle.
int bandOnToggle (int band) { return sonic::firstClipBandToggle + band * 2; }
int bandSoloToggle (int band) { return sonic::firstClipBandToggle + band * 2 + 1; }
// Parameter names count bands from one while the code counts from zero: band 0 gives "clipBand1",
// to which callers append "LowHz", "HighHz" or "Solo".
juce::String bandPrefix (int band) { return "clipBand" + juce::String (band + 1); }
} // namespace

// Does one step of building the clip controls per call. Phase 1 parents the components, 3 wires
// the tabs, 5 styles the captions, 8 sets up the knobs and band editors, and 9 fills the menu and
// tooltips; other numbers do nothing. Phase 1 has to come before phase 8, because
// addAndMakeVisible would show the edge sliders again that phase 8 hides.
void TAVOAudioProcessorEditor::buildSonicClipPhase (int phase)
{
    auto& page = sonicControlPage;
    auto& card = page.cards[sonic::driveContainer];

    switch (phase)
    {
        case 1:
            for (int k = 0; k < 4; ++k)
                card.addAndMakeVisible (page.driveButtons[sonic::firstClipViewButton + k]);
            for (const auto& c : clipCaptions)
                card.addAndMakeVisible (page.driveLabels[c.slot]);
            card.addAndMakeVisible (page.driveBoxes[sonic::clipTypeBox]);
            card.addAndMakeVisible (page.driveSliders[sonic::clipAmountKnob]);
            card.addAndMakeVisible (page.driveSliders[sonic::clipCeilingKnob]);
            card.addAndMakeVisible (page.driveToggles[sonic::outputClipToggle]);
            for (int b = 0; b < 3; ++b)
            {
                card.addAndMakeVisible (page.driveToggles[bandOnToggle (b)]);
                card.addAndMakeVisible (page.driveToggles[bandSoloToggle (b)]);
                card.addAndMakeVisible (page.driveSliders[sonic::clipBandKnobA + b]);
                card.addAndMakeVisible (page.driveSliders[sonic::firstClipBandLowSlider + b]);
                card.addAndMakeVisible (page.driveSliders[sonic::firstClipBandHighSlider + b]);
                card.addAndMakeVisible (page.targetBandEditors[b]);
            }
            break;

        case 3:
            for (int k = 0; k < 4; ++k)
            {
                auto& tab = page.driveButtons[sonic::firstClipViewButton + k];
                tavo::ui::setButtonTextIfDifferent (tab, clipTabs[k].text);
                tavo::ui::setSonicTabLook (tab);
                tab.setTooltip (clipTabs[k].tooltip);
                // k is captured by value because the callback runs long after the loop variable is
                // gone.
                tab.onClick = [this, k] { selectClipBandView (k); };
            }
            break;

        case 5:
            for (const auto& c : clipCaptions)
                tavo::ui::styleSonicCaption (page.driveLabels[c.slot], c.text);
            break;

        case 8:
            for (const int s : { sonic::clipAmountKnob, sonic::clipCeilingKnob, sonic::clipBandKnobA, sonic::clipBandKnobB,
                                 sonic::clipBandKnobC })
                tavo::ui::setUpSonicKnob (page.driveSliders[s], 76);
            tavo::ui::applyKnobAccent (page.driveSliders[sonic::clipAmountKnob], &page.driveLabels[sonic::clipAmountLabel],
                                       juce::Colour (clipAccent), tavo::ui::KnobAccentVariant::tone);
            tavo::ui::applyKnobAccent (page.driveSliders[sonic::clipCeilingKnob], &page.driveLabels[sonic::clipCeilingLabel],
                                       juce::Colour (clipAccent), tavo::ui::KnobAccentVariant::tone);
            // The three band knobs share one caption, so the same label is passed with each of
            // them.
            for (int b = 0; b < 3; ++b)
                tavo::ui::applyKnobAccent (page.driveSliders[sonic::clipBandKnobA + b], &page.driveLabels[sonic::clipBandKnobLabel],
                                           juce::Colour (clipAccent), tavo::ui::KnobAccentVariant::tone);
            for (int b = 0; b < 3; ++b)
            {
                // The low and high sliders act as hidden holders of the band's edges: their values
                // reach the clamp editor through syncClipBandDisplay, and the user drags the
                // editor instead.
                for (auto* edge : { &page.driveSliders[sonic::firstClipBandLowSlider + b],
                                    &page.driveSliders[sonic::firstClipBandHighSlider + b] })
                {
                    // Both edges call the same sync, which reads the pair. If low changes before
                    // high, as in a move from 100-200 Hz to 300-400 Hz, the editor briefly holds
                    // 300-310 Hz until the second change arrives.
                    edge->onValueChange = [this, b] { syncClipBandDisplay (b); };
                    edge->setVisible (false);
                }
                auto& on = page.driveToggles[bandOnToggle (b)];
                tavo::ui::setButtonTextIfDifferent (on, "ON");
                on.setClickingTogglesState (true);
                auto& solo = page.driveToggles[bandSoloToggle (b)];
                tavo::ui::setButtonTextIfDifferent (solo, "SOLO");
                solo.setClickingTogglesState (true);

                auto& editor = page.targetBandEditors[b];
                // Repaints on the first enabling and skips it when the phase runs again on an
                // enabled editor.
                if (! editor.enabled)
                {
                    editor.enabled = true;
                    editor.repaint();
                }
                editor.setTooltip (clipEditorTooltip);
                editor.onRangeChanged = [this, b] (float low, float high) { writeClipBandRange (b, low, high); };
                // Relies on setClickingTogglesState above: the button flips its state before
                // onClick, so the handler reads the new state.
                solo.onClick = [this, b] { soloClipBandExclusively (b); };
            }
            break;

        case 9:
        {
            auto& output = page.driveToggles[sonic::outputClipToggle];
            tavo::ui::setButtonTextIfDifferent (output, "ON");
            output.setClickingTogglesState (true);
            auto& type = page.driveBoxes[sonic::clipTypeBox];
            tavo::ui::fillItems (type, { "Soft Clip", "Clip Distortion", "Diode Clip", "Digital Hard", "Hybrid Clip" });
            tavo::ui::setMenuTooltip (type, "Clipping curve shared by the three frequency bands and final clip stage.");
            page.driveSliders[sonic::clipAmountKnob].setTooltip ("Level pushed into the final clipper. This is separate from Overdrive.");
            page.driveSliders[sonic::clipCeilingKnob].setTooltip ("Maximum level for the final clip stage.");
            output.setTooltip ("Enable all clip stages before output trim and limiter.");
            break;
        }

        default:
            break;
    }
}

// Runs the layout even for the tab already shown.
void TAVOAudioProcessorEditor::selectClipBandView (int view)
{
    auto& page = sonicControlPage;
    // Stored first because the loop below compares each tab with clipBandView.
    clipBandView = view;
    // The tabs are set without notification; a notified change would call onClick, which leads
    // straight back into this method.
    for (int j = 0; j < 4; ++j)
        page.driveButtons[sonic::firstClipViewButton + j].setToggleState (j == clipBandView, juce::dontSendNotification);
    // The final clip view (0) has no band letter, so the caption keeps its last text. View 3 gives
    // "Band C".
    if (view >= 1 && view <= 3)
        page.driveLabels[sonic::clipBandToggleLabelA].setText (juce::String ("Band ") + bandLetters[view - 1],
                                                                juce::dontSendNotification);
    // JUCE calls resized() by itself when the size changes, which a tab click does not do, so the
    // layout is requested here.
    resized();
}

// Moves the band's clamp editor to its edge parameters as the hidden sliders show them; it never
// writes, so it runs for every push (automation, programs, the editor's own drags).
void TAVOAudioProcessorEditor::syncClipBandDisplay (int band)
{
    auto& page = sonicControlPage;
    auto low = (float) page.driveSliders[sonic::firstClipBandLowSlider + band].getValue();
    auto high = (float) page.driveSliders[sonic::firstClipBandHighSlider + band].getValue();
    // Low stops at 19990 Hz so that the 10 Hz minimum width still fits below 20000 Hz. Low 19995
    // with high 20000 becomes 19990-20000, and low 500 with high 300 becomes 500-510.
    low = juce::jlimit (20.0f, 19990.0f, low);
    high = high < low + 10.0f ? low + 10.0f : juce::jmin (high, 20000.0f);

    auto& editor = page.targetBandEditors[band];
    // Differences under 0.01 Hz on both edges count as no change, which saves a repaint when a
    // value comes back after float rounding.
    if (std::abs (low - editor.lowHz) < 0.01f && std::abs (high - editor.highHz) < 0.01f)
        return;
    editor.lowHz = low;
    editor.highHz = high;
    // A disabled editor still takes the new range; phase 8 repaints it when it becomes enabled.
    if (editor.enabled)
        editor.repaint();
}

// Carries a drag on the clamp editor to the band's two parameters in Hz, low edge first. For band
// 0 these are "clipBand1LowHz" and "clipBand1HighHz". Ranges that arrive while isSyncingClipBands
// is set are dropped.
void TAVOAudioProcessorEditor::writeClipBandRange (int band, float lowHz, float highHz)
{
    if (isSyncingClipBands)
        return;
    const auto prefix = bandPrefix (band);
    tavo::ui::setParameterRealValue (parameterState, prefix + "LowHz", lowHz);
    tavo::ui::setParameterRealValue (parameterState, prefix + "HighHz", highHz);
}

// Exclusive solo is a rule of the user's click: a pushed solo (automation, a program, undo, the
// editor opening) keeps whatever the state holds.
void TAVOAudioProcessorEditor::soloClipBandExclusively (int band)
{
    // JUCE also calls onClick when a toggle state is set with notification, so a pushed value can
    // arrive here just like a click; the active scope tells them apart.
    if (kelo::ui::ParameterSyncScope::isActive())
        return;
    // Switching a solo off leaves the other bands alone, so having no band soloed is a valid
    // state.
    if (! sonicControlPage.driveToggles[bandSoloToggle (band)].getToggleState())
        return;
    // Clears the other two bands and does not write the clicked one. A click on band 1 writes
    // false to "clipBand1Solo" and "clipBand3Solo".
    for (int j = 0; j < 3; ++j)
        if (j != band)
            tavo::ui::setBoolParameter (parameterState, bandPrefix (j) + "Solo", false);
}
