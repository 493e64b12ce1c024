#pragma once

#include <cstdint>

// count additions of step to phase p, taken one after another: after each, a phase that is not
// inside goes through wrap, which does that sample's wrap work and hands back the phase.
// A run of additions of one step moves the phase one way only, so while the first and the eighth
// phase of a stretch are inside an interval, every phase between is too: such a stretch is added
// up without its checks, to the same bits.
template <typename Inside, typename Wrap>
inline double addPhaseSteps (double p, double step, int32_t count, Inside inside, Wrap wrap) noexcept
{
    while (count > 0)
    {
        if (count >= 8)
        {
            const double p1 = p + step, p2 = p1 + step, p3 = p2 + step, p4 = p3 + step;
            const double p5 = p4 + step, p6 = p5 + step, p7 = p6 + step, p8 = p7 + step;
            if (inside (p1) && inside (p8))
            {
                p = p8;
                count -= 8;
                continue;
            }
        }
        p += step;
        if (! inside (p))
            p = wrap (p);
        --count;
    }
    return p;
}
