#pragma once

#include "engine/modulation/TransportState.h"

#include <algorithm>
#include <cmath>

// The bar-length cycle of the step sequencer and the automation lane: locked to the host position
// while the host is followed, otherwise a free phase running at the stored tempo.
struct CyclePhase
{
    double freePhase = 0.0;

    // Bars choice 0 to 3 = 1, 2, 4, 8 bars; negative (or missing) = 1 bar.
    static int barsFromChoice (float choice) noexcept
    {
        if (! (choice >= 0.0f))
            return 1;
        const int c = (int) std::lround (std::min (choice, 100.0f));
        return c <= 0 ? 1 : c == 1 ? 2 : c == 2 ? 4 : 8;
    }

    static double cycleLength (double beatsPerBar, int bars) noexcept { return std::max (beatsPerBar * bars, 0.25); }

    // The phase for this sample (0 to 1); the free phase advances after being read.
    double next (const TransportState& transport, int renderSample, double length) noexcept
    {
        if (transport.followingHost())
        {
            double r = std::fmod (transport.positionAt (renderSample), length);
            if (r < 0.0)
                r += length;
            return std::isfinite (r) ? std::clamp (r / length, 0.0, 1.0) : 0.0;
        }

        const double phase = freePhase;
        freePhase += transport.beatsPerSample / length;
        freePhase -= std::floor (freePhase);
        if (! std::isfinite (freePhase))
            freePhase = 0.0;
        return phase;
    }
};

// One-pole smoothing of a stepped source; coefficient 0 passes the value through.
inline float smoothingCoefficient (float ms, double rate) noexcept
{
    if (! (ms > 0.0f) || ! (rate > 0.0))
        return 0.0f;
    return (float) std::exp (-1.0 / std::max ((double) ms * 0.001 * rate, 1.0));
}
