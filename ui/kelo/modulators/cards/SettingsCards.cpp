/*
 * Sets ranges, menus and tooltips for the key tracking, scene, scene lock, macro range and MIDI
 * learn controls, and assigns them to their cards. The populate step gives a card body its
 * widgets. Scene and macro cards then hand back lists of labelled rows, while the key tracking
 * card computes its own table of bounds. One table of scene parameters drives the scene sliders,
 * their locks and both of their row lists, so an entry's index ties them together.
 */
#include "ui/kelo/modulators/cards/CardFamilies.h"

#include <cmath>

namespace kelo::ui::families
{
namespace
{
    struct SceneParameter
    {
        const char* caption;   // row caption
        const char* text;      // lock text
        double minimum, maximum, step;
    };

    // The position is the index into each scene's sliders and into sceneLocks, so reordering
    // entries moves ranges and captions to other controls. The loops over this table use a fixed
    // 10, so a new entry means changing them too.
    constexpr SceneParameter sceneParameters[10] {
        { "Morph X", "Morph X", 0.0, 1.0, 0.0001 }, { "Morph Y", "Morph Y", 0.0, 1.0, 0.0001 },
        { "Morph Z", "Morph Z", 0.0, 1.0, 0.0001 }, { "Cutoff", "Cutoff", 20.0, 20000.0, 1.0 },
        { "Res", "Resonance", 0.0, 1.0, 0.0001 },   { "Drive", "Drive", 0.0, 24.0, 0.01 },
        { "Mix", "Mix", 0.0, 1.0, 0.0001 },         { "Track", "Track", 0.0, 1.0, 0.0001 },
        { "Transform", "Transform", 0.0, 1.0, 0.0001 }, { "Character", "Character", 0.0, 1.0, 0.0001 },
    };

    // cg is the gap between the top columns and also the space above the table header; the gaps
    // between table rows are cg - 1.
    struct KeyTrackMetrics
    {
        int x0, cg, boxLimit, rowLimit;
    };
    constexpr KeyTrackMetrics keyTrackMetrics[2] { { 8, 6, 24, 30 }, { 10, 8, 26, 34 } };
} // namespace

// Stored values are one higher than the controller number so that 0 can mean Off: 1 is CC 0 and
// 128 is CC 127. The functions capture nothing, so they do not depend on the lifetime of any other
// object.
void installControllerNumberTexts (juce::Slider& slider)
{
    slider.textFromValueFunction = [] (double stored)
    {
        const auto number = juce::roundToInt (stored);
        return number <= 0 ? juce::String ("Off") : juce::String (number - 1);
    };
    slider.valueFromTextFunction = [] (const juce::String& text)
    {
        const auto trimmed = text.trim();
        if (trimmed.isEmpty() || trimmed.equalsIgnoreCase ("Off"))
            return 0.0;
        // The number is clamped before the shift, so 7 stores 8 and 200 stores 128. Text such as
        // abc reads as 0 and stores 1, which shows as controller 0, not Off.
        return (double) juce::jlimit (0, 127, trimmed.getIntValue()) + 1.0;
    };
    // Installing the functions does not refresh the text box, so the current value is converted
    // here.
    slider.updateText();
}

// Call this once per panel, because addItems appends to the menus. Default choices use ids that
// count from 1 and are set without notification, so they fire no change callbacks.
void configureKeyTrackSceneAndMacroRangeControls (ModulatorsPanel& panel)
{
    addItems (panel.lfoKeySource, { "MIDI", "Manual" });
    panel.lfoKeySource.setSelectedId (1, juce::dontSendNotification);
    panel.lfoKeySource.setTooltip ("Key source for tempo-synced LFO key tracking.");
    addItems (panel.lfoKeyTrackMode, { "Quantized", "Smooth" });
    panel.lfoKeyTrackMode.setSelectedId (1, juce::dontSendNotification);
    panel.lfoKeyTrackMode.setTooltip ("Quantized snaps key-tracked speed to musical divisions. Smooth bends synced speed continuously.");
    panel.lfoManualKey.setTooltip ("Manual MIDI note used when LFO Key Source is set to Manual.");

    panel.lfoManualKey.setRange (0.0, 127.0, 1.0);
    for (auto& row : panel.lfoKeyTrack)
        row.centerKey.setRange (0.0, 127.0, 1.0);
    for (auto& row : panel.lfoKeyTrack)
        row.amount.setRange (0.0, 1.0, 0.0001);
    for (auto& row : panel.lfoKeyTrack)
        row.clamp.setRange (0.0, 48.0, 1.0);
    for (int l = 0; l < 3; ++l)
    {
        auto& row = panel.lfoKeyTrack[(size_t) l];
        const auto name = "LFO " + juce::String (l + 1);
        row.amount.setTooltip ("Amount of keyboard-to-speed tracking for " + name + " sync rate.");
        row.centerKey.setTooltip ("Center key for " + name + " key tracking.");
        row.clamp.setTooltip ("Maximum semitone offset applied by " + name + " key tracking.");
    }

    panel.sceneEnable.setTooltip ("Enable Scene morphing between Scene A/B/C.");
    panel.sceneMorph.setRange (0.0, 1.0, 0.0001);
    panel.sceneMorph.setTooltip ("Scene morph position. 0=A, 0.5=B, 1=C.");
    panel.sceneMorphSmoothing.setRange (0.0, 1000.0, 0.1);
    panel.sceneMorphSmoothing.setTooltip ("Smoothing time for Scene morph movement.");
    addItems (panel.sceneMorphCurve, { "Linear", "EqualPower", "SCurve" });
    panel.sceneMorphCurve.setSelectedId (2, juce::dontSendNotification);
    panel.sceneMorphCurve.setTooltip ("Curve for Scene A/B/C interpolation.");

    // A parameter gets the same range in each scene, so equal slider values mean the same setting
    // in A, B and C.
    for (auto& scene : panel.sceneSliders)
        for (size_t p = 0; p < 10; ++p)
            scene[p].setRange (sceneParameters[p].minimum, sceneParameters[p].maximum, sceneParameters[p].step);
    for (size_t p = 0; p < 10; ++p)
    {
        panel.sceneLocks[p].setButtonText (sceneParameters[p].text);
        panel.sceneLocks[p].setTooltip ("Lock " + juce::String (sceneParameters[p].text) + " from Scene override.");
    }

    for (int m = 0; m < 4; ++m)
    {
        const auto number = juce::String (m + 1);
        panel.macroMin[(size_t) m].setRange (0.0, 1.0, 0.0001);
        panel.macroMax[(size_t) m].setRange (0.0, 1.0, 0.0001);
        panel.macroMin[(size_t) m].setTooltip ("Macro " + number + " minimum range.");
        panel.macroMax[(size_t) m].setTooltip ("Macro " + number + " maximum range.");
        auto& cc = panel.midiLearnCC[(size_t) m];
        // The range must reach 128, since that stored value stands for controller 127.
        cc.setRange (0.0, 128.0, 1.0);
        cc.setTooltip ("MIDI CC binding for Macro " + number + " (0=Off).");
        installControllerNumberTexts (cc);
    }
    panel.midiLearnEnable.setTooltip ("Enable learn mode: first incoming CC binds to selected macro target.");
    addItems (panel.midiLearnTarget, { "None", "Macro 1", "Macro 2", "Macro 3", "Macro 4" });
    panel.midiLearnTarget.setSelectedId (1, juce::dontSendNotification);
    panel.midiLearnTarget.setTooltip ("Select macro target to capture when MIDI learn is enabled.");
}

// Returns false and adds nothing when the card is not one of these. The body is fetched before the
// tests, so cardIndex must name an existing card. Widgets added to the body still belong to the
// panel.
bool populateKeyTrackSceneOrMacroRangeBody (ModulatorsPanel& panel, int cardIndex)
{
    auto& body = panel.cards[cardIndex]->body;
    auto add = [&body] (juce::Component& c) { body.addAndMakeVisible (c); };

    if (cardIndex == keyTrackCard)
    {
        add (panel.lfoKeySource);
        add (panel.lfoKeyTrackMode);
        add (panel.lfoManualKey);
        for (auto& row : panel.lfoKeyTrack)
        {
            add (row.amount);
            add (row.centerKey);
            add (row.clamp);
        }
    }
    else if (cardIndex == sceneMasterCard)
    {
        add (panel.sceneEnable);
        add (panel.sceneMorph);
        add (panel.sceneMorphSmoothing);
        add (panel.sceneMorphCurve);
    }
    else if (cardIndex >= firstSceneCard && cardIndex < firstSceneCard + 3)
    {
        for (auto& slider : panel.sceneSliders[(size_t) (cardIndex - firstSceneCard)])
            add (slider);
    }
    else if (cardIndex == sceneLocksCard)
    {
        for (auto& lock : panel.sceneLocks)
            add (lock);
    }
    else if (cardIndex == macroRangeCard)
    {
        for (size_t m = 0; m < 4; ++m)
        {
            add (panel.macroMin[m]);
            add (panel.macroMax[m]);
            add (panel.midiLearnCC[m]);
        }
        add (panel.midiLearnEnable);
        add (panel.midiLearnTarget);
    }
    else
        return false;

    return true;
}

std::vector<LabelledRow> sceneMasterRows (ModulatorsPanel& panel)
{
    return { { "Enable", &panel.sceneEnable }, { "Morph", &panel.sceneMorph }, { "Smooth", &panel.sceneMorphSmoothing },
             { "Curve", &panel.sceneMorphCurve } };
}

// scene counts from 0 and is used unchecked, so a caller holding a card index must subtract
// firstSceneCard. Ten rows are enough for layoutLabelledRows to form two columns of five in the
// expanded layout.
std::vector<LabelledRow> sceneRows (ModulatorsPanel& panel, int scene)
{
    std::vector<LabelledRow> rows;
    for (size_t p = 0; p < 10; ++p)
        rows.push_back ({ sceneParameters[p].caption, &panel.sceneSliders[(size_t) scene][p] });
    return rows;
}

// Captions and order match sceneRows, so a lock has the same row position as its slider on a scene
// card.
std::vector<LabelledRow> sceneLockRows (ModulatorsPanel& panel)
{
    std::vector<LabelledRow> rows;
    for (size_t p = 0; p < 10; ++p)
        rows.push_back ({ sceneParameters[p].caption, &panel.sceneLocks[p] });
    return rows;
}

// Builds 14 rows: eight range rows in pairs of Min and Max, then Learn and Target, then four
// controller rows. When layoutLabelledRows splits them into two columns of seven, M4 Min ends the
// left one and M4 Max starts the right one.
std::vector<LabelledRow> macroRangeRows (ModulatorsPanel& panel)
{
    static constexpr const char* rangeCaptions[8] { "M1 Min", "M1 Max", "M2 Min", "M2 Max", "M3 Min", "M3 Max", "M4 Min", "M4 Max" };
    static constexpr const char* ccCaptions[4] { "M1 CC", "M2 CC", "M3 CC", "M4 CC" };

    std::vector<LabelledRow> rows;
    for (size_t m = 0; m < 4; ++m)
    {
        rows.push_back ({ rangeCaptions[2 * m], &panel.macroMin[m] });
        rows.push_back ({ rangeCaptions[2 * m + 1], &panel.macroMax[m] });
    }
    rows.push_back ({ "Learn", &panel.midiLearnEnable });
    rows.push_back ({ "Target", &panel.midiLearnTarget });
    for (size_t m = 0; m < 4; ++m)
        rows.push_back ({ ccCaptions[m], &panel.midiLearnCC[m] });
    return rows;
}

// Places the source, mode and manual key boxes on top, then a header and three LFO rows. A compact
// body 200 high gives CH 184; the boxes and header leave R at 130, and the rows need 3 * 30 + 2 *
// 5 = 100.
void layoutKeyTrackCard (ModulatorsPanel& panel, CardBody& body)
{
    const auto& m = keyTrackMetrics[panel.isExpandedLayout() ? 1 : 0];
    const int x0 = m.x0;
    const int CW = nonNegative (body.getWidth() - 2 * x0);
    const int CH = nonNegative (body.getHeight() - 16);

    const int c = nonNegative (juce::jmin (CH, 12));
    const int bh = nonNegative (juce::jmin (CH - c, m.boxLimit));
    // The first two columns have minimum widths and the third takes the rest. When both minimums
    // apply at CW 300 in compact mode, 112 + 6 + 118 + 6 leaves 58 px for Manual Key.
    const int w1 = juce::jmin (CW, juce::jmax (112, roundedShare (CW, 0.34)));
    const int gap1 = juce::jmin (CW - w1, m.cg);
    const int w2 = juce::jmin (CW - w1 - gap1, juce::jmax (118, roundedShare (CW, 0.28)));
    const int gap2 = juce::jmin (CW - w1 - gap1 - w2, m.cg);
    const int w3 = CW - w1 - gap1 - w2 - gap2;
    const int x2 = x0 + w1 + gap1, x3 = x2 + w2 + gap2;
    panel.findOrCreateLabel (body, "lktrk_lbl_source", "Key Source").setBounds (x0, 8, w1, c);
    panel.findOrCreateLabel (body, "lktrk_lbl_speed", "Speed Mode").setBounds (x2, 8, w2, c);
    panel.findOrCreateLabel (body, "lktrk_lbl_manual", "Manual Key").setBounds (x3, 8, w3, c);
    panel.lfoKeySource.setBounds (x0, c + 8, w1, bh);
    panel.lfoKeyTrackMode.setBounds (x2, c + 8, w2, bh);
    panel.lfoManualKey.setBounds (x3, c + 8, w3, bh);

    // Index 1 is the Manual entry, whose id is 2. The choice is read during layout, so a new
    // source takes effect here when the card is laid out again.
    gate (panel.lfoManualKey, panel.lfoKeySource.getSelectedItemIndex() == 1, 0.62f);

    int R = CH - c - bh;
    const int h1 = nonNegative (juce::jmin (R, m.cg));
    const int HY = c + 8 + bh + h1;
    const int hh = nonNegative (juce::jmin (R - h1, 12));
    R = R - h1 - hh;
    // 58 is the 46 px LFO column plus two 6 px gaps. CW 300 gives columns of 80, 80 and 82 px, the
    // last taking what the division leaves over.
    const int TC = juce::jmax (60, (CW - 58) / 3);
    const int l = juce::jmin (CW, 46);

    // Table columns: the LFO column, then amount directly after it, centre and clamp after 6 px gaps.
    auto columns = [&] (std::array<int, 3>& xs, std::array<int, 3>& ws)
    {
        int x = x0 + l, rest = CW - l;
        for (size_t i = 0; i < 3; ++i)
        {
            if (i > 0)
            {
                const int gap = juce::jmin (rest, 6);
                x += gap;
                rest -= gap;
            }
            const int w = i < 2 ? juce::jmin (rest, TC) : rest;
            xs[i] = x;
            ws[i] = w;
            x += w;
            rest -= w;
        }
    };
    std::array<int, 3> xs {}, ws {};
    columns (xs, ws);

    panel.findOrCreateLabel (body, "lktrk_hdr_lfo", "LFO").setBounds (x0, HY, l, hh);
    panel.findOrCreateLabel (body, "lktrk_hdr_amt", "Amount").setBounds (xs[0], HY, ws[0], hh);
    panel.findOrCreateLabel (body, "lktrk_hdr_center", "Center").setBounds (xs[1], HY, ws[1], hh);
    panel.findOrCreateLabel (body, "lktrk_hdr_clamp", "Clamp").setBounds (xs[2], HY, ws[2], hh);

    int y = HY + hh;
    for (int row = 0; row < 3; ++row)
    {
        auto& controls = panel.lfoKeyTrack[(size_t) row];
        const int rh = nonNegative (juce::jmin (R, m.rowLimit));
        const auto number = juce::String (row + 1);
        panel.findOrCreateLabel (body, "lktrk_row_" + number, "LFO" + number).setBounds (x0, y, l, rh);
        controls.amount.setBounds (xs[0], y, ws[0], rh);
        controls.centerKey.setBounds (xs[1], y, ws[1], rh);
        controls.clamp.setBounds (xs[2], y, ws[2], rh);
        y += rh;
        R -= rh;
        const int gap = nonNegative (juce::jmin (R, m.cg - 1));
        y += gap;
        R -= gap;
    }
}
} // namespace kelo::ui::families
