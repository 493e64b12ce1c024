// The preset menu: the factory library tree on a made-up bank, quick picks, favourites, the init
// patch, ids and actions; and the real top bar's menu, which reads and never writes.
#include "core/PresetFolders.h"
#include "support/EditorTestSupport.h"
#include "support/MenuTesting.h"
#include "support/OfflineHost.h"
#include "support/TemporaryHome.h"
#include "ui/kelo/TopBarComponent.h"
#include "ui/kelo/presets/PresetMenuBuilder.h"

#include <gtest/gtest.h>

using namespace kelo::ui::presets;
using tavo::test::MenuLine;

namespace
{
// Both pointers are borrowed and must outlive the list; the tables here pass string literals,
// which last for the whole run.
struct Program
{
    const char* name;
    const char* category;
};

// Names and categories grow in step, so position i in both describes the same program. The current
// program and the favourites are positions too, counted from 0, and are handed on without a range
// check, so a favourite such as 500 reaches the menu builder as it is.
FactoryProgramList makePrograms (std::initializer_list<Program> programs, int current = 0, std::set<int> favourites = {})
{
    FactoryProgramList list;
    for (const auto& p : programs)
    {
        list.names.push_back (p.name);
        list.categories.push_back (p.category);
    }
    list.current = current;
    list.favourites = std::move (favourites);
    return list;
}

using tavo::test::textsAt;

// Path and text must both match exactly, so a marked favourite is found only with its "* " in
// front, and the root level has the empty path. The first match wins and no match gives nullptr.
// The result points into the given vector and is good only while that vector lives.
const MenuLine* lineAt (const std::vector<MenuLine>& lines, const juce::String& path, const juce::String& text)
{
    for (const auto& line : lines)
        if (line.path == path && line.text == text)
            return &line;
    return nullptr;
}

// The made-up bank: the init patch, 15 movement programs in five groups, the four bass ranges out
// of order, styles, an unranked category, programs without a usable path.
FactoryProgramList syntheticBank()
{
    // The position of a row matters, since the tests count on it: Init Patch is 0, Reese A 1, Mv
    // Bass 1 is 6, the lower-case init patch 25 and Mix Guard, the last, 28. Moving or inserting a
    // row shifts the ids and counts expected below.
    std::initializer_list<Program> programs {
        { "Init Patch", "Init" },
        { "Reese A", "Bass > Reese Range" },
        { "Basic A", "Bass > Basic" },
        { "Range A", "Bass > 808 Range" },
        { "Complex A", "Bass > Complex" },
        { "Mv Vocals 1", "Feel Based > Movement Based > Vocals" },
        { "Mv Bass 1", "Feel Based > Movement Based > Bass" },
        { "Mv Pads 1", "Feel Based > Movement Based > Strings & Pads" },
        { "Mv Synths 1", "Feel Based > Movement Based > Synths" },
        { "Mv Drums 1", "Feel Based > Movement Based > Drums" },
        { "Mv Vocals 2", "Feel Based > Movement Based > Vocals" },
        { "Mv Bass 2", "Feel Based > Movement Based > Bass" },
        { "Mv Pads 2", "Feel Based > Movement Based > Strings & Pads" },
        { "Mv Synths 2", "Feel Based > Movement Based > Synths" },
        { "Mv Drums 2", "Feel Based > Movement Based > Drums" },
        { "Mv Vocals 3", "Feel Based > Movement Based > Vocals" },
        { "Mv Bass 3", "Feel Based > Movement Based > Bass" },
        { "Mv Pads 3", "Feel Based > Movement Based > Strings & Pads" },
        { "Mv Synths 3", "Feel Based > Movement Based > Synths" },
        { "Mv Drums 3", "Feel Based > Movement Based > Drums" },
        { "Zouk", "Style Based > Zouk" },
        { "Afro", "Style Based > Afrobeats / Amapiano" },
        { "Jungle", "Style Based > Drum & Bass / Jungle" },
        { "Toolkit Drums", "Genre Toolkit > Drums" },
        { "Toolkit Bass", "Genre Toolkit > Bass" },
        { "init patch", "Init" },
        { "No Path", "" },
        { "Lone", " > Lone >" },
        { "Mix Guard", "Mix & Utility > Output Safety" },
    };
    // Program 6 is both current and a favourite, so tick and mark can be checked on one item; 500
    // lies beyond the last index, 28.
    return makePrograms (programs, 6, { 6, 0, 500 });
}
} // namespace

TEST (PresetMenu, FilesTheFactoryLibraryByCategoryPathInRankOrder)
{
    const auto bank = syntheticBank();
    const auto built = buildPresetMenu (bank, {});
    const auto lines = tavo::test::linesOf (built.menu);

    // The 29 counts the whole bank. The folders below hold 4 + 3 + 15 + 1 + 2 + 3 = 28 programs,
    // because the first init patch stands at the root instead.
    const juce::String library = "/Factory Library (29)";
    // The bank names Feel Based before Style Based and Genre Toolkit before Mix & Utility, so this
    // order is neither the bank's nor the alphabet's but a ranking.
    EXPECT_EQ (textsAt (lines, library),
               juce::StringArray ({ "Bass", "Style Based", "Feel Based", "Mix & Utility", "Genre Toolkit", "Other" }));
    EXPECT_EQ (textsAt (lines, library + "/Bass"),
               juce::StringArray ({ "Basic (1)", "Complex (1)", "808 Range (1)", "Reese Range (1)" }));
    EXPECT_EQ (textsAt (lines, library + "/Bass/Basic (1)"), juce::StringArray ("Basic A")) << "two parts: programs directly";
    EXPECT_EQ (textsAt (lines, library + "/Feel Based"), juce::StringArray ("Movement Based (15)"));
    // A three-part path opens one more folder level, and the labels on that level carry no count,
    // unlike those on the second.
    EXPECT_EQ (textsAt (lines, library + "/Feel Based/Movement Based (15)"),
               juce::StringArray ({ "Bass", "Drums", "Vocals", "Synths", "Strings & Pads" }));
    // Inside a folder the programs keep their bank order, here indices 6, 11 and 16.
    EXPECT_EQ (textsAt (lines, library + "/Feel Based/Movement Based (15)/Bass"),
               juce::StringArray ({ "* Mv Bass 1", "Mv Bass 2", "Mv Bass 3" }));
    EXPECT_EQ (textsAt (lines, library + "/Style Based"),
               juce::StringArray ({ "Drum & Bass / Jungle (1)", "Afrobeats / Amapiano (1)", "Zouk (1)" }));
    EXPECT_EQ (textsAt (lines, library + "/Genre Toolkit"), juce::StringArray ({ "Bass (1)", "Drums (1)" }));
    // Categories without a ranked top folder gather here. An empty category is filed as "Factory",
    // while " > Lone >" keeps its separators as plain text and loses just the outer space.
    EXPECT_EQ (textsAt (lines, library + "/Other"), juce::StringArray ({ "> Lone > (1)", "Factory (1)", "Init (1)" }));
    EXPECT_EQ (textsAt (lines, library + "/Other/Init (1)"), juce::StringArray ("init patch")) << "a later init patch is filed";

    // Ids are program index + 1; the current program is ticked and a favourite marked everywhere.
    const auto* reese = lineAt (lines, library + "/Bass/Reese Range (1)", "Reese A");
    ASSERT_NE (reese, nullptr);
    // Reese A has index 1 and so id 2. Counting from 1 keeps 0 free, which a JUCE popup menu
    // returns when nothing was chosen.
    EXPECT_EQ (reese->id, 2);
    const auto* current = lineAt (lines, library + "/Feel Based/Movement Based (15)/Bass", "* Mv Bass 1");
    ASSERT_NE (current, nullptr);
    EXPECT_EQ (current->id, 7);
    EXPECT_TRUE (current->ticked);
    const auto* favourite = lineAt (lines, "/Favorites", "* Mv Bass 1");
    ASSERT_NE (favourite, nullptr);
    EXPECT_TRUE (favourite->ticked);
    EXPECT_EQ (textsAt (lines, "/Favorites"), juce::StringArray ({ "* Init Patch", "* Mv Bass 1" })) << "500 names no program";
    const auto* init = lineAt (lines, {}, "* Init Patch");
    ASSERT_NE (init, nullptr);
    EXPECT_EQ (init->id, 1);
    // Mark and tick are independent: Init Patch is a favourite, but the current program is 6.
    EXPECT_FALSE (init->ticked);
}

// Items other than programs take their ids from one counter that starts at 10000 and follows the
// order of building, not the order on screen. The wizards stand at the top of the menu but are
// built last, so they get the highest numbers.
TEST (PresetMenu, RootItemsQuickPicksAndIdsFollowTheBuildingOrder)
{
    std::vector<bool> wizards;
    std::vector<float> strengths;
    auto folderOpened = 0;
    // The hooks capture the locals above by reference, so the actions may run only while this
    // test's scope is alive.
    PresetMenuParts parts;
    parts.openWizard = [&] (bool advanced) { wizards.push_back (advanced); };
    parts.createVariation = [&] (float s) { strengths.push_back (s); };
    parts.openPresetsFolder = [&] { ++folderOpened; };
    // Called for the user root and for the imported root with the same map and counter, so its
    // items continue the common numbering and their actions land beside the built-in ones. A tree
    // that counted for itself would produce clashing ids.
    parts.userTree = [] (bool userRoot, const MenuActionMapPtr& map, int& counter)
    {
        juce::PopupMenu menu;
        addMenuAction (counter, *map, menu, userRoot ? "user item" : "imported item", [] {});
        return menu;
    };

    const auto built = buildPresetMenu (syntheticBank(), parts);
    const auto lines = tavo::test::linesOf (built.menu);
    EXPECT_EQ (textsAt (lines, {}),
               juce::StringArray ({ "SOUND WIZARDS", "Standard Wizard  |  Guided Setup...", "Advanced Wizard  |  Full Control...", "---",
                                    "STARTING POINTS", "* Init Patch", "Quick Picks", "Favorites", "Factory Library (29)", "---",
                                    "YOUR PRESETS", "User Presets", "Imported Packs", "---", "PRESET TOOLS",
                                    "Management & Variations" }));
    EXPECT_EQ (textsAt (lines, "/Management & Variations"),
               juce::StringArray ({ "Open Presets Folder", "---", "Create Preset Variation" }));
    EXPECT_EQ (textsAt (lines, "/Management & Variations/Create Preset Variation"),
               juce::StringArray ({ "Light Variation", "Medium Variation", "Bold Variation" }));
    // A program name has to contain the whole pick name. The bank's "Mix Guard" is shorter than
    // "Wide Mix Guard" and therefore does not count.
    EXPECT_EQ (textsAt (lines, "/Quick Picks"), juce::StringArray ("No quick picks found"));

    // Tools, user trees, placeholder, wizards.
    const std::pair<juce::String, int> ids[] {
        { "/Management & Variations/Open Presets Folder", 10000 },
        { "/Management & Variations/Create Preset Variation/Light Variation", 10001 },
        { "/Management & Variations/Create Preset Variation/Bold Variation", 10003 },
        { "/User Presets/user item", 10004 }, { "/Imported Packs/imported item", 10005 },
        { "/Quick Picks/No quick picks found", 10006 },
        { "/Standard Wizard  |  Guided Setup...", 10007 }, { "/Advanced Wizard  |  Full Control...", 10008 },
    };
    // Each entry is split at its last slash into path and text; "/User Presets/user item" gives
    // "/User Presets" and "user item", and an entry with just the leading slash gives the empty
    // root path. A label that itself contains a slash could not be written this way.
    for (const auto& [where, id] : ids)
    {
        const auto* line = lineAt (lines, where.upToLastOccurrenceOf ("/", false, false), where.fromLastOccurrenceOf ("/", false, false));
        ASSERT_NE (line, nullptr) << where;
        EXPECT_EQ (line->id, id) << where;
    }
    EXPECT_FALSE (lineAt (lines, "/Quick Picks", "No quick picks found")->enabled);
    // The disabled placeholder uses up 10006 without entering an action, which is why the first
    // wizard gets 10007.
    EXPECT_EQ (built.actions->count (10006), 0u);

    // The iterator stays on the root level by default, which is enough because the loop above has
    // found both wizard items there.
    for (juce::PopupMenu::MenuItemIterator it (built.menu); it.next();)
    {
        if (it.getItem().itemID == 10007)
            EXPECT_EQ (it.getItem().colour, juce::Colour (0xff9bdcf0));
        if (it.getItem().itemID == 10008)
            EXPECT_EQ (it.getItem().colour, juce::Colour (0xffc0a2ff));
    }

    // The calls run in this order, so the wizard hook sees the standard form (false) before the
    // advanced one (true). Using at() makes a missing id throw instead of passing unnoticed.
    for (const auto id : { 10007, 10008, 10000, 10001, 10002, 10003 })
        built.actions->at (id)();
    EXPECT_EQ (wizards, (std::vector<bool> { false, true }));
    EXPECT_EQ (folderOpened, 1);
    EXPECT_EQ (strengths, (std::vector<float> { 0.045f, 0.085f, 0.135f }));

    // Unset hooks do nothing.
    const auto bare = buildPresetMenu (syntheticBank(), {});
    // Walking the map runs whatever actions were registered, so a newly added one is covered
    // without naming its id.
    for (auto& [id, action] : *bare.actions)
        action();
}

// The search goes through the bank in order and ignores case. "Deep Sub Foundation II" at index 0
// contains "Sub Foundation" and beats the exact name at index 1, so the pick has id 1. The label
// shows the pick's own wording, not the program's.
TEST (PresetMenu, QuickPicksTakeTheFirstProgramContainingTheirName)
{
    const auto programs = makePrograms ({ { "Deep Sub Foundation II", "Bass > Basic" }, { "Sub Foundation", "Bass > Basic" },
                                          { "WIDE MIX GUARD", "Mix & Utility > Output Safety" } },
                                        1, { 1 });
    const auto lines = tavo::test::linesOf (buildPresetMenu (programs, {}).menu);
    EXPECT_EQ (textsAt (lines, "/Quick Picks"), juce::StringArray ({ "Bass: Sub Foundation", "Safety: Wide Mix Guard" }));
    EXPECT_EQ (lineAt (lines, "/Quick Picks", "Bass: Sub Foundation")->id, 1);
    // Without an init patch in the bank the root item is left out altogether.
    EXPECT_FALSE (lineAt (lines, {}, "Init Patch") != nullptr);
    EXPECT_EQ (textsAt (lines, "/Factory Library (3)/Bass/Basic (2)"),
               juce::StringArray ({ "Deep Sub Foundation II", "* Sub Foundation" }));

    // No programs at all.
    const auto empty = tavo::test::linesOf (buildPresetMenu ({}, {}).menu);
    EXPECT_EQ (textsAt (empty, "/Factory Library (0)"), juce::StringArray());
    // The favourites folder disappears when it would be empty, while the library folder stays and
    // shows a count of 0.
    EXPECT_EQ (lineAt (empty, {}, "Favorites"), nullptr);
    EXPECT_EQ (textsAt (empty, "/Quick Picks"), juce::StringArray ("No quick picks found"));
}

TEST (PresetMenu, ButtonTextShowsTheUserPresetOrTheMarkedProgram)
{
    const auto programs = makePrograms ({ { "Init Patch", "" }, { "Sub Foundation", "" } }, 1, { 1 });
    // A user preset name takes precedence over the program, and the favourite mark of the current
    // program is not carried over to it.
    EXPECT_EQ (presetButtonText ("Bass", programs), "User / Bass");
    EXPECT_EQ (presetButtonText ({}, programs), "* Sub Foundation");
    auto beyond = programs;
    beyond.current = 40;
    beyond.favourites.clear();
    EXPECT_EQ (presetButtonText ({}, beyond), "Sub Foundation") << "a current index beyond the list shows the last";
    EXPECT_EQ (presetButtonText ({}, makePrograms ({}, 0)), "Preset");
    // The mark counts as text: a favourite without a name shows "* ", and "Preset" appears just
    // when nothing at all is left to show.
    EXPECT_EQ (presetButtonText ({}, makePrograms ({}, 0, { 0 })), "* ");
}

TEST (PresetMenu, OpeningTheRealMenuReadsAndNeverWrites)
{
    // Declared first, the temporary home is in place before the host exists and is removed after
    // the bar and the host are gone. The order matters because this test deletes preset folders.
    tavo::test::TemporaryHome home;
    tavo::test::OfflineHost host;
    kelo::ui::TopBarComponent bar (host.processor());
    std::vector<int> chosen;
    std::vector<bool> wizards;
    bar.onFactoryPresetChosen = [&] (int index) { chosen.push_back (index); };
    bar.onOpenSoundWizard = [&] (bool advanced) { wizards.push_back (advanced); };

    const auto before = host.saveState();
    // Whatever was recorded during construction is dropped, so an event found later must come from
    // handling the menu.
    host.notifications().clear();

    // A user's click on the preset button builds the menu (making the user folders again on the
    // way) and shows it; another window of the shared display may take it away at once, so the
    // folders tell that the click arrived. Dismissing it changes nothing.
    getUserPresetFolder().deleteRecursively();
    getImportedPresetFolder().deleteRecursively();
    ASSERT_FALSE (getUserPresetFolder().exists());
    // For a component on the desktop the bounds are screen coordinates, which keeps this window
    // out of view.
    bar.setBounds (tavo::test::offScreenPosition().x, tavo::test::offScreenPosition().y, 1200, 46);
    bar.addToDesktop (0);
    bar.setVisible (true);
    tavo::test::click (bar.presetNameButton);
    EXPECT_TRUE (tavo::test::pumpUntil ([] { return getUserPresetFolder().isDirectory() && getImportedPresetFolder().isDirectory(); },
                                        20000));
    juce::PopupMenu::dismissAllActiveMenus();
    // Closing a menu is completed through the message loop, so messages are pumped before the
    // state is compared.
    tavo::test::pumpMessages (100);

    const auto first = bar.buildPresetMenu();
    const auto second = bar.buildPresetMenu();
    EXPECT_EQ (first.actions->begin()->first, 10000);
    EXPECT_EQ (second.actions->begin()->first, 10000) << "every opening counts from 10000";
    // Equal sizes show that the first build left nothing behind for the second to pick up.
    EXPECT_EQ (first.actions->size(), second.actions->size());
    EXPECT_TRUE (getUserPresetFolder().isDirectory());
    EXPECT_TRUE (getImportedPresetFolder().isDirectory());

    EXPECT_EQ (host.saveState(), before);
    EXPECT_TRUE (host.notifications().events.empty());

    const auto lines = tavo::test::linesOf (first.menu);
    EXPECT_NE (lineAt (lines, {}, "Factory Library (" + juce::String (host.processor().getNumPrograms()) + ")"), nullptr);
    EXPECT_NE (lineAt (lines, "/Quick Picks", "Bass: Sub Foundation"), nullptr);

    // A program id empties the user preset name and goes to the hook; the wizard ids pass their form.
    bar.loadedUserPresetName = "Bass";
    // Id 6 stands for program index 5, which is what the hook receives.
    bar.handlePresetMenuResult (6, first.actions);
    EXPECT_EQ (chosen, std::vector<int> { 5 });
    EXPECT_TRUE (bar.loadedUserPresetName.isEmpty());
    // The hook in this test merely records the index, so the expected text is read from the
    // processor's current program.
    EXPECT_EQ (bar.presetNameButton.getButtonText(), host.processor().getProgramName (host.processor().getCurrentProgram()));
    // Neither 0, a dismissed menu, nor a negative result may reach the hook; subtracting 1 from
    // them would give indices below 0.
    bar.handlePresetMenuResult (0, first.actions);
    bar.handlePresetMenuResult (-1, first.actions);
    EXPECT_EQ (chosen.size(), 1u);
    // The ids are looked up by label because they depend on how many items were numbered before
    // the wizards.
    const auto standard = lineAt (lines, {}, "Standard Wizard  |  Guided Setup...")->id;
    const auto advanced = lineAt (lines, {}, "Advanced Wizard  |  Full Control...")->id;
    bar.handlePresetMenuResult (standard, first.actions);
    bar.handlePresetMenuResult (advanced, first.actions);
    EXPECT_EQ (wizards, (std::vector<bool> { false, true }));
    // The wizard ids must not be taken for program ids, so the number of chosen programs stays at
    // one.
    EXPECT_EQ (chosen.size(), 1u);
}
