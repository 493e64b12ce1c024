#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <optional>

// The top bar's two snapshot slots and the compare source: what "A", "B", "Recall", "Copy",
// "Compare", "Paste" and "..." do to them, the two menus and the LED texts. The model works on
// the editor's own members and replaces the state only through the function it is given, so the
// sequences run and are tested without a window.
namespace tavo::ui
{
// Three lines for the LED readout, shown for snapshotMessageMs.
struct LedLines
{
    juce::String title, line, status;
    bool operator== (const LedLines&) const = default;
};

inline constexpr juce::uint32 snapshotMessageMs = 4200;

//==============================================================================
// The menus of "Recall" and "...": one row per line, in display order; id 0 is a separator.
enum class SnapshotMenuRule
{
    always,
    undoAvailable,
    redoAvailable,
    aSet,
    bSet,
    bothSet,
    canPaste,
    hasPrograms,
    twoFavourites
};

enum class SnapshotMenuAction
{
    none,
    undo,
    redo,
    recallA,
    recallB,
    storeA,
    storeB,
    swap,
    copyAToB,
    copyBToA,
    paste,
    toggleFavourite,
    previousFavourite,
    nextFavourite
};

struct SnapshotMenuRow
{
    int id;
    const char* text;   // the favourite row's text depends on the current program (below)
    SnapshotMenuRule rule;
    SnapshotMenuAction action;
};

inline constexpr const char* favouriteCurrentText = "Favorite Current Preset";
inline constexpr const char* unfavouriteCurrentText = "Unfavorite Current Preset";

inline constexpr std::array<SnapshotMenuRow, 9> recallMenuRows { {
    { 6, "Undo Last Change",   SnapshotMenuRule::undoAvailable, SnapshotMenuAction::undo },
    { 7, "Redo Last Change",   SnapshotMenuRule::redoAvailable, SnapshotMenuAction::redo },
    { 0, "",                   SnapshotMenuRule::always,        SnapshotMenuAction::none },
    { 1, "Recall A",           SnapshotMenuRule::aSet,          SnapshotMenuAction::recallA },
    { 2, "Recall B",           SnapshotMenuRule::bSet,          SnapshotMenuAction::recallB },
    { 0, "",                   SnapshotMenuRule::always,        SnapshotMenuAction::none },
    { 3, "Store Current To A", SnapshotMenuRule::always,        SnapshotMenuAction::storeA },
    { 4, "Store Current To B", SnapshotMenuRule::always,        SnapshotMenuAction::storeB },
    { 5, "Swap A And B",       SnapshotMenuRule::bothSet,       SnapshotMenuAction::swap },
} };

inline constexpr std::array<SnapshotMenuRow, 16> snapshotMenuRows { {
    { 1,  "Paste Snapshot",           SnapshotMenuRule::canPaste,      SnapshotMenuAction::paste },
    { 0,  "",                         SnapshotMenuRule::always,        SnapshotMenuAction::none },
    { 7,  "Store Current To A",       SnapshotMenuRule::always,        SnapshotMenuAction::storeA },
    { 8,  "Store Current To B",       SnapshotMenuRule::always,        SnapshotMenuAction::storeB },
    { 9,  "Copy A To B",              SnapshotMenuRule::aSet,          SnapshotMenuAction::copyAToB },
    { 10, "Copy B To A",              SnapshotMenuRule::bSet,          SnapshotMenuAction::copyBToA },
    { 11, "Swap A And B",             SnapshotMenuRule::bothSet,       SnapshotMenuAction::swap },
    { 12, "Recall A",                 SnapshotMenuRule::aSet,          SnapshotMenuAction::recallA },
    { 13, "Recall B",                 SnapshotMenuRule::bSet,          SnapshotMenuAction::recallB },
    { 0,  "",                         SnapshotMenuRule::always,        SnapshotMenuAction::none },
    { 4,  favouriteCurrentText,       SnapshotMenuRule::hasPrograms,   SnapshotMenuAction::toggleFavourite },
    { 5,  "Previous Favorite Preset", SnapshotMenuRule::twoFavourites, SnapshotMenuAction::previousFavourite },
    { 6,  "Next Favorite Preset",     SnapshotMenuRule::twoFavourites, SnapshotMenuAction::nextFavourite },
    { 0,  "",                         SnapshotMenuRule::always,        SnapshotMenuAction::none },
    { 2,  "Undo",                     SnapshotMenuRule::undoAvailable, SnapshotMenuAction::undo },
    { 3,  "Redo",                     SnapshotMenuRule::redoAvailable, SnapshotMenuAction::redo },
} };

// What the enable rules look at, read when the menu opens.
struct SnapshotMenuContext
{
    bool undoAvailable = false, redoAvailable = false;
    bool aSet = false, bSet = false;
    bool canPaste = false;
    int programCount = 0;
    int favouriteCount = 0;
    bool currentIsFavourite = false;
};

bool isMenuRowEnabled (SnapshotMenuRule, const SnapshotMenuContext&);

// One row into a menu: a separator, or the item with its text and enable rule.
void addSnapshotMenuRow (juce::PopupMenu&, const SnapshotMenuRow&, const SnapshotMenuContext&);

// The menu of a table as it opens now; no item is ticked.
template <size_t N>
juce::PopupMenu buildSnapshotMenu (const std::array<SnapshotMenuRow, N>& rows, const SnapshotMenuContext& context)
{
    juce::PopupMenu menu;
    for (const auto& row : rows)
        addSnapshotMenuRow (menu, row, context);
    return menu;
}

// The action of a chosen id; none for 0 (dismissed) and for any id the table does not hold.
template <size_t N>
SnapshotMenuAction snapshotMenuAction (const std::array<SnapshotMenuRow, N>& rows, int id)
{
    if (id == 0)
        return SnapshotMenuAction::none;
    for (const auto& row : rows)
        if (row.id == id)
            return row.action;
    return SnapshotMenuAction::none;
}

//==============================================================================
class SnapshotCompare
{
public:
    // The editor members the model works on.
    struct Members
    {
        juce::ValueTree& a;
        juce::ValueTree& b;
        int& active;               // 0 = A, 1 = B
        juce::ValueTree& copied;   // the compare source
        bool& hasCopied;
        bool& comparing;
        juce::ValueTree& liveBackup;   // the live state while Compare auditions the copy
    };

    using CaptureState = std::function<juce::ValueTree()>;   // a deep copy of the current state
    using ReplaceState = std::function<void (const juce::ValueTree&)>;

    SnapshotCompare (Members, CaptureState, ReplaceState);

    struct Outcome
    {
        bool replaced = false;                // the state was replaced: the editor resyncs
        std::optional<LedLines> message;
    };

    // slot: 0 or less = A, above 0 = B.
    Outcome store (int slot);
    Outcome copy (int from, int to);
    Outcome swap();
    Outcome recall (int slot);
    Outcome copyForCompare();
    // on: the "Compare" button's toggle state after its click flipped it.
    Outcome compare (bool on);
    Outcome paste();
    // Ends a running comparison before something else replaces the state: with restoreLive the
    // live state comes back (true when it did), otherwise the backup is dropped.
    bool endCompare (bool restoreLive);

    bool canPaste() const { return m.hasCopied && m.copied.isValid(); }

    static juce::String slotLetter (int slot) { return slot > 0 ? "B" : "A"; }

private:
    juce::ValueTree& slotTree (int slot) { return slot > 0 ? m.b : m.a; }
    static int slotIndex (int slot) { return slot > 0 ? 1 : 0; }

    Members m;
    CaptureState captureState;
    ReplaceState replaceState;
};
} // namespace tavo::ui
