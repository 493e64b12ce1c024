/*
 * Drives the LFO code with hand-worked numbers, from the rate in hertz to the samples that come
 * out. Inputs for one moment go through the rate function, and its result is handed to an
 * oscillator that has been prepared with a sample rate before delay, shape and speed are set.
 * Other checks take the shape formulas, the restart events, the phrase and the rate memo on their
 * own. The tests share constants and small helpers but no mutable state, so their order does not
 * matter.
 */
#include "engine/modulation/Lfo.h"
#include "engine/modulation/EnvelopeTriggers.h"
#include "engine/modulation/TransportState.h"
#include "core/TAVOAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// These are positions in the shape table, so reordering that table breaks the tests that use them.
// The quarter-phase expectations agree: entry 2 gives 2 x 0.25 - 1 = -0.5 and entry 12 gives the
// previous random value.
constexpr int sineShape = 0;
constexpr int sawUpShape = 2;
constexpr int sampleHoldShape = 12;
constexpr int randomSmoothShape = 13;

// 120 beats per minute are 2 beats per second, so one cycle per quarter note gives 2 Hz. The
// fields left alone here keep their defaults, and the tests change just the ones they are about.
LfoRateInputs syncedQuarterAt120()
{
    LfoRateInputs in;
    in.synced = true;
    in.syncNote = 2;   // "1/4"
    in.tempo = 120.0;
    return in;
}

// The oscillator is taken by reference and moves on, so a second call continues where the first
// one stopped. The delay tests count on this.
std::vector<float> run (LfoOscillator& lfo, int samples)
{
    std::vector<float> out ((size_t) samples);
    for (auto& v : out)
        v = lfo.processSample();
    return out;
}

int countSignChanges (const std::vector<float>& x)
{
    int n = 0;
    for (size_t i = 1; i < x.size(); ++i)
        if ((x[i - 1] < 0.0f) != (x[i] < 0.0f))
            ++n;
    return n;
}
} // namespace

TEST (Lfo, SyncedQuarterAt120BpmRunsAtExactlyTwoHertz)
{
    constexpr double rate = 48000.0;
    const float hz = computeModulatedLfoRate (syncedQuarterAt120());
    EXPECT_FLOAT_EQ (hz, 2.0f);

    LfoOscillator lfo;
    lfo.prepare (rate);
    // Without a delay the whole ten seconds are running samples; any silent stretch at the start
    // would cost crossings.
    lfo.setDelaySamples (0);
    lfo.setShape (sineShape);
    lfo.setSynced (true);
    lfo.setSyncedRate (hz);
    lfo.setStartPhase (0.0625f);   // keeps every zero crossing away from a sample boundary

    // 2 Hz: 4 zero crossings per second, 40 in 10 s.
    EXPECT_EQ (countSignChanges (run (lfo, (int) (10.0 * rate))), 40);
}

// The delay has to be counted at the doubled render rate: 100 ms x 96000 / 1000 = 9600 samples.
// The test checks the length, the number of silent samples and the phase right after them.
TEST (Lfo, HundredMillisecondDelayAtFortyEightKilohertzTimesTwoIsNineThousandSixHundredZeroSamples)
{
    constexpr double renderRate = 48000.0 * 2.0;
    LfoOscillator lfo;
    lfo.prepare (renderRate);
    lfo.setShape (sawUpShape);   // -1 at phase 0, so the first running sample is far from 0
    lfo.setFreeRate (1.0f);
    lfo.setDelaySamples (LfoOscillator::delaySamplesFor (100.0f, renderRate));
    EXPECT_EQ (lfo.getDelayLength(), 9600);

    // The first round waits out the delay given by the setter, the second the one given by the
    // restart. Both must look the same from outside.
    for (int restartRound = 0; restartRound < 2; ++restartRound)
    {
        // One sample more than the delay, so the block ends exactly on the first running sample.
        const auto out = run (lfo, 9601);
        int zeros = 0;
        // The size test comes first, so an output that is silent to the end stops the loop instead
        // of reading past the vector.
        while (zeros < (int) out.size() && out[(size_t) zeros] == 0.0f)
            ++zeros;
        EXPECT_EQ (zeros, 9600);
        // The phase starts at 0 after the delay: one increment in.
        EXPECT_NEAR (lfo.getPhase(), 2.0 * 3.14159265358979 / renderRate, 1.0e-9);

        // This has to bring back both the full delay and phase 0. Otherwise the next round finds
        // too few zeros or a phase that has gone further than one increment.
        lfo.restart (LfoOscillator::delaySamplesFor (100.0f, renderRate));
    }
}

// The delay is kept as time waited against a length. After 30 samples, a new length of 50 leaves
// 50 - 30 = 20 and a length of 200 leaves 200 - 30 = 170; the wait does not start over.
TEST (Lfo, ChangingTheDelayWhileItRunsKeepsTheTimeAlreadyWaited)
{
    LfoOscillator lfo;
    lfo.prepare (1000.0);
    lfo.setDelaySamples (100);
    run (lfo, 30);
    EXPECT_EQ (lfo.getDelayRemaining(), 70);
    lfo.setDelaySamples (50);
    EXPECT_EQ (lfo.getDelayRemaining(), 20);
    lfo.setDelaySamples (200);
    EXPECT_EQ (lfo.getDelayRemaining(), 170);
}

// With an amount of 1, twelve semitones double the rate in both modes, starting from 2 Hz. Key 84
// is 24 semitones above the centre key 60, so it gives 8 Hz, but a clamp of 12 cuts the distance
// to 12 and the result to 4 Hz.
TEST (Lfo, KeyTrackingMovesTheSyncedDivision)
{
    struct Case { LfoKeyTrackMode mode; int key; float clamp; float expectedHz; const char* what; };
    const Case cases[] {
        { LfoKeyTrackMode::quantized, 72, 48.0f, 4.0f, "key 72 moves 1/4 to 1/8" },
        { LfoKeyTrackMode::quantized, 84, 48.0f, 8.0f, "key 84 moves 1/4 to 1/16" },
        { LfoKeyTrackMode::quantized, 60, 48.0f, 2.0f, "the centre key changes nothing" },
        { LfoKeyTrackMode::quantized, 48, 48.0f, 1.0f, "an octave down gives 1/2" },
        { LfoKeyTrackMode::smooth, 72, 48.0f, 4.0f, "smooth: 12 semitones double the rate" },
        { LfoKeyTrackMode::smooth, 84, 12.0f, 4.0f, "smooth: the distance is limited to the clamp" },
        { LfoKeyTrackMode::smooth, 84, 0.5f, 2.0f, "a clamp below 1 switches tracking off" },
    };
    for (const auto& c : cases)
    {
        // Fresh inputs for each case, so that no mode or clamp carries over from the row before.
        auto in = syncedQuarterAt120();
        in.keyTrackMode = c.mode;
        in.keyTrackAmount = 1.0f;
        in.centreKey = 60;
        in.keyTrackClamp = c.clamp;
        in.key = c.key;
        EXPECT_FLOAT_EQ (computeModulatedLfoRate (in), c.expectedHz) << c.what;
    }
}

// With sync off the division and the key have no say. The same key, amount and clamp give 8 Hz in
// the synced cases, while here the result is 0 because no free rate in hertz has been filled in.
TEST (Lfo, FreeModeIgnoresKeyTracking)
{
    auto in = syncedQuarterAt120();
    in.synced = false;
    in.keyTrackAmount = 1.0f;
    in.keyTrackClamp = 48.0f;
    in.key = 84;
    EXPECT_EQ (computeModulatedLfoRate (in), 0.0f);
}

// The difference between modulated and unmodulated rate is multiplied by 9, rounded to whole
// divisions and added to the division, and the sum is kept within 0 to 9. For the last row that is
// 5 + (0 - 1) x 9 = -4, which ends at 0.
TEST (Lfo, ARateRouteStepsTheSyncedDivision)
{
    struct Case { int syncNote; float modulated, unmodulated; int expected; };
    const Case cases[] {
        { 2, 0.5f, 0.5f, 2 },
        { 2, 0.6f, 0.5f, 3 },     // 0.1 x 9 = 0.9 -> 1
        { 2, 0.55f, 0.5f, 2 },    // 0.45 -> 0
        { 2, 1.0f, 0.0f, 9 },     // a full upward swing ends at "1/16D"
        { 0, 1.0f, 0.0f, 9 },
        { 2, 0.3f, 0.5f, 0 },     // -1.8 -> -2: toward "1/1"
        { 5, 0.0f, 1.0f, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lfoOffsetDivision (c.syncNote, c.modulated, c.unmodulated), c.expected);
}

// The phase is given twice, as 0.25 of a cycle and as pi / 2 radians, and both must describe the
// same point. The random pair shows up directly: entry 12 holds 0.3, and entry 13 is a quarter of
// the way to -0.5, which is 0.3 - 0.8 x 0.25 = 0.1.
TEST (Lfo, ShapeValuesAtAQuarterPhase)
{
    std::array<float, lfoCustomTableSize> custom {};
    // A constant table makes the result independent of how table points are picked or blended.
    custom.fill (0.2f);
    const float randomPrevious = 0.3f, randomNext = -0.5f;
    const double runningPhase = 3.14159265358979 / 2.0;
    const auto in = makeLfoShapeInput (0.25f, runningPhase, randomPrevious, randomNext, custom.data());

    // From the shape formulas, evaluated in double precision.
    const double expected[numLfoShapes] {
        1.0, 0.0, -0.5, 0.5, 1.0, -1.0, -1.0, -0.875, -0.96875, 0.15625,
        0.02376672195774865, -0.7786034050126203, 0.3, 0.1, -1.0 / 3.0, -3.0 / 7.0, -7.0 / 15.0, 0.4142135623730949, 1.0, -1.0,
        1.0, 0.0, 0.2, -3.0 / 7.0, 3.0 / 7.0, 1.0, 0.5189213627984323, -0.19067600989060973, 0.49709653640626433, 0.0,
        -1.0, 0.175, 0.005, 1.0, 1.0, -0.35, -1.0, -1.0, -1.0, -1.0,
        0.6524521130991097, -0.6524521130991097, -0.9921875, 1.0, 0.02376672195774865, -0.02376672195774865, -0.10234541662731012,
        0.6031219225006215, -3.0 / 7.0, 3.0 / 7.0,
        1.0, 0.7857142857142857, -0.29772232850302516, -1.0
    };
    // The list follows table order, so a shape inserted in the middle shifts all later values. The
    // tolerance leaves room for single precision against the double values above.
    for (int i = 0; i < numLfoShapes; ++i)
        EXPECT_NEAR (evaluateLfoShape (i, in), expected[i], 2.0e-6) << lfoShapeTable[(size_t) i].name;
}

// The shapes are spread over two choice parameters. The first covers table entries 0 to 49; in the
// second, choice 0 is a text of its own and choices 1 to 4 stand for entries 50 to 53.
TEST (Lfo, ShapeTableNamesAreTheChoiceTexts)
{
    TAVOAudioProcessor processor;
    auto& state = processor.getParameterState();
    // The cast gives null for a missing parameter as well as for one of another type. The
    // assertions below stop the test before either pointer is used.
    auto* shapes = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter ("lfoShape"));
    auto* extensions = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter ("lfoShapeExtension"));
    ASSERT_NE (shapes, nullptr);
    ASSERT_NE (extensions, nullptr);
    ASSERT_EQ (shapes->choices.size(), 50);
    ASSERT_EQ (extensions->choices.size(), 5);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ (shapes->choices[i], juce::String (lfoShapeTable[(size_t) i].name));
    EXPECT_EQ (extensions->choices[0], "Legacy");
    // The offset is 49 because choice 0 takes no table entry: choice 1 is 49 + 1 = 50.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ (extensions->choices[i], juce::String (lfoShapeTable[(size_t) (49 + i)].name));
}

// Runs two indices past the table as well, so the fallback goes through the same checks as the
// real shapes.
TEST (Lfo, DepthInversionAndOutOfTableShapes)
{
    for (int shape = 0; shape < numLfoShapes + 2; ++shape)
    {
        // The three are set up alike and advanced in step. For the random shapes the
        // sample-by-sample comparison also needs default-built oscillators to draw the same
        // sequence.
        LfoOscillator silent, plain, inverted;
        for (auto* lfo : { &silent, &plain, &inverted })
        {
            lfo->prepare (1000.0);
            lfo->setDelaySamples (0);
            lfo->setFreeRate (3.7f);
            lfo->setShape (shape);
        }
        silent.setDepth (0.0f);
        plain.setDepth (0.5f);
        inverted.setDepth (0.5f);
        inverted.setInvert (true);
        // At 3.7 Hz and 1000 samples per second this is 500 x 3.7 / 1000 = 1.85 cycles, so at
        // least one wrap is included.
        for (int i = 0; i < 500; ++i)
        {
            EXPECT_EQ (silent.processSample(), 0.0f);
            const float v = plain.processSample();
            EXPECT_FLOAT_EQ (inverted.processSample(), -v);
            // At half depth this says that the shape itself stays within -1 to 1.
            EXPECT_LE (std::abs (v), 0.5f);
        }
    }

    // An index beyond the table plays "Sine".
    const auto in = makeLfoShapeInput (0.1f, 0.0, 0.0f, 0.0f, nullptr);
    EXPECT_EQ (evaluateLfoShape (54, in), evaluateLfoShape (sineShape, in));
}

TEST (Lfo, CustomShapeIsPlayedInBipolarForm)
{
    struct Case { float point; float expected; };
    for (const auto& c : { Case { 0.5f, 0.0f }, Case { 1.0f, 0.8f }, Case { 0.0f, -0.8f } })
    {
        std::array<float, lfoCustomTableSize> shape {};
        // All points are equal, so the output must be constant wherever the phase stands.
        shape.fill (c.point);
        LfoOscillator lfo;
        lfo.prepare (1000.0);
        lfo.setDelaySamples (0);
        lfo.setShape (lfoCustomShapeIndex);
        lfo.setDepth (0.8f);
        lfo.setCustomShape (shape);
        for (int i = 0; i < 300; ++i)
            EXPECT_FLOAT_EQ (lfo.processSample(), c.expected);
    }
}

TEST (Lfo, SampleHoldChangesOnlyAtWrapsAndRandomSmoothLandsOnTheNextValue)
{
    // Both get the same seed and so draw the same random values. Without that, the value one of
    // them jumps to would say nothing about the other.
    LfoOscillator hold (77), smooth (77);
    for (auto* lfo : { &hold, &smooth })
    {
        lfo->prepare (1000.0);
        lfo->setDelaySamples (0);
        lfo->setFreeRate (10.0f);   // 100 samples per cycle
    }
    hold.setShape (sampleHoldShape);
    smooth.setShape (randomSmoothShape);

    int changes = 0;
    float previousHold = hold.processSample();
    float previousSmooth = smooth.processSample();
    for (int i = 1; i < 1000; ++i)
    {
        const float h = hold.processSample();
        const float s = smooth.processSample();
        // A held value that differs from the last sample marks a wrap. At 100 samples per cycle an
        // even glide between -1 and 1 moves at most 2 / 100 = 0.02 per sample, so 0.05 allows for
        // the last step still to come.
        if (h != previousHold)
        {
            ++changes;
            // Random Smooth arrived (within one step) where Sample Hold jumps to.
            EXPECT_NEAR (previousSmooth, h, 0.05f);
        }
        // Updated after the comparison, because the check needs the smooth value from just before
        // the wrap.
        previousHold = h;
        previousSmooth = s;
    }
    // A thousand samples hold ten cycles. Rounding in the phase decides whether the tenth wrap
    // still falls inside the run.
    EXPECT_GE (changes, 9);
    EXPECT_LE (changes, 10);
}

// At 120 BPM and 2 Hz a cycle lasts one beat, so beat 5.25 is 5.25 cycles in. The whole cycles
// drop out and a quarter of 2 pi remains.
TEST (Lfo, HostLockAlignsThePhaseToTheBarGrid)
{
    LfoOscillator lfo;
    lfo.prepare (48000.0);
    lfo.setSyncedRate (2.0f);   // one beat per cycle at 120 BPM
    lfo.lockToHost (5.25, 120.0);
    EXPECT_NEAR (lfo.getPhase(), 2.0 * 3.14159265358979 * 0.25, 1.0e-6);
}

// The expected gaps are beats divided by 0.002: a 3/4 bar gives 1500 samples, half a beat 250 and
// a 4/4 bar 2000. The 7000 samples cover 14 beats, enough for four fires even at the longest gap.
TEST (Lfo, ClockSyncRestartFiresOnTheClockLines)
{
    struct Case { int numerator, denominator, clock; double expectedBeats; };
    for (const auto& c : { Case { 3, 4, 0, 3.0 }, Case { 4, 4, 4, 0.5 }, Case { 4, 4, 0, 4.0 } })
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setBpm (120.0);
        info.setIsPlaying (true);
        info.setPpqPosition (0.0);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { c.numerator, c.denominator });

        constexpr double rate = 1000.0;   // 0.002 beats per sample
        TransportState transport;
        // The transport must take in the block first, since the bar length and the clock events
        // below are read from it.
        transport.beginBlock (&info, rate);
        const double length = clockLengthInBeats (c.clock, transport.beatsPerBar);

        LfoRestartEvents events;
        events.setSettings (0.5f, 0.0f);
        EnvelopeTrigger global;
        std::vector<int> fires;
        for (int i = 0; i < 7000; ++i)
        {
            TriggerEventInputs in;
            in.clockEvent = clockEventAt (transport, i, length);
            events.process (in, global);
            if (events.fired (EnvelopeTriggerMode::clockSync))
                fires.push_back (i);
        }
        // Guards the index 0 below and makes sure that the loop over the gaps runs at least once.
        ASSERT_GE (fires.size(), 3u);
        EXPECT_EQ (fires[0], 0);   // the transport started in this block
        // Starts at the second gap, so the one that follows the transport's own start event is
        // left out. Rounding is needed because 3.0 / 0.002 need not come out as a whole number.
        for (size_t k = 2; k < fires.size(); ++k)
            EXPECT_EQ (fires[k] - fires[k - 1], (int) std::lround (c.expectedBeats / 0.002));
    }
}

// A sample that would leave the restart events as they are may be skipped. Skipping every such
// sample must fire each kind exactly where processing every sample does, while memories hold on
// through the skipped stretches, levels sit in the hysteresis band or are not numbers, and the
// hysteresis is 0 or as high as the threshold.
TEST (Lfo, RestartEventsSkippedWhileTheyStayAsTheyAreFireWhereEverySampleDoes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The largest float below 0.5, the smallest possible drop under the threshold.
    const float belowHalf = std::nextafter (0.5f, 0.0f);
    // Inputs held for a number of samples; a note-on or clock event only on the first of them.
    struct Hold
    {
        int samples;
        float main = 0.0f, sidechain = 0.0f, gate = 0.0f;
        bool noteOn = false, triggerAbove = false, clock = false;
    };
    struct Case
    {
        const char* name;
        float threshold, hysteresis;
        int globalSource;   // envTriggerSource
        std::vector<Hold> holds;
        float globalHoldMs = 0.0f;
    };
    // In the first case the band runs from 0.3 to 0.5. The main level turns on at 0.7, stays on at
    // 0.42, drops at 0.29 and then stays off at the same 0.42, so the outcome depends on what went
    // before.
    const Case cases[] {
        { "levels held above, in the band from above and from below, below it and crossing again", 0.5f, 0.2f, 0,
          { { 4 }, { 6, 0.7f, 0.9f }, { 6, 0.42f, 0.31f }, { 4, 0.29f, 0.3f }, { 5, 0.42f, 0.29f }, { 4, 0.5f, 0.45f },
            { 4, 0.5f, 0.5f }, { 4, 0.2f, 0.1f }, { 3, 0.6f, 0.6f } } },
        { "hysteresis 0: a level exactly at the threshold holds on, the next float below drops", 0.5f, 0.0f, 0,
          { { 3 }, { 5, 0.5f, 0.5f }, { 3, belowHalf, 0.5f }, { 4, 0.5f, belowHalf }, { 3, 0.5f, 0.5f } } },
        { "hysteresis above the threshold: a level once on holds through 0, not through a NaN", 0.3f, 0.9f, 1,
          { { 3 }, { 4, 0.4f, 0.3f }, { 6, 0.0f, 0.0f }, { 3, nan, 0.0f }, { 4, 0.0f, nan }, { 3, 0.3f, 0.0f }, { 3, 0.0f, 0.35f } } },
        { "levels that are not numbers drop an on level and keep an off one off", 0.5f, 0.2f, 2,
          { { 3, nan, nan }, { 4, 0.7f, 0.8f }, { 4, nan, 0.8f }, { 4, 0.7f, nan }, { 3, nan, nan }, { 3, 0.6f, 0.6f } } },
        { "a matrix trigger held high, dropping and rising again; the global trigger on the matrix", 0.5f, 0.1f, 7,
          { { 3 }, { 6, 0.0f, 0.0f, 0.0f, false, true }, { 3 }, { 5, 0.0f, 0.0f, 0.0f, false, true } } },
        { "a MIDI gate held through a second note-on, a gate that is not a number, released, a new note; the global trigger on MIDI",
          0.5f, 0.1f, 3,
          { { 3 }, { 5, 0.0f, 0.0f, 1.0f, true }, { 5, 0.0f, 0.0f, 1.0f, true }, { 3, 0.0f, 0.0f, nan }, { 3 },
            { 4, 0.0f, 0.0f, 1.0f, true }, { 3, 0.0f, 0.0f, 0.5f } } },
        { "a clock event and a note-on while every memory holds on", 0.2f, 0.1f, 4,
          { { 3 }, { 4, 0.6f, 0.6f, 1.0f, true, true }, { 3, 0.6f, 0.6f, 1.0f, false, true, true },
            { 3, 0.6f, 0.6f, 1.0f, true, true }, { 3, 0.6f, 0.6f, 1.0f, false, true } } },
        { "a note-on under a held gate, a gate rising without one; the global trigger on the main level", 0.5f, 0.1f, 0,
          { { 3 }, { 4, 0.0f, 0.0f, 1.0f }, { 3, 0.0f, 0.0f, 1.0f, true }, { 3 }, { 3, 0.0f, 0.0f, 1.0f } } },
        // The global detector reads the level's size; the restart's own level kinds read it as it comes.
        { "the global trigger, held by a gate, firing on a negative main level while every restart memory stays", 0.5f, 0.1f, 4,
          { { 3 }, { 3, 0.0f, 0.0f, 1.0f }, { 3, -0.7f, 0.0f, 1.0f }, { 3, 0.0f, 0.0f, 1.0f }, { 3, -0.7f, 0.0f, 1.0f } } },
        // The global trigger holds for its hold time after the level falls, then lets go while no
        // other memory moves; a gate rising without a note-on then starts its hold afresh.
        { "the global trigger letting go after its hold, then held by a gate rising without a note-on", 0.5f, 0.1f, 4,
          { { 3 }, { 3, 0.7f }, { 12 }, { 3, 0.0f, 0.0f, 1.0f } }, 0.1f },
    };

    for (const auto& c : cases)
    {
        // One detector serves both restart objects, so a difference between them can come from the
        // skipping alone.
        EnvelopeTrigger global;
        global.setSettings (c.globalSource, ThresholdDetectorSettings::from (c.threshold, c.hysteresis, c.globalHoldMs, false, 48000.0));
        LfoRestartEvents everySample, skipping;
        everySample.setSettings (c.threshold, c.hysteresis);
        skipping.setSettings (c.threshold, c.hysteresis);
        int sample = 0, skipped = 0, firstMismatch = -1;
        // Kept across the holds, so that a trigger that stays high over two of them counts as
        // turned on once.
        bool triggerBefore = false;
        for (const auto& h : c.holds)
            for (int k = 0; k < h.samples; ++k, ++sample)
            {
                TriggerEventInputs in;
                in.mainLevel = h.main;
                in.sidechainLevel = h.sidechain;
                in.midiGate = h.gate;
                in.noteOn = h.noteOn && k == 0;
                in.clockEvent = h.clock && k == 0;
                in.someTriggerAbove = h.triggerAbove;
                in.someTriggerTurnedOn = h.triggerAbove && ! triggerBefore;
                triggerBefore = h.triggerAbove;
                // Must run before the two restart objects, which read its state for this same
                // sample.
                global.process (in);

                everySample.process (in, global);
                // Asked before the sample is processed. After a skip the fired flags are read
                // without a process call, so the sample after a fire has to go through as well for
                // its flag to clear.
                if (skipping.staysAsItIs (in, global))
                    ++skipped;
                else
                    skipping.process (in, global);
                // Compared after each sample, skipped or not. The first differing sample index is
                // kept for the failure message.
                for (int mode = 0; mode < 6; ++mode)
                    if (everySample.fired ((EnvelopeTriggerMode) mode) != skipping.fired ((EnvelopeTriggerMode) mode)
                        && firstMismatch < 0)
                        firstMismatch = sample;
            }
        EXPECT_EQ (firstMismatch, -1) << c.name;
        EXPECT_GT (skipped, 0) << c.name;   // the case reaches the shortcut
    }
}

TEST (Lfo, SpecialPhraseSetsARatePerBeat)
{
    std::array<float, LfoPhrase::numSteps> steps {};
    steps.fill (2.0f);
    steps[1] = 3.0f;     // "1/8"
    steps[2] = -1.0f;    // negative: four beats
    LfoPhrase phrase;
    phrase.set (0.0f, steps);   // "1 Bar": four beats
    EXPECT_EQ (phrase.lengthInBeats(), 4.0);
    // Positions wrap into the four-beat phrase: 5.5 becomes 1.5, which is step 1, and -0.5 becomes
    // 3.5, which is step 3.
    EXPECT_EQ (phrase.stepAt (5.5), 1);
    EXPECT_EQ (phrase.stepAt (-0.5), 3);
    // At 2 beats per second a quarter note gives 2 Hz and an eighth gives 4 Hz. Four beats last 2
    // seconds, which gives 0.5 Hz.
    EXPECT_DOUBLE_EQ (phrase.rateAt (0, 120.0), 2.0);
    EXPECT_DOUBLE_EQ (phrase.rateAt (1, 120.0), 4.0);
    EXPECT_DOUBLE_EQ (phrase.rateAt (2, 120.0), 0.5);

    auto in = syncedQuarterAt120();
    in.syncNote = lfoSpecialDivision;
    in.phraseRate = phrase.rateAt (1, 120.0);
    // The ratio of the two rates would be 100, but it stops at 8, so the phrase rate of 4 Hz
    // becomes 4 x 8 = 32 Hz.
    in.modulatedRateHz = 100.0f;
    in.unmodulatedRateHz = 1.0f;
    EXPECT_FLOAT_EQ (computeModulatedLfoRate (in), 32.0f);   // ratio limited to 8
}

TEST (Lfo, RateMemoFollowsEveryInputOfTheSyncedRate)
{
    // Each step moves one input so that the rate changes; the memo must hand back the fresh rate,
    // not the one kept from the step before.
    using Change = void (*) (LfoRateInputs&);
    // The changes add up, since the inputs are not reset in between. Order matters: the key can
    // move the rate because tracking was switched on one step earlier, and the phrase rate counts
    // once its division is chosen.
    const std::pair<const char*, Change> changes[] {
        { "tempo", [] (LfoRateInputs& in) { in.tempo = 140.0; } },
        { "key tracking on", [] (LfoRateInputs& in) { in.keyTrackAmount = 1.0f; in.keyTrackClamp = 48.0f; in.key = 72; } },
        { "key", [] (LfoRateInputs& in) { in.key = 84; } },
        { "centre key", [] (LfoRateInputs& in) { in.centreKey = 72; } },
        { "clamp", [] (LfoRateInputs& in) { in.keyTrackClamp = 6.0f; } },
        { "smooth tracking", [] (LfoRateInputs& in) { in.keyTrackMode = LfoKeyTrackMode::smooth; } },
        { "amount", [] (LfoRateInputs& in) { in.keyTrackAmount = 0.5f; } },
        { "route offset", [] (LfoRateInputs& in) { in.modulatedNormalisedRate = 0.3f; } },
        { "unmodulated rate", [] (LfoRateInputs& in) { in.unmodulatedNormalisedRate = 0.1f; } },
        { "division", [] (LfoRateInputs& in) { in.syncNote = 5; } },
        { "phrase", [] (LfoRateInputs& in) { in.syncNote = lfoSpecialDivision; in.phraseRate = 3.0; } },
        { "phrase step", [] (LfoRateInputs& in) { in.phraseRate = 6.0; } },
        { "modulated hertz", [] (LfoRateInputs& in) { in.modulatedRateHz = 2.0f; } },
        { "unmodulated hertz", [] (LfoRateInputs& in) { in.unmodulatedRateHz = 0.5f; } },
        { "sync off", [] (LfoRateInputs& in) { in.synced = false; } },
    };

    LfoRateMemo memo;
    auto in = syncedQuarterAt120();
    // The first call meets an empty memo and must compute rather than return a default.
    float before = memo.rateFor (in);
    EXPECT_EQ (before, computeModulatedLfoRate (in));
    for (const auto& [what, change] : changes)
    {
        change (in);
        const float expected = computeModulatedLfoRate (in);
        // If a change left the rate as it was, a memo that overlooked this input would pass
        // unnoticed.
        ASSERT_NE (expected, before) << what << " must move the rate for this check to mean anything";
        EXPECT_EQ (memo.rateFor (in), expected) << what;
        // The inputs are unchanged, so this call may be answered from the memo and must still
        // agree.
        EXPECT_EQ (memo.rateFor (in), expected) << what << ", repeated";
        before = expected;
    }
}
