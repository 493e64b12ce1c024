/*
 * Turns a plugin state into a preset file's XML tree and turns such a file back into a state.
 * Writing works on a copy of the state and stores it twice under one root: once filtered to the
 * shared parameters, once whole. Reading has two steps: readPresetFileSource picks one state tree
 * from the parsed text and marks it complete or not, and mergePresetSourceIntoState lays its
 * values over a copy of the current state. The first step reports refusal through an invalid
 * source, so test isValid before going on to the second.
 */
#include "ui/kelo/presets/PresetFile.h"

#include "core/LegacyStateMigration.h"
#include "core/PresetFolders.h"
#include "core/StateKeys.h"
#include "ui/kelo/presets/UserPresetFolders.h"

#include <cmath>
#include <map>

namespace kelo::ui::presets
{
// Used as a membership test, so the order here does not affect the file: entries are written in
// the state's own order. An id missing here still travels in the complete state, just not in the
// shared sound.
const std::array<const char*, 63> sharedParameterIds {
    "filterA", "filterB", "morphCount", "morph", "morphTimeMs", "morphCurve",
    "cutoff", "resonance", "drive", "driveType", "track", "transform", "character", "outputTrim",
    "macro1", "macro2", "macro3", "macro4",
    "lfoRate", "lfoDepth", "lfoShape", "lfoSync", "lfoSyncNote", "lfoKeyTrackAmount", "lfoCenterKey", "lfoKeyTrackClamp",
    "lfoDelay", "lfoStart", "lfoInvert",
    "lfo2Rate", "lfo2Depth", "lfo2Shape", "lfo2Sync", "lfo2SyncNote", "lfo2KeyTrackAmount", "lfo2CenterKey",
    "lfo2KeyTrackClamp", "lfo2Delay", "lfo2Start", "lfo2Invert",
    "lfo3Rate", "lfo3Depth", "lfo3Shape", "lfo3Sync", "lfo3SyncNote", "lfo3KeyTrackAmount", "lfo3CenterKey",
    "lfo3KeyTrackClamp", "lfo3Delay", "lfo3Start", "lfo3Invert",
    "env1Attack", "env1Decay", "env1Sustain", "env1Release",
    "env2Attack", "env2Decay", "env2Sustain", "env2Release",
    "env3Attack", "env3Decay", "env3Sustain", "env3Release",
};

namespace
{
// Written into each file and matched exactly on reading. Changing it would make the complete
// states in existing files go unrecognised, leaving their shared sound as the fallback.
constexpr const char* thisProduct = "effect";

// The drawn shapes a complete state brings with it; absent in the file means absent after the load,
// as when a host restores a session.
const juce::Identifier* const drawnShapeKeys[] {
    &StateKeys::customCurveA, &StateKeys::customCurveB, &StateKeys::customCurve, &StateKeys::customLfoShape,
    &StateKeys::movementShapeV1, &StateKeys::movementStateVersion, &StateKeys::lfoShapeExtensionStateVersion,
};

bool isParameterEntry (const juce::ValueTree& child)
{
    return child.hasProperty (StateKeys::parameterId) && child.hasProperty (StateKeys::parameterValue);
}

bool isSharedId (const juce::String& id)
{
    for (const auto* shared : sharedParameterIds)
        if (id == shared)
            return true;
    return false;
}

// The value goes through text, so numbers and numeric strings are judged alike. Text with no
// leading number reads as 0 and passes; NaN and infinity fail.
bool hasFiniteValue (const juce::ValueTree& entry)
{
    return std::isfinite (entry[StateKeys::parameterValue].toString().getDoubleValue());
}

PresetFileSource chooseSource (const juce::ValueTree& root)
{
    // A bare state tree counts as complete. Any other root type yields an invalid tree that is
    // still flagged complete, so the caller has to test validity before the flag.
    if (root.getType() != PresetFileKeys::presetRoot)
        return { root.getType() == StateKeys::rootType ? root : juce::ValueTree(), true };

    // This product's own state wins over the shared sound, since it holds more. A file with no
    // matching entry falls through to the shared part.
    for (const auto& child : root)
        if (child.getType() == PresetFileKeys::productState && child["product"].toString() == thisProduct
            && child.getNumChildren() > 0 && child.getChild (0).getType() == StateKeys::rootType)
            return { child.getChild (0), true };

    const auto shared = root.getChildWithName (PresetFileKeys::sharedSound);
    // A missing shared node has zero children, so this one test covers both an absent and an empty
    // one.
    if (shared.getNumChildren() == 0 || shared.getChild (0).getType() != StateKeys::rootType)
        return {};
    return { shared.getChild (0), false };
}
} // namespace

juce::ValueTree makePresetFileTree (const juce::ValueTree& state, const juce::String& presetName, juce::Time savedAt)
{
    // ValueTree handles share their data, so removing the id without this deep copy would change
    // the caller's state.
    auto s = state.createCopy();
    s.removeProperty (StateKeys::factoryPresetStableId, nullptr);

    juce::ValueTree root (PresetFileKeys::presetRoot);
    root.setProperty ("schemaVersion", 1, nullptr);
    root.setProperty ("savedByProduct", thisProduct, nullptr);
    root.setProperty ("savedAtUtc", savedAt.toISO8601 (true), nullptr);

    // The shared tree takes the state's own type because chooseSource accepts only a first child
    // of the root state type.
    juce::ValueTree shared (s.getType());
    shared.setProperty ("tavoSharedSchema", 1, nullptr);
    for (const auto& child : s)
        if (isParameterEntry (child) && isSharedId (child[StateKeys::parameterId].toString()))
            shared.appendChild (child.createCopy(), nullptr);

    juce::ValueTree sharedSound (PresetFileKeys::sharedSound);
    sharedSound.appendChild (shared, nullptr);
    root.appendChild (sharedSound, nullptr);

    juce::ValueTree product (PresetFileKeys::productState);
    product.setProperty ("product", thisProduct, nullptr);
    product.appendChild (s, nullptr);
    root.appendChild (product, nullptr);

    root.setProperty ("userPresetName", presetName, nullptr);
    root.setProperty ("userPresetSavedBy", "MV TAVO", nullptr);
    return root;
}

bool writePresetFile (const juce::File& target, const juce::ValueTree& state)
{
    const auto xml = makePresetFileTree (state, target.getFileNameWithoutExtension(), juce::Time::getCurrentTime()).createXml();
    return xml != nullptr && replaceFileWithText (target, xml->toString());
}

PresetFileSource readPresetFileSource (const juce::File& file, const std::function<bool (const juce::String&)>& namesParameter)
{
    // The size is checked before the text is loaded, so an oversized file never fills memory. A
    // file of exactly 8388608 bytes still passes.
    if (file.getFullPathName().isEmpty() || ! isPresetFile (file) || file.getSize() > maximumPresetFileBytes)
        return {};

    // Parsed from the text alone, so no DTD or entity the file names elsewhere is ever read.
    const auto xml = juce::parseXML (file.loadFileAsString());
    if (xml == nullptr)
        return {};
    const auto root = juce::ValueTree::fromXml (*xml);
    if (! root.isValid())
        return {};

    auto source = chooseSource (root);
    if (! source.isValid())
        return {};

    // An older complete state is upgraded before its values are taken, so what it stored under
    // an old name arrives under the new one.
    if (source.complete)
    {
        // The copy detaches the state from the file's tree, so the upgrade works on a standalone
        // root.
        source.tree = source.tree.createCopy();
        migrateLegacyState (source.tree);
    }

    // One usable entry is enough to take the file. The others are not filtered out here; the merge
    // skips the ones it cannot use. A null namesParameter accepts any id.
    for (const auto& child : source.tree)
        if (isParameterEntry (child) && hasFiniteValue (child)
            && (namesParameter == nullptr || namesParameter (child[StateKeys::parameterId].toString())))
            return source;
    return {};
}

juce::ValueTree mergePresetSourceIntoState (const PresetFileSource& source, const juce::ValueTree& current,
                                            const juce::ValueTree& liveEditorUi)
{
    // If an id occurs twice in the source, the later finite value wins.
    std::map<juce::String, juce::var> values;
    for (const auto& child : source.tree)
        if (isParameterEntry (child) && hasFiniteValue (child))
            values[child[StateKeys::parameterId].toString()] = child[StateKeys::parameterValue];

    auto merged = current.createCopy();
    for (auto child : merged)
    {
        if (! isParameterEntry (child))
            continue;
        // Only entries the current state has are updated. With cutoff 0.7 and an unknown id in the
        // file, and cutoff 0.2 and drive 0.5 in the state, the result is cutoff 0.7, drive 0.5 and
        // no new entry.
        if (const auto found = values.find (child[StateKeys::parameterId].toString()); found != values.end())
            child.setProperty (StateKeys::parameterValue, found->second, nullptr);
    }

    if (source.complete)
    {
        // Only trees the state already has, and never a parameter entry that lacks a part.
        for (const auto& child : source.tree)
        {
            if (isParameterEntry (child) || child.getType() == StateKeys::parameterType)
                continue;
            const auto existing = merged.getChildWithName (child.getType());
            if (! existing.isValid())
                continue;
            // The old tree goes first, so the state does not end up with two of one type. The
            // replacement lands at the end, so child order can change.
            merged.removeChild (existing, nullptr);
            merged.appendChild (child.createCopy(), nullptr);
        }

        for (const auto* key : drawnShapeKeys)
        {
            if (source.tree.hasProperty (*key))
                merged.setProperty (*key, source.tree[*key], nullptr);
            else
                merged.removeProperty (*key, nullptr);
        }
    }

    merged.removeProperty (StateKeys::factoryPresetStableId, nullptr);
    // Runs for both kinds of source; a shared sound has not been through the upgrade before this
    // point.
    migrateLegacyState (merged);

    // Comes last because a complete source may just have replaced the editor tree with the file's.
    // Removing an absent child does nothing, so a state without one simply gains it.
    if (liveEditorUi.isValid())
    {
        merged.removeChild (merged.getChildWithName (StateKeys::editorUI), nullptr);
        merged.appendChild (liveEditorUi.createCopy(), nullptr);
    }
    return merged;
}
} // namespace kelo::ui::presets
