// The editor's undo and redo history: steps recorded by the timer, at most twenty each way, and
// restores that bring back the parameters and the drawn shapes alike, so the engine plays them.
#include <gtest/gtest.h>

#include <thread>

#include "core/ShapeText.h"
#include "core/StateKeys.h"
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"

using I = EditorTestAccess;
using tavo::test::OfflineHost;
using tavo::test::OpenEditor;

namespace
{
// The editor's timer ticks, as many as asked; every fourth records a step.
void tick (TAVOAudioProcessorEditor& e, int ticks = 4)
{
    for (int i = 0; i < ticks; ++i)
        e.timerCallback();
}

using tavo::test::plain;

struct History
{
    size_t undo, redo;
};

void expectHistory (TAVOAudioProcessorEditor& e, History h, const juce::String& what)
{
    EXPECT_EQ (I::undoDepth (e), h.undo) << what;
    EXPECT_EQ (I::redoDepth (e), h.redo) << what;
    // The top bar's buttons mirror the two queues.
    EXPECT_EQ (I::topBar (e).undoButton.isEnabled(), h.undo > 0) << what;
    EXPECT_EQ (I::topBar (e).redoButton.isEnabled(), h.redo > 0) << what;
}

// The editor over a processor at rest, its timer stopped so the test's ticks are the only ones.
struct UndoFixture
{
    UndoFixture()
    {
        host.prepare (48000.0, 512);
        host.setChainAtRest();
        open = std::make_unique<OpenEditor> (host.processor());
        editor().stopTimer();
        I::timerTickCount (editor()) = 0;
    }
    TAVOAudioProcessorEditor& editor() { return open->editor(); }
    TAVOAudioProcessor& processor() { return host.processor(); }

    OfflineHost host;
    std::unique_ptr<OpenEditor> open;
};
} // namespace

TEST (UndoHistory, StepsThroughTheRecordedStates)
{
    UndoFixture f;
    auto& e = f.editor();
    auto& p = f.processor();
    const auto original = plain (p, "mix");

    enum class Act { change, ticks, undo, redo };
    struct Step
    {
        const char* what;
        Act act;
        float mix;        // the value a change writes, or the ticks run
        float mixAfter;   // the mix the step leaves
        History history;
    };
    const Step steps[] {
        { "a freshly opened editor", Act::ticks, 8, original, { 0, 0 } },
        { "a change alone records nothing yet", Act::change, 0.1f, 0.1f, { 0, 0 } },
        { "nor do three quiet ticks", Act::ticks, 3, 0.1f, { 0, 0 } },
        { "the fourth tick records it", Act::ticks, 1, 0.1f, { 1, 0 } },
        { "undo goes back before the change", Act::undo, 0, original, { 0, 1 } },
        { "the restore is not recorded again", Act::ticks, 8, original, { 0, 1 } },
        { "redo returns", Act::redo, 0, 0.1f, { 1, 0 } },
        { "undo once more", Act::undo, 0, original, { 0, 1 } },
        { "a new change after an undo", Act::change, 0.3f, 0.3f, { 0, 1 } },
        { "once recorded it empties redo", Act::ticks, 4, 0.3f, { 1, 0 } },
        { "a change the timer has not recorded yet", Act::change, 0.4f, 0.4f, { 1, 0 } },
        { "undo puts it on redo and restores the newest step", Act::undo, 0, original, { 0, 1 } },
        { "redo brings the unrecorded change back", Act::redo, 0, 0.4f, { 1, 0 } },
        { "quiet ticks after it record nothing", Act::ticks, 8, 0.4f, { 1, 0 } },
    };
    for (const auto& s : steps)
    {
        switch (s.act)
        {
            case Act::change: f.host.setPlainValue ("mix", s.mix); break;
            case Act::ticks:  tick (e, (int) s.mix); break;
            case Act::undo:   I::undoEditorState (e); break;
            case Act::redo:   I::redoEditorState (e); break;
        }
        EXPECT_NEAR (plain (p, "mix"), s.mixAfter, 1.0e-4f) << s.what;
        expectHistory (e, s.history, s.what);
    }
}

TEST (UndoHistory, TwentyStepsEachWayAtMost)
{
    UndoFixture f;
    auto& e = f.editor();
    auto& p = f.processor();

    for (int i = 1; i <= 25; ++i)
    {
        f.host.setPlainValue ("mix", (float) i / 100.0f);
        tick (e);
    }
    expectHistory (e, { 20, 0 }, "after 25 changes");

    int undos = 0;
    while (I::undoDepth (e) > 0)
    {
        I::undoEditorState (e);
        ++undos;
    }
    EXPECT_EQ (undos, 20);
    // The oldest kept step is the state before the sixth change.
    EXPECT_NEAR (plain (p, "mix"), 0.05f, 1.0e-4f);
    expectHistory (e, { 0, 20 }, "after every undo");

    I::undoEditorState (e);   // nothing left: nothing happens
    EXPECT_NEAR (plain (p, "mix"), 0.05f, 1.0e-4f);
    I::redoEditorState (e);
    EXPECT_NEAR (plain (p, "mix"), 0.06f, 1.0e-4f);
    expectHistory (e, { 1, 19 }, "after one redo");
}

TEST (UndoHistory, NothingIsRecordedWhileCompareShowsOrRecordingIsSuspended)
{
    for (auto* pause : { &I::snapshotCompareActive, &I::suspendUndoRecording })
    {
        UndoFixture f;
        auto& e = f.editor();
        pause (e) = true;
        f.host.setPlainValue ("mix", 0.6f);
        tick (e, 8);
        expectHistory (e, { 0, 0 }, "paused");
    }

    // An undo while the Sound Wizard holds recording keeps it held: the wizard's preview edits
    // after it are not recorded.
    UndoFixture f;
    auto& e = f.editor();
    f.host.setPlainValue ("mix", 0.7f);
    tick (e);
    expectHistory (e, { 1, 0 }, "one step");
    I::suspendUndoRecording (e) = true;
    I::undoEditorState (e);
    EXPECT_TRUE (I::suspendUndoRecording (e));
    f.host.setPlainValue ("mix", 0.9f);
    tick (e, 8);
    expectHistory (e, { 0, 1 }, "undone while suspended");
}

TEST (UndoHistory, AnEditorOpensWithBothButtonsDisabledAlsoAfterAHostRestore)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    host.setPlainValue ("mix", 0.2f);
    const auto saved = host.saveState();
    host.setPlainValue ("mix", 0.8f);
    host.restoreState (saved);

    OpenEditor open (host.processor());
    auto& e = open.editor();
    e.stopTimer();
    expectHistory (e, { 0, 0 }, "opened");
    tick (e, 8);
    expectHistory (e, { 0, 0 }, "opened and ticked");
}

namespace
{
ShapeText::Shape flatShape (float value)
{
    ShapeText::Shape shape {};
    shape.fill (value);
    return shape;
}

ShapeText::Curve flatCurve (float value)
{
    ShapeText::Curve curve {};
    curve.fill (value);
    return curve;
}

// Level of the rendered output of a sine, over the second half of half a second.
float outputLevel (OfflineHost& host)
{
    const auto rate = host.sampleRate();
    const auto input = tavo::test::makeSine (2, (int) (rate / 2), 440.0, rate, 0.25f);
    const auto output = host.render (input);
    const auto half = output.getNumSamples() / 2;
    return output.getRMSLevel (0, half, half);
}
} // namespace

TEST (UndoHistory, AnUndoOfADrawnShapeIsWhatTheEngineThenPlays)
{
    UndoFixture f;
    auto& e = f.editor();
    auto& p = f.processor();

    // LFO1 plays the drawn shape at full depth into the output trim.
    f.host.setPlainValue ("lfoShape", 22.0f);   // "Custom"
    f.host.setPlainValue ("lfoDepth", 1.0f);
    ASSERT_TRUE (f.host.setRoute (1, 1, 52, 0.2f, 2));

    const auto high = flatShape (1.0f), low = flatShape (0.0f);
    p.setCustomLfoShape (high);
    p.setCustomFilterCurve (flatCurve (0.8f), 0);
    tick (e);
    const auto levelHigh = outputLevel (f.host);

    p.setCustomLfoShape (low);
    p.setCustomFilterCurve (flatCurve (0.2f), 0);
    tick (e);
    const auto levelLow = outputLevel (f.host);
    ASSERT_GT (juce::Decibels::gainToDecibels (levelHigh / levelLow), 6.0f);

    I::undoEditorState (e);

    // The tree and the processor both hold the restored shape and curve...
    const auto& tree = p.getParameterState().state;
    EXPECT_EQ (tree.getProperty (StateKeys::customLfoShape).toString(), ShapeText::format (high));
    EXPECT_EQ (p.customLfoShape.values(), high);
    EXPECT_EQ (p.getCustomFilterCurve (0), flatCurve (0.8f));
    EXPECT_EQ (tree.getProperty (StateKeys::customCurveA).toString(), ShapeText::format (flatCurve (0.8f)));

    // ...and the output follows the restored shape.
    EXPECT_NEAR (juce::Decibels::gainToDecibels (outputLevel (f.host) / levelHigh), 0.0f, 0.5f);

    I::redoEditorState (e);
    EXPECT_EQ (p.customLfoShape.values(), low);
    EXPECT_EQ (p.getCustomFilterCurve (0), flatCurve (0.2f));
    EXPECT_EQ (tree.getProperty (StateKeys::customCurveA).toString(), ShapeText::format (flatCurve (0.2f)));
    EXPECT_NEAR (juce::Decibels::gainToDecibels (outputLevel (f.host) / levelLow), 0.0f, 0.5f);
}

namespace
{
// One way the sound can change, as the user, the host or the processor makes it.
struct SoundChange
{
    const char* what;
    void (*make) (UndoFixture&);
    bool recorded;   // whether the sound ends up different, so a step is due
};

void automateFromAnotherThread (UndoFixture& f, float plainMix)
{
    auto& parameter = tavo::test::parameterOf (f.processor(), "mix");
    const auto normalised = parameter.convertTo0to1 (plainMix);
    std::thread audio ([&parameter, normalised] { parameter.setValueNotifyingHost (normalised); });
    audio.join();
}

const SoundChange soundChanges[] {
    { "host automation from the audio thread", [] (UndoFixture& f) { automateFromAnotherThread (f, 0.35f); }, true },
    { "host automation writing the value already set",
      [] (UndoFixture& f) { automateFromAnotherThread (f, plain (f.processor(), "mix")); }, false },
    { "a program change", [] (UndoFixture& f) { f.processor().setCurrentProgram (3); }, true },
    { "a user's drag on the output fader",
      [] (UndoFixture& f) { tavo::test::dragUp (I::gainStagePage (f.editor()).outputTrimFader); }, true },
    { "a drawn LFO shape, kept outside the parameters",
      [] (UndoFixture& f) { f.processor().setCustomLfoShape (flatShape (0.25f)); }, true },
    { "a change taken back before the timer saw it", [] (UndoFixture& f)
      {
          const auto mix = plain (f.processor(), "mix");
          f.host.setPlainValue ("mix", 0.55f);
          f.host.setPlainValue ("mix", mix);
      }, false },
};
} // namespace

// The timer skips its copy while nothing announced a change; each way of changing the sound must
// still leave one step that undoes to the sound before it, and quiet ticks around it none.
TEST (UndoHistory, EveryWayOfChangingTheSoundRecordsOneStep)
{
    for (const auto& change : soundChanges)
    {
        SCOPED_TRACE (change.what);
        UndoFixture f;
        auto& e = f.editor();
        auto& state = f.processor().getParameterState();
        tick (e, 8);
        expectHistory (e, { 0, 0 }, "before the change");
        const auto before = state.copyState();

        change.make (f);
        const auto after = state.copyState();
        EXPECT_EQ (after.isEquivalentTo (before), ! change.recorded);
        tick (e, 12);
        const size_t steps = change.recorded ? 1 : 0;
        expectHistory (e, { steps, 0 }, "after the change and quiet ticks");
        if (! change.recorded)
            continue;

        I::undoEditorState (e);
        EXPECT_TRUE (state.copyState().isEquivalentTo (before));
        tick (e, 8);
        expectHistory (e, { 0, 1 }, "undone, then quiet ticks");

        I::redoEditorState (e);
        EXPECT_TRUE (state.copyState().isEquivalentTo (after));
        tick (e, 8);
        expectHistory (e, { 1, 0 }, "redone, then quiet ticks");
    }
}
