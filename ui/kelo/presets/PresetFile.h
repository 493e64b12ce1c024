#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <functional>

// The ".tavopreset" file: a TAVO_PRESET root holding the shared sound (63 parameters both products
// read) and this product's complete state; older files hold a state tree as their root. Writing
// makes the file from a state; reading merges a file into a copy of the current state.
namespace kelo::ui::presets
{
namespace PresetFileKeys
{
inline const juce::Identifier presetRoot { "TAVO_PRESET" };
inline const juce::Identifier sharedSound { "SHARED_SOUND" };
inline const juce::Identifier productState { "PRODUCT_STATE" };
} // namespace PresetFileKeys

// The shared parameters, in the list's order.
extern const std::array<const char*, 63> sharedParameterIds;

// Largest file the loader reads.
inline constexpr juce::int64 maximumPresetFileBytes = 8 * 1024 * 1024;

// The whole file tree for a state (factoryPresetStableId left out), named presetName.
juce::ValueTree makePresetFileTree (const juce::ValueTree& state, const juce::String& presetName, juce::Time savedAt);

// Writes the file tree as XML text with CR LF line ends through a temporary beside target.
bool writePresetFile (const juce::File& target, const juce::ValueTree& state);

// What a preset file brings: the state tree its values come from (already upgraded when it is a
// complete state), and whether it is a complete state or only the shared sound.
struct PresetFileSource
{
    juce::ValueTree tree;
    bool complete = false;

    bool isValid() const { return tree.isValid(); }
};

// The source of a preset file, or an invalid one when the file is not taken: not a preset file,
// too large, not XML, no usable source, or no entry with a finite value naming a parameter
// (namesParameter tells).
PresetFileSource readPresetFileSource (const juce::File&, const std::function<bool (const juce::String&)>& namesParameter);

// The state the source makes of the current state: parameter values (and, from a complete state,
// the child trees the current state has and the drawn shapes) come from the source; the current
// state's other properties, and liveEditorUi when valid, stay.
juce::ValueTree mergePresetSourceIntoState (const PresetFileSource&, const juce::ValueTree& current,
                                            const juce::ValueTree& liveEditorUi);
} // namespace kelo::ui::presets
