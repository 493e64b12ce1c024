#pragma once

#include "core/FilterModelCatalogue.h"
#include "engine/filters/FilterModelKernel.h"
#include "engine/filters/FilterSlotBank.h"
#include "engine/filters/MemoKeys.h"
#include "engine/frame/FiniteClampLanes.h"
#include "engine/frame/TanhLanes.h"
#include "engine/stages/StereoSample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

// What the editor shows about Z Mode; written once per block.
enum class ZModeStatus : int32_t
{
    legacyEngine = 0,
    switchedOff = 1,
    active = 2,
    tooManyFilters = 3,
    modelsNotCompatible = 4,
    routingNotParallel = 5
};

// A filter model as up to two trapezoidal state-variable sections with output mixes.
struct ZPlaneDesign
{
    struct Section
    {
        double g = 1.0, k = 1.0, highPassMix = 1.0, bandPassMix = 1.0, lowPassMix = 1.0;
    };

    std::array<Section, 2> sections;
    float outputTrimDb = 0.0f;
    float characterScale = 0.0f;
    int32_t sectionCount = 1;
};

using ZPlaneSectionStates = std::array<double, 4>;   // s1, s2 of section 1, then of section 2

// False when the family has no section form, the rate is not positive or a coefficient is invalid.
bool designZPlaneFilter (const FilterModelDescriptor&, ZPlaneDesign&, double sampleRate, float cutoffHz,
                         float resonance, float track, float transform) noexcept;

// The blend of two designs at u strictly between 0 and 1, made afresh: gains and dampings
// geometrically, mixes, trim and character linearly; a single section meeting two gains a
// pass-through second. False where a result is not finite.
bool blendZPlaneDesigns (const ZPlaneDesign& a, const ZPlaneDesign& b, double u, ZPlaneDesign& out) noexcept;

// The linear gain of a design's output trim; 0 at -100 dB or below.
float zPlaneTrimGain (const ZPlaneDesign&) noexcept;

// designZPlaneFilter of two endpoints, blendZPlaneDesigns and zPlaneTrimGain with the same
// results, where each keeps what it made from inputs that stood still: an endpoint's terms but
// the cutoff's (the shift, the Q or damping, the peak gain) while its model, rate, track,
// resonance and transform repeat, and each logarithm, exponential and trim gain of the blend
// while its own argument repeats.
class ZPlaneDesigner
{
public:
    ZPlaneDesigner() noexcept { reset(); }
    void reset() noexcept;

    // designZPlaneFilter for endpoint 0 or 1.
    bool design (size_t endpoint, const FilterModelDescriptor&, ZPlaneDesign&, double sampleRate, float cutoffHz,
                 float resonance, float track, float transform) noexcept;
    bool blend (const ZPlaneDesign& a, const ZPlaneDesign& b, double u, ZPlaneDesign& out) noexcept;
    float trimGain (const ZPlaneDesign&) noexcept;

    // What a design reads of its model and controls besides the cutoff.
    struct Terms
    {
        int32_t kind = 0;
        float shift = 1.0f;        // the track's factor on the cutoff
        float upper = 20000.0f;    // the cutoff's ceiling at the rate
        float gainDb = 0.0f;       // the transform's gain, for the shelves
        float peakGain = 1.0f;     // 10^(gainDb / 40), for the peak
        float peakQ = 0.5f;        // for the peak
        double k = 1.0;            // the damping of the state-variable kinds
    };

private:
    struct TermsKey
    {
        const FilterModelDescriptor* model = nullptr;
        uint64_t rateBits = 0;
        std::array<uint32_t, 3> controlBits {};   // resonance, track, transform
        bool known = false;
        bool valid = false;
    };
    // A value of a pure function with the bits of the argument it was taken of.
    struct Kept
    {
        uint64_t argumentBits;
        double value;
    };

    template <size_t N, typename Function>
    static double kept (std::array<Kept, N>&, size_t slot, double x, Function) noexcept;
    double geometricLerp (size_t slot, double a, double b, double lo, double hi, double u) noexcept;

    std::array<Terms, 2> terms;
    std::array<TermsKey, 2> termsKeys;
    // The blend's logarithms: of the gains and dampings of endpoints a and b, section by section;
    // and its exponentials: of each section's gain and damping.
    std::array<Kept, 8> logs;
    std::array<Kept, 4> exps;
    uint32_t trimDbBits = 0;
    float trimGainValue = 1.0f;
};

// One sample through both sections in series, in double precision.
float processMorphCascadeSample (const ZPlaneDesign&, ZPlaneSectionStates&, float x) noexcept;

// Families with a section form: low-pass, high-pass, band-pass, notch, peak and shelves.
bool isZPlaneFamily (int32_t family) noexcept;

// The per-block Z Mode facts.
struct ZModeBlock
{
    bool zModeEngine = true;       // `morphEngine` is "Z Mode" (or missing)
    bool enabled = true;           // `zPlaneMorphEnable` on (or missing)
    int filterCount = 2;
    bool parallel = true;
    int slot0Model = -1;           // the models last requested for slots 0 and 1
    int slot1Model = -1;
};

// Z Mode: with two filters in parallel, the filter structure of slot 0's model is morphed into
// slot 1's by X, and the result is crossfaded over the weighted blend in 10 ms.
class ZModeMorph
{
public:
    void prepare (double sampleRate) noexcept;

    // Decides the block's use flag; returns the status code for the editor.
    ZModeStatus beginBlock (const ZModeBlock&) noexcept;

    // Inside the parallel routing, after the blend: the pair with the Z output crossfaded in.
    // pairRan tells that the blend just ran slots 0 and 1 as one stereo pair, two filters,
    // neither fading between models.
    StereoSample process (const FilterSlotBank&, int filterCount, float x, StereoSample driven,
                          const FilterControls&, float character, StereoSample parallel, bool pairRan) noexcept;

    // True where the last sample ran the cascade on the design memo with a pair that ran, its
    // smoothed position and crossfade standing still: a next sample with the same x, controls and
    // character, the pair run again, takes the same steps, and processSteady gives its output.
    bool steady() const noexcept { return standing; }

    // process for such a sample (steady() true), without the checks whose outcome stands.
    StereoSample processSteady (StereoSample driven, float character, StereoSample parallel) noexcept;

    bool inUse() const noexcept { return use; }
    float crossfade() const noexcept { return crossfadePosition; }

private:
    // The sample loop's steps while the design memo holds (inline, below); computeOutput and
    // outputAtPosition take every other case.
    static constexpr float outputLimit = 32.0f;

    bool memoHolds (const FilterSlotBank&, int filterCount, bool pairRan) const noexcept;
    bool outputOnMemo (const FilterSlotBank&, float x, StereoSample driven, const FilterControls&, float character,
                       bool pairRan) noexcept;
    void runCascadeOnMemo (StereoSample driven, float character) noexcept;
    StereoSample crossfadedOver (StereoSample parallel) const noexcept;
    bool computeOutput (const FilterSlotBank&, int filterCount, float x, StereoSample driven, const FilterControls&,
                        float character) noexcept;
    bool outputAtPosition (const FilterSlotBank&, const FilterModelDescriptor& modelA, const FilterModelDescriptor& modelB,
                           StereoSample driven, const FilterControls&, float character, float u) noexcept;
    const ZPlaneDesign* designFor (const FilterModelDescriptor& modelA, const FilterModelDescriptor& modelB,
                                   const FilterControls&, float u) noexcept;

public:
    // What the sample loop reads of a design's section, formed once with the design: g, g + k,
    // the denominator 1 + g (g + k), the three output mixes, each twice (a lane per channel), and
    // whether the section is usable.
    struct alignas (16) CascadeSection
    {
        using Lanes = std::array<double, 2>;
        Lanes g { 1.0, 1.0 }, gk { 2.0, 2.0 }, den { 3.0, 3.0 }, highPassMix { 1.0, 1.0 }, bandPassMix { 1.0, 1.0 },
            lowPassMix { 1.0, 1.0 };
        bool usable = true;
    };

    // The section states of both channels side by side: s1 and s2 of section 1, then of section
    // 2, each as a left and right pair.
    struct alignas (16) PairStates
    {
        std::array<double, 8> values {};
    };

    // Both channels through both sections at once: the same double operations as
    // processMorphCascadeSample, lane by lane, so each channel's result is the one it gives alone.
    // A lane whose output or new states are not finite is cleared, as there.
    static StereoSample processCascadePair (const std::array<CascadeSection, 2>&, PairStates&, float xLeft,
                                            float xRight) noexcept;

    // The character saturation, the trim and the output limit of both channels.
    static StereoSample finishOutput (float left, float right, float characterScale, float trimGain,
                                      float character) noexcept;

   #if defined (__SSE2__)
    // One usable section on the left and right lanes: the new states are stored at s, the outputs returned.
    static __m128d stepSectionPair (const CascadeSection&, double* s, __m128d v) noexcept;
    // finishOutput on the lanes left, right, 0, 0.
    static __m128 finishLanes (__m128 lanes, float characterScale, float trimGain, float character) noexcept;
   #endif

private:
    // The designs repeat while the controls and the position stand still: each is kept with the
    // exact inputs it was made from and made again only when one of them changed.
    struct DesignMemo
    {
        const FilterModelDescriptor* modelA = nullptr;
        const FilterModelDescriptor* modelB = nullptr;
        alignas (16) std::array<uint32_t, 4> controlBits {};   // cutoff, resonance, track, transform
        bool ready = false;                       // known, valid, a valid blend and both sections usable
        bool known = false;                       // the fields above hold; prepare forgets them with the rate
        bool valid = false;                       // both designs could be made
        ZPlaneDesign a, b;
        bool blendKnown = false;
        uint32_t positionBits = 0;
        bool blendValid = false;
        ZPlaneDesign blend;
        float trimGain = 1.0f;                    // of the blend
        std::array<CascadeSection, 2> cascade;    // of the blend
        ZPlaneDesigner designer;
    };

    bool use = false;
    bool standing = false;        // see steady()
    bool ranStillOnMemo = false;  // the last outputOnMemo ran the cascade with the position standing
    float smoothedPosition = 0.0f;
    float positionFactor = 0.0f;
    float positionStep = 1.0f;   // 1 - positionFactor
    bool hasPosition = false;
    int32_t designKey = -1;
    int keySlotAModel = -2, keySlotBModel = -2;   // the models designKey was formed from; -2: none
    const FilterModelDescriptor* eligibleA = nullptr;   // the playing pair last found to have a section form
    const FilterModelDescriptor* eligibleB = nullptr;
    float crossfadePosition = 0.0f;
    float crossfadeStep = 0.0f;
    StereoSample output;
    bool hasOutput = false;
    PairStates states;
    DesignMemo memo;
    double sampleRate = 44100.0;
    bool stereo = true;
};

#if defined (__SSE2__)
forcedinline __m128d ZModeMorph::stepSectionPair (const CascadeSection& c, double* s, __m128d v) noexcept
{
    const __m128d g = _mm_load_pd (c.g.data());
    const __m128d s1 = _mm_load_pd (s);
    const __m128d s2 = _mm_load_pd (s + 2);
    const __m128d hp = _mm_div_pd (_mm_sub_pd (_mm_sub_pd (v, _mm_mul_pd (_mm_load_pd (c.gk.data()), s1)), s2),
                                   _mm_load_pd (c.den.data()));
    const __m128d bp = _mm_add_pd (_mm_mul_pd (g, hp), s1);
    const __m128d newS1 = _mm_add_pd (_mm_mul_pd (g, hp), bp);
    const __m128d lp = _mm_add_pd (_mm_mul_pd (g, bp), s2);
    const __m128d newS2 = _mm_add_pd (_mm_mul_pd (g, bp), lp);
    const __m128d y = _mm_add_pd (_mm_add_pd (_mm_mul_pd (_mm_load_pd (c.highPassMix.data()), hp),
                                              _mm_mul_pd (_mm_load_pd (c.bandPassMix.data()), bp)),
                                  _mm_mul_pd (_mm_load_pd (c.lowPassMix.data()), lp));
    // v - v is +0 for a finite v and NaN otherwise, so the sum is ordered exactly where all
    // three are finite.
    const __m128d spread = _mm_add_pd (_mm_add_pd (_mm_sub_pd (y, y), _mm_sub_pd (newS1, newS1)),
                                       _mm_sub_pd (newS2, newS2));
    const __m128d keep = _mm_cmpord_pd (spread, spread);
    _mm_store_pd (s, _mm_and_pd (keep, newS1));
    _mm_store_pd (s + 2, _mm_and_pd (keep, newS2));
    return _mm_and_pd (keep, y);
}

forcedinline __m128 ZModeMorph::finishLanes (__m128 lanes, float characterScale, float trimGain, float character) noexcept
{
    static_assert (outputLimit >= 32.0f && outputLimit <= 32.0f, "the lanes clamp to 32");
    // std::clamp (scaled, 0, 1) is above 0 exactly when scaled is, and then std::min (scaled, 1).
    const float scaled = characterScale * character;
    if (scaled > 0.0f)
    {
        // Each side's y + d (tanh (y) - y), the tanh taken side by side; lanes 2 and 3 stay +0.
        const __m128 d = _mm_set1_ps (std::min (scaled, 1.0f));
        lanes = _mm_add_ps (lanes, _mm_mul_ps (d, _mm_sub_ps (tavo::engine::tanhLanes (lanes), lanes)));
    }
    return tavo::engine::finiteClampedLanes32 (_mm_mul_ps (lanes, _mm_set1_ps (trimGain)));
}
#endif

forcedinline StereoSample ZModeMorph::processCascadePair (const std::array<CascadeSection, 2>& cascade, PairStates& states,
                                                          float xLeft, float xRight) noexcept
{
    auto& st = states.values;
#if defined (__SSE2__)
    __m128d v = _mm_set_pd ((double) xRight, (double) xLeft);
    for (size_t i = 0; i < 2; ++i)
    {
        double* s = st.data() + 4 * i;
        if (cascade[i].usable)
            v = stepSectionPair (cascade[i], s, v);
        else
        {
            _mm_store_pd (s, _mm_setzero_pd());
            _mm_store_pd (s + 2, _mm_setzero_pd());
            v = _mm_setzero_pd();
        }
    }
    const __m128 out = _mm_cvtpd_ps (v);
    return { _mm_cvtss_f32 (out), _mm_cvtss_f32 (_mm_shuffle_ps (out, out, 1)) };
#else
    std::array<double, 2> v { xLeft, xRight };
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& c = cascade[i];
        for (size_t ch = 0; ch < 2; ++ch)
        {
            double& s1 = st[4 * i + ch];
            double& s2 = st[4 * i + 2 + ch];
            if (! c.usable)
            {
                s1 = s2 = v[ch] = 0.0;
                continue;
            }
            const double g = c.g[ch];
            const double hp = (v[ch] - c.gk[ch] * s1 - s2) / c.den[ch];
            const double bp = g * hp + s1;
            const double newS1 = g * hp + bp;
            const double lp = g * bp + s2;
            const double newS2 = g * bp + lp;
            const double y = c.highPassMix[ch] * hp + c.bandPassMix[ch] * bp + c.lowPassMix[ch] * lp;
            const bool keep = std::isfinite (y) && std::isfinite (newS1) && std::isfinite (newS2);
            s1 = keep ? newS1 : 0.0;
            s2 = keep ? newS2 : 0.0;
            v[ch] = keep ? y : 0.0;
        }
    }
    return { (float) v[0], (float) v[1] };
#endif
}

forcedinline StereoSample ZModeMorph::finishOutput (float left, float right, float characterScale, float trimGain,
                                                    float character) noexcept
{
   #if defined (__SSE2__)
    alignas (16) float out[4];
    _mm_store_ps (out, finishLanes (_mm_setr_ps (left, right, 0.0f, 0.0f), characterScale, trimGain, character));
    return { out[0], out[1] };
   #else
    const float d = std::clamp (characterScale * character, 0.0f, 1.0f);
    if (d > 0.0f)
    {
        left += d * (std::tanh (left) - left);
        right += d * (std::tanh (right) - right);
    }
    const auto limited = [trimGain] (float y)
    {
        y *= trimGain;
        return std::isfinite (y) ? std::clamp (y, -outputLimit, outputLimit) : 0.0f;
    };
    return { limited (left), limited (right) };
   #endif
}

forcedinline bool ZModeMorph::memoHolds (const FilterSlotBank& bank, int filterCount, bool pairRan) const noexcept
{
    // A valid memo was made for two models with a section form: while the slots play those, not
    // fading and on the design key's models, the eligibility and the key stand. A pair that ran
    // has two filters and neither fading.
    if (! memo.ready || ! hasPosition)
        return false;
    const auto& slotA = bank[0];
    const auto& slotB = bank[1];
    if (! pairRan && (filterCount != 2 || slotA.crossfading || slotB.crossfading))
        return false;
    return slotA.playing().model == memo.modelA
        && slotB.playing().model == memo.modelB && slotA.currentModel == keySlotAModel
        && slotB.currentModel == keySlotBModel;
}

forcedinline bool ZModeMorph::outputOnMemo (const FilterSlotBank& bank, float x, StereoSample driven,
                                            const FilterControls& controls, float character, bool pairRan) noexcept
{
    const float target = std::max (x, 0.0f);
    const float before = smoothedPosition;
    smoothedPosition += (target - smoothedPosition) * positionStep;
    const float u = std::clamp (smoothedPosition, 0.0f, 1.0f);

    static_assert (offsetof (FilterControls, resonance) == 4 && offsetof (FilterControls, track) == 8
                   && offsetof (FilterControls, transform) == 12);
   #if defined (__SSE2__)
    // The four controls against the memo's bits in one compare.
    const __m128i controlBits = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (&controls.cutoffHz));
    const bool sameControls = _mm_movemask_epi8 (_mm_cmpeq_epi32 (controlBits, _mm_load_si128 (
                                  reinterpret_cast<const __m128i*> (memo.controlBits.data())))) == 0xffff;
   #else
    using tavo::engine::memo::bitsOf;
    const bool sameControls = tavo::engine::memo::sameBits (
        memo.controlBits, { bitsOf (controls.cutoffHz), bitsOf (controls.resonance), bitsOf (controls.track),
                            bitsOf (controls.transform) });
   #endif
    // A pair ran on two channels.
    if (! sameControls || memo.positionBits != tavo::engine::memo::bitsOf (u) || (! pairRan && bank.getNumChannels() <= 1))
        return outputAtPosition (bank, *memo.modelA, *memo.modelB, driven, controls, character, u);

    runCascadeOnMemo (driven, character);
    ranStillOnMemo = pairRan && tavo::engine::memo::bitsOf (before) == tavo::engine::memo::bitsOf (smoothedPosition);
    return true;
}

forcedinline void ZModeMorph::runCascadeOnMemo (StereoSample driven, float character) noexcept
{
   #if defined (__SSE2__)
    // Both sections are usable while the memo is ready; the cascade's lanes (left, right, 0, 0)
    // go on to the finish as they are.
    double* st = states.values.data();
    __m128d v = _mm_set_pd ((double) driven.right, (double) driven.left);
    v = stepSectionPair (memo.cascade[0], st, v);
    v = stepSectionPair (memo.cascade[1], st + 4, v);
    alignas (16) float out[4];
    _mm_store_ps (out, finishLanes (_mm_cvtpd_ps (v), memo.blend.characterScale, memo.trimGain, character));
    output = { out[0], out[1] };
   #else
    const auto pair = processCascadePair (memo.cascade, states, driven.left, driven.right);
    output = finishOutput (pair.left, pair.right, memo.blend.characterScale, memo.trimGain, character);
   #endif
    hasOutput = true;
}

forcedinline StereoSample ZModeMorph::process (const FilterSlotBank& bank, int filterCount, float x, StereoSample driven,
                                               const FilterControls& controls, float character, StereoSample parallel,
                                               bool pairRan) noexcept
{
    ranStillOnMemo = false;
    // Other than two filters produce nothing (a pair that ran had two): no call is made to learn so.
    bool produced = false;
    if (pairRan || filterCount == 2)
        produced = memoHolds (bank, filterCount, pairRan) ? outputOnMemo (bank, x, driven, controls, character, pairRan)
                                                          : computeOutput (bank, filterCount, x, driven, controls, character);
    const float target = produced && use ? 1.0f : 0.0f;

    // On its target the position stays (the step gives the same bits: the step is positive or 0,
    // and the position is never -0).
    if (! juce::exactlyEqual (crossfadePosition, target))
    {
        if (crossfadePosition < target)
            crossfadePosition = std::min (crossfadePosition + crossfadeStep, target);
        else
            crossfadePosition = std::max (crossfadePosition - crossfadeStep, target);
    }
    if (! hasOutput)
        crossfadePosition = 0.0f;
    // The next step from here gives the same target, and the crossfade stays on it.
    standing = ranStillOnMemo && juce::exactlyEqual (crossfadePosition, target);
    return crossfadedOver (parallel);
}

forcedinline StereoSample ZModeMorph::processSteady (StereoSample driven, float character, StereoSample parallel) noexcept
{
    runCascadeOnMemo (driven, character);
    return crossfadedOver (parallel);
}

forcedinline StereoSample ZModeMorph::crossfadedOver (StereoSample parallel) const noexcept
{
    const float c = crossfadePosition;
   #if defined (__SSE2__)
    static_assert (outputLimit >= 32.0f && outputLimit <= 32.0f, "the lanes clamp to 32");
    // Both channels at once: max (-limit, v) then min (limit, .) is std::clamp's result bit for bit,
    // a NaN passing through as there.
    const auto& limits = tavo::engine::opaqueLimits (tavo::engine::finiteClampLimits32);
    const __m128 p = _mm_setr_ps (parallel.left, parallel.right, 0.0f, 0.0f);
    const __m128 z = _mm_setr_ps (output.left, output.right, 0.0f, 0.0f);
    const __m128 v = _mm_add_ps (p, _mm_mul_ps (_mm_sub_ps (z, p), _mm_set1_ps (c)));
    alignas (16) float out[4];
    _mm_store_ps (out, _mm_min_ps (_mm_load_ps (limits.high), _mm_max_ps (_mm_load_ps (limits.low), v)));
    return { out[0], out[1] };
   #else
    const auto mix = [c] (float p, float z) { return std::clamp (p + (z - p) * c, -outputLimit, outputLimit); };
    return { mix (parallel.left, output.left), mix (parallel.right, output.right) };
   #endif
}
