#pragma once

// The real editor over a processor reset to its layout defaults, with the host's notifications
// recorded, for the tests of route editing on the controls.
#include "core/TAVOAudioProcessor.h"
#include "support/EditorTestSupport.h"
#include "support/ModulationIndices.h"
#include "ui/editor/EditorClock.h"
#include "ui/editor/EditorTestAccess.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace tavo::test
{
struct OpenModulationEditor
{
    OpenModulationEditor()
    {
        resetToLayoutDefaults (host.processor());
        for (int n = 1; n <= 48; ++n)
            host.setPlainValue ("modOn" + juce::String (n), 0.0f);
        open = std::make_unique<OpenEditor> (host.processor());
        host.notifications().clear();
    }

    TAVOAudioProcessorEditor& editor() { return open->editor(); }
    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }

    float plain (const juce::String& id)
    {
        auto* p = state().getParameter (id);
        return p == nullptr ? -999.0f : p->convertFrom0to1 (p->getValue());
    }

    int indexOf (const juce::String& id) { return state().getParameter (id)->getParameterIndex(); }

    using Kind = HostNotificationRecorder::Event::Kind;
    std::vector<HostNotificationRecorder::Event>& events() { return host.notifications().events; }

    // Whether every value change lies inside an open gesture on its parameter and every gesture
    // closes again.
    bool everyChangeInsideGestures()
    {
        std::map<int, int> open;
        for (const auto& e : events())
        {
            if (e.kind == Kind::gestureBegin)
                ++open[e.parameterIndex];
            else if (e.kind == Kind::gestureEnd)
                --open[e.parameterIndex];
            else if (open[e.parameterIndex] <= 0)
                return false;
        }
        return std::all_of (open.begin(), open.end(), [] (const auto& o) { return o.second == 0; });
    }

    bool touched (const juce::String& id)
    {
        const auto index = indexOf (id);
        return std::any_of (events().begin(), events().end(), [index] (const auto& e) { return e.parameterIndex == index; });
    }

    OfflineHost host;
    std::unique_ptr<OpenEditor> open;
};

// The editor's clock, set by hand for the time a test needs.
struct FakeEditorClock
{
    FakeEditorClock() { ui::EditorClock::setSourceForTesting ([] { return now(); }); }
    ~FakeEditorClock() { ui::EditorClock::setSourceForTesting (nullptr); }
    static double& now()
    {
        static double value = 1000.0;
        return value;
    }
};

// The cutoff knob of the bottom knob row.
inline juce::Slider& cutoffKnob (TAVOAudioProcessorEditor& e)
{
    return EditorTestAccess::macroKnobRow (e).getSlot (kelo::ui::MacroKnobRowComponent::cutoffSlot).knob;
}

// The centre of a component in the editor's coordinates.
inline juce::Point<int> centreOf (TAVOAudioProcessorEditor& e, juce::Component& c) { return e.getLocalArea (&c, c.getLocalBounds()).getCentre(); }

// Route 1 from LFO 1 to the cutoff, with the cutoff knob's inline amount editor open on it and
// the notifications so far cleared.
inline void openOnCutoff (OpenModulationEditor& m, int mode, float amount)
{
    ASSERT_TRUE (m.host.setRoute (1, sources::lfo1, EditorTestAccess::destinationIndexForParameter (m.editor(), "cutoff"), amount, mode));
    EditorTestAccess::selectPage (m.editor(), 0);
    m.editor().resized();
    EditorTestAccess::showInlineAmountEditor (m.editor(), 1, "cutoff", sources::lfo1);
    m.host.notifications().clear();
}
} // namespace tavo::test
