#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <optional>
#include <set>

// What the editor keeps in the state tree's "EditorUI" child, and how each key is read. The
// values stay in the tree as the user or an older session left them; a reader takes the key's
// default when it is absent and keeps the value to its range where it is applied.
namespace tavo::ui
{
enum class EditorUiKey
{
    selectedSlot,
    filterType,
    visualMode,
    tooltipsEnabled,
    ledHelpLevel,
    quickMorphAxis,
    favoritePresets,
    favoritePresetLibraryRevision
};

enum class EditorUiValueType { integer, flag, text };

struct EditorUiKeyRow
{
    EditorUiKey key;
    const char* name;
    EditorUiValueType type;
    int defaultValue;   // integers and flags; an absent text reads as empty
    int minimum, maximum;
};

// One row per key, in the order the keys are documented; "slotModel" + slot (0 to 7) follow
// their own rule below.
inline constexpr std::array<EditorUiKeyRow, 8> editorUiKeyTable { {
    { EditorUiKey::selectedSlot,                  "selectedSlot",                  EditorUiValueType::integer, 0, 0, 7 },
    { EditorUiKey::filterType,                    "filterType",                    EditorUiValueType::integer, 0, 0, 3 },
    { EditorUiKey::visualMode,                    "visualMode",                    EditorUiValueType::integer, 0, 0, 0 },
    { EditorUiKey::tooltipsEnabled,               "tooltipsEnabled",               EditorUiValueType::flag,    1, 0, 1 },
    { EditorUiKey::ledHelpLevel,                  "ledHelpLevel",                  EditorUiValueType::integer, 2, 0, 3 },
    { EditorUiKey::quickMorphAxis,                "quickMorphAxis",                EditorUiValueType::integer, 0, 0, 2 },
    { EditorUiKey::favoritePresets,               "favoritePresets",               EditorUiValueType::text,    0, 0, 0 },
    { EditorUiKey::favoritePresetLibraryRevision, "favoritePresetLibraryRevision", EditorUiValueType::text,    0, 0, 0 },
} };

const EditorUiKeyRow& editorUiKeyRow (EditorUiKey);
juce::Identifier editorUiKeyName (EditorUiKey);

// An integer key as juce::var converts it (digits in a string read as their number, a double
// truncates, a bool is 0 or 1), the default when absent, kept to the key's range.
int readEditorUiInt (const juce::ValueTree& editorUi, EditorUiKey);
bool readEditorUiFlag (const juce::ValueTree& editorUi, EditorUiKey);
juce::String readEditorUiText (const juce::ValueTree& editorUi, EditorUiKey);

// The stored model of a filter slot: "slotModel" followed by the slot index.
juce::Identifier slotModelKey (int slot);

// The model a slot shows: the slot parameter's value (truncated) while it names a catalogue
// entry, else the stored key, kept to 0 … count − 1 (0 for an empty catalogue).
int resolveSlotModel (std::optional<float> parameterValue, const juce::var& storedKey, int catalogueCount);

// The favourite program indexes of a "favoritePresets" text: pieces split at ",", trimmed; each
// piece's leading decimal integer (with an optional sign) counts when it is a program index.
// Pieces without leading digits are skipped.
std::set<int> parseFavouritePresetIds (const juce::String& text, int programCount);

// The slot the morph space highlights for the editor's selected slot, when it shows a number of
// corners.
int morphSpaceSlotFor (int selectedSlot, int corners);

// The model family filter: index 0 "All", 1 "LP", 2 "BP", 3 "HP" (the filter box's items, ids 1
// to 4). Any other index shows every family.
inline constexpr std::array<const char*, 4> modelFamilyNames { "All", "LP", "BP", "HP" };

// Which of the model browser's family toggles is on for a family index, by the order above.
std::array<bool, 4> familyTogglesFor (int familyIndex);

// The wording levels of the LED help texts (the help level box's items, ids 1 to 4).
inline constexpr std::array<const char*, 4> ledHelpLevelNames { "Off", "Beginner", "Semi-Pro", "Pro" };
} // namespace tavo::ui
