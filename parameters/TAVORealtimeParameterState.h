#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

// The processor's parameter state; its tree ("PARAMS") is the session's state tree.
//
// It also counts the parameter changes its processor announces (host automation, a reloaded
// state, a program change, the editor's own writes), whichever thread announces them, so a reader
// can tell with one load that no value cell moved since it last looked. A change is counted after
// its value cell holds the new value: the processor's listeners hear of a change after the
// parameter's own listeners, and the cell is written by one of those.
class TAVORealtimeParameterState : public juce::AudioProcessorValueTreeState
{
public:
    TAVORealtimeParameterState (juce::AudioProcessor& owner, juce::UndoManager* undo, const juce::Identifier& type,
                                ParameterLayout layout)
        : juce::AudioProcessorValueTreeState (owner, undo, type, std::move (layout))
    {
        // Registered here, before any audio runs: the processor's listener list is walked
        // without a lock by whichever thread announces a change.
        processor.addListener (&changes);
    }

    ~TAVORealtimeParameterState() override { processor.removeListener (&changes); }

    // Any thread: the count so far. Reading it before reading the cells means a later change
    // always shows as a different count.
    std::uint64_t parameterChangeCount() const noexcept { return changes.count.load (std::memory_order_acquire); }

    // Any thread, lock-free: counts a value written straight into a cell, which nobody announces.
    void noteUnannouncedChange() noexcept { changes.bump(); }

private:
    struct ChangeCount final : juce::AudioProcessorListener
    {
        void bump() noexcept { count.fetch_add (1, std::memory_order_release); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { bump(); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::atomic<std::uint64_t> count { 0 };
        static_assert (std::atomic<std::uint64_t>::is_always_lock_free);
    };

    ChangeCount changes;
};
