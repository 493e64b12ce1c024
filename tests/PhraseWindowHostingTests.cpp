// The movement phrase window inside the real editor: how it opens from the parameters and the
// playing phrase, what it writes while open, and every way it closes.
#include <gtest/gtest.h>

#include "support/AudioTestSignals.h"
#include "support/ComponentImages.h"
#include "support/PhraseWindowTesting.h"

#include <cmath>

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;
using tavo::ui::MovementPhrase;
using tavo::test::phrase::storedPhrase, tavo::test::phrase::openFromTheCard, tavo::test::phrase::drawAcrossTheFirstBeat;

namespace
{
juce::String phraseText (const MovementPhrase& phrase) { return ShapeText::format (phrase); }

MovementPhrase rising()
{
    MovementPhrase p;
    for (size_t k = 0; k < p.size(); ++k)
        p[k] = (float) k / 1024.0f;
    return p;
}

// "Close" as the user clicks it; the window is gone once the click was delivered.
void clickClose (OpenModulationEditor& m)
{
    I::phrasePopup (m.editor())->closeButton.triggerClick();
    tavo::test::pumpUntil ([&] { return I::phrasePopup (m.editor()) == nullptr; });
}

using tavo::test::silence;
} // namespace

TEST (PhraseWindowHosting, OpensOnTheParametersAndThePlayingPhraseWritingNothing)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& processor = m.host.processor();
    m.host.setPlainValue ("movementBars", 4.0f);
    m.host.setPlainValue ("syncSpecialStep5", 7.0f);
    processor.movementShape.set (rising());
    const auto storedBefore = storedPhrase (m);
    m.host.notifications().clear();

    auto& popup = openFromTheCard (m);
    EXPECT_TRUE (m.events().empty());
    EXPECT_EQ (storedPhrase (m), storedBefore);
    EXPECT_EQ (popup.lengthBox.getSelectedId(), 5);
    EXPECT_EQ (popup.grid.model.bars, 16);
    EXPECT_EQ (popup.grid.zoom, 16);
    EXPECT_EQ (popup.grid.model.stepRate (4), 7);
    EXPECT_EQ (popup.grid.model.stepRate (5), 2);
    EXPECT_EQ (popup.getPhrase(), processor.movementShape.values());
    EXPECT_EQ (I::focusedControlName (e), "Movement Length");
    EXPECT_EQ (I::focusedControlId (e), "movementBars");

    // In the smallest editor the window is centred, shrunk to fit, and every control keeps a size.
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (36, 40, 1128, 720));
    for (auto* child : popup.getChildren())
    {
        if (! child->isVisible())
            continue;
        EXPECT_FALSE (child->getBounds().isEmpty()) << child->getName() << " " << child->getBounds().toString();
        EXPECT_TRUE (popup.getLocalBounds().contains (child->getBounds())) << child->getBounds().toString();
    }

    // Closing an unedited window changes no parameter; the phrase it showed is what the session keeps.
    clickClose (m);
    EXPECT_EQ (I::phrasePopup (e), nullptr);
    EXPECT_TRUE (m.events().empty()) << m.events().size();
    EXPECT_NE (storedPhrase (m), storedBefore);
    EXPECT_EQ (storedPhrase (m), phraseText (processor.movementShape.values()));

    // The largest editor gives the window its full size in the middle.
    e.setSize (2250, 1500);
    auto& large = openFromTheCard (m);
    EXPECT_EQ (large.getBounds(), juce::Rectangle<int> (505, 390, 1240, 720));
    EXPECT_TRUE (m.events().empty());
}

TEST (PhraseWindowHosting, RawLengthAndRatesRoundHalvesAwayFromZero)
{
    OpenModulationEditor m;
    // A choice holds whole numbers; the raw value is set by hand to show the rounding rule.
    m.state().getRawParameterValue ("movementBars")->store (2.5f);
    m.state().getRawParameterValue ("syncSpecialStep2")->store (12.0f);
    auto& popup = openFromTheCard (m);
    EXPECT_EQ (popup.grid.model.bars, 8);
    EXPECT_EQ (popup.lengthBox.getSelectedId(), 4);
    EXPECT_EQ (popup.grid.model.stepRate (1), 9);
}

TEST (PhraseWindowHosting, EditsPlayAtOnceAndTheSessionHearsOfThemOnClose)
{
    OpenModulationEditor m;
    auto& processor = m.host.processor();
    auto& popup = openFromTheCard (m);
    const auto storedBefore = storedPhrase (m);
    const auto versionBefore = processor.movementShape.getVersion();

    drawAcrossTheFirstBeat (popup);
    const auto drawn = popup.getPhrase();
    EXPECT_GT (drawn[8], 0.9f);
    EXPECT_EQ (processor.movementShape.values(), drawn);
    EXPECT_GT (processor.movementShape.getVersion(), versionBefore);
    EXPECT_EQ (storedPhrase (m), storedBefore);

    // Length and a beat's rate are parameters, each written in a complete gesture.
    popup.lengthBox.setSelectedId (4, juce::sendNotificationSync);
    popup.grid.model.setSelectedBeat (4);
    popup.beatRateBox.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (m.plain ("movementBars"), 3.0f);
    EXPECT_EQ (m.plain ("syncSpecialStep5"), 3.0f);
    EXPECT_TRUE (m.everyChangeInsideGestures());
    EXPECT_TRUE (m.touched ("movementBars"));
    EXPECT_TRUE (m.touched ("syncSpecialStep5"));
    EXPECT_EQ (m.host.notifications().count (OpenModulationEditor::Kind::gestureBegin), 2);

    clickClose (m);
    EXPECT_EQ (I::phrasePopup (m.editor()), nullptr);
    EXPECT_EQ (storedPhrase (m), phraseText (drawn));
    EXPECT_EQ ((int) m.state().state.getProperty (StateKeys::movementStateVersion), 1);
}

TEST (PhraseWindowHosting, OpeningAgainCommitsTheFirstWindowAndLeavesOne)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& first = openFromTheCard (m);
    drawAcrossTheFirstBeat (first);
    const auto drawn = first.getPhrase();

    auto& panel = I::modulatorsPanel (e);
    panel.onOpenLfoMovementEditor (panel.lfoControls[0].shape, 1);
    int windows = 0;
    for (auto* child : e.getChildren())
        windows += dynamic_cast<tavo::ui::PhraseTimelineEditorPopup*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (windows, 1);
    EXPECT_EQ (storedPhrase (m), phraseText (drawn));

    // The new window starts from the committed phrase as a plain drawing, with an empty history.
    auto& second = *I::phrasePopup (e);
    EXPECT_EQ (second.getPhrase(), drawn);
    EXPECT_FALSE (second.undoButton.isEnabled());
    EXPECT_FALSE (second.pasteButton.isEnabled());
    for (const auto& id : second.grid.model.stampShapeIds)
        EXPECT_TRUE (id.isEmpty());
}

TEST (PhraseWindowHosting, TheRouteStripCloseButtonCommitsAndClosesOnlyTheWindow)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& popup = openFromTheCard (m);
    drawAcrossTheFirstBeat (popup);
    const auto drawn = popup.getPhrase();
    ASSERT_FALSE (I::rackExpandedFlag (e));

    auto& close = dynamic_cast<juce::Button&> (I::routeEditorCloseButtonWidget (e));
    tavo::test::click (close);
    EXPECT_EQ (I::phrasePopup (e), nullptr);
    EXPECT_EQ (storedPhrase (m), phraseText (drawn));
    EXPECT_FALSE (I::rackExpandedFlag (e));
    EXPECT_TRUE (m.events().empty());
}

TEST (PhraseWindowHosting, ClosingThePluginEditorKeepsTheDrawnPhrase)
{
    OpenModulationEditor m;
    auto& popup = openFromTheCard (m);
    drawAcrossTheFirstBeat (popup);
    const auto drawn = popup.getPhrase();
    ASSERT_NE (storedPhrase (m), phraseText (drawn));

    m.open.reset();
    EXPECT_EQ (storedPhrase (m), phraseText (drawn));
    EXPECT_EQ (m.host.processor().movementShape.values(), drawn);

    // What the session saves is the phrase that plays (to the six decimals of the stored text).
    const auto saved = m.host.saveState();
    tavo::test::OfflineHost other;
    other.restoreState (saved);
    EXPECT_EQ (phraseText (other.processor().movementShape.values()), phraseText (drawn));
}

TEST (PhraseWindowHosting, TheGridFollowsThePlayheadAndRepaintsOnlyWhenItMoves)
{
    OpenModulationEditor m;
    m.host.setChainAtRest();   // one bar, restarted by the transport
    m.host.setPlayHead (120.0, 0.0, true);
    m.host.prepare (48000.0, 512);
    auto& popup = openFromTheCard (m);
    auto& grid = popup.grid;

    m.host.render (silence (48000));   // half of a 4/4 bar at 120 BPM
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return std::abs (grid.playheadPhase - 0.5f) < 0.01f; }));
    const auto output = m.host.processor().getModulationSnapshot().sourceValue (58);
    EXPECT_FLOAT_EQ (grid.playheadValue, juce::jlimit (0.0f, 1.0f, output));
    EXPECT_FALSE (grid.bipolar);

    // With the playhead still the timer asks the grid for nothing. The grid owns the probe.
    auto* probe = new tavo::test::RepaintRequestCounter();
    grid.setCachedComponentImage (probe);
    probe->count = 0;
    tavo::test::pumpMessages (300);
    EXPECT_EQ (probe->count, 0);

    m.host.render (silence (12000));
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return std::abs (grid.playheadPhase - 0.625f) < 0.01f; }));
    EXPECT_GE (probe->count, 1);

    m.host.setPlainValue ("movementPolarity", 1.0f);
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return grid.bipolar; }));
    grid.setCachedComponentImage (nullptr);
}
