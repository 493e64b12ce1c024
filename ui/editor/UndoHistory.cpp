#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"

// The editor's history of the sound: whole copies of the state tree, recorded when the tree has
// moved on from the last copy, at most twenty each way.
namespace
{
constexpr size_t maxHistorySteps = 20;

// A copy that shares nothing with the live tree: the parameters are written into it first.
// copyState already makes it deep; copying it again doubled the cost of every timer snapshot.
juce::ValueTree copyOfCurrentState (juce::AudioProcessorValueTreeState& state)
{
    return state.copyState();
}

void appendBounded (std::deque<juce::ValueTree>& steps, juce::ValueTree step)
{
    steps.push_back (std::move (step));
    while (steps.size() > maxHistorySteps)
        steps.pop_front();
}
} // namespace

void TAVOAudioProcessorEditor::clearEditorUndoHistory()
{
    undoSnapshots.clear();
    redoSnapshots.clear();
    lastUndoSnapshotChangeCount = soundChangeCount.current();
    lastUndoSnapshot = copyOfCurrentState (parameterState);
    updateUndoRedoButtons();
}

void TAVOAudioProcessorEditor::pushEditorUndoSnapshot()
{
    if (suspendUndoRecording || snapshotCompareActive)
        return;

    // Nothing announced a change since the baseline was copied, so a copy now would equal it.
    // The count is read before copying: a change during the copy counts for the next tick.
    const auto changeCount = soundChangeCount.current();
    if (lastUndoSnapshot.isValid() && changeCount == lastUndoSnapshotChangeCount)
        return;

    auto current = copyOfCurrentState (parameterState);
    if (! current.isValid())
        return;

    lastUndoSnapshotChangeCount = changeCount;
    if (! lastUndoSnapshot.isValid())
    {
        lastUndoSnapshot = std::move (current);
        updateUndoRedoButtons();
        return;
    }

    if (current == lastUndoSnapshot || current.isEquivalentTo (lastUndoSnapshot))
        return;

    // The baseline is the state before the change; nothing else holds it, so it is kept as it is.
    appendBounded (undoSnapshots, lastUndoSnapshot);
    redoSnapshots.clear();
    lastUndoSnapshot = std::move (current);
    updateUndoRedoButtons();
}

void TAVOAudioProcessorEditor::undoEditorState()
{
    if (undoSnapshots.empty())
        return;

    if (auto current = copyOfCurrentState (parameterState); current.isValid())
        appendBounded (redoSnapshots, std::move (current));

    auto target = std::move (undoSnapshots.back());
    undoSnapshots.pop_back();
    restoreEditorState (target);
}

void TAVOAudioProcessorEditor::redoEditorState()
{
    if (redoSnapshots.empty())
        return;

    if (auto current = copyOfCurrentState (parameterState); current.isValid())
        appendBounded (undoSnapshots, std::move (current));

    auto target = std::move (redoSnapshots.back());
    redoSnapshots.pop_back();
    restoreEditorState (target);
}

// The whole tree is replaced, the editor's own child included, and the engine then takes the
// drawn shapes, curves, phrase and flow order from it as a session restore does, so what plays is
// what was recorded. Recording stays as it was found: an undo while the Sound Wizard has it
// suspended must not start recording the wizard's preview.
void TAVOAudioProcessorEditor::restoreEditorState (const juce::ValueTree& target)
{
    const auto wasSuspended = suspendUndoRecording;
    suspendUndoRecording = true;
    parameterState.replaceState (target.createCopy());
    processorRef.applyNonParameterState();
    suspendUndoRecording = wasSuspended;

    // The baseline is the tree as the restore left it, so the restore itself is never recorded.
    lastUndoSnapshotChangeCount = soundChangeCount.current();
    lastUndoSnapshot = copyOfCurrentState (parameterState);
    refreshFromProcessorState (false);
    updateUndoRedoButtons();
}

void TAVOAudioProcessorEditor::updateUndoRedoButtons()
{
    topBar.undoButton.setEnabled (! undoSnapshots.empty());
    topBar.redoButton.setEnabled (! redoSnapshots.empty());
}
