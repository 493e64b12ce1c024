/*
 * Keeps the favourite programs as an ordered set of program numbers and works out toggling and
 * stepping on that set alone, apart from the editor. The editor's two actions call these helpers,
 * then pass the result on to the stored UI state, the top bar, the perform page and the LED
 * message. A toggle changes only the set and its displays, while a step loads another program and
 * so goes through the full resync.
 */
#include "ui/editor/actions/FavouritePresets.h"

namespace tavo::ui
{
// The set iterates in ascending order, so the text does not depend on the order of marking: 12
// then 3 gives "3,12".
juce::String joinFavouritePresetIds (const std::set<int>& ids)
{
    juce::StringArray pieces;
    for (const auto id : ids)
        pieces.add (juce::String (id));
    return pieces.joinIntoString (",");
}

bool toggleFavouriteProgram (std::set<int>& ids, int program)
{
    // erase returns how many entries it removed, so one call both tests for the program and takes
    // it out.
    if (ids.erase (program) > 0)
        return false;
    ids.insert (program);
    return true;
}

std::optional<int> favouriteStepTarget (const std::set<int>& ids, int current, int direction)
{
    // With a single favourite there is no step, even when the current program is a different one.
    if (ids.size() < 2)
        return std::nullopt;

    if (direction > 0)
    {
        // The current program need not be a favourite. With {3, 7, 12}, 5 steps to 7, 7 to 12, and
        // 12 wraps to 3.
        const auto above = ids.upper_bound (current);
        return above != ids.end() ? *above : *ids.begin();
    }

    // Any direction of zero or less steps back. lower_bound may land on the current program
    // itself, so the entry before it is strictly lower: with {3, 7, 12}, both 7 and 5 give 3, and
    // 3 wraps to 12.
    const auto atOrAbove = ids.lower_bound (current);
    return atOrAbove != ids.begin() ? *std::prev (atOrAbove) : *ids.rbegin();
}

LedLines favouriteToggledMessage (bool isFavouriteNow)
{
    return isFavouriteNow ? LedLines { "Preset Favorited", "Quick Access Saved", "Ready" }
                          : LedLines { "Preset Unfavorited", "List Updated", "Ready" };
}

LedLines favouriteStepMessage (int direction, const juce::String& programName)
{
    return { direction > 0 ? "Next Favorite" : "Previous Favorite", programName, "Loaded" };
}
} // namespace tavo::ui

//==============================================================================
// The editor's favourite actions: the "..." menu's items and the perform page's "*" button.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"
#include "presets/FactoryBankFormat.h"
#include "ui/editor/EditorUiState.h"

void TAVOAudioProcessorEditor::toggleFavouritePreset()
{
    const auto program = processorRef.getCurrentProgram();
    if (program < 0 || program >= processorRef.getNumPrograms())
        return;

    const auto isFavourite = tavo::ui::toggleFavouriteProgram (favouritePresetIds, program);

    using tavo::ui::EditorUiKey;
    auto& editorUi = editorUiForWriting();
    editorUi.setProperty (tavo::ui::editorUiKeyName (EditorUiKey::favoritePresets),
                          tavo::ui::joinFavouritePresetIds (favouritePresetIds), nullptr);
    editorUi.setProperty (tavo::ui::editorUiKeyName (EditorUiKey::favoritePresetLibraryRevision),
                          juce::String (FactoryBankFormat::generatorIdentifier), nullptr);

    topBar.setFavouritePresetIds (favouritePresetIds);
    performPage.setCurrentPresetFavourite (isFavourite);

    const auto message = tavo::ui::favouriteToggledMessage (isFavourite);
    showLedMessage (message.title, message.line, message.status, tavo::ui::snapshotMessageMs);
}

// A favourite is a factory program: the top bar leaves its user-preset display as every other
// factory program action makes it.
void TAVOAudioProcessorEditor::stepFavouritePreset (int direction)
{
    const auto target = tavo::ui::favouriteStepTarget (favouritePresetIds, processorRef.getCurrentProgram(), direction);
    if (! target.has_value())
        return;

    prepareForStateReplacement (CompareEnding::dropLive);
    topBar.loadedUserPresetName.clear();
    processorRef.setCurrentProgram (*target);
    noteOwnStateReplacement();

    // Read back from the processor, so the star and the message follow the program it reports, not
    // the one requested.
    const auto current = processorRef.getCurrentProgram();
    topBar.setFavouritePresetIds (favouritePresetIds);
    topBar.refreshPresetNameButton();
    performPage.setCurrentPresetFavourite (favouritePresetIds.count (current) > 0);
    // Passing true restarts the undo history, so undo cannot return to the sound before the step.
    refreshFromProcessorState (true);
    resetAbSnapshots();

    const auto message = tavo::ui::favouriteStepMessage (direction, processorRef.getProgramName (current));
    showLedMessage (message.title, message.line, message.status, tavo::ui::snapshotMessageMs);
}
