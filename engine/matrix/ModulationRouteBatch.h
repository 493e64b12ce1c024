#pragma once

#include "engine/matrix/ModulationRoute.h"
#include "engine/matrix/RouteLanes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// The contributions of the routes whose inputs no route writes within a sample, formed together
// before the routes run in order. Such a route reads its source and via as the sample found them
// and its depth offset is +0 all block, so its contribution does not depend on when it is formed.
// The routes are grouped by their steps (how the source is read, the curve, the output, the via)
// so each group runs as one loop whose steps are chosen once, instead of a branch per route and
// step. Every route takes the float operations of DecodedModRoute::contribution in their order, so
// each result has the same bits.
class ModulationRouteBatch
{
public:
    static constexpr int capacity = ParameterPointerTables::numRoutes;

    void clear() noexcept { count = 0; }

    // Whether every position holds +0 when run starts and takes its contribution as a sum started
    // at +0 does (+0 + c: a -0 lands on +0), instead of the contribution itself.
    void setAddsToZeros (bool adds) noexcept { addsToZeros = adds; }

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

        // A route that takes the same steps on the same source and via with the same constants and
        // amount as one before it in its group forms the same contribution bit for bit: it takes a
        // copy of that route's instead of forming its own. Routes of one group stand together in
        // the sorted order, and only the routes kept need to be looked through.
        numGroups = numFormed = numCopies = 0;
        for (int n = 0; n < count; ++n)
        {
            const auto& e = entries[(size_t) sorted[(size_t) n]];
            const int key = groupKey (e.d);
            const float a = std::clamp (e.d.amount + 0.0f, e.d.amountLow, 1.0f);
            int same = -1;
            for (int q = numFormed - 1; q >= 0 && formedKey[(size_t) q] == key && same < 0; --q)
                if (source[(size_t) q] == e.d.source && (e.d.via == 0 || via[(size_t) q] == e.d.via)
                    && sameBits (amount[(size_t) q], a) && sameConstants (curveConstants[(size_t) q], e.d.curveConstants))
                    same = q;
            if (same >= 0)
            {
                copies[(size_t) numCopies++] = { position[(size_t) same], e.position };
                continue;
            }
            const int p = numFormed++;
            formedKey[(size_t) p] = key;
            source[(size_t) p] = e.d.source;
            via[(size_t) p] = e.d.via;
            curveConstants[(size_t) p] = e.d.curveConstants;
            // The route's depth offset stays +0 for the block: the amount it adds is formed once.
            amount[(size_t) p] = a;
            position[(size_t) p] = e.position;
            const Group g { (std::uint8_t) e.d.input, e.d.curve, (std::uint8_t) e.d.output, viaKind (e.d), p, p + 1 };
            auto* last = numGroups > 0 ? &groups[(size_t) numGroups - 1] : nullptr;
            if (last != nullptr && last->input == g.input && last->curve == g.curve && last->output == g.output && last->via == g.via)
                last->end = p + 1;
            else
                groups[(size_t) numGroups++] = g;
        }
        // Four routes from p whose positions follow one another take their lanes in one store.
        for (int p = 0; p < numFormed; ++p)
            positionsRunOn[(size_t) p] = p + 4 <= numFormed && position[(size_t) p + 1] == position[(size_t) p] + 1
                                         && position[(size_t) p + 2] == position[(size_t) p] + 2
                                         && position[(size_t) p + 3] == position[(size_t) p] + 3;
    }

    // How many routes form their own contribution; the others copy one of those.
    int formedCount() const noexcept { return numFormed; }

    int size() const noexcept { return count; }

    // Routes with the same key take every step in the same form and share one loop.
    static int groupKey (const DecodedModRoute& d) noexcept
    {
        return (((int) d.input * 256 + d.curve) * 4 + (int) d.output) * 4 + viaKind (d);
    }

    // This sample's contributions, each written at its route's position.
    void run (const ModulationSourceArray& sources, float* contributions) noexcept
    {
        for (int n = 0; n < numGroups; ++n)
        {
            const auto& g = groups[(size_t) n];
            switch (g.curve)
            {
                case 0: runGroupWithCurve<0> (g, sources, contributions); break;
                case 1: runGroupWithCurve<1> (g, sources, contributions); break;
                case 2: runGroupWithCurve<2> (g, sources, contributions); break;
                case 3: runGroupWithCurve<3> (g, sources, contributions); break;
                case 4: runGroupWithCurve<4> (g, sources, contributions); break;
                case 5: runGroupWithCurve<5> (g, sources, contributions); break;
                case 6: runGroupWithCurve<6> (g, sources, contributions); break;
                case 7: runGroupWithCurve<7> (g, sources, contributions); break;
                default: runGroupWithCurve<-1> (g, sources, contributions); break;
            }
        }
        // Every copy reads a formed route's position, which no copy writes. Four at a time: a lane
        // would gather its four values one by one all the same.
        int n = 0;
        for (; n + 4 <= numCopies; n += 4)
        {
            const auto* c = copies.data() + n;
            contributions[c[0].to] = contributions[c[0].from];
            contributions[c[1].to] = contributions[c[1].from];
            contributions[c[2].to] = contributions[c[2].from];
            contributions[c[3].to] = contributions[c[3].from];
        }
        for (; n < numCopies; ++n)
            contributions[copies[(size_t) n].to] = contributions[copies[(size_t) n].from];
    }

private:
    struct Entry
    {
        DecodedModRoute d;
        int position;
    };

    struct Copy
    {
        int from, to;
    };

    static bool sameBits (float a, float b) noexcept { return std::memcmp (&a, &b, sizeof a) == 0; }
    static bool sameConstants (const ModRouteCurveConstants& a, const ModRouteCurveConstants& b) noexcept
    {
        return sameBits (a.steps, b.steps) && sameBits (a.floor, b.floor) && sameBits (a.ceiling, b.ceiling);
    }

    enum : std::uint8_t { noVia, centredVia, clampedVia };

    // A stretch of neighbouring routes (in grouped order) that take every step in the same form.
    struct Group
    {
        std::uint8_t input, curve, output, via;
        int first, end;
    };

    static std::uint8_t viaKind (const DecodedModRoute& d) noexcept
    {
        return d.via == 0 ? noVia : (d.viaCentred ? centredVia : clampedVia);
    }

    template <int curve>
    void runGroupWithCurve (const Group& g, const ModulationSourceArray& sources, float* contributions) noexcept
    {
        using Input = DecodedModRoute::Input;
        switch ((Input) g.input)
        {
            case Input::clamped: runGroupWithInput<curve, Input::clamped> (g, sources, contributions); break;
            case Input::centred: runGroupWithInput<curve, Input::centred> (g, sources, contributions); break;
            case Input::negated: runGroupWithInput<curve, Input::negated> (g, sources, contributions); break;
        }
    }

    // Routes without a via, the common kind, also have their output step chosen once per group;
    // those with one keep it as a branch.
    template <int curve, DecodedModRoute::Input input>
    void runGroupWithInput (const Group& g, const ModulationSourceArray& sources, float* contributions) noexcept
    {
        using Output = DecodedModRoute::Output;
        if (g.via != noVia)
        {
            runGroup<curve, input, -1> (g, sources, contributions);
            return;
        }
        switch ((Output) g.output)
        {
            case Output::same: runGroup<curve, input, (int) Output::same> (g, sources, contributions); break;
            case Output::negated: runGroup<curve, input, (int) Output::negated> (g, sources, contributions); break;
            case Output::centred: runGroup<curve, input, (int) Output::centred> (g, sources, contributions); break;
        }
    }

    // outputWithoutVia: the group's output step when it has no via, -1 when it has one.
    template <int curve, DecodedModRoute::Input input, int outputWithoutVia>
    void runGroup (const Group& g, const ModulationSourceArray& sources, float* contributions) noexcept
    {
        const int c = curve >= 0 ? curve : (int) g.curve;
        const auto output = outputWithoutVia >= 0 ? (DecodedModRoute::Output) outputWithoutVia : (DecodedModRoute::Output) g.output;
        const bool hasVia = outputWithoutVia < 0, centred = g.via == centredVia;
        int p = g.first;
#if defined (__SSE2__)
        // Four routes at a time, one a lane, then the rest one by one.
        if (route_lanes::hasLanes (c))
        {
            using namespace route_lanes;
            const auto in = [&sources] (const std::uint8_t* index)
            { return _mm_setr_ps (sources[index[0]], sources[index[1]], sources[index[2]], sources[index[3]]); };
            for (; p + 4 <= g.end; p += 4)
            {
                const auto* k = curveConstants.data() + p;
                const CurveLanes lanes { _mm_setr_ps (k[0].floor, k[1].floor, k[2].floor, k[3].floor),
                                         _mm_setr_ps (k[0].ceiling, k[1].ceiling, k[2].ceiling, k[3].ceiling) };
                __m128 u = formOutput (output, shapeCurve (c, readInput (input, in (source.data() + p)), lanes));
                if (hasVia)
                    u = _mm_mul_ps (u, viaFactor (centred, in (via.data() + p)));
                __m128 out = _mm_mul_ps (u, _mm_loadu_ps (amount.data() + p));
                if (addsToZeros)
                    out = _mm_add_ps (_mm_setzero_ps(), out);
                const int* at = position.data() + p;
                if (positionsRunOn[(size_t) p])
                {
                    _mm_storeu_ps (contributions + at[0], out);
                    continue;
                }
                alignas (16) float written[4];
                _mm_store_ps (written, out);
                for (int lane = 0; lane < 4; ++lane)
                    contributions[at[lane]] = written[lane];
            }
        }
#endif
        for (; p < g.end; ++p)
        {
            const float x = DecodedModRoute::readInput (input, sources[source[(size_t) p]]);
            const float u = DecodedModRoute::formOutput (output, shapeModRouteCurve (c, x, curveConstants[(size_t) p]));
            const float f = hasVia ? DecodedModRoute::viaFactor (true, centred, sources[via[(size_t) p]]) : 1.0f;
            write (contributions[position[(size_t) p]], u * f * amount[(size_t) p]);
        }
    }

    void write (float& at, float c) const noexcept { at = addsToZeros ? 0.0f + c : c; }

    std::array<Entry, capacity> entries {};
    int count = 0;
    bool addsToZeros = false;

    // The routes that form their own contribution, in grouped order.
    int numFormed = 0;
    std::array<int, capacity> formedKey {};
    std::array<std::uint8_t, capacity> source {}, via {};
    std::array<ModRouteCurveConstants, capacity> curveConstants {};
    std::array<float, capacity> amount {};
    std::array<int, capacity> position {};
    std::array<bool, capacity> positionsRunOn {};
    std::array<Group, capacity> groups {};
    int numGroups = 0;
    // The others: the formed route's position each copies and its own.
    std::array<Copy, capacity> copies {};
    int numCopies = 0;
};
