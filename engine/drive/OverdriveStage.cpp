#include "engine/drive/OverdriveStage.h"

#include "engine/drive/DriveCurves.h"
#include "engine/frame/VexClones.h"

#include <algorithm>
#include <cmath>
#include <bit>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
float onePole (float hz, double rate) noexcept
{
    return (float) (1.0 - std::exp (-2.0 * 3.14159265358979323846 * (double) hz / rate));
}

float orFallback (float v, float fallback) noexcept { return std::isfinite (v) ? v : fallback; }

// How many drives from the first are not above the threshold (a NaN is not).
int samplesAskingNoDrive (const float* driveDb, int numSamples) noexcept
{
    int k = 0;
   #if defined (__SSE2__)
    const __m128 threshold = _mm_set1_ps (OverdriveStage::activeThresholdDb);
    for (; k + 4 <= numSamples; k += 4)
        if (_mm_movemask_ps (_mm_cmpgt_ps (_mm_loadu_ps (driveDb + k), threshold)) != 0)
            break;
   #endif
    while (k < numSamples && ! (driveDb[k] > OverdriveStage::activeThresholdDb))
        ++k;
    return k;
}
} // namespace

void OverdriveStage::prepare (double rate) noexcept
{
    sampleRate = std::max (rate, 1.0);
    lowCoefficientMemo.clear();
    highCoefficientMemo.clear();
    taken.valid = false;
    reset();
}

void OverdriveStage::reset() noexcept
{
    lowFirst = lowSecond = highFirst = highSecond = {};
}

void OverdriveStage::beginBlock (const OverdriveSettings& s) noexcept
{
    // Each derived value follows from one setting (and the rate, which prepare marks): only the
    // settings whose bits moved are worked out again.
    const bool all = ! taken.valid;
    const auto moved = [all] (float setting, std::uint32_t& kept) noexcept
    {
        const auto bits = std::bit_cast<std::uint32_t> (setting);
        const bool changed = all || bits != kept;
        kept = bits;
        return changed;
    };

    if (moved (s.postDriveType, taken.type))
        type = typeMemo (s.postDriveType, driveCurveForChoice);
    if (moved (s.lowBandAmountDb, taken.lowAmount))
    {
        const float lowDb = std::clamp (orFallback (s.lowBandAmountDb, 0.0f), 0.0f, 24.0f);
        lowActive = lowDb > activeThresholdDb;
        lowGain = lowGainMemo (lowDb, driveGainOfDb);
    }
    if (moved (s.highBandAmountDb, taken.highAmount))
    {
        const float highDb = std::clamp (orFallback (s.highBandAmountDb, 0.0f), 0.0f, 24.0f);
        highActive = highDb > activeThresholdDb;
        highGain = highGainMemo (highDb, driveGainOfDb);
    }
    const auto coefficient = [rate = sampleRate] (float hz) noexcept { return onePole (hz, rate); };
    if (moved (s.lowBandFreqHz, taken.lowFreq))
        lowCoefficient = lowCoefficientMemo (std::clamp (orFallback (s.lowBandFreqHz, 120.0f), 20.0f, 400.0f), coefficient);
    if (moved (s.highBandFreqHz, taken.highFreq))
        highCoefficient = highCoefficientMemo (std::clamp (orFallback (s.highBandFreqHz, 1800.0f), 400.0f, 8000.0f), coefficient);
    taken.valid = true;
}

float OverdriveStage::driveGainOf (float postDriveDb) noexcept
{
    return driveGainMemo (std::min (postDriveDb, 24.0f), driveGainOfDb);
}

void OverdriveStage::processRun (float* left, float* right, const float* postDriveDb, int numSamples,
                                 bool stereo) noexcept
{
    if (numSamples <= 0)
        return;

    if (lowActive || highActive)
    {
        for (int k = 0; k < numSamples; ++k)
        {
            const auto out = process ({ left[k], right[k] }, postDriveDb[k], stereo);
            left[k] = out.left;
            right[k] = out.right;
        }
        return;
    }

    for (int k = 0; k < numSamples;)
    {
        // The samples that ask for no overdrive pass as they are (a mono pair repeats its left).
        const int quiet = samplesAskingNoDrive (postDriveDb + k, numSamples - k);
        if (! stereo)
            for (int i = k; i < k + quiet; ++i)
                right[i] = left[i];
        k += quiet;

        for (; k < numSamples && postDriveDb[k] > activeThresholdDb; ++k)
        {
            std::array<float, 2> y { left[k], stereo ? right[k] : left[k] };
            const float g = driveGainOf (postDriveDb[k]);
            for (auto& v : y)
                v = applyDriveCurve (type, g * v);
            left[k] = y[0];
            right[k] = stereo ? y[1] : y[0];
        }
    }
    // The last pair as it went out: a mono one carries its left twice, shaped alike.
    const std::array<float, 2> y { left[numSamples - 1], right[numSamples - 1] };
    for (size_t ch = 0; ch < 2; ++ch)
    {
        lowFirst[ch] = lowSecond[ch] = y[ch];
        highFirst[ch] = highSecond[ch] = y[ch];
    }
}

// Runs once per sample, a call each: the AVX copy spares the register copies.
TAVO_VEX_CLONES StereoSample OverdriveStage::process (StereoSample in, float postDriveDb, bool stereo) noexcept
{
    // The sample with one curve, known when compiling: the curve is picked once per sample rather
    // than once per shaped value, and each shaped value becomes the curve's own arithmetic.
    const auto shapeWith = [&] (auto curve) noexcept -> StereoSample
    {
        std::array<float, 2> y { in.left, stereo ? in.right : in.left };

        if (postDriveDb > activeThresholdDb)
        {
            const float g = driveGainOf (postDriveDb);
            for (auto& v : y)
                v = curve (g * v);
        }

        std::array<float, 2> out = y;
        for (size_t ch = 0; ch < 2; ++ch)
        {
            if (lowActive)
            {
                lowFirst[ch] += lowCoefficient * (y[ch] - lowFirst[ch]);
                lowSecond[ch] += lowCoefficient * (lowFirst[ch] - lowSecond[ch]);
                out[ch] += curve (lowGain * lowSecond[ch]) - curve (lowSecond[ch]);
            }
            else
                lowFirst[ch] = lowSecond[ch] = y[ch];

            if (highActive)
            {
                highFirst[ch] += highCoefficient * (y[ch] - highFirst[ch]);
                highSecond[ch] += highCoefficient * (highFirst[ch] - highSecond[ch]);
                const float h = y[ch] - highSecond[ch];
                out[ch] += curve (highGain * h) - curve (h);
            }
            else
                highFirst[ch] = highSecond[ch] = y[ch];
        }
        return { out[0], stereo ? out[1] : out[0] };
    };

    switch (type)
    {
        case 0:  return shapeWith ([] (float x) { return applyDriveCurve (0, x); });
        case 1:  return shapeWith ([] (float x) { return applyDriveCurve (1, x); });
        case 2:  return shapeWith ([] (float x) { return applyDriveCurve (2, x); });
        case 3:  return shapeWith ([] (float x) { return applyDriveCurve (3, x); });
        case 4:  return shapeWith ([] (float x) { return applyDriveCurve (4, x); });
        case 5:  return shapeWith ([] (float x) { return applyDriveCurve (5, x); });
        case 6:  return shapeWith ([] (float x) { return applyDriveCurve (6, x); });
        case 7:  return shapeWith ([] (float x) { return applyDriveCurve (7, x); });
        case 8:  return shapeWith ([] (float x) { return applyDriveCurve (8, x); });
        default: return shapeWith ([t = type] (float x) { return applyDriveCurve (t, x); });
    }
}
