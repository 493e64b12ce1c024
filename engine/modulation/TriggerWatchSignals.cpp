#include "engine/modulation/TriggerWatchSignals.h"

#include <algorithm>
#include <cmath>

namespace
{
float unit (float v) noexcept { return std::isfinite (v) ? std::clamp (v, 0.0f, 1.0f) : 0.0f; }
float fromBipolar (float v) noexcept { return unit (0.5f + 0.5f * v); }
} // namespace

void buildTriggerWatchSignals (const TriggerWatchInputs& in, TriggerWatchValues& w) noexcept
{
    w.fill (0.0f);
    w[0] = unit (in.cutoff);
    w[1] = unit (in.resonance);
    w[2] = unit (in.drive);
    w[3] = unit (in.mix);
    w[4] = unit (in.morphX);
    w[5] = unit (in.morphY);
    w[6] = unit (in.morphZ);
    w[7] = unit (in.track);
    w[8] = unit (in.transform);
    w[9] = unit (in.character);
    w[10] = unit (in.outputTrim);
    for (size_t k = 0; k < 3; ++k)
    {
        w[11 + k] = fromBipolar (in.lfo[k]);
        w[14 + k] = unit (in.envelope[k]);
    }
    w[17] = unit (in.follower);
    w[18] = in.detectorFull != nullptr ? unit (*in.detectorFull) : w[17];
    w[19] = in.detectorLow != nullptr ? unit (*in.detectorLow) : w[18];
    w[20] = in.detectorHigh != nullptr ? unit (*in.detectorHigh) : w[18];
    w[21] = unit (in.sidechainLevel);

    for (size_t b = 0; b < 3; ++b)
    {
        const auto& band = in.targetBands[b];
        if (! band.enabled)
            continue;
        const float centre = std::sqrt (std::max (band.lowHz, 20.0f) * std::max (band.highHz, band.lowHz + 10.0f));
        w[22 + b] = in.lowBandMaxHz >= centre ? w[19] : (in.highBandMinHz <= centre ? w[20] : w[18]);
    }

    w[25] = unit (in.stereo.balance);
    w[26] = unit (in.stereo.width);
    w[27] = unit (in.stereo.midEnergy);
    w[28] = unit (in.stereo.sideEnergy);
    w[29] = unit (in.mainLevel);
    w[30] = unit (in.midi.gate);
    w[31] = unit (in.midi.velocity);
    w[32] = unit (in.midi.key);
    w[33] = fromBipolar (in.midi.pitchBend);
    w[34] = unit (in.midi.modWheel);
    w[35] = unit (in.midi.aftertouch);
    w[36] = unit (in.midi.sustain);
    for (size_t m = 0; m < 4; ++m)
        w[37 + m] = unit (in.macro[m]);
    w[41] = unit (in.morphIntensity);
    w[42] = unit (in.morphTime);
}
