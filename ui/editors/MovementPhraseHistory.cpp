/*
 * Keeps undo and redo as two bounded stacks of whole snapshots. Taking from one side hands back
 * its newest entry and records the caller's current state on the other, so the caller must put the
 * returned snapshot back itself.
 */
#include "ui/editors/MovementPhraseHistory.h"

namespace tavo::ui
{
namespace
{
void appendLimited (std::deque<MovementSnapshot>& queue, const MovementSnapshot& snapshot)
{
    if (! queue.empty() && movementSnapshotsEqual (queue.back(), snapshot))
        return;
    queue.push_back (snapshot);
    while (queue.size() > MovementPhraseHistory::maxSnapshots)
        queue.pop_front();
}
} // namespace

void MovementPhraseHistory::appendUndo (const MovementSnapshot& snapshot)
{
    appendLimited (undoSnapshots, snapshot);
}

void MovementPhraseHistory::pushUndo (const MovementSnapshot& current)
{
    if (restoringSnapshot)
        return;
    appendUndo (current);
    redoSnapshots.clear();
}

std::optional<MovementSnapshot> MovementPhraseHistory::takeUndo (const MovementSnapshot& current)
{
    if (undoSnapshots.empty())
        return std::nullopt;
    auto taken = std::move (undoSnapshots.back());
    undoSnapshots.pop_back();
    appendLimited (redoSnapshots, current);
    return taken;
}

std::optional<MovementSnapshot> MovementPhraseHistory::takeRedo (const MovementSnapshot& current)
{
    if (redoSnapshots.empty())
        return std::nullopt;
    auto taken = std::move (redoSnapshots.back());
    redoSnapshots.pop_back();
    // Recorded through appendUndo because pushUndo would clear the remaining redo steps and do
    // nothing while restoringSnapshot is set.
    appendUndo (current);
    return taken;
}
} // namespace tavo::ui
