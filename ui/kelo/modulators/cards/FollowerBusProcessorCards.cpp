/*
 * Sets up, parents and positions the controls of the follower, bus and processor cards, all of
 * them members of ModulatorsPanel. Naming and configuring set colours, menus and tooltips; the
 * populate step hands one card's widgets to that card's body; layout then places them from the
 * body's current size. Follower controls go out as a list of labelled rows, while bus and
 * processor cards compute their own bounds, spending the height from the top down.
 */
#include "ui/kelo/modulators/cards/CardFamilies.h"

#include "ui/kelo/ModulationNameTables.h"

namespace kelo::ui::families
{
namespace
{
    // ARGB values. In both tables the outline repeats the fill's RGB with alpha 0x80, about half
    // opaque, so change the two together.
    struct KnobColours
    {
        juce::uint32 fill, track, outline;
    };

    // Macro knobs and processor parameter knobs share the four colours, in this order.
    constexpr KnobColours macroColours[4] { { 0xff79dcff, 0xff8de1ff, 0x8079dcff }, { 0xffbe90ff, 0xffc7a0ff, 0x80be90ff },
                                            { 0xff8de0a6, 0xff9ee4b3, 0x808de0a6 }, { 0xffffc36f, 0xffffcc84, 0x80ffc36f } };
    constexpr KnobColours busColours[4] { { 0xff7fe3ff, 0xff92e7ff, 0x807fe3ff }, { 0xff9cbcff, 0xffabc6ff, 0x809cbcff },
                                          { 0xffa6f2a0, 0xffb3f3ae, 0x80a6f2a0 }, { 0xffffca7f, 0xffffd292, 0x80ffca7f } };

    void colourKnob (juce::Slider& knob, const juce::String& name, const KnobColours& c)
    {
        knob.setName (name);
        knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (c.fill));
        knob.setColour (juce::Slider::trackColourId, juce::Colour (c.track));
        knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (c.outline));
    }

    // Entry 0 serves the compact layout and entry 1 the expanded one. The limits shrink with the
    // body, but x0, knobWidth and knobHeight are applied as they are. comboLimit is 0 for buses,
    // whose card has no combo boxes.
    struct PreviewMetrics
    {
        int x0, previewLimit, previewGap, knobAreaLimit, knobWidth, knobHeight, comboLimit;
    };
    constexpr PreviewMetrics busMetrics[2] { { 7, 64, 8, 92, 70, 92, 0 }, { 8, 86, 10, 108, 78, 102, 0 } };
    constexpr PreviewMetrics processorMetrics[2] { { 7, 62, 6, 88, 68, 90, 26 }, { 8, 84, 8, 102, 76, 100, 28 } };
} // namespace

void nameMacroBusAndProcessorKnobs (ModulatorsPanel& panel)
{
    for (size_t i = 0; i < 4; ++i)
    {
        const auto number = juce::String ((int) i + 1);
        colourKnob (panel.macroSliders[i], "Macro " + number, macroColours[i]);
        colourKnob (panel.busLag[i], "Bus " + number + " Lag", busColours[i]);
        colourKnob (panel.processorControls[i].param, "Proc " + number + " Param", macroColours[i]);
    }
}

// addItems appends without clearing, so a second call on the same panel would add the trigger and
// type entries again under the same ids. fillSourceComboBox clears its box first.
void configureFollowerBusAndProcessorControls (ModulatorsPanel& panel)
{
    panel.followerHighPass.setTooltip ("High-pass filter for sidechain detector.");
    panel.followerLowPass.setTooltip ("Low-pass filter for sidechain detector.");
    addItems (panel.envTriggerSource, { "Main", "Sidechain", "Main+Sidechain", "MIDI", "Main+MIDI", "Sidechain+MIDI",
                                        "Main+Sidechain+MIDI", "Modulation" });
    panel.envTriggerSource.setTooltip ("Select trigger source for Global envelopes and LFO delay triggers: audio, sidechain, MIDI, "
                                       "combined, or Modulation from matrix trigger outputs.");

    for (int i = 0; i < 4; ++i)
    {
        const auto number = juce::String (i + 1);
        panel.busLag[(size_t) i].setTooltip ("BUS" + number + " lag smoothing time in milliseconds.");

        auto& p = panel.processorControls[(size_t) i];
        addItems (p.type, { "Switch", "Sum", "Multiply", "Min", "Max", "Abs", "Diode", "FlipFlop", "Gain", "Quantizer", "Lag" });
        fillSourceComboBox (p.inputA, modulationSourceNames);
        fillSourceComboBox (p.inputB, modulationSourceNames);
        p.type.setTooltip ("Processor " + number + " operation type.");
        p.inputA.setTooltip ("Processor " + number + " input A source.");
        p.inputB.setTooltip ("Processor " + number + " input B source.");
        p.param.setTooltip ("Processor " + number + " parameter (meaning depends on type).");
    }
}

// Returns false and adds nothing for a card of another family. cardIndex must already name an
// existing card, because the body is fetched before the range checks. The widgets become children
// of the body but still belong to the panel.
bool populateFollowerBusOrProcessorBody (ModulatorsPanel& panel, int cardIndex)
{
    auto& body = panel.cards[cardIndex]->body;
    auto add = [&body] (std::initializer_list<juce::Component*> children)
    {
        for (auto* c : children)
            body.addAndMakeVisible (c);
    };

    if (cardIndex == followerCard)
        add ({ &panel.followerAttack, &panel.followerRelease, &panel.followerPeak, &panel.followerHighPass, &panel.followerLowPass,
               &panel.triggerThreshold, &panel.envTriggerSource });
    else if (cardIndex >= firstBusCard && cardIndex < firstBusCard + 4)
        add ({ &panel.busPreviews[(size_t) (cardIndex - firstBusCard)], &panel.busLag[(size_t) (cardIndex - firstBusCard)] });
    else if (cardIndex >= firstProcessorCard && cardIndex < firstProcessorCard + 4)
    {
        auto& p = panel.processorControls[(size_t) (cardIndex - firstProcessorCard)];
        add ({ &p.preview, &p.type, &p.inputA, &p.inputB, &p.param });
    }
    else
        return false;

    return true;
}

// The list order is the top-to-bottom order on the card, whatever order the children were added
// in. The rows hold pointers to panel members, so they must not outlive the panel.
std::vector<LabelledRow> followerRows (ModulatorsPanel& panel)
{
    return { { "SC Attack", &panel.followerAttack }, { "SC Release", &panel.followerRelease }, { "SC HP", &panel.followerHighPass },
             { "SC LP", &panel.followerLowPass },    { "Peak", &panel.followerPeak },         { "Threshold", &panel.triggerThreshold },
             { "Trig Src", &panel.envTriggerSource } };
}

// In compact mode a body 200 high gives CH 188. The preview band takes 64 and the gap 8, the
// caption 16 px from y 78, and the knob area 92, so the knob lands at y 94.
void layoutBusCard (ModulatorsPanel& panel, CardBody& body, juce::Component& preview, juce::Slider& lag, const juce::String& key)
{
    const auto& m = busMetrics[panel.isExpandedLayout() ? 1 : 0];
    const int CW = nonNegative (body.getWidth() - 2 * m.x0);
    const int CH = nonNegative (body.getHeight() - 12);
    const int P = juce::jmin (CH, m.previewLimit);
    // A band under 3 px collapses to zero height, which also keeps P - 2 from going negative.
    preview.setBounds (m.x0, 7, CW, P < 3 ? 0 : P - 2);

    const int g = juce::jmin (CH - P, m.previewGap);
    const int R = CH - P - g;
    const int c = nonNegative (juce::jmin (R, 16));
    const int top = P + g + 6;
    panel.findOrCreateLabel (body, "buslbl_" + key + "_lag", "Lag (ms)").setBounds (m.x0, top, CW, c);

    const int A = nonNegative (juce::jmin (R - c, m.knobAreaLimit));
    // The knob keeps its full size and is centred on its area, so in compact mode an area of 40 px
    // starts the 92 px knob 26 px above the area's top.
    lag.setBounds (m.x0 + (CW - m.knobWidth) / 2, top + c + A / 2 - m.knobHeight / 2, m.knobWidth, m.knobHeight);
}

void layoutProcessorCard (ModulatorsPanel& panel, CardBody& body, ModulatorsPanel::ProcessorCardControls& p, const juce::String& key)
{
    const auto& m = processorMetrics[panel.isExpandedLayout() ? 1 : 0];
    const int x0 = m.x0;
    const int CW = nonNegative (body.getWidth() - 2 * x0);
    const int CH = nonNegative (body.getHeight() - 12);
    const int P = juce::jmin (CH, m.previewLimit);
    p.preview.setBounds (x0, 7, CW, P < 3 ? 0 : P - 2);

    const int g = juce::jmin (CH - P, m.previewGap);
    const int R = CH - P - g;
    const int c = nonNegative (juce::jmin (R, 12));
    const int bh = nonNegative (juce::jmin (R - c, m.comboLimit));
    const int Y = P + g + 6;

    // The first two columns want a third of the width but at least 92 px, and Type takes what is
    // left. CW 300 gives 96 + 6 + 96 + 6 + 96; CW 200 gives 92 + 6 + 92 + 6 + 4.
    const int o = juce::jmax (92, (CW - 12) / 3);
    const int w1 = juce::jmin (CW, o);
    const int gap1 = juce::jmin (CW - w1, 6);
    const int w2 = juce::jmin (CW - w1 - gap1, o);
    const int gap2 = juce::jmin (CW - w1 - gap1 - w2, 6);
    const int w3 = CW - w1 - gap1 - w2 - gap2;
    const int x2 = x0 + w1 + gap1, x3 = x2 + w2 + gap2;
    const auto prefix = "proclbl_" + key + "_";
    panel.findOrCreateLabel (body, prefix + "ina", "Input A").setBounds (x0, Y, w1, c);
    panel.findOrCreateLabel (body, prefix + "inb", "Input B").setBounds (x2, Y, w2, c);
    panel.findOrCreateLabel (body, prefix + "type", "Type").setBounds (x3, Y, w3, c);
    p.inputA.setBounds (x0, Y + c, w1, bh);
    p.inputB.setBounds (x2, Y + c, w2, bh);
    p.type.setBounds (x3, Y + c, w3, bh);

    // The remaining height goes to the Param caption and knob. A compact body 262 high has R 182,
    // and taking off 12, 26 and 4 leaves R2 at 140, enough for the 13 px caption and the full 88
    // px knob area.
    const int g2 = nonNegative (juce::jmin (R - c - bh, 4));
    const int R2 = R - c - bh - g2;
    const int c2 = nonNegative (juce::jmin (R2, 13));
    const int paramTop = Y + c + bh + g2;
    panel.findOrCreateLabel (body, prefix + "param", "Param").setBounds (x0, paramTop, CW, c2);

    const int A = nonNegative (juce::jmin (R2 - c2, m.knobAreaLimit));
    p.param.setBounds (x0 + (CW - m.knobWidth) / 2, paramTop + c2 + A / 2 - m.knobHeight / 2, m.knobWidth, m.knobHeight);
}
} // namespace kelo::ui::families
