// The phrase window when the whole state changes under it: a program change, the editor's Undo
// and the host's own restore.
#include <gtest/gtest.h>

#include "core/ShapeText.h"
#include "core/StateKeys.h"
#include "support/ModulationEditTesting.h"
#include "ui/editors/PhraseTimelineEditorPopup.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;
using tavo::ui::MovementPhrase;

namespace
{
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::Point<float> pressedAt)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f,
             0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), pressedAt, juce::Time::getCurrentTime(), 1, position != pressedAt };
}

juce::String storedPhrase (OpenModulationEditor& m) { return m.state().state.getProperty (StateKeys::movementShapeV1).toString(); }
juce::String playingPhrase (OpenModulationEditor& m) { return ShapeText::format (m.host.processor().movementShape.values()); }

// Opens the window from the movement card and draws a stroke across the first beat.
MovementPhrase openAndDraw (OpenModulationEditor& m)
{
    tavo::test::click (I::modulatorsPanel (m.editor()).movementEditButton);
    auto* popup = I::phrasePopup (m.editor());
    if (popup == nullptr)
        throw std::runtime_error ("the phrase window did not open");
    auto& grid = popup->grid;
    const auto lane = grid.getLaneArea().toFloat();
    const auto cell = grid.getBeatCellBounds (0).toFloat();
    const juce::Point<float> a { cell.getX() + 4.0f, lane.getY() + 2.0f }, b { cell.getRight() - 4.0f, lane.getBottom() - 2.0f };
    grid.mouseDown (mouseAt (grid, a, a));
    grid.mouseDrag (mouseAt (grid, b, a));
    grid.mouseUp (mouseAt (grid, b, a));
    return popup->getPhrase();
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
