/*
 * Puts a movement phrase back at its start with the output that belongs there, and loads a new
 * phrase into the state. The reset leaves the anchor and the reset detectors alone, so a caller
 * that needs a new anchor sets it separately. Start, playback, polarity, inversion and depth must
 * be in place beforehand, because the phase and output are computed from them.
 */
#include "engine/modulation/MovementModulatorState.h"

#include "engine/frame/ValueGuards.h"

#include <algorithm>
#include <cmath>

namespace
{
using tavo::engine::unitOrZero;

float shapeValueAt (const MovementModulatorState& state, double phase) noexcept
{
    constexpr int last = MovementModulatorState::shapeSize - 1;

    // A non-finite phase (only from a non-finite start outside Loop) reads the first point
    // rather than converting NaN to an index.
    const double x = (! std::isfinite (phase) || phase < 0.0) ? 0.0 : std::min (phase, 1.0) * (double) last;
    const double floorX = std::floor (x);
    const int k = std::clamp ((int) floorX, 0, last);

    if (state.interpolation == MovementModulatorState::hardSteps || floorX >= (double) last)
        return state.shape[(size_t) k];

    const float a = state.shape[(size_t) k];
    const float b = state.shape[(size_t) k + 1];
    return a + (b - a) * (float) (x - (double) k);
}
} // namespace

void resetMovementPlayback (MovementModulatorState& state) noexcept
{
    state.lastTransportPosition = 0.0;
    state.lastTransportAux = 0;
    // Makes MovementModulator::process treat the next sample that follows the host as a jump,
    // whose output is taken unsmoothed.
    state.lastTransportPositionValid = false;

    double s = (double) state.start;
    if (state.playback == MovementModulatorState::loop)
    {
        if (! std::isfinite (s))
            s = 0.0;
        else
        {
            // A loop keeps only the fraction of its start: 1.0 begins at 0, and -0.25 at 0.75.
            s -= std::floor (s);
            if (s < 0.0)
                s += 1.0;
        }
    }
    state.phase = s;

    // Outside a loop, a start of 1 has already ended: hold then gives the last point and oneShot
    // gives 0.
    state.ended = state.phase >= 1.0 && state.playback != MovementModulatorState::loop;
    state.running = ! state.ended;

    float v = 0.0f;
    if (state.playback == MovementModulatorState::oneShot && state.phase >= 1.0)
    {
        state.rawValue = 0.0f;
    }
    else
    {
        state.rawValue = shapeValueAt (state, state.phase);

        const float h = unitOrZero (state.rawValue);
        const float b = 2.0f * h - 1.0f;
        const bool bipolar = state.polarity == MovementModulatorState::bipolar;
        const float u = state.invert ? (bipolar ? -b : 1.0f - h) : (bipolar ? b : h);
        v = state.depth * u;
    }

    // The smoother is set as well, so it does not glide in from the value before the reset.
    state.output = state.smoothedOutput = state.finalOutput = v;
    state.smootherPrimed = true;
}

void copyMovementShape (MovementModulatorState& state,
                        const std::array<float, MovementModulatorState::shapeSize>& source) noexcept
{
    // A denormal becomes 0 too, so playing the phrase never meets one.
    for (size_t i = 0; i < source.size(); ++i)
    {
        const float v = unitOrZero (source[i]);
        state.shape[i] = std::isnormal (v) ? v : 0.0f;
    }
}
