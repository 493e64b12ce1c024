#pragma once

// The editor over a processor on a factory program, for the tests of whole-state changes: the
// top bar's state buttons, program changes, user preset loads and the host's own replacements.
#include "support/EditorTestSupport.h"
#include "support/LedTextTesting.h"
#include "support/ModulationEditTesting.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/readouts/LedMessages.h"

namespace tavo::test
{

// The editor's timer is stopped, so the test's ticks are the only ones.
struct WholeStateFixture
{
    explicit WholeStateFixture (int program = 10)
    {
        host.prepare (48000.0, 512);
        host.processor().setCurrentProgram (program);
        open = std::make_unique<OpenEditor> (host.processor());
        editor().stopTimer();
        host.notifications().clear();
    }

    TAVOAudioProcessorEditor& editor() { return open->editor(); }
    TAVOAudioProcessor& processor() { return host.processor(); }
    kelo::ui::TopBarComponent& bar() { return EditorTestAccess::topBar (editor()); }
    float plain (const char* id) { return processor().getParameterState().getRawParameterValue (id)->load(); }
    float mix() { return plain ("mix"); }
    void setMix (float v) { host.setPlainValue ("mix", v); }
    void tick (int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            editor().timerCallback();
    }
    juce::String led() { return EditorTestAccess::ledMessageText (editor()); }
    bool comparing() { return EditorTestAccess::snapshotCompareActive (editor()); }

    OfflineHost host;
    std::unique_ptr<OpenEditor> open;
};
} // namespace tavo::test
