// Compares tanhLanes with std::tanh over every float bit pattern, with the default floating-point
// state and with denormals flushed and treated as zero (as the processor runs), and prints the
// differences. Takes a few minutes; run by hand when the lanes or the platform's libm change.

#include "engine/frame/TanhLanes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <xmmintrin.h>

namespace
{
struct Tally
{
    uint64_t finiteDifferences = 0;
    uint64_t nonFiniteDifferences = 0;
    uint32_t firstDifference = 0;
    bool any = false;
};

uint32_t bitsOf (float v) noexcept
{
    uint32_t b;
    std::memcpy (&b, &v, sizeof b);
    return b;
}

// The patterns from begin (a multiple of four) up to end, four at a time.
Tally sweep (uint64_t begin, uint64_t end, bool flushDenormals)
{
    const unsigned int savedState = _mm_getcsr();
    _mm_setcsr (flushDenormals ? (savedState | 0x8040u) : (savedState & ~0x8040u));
    Tally tally;
    for (uint64_t pattern = begin; pattern < end; pattern += 4)
    {
        alignas (16) uint32_t in[4];
        for (uint32_t lane = 0; lane < 4; ++lane)
            in[lane] = (uint32_t) (pattern + lane);
        alignas (16) float out[4];
        _mm_store_ps (out, tavo::engine::tanhLanes (_mm_load_ps (reinterpret_cast<const float*> (in))));
        for (uint32_t lane = 0; lane < 4; ++lane)
        {
            float x;
            std::memcpy (&x, &in[lane], sizeof x);
            if (bitsOf (std::tanh (x)) == bitsOf (out[lane]))
                continue;
            (std::isfinite (x) ? tally.finiteDifferences : tally.nonFiniteDifferences)++;
            if (! tally.any)
                tally.firstDifference = in[lane];
            tally.any = true;
        }
    }
    _mm_setcsr (savedState);
    return tally;
}
} // namespace

int main (int argc, char** argv)
{
    const unsigned threads = argc > 1 ? (unsigned) std::atoi (argv[1]) : 2u;
    int failures = 0;
    for (const bool flushDenormals : { false, true })
    {
        std::vector<Tally> tallies (threads);
        std::vector<std::thread> workers;
        const uint64_t all = uint64_t { 1 } << 32, share = all / threads / 4 * 4;
        for (unsigned i = 0; i < threads; ++i)
            workers.emplace_back ([&, i]
                                  { tallies[i] = sweep (i * share, i + 1 == threads ? all : (i + 1) * share, flushDenormals); });
        for (auto& w : workers)
            w.join();
        Tally total;
        for (const auto& t : tallies)
        {
            total.finiteDifferences += t.finiteDifferences;
            total.nonFiniteDifferences += t.nonFiniteDifferences;
            if (t.any && ! total.any)
                total = { total.finiteDifferences, total.nonFiniteDifferences, t.firstDifference, true };
        }
        std::printf ("%s: %llu finite and %llu non-finite inputs differ", flushDenormals ? "denormals flushed" : "default state",
                     (unsigned long long) total.finiteDifferences, (unsigned long long) total.nonFiniteDifferences);
        if (total.any)
            std::printf (" (first 0x%08x)", total.firstDifference);
        std::printf ("\n");
        failures += total.any ? 1 : 0;
    }
    return failures == 0 ? 0 : 1;
}
