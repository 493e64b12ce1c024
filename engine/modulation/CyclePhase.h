#pragma once

#include "engine/modulation/PhaseSteps.h"
#include "engine/modulation/TransportState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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
        advanceFreely (transport.beatsPerSample, length, 1);
        return phase;
    }

    // count calls of next off the host's position whose phases nothing reads, in one go: the same
    // additions and wraps in the same order.
    void advanceFreely (double beatsPerSample, double length, int32_t count) noexcept
    {
        if (count <= 0)
            return;
        // Inside (0, 1) the floor is +0 and taking it away leaves the phase as it is.
        freePhase = addPhaseSteps (freePhase, stepFor (beatsPerSample, length), count,
                                   [] (double p) { return p > 0.0 && p < 1.0; },
                                   [] (double p)
                                   {
                                       p -= std::floor (p);
                                       return std::isfinite (p) ? p : 0.0;
                                   });
    }

private:
    // The phase step per sample, kept with the exact tempo and length it was divided from.
    uint64_t stepBeatsBits = 0, stepLengthBits = 0;
    bool stepKnown = false;
    double step = 0.0;

    static uint64_t bitsOf (double v) noexcept
    {
        uint64_t b;
        std::memcpy (&b, &v, sizeof b);
        return b;
    }

    double stepFor (double beatsPerSample, double length) noexcept
    {
        const auto beatsBits = bitsOf (beatsPerSample), lengthBits = bitsOf (length);
        if (! stepKnown || ((beatsBits ^ stepBeatsBits) | (lengthBits ^ stepLengthBits)) != 0)
        {
            step = beatsPerSample / length;
            stepBeatsBits = beatsBits;
            stepLengthBits = lengthBits;
            stepKnown = true;
        }
        return step;
    }
};

// One-pole smoothing of a stepped source; coefficient 0 passes the value through.
inline float smoothingCoefficient (float ms, double rate) noexcept
{
    if (! (ms > 0.0f) || ! (rate > 0.0))
        return 0.0f;
    return (float) std::exp (-1.0 / std::max ((double) ms * 0.001 * rate, 1.0));
}
