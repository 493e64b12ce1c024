#pragma once

#include "ui/editors/MovementPhraseModel.h"

#include <deque>
#include <optional>

namespace tavo::ui
{
// The sequencer's own undo and redo (at most 20 snapshots each, oldest first) and its in-memory
// phrase clipboard. They live and die with the window and are never stored.
class MovementPhraseHistory
{
public:
    static constexpr size_t maxSnapshots = 20;

    // Records the state before an edit and drops the redo side; nothing while a snapshot is being
    // put back. Equal consecutive states are recorded once.
    void pushUndo (const MovementSnapshot& current);
    void appendUndo (const MovementSnapshot& snapshot);

    // The snapshot to put back, having recorded the current state on the other side.
    std::optional<MovementSnapshot> takeUndo (const MovementSnapshot& current);
    std::optional<MovementSnapshot> takeRedo (const MovementSnapshot& current);

    bool canUndo() const noexcept { return ! undoSnapshots.empty(); }
    bool canRedo() const noexcept { return ! redoSnapshots.empty(); }

    void copy (const MovementSnapshot& current) { clipboard = current; }
    const std::optional<MovementSnapshot>& copied() const noexcept { return clipboard; }

    std::deque<MovementSnapshot> undoSnapshots;
    std::deque<MovementSnapshot> redoSnapshots;
    bool restoringSnapshot = false;

private:
    std::optional<MovementSnapshot> clipboard;
};
} // namespace tavo::ui
