/*
 * Lays the panel out from top to bottom. resized() places the information line, then the cards,
 * then the add button, spending one shared height budget as it goes, and passes what is left to
 * layoutMacroStrip(), which shows its four labelled knobs only if they fit. Card bodies get their
 * bounds before layoutCardInteriors() runs. Labels come from findOrCreateLabel(), so repeated
 * layouts reuse them.
 */
#include "ui/kelo/modulators/ModulatorsPanel.h"

#include "ui/kelo/KeloFonts.h"

namespace kelo::ui
{
void ModulatorsPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xcc101827), 0.0f, 0.0f, juce::Colour (0xcc0a1019), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 7.0f);
}

// Only the first direct child with the ID counts: if it is a label it gets the new text and keeps
// its other styling, and if it is another kind of component a new label is made. IDs must
// therefore be unique within a parent. layoutLabels owns the label; the parent only shows it.
juce::Label& ModulatorsPanel::findOrCreateLabel (juce::Component& parent, const juce::String& labelId, const juce::String& text)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getComponentID() != labelId)
            continue;

        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            label->setText (text, juce::dontSendNotification);
            return *label;
        }
        break;
    }

    auto* label = layoutLabels.add (new juce::Label());
    label->setComponentID (labelId);
    label->setText (text, juce::dontSendNotification);
    label->setColour (juce::Label::textColourId, juce::Colour (0xf294a3ae));
    label->setFont (makeFont ("Avenir Next", 11.0f, juce::Font::plain));
    label->setJustificationType (juce::Justification::centred);
    parent.addAndMakeVisible (label);
    return *label;
}

void ModulatorsPanel::resized()
{
    const auto& m = metrics();
    const int W = getWidth(), H = getHeight();
    const int AW = juce::jmax (0, W - 16);
    const int AH = juce::jmax (0, H - 16);

    // The LED line keeps its size and is centred on the inset area, even where it sticks out.
    const int LW = juce::jmin (320, juce::jmax (240, W - 26));
    const int LH = m.ledHeight;
    const int SH = juce::jmin (AH, LH);
    ledDisplay.setVisible (true);
    ledDisplay.setBounds (AW / 2 - LW / 2 + 8, SH / 2 - LH / 2 + 8, LW, LH);

    const int G = juce::jmin (AH - SH, 6);
    // y is the next free row and R the height left below it. Each step moves the same amount from
    // R to y, so y + R stays at the bottom inset. In the compact layout with H = 400, y starts at
    // 86 and R at 306; one collapsed card leaves 128 and 264.
    int y = SH + G + 8;
    int R = AH - SH - G;

    bool anyHidden = false;
    for (int i = 0; i < cards.size(); ++i)
    {
        auto& header = *cards[i];
        // A card without an entry in cardShown counts as hidden.
        const bool shown = (size_t) i < cardShown.size() && cardShown[(size_t) i];
        header.setVisible (shown);
        header.closeButton.setVisible (shown);
        header.body.setVisible (false);

        if (! shown)
        {
            anyHidden = true;
            header.setBounds ({});
            header.closeButton.setBounds ({});
            header.body.setBounds ({});
            continue;
        }

        const int CW = juce::jmin (AW, m.headerRow);
        const int CH = juce::jmin (R, m.headerRow);
        header.closeButton.setBounds (8 + AW - CW, y, CW, CH);
        header.setBounds (8, y, (AW - CW) - juce::jmin (AW - CW, 4), CH);
        y += CH;
        R -= CH;

        if (header.expanded)
        {
            // A body is cut to the height left, so once R is 0 later cards get zero-height rows
            // instead of running past the bottom inset.
            const int BH = juce::jmin (R, header.cardHeight);
            header.body.setVisible (true);
            header.body.setBounds (8, y, AW, BH);
            y += BH;
            R -= BH;
        }

        const int gap = juce::jmin (R, m.cardGap);
        y += gap;
        R -= gap;
    }

    if (anyHidden)
    {
        const int height = juce::jmin (R, m.headerRow);
        addModulatorButton.setVisible (true);
        addModulatorButton.setBounds (8, y, AW, height);
        y += height;
        R -= height;
    }
    else
    {
        addModulatorButton.setVisible (false);
        addModulatorButton.setBounds ({});
    }

    layoutMacroStrip (8, y, AW, R);
    layoutCardInteriors();
    restyleShownSliders();
}

void ModulatorsPanel::layoutMacroStrip (int x0, int y0, int width, int remaining)
{
    const auto& m = metrics();

    std::array<juce::Label*, 4> labels {};
    for (int i = 0; i < 4; ++i)
    {
        auto& label = findOrCreateLabel (*this, "dock_macro_" + juce::String (i + 1), "Macro " + juce::String (i + 1));
        label.setFont (makeFont ("Avenir Next", m.macroLabelFont, juce::Font::bold));
        label.setJustificationType (juce::Justification::centred);
        labels[(size_t) i] = &label;
    }

    if (expandedLayout)
    {
        // The 36 is three gaps of 12. A width of 284 gives columns of 62, so K is 62 and the
        // slider is 86 high, centred 66 below y0.
        const int CWm = juce::jmax (32, (width - 36) / 4);
        const int K = juce::jmin (juce::jmax (juce::jmin (CWm, 64), 46), 82);
        const int KH = K + 24;
        int x = x0, left = width;
        for (int i = 0; i < 4; ++i)
        {
            const int lw = juce::jmin (left, CWm);
            labels[(size_t) i]->setBounds (x, y0, lw, 16);
            macroSliders[(size_t) i].setBounds (x + lw / 2 - CWm / 2, y0 + 66 - KH / 2, CWm, KH);
            x += lw;
            left -= lw;
            const int gap = juce::jmin (left, 12);
            x += gap;
            left -= gap;
        }
    }
    else
    {
        const int usable = juce::jmax (0, width - 12);
        int LWm = width - 12 < 128 ? 64 : juce::jmin (86, usable / 2);
        LWm = juce::jmin (LWm, usable);
        for (int i = 0; i < 4; ++i)
        {
            const int rowY = y0 + 4 + 66 * i;
            labels[(size_t) i]->setBounds (x0 + 6, rowY, LWm, 60);
            // The 68-high slider is centred on its 60-high label, and across the space right of
            // it.
            macroSliders[(size_t) i].setBounds (x0 + 6 + LWm + (usable - LWm - 46) / 2, rowY + 30 - 34, 46, 68);
        }
    }

    // The needed heights match the geometry above: four compact rows take 4 + 4 * 66 = 268.
    const bool shown = showMacroStrip && remaining >= m.macroStripNeeds;
    for (int i = 0; i < 4; ++i)
    {
        for (juce::Component* c : { (juce::Component*) labels[(size_t) i], (juce::Component*) &macroSliders[(size_t) i] })
        {
            c->setVisible (shown);
            if (! shown)
                c->setBounds ({});
        }
    }
}
} // namespace kelo::ui
