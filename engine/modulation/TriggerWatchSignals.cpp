#include "engine/modulation/TriggerWatchSignals.h"

#include <algorithm>
#include <cmath>

namespace
{
float unit (float v) noexcept { return std::isfinite (v) ? std::clamp (v, 0.0f, 1.0f) : 0.0f; }
float fromBipolar (float v) noexcept { return unit (0.5f + 0.5f * v); }
} // namespace

float triggerWatchSignal (const TriggerWatchInputs& in, int index) noexcept
{
    if (index >= 11 && index <= 13)
        return fromBipolar (in.lfo[(size_t) (index - 11)]);
    if (index >= 14 && index <= 16)
        return unit (in.envelope[(size_t) (index - 14)]);
    if (index >= 22 && index <= 24)
    {
        const auto& band = in.targetBands[(size_t) (index - 22)];
        if (! band.enabled)
            return 0.0f;
        const float centre = std::sqrt (std::max (band.lowHz, 20.0f) * std::max (band.highHz, band.lowHz + 10.0f));
        return triggerWatchSignal (in, in.lowBandMaxHz >= centre ? 19 : (in.highBandMinHz <= centre ? 20 : 18));
    }
    if (index >= 37 && index <= 40)
        return unit (in.macro[(size_t) (index - 37)]);

    switch (index)
    {
        case 0:  return unit (in.cutoff);
        case 1:  return unit (in.resonance);
        case 2:  return unit (in.drive);
        case 3:  return unit (in.mix);
        case 4:  return unit (in.morphX);
        case 5:  return unit (in.morphY);
        case 6:  return unit (in.morphZ);
        case 7:  return unit (in.track);
        case 8:  return unit (in.transform);
        case 9:  return unit (in.character);
        case 10: return unit (in.outputTrim);
        case 17: return unit (in.follower);
        case 18: return in.detectorFull != nullptr ? unit (*in.detectorFull) : triggerWatchSignal (in, 17);
        case 19: return in.detectorLow != nullptr ? unit (*in.detectorLow) : triggerWatchSignal (in, 18);
        case 20: return in.detectorHigh != nullptr ? unit (*in.detectorHigh) : triggerWatchSignal (in, 18);
        case 21: return unit (in.sidechainLevel);
        case 25: return unit (in.stereo.balance);
        case 26: return unit (in.stereo.width);
        case 27: return unit (in.stereo.midEnergy);
        case 28: return unit (in.stereo.sideEnergy);
        case 29: return unit (in.mainLevel);
        case 30: return unit (in.midi.gate);
        case 31: return unit (in.midi.velocity);
        case 32: return unit (in.midi.key);
        case 33: return fromBipolar (in.midi.pitchBend);
        case 34: return unit (in.midi.modWheel);
        case 35: return unit (in.midi.aftertouch);
        case 36: return unit (in.midi.sustain);
        case 41: return unit (in.morphIntensity);
        case 42: return unit (in.morphTime);
        default: return 0.0f;   // time/pitch
    }
}

void buildTriggerWatchSignals (const TriggerWatchInputs& in, TriggerWatchValues& w) noexcept
{
    for (int k = 0; k < numTriggerWatchSignalValues; ++k)
        w[(size_t) k] = triggerWatchSignal (in, k);
}
