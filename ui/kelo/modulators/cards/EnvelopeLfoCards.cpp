/*
 * Styles, fills and lays out the envelope and LFO cards. The naming and configuring functions set
 * up the controls once, the populate function parents them to a card body, and the two layout
 * functions place them on each pass. Layout hands out a height budget from top to bottom: every
 * row takes its limit or what is left, so a short card loses its lowest rows first. Both cards
 * share layoutKnobRow for the captions and knobs, and both finish by enabling or dimming the
 * controls that depend on a mode or button.
 */
#include "ui/kelo/modulators/cards/CardFamilies.h"

#include <cmath>

namespace kelo::ui::families
{
namespace
{
    // Colours are ARGB. The outlines are the fill colour made translucent, with alpha 0x8c for
    // envelopes and 0x80 for LFOs.
    struct KnobLook
    {
        const char* name;
        juce::uint32 fill, track, outline;
    };

    constexpr KnobLook envelopeKnobs[] {
        { "Attack", 0xfff2b46a, 0xfff4c184, 0x8cf2b46a },
        { "Decay", 0xff7dd8ff, 0xff94dfff, 0x8c7dd8ff },
        { "Sustain", 0xff8fe48e, 0xffa3e8a2, 0x8c8fe48e },
        { "Release", 0xffc596ff, 0xffcfa8ff, 0x8cc596ff },
    };

    constexpr KnobLook lfoKnobs[] {
        { "Rate", 0xff79dcff, 0xff8de1ff, 0x8079dcff },
        { "Depth", 0xffbe90ff, 0xffc7a0ff, 0x80be90ff },
        { "Delay", 0xffffc36f, 0xffffcc84, 0x80ffc36f },
        { "Start", 0xff8de0a6, 0xff9ee4b3, 0x808de0a6 },
    };

    void applyKnobLook (juce::Slider& knob, const KnobLook& look)
    {
        knob.setName (look.name);
        knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (look.fill));
        knob.setColour (juce::Slider::trackColourId, juce::Colour (look.track));
        knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (look.outline));
    }

    // The order here must match envelopeKnobs and lfoKnobs as well as the captions passed to
    // layoutKnobRow, since all of them are paired by index alone.
    std::array<juce::Slider*, 4> knobsOf (ModulatorsPanel::EnvelopeCardControls& e) { return { &e.attack, &e.decay, &e.sustain, &e.release }; }
    std::array<juce::Slider*, 4> knobsOf (ModulatorsPanel::LfoCardControls& l) { return { &l.rate, &l.depth, &l.delay, &l.start }; }

    // The position of "Clock Sync" matters: both layout functions compare the selected item index
    // with 1 to decide whether the clock box is enabled.
    constexpr std::initializer_list<const char*> triggerModes { "Global", "Clock Sync", "MIDI", "Sidechain", "Main", "Modulation" };
    constexpr std::initializer_list<const char*> triggerClocks { "Bar", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/8T", "1/16T", "1/8D", "1/16D" };
    constexpr std::initializer_list<const char*> syncNotes { "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/8T", "1/16T", "1/8D", "1/16D" };

    // Metrics of the two families, compact then expanded.
    struct EnvelopeMetrics
    {
        // The limits are upper bounds in pixels, cut down to the space left. knobFloor and
        // knobOffset size the knob area together with its 13 pixel caption strip, so the layout
        // subtracts 13 from their result.
        int x0, knobGap, textBox, comboLimit, previewLimit, previewGap, captionGap, knobFloor, knobOffset, knobLimit;
    };
    constexpr EnvelopeMetrics envelopeMetrics[2] { { 7, 10, 22, 26, 78, 8, 2, 104, 47, 82 },
                                                   { 8, 12, 24, 28, 96, 10, 3, 118, 51, 94 } };

    struct LfoMetrics
    {
        int x0, knobGap, textBox, comboLimit, previewLimit, previewGap, knobAreaLimit, knobLimit, syncWidth, invertWidth, buttonRow;
    };
    constexpr LfoMetrics lfoMetrics[2] { { 7, 10, 22, 26, 68, 5, 92, 74, 66, 84, 28 },
                                         { 8, 12, 24, 28, 88, 8, 116, 86, 72, 94, 30 } };

    // Caption strip and knob area share their columns; each knob is a full column wide, centred.
    void layoutKnobRow (ModulatorsPanel& panel, CardBody& body, const std::array<juce::Slider*, 4>& knobs,
                        const std::array<juce::String, 4>& labelIds, const std::array<juce::String, 4>& captions,
                        int x0, int CW, int LY, int LH, int KY, int KA, int COL, int KH, int gap)
    {
        // Captions and gaps are cut so that they never run past CW. With x0 = 7, CW = 240, COL =
        // 56 and gap = 10, the columns start at 7, 73, 139 and 205, and the last caption gets the
        // remaining 42 pixels.
        int x = x0, left = CW;
        for (size_t i = 0; i < 4; ++i)
        {
            const int w = juce::jmin (left, COL);
            panel.findOrCreateLabel (body, labelIds[i], captions[i]).setBounds (x, LY, w, LH);
            // The knob keeps its full size even in a cut column and overhangs it evenly: in a 42
            // pixel column at 205, a 56 pixel knob starts at 205 + 21 - 28 = 198. The same
            // centring applies vertically when KH exceeds KA.
            knobs[i]->setBounds (x + w / 2 - COL / 2, KY + KA / 2 - KH / 2, COL, KH);
            x += w;
            left -= w;
            const int g = juce::jmin (left, gap);
            x += g;
            left -= g;
        }
    }
} // namespace

void nameEnvelopeAndLfoKnobs (ModulatorsPanel& panel)
{
    for (auto& envelope : panel.envelopeControls)
        for (size_t k = 0; k < 4; ++k)
            applyKnobLook (*knobsOf (envelope)[k], envelopeKnobs[k]);

    for (size_t k = 0; k < 4; ++k)
        for (auto& lfo : panel.lfoControls)
            applyKnobLook (*knobsOf (lfo)[k], lfoKnobs[k]);
}

void configureEnvelopeAndLfoControls (ModulatorsPanel& panel)
{
    for (int e = 0; e < 3; ++e)
    {
        auto& envelope = panel.envelopeControls[(size_t) e];
        const auto number = juce::String (e + 1);
        addItems (envelope.triggerMode, triggerModes);
        addItems (envelope.triggerSync, triggerClocks);
        envelope.triggerMode.setTooltip ("ENV " + number + " trigger mode: Global, Clock Sync, MIDI, Sidechain, Main, or Modulation.");
        envelope.triggerSync.setTooltip ("ENV " + number + " clock division when trigger mode is Clock Sync.");
    }

    for (int l = 0; l < 3; ++l)
    {
        auto& lfo = panel.lfoControls[(size_t) l];
        const auto name = "LFO " + juce::String (l + 1);
        populateLfoShapeMenu (lfo.shape, lfoShapeNames());
        addItems (lfo.syncNote, syncNotes);
        // This text appears while no division is selected, so an empty selection is a state the
        // user can see.
        lfo.syncNote.setTextWhenNothingSelected ("Legacy");
        addItems (lfo.delayTriggerMode, triggerModes);
        addItems (lfo.delayTriggerSync, triggerClocks);

        lfo.rate.setTooltip (name + " rate (free Hz or synced division)");
        lfo.depth.setTooltip (name + " modulation depth");
        lfo.delay.setTooltip (name + " start delay");
        lfo.start.setTooltip (name + " start phase");
        lfo.shape.setTooltip (name + " waveform shape");
        lfo.syncNote.setTooltip (name + " synced division");
        lfo.delayTriggerMode.setTooltip (name + " delay trigger source: Global follows the ENV trigger source, Clock uses the delay clock "
                                                "division, MIDI responds to notes, Sidechain/Main use audio, and Modulation uses matrix "
                                                "trigger outputs.");
        lfo.delayTriggerSync.setTooltip (name + " clock division for restarting the Delay stage when Delay Trigger is Clock Sync.");
        lfo.syncButton.setTooltip ("Sync " + name + " rate to host tempo");
        lfo.invertButton.setTooltip ("Invert " + name + " output polarity");

        auto& edit = lfo.editShapeButton;
        edit.setTooltip ("Open custom LFO shape editor");
        edit.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1c2834));
        edit.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff38556d));
        edit.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffd7e4ee));
        edit.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffeef7fc));
    }
}

bool populateEnvelopeOrLfoBody (ModulatorsPanel& panel, int cardIndex)
{
    // The card is looked up before the range tests, so even an index that belongs to another
    // family must name an existing card.
    auto& body = panel.cards[cardIndex]->body;

    if (cardIndex >= firstEnvelopeCard && cardIndex < firstEnvelopeCard + 3)
    {
        auto& e = panel.envelopeControls[(size_t) (cardIndex - firstEnvelopeCard)];
        // The body becomes the parent but not the owner; the controls stay members of the panel's
        // structs. The preview goes in first and so lies behind the others where they overlap.
        for (juce::Component* c : std::initializer_list<juce::Component*> { &e.preview, &e.attack, &e.decay, &e.sustain, &e.release,
                                                                            &e.triggerMode, &e.triggerSync })
            body.addAndMakeVisible (c);
        return true;
    }

    if (cardIndex >= firstLfoCard && cardIndex < firstLfoCard + 3)
    {
        auto& l = panel.lfoControls[(size_t) (cardIndex - firstLfoCard)];
        for (juce::Component* c : std::initializer_list<juce::Component*> { &l.preview, &l.rate, &l.depth, &l.delay, &l.start, &l.shape,
                                                                            &l.syncNote, &l.delayTriggerMode, &l.delayTriggerSync,
                                                                            &l.syncButton, &l.invertButton, &l.editShapeButton })
            body.addAndMakeVisible (c);
        return true;
    }

    return false;
}

void layoutEnvelopeCard (ModulatorsPanel& panel, CardBody& body, ModulatorsPanel::EnvelopeCardControls& e, const juce::String& key)
{
    const auto& m = envelopeMetrics[panel.isExpandedLayout() ? 1 : 0];
    // The usable area runs from y = 6 to 6 + CH, which leaves 6 pixels above and below. Clamping
    // to 0 keeps a tiny body from producing negative sizes.
    const int CW = nonNegative (body.getWidth() - 2 * m.x0);
    const int CH = nonNegative (body.getHeight() - 12);

    // The preview sits one pixel inside its share P at both ends, hence y = 7 and P - 2. Below 3
    // pixels it is given no height.
    const int P = juce::jmin (CH, m.previewLimit);
    e.preview.setBounds (m.x0, 7, CW, P < 3 ? 0 : P - 2);

    const int g1 = juce::jmin (CH - P, m.previewGap);
    const int R0 = CH - P - g1;
    const int LY = P + g1 + 6;
    const int LH = nonNegative (juce::jmin (R0, 13));
    int R = R0 - LH;
    const int g2 = nonNegative (juce::jmin (R, m.captionGap));
    R -= g2;
    const int KY = LY + LH + g2;
    // In a compact card with CH = 240, R0 is 154, so the area is max (154 - 47, 104) - 13 = 94,
    // which leaves 45 pixels for the trigger rows. When R0 drops below 151 the floor holds the
    // knobs at 91 and the trigger rows shrink instead.
    const int KA = nonNegative (juce::jmin (R, juce::jmax (R0 - m.knobOffset, m.knobFloor) - 13));
    R -= KA;

    const int COL = juce::jmax (56, (CW - 3 * m.knobGap) / 4);
    // At 62 free pixels the formula gives 62 - 6 = 56, so the switch to the fixed 56 is seamless
    // and the dial never gets smaller. For KA = 94, a 22 pixel text box and COL = 70, it is min
    // (82, 70, 66) = 66.
    const int KS = KA - m.textBox > 61 ? juce::jmin (m.knobLimit, COL, KA - m.textBox - 6) : 56;
    const auto prefix = "envlbl_" + key + "_";
    layoutKnobRow (panel, body, knobsOf (e), { prefix + "A", prefix + "D", prefix + "S", prefix + "R" }, { "A", "D", "S", "R" },
                   m.x0, CW, LY, LH, KY, KA, COL, KS + m.textBox, m.knobGap);

    // The trigger box has priority over the clock box: CW = 240 splits into 134, a gap of 6 and
    // 100, but at CW = 120 or less the trigger box takes everything and the clock box has no
    // width.
    const int TW = juce::jmin (CW, juce::jmax (120, roundedShare (CW, 0.56)));
    const int tg = juce::jmin (CW - TW, 6);
    const int CWc = CW - TW - tg;
    const int g3 = nonNegative (juce::jmin (R, m.previewGap));
    R -= g3;
    const int CH2 = nonNegative (juce::jmin (R, 13));
    // The boxes get what remains after the captions. In the CH = 240 example, 45 - 8 - 13 leaves
    // 24 pixels, under the compact limit of 26, and the row ends at 246, the bottom of the usable
    // area.
    const int BHt = nonNegative (juce::jmin (R - CH2, m.comboLimit));
    const int Y = KY + KA + g3;

    panel.findOrCreateLabel (body, prefix + "trigmode", "Trigger").setBounds (m.x0, Y, TW, CH2);
    panel.findOrCreateLabel (body, prefix + "trigsync", "Clock").setBounds (m.x0 + TW + tg, Y, CWc, CH2);
    e.triggerMode.setBounds (m.x0, Y + CH2, TW, BHt);
    e.triggerSync.setBounds (m.x0 + TW + tg, Y + CH2, CWc, BHt);

    // Having no selection gives index -1, which also disables the clock box.
    gate (e.triggerSync, e.triggerMode.getSelectedItemIndex() == 1, 0.6f);
}

void layoutLfoCard (ModulatorsPanel& panel, CardBody& body, ModulatorsPanel::LfoCardControls& l, const juce::String& key)
{
    const auto& m = lfoMetrics[panel.isExpandedLayout() ? 1 : 0];
    const int x0 = m.x0;
    const int CW = nonNegative (body.getWidth() - 2 * x0);
    const int CH = nonNegative (body.getHeight() - 12);

    const int P = juce::jmin (CH, m.previewLimit);
    l.preview.setBounds (x0, 7, CW, P < 3 ? 0 : P - 2);

    const int g1 = juce::jmin (CH - P, m.previewGap);
    // R is the height not yet handed out. Each row below must subtract what it uses before the
    // next one reads R, or the rows overrun the body.
    int R = CH - P - g1;
    const int LY = P + g1 + 6;
    const int LH = nonNegative (juce::jmin (R, 14));
    const int KY = LY + LH;
    const int KA = nonNegative (juce::jmin (R - LH, m.knobAreaLimit));
    R -= LH + KA;

    const int COL = juce::jmax (40, (CW - 3 * m.knobGap) / 4);
    // The dial follows the column width but stays between 48 and knobLimit. With KA = 92, a 22
    // pixel text box and COL = 52 it is min (64, 52) = 52; a 40 pixel column still gives 48.
    const int KS = juce::jmin (juce::jmax (juce::jmin (KA - m.textBox - 6, COL), 48), m.knobLimit);
    const auto prefix = "lfolbl_" + key + "_";
    layoutKnobRow (panel, body, knobsOf (l), { prefix + "Rate", prefix + "Depth", prefix + "Delay", prefix + "Start" },
                   { "Rate", "Depth", "Delay", "Start" }, x0, CW, LY, LH, KY, KA, COL, KS + m.textBox, m.knobGap);

    // Shape and sync division.
    int a = nonNegative (juce::jmin (R, 4));
    int c = nonNegative (juce::jmin (R - a, 12));
    R -= a + c;
    int h = nonNegative (juce::jmin (R, m.comboLimit));
    const int SW = juce::jmin (CW, juce::jmax (120, roundedShare (CW, 0.62)));
    const int sg = juce::jmin (CW - SW, 6);
    const int DW = CW - SW - sg;
    int Y = KY + KA + a;
    panel.findOrCreateLabel (body, prefix + "shape", "Shape").setBounds (x0, Y, SW, c);
    panel.findOrCreateLabel (body, prefix + "syncdiv", "Sync Div").setBounds (x0 + SW + sg, Y, DW, c);
    l.shape.setBounds (x0, Y + c, SW, h);
    l.syncNote.setBounds (x0 + SW + sg, Y + c, DW, h);

    // Sync, invert and the shape button.
    a = nonNegative (juce::jmin (R - h, 4));
    R -= h + a;
    Y = Y + c + h + a;
    c = nonNegative (juce::jmin (R, 12));
    R -= c;
    const int rh = nonNegative (juce::jmin (R, m.buttonRow));
    // The widths go to Sync, Invert and then the shape button, which takes the rest. A compact CW
    // of 240 gives 66, 6, 84, 6 and 78; in a narrow card the shape button is the first to lose its
    // width.
    const int c1 = juce::jmin (CW, m.syncWidth);
    const int gap1 = juce::jmin (CW - c1, 6);
    const int c2 = juce::jmin (CW - c1 - gap1, m.invertWidth);
    const int gap2 = juce::jmin (CW - c1 - gap1 - c2, 6);
    const int c3 = CW - c1 - gap1 - c2 - gap2;
    panel.findOrCreateLabel (body, prefix + "polarity", "Polarity").setBounds (x0 + c1 + gap1, Y, c2, c);
    panel.findOrCreateLabel (body, prefix + "shapeedit", "Custom Shape").setBounds (x0 + c1 + gap1 + c2 + gap2, Y, c3, c);
    l.syncButton.setBounds (x0, Y + c, c1, rh);
    l.invertButton.setBounds (x0 + c1 + gap1, Y + c, c2, rh);
    l.editShapeButton.setBounds (x0 + c1 + gap1 + c2 + gap2, Y + c, c3, rh);
    // Y still marks the caption strip, so the top of the buttons is kept to place the next row
    // beneath them.
    const int buttonsTop = Y + c;

    // Delay trigger and its clock.
    R -= rh;
    a = nonNegative (juce::jmin (R, 5));
    R -= a;
    Y = buttonsTop + rh + a;
    c = nonNegative (juce::jmin (R, 12));
    const int DTW = juce::jmin (CW, juce::jmax (120, roundedShare (CW, 0.56)));
    const int dg = juce::jmin (CW - DTW, 6);
    const int DCW = CW - DTW - dg;
    // This last row absorbs any shortage. A compact card with CH = 300 reaches it with R = 30, so
    // the boxes get 30 - 12 = 18 pixels instead of 26.
    h = nonNegative (juce::jmin (R - c, m.comboLimit));
    panel.findOrCreateLabel (body, prefix + "delaytrig", "Delay Trigger").setBounds (x0, Y, DTW, c);
    panel.findOrCreateLabel (body, prefix + "delayclock", "Delay Clock").setBounds (x0 + DTW + dg, Y, DCW, c);
    l.delayTriggerMode.setBounds (x0, Y + c, DTW, h);
    l.delayTriggerSync.setBounds (x0 + DTW + dg, Y + c, DCW, h);

    gate (l.delayTriggerSync, l.delayTriggerMode.getSelectedItemIndex() == 1, 0.6f);
    // The division box stays visible with Sync off and is merely disabled and dimmed, so its
    // column is never blank.
    if (! l.syncNote.isVisible())
        l.syncNote.setVisible (true);
    gate (l.syncNote, l.syncButton.getToggleState(), 0.62f);
    // The rate knob works in both sync states, so it is put back to enabled and full opacity on
    // every pass.
    gate (l.rate, true, 1.0f);
}
} // namespace kelo::ui::families
