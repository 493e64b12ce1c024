// The Sound Wizard's filter slot cards: the models they list, the inactive slots, stepping and
// choosing a model, the card's geometry, and the miniature response every card draws.
#include "core/FilterModelCatalogue.h"
#include "support/CatalogueTesting.h"
#include "support/MenuTesting.h"
#include "tests/support/WizardTesting.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/wizard/WizardModelResponse.h"
#include "ui/wizard/WizardRecipes.h"
#include "ui/wizard/WizardWidgetFaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using tavo::test::firstModelOfFamily;

namespace
{
using namespace tavo::test;
using tavo::ui::SoundWizardComponent;
using Card = SoundWizardComponent::WizardSlotCard;

// The test's own statement of which families suit Z Mode, kept apart from the wizard's so that the
// two can be compared. In the tag table further down these are LP, HP, BP, NCH and PK; comb,
// family 4, is left out.
bool zModeFamily (int family) { return family == 0 || family == 1 || family == 2 || family == 3 || family == 7; }

// Takes the last part of the path, so "Core / EQ Filters / Low-pass / LP Gentle" gives "LP
// Gentle". A path without a slash is returned whole. The index must lie inside the catalogue.
juce::String modelName (int model)
{
    return juce::String (getModelCatalogue()[(size_t) model].path).fromLastOccurrenceOf ("/", false, false).trim();
}

// The catalogue indices a card's box offers, in list order.
std::vector<int> listedModels (Card& card)
{
    std::vector<int> models;
    for (const auto& line : linesOf (*card.modelBox.getRootMenu()))
        if (! line.header && ! line.separator)
            models.push_back (line.id - 1);
    // The ids were lowered by one above: the menu numbers its items from 1 because JUCE reads 0 as
    // no selection.
    return models;
}

// Adds to the wizard fixture a wizard already opened on the page with the cards, a counter for its
// refresh requests, and a direct read of a slot's model from the processor.
struct SlotCardTest : ::testing::Test, WizardFixture
{
    // The wizard on its Filters step, counting the refreshes it asks the editor for.
    SoundWizardComponent& filtersStep()
    {
        auto& w = startWizard (false);
        // The hook already set is captured before it is replaced and is still called, so the
        // editor goes on following the wizard while the calls are counted. It may be empty, and
        // calling an empty std::function throws, hence the test.
        w.onEditorRefresh = [this, refresh = w.onEditorRefresh]
        {
            ++refreshes;
            if (refresh)
                refresh();
        };
        w.setSize (1160, 740);
        w.goToStep (3);
        // Step numbers depend on the kind of wizard: 3 is Filters here but Architecture in the
        // advanced one, so the page is confirmed by name.
        EXPECT_EQ (w.currentStepName(), "Filters");
        return w;
    }

    // Reads what the processor plays, which the tests compare with the wizard's slotModels and the
    // card's currentModel.
    int modelParameter (int slot) { return (int) value (tavo::ui::morphCornerIds[(size_t) slot]); }

    // Runs on for the whole test; a test sets it to zero before the action it wants to count.
    int refreshes = 0;
};

TEST_F (SlotCardTest, ZModeListsOnlyCompatibleFamiliesAndRefusesACombModelForTheFirstTwoSlots)
{
    auto& w = filtersStep();
    const auto& catalogue = getModelCatalogue();
    const int comb = firstModelOfFamily (4);
    // The helper gives a negative number when the catalogue has no such family, and the refusal
    // below would then prove nothing.
    ASSERT_GE (comb, 0);

    for (const bool zMode : { true, false })
    {
        SCOPED_TRACE (zMode ? "Z Mode" : "no Z Mode");
        w.zModeOn = zMode;
        // Changing the flag alone leaves the lists as they were, so they have to be rebuilt after
        // it.
        w.rebuildModelChoices();
        std::vector<int> expected;
        for (size_t i = 0; i < catalogue.size(); ++i)
            if (! zMode || zModeFamily (catalogue[i].family))
                expected.push_back ((int) i);
        // With Z Mode the list must be strictly shorter than the catalogue, or nothing would have
        // been filtered. Without it the full length is allowed, hence the one added to the limit.
        ASSERT_LT (expected.size(), zMode ? catalogue.size() : catalogue.size() + 1);
        for (auto& card : w.slotCards)
        {
            // The menu, the card's list and its count must agree, because the box picks from the
            // first while the arrow buttons step through the second.
            EXPECT_EQ (listedModels (*card), expected) << card->slot;
            EXPECT_EQ (card->allowedModels, expected) << card->slot;
            EXPECT_EQ (card->choiceCount, (int) expected.size()) << card->slot;
        }
    }

    // With Z Mode on, a comb model for slot 0 or 1 changes nothing at all.
    w.zModeOn = true;
    w.rebuildModelChoices();
    // Brings the cards up to date before the snapshot, so that the refused calls are the only
    // possible cause of a difference.
    w.refreshSlotCards();
    const auto modelsBefore = w.slotModels;
    // The serialised state covers the whole processor, so it also shows a change that sends no
    // notification.
    const auto bytesBefore = stateBytes();
    recorder().clear();
    refreshes = 0;
    // Calls the wizard directly, because a card's list no longer offers the comb model. The
    // refusal must therefore lie in slotModelChosen itself.
    for (const int slot : { 0, 1 })
        w.slotModelChosen (slot, comb);
    EXPECT_EQ (w.slotModels, modelsBefore);
    EXPECT_TRUE (recorder().events.empty()) << describe (recorder().events, processor());
    EXPECT_EQ (refreshes, 0);
    EXPECT_EQ (stateBytes(), bytesBefore);
    EXPECT_NE (w.slotCards[0]->modelName, modelName (comb));

    // Without Z Mode the same call plays the comb model.
    w.zModeOn = false;
    // Only the flag was changed; the lists are still those of Z Mode. The call succeeds all the
    // same, so acceptance depends on zModeOn and not on what the card lists.
    w.slotModelChosen (0, comb);
    EXPECT_EQ (w.slotModels[0], comb);
    EXPECT_EQ (modelParameter (0), comb);
    EXPECT_EQ (w.slotCards[0]->modelName, modelName (comb));
}

TEST_F (SlotCardTest, WithFourFiltersTheUpperFourCardsReadOffDimmedAndDisabled)
{
    auto& w = filtersStep();
    w.setFilterCount (4, true);
    // Taken after the filter count has been set, so the comparison below covers only what the
    // inactive card is asked to do.
    const auto bytesBefore = stateBytes();
    for (auto& card : w.slotCards)
    {
        const int slot = card->slot;
        SCOPED_TRACE (slot);
        const bool active = slot < 4;
        EXPECT_EQ (card->active, active);
        // Compared in steps of 255 because JUCE keeps a component's alpha in one byte.
        EXPECT_EQ (juce::roundToInt (card->getAlpha() * 255.0f), active ? 255 : 133);   // round (255 * 0.52)
        EXPECT_EQ (card->modelBox.isEnabled(), active);
        EXPECT_EQ (card->previousButton.isEnabled(), active);
        EXPECT_EQ (card->nextButton.isEnabled(), active);
        // The wizard still remembers a model for the unused slot; the card shows "Off" in its
        // place.
        EXPECT_EQ (card->modelName, active ? modelName (w.slotModels[(size_t) slot]) : juce::String ("Off"));
        EXPECT_EQ (tavo::ui::slotCardAccent (slot, active).getARGB(),
                   active ? tavo::ui::wizardSlotColour (slot) : 0xff5f6876u);
        // Unused cards are dimmed but not hidden, so the grid keeps its shape.
        EXPECT_EQ (card->isVisible(), true);
    }

    // An inactive card ignores its box and its buttons.
    auto& off = *w.slotCards[5];
    recorder().clear();
    // Called directly, since the disabled button would swallow a click. This shows that the card
    // itself refuses, not just its button.
    off.stepModel (1);
    // A disabled box can still be changed from code. The synchronous notification makes sure that
    // any handler has run before the events are read.
    off.modelBox.setSelectedId (off.allowedModels.back() + 1, juce::sendNotificationSync);
    EXPECT_TRUE (recorder().events.empty()) << describe (recorder().events, processor());
    EXPECT_EQ (stateBytes(), bytesBefore);

    // Back to eight filters, every card is in use again.
    w.setFilterCount (8, true);
    for (auto& card : w.slotCards)
    {
        EXPECT_TRUE (card->active);
        EXPECT_FLOAT_EQ (card->getAlpha(), 1.0f);
        EXPECT_TRUE (card->nextButton.isEnabled());
    }
}

TEST_F (SlotCardTest, ActiveCardsDrawInTheirSlotColourAndInactiveOnesInDimGrey)
{
    auto& w = filtersStep();
    w.setFilterCount (4, true);
    const int width = 200, height = 146;

    // On black, the middle of the top border and the curve at its middle.
    struct Pixels
    {
        juce::Colour border, curve;
    };
    auto pixelsOf = [&] (Card& card)
    {
        card.setSize (width, height);
        juce::Image image (juce::Image::ARGB, width, height, true);
        {
            // The graphics context lives in its own block, so that drawing is finished before the
            // pixels are read. Black underneath keeps the hue of translucent strokes.
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            // The false keeps the card's own alpha in play, so the dimming of an inactive card is
            // part of the picture.
            card.paintEntireComponent (g, false);
        }
        const auto face = tavo::ui::slotCardFace (width, height);
        const float db = tavo::ui::previewModelResponseDb (getModelCatalogue()[(size_t) card.currentModel], 0.5f);
        // The curve area runs from +14 dB at the top to -30 dB at the bottom, 44 dB in all, so 0
        // dB lies 14/44, or about a third, of the way down. Using the response at 0.5 finds the
        // curve in the middle column for any model.
        const float curveY = face.curve.getY() + face.curve.getHeight() * (14.0f - db) / 44.0f;
        return Pixels { image.getPixelAt (width / 2, 0),
                        image.getPixelAt ((int) face.curve.getCentreX(), (int) curveY) };
    };

    const auto orange = pixelsOf (*w.slotCards[1]);   // 0xffff7448
    const auto blue = pixelsOf (*w.slotCards[2]);     // 0xff7fc8ff
    const auto off = pixelsOf (*w.slotCards[5]);      // would be 0xff7ed6a5; off, grey 0x5f6876
    // The pure orange has red 255 and blue 72, 183 apart. Asking for just 60 leaves room for
    // smoothed edges and for blending with black.
    for (const auto& p : { orange.border, orange.curve })
        EXPECT_GT (p.getRed(), p.getBlue() + 60) << p.toDisplayString (true);
    for (const auto& p : { blue.border, blue.curve })
        EXPECT_GT (p.getBlue(), p.getRed() + 40) << p.toDisplayString (true);
    for (const auto& p : { off.border, off.curve })
    {
        // In the grey, green exceeds red by 9. In the slot's own colour it would be 88, and still
        // about 46 after dimming, so a limit of 16 tells the two apart.
        EXPECT_LT (std::abs (p.getGreen() - p.getRed()), 16) << p.toDisplayString (true);
        EXPECT_LT (p.getBrightness(), orange.curve.getBrightness()) << p.toDisplayString (true);
    }
}

TEST_F (SlotCardTest, PreviousAndNextWrapAroundTheAllowedModels)
{
    auto& w = filtersStep();
    w.zModeOn = true;
    w.rebuildModelChoices();
    auto& card = *w.slotCards[1];
    // A copy, so the expected values stay fixed whatever the card does to its list during the
    // test.
    const auto allowed = card.allowedModels;
    // The middle case needs a second and a third entry that differ from the wrapped ends.
    ASSERT_GE (allowed.size(), 3u);
    const int notListed = firstModelOfFamily (4);

    struct Case
    {
        const char* name;
        int current, direction, expected;
    };
    // A model that is not listed counts as standing at position 0: next then gives entry 1, and
    // previous wraps round to the last entry.
    const Case cases[] {
        { "next on the last", allowed.back(), 1, allowed.front() },
        { "previous on the first", allowed.front(), -1, allowed.back() },
        { "next in the middle", allowed[1], 1, allowed[2] },
        { "next from a model not listed", notListed, 1, allowed[1] },
        { "previous from a model not listed", notListed, -1, allowed.back() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        w.zModeOn = false;   // lets the unlisted model be set up
        w.slotModelChosen (1, c.current);
        // Switched back without a rebuild, so the card still steps through the Z Mode list while
        // it plays a model outside it.
        w.zModeOn = true;
        // Without this, a setup call that was refused would leave the previous case's model in
        // place and the step would start from the wrong one.
        ASSERT_EQ (card.currentModel, c.current);
        recorder().clear();
        click (c.direction > 0 ? card.nextButton : card.previousButton);
        // One step has to arrive in four places: the card, the wizard's slot, the box (one higher,
        // since ids start at 1) and the processor's parameter.
        EXPECT_EQ (card.currentModel, c.expected);
        EXPECT_EQ (w.slotModels[1], c.expected);
        EXPECT_EQ (card.modelBox.getSelectedId(), c.expected + 1);
        EXPECT_EQ (modelParameter (1), c.expected);
    }
}

TEST_F (SlotCardTest, APlayingModelMissingFromTheListIsNamedWithNoItemSelected)
{
    auto& w = filtersStep();
    const int comb = firstModelOfFamily (4);
    w.zModeOn = false;
    w.slotModelChosen (0, comb);
    recorder().clear();

    // Z Mode comes on while slot 0 still plays the comb model: the box names it and selects none.
    w.zModeOn = true;
    w.rebuildModelChoices();
    auto& box = w.slotCards[0]->modelBox;
    // The box shows 0, no item, and has the name as plain text. Choosing a listed item instead
    // would suggest that another model is playing.
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getText(), modelName (comb));
    // A later refresh goes over the same state and must neither clear the text nor settle on an
    // item.
    w.refreshSlotCards();
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getText(), modelName (comb));
    EXPECT_EQ (w.slotCards[0]->currentModel, comb);
    EXPECT_EQ (w.slotModels[0], comb);
    // Rebuilding the list changes what can be chosen, never what is playing, so nothing may be
    // written.
    EXPECT_TRUE (recorder().events.empty()) << describe (recorder().events, processor());

    // A listed model shows its own item.
    const int lowPass = firstModelOfFamily (0);
    // Family 0 is allowed in Z Mode, so this choice is accepted although the mode is still on.
    w.slotModelChosen (0, lowPass);
    EXPECT_EQ (box.getSelectedId(), lowPass + 1);
}

TEST_F (SlotCardTest, ChoosingAModelWritesItsParameterInOneGestureAndRefreshesOnce)
{
    auto& w = filtersStep();
    // With Z Mode off the list is the whole catalogue in order, so a model's position equals its
    // catalogue index. The expected next model further down relies on this.
    w.zModeOn = false;
    w.rebuildModelChoices();
    auto& card = *w.slotCards[1];
    const int target = firstModelOfFamily (6);
    // Choosing the item that is already selected makes the box report no change, and there would
    // be no gesture to count.
    ASSERT_NE (target, w.slotModels[1]);
    const int parameterIndex = parameterIndexOf (processor(), tavo::ui::morphCornerIds[1]);

    struct Gesture
    {
        const char* name;
        std::function<void()> act;
        int expected;
    };
    // Uses the catalogue index as the list position, which holds only for the unfiltered list and
    // needs at least one model after the target.
    const int afterTarget = card.allowedModels[(size_t) target + 1];
    const Gesture gestures[] {
        // The box's menu hands its pick over as the box does, on a later turn of the message loop.
        { "a pick from the box", [&] { card.modelBox.setSelectedId (target + 1, juce::sendNotificationAsync);
                                        pumpUntil ([&] { return refreshes > 0; }); }, target },
        { "the next button", [&] { click (card.nextButton); }, afterTarget },
    };
    // The order matters: the next button is expected to go on from the model that the pick has
    // just set.
    for (const auto& gesture : gestures)
    {
        SCOPED_TRACE (gesture.name);
        recorder().clear();
        refreshes = 0;
        gesture.act();
        // Keeps the message loop running after the action, so that a late second write or refresh
        // would still be counted.
        pumpMessages (50);
        const auto counts = eventsOf (recorder(), parameterIndex);
        EXPECT_EQ (counts.begins, 1);
        EXPECT_EQ (counts.values, 1);
        EXPECT_EQ (counts.ends, 1);
        // One begin, one value and one end on this parameter, and three events in all, leave no
        // room for a write to another parameter.
        EXPECT_EQ (recorder().events.size(), 3u) << describe (recorder().events, processor());
        EXPECT_EQ (modelParameter (1), gesture.expected);
        EXPECT_EQ (refreshes, 1);
        EXPECT_EQ (card.modelName, modelName (gesture.expected));
        EXPECT_EQ (I::slotModelSelections (editor())[1], gesture.expected);
    }
}

TEST_F (SlotCardTest, ARealClickOnNextInTheOpenWindowChoosesTheNextModel)
{
    // Goes through the editor's own way of opening the wizard, so the card sits in a real window
    // and receives the click by position instead of by a direct call.
    I::openSoundWizard (editor(), false);
    auto& session = I::soundWizardSession (editor());
    ASSERT_NE (session, nullptr);
    auto* window = session->getWindow();
    ASSERT_NE (window, nullptr);
    auto* w = dynamic_cast<SoundWizardComponent*> (window->getContentComponent());
    ASSERT_NE (w, nullptr);
    w->goToStep (3);
    // Lets the window finish its pending messages, so that the button has its final place before
    // the click is aimed.
    pumpMessages (100);

    auto& card = *w->slotCards[0];
    auto& next = card.nextButton;
    // isShowing also requires every parent to be visible, which a click sent through the window
    // depends on.
    ASSERT_TRUE (next.isShowing());
    const auto before = card.currentModel;
    const auto& allowed = card.allowedModels;
    const auto at = std::find (allowed.begin(), allowed.end(), before);
    // Follows the stepping rule for a model that is not listed: it counts as position 0. The
    // remainder in the next line wraps the last entry to the first.
    const int position = at == allowed.end() ? 0 : (int) std::distance (allowed.begin(), at);
    const int expected = allowed[(size_t) (position + 1) % allowed.size()];

    recorder().clear();
    // The click is delivered to the top-level component, so the middle of the button is converted
    // to its coordinates.
    sendMouseClick (next, next.getTopLevelComponent()->getLocalPoint (&next, next.getLocalBounds().getCentre()).toFloat());
    pumpMessages (50);
    EXPECT_EQ (card.currentModel, expected);
    EXPECT_EQ (modelParameter (0), expected);
    EXPECT_EQ (recorder().events.size(), 3u) << describe (recorder().events, processor());
    // Closes the wizard while the editor still exists, then gives the message loop time to finish
    // the closing before the fixture is taken down.
    w->cancelWizard();
    pumpMessages (50);
}

TEST (SlotCardList, PathsGroupUnderHeadingsThatFollowChangesOnly)
{
    Card card (0);
    // Paths and model numbers run in parallel. The data holds the awkward cases: an empty middle
    // part, a group that returns after another one, and a path with a single part. Model 10
    // appears as id 11, as everywhere one higher.
    card.setModelChoices ({ "A / B / C / D", "A / B / C / E", "A / B / F / G", " X /  / Y ", "A / B / C / H", "Solo" },
                          { 10, 11, 12, 13, 14, 15 });
    std::vector<juce::String> lines;
    // Writes each menu line as text, a dash row for a separator and a # before a heading. The
    // indentation is kept: two spaces for a category, four for an item.
    for (const auto& line : linesOf (*card.modelBox.getRootMenu()))
        lines.push_back (line.separator ? juce::String ("---")
                                        : (line.header ? "# " : juce::String (line.id) + " ") + line.text);
    // A heading is compared with the one before it, not with all earlier ones, so "A / B" and its
    // category C appear again after X. The models keep their order, and no sorting gathers the
    // groups.
    EXPECT_EQ (lines, (std::vector<juce::String> { "# A / B", "#   C", "11     D", "12     E", "#   F", "13     G", "---",
                                                   "# X", "14     Y", "---", "# A / B", "#   C", "15     H", "---",
                                                   "# Solo", "16     Solo" }));
    // Headings and separators do not count as choices.
    EXPECT_EQ (card.choiceCount, 6);

    struct Case
    {
        const char* path;
        const char* group;
        const char* category;
        const char* name;
    };
    // The last part is the name, the one before it the category and the rest the group. With two
    // parts the category stays empty. When only a slash is given no part remains, and the trimmed
    // text itself becomes the name.
    const Case cases[] {
        { "Classic / Ladder / Warm / Moog 24", "Classic / Ladder", "Warm", "Moog 24" },
        { "Vocal / Formant / Ah", "Vocal", "Formant", "Ah" },
        { " Peak /  Bell ", "Peak", "", "Bell" },
        { "", "", "", "" },
        { " / ", "", "", "/" },
    };
    for (const auto& c : cases)
    {
        const auto place = tavo::ui::modelMenuPlace (c.path);
        EXPECT_EQ (place.group, c.group) << c.path;
        EXPECT_EQ (place.category, c.category) << c.path;
        EXPECT_EQ (place.name, c.name) << c.path;
    }
}

TEST (SlotCardList, TheWholeCatalogueListsEveryModelOnceWithHeadingsAndIndentedItems)
{
    Card card (2);
    juce::StringArray paths;
    std::vector<int> ids;
    // Every model is offered under its own catalogue index, so an item's id leads straight back to
    // the name it should show.
    for (size_t i = 0; i < getModelCatalogue().size(); ++i)
    {
        paths.add (getModelCatalogue()[i].path);
        ids.push_back ((int) i);
    }
    card.setModelChoices (paths, ids);
    std::set<int> listed;
    for (const auto& line : linesOf (*card.modelBox.getRootMenu()))
    {
        if (line.separator)
            continue;
        if (line.header)
            EXPECT_FALSE (line.text.startsWith ("    ")) << line.text;
        else
        {
            // Exactly four spaces: the text starts with four but not with five. The same four are
            // cut off before the name is compared.
            EXPECT_TRUE (line.text.startsWith ("    ") && ! line.text.startsWith ("     ")) << line.text;
            EXPECT_EQ (line.text.substring (4), modelName (line.id - 1));
            listed.insert (line.id - 1);
        }
    }
    // The set holds distinct models, so reaching the catalogue's size means that none is missing.
    EXPECT_EQ (listed.size(), getModelCatalogue().size());
    EXPECT_EQ (card.modelBox.getSelectedId(), 1);   // model 0 is the card's first
    EXPECT_TRUE (card.nextButton.isEnabled());

    // No selectable model: nothing selected, the buttons off.
    card.setModelChoices ({}, {});
    EXPECT_EQ (card.modelBox.getSelectedId(), 0);
    EXPECT_FALSE (card.nextButton.isEnabled());
    EXPECT_FALSE (card.previousButton.isEnabled());
}

TEST (SlotCardGeometry, ButtonsAre28PixelsBelowA156PixelCardThenAFifthCappedAt38)
{
    using Box = juce::Rectangle<int>;
    struct Case
    {
        int width, height;
        Box previous, box, next;
    };
    // The card keeps a margin of 8. At width 196 the inner width is 180, and a fifth of it, 36, is
    // the button. At 300 a fifth would be 56 and is cut to 38; at 155 the minimum of 28 applies.
    // Gaps of 7 separate the controls. At 40 by 30 the inner 24 by 14 goes to the first button,
    // and the box and the second button get no width.
    const Case cases[] {
        { 100, 120, { 8, 82, 28, 30 }, { 43, 82, 14, 30 }, { 64, 82, 28, 30 } },
        { 300, 146, { 8, 108, 38, 30 }, { 53, 108, 194, 30 }, { 254, 108, 38, 30 } },
        { 155, 120, { 8, 82, 28, 30 }, { 43, 82, 69, 30 }, { 119, 82, 28, 30 } },
        { 196, 120, { 8, 82, 36, 30 }, { 51, 82, 94, 30 }, { 152, 82, 36, 30 } },
        { 40, 30, { 8, 8, 24, 14 }, { 32, 8, 0, 14 }, { 32, 8, 0, 14 } },
        { 10, 10, { 8, 8, 0, 0 }, { 8, 8, 0, 0 }, { 8, 8, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        const auto controls = tavo::ui::slotCardControls (c.width, c.height);
        EXPECT_EQ (controls.previous, c.previous);
        EXPECT_EQ (controls.box, c.box);
        EXPECT_EQ (controls.next, c.next);

        // The real card places its controls there.
        Card card (0);
        // Setting the size makes the card lay out its children, so the real bounds must match the
        // calculated ones.
        card.setSize (c.width, c.height);
        EXPECT_EQ (card.previousButton.getBounds(), c.previous);
        EXPECT_EQ (card.modelBox.getBounds(), c.box);
        EXPECT_EQ (card.nextButton.getBounds(), c.next);
    }
}

TEST (SlotCardGeometry, FaceRowsLeaveThirtyFivePixelsForTheControls)
{
    const auto f = tavo::ui::slotCardFace (200, 146);
    // W 198.8, H 144.8, inner 182.8; rows 93.8 = title 20, gap 4, 69.8 below; graph 49.8.
    EXPECT_EQ (f.card, juce::Rectangle<float> (0.6f, 0.6f, 198.8f, 144.8f));
    // The float layout starts at 8.6 with a width of 182.8; text rectangles are rounded to whole
    // pixels, which gives 9 and 183.
    EXPECT_EQ (f.title, juce::Rectangle<int> (9, 9, 183, 20));
    // The chip sits against the right edge of the inner area, 191.4 - 42 = 149.4, and is centred
    // in the title row, 1 below its top at 8.6.
    EXPECT_NEAR (f.chip.getX(), 149.4f, 1.0e-4f);
    EXPECT_NEAR (f.chip.getY(), 9.6f, 1.0e-4f);
    EXPECT_EQ (f.chip.getWidth(), 42.0f);
    EXPECT_EQ (f.chip.getHeight(), 18.0f);
    EXPECT_EQ (f.chipText, juce::Rectangle<int> (149, 10, 42, 18));
    // 8.6 for the margin, 20 for the title and 4 for the gap make 32.6.
    EXPECT_NEAR (f.graph.getY(), 32.6f, 1.0e-4f);
    EXPECT_NEAR (f.graph.getHeight(), 49.8f, 1.0e-4f);
    EXPECT_NEAR (f.graphBorder.getX(), 9.1f, 1.0e-4f);
    EXPECT_NEAR (f.graphBorder.getWidth(), 181.8f, 1.0e-4f);
    // The zero line uses the same scale of +14 to -30 dB as the curve, but over the full height of
    // the graph.
    EXPECT_NEAR (f.zeroDbY, 32.6f + 49.8f * 14.0f / 44.0f, 1.0e-4f);
    EXPECT_NEAR (f.zeroDbRight, 186.4f, 1.0e-4f);
    // The curve is inset by 6 at each side and by 5 above and below, so 182.8 becomes 170.8 and
    // 49.8 becomes 39.8.
    EXPECT_NEAR (f.curve.getWidth(), 170.8f, 1.0e-4f);
    EXPECT_NEAR (f.curve.getHeight(), 39.8f, 1.0e-4f);
    EXPECT_EQ (f.name, juce::Rectangle<int> (9, 86, 183, 16));

    // A card too small for anything but its controls collapses its rows to nothing.
    const auto small = tavo::ui::slotCardFace (60, 40);
    EXPECT_EQ (small.title.getHeight(), 0);
    EXPECT_EQ (small.graph.getHeight(), 0.0f);
    EXPECT_EQ (small.name.getHeight(), 0);
}

TEST (SlotCardGeometry, FamilyTagsAndSlotColoursAreFixedTables)
{
    // The position in the table is the family number.
    const char* tags[] { "LP", "HP", "BP", "NCH", "CMB", "PHA", "FRM", "PK", "HYB", "CST", "MP" };
    for (int family = 0; family < 11; ++family)
    {
        const int model = firstModelOfFamily (family);
        // A family without a model in the catalogue has no index to ask with and is passed over.
        if (model >= 0)
            EXPECT_EQ (tavo::ui::wizardFamilyTag (model), tags[family]) << family;
    }
    // The middle value is the first index past the end, the nearest one that must already give the
    // fallback tag.
    for (const int outside : { -1, (int) getModelCatalogue().size(), 100000 })
        EXPECT_EQ (tavo::ui::wizardFamilyTag (outside), "FLT") << outside;

    const juce::uint32 colours[] { 0xffe45f7a, 0xffff7448, 0xff7fc8ff, 0xff8f98aa, 0xffc99cff, 0xff7ed6a5, 0xffffc166, 0xff65d1c8 };
    // Slots outside 0 to 7 take the nearest end's colour: -2 gives the first and 9 the eighth.
    for (int slot = -2; slot < 10; ++slot)
        EXPECT_EQ (tavo::ui::wizardSlotColour (slot), colours[juce::jlimit (0, 7, slot)]) << slot;

    // The name line clamps the index into the catalogue.
    EXPECT_EQ (tavo::ui::wizardSlotModelName (-5), modelName (0));
    // Unlike the tag, which has a fallback text, the name of an index too large is that of the
    // last model.
    EXPECT_EQ (tavo::ui::wizardSlotModelName (100000), modelName ((int) getModelCatalogue().size() - 1));
}

//==============================================================================
FilterModelDescriptor entry (int family, int variant, float gainDb = 0.0f, float emphasis = 1.0f, float offsetWeight = 0.0f)
{
    return { "Test / Model", family, variant, gainDb, emphasis, 1.0f, offsetWeight, 1.0f };
}

TEST (ModelResponse, EveryModelStaysWithinMinus30AndPlus14DecibelsEverywhere)
{
    for (const auto& model : getModelCatalogue())
        for (int i = -20; i <= 1020; ++i)
        {
            // The range runs from -0.02 to 1.02, slightly past both ends of the graph, where the
            // limits must hold as well.
            const float db = tavo::ui::previewModelResponseDb (model, (float) i / 1000.0f);
            ASSERT_TRUE (std::isfinite (db)) << model.path << " at " << i;
            ASSERT_GE (db, -30.0f) << model.path << " at " << i;
            ASSERT_LE (db, 14.0f) << model.path << " at " << i;
        }

    // So do made-up entries far off the catalogue's own voicing.
    for (int family = -1; family <= 12; ++family)
        for (const int variant : { -20, -1, 0, 3, 10, 99 })
            for (const float gain : { -200.0f, 0.0f, 60.0f })
                for (int i = 0; i <= 50; ++i)
                {
                    // These inputs drive the unclamped sum far outside the limits: a gain of -200
                    // alone shifts the level by -90 dB. Families -1 and 12 and negative variants
                    // take the paths no known family uses.
                    const float db = tavo::ui::previewModelResponseDb (entry (family, variant, gain, 9.0f, 5.0f), (float) i / 50.0f);
                    ASSERT_GE (db, -30.0f);
                    ASSERT_LE (db, 14.0f);
                }
}

TEST (ModelResponse, FamilyShapesAtChosenPoints)
{
    // Variant 3 puts the corner at 0.54; variant -1 (remainder -1, so c = -4) at 0.40.
    const float beyond = 0.54f + 0.26f;
    struct Case
    {
        const char* name;
        FilterModelDescriptor model;
        float x, db;
    };
    // Two rules recur in the numbers. Gain counts with a factor of 0.45: 10 dB lifts the band-pass
    // from 6 to 10.5, and 40 dB would give 24 and is cut to 14. Emphasis scales the low-pass bump
    // of 4.5 dB between a quarter and the whole: 0.1 gives 1.125, and 2.0 gives no more than 4.5.
    const Case cases[] {
        { "low-pass at its corner, full emphasis", entry (0, 3, 0.0f, 2.0f), 0.54f, 4.5f },
        { "low-pass at its corner, least emphasis", entry (0, 3, 0.0f, 0.1f), 0.54f, 1.125f },
        { "low-pass halfway down its ramp", entry (0, 3), 0.54f + 0.13f, -13.0f + 4.5f * std::exp (-3.6f * (0.13f / 0.085f) * (0.13f / 0.085f)) },
        { "low-pass past its ramp, level offset", entry (0, 3, -4.0f), beyond, -26.0f - 1.8f + 4.5f * std::exp (-3.6f * (0.26f / 0.085f) * (0.26f / 0.085f)) },
        { "high-pass at its corner", entry (1, 3), 0.54f, 3.5f },
        { "high-pass far below", entry (1, 3), 0.0f, -26.0f },
        { "band-pass at its corner", entry (2, 3), 0.54f, 6.0f },
        { "band-pass, negative variant", entry (2, -1), 0.40f, 6.0f },
        { "band-pass, level offset", entry (2, 3, 10.0f), 0.54f, 10.5f },
        { "band-pass, clamped high", entry (2, 3, 40.0f), 0.54f, 14.0f },
        { "band-pass, silenced", entry (2, 3, -100.0f), 0.54f, -30.0f },
        { "notch", entry (3, 3), 0.54f, -21.5f },
        { "comb at 0", entry (4, 3), 0.0f, -5.0f },
        { "comb at 0.05", entry (4, 3), 0.05f, 4.0f - 5.0f },
        { "peak", entry (7, 3), 0.54f, 8.0f - 4.0f * std::exp (-3.6f * (0.38f / 0.18f) * (0.38f / 0.18f)) },
        { "phaser, first notch", entry (5, 3), 0.32f, -13.0f },
        { "formant, first peak", entry (6, 3), 0.28f, 3.0f },
        { "hybrid, its bump before the corner", entry (8, 3), 0.44f, 12.0f },
        { "custom curve", entry (9, 3), 0.0f, 5.0f * std::sin (juce::MathConstants<float>::twoPi * 0.1f) },
        { "motion plane low-pass", entry (10, 0), 0.435f, 5.5f },
        { "motion plane band, narrow", entry (10, 1), 0.47f, 6.0f },
        { "motion plane high-pass", entry (10, 3), 0.54f, 4.0f },
        { "motion plane band", entry (10, 10), 0.54f, 6.0f },
        { "motion plane other", entry (10, 99), 0.0f, -4.0f },
        { "motion plane notch", entry (10, 7), 0.435f, -23.0f },
        { "unknown family", entry (11, 3, 10.0f), 0.3f, 4.5f },
    };
    // The expected values leave out tiny remainders of distant bumps, hence the tolerance of 0.002
    // dB.
    for (const auto& c : cases)
        EXPECT_NEAR (tavo::ui::previewModelResponseDb (c.model, c.x), c.db, 2.0e-3f) << c.name;
}

TEST (ModelResponse, PathHas56PointsFromPlus14AtTheTopToMinus30AtTheBottom)
{
    const auto& catalogue = getModelCatalogue();
    const int model = firstModelOfFamily (2);
    // Chosen for easy numbers: 88 pixels over 44 dB make 2 pixels per dB, so 0 dB lies at 20 + 28
    // = 48, and 110 pixels over 55 steps put the points 2 pixels apart.
    const float x = 10.0f, y = 20.0f, w = 110.0f, h = 88.0f;

    auto pointsOf = [] (const juce::Path& path)
    {
        std::vector<juce::Point<float>> points;
        // For a start or a line, x1 and y1 are the point itself. A curve segment would give a
        // control point here, so this reading suits a path made of straight lines.
        for (juce::Path::Iterator it (path); it.next();)
            points.push_back ({ it.x1, it.y1 });
        return points;
    };

    const auto points = pointsOf (tavo::ui::buildModelResponsePath (model, x, y, w, h));
    ASSERT_EQ (points.size(), 56u);
    for (size_t i = 0; i < points.size(); ++i)
    {
        // Dividing by 55 and not 56 puts the first point at 0 and the last exactly at 1, so the
        // path spans the full width.
        const float t = (float) i / 55.0f;
        const float db = tavo::ui::previewModelResponseDb (catalogue[(size_t) model], t);
        EXPECT_NEAR (points[i].x, x + w * t, 1.0e-3f) << i;
        EXPECT_NEAR (points[i].y, y + h * (14.0f - db) / 44.0f, 1.0e-3f) << i;
        EXPECT_GE (points[i].y, y - 1.0e-3f);
        EXPECT_LE (points[i].y, y + h + 1.0e-3f);
    }

    // Outside the catalogue: a gentle sine around 0 dB.
    const auto unknown = pointsOf (tavo::ui::buildModelResponsePath (-1, x, y, w, h));
    ASSERT_EQ (unknown.size(), 56u);
    // At the start the sine is 0, so the point lies on the 0 dB line at 48.
    EXPECT_NEAR (unknown[0].y, y + h * 14.0f / 44.0f, 1.0e-3f);
    for (size_t i = 1; i < unknown.size(); ++i)
    {
        const float t = (float) i / 55.0f;
        // The sine has an amplitude of 2 dB, which is 4 pixels here, so the curve stays between
        // about 44 and 52.
        EXPECT_NEAR (unknown[i].y, y + h * (14.0f - 2.0f * std::sin (juce::MathConstants<float>::twoPi * t)) / 44.0f, 1.0e-3f) << i;
    }
}
} // namespace
