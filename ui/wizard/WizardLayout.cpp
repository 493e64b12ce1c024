/*
 * Computes the bounds of the wizard's controls from its size, the current step and which controls
 * are visible. The outer frame is cut piece by piece from one shrinking rectangle: header,
 * progress bar, tabs, footer, page header and live panel, and what remains becomes contentBounds.
 * Inside it, option cards come first, followed by either the Filters page with its slot cards or a
 * column of LFO row, movement lanes and sliders. Visibility and filterCount are read here but not
 * set, so they must be up to date before the layout runs.
 */
#include "ui/wizard/SoundWizardComponent.h"

namespace tavo::ui
{
namespace
{
using Box = juce::Rectangle<int>;

// A rectangle of the given size, never negative.
Box box (int x, int y, int w, int h) { return { x, y, juce::jmax (w, 0), juce::jmax (h, 0) }; }

// Lays the cards out row by row with gaps of 10. Up to three share one row, four need a band wider
// than 519 to do so, and larger sets use three columns.
void placeOptionGrid (std::vector<std::unique_ptr<SoundWizardComponent::WizardOptionButton>>& buttons, Box band)
{
    const int n = (int) buttons.size();
    // Without cards the column count would be 0 and the divisions below would fail.
    if (n == 0)
        return;
    const int bw = band.getWidth(), bh = band.getHeight();
    int columns = 3;
    if (n <= 3)
        columns = n;
    else if (n == 4)
        columns = bw > 519 ? 4 : 3;
    // Rounds up, so seven cards in three columns take (7 + 2) / 3 = 3 rows.
    const int rows = (n + columns - 1) / columns;
    const int cardWidth = (bw - 10 * (columns - 1)) / columns;
    // Shares the band's height among the rows: 164 with two rows gives 77. The minimum of 54 takes
    // precedence over the band, so three rows need 182 even when the band is lower.
    const int cardHeight = juce::jlimit (54, 84, (bh - 10 * (rows - 1)) / rows);
    for (int i = 0; i < n; ++i)
    {
        const int column = i % columns, row = i / columns;
        buttons[(size_t) i]->setBounds (box (band.getX() + column * (cardWidth + 10), band.getY() + row * (cardHeight + 10),
                                             cardWidth, cardHeight));
    }
}
} // namespace

// Bounds depend on visibility as well as size, so showing or hiding a slider, lane or button calls
// for another run even if the window keeps its size.
void SoundWizardComponent::resized()
{
    // Stays set until the last line of the method. There is no early return in between; one added
    // later would have to clear the flag too.
    updatingControls = true;
    const auto stepName = currentStepName();
    const bool filtersPage = stepName == "Filters";

    // Each removeFrom call below shortens this rectangle, so the order of the calls is the layout
    // itself. Moving a block changes the room of those after it.
    auto area = getLocalBounds().reduced (22);

    // Header.
    auto header = area.removeFromTop (60);
    {
        auto titles = header.removeFromLeft (560);
        titleLabel.setBounds (titles.removeFromTop (32));
        modeLabel.setBounds (titles.removeFromTop (22));
    }
    // Taken from what the titles leave over. A cut is limited to the remaining width, so in a
    // narrow window the controls placed last shrink first, down to nothing.
    progressLabel.setBounds (header.removeFromRight (250));
    header.removeFromRight (10);
    detailLevelBox.setBounds (header.removeFromRight (150).reduced (0, 12));
    explanationCaption.setBounds (header.removeFromRight (104));

    area.removeFromTop (4);
    // Stored as a plain rectangle; no component receives these bounds here.
    progressBarBounds = area.removeFromTop (4);
    area.removeFromTop (12);

    // Step tabs.
    tabColumnBounds = area.removeFromLeft (178);
    // The tab height divides by the number of tabs, so an empty list has to be skipped.
    if (! stepTabs.empty())
    {
        auto inner = tabColumnBounds.reduced (12, 14);
        const int n = (int) stepTabs.size();
        // Each tab needs a gap of 4 except the last, hence the added 4. Ten tabs in a height of
        // 400 get (400 + 4 - 40) / 10 = 36.
        const int tabHeight = juce::jlimit (30, 38, (inner.getHeight() + 4 - 4 * n) / n);
        for (auto& tab : stepTabs)
        {
            tab->setBounds (inner.removeFromTop (tabHeight));
            inner.removeFromTop (4);
        }
    }
    area.removeFromLeft (16);

    // Footer.
    auto footer = area.removeFromBottom (44);
    // The buttons are cut from the right edge, so the first one placed is the rightmost.
    cancelButton.setBounds (footer.removeFromRight (94));
    footer.removeFromRight (10);
    nextButton.setBounds (footer.removeFromRight (94));
    // A hidden skip button takes neither its width nor its gap, so the buttons to its left move
    // over by 116 pixels.
    if (skipStepButton.isVisible())
    {
        footer.removeFromRight (10);
        skipStepButton.setBounds (footer.removeFromRight (106));
    }
    else
    {
        skipStepButton.setBounds ({});
    }
    footer.removeFromRight (10);
    backButton.setBounds (footer.removeFromRight (88));
    footer.removeFromRight (10);
    hearOriginalButton.setBounds (footer.removeFromRight (138));
    // The status text gets whatever width the buttons leave.
    statusLabel.setBounds (footer.reduced (4, 0));

    // Page header.
    {
        auto pageHeader = area.removeFromTop (76);
        stepTitleLabel.setBounds (pageHeader.removeFromTop (28));
        stepIntroLabel.setBounds (pageHeader.reduced (0, 2));
        area.removeFromTop (8);
    }

    // Live panel at the right, the content beside it.
    {
        const int w = area.getWidth();
        int panelWidth = 0;
        // The steps in width join without a jump: 810 / 3 is the 270 used below that width, and
        // 900 / 3 is the 300 of the other pages.
        if (filtersPage || stepName == "Movement" || stepName == "Modulators")
            panelWidth = w < 810 ? 270 : juce::jmin (w / 3, 330);
        else
            panelWidth = w < 900 ? 300 : juce::jmin (w / 3, 370);
        // The panel is served first and may use up the full width; the content can then be empty,
        // which the card placement checks for.
        livePanelBounds = area.removeFromRight (juce::jmin (panelWidth, w));
        area.removeFromRight (16);
        contentBounds = area;
    }
    {
        auto explanationArea = livePanelBounds.reduced (18);
        // Keeps the upper 336 pixels of the inner panel free of the explanation, which gets only
        // the height below them and none in a low panel.
        explanationArea.removeFromTop (juce::jmin (explanationArea.getHeight(), 336));
        explanationBox.setBounds (explanationArea);
        liveCardCover.setBounds (liveCardMovingArea (liveCardArea()));
    }

    const int x = contentBounds.getX(), y = contentBounds.getY();
    const int w = contentBounds.getWidth(), h = contentBounds.getHeight();

    bool anySliderVisible = false;
    for (auto& slider : sliders)
        anySliderVisible = anySliderVisible || slider->isVisible();

    // Option cards.
    if (w > 0 && h > 0)
    {
        auto content = contentBounds;
        Box band, lower;
        // With controls below, the cards are confined to a band at the top; otherwise they may use
        // the whole content height.
        if (anySliderVisible || filtersPage || lfoSyncToggle.isVisible())
        {
            const int bandHeight = filtersPage ? 126 : 164;
            band = content.removeFromTop (bandHeight);
            lower = content;
        }
        else
        {
            band = lower = content;
        }

        // Cards are addressed by position here: 0 to 2 form the first group, 3 and 4 the second, 5
        // to 7 the third. Reordering optionButtons would put cards under the wrong heading.
        if (stepName == "Architecture" && optionButtons.size() >= 5)
        {
            const int cards = (int) optionButtons.size();
            // Height budget for the headings, gaps and rows. Two groups need 208 of the 214; with
            // eight cards the last row finds 68 of its 72 left.
            int left = juce::jmin (lower.getHeight(), cards > 7 ? 314 : 214);
            int top = lower.getY();
            auto take = [&left, &top] (int amount)
            {
                // Hands out no more than is left, so in a low window later rows shrink to zero
                // height instead of running past the budget.
                const int taken = juce::jmin (amount, left);
                const int at = top;
                top += taken;
                left -= taken;
                return std::pair { at, taken };
            };
            const int thirdWidth = (w - 20) / 3;
            const int halfWidth = (w - 10) / 2;
            // Places the given cards side by side. An index without a card is passed over and
            // doesn't use up a column.
            auto row = [&] (std::initializer_list<int> indices, int cardWidth)
            {
                const auto [rowTop, rowHeight] = take (72);
                int column = 0;
                for (int index : indices)
                    if (index < cards)
                        optionButtons[(size_t) index]->setBounds (box (x + column++ * (cardWidth + 10), rowTop, cardWidth, rowHeight));
            };
            auto heading = [&] (juce::Label& label)
            {
                const auto [headingTop, headingHeight] = take (18);
                label.setBounds (box (x, headingTop, w, headingHeight));
            };

            heading (countHeading);
            take (6);
            row ({ 0, 1, 2 }, thirdWidth);
            take (16);
            heading (engineHeading);
            take (6);
            row ({ 3, 4 }, halfWidth);
            // The third group appears only when all three of its cards exist.
            if (cards >= 8)
            {
                take (14);
                heading (routingHeading);
                take (6);
                row ({ 5, 6, 7 }, thirdWidth);
            }
        }
        else
        {
            placeOptionGrid (optionButtons, band);
        }
    }

    // Slot cards.
    if (filtersPage)
    {
        // Starts below the caption and slider band, which end at 112 + 102 = 214, with a gap of
        // 18.
        const int areaTop = y + 232;
        const int areaHeight = juce::jmax (h - 232, 0);
        const int count = filterCount;
        // One card takes one column, two to four take two, more take four. The lower limits keep
        // columns and rows at 1 for a count of 0, so the divisions stay valid.
        const int columns = count > 4 ? 4 : juce::jmax (juce::jmin (count, 2), 1);
        const int rows = juce::jmax ((count + columns - 1) / columns, 1);
        const int cardWidth = (w - 10 * (columns - 1)) / columns;
        const int cardHeight = juce::jlimit (96, 146, (areaHeight - 10 * (rows - 1)) / rows);
        for (int j = 0; j < 8; ++j)
        {
            // The remaining cards of the eight get empty bounds, so none keeps a place from a
            // higher count.
            if (j < count)
                slotCards[(size_t) j]->setBounds (box (x + (j % columns) * (cardWidth + 10),
                                                       areaTop + (j / columns) * (cardHeight + 10), cardWidth, cardHeight));
            else
                slotCards[(size_t) j]->setBounds ({});
        }
    }

    // Collects the slot numbers of the visible sliders, so they can be packed without gaps: with
    // slots 0, 2 and 5 visible, slot 5 takes the third cell.
    std::vector<int> visibleSliders;
    for (int k = 0; k < 8; ++k)
        if (sliders[(size_t) k]->isVisible())
            visibleSliders.push_back (k);
    auto clearSlot = [this] (int k)
    {
        sliders[(size_t) k]->setBounds ({});
        sliderLabels[(size_t) k]->setBounds ({});
    };

    if (filtersPage)
    {
        const int lowerTop = y + 112;
        const int lowerHeight = juce::jmax (h - 112, 0);
        auditionCaption.setBounds (box (x, lowerTop, w, juce::jmin (lowerHeight, 18)));

        // The slider row lies below the caption, within the first 102 pixels.
        auto band = box (x, lowerTop, w, juce::jmin (lowerHeight, 102));
        band.removeFromTop (18);
        band.removeFromTop (4);
        const int m = (int) visibleSliders.size();
        // Divides by the number of sliders only if there are any. Three sliders in a width of 610
        // get (610 - 20) / 3 = 196 each.
        const int cellWidth = m > 0 ? (w - 10 * (m - 1)) / m : w;
        // Empties all eight slots before the visible ones are placed, so hidden sliders and their
        // labels keep no old bounds.
        for (int k = 0; k < 8; ++k)
            clearSlot (k);
        for (int i = 0; i < m; ++i)
        {
            auto cell = box (x + i * (cellWidth + 10), band.getY(), cellWidth, band.getHeight());
            const int k = visibleSliders[(size_t) i];
            sliderLabels[(size_t) k]->setBounds (cell.removeFromTop (17));
            cell.removeFromTop (2);
            sliders[(size_t) k]->setBounds (cell.removeFromTop (34));
        }
    }
    else
    {
        // The 178 is the card band of 164 plus a gap of 14. If the content is lower than that,
        // bottom equals top and the rows below collapse.
        int top = y + 178;
        const int bottom = y + juce::jmax (h, 178);
        // Captures top by reference, so each call sees the rows placed so far.
        auto heightLeft = [&top, bottom] { return juce::jmax (bottom - top, 0); };

        // LFO row.
        juce::Component* lfoWidgets[] { &lfoSyncCaption, &syncSpeedCaption, &lfoShapeCaption,
                                        &lfoSyncToggle, &syncDivisionBox, &lfoShapeBox };
        if (lfoSyncToggle.isVisible())
        {
            const int captionHeight = juce::jmin (heightLeft(), 15);
            const int controlHeight = juce::jmin (heightLeft() - captionHeight, 30);
            const int syncWidth = juce::jmin (w, 92);
            // At a width of 470 the formula gives (470 - 116) / 3 = 118, the same as the fixed
            // value below it, so there is no jump.
            const int speedWidth = w < 470 ? 118 : juce::jmin ((w - 116) / 3, 148);
            const int s = w - speedWidth - 92;
            // The 24 covers the two gaps between the three columns. For w = 600 the speed column
            // is 148, s is 360, and the shape column is 244 - 24 = 220.
            const int shapeWidth = s < 174 ? 150 : juce::jmin (s, 244) - 24;
            int left = x, widthLeft = w;
            const int widths[] { syncWidth, speedWidth, shapeWidth };
            for (int column = 0; column < 3; ++column)
            {
                if (column > 0)
                {
                    const int gap = juce::jmin (12, widthLeft);
                    left += gap;
                    widthLeft -= gap;
                }
                // The fixed widths may exceed a narrow content area, so each column is limited to
                // the room that remains.
                const int cw = juce::jmin (widths[column], widthLeft);
                // The array holds the three captions first and then their controls in the same
                // order, so column + 3 is the control belonging to this caption.
                lfoWidgets[column]->setBounds (box (left, top, cw, captionHeight));
                lfoWidgets[column + 3]->setBounds (box (left, top + captionHeight, cw, controlHeight));
                left += cw;
                widthLeft -= cw;
            }
            top += captionHeight + controlHeight + 12;
        }
        else
        {
            for (auto* widget : lfoWidgets)
                widget->setBounds ({});
        }

        // Movement lanes.
        if (laneHeading.isVisible())
        {
            laneHeading.setBounds (box (x, top, w, juce::jmin (heightLeft(), 18)));
            // heightLeft is asked again after each advance, so top doesn't move past bottom while
            // the heading is placed.
            top += juce::jmin (heightLeft(), 18);
            top += juce::jmin (heightLeft(), 4);
            const int rowHeight = juce::jmin (heightLeft(), 34);
            const bool twoLanes = laneDestinationBox2.isVisible();
            // A single lane is capped at 360; two lanes share the width with a gap of 14.
            const int laneWidth = twoLanes ? (w - 14) / 2 : juce::jmin (w, 360);
            auto placeLane = [rowTop = top, rowHeight] (Box lane, juce::ComboBox& source, juce::Label& arrow, juce::ComboBox& destination)
            {
                lane = box (lane.getX(), rowTop, lane.getWidth(), rowHeight);
                // Source, arrow and gaps use 136 pixels and the destination takes the rest, so a
                // lane 360 wide leaves it 224.
                source.setBounds (lane.removeFromLeft (104));
                lane.removeFromLeft (4);
                arrow.setBounds (lane.removeFromLeft (24));
                lane.removeFromLeft (4);
                destination.setBounds (lane);
            };
            placeLane (box (x, top, laneWidth, rowHeight), laneSourceBox1, laneArrow1, laneDestinationBox1);
            if (twoLanes)
            {
                const int laneTwoX = x + laneWidth + 14;
                placeLane (box (laneTwoX, top, juce::jmin (laneWidth, x + w - laneTwoX), rowHeight), laneSourceBox2,
                           laneArrow2, laneDestinationBox2);
            }
            else
            {
                // Empties the second lane when only one is in use, so it keeps no bounds from an
                // earlier layout.
                laneSourceBox2.setBounds ({});
                laneArrow2.setBounds ({});
                laneDestinationBox2.setBounds ({});
            }
            top += rowHeight + 12;
        }
        else
        {
            for (juce::Component* widget : std::initializer_list<juce::Component*> {
                     &laneHeading, &laneSourceBox1, &laneSourceBox2, &laneDestinationBox1, &laneDestinationBox2,
                     &laneArrow1, &laneArrow2 })
                widget->setBounds ({});
        }

        if (stepName == "Gain" && inputMeter.isVisible())
        {
            const int halfWidth = juce::jmin (w, (w - 14) / 2);
            // Places one half: a heading, then the meter at the left and the slider beside it. It
            // starts from its own copy of top, so both halves line up.
            auto placeHalf = [&] (int halfX, int halfW, juce::Label& controlLabel, juce::Label& meterLabel,
                                  WizardMeterBar& meter, int sliderSlot)
            {
                int rowTop = top;
                // Limits a height to the room above bottom. It reads rowTop when called, so the
                // bounds have to be set before rowTop is advanced by the same amount.
                auto fit = [&] (int amount) { return juce::jmin (amount, juce::jmax (bottom - rowTop, 0)); };
                controlLabel.setBounds (box (halfX, rowTop, halfW, fit (18)));
                rowTop += fit (18);
                rowTop += fit (8);
                const int innerWidth = juce::jmax (halfW - 20, 0);
                const int meterWidth = juce::jmin (innerWidth, 108);
                const int captionTop = rowTop;
                meterLabel.setBounds (box (halfX + 10, rowTop, meterWidth, fit (18)));
                rowTop += fit (18);
                rowTop += fit (6);
                const int meterTop = rowTop;
                const int leftAtMeter = juce::jmax (bottom - meterTop, 0);
                meter.setBounds (box (halfX + 10, meterTop, meterWidth, juce::jmin (leftAtMeter, 210)));

                const int restWidth = innerWidth - meterWidth;
                // A half 300 wide has 280 inside: 108 for the meter, a gap of 28 and 144 for the
                // slider column. In a narrow half the gap shrinks once the column has none left.
                const int gap = juce::jmin (restWidth, 28);
                const int columnLeft = halfX + 10 + meterWidth + gap;
                const int columnWidth = restWidth - gap;
                // Uses the saved captionTop, so this label stands level with the meter's caption.
                sliderLabels[(size_t) sliderSlot]->setBounds (box (columnLeft, captionTop, columnWidth, 18));
                // The slider keeps its size of 96 by 238 and is centred in its column. Less height
                // therefore moves it up and doesn't shrink it.
                sliders[(size_t) sliderSlot]->setBounds (box (columnLeft + columnWidth / 2 - 48,
                                                              meterTop + juce::jmin (leftAtMeter, 244) / 2 - 119, 96, 238));
            };
            placeHalf (x, halfWidth, inputControlLabel, inputMeterLabel, inputMeter, 0);
            // The right half takes what integer division leaves over: for w = 501 the halves are
            // 243 and 244.
            placeHalf (x + halfWidth + 14, w - halfWidth - 14, outputControlLabel, outputMeterLabel, outputMeter, 1);
            for (int k = 2; k < 8; ++k)
                clearSlot (k);
        }
        else
        {
            const int m = (int) visibleSliders.size();
            // The lower limit of 1 keeps the division valid when no slider is visible.
            const int columns = juce::jlimit (1, 4, m);
            const int cellWidth = (w - 10 * (columns - 1)) / columns;
            // Knob size follows the cell between 78 and 104. Four sliders in a width of 500 have
            // cells of 117, so the knob is 104.
            const int knob = juce::jlimit (78, 104, cellWidth);
            const int captionWidth = juce::jmax (cellWidth - 4, 0);
            for (int k = 0; k < 8; ++k)
                clearSlot (k);
            for (int i = 0; i < m; ++i)
            {
                const int k = visibleSliders[(size_t) i];
                // Fills the rows from the left: with six sliders in four columns, the one at i = 5
                // lands in column 1 of row 1.
                const int column = i % columns, row = i / columns;
                const int cellX = x + 2 + column * (cellWidth + 10);
                // The label ends 20 pixels into the row and the slider at knob + 34, so a pitch of
                // knob + 46 leaves 12 between rows.
                const int rowTop = top + row * (knob + 46);
                sliderLabels[(size_t) k]->setBounds (box (cellX, rowTop + 2, captionWidth, 18));
                sliders[(size_t) k]->setBounds (box (cellX + captionWidth / 2 - (knob - 8) / 2, rowTop + 20, knob - 8, knob + 14));
            }
        }
    }

    updatingControls = false;
}
} // namespace tavo::ui
