/*
 * Configures, parents and lays out the step sequencer, automation and movement cards, whose
 * widgets live in ModulatorsPanel. Configuration fills the menus and default choices, the populate
 * step adds one card's widgets to its body, and the layout functions place them from the body's
 * current size. stepPage and the selected length are shared state: paging clamps the page against
 * the bar count, and the step layout uses the result to choose which sixteen sliders to show. All
 * three layouts spend the height from the top, so lower controls are the first to shrink in a
 * short body.
 */
#include "ui/kelo/modulators/cards/CardFamilies.h"

#include "ui/kelo/KeloFonts.h"

#include <cmath>

namespace kelo::ui::families
{
namespace
{
    void styleActionButton (juce::TextButton& button)
    {
        button.setClickingTogglesState (false);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1c2834));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff38556d));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffd7e4ee));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffeef7fc));
    }

    // Steps and points are drawn by their previews; the sliders are vertical and show no text.
    void makeLevelSlider (juce::Slider& slider)
    {
        slider.setRange (0.0, 1.0, 0.0001);
        if (slider.getSliderStyle() != juce::Slider::LinearVertical)
            slider.setSliderStyle (juce::Slider::LinearVertical);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    }

    // The id must already be in the box, so this follows addItems. No notification is sent, so
    // setup does not fire change callbacks.
    void selectInitially (juce::ComboBox& box, int id) { box.setSelectedId (id, juce::dontSendNotification); }
} // namespace

// Menu entries are appended, so run this once per panel; a repeat would add them again with the
// same ids.
void configureSequencerControls (ModulatorsPanel& panel)
{
    addItems (panel.stepBars, { "1 Bar", "2 Bars", "4 Bars", "8 Bars" });
    selectInitially (panel.stepBars, 1);
    panel.stepBars.setTooltip ("Step Sequencer length before looping.");
    panel.stepPrevButton.setTooltip ("Show the previous bar of step values.");
    panel.stepNextButton.setTooltip ("Show the next bar of step values.");
    styleActionButton (panel.stepPrevButton);
    styleActionButton (panel.stepNextButton);
    panel.stepPageLabel.setJustificationType (juce::Justification::centred);
    panel.stepPageLabel.setFont (makeFont ("Avenir Next", 11.0f, juce::Font::bold));
    panel.stepPageLabel.setColour (juce::Label::textColourId, juce::Colour (0xff94a3ae));
    panel.stepSmoothing.setRange (0.0, 500.0, 0.1);
    panel.stepSmoothing.setTooltip ("Smoothing time for step changes.");
    for (int s = 0; s < ModulatorsPanel::numStepSliders; ++s)
    {
        auto& step = panel.stepSliders[(size_t) s];
        makeLevelSlider (step);
        step.setColour (juce::Slider::trackColourId, juce::Colour (0xff7bcfff));
        step.setColour (juce::Slider::thumbColourId, juce::Colour (0xffe3f6ff));
        step.setTooltip ("Step " + juce::String (s + 1) + " level.");
    }

    addItems (panel.automationBars, { "1 Bar", "2 Bars", "4 Bars", "8 Bars" });
    selectInitially (panel.automationBars, 1);
    panel.automationBars.setTooltip ("Automation curve length before looping.");
    addItems (panel.automationSnap, { "Off", "1/4", "1/8", "1/16", "1/32" });
    // Ids count from 1, so 3 is the 1/8 entry.
    selectInitially (panel.automationSnap, 3);
    panel.automationSnap.setTooltip ("Grid snap used by the automation editor.");
    panel.automationSmoothing.setRange (0.0, 1000.0, 0.1);
    panel.automationSmoothing.setTooltip ("Smoothing time for the drawn automation curve.");
    panel.automationEditButton.setTooltip ("Open the full automation drawing editor.");
    styleActionButton (panel.automationEditButton);
    for (auto& point : panel.automationSliders)
        makeLevelSlider (point);

    panel.movementAmount.setRange (0.0, 1.0, 0.0001);
    panel.movementAmount.setTooltip ("Movement source output amount after polarity mapping.");
    panel.movementStart.setRange (0.0, 1.0, 0.0001);
    panel.movementStart.setTooltip ("Start position within the composed Movement phrase.");
    panel.movementSmoothing.setRange (0.0, 2000.0, 0.1);
    panel.movementSmoothing.setTooltip ("Global output smoothing. Set to Off for exact hard rhythmic steps.");

    // The initializer_list refers to an array that lasts as long as the local table, so a row must
    // not be copied out of this function.
    struct BoxRow
    {
        juce::ComboBox* box;
        std::initializer_list<const char*> items;
        int selected;
        const char* tooltip;
    };
    const BoxRow boxes[] {
        { &panel.movementBars, { "1 Bar", "2 Bars", "4 Bars", "8 Bars", "16 Bars" }, 1,
          "Composed Movement phrase length: 1, 2, 4, 8, or 16 bars." },
        { &panel.movementPolarity, { "Unipolar", "Bipolar" }, 1,
          "Unipolar outputs 0 to 1. Bipolar outputs -1 to +1 around the destination base value." },
        { &panel.movementPlayback, { "Loop", "One Shot", "Hold" }, 1,
          "Loop repeats; One Shot runs once then returns to zero; Hold runs once and holds its final value." },
        { &panel.movementResetSource, { "Free", "DAW Transport", "Bar", "MIDI Note", "Main Trigger", "Sidechain Trigger" }, 2,
          "Choose what establishes or retriggers the phrase origin." },
        { &panel.movementRateScale, { "0.5x Half-time", "1x Host", "2x Double-time" }, 2,
          "Host-synced phrase speed: 0.5x Half-time, 1x Host, or 2x Double-time." },
        { &panel.movementInterpolation, { "Glide", "Hard Steps" }, 1,
          "Glide interpolates the curve. Hard Steps preserves exact rhythmic edges." },
    };
    for (const auto& row : boxes)
    {
        addItems (*row.box, row.items);
        selectInitially (*row.box, row.selected);
        row.box->setTooltip (row.tooltip);
    }
    panel.movementInvert.setTooltip ("Invert the final Movement source around its current polarity range.");
    panel.movementEditButton.setTooltip ("Open the full phrase-oriented Movement timeline editor.");
    styleActionButton (panel.movementEditButton);
}

// Returns true when the card belongs to this family and otherwise false with nothing added.
// cardIndex must name an existing card, as its body is fetched before the tests. Adding a child
// does not hand over ownership.
bool populateSequencerBody (ModulatorsPanel& panel, int cardIndex)
{
    auto& body = panel.cards[cardIndex]->body;
    auto add = [&body] (std::initializer_list<juce::Component*> children)
    {
        for (auto* c : children)
            body.addAndMakeVisible (c);
    };

    if (cardIndex == stepSequencerCard)
    {
        add ({ &panel.stepPreview, &panel.stepBars, &panel.stepPrevButton, &panel.stepPageLabel, &panel.stepNextButton,
               &panel.stepSmoothing });
        // The sliders of all bars become visible children here; layoutStepSequencerCard then hides
        // those outside the shown bar.
        for (auto& step : panel.stepSliders)
            body.addAndMakeVisible (step);
    }
    else if (cardIndex == automationCard)
        add ({ &panel.automationPreview, &panel.automationBars, &panel.automationSnap, &panel.automationSmoothing,
               &panel.automationEditButton });
    else if (cardIndex == movementCard)
        add ({ &panel.movementPreview, &panel.movementAmount, &panel.movementStart, &panel.movementSmoothing, &panel.movementBars,
               &panel.movementPolarity, &panel.movementPlayback, &panel.movementResetSource, &panel.movementRateScale,
               &panel.movementInterpolation, &panel.movementInvert, &panel.movementEditButton });
    else
        return false;

    return true;
}
} // namespace kelo::ui::families

namespace kelo::ui::families
{
namespace
{
    // Entry 0 is the compact layout and entry 1 the expanded one. x0 is used as it is; the other
    // values are upper limits for heights and gaps that give way when space runs out.
    struct SequencerMetrics
    {
        int x0, stepPreview, stepGap, rowLimit, gridGap, columnGap, autoPreview, autoGap, autoSmoothGap, autoSmoothLimit,
            movementPreview, movementGap, movementSpacing, movementRow, movementButton;
    };
    constexpr SequencerMetrics sequencerMetrics[2] { { 8, 68, 6, 26, 8, 4, 74, 8, 6, 28, 92, 8, 7, 43, 30 },
                                                     { 10, 86, 8, 28, 10, 5, 92, 10, 8, 30, 112, 10, 9, 47, 32 } };

    const SequencerMetrics& metricsOf (const ModulatorsPanel& panel) { return sequencerMetrics[panel.isExpandedLayout() ? 1 : 0]; }
} // namespace

// Maps menu ids 1 to 4 to 1, 2, 4 and 8 bars. With nothing selected the id is 0 and the result is
// 1 bar.
int stepBarCount (const ModulatorsPanel& panel)
{
    const auto id = panel.stepBars.getSelectedId();
    return id >= 4 ? 8 : id == 3 ? 4 : id == 2 ? 2 : 1;
}

// Brings page, buttons, label and preview in line with the chosen length. It does not move the
// sliders, so a page change also needs layoutStepSequencerCard, which calls this first.
void updateStepSequencerPaging (ModulatorsPanel& panel)
{
    const auto id = panel.stepBars.getSelectedId();
    const auto bars = stepBarCount (panel);
    // Shortening the sequence can leave the page out of range: page 6 of 8 bars becomes page 1
    // once 2 bars are chosen, shown as Bar 2 / 2.
    panel.stepPage = juce::jlimit (0, bars - 1, panel.stepPage);

    panel.stepPrevButton.setEnabled (id >= 2 && panel.stepPage != 0);
    panel.stepNextButton.setEnabled (id >= 2 && panel.stepPage < bars - 1);
    panel.stepPageLabel.setText ("Bar " + juce::String (panel.stepPage + 1) + " / " + juce::String (bars), juce::dontSendNotification);

    // The preview keeps its own copy of page and length, so comparing them skips the explicit
    // repaint when neither has changed, as on a plain resize.
    if (panel.stepPreview.bar != panel.stepPage || panel.stepPreview.bars != bars)
    {
        panel.stepPreview.bar = panel.stepPage;
        panel.stepPreview.bars = bars;
        panel.stepPreview.repaint();
    }
}

// In compact mode a body 250 high gives CH 234. Preview 68, gap 6, caption 12, row 26 and grid gap
// 8 leave R3 at 114. The step captions take 13 and a free pixel above and below takes 2, so the
// sliders are 99 px high.
void layoutStepSequencerCard (ModulatorsPanel& panel, CardBody& body)
{
    // This must come first, because the clamped stepPage serves as a slider index below.
    updateStepSequencerPaging (panel);

    const auto& m = metricsOf (panel);
    const int x0 = m.x0;
    const int CW = nonNegative (body.getWidth() - 2 * x0);
    const int CH = nonNegative (body.getHeight() - 16);
    const int P = juce::jmin (CH, m.stepPreview);
    panel.stepPreview.setBounds (x0, 9, CW, P < 3 ? 0 : P - 2);

    const int g = juce::jmin (CH - P, m.stepGap);
    const int R = CH - P - g;
    const int c = nonNegative (juce::jmin (R, 12));
    const int R2 = R - c;
    const int rh = nonNegative (juce::jmin (R2, m.rowLimit));
    const int Y = P + g + 8, Y2 = Y + c;

    const int q = CW / 4;
    // Length and Shown Bar want a quarter of the width each but at least 86 and 122 px, and Smooth
    // takes the rest. CW 300 gives 86 + 8 + 122 + 8 + 76; CW 500 gives 125 + 8 + 125 + 8 + 234.
    const int w1 = juce::jmin (CW, juce::jmax (86, q));
    const int gap1 = juce::jmin (CW - w1, 8);
    const int w2 = juce::jmin (CW - w1 - gap1, juce::jmax (122, q));
    const int gap2 = juce::jmin (CW - w1 - gap1 - w2, 8);
    const int w3 = CW - w1 - gap1 - w2 - gap2;
    const int x2 = x0 + w1 + gap1, x3 = x2 + w2 + gap2;
    panel.findOrCreateLabel (body, "steps_lbl_bars", "Length").setBounds (x0, Y, w1, c);
    panel.findOrCreateLabel (body, "steps_lbl_page", "Shown Bar").setBounds (x2, Y, w2, c);
    panel.findOrCreateLabel (body, "steps_lbl_smooth", "Smooth").setBounds (x3, Y, w3, c);

    panel.stepBars.setBounds (x0, Y2, w1, rh);
    // The page column holds the previous button, the label and the next button: 122 px split into
    // 28 + 4 + 58 + 4 + 28. The next button is anchored to the right edge, and the label gives way
    // first when the column narrows.
    const int pb = juce::jmin (w2, 28);
    const int pg = juce::jmin (w2 - pb, 4);
    const int r2 = w2 - pb - pg;
    const int nb = juce::jmin (r2, 28);
    panel.stepPrevButton.setBounds (x2, Y2, pb, rh);
    panel.stepNextButton.setBounds (x2 + w2 - nb, Y2, nb, rh);
    panel.stepPageLabel.setBounds (x2 + pb + pg, Y2, r2 - nb - juce::jmin (r2 - nb, 4), rh);
    panel.stepSmoothing.setBounds (x3, Y2, w3, rh);

    // Only the shown bar's sixteen steps take part.
    for (auto& step : panel.stepSliders)
    {
        // The sliders of the bar shown before would otherwise stay on screen, so all are reset
        // before the current sixteen are turned on.
        step.setVisible (false);
        step.setEnabled (false);
        step.setBounds ({});
    }

    int R3 = R2 - rh;
    const int g3 = nonNegative (juce::jmin (R3, m.gridGap));
    R3 -= g3;
    const int sc = nonNegative (juce::jmin (R3, 13));
    const int captionY = Y2 + rh + g3;
    const int sliderY = captionY + sc + 1;
    const int sliderH = juce::jmax (0, R3 - sc - 2);

    // Fifteen gaps separate sixteen columns: at CW 300 in compact mode, (300 - 60) / 16 is 15 px.
    // Below 220 px the 10 px minimum makes the last columns run out of space, so CW 200 leaves 4
    // px for column 15 and 0 for column 16.
    const int SC = juce::jmax (10, (CW - 15 * m.columnGap) / 16);
    int x = x0, left = CW;
    for (int k = 1; k <= 16; ++k)
    {
        const int w = juce::jmin (left, SC);
        // Steps are numbered through the whole sequence: with stepPage 2, column 1 is step 33 at
        // index 32. Page 7 reaches index 127, so stepSliders needs at least 128 entries.
        const int number = panel.stepPage * 16 + k;
        panel.findOrCreateLabel (body, "steps_lbl_" + juce::String (k), juce::String (number)).setBounds (x, captionY, w, sc);
        auto& step = panel.stepSliders[(size_t) number - 1];
        step.setVisible (true);
        step.setEnabled (true);
        step.setBounds (x, sliderY, w, sliderH);
        x += w;
        left -= w;
        if (k < 16)
        {
            const int gap = juce::jmin (left, m.columnGap);
            x += gap;
            left -= gap;
        }
    }
}

// A compact body 200 high gives CH 184. Preview 74, gap 8, caption 12, row 26 and gap 6 leave 58,
// of which 12 go to the Smooth caption and 28 to its slider.
void layoutAutomationCard (ModulatorsPanel& panel, CardBody& body)
{
    const auto& m = metricsOf (panel);
    const int x0 = m.x0;
    const int CW = nonNegative (body.getWidth() - 2 * x0);
    const int CH = nonNegative (body.getHeight() - 16);
    const int P = juce::jmin (CH, m.autoPreview);
    panel.automationPreview.setBounds (x0, 9, CW, P < 3 ? 0 : P - 2);

    const int g = juce::jmin (CH - P, m.autoGap);
    const int R = CH - P - g;
    const int c = nonNegative (juce::jmin (R, 12));
    const int R2 = R - c;
    const int rh = nonNegative (juce::jmin (R2, m.rowLimit));
    const int Y = P + g + 8;

    // Each column wants a third of the width but at least 88 px, and the Editor column absorbs
    // rounding and shortage. CW 300 gives 94 + 8 + 94 + 8 + 96; CW 240 gives 88 + 8 + 88 + 8 + 48.
    const int t = juce::jmax (88, (CW - 16) / 3);
    const int w1 = juce::jmin (CW, t);
    const int gap1 = juce::jmin (CW - w1, 8);
    const int w2 = juce::jmin (CW - w1 - gap1, t);
    const int gap2 = juce::jmin (CW - w1 - gap1 - w2, 8);
    const int w3 = CW - w1 - gap1 - w2 - gap2;
    const int x2 = x0 + w1 + gap1, x3 = x2 + w2 + gap2;
    panel.findOrCreateLabel (body, "auto_lbl_bars", "Length").setBounds (x0, Y, w1, c);
    panel.findOrCreateLabel (body, "auto_lbl_snap", "Snap").setBounds (x2, Y, w2, c);
    panel.findOrCreateLabel (body, "auto_lbl_edit", "Editor").setBounds (x3, Y, w3, c);
    panel.automationBars.setBounds (x0, Y + c, w1, rh);
    panel.automationSnap.setBounds (x2, Y + c, w2, rh);
    panel.automationEditButton.setBounds (x3, Y + c, w3, rh);

    const int g2 = nonNegative (juce::jmin (R2 - rh, m.autoSmoothGap));
    const int R3 = R2 - rh - g2;
    const int c2 = nonNegative (juce::jmin (R3, 12));
    const int smoothTop = Y + c + rh + g2;
    panel.findOrCreateLabel (body, "auto_lbl_smooth", "Smooth").setBounds (x0, smoothTop, CW, c2);
    panel.automationSmoothing.setBounds (x0, smoothTop + c2, CW, nonNegative (juce::jmin (R3 - c2, m.autoSmoothLimit)));
}

// In compact mode everything reaches its full height once the body is 296 high: 16 for the
// margins, then 92 + 8 for the preview and its gap, 3 * 43 for the rows, 3 * 7 for the spacing and
// 30 for the buttons.
void layoutMovementCard (ModulatorsPanel& panel, CardBody& body)
{
    const auto& m = metricsOf (panel);
    const int x0 = m.x0, G = m.movementSpacing;
    const int CW = nonNegative (body.getWidth() - 2 * x0);
    const int CH = nonNegative (body.getHeight() - 16);
    const int P = juce::jmin (CH, m.movementPreview);
    panel.movementPreview.setBounds (x0, 8, CW, P);

    // Columns are at least 70 px wide while space lasts, and the third takes the remainder: CW 300
    // in compact mode gives 95 + 7 + 95 + 7 + 96.
    const int cw = juce::jmax (70, (CW - 2 * G) / 3);
    const int c1 = juce::jmin (CW, cw);
    const int gap1 = juce::jmin (CW - c1, G);
    const int c2 = juce::jmin (CW - c1 - gap1, cw);
    const int gap2 = juce::jmin (CW - c1 - gap1 - c2, G);
    const int c3 = CW - c1 - gap1 - c2 - gap2;
    const int xs[3] { x0, x0 + c1 + gap1, x0 + c1 + gap1 + c2 + gap2 };
    const int ws[3] { c1, c2, c3 };

    struct Cell
    {
        const char* id;
        const char* text;
        juce::Component* control;
    };
    const Cell rows[3][3] {
        { { "amount", "Amount", &panel.movementAmount }, { "start", "Start", &panel.movementStart },
          { "smooth", "Smoothing", &panel.movementSmoothing } },
        { { "length", "Length", &panel.movementBars }, { "polarity", "Polarity", &panel.movementPolarity },
          { "playback", "Playback", &panel.movementPlayback } },
        { { "reset", "Reset / Retrigger", &panel.movementResetSource }, { "rate", "Sync Speed", &panel.movementRateScale },
          { "motion", "Motion", &panel.movementInterpolation } },
    };

    const int a = nonNegative (juce::jmin (CH - P, m.movementGap));
    int R = CH - P - a;
    int y = P + a + 8;
    for (int row = 0; row < 3; ++row)
    {
        if (row > 0)
        {
            const int gap = nonNegative (juce::jmin (R, G));
            y += gap;
            R -= gap;
        }
        const int h = nonNegative (juce::jmin (R, m.movementRow));
        // The caption and the 2 px gap are served before the control, so a 43 px row leaves 28 px
        // for the control and a 15 px row leaves none.
        const int ch = juce::jmin (h, 13);
        const int cg = juce::jmin (h - ch, 2);
        for (int col = 0; col < 3; ++col)
        {
            const auto& cell = rows[row][col];
            panel.findOrCreateLabel (body, juce::String ("movement_lbl_") + cell.id, cell.text).setBounds (xs[col], y, ws[col], ch);
            cell.control->setBounds (xs[col], y + ch + cg, ws[col], h - ch - cg);
        }
        y += h;
        R -= h;
    }

    const int gap = nonNegative (juce::jmin (R, G));
    const int hb = nonNegative (juce::jmin (R - gap, m.movementButton));
    y += gap;
    // In compact mode CW 300 gives an edit button of 168 px at the right edge and 125 px for
    // Invert. At CW 100 the 112 px minimum is cut to 100 and Invert gets no width.
    const int bw = juce::jmin (CW, juce::jmax (112, (int) std::lround (CW * 0.56)));
    panel.movementEditButton.setBounds (x0 + CW - bw, y, bw, hb);
    panel.movementInvert.setBounds (x0, y, CW - bw - juce::jmin (CW - bw, G), hb);
}
} // namespace kelo::ui::families
