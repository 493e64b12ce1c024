/*
 * Follows parameter and latency changes from the audio thread to the host. Calls such as
 * setParameterFromAudioThread and queueLatencyChange leave work pending, and the processor's
 * timerCallback, called by hand here, turns it into notifications that OfflineHost records. A
 * typical test clears the record, queues, ticks once, then reads the events back through
 * gestureTriplets. The two concurrency tests put producer and consumer on separate threads, first
 * around a bare ParameterChangeRing and then through the whole processor.
 */
#include "support/OfflineHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using tavo::test::HostNotificationRecorder;
using tavo::test::OfflineHost;
using Kind = HostNotificationRecorder::Event::Kind;

namespace
{
// A planned change together with the value expected to come out of it, so a test can compare what
// was delivered with exact equality.
struct Change
{
    juce::RangedAudioParameter* parameter;
    float plainValue;
    float normalisedValue;   // as the parameter's range snaps it
};

// A change for each of the first `count` parameters that moves it to the end of its range
// farther from its current value.
std::vector<Change> changesToTheFarEnd (TAVOAudioProcessor& processor, int count)
{
    std::vector<Change> changes;
    for (auto* p : processor.getParameters())
    {
        if ((int) changes.size() == count)
            break;
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        // A value of 0.2 goes to 1.0 and one of 0.5 goes to 0.0, so the target is at least half
        // the range away. Even a two-state parameter then really changes and isn't skipped as
        // already being at its target.
        const auto plain = ranged->convertFrom0to1 (ranged->getValue() < 0.5f ? 1.0f : 0.0f);
        changes.push_back ({ ranged, plain, ranged->convertTo0to1 (plain) });
    }
    // Holds fewer than count entries if the processor has fewer parameters, which is why the
    // capacity test checks the size first.
    return changes;
}

void queue (TAVOAudioProcessor& processor, const Change& change)
{
    processor.setParameterFromAudioThread (change.parameter, nullptr, change.plainValue);
}

// The first continuous parameter with a fine step, for changes by small amounts.
juce::AudioParameterFloat* fineParameter (TAVOAudioProcessor& processor)
{
    // Accepts an interval of at most a ten-thousandth of the range, including 0 for no snapping. A
    // skew of 1 keeps the normalised scale linear, so equal normalised steps are equal plain
    // steps. Callers must check for null.
    for (auto* p : processor.getParameters())
        if (auto* f = dynamic_cast<juce::AudioParameterFloat*> (p))
            if (f->range.interval <= (f->range.end - f->range.start) * 1.0e-4f && f->range.skew == 1.0f)
                return f;
    return nullptr;
}

// Checks that the events are whole gestures of one value each; returns the delivered changes.
std::vector<std::pair<int, float>> gestureTriplets (const std::vector<HostNotificationRecorder::Event>& events)
{
    std::vector<std::pair<int, float>> delivered;
    EXPECT_EQ (events.size() % 3, 0u);
    // Stops before an incomplete group: with 7 events it reads the first six and leaves the last,
    // the size check having already failed. The checks are EXPECT because gtest's ASSERT macros
    // can't be used in a function that returns a value.
    for (size_t i = 0; i + 2 < events.size(); i += 3)
    {
        const auto& begin = events[i];
        const auto& value = events[i + 1];
        const auto& end = events[i + 2];
        EXPECT_EQ (begin.kind, Kind::gestureBegin) << i;
        EXPECT_EQ (value.kind, Kind::valueChanged) << i;
        EXPECT_EQ (end.kind, Kind::gestureEnd) << i;
        EXPECT_TRUE (begin.parameterIndex == value.parameterIndex && value.parameterIndex == end.parameterIndex) << i;
        delivered.emplace_back (value.parameterIndex, value.value);
    }
    return delivered;
}
} // namespace

TEST (ParameterChangeRing, ATickDeliversUpTo127ChangesInOrderEachInItsOwnGesture)
{
    OfflineHost host;
    auto& processor = host.processor();
    // One more than a tick can deliver, all queued before the timer runs, so the last one meets a
    // full ring.
    const auto changes = changesToTheFarEnd (processor, 128);
    ASSERT_EQ (changes.size(), 128u);

    for (const auto& change : changes)
        queue (processor, change);
    processor.timerCallback();

    const auto delivered = gestureTriplets (host.notifications().events);
    ASSERT_EQ (delivered.size(), 127u);
    for (size_t i = 0; i < delivered.size(); ++i)
    {
        EXPECT_EQ (delivered[i].first, changes[i].parameter->getParameterIndex()) << i;
        EXPECT_EQ (delivered[i].second, changes[i].normalisedValue) << i;
        EXPECT_EQ (changes[i].parameter->getValue(), changes[i].normalisedValue) << i;
    }

    // The 128th found the ring full and was dropped, not kept for later.
    EXPECT_NE (changes[127].parameter->getValue(), changes[127].normalisedValue);
    host.notifications().clear();
    processor.timerCallback();
    EXPECT_TRUE (host.notifications().events.empty());
}

TEST (ParameterChangeRing, QueuesOnlyRealChangesAndClampsToTheRange)
{
    OfflineHost host;
    auto& processor = host.processor();
    auto* parameter = fineParameter (processor);
    ASSERT_NE (parameter, nullptr);
    const auto& range = parameter->range;
    const auto middle = range.convertFrom0to1 (0.5f);
    // A range without an interval has no step of its own, so a ten-thousandth of its length stands
    // in: 0.0001 for a range of 0 to 1.
    const auto step = range.interval > 0.0f ? range.interval : (range.end - range.start) * 1.0e-4f;

    const struct { const char* what; float plain; int expectedChanges; float expectedNormalised; } cases[] {
        { "the current value", middle, 0, 0.0f },
        { "one step away", middle + step, 1, range.convertTo0to1 (middle + step) },
        { "far above the range", range.end + 1000.0f, 1, 1.0f },
        { "far below the range", range.start - 1000.0f, 1, 0.0f },
        { "NaN", std::numeric_limits<float>::quiet_NaN(), 0, 0.0f },
    };
    for (const auto& c : cases)
    {
        // Each case starts from the middle again, since the one before may have left the parameter
        // at an end of its range. Clearing afterwards discards the events this reset itself
        // causes.
        parameter->setValueNotifyingHost (range.convertTo0to1 (middle));
        host.notifications().clear();

        processor.setParameterFromAudioThread (parameter, nullptr, c.plain);
        processor.timerCallback();

        const auto delivered = gestureTriplets (host.notifications().events);
        // Has to be an ASSERT: the next check reads the first delivered change, which doesn't
        // exist if the list is empty.
        ASSERT_EQ ((int) delivered.size(), c.expectedChanges) << c.what;
        if (c.expectedChanges == 1)
            EXPECT_FLOAT_EQ (delivered[0].second, c.expectedNormalised) << c.what;
    }
}

TEST (ParameterChangeRing, WithoutAParameterTheValueGoesToTheFallbackOnly)
{
    OfflineHost host;
    auto& processor = host.processor();
    std::atomic<float> fallback { 0.0f };

    processor.setParameterFromAudioThread (nullptr, &fallback, 37.5f);   // plain, not normalised
    // Has neither a parameter nor a cell to write to, and must leave both the fallback and the
    // host's record untouched.
    processor.setParameterFromAudioThread (nullptr, nullptr, 12.0f);
    processor.timerCallback();

    EXPECT_EQ (fallback.load(), 37.5f);
    EXPECT_TRUE (host.notifications().events.empty());
}

TEST (ParameterChangeRing, ThreeHundredChangesDrainedOneByOneAllArriveAcrossTheWrap)
{
    OfflineHost host;
    auto& processor = host.processor();
    auto* parameter = fineParameter (processor);
    ASSERT_NE (parameter, nullptr);

    for (int i = 0; i < 300; ++i)
    {
        // Alternates around 0.3 with growing distance: 0.300, 0.299, 0.302, 0.297, up to 0.598 and
        // 0.001. Each target differs from the one before by at least 0.001, well above the fine
        // step, so none is skipped as unchanged. At 300 changes the ring passes its capacity of
        // 127 more than twice.
        const auto target = parameter->range.convertFrom0to1 ((float) (i % 2 == 0 ? 300 + i : 300 - i) / 1000.0f);
        processor.setParameterFromAudioThread (parameter, nullptr, target);
        host.notifications().clear();
        processor.timerCallback();

        const auto delivered = gestureTriplets (host.notifications().events);
        ASSERT_EQ (delivered.size(), 1u) << i;
        EXPECT_FLOAT_EQ (delivered[0].second, parameter->range.convertTo0to1 (target)) << i;
    }
}

TEST (ParameterChangeRing, ADrainKeepsGoingUntilTheRingIsEmpty)
{
    OfflineHost host;
    auto& processor = host.processor();
    const auto changes = changesToTheFarEnd (processor, 2);

    // Queues the second change while the first is being delivered.
    struct QueueOnFirstChange final : juce::AudioProcessorListener
    {
        std::function<void()> onChange;
        // Empties onChange before calling it, so the notification for the second change finds
        // nothing to run and doesn't queue again.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { if (auto f = std::exchange (onChange, {})) f(); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } listener;
    listener.onChange = [&] { queue (processor, changes[1]); };
    processor.addListener (&listener);

    queue (processor, changes[0]);
    // A single tick has to deliver both changes, although the second enters the ring only while
    // the first is on its way out.
    processor.timerCallback();
    // The listener is a local that is destroyed before the host, so it must be unregistered while
    // it still exists.
    processor.removeListener (&listener);

    EXPECT_EQ (gestureTriplets (host.notifications().events).size(), 2u);
    EXPECT_EQ (changes[1].parameter->getValue(), changes[1].normalisedValue);
}

TEST (ParameterChangeRing, PendingChangesSurviveARepreparation)
{
    OfflineHost host;
    auto& processor = host.processor();
    host.prepare (48000.0, 64);
    const auto changes = changesToTheFarEnd (processor, 3);
    for (const auto& change : changes)
        queue (processor, change);

    // No tick has run yet, so all three changes are still queued when the rate and block size
    // change. A pending latency is treated the other way: preparing discards it.
    host.prepare (96000.0, 256);
    processor.timerCallback();

    EXPECT_EQ (gestureTriplets (host.notifications().events).size(), 3u);
}

TEST (ParameterChangeRing, ProcessorTimerRunsEvery16Milliseconds)
{
    // Built without a host or a prepare call, so construction alone has to start the timer.
    TAVOAudioProcessor processor;
    EXPECT_TRUE (processor.isTimerRunning());
    EXPECT_EQ (processor.getTimerInterval(), 16);
}

//==============================================================================
TEST (PendingLatency, ReachesTheHostAtTheNextTickOnlyWhenItDiffers)
{
    const struct
    {
        const char* what;
        std::vector<int> queuedBeforeTick;
        int expectedLatency;
        int expectedReports;
    } cases[] {
        { "nothing queued", {}, 0, 0 },
        { "a new latency", { 100 }, 100, 1 },
        { "the current latency", { 0 }, 0, 0 },
        { "two changes between ticks: only the last", { 10, 20 }, 20, 1 },
        { "there and back before a tick: nothing", { 64, 0 }, 0, 0 },
        { "there, back and there again", { 64, 0, 64 }, 64, 1 },
    };
    for (const auto& c : cases)
    {
        OfflineHost host;
        auto& processor = host.processor();
        host.setChainAtRest();
        host.prepare (48000.0, 64);
        // Drops whatever preparation reported, so latencyChanges counts the tick alone.
        host.notifications().clear();

        // A later value replaces an earlier one, and the tick compares only the last with the
        // current latency. So 10 then 20 gives one report of 20, while 64 then 0 ends where it
        // began and gives none.
        for (const auto latency : c.queuedBeforeTick)
            processor.queueLatencyChange (latency);
        processor.timerCallback();

        EXPECT_EQ (processor.getLatencySamples(), c.expectedLatency) << c.what;
        EXPECT_EQ (host.notifications().latencyChanges, c.expectedReports) << c.what;

        // Taken by the tick: the next one reports nothing.
        host.notifications().clear();
        processor.timerCallback();
        EXPECT_EQ (host.notifications().latencyChanges, 0) << c.what;
    }
}

TEST (PendingLatency, PrepareVoidsALatencyStillPending)
{
    OfflineHost host;
    auto& processor = host.processor();
    host.setChainAtRest();
    host.prepare (48000.0, 64);
    processor.queueLatencyChange (300);

    host.prepare (48000.0, 64);
    host.notifications().clear();
    processor.timerCallback();

    // Had the 300 outlived the second prepare, this tick would have set it and reported it once.
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (host.notifications().latencyChanges, 0);
}

//==============================================================================
// The audio thread queues while the message thread drains, as with a host running the timer.
TEST (ParameterChangeRingConcurrency, EveryAcceptedChangeArrivesOnceAndInOrder)
{
    // Standalone parameters, with no processor or host involved, so only the ring's own behaviour
    // is measured.
    juce::AudioParameterFloat a { juce::ParameterID { "a", 1 }, "a", 0.0f, 1.0f, 0.0f };
    juce::AudioParameterFloat b { juce::ParameterID { "b", 1 }, "b", 0.0f, 1.0f, 0.0f };
    juce::AudioParameterFloat c { juce::ParameterID { "c", 1 }, "c", 0.0f, 1.0f, 0.0f };
    const std::array<juce::RangedAudioParameter*, 3> parameters { &a, &b, &c };

    ParameterChangeRing ring;
    constexpr int maximumChanges = 4'000'000;   // sequence numbers stay exact as floats
    // Only the producer writes accepted, and it is read after the join; the other two vectors
    // belong to the draining thread. None of them needs a lock.
    std::vector<int> accepted, delivered;
    std::vector<const juce::RangedAudioParameter*> deliveredParameters;
    accepted.reserve (maximumChanges);
    delivered.reserve (maximumChanges);
    deliveredParameters.reserve (maximumChanges);

    std::atomic<bool> producerDone { false };
    std::thread audioThread ([&]
    {
        const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds (2);
        for (int sequence = 0; sequence < maximumChanges && std::chrono::steady_clock::now() < stop; ++sequence)
        {
            // A full ring refuses the push, and that sequence number is left out of accepted. The
            // numbers run far beyond the parameters' range of 0 to 1, so the ring must carry
            // values through untouched.
            if (ring.push (*parameters[(size_t) sequence % 3], (float) sequence))
                accepted.push_back (sequence);
            // Gives the draining thread a turn now and then, which matters when both share a core.
            if (sequence % 256 == 0)
                std::this_thread::yield();
        }
        producerDone = true;
    });

    const auto take = [&] (juce::RangedAudioParameter& parameter, float value)
    {
        delivered.push_back ((int) value);
        deliveredParameters.push_back (&parameter);
    };
    while (! producerDone)
        ring.drain (take);
    audioThread.join();
    // Picks up what was pushed between the loop's last drain and the producer setting its flag.
    ring.drain (take);

    // Makes sure enough went through for the order check to mean something.
    EXPECT_GT (accepted.size(), 1000u);
    ASSERT_EQ (delivered, accepted);
    // Sequence number 7 was pushed with parameter 7 % 3 = 1, so it must come back with b. This
    // catches a value paired with another entry's parameter.
    for (size_t i = 0; i < delivered.size(); ++i)
        ASSERT_EQ (deliveredParameters[i], parameters[(size_t) delivered[i] % 3]) << i;
}

TEST (ParameterChangeRingConcurrency, TheTimerDeliversWholeGesturesWhileTheAudioThreadQueues)
{
    OfflineHost host;
    auto& processor = host.processor();
    host.prepare (48000.0, 64);
    auto* parameter = fineParameter (processor);
    ASSERT_NE (parameter, nullptr);
    // Starts at the bottom of the range so that the rising targets queued below all lie above the
    // current value.
    parameter->setValueNotifyingHost (0.0f);
    host.notifications().clear();

    std::atomic<bool> producerDone { false };
    // A plain int is enough: the audio thread alone writes it while running, and it is read only
    // after the join.
    int lastQueuedLatency = -1;
    std::thread audioThread ([&]
    {
        juce::AudioBuffer<float> block (4, 64);
        juce::MidiBuffer midi;
        const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds (2);
        for (int i = 1; i <= 10000 && std::chrono::steady_clock::now() < stop; ++i)
        {
            block.clear();
            processor.processBlock (block, midi);
            // Climbs from 0.0001 to 1.0 in steps no finer than the parameter's own, so the order
            // of delivery can be read from the values.
            processor.setParameterFromAudioThread (parameter, nullptr, parameter->range.convertFrom0to1 ((float) i / 10000.0f));
            // Cycles through 32, 64 and 0, so each queued latency differs from the one before.
            lastQueuedLatency = i % 3 == 0 ? 0 : 32 * (i % 3);
            processor.queueLatencyChange (lastQueuedLatency);
            std::this_thread::sleep_for (std::chrono::microseconds (100));
        }
        producerDone = true;
    });

    while (! producerDone)
    {
        processor.timerCallback();
        std::this_thread::yield();
    }
    audioThread.join();
    // Delivers what was queued after the loop's last tick; without it the final value and latency
    // checks could fail.
    processor.timerCallback();

    const auto delivered = gestureTriplets (host.notifications().events);
    ASSERT_GT (delivered.size(), 10u);
    // Strictly rising values rule out repeats and reordering, yet allow for a change dropped by a
    // full ring.
    for (size_t i = 1; i < delivered.size(); ++i)
        ASSERT_GT (delivered[i].second, delivered[i - 1].second) << i;
    // Goes through the base class because getValue is private in AudioParameterFloat.
    EXPECT_EQ (static_cast<juce::RangedAudioParameter*> (parameter)->getValue(), delivered.back().second);
    EXPECT_EQ (processor.getLatencySamples(), lastQueuedLatency);
    EXPECT_GT (host.notifications().latencyChanges, 0);
}
