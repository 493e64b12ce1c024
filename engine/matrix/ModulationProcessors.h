#pragma once

#include "engine/matrix/ModulationRoute.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

// The eleven operations, numbered as the processor type choice list.
enum class ModProcessorType : int
{
    switchGate = 0, sum, multiply, min, max, abs, diode, flipFlop, gain, quantizer, lag
};

inline constexpr int numModulationProcessors = 4;
inline constexpr int firstProcessorSource = 20;   // "Proc1"; processor p is source 19 + p

// A processor's settings as read from its four parameters for a block.
struct ModProcessorSettings
{
    int type = (int) ModProcessorType::sum;
    int inputA = 0, inputB = 0;   // source numbers 0 to 58
    float param = 0.5f;
};

// One processor: its settings as last resolved (for change detection) and its running memory.
struct ModProcessorState
{
    int type = (int) ModProcessorType::sum;
    int inputA = 0, inputB = 0;
    float param = 0.5f;
    float state = 0.0f;      // FlipFlop and Lag memory
    float output = 0.0f;     // the processor's source value at the start of the next sample
    std::uint8_t wasAbove = 0;

    // The last evaluation: its settings and input bits, and what it returned. An operation without
    // memory repeats its output while all of them repeat; so does a FlipFlop, as an unchanged input
    // makes no edge. Forgotten whenever the memory is set from outside.
    std::array<std::uint32_t, 6> memoKey {};
    float memoOutput = 0.0f;
    std::uint8_t memoValid = 0;
    // The Lag's coefficient with the param bits and rate it was computed for.
    std::uint32_t lagParamBits = 0;
    std::uint64_t lagRateBits = 0;
    float lagCoefficient = 0.0f;
    std::uint8_t lagKnown = 0;

    ModProcessorSettings settings() const noexcept { return { type, inputA, inputB, param }; }
};

// processor p's parameters in the modulator table: type, input A, input B, param.
using ProcessorParameterRow = std::array<ParameterPointerTables::RawValue, 4>;
ProcessorParameterRow processorParameterRow (const ParameterPointerTables&, int processorIndex) noexcept;

ModProcessorSettings resolveModProcessor (const ProcessorParameterRow&) noexcept;

// Takes a block's settings. With a valid table, settings within 0.000001 of the stored ones change
// nothing. A new type or input restarts the memory (FlipFlop at -1, everything else at 0); a new
// param alone keeps it, so a Lag or FlipFlop runs on without a jump.
void applyModProcessorSettings (ModProcessorState&, const ModProcessorSettings&, bool tableValid) noexcept;

// Memory and output back to their starting values: -1 for a FlipFlop, else 0 (transport start).
void restartModProcessor (ModProcessorState&) noexcept;

// Memory and output 0 whatever the type (new sample rate).
void clearModProcessor (ModProcessorState&) noexcept;

// One sample without the memo: reads inputs A and B, updates the memory and returns the output.
float computeModProcessor (ModProcessorState&, float a, float b, double rate) noexcept;

// One sample: reads inputs A and B from the source array as it stands, updates the memory and
// returns the output. rate is the processing (oversampled) rate, for the Lag.
inline float evaluateModProcessor (ModProcessorState& p, const ModulationSourceArray& sources, double rate) noexcept
{
    const auto read = [&sources] (int source)
    { return source >= 0 && source < numModulationSources ? sources[(size_t) source] : 0.0f; };
    const float a = read (p.inputA), b = read (p.inputB);

    std::uint32_t aBits, bBits, paramBits;
    std::memcpy (&aBits, &a, sizeof aBits);
    std::memcpy (&bBits, &b, sizeof bBits);
    std::memcpy (&paramBits, &p.param, sizeof paramBits);
    const std::array<std::uint32_t, 6> key { (std::uint32_t) p.type, (std::uint32_t) p.inputA, (std::uint32_t) p.inputB,
                                             paramBits, aBits, bBits };
    if (p.type != (int) ModProcessorType::lag)
    {
        std::uint32_t difference = p.memoValid != 0 ? 0u : 1u;
        for (size_t k = 0; k < key.size(); ++k)
            difference |= key[k] ^ p.memoKey[k];
        if (difference == 0)
            return p.memoOutput;
    }

    const float out = computeModProcessor (p, a, b, rate);
    p.memoKey = key;
    p.memoOutput = out;
    p.memoValid = 1;
    return out;
}
