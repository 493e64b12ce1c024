// The phrase window when the whole state changes under it: a program change, the editor's Undo
// and the host's own restore.
#include <gtest/gtest.h>

#include "support/PhraseWindowTesting.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;
using tavo::ui::MovementPhrase;
using tavo::test::phrase::storedPhrase, tavo::test::phrase::playingPhrase, tavo::test::phrase::openFromTheCard, tavo::test::phrase::drawAcrossTheFirstBeat;

namespace
{
// Opens the window from the movement card and draws a stroke across the first beat.
MovementPhrase openAndDraw (OpenModulationEditor& m)
{
    auto& popup = openFromTheCard (m);
    drawAcrossTheFirstBeat (popup);
    return popup.getPhrase();
}

// The phrase a program brings, as a fresh processor loads it.
juce::String phraseOfProgram (int program)
{
    tavo::test::OfflineHost other;
    other.processor().setCurrentProgram (program);
    return ShapeText::format (other.processor().movementShape.values());
}
} // namespace

// The user picks a program with the window open: the window's phrase goes into the state being
// left, and the program's own phrase plays and is stored.
TEST (PhraseWindowStateReplacement, AProgramChangeWithTheWindowOpenPlaysAndStoresTheProgramsPhrase)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto drawn = openAndDraw (m);
    const auto program = std::min (5, m.host.processor().getNumPrograms() - 1);
    ASSERT_GT (program, 0);
    const auto expected = phraseOfProgram (program);
    ASSERT_NE (expected, ShapeText::format (drawn));

    I::topBar (e).onFactoryPresetChosen (program);
    EXPECT_EQ (I::phrasePopup (e), nullptr);
    EXPECT_EQ (playingPhrase (m), expected);
    EXPECT_EQ (storedPhrase (m), expected);
}

TEST (PhraseWindowStateReplacement, UndoWithTheWindowOpenKeepsRedo)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& cutoff = *m.state().getParameter ("cutoff");
    cutoff.beginChangeGesture();
    cutoff.setValueNotifyingHost (0.2f);
    cutoff.endChangeGesture();
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return I::undoDepth (e) >= 1; }));

    openAndDraw (m);
    I::topBar (e).undoButton.onClick();
    EXPECT_EQ (I::phrasePopup (e), nullptr);
    tavo::test::pumpMessages (400);   // several undo recordings of the timer
    EXPECT_GE (I::redoDepth (e), 1u);
    EXPECT_EQ (playingPhrase (m), storedPhrase (m));
}

TEST (PhraseWindowStateReplacement, TheHostsRestorePlaysTheRestoredPhraseAndTheWindowLeavesItAlone)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    MovementPhrase rising;
    for (size_t k = 0; k < rising.size(); ++k)
        rising[k] = (float) k / 1024.0f;
    m.host.processor().setMovementShape (rising);
    const auto saved = m.host.saveState();
    const auto savedPhrase = storedPhrase (m);
    ASSERT_EQ (savedPhrase, ShapeText::format (rising));

    const auto drawn = openAndDraw (m);
    ASSERT_EQ (playingPhrase (m), ShapeText::format (drawn));
    m.host.restoreState (saved);
    e.timerCallback();   // the next tick notices the host's replacement
    EXPECT_EQ (I::phrasePopup (e), nullptr);
    EXPECT_EQ (storedPhrase (m), savedPhrase);
    EXPECT_EQ (playingPhrase (m), savedPhrase);
}
