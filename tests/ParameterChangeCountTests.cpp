// The parameter state's change count, which tells a reader with one load that no value cell moved:
// every way a cell moves raises it, whichever thread moves it; reading the state, saving it and an
// editor sitting open leave it where it was.
#include "core/TAVOAudioProcessor.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"
#include "ui/editor/EditorTestAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using tavo::test::OfflineHost;

namespace
{
// Copies the raw cell of each parameter that has an ID, in the processor's parameter order, so two
// snapshots of one processor can be compared entry by entry with plain vector comparison.
std::vector<float> everyCell (TAVOAudioProcessor& p)
{
    std::vector<float> cells;
    auto& state = p.getParameterState();
    for (auto* parameter : p.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            cells.push_back (state.getRawParameterValue (withId->paramID)->load());
    return cells;
}
} // namespace

TEST (ParameterChangeCount, EveryWayACellMovesRaisesTheCount)
{
    // Declared outside the cases because the reload case captures the saved state by reference.
    // Cutoff and drive are edited first so that restoring the state into a new host has cells to
    // move.
    OfflineHost saved;
    tavo::test::setPlain (saved.processor(), "cutoff", 2500.0f);
    tavo::test::setPlain (saved.processor(), "drive", 9.0f);
    const auto reloaded = saved.saveState();

    const struct
    {
        const char* name;
        std::function<void (OfflineHost&)> change;
    } cases[] {
        { "host automation", [] (OfflineHost& h) { h.setParameter ("cutoff", 0.8f); } },
        { "host automation on the audio thread", [] (OfflineHost& h)
          {
              // As a plug-in wrapper delivers it while processing: the value, then the announcement.
              auto* parameter = h.processor().getParameterState().getParameter ("resonance");
              std::thread audio ([parameter]
                                 {
                                     parameter->setValue (0.7f);
                                     parameter->sendValueChangedMessageToListeners (0.7f);
                                 });
              // Joining before returning makes the worker's writes visible to the checks that
              // follow, so no waiting or polling is needed.
              audio.join();
          } },
        { "reloaded state", [&reloaded] (OfflineHost& h) { h.restoreState (reloaded); } },
        { "program change", [] (OfflineHost& h) { h.processor().setCurrentProgram (3); } },
        { "a value written straight into its cell", [] (OfflineHost& h)
          {
              auto& p = h.processor();
              // With a null parameter the value goes straight into the given cell and the host
              // gets no notification, so the count has to rise without one.
              std::thread audio ([&p] { p.setParameterFromAudioThread (nullptr, p.getParameterState().getRawParameterValue ("cutoff"), 1234.0f); });
              audio.join();
          } },
    };

    for (const auto& c : cases)
    {
        // A new host for each case keeps one change from leaving cells where the next would put
        // them.
        OfflineHost host;
        auto& state = host.processor().getParameterState();
        const auto cellsBefore = everyCell (host.processor());
        const auto countBefore = state.parameterChangeCount();

        c.change (host);

        // Guards the count check below: a change that set values already in place would prove
        // nothing.
        ASSERT_NE (everyCell (host.processor()), cellsBefore) << c.name << ": nothing moved";
        EXPECT_GT (state.parameterChangeCount(), countBefore) << c.name;
    }
}

TEST (ParameterChangeCount, ReadingSavingAndAnOpenEditorLeaveItAlone)
{
    OfflineHost host;
    auto& state = host.processor().getParameterState();
    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();
    // Taken with the editor already open, so only what follows is judged, not the opening itself.
    const auto count = state.parameterChangeCount();

    host.saveState();
    EXPECT_EQ (state.parameterChangeCount(), count) << "saving";

    for (const auto page : { 0, 1, 3, 7 })
    {
        EditorTestAccess::selectPage (editor, page);
        // Runs the editor's timer by hand, twelve ticks for each page, instead of waiting for real
        // time to pass.
        for (int tick = 0; tick < 12; ++tick)
            editor.timerCallback();
        EXPECT_EQ (state.parameterChangeCount(), count) << "page " << page;
    }
}
