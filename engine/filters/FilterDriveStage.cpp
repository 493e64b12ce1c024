#include "engine/filters/FilterDriveStage.h"

#include "engine/drive/DriveCurveLanes.h"
#include "engine/drive/DriveCurves.h"
#include "engine/filters/MemoKeys.h"
#include "engine/frame/VexClones.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

void FilterDriveStage::prepare (double rate) noexcept
{
    sampleRate = std::max (rate, 1.0);
    smoothing = (float) std::exp (-1.0 / (sampleRate * 0.002));
    dcCoefficient = (float) std::exp (-juce::MathConstants<double>::twoPi * 5.0 / sampleRate);
    typeFadeStep = (float) (1.0 / std::max (sampleRate * 0.003, 1.0));
    reset();
}

void FilterDriveStage::reset() noexcept
{
    smoothedDriveDb = smoothedAmount = 0.0f;
    smoothingStarted = false;
    currentType = previousType = requestedType = 0;
    typesStarted = typeFading = false;
    typeFadePosition = 1.0f;
    dcPreviousInput = dcPreviousOutput = {};
    gainsKnown = false;
    resting = stateAtRest();
}

namespace
{
// The curve's colour, shaped minus dry, of both channels; left and right through the curve together
// where the processor has lanes, each lane with the scalar steps. Inline, so the caller's AVX copy
// takes the curve's code too.
forcedinline std::array<float, 2> colourOfPair (int32_t type, const std::array<float, 2>& x, float pre, float post) noexcept
{
   #if defined (__SSE2__)
    const __m128 pair = _mm_setr_ps (x[0], x[1], x[0], x[1]);
    const __m128 shaped = drive_curve_lanes::curvePairLanes (type, _mm_mul_ps (_mm_set1_ps (pre), pair));
    alignas (16) std::array<float, 4> lanes;
    _mm_store_ps (lanes.data(), _mm_sub_ps (_mm_mul_ps (shaped, _mm_set1_ps (post)), pair));
    return { lanes[0], lanes[1] };
   #else
    return { applyDriveCurve (type, pre * x[0]) * post - x[0], applyDriveCurve (type, pre * x[1]) * post - x[1] };
   #endif
}

#if defined (__SSE2__)
// The default curve's colour, lane by lane: the soft clip's lanes between the gains.
inline __m128 defaultCurveColourLanes (__m128 x, float pre, float post) noexcept
{
    using drive_curve_lanes::splat;
    return _mm_sub_ps (_mm_mul_ps (drive_curve_lanes::softClipLanes (_mm_mul_ps (splat (pre), x)), splat (post)), x);
}

inline __m128 driveNonFiniteLanes (__m128 v) noexcept
{
    const __m128i exponent = _mm_set1_epi32 (0x7f800000);
    return _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_and_si128 (_mm_castps_si128 (v), exponent), exponent));
}

// The finite lanes of v, +0 in the others.
inline __m128 driveFiniteOrZero (__m128 v) noexcept { return _mm_andnot_ps (driveNonFiniteLanes (v), v); }
#endif

float limitedDrive (float driveDb) noexcept
{
    return std::clamp (std::isfinite (driveDb) ? driveDb : 0.0f, 0.0f, FilterDriveStage::maxDriveDb);
}

// The amount's target: an S-curve over the first 0.5 dB of drive.
float amountFor (float d) noexcept
{
    const float e = std::clamp (2.0f * d, 0.0f, 1.0f);
    return e * e * (3.0f - 2.0f * e);
}
} // namespace

void FilterDriveStage::settle (float driveDb, int32_t type) noexcept
{
    const float d = limitedDrive (driveDb);
    smoothedDriveDb = d;
    smoothedAmount = amountFor (d);
    smoothingStarted = true;

    currentType = previousType = requestedType = type;
    typesStarted = true;
    typeFading = false;
    typeFadePosition = 1.0f;
    resting = stateAtRest();
}

// Runs once per sample while the drive moves or the curve is not the default: the AVX copy takes the
// curves' lanes in the three-operand encoding.
TAVO_VEX_CLONES StereoSample FilterDriveStage::processMoving (StereoSample in, float driveDb, int32_t type) noexcept
{
    const float d = limitedDrive (driveDb);

    if (smoothingStarted)
        smoothedDriveDb = smoothing * smoothedDriveDb + (1.0f - smoothing) * d;
    else
    {
        smoothedDriveDb = d;
        smoothingStarted = true;
    }

    smoothedAmount = smoothing * smoothedAmount + (1.0f - smoothing) * amountFor (d);

    if (d <= 0.0f && smoothedDriveDb < 1.0e-5f && smoothedAmount < 1.0e-6f)
        smoothedDriveDb = smoothedAmount = 0.0f;

    if (! typesStarted)
    {
        currentType = previousType = requestedType = type;
        typesStarted = true;
    }
    else
    {
        requestedType = type;
        // A request made during a fade is taken up once it ends.
        if (! typeFading && requestedType != currentType)
        {
            previousType = currentType;
            currentType = requestedType;
            typeFadePosition = 0.0f;
            typeFading = true;
        }
    }

    const auto driveBits = tavo::engine::memo::bitsOf (smoothedDriveDb);
    if (! gainsKnown || driveBits != gainsDriveBits)
    {
        preGain = driveGainOfDb (smoothedDriveDb);
        postGain = driveGainOfDb (-0.62f * smoothedDriveDb);
        gainsDriveBits = driveBits;
        gainsKnown = true;
    }
    const float pre = preGain;
    const float post = postGain;

    if (currentType == 0 && ! typeFading)
    {
        resting = stateAtRest();
        return defaultCurveStep (in, pre, post);
    }

    const std::array<float, 2> x { in.left, in.right };
    std::array<float, 2> c = colourOfPair (currentType, x, pre, post);

    if (typeFading)
    {
        const float p = std::clamp (typeFadePosition, 0.0f, 1.0f);
        const float k = p * p * (3.0f - 2.0f * p);
        const auto previous = colourOfPair (previousType, x, pre, post);
        for (size_t ch = 0; ch < 2; ++ch)
        {
            const float old = previous[ch];
            c[ch] = old + (c[ch] - old) * k;
        }
        typeFadePosition += typeFadeStep;
        if (typeFadePosition >= 1.0f)
        {
            typeFadePosition = 1.0f;
            typeFading = false;
            previousType = currentType;
        }
    }

    resting = stateAtRest();
    return blockDcOfColour (x, c);
}

StereoSample FilterDriveStage::blockDcOfColour (const std::array<float, 2>& x, const std::array<float, 2>& c) noexcept
{
    StereoSample out;
    for (size_t ch = 0; ch < 2; ++ch)
    {
        // Only the colour passes the DC blocker: DC in the input stays, DC the curve makes goes.
        float y = c[ch] - dcPreviousInput[ch] + dcCoefficient * dcPreviousOutput[ch];
        if (! std::isfinite (y))
            y = 0.0f;
        dcPreviousInput[ch] = std::isfinite (c[ch]) ? c[ch] : 0.0f;
        dcPreviousOutput[ch] = y;
        (ch == 0 ? out.left : out.right) = x[ch] + smoothedAmount * y;
    }
    return out;
}

StereoSample FilterDriveStage::defaultCurveStep (StereoSample in, float pre, float post) noexcept
{
   #if defined (__SSE2__)
    // The two channels as two lanes of one register, each lane taking the scalar steps below in the
    // same order, so the bits are the same.
    const __m128 x = _mm_setr_ps (in.left, in.right, 0.0f, 0.0f);

    const __m128 colour = defaultCurveColourLanes (x, pre, post);

    const __m128 previousInput = _mm_load_ps (dcPreviousInput.data());
    const __m128 previousOutput = _mm_load_ps (dcPreviousOutput.data());
    __m128 y = _mm_add_ps (_mm_sub_ps (colour, previousInput), _mm_mul_ps (_mm_set1_ps (dcCoefficient), previousOutput));
    y = driveFiniteOrZero (y);
    const __m128 keptInput = driveFiniteOrZero (colour);
    const __m128 out = _mm_add_ps (x, _mm_mul_ps (_mm_set1_ps (smoothedAmount), y));

    _mm_store_ps (dcPreviousInput.data(), keptInput);
    _mm_store_ps (dcPreviousOutput.data(), y);
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, out);
    return { lanes[0], lanes[1] };
   #else
    using drive_curve_detail::softClip;
    return blockDcOfColour ({ in.left, in.right }, { softClip (pre * in.left) * post - in.left,
                                                     softClip (pre * in.right) * post - in.right });
   #endif
}

TAVO_VEX_CLONES void FilterDriveStage::renderRestingRun (const float* left, const float* right, int numSamples, RestingRun& run) const noexcept
{
    const int n = std::clamp (numSamples, 0, RestingRun::capacity);
    // As the rest path: the gains of the resting drive, no amount of colour.
    const float pre = preGain, post = postGain, amount = 0.0f;
    float* const out = run.out.data();
    float* const keptInput = run.blockerInput.data();
    float* const blocked = run.blockerOutput.data();

   #if defined (__SSE2__)
    // Each lane takes defaultCurveStep's arithmetic for its channel and sample. First the colours,
    // two samples to a register, and what the blocker adds to its memory for each, the colour less
    // the kept colour of the sample before (the inputs wait in `out`, the differences in `blocked`).
    __m128 keptBefore = _mm_load_ps (dcPreviousInput.data());   // lanes 0-1: the pair before
    const auto shapeTwo = [pre, post, out, keptInput, blocked, &keptBefore] (size_t at, __m128 x) noexcept
    {
        const __m128 colour = defaultCurveColourLanes (x, pre, post);
        const __m128 kept = driveFiniteOrZero (colour);
        _mm_store_ps (out + at, x);
        _mm_store_ps (keptInput + at, kept);
        _mm_store_ps (blocked + at, _mm_sub_ps (colour, _mm_movelh_ps (keptBefore, kept)));
        keptBefore = _mm_movehl_ps (kept, kept);
    };
    int k = 0;
    for (; k + 4 <= n; k += 4)
    {
        const __m128 l = _mm_loadu_ps (left + k), r = _mm_loadu_ps (right + k);
        shapeTwo ((size_t) (2 * k), _mm_unpacklo_ps (l, r));
        shapeTwo ((size_t) (2 * k + 4), _mm_unpackhi_ps (l, r));
    }
    for (; k < n; ++k)
    {
        const __m128 x = _mm_setr_ps (left[k], right[k], 0.0f, 0.0f);
        const __m128 colour = defaultCurveColourLanes (x, pre, post);
        const __m128 kept = driveFiniteOrZero (colour);
        const auto at = (size_t) (2 * k);
        _mm_storel_pi ((__m64*) (out + at), x);
        _mm_storel_pi ((__m64*) (keptInput + at), kept);
        _mm_storel_pi ((__m64*) (blocked + at), _mm_sub_ps (colour, keptBefore));
        keptBefore = kept;
    }

    // Then the blocker, one sample after another (each output feeds the next), both channels at
    // once; each output replaces its difference. First with no check: an output that is not
    // finite stays so through every later step (the coefficient is finite and above zero), so a
    // finite last output shows that no step needed to be zeroed.
    const __m128 coefficient = _mm_set1_ps (dcCoefficient);
    const __m128 blockerStart = _mm_load_ps (dcPreviousOutput.data());
    __m128 y = blockerStart;
    for (k = 0; k < n; ++k)
    {
        auto* const pair = (__m64*) (blocked + 2 * k);
        y = _mm_add_ps (_mm_loadl_pi (_mm_setzero_ps(), pair), _mm_mul_ps (coefficient, y));
        _mm_storel_pi (pair, y);
    }
    if (n > 0 && _mm_movemask_ps (driveNonFiniteLanes (y)) != 0)
    {
        // Some output was not finite: again from the start, zeroing each such output, with the
        // differences formed anew from the inputs and the kept colours.
        y = blockerStart;
        __m128 previousInput = _mm_load_ps (dcPreviousInput.data());
        for (k = 0; k < n; ++k)
        {
            const auto at = (size_t) (2 * k);
            const __m128 colour = defaultCurveColourLanes (_mm_loadl_pi (_mm_setzero_ps(), (const __m64*) (out + at)), pre, post);
            y = driveFiniteOrZero (_mm_add_ps (_mm_sub_ps (colour, previousInput), _mm_mul_ps (coefficient, y)));
            _mm_storel_pi ((__m64*) (blocked + at), y);
            previousInput = _mm_loadl_pi (_mm_setzero_ps(), (const __m64*) (keptInput + at));
        }
    }

    // The outputs, two samples at a time, then the odd one.
    const __m128 share = _mm_set1_ps (amount);
    int at = 0;
    for (; at + 4 <= 2 * n; at += 4)
        _mm_store_ps (out + at, _mm_add_ps (_mm_load_ps (out + at), _mm_mul_ps (share, _mm_load_ps (blocked + at))));
    if (at < 2 * n)
    {
        auto* const pair = (__m64*) (out + at);
        const __m128 x = _mm_loadl_pi (_mm_setzero_ps(), pair);
        _mm_storel_pi (pair, _mm_add_ps (x, _mm_mul_ps (share, _mm_loadl_pi (_mm_setzero_ps(), (const __m64*) (blocked + at)))));
    }
   #else
    using drive_curve_detail::softClip;
    for (size_t ch = 0; ch < 2; ++ch)
    {
        const float* const in = ch == 0 ? left : right;
        float previousInput = dcPreviousInput[ch], previousOutput = dcPreviousOutput[ch];
        for (int k = 0; k < n; ++k)
        {
            const float x = in[k];
            const float c = softClip (pre * x) * post - x;
            float y = c - previousInput + dcCoefficient * previousOutput;
            if (! std::isfinite (y))
                y = 0.0f;
            previousInput = std::isfinite (c) ? c : 0.0f;
            previousOutput = y;
            const auto at = (size_t) (2 * k) + ch;
            keptInput[at] = previousInput;
            blocked[at] = y;
            out[at] = x + amount * y;
        }
    }
   #endif
}

void FilterDriveStage::keepRestingRun (const RestingRun& run, int samplesTaken) noexcept
{
    if (samplesTaken <= 0)
        return;

    const auto last = (size_t) (2 * (std::min (samplesTaken, RestingRun::capacity) - 1));
    for (size_t ch = 0; ch < 2; ++ch)
    {
        dcPreviousInput[ch] = run.blockerInput[last + ch];
        dcPreviousOutput[ch] = run.blockerOutput[last + ch];
    }
    smoothedDriveDb = smoothedAmount = 0.0f;
    requestedType = 0;
}
