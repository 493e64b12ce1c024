#include "engine/filters/MorphRouter.h"

#include "engine/filters/MemoKeys.h"
#include "engine/filters/LimitedStereoPair.h"
#include "engine/frame/FiniteClampLanes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace
{
using tavo::engine::memo::bitsOf;
using tavo::engine::memo::sameBits;
constexpr float sqrtTwo = 1.41421356237309504880f;
constexpr float sqrtHalf = 0.70710677f;
constexpr float routerOutputLimit = 32.0f;
static_assert (routerOutputLimit >= 32.0f && routerOutputLimit <= 32.0f, "the pair clamp limits to 32");
constexpr float neutralCutoffStart = 19000.0f;   // the section fades out above this cutoff ...
constexpr float neutralCutoffSpan = 1000.0f;     // ... and is bypassed from 20 kHz up

FilterRouting routingOf (int mode) noexcept
{
    switch (mode)
    {
        case 1: return FilterRouting::serial;
        case 2: return FilterRouting::split;
        case 3: return FilterRouting::midSide;
        default: return FilterRouting::parallel;
    }
}

#if defined (__SSE2__)
__m128 lanesOf (StereoSample s) noexcept
{
    double both;
    static_assert (sizeof both == sizeof s);
    std::memcpy (&both, &s, sizeof both);
    return _mm_castpd_ps (_mm_set_sd (both));
}

// What FilterSlot::process gives, in the lanes left, right, 0, 0; stereo is the bank's, asked
// once for all slots. A stereo slot not fading gives its playing instance's pair, limited,
// without the fade's bookkeeping.
forcedinline __m128 slotLanes (FilterSlot& slot, StereoSample in, const FilterControls& controls, bool stereo) noexcept
{
    if (stereo && ! slot.crossfading)
        return tavo::engine::finiteClampedLanes32 (lanesOf (processFilterModelPair (slot.playing(), in.left, in.right, controls)));
    return lanesOf (slot.process (in, controls, stereo));
}

// Whether a slot may step beside its neighbour in lanes: not fading, and playing a state-variable
// model tuned by an earlier stereo step, a formant, peak, shelf or phaser model (a cheap look
// before the pair step checks it all again).
forcedinline bool pairsInLanes (const FilterSlot& slot) noexcept
{
    if (slot.crossfading)
        return false;
    const auto& s = slot.playing();
    if (s.stateVariableTuned)
        return true;
    if (s.model == nullptr)
        return false;
    const auto family = s.model->family;
    return family == FilterFamily::formant || family == FilterFamily::peakShelf || family == FilterFamily::phaser;
}

// The stereo blend's slots from 0 up while each two neighbours step side by side: every lane
// of acc takes out * w * g of each slot in turn, as blendEachSlot's loop adds them. Returns how
// many slots ran (the first of a pair that cannot step so is left to that loop). With the count
// fixed, the loop asks nothing of the channel count or of the slot after the last.
template <int count>
forcedinline int blendLeadingPairs (FilterSlotBank& bank, StereoSample in, const FilterControls& controls,
                                    const MorphRouter::Weights& w, __m128 gain, __m128& acc) noexcept
{
    for (size_t k = 0; k < (size_t) count; k += 2)
    {
        FilterSlot& first = bank[k];
        FilterSlot& second = bank[k + 1];
        __m128 both;
        if (! (pairsInLanes (first) && pairsInLanes (second)
               && FilterSlot::processStereoPairLanes (first, second, in, controls, both)))
            return (int) k;
        acc = _mm_add_ps (acc, _mm_mul_ps (_mm_mul_ps (both, _mm_set1_ps (w[k])), gain));
        acc = _mm_add_ps (acc, _mm_mul_ps (_mm_mul_ps (_mm_movehl_ps (both, both), _mm_set1_ps (w[k + 1])), gain));
    }
    return count;
}

// Three floats as the lanes 0-2 (lane 3 +0), and back.
__m128 lanesOf (const std::array<float, 3>& v) noexcept
{
    return _mm_movelh_ps (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (v.data())), _mm_load_ss (v.data() + 2));
}

void store (std::array<float, 3>& v, __m128 lanes) noexcept
{
    _mm_storel_pi (reinterpret_cast<__m64*> (v.data()), lanes);
    _mm_store_ss (v.data() + 2, _mm_movehl_ps (lanes, lanes));
}

// The equal-power curve's factors, cos and sin of a quarter turn times each axis in use, as
// lanes x, y, z: out of line, so that the other curves' way calls nothing.
[[gnu::noinline]] void equalPowerFactors (const std::array<float, 4>& pos, int axes, __m128& low, __m128& high) noexcept
{
    alignas (16) std::array<float, 4> cosines {}, sines {};
    for (size_t a = 0; a < (size_t) axes; ++a)
    {
        cosines[a] = std::cos (juce::MathConstants<float>::halfPi * pos[a]);
        sines[a] = std::sin (juce::MathConstants<float>::halfPi * pos[a]);
    }
    low = _mm_load_ps (cosines.data());
    high = _mm_load_ps (sines.data());
}
#endif

// The parallel blend's loudness scale: many corners at once would add up louder than any one of
// them; two never do.
float loudnessScale (const MorphRouter::Weights& w, int n) noexcept
{
    float g = 1.0f;
    if (n > 2)
    {
        float sum = 0.0f;
        for (int k = 0; k < n; ++k)
            sum += std::abs (w[(size_t) k]);
        if (sum > sqrtTwo)
            g = sqrtTwo / sum;
    }
    return g;
}

// The two slots with the largest weights, ties to the lower index.
void bestTwo (const MorphRouter::Weights& w, int n, int& best, int& second) noexcept
{
    best = 0;
    for (int k = 1; k < n; ++k)
        if (w[(size_t) k] > w[(size_t) best])
            best = k;
    second = best == 0 ? 1 : 0;
    for (int k = 0; k < n; ++k)
        if (k != best && w[(size_t) k] > w[(size_t) second])
            second = k;
}
} // namespace

void MorphRouter::prepare (double rate) noexcept
{
    sampleRate = rate > 1.0 ? rate : 44100.0;
    shareFactor = (float) std::exp (-1.0 / (sampleRate * 0.003));
    sharesInitialised = false;
    sharesSettledOn = -1;
    sharesStand = false;
    weightsKnown = weightsFollowPosition = false;
    lastTimeMs = -1.0f;   // the time factor belongs to the old rate
    // The morph position keeps gliding through a rate change; only the routing starts afresh.
    splitLow = offsets = previousOutput = {};
    offsetsDecaying = false;
    lastKey = -1;
    keyKnown = false;
    steadyArmed = false;
    zMode.prepare (sampleRate);
}

ZModeStatus MorphRouter::beginBlock (const FilterSectionSettings& s, const FilterSlotBank& bank) noexcept
{
    const double fs = sampleRate;
    filterCount = s.filterCount();
    weightsFollowPosition = false;   // the count may have changed
    lastGainKnown = false;           // the scale is taken for the block's count
    steadyArmed = false;             // so may the routing, the key, the slots' models and Z Mode's use
    const bool retro = s.retroMode && filterCount == 2;
    routing = retro ? FilterRouting::parallel : routingOf (s.routingMode);
    morphCurve = s.morphCurve;
    chosenCurve = std::clamp (morphCurve, 0, 2);
    sharesStand = sharesInitialised && sharesSettledOn == chosenCurve;

    retroBlock = retro;
    setIntensityAndTime (s.morphIntensity, s.morphTimeMs);

    splitFactor = (float) (1.0 - std::exp (-2.0 * 3.14159265358979323846 * (double) std::clamp (s.routingSplitHz, 60.0f, 8000.0f) / fs));
    declickDecay = (float) std::exp (-1.0 / (0.004 * fs));
    const float smoothing = (float) (1.0 - std::exp (-1.0 / (0.0025 * fs)));
    if (bitsOf (smoothing) != bitsOf (positionSmoothing))
        positionSettled = false;
    positionSmoothing = smoothing;
    keyBase = filterCount + 97 * (int) routing + 97;

    ZModeBlock z;
    z.zModeEngine = s.zModeEngine;
    z.enabled = s.zPlaneMorphEnable;
    z.filterCount = filterCount;
    z.parallel = routing == FilterRouting::parallel;
    z.slot0Model = bank[0].requestedModel;
    z.slot1Model = bank[1].requestedModel;
    return zMode.beginBlock (z);
}

void MorphRouter::setIntensityAndTime (float morphIntensity, float morphTimeMs) noexcept
{
    const float newIntensity = retroBlock ? 1.0f : std::clamp (morphIntensity, 0.0f, 2.0f);
    if (bitsOf (newIntensity) != bitsOf (intensity))
        positionSettled = false;
    intensity = newIntensity;

    // Modulated per sample the time rarely moves between two samples: the exp only runs on a change.
    const float timeMs = retroBlock ? 0.0f : std::clamp (morphTimeMs, 0.0f, 800.0f);
    if (! juce::exactlyEqual (timeMs, lastTimeMs))
    {
        lastTimeMs = timeMs;
        const float factor = timeMs > 0.0f ? (float) std::exp (-1.0 / ((double) timeMs * 0.001 * sampleRate)) : 0.0f;
        if (bitsOf (factor) != bitsOf (timeFactor))
            positionSettled = false;
        timeFactor = factor;
    }
}

// The private steps of process, which alone calls them: inline there.
forcedinline MorphRouter::Position MorphRouter::advancePosition (const MorphAxes& m, bool& repeated) noexcept
{
    // A step that left the smoothing state as it found it gives the same position again for the
    // same inputs: the axes here, the intensity and the two factors (a change of those clears
    // positionSettled where it is made).
    const std::array<uint32_t, 6> key { bitsOf (m.x), bitsOf (m.y), bitsOf (m.z), bitsOf (m.baseX), bitsOf (m.baseY),
                                        bitsOf (m.baseZ) };
    repeated = positionSettled && sameBits (key, positionFromBits);
    if (repeated)
        return settledPosition;

   #if defined (__SSE2__)
    // The three axes side by side, each lane the steps of the loop below, the clamps as max then
    // min (std::clamp's result bit for bit, a NaN passing through as there).
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    const auto clamped = [zero, one] (__m128 v) { return _mm_min_ps (one, _mm_max_ps (zero, v)); };
    const __m128 sBefore = lanesOf (smoothedBase);
    const __m128 fBefore = lanesOf (finalAxes);
    const bool knownBefore = baseKnown && finalKnown;

    const __m128 b = _mm_setr_ps (m.baseX, m.baseY, m.baseZ, 0.0f);
    const __m128 modulated = _mm_setr_ps (m.x, m.y, m.z, 0.0f);
    const __m128 p1 = clamped (_mm_add_ps (b, _mm_mul_ps (_mm_sub_ps (clamped (modulated), b), _mm_set1_ps (intensity))));
    __m128 s = b;
    if (baseKnown && timeFactor > 0.0f)
        s = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (timeFactor), sBefore), _mm_mul_ps (_mm_set1_ps (1.0f - timeFactor), b));
    // The morph time glides the base position; modulation acts at once.
    const __m128 p2 = clamped (_mm_add_ps (_mm_sub_ps (p1, b), s));
    const __m128 f = finalKnown ? _mm_add_ps (fBefore, _mm_mul_ps (_mm_sub_ps (p2, fBefore), _mm_set1_ps (positionSmoothing)))
                                : p2;
    store (smoothedBase, s);
    store (finalAxes, f);
    baseKnown = finalKnown = true;

    alignas (16) float settled[4];
    _mm_store_ps (settled, clamped (f));
    settledPosition = { settled[0], settled[1], settled[2] };
    // Both states' x, y and z bits as they were.
    const __m128i same = _mm_and_si128 (_mm_cmpeq_epi32 (_mm_castps_si128 (s), _mm_castps_si128 (sBefore)),
                                        _mm_cmpeq_epi32 (_mm_castps_si128 (f), _mm_castps_si128 (fBefore)));
    const bool stateStood = (_mm_movemask_epi8 (same) & 0x0fff) == 0x0fff;
   #else
    const std::array<uint32_t, 6> stateBefore { bitsOf (smoothedBase[0]), bitsOf (smoothedBase[1]), bitsOf (smoothedBase[2]),
                                                bitsOf (finalAxes[0]), bitsOf (finalAxes[1]), bitsOf (finalAxes[2]) };
    const bool knownBefore = baseKnown && finalKnown;

    const std::array<float, 3> base { m.baseX, m.baseY, m.baseZ };
    const std::array<float, 3> modulated { m.x, m.y, m.z };

    for (size_t a = 0; a < 3; ++a)
    {
        const float b = base[a];
        const float p1 = std::clamp (b + (std::clamp (modulated[a], 0.0f, 1.0f) - b) * intensity, 0.0f, 1.0f);
        if (baseKnown && timeFactor > 0.0f)
            smoothedBase[a] = timeFactor * smoothedBase[a] + (1.0f - timeFactor) * b;
        else
            smoothedBase[a] = b;
        // The morph time glides the base position; modulation acts at once.
        const float p2 = std::clamp (p1 - b + smoothedBase[a], 0.0f, 1.0f);
        if (finalKnown)
            finalAxes[a] += (p2 - finalAxes[a]) * positionSmoothing;
        else
            finalAxes[a] = p2;
    }
    baseKnown = finalKnown = true;

    const std::array<uint32_t, 6> stateAfter { bitsOf (smoothedBase[0]), bitsOf (smoothedBase[1]), bitsOf (smoothedBase[2]),
                                               bitsOf (finalAxes[0]), bitsOf (finalAxes[1]), bitsOf (finalAxes[2]) };
    settledPosition = { std::clamp (finalAxes[0], 0.0f, 1.0f), std::clamp (finalAxes[1], 0.0f, 1.0f),
                        std::clamp (finalAxes[2], 0.0f, 1.0f) };
    const bool stateStood = sameBits (stateBefore, stateAfter);
   #endif
    positionFromBits = key;
    positionSettled = knownBefore && stateStood;
    return settledPosition;
}

const MorphRouter::Weights& MorphRouter::weightsFor (int count, float x, float y, float z) noexcept
{
    return formWeights (count, x, y, z);
}

// Inline in processChanging, which forms the weights of most samples where the position moves.
inline const MorphRouter::Weights& MorphRouter::formWeights (int count, float x, float y, float z) noexcept
{
    const int chosen = chosenCurve;
    if (! sharesInitialised)
    {
        shares = { 0.0f, 0.0f, 0.0f };
        shares[(size_t) chosen] = 1.0f;
        sharesInitialised = true;
        sharesSettledOn = chosen;
        sharesStand = true;
    }
    // Shares standing exactly on their targets stay there (each step adds an exact 0): only a
    // curve change sets them moving again.
    else if (chosen != sharesSettledOn)
    {
        const std::array<float, 3> targets { morphCurve <= 0 ? 1.0f : 0.0f, morphCurve == 1 ? 1.0f : 0.0f,
                                             morphCurve >= 2 ? 1.0f : 0.0f };
        for (size_t c = 0; c < 3; ++c)
        {
            shares[c] += (targets[c] - shares[c]) * (1.0f - shareFactor);
            if (std::abs (targets[c] - shares[c]) < 1.0e-7f)
                shares[c] = targets[c];
        }
        // Shares that stop short of their targets (a step below half a unit in the last place)
        // keep being stepped, as they always were.
        sharesSettledOn = shares == targets ? chosen : -1;
        sharesStand = sharesSettledOn == chosen;
    }

    const int n = count == 2 ? 2 : (count == 4 ? 4 : 8);
    const int axes = n == 2 ? 1 : (n == 4 ? 2 : 3);
   #if defined (__SSE2__)
    // The axes clamped to 0..1 as max then min, std::clamp's result bit for bit.
    const __m128 one = _mm_set1_ps (1.0f);
    const __m128 position = _mm_min_ps (one, _mm_max_ps (_mm_setzero_ps(), _mm_setr_ps (x, y, z, 0.0f)));
    alignas (16) std::array<float, 4> pos;
    _mm_store_ps (pos.data(), position);
   #else
    const std::array<float, 3> pos { std::clamp (x, 0.0f, 1.0f), std::clamp (y, 0.0f, 1.0f), std::clamp (z, 0.0f, 1.0f) };
   #endif

    const std::array<uint32_t, 7> key { bitsOf (pos[0]), bitsOf (pos[1]), bitsOf (pos[2]), bitsOf (shares[0]),
                                        bitsOf (shares[1]), bitsOf (shares[2]), (uint32_t) n };
    if (weightsKnown && sameBits (key, weightsFromBits))
        return lastWeights;

    auto& weights = lastWeights;
   #if defined (__SSE2__)
    // Per curve with a share (the others add nothing), the low and high factors of the axes as
    // lanes x, y, z; then slots 0-3 and 4-7 in two sets of lanes, each lane the same
    // multiplications and sums in the same order as the slot alone: w = 0, then per curve
    // w += share * (1 * x factor * y factor * z factor), slot k taking bit a of k as its factor's
    // index on axis a.
    __m128 low = _mm_setzero_ps(), high = _mm_setzero_ps();
    for (size_t c = 0; c < 3; ++c)
    {
        if (shares[c] <= 0.0f)
            continue;
        __m128 lowFactors, highFactors;
        if (c == 0)
        {
            lowFactors = _mm_sub_ps (one, position);
            highFactors = position;
        }
        else if (c == 1)
            equalPowerFactors (pos, axes, lowFactors, highFactors);
        else
        {
            // v * v * (3 - 2 v)
            const __m128 rise = _mm_mul_ps (_mm_mul_ps (position, position),
                                            _mm_sub_ps (_mm_set1_ps (3.0f), _mm_mul_ps (_mm_set1_ps (2.0f), position)));
            lowFactors = _mm_sub_ps (one, rise);
            highFactors = rise;
        }
        const __m128 xy = _mm_unpacklo_ps (lowFactors, highFactors);   // x low, x high, y low, y high
        const __m128 share = _mm_set1_ps (shares[c]);
        __m128 product = _mm_mul_ps (one, _mm_movelh_ps (xy, xy));
        if (axes >= 2)
            product = _mm_mul_ps (product, _mm_shuffle_ps (xy, xy, _MM_SHUFFLE (3, 3, 2, 2)));
        if (axes == 3)
        {
            high = _mm_add_ps (high, _mm_mul_ps (share, _mm_mul_ps (product, _mm_shuffle_ps (highFactors, highFactors,
                                                                                            _MM_SHUFFLE (2, 2, 2, 2)))));
            product = _mm_mul_ps (product, _mm_shuffle_ps (lowFactors, lowFactors, _MM_SHUFFLE (2, 2, 2, 2)));
        }
        low = _mm_add_ps (low, _mm_mul_ps (share, product));
    }
    if (n == 2)
        low = _mm_movelh_ps (low, _mm_setzero_ps());
    _mm_storeu_ps (weights.data(), low);
    _mm_storeu_ps (weights.data() + 4, n == 8 ? high : _mm_setzero_ps());
   #else
    // Low and high factor per axis in use, for the curves with a share (the others add nothing).
    std::array<std::array<std::array<float, 2>, 3>, 3> factors {};
    for (size_t c = 0; c < 3; ++c)
    {
        if (shares[c] <= 0.0f)
            continue;
        for (size_t a = 0; a < (size_t) axes; ++a)
        {
            const float v = pos[a];
            if (c == 0)
                factors[0][a] = { 1.0f - v, v };
            else if (c == 1)
                factors[1][a] = { std::cos (juce::MathConstants<float>::halfPi * v),
                                  std::sin (juce::MathConstants<float>::halfPi * v) };
            else
            {
                const float s = v * v * (3.0f - 2.0f * v);
                factors[2][a] = { 1.0f - s, s };
            }
        }
    }

    weights.fill (0.0f);
    for (int k = 0; k < n; ++k)
    {
        float w = 0.0f;
        for (size_t c = 0; c < 3; ++c)
        {
            if (shares[c] <= 0.0f)
                continue;
            float product = 1.0f;
            for (int a = 0; a < axes; ++a)
                product *= factors[c][(size_t) a][(size_t) ((k >> a) & 1)];
            w += shares[c] * product;
        }
        weights[(size_t) k] = w;
    }
   #endif
    weightsFromBits = key;
    weightsKnown = true;
    lastGainKnown = false;
    return lastWeights;
}

StereoSample MorphRouter::routeWithWeights (FilterSlotBank& bank, StereoSample in, const FilterControls& controls,
                                            const Weights& w, int& key) noexcept
{
    bool pairRan = false;
    steadyArmed = false;   // the slots run outside the sample loop
    return route (bank, in, controls, w, key, pairRan);
}

// The sample loop's own copy of routeWithWeights, inline in process.
// pairRan is set where slots 0 and 1 ran as one stereo pair.
forcedinline StereoSample MorphRouter::route (FilterSlotBank& bank, StereoSample in, const FilterControls& controls,
                                              const Weights& w, int& key, bool& pairRan) noexcept
{
    const int n = filterCount;
    key = keyBase;
    switch (routing)
    {
        case FilterRouting::serial:
        {
            StereoSample pair = in;
            for (int k = 0; k < n; ++k)
            {
                const auto out = bank.process (k, pair, controls);
                const float wet = std::clamp (1.7f * w[(size_t) k], 0.0f, 1.0f);
                pair.left += (out.left - pair.left) * wet;
                pair.right += (out.right - pair.right) * wet;
            }
            return pair;
        }
        case FilterRouting::split:
        case FilterRouting::midSide:
        {
            int best = 0, second = 1;
            bestTwo (w, n, best, second);
            key = (best + 11 * keyBase) * 11 + second + 12;
            if (routing == FilterRouting::split)
            {
                splitLow.left += (in.left - splitLow.left) * splitFactor;
                splitLow.right += (in.right - splitLow.right) * splitFactor;
                const StereoSample high { in.left - splitLow.left, in.right - splitLow.right };
                const auto lo = bank.process (best, splitLow, controls);
                const auto hi = bank.process (second, high, controls);
                return { lo.left + hi.left, lo.right + hi.right };
            }
            const float mid = (in.left + in.right) * sqrtHalf;
            const float side = (in.left - in.right) * sqrtHalf;
            const auto m = bank.process (best, { mid, mid }, controls);
            const auto s = bank.process (second, { side, side }, controls);
            const float mm = (m.left + m.right) * 0.5f;
            const float ss = (s.left + s.right) * 0.5f;
            return { (mm + ss) * sqrtHalf, (mm - ss) * sqrtHalf };
        }
        case FilterRouting::parallel:
        default:
        {
            StereoSample out;
            if (n == 2 && blendFirstTwo (bank, in, controls, w, out))
            {
                pairRan = true;
                return out;
            }
            // The scale of lastWeights is kept until they are formed again; which weights these
            // are is taken from where they live, so other weights never get that scale. Inlined
            // into process, the test folds away.
            float g;
            if (&w != &lastWeights)
                g = loudnessScale (w, n);
            else
            {
                if (! lastGainKnown)
                {
                    lastGain = loudnessScale (w, n);
                    lastGainKnown = true;
                }
                g = lastGain;
            }
            return blendEachSlot (bank, in, controls, w, n, g);
        }
    }
}

// Slots 0 and 1 as one stereo pair, blended as blendEachSlot blends two; false, having run
// neither, where the bank declines the pair.
forcedinline bool MorphRouter::blendFirstTwo (FilterSlotBank& bank, StereoSample in, const FilterControls& controls,
                                              const Weights& w, StereoSample& out) noexcept
{
   #if defined (__SSE2__)
    // g is 1, and each channel's sum is the loop's, (0 + first * w0) + second * w1, both
    // channels in one set of lanes.
    __m128 pairs;
    if (! bank.processFirstTwoLanes (in, controls, pairs))
        return false;
    const __m128 weights = _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (w.data()));
    const __m128 products = _mm_mul_ps (pairs, _mm_unpacklo_ps (weights, weights));
    const __m128 sums = _mm_add_ps (_mm_add_ps (_mm_setzero_ps(), products), _mm_movehl_ps (products, products));
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, tavo::engine::finiteClampedLanes32 (sums));
    out = { lanes[0], lanes[1] };
    return true;
   #else
    StereoSample first, second;
    if (! bank.processFirstTwo (in, controls, first, second))
        return false;
    StereoSample acc;
    acc.left += first.left * w[0];
    acc.right += first.right * w[0];
    acc.left += second.left * w[1];
    acc.right += second.right * w[1];
    out = finiteClampedPair32 (acc);
    return true;
   #endif
}

// Out of line: the slot calls' register pressure stays out of process, and the two-slot pair
// path keeps its own allocation.
[[gnu::noinline]] StereoSample MorphRouter::blendEachSlot (FilterSlotBank& bank, StereoSample in,
                                                           const FilterControls& controls, const Weights& w, int n,
                                                           float g) noexcept
{
   #if defined (__SSE2__)
    // Both channels in one set of lanes, each lane the sum below: from +0, out * w * g added
    // slot by slot.
    const __m128 gain = _mm_set1_ps (g);
    const bool stereo = bank.getNumChannels() > 1;
    __m128 acc = _mm_setzero_ps();
    int k = 0;
    if (stereo && n == 8)
        k = blendLeadingPairs<8> (bank, in, controls, w, gain, acc);
    else if (stereo && n == 4)
        k = blendLeadingPairs<4> (bank, in, controls, w, gain, acc);
    for (; k < n; ++k)
    {
        // Two neighbours step side by side in four lanes (each lane the slot's own step); their
        // products are added in slot order as below.
        // The second slot's pair also rides in lanes 2 and 3 of the first add, which are never read.
        __m128 both;
        if (stereo && k + 1 < n && pairsInLanes (bank[(size_t) k]) && pairsInLanes (bank[(size_t) k + 1])
            && FilterSlot::processStereoPairLanes (bank[(size_t) k], bank[(size_t) k + 1], in, controls, both))
        {
            acc = _mm_add_ps (acc, _mm_mul_ps (_mm_mul_ps (both, _mm_set1_ps (w[(size_t) k])), gain));
            ++k;
            acc = _mm_add_ps (acc, _mm_mul_ps (_mm_mul_ps (_mm_movehl_ps (both, both), _mm_set1_ps (w[(size_t) k])), gain));
            continue;
        }
        const __m128 out = slotLanes (bank[(size_t) k], in, controls, stereo);
        acc = _mm_add_ps (acc, _mm_mul_ps (_mm_mul_ps (out, _mm_set1_ps (w[(size_t) k])), gain));
    }
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, tavo::engine::finiteClampedLanes32 (acc));
    return { lanes[0], lanes[1] };
   #else
    StereoSample acc;
    for (int k = 0; k < n; ++k)
    {
        const auto out = bank.process (k, in, controls);
        acc.left += out.left * w[(size_t) k] * g;
        acc.right += out.right * w[(size_t) k] * g;
    }
    return finiteClampedPair32 (acc);
   #endif
}

forcedinline StereoSample MorphRouter::declick (StereoSample out, int key) noexcept
{
    if (! keyKnown)
    {
        lastKey = key;
        keyKnown = true;
    }
    else if (key != lastKey)
    {
        // Start from the last output and glide to the new routing.
        offsets.left = std::clamp (previousOutput.left - out.left, -routerOutputLimit, routerOutputLimit);
        offsets.right = std::clamp (previousOutput.right - out.right, -routerOutputLimit, routerOutputLimit);
        offsetsDecaying = true;
        lastKey = key;
    }

    // Added even when both are +0, which turns a -0 into +0.
    out.left += offsets.left;
    out.right += offsets.right;
    previousOutput = out;
    // Offsets that reached +0 stay there: a decay step would give +0 again.
    if (offsetsDecaying)
    {
        offsets.left *= declickDecay;
        offsets.right *= declickDecay;
        if (std::abs (offsets.left) < 1.0e-10f) offsets.left = 0.0f;
        if (std::abs (offsets.right) < 1.0e-10f) offsets.right = 0.0f;
        offsetsDecaying = bitsOf (offsets.left) != 0 || bitsOf (offsets.right) != 0;
    }
    return out;
}

forcedinline float MorphRouter::neutralAmount (const FilterSectionControls& c, Position p, bool positionRepeated) noexcept
{
    // A repeated position is the one the last sample passed here, with the same intensity: of
    // the key only the six controls can have moved.
    if (positionRepeated && neutralKnown)
    {
       #if defined (__SSE2__)
        // Cutoff, resonance, track and transform lie side by side as the key's first four: one compare.
        static_assert (offsetof (FilterControls, resonance) == 4 && offsetof (FilterControls, track) == 8
                       && offsetof (FilterControls, transform) == 12);
        const __m128i filterBits = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (&c.filter.cutoffHz));
        const bool sameFilter = _mm_movemask_epi8 (_mm_cmpeq_epi32 (filterBits, _mm_load_si128 (
                                    reinterpret_cast<const __m128i*> (neutralFromBits.data())))) == 0xffff;
        if (sameFilter && bitsOf (c.filter.character) == neutralFromBits[4] && bitsOf (c.driveDb) == neutralFromBits[5])
            return lastNeutralAmount;
       #else
        const std::array<uint32_t, 6> controls { bitsOf (c.filter.cutoffHz), bitsOf (c.filter.resonance), bitsOf (c.filter.track),
                                                 bitsOf (c.filter.transform), bitsOf (c.filter.character), bitsOf (c.driveDb) };
        const std::array<uint32_t, 6> before { neutralFromBits[0], neutralFromBits[1], neutralFromBits[2],
                                               neutralFromBits[3], neutralFromBits[4], neutralFromBits[5] };
        if (sameBits (controls, before))
            return lastNeutralAmount;
       #endif
    }

    const std::array<uint32_t, 10> key { bitsOf (c.filter.cutoffHz), bitsOf (c.filter.resonance), bitsOf (c.filter.track),
                                         bitsOf (c.filter.transform), bitsOf (c.filter.character), bitsOf (c.driveDb),
                                         bitsOf (p.x), bitsOf (p.y), bitsOf (p.z), bitsOf (intensity) };
    if (neutralKnown)
    {
        // No term exceeds 1, so one at 1 makes the amount 1 (a non-finite amount gives 1 too):
        // while the input of the term that reached 1 keeps its bits, the amount stays 1. Asked
        // first, as it is the cheaper question; where the whole key repeats too, both ways end
        // the same.
        // The cutoff's term is exactly 1 anywhere below the fade's start, so a cutoff that moves
        // there (a modulated one does, every sample) keeps it at 1 too.
        if (saturatingInput >= 0
            && (key[(size_t) saturatingInput] == neutralFromBits[(size_t) saturatingInput]
                || (saturatingInput == 0 && c.filter.cutoffHz < neutralCutoffStart)))
        {
            neutralFromBits = key;
            return lastNeutralAmount;
        }

        // The controls already differ after a repeated position: the full key would too.
        if (! positionRepeated && sameBits (key, neutralFromBits))
            return lastNeutralAmount;
    }

    const auto tenfold = [] (float v) { return std::clamp (10.0f * v, 0.0f, 1.0f); };
    const float cutoff = c.filter.cutoffHz;
    const float cutoffTerm = cutoff < neutralCutoffStart ? 1.0f
                                                         : 1.0f - std::min ((cutoff - neutralCutoffStart) / neutralCutoffSpan, 1.0f);
    // The terms in key order. The cutoff's term comes first: it is never -0, so the largest term's
    // bits do not depend on the order of the others (a NaN after the first is passed over).
    const std::array<float, 10> terms { cutoffTerm, std::clamp (20.0f * c.filter.resonance, 0.0f, 1.0f),
                                        tenfold (c.filter.track), tenfold (c.filter.transform),
                                        tenfold (c.filter.character), std::clamp (2.0f * c.driveDb, 0.0f, 1.0f),
                                        tenfold (p.x), tenfold (p.y), tenfold (p.z), tenfold (intensity) };
    const float amount = std::max ({ terms[0], terms[1], terms[2], terms[3], terms[4], terms[5], terms[6], terms[7],
                                     terms[8], terms[9] });
    lastNeutralAmount = std::isfinite (amount) ? amount : 1.0f;
    saturatingInput = -1;
    if (juce::exactlyEqual (lastNeutralAmount, 1.0f))
        for (int k = 0; k < 10; ++k)
            if (juce::exactlyEqual (terms[(size_t) k], 1.0f))
            {
                saturatingInput = k;
                break;
            }
    neutralFromBits = key;
    neutralKnown = true;
    return lastNeutralAmount;
}

forcedinline bool MorphRouter::sameControlsAsLast (const FilterSectionControls& c) const noexcept
{
    static_assert (sizeof (FilterSectionControls) == 48 && std::is_trivially_copyable_v<FilterSectionControls>,
                   "the controls compare as three sets of four words");
   #if defined (__SSE2__)
    const auto* now = reinterpret_cast<const __m128i*> (&c);
    const auto* last = reinterpret_cast<const __m128i*> (&lastControls);
    const __m128i same = _mm_and_si128 (_mm_and_si128 (_mm_cmpeq_epi32 (_mm_loadu_si128 (now), _mm_load_si128 (last)),
                                                       _mm_cmpeq_epi32 (_mm_loadu_si128 (now + 1), _mm_load_si128 (last + 1))),
                                        _mm_cmpeq_epi32 (_mm_loadu_si128 (now + 2), _mm_load_si128 (last + 2)));
    return _mm_movemask_epi8 (same) == 0xffff;
   #else
    std::array<uint32_t, 12> a, b;
    std::memcpy (a.data(), &c, sizeof a);
    std::memcpy (b.data(), &lastControls, sizeof b);
    return tavo::engine::memo::sameBits (a, b);
   #endif
}

StereoSample MorphRouter::process (FilterSlotBank& bank, StereoSample driven, StereoSample dry,
                                   const FilterSectionControls& c) noexcept
{
    // The controls of the arming sample again, with the position settled, the weights following
    // it and Z Mode standing: the position, weights, routing key, Z Mode design and neutral amount
    // all repeat, and the declick offsets stay +0.
    if (steadyArmed && positionSettled && weightsFollowPosition && zMode.steady() && sameControlsAsLast (c))
    {
        StereoSample out;
        if (blendFirstTwo (bank, driven, c.filter, lastWeights, out))
        {
            out = zMode.processSteady (driven, c.filter.character, out);
            // Added although +0, which turns a -0 into +0, as declick does.
            out.left += offsets.left;
            out.right += offsets.right;
            previousOutput = out;
            const float amount = lastNeutralAmount;
            return { dry.left + (out.left - dry.left) * amount, dry.right + (out.right - dry.right) * amount };
        }
    }
    return processChanging (bank, driven, dry, c);
}

// Every sample the short way in process does not take.
[[gnu::noinline]] StereoSample MorphRouter::processChanging (FilterSlotBank& bank, StereoSample driven, StereoSample dry,
                                                             const FilterSectionControls& c) noexcept
{
    bool positionRepeated = false;
    const Position p = advancePosition (c.morph, positionRepeated);
    // The position of the last sample again, with weights that follow it: the weights' inputs all
    // repeat, and so do they.
    if (! (positionRepeated && weightsFollowPosition))
    {
        formWeights (filterCount, p.x, p.y, p.z);
        weightsFollowPosition = sharesStand;
    }
    const Weights& w = lastWeights;

    int key = keyBase;
    bool pairRan = false;
    StereoSample out = route (bank, driven, c.filter, w, key, pairRan);
    if (routing == FilterRouting::parallel)
        out = zMode.process (bank, filterCount, p.x, driven, c.filter, c.filter.character, out, pairRan);

    out = declick (out, key);

    const float amount = neutralAmount (c, p, positionRepeated);
    steadyArmed = pairRan && routing == FilterRouting::parallel && ! offsetsDecaying;
    if (steadyArmed)
        lastControls = c;
    return { dry.left + (out.left - dry.left) * amount, dry.right + (out.right - dry.right) * amount };
}
