/*
 * Manages presets and their folders on disk and builds the popup menus that offer those
 * operations. Creating, renaming, duplicating and importing pick a free name with
 * uniquePresetDestination and then check, on resolved paths, that it lies directly in the intended
 * folder below one of the two preset roots. Exports may go anywhere and so skip that check. Menu
 * building walks the folders recursively; each enabled row takes an id from a counter shared by
 * the whole menu and stores its action in a map under that id. Picking a row later runs that
 * action through the runner the caller supplied.
 */
#include "ui/kelo/presets/UserPresetFolders.h"

#include "core/PresetFolders.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace kelo::ui::presets
{
namespace
{
constexpr int numberedTries = 999;
// The menu opens each preset file it lists, so only the first 64 KiB is read for the label. If the
// opening tag does not end within that part, the file gets no label.
constexpr juce::int64 labelReadLimit = 64 * 1024;

// The characters juce::File::createLegalFileName removes.
constexpr const char* forbiddenNameCharacters = "\"#@,;:<>*^|?\\/";

constexpr const char* deviceNames[] { "CON", "PRN", "AUX", "NUL" };
constexpr const char* numberedDeviceNames[] { "COM", "LPT" };

bool isDeviceName (const juce::String& name)
{
    // Windows reserves these names with an extension as well, so the comparison stops at the first
    // dot: "con.txt" is refused as "con". COM1 to COM9 and LPT1 to LPT9 match, while "COM0" and
    // "COM10" pass.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    for (const auto* device : deviceNames)
        if (stem.equalsIgnoreCase (device))
            return true;
    for (const auto* device : numberedDeviceNames)
        if (stem.length() == 4 && stem.startsWithIgnoreCase (device) && stem[3] >= '1' && stem[3] <= '9')
            return true;
    return false;
}

// Catches "." and "..", which mean the folder itself and its parent, and other runs of dots and
// blanks such as ". .".
bool isOnlyDotsAndBlanks (const juce::String& name)
{
    return name.isNotEmpty() && name.containsOnly (". ");
}

// From the UTF-8 text, so no code page decodes a name on the way.
std::filesystem::path pathOf (const juce::File& file)
{
    return std::filesystem::path (reinterpret_cast<const char8_t*> (file.getFullPathName().toRawUTF8()));
}

// Links in the part of the path that exists are followed, and the rest is only tidied as text, so
// a destination that has not been created yet can be compared too. If the file system reports an
// error, the whole path is tidied as text.
std::filesystem::path resolvedPath (const juce::File& file)
{
    std::error_code error;
    auto path = std::filesystem::weakly_canonical (pathOf (file), error);
    return error ? pathOf (file).lexically_normal() : path;
}

// A name read from disk joined to its folder as it is: juce::File::getChildFile would take a
// leading "~" as a home folder.
juce::File childOf (const juce::File& folder, const juce::String& name)
{
    return juce::File::createFileWithoutCheckingPath (folder.getFullPathName() + juce::File::getSeparatorString() + name);
}

// Compares whole path components, not characters: "/a/b/c" is inside "/a/b", but "/a/bc" is not.
// Equal paths count as inside. Both arguments should come from resolvedPath, as links and ".." are
// not handled here.
bool isSameOrInside (const std::filesystem::path& inner, const std::filesystem::path& outer)
{
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i)
    {
        // A path such as "/a/b/" ends in an empty component, which inner need not have.
        if (o->empty() && std::next (o) == outer.end())
            break;   // a trailing separator
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

bool isFolderLink (const juce::File& file)
{
    return file.isSymbolicLink() && file.isDirectory();
}

// Copies one level and calls itself for the subfolders, with depth 0 at the top. The first failure
// ends the whole walk with false, and what was copied before it stays on disk.
bool copyPresetFolderBelow (const juce::File& source, const juce::File& destination, int depth)
{
    if (source.getFullPathName().isEmpty() || ! source.isDirectory())
        return false;
    // Going deeper than the limit fails the copy, whereas addFolderBelow simply leaves deeper
    // folders out of the menu.
    if (depth > maximumFolderDepth)
        return false;
    if (! destination.createDirectory() || ! destination.isDirectory())
        return false;

    // Files of any kind are copied, not only presets, so a folder keeps whatever else lies in it.
    for (const auto& child : source.findChildFiles (juce::File::findFilesAndDirectories, false, "*",
                                                    juce::File::FollowSymlinks::no))
    {
        const auto target = childOf (destination, child.getFileName());
        if (child.isDirectory())
        {
            // A folder link may lead back up the tree; it is left out of the copy.
            if (isFolderLink (child))
                continue;
            if (! copyPresetFolderBelow (child, target, depth + 1))
                return false;
        }
        else if (! canBeWrittenSafely (target))
        {
            // A file whose name canBeWrittenSafely refuses is left out, and the copy still counts
            // as successful.
            continue;
        }
        else if (! replaceFileWithCopy (target, child))
        {
            return false;
        }
    }
    return true;
}

// Upper-cased code points, one by one: "Bass 10" before "Bass 2", "_" after the letters.
bool comesBefore (const juce::File& a, const juce::File& b)
{
    const auto nameA = a.getFileName();
    const auto nameB = b.getFileName();
    auto x = nameA.getCharPointer();
    auto y = nameB.getCharPointer();
    for (;;)
    {
        const auto cx = juce::CharacterFunctions::toUpperCase (x.getAndAdvance());
        const auto cy = juce::CharacterFunctions::toUpperCase (y.getAndAdvance());
        if (cx != cy)
            return cx < cy;
        // Both names ended together, so they differ at most in letter case and neither comes
        // first. If one name ends earlier, its 0 is the smaller value above, which puts "Bass"
        // before "Bass 2".
        if (cx == 0)
            return false;
    }
}

juce::Array<juce::File> sortedChildren (const juce::File& folder, int kind)
{
    auto found = folder.findChildFiles (kind, false, "*", juce::File::FollowSymlinks::yes);
    // A stable sort keeps names that comesBefore holds equal, such as "bass" and "Bass", in the
    // order in which they were found.
    std::stable_sort (found.begin(), found.end(), comesBefore);
    return found;
}

// The opening tag of the first element in text, or nothing; one pass over the text.
juce::String openingTagOf (const juce::String& text)
{
    // p is taken by value, so testing a prefix does not move the caller's position.
    const auto startsWith = [] (juce::CharPointer_UTF8 p, const char* prefix)
    {
        for (; *prefix != 0; ++prefix)
            if (p.getAndAdvance() != (juce::juce_wchar) *prefix)
                return false;
        return true;
    };
    // Moves p past the next occurrence of end; false when there is none.
    const auto skipPast = [] (juce::CharPointer_UTF8& p, const char* end)
    {
        const auto length = (int) std::strlen (end);
        for (; ! p.isEmpty(); ++p)
        {
            // Each attempt matches from a copy and p moves on by one character after a miss. That
            // way "-->" is still found inside "--->", where the attempt at the first dash fails.
            auto q = p;
            auto matched = 0;
            while (matched < length && q.getAndAdvance() == (juce::juce_wchar) end[matched])
                ++matched;
            if (matched == length)
            {
                p = q;
                return true;
            }
        }
        return false;
    };

    auto p = text.getCharPointer();
    for (;;)
    {
        while (! p.isEmpty() && *p != '<')
            ++p;
        if (p.isEmpty())
            return {};

        if (startsWith (p, "<?"))
        {
            if (! skipPast (p, "?>"))
                return {};
            continue;
        }
        // This has to be tested before "<!", which would match a comment as well and then stop at
        // the first ">" within it, as in "<!-- a > b -->".
        if (startsWith (p, "<!--"))
        {
            if (! skipPast (p, "-->"))
                return {};
            continue;
        }
        if (startsWith (p, "<!"))
        {
            if (! skipPast (p, ">"))
                return {};
            continue;
        }

        const auto tagStart = p;
        juce::juce_wchar quote = 0;
        for (++p; ! p.isEmpty(); ++p)
        {
            const auto c = *p;
            // A ">" inside a quoted attribute value does not end the tag, so <A note="a>b"> comes
            // back whole. A quote is closed only by the same character that opened it.
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                return juce::String (tagStart, p + 1);
            }
        }
        // The text ended inside the tag, as it can when only the head of a file was read.
        return {};
    }
}

void addSeparator (juce::PopupMenu& menu) { menu.addSeparator(); }

struct FolderActionRow
{
    const char* text;
    UserPresetAction action;
    bool separatorAfter;
};

constexpr FolderActionRow folderActions[] {
    { "Save Current Here...", UserPresetAction::saveHere, false },
    { "New Subfolder...", UserPresetAction::newFolder, false },
    { "Import Here...", UserPresetAction::importHere, false },
    { "Export Folder...", UserPresetAction::exportFolder, true },
    { "Rename Folder...", UserPresetAction::renameItem, false },
    { "Duplicate Folder", UserPresetAction::duplicateItem, false },
    { "Delete Folder...", UserPresetAction::deleteItem, true },
};

constexpr FolderActionRow fileActions[] {
    { "Load", UserPresetAction::load, false },
    { "Rename...", UserPresetAction::renameItem, false },
    { "Duplicate", UserPresetAction::duplicateItem, false },
    { "Export...", UserPresetAction::exportFile, false },
    { "Delete...", UserPresetAction::deleteItem, false },
};

// Neither this table nor the next offers rename, duplicate or delete, since their rows act on a
// root folder itself.
constexpr FolderActionRow userRootActions[] {
    { "Save Current Preset...", UserPresetAction::saveHere, false },
    { "New Folder...", UserPresetAction::newFolder, false },
    { "Import Preset / Bank...", UserPresetAction::importHere, false },
    { "Export All User Presets...", UserPresetAction::exportFolder, false },
};

constexpr FolderActionRow importedRootActions[] {
    { "Import Pack Here...", UserPresetAction::importHere, false },
    { "New Folder...", UserPresetAction::newFolder, false },
    { "Export Imported Packs...", UserPresetAction::exportFolder, false },
};

template <size_t n>
void addActionRows (juce::PopupMenu& menu, const FolderActionRow (&rows)[n], const juce::File& item, MenuActionMap& map,
                    int& counter, const UserPresetActionRunner& run)
{
    for (const auto& row : rows)
    {
        // Each row's action owns copies of the runner, the action and the item, because it is run
        // after this function has returned and its references are gone.
        addMenuAction (counter, map, menu, row.text, [run, action = row.action, item] { if (run) run (action, item); });
        if (row.separatorAfter)
            addSeparator (menu);
    }
}

// buildUserPresetRootMenu gives the two roots their own rows, so addFolderBelow uses this test to
// leave the general folder rows off them.
bool isRootFolder (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    return path == getUserPresetFolder().getFullPathName() || path == getImportedPresetFolder().getFullPathName();
}

// Fills the menu with the folder's own rows, then its subfolders, then its presets. The map and
// the counter are passed down through the recursion, so ids stay distinct across all submenus.
void addFolderBelow (juce::PopupMenu& menu, const juce::File& folder, const MenuActionMapPtr& map, int& counter,
                     const UserPresetActionRunner& run, int depth)
{
    auto added = false;
    if (! isRootFolder (folder))
    {
        addActionRows (menu, folderActions, folder, *map, counter, run);
        added = true;
    }

    for (const auto& sub : sortedChildren (folder, juce::File::findDirectories))
    {
        // Folder links may lead back to an ancestor; the tree stops at a fixed depth besides.
        if (isFolderLink (sub) || depth >= maximumFolderDepth)
            continue;
        juce::PopupMenu subMenu;
        // The submenu is filled before it is added, because addSubMenu takes it by value and later
        // rows would not show up in it.
        addFolderBelow (subMenu, sub, map, counter, run, depth + 1);
        menu.addSubMenu (sub.getFileName(), subMenu);
        added = true;
    }

    for (const auto& file : sortedChildren (folder, juce::File::findFiles))
    {
        if (! isPresetFile (file))
            continue;
        juce::PopupMenu fileMenu;
        addActionRows (fileMenu, fileActions, file, *map, counter, run);
        menu.addSubMenu (presetFileLabelPrefix (file) + file.getFileNameWithoutExtension(), fileMenu);
        added = true;
    }

    // Only a root folder can get here with nothing added, as other folders have their action rows.
    // The disabled row uses up an id but has no entry in the map.
    if (! added)
        menu.addItem (counter++, "No presets yet", false);
}
} // namespace

//==============================================================================
juce::String cleanPresetItemName (const juce::String& typed, const juce::String& fallback)
{
    auto name = typed.trim();
    juce::String kept;
    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        // Control characters and forbidden ones are dropped, not replaced: "My:Lead/1" becomes
        // "MyLead1".
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || juce::CharPointer_ASCII (forbiddenNameCharacters).indexOf (c) >= 0)
            continue;
        kept << juce::String::charToString (c);
    }
    // The 128-character cut of juce::File::createLegalFileName (what it removes is gone already).
    name = juce::File::createLegalFileName (kept);

    if (name.isEmpty())
        name = fallback;
    // This check comes after the cleaning because dropping characters can produce a reserved name:
    // "C*ON" turns into "CON". An empty result means the name is refused, and callers then change
    // nothing.
    if (isOnlyDotsAndBlanks (name) || isDeviceName (name))
        return {};
    return name;
}

// Returns the wanted path itself if it is free, otherwise the first free numbered one: "Bass"
// leads to "Bass 2", then "Bass 3". Nothing is created here; that is left to the caller.
juce::File uniquePresetDestination (const juce::File& wanted)
{
    if (wanted.getFullPathName().isEmpty() || ! wanted.exists())
        return wanted;

    const auto parent = wanted.getParentDirectory();
    const auto isFolder = wanted.isDirectory();
    // A dot in a folder name is not an extension, so a taken folder "v1.2" becomes "v1.2 2", while
    // a file gets its number before the extension.
    const auto base = isFolder ? wanted.getFileName() : wanted.getFileNameWithoutExtension();
    const auto extension = isFolder ? juce::String() : wanted.getFileExtension();

    for (int n = 2; n <= numberedTries; ++n)
    {
        const auto candidate = childOf (parent, base + " " + juce::String (n) + extension);
        if (! candidate.exists())
            return candidate;
    }

    // Reached when the numbers 2 to 999 are all taken. The names go on with " Copy", " Copy(2)"
    // and so on, with no upper limit.
    auto candidate = childOf (parent, base + " Copy" + extension);
    for (int n = 2; candidate.exists(); ++n)
        candidate = childOf (parent, base + " Copy(" + juce::String (n) + ")" + extension);
    return candidate;
}

bool copyPresetFolder (const juce::File& source, const juce::File& destination)
{
    if (source.getFullPathName().isEmpty() || ! source.isDirectory())
        return false;
    // A destination inside the source would be listed and copied into itself again and again.
    if (isSameOrInside (resolvedPath (destination), resolvedPath (source)))
        return false;
    return copyPresetFolderBelow (source, destination, 0);
}

// Goes by the extension alone, in any letter case; the content is not looked at.
bool isPresetFile (const juce::File& file)
{
    return file.existsAsFile() && file.getFileName().endsWithIgnoreCase (presetFileExtension);
}

juce::File withPresetExtension (const juce::File& file)
{
    if (file.getFileName().endsWithIgnoreCase (presetFileExtension))
        return file;
    // Another extension is replaced, so "Bass.wav" becomes "Bass" plus the preset extension.
    // Applying the rule twice gives the same file as applying it once.
    return childOf (file.getParentDirectory(), file.getFileNameWithoutExtension() + presetFileExtension);
}

// Refuses a leading "~", which juce::File can read as a home folder when it parses a path. The
// callers ask this before they hand a target to replaceFileWithCopy or writePresetFile.
bool canBeWrittenSafely (const juce::File& target)
{
    return ! target.getFileName().startsWithChar ('~');
}

// The roots themselves count as inside. Because links are resolved first, a link below a root that
// points elsewhere is judged by where it leads.
bool isInsidePresetRoots (const juce::File& folder)
{
    const auto path = resolvedPath (folder);
    return isSameOrInside (path, resolvedPath (getUserPresetFolder()))
           || isSameOrInside (path, resolvedPath (getImportedPresetFolder()));
}

bool isTargetInFolder (const juce::File& target, const juce::File& intendedParent)
{
    if (target.getFullPathName().isEmpty() || ! isInsidePresetRoots (intendedParent))
        return false;
    // The target must be a direct child of the folder, not merely somewhere below it.
    return resolvedPath (target).parent_path() == resolvedPath (intendedParent);
}

//==============================================================================
juce::File createUserPresetFolder (const juce::File& parent, const juce::String& typedName)
{
    const auto name = cleanPresetItemName (typedName, "New Folder");
    if (name.isEmpty())
        return {};

    // getChildFile may take a typed name with a leading "~" as a home folder; isTargetInFolder
    // then finds the wrong parent and nothing is created.
    const auto target = uniquePresetDestination (parent.getChildFile (name));
    if (! isTargetInFolder (target, parent) || ! target.createDirectory())
        return {};
    return target;
}

juce::File renameUserPresetItem (const juce::File& item, const juce::String& typedName)
{
    const auto isFile = item.existsAsFile();
    const auto name = cleanPresetItemName (typedName, isFile ? "User Preset" : "Folder");
    // The name the dialog showed, confirmed as it was, does nothing.
    if (name.isEmpty() || ! item.exists() || name == (isFile ? item.getFileNameWithoutExtension() : item.getFileName()))
        return {};

    const auto parent = item.getParentDirectory();
    auto target = parent.getChildFile (name);
    // The typed name carries no preset extension as a rule, so it is put back for files before the
    // target is compared or checked.
    if (isFile)
        target = withPresetExtension (target);
    // Catches a name typed together with its extension: it differs from the shown name but leads
    // to the same path.
    if (target.getFullPathName() == item.getFullPathName())
        return {};

    // A change of letter case alone, on a file system that ignores case, is a rename in place:
    // moving would first delete the target, which is the item itself.
    std::error_code error;
    const auto sameItem = target.exists() && std::filesystem::equivalent (pathOf (target), pathOf (item), error);
    // A target that is a different existing item is not overwritten: renaming "Bass" to "Lead"
    // when "Lead" exists gives "Lead 2".
    const auto destination = sameItem ? target : uniquePresetDestination (target);
    if (! isTargetInFolder (destination, parent))
        return {};

    if (sameItem)
    {
        std::filesystem::rename (pathOf (item), pathOf (destination), error);
        return error ? juce::File() : destination;
    }
    return item.moveFileTo (destination) ? destination : juce::File();
}

// The first duplicate of "Bass" is "Bass Copy" and the next is "Bass Copy 2", the number coming
// from uniquePresetDestination. An empty File is returned when the item is neither a file nor a
// folder, or lies outside the preset roots.
juce::File duplicateUserPresetItem (const juce::File& item)
{
    const auto parent = item.getParentDirectory();
    if (! isInsidePresetRoots (parent))
        return {};

    if (item.isDirectory())
    {
        const auto destination = uniquePresetDestination (childOf (parent, item.getFileName() + " Copy"));
        if (! isTargetInFolder (destination, parent))
            return {};
        copyPresetFolder (item, destination);
        return destination;
    }
    if (item.existsAsFile())
    {
        const auto destination = uniquePresetDestination (
            childOf (parent, item.getFileNameWithoutExtension() + " Copy" + item.getFileExtension()));
        if (! isTargetInFolder (destination, parent) || ! canBeWrittenSafely (destination)
            || ! replaceFileWithCopy (destination, item))
            return {};
        return destination;
    }
    return {};
}

void importUserPresetItems (const juce::File& targetFolder, const juce::Array<juce::File>& chosen)
{
    if (! isInsidePresetRoots (targetFolder))
        return;
    targetFolder.createDirectory();

    // Each chosen item is handled by itself, so one that cannot be copied does not stop the rest.
    // Folders are copied whole; single files are taken only if they have the preset extension.
    for (const auto& item : chosen)
    {
        if (item.isDirectory())
        {
            const auto destination = uniquePresetDestination (childOf (targetFolder, item.getFileName()));
            if (isTargetInFolder (destination, targetFolder))
                copyPresetFolder (item, destination);
        }
        else if (isPresetFile (item))
        {
            const auto destination = uniquePresetDestination (childOf (targetFolder, item.getFileName()));
            if (isTargetInFolder (destination, targetFolder) && canBeWrittenSafely (destination))
                replaceFileWithCopy (destination, item);
        }
    }
}

juce::File exportUserPresetFolderTo (const juce::File& folder, const juce::File& location)
{
    if (location.getFullPathName().isEmpty() || ! folder.isDirectory())
        return {};
    // A folder of the same name at the location is not merged into; the export goes to a numbered
    // one beside it.
    const auto destination = uniquePresetDestination (childOf (location, folder.getFileName()));
    return copyPresetFolder (folder, destination) ? destination : juce::File();
}

// An existing destination is replaced without a question here, so the caller must have asked
// beforehand, as the top bar does through its chooser and confirmReplacementThen.
bool exportUserPresetFileTo (const juce::File& presetFile, const juce::File& destination)
{
    if (destination.getFullPathName().isEmpty() || ! presetFile.existsAsFile() || ! canBeWrittenSafely (destination))
        return false;
    return replaceFileWithCopy (destination, presetFile);
}

TrashFunction systemTrash()
{
    return [] (const juce::File& item) { return item.moveToTrash(); };
}

// The trash is handed in as a function, so another one can stand in for systemTrash; a null
// function counts as a refusal. nothingThere also covers items outside the preset roots.
TrashOutcome moveUserPresetItemToTrash (const juce::File& item, const TrashFunction& trash)
{
    // Testing the parent instead of the item keeps a root folder itself from being removed, unless
    // it lies within the other root.
    if (! item.exists() || ! isInsidePresetRoots (item.getParentDirectory()))
        return TrashOutcome::nothingThere;
    if (trash != nullptr && trash (item))
        return TrashOutcome::movedToTrash;
    // The item's absence decides, not the trash function's answer alone: if the function reported
    // failure but the item is gone, it counts as moved.
    return item.exists() ? TrashOutcome::trashRefused : TrashOutcome::movedToTrash;
}

bool deleteUserPresetItemForGood (const juce::File& item)
{
    if (! item.exists() || ! isInsidePresetRoots (item.getParentDirectory()))
        return false;
    // The false means that links are not followed, so a linked folder's content outside the tree
    // is left alone.
    return item.isDirectory() ? item.deleteRecursively (false) : item.deleteFile();
}

//==============================================================================
void addMenuAction (int& counter, MenuActionMap& map, juce::PopupMenu& menu, const juce::String& text,
                    std::function<void()> action)
{
    // The counter has to start above 0, because a JUCE popup menu returns 0 when it is dismissed
    // without a choice.
    const auto id = counter++;
    menu.addItem (id, text, true, false);
    map[id] = std::move (action);
}

juce::String presetFileLabelPrefix (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};

    juce::MemoryBlock head;
    in.readIntoMemoryBlock (head, labelReadLimit);
    const auto text = juce::String::createStringFromData (head.getData(), (int) head.getSize());

    auto tag = openingTagOf (text);
    if (tag.isEmpty())
        return {};
    // The opening tag alone is not well-formed XML, so it is closed in place: <A b="1"> becomes <A
    // b="1"/>. This way only the root's attributes are parsed, not the whole preset.
    if (! tag.endsWith ("/>"))
        tag = tag.dropLastCharacters (1) + "/>";

    const auto root = juce::parseXML (tag);
    if (root == nullptr)
        return {};
    // "[SAMPLER] " needs both the TAVO_PRESET root and savedByProduct equal to "sampler". Any
    // other root that parses gets "[FX] ", and a file without a readable opening tag gets no
    // prefix.
    return root->hasTagName ("TAVO_PRESET") && root->getStringAttribute ("savedByProduct") == "sampler" ? "[SAMPLER] " : "[FX] ";
}

void addUserPresetFolderToMenu (juce::PopupMenu& menu, const juce::File& folder, const MenuActionMapPtr& map, int& counter,
                                const UserPresetActionRunner& run)
{
    addFolderBelow (menu, folder, map, counter, run, 0);
}

juce::PopupMenu buildUserPresetRootMenu (bool userRoot, const juce::File& root, const MenuActionMapPtr& map, int& counter,
                                         const UserPresetActionRunner& run)
{
    juce::PopupMenu menu;
    if (userRoot)
        addActionRows (menu, userRootActions, root, *map, counter, run);
    else
        addActionRows (menu, importedRootActions, root, *map, counter, run);
    menu.addSeparator();
    // Uses the same map and counter as the rows above, so their ids do not collide. For a root
    // folder the call adds only subfolders and presets, or the "No presets yet" row.
    addUserPresetFolderToMenu (menu, root, map, counter, run);
    return menu;
}

//==============================================================================
juce::String deleteMessageFor (const juce::File& item)
{
    return "Delete \"" + item.getFileName() + "\" from the User section?";
}

juce::String deleteForGoodMessageFor (const juce::File& item)
{
    return "\"" + item.getFileName() + "\" could not be moved to the trash. Delete it permanently? This cannot be undone.";
}

juce::String replaceMessageFor (const juce::File& target)
{
    return "\"" + target.getFileName() + "\" already exists. Replace it?";
}
} // namespace kelo::ui::presets
