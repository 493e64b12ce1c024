#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

namespace tavo::ui
{
// Counts the changes to a processor's sound: every parameter change it announces, from any thread
// (host automation arrives on the audio thread), and every change to its state tree, including a
// replacement of the whole tree. While the count stands still the tree's copy would come out the
// same, so the editor's undo recording can skip copying and comparing it.
class StateChangeCount final : private juce::AudioProcessorListener,
                               private juce::ValueTree::Listener
{
public:
    explicit StateChangeCount (juce::AudioProcessorValueTreeState& parametersToWatch);
    ~StateChangeCount() override;

    std::uint32_t current() const noexcept { return count.load (std::memory_order_acquire); }

private:
    void bump() noexcept { count.fetch_add (1, std::memory_order_acq_rel); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { bump(); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { bump(); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { bump(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { bump(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { bump(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { bump(); }
    void valueTreeParentChanged (juce::ValueTree&) override { bump(); }
    void valueTreeRedirected (juce::ValueTree&) override { bump(); }

    juce::AudioProcessor& processor;
    // The processor's own tree object: a listener on it follows a replacement of the whole state.
    juce::ValueTree& state;
    std::atomic<std::uint32_t> count { 0 };
};
} // namespace tavo::ui
