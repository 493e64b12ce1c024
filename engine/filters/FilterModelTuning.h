#pragma once

#if ! defined (TAVO_FILTER_MODEL_KERNEL_UNIT)
 #error "Only FilterModelKernel.cpp includes this header: its functions are defined here, not declared."
#endif

// The filter model kernel's derived values and tunings: the refresh of the derived groups whose
// controls moved, the channel finish (saturation, recovery, trim), and the state-variable stage
// tunings with the lanes held for the stereo steps. Included by FilterModelKernel.cpp alone, for
// the same reason as FilterFamilySteps.h.

#include "engine/filters/FilterFamilySteps.h"
#include "engine/frame/TanhLanes.h"

namespace
{
// The controls with their non-finite values replaced, and the model's derived values for them
// (kept while the controls' bits repeat).
FilterControls finiteControls (const FilterControls& raw) noexcept
{
    return { finiteOr (raw.cutoffHz, 1000.0f), finiteOr (raw.resonance, 0.0f), finiteOr (raw.track, 0.5f),
             finiteOr (raw.transform, 0.5f), finiteOr (raw.character, 0.0f) };
}

// What a refresh of the derived values moved of the stage tunings: nothing, the state-variable
// Q alone (the prewarped gains stand), or the tracked cutoff (everything may have moved).
enum class TuningMove : int32_t { none, damping, cutoff };

// deriveCutoff, the exponential of the track's shift kept while its argument repeats (the track
// and the model's range stand while a modulated cutoff moves every sample).
forcedinline void deriveCutoffKept (FilterModelState& s, const FilterModelDescriptor& m, const FilterControls& in) noexcept
{
    auto& d = s.derived;
    d.t = in.track < 0.0f ? -0.5f : std::min (in.track, 1.0f) - 0.5f;
    const float argument = 2.0f * d.t * m.cutoffShiftRange;
    if (bitsOf (argument) != s.cutoffShiftArgumentBits)
    {
        s.cutoffShiftArgumentBits = bitsOf (argument);
        s.cutoffShift = std::exp2 (argument);
    }
    d.fc = std::clamp (in.cutoffHz * s.cutoffShift, 20.0f, 20000.0f);
}

// refreshMovedGroups where the cutoff group moved, or the model's derived values are not known:
// out of line, so that the refresh of the other groups calls nothing.
[[gnu::noinline]] TuningMove refreshFromCutoff (FilterModelState& s, const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    const auto& m = *s.model;
    if (! s.derivedKnown || s.derivedModel != s.model)
    {
        s.derived = derive (m, finiteControls (raw));
        s.derivedModel = s.model;
        s.derivedFromBits = bits;
        s.derivedKnown = true;
        return TuningMove::cutoff;
    }

    const auto& was = s.derivedFromBits;
    const bool resonanceMoved = ((bits[1] ^ was[1]) | (bits[3] ^ was[3])) != 0;
    const bool saturationMoved = bits[4] != was[4];
    s.derivedFromBits = bits;

    auto& d = s.derived;
    const uint32_t fcBefore = bitsOf (d.fc), rBefore = bitsOf (d.r);
    FilterControls in;   // only the moved groups' controls are read
    in.cutoffHz = finiteOr (raw.cutoffHz, 1000.0f);
    in.track = finiteOr (raw.track, 0.5f);
    deriveCutoffKept (s, m, in);
    if (resonanceMoved)
    {
        in.resonance = finiteOr (raw.resonance, 0.0f);
        in.transform = finiteOr (raw.transform, 0.5f);
        deriveResonance (d, m, in);
    }
    if (saturationMoved)
    {
        in.character = finiteOr (raw.character, 0.0f);
        deriveSaturation (d, m, in);
    }
    if (bitsOf (d.fc) != fcBefore)
        return TuningMove::cutoff;
    return bitsOf (d.r) != rBefore ? TuningMove::damping : TuningMove::none;
}

// The miss of refreshDerived, out of line so the hit stays short: recomputes only the groups
// whose controls moved.
TuningMove refreshMovedGroups (FilterModelState& s, const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    const auto& was = s.derivedFromBits;
    if (! s.derivedKnown || s.derivedModel != s.model || ((bits[0] ^ was[0]) | (bits[2] ^ was[2])) != 0)
        return refreshFromCutoff (s, raw, bits);

    // The tracked cutoff stands: the resonance group (a modulated resonance or transform moves
    // it every sample) and the saturation.
    const bool resonanceMoved = ((bits[1] ^ was[1]) | (bits[3] ^ was[3])) != 0;
    const bool saturationMoved = bits[4] != was[4];
    s.derivedFromBits = bits;

    const auto& m = *s.model;
    auto& d = s.derived;
    const uint32_t rBefore = bitsOf (d.r);
    // The same steps as in refreshFromCutoff, written out: a shared inline step made this, the
    // hottest refresh, dearer.
    FilterControls in;
    if (resonanceMoved)
    {
        in.resonance = finiteOr (raw.resonance, 0.0f);
        in.transform = finiteOr (raw.transform, 0.5f);
        deriveResonance (d, m, in);
    }
    if (saturationMoved)
    {
        in.character = finiteOr (raw.character, 0.0f);
        deriveSaturation (d, m, in);
    }
    return bitsOf (d.r) != rBefore ? TuningMove::damping : TuningMove::none;
}

// Whether the first four of two control keys (cutoff, resonance, track, transform) have the same bits.
forcedinline bool sameFirstFour (const std::array<uint32_t, 5>& a, const std::array<uint32_t, 5>& b) noexcept
{
   #if defined (__SSE2__)
    const __m128i x = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (a.data()));
    const __m128i y = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (b.data()));
    return _mm_movemask_epi8 (_mm_cmpeq_epi32 (x, y)) == 0xffff;
   #else
    return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
   #endif
}

// Brings the instance's derived values up to controls with the given bits (cutoff, resonance,
// track, transform, character), and tells what of the stage tunings no longer holds.
forcedinline TuningMove refreshDerived (FilterModelState& s, const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    if (s.derivedKnown && s.derivedModel == s.model)
    {
        const auto& was = s.derivedFromBits;
        if (sameFirstFour (bits, was))
        {
            // Only the character may have moved (a modulated drive does it every sample): what
            // refreshMovedGroups does then, without the call.
            if (bits[4] != was[4])
            {
                s.derivedFromBits[4] = bits[4];
                FilterControls in;
                in.character = finiteOr (raw.character, 0.0f);
                deriveSaturation (s.derived, *s.model, in);
            }
            return TuningMove::none;
        }
    }
    return refreshMovedGroups (s, raw, bits);
}

forcedinline const Derived& derivedFor (FilterModelState& s, const FilterControls& in) noexcept
{
    refreshDerived (s, in, { bitsOf (in.cutoffHz), bitsOf (in.resonance), bitsOf (in.track), bitsOf (in.transform),
                             bitsOf (in.character) });
    return s.derived;
}

// The recovery of a channel that blew up, and the output trim.
forcedinline float recoveredChannel (FilterModelState& s, size_t side, float y) noexcept
{
    if (! std::isfinite (y))
    {
        s.resetChannel ((int) side);
        return 0.0f;
    }
    return y * s.outputGain;
}

// The character saturation, the recovery of a channel that blew up, and the output trim.
float finishChannel (FilterModelState& s, size_t side, const FilterModelDescriptor& m, const Derived& d, float y) noexcept
{
    if (m.family != FilterFamily::motionPlane && d.c > 0.0f)
        y += d.c * (std::tanh (y) - y);
    return recoveredChannel (s, side, y);
}

// The character saturation of both sides, each side's tanh the one std::tanh gives, the two
// taken side by side in lanes.
forcedinline StereoSample saturatedPair (const Derived& d, StereoSample y) noexcept
{
   #if defined (__SSE2__)
    float left = y.left, right = y.right;
    tavo::engine::tanhPair (left, right);
    return { y.left + d.c * (left - y.left), y.right + d.c * (right - y.right) };
   #else
    return { y.left + d.c * (std::tanh (y.left) - y.left), y.right + d.c * (std::tanh (y.right) - y.right) };
   #endif
}

// finishChannel of the left side and then the right one. The saturation reads no filter state,
// so saturating both sides before either recovers gives the same bits.
forcedinline StereoSample finishPair (FilterModelState& s, const FilterModelDescriptor& m, const Derived& d, StereoSample y) noexcept
{
    if (m.family != FilterFamily::motionPlane && d.c > 0.0f)
        y = saturatedPair (d, y);
    const float l = recoveredChannel (s, 0, y.left);
    return { l, recoveredChannel (s, 1, y.right) };
}

bool isStateVariableFamily (int32_t family) noexcept
{
    return family == FilterFamily::lowPass || family == FilterFamily::highPass || family == FilterFamily::bandPass
           || family == FilterFamily::notch || family == FilterFamily::hybrid;
}

// The stage tunings (and, for the hybrid, the types) runFamily gives a state-variable family
// for the derived values. Tuning is idempotent, so once done it holds until a derived value,
// the model or the rate changes, or another path retunes the stages.
void tuneStateVariableStages (FilterModelState& s, const FilterModelDescriptor& m, const Derived& d) noexcept
{
    auto& aLeft = s.svfs[FilterModelState::stageALeft];
    auto& aRight = s.svfs[FilterModelState::stageARight];
    auto& bLeft = s.svfs[FilterModelState::stageBLeft];
    auto& bRight = s.svfs[FilterModelState::stageBRight];
    const double fs = s.sampleRate;
    const bool oddVariant = (m.variant & 1) != 0;
    const auto q = stageQsOf (m, d);

    switch (m.family)
    {
        case FilterFamily::notch:
            tuneSvfPair (aLeft, aRight, d.fc, q.a, fs);
            tuneSvfPairLike (bLeft, bRight, aLeft, d.fc, q.b, fs);
            break;
        case FilterFamily::hybrid:
            for (auto* f : { &aLeft, &aRight })
                f->setType (Svf::Type::lowpass);
            for (auto* f : { &bLeft, &bRight })
                f->setType (Svf::Type::bandpass);
            tuneSvfPair (aLeft, aRight, d.fc, q.a, fs);
            tuneSvfPair (bLeft, bRight, 1.5f * d.fc, q.b, fs);
            break;
        case FilterFamily::lowPass:
        case FilterFamily::highPass:
        case FilterFamily::bandPass:
        default:
            tuneSvfPair (aLeft, aRight, d.fc, q.a, fs);
            if (oddVariant)
                tuneSvfPairLike (bLeft, bRight, aLeft, d.fc, q.b, fs);
            break;
    }
}

// How stage B of a state-variable family takes its input: not at all, from stage A, or from the
// input beside stage A.
using StageBInput = FilterModelState::StageBInput;

forcedinline StageBInput stageBInputOf (const FilterModelDescriptor& m) noexcept
{
    if (m.family == FilterFamily::notch || m.family == FilterFamily::hybrid)
        return StageBInput::input;
    return (m.variant & 1) != 0 ? StageBInput::stageA : StageBInput::none;
}

// What runFamily of a state-variable family makes of its stages' outputs for both sides (b
// unused where the family has no stage B), given the derived values for the controls.
forcedinline StereoSample combineStages (const FilterModelDescriptor& m, StereoSample a, StereoSample b,
                                         const Derived& d) noexcept
{
    switch (m.family)
    {
        case FilterFamily::notch:
            return { (a.left + b.left) * 0.5f, (a.right + b.right) * 0.5f };
        case FilterFamily::hybrid:
        {
            const float mix = d.hybridMix;
            return { a.left * (1.0f - mix) + mix * b.left, a.right * (1.0f - mix) + mix * b.right };
        }
        case FilterFamily::lowPass:
        case FilterFamily::highPass:
        case FilterFamily::bandPass:
        default:
            return (m.variant & 1) != 0 ? b : a;
    }
}

// Keeps what the stereo steps read of the tuned stages (see FilterModelState::stageLanes); called
// as stateVariableTuned is set, which a retuning of the cutoff or a retyping of the stages clears
// (a move of the Q alone updates the held lanes in place).
void holdStateVariableLanes (FilterModelState& s) noexcept
{
    static_assert (sizeof (FilterModelState::StageLanes) == 12 * sizeof (float)
                   && offsetof (FilterModelState::StageLanes, gPlusR2) == 6 * sizeof (float),
                   "a stage's coefficient pairs are eight floats in a row");
    for (size_t stage = 0; stage < 2; ++stage)
    {
        auto& lanes = s.stageLanes[stage];
        const auto& left = s.svfs[2 * stage];
        const auto& right = s.svfs[2 * stage + 1];
       #if defined (__SSE2__)
        Svf::storePairCoefficients (left, right, lanes.g.data());
       #else
        lanes.g = { left.prewarpedGain(), right.prewarpedGain() };
        lanes.h = { left.normaliser(), right.normaliser() };
        lanes.r2 = { left.damping(), right.damping() };
        lanes.gPlusR2 = { left.prewarpedGainPlusDamping(), right.prewarpedGainPlusDamping() };
       #endif
        lanes.isBand = { left.getType() == Svf::Type::bandpass ? ~0u : 0u, right.getType() == Svf::Type::bandpass ? ~0u : 0u };
        lanes.isHigh = { left.getType() == Svf::Type::highpass ? ~0u : 0u, right.getType() == Svf::Type::highpass ? ~0u : 0u };
    }
    s.stageBInput = stageBInputOf (*s.model);
}

// Tunes a state-variable instance's stages for its derived values and keeps what the stereo
// steps read of them.
forcedinline void tuneHeldStages (FilterModelState& s) noexcept
{
    tuneStateVariableStages (s, *s.model, s.derived);
    holdStateVariableLanes (s);
    s.stateVariableTuned = true;
}

#if defined (__SSE2__)
static_assert (FilterModelState::stageALeft == 0 && FilterModelState::stageARight == 1 && FilterModelState::stageBLeft == 2
                   && FilterModelState::stageBRight == 3,
               "stage k's filters are 2k (left) and 2k + 1 (right)");

// Two instances' { left, right } pairs as the four lanes of a step.
template <typename T>
forcedinline __m128 joinedLanes (const std::array<T, 2>& first, const std::array<T, 2>& second) noexcept
{
    static_assert (sizeof (T) == 4);
    const __m128 low = _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (first.data())));
    return _mm_loadh_pi (low, reinterpret_cast<const __m64*> (second.data()));
}

// One step of a stage of the first instance (lanes 0 and 1) and a stage of the second (lanes 2
// and 3), from the coefficients and output selections they hold: processChannelZeroOfFour's lanes.
forcedinline __m128 stepHeldStages (FilterModelState& first, size_t firstStage, FilterModelState& second,
                                    size_t secondStage, __m128 x) noexcept
{
    const auto& p = first.stageLanes[firstStage];
    const auto& q = second.stageLanes[secondStage];
    auto& f = first.svfs;
    auto& g = second.svfs;
    const auto y = Svf::stepChannelZeroOfFour (f[2 * firstStage], f[2 * firstStage + 1], g[2 * secondStage],
                                               g[2 * secondStage + 1], joinedLanes (p.g, q.g), joinedLanes (p.h, q.h),
                                               joinedLanes (p.gPlusR2, q.gPlusR2), x);
    return Svf::selectOutputs (y, joinedLanes (p.isBand, q.isBand), joinedLanes (p.isHigh, q.isHigh));
}

// An instance's { left, right } pair in lanes 0 and 1, the others clear.
template <typename T>
forcedinline __m128 pairLanes (const std::array<T, 2>& pair) noexcept
{
    static_assert (sizeof (T) == 4);
    return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (pair.data())));
}

// One step of a stage of one instance, its left side in lane 0 and its right side in lane 1,
// from the coefficients and output selections it holds.
forcedinline __m128 stepHeldStage (FilterModelState& s, size_t stage, __m128 x) noexcept
{
    const auto& p = s.stageLanes[stage];
    auto& f = s.svfs;
    const auto y = Svf::stepChannelZeroOfTwo (f[2 * stage], f[2 * stage + 1], pairLanes (p.g), pairLanes (p.h),
                                              pairLanes (p.gPlusR2), x);
    return Svf::selectOutputs (y, pairLanes (p.isBand), pairLanes (p.isHigh));
}

forcedinline StereoSample lowLanes (__m128 v) noexcept
{
    return { _mm_cvtss_f32 (v), _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1))) };
}

// What tuneHeldStages keeps of a held instance whose Q alone moved since (its tracked cutoff, and
// so every stage's prewarped gain, stands): the held coefficients follow the new Q as tuning the
// filters would make them. The filters keep their last tuning, self-consistent, until the next
// full tuning or the one-channel step tunes them from it.
[[gnu::noinline]] void retuneHeldDamping (FilterModelState& s) noexcept
{
    // Both stages in lanes { A left, A right, B left, B right }.
    const auto q = stageQsOf (*s.model, s.derived);
    const __m128 dampings = Svf::dampingsOf (q.a, q.b);
    const __m128 r2 = _mm_unpacklo_ps (dampings, dampings);
    auto& a = s.stageLanes[0];
    auto& b = s.stageLanes[1];
    __m128 h, gPlusR2;
    Svf::dampedLanes (joinedLanes (a.g, b.g), r2, h, gPlusR2);
    _mm_storel_pi (reinterpret_cast<__m64*> (a.h.data()), h);
    _mm_storel_pi (reinterpret_cast<__m64*> (a.r2.data()), r2);
    _mm_storel_pi (reinterpret_cast<__m64*> (a.gPlusR2.data()), gPlusR2);
    if (s.stageBInput != StageBInput::none)
    {
        _mm_storeh_pi (reinterpret_cast<__m64*> (b.h.data()), h);
        _mm_storeh_pi (reinterpret_cast<__m64*> (b.r2.data()), r2);
        _mm_storeh_pi (reinterpret_cast<__m64*> (b.gPlusR2.data()), gPlusR2);
    }
}
#endif

// Brings a state-variable instance's held stages up to its derived values after a refresh that
// moved them as told.
forcedinline void retuneHeldStages (FilterModelState& s, TuningMove move) noexcept
{
   #if defined (__SSE2__)
    // Only the stereo steps in lanes read the held coefficients; the scalar ones read the filters.
    if (move == TuningMove::damping && s.stateVariableTuned)
    {
        retuneHeldDamping (s);
        return;
    }
   #endif
    if (move != TuningMove::none)
        s.stateVariableTuned = false;
    if (! s.stateVariableTuned)
        tuneHeldStages (s);
}

// runFamily of a state-variable family for both sides, its stages already tuned. Each side owns
// its filters, so stepping them stage by stage gives what running the sides one after the other gives.
forcedinline StereoSample runStateVariablePair (FilterModelState& s, const FilterModelDescriptor& m, PairInput x) noexcept
{
    const auto bInput = s.stageBInput;
   #if defined (__SSE2__)
    if (bInput == StageBInput::input)
    {
        // Both stages of both sides take the input: one four-lane pass, lane by lane the scalar steps.
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, stepHeldStages (s, 0, s, 1, x));
        return combineStages (m, { lanes[0], lanes[1] }, { lanes[2], lanes[3] }, s.derived);
    }
    // Stage A of both sides in two lanes, then stage B from its output where the family has one.
    const __m128 a = stepHeldStage (s, 0, x);
    if (bInput == StageBInput::none)
        return combineStages (m, lowLanes (a), lowLanes (a), s.derived);
    return combineStages (m, lowLanes (a), lowLanes (stepHeldStage (s, 1, a)), s.derived);
   #else
    const auto a = stepSvfPair (s.svfs[FilterModelState::stageALeft], s.svfs[FilterModelState::stageARight], x);
    if (bInput == StageBInput::none)
        return combineStages (m, a, a, s.derived);
    const auto b = stepSvfPair (s.svfs[FilterModelState::stageBLeft], s.svfs[FilterModelState::stageBRight],
                                bInput == StageBInput::stageA ? a : x);
    return combineStages (m, a, b, s.derived);
   #endif
}

// finishPair for a state-variable family, which is never the motion plane.
forcedinline StereoSample finishStateVariablePair (FilterModelState& s, const Derived& d, StereoSample y) noexcept
{
    if (d.c > 0.0f)
        y = saturatedPair (d, y);
    const float l = recoveredChannel (s, 0, y.left);
    return { l, recoveredChannel (s, 1, y.right) };
}

std::array<uint32_t, 5> controlBitsOf (const FilterControls& c) noexcept
{
    return { bitsOf (c.cutoffHz), bitsOf (c.resonance), bitsOf (c.track), bitsOf (c.transform), bitsOf (c.character) };
}
} // namespace
