/*
 * Turns raw processor parameters into checked settings, carries them into each processor's running
 * state, and computes one output from two input values. Settings flow from a parameter row through
 * resolving to applying, which decides whether the processor keeps its state or restarts. The
 * computation then reads the applied type and param; only the flip-flop and the lag carry state
 * from one call to the next. The result is returned and not written to the output field.
 */
#include "engine/matrix/ModulationProcessors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Falls back on a null pointer and also on NaN or infinity, since a clamp alone would let NaN
// through.
float valueOr (ParameterPointerTables::RawValue p, float fallback) noexcept
{
    if (p == nullptr)
        return fallback;
    const float v = p->load (std::memory_order_relaxed);
    return std::isfinite (v) ? v : fallback;
}

// A flip-flop starts low, so its first upward crossing takes it to 1; from 0 that crossing would
// take it to -1.
float startingValue (int type) noexcept { return type == (int) ModProcessorType::flipFlop ? -1.0f : 0.0f; }
} // namespace

ProcessorParameterRow processorParameterRow (const ParameterPointerTables& tables, int p) noexcept
{
    // The four bus lags come first, then four entries per processor.
    const size_t first = (size_t) ParameterPointerTables::numBusLags + (size_t) p * 4;
    const auto& m = tables.modulatorParameterValues;
    return { m[first], m[first + 1], m[first + 2], m[first + 3] };
}

ModProcessorSettings resolveModProcessor (const ProcessorParameterRow& row) noexcept
{
    ModProcessorSettings s;
    s.type = std::clamp (roundHalfAway (valueOr (row[0], 1.0f)), 0, 10);
    s.inputA = std::clamp (roundHalfAway (valueOr (row[1], 0.0f)), 0, 58);
    s.inputB = std::clamp (roundHalfAway (valueOr (row[2], 0.0f)), 0, 58);
    s.param = std::clamp (valueOr (row[3], 0.5f), 0.0f, 1.0f);
    return s;
}

// A changed type or input restarts the processor, while a change of param alone keeps its state,
// so a lag glides on. With a valid table, param differences up to 0.000001 are ignored.
void applyModProcessorSettings (ModProcessorState& p, const ModProcessorSettings& s, bool tableValid) noexcept
{
    const bool sameRouting = p.type == s.type && p.inputA == s.inputA && p.inputB == s.inputB;
    if (tableValid && sameRouting && std::abs (p.param - s.param) <= 0.000001f)
        return;

    p.type = s.type;
    p.inputA = s.inputA;
    p.inputB = s.inputB;
    p.param = s.param;
    p.memoValid = 0;
    if (! sameRouting)
        restartModProcessor (p);
}

void restartModProcessor (ModProcessorState& p) noexcept
{
    p.state = p.output = startingValue (p.type);
    p.wasAbove = 0;
    p.memoValid = 0;
}

// Unlike a restart, this sets 0 whatever the type. The lag coefficient survives both, as it
// depends only on param and rate.
void clearModProcessor (ModProcessorState& p) noexcept
{
    p.state = p.output = 0.0f;
    p.wasAbove = 0;
    p.memoValid = 0;
}

float computeModProcessor (ModProcessorState& p, float a, float b, double rate) noexcept
{
    const float param = p.param;

    switch (p.type)
    {
        case (int) ModProcessorType::switchGate: return a > 2.0f * param - 1.0f ? b : 0.0f;
        case (int) ModProcessorType::sum:        return std::clamp (a + b, -1.0f, 1.0f);
        case (int) ModProcessorType::multiply:   return std::clamp (a * b, -1.0f, 1.0f);
        case (int) ModProcessorType::min:        return b < a ? b : a;
        case (int) ModProcessorType::max:        return a < b ? b : a;
        case (int) ModProcessorType::abs:        return std::abs (a);
        case (int) ModProcessorType::diode:      return std::max (a, 0.0f);
        case (int) ModProcessorType::flipFlop:
        {
            const bool above = a > 2.0f * param - 1.0f;
            // Toggles only on the step from not above to above; holding the input high changes
            // nothing.
            if (above && p.wasAbove == 0)
                p.state = p.state >= 0.0f ? -1.0f : 1.0f;
            p.wasAbove = above ? 1 : 0;
            return p.state;
        }
        case (int) ModProcessorType::gain:       return std::clamp (a * 2.0f * param, -1.0f, 1.0f);
        case (int) ModProcessorType::quantizer:
        {
            // Param 0.5 gives n = 8, so steps of 0.25: an input of 0.3 scales to 5.2, rounds to 5
            // and returns 0.25. The added 1 keeps n from being zero.
            const float n = (float) (std::max (roundHalfAway (14.0f * param), 0) + 1);
            return 2.0f * std::round ((a + 1.0f) * 0.5f * n) / n - 1.0f;
        }
        case (int) ModProcessorType::lag:
        {
            // Scaled by 48000 / rate, so the response in time does not depend on the rate. The
            // coefficient is kept while its param and rate repeat exactly.
            std::uint32_t paramBits;
            std::uint64_t rateBits;
            std::memcpy (&paramBits, &param, sizeof paramBits);
            std::memcpy (&rateBits, &rate, sizeof rateBits);
            if (p.lagKnown == 0 || paramBits != p.lagParamBits || rateBits != p.lagRateBits)
            {
                // At 48000, param 0 gives about 0.001 and param 1 about 0.394; doubling the rate
                // halves the exponent.
                p.lagCoefficient = (float) (1.0 - std::exp (-(0.5 * (double) param + 0.001) * 48000.0 / std::max (rate, 1.0)));
                p.lagParamBits = paramBits;
                p.lagRateBits = rateBits;
                p.lagKnown = 1;
            }
            p.state = p.state + (a - p.state) * p.lagCoefficient;
            return p.state;
        }
        default: return a;
    }
}
