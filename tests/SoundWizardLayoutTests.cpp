// The Sound Wizard's layout: header, tab column, footer, live panel, cards, slot cards and the
// level group at the wizard's own sizes.
#include "tests/support/WizardTesting.h"

#include <gtest/gtest.h>

namespace
{
using namespace tavo::test;
using tavo::ui::SoundWizardComponent;
using Box = juce::Rectangle<int>;

// The first test base supplies the gtest lifecycle and WizardFixture supplies startWizard and the
// wizard it holds. The argument of startWizard picks the mode: true for advanced, false for
// standard.
struct LayoutTest : ::testing::Test, WizardFixture
{
    // Steps are looked up by name because the same page has another index in each mode. A name the
    // mode lacks gives -1, so a test must pass a name that exists in the mode it started.
    static int stepOf (const SoundWizardComponent& w, const char* name) { return w.stepNames.indexOf (name); }
};

TEST_F (LayoutTest, TheStandardWindowPlacesTheFrameAndTheFooter)
{
    auto& w = startWizard (false);
    // The frame shares one right edge, 1138: the bar ends at 22 + 1116, Cancel at 1044 + 94, the
    // progress label at 888 + 250 and the step title at 216 + 922.
    EXPECT_EQ (w.progressBarBounds, Box (22, 86, 1116, 4));
    EXPECT_EQ (w.tabColumnBounds, Box (22, 102, 178, 616));
    // The footer is laid out from the right with gaps of 10: Cancel starts at 1044, so Next ends
    // at 1034, Skip Step at 930, Back at 814 and Hear Original at 716. The status label takes what
    // is left and stops 4 short of that row. Both the footer and the tab column end at y 718.
    EXPECT_EQ (w.cancelButton.getBounds(), Box (1044, 674, 94, 44));
    EXPECT_EQ (w.nextButton.getBounds(), Box (940, 674, 94, 44));
    EXPECT_EQ (w.skipStepButton.getBounds(), Box (824, 674, 106, 44));
    EXPECT_EQ (w.backButton.getBounds(), Box (726, 674, 88, 44));
    EXPECT_EQ (w.hearOriginalButton.getBounds(), Box (578, 674, 138, 44));
    EXPECT_EQ (w.statusLabel.getBounds(), Box (220, 674, 354, 44));
    EXPECT_EQ (w.titleLabel.getBounds(), Box (22, 22, 560, 32));
    EXPECT_EQ (w.progressLabel.getBounds(), Box (888, 22, 250, 60));
    EXPECT_EQ (w.detailLevelBox.getBounds(), Box (728, 34, 150, 36));
    EXPECT_EQ (w.stepTitleLabel.getBounds(), Box (216, 102, 922, 28));

    // Without Skip Step the buttons left of it close up.
    w.goToStep (5);
    // Step 5 is the last of the six standard steps. Back now ends at 930, where Skip Step used to
    // end, so its left edge is 930 - 88 = 842.
    EXPECT_TRUE (w.skipStepButton.getBounds().isEmpty());
    EXPECT_EQ (w.backButton.getBounds(), Box (842, 674, 88, 44));
}

TEST_F (LayoutTest, TabsAreThirtyEightHighInBothModes)
{
    for (const bool advanced : { false, true })
    {
        auto& w = startWizard (advanced);
        // The first tab starts 14 below the column's top, 102 + 14 = 116. The pitch of 42 is the
        // height of 38 plus a gap of 4, so the second tab stands at 158.
        const int top = w.tabColumnBounds.getY() + 14;
        for (size_t i = 0; i < w.stepTabs.size(); ++i)
            EXPECT_EQ (w.stepTabs[i]->getBounds(), Box (34, top + (int) i * 42, 154, 38)) << i;
        // Cancelling restores the sound before the next mode starts, and the reset destroys the
        // component, so w must not be used after it.
        w.cancelWizard();
        wizard.reset();
    }
}

TEST_F (LayoutTest, TheLivePanelWidthFollowsTheModeAndThePage)
{
    struct Case
    {
        bool advanced;
        const char* step;
        int width;
    };
    // In standard mode the panel keeps 307 on these pages. In advanced mode Source and Review get
    // 347, while the denser working pages get 330.
    for (const auto& c : { Case { false, "Source", 307 }, Case { false, "Filters", 307 }, Case { false, "Movement", 307 },
                           Case { true, "Source", 347 }, Case { true, "Review", 347 }, Case { true, "Filters", 330 },
                           Case { true, "Modulators", 330 } })
    {
        SCOPED_TRACE (juce::String (c.advanced ? "advanced " : "standard ") + c.step);
        auto& w = startWizard (c.advanced);
        w.goToStep (stepOf (w, c.step));
        const int right = w.getWidth() - 22;
        EXPECT_EQ (w.livePanelBounds.getWidth(), c.width);
        EXPECT_EQ (w.livePanelBounds.getRight(), right);
        // The content gives up exactly what the panel takes plus a gap of 16. With a right edge of
        // 1138 and a panel of 307 it ends at 815.
        EXPECT_EQ (w.contentBounds.getRight(), right - c.width - 16);
        // The box sits inside a padding of 18 on each side, below 336 pixels kept for the rest of
        // the panel, and fills the remaining height. A panel of 307 leaves it 271 wide.
        EXPECT_EQ (w.explanationBox.getBounds(),
                   Box (w.livePanelBounds.getX() + 18, w.livePanelBounds.getY() + 18 + 336, c.width - 36,
                        w.livePanelBounds.getHeight() - 36 - 336));
        w.cancelWizard();
        wizard.reset();
    }
}

TEST_F (LayoutTest, SlotCardsFillOneTwoOrFourColumnsByFilterCount)
{
    struct Case
    {
        int filters, columns, rows;
    };
    for (const auto& c : { Case { 2, 2, 1 }, Case { 4, 2, 2 }, Case { 8, 4, 2 } })
    {
        SCOPED_TRACE (c.filters);
        auto& w = startWizard (false);
        // The count has to be set before goToStep, which lays the page out from it.
        w.filterCount = c.filters;
        w.goToStep (stepOf (w, "Filters"));
        const auto content = w.contentBounds;
        // The gaps come off before the division, which rounds down: a content width of 599 gives
        // (599 - 10) / 2 = 294 in two columns and (599 - 30) / 4 = 142 in four.
        const int cardWidth = (content.getWidth() - 10 * (c.columns - 1)) / c.columns;
        // The 232 pixels above the cards are taken off first, then the height is held between 96
        // and 146. A content height of 500 would give one row 268, cut to 146, and two rows 129
        // each.
        const int cardHeight = juce::jlimit (96, 146, (content.getHeight() - 232 - 10 * (c.rows - 1)) / c.rows);
        for (int j = 0; j < 8; ++j)
        {
            // Cards run row by row: with eight filters, card 5 lands in column 1 of row 1. A card
            // beyond the count must have empty bounds, or it would stay on the page from a larger
            // count.
            const auto bounds = w.slotCards[(size_t) j]->getBounds();
            if (j < c.filters)
                EXPECT_EQ (bounds, Box (content.getX() + (j % c.columns) * (cardWidth + 10),
                                        content.getY() + 232 + (j / c.columns) * (cardHeight + 10), cardWidth, cardHeight)) << j;
            else
                EXPECT_TRUE (bounds.isEmpty()) << j;
        }
        w.cancelWizard();
        wizard.reset();
    }
}

TEST_F (LayoutTest, FourCardsTakeFourColumnsInTheStandardContentWidth)
{
    auto& w = startWizard (false);
    w.goToStep (stepOf (w, "Movement"));
    // This stops the test before index 0 is read from an empty list.
    ASSERT_EQ (w.optionButtons.size(), 4u);
    const int y = w.optionButtons[0]->getY();
    for (auto& card : w.optionButtons)
        EXPECT_EQ (card->getY(), y);
    // The content runs from 216, where the step title starts, to 815, and the four cards share it
    // with three gaps of 10.
    EXPECT_EQ (w.contentBounds.getWidth(), 599);
    EXPECT_EQ (w.optionButtons[0]->getWidth(), (599 - 30) / 4);
}

TEST_F (LayoutTest, TheArchitectureGroupsStandBelowTheirHeadings)
{
    auto& w = startWizard (true);
    w.goToStep (stepOf (w, "Architecture"));
    const auto content = w.contentBounds;
    const int x = content.getX(), y = content.getY(), width = content.getWidth();
    // Three cards need two gaps and two cards need one. A width of 576 would give 185 and 283,
    // with the odd pixel of the thirds left at the right.
    const int third = (width - 20) / 3, half = (width - 10) / 2;
    EXPECT_EQ (w.countHeading.getBounds(), Box (x, y, width, 18));
    // Cards start 24 below their heading in each group: 0 and 24, 112 and 136, 222 and 246.
    // Indices 0 to 2 are the slot counts, 3 and 4 the engines, 5 to 7 the routings.
    EXPECT_EQ (w.optionButtons[0]->getBounds(), Box (x, y + 24, third, 72));
    EXPECT_EQ (w.optionButtons[2]->getBounds(), Box (x + 2 * (third + 10), y + 24, third, 72));
    EXPECT_EQ (w.engineHeading.getBounds(), Box (x, y + 112, width, 18));
    EXPECT_EQ (w.optionButtons[4]->getBounds(), Box (x + half + 10, y + 136, half, 72));
    EXPECT_EQ (w.routingHeading.getBounds(), Box (x, y + 222, width, 18));
    EXPECT_EQ (w.optionButtons[7]->getBounds(), Box (x + 2 * (third + 10), y + 246, third, 68));   // the block ends at 314
}

TEST_F (LayoutTest, TheLevelGroupPutsTheTrimsBesideTheMeters)
{
    auto& w = startWizard (false);
    w.goToStep (stepOf (w, "Gain"));
    ASSERT_TRUE (w.inputMeter.isVisible());
    const auto content = w.contentBounds;
    const int x = content.getX(), top = content.getY() + 178;
    // The two halves are split by a gap of 14, so a content width of 599 gives 292 each.
    const int half = (content.getWidth() - 14) / 2;
    EXPECT_EQ (w.inputControlLabel.getBounds(), Box (x, top, half, 18));
    EXPECT_EQ (w.inputMeterLabel.getBounds(), Box (x + 10, top + 26, 108, 18));
    // The meter is 210 high unless the content ends sooner, in which case it stops at the
    // content's bottom edge.
    EXPECT_EQ (w.inputMeter.getBounds(), Box (x + 10, top + 50, 108, juce::jmin (content.getBottom() - (top + 50), 210)));
    const int columnLeft = x + 10 + 108 + 28;
    // The column is what remains of the half after 10 of padding on each side, the meter of 108
    // and a gap of 28: 292 leaves 136.
    const int columnWidth = half - 20 - 108 - 28;
    EXPECT_EQ (w.sliderLabels[0]->getBounds(), Box (columnLeft, top + 26, columnWidth, 18));
    // The slider is centred on the column and on the height left beside the meter, capped at 244.
    // With 244 or more available it starts at 244 / 2 - 119 = 3 below the meter's top.
    const int leftAtMeter = content.getBottom() - (top + 50);
    EXPECT_EQ (w.sliders[0]->getBounds(),
               Box (columnLeft + columnWidth / 2 - 48, top + 50 + juce::jmin (leftAtMeter, 244) / 2 - 119, 96, 238));
    EXPECT_EQ (w.outputMeter.getX(), x + half + 14 + 10);
    // The page uses two trims, so the other six sliders must take no space.
    for (size_t k = 2; k < 8; ++k)
        EXPECT_TRUE (w.sliders[k]->getBounds().isEmpty()) << k;
}
} // namespace
