/*
 * Lets a test run the wizard against a hosted processor and then check what was written. The hooks
 * pass each write on to the editor's own setter functions and raise a counter, while the host's
 * recorder logs the gestures and values the processor reports. The checks at the end read that
 * log, so a test calls clearCounts after its own setup and before the step it measures.
 */
#pragma once

// A Sound Wizard over a real processor whose hooks write the processor's parameters the way the
// editor's do (one gesture per write), counting the wizard's refreshes and the hooks' calls.

#include "core/FilterModelCatalogue.h"
#include "support/BindingTesting.h"
#include "support/OfflineHost.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/wizard/SoundWizardComponent.h"

#include <memory>

namespace tavo::test
{
struct WizardRecipeRig
{
    explicit WizardRecipeRig (bool advanced = false, bool withHooks = true)
    {
        resetToLayoutDefaults (host.processor());
        wizard = std::make_unique<tavo::ui::SoundWizardComponent> (host.processor(), advanced);
        // With withHooks false the counters stay at 0, as only the hooks raise them.
        if (withHooks)
            installHooks();
        // Drops what the reset above reported, so the log starts empty for the test.
        host.notifications().clear();
    }

    void installHooks()
    {
        auto& state = host.processor().getParameterState();
        wizard->onSetChoiceParameter = [this, &state] (const juce::String& id, int index)
        {
            ++hookCalls;
            tavo::ui::setChoiceParameterIndex (state, id, index);
        };
        wizard->onSetFloatParameter = [this, &state] (const juce::String& id, float value)
        {
            // A float write raises both counters, so hookCalls minus floatHookCalls leaves the
            // choice, bool and slot writes.
            ++hookCalls;
            ++floatHookCalls;
            tavo::ui::setParameterRealValue (state, id, value);
        };
        wizard->onSetBoolParameter = [this, &state] (const juce::String& id, bool on)
        {
            ++hookCalls;
            tavo::ui::setBoolParameter (state, id, on);
        };
        wizard->onSetSlotModel = [this, &state] (int slot, int model)
        {
            ++hookCalls;
            // Slot and model are clamped, not rejected: slot 9 writes the corner at index 7, and
            // model -1 selects model 0.
            const auto last = (int) getModelCatalogue().size() - 1;
            tavo::ui::setChoiceParameterIndex (state, tavo::ui::morphCornerIds[(size_t) juce::jlimit (0, 7, slot)],
                                               juce::jlimit (0, last, model));
        };
        wizard->onEditorRefresh = [this] { ++refreshes; };
        wizard->onRoutesChanged = [this] { ++routeChanges; };
        wizard->onApply = [this] { ++applies; };
    }

    // Forgets what setting up a case wrote and refreshed.
    void clearCounts()
    {
        host.notifications().clear();
        refreshes = hookCalls = floatHookCalls = routeChanges = 0;
    }

    TAVOAudioProcessor& processor() { return host.processor(); }
    float value (const juce::String& id) { return plain (host.processor(), id); }
    int indexOf (const juce::String& id) { return parameterOf (host.processor(), id).getParameterIndex(); }

    // Every notification belongs to a complete begin, value, end on one parameter.
    ::testing::AssertionResult everyWriteIsOneGesture()
    {
        const auto& events = host.notifications().events;
        using Kind = HostNotificationRecorder::Event::Kind;
        // Steps through the log in threes. The size test comes first, so a cut-off group fails
        // without reading past the end: with 4 events, i = 3 gives 3 + 2 >= 4. An empty log
        // passes.
        for (size_t i = 0; i < events.size(); i += 3)
        {
            if (i + 2 >= events.size() || events[i].kind != Kind::gestureBegin || events[i + 1].kind != Kind::valueChanged
                || events[i + 2].kind != Kind::gestureEnd || events[i].parameterIndex != events[i + 1].parameterIndex
                || events[i].parameterIndex != events[i + 2].parameterIndex)
                return ::testing::AssertionFailure() << "not begin/value/end at event " << i << ": "
                                                     << describe (events, host.processor());
        }
        return ::testing::AssertionSuccess();
    }

    // The parameters written, in order (one entry per value notification).
    std::vector<int> writtenIndices()
    {
        std::vector<int> written;
        // Gesture events are skipped, and a parameter written twice is listed twice.
        for (const auto& e : host.notifications().events)
            if (e.kind == HostNotificationRecorder::Event::Kind::valueChanged)
                written.push_back (e.parameterIndex);
        return written;
    }

    OfflineHost host;
    // Declared after host so it is destroyed first, while the parameter state its hooks refer to
    // still exists.
    std::unique_ptr<tavo::ui::SoundWizardComponent> wizard;
    int refreshes = 0, hookCalls = 0, floatHookCalls = 0, routeChanges = 0, applies = 0;
};
} // namespace tavo::test
