// The filter slots' model actions as the slot strip, the model browser and the morph space report
// them: bank commands, per-slot clear, copy and paste, model picks and selections. Each commit is
// one gesture on the slot's model parameter and the editor state keeps the selection.
#include <gtest/gtest.h>

#include "core/FilterModelCatalogue.h"
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/actions/SlotModelActions.h"
#include "ui/editor/readouts/ModelChoiceLists.h"

#include <array>
#include <map>

using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using I = EditorTestAccess;
using tavo::ui::selectedSlotEntry;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{

// A rig that opens the plugin's editor on an offline host and lets a test compare three places
// that hold the slot models: the editor's selection array, the host parameters and the editor's
// state tree. A test calls setModels first, acts through the editor or strip, then reads the
// results. Because setModels empties the notification record as its last step, writes() counts
// just what the action under test sent.
struct SlotRig
{
    SlotRig()
    {
        // Set before the editor is opened, so the editor is built with this count already in
        // force.
        host.setPlainValue ("morphCount", 2.0f);   // all eight slots active
        open = std::make_unique<OpenEditor> (host.processor());
    }

    TAVOAudioProcessorEditor& editor() { return open->editor(); }
    kelo::ui::SlotStripComponent& strip() { return I::filterMorphPage (editor()).slotStrip; }

    // Gives the slots these models as the editor's own commits would, then forgets the writes.
    void setModels (const std::array<int, 8>& models, int selected)
    {
        // Going through commitSlotModel brings the parameters and the state tree to the same
        // starting models as the selection array.
        for (int slot = 0; slot < 8; ++slot)
            I::commitSlotModel (editor(), slot, models[(size_t) slot]);
        // The selected slot is kept in the same array as the eight models, under its own index, so
        // it is set through the same call.
        I::setSlotModelSelection (editor(), selectedSlotEntry, selected);
        host.notifications().clear();
    }

    std::array<int, 8> models()
    {
        // Copied entry by entry because the editor's array also holds the selected slot and could
        // not be compared whole with eight expected models.
        std::array<int, 8> m {};
        for (size_t slot = 0; slot < 8; ++slot)
            m[slot] = I::slotModelSelections (editor())[slot];
        return m;
    }

    std::array<int, 8> parameterModels()
    {
        // Position i here is the parameter named by morphCornerIds[i], so the result lines up with
        // models() and both can be checked against one expectation.
        std::array<int, 8> m {};
        for (size_t slot = 0; slot < 8; ++slot)
            m[slot] = (int) tavo::test::plain (host.processor(), tavo::ui::morphCornerIds[slot]);
        return m;
    }

    // How many values each parameter was sent, by identifier; every gesture must be closed.
    std::map<juce::String, int> writes()
    {
        // Counts come from the recorded events since the last clear. A parameter that was sent
        // nothing has no entry, so an empty map means that no value was written.
        std::map<juce::String, int> counts;
        const auto& parameters = host.processor().getParameters();
        int begins = 0, ends = 0;
        for (const auto& e : host.notifications().events)
        {
            begins += e.kind == Kind::gestureBegin;
            ends += e.kind == Kind::gestureEnd;
            // The event identifies its parameter by index, so the identifier is looked up at that
            // position in the processor's own list.
            if (e.kind == Kind::valueChanged)
                ++counts[dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[e.parameterIndex])->paramID];
        }
        EXPECT_EQ (begins, ends);
        int values = 0;
        for (const auto& [id, n] : counts)
            values += n;
        // Totals are compared, not pairs: a swap that sends two values must show two begins and
        // two ends.
        EXPECT_EQ (begins, values) << "one gesture per write";
        return counts;
    }

    // The editor state follows the slot models and the selection.
    void expectStoredSelection()
    {
        const auto& ui = I::editorUiState (editor());
        EXPECT_EQ ((int) ui.getProperty ("selectedSlot"), I::slotModelSelections (editor())[selectedSlotEntry]);
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ ((int) ui.getProperty ("slotModel" + juce::String (slot)), I::slotModelSelections (editor())[(size_t) slot])
                << "slot " << slot;
    }

    // Declared before the editor so that it is destroyed after it; the editor works on the
    // processor this host owns.
    OfflineHost host;
    std::unique_ptr<OpenEditor> open;
};

std::map<juce::String, int> eachSlotOnce()
{
    // The expected writes of a command that covers the whole bank. A slot counts even when its
    // model does not change: copyAll from slot 3 also writes slot 3.
    std::map<juce::String, int> m;
    for (const auto& id : tavo::ui::morphCornerIds)
        m[id] = 1;
    return m;
}
} // namespace

TEST (SlotModelActions, BankCommandsCommitTheirSlotsInOrderAndNothingElse)
{
    // Eight different models, none of them 0, so that a value landing in the wrong slot or a slot
    // missed by clearAll shows up.
    const std::array<int, 8> start { 5, 9, 11, 12, 20, 21, 22, 23 };
    struct Case
    {
        const char* command;
        int selected;
        std::array<int, 8> expected;
        std::map<juce::String, int> writes;
    };
    // swap12 trades the 5 and 9 of slots 0 and 1, and copyAll spreads the 12 of selected slot 3.
    // The last three texts are not commands, the menu's own label among them, and must leave the
    // bank as it was.
    const Case cases[] {
        { "swap12", 0, { 9, 5, 11, 12, 20, 21, 22, 23 }, { { "model000", 1 }, { "model100", 1 } } },
        { "copyAll", 3, { 12, 12, 12, 12, 12, 12, 12, 12 }, eachSlotOnce() },
        { "clearAll", 0, { 0, 0, 0, 0, 0, 0, 0, 0 }, eachSlotOnce() },
        { "copy", 0, start, {} },
        { "Swap 1/2", 0, start, {} },
        { "", 0, start, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        // A new rig for each case, so no model, selection or recorded write carries over from the
        // one before.
        SlotRig rig;
        rig.setModels (start, c.selected);
        juce::Random random (1);
        I::runSlotBankCommand (rig.editor(), c.command, random);
        EXPECT_EQ (rig.models(), c.expected);
        EXPECT_EQ (rig.parameterModels(), c.expected);
        // A map says nothing about order; the sequence of commits is checked on the plan itself in
        // BankPlanKeepsModelsInTheCatalogue.
        EXPECT_EQ (rig.writes(), c.writes);
        if (! c.writes.empty())
            rig.expectStoredSelection();
    }
}

// The strip's "Manage Banks" menu reaches the same commands; "Randomize" draws from the whole
// catalogue with a fresh generator each time.
TEST (SlotModelActions, ManageBanksMenuRunsTheCommandsAndRandomizeDiffersPerSeed)
{
    SlotRig rig;
    rig.setModels ({ 5, 9, 1, 2, 3, 4, 6, 7 }, 0);
    auto& menu = rig.strip().bankMenu;
    // The synchronous notification runs the menu's handler before this call returns, so the models
    // can be read straight after it.
    menu.setSelectedId (3, juce::sendNotificationSync);   // "Swap 1/2"
    EXPECT_EQ (rig.models()[0], 9);
    EXPECT_EQ (rig.models()[1], 5);
    EXPECT_EQ (menu.getSelectedId(), 1) << "the menu goes back to \"Manage Banks\"";

    // Drops the two writes of the swap, which would otherwise make slots 0 and 1 count twice
    // below.
    rig.host.notifications().clear();
    menu.setSelectedId (2, juce::sendNotificationSync);   // "Randomize", seeded by the system
    // The drawn models cannot be predicted here, so the test checks that one value went to each
    // slot and that the stored state agrees.
    EXPECT_EQ (rig.writes(), eachSlotOnce());
    rig.expectStoredSelection();

    const auto catalogueSize = (int) getModelCatalogue().size();
    std::vector<std::array<int, 8>> runs;
    bool legacySeen = false;
    // Six known seeds with eight slots give 48 draws, the same ones on each run of the test.
    for (const juce::int64 seed : { 1, 2, 3, 4, 5, 6 })
    {
        juce::Random random (seed);
        I::runSlotBankCommand (rig.editor(), "randomize", random);
        runs.push_back (rig.models());
        for (const auto model : runs.back())
        {
            EXPECT_TRUE (juce::isPositiveAndBelow (model, catalogueSize));
            // Collected over all the draws: a single model below numLegacyFilterModels is enough.
            legacySeen |= model < numLegacyFilterModels;
        }
        EXPECT_EQ (rig.parameterModels(), runs.back());
    }
    EXPECT_NE (runs[0], runs[1]);
    EXPECT_TRUE (legacySeen) << "legacy models are drawn too";
}

TEST (SlotModelActions, CopyClearPasteAndModelPicks)
{
    SlotRig rig;
    auto& strip = rig.strip();
    rig.setModels ({ 1, 2, 7, 3, 4, 5, 6, 8 }, 0);

    strip.onSlotPaste (4);   // nothing copied yet
    EXPECT_TRUE (rig.writes().empty());

    strip.onSlotCopy (2);
    EXPECT_EQ (I::copiedSlotModel (rig.editor()), 7);
    EXPECT_TRUE (rig.writes().empty()) << "a copy writes nothing";
    // Clearing the source between copy and paste shows that the copy holds the model number 7
    // itself and does not look at slot 2 again.
    strip.onSlotClear (2);
    strip.onSlotPaste (5);
    EXPECT_EQ (rig.models(), (std::array<int, 8> { 1, 2, 0, 3, 4, 7, 6, 8 }));
    // The digits of an identifier are the slot's bits with the lowest first: slot 1 is model100,
    // slot 2 is model010 and slot 5 is model101.
    EXPECT_EQ ((rig.writes()), (std::map<juce::String, int> { { "model010", 1 }, { "model101", 1 } }));
    rig.expectStoredSelection();

    // A card's pick: the slot clamped into 0..7 becomes the selected one.
    rig.host.notifications().clear();
    // Slot 9 is beyond the last one and becomes 7. Displayed names count from 1, hence "Slot 8
    // Filter" below.
    strip.onSlotModelChosen (9, 3);
    EXPECT_EQ (I::slotModelSelections (rig.editor())[selectedSlotEntry], 7);
    EXPECT_EQ (rig.models()[7], 3);
    EXPECT_EQ (rig.writes(), (std::map<juce::String, int> { { "model111", 1 } }));
    EXPECT_EQ (I::focusedControlName (rig.editor()), "Slot 8 Filter");
    EXPECT_EQ (I::focusedControlId (rig.editor()), "model111");
    rig.expectStoredSelection();

    // A negative pick does nothing at all, not even select.
    rig.host.notifications().clear();
    const auto before = rig.models();
    strip.onSlotModelChosen (2, -1);
    EXPECT_EQ (I::slotModelSelections (rig.editor())[selectedSlotEntry], 7);
    EXPECT_EQ (rig.models(), before);
    EXPECT_TRUE (rig.writes().empty());

    // The browser's pick goes to the selected slot.
    I::modelBrowser (rig.editor()).onModelSelected (10);
    // Slot 7 is still selected from the clamped pick, and the rejected pick wrote nothing, so the
    // one write counted next is the browser's.
    EXPECT_EQ (rig.models()[7], 10);
    EXPECT_EQ (rig.writes(), (std::map<juce::String, int> { { "model111", 1 } }));
}

TEST (SlotModelActions, AssignTakesTheBrowsersLowestSelectedRowOnly)
{
    SlotRig rig;
    rig.setModels ({ 1, 2, 3, 4, 5, 6, 7, 8 }, 0);
    auto& browser = I::modelBrowser (rig.editor());
    auto& strip = rig.strip();

    // With no row selected there is nothing to assign, and slot 1 keeps its 2.
    browser.modelList.deselectAllRows();
    strip.onSlotAssign (1);
    EXPECT_TRUE (rig.writes().empty());
    EXPECT_EQ (rig.models()[1], 2);

    // Row 4 needs at least five entries; the assertion stops the test before filteredModels[4] is
    // read.
    ASSERT_GT (browser.filteredModels.size(), 4u);
    browser.modelList.selectRow (4);
    rig.host.notifications().clear();
    strip.onSlotAssign (1);
    // A row is a position in the filtered list, not a model number, so the expected model is
    // looked up through that list.
    EXPECT_EQ (rig.models()[1], browser.filteredModels[4]);
    EXPECT_EQ (rig.writes(), (std::map<juce::String, int> { { "model100", 1 } }));
}

// Selections move no parameter and leave the stored state; the morph space highlights its last
// corner for a slot beyond what it shows, while the label names the slot selected.
TEST (SlotModelActions, SelectionsFollowBetweenStripMorphSpaceAndLabel)
{
    SlotRig rig;
    rig.setModels ({ 1, 2, 3, 4, 5, 6, 14, 8 }, 0);
    auto& space = I::morphSpace (rig.editor());
    // A ValueTree is a handle to shared data. Without the deep copy, the final comparison would
    // set the tree against itself.
    const auto storedBefore = I::editorUiState (rig.editor()).createCopy();

    // With four corners shown, the highest index is 3, so slot 6 is highlighted there while the
    // selection itself stays 6.
    space.filterCount = 4;
    rig.strip().onSlotSelected (6);
    EXPECT_EQ (I::slotModelSelections (rig.editor())[selectedSlotEntry], 6);
    EXPECT_EQ (space.selectedSlot, 3);
    EXPECT_EQ (I::selectedSlotLabel (rig.editor()).getText(), "Slot 7: " + juce::String (getModelCatalogue()[14].path));
    EXPECT_EQ (I::focusedControlName (rig.editor()), "Slot 7 Filter");

    space.filterCount = 8;
    space.onSlotSelected (2);
    EXPECT_EQ (I::slotModelSelections (rig.editor())[selectedSlotEntry], 2);
    EXPECT_EQ (rig.strip().getSelectedSlot(), 2);
    EXPECT_EQ (I::selectedSlotLabel (rig.editor()).getText(), "Slot 3: " + juce::String (getModelCatalogue()[3].path));

    EXPECT_TRUE (rig.writes().empty());
    EXPECT_TRUE (I::editorUiState (rig.editor()).isEquivalentTo (storedBefore));
}

// Tests the planning function alone, with no editor or host: it turns a command and the current
// models into a list of slot and model pairs.
TEST (SlotModelActions, BankPlanKeepsModelsInTheCatalogue)
{
    struct Case
    {
        const char* command;
        std::array<int, 8> models;
        int selected, catalogueSize;
        std::vector<std::pair<int, int>> commits;
    };
    // With 98 models the valid range is 0 to 97. The swap gives slot 0 the 200 of slot 1, lowered
    // to 97, and gives slot 1 the -3, raised to 0. An empty catalogue leaves nothing to draw from,
    // so randomize plans model 0 throughout.
    const Case cases[] {
        { "swap12", { -3, 200, 0, 0, 0, 0, 0, 0 }, 0, 98, { { 0, 97 }, { 1, 0 } } },
        { "copyAll", { 0, 0, -1, 0, 0, 0, 0, 0 }, 2, 98, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 }, { 6, 0 }, { 7, 0 } } },
        { "copyAll", { 0, 150, 0, 0, 0, 0, 0, 0 }, 1, 98, { { 0, 97 }, { 1, 97 }, { 2, 97 }, { 3, 97 }, { 4, 97 }, { 5, 97 }, { 6, 97 }, { 7, 97 } } },
        { "randomize", { 0, 0, 0, 0, 0, 0, 0, 0 }, 0, 0, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 }, { 6, 0 }, { 7, 0 } } },
    };
    for (const auto& c : cases)
    {
        juce::Random random (7);
        std::vector<std::pair<int, int>> commits;
        // Collected into a vector, so the order of the commits is compared as well as their
        // content.
        for (const auto& commit : tavo::ui::planSlotBankCommand (c.command, c.models, c.selected, c.catalogueSize, random))
            commits.emplace_back (commit.slot, commit.model);
        EXPECT_EQ (commits, c.commits) << c.command;
    }

    EXPECT_EQ (tavo::ui::slotLabelText ({}, 4, 3), "Slot 5: Unknown");
}

// After the host replaced the state, a commit keeps the new state's editor child in step, even
// with a value the editor's previous child already held.
TEST (SlotModelActions, CommitsWriteTheEditorChildOfTheCurrentState)
{
    SlotRig rig;
    I::commitSlotModel (rig.editor(), 0, 5);
    auto& state = rig.host.processor().getParameterState();
    auto replacement = state.copyState();
    // The 9 marks the new child, so the test can tell whether the next commit reached it.
    replacement.getChildWithName ("EditorUI").setProperty ("slotModel0", 9, nullptr);
    state.replaceState (replacement);

    // The old child already holds 5. Writing there would change nothing and leave the 9 standing
    // in the current state.
    I::commitSlotModel (rig.editor(), 0, 5);
    EXPECT_EQ ((int) state.state.getChildWithName ("EditorUI").getProperty ("slotModel0"), 5);
    EXPECT_EQ ((int) tavo::test::plain (rig.host.processor(), "model000"), 5);
}
