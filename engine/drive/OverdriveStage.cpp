#include "engine/drive/OverdriveStage.h"

#include "engine/drive/DriveCurveLanes.h"
#include "engine/drive/DriveCurves.h"
#include "engine/frame/VexClones.h"

#include <algorithm>
#include <atomic>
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

namespace
{
std::atomic<bool> overdriveLanesAllowed { true };
}

void allowOverdriveLanesForTesting (bool allowed) noexcept
{
    overdriveLanesAllowed.store (allowed, std::memory_order_relaxed);
}

void OverdriveStage::prepare (double rate) noexcept
{
    lanesAllowed = overdriveLanesAllowed.load (std::memory_order_relaxed);
    sampleRate = std::max (rate, 1.0);
    lowCoefficientMemo.clear();
    highCoefficientMemo.clear();
    taken.valid = false;
    reset();
}

void OverdriveStage::reset() noexcept
{
    firstPole = secondPole = {};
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

// The samples have no link to each other here: two samples, left and right, go through the curve
// together.
TAVO_VEX_CLONES void OverdriveStage::shapeRun (float* left, float* right, const float* postDriveDb, int numSamples,
                                               bool stereo) noexcept
{
    int k = 0;
   #if defined (__SSE2__)
    if (lanesAllowed)
    {
        using namespace drive_curve_lanes;
        for (; k + 2 <= numSamples; k += 2)
        {
            const float g0 = driveGainOf (postDriveDb[k]);
            const float g1 = driveGainOf (postDriveDb[k + 1]);
            const float r0 = stereo ? right[k] : left[k];
            const float r1 = stereo ? right[k + 1] : left[k + 1];
            const __m128 x = _mm_mul_ps (_mm_setr_ps (g0, g0, g1, g1), _mm_setr_ps (left[k], r0, left[k + 1], r1));
            alignas (16) float y[4];
            _mm_store_ps (y, curveLanes (type, x));
            left[k] = y[0];
            right[k] = stereo ? y[1] : y[0];
            left[k + 1] = y[2];
            right[k + 1] = stereo ? y[3] : y[2];
        }
    }
   #endif
    for (; k < numSamples; ++k)
    {
        std::array<float, 2> y { left[k], stereo ? right[k] : left[k] };
        const float g = driveGainOf (postDriveDb[k]);
        for (auto& v : y)
            v = applyDriveCurve (type, g * v);
        left[k] = y[0];
        right[k] = stereo ? y[1] : y[0];
    }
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

        int end = k;
        while (end < numSamples && postDriveDb[end] > activeThresholdDb)
            ++end;
        shapeRun (left + k, right + k, postDriveDb + k, end - k, stereo);
        k = end;
    }
    // The last pair as it went out: a mono one carries its left twice, shaped alike.
    const std::array<float, 2> y { left[numSamples - 1], right[numSamples - 1] };
    for (size_t ch = 0; ch < 2; ++ch)
        for (const size_t band : { lowBand, highBand })
            firstPole[band + ch] = secondPole[band + ch] = y[ch];
}

#if defined (__SSE2__)
// Each lane takes the scalar steps of its channel and band: the input in every lane (the curve on
// left and right together), the band filters, each active band's two curves and their difference,
// then the low band's and the high band's differences added to the input in that order. A band
// that is off follows the input, as in the scalar steps.
template <int32_t Type>
forcedinline StereoSample OverdriveStage::shapeInLanes (StereoSample in, float postDriveDb, bool stereo) noexcept
{
    using namespace drive_curve_lanes;
    const float right = stereo ? in.right : in.left;
    __m128 y = _mm_setr_ps (in.left, right, in.left, right);
    if (postDriveDb > activeThresholdDb)
        y = curveLanes<Type, Width::pair> (_mm_mul_ps (_mm_set1_ps (driveGainOf (postDriveDb)), y));

    const __m128 coefficient = _mm_setr_ps (lowCoefficient, lowCoefficient, highCoefficient, highCoefficient);
    __m128 first = _mm_load_ps (firstPole.data());
    __m128 second = _mm_load_ps (secondPole.data());
    first = _mm_add_ps (first, _mm_mul_ps (coefficient, _mm_sub_ps (y, first)));
    second = _mm_add_ps (second, _mm_mul_ps (coefficient, _mm_sub_ps (first, second)));
    if (! (lowActive && highActive))
    {
        const __m128 active = _mm_castsi128_ps (_mm_setr_epi32 (lowActive ? -1 : 0, lowActive ? -1 : 0,
                                                                highActive ? -1 : 0, highActive ? -1 : 0));
        first = select (active, first, y);
        second = select (active, second, y);
    }
    _mm_store_ps (firstPole.data(), first);
    _mm_store_ps (secondPole.data(), second);

    // The low band shapes its low-pass, the high band what lies above its own.
    const __m128 shaped = _mm_shuffle_ps (second, _mm_sub_ps (y, second), _MM_SHUFFLE (3, 2, 1, 0));
    __m128 out = y;
    if (lowActive && highActive)
    {
        const __m128 gain = _mm_setr_ps (lowGain, lowGain, highGain, highGain);
        const __m128 added = _mm_sub_ps (curveLanes<Type, Width::four> (_mm_mul_ps (gain, shaped)),
                                         curveLanes<Type, Width::four> (shaped));
        out = _mm_add_ps (_mm_add_ps (y, added), _mm_movehl_ps (added, added));
    }
    else if (lowActive || highActive)
    {
        // The one band's gained values in lanes 0 and 1, its own in lanes 2 and 3.
        const __m128 band = lowActive ? _mm_movelh_ps (shaped, shaped) : _mm_movehl_ps (shaped, shaped);
        const float gain = lowActive ? lowGain : highGain;
        const __m128 curved = curveLanes<Type, Width::four> (_mm_movelh_ps (_mm_mul_ps (_mm_set1_ps (gain), band), band));
        out = _mm_add_ps (y, _mm_sub_ps (curved, _mm_movehl_ps (curved, curved)));
    }

    alignas (16) float lanes[4];
    _mm_store_ps (lanes, out);
    return { lanes[0], stereo ? lanes[1] : lanes[0] };
}
#endif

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
            float& lowFirst = firstPole[lowBand + ch];
            float& lowSecond = secondPole[lowBand + ch];
            if (lowActive)
            {
                lowFirst += lowCoefficient * (y[ch] - lowFirst);
                lowSecond += lowCoefficient * (lowFirst - lowSecond);
                out[ch] += curve (lowGain * lowSecond) - curve (lowSecond);
            }
            else
                lowFirst = lowSecond = y[ch];

            float& highFirst = firstPole[highBand + ch];
            float& highSecond = secondPole[highBand + ch];
            if (highActive)
            {
                highFirst += highCoefficient * (y[ch] - highFirst);
                highSecond += highCoefficient * (highFirst - highSecond);
                const float h = y[ch] - highSecond;
                out[ch] += curve (highGain * h) - curve (h);
            }
            else
                highFirst = highSecond = y[ch];
        }
        return { out[0], stereo ? out[1] : out[0] };
    };

   #if defined (__SSE2__)
    if (lanesAllowed)
        switch (type)
        {
            // Each inlined here, so it takes this function's AVX copy.
            case 0:  return shapeInLanes<0> (in, postDriveDb, stereo);
            case 1:  return shapeInLanes<1> (in, postDriveDb, stereo);
            case 2:  return shapeInLanes<2> (in, postDriveDb, stereo);
            case 3:  return shapeInLanes<3> (in, postDriveDb, stereo);
            case 4:  return shapeInLanes<4> (in, postDriveDb, stereo);
            case 5:  return shapeInLanes<5> (in, postDriveDb, stereo);
            case 6:  return shapeInLanes<6> (in, postDriveDb, stereo);
            case 7:  return shapeInLanes<7> (in, postDriveDb, stereo);
            case 8:  return shapeInLanes<8> (in, postDriveDb, stereo);
            default: return shapeInLanes<-1> (in, postDriveDb, stereo);
        }
   #endif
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
