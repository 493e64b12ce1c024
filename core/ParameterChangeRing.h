#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>

// One change the audio thread wants the host to hear about.
struct ParameterChange
{
    juce::RangedAudioParameter* parameter = nullptr;   // null: nothing to deliver
    float normalisedValue = 0.0f;
};

// Single-producer single-consumer ring that carries parameter changes made on the audio thread to
// the message thread, which alone may notify the host; beside it, one word for a latency change.
// Its slots are never reset: changes queued before a re-preparation or a state load still arrive.
class ParameterChangeRing
{
public:
    static constexpr int numSlots = 128;

    // Producer (audio thread). False when 127 changes are pending: the change is dropped.
    bool push (juce::RangedAudioParameter& parameter, float normalisedValue) noexcept
    {
        int start1, size1, start2, size2;
        fifo.prepareToWrite (1, start1, size1, start2, size2);
        if (size1 + size2 < 1)
            return false;

        auto& slot = slots[(size_t) (size1 > 0 ? start1 : start2)];
        slot.parameter = &parameter;
        slot.normalisedValue = normalisedValue;
        fifo.finishedWrite (1);   // publishes the slot
        return true;
    }

    // Consumer (message thread): hands every pending change, oldest first, to deliver (parameter,
    // normalisedValue), and keeps going until it finds the ring empty. Returns the count delivered.
    template <typename Deliver>
    int drain (Deliver&& deliver)
    {
        int delivered = 0;
        for (int ready = fifo.getNumReady(); ready > 0; ready = fifo.getNumReady())
        {
            int start1, size1, start2, size2;
            fifo.prepareToRead (ready, start1, size1, start2, size2);

            for (const auto& [start, size] : { std::pair { start1, size1 }, std::pair { start2, size2 } })
            {
                for (int i = start; i < start + size; ++i)
                {
                    auto& slot = slots[(size_t) i];
                    if (slot.parameter != nullptr)
                    {
                        deliver (*slot.parameter, slot.normalisedValue);
                        ++delivered;
                    }
                    slot.parameter = nullptr;
                }
            }

            fifo.finishedRead (size1 + size2);
        }
        return delivered;
    }

    int getNumPending() const noexcept { return fifo.getNumReady(); }

    // Producer: queues a plain value of parameter, limited to its range, unless it is NaN or the
    // parameter already holds it; without a parameter the plain value goes straight into
    // fallbackRawValue (nobody to notify, but the engine reading that storage sees it at once).
    void pushPlain (juce::RangedAudioParameter* parameter, std::atomic<float>* fallbackRawValue, float plainValue) noexcept;

    // Consumer: delivers every pending change to the host, each in a gesture of its own so hosts
    // record it as a single automation edit. Returns the count delivered.
    int deliverToHost();

    // Latency hand-over. The producer stores a latency whenever it differs from the one pending,
    // so a quick A -> B -> A leaves A pending rather than B; the consumer's check against the
    // current latency then discards it.
    void queueLatency (int latencySamples) noexcept
    {
        if (pendingLatencySamples.load (std::memory_order_relaxed) != latencySamples)
            pendingLatencySamples.store (latencySamples, std::memory_order_release);
    }

    // Consumer: the latency pending since the last call, or -1 for none.
    int takePendingLatency() noexcept { return pendingLatencySamples.exchange (-1, std::memory_order_acquire); }

    void clearPendingLatency() noexcept { pendingLatencySamples.store (-1, std::memory_order_release); }

    std::array<ParameterChange, numSlots> slots {};
    juce::AbstractFifo fifo { numSlots };
    std::atomic<std::int32_t> pendingLatencySamples { -1 };
};
