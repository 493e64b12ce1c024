#include "engine/drive/ClipBandFilter.h"

#include "engine/drive/DriveCurves.h"
#include "engine/frame/VexClones.h"

#if JUCE_USE_SSE_INTRINSICS
 #include <emmintrin.h>
 #if defined (__GNUC__) && (defined (__x86_64__) || defined (__i386__))
  // Where the processor has AVX, the passing run steps both channels' bands in one register.
  #define TAVO_BAND_SPLIT_WIDE 1
  #include <immintrin.h>
 #endif
#endif

#include "engine/drive/BandSplitLanes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace
{
constexpr float bandResonance = 0.70710677f;
constexpr float fullAmountDb = 24.0f;
constexpr float clipBandOutputLimit = 32.0f;

#if TAVO_BAND_SPLIT_WIDE
bool processorHasAvx() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx");
}
#endif

std::atomic<bool> eightLanesAllowed { true };
} // namespace

void allowEightLaneBandSplitsForTesting (bool allowed) noexcept
{
    eightLanesAllowed.store (allowed, std::memory_order_relaxed);
}

BandSplitFilter::BandSplitFilter()
{
   #if TAVO_BAND_SPLIT_WIDE
    wideVectors = eightLanesAllowed.load (std::memory_order_relaxed) && processorHasAvx();
   #endif
    lastLowHz.fill (-1.0f);
    lastHighHz.fill (-1.0f);
}

void BandSplitFilter::prepare (double rate, int maximumBlockSize, int numChannels)
{
    sampleRate = std::max (rate, 1.0);
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) std::max (maximumBlockSize, 1),
                                        (juce::uint32) std::clamp (numChannels, 1, 2) };
    for (int b = 0; b < numBands; ++b)
    {
        for (auto* f : { &highPass[(size_t) b], &lowPass[(size_t) b] })
        {
            f->prepare (spec);
            f->setResonance (bandResonance);
            f->reset();
        }
        highPass[(size_t) b].setType (Svf::Type::highpass);
        lowPass[(size_t) b].setType (Svf::Type::lowpass);
    }
    resetStates();
    lastLowHz.fill (-1.0f);
    lastHighHz.fill (-1.0f);
    setParameters (stored);
}

void BandSplitFilter::setParameters (const Settings& in) noexcept
{
    const float top = std::max (0.45f * (float) sampleRate, 30.0f);
    anySolo = false;
    anyShaping = false;
    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        ClipBandSettings s = in[b];
        s.lowHz = s.lowHz < 20.0f ? 20.0f : std::min (s.lowHz, top - 10.0f);
        s.highHz = s.lowHz + 10.0f > s.highHz ? s.lowHz + 10.0f : std::min (s.highHz, top);
        s.amountDb = s.amountDb < 0.0f ? 0.0f : std::min (s.amountDb, fullAmountDb);
        // A non-finite edge would poison the filter: keep the last tuning.
        if (! std::isfinite (s.lowHz)) s.lowHz = stored[b].lowHz;
        if (! std::isfinite (s.highHz)) s.highHz = stored[b].highHz;
        if (! std::isfinite (s.amountDb)) s.amountDb = 0.0f;
        stored[b] = s;
        bandGain[b] = s.amountDb >= 100.0f ? 0.0f : std::pow (10.0f, -s.amountDb / 20.0f);

        if (std::abs (s.lowHz - lastLowHz[b]) > 0.00001f)
        {
            highPass[b].setCutoffFrequency (s.lowHz);
            lastLowHz[b] = s.lowHz;
        }
        if (std::abs (s.highHz - lastHighHz[b]) > 0.00001f)
        {
            lowPass[b].setCutoffFrequency (s.highHz);
            lastHighHz[b] = s.highHz;
        }
        for (const auto& [kind, filter] : { std::pair { &highPasses, &highPass[b] }, std::pair { &lowPasses, &lowPass[b] } })
            for (size_t ch = 0; ch < 2; ++ch)
            {
                kind->g[lane (ch, b)] = filter->prewarpedGain();
                kind->h[lane (ch, b)] = filter->normaliser();
                kind->gPlusDamping[lane (ch, b)] = filter->prewarpedGain() + filter->damping();
            }
        anySolo = anySolo || (s.enable && s.solo);
        anyShaping = anyShaping || (s.enable && s.amountDb > 0.0001f);
    }
}

namespace
{
// One step of a state-variable filter, the arithmetic of TptStateVariableFilter::processSample.
inline float stepFilter (float g, float h, float gPlusDamping, float& z1, float& z2, float x, bool highOut) noexcept
{
    const float high = h * (x - z1 * gPlusDamping - z2);
    const float band = high * g + z1;
    z1 = high * g + band;
    const float low = band * g + z2;
    z2 = band * g + low;
    return highOut ? high : low;
}
} // namespace

float BandSplitFilter::shapeBand (size_t b, int32_t curveType, float band) const noexcept
{
    const auto& s = stored[b];
    if (! (s.enable && s.amountDb > 0.0001f))
        return band;

    const float gdb = bandGain[b];
    const float driven = applyDriveCurve (curveType, band / std::max (gdb, 0.0001f));
    // The amount both drives the band and sets the wet share; gdb restores its level.
    return band + (gdb * driven - band) * s.amountDb / fullAmountDb;
}

float BandSplitFilter::finish (float y) noexcept
{
    if (std::isfinite (y))
        return std::clamp (y, -clipBandOutputLimit, clipBandOutputLimit);

    resetStates();
    return 0.0f;
}

void BandSplitFilter::resetStates() noexcept
{
    for (auto* kind : { &highPasses, &lowPasses })
    {
        kind->z1.fill (0.0f);
        kind->z2.fill (0.0f);
    }
}

float BandSplitFilter::processSample (int channel, int32_t curveType, float x) noexcept
{
    // A non-finite sample would stick in the band filters: it gives 0 and leaves them alone.
    if (! std::isfinite (x))
        return 0.0f;

    const size_t ch = channel > 0 ? 1 : 0;
    float soloSum = 0.0f;
    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        const size_t k = lane (ch, b);
        auto& hp = highPasses;
        auto& lp = lowPasses;
        const float isolated = stepFilter (hp.g[k], hp.h[k], hp.gPlusDamping[k], hp.z1[k], hp.z2[k], x, true);
        const float band = stepFilter (lp.g[k], lp.h[k], lp.gPlusDamping[k], lp.z1[k], lp.z2[k], isolated, false);
        const float processed = shapeBand (b, curveType, band);
        x = x + (processed - band);
        if (stored[b].enable && stored[b].solo)
            soloSum += processed;
    }
    return finish (anySolo ? soloSum : x);
}

bool BandSplitFilter::allBandsFinite (const Lanes& band) noexcept
{
    bool finite = true;
    for (size_t ch = 0; ch < 2; ++ch)
        for (size_t b = 0; b < (size_t) numBands; ++b)
            finite = finite && std::isfinite (band[lane (ch, b)]);
    return finite;
}

void BandSplitFilter::mixBands (const Lanes& band, float left, float right, float (&y)[2]) const noexcept
{
    for (size_t ch = 0; ch < 2; ++ch)
    {
        float x = ch == 0 ? left : right;
        float soloSum = 0.0f;
        for (size_t b = 0; b < (size_t) numBands; ++b)
        {
            const float value = band[lane (ch, b)];
            x = x + (value - value);
            if (stored[b].enable && stored[b].solo)
                soloSum += value;
        }
        y[ch] = anySolo ? soloSum : x;
    }
}

void BandSplitFilter::filterPassing (PassingStates& st, float left, float right, Lanes& band) const noexcept
{
    // A band that shapes nothing adds (band - band), +0 while the band is finite: every band
    // after the first hears x + 0.
    alignas (32) Lanes in {}, isolated {};
    for (size_t ch = 0; ch < 2; ++ch)
    {
        const float x = ch == 0 ? left : right;
        in[lane (ch, 0)] = x;
        in[lane (ch, 1)] = in[lane (ch, 2)] = x + 0.0f;
    }

    const auto& hp = highPasses;
    const auto& lp = lowPasses;
    for (size_t k = 0; k < lanes; ++k)
        isolated[k] = stepFilter (hp.g[k], hp.h[k], hp.gPlusDamping[k], st.hz1[k], st.hz2[k], in[k], true);
    for (size_t k = 0; k < lanes; ++k)
        band[k] = stepFilter (lp.g[k], lp.h[k], lp.gPlusDamping[k], st.lz1[k], st.lz2[k], isolated[k], false);
}

bool BandSplitFilter::stepPassing (PassingStates& st, float& left, float& right) const noexcept
{
    alignas (32) Lanes band;
    PassingStates next = st;
    filterPassing (next, left, right, band);

    if (! allBandsFinite (band))
        return false;

    float y[2];
    mixBands (band, left, right, y);
    if (! (std::isfinite (y[0]) && std::isfinite (y[1])))
        return false;

    st = next;
    left = std::clamp (y[0], -clipBandOutputLimit, clipBandOutputLimit);
    right = std::clamp (y[1], -clipBandOutputLimit, clipBandOutputLimit);
    return true;
}

#if JUCE_USE_SSE_INTRINSICS
namespace
{
// The arithmetic of stepFilter on four lanes; the compiler never fuses a multiply and an add
// here, so each lane rounds as the scalar step does.
struct PassingLanes
{
    __m128 hg, hh, hd, lg, lh, ld;    // both channels' bands are tuned alike: one set serves both halves
    __m128 hz1[2], hz2[2], lz1[2], lz2[2];

    // One channel's three bands (and the spare lane) on the input lanes; returns the low-pass
    // outputs and leaves the next states in the out-parameters.
    forcedinline __m128 step (size_t c, __m128 in, __m128& n1, __m128& n2, __m128& m1, __m128& m2) const noexcept
    {
        const __m128 high = _mm_mul_ps (hh, _mm_sub_ps (_mm_sub_ps (in, _mm_mul_ps (hz1[c], hd)), hz2[c]));
        const __m128 hBand = _mm_add_ps (_mm_mul_ps (high, hg), hz1[c]);
        n1 = _mm_add_ps (_mm_mul_ps (high, hg), hBand);
        const __m128 hLow = _mm_add_ps (_mm_mul_ps (hBand, hg), hz2[c]);
        n2 = _mm_add_ps (_mm_mul_ps (hBand, hg), hLow);

        const __m128 lHigh = _mm_mul_ps (lh, _mm_sub_ps (_mm_sub_ps (high, _mm_mul_ps (lz1[c], ld)), lz2[c]));
        const __m128 lBand = _mm_add_ps (_mm_mul_ps (lHigh, lg), lz1[c]);
        m1 = _mm_add_ps (_mm_mul_ps (lHigh, lg), lBand);
        const __m128 low = _mm_add_ps (_mm_mul_ps (lBand, lg), lz2[c]);
        m2 = _mm_add_ps (_mm_mul_ps (lBand, lg), low);
        return low;
    }
};

forcedinline __m128 finiteLanes (__m128 x) noexcept { return _mm_cmpeq_ps (_mm_sub_ps (x, x), _mm_setzero_ps()); }

#if TAVO_BAND_SPLIT_WIDE
// PassingLanes::step on all eight lanes at once, unchecked, for each pair of the run: the same
// operations in the same order on each lane (multiplies and adds are never fused here either).
// The coefficients and states are the eight-lane arrays, 32-byte aligned.
__attribute__ ((target ("avx"))) void stepPassingWide (const float* hg, const float* hh, const float* hd, const float* lg,
                                                       const float* lh, const float* ld, float* hz1, float* hz2,
                                                       float* lz1, float* lz2, const float* left, const float* right,
                                                       int numSamples) noexcept
{
    // Both channels' bands are tuned alike: the first four lanes serve both halves.
    const __m256 g = _mm256_broadcast_ps ((const __m128*) hg), h = _mm256_broadcast_ps ((const __m128*) hh);
    const __m256 d = _mm256_broadcast_ps ((const __m128*) hd), gl = _mm256_broadcast_ps ((const __m128*) lg);
    const __m256 hl = _mm256_broadcast_ps ((const __m128*) lh), dl = _mm256_broadcast_ps ((const __m128*) ld);
    __m256 z1 = _mm256_load_ps (hz1), z2 = _mm256_load_ps (hz2), y1 = _mm256_load_ps (lz1), y2 = _mm256_load_ps (lz2);
    // { x, x + 0, x + 0, x + 0 } per channel: x + -0 is x itself.
    const __m256 firstExact = _mm256_setr_ps (-0.0f, 0.0f, 0.0f, 0.0f, -0.0f, 0.0f, 0.0f, 0.0f);
    for (int k = 0; k < numSamples; ++k)
    {
        const __m256 pair = _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm_set1_ps (left[k])), _mm_set1_ps (right[k]), 1);
        const __m256 in = _mm256_add_ps (pair, firstExact);
        const __m256 high = _mm256_mul_ps (h, _mm256_sub_ps (_mm256_sub_ps (in, _mm256_mul_ps (z1, d)), z2));
        const __m256 hBand = _mm256_add_ps (_mm256_mul_ps (high, g), z1);
        z1 = _mm256_add_ps (_mm256_mul_ps (high, g), hBand);
        const __m256 hLow = _mm256_add_ps (_mm256_mul_ps (hBand, g), z2);
        z2 = _mm256_add_ps (_mm256_mul_ps (hBand, g), hLow);

        const __m256 lHigh = _mm256_mul_ps (hl, _mm256_sub_ps (_mm256_sub_ps (high, _mm256_mul_ps (y1, dl)), y2));
        const __m256 lBand = _mm256_add_ps (_mm256_mul_ps (lHigh, gl), y1);
        y1 = _mm256_add_ps (_mm256_mul_ps (lHigh, gl), lBand);
        const __m256 low = _mm256_add_ps (_mm256_mul_ps (lBand, gl), y2);
        y2 = _mm256_add_ps (_mm256_mul_ps (lBand, gl), low);
    }
    _mm256_store_ps (hz1, z1);
    _mm256_store_ps (hz2, z2);
    _mm256_store_ps (lz1, y1);
    _mm256_store_ps (lz2, y2);
}

#endif
} // namespace

TAVO_VEX_CLONES int BandSplitFilter::passRunInVectors (float* left, float* right, int numSamples) noexcept
{
    // Lanes 0-3 hold the left channel's bands, lanes 4-7 the right one's, four to a register.
    const auto load = [] (const Lanes& l, size_t half) { return _mm_load_ps (l.data() + 4 * half); };
    PassingLanes p;
    p.hg = load (highPasses.g, 0);
    p.hh = load (highPasses.h, 0);
    p.hd = load (highPasses.gPlusDamping, 0);
    p.lg = load (lowPasses.g, 0);
    p.lh = load (lowPasses.h, 0);
    p.ld = load (lowPasses.gPlusDamping, 0);
    for (size_t c = 0; c < 2; ++c)
    {
        p.hz1[c] = load (highPasses.z1, c);
        p.hz2[c] = load (highPasses.z2, c);
        p.lz1[c] = load (lowPasses.z1, c);
        p.lz2[c] = load (lowPasses.z2, c);
    }
    const PassingLanes before = p;

    const auto keep = [] (Lanes& l, const __m128* halves)
    {
        _mm_store_ps (l.data(), halves[0]);
        _mm_store_ps (l.data() + 4, halves[1]);
    };
    const auto keepStates = [&] (const PassingLanes& q)
    {
        keep (highPasses.z1, q.hz1);
        keep (highPasses.z2, q.hz2);
        keep (lowPasses.z1, q.lz1);
        keep (lowPasses.z2, q.lz2);
    };

    // The pairs before the first that is not finite.
    int finite = 0;
    for (; finite + 4 <= numSamples; finite += 4)
        if (_mm_movemask_ps (_mm_and_ps (finiteLanes (_mm_loadu_ps (left + finite)), finiteLanes (_mm_loadu_ps (right + finite)))) != 15)
            break;
    while (finite < numSamples && std::isfinite (left[finite]) && std::isfinite (right[finite]))
        ++finite;

    // First all of them at once, unchecked. A band output that is not finite leaves its
    // low-pass's second state not finite for good (a sum with such an operand is never finite,
    // and every lane's coefficients are finite and, but in the spare lanes, not zero), so finite
    // last states show that every step of the run would have passed.
    {
        // { x, x + 0, x + 0, x + 0 }: x + -0 is x itself; the spare lane's filters, with zero
        // coefficients, keep their +0 states whatever finite input they see.
       #if TAVO_BAND_SPLIT_WIDE
        if (wideVectors)
        {
            PassingStates st { highPasses.z1, highPasses.z2, lowPasses.z1, lowPasses.z2 };
            stepPassingWide (highPasses.g.data(), highPasses.h.data(), highPasses.gPlusDamping.data(),
                             lowPasses.g.data(), lowPasses.h.data(), lowPasses.gPlusDamping.data(),
                             st.hz1.data(), st.hz2.data(), st.lz1.data(), st.lz2.data(), left, right, finite);
            for (size_t c = 0; c < 2; ++c)
            {
                p.hz1[c] = load (st.hz1, c);
                p.hz2[c] = load (st.hz2, c);
                p.lz1[c] = load (st.lz1, c);
                p.lz2[c] = load (st.lz2, c);
            }
        }
        else
       #endif
        {
            const __m128 firstExact = _mm_setr_ps (-0.0f, 0.0f, 0.0f, 0.0f);
            for (int k = 0; k < finite; ++k)
            {
                const float x[2] { left[k], right[k] };
                for (size_t c = 0; c < 2; ++c)
                {
                    __m128 n1, n2, m1, m2;
                    p.step (c, _mm_add_ps (_mm_set1_ps (x[c]), firstExact), n1, n2, m1, m2);
                    p.hz1[c] = n1;
                    p.hz2[c] = n2;
                    p.lz1[c] = m1;
                    p.lz2[c] = m2;
                }
            }
        }
        if (_mm_movemask_ps (_mm_and_ps (finiteLanes (p.lz2[0]), finiteLanes (p.lz2[1]))) == 15)
        {
            keepStates (p);
            // Every band adds (band - band) = +0 to a finite sample.
            const __m128 lowest = _mm_set1_ps (-clipBandOutputLimit), highest = _mm_set1_ps (clipBandOutputLimit);
            const __m128 zero = _mm_setzero_ps();
            int k = 0;
            for (; k + 4 <= finite; k += 4)
                for (float* channel : { left, right })
                    _mm_storeu_ps (channel + k, _mm_min_ps (_mm_max_ps (_mm_add_ps (_mm_loadu_ps (channel + k), zero), lowest), highest));
            for (; k < finite; ++k)
            {
                left[k] = std::clamp (left[k] + 0.0f, -clipBandOutputLimit, clipBandOutputLimit);
                right[k] = std::clamp (right[k] + 0.0f, -clipBandOutputLimit, clipBandOutputLimit);
            }
            return finite;
        }
    }

    // Some band ran out of range: again from the run's start, checking every step, up to the
    // sample that needs the long way.
    p = before;
    int k = 0;
    for (; k < finite; ++k)
    {
        const float x[2] { left[k], right[k] };
        __m128 n1[2], n2[2], m1[2], m2[2], check[2];
        for (size_t c = 0; c < 2; ++c)
        {
            // { x, x + 0, x + 0, 0 }
            const __m128 own = _mm_set_ss (x[c]);
            const __m128 shifted = _mm_set_ss (x[c] + 0.0f);
            const __m128 in = _mm_shuffle_ps (_mm_unpacklo_ps (own, shifted), shifted, _MM_SHUFFLE (1, 0, 1, 0));
            const __m128 low = p.step (c, in, n1[c], n2[c], m1[c], m2[c]);
            check[c] = _mm_sub_ps (low, low);   // +0 for a finite band, NaN otherwise
        }
        // The spare lanes stay at 0, so a lane of the sum is not 0 only where a band is not finite.
        if (_mm_movemask_ps (_mm_cmpneq_ps (_mm_add_ps (check[0], check[1]), _mm_setzero_ps())) != 0)
            break;

        for (size_t c = 0; c < 2; ++c)
        {
            p.hz1[c] = n1[c];
            p.hz2[c] = n2[c];
            p.lz1[c] = m1[c];
            p.lz2[c] = m2[c];
        }
        // Every band adds (band - band) = +0 to a finite sample.
        left[k] = std::clamp (x[0] + 0.0f, -clipBandOutputLimit, clipBandOutputLimit);
        right[k] = std::clamp (x[1] + 0.0f, -clipBandOutputLimit, clipBandOutputLimit);
    }
    keepStates (p);
    return k;
}
#endif

void BandSplitFilter::processStereoRun (int32_t curveType, float* left, float* right, int numSamples) noexcept
{
    int k = 0;
    while (k < numSamples)
    {
       #if JUCE_USE_SSE_INTRINSICS
        if (! anyShaping && ! anySolo)
        {
            k += passRunInVectors (left + k, right + k, numSamples - k);
            if (k >= numSamples)
                return;
        }
        else
       #endif
        if (! anyShaping)
        {
            PassingStates st { highPasses.z1, highPasses.z2, lowPasses.z1, lowPasses.z2 };
            for (; k < numSamples; ++k)
                if (! (std::isfinite (left[k]) && std::isfinite (right[k]) && stepPassing (st, left[k], right[k])))
                    break;
            highPasses.z1 = st.hz1;
            highPasses.z2 = st.hz2;
            lowPasses.z1 = st.lz1;
            lowPasses.z2 = st.lz2;
            if (k >= numSamples)
                return;
        }
        processStereo (curveType, left[k], right[k]);
        ++k;
    }
}

void BandSplitFilter::processStereo (int32_t curveType, float& left, float& right) noexcept
{
    if (! anyShaping && std::isfinite (left) && std::isfinite (right))
    {
        // The filters step on copies of their states, kept only when every band comes out
        // finite; otherwise the channels run one after the other below.
        alignas (32) Lanes band;
        PassingStates next { highPasses.z1, highPasses.z2, lowPasses.z1, lowPasses.z2 };
        filterPassing (next, left, right, band);

        if (allBandsFinite (band))
        {
            highPasses.z1 = next.hz1;
            highPasses.z2 = next.hz2;
            lowPasses.z1 = next.lz1;
            lowPasses.z2 = next.lz2;

            float y[2];
            mixBands (band, left, right, y);
            if (! std::isfinite (y[0]))
            {
                // The left channel resets every filter before the right one runs.
                resetStates();
                left = 0.0f;
                right = processSample (1, curveType, right);
                return;
            }
            left = std::clamp (y[0], -clipBandOutputLimit, clipBandOutputLimit);
            right = finish (y[1]);
            return;
        }
    }

    left = processSample (0, curveType, left);
    right = processSample (1, curveType, right);
}
