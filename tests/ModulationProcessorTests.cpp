/*
 * Checks the modulation processors: small operations that read one or two slots of a source array
 * and return one value per sample. Helpers set up a fresh ModProcessorState through
 * applyModProcessorSettings, and evaluateModProcessor then runs it one sample per call. FlipFlop
 * and Lag carry memory in that state from call to call, so their tests keep one processor and step
 * it in order, while the plain operations can be tested with a new one per value. Other tests
 * cover settings changes on a running processor, the processing order inside the matrix, and how
 * raw parameters become settings.
 */
#include "support/MatrixTestParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The default inputs 1 and 4 are the slots that once() fills, so the two must change together. The
// last argument is false for this first set-up; tests that alter a processor already in use pass
// true.
ModProcessorState processorOf (ModProcessorType type, float param, int inputA = 1, int inputB = 4)
{
    ModProcessorState p;
    applyModProcessorSettings (p, { (int) type, inputA, inputB, param }, false);
    return p;
}

float once (ModProcessorType type, float param, float a, float b = 0.0f)
{
    // A new processor for each call means no memory or kept output can leak from one table row
    // into the next.
    auto p = processorOf (type, param);
    ModulationSourceArray s {};
    s[1] = a;
    s[4] = b;
    return evaluateModProcessor (p, s, 48000.0);
}
} // namespace

TEST (ModulationProcessor, OperationsGiveTheirTabulatedOutputs)
{
    using T = ModProcessorType;
    struct Case { const char* what; T type; float param; float a; float b; float expected; };
    // P maps differently per type. Gain multiplies by 2P, so P 0.5 is unity and P 1 turns 0.6 into
    // 1.2, clamped to 1. The Switch at P 0.5 opens strictly above 0. The Quantizer scales -1..1 to
    // its step count and rounds: with 15 steps 0.1 becomes 1.1 * 7.5 = 8.25, so step 8, and with
    // one step 0 becomes 0.5, which rounds up.
    const std::vector<Case> cases {
        { "Switch above threshold passes B",  T::switchGate, 0.5f,  0.2f, 0.7f, 0.7f },
        { "Switch below threshold gives 0",   T::switchGate, 0.5f, -0.2f, 0.7f, 0.0f },
        { "Switch at threshold gives 0",      T::switchGate, 0.5f,  0.0f, 0.7f, 0.0f },
        { "Sum clamps",                       T::sum,        0.5f,  0.8f, 0.7f, 1.0f },
        { "Sum",                              T::sum,        0.5f,  0.2f, 0.3f, 0.5f },
        { "Multiply",                         T::multiply,   0.5f, -0.5f, 0.5f, -0.25f },
        { "Min",                              T::min,        0.5f,  0.2f, 0.1f, 0.1f },
        { "Max",                              T::max,        0.5f,  0.2f, 0.1f, 0.2f },
        { "Abs",                              T::abs,        0.5f, -0.4f, 0.0f, 0.4f },
        { "Diode",                            T::diode,      0.5f, -0.4f, 0.0f, 0.0f },
        { "Gain P 0.25 halves",               T::gain,       0.25f, 0.6f, 0.0f, 0.3f },
        { "Gain P 1 doubles and clamps",      T::gain,       1.0f,  0.6f, 0.0f, 1.0f },
        { "Gain P 1 doubles",                 T::gain,       1.0f, -0.3f, 0.0f, -0.6f },
        { "Quantizer one step, 0.3",          T::quantizer,  0.0f,  0.3f, 0.0f, 1.0f },
        { "Quantizer one step, -0.3",         T::quantizer,  0.0f, -0.3f, 0.0f, -1.0f },
        { "Quantizer one step, 0 rounds up",  T::quantizer,  0.0f,  0.0f, 0.0f, 1.0f },
        { "Quantizer 15 steps, 0.1",          T::quantizer,  1.0f,  0.1f, 0.0f, 2.0f * 8.0f / 15.0f - 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (once (c.type, c.param, c.a, c.b), c.expected, 1.0e-6f) << c.what;
}

TEST (ModulationProcessor, QuantizerWithFifteenStepsLandsOnStepsOfTwoFifteenths)
{
    for (int i = -100; i <= 100; ++i)
    {
        const float out = once (ModProcessorType::quantizer, 1.0f, (float) i / 100.0f);
        // Inverts the step mapping, so an output on the grid gives a whole number from 0 to 15.
        // The tolerance is wider here because float error in the output is multiplied by 7.5.
        const float steps = (out + 1.0f) * 15.0f / 2.0f;
        EXPECT_NEAR (steps, std::round (steps), 1.0e-4f) << i;
        EXPECT_GE (out, -1.0f);
        EXPECT_LE (out, 1.0f);
    }
}

TEST (ModulationProcessor, FlipFlopFlipsOnRisingEdgesOnly)
{
    auto p = processorOf (ModProcessorType::flipFlop, 0.5f, 24);
    ModulationSourceArray s {};
    std::vector<float> out;
    // The second 1 is a held gate and must not flip, and the falling edge must keep the value.
    // Only the second and fifth samples are rising edges: -1 to 1, then 1 to -1.
    for (float gate : { 0.0f, 1.0f, 1.0f, 0.0f, 1.0f })
    {
        s[24] = gate;
        out.push_back (evaluateModProcessor (p, s, 48000.0));
    }
    EXPECT_EQ (out, (std::vector<float> { -1.0f, 1.0f, 1.0f, 1.0f, -1.0f }));
}

TEST (ModulationProcessor, FlipFlopClearedByANewRateStartsAtZero)
{
    auto p = processorOf (ModProcessorType::flipFlop, 0.5f, 24);
    // Clearing leaves a different start from a fresh set-up: here the first rising edge gives -1
    // and the second gives 1, where a fresh FlipFlop goes to 1 first.
    clearModProcessor (p);
    ModulationSourceArray s {};
    s[24] = 1.0f;
    EXPECT_EQ (evaluateModProcessor (p, s, 48000.0), -1.0f);
    s[24] = 0.0f;
    // The result is not needed, but this low sample must be processed, or the next 1 would be a
    // held gate and no edge.
    evaluateModProcessor (p, s, 48000.0);
    s[24] = 1.0f;
    EXPECT_EQ (evaluateModProcessor (p, s, 48000.0), 1.0f);
}

TEST (ModulationProcessor, LagCoefficientKeepsItsTimeResponseAcrossRates)
{
    struct Case { double rate; float expectedK; };
    // The exponent is (0.5 P + 0.001) * 48000 / rate, so P 1 gives 0.501 at 48 kHz and half of
    // that at 96 kHz. From rest, a unit step makes the first output equal to the coefficient
    // itself.
    for (const auto& c : { Case { 48000.0, 1.0f - std::exp (-0.501f) }, Case { 96000.0, 1.0f - std::exp (-0.2505f) } })
    {
        auto p = processorOf (ModProcessorType::lag, 1.0f);
        ModulationSourceArray s {};
        s[1] = 1.0f;
        const float first = evaluateModProcessor (p, s, c.rate);
        EXPECT_NEAR (first, c.expectedK, 1.0e-6f) << c.rate;
        const float second = evaluateModProcessor (p, s, c.rate);
        // Each sample covers the same fraction of the distance left: at 48 kHz 0.394, then 0.394 +
        // 0.606 * 0.394 = 0.633.
        EXPECT_NEAR (second, first + (1.0f - first) * c.expectedK, 1.0e-6f) << c.rate;
    }
    EXPECT_NEAR (1.0f - std::exp (-0.501f), 0.394f, 0.001f);
    EXPECT_NEAR (1.0f - std::exp (-0.2505f), 0.222f, 0.001f);

    // The same time at both rates: 10 ms of a unit step reaches the same level.
    auto at48 = processorOf (ModProcessorType::lag, 0.0f);
    auto at96 = processorOf (ModProcessorType::lag, 0.0f);
    ModulationSourceArray s {};
    s[1] = 1.0f;
    float a = 0.0f, b = 0.0f;
    // P 0 is the slowest Lag, with an exponent of 0.001 per sample at 48 kHz. After 480 samples it
    // has reached 1 - exp(-0.48), about 0.381, still far enough from 1 for a wrong rate to show.
    for (int i = 0; i < 480; ++i)
        a = evaluateModProcessor (at48, s, 48000.0);
    for (int i = 0; i < 960; ++i)
        b = evaluateModProcessor (at96, s, 96000.0);
    EXPECT_NEAR (a, b, 1.0e-3f);
    EXPECT_NEAR (a, 1.0f - std::exp (-0.001f * 480.0f), 1.0e-3f);
}

TEST (ModulationProcessor, ParamChangeKeepsTheLagRunningAndAnInputChangeResetsIt)
{
    auto p = processorOf (ModProcessorType::lag, 0.5f);
    ModulationSourceArray s {};
    s[1] = 1.0f;
    for (int i = 0; i < 10; ++i)
        evaluateModProcessor (p, s, 48000.0);
    const float running = p.state;
    // Ten samples at P 0.5 reach about 0.92. The state has to be well away from 0, or keeping it
    // and resetting it would look alike below.
    ASSERT_GT (running, 0.5f);

    applyModProcessorSettings (p, { (int) ModProcessorType::lag, 1, 4, 0.2f }, true);
    EXPECT_FLOAT_EQ (p.state, running);
    EXPECT_FLOAT_EQ (p.param, 0.2f);

    // Only input A differs from the previous settings, so the reset can come from nothing else.
    applyModProcessorSettings (p, { (int) ModProcessorType::lag, 2, 4, 0.2f }, true);
    EXPECT_FLOAT_EQ (p.state, 0.0f);
    EXPECT_FLOAT_EQ (p.output, 0.0f);
}

TEST (ModulationProcessor, LaterProcessorsSeeEarlierOutputsOfTheSameSample)
{
    MatrixRig rig;
    // Processor 1: Sum of LFO1 and Proc2; processor 2: Sum of Proc1 and nothing.
    rig.parameters.setProcessor (1, 1, 1.0f);
    // Processors are numbered from 1 here and from 0 in matrix->processor(). Field 1 is input A
    // and field 2 input B; sources 20 and 21 are the outputs of Proc1 and Proc2. The two feed each
    // other, so the loop has to be broken by a delay of one sample in one direction.
    rig.parameters.setProcessor (1, 2, 21.0f);
    rig.parameters.setProcessor (2, 1, 20.0f);
    rig.refresh();
    rig.sources[1] = 0.25f;
    rig.step();
    EXPECT_FLOAT_EQ (rig.matrix->processor (0).output, 0.25f);   // Proc2 was 0 at the start
    EXPECT_FLOAT_EQ (rig.matrix->processor (1).output, 0.25f);   // follows Proc1 in the same sample
    rig.step();
    EXPECT_FLOAT_EQ (rig.matrix->processor (0).output, 0.5f);    // Proc2 of the previous sample
    EXPECT_FLOAT_EQ (rig.matrix->processor (1).output, 0.5f);
}

TEST (ModulationProcessor, SettingsResolveWithRoundingClampingAndDefaults)
{
    MatrixTestParameters parameters;
    // Type 12 is clamped to 10, input 2.5 rounds up to 3 and param 1.5 is clamped to 1. Input B is
    // left unset and must resolve to 0. The row index 2 below is processor 3.
    parameters.setProcessor (3, 0, 12.0f);
    parameters.setProcessor (3, 1, 2.5f);
    parameters.setProcessor (3, 3, 1.5f);
    const auto s = resolveModProcessor (processorParameterRow (parameters.tables, 2));
    EXPECT_EQ (s.type, 10);
    EXPECT_EQ (s.inputA, 3);
    EXPECT_EQ (s.inputB, 0);
    EXPECT_FLOAT_EQ (s.param, 1.0f);

    // Tables with no parameters attached must still resolve, to type 1 and param 0.5.
    ParameterPointerTables missing;
    const auto d = resolveModProcessor (processorParameterRow (missing, 0));
    EXPECT_EQ (d.type, 1);
    EXPECT_FLOAT_EQ (d.param, 0.5f);
}

TEST (ModulationProcessor, RepeatedInputsGiveAFreshOutputOnceSettingsOrMemoryChange)
{
    // The same inputs on every sample: after each change the output must be what a processor set
    // up afresh with the new settings gives, not the one kept for the inputs.
    using T = ModProcessorType;
    ModulationSourceArray s {};
    s[1] = 0.3f;
    s[4] = 0.4f;
    auto p = processorOf (T::sum, 0.5f);
    EXPECT_FLOAT_EQ (evaluateModProcessor (p, s, 48000.0), 0.7f);
    EXPECT_FLOAT_EQ (evaluateModProcessor (p, s, 48000.0), 0.7f);

    struct Step { const char* what; ModProcessorSettings settings; float expected; };
    // The steps run in order on one processor, each changing what the one before left. With A 0.3
    // and B 0.4 the product is 0.12, and moving B to slot 1 makes it 0.09. The last step quantizes
    // 1.3 * 7.5 = 9.75 to step 10, which is 1/3.
    const Step steps[] {
        { "new type", { (int) T::multiply, 1, 4, 0.5f }, 0.12f },
        { "new input", { (int) T::multiply, 1, 1, 0.5f }, 0.09f },
        { "new type again", { (int) T::gain, 1, 1, 0.5f }, 0.3f },
        { "new param", { (int) T::gain, 1, 1, 1.0f }, 0.6f },
        { "switch param", { (int) T::switchGate, 1, 4, 0.8f }, 0.0f },
        { "quantizer", { (int) T::quantizer, 1, 4, 0.0f }, 1.0f },
        { "quantizer param", { (int) T::quantizer, 1, 4, 1.0f }, 2.0f * 10.0f / 15.0f - 1.0f },
    };
    for (const auto& step : steps)
    {
        applyModProcessorSettings (p, step.settings, true);
        EXPECT_NEAR (evaluateModProcessor (p, s, 48000.0), step.expected, 1.0e-6f) << step.what;
        // The second call sees unchanged inputs and settings, so it also checks the output kept
        // after the change.
        EXPECT_NEAR (evaluateModProcessor (p, s, 48000.0), step.expected, 1.0e-6f) << step.what << ", repeated";
    }

    // A FlipFlop held above its threshold flips once; a restart sets it back and the held input
    // is a new rising edge.
    auto flip = processorOf (T::flipFlop, 0.5f);
    s[1] = 1.0f;
    EXPECT_EQ (evaluateModProcessor (flip, s, 48000.0), 1.0f);
    EXPECT_EQ (evaluateModProcessor (flip, s, 48000.0), 1.0f);
    // Restart goes back to -1, so the held input flips it to 1 again; clear goes to 0, so the same
    // input gives -1.
    restartModProcessor (flip);
    EXPECT_EQ (evaluateModProcessor (flip, s, 48000.0), 1.0f);
    clearModProcessor (flip);
    EXPECT_EQ (evaluateModProcessor (flip, s, 48000.0), -1.0f);

    // The Lag runs on under a held input, with the coefficient of its current param and rate.
    auto lag = processorOf (T::lag, 1.0f);
    float expected = 0.0f;
    for (const auto& [param, rate] : { std::pair { 1.0f, 48000.0 }, std::pair { 1.0f, 48000.0 }, std::pair { 0.2f, 48000.0 },
                                       std::pair { 0.2f, 96000.0 }, std::pair { 0.2f, 96000.0 } })
    {
        applyModProcessorSettings (lag, { (int) T::lag, 1, 4, param }, true);
        // The comparison below is exact, so this must round as the processor does: the coefficient
        // in double, then cast to float, and the step in float. The settings are applied again
        // before each sample and must not disturb the running state.
        const float k = (float) (1.0 - std::exp (-(0.5 * (double) param + 0.001) * 48000.0 / rate));
        expected = expected + (1.0f - expected) * k;
        EXPECT_EQ (evaluateModProcessor (lag, s, rate), expected) << param << " at " << rate;
    }
}
