// The user preset trees on disk: typed names, free destinations, the folder copy and its guards,
// the delete path, and the menu a folder makes.
#include "core/PresetFolders.h"
#include "support/MenuTesting.h"
#include "support/TemporaryHome.h"
#include "ui/kelo/presets/UserPresetFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kelo::ui::presets;

namespace
{
// HOME on a fresh folder with the User and Imported roots in place.
struct PresetRoots
{
    // The member home is built before this body runs, so the roots are created and looked up under
    // the temporary HOME. A getter called before that member existed would name the real user's
    // folders.
    PresetRoots()
    {
        ensurePresetFolders();
        user = getUserPresetFolder();
        imported = getImportedPresetFolder();
    }

    // Makes missing parent folders first, so a test can name a nested path such as
    // "Drums/Kicks/K.tavopreset" in one call. An existing file of that name loses its old content,
    // and the file comes back so the call can initialise a variable. Whether the write worked is
    // not reported here.
    static juce::File write (const juce::File& file, const juce::String& text = "<PARAMS/>")
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    // Declared first on purpose: members are built in this order, and both roots are paths inside
    // this folder.
    tavo::test::TemporaryHome home;
    juce::File user, imported;
};

// Lists one level only, hidden entries and links included, so a leftover temporary file would show
// up in an exact comparison. A folder that does not exist gives an empty list.
juce::StringArray childNames (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
        names.add (f.getFileName());
    // false keeps the sort case sensitive, so expected lists follow character codes: "Lead
    // 2.tavopreset" before "Lead.tavopreset" (space before dot), "Pad.tavopreset" before
    // "art.png", and "~" after the letters.
    names.sort (false);
    return names;
}

// Flattens a root's menu into lines that can be compared as text. The caller's counter moves on
// with the ids the menu takes. The action map stays local, so a test that wants to run an action
// builds the menu itself and keeps its own map.
std::vector<tavo::test::MenuLine> rootMenuLines (const juce::File& root, bool userRoot, int& counter,
                                                  std::vector<std::pair<UserPresetAction, juce::File>>* ran = nullptr)
{
    auto map = std::make_shared<MenuActionMap>();
    const auto menu = buildUserPresetRootMenu (userRoot, root, map, counter,
                                               [ran] (UserPresetAction a, const juce::File& f)
                                               {
                                                   if (ran != nullptr)
                                                       ran->emplace_back (a, f);
                                               });
    return tavo::test::linesOf (menu);
}

using tavo::test::textsAt;
} // namespace

// Sends each typed name through both ways a name enters the tree, creating a folder and renaming a
// file, and compares the whole content of the folder afterwards, so a stray or half-made item
// fails as well as a wrong name.
TEST (UserPresetFolders, TypedNamesStayInsideTheirFolderOrAreRefused)
{
    PresetRoots roots;
    const auto folder = roots.user.getChildFile ("Sub");
    folder.createDirectory();

    // A null folderName or fileName means that the operation must refuse: it returns an empty
    // juce::File and changes nothing on disk.
    struct Case { const char* typed; const char* folderName; const char* fileName; };
    // Separators and control characters are dropped before the name is judged: "a/../b" becomes
    // "a..b". A file then swaps what follows its last dot for the preset extension, giving
    // "a..tavopreset". Device names are refused in either case and with any extension, but "COM10"
    // passes, as only one digit makes a device name. A name with nothing left gets the default.
    // The U+0085 literal is split in two because a hex escape would otherwise swallow the "b".
    const Case cases[] {
        { "..", nullptr, nullptr },
        { ".", nullptr, nullptr },
        { " ... ", nullptr, nullptr },
        { "a/../b", "a..b", "a..tavopreset" },
        { "/etc/passwd", "etcpasswd", "etcpasswd.tavopreset" },
        { "C:\\Windows", "CWindows", "CWindows.tavopreset" },
        { "Con.tavopreset", nullptr, nullptr },
        { "lpt3", nullptr, nullptr },
        { "aux .txt", nullptr, nullptr },
        { "COM10", "COM10", "COM10.tavopreset" },
        { "a\nb", "ab", "ab.tavopreset" },
        { "\x01", "New Folder", "User Preset.tavopreset" },
        { "   ", "New Folder", "User Preset.tavopreset" },
        { "Lead.old", "Lead.old", "Lead.tavopreset" },
        { "a\xc2\x85" "b", "ab", "ab.tavopreset" },
        { "~", nullptr, nullptr },
        { "~root", nullptr, nullptr },
        { "Pr\xc3\xa9set", "Pr\xc3\xa9set", "Pr\xc3\xa9set.tavopreset" },
    };

    for (const auto& c : cases)
    {
        const auto typed = juce::String::fromUTF8 (c.typed);
        // Each case starts from an empty folder; otherwise an item from the case before would push
        // the name on to a numbered one.
        folder.deleteRecursively();
        folder.createDirectory();
        const auto made = createUserPresetFolder (folder, typed);
        if (c.folderName == nullptr)
        {
            EXPECT_EQ (made, juce::File()) << c.typed;
            EXPECT_TRUE (childNames (folder).isEmpty()) << c.typed;
        }
        else
        {
            EXPECT_EQ (made, folder.getChildFile (juce::String::fromUTF8 (c.folderName))) << c.typed;
            EXPECT_TRUE (made.isDirectory()) << c.typed;
        }

        // The rename half needs the folder gone too, since the one just created would appear in
        // the list; write() makes it again along with the file.
        folder.deleteRecursively();
        const auto item = PresetRoots::write (folder.getChildFile ("Item.tavopreset"));
        const auto moved = renameUserPresetItem (item, typed);
        if (c.fileName == nullptr)
        {
            EXPECT_EQ (moved, juce::File()) << c.typed;
            // A refused rename must leave the item under its old name, neither moved nor deleted.
            EXPECT_EQ (childNames (folder), juce::StringArray ("Item.tavopreset")) << c.typed;
        }
        else
        {
            const auto fileName = juce::String::fromUTF8 (c.fileName);
            EXPECT_EQ (moved, folder.getChildFile (fileName)) << c.typed;
            EXPECT_EQ (childNames (folder), juce::StringArray (fileName)) << c.typed;
        }
        // Nothing ever lands beside the folder.
        EXPECT_EQ (childNames (roots.user), juce::StringArray ("Sub")) << c.typed;
    }

    // A parent outside the two roots takes nothing.
    const auto outside = roots.home.folder.getChildFile ("Elsewhere");
    // The folder really exists, so the refusal below comes from where it lies and not from a
    // missing parent.
    outside.createDirectory();
    EXPECT_EQ (createUserPresetFolder (outside, "X"), juce::File());
    EXPECT_TRUE (childNames (outside).isEmpty());
    // The counterpart to the refusal: the Imported root itself is accepted as a parent, just as a
    // folder below User was above.
    EXPECT_NE (createUserPresetFolder (roots.imported, "Pack"), juce::File());
}

// An empty juce::File as the result means nothing was renamed. The cases separate three situations
// that look alike: the same name, the same name in another case, and a name that belongs to a
// different item.
TEST (UserPresetFolders, RenameKeepsAnUnchangedNameAndTakesACaseChange)
{
    PresetRoots roots;
    const auto a = PresetRoots::write (roots.user.getChildFile ("A.tavopreset"), "<PARAMS a=\"1\"/>");

    EXPECT_EQ (renameUserPresetItem (a, "A"), juce::File());
    EXPECT_EQ (childNames (roots.user), juce::StringArray ("A.tavopreset"));

    // The new name differs from the item's own only in case, so it must not count as taken and
    // turn into "a 2". The listing after it shows that one file was moved, not copied, and the
    // content shows it is still the same file.
    EXPECT_EQ (renameUserPresetItem (a, "a"), roots.user.getChildFile ("a.tavopreset"));
    EXPECT_EQ (childNames (roots.user), juce::StringArray ("a.tavopreset"));
    EXPECT_EQ (roots.user.getChildFile ("a.tavopreset").loadFileAsString(), "<PARAMS a=\"1\"/>");

    // The name as the dialog showed it does nothing, also with the extension in capitals; a case
    // change of a name beyond ASCII goes through.
    const auto caps = PresetRoots::write (roots.user.getChildFile ("Caps.TAVOPRESET"), "caps");
    EXPECT_EQ (renameUserPresetItem (caps, "Caps"), juce::File());
    EXPECT_TRUE (caps.existsAsFile());
    const auto accented = PresetRoots::write (roots.user.getChildFile (juce::String::fromUTF8 ("\xc3\x89t\xc3\xa9.tavopreset")), "e");
    const auto lower = juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9");
    EXPECT_EQ (renameUserPresetItem (accented, lower), roots.user.getChildFile (lower + ".tavopreset"));
    // This holds only on a file system that tells case apart, as does the pair "B" and "b" below,
    // which must be two files.
    EXPECT_FALSE (accented.exists());
    caps.deleteFile();
    roots.user.getChildFile (lower + ".tavopreset").deleteFile();

    // Another item already holding the typed case is never replaced.
    const auto b = PresetRoots::write (roots.user.getChildFile ("B.tavopreset"), "B");
    PresetRoots::write (roots.user.getChildFile ("b.tavopreset"), "small b");
    // Here the lower-case name belongs to another file, so the rename goes to the next free name,
    // "b 2", rather than counting as a mere case change.
    EXPECT_EQ (renameUserPresetItem (b, "b"), roots.user.getChildFile ("b 2.tavopreset"));
    EXPECT_EQ (roots.user.getChildFile ("b.tavopreset").loadFileAsString(), "small b");

    // Folders too, and a rename to another name takes the next free one.
    const auto drums = roots.user.getChildFile ("Drums");
    drums.createDirectory();
    EXPECT_EQ (renameUserPresetItem (drums, "Drums"), juce::File());
    roots.user.getChildFile ("Kit").createDirectory();
    EXPECT_EQ (renameUserPresetItem (drums, "Kit"), roots.user.getChildFile ("Kit 2"));
}

TEST (UserPresetFolders, FreeNamesOrderAndLabelsFollowTheFolderRules)
{
    PresetRoots roots;
    const auto user = roots.user;

    // Numbered names, then " Copy", then " Copy(n)".
    const auto x = PresetRoots::write (user.getChildFile ("X.tavopreset"));
    EXPECT_EQ (uniquePresetDestination (user.getChildFile ("Y.tavopreset")), user.getChildFile ("Y.tavopreset"));
    EXPECT_EQ (uniquePresetDestination (x), user.getChildFile ("X 2.tavopreset"));
    // Uses up every numbered name from "X 2" to "X 999", which is what brings on the " Copy" form.
    // The upper bound must match the last number uniquePresetDestination tries: one file fewer and
    // the next check would get "X 999".
    for (int n = 2; n <= 999; ++n)
        PresetRoots::write (user.getChildFile ("X " + juce::String (n) + ".tavopreset"));
    EXPECT_EQ (uniquePresetDestination (x), user.getChildFile ("X Copy.tavopreset"));
    PresetRoots::write (user.getChildFile ("X Copy.tavopreset"));
    EXPECT_EQ (uniquePresetDestination (x), user.getChildFile ("X Copy(2).tavopreset"));
    user.deleteRecursively();
    // deleteRecursively removes the root itself as well, so it has to be created again before the
    // next part.
    user.createDirectory();

    // Duplicates and new folders.
    const auto a = PresetRoots::write (user.getChildFile ("A.tavopreset"), "a");
    // A duplicate asks for "A Copy" from the start and numbers that name when it is taken. That is
    // why the second one is "A Copy 2", unlike the "X Copy(2)" above, which appears only after the
    // plain numbers have run out.
    EXPECT_EQ (duplicateUserPresetItem (a), user.getChildFile ("A Copy.tavopreset"));
    EXPECT_EQ (duplicateUserPresetItem (a), user.getChildFile ("A Copy 2.tavopreset"));
    EXPECT_EQ (user.getChildFile ("A Copy 2.tavopreset").loadFileAsString(), "a");
    PresetRoots::write (user.getChildFile ("Drums/Kicks/K.tavopreset"), "k");
    EXPECT_EQ (duplicateUserPresetItem (user.getChildFile ("Drums")), user.getChildFile ("Drums Copy"));
    EXPECT_EQ (user.getChildFile ("Drums Copy/Kicks/K.tavopreset").loadFileAsString(), "k");
    EXPECT_EQ (createUserPresetFolder (user, ""), user.getChildFile ("New Folder"));
    EXPECT_EQ (createUserPresetFolder (user, ""), user.getChildFile ("New Folder 2"));
    // Typing the default name is treated like leaving the name empty: both take the next free
    // number.
    EXPECT_EQ (createUserPresetFolder (user, "New Folder"), user.getChildFile ("New Folder 3"));

    // Export of the root beside a folder of that name.
    const auto location = roots.home.folder.getChildFile ("Export");
    // Occupies the name the export would use, so the exported root has to become "User 2" instead
    // of merging into a folder already there.
    location.getChildFile ("User").createDirectory();
    EXPECT_EQ (exportUserPresetFolderTo (user, location), location.getChildFile ("User 2"));
    EXPECT_EQ (location.getChildFile ("User 2/A.tavopreset").loadFileAsString(), "a");

    // Menu order and labels.
    const auto sorted = roots.imported;
    PresetRoots::write (sorted.getChildFile ("Bass 2.tavopreset"));
    PresetRoots::write (sorted.getChildFile ("Bass 10.tavopreset"));
    PresetRoots::write (sorted.getChildFile ("_Under.tavopreset"));
    PresetRoots::write (sorted.getChildFile ("Caps.TAVOPRESET"));
    PresetRoots::write (sorted.getChildFile ("Notes.txt"));
    PresetRoots::write (sorted.getChildFile ("Sampler.tavopreset"), "<TAVO_PRESET savedByProduct=\"sampler\"><x/></TAVO_PRESET>");
    PresetRoots::write (sorted.getChildFile ("Other.tavopreset"), "<TAVO_PRESET savedByProduct=\"synth\"/>");
    PresetRoots::write (sorted.getChildFile ("Broken.tavopreset"), "this is no xml");
    sorted.getChildFile ("zFolder").createDirectory();

    int counter = 10000;
    // Folders come before files, and files sort by their own name, not by the label: "Broken" has
    // no prefix yet stands between two "[FX]" lines. Digits compare as characters, so "Bass 10"
    // precedes "Bass 2". "Notes.txt" does not appear, and any product other than "sampler" is
    // labelled "[FX]".
    const auto lines = rootMenuLines (sorted, false, counter);
    EXPECT_EQ (textsAt (lines, {}).joinIntoString ("|"),
               "Import Pack Here...|New Folder...|Export Imported Packs...|---|zFolder|[FX] Bass 10|[FX] Bass 2|Broken|[FX] Caps|"
               "[FX] Other|[SAMPLER] Sampler|[FX] _Under");
    // A submenu is looked up by its text as shown, label included. A preset gets its five actions,
    // while a folder gets its own items and a closing separator even when, like zFolder, it is
    // empty.
    EXPECT_EQ (textsAt (lines, "/[FX] Bass 10"), juce::StringArray ({ "Load", "Rename...", "Duplicate", "Export...", "Delete..." }));
    EXPECT_EQ (textsAt (lines, "/zFolder"),
               juce::StringArray ({ "Save Current Here...", "New Subfolder...", "Import Here...", "Export Folder...", "---",
                                    "Rename Folder...", "Duplicate Folder", "Delete Folder...", "---" }));
}

TEST (UserPresetFolders, AnEmptyRootShowsItsItemsAndAPlaceholderAndIdsComeFromTheCounter)
{
    PresetRoots roots;
    int counter = 10000;
    std::vector<std::pair<UserPresetAction, juce::File>> ran;
    auto map = std::make_shared<MenuActionMap>();
    // Built directly and not through rootMenuLines, because this test needs the map to run an
    // action.
    const auto menu = buildUserPresetRootMenu (true, roots.user, map, counter,
                                               [&ran] (UserPresetAction a, const juce::File& f) { ran.emplace_back (a, f); });
    const auto lines = tavo::test::linesOf (menu);
    EXPECT_EQ (textsAt (lines, {}), juce::StringArray ({ "Save Current Preset...", "New Folder...", "Import Preset / Bank...",
                                                         "Export All User Presets...", "---", "No presets yet" }));
    EXPECT_FALSE (lines.back().enabled);
    // The four items take ids 10000 to 10003 and the placeholder 10004, which leaves the counter
    // at 10005. Separators take none, so whatever is built next with the same counter cannot
    // clash.
    EXPECT_EQ (lines.back().id, 10004);
    EXPECT_EQ (counter, 10005);
    EXPECT_EQ (map->size(), 4u) << "the placeholder has no action";

    // 10001 is the second item, "New Folder...". Running its entry must report the action together
    // with the folder the menu was built for.
    map->at (10001)();
    ASSERT_EQ (ran.size(), 1u);
    EXPECT_EQ (ran[0].first, UserPresetAction::newFolder);
    EXPECT_EQ (ran[0].second, roots.user);
}

TEST (UserPresetFolders, ImportCopiesPresetsAndWholeFoldersUnderFreeNames)
{
    PresetRoots roots;
    const auto outside = roots.home.folder.getChildFile ("Downloads");
    const auto lead = PresetRoots::write (outside.getChildFile ("Lead.tavopreset"), "new lead");
    const auto text = PresetRoots::write (outside.getChildFile ("Readme.txt"));
    PresetRoots::write (outside.getChildFile ("Bank/Pad.tavopreset"));
    PresetRoots::write (outside.getChildFile ("Bank/art.png"));
    PresetRoots::write (roots.user.getChildFile ("Lead.tavopreset"), "old lead");

    // The text file is passed over because it was picked on its own, whereas "art.png" comes along
    // inside Bank, since a folder is copied with everything in it. "Lead" is already taken, so the
    // import is numbered and the old file keeps its content.
    importUserPresetItems (roots.user, { lead, text, outside.getChildFile ("Bank") });

    EXPECT_EQ (childNames (roots.user), juce::StringArray ({ "Bank", "Lead 2.tavopreset", "Lead.tavopreset" }));
    EXPECT_EQ (roots.user.getChildFile ("Lead.tavopreset").loadFileAsString(), "old lead");
    EXPECT_EQ (roots.user.getChildFile ("Lead 2.tavopreset").loadFileAsString(), "new lead");
    EXPECT_EQ (childNames (roots.user.getChildFile ("Bank")), juce::StringArray ({ "Pad.tavopreset", "art.png" }));
}

TEST (UserPresetFolders, WalksNeitherFollowFolderLinksNorCopyAFolderIntoItself)
{
    PresetRoots roots;
    const auto loop = roots.user.getChildFile ("Loop");
    PresetRoots::write (loop.getChildFile ("P.tavopreset"));
    // Makes Loop/back point at the User root, its own ancestor. A walk that followed it would go
    // through Loop/back/Loop/back without end.
    ASSERT_TRUE (roots.user.createSymbolicLink (loop.getChildFile ("back"), true));

    int counter = 10000;
    const auto lines = rootMenuLines (roots.user, true, counter);
    // The link does not show as a subfolder: after the folder's own items comes only its preset.
    EXPECT_EQ (textsAt (lines, "/Loop").joinIntoString ("|"),
               "Save Current Here...|New Subfolder...|Import Here...|Export Folder...|---|Rename Folder...|Duplicate Folder|"
               "Delete Folder...|---|[FX] P");

    const auto copy = roots.home.folder.getChildFile ("Copy");
    EXPECT_TRUE (copyPresetFolder (loop, copy));
    // The copy leaves the link out and still counts as a success.
    EXPECT_EQ (childNames (copy), juce::StringArray ("P.tavopreset"));

    // Importing User into its own subfolder is refused instead of recursing.
    const auto sub = roots.user.getChildFile ("Sub");
    sub.createDirectory();
    importUserPresetItems (sub, { roots.user });
    EXPECT_TRUE (childNames (sub).isEmpty());
    // Source and target being the same folder is refused too.
    EXPECT_FALSE (copyPresetFolder (roots.user, roots.user));

    // A tree deeper than the limit stops the copy.
    auto deep = roots.home.folder.getChildFile ("Deep");
    // Builds maximumFolderDepth + 2 nested folders below Deep, with a preset in the innermost: a
    // limit of 3 would give L0 to L4. Tied to the constant, the tree stays too deep when the limit
    // changes.
    for (int level = 0; level <= maximumFolderDepth + 1; ++level)
        deep = deep.getChildFile ("L" + juce::String (level));
    PresetRoots::write (deep.getChildFile ("P.tavopreset"));
    EXPECT_FALSE (copyPresetFolder (roots.home.folder.getChildFile ("Deep"), roots.home.folder.getChildFile ("DeepCopy")));
}

TEST (UserPresetFolders, ARefusingTrashLeavesTheItemForASecondQuestion)
{
    PresetRoots roots;
    const auto item = PresetRoots::write (roots.user.getChildFile ("Keep.tavopreset"));
    auto calls = 0;
    // Stands in for a system trash that will not take the item. It touches nothing, and its
    // counter shows that it is asked once and not tried again.
    const TrashFunction refusing = [&calls] (const juce::File&) { ++calls; return false; };

    // trashRefused is kept apart from nothingThere so that a caller can offer to delete for good;
    // neither outcome removes anything by itself.
    EXPECT_EQ (moveUserPresetItemToTrash (item, refusing), TrashOutcome::trashRefused);
    EXPECT_EQ (calls, 1);
    EXPECT_TRUE (item.existsAsFile());

    // Deletes the file in place of a real trash, so the item is truly gone and the call after it
    // finds nothing there.
    const TrashFunction accepting = [] (const juce::File& f) { return f.deleteFile(); };
    EXPECT_EQ (moveUserPresetItemToTrash (item, accepting), TrashOutcome::movedToTrash);
    EXPECT_EQ (moveUserPresetItemToTrash (item, refusing), TrashOutcome::nothingThere);

    const auto folder = roots.user.getChildFile ("Gone");
    PresetRoots::write (folder.getChildFile ("x.tavopreset"));
    EXPECT_TRUE (deleteUserPresetItemForGood (folder));
    EXPECT_FALSE (folder.exists());
    // The home folder contains both roots, so it lies outside them and must be refused; otherwise
    // the whole test tree would be deleted.
    EXPECT_FALSE (deleteUserPresetItemForGood (roots.home.folder)) << "nothing outside the roots";
}

// A source whose reading ends before its stated size (a file of /proc states 0 bytes and holds
// more) fails the copy once the old way would have deleted the target.
TEST (UserPresetFolders, AFailedCopyLeavesTheOldFileByteForByte)
{
    PresetRoots roots;
    const juce::File unreadable ("/proc/self/status");
    // Stops the test where /proc is not mounted, since the checks below depend on how such a file
    // reads.
    ASSERT_TRUE (unreadable.existsAsFile());
    const auto destination = PresetRoots::write (roots.home.folder.getChildFile ("Out/Lead.tavopreset"), "old bytes\r\n");

    EXPECT_FALSE (exportUserPresetFileTo (unreadable, destination));
    EXPECT_EQ (destination.loadFileAsString(), "old bytes\r\n");
    EXPECT_EQ (childNames (destination.getParentDirectory()), juce::StringArray ("Lead.tavopreset")) << "no temporary left behind";
    // A source that does not exist is the second way to fail, and it too must leave the target as
    // it was.
    EXPECT_FALSE (exportUserPresetFileTo (roots.user.getChildFile ("Vanished.tavopreset"), destination));
    EXPECT_EQ (destination.loadFileAsString(), "old bytes\r\n");

    // The folder copy writes each file the same way.
    const auto source = roots.user.getChildFile ("Pack");
    source.createDirectory();
    // The link puts an entry with the same unreadable content into the folder. The target folder
    // already holds a "Lead.tavopreset", so the folder copy meets the old file just as the single
    // export did.
    ASSERT_TRUE (unreadable.createSymbolicLink (source.getChildFile ("Lead.tavopreset"), true));
    EXPECT_FALSE (copyPresetFolder (source, destination.getParentDirectory()));
    EXPECT_EQ (destination.loadFileAsString(), "old bytes\r\n");
    EXPECT_EQ (childNames (destination.getParentDirectory()), juce::StringArray ("Lead.tavopreset"));

    const auto good = PresetRoots::write (roots.user.getChildFile ("Lead.tavopreset"), "new bytes");
    // The same target is replaced once the source can be read, so the failures above came from the
    // source. An export writes over the chosen file, whereas an import looks for a free name.
    EXPECT_TRUE (exportUserPresetFileTo (good, destination));
    EXPECT_EQ (destination.loadFileAsString(), "new bytes");
    // A foreign extension is replaced, a missing one added, and the preset extension in capitals
    // left as it stands.
    EXPECT_EQ (withPresetExtension (juce::File ("/x/Lead.old")).getFileName(), "Lead.tavopreset");
    EXPECT_EQ (withPresetExtension (juce::File ("/x/Lead")).getFileName(), "Lead.tavopreset");
    EXPECT_EQ (withPresetExtension (juce::File ("/x/Lead.TAVOPRESET")).getFileName(), "Lead.TAVOPRESET");
}

TEST (UserPresetFolders, LabelsReadOnlyTheRootTagFromTheFilesHead)
{
    PresetRoots roots;
    struct Case { const char* text; const char* prefix; };
    // The first text holds a ">" inside a comment and another inside a quoted value, neither of
    // which may end the tag, and its broken body must not matter. Single quotes work like double
    // ones, while the product name is compared with case, so "Sampler" gives "[FX]". Without a
    // complete root tag there is no label at all.
    const Case cases[] {
        { "<?xml version=\"1.0\"?>\r\n<!-- a > b --><TAVO_PRESET note=\"x > y\" savedByProduct=\"sampler\">broken <<<", "[SAMPLER] " },
        { "<TAVO_PRESET savedByProduct='sampler'/>", "[SAMPLER] " },
        { "<TAVO_PRESET savedByProduct=\"Sampler\"/>", "[FX] " },
        { "<PARAMS><PARAM id=\"cutoff\" value=\"0.5\"/></PARAMS>", "[FX] " },
        { "no markup at all", "" },
        { "<unterminated", "" },
    };
    for (const auto& c : cases)
    {
        // Every case overwrites the same file, so the label has to come from what is on disk now
        // and not from an earlier answer for that path.
        const auto file = PresetRoots::write (roots.user.getChildFile ("L.tavopreset"), c.text);
        EXPECT_EQ (presetFileLabelPrefix (file), c.prefix) << c.text;
    }

    // A root tag beyond the first 64 KB is not looked for.
    const auto late = PresetRoots::write (roots.user.getChildFile ("Late.tavopreset"),
                                          juce::String::repeatedString (" ", 70000) + "<TAVO_PRESET/>");
    EXPECT_EQ (presetFileLabelPrefix (late), "");

    // An older file holds the whole state's properties in its root tag; labelling a folder of
    // them stays quick.
    juce::String numbers;
    // 1025 numbers of ten characters make 10250 per attribute. Three attributes give over 30000,
    // long enough to expose a slow scan but still inside the first 64 KB, so the end of the tag is
    // found.
    for (int i = 0; i < 1025; ++i)
        numbers << "0.1234567,";
    const auto bigTag = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<PARAMS customLfoShape=\"" + numbers + "\" movementShapeV1=\""
                        + numbers + "\" extra=\"" + numbers + "\">\r\n  <PARAM id=\"cutoff\" value=\"200.0\"/>\r\n</PARAMS>\r\n";
    ASSERT_GT (bigTag.length(), 30000);
    for (int i = 0; i < 20; ++i)
        PresetRoots::write (roots.imported.getChildFile ("Old " + juce::String (i) + ".tavopreset"), bigTag);
    // Taken after the files are written, so only the labelling is timed. Five seconds for twenty
    // files allows 250 ms each, loose enough for a slow machine.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (presetFileLabelPrefix (roots.imported.getChildFile ("Old " + juce::String (i) + ".tavopreset")), "[FX] ");
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 5000.0);
}

// Names read from disk are joined as they are: a folder or file whose name starts with "~" never
// reaches the home folder.
TEST (UserPresetFolders, CopiesNeverTakeATildeNameForTheHomeFolder)
{
    PresetRoots roots;
    const auto pack = roots.home.folder.getChildFile ("Downloads/Pack");
    // getChildFile treats a name starting with "~" as an absolute path and expands it to the home
    // folder, so the test joins such paths as plain text. The same detour is needed wherever a "~"
    // item is looked up below.
    const auto tildeFolder = juce::File::createFileWithoutCheckingPath (pack.getFullPathName() + "/~");
    tildeFolder.createDirectory();
    juce::File::createFileWithoutCheckingPath (tildeFolder.getFullPathName() + "/x.tavopreset").replaceWithText ("x");
    juce::File::createFileWithoutCheckingPath (pack.getFullPathName() + "/~y.tavopreset").replaceWithText ("y");
    PresetRoots::write (pack.getChildFile ("Plain.tavopreset"), "plain");
    const auto location = roots.home.folder.getChildFile ("Export");
    location.createDirectory();
    // Taken after Downloads and Export exist, so any difference later comes from the four
    // operations that follow: import, folder copy, duplicate and export.
    const auto homeBefore = childNames (roots.home.folder);

    importUserPresetItems (roots.user, { pack });
    EXPECT_TRUE (copyPresetFolder (pack, roots.imported.getChildFile ("Copied")));
    duplicateUserPresetItem (roots.user.getChildFile ("Pack"));
    // Here the exported folder is itself named "~", so the target path is built from that name.
    EXPECT_NE (exportUserPresetFolderTo (tildeFolder, location), juce::File());

    EXPECT_EQ (childNames (roots.home.folder), homeBefore) << "nothing lands in the home folder";
    // The "~" folder arrives with its content, but "~y.tavopreset" is not expected in the copy,
    // nor in the duplicate made from it.
    EXPECT_EQ (childNames (roots.user.getChildFile ("Pack")), juce::StringArray ({ "Plain.tavopreset", "~" }));
    EXPECT_TRUE (juce::File::createFileWithoutCheckingPath (roots.user.getChildFile ("Pack").getFullPathName() + "/~/x.tavopreset")
                     .existsAsFile());
    EXPECT_EQ (childNames (roots.user.getChildFile ("Pack Copy")), juce::StringArray ({ "Plain.tavopreset", "~" }));
    EXPECT_EQ (childNames (location), juce::StringArray ("~"));
    EXPECT_EQ (childNames (juce::File::createFileWithoutCheckingPath (location.getFullPathName() + "/~")),
               juce::StringArray ("x.tavopreset"));
    // A single export whose target file name starts with "~" is refused outright, even though its
    // folder exists and its source is readable.
    EXPECT_FALSE (exportUserPresetFileTo (pack.getChildFile ("Plain.tavopreset"),
                                          juce::File::createFileWithoutCheckingPath (location.getFullPathName() + "/~z.tavopreset")));
}
