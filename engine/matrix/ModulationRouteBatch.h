#pragma once

#include "engine/matrix/ModulationRoute.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The contributions of the routes whose inputs no route writes within a sample, formed together
// before the routes run in order. Such a route reads its source and via as the sample found them
// and its depth offset is +0 all block, so its contribution does not depend on when it is formed.
// The routes are grouped by their steps (how the source is read, the curve, the output, the via)
// so each step runs as one loop over a group instead of a branch per route and step. Every route
// takes the float operations of DecodedModRoute::contribution in their order, so each result has
// the same bits.
class ModulationRouteBatch
{
public:
    static constexpr int capacity = ParameterPointerTables::numRoutes;

    void clear() noexcept { count = 0; }

    // A route for the block; its contribution is written at position.
    void add (const DecodedModRoute& d, int at) noexcept
    {
        entries[(size_t) count++] = { d, at };
    }

    // After the last add of the block: the routes grouped by their steps.
    void arrange() noexcept
    {
        // An insertion sort: stable, and no buffer to allocate on the audio thread.
        std::array<int, capacity> sorted {};
        for (int n = 0; n < count; ++n)
        {
            const int key = groupKey (entries[(size_t) n].d);
            int k = n;
            for (; k > 0 && groupKey (entries[(size_t) sorted[(size_t) k - 1]].d) > key; --k)
                sorted[(size_t) k] = sorted[(size_t) k - 1];
            sorted[(size_t) k] = n;
        }

        numInputRuns = numCurveRuns = numOutputRuns = numViaRuns = 0;
        for (int p = 0; p < count; ++p)
        {
            const auto& e = entries[(size_t) sorted[(size_t) p]];
            source[(size_t) p] = e.d.source;
            via[(size_t) p] = e.d.via;
            curveConstants[(size_t) p] = e.d.curveConstants;
            // The route's depth offset stays +0 for the block: the amount it adds is formed once.
            amount[(size_t) p] = std::clamp (e.d.amount + 0.0f, e.d.amountLow, 1.0f);
            position[(size_t) p] = e.position;
            extend (inputRuns, numInputRuns, (std::uint8_t) e.d.input, p);
            extend (curveRuns, numCurveRuns, e.d.curve, p);
            extend (outputRuns, numOutputRuns, (std::uint8_t) e.d.output, p);
            extend (viaRuns, numViaRuns, viaKind (e.d), p);
        }
    }

    int size() const noexcept { return count; }

    // Routes with the same key take every step in the same form and share each step's loop.
    static int groupKey (const DecodedModRoute& d) noexcept
    {
        return (((int) d.input * 256 + d.curve) * 4 + (int) d.output) * 4 + viaKind (d);
    }

    // This sample's contributions, each written at its route's position.
    void run (const ModulationSourceArray& sources, float* contributions) noexcept
    {
        using Input = DecodedModRoute::Input;
        using Output = DecodedModRoute::Output;
        for (int r = 0; r < numInputRuns; ++r)
        {
            const auto& run = inputRuns[(size_t) r];
            switch ((Input) run.kind)
            {
                case Input::clamped: readInputs<Input::clamped> (run, sources); break;
                case Input::centred: readInputs<Input::centred> (run, sources); break;
                case Input::negated: readInputs<Input::negated> (run, sources); break;
            }
        }
        for (int r = 0; r < numCurveRuns; ++r)
        {
            const auto& run = curveRuns[(size_t) r];
            switch (run.kind)
            {
                case 0: shape<0> (run); break;
                case 1: shape<1> (run); break;
                case 2: shape<2> (run); break;
                case 3: shape<3> (run); break;
                case 4: shape<4> (run); break;
                case 5: shape<5> (run); break;
                case 6: shape<6> (run); break;
                case 7: shape<7> (run); break;
                default: shape<-1> (run); break;
            }
        }
        for (int r = 0; r < numOutputRuns; ++r)
        {
            const auto& run = outputRuns[(size_t) r];
            switch ((Output) run.kind)
            {
                case Output::same: break;
                case Output::negated: formOutputs<Output::negated> (run); break;
                case Output::centred: formOutputs<Output::centred> (run); break;
            }
        }
        for (int r = 0; r < numViaRuns; ++r)
        {
            const auto& run = viaRuns[(size_t) r];
            switch (run.kind)
            {
                case noVia: std::fill (factor.begin() + run.first, factor.begin() + run.end, 1.0f); break;
                case centredVia: readVias<true> (run, sources); break;
                default: readVias<false> (run, sources); break;
            }
        }
        for (int p = 0; p < count; ++p)
            contributions[position[(size_t) p]] = value[(size_t) p] * factor[(size_t) p] * amount[(size_t) p];
    }

private:
    struct Entry
    {
        DecodedModRoute d;
        int position;
    };

    // A stretch of neighbouring routes (in grouped order) that take the same form of one step.
    struct Run
    {
        std::uint8_t kind;
        int first, end;
    };

    enum : std::uint8_t { noVia, centredVia, clampedVia };

    static std::uint8_t viaKind (const DecodedModRoute& d) noexcept
    {
        return d.via == 0 ? noVia : (d.viaCentred ? centredVia : clampedVia);
    }

    static void extend (std::array<Run, capacity>& runs, int& numRuns, std::uint8_t kind, int p) noexcept
    {
        if (numRuns > 0 && runs[(size_t) numRuns - 1].kind == kind)
            runs[(size_t) numRuns - 1].end = p + 1;
        else
            runs[(size_t) numRuns++] = { kind, p, p + 1 };
    }

    template <DecodedModRoute::Input input>
    void readInputs (const Run& run, const ModulationSourceArray& sources) noexcept
    {
        for (int p = run.first; p < run.end; ++p)
            value[(size_t) p] = DecodedModRoute::readInput (input, sources[source[(size_t) p]]);
    }

    template <int curve>
    void shape (const Run& run) noexcept
    {
        const int c = curve >= 0 ? curve : (int) run.kind;
        for (int p = run.first; p < run.end; ++p)
            value[(size_t) p] = shapeModRouteCurve (c, value[(size_t) p], curveConstants[(size_t) p]);
    }

    template <DecodedModRoute::Output output>
    void formOutputs (const Run& run) noexcept
    {
        for (int p = run.first; p < run.end; ++p)
            value[(size_t) p] = DecodedModRoute::formOutput (output, value[(size_t) p]);
    }

    template <bool centred>
    void readVias (const Run& run, const ModulationSourceArray& sources) noexcept
    {
        for (int p = run.first; p < run.end; ++p)
            factor[(size_t) p] = DecodedModRoute::viaFactor (true, centred, sources[via[(size_t) p]]);
    }

    std::array<Entry, capacity> entries {};
    int count = 0;

    // In grouped order.
    std::array<std::uint8_t, capacity> source {}, via {};
    std::array<ModRouteCurveConstants, capacity> curveConstants {};
    std::array<float, capacity> amount {};
    std::array<int, capacity> position {};
    std::array<Run, capacity> inputRuns {}, curveRuns {}, outputRuns {}, viaRuns {};
    int numInputRuns = 0, numCurveRuns = 0, numOutputRuns = 0, numViaRuns = 0;

    // Per sample: the value through its steps so far, and the via factor.
    std::array<float, capacity> value {}, factor {};
};
