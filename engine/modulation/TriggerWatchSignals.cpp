/*
 * Maps an index to one value between 0 and 1 picked from the render sample's inputs. Runs of
 * related sources are handled by range checks, the rest by a switch. Some indices stand for
 * another one and call the same function again: a target band resolves to a detector, and a
 * detector that is null falls back to a broader signal. The full build is one such lookup per
 * index, so both public functions agree.
 */
#include "engine/modulation/TriggerWatchSignals.h"

#include "engine/frame/ValueGuards.h"

#include <algorithm>
#include <cmath>

namespace
{
using tavo::engine::unitOrZero;
// Maps -1 to 0, 0 to 0.5 and 1 to 1.
float fromBipolar (float v) noexcept { return unitOrZero (0.5f + 0.5f * v); }
} // namespace

float triggerWatchSignal (const TriggerWatchInputs& in, int index) noexcept
{
    if (index >= 11 && index <= 13)
        return fromBipolar (in.lfo[(size_t) (index - 11)]);
    if (index >= 14 && index <= 16)
        return unitOrZero (in.envelope[(size_t) (index - 14)]);
    if (index >= 22 && index <= 24)
    {
        const auto& band = in.targetBands[(size_t) (index - 22)];
        if (! band.enabled)
            return 0.0f;
        // Geometric centre, with the upper edge kept at least 10 Hz above the lower: 20 and 300 Hz
        // give about 77 Hz. With the default split points 120 and 4000 that picks the low
        // detector, while 1000 to 2000 Hz (centre about 1414) picks the full one.
        const float centre = std::sqrt (std::max (band.lowHz, 20.0f) * std::max (band.highHz, band.lowHz + 10.0f));
        return triggerWatchSignal (in, in.lowBandMaxHz >= centre ? 19 : (in.highBandMinHz <= centre ? 20 : 18));
    }
    if (index >= 37 && index <= 40)
        return unitOrZero (in.macro[(size_t) (index - 37)]);

    switch (index)
    {
        case 0:  return unitOrZero (in.cutoff);
        case 1:  return unitOrZero (in.resonance);
        case 2:  return unitOrZero (in.drive);
        case 3:  return unitOrZero (in.mix);
        case 4:  return unitOrZero (in.morphX);
        case 5:  return unitOrZero (in.morphY);
        case 6:  return unitOrZero (in.morphZ);
        case 7:  return unitOrZero (in.track);
        case 8:  return unitOrZero (in.transform);
        case 9:  return unitOrZero (in.character);
        case 10: return unitOrZero (in.outputTrim);
        case 17: return unitOrZero (in.follower);
        // Low and high fall back to full, and full to the follower, so the recursion ends at 17.
        case 18: return in.detectorFull != nullptr ? unitOrZero (*in.detectorFull) : triggerWatchSignal (in, 17);
        case 19: return in.detectorLow != nullptr ? unitOrZero (*in.detectorLow) : triggerWatchSignal (in, 18);
        case 20: return in.detectorHigh != nullptr ? unitOrZero (*in.detectorHigh) : triggerWatchSignal (in, 18);
        case 21: return unitOrZero (in.sidechainLevel);
        case 25: return unitOrZero (in.stereo.balance);
        case 26: return unitOrZero (in.stereo.width);
        case 27: return unitOrZero (in.stereo.midEnergy);
        case 28: return unitOrZero (in.stereo.sideEnergy);
        case 29: return unitOrZero (in.mainLevel);
        case 30: return unitOrZero (in.midi.gate);
        case 31: return unitOrZero (in.midi.velocity);
        case 32: return unitOrZero (in.midi.key);
        case 33: return fromBipolar (in.midi.pitchBend);
        case 34: return unitOrZero (in.midi.modWheel);
        case 35: return unitOrZero (in.midi.aftertouch);
        case 36: return unitOrZero (in.midi.sustain);
        case 41: return unitOrZero (in.morphIntensity);
        case 42: return unitOrZero (in.morphTime);
        default: return 0.0f;   // time/pitch
    }
}

void buildTriggerWatchSignals (const TriggerWatchInputs& in, TriggerWatchValues& w) noexcept
{
    for (int k = 0; k < numTriggerWatchSignalValues; ++k)
        w[(size_t) k] = triggerWatchSignal (in, k);
}
