// The slot strip, its cards with the model picker, and the cards' response sketch.
#include <gtest/gtest.h>

#include "core/FilterModelCatalogue.h"
#include "support/EditorTestSupport.h"
#include "ui/kelo/MorphSlotPalette.h"
#include "ui/kelo/performance/ModelBrowserComponent.h"
#include "ui/kelo/performance/SlotCard.h"
#include "ui/kelo/performance/SlotCardSketch.h"

#include <cmath>

using kelo::ui::SlotStripComponent;
using SlotCard = SlotStripComponent::SlotCard;

namespace
{
using Rect = juce::Rectangle<int>;

// The catalogue index of a model whose sketch follows the custom curve;
// CardsOfTheUpperSlotsDrawCurveB expects it to give 64 points, one for each curve value.
constexpr int customDrawnModel = 36;

int findModelOfFamily (int family, int variant = -1)
{
    const auto& catalogue = getModelCatalogue();
    for (int i = 0; i < (int) catalogue.size(); ++i)
        if (catalogue[(size_t) i].family == family && (variant < 0 || catalogue[(size_t) i].variant == variant))
            return i;
    return -1;
}

// Every catalogue entry as the editor offers them.
void giveWholeCatalogue (SlotStripComponent& strip)
{
    // Model ids equal catalogue positions here, so a picker's item id is the model id plus one.
    juce::StringArray names;
    std::vector<int> ids;
    for (int i = 0; i < (int) getModelCatalogue().size(); ++i)
    {
        names.add (getModelCatalogue()[(size_t) i].path);
        ids.push_back (i);
    }
    strip.setModelChoices (names, ids);
}

// Looks through the desktop's top-level components, so it counts the boxes of the whole process,
// not those of one strip. A box left open elsewhere would be counted too.
int countCallOutBoxes()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)) != nullptr)
            ++count;
    return count;
}

// Writes both callbacks into one list, so a test can check their order relative to each other and
// not just their number. The callbacks hold a pointer to this object, so it must stay in place for
// as long as the strip may call them.
struct CallLog
{
    std::vector<juce::String> calls;

    void bind (SlotStripComponent& strip)
    {
        strip.onSlotSelected = [this] (int slot) { calls.push_back ("slot " + juce::String (slot)); };
        strip.onSlotModelChosen = [this] (int slot, int id) { calls.push_back ("model " + juce::String (slot) + " " + juce::String (id)); };
    }
};
} // namespace

TEST (SlotStrip, LaysOutHeaderMenuCardsAndBottomRow)
{
    // The numbers follow from margins of 10 and gaps of 8: two columns of (392 - 20 - 8) / 2 =
    // 182, the second starting at 10 + 182 + 8 = 200. Downwards, the first card row ends at 96 +
    // 187 = 283, the second starts at 291 and ends at 478, and the bottom row starts at 486.
    SlotStripComponent strip;
    strip.setSize (392, 522);

    EXPECT_EQ (strip.getRoutingBoxArea(), Rect (10, 24, 182, 28));
    EXPECT_EQ (strip.getCountBoxArea(), Rect (200, 24, 182, 28));
    EXPECT_EQ (strip.bankMenu.getBounds(), Rect (10, 60, 372, 28));
    EXPECT_EQ (strip.getCard (0).getBounds(), Rect (10, 96, 182, 187));
    EXPECT_EQ (strip.getCard (1).getBounds(), Rect (200, 96, 182, 187));
    EXPECT_EQ (strip.getCard (2).getBounds(), Rect (10, 291, 182, 187));
    EXPECT_EQ (strip.getCard (3).getBounds(), Rect (200, 291, 182, 187));
    EXPECT_EQ (strip.previousPageButton.getBounds(), Rect (10, 486, 34, 28));
    EXPECT_EQ (strip.nextPageButton.getBounds(), Rect (50, 486, 34, 28));
    EXPECT_EQ (strip.customFilterButton.getBounds(), Rect (258, 486, 124, 28));
    // The label takes what the buttons leave: from 50 + 34 + 8 = 92 up to 8 before the custom
    // filter button at 258, which is 158 wide.
    EXPECT_EQ (strip.pageLabel.getBounds(), Rect (92, 486, 158, 28));
    EXPECT_EQ (strip.pageLabel.getText(), "Filters 1-4");
    // A fresh strip has a single page of four cards, so there is nowhere to go in either
    // direction.
    EXPECT_FALSE (strip.previousPageButton.isEnabled());
    EXPECT_FALSE (strip.nextPageButton.isEnabled());
    // Slot 4 belongs to the second page, so its card gets no area.
    EXPECT_TRUE (strip.getCard (4).getBounds().isEmpty());

    auto& card = strip.getCard (0);
    // These bounds are relative to the card. Inside an edge of 8 the picker takes the width
    // between the two 24 wide buttons, with gaps of 4: 8 + 24 + 4 = 36, and 36 + 110 + 4 = 150.
    EXPECT_EQ (card.previousModelButton.getBounds(), Rect (8, 153, 24, 26));
    EXPECT_EQ (card.modelPicker.getBounds(), Rect (36, 153, 110, 26));
    EXPECT_EQ (card.nextModelButton.getBounds(), Rect (150, 153, 24, 26));

    const auto face = SlotCard::computeFaceGeometry (182, 187);
    EXPECT_NEAR (face.graphTop, 45.6f, 1.0e-4f);
    EXPECT_NEAR (face.graphHeight, 71.8f, 1.0e-4f);
    EXPECT_NEAR (face.headerHeight, 32.0f, 1.0e-4f);

    // The modulators view keeps only the painted title: no header boxes, no controls.
    strip.setDockTab (SlotStripComponent::DockTab::modulators);
    EXPECT_TRUE (strip.getRoutingBoxArea().isEmpty());
    EXPECT_TRUE (strip.getCountBoxArea().isEmpty());
    EXPECT_FALSE (strip.bankMenu.isVisible());
    EXPECT_FALSE (strip.getCard (0).isVisible());
    // Going back must restore both the visibility and the same header areas, without a resize in
    // between.
    strip.setDockTab (SlotStripComponent::DockTab::filterBanks);
    EXPECT_TRUE (strip.getCard (0).isVisible());
    EXPECT_EQ (strip.getCountBoxArea(), Rect (200, 24, 182, 28));
}

TEST (SlotStrip, PagesFollowTheSelectionAndTheActiveCount)
{
    SlotStripComponent strip;
    strip.setSize (520, 1134);
    // Counts the reports over the whole test; it must still be 0 after the tab already showing is
    // set again at the end.
    int tabChanges = 0;
    strip.onDockTabChanged = [&] (auto) { ++tabChanges; };

    // The count has to be raised before slot 6 is selected, because a selection is limited to the
    // active slots.
    strip.setActiveSlotCount (8);
    strip.setSelectedSlot (6);
    // A page starts at a multiple of four, so selecting slot 6 brings up the page that starts at
    // 4.
    EXPECT_EQ (strip.getFirstVisibleSlot(), 4);
    EXPECT_EQ (strip.pageLabel.getText(), "Filters 5-8");
    EXPECT_TRUE (strip.previousPageButton.isEnabled());
    EXPECT_FALSE (strip.nextPageButton.isEnabled());
    EXPECT_TRUE (strip.getCard (6).isVisible());
    EXPECT_FALSE (strip.getCard (0).isVisible());
    EXPECT_TRUE (strip.getCard (6).selected);

    // Paging keeps the selection, even off the page.
    strip.previousPageButton.onClick();
    EXPECT_EQ (strip.getFirstVisibleSlot(), 0);
    EXPECT_EQ (strip.getSelectedSlot(), 6);
    // Selecting is what moves the page: slot 2 belongs to the first one.
    strip.setSelectedSlot (2);
    EXPECT_EQ (strip.pageLabel.getText(), "Filters 1-4");

    strip.setSelectedSlot (6);
    strip.setActiveSlotCount (4);
    // Lowering the count to 4 pulls the selection from 6 to the last active slot, and the page
    // goes back with it.
    EXPECT_EQ (strip.getSelectedSlot(), 3);
    EXPECT_EQ (strip.getFirstVisibleSlot(), 0);
    EXPECT_FALSE (strip.getCard (4).active);
    EXPECT_FALSE (strip.getCard (4).isVisible());

    strip.setSelectedSlot (6);
    // The same limit applies to a later request: with four active slots, 6 again ends at 3.
    EXPECT_EQ (strip.getSelectedSlot(), 3);
    EXPECT_FALSE (strip.previousPageButton.isEnabled());
    EXPECT_FALSE (strip.nextPageButton.isEnabled());

    // Fewer active slots than a page holds shorten the label, but cards 2 and 3 stay laid out and
    // visible, just inactive.
    strip.setActiveSlotCount (2);
    EXPECT_EQ (strip.pageLabel.getText(), "Filters 1-2");
    EXPECT_TRUE (strip.getCard (1).active);
    EXPECT_FALSE (strip.getCard (2).active);
    EXPECT_TRUE (strip.getCard (3).isVisible());
    EXPECT_FALSE (strip.getCard (3).getBounds().isEmpty());

    strip.setDockTab (SlotStripComponent::DockTab::filterBanks);
    EXPECT_EQ (tabChanges, 0);
}

TEST (SlotStrip, BankMenuReportsItsActionAndRestsOnManageBanks)
{
    SlotStripComponent strip;
    juce::StringArray actions;
    strip.onBankAction = [&] (const juce::String& a) { actions.add (a); };

    // Id 1 is the resting entry and reports nothing, so five picks give four actions. Ids 3, 2, 4
    // and 5 give them in the order listed below.
    for (auto id : { 1, 3, 2, 4, 5 })
    {
        strip.bankMenu.setSelectedId (id, juce::sendNotificationSync);
        // The return to id 1 must not count as a pick. It also lets the same command be picked
        // twice in a row, since a combo box does not report an id it already shows.
        EXPECT_EQ (strip.bankMenu.getSelectedId(), 1);
    }
    EXPECT_EQ (actions, juce::StringArray ({ "swap12", "randomize", "clearAll", "copyAll" }));
}

TEST (SlotStrip, CardNamesAreThePathsLastComponent)
{
    // The second path has nothing after its last slash; the card then shows the whole path,
    // trimmed, instead of an empty name.
    const struct { const char* path; const char* name; } cases[] = {
        { "Group / Category / Name", "Name" },
        { "Group / Category / ", "Group / Category /" },
        { "  Plain Name ", "Plain Name" },
    };

    SlotStripComponent strip;
    for (const auto& c : cases)
    {
        strip.setSlotModelName (2, c.path);
        EXPECT_EQ (strip.getCard (2).modelName, c.name) << c.path;
    }
    // The indices just outside 0 to 7 at either end; the calls must return without reaching a
    // card.
    strip.setSlotModelName (8, "Ignored");
    strip.setSlotModelName (-1, "Ignored");
}

TEST (SlotCard, StepsThroughItsListAndReportsEachChange)
{
    SlotStripComponent strip;
    CallLog log;
    log.bind (strip);
    strip.setModelChoices ({ "A / B / Five", "A / B / Nine", "A / C / Twelve" }, std::vector<int> { 5, 9, 12 });
    auto& card = strip.getCard (1);
    // Setting a model from outside is not a user's choice, so it updates the card and reports
    // nothing.
    strip.setSlotModel (1, 12);
    EXPECT_TRUE (log.calls.empty());

    // 12 is the last entry, so the step wraps round to the first, 5. The slot is reported before
    // the model and once more after it.
    card.nextModelButton.onClick();
    EXPECT_EQ (card.currentModelId, 5);
    EXPECT_EQ (log.calls, (std::vector<juce::String> { "slot 1", "model 1 5", "slot 1" }));

    card.previousModelButton.onClick();
    EXPECT_EQ (card.currentModelId, 12);
    EXPECT_EQ (strip.getSelectedSlot(), 1);

    // A model that is not in the list steps from its start.
    strip.setSlotModel (1, 40);
    card.nextModelButton.onClick();
    // The missing model counts as position 0: next goes to position 1, which is 9, and previous
    // wraps from 0 to the last entry, 12.
    EXPECT_EQ (card.currentModelId, 9);
    strip.setSlotModel (1, 40);
    card.previousModelButton.onClick();
    EXPECT_EQ (card.currentModelId, 12);

    // One entry: only the slot callback.
    strip.setModelChoices ({ "Only / One" }, std::vector<int> { 3 });
    strip.setSlotModel (1, 3);
    log.calls.clear();
    card.nextModelButton.onClick();
    // The step lands on the entry it started from, so there is no model change to report, but the
    // slot is still selected.
    EXPECT_EQ (log.calls, (std::vector<juce::String> { "slot 1" }));

    // Names and ids of different lengths number the entries.
    strip.setModelChoices ({ "X / One", "X / Two" }, std::vector<int> { 7 });
    // Two names came with one id, so the given 7 is dropped and the positions serve as ids.
    EXPECT_EQ (card.modelIds, (std::vector<int> { 0, 1 }));
}

TEST (SlotCard, PickerGroupsPathsUnderHeadings)
{
    SlotCard card (0);
    // The last part of a path is the entry, the part before it a subheading, and whatever comes
    // earlier the heading. E and F share "A / B" and "D", so those lines appear once.
    card.setModelChoices ({ "A / B / D / E", "A / B / D / F", "A / X / G" }, { 0, 1, 2 });
    auto* menu = card.modelPicker.getRootMenu();

    std::vector<juce::String> lines;
    for (juce::PopupMenu::MenuItemIterator it (*menu); it.next();)
    {
        const auto& item = it.getItem();
        // Flattens the menu to text lines: "---" for a separator and a leading "# " for a heading,
        // so the whole structure can be compared at once.
        lines.push_back (item.isSeparator ? juce::String ("---") : (item.isSectionHeader ? "# " : "") + item.text);
    }
    EXPECT_EQ (lines, (std::vector<juce::String> { "# A / B", "#   D", "    E", "    F", "---", "# A", "#   X", "    G" }));
    // Item ids start at 1 because a combo box uses 0 for no selection.
    EXPECT_EQ (card.modelPicker.getSelectedId(), 1);   // no model yet: the first entry
    EXPECT_TRUE (card.nextModelButton.isEnabled());
}

TEST (SlotCard, APlayingModelMissingFromTheListIsNamedWithoutASelection)
{
    SlotStripComponent strip;
    CallLog log;
    log.bind (strip);

    juce::StringArray names;
    std::vector<int> ids;
    // The list gets models 0 to 39, which leaves model 40 as the first one missing from it.
    for (int i = 0; i < 40; ++i)
    {
        names.add (getModelCatalogue()[(size_t) i].path);
        ids.push_back (i);
    }
    strip.setModelChoices (names, ids);
    strip.setSlotModel (0, 40);

    const auto path = juce::String (getModelCatalogue()[40].path);
    auto& picker = strip.getCard (0).modelPicker;
    EXPECT_EQ (picker.getText(), path.fromLastOccurrenceOf ("/", false, false).trim());
    // Id 0 means that no item is selected; the picker shows the name as plain text.
    EXPECT_EQ (picker.getSelectedId(), 0);
    EXPECT_EQ (strip.getCard (0).currentModelId, 40);
    EXPECT_TRUE (log.calls.empty());

    // Refilling the list keeps showing the playing model.
    strip.setModelChoices (names, ids);
    // Refilling replaces the picker's items, so the text for the unlisted model has to be put back
    // afterwards.
    EXPECT_EQ (picker.getSelectedId(), 0);
    EXPECT_EQ (picker.getText(), path.fromLastOccurrenceOf ("/", false, false).trim());
}

TEST (SlotCard, CardsOfTheUpperSlotsDrawCurveB)
{
    SlotStripComponent strip;
    std::array<float, 64> flat, full;
    flat.fill (0.5f);
    full.fill (1.0f);
    // Slot 0 reads the first curve and slot 4 the second. Both cards get the same model below, so
    // a difference in their sketches can come from the curves alone.
    strip.setCustomFilterCurves (flat, full);
    strip.setSlotModel (0, customDrawnModel);
    strip.setSlotModel (4, customDrawnModel);

    std::array<float, 64> levels {};
    for (const auto& [slot, expected] : { std::pair { 0, 0.0f }, std::pair { 4, 12.0f } })
    {
        auto& card = strip.getCard (slot);
        // Asserted first, because levels[63] is filled only when all 64 points are drawn.
        ASSERT_EQ (kelo::ui::computeSlotSketch (kelo::ui::sketchModelFor (card.currentModelId), card.customCurve, levels), 64);
        EXPECT_FLOAT_EQ (levels[0], expected) << slot;
        EXPECT_FLOAT_EQ (levels[63], expected) << slot;
    }

    // The one-curve form gives every card the same curve.
    strip.setCustomFilterCurve (full);
    EXPECT_EQ (strip.getCard (0).customCurve, full);
    EXPECT_EQ (strip.getCard (7).customCurve, full);
}

TEST (SlotCard, BrowserPicksOnceAndLeavesWithItsCard)
{
    // Held by pointer so the test can destroy the strip while a browser is still open.
    auto strip = std::make_unique<SlotStripComponent>();
    strip->setSize (392, 522);
    strip->addToDesktop (0);
    strip->setVisible (true);
    giveWholeCatalogue (*strip);
    CallLog log;
    log.bind (*strip);

    auto& card = strip->getCard (1);
    card.showModelBrowser();
    card.showModelBrowser();
    // Lets pending messages run before the boxes are counted; the second call to showModelBrowser
    // must not have added one.
    tavo::test::pumpMessages (50);
    EXPECT_EQ (countCallOutBoxes(), 1);

    auto* box = dynamic_cast<juce::CallOutBox*> (card.browserCallOut.getComponent());
    ASSERT_NE (box, nullptr);
    auto* browser = dynamic_cast<kelo::ui::ModelBrowserComponent*> (box->getChildComponent (0));
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (browser->restrictToAllowed);

    log.calls.clear();
    browser->onModelSelected (17);
    EXPECT_EQ (card.currentModelId, 17);
    // Model 17 is at position 17 in the full catalogue list, and item ids are one higher.
    EXPECT_EQ (card.modelPicker.getSelectedId(), 18);
    // Unlike a step with the arrow buttons, a browser pick reports the slot once, before the
    // model.
    EXPECT_EQ (log.calls, (std::vector<juce::String> { "slot 1", "model 1 17" }));

    // An inactive card opens nothing; an open browser goes with its card at once.
    strip->setActiveSlotCount (2);
    strip->getCard (3).showModelBrowser();
    tavo::test::pumpMessages (50);
    // With two active slots card 3 is inactive, so the one box counted is the one card 1 opened.
    EXPECT_EQ (countCallOutBoxes(), 1);
    strip->setActiveSlotCount (4);
    strip.reset();
    // Counted before any message is pumped: the box must be gone by the time the strip's
    // destruction returns. The second count shows that no pending message brings one back.
    EXPECT_EQ (countCallOutBoxes(), 0);
    tavo::test::pumpMessages (50);
    EXPECT_EQ (countCallOutBoxes(), 0);
}

TEST (SlotCardSketch, DrawsItsEdgeCases)
{
    std::array<float, 64> curve;
    curve.fill (0.5f);
    std::array<float, 64> levels {};

    // A default model stands for one that is not known. It gets the general tag and a gentle wave
    // of at most 2 dB in place of a filter shape.
    const kelo::ui::SlotSketchModel unknown {};
    EXPECT_STREQ (kelo::ui::slotFamilyTag (unknown), "FLT");
    ASSERT_EQ (kelo::ui::computeSlotSketch (unknown, curve, levels), 48);
    EXPECT_FLOAT_EQ (levels[0], 0.0f);
    for (int i = 0; i < 48; ++i)
        EXPECT_LE (std::abs (levels[(size_t) i]), 2.0f);
    // 47 is the index of the last of 48 points, so the wave runs through 0.8 of a cycle across the
    // plot. At point 12 that gives 2 * sin (1.283), about 1.92 dB.
    EXPECT_NEAR (levels[12], 2.0f * std::sin (2.0 * juce::MathConstants<double>::pi * 0.8 * 12 / 47.0), 1.0e-5);

    const kelo::ui::SlotSketchModel custom { true, FilterFamily::customCurve, 0, 0.0f, 1.0f, 1.0f };
    EXPECT_STREQ (kelo::ui::slotFamilyTag (custom), "CUS");
    // Curve values 0 to 1 map to -12 to +12 dB with 0.5 at zero, so a level is (value - 0.5) * 24.
    // Values outside are limited first: 1.7 gives 12 rather than 28.8.
    for (const auto& [value, expected] : { std::pair { 0.5f, 0.0f }, { 1.0f, 12.0f }, { 0.0f, -12.0f }, { 1.7f, 12.0f }, { -0.4f, -12.0f } })
    {
        curve.fill (value);
        ASSERT_EQ (kelo::ui::computeSlotSketch (custom, curve, levels), 64);
        EXPECT_FLOAT_EQ (levels[31], expected) << value;
    }

    // The plot's scale: +14 dB at the top, -30 dB at the bottom, both clamped.
    EXPECT_FLOAT_EQ (kelo::ui::sketchLevelToY (0.0f, 10.0f, 44.0f), 24.0f);
    // The range of 44 dB on a height of 44 makes one dB one pixel: 0 dB lies 14 below the top edge
    // at 10, which is 24. A level of 20 dB stops at that edge and -64.4 dB at the bottom, 10 + 44
    // = 54.
    EXPECT_FLOAT_EQ (kelo::ui::sketchLevelToY (20.0f, 10.0f, 44.0f), 10.0f);
    EXPECT_FLOAT_EQ (kelo::ui::sketchLevelToY (-30.0f, 10.0f, 44.0f), 54.0f);
    EXPECT_FLOAT_EQ (kelo::ui::sketchLevelToY (-64.4f, 10.0f, 44.0f), 54.0f);
}

TEST (SlotCardSketch, FamilyShapesAtAFewPoints)
{
    // family, variant, gain, resonance, offset weight; levels in dB at points 0, 22, 30 and 47.
    const struct { int family, variant; float p0, p1, p3; std::array<float, 4> levels; } cases[] = {
        { 0, 0, 0.0f, 0.0f, 0.0f, { 0.0f, -1.75f, -16.04f, -48.60f } },
        { 0, 1, 0.0f, 0.0f, 0.0f, { 0.0f, -2.16f, -31.98f, -64.44f } },
        { 1, 0, 0.0f, 0.0f, 0.0f, { -41.40f, -1.59f, -0.09f, 0.0f } },
        { 2, 1, 0.0f, 0.5f, 0.0f, { -64.44f, 1.53f, -61.25f, -64.44f } },
        { 3, 0, 0.0f, 0.5f, 0.0f, { 0.0f, -9.32f, -0.04f, 0.0f } },
        { 7, 0, 0.0f, 0.0f, 0.0f, { 0.14f, 7.99f, 4.34f, 0.03f } },
        { 7, 2, 0.0f, 0.0f, 0.0f, { 5.87f, 2.90f, 1.11f, 0.07f } },
        { 8, 0, 0.0f, 0.0f, 0.5f, { -4.88f, -3.94f, -20.00f, -53.48f } },
        { 10, 0, 0.0f, 0.5f, 0.0f, { 0.0f, -0.27f, -28.89f, -64.44f } },
        { 0, 0, -6.0f, 0.0f, 0.0f, { -4.20f, -5.95f, -20.24f, -52.80f } },
    };

    std::array<float, 64> curve {};
    std::array<float, 64> levels {};
    for (const auto& c : cases)
    {
        // In the last case a gain of -6 lowers the first case's shape by 4.2 dB at all four
        // points, for example from -16.04 to -20.24, so a dB of gain moves the sketch by 0.7 dB.
        const kelo::ui::SlotSketchModel model { true, c.family, c.variant, c.p0, c.p1, c.p3 };
        ASSERT_EQ (kelo::ui::computeSlotSketch (model, curve, levels), 48);
        const int points[] = { 0, 22, 30, 47 };
        // The table is rounded to two decimals, so the tolerance matches its last digit.
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR (levels[(size_t) points[k]], c.levels[(size_t) k], 0.01f) << "family " << c.family << " variant " << c.variant << " point " << points[k];
    }
}

TEST (SlotCardFace, ColoursFollowSelectionAndActivity)
{
    SlotCard card (9);
    // Slot 9 is past the end of the palette and takes its last colour, as -3 takes the first in
    // the check at the end.
    EXPECT_EQ (card.cardColour(), kelo::ui::morphSlotPalette()[7]);
    card.selected = true;
    const auto accent = kelo::ui::morphSlotPalette()[7];
    // A selected card moves a fifth of the way from its accent towards white: a red of 155 becomes
    // 255 - 0.8 * 100 = 175. The cast to int cuts off the fraction.
    EXPECT_EQ (card.cardColour().getRed(), (juce::uint8) (int) (255.0 - 0.8 * (255 - accent.getRed())));
    card.setActive (false);
    // Inactivity outranks selection: the card was marked selected above, yet it turns grey.
    EXPECT_EQ (card.cardColour(), juce::Colour (0xff5f6876));
    EXPECT_EQ (kelo::ui::morphSlotColour (-3), kelo::ui::morphSlotPalette()[0]);
}
