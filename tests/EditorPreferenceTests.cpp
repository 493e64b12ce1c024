// The editor's saved preferences, favourites, slot models and A/B snapshots: what opening shows
// from the "EditorUI" child, that opening never changes the saved state, and that the first user
// change is what adds the child.
#include <gtest/gtest.h>

#include "engine/filters/FilterSlotBank.h"
#include "presets/FactoryBankFormat.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/EditorUiState.h"

#include <functional>

using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using I = EditorTestAccess;

namespace
{
const juce::String currentRevision = FactoryBankFormat::generatorIdentifier;

// Looks the child up afresh in the tree the processor holds now, and gives an invalid tree when
// there is none. A result kept from before a state replacement goes on referring to the old tree,
// which the replacement test below relies on.
juce::ValueTree editorUiChild (TAVOAudioProcessor& processor)
{
    return processor.getParameterState().state.getChildWithName ("EditorUI");
}

// A host whose state carries an "EditorUI" child with these properties (none: no child). The
// live refresh keeps the selected slot among the active ones, so a stored slot shows as stored
// only with all eight filters active; the writes check keeps the default two.
struct PreparedHost
{
    explicit PreparedHost (const juce::NamedValueSet* editorUi, bool eightFilters = true)
    {
        host.prepare (48000.0, 512);
        // The parameter holds a choice, not a number of filters: 2 gives eight.
        if (eightFilters)
            host.setPlainValue ("morphCount", 2.0f);
        if (editorUi != nullptr)
        {
            juce::ValueTree child ("EditorUI");
            for (const auto& [name, value] : *editorUi)
                child.setProperty (name, value, nullptr);
            // Goes straight into the live tree, before any editor exists, so the editor finds it
            // on opening.
            host.processor().getParameterState().state.appendChild (child, nullptr);
        }
    }

    OfflineHost host;
};

// Each literal keeps its own type in the var, so a case can store a key as text ("1"), as a
// fraction (3.7) or as a bool and see how the editor reads it. A name listed twice keeps the later
// value.
juce::NamedValueSet properties (std::initializer_list<std::pair<const char*, juce::var>> list)
{
    juce::NamedValueSet set;
    for (const auto& [name, value] : list)
        set.set (name, value);
    return set;
}

// Undoes the binary wrapping JUCE puts round XML, so saved states can be edited and compared as
// trees. Bytes that hold no such XML give an invalid tree.
juce::ValueTree stateFromBytes (const juce::MemoryBlock& bytes)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
}
} // namespace

// Opening, idling and closing write nothing, whatever the child holds: absent, out of range,
// favourites of another library, slot keys that disagree with the slot parameters.
TEST (EditorPreferences, OpeningIdlingAndClosingLeaveTheStateBytesAlone)
{
    struct Case
    {
        const char* name;
        std::optional<juce::NamedValueSet> editorUi;
        // Runs after the child is in place and before the first save; null when the case needs
        // nothing more.
        std::function<void (OfflineHost&)> prepare;
    };
    const Case cases[] {
        { "no EditorUI", std::nullopt, nullptr },
        { "every key out of range",
          properties ({ { "selectedSlot", 12 }, { "filterType", 9 }, { "visualMode", 4 }, { "tooltipsEnabled", 7 },
                        { "ledHelpLevel", -4 }, { "quickMorphAxis", 5 }, { "favoritePresets", "-3,9999" },
                        { "slotModel0", 900 }, { "slotModel5", -6 } }),
          nullptr },
        { "another library with favourites",
          properties ({ { "favoritePresetLibraryRevision", "factory-presets-older" }, { "favoritePresets", "3,7,12" } }),
          nullptr },
        { "slot keys disagree with the parameters",
          properties ({ { "slotModel0", 11 }, { "slotModel3", 40 }, { "slotModel7", 2 } }),
          [] (OfflineHost& host) { host.setPlainValue ("model110", 5.0f); } },
    };

    for (const auto& c : cases)
    {
        PreparedHost prepared (c.editorUi ? &*c.editorUi : nullptr, false);
        auto& host = prepared.host;
        if (c.prepare)
            c.prepare (host);

        // Saved after all the preparation, so a difference later can only come from the editor's
        // lifetime.
        const auto before = host.saveState();
        {
            // The inner scope closes the editor before the second save. Writes made while closing
            // are therefore caught too, along with those from timers and async callbacks that run
            // while messages are pumped.
            OpenEditor open (host.processor());
            tavo::test::pumpMessages (300);
        }
        EXPECT_TRUE (host.saveState() == before) << c.name;
        // Tells an added or lost child apart from other differences in the bytes.
        EXPECT_EQ (editorUiChild (host.processor()).isValid(), c.editorUi.has_value()) << c.name;
    }
}

// What each stored value shows when the editor opens; values outside a key's range are applied
// at the nearest end.
TEST (EditorPreferences, OpeningShowsTheStoredPreferencesWithinTheirRanges)
{
    struct Case
    {
        const char* name;
        std::optional<juce::NamedValueSet> editorUi;
        bool tooltips;
        const char* ledHelp;
        const char* family;
        std::array<bool, 4> familyToggles;   // All, LP, BP, HP
        // Counted from 0, so a stored 12 ends at 7, the last of eight slots.
        int selectedSlot;
        // The stored axis leads and the other two follow in ascending order: 1 gives { 1, 0, 2 },
        // and 5 is limited to 2 and gives { 2, 0, 1 }.
        std::array<int, 3> axes;
    };
    // Except in the first case, a key left out shows its default, the same as with no child at
    // all. Families count All, LP, BP, HP from 0, so 2 shows BP and -1 is limited to 0, All. The
    // fraction 3.7 shows HP whether it is cut to 3 or rounded to 4 and then limited.
    const Case cases[] {
        { "absent", std::nullopt, true, "Semi-Pro", "All", { true, false, false, false }, 0, { 0, 1, 2 } },
        { "help 9", properties ({ { "ledHelpLevel", 9 } }), true, "Pro", "All", { true, false, false, false }, 0, { 0, 1, 2 } },
        { "help -4", properties ({ { "ledHelpLevel", -4 } }), true, "Off", "All", { true, false, false, false }, 0, { 0, 1, 2 } },
        { "axis 5", properties ({ { "quickMorphAxis", 5 } }), true, "Semi-Pro", "All", { true, false, false, false }, 0, { 2, 0, 1 } },
        { "axis 1 as text", properties ({ { "quickMorphAxis", "1" } }), true, "Semi-Pro", "All", { true, false, false, false }, 0, { 1, 0, 2 } },
        { "slot 12", properties ({ { "selectedSlot", 12 } }), true, "Semi-Pro", "All", { true, false, false, false }, 7, { 0, 1, 2 } },
        { "family 2", properties ({ { "filterType", 2 } }), true, "Semi-Pro", "BP", { false, false, true, false }, 0, { 0, 1, 2 } },
        { "family -1", properties ({ { "filterType", -1 } }), true, "Semi-Pro", "All", { true, false, false, false }, 0, { 0, 1, 2 } },
        { "tooltips off", properties ({ { "tooltipsEnabled", false }, { "filterType", 3.7 } }), false, "Semi-Pro", "HP",
          { false, false, false, true }, 0, { 0, 1, 2 } },
    };

    for (const auto& c : cases)
    {
        PreparedHost prepared (c.editorUi ? &*c.editorUi : nullptr);
        OpenEditor open (prepared.host.processor());
        auto& editor = open.editor();
        auto& browser = I::filterMorphPage (editor).modelBrowser;

        EXPECT_EQ (I::tooltipsToggle (editor).getToggleState(), c.tooltips) << c.name;
        // The window exists only while tooltips are on, so a stored false must leave no window as
        // well as an unticked toggle.
        EXPECT_EQ (I::tooltipWindow (editor) != nullptr, c.tooltips) << c.name;
        EXPECT_EQ (I::settingsPage (editor).ledHelpLevelBox.getText(), c.ledHelp) << c.name;
        EXPECT_EQ (I::filterMorphPage (editor).filterFamilyBox.getText(), c.family) << c.name;
        const std::array<bool, 4> toggles { browser.allToggle.getToggleState(), browser.lpToggle.getToggleState(),
                                            browser.bpToggle.getToggleState(), browser.hpToggle.getToggleState() };
        EXPECT_EQ (toggles, c.familyToggles) << c.name;
        // Entries 0 to 7 hold the models of the slots; entry 8 holds the selected slot.
        EXPECT_EQ (I::slotModelSelections (editor)[8], c.selectedSlot) << c.name;
        EXPECT_EQ (I::filterMorphPage (editor).morphSpace.selectedSlot, c.selectedSlot) << c.name;
        EXPECT_EQ (I::quickMorphAxes (editor), c.axes) << c.name;
        // No case stores "visualMode", so each one shows the default here.
        EXPECT_EQ (I::visualizerModeBox (editor).getText(), "Filter Shape") << c.name;
    }
}

// The stored 12 is limited twice: to 7 for the eight slots, then to the last corner the morph
// space has. With four corners it highlights 3 while the selection stays 7. Since the corner count
// grows from 2 to 8, the highlight has to be worked out from the selection each time; taken from
// the previous highlight it would stick at 1.
TEST (EditorPreferences, MorphSpaceHighlightsTheSelectedSlotWithinItsCorners)
{
    const auto stored = properties ({ { "selectedSlot", 12 } });
    PreparedHost prepared (&stored);
    OpenEditor open (prepared.host.processor());
    auto& morphSpace = I::filterMorphPage (open.editor()).morphSpace;

    for (const auto [corners, highlighted] : { std::pair { 2, 1 }, std::pair { 4, 3 }, std::pair { 8, 7 } })
    {
        morphSpace.filterCount = corners;
        I::applyStoredSelectedSlot (open.editor());
        EXPECT_EQ (morphSpace.selectedSlot, highlighted) << corners;
        EXPECT_EQ (I::slotModelSelections (open.editor())[8], 7) << corners;
    }

    // The bare rule at its edges: no corners gives 0 rather than -1, a negative slot gives 0, and
    // a slot below the corner count passes unchanged.
    for (const auto [slot, corners, expected] : { std::tuple { 3, 0, 0 }, std::tuple { -2, 4, 0 }, std::tuple { 5, 8, 5 } })
        EXPECT_EQ (tavo::ui::morphSpaceSlotFor (slot, corners), expected) << slot << " of " << corners;
}

// The ids count only when the revision stored beside them equals the current generator identifier.
// Another revision, or none, gives an empty set in the editor and in the top bar alike.
TEST (EditorPreferences, FavouritesAreReadOnlyForTheCurrentLibrary)
{
    struct Case
    {
        const char* revision;
        std::set<int> expected;
    };
    for (const auto& c : { Case { FactoryBankFormat::generatorIdentifier, { 3, 7 } },
                           Case { "factory-presets-genre-toolkit-v12", {} },
                           Case { "", {} } })
    {
        auto stored = properties ({ { "favoritePresets", "3,3,, 7 ,x,-2,999" } });
        // For the empty revision the key is left out altogether, which is why that child is
        // expected to hold one property instead of two.
        if (juce::String (c.revision).isNotEmpty())
            stored.set ("favoritePresetLibraryRevision", c.revision);
        PreparedHost prepared (&stored);
        // Ids are limited by the program count, so this pins down that 999 in the list lies beyond
        // it while 3 and 7 lie within.
        ASSERT_EQ (prepared.host.processor().getNumPrograms(), 386);

        OpenEditor open (prepared.host.processor());
        EXPECT_EQ (I::favouritePresetIds (open.editor()), c.expected) << c.revision;
        EXPECT_EQ (I::topBar (open.editor()).getFavouritePresetIds(), c.expected) << c.revision;

        // The list of another library stays in the tree untouched.
        const auto child = editorUiChild (prepared.host.processor());
        // Compared character by character: duplicates and bad pieces are dropped from the set that
        // is read, and the stored text is not written back tidied.
        EXPECT_EQ (child.getProperty ("favoritePresets").toString(), "3,3,, 7 ,x,-2,999") << c.revision;
        EXPECT_EQ (child.getProperty ("favoritePresetLibraryRevision").toString(), c.revision) << c.revision;
        EXPECT_EQ (child.getNumProperties(), juce::String (c.revision).isEmpty() ? 1 : 2) << c.revision;
    }
}

TEST (EditorPreferences, FavouriteListPiecesCountOnlyAsProgramIndexes)
{
    struct Case
    {
        const char* text;
        int programs;
        std::set<int> expected;
    };
    // A piece counts by its leading number, after spaces or a plus sign, if that lies from 0 to
    // one below the program count: "12abc" gives 12, and of 385 and 386 only the first is kept.
    // The long run of nines does not fit an int and must be dropped, not wrapped round to some
    // valid index. With no programs nothing is valid.
    const Case cases[] {
        { "3,3,, 7 ,x,-2,999", 386, { 3, 7 } },
        { "", 386, {} },
        { "0", 386, { 0 } },
        { "x,abc, ,-", 386, {} },              // no digits: skipped, not read as program 0
        { "12abc,+5, 385,386", 386, { 5, 12, 385 } },
        { "99999999999999999999", 386, {} },
        { "1,2,3", 0, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (tavo::ui::parseFavouritePresetIds (c.text, c.programs), c.expected) << c.text;
}

TEST (EditorPreferences, SlotParametersWinOverTheirStoredKeys)
{
    // Slot 3 is given a key of 40 and, below, a parameter of 5. Slot 6 gets only a key, so its
    // parameter keeps the default.
    const auto stored = properties ({ { "slotModel3", 40 }, { "slotModel6", 12 } });
    PreparedHost prepared (&stored);
    auto& host = prepared.host;
    host.setPlainValue ("model110", 5.0f);   // slot 3

    OpenEditor open (host.processor());
    const auto& selections = I::slotModelSelections (open.editor());
    EXPECT_EQ (selections[3], 5);
    // The losing key stays as stored; opening the editor does not bring it into line with the
    // parameter.
    EXPECT_EQ ((int) editorUiChild (host.processor()).getProperty ("slotModel3"), 40);
    for (size_t slot = 0; slot < 8; ++slot)
        EXPECT_EQ (selections[slot],
                   (int) host.processor().getParameterState().getRawParameterValue (filterSlotModelIdentifiers[slot])->load())
            << slot;

    // The rule itself: the parameter while it names a model, else the key, kept to the catalogue.
    struct Case
    {
        std::optional<float> parameter;
        juce::var key;
        int count, expected;
    };
    // The parameter is cut to a whole number, so 5.9 names model 5. Neither 120 nor -1 names one
    // of 98 models, so the key takes over, and a key of 400 is limited to 97. With 120 and no key
    // the result is 97, not 0: the parameter itself is then limited. With neither there is only 0,
    // and an empty catalogue gives 0 whatever is stored.
    const Case cases[] {
        { 5.0f, 40, 98, 5 },     { 5.9f, 40, 98, 5 },      { 120.0f, 40, 98, 40 },
        { -1.0f, 7, 98, 7 },     { std::nullopt, 30, 98, 30 }, { std::nullopt, 400, 98, 97 },
        { std::nullopt, {}, 98, 0 }, { 120.0f, {}, 98, 97 }, { 4.0f, 2, 0, 0 },
        { std::nullopt, "17", 98, 17 },
    };
    // In a failure message -99 stands for a case without a parameter.
    for (const auto& c : cases)
        EXPECT_EQ (tavo::ui::resolveSlotModel (c.parameter, c.key, c.count), c.expected)
            << c.parameter.value_or (-99.0f) << " / " << c.key.toString();
}

// The user's pick is what adds the child: the selector stores the family, shows it in the
// browser and still runs the action it had before.
TEST (EditorPreferences, PickingAFamilyAddsTheChildWithOnlyThatKey)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    ASSERT_FALSE (editorUiChild (host.processor()).isValid());
    const auto before = host.saveState();

    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& box = I::filterMorphPage (editor).filterFamilyBox;
    auto& browser = I::filterMorphPage (editor).modelBrowser;

    int earlierActionRuns = 0;
    // This assignment replaces whatever handler the box had, so it must come before the installer,
    // which keeps the handler it finds and calls it from its own. In the other order the selector
    // would no longer store the family.
    box.onChange = [&earlierActionRuns] { ++earlierActionRuns; };
    I::installFamilySelectorAction (editor);

    // Item ids are one above the stored family, so id 3 is stored as 2 and id 1 as 0. The
    // synchronous notification runs the handler before the call returns, so the checks need no
    // message pump.
    box.setSelectedId (3, juce::sendNotificationSync);   // "BP"
    EXPECT_TRUE (browser.bpToggle.getToggleState());
    EXPECT_FALSE (browser.allToggle.getToggleState());
    EXPECT_EQ ((int) editorUiChild (host.processor()).getProperty ("filterType"), 2);

    box.setSelectedId (1, juce::sendNotificationSync);   // "All"
    EXPECT_EQ (earlierActionRuns, 2);
    EXPECT_TRUE (browser.allToggle.getToggleState());
    EXPECT_FALSE (browser.bpToggle.getToggleState());

    const auto child = editorUiChild (host.processor());
    ASSERT_TRUE (child.isValid());
    EXPECT_EQ (child.getNumProperties(), 1);
    // Going back to "All" stores 0 and keeps the key. Comparing with a var matters, because a cast
    // to int would read a missing key as 0 as well.
    EXPECT_EQ (child.getProperty ("filterType"), juce::var (0));
    // Equality of ValueTrees means the same underlying node, so this shows that the editor holds
    // the very child the processor saves, not a copy.
    EXPECT_EQ (child, I::editorUiState (editor));

    // Apart from the child, the state is what it was before opening.
    auto after = stateFromBytes (host.saveState());
    after.removeChild (after.getChildWithName ("EditorUI"), nullptr);
    EXPECT_TRUE (after.isEquivalentTo (stateFromBytes (before)));
}

// A write after the host replaced the state goes to the state the host now has: into its child
// when it brings one, else into a child appended to it.
TEST (EditorPreferences, WritesFollowAReplacedStateTree)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& processor = host.processor();
    // Taken before the editor opens, to serve later as a session that lacks the child.
    const auto withoutChild = host.saveState();

    OpenEditor open (processor);
    auto& editor = open.editor();

    // Not persisted: the axis moves, the state does not.
    I::setQuickMorphAxis (editor, 2, false);
    EXPECT_EQ (I::quickMorphAxes (editor), (std::array<int, 3> { 2, 0, 1 }));
    EXPECT_FALSE (editorUiChild (processor).isValid());

    I::setQuickMorphAxis (editor, 1, true);
    EXPECT_EQ (I::quickMorphAxes (editor), (std::array<int, 3> { 1, 0, 2 }));
    EXPECT_EQ ((int) editorUiChild (processor).getProperty ("quickMorphAxis"), 1);

    // The host restores a session without the child: the next write adds one to that session,
    // holding only what was written, and the old tree keeps its own.
    const auto oldChild = editorUiChild (processor);
    // The handle above keeps the old node alive once the state is replaced. Its axis can still be
    // read at the end of this step, and the 1 found there shows that the later write of 2 did not
    // reach it.
    processor.setStateInformation (withoutChild.getData(), (int) withoutChild.getSize());
    ASSERT_FALSE (editorUiChild (processor).isValid());
    I::setQuickMorphAxis (editor, 2, true);
    ASSERT_TRUE (editorUiChild (processor).isValid());
    EXPECT_EQ ((int) editorUiChild (processor).getProperty ("quickMorphAxis"), 2);
    EXPECT_EQ ((int) oldChild.getProperty ("quickMorphAxis"), 1);

    // A restored session with its own child receives the write there.
    auto withChild = stateFromBytes (withoutChild);
    juce::ValueTree restoredChild ("EditorUI");
    // Marks this child as the restored one: finding the value beside the new axis shows that the
    // write joined it.
    restoredChild.setProperty ("ledHelpLevel", 1, nullptr);
    withChild.appendChild (restoredChild, nullptr);
    juce::MemoryBlock bytes;
    // Packs the edited tree in the form stateFromBytes unpacks, so the processor receives it as it
    // would a saved session.
    juce::AudioProcessor::copyXmlToBinary (*withChild.createXml(), bytes);
    processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
    I::setQuickMorphAxis (editor, 0, true);
    const auto child = editorUiChild (processor);
    EXPECT_EQ ((int) child.getProperty ("ledHelpLevel"), 1);
    EXPECT_EQ ((int) child.getProperty ("quickMorphAxis"), 0);
    // The session must have grown by exactly one child. A second "EditorUI" would not show in the
    // lookups above, since getChildWithName returns the first match, but it would raise this
    // count.
    EXPECT_EQ (processor.getParameterState().state.getNumChildren() - 1,
               stateFromBytes (withoutChild).getNumChildren());
}

TEST (EditorPreferences, SnapshotButtonsShowWhichSnapshotIsActive)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& a = I::topBar (editor).snapshotAButton;
    auto& b = I::topBar (editor).snapshotBButton;

    EXPECT_EQ (a.getButtonText(), "A");
    EXPECT_TRUE (a.getClickingTogglesState());
    EXPECT_TRUE (a.getToggleState());
    EXPECT_EQ (a.getTooltip(), "Snapshot A is active.");
    EXPECT_FALSE (b.getToggleState());
    EXPECT_EQ (b.getTooltip(), "Snapshot B is empty. Click to capture current state.");

    // One copy serves both snapshots, because only presence matters here: a valid tree counts as
    // captured, an invalid one as empty.
    const auto state = open.processor().getParameterState().copyState();
    struct Case
    {
        bool aPresent, bPresent;
        int active;
        const char* aTip;
        const char* bTip;
    };
    // The toggles follow the active index alone, while the tooltip looks at presence first. In the
    // last case B is active but holds nothing, so its button is on and its tooltip still offers to
    // capture.
    const Case cases[] {
        { true, true, 1, "Recall snapshot A.", "Snapshot B is active." },
        { true, true, 0, "Snapshot A is active.", "Recall snapshot B." },
        { false, true, 1, "Snapshot A is empty. Click to capture current state.", "Snapshot B is active." },
        { true, false, 1, "Recall snapshot A.", "Snapshot B is empty. Click to capture current state." },
    };
    for (const auto& c : cases)
    {
        I::setSnapshots (editor, c.aPresent ? state : juce::ValueTree(), c.bPresent ? state : juce::ValueTree(), c.active);
        EXPECT_EQ (a.getToggleState(), c.active == 0);
        EXPECT_EQ (b.getToggleState(), c.active == 1);
        EXPECT_EQ (a.getTooltip(), c.aTip);
        EXPECT_EQ (b.getTooltip(), c.bTip);
    }
}

TEST (EditorPreferences, KeyTableHoldsEachKeyOnceWithItsDefaultInRange)
{
    std::set<juce::String> names;
    for (const auto& row : tavo::ui::editorUiKeyTable)
    {
        // The insertion reports false for a name already in the set, so a duplicate fails at its
        // own row.
        EXPECT_TRUE (names.insert (row.name).second) << row.name;
        EXPECT_LE (row.minimum, row.defaultValue) << row.name;
        EXPECT_LE (row.defaultValue, row.maximum) << row.name;
        // Addresses are compared, so the lookup has to return this very row. If two rows shared a
        // key, at least one of them would fail here.
        EXPECT_EQ (&tavo::ui::editorUiKeyRow (row.key), &row) << row.name;
    }
    // A key added to the table has to raise this number with it.
    EXPECT_EQ (names.size(), 8u);
}
