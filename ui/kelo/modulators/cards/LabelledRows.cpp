/*
 * Stacks pairs of caption and control inside a card body, in one column or, for long lists in the
 * expanded layout, two. layoutLabelledRows shares out the height from the top and calls
 * placeLabelledRow for each item, which splits the row between caption and control. Both take
 * their sizes from rowMetrics by layout mode.
 */
#include "ui/kelo/modulators/cards/CardFamilies.h"

namespace kelo::ui::families
{
namespace
{
    struct RowMetrics
    {
        int rowLimit, captionLimit, rowGap, switchWidth, switchLimit;
    };
    constexpr RowMetrics rowMetrics[2] { { 30, 102, 2, 56, 22 }, { 46, 110, 4, 62, 26 } };
} // namespace

void placeLabelledRow (ModulatorsPanel& panel, CardBody& body, const LabelledRow& item, int x, int y, int w, int h)
{
    const auto& m = rowMetrics[panel.isExpandedLayout() ? 1 : 0];
    const juce::String caption (item.caption);

    if (caption.isNotEmpty())
    {
        const int cw = juce::jmin (w, m.captionLimit);
        panel.findOrCreateLabel (body, "lbl_" + caption, caption).setBounds (x, y, cw, h);
        x += cw;
        w -= cw;
    }

    if (item.control == nullptr)
        return;

    if (auto* toggle = dynamic_cast<juce::ToggleButton*> (item.control))
    {
        // The caption alone names a switch.
        if (caption.isNotEmpty() && toggle->getButtonText().isNotEmpty())
            toggle->setButtonText ({});
        const int sh = juce::jmin (h, m.switchLimit);
        const int room = juce::jmin (w, m.switchWidth);
        // The switch keeps its full width at the right edge. If room is 40 px for a 56 px switch,
        // the offset of -8 centres the overhang.
        toggle->setBounds (x + w - room + (room - m.switchWidth) / 2, y + (h - sh) / 2, m.switchWidth, sh);
        return;
    }

    item.control->setBounds (x, y, w, h);
}

void layoutLabelledRows (ModulatorsPanel& panel, CardBody& body, const std::vector<LabelledRow>& items)
{
    const bool expanded = panel.isExpandedLayout();
    const auto& m = rowMetrics[expanded ? 1 : 0];
    const int AW = juce::jmax (0, body.getWidth() - 16);
    const int AH = juce::jmax (0, body.getHeight() - 12);
    const int n = (int) items.size();

    auto placeColumn = [&] (int first, int end, int x, int width, int gapLimit)
    {
        // Height is used up from the top: with AH 88 in compact mode the rows get 30, 30 and 24
        // px, and later rows get 0.
        int y = 6, remaining = AH;
        for (int i = first; i < end; ++i)
        {
            const int rh = juce::jmin (remaining, m.rowLimit);
            placeLabelledRow (panel, body, items[(size_t) i], x, y, width, rh);
            const int gap = juce::jmin (remaining - rh, gapLimit);
            y += rh + gap;
            remaining -= rh + gap;
        }
    };

    if (expanded && n > 8)
    {
        const int LWc = juce::jmin (AW, (AW - 10) / 2);
        const int cg = juce::jmin (AW - LWc, 10);
        // An odd count puts the extra row on the left: 11 items split into 6 and 5.
        const int left = (n + 1) / 2;
        placeColumn (0, left, 8, LWc, 4);
        placeColumn (left, n, LWc + cg + 8, AW - LWc - cg, 4);
        return;
    }

    placeColumn (0, n, 8, AW, m.rowGap);
}
} // namespace kelo::ui::families
