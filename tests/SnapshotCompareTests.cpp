// The snapshot slots and the compare source without a window: which tree each action keeps,
// when the state is replaced and what the LED readout says.
#include <gtest/gtest.h>

#include "ui/editor/actions/FavouritePresets.h"
#include "ui/editor/actions/SnapshotCompare.h"

using tavo::ui::LedLines;
using tavo::ui::SnapshotCompare;

namespace
{
// A state of one value, a live tree the model replaces and the editor members it works on.
struct SnapshotModel
{
    // Starts with the value 1 both live and in slot A, which is active. Slot B, the copy and the
    // backup are invalid trees, which is how an empty one is represented.
    SnapshotModel()
    {
        live.setProperty ("v", 1, nullptr);
        a = live.createCopy();
    }

    // Builds a new SnapshotCompare for each call. It works directly on the members of this struct,
    // so what one action does is there for the next although the object itself is gone. The two
    // functions stand in for reading and replacing the plugin's state.
    SnapshotCompare model()
    {
        return { { a, b, active, copied, hasCopied, comparing, backup },
                 [this] { return live.createCopy(); },
                 [this] (const juce::ValueTree& t)
                 {
                     // Assigning a ValueTree would make both handles share one node; the copy
                     // keeps later edits to the live tree out of the tree handed in.
                     live = t.createCopy();
                     ++replacements;
                 } };
    }

    // -1 marks an empty slot; the tests use no negative value.
    static int valueOf (const juce::ValueTree& t) { return t.isValid() ? (int) t.getProperty ("v") : -1; }
    int liveValue() const { return valueOf (live); }
    void edit (int v) { live.setProperty ("v", v, nullptr); }

    juce::ValueTree live { "PARAMS" };
    juce::ValueTree a, b, copied, backup;
    int active = 0;
    bool hasCopied = false, comparing = false;
    int replacements = 0;
};

LedLines led (const char* title, const char* line, const char* status = "Ready") { return { title, line, status }; }
} // namespace

TEST (SnapshotCompareModel, SwitchingSlotsCarriesTheEditsIntoTheSlotLeft)
{
    SnapshotModel m;
    // B is empty, so there is nothing to load: it takes the current state and becomes active, and
    // the live tree stays in place.
    auto out = m.model().recall (1);
    EXPECT_EQ (out.message, led ("B Created", "Current State Captured"));
    EXPECT_FALSE (out.replaced);
    EXPECT_EQ (SnapshotModel::valueOf (m.b), 1);
    EXPECT_EQ (m.active, 1);

    m.edit (2);
    // The live 2 has to be saved into B before A's 1 is loaded, or the edit would be lost.
    out = m.model().recall (0);
    EXPECT_TRUE (out.replaced);
    EXPECT_EQ (out.message, led ("Recalled A", "State Active"));
    EXPECT_EQ (SnapshotModel::valueOf (m.b), 2) << "the edits went into B";
    EXPECT_EQ (m.liveValue(), 1);
    EXPECT_EQ (m.active, 0);

    out = m.model().recall (1);
    EXPECT_EQ (m.liveValue(), 2) << "the edits come back";

    // The active slot's button keeps the sound and only captures it again.
    m.edit (3);
    // Remembered so that the next recall can be shown to leave the live tree alone, whatever the
    // earlier switches did.
    const auto replacements = m.replacements;
    out = m.model().recall (1);
    EXPECT_FALSE (out.replaced);
    EXPECT_EQ (m.replacements, replacements);
    EXPECT_EQ (out.message, led ("Recalled B", "State Active"));
    EXPECT_EQ (SnapshotModel::valueOf (m.b), 3);
    EXPECT_EQ (m.liveValue(), 3);

    // No slot shares a node with the live tree.
    m.edit (4);
    EXPECT_EQ (SnapshotModel::valueOf (m.b), 3);
}

TEST (SnapshotCompareModel, StoreCopyAndSwap)
{
    SnapshotModel m;
    // A still holds the 1 from the start, so the live 5 can be told apart from it in the checks
    // below.
    m.edit (5);
    EXPECT_EQ (m.model().store (1).message, led ("Stored To B", "Current State Saved"));
    EXPECT_EQ (m.active, 1);
    EXPECT_EQ (SnapshotModel::valueOf (m.b), 5);

    // Nothing from the same slot or an empty one.
    EXPECT_FALSE (m.model().copy (1, 1).message.has_value());
    SnapshotModel empty;
    // With both slots empty, neither a copy from A nor a swap has anything to work on, and both
    // return without a message.
    empty.a = {};
    EXPECT_FALSE (empty.model().copy (0, 1).message.has_value());
    EXPECT_FALSE (empty.model().swap().message.has_value());

    EXPECT_EQ (m.model().copy (0, 1).message, led ("Copied A To B", "Snapshots Match"));
    EXPECT_EQ (SnapshotModel::valueOf (m.b), 1);
    EXPECT_EQ (m.active, 1) << "a copy leaves the active slot";
    m.b.setProperty ("v", 9, nullptr);
    EXPECT_EQ (m.model().copy (1, 0).message, led ("Copied B To A", "Snapshots Match"));
    EXPECT_EQ (SnapshotModel::valueOf (m.a), 9);

    // With A active, a swap leaves B active holding A's sound.
    m.active = 0;
    // Written straight into the slots, so the values show which tree went where: after the swap B
    // holds 11 and A holds 12.
    m.a.setProperty ("v", 11, nullptr);
    m.b.setProperty ("v", 12, nullptr);
    EXPECT_EQ (m.model().swap().message, led ("Swapped A And B", "Snapshots Exchanged"));
    // The live sound belonged to A. Its snapshot is now in B, so the active mark moves along and
    // nothing needs to be loaded.
    EXPECT_EQ (m.active, 1);
    EXPECT_EQ (SnapshotModel::valueOf (m.b), 11);
    EXPECT_EQ (SnapshotModel::valueOf (m.a), 12);
    EXPECT_EQ (m.replacements, 0) << "store, copy and swap never replace the state";
}

TEST (SnapshotCompareModel, CompareAuditionsTheCopyAndReturns)
{
    SnapshotModel m;
    // Before any "Copy" Compare stays off and says nothing.
    auto out = m.model().compare (true);
    EXPECT_FALSE (m.comparing);
    EXPECT_FALSE (out.message.has_value());
    EXPECT_FALSE (out.replaced);

    EXPECT_EQ (m.model().copyForCompare().message, led ("Snapshot Copied", "Compare Source Ready", "Use Paste or Compare"));
    EXPECT_TRUE (m.hasCopied);
    // The copy keeps 1 while the live state goes on to 7, so the two can be told apart during the
    // comparison.
    m.edit (7);

    out = m.model().compare (true);
    EXPECT_TRUE (m.comparing);
    EXPECT_TRUE (out.replaced);
    EXPECT_EQ (out.message, led ("Compare Active", "Auditioning Snapshot", "Toggle To Return"));
    // The live 7 has gone into the backup and the copied 1 is playing in its place.
    EXPECT_EQ (m.liveValue(), 1);

    out = m.model().compare (false);
    EXPECT_FALSE (m.comparing);
    EXPECT_EQ (out.message, led ("Compare Off", "Returned To Live State"));
    EXPECT_EQ (m.liveValue(), 7);
    // The backup is used up on return; an invalid tree shows that nothing is waiting to be
    // restored.
    EXPECT_FALSE (m.backup.isValid());

    // A toggle state equal to the flag does nothing.
    EXPECT_FALSE (m.model().compare (false).message.has_value());
}

TEST (SnapshotCompareModel, PasteWhileComparingKeepsTheCopyAndDropsTheBackup)
{
    SnapshotModel m;
    EXPECT_FALSE (m.model().paste().message.has_value()) << "nothing to paste yet";
    m.model().copyForCompare();
    m.edit (7);
    m.model().compare (true);

    const auto out = m.model().paste();
    EXPECT_EQ (out.message, led ("Snapshot Pasted", "Current State Updated"));
    // Pasting makes the auditioned 1 the real state. The 7 set aside when the comparison began is
    // discarded with the backup.
    EXPECT_EQ (m.liveValue(), 1);
    EXPECT_FALSE (m.comparing);
    EXPECT_FALSE (m.backup.isValid());
    EXPECT_TRUE (m.hasCopied) << "the copy stays for the next paste";
}

TEST (SnapshotCompareModel, EndingCompareRestoresOrDropsTheLiveState)
{
    for (const auto restore : { true, false })
    {
        SnapshotModel m;
        m.model().copyForCompare();
        m.edit (7);
        m.model().compare (true);
        // The result says whether the live state was put back, so it is true for restore and false
        // when the backup is dropped.
        EXPECT_EQ (m.model().endCompare (restore), restore);
        EXPECT_FALSE (m.comparing);
        EXPECT_FALSE (m.backup.isValid());
        // Restoring brings back the 7; dropping leaves the auditioned 1 in place.
        EXPECT_EQ (m.liveValue(), restore ? 7 : 1);
        EXPECT_FALSE (m.model().endCompare (restore)) << "nothing runs any more";
    }
}

TEST (FavouritePresets, StepsWrapRoundTheFavouritesInIndexOrder)
{
    const std::set<int> favourites { 5, 20, 90 };
    struct Case
    {
        int current, direction, expected;
    };
    // Direction 1 goes to the next higher favourite, 0 and -1 to the next lower one. The current
    // preset need not be a favourite: from 50 the steps lead to 90 and 20. Past either end the
    // search wraps, so 95 goes up to 5 and 0 goes down to 90.
    const Case cases[] {
        { 20, 1, 90 }, { 90, 1, 5 }, { 5, 0, 90 }, { 20, -1, 5 },
        { 95, 1, 5 }, { 95, 0, 90 }, { 0, 1, 5 }, { 0, -1, 90 }, { 50, 1, 90 }, { 50, 0, 20 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (tavo::ui::favouriteStepTarget (favourites, c.current, c.direction), c.expected)
            << "from " << c.current << " direction " << c.direction;

    // The single favourite gives no step even though the current preset, 0, is a different one.
    EXPECT_FALSE (tavo::ui::favouriteStepTarget ({ 5 }, 0, 1).has_value()) << "one favourite: no step";
    EXPECT_FALSE (tavo::ui::favouriteStepTarget ({}, 0, 1).has_value());
}

TEST (FavouritePresets, TheStoredTextIsAscendingWithoutSpaces)
{
    std::set<int> ids;
    EXPECT_EQ (tavo::ui::joinFavouritePresetIds (ids), "");
    // The result is the new status: true when the id was added, false when it was removed. Adding
    // 7 before 3 still gives "3,7", because the set keeps its ids sorted.
    EXPECT_TRUE (tavo::ui::toggleFavouriteProgram (ids, 7));
    EXPECT_TRUE (tavo::ui::toggleFavouriteProgram (ids, 3));
    EXPECT_EQ (tavo::ui::joinFavouritePresetIds (ids), "3,7");
    EXPECT_FALSE (tavo::ui::toggleFavouriteProgram (ids, 7));
    EXPECT_EQ (tavo::ui::joinFavouritePresetIds (ids), "3");

    EXPECT_EQ (tavo::ui::favouriteToggledMessage (true), led ("Preset Favorited", "Quick Access Saved"));
    EXPECT_EQ (tavo::ui::favouriteToggledMessage (false), led ("Preset Unfavorited", "List Updated"));
    // As in the steps above, 1 means next and 0 previous; the preset's name goes on the second
    // line.
    EXPECT_EQ (tavo::ui::favouriteStepMessage (1, "Warm Pad"), led ("Next Favorite", "Warm Pad", "Loaded"));
    EXPECT_EQ (tavo::ui::favouriteStepMessage (0, "Warm Pad"), led ("Previous Favorite", "Warm Pad", "Loaded"));
}
