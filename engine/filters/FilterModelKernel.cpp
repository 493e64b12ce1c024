#include "engine/filters/FilterModelKernel.h"

// The kernel's steps stand in headers of their own but build in this one translation unit.
#define TAVO_FILTER_MODEL_KERNEL_UNIT 1
#include "engine/filters/FilterFamilySteps.h"
#include "engine/filters/FilterModelTuning.h"
#include "engine/frame/TanhLanes.h"
#include "engine/frame/ValueGuards.h"
#include "engine/frame/VexClones.h"

#include <array>
#include <cstdint>

float processFilterModel (FilterModelState& s, int channel, float input, const FilterControls& raw) noexcept
{
    const float x = finiteOr (input, 0.0f);
    // The family's own stepping below tunes the stages by channel.
    s.stateVariableTuned = s.formantTuned = false;
    if (s.model == nullptr)
        return x;

    const FilterControls in = finiteControls (raw);
    const auto& m = *s.model;
    const Derived d = derivedFor (s, in);
    const size_t side = sideOf (channel);
    return finishChannel (s, side, m, d, runFamily (s, side, m, x, d, in));
}

namespace
{
// The pair through an instance of a state-variable family, the input already finite. The derived
// values are kept with the raw controls' bits: equal raw bits are finite and so equal the finite
// controls' bits, so the one-channel step's memo and this one's can share the record.
forcedinline StereoSample unfinishedStateVariablePair (FilterModelState& s, PairInput x, const FilterControls& raw,
                                                       const std::array<uint32_t, 5>& bits) noexcept
{
    retuneHeldStages (s, refreshDerived (s, raw, bits));
    return runStateVariablePair (s, *s.model, x);
}

forcedinline StereoSample stateVariablePair (FilterModelState& s, PairInput x, const FilterControls& raw,
                                             const std::array<uint32_t, 5>& bits) noexcept
{
    const StereoSample y = unfinishedStateVariablePair (s, x, raw, bits);
    // A side that blows up clears only its own filters: the other side's result stands.
    return finishStateVariablePair (s, s.derived, y);
}
} // namespace

namespace
{
// processFilterModel of any family but the state-variable ones for both sides: the controls, the
// derived values and the tunings the sides share are worked out once; the left side finishes
// before the right, as in two calls. A side that blows up clears only its own states (what the
// other side may take from it are coefficients made from the same values), so running both
// before finishing either gives the same bits.
StereoSample sharedTuningPair (FilterModelState& s, StereoSample x, const FilterControls& raw) noexcept
{
    s.stateVariableTuned = false;
    const FilterControls in = finiteControls (raw);
    const auto& m = *s.model;
    const Derived d = derivedFor (s, in);
    StereoSample y;
    if (m.family == FilterFamily::formant)
        y = formantPair (s, m, finitePairInput (x.left, x.right), d, in, controlBitsOf (in));
    else if (m.family == FilterFamily::peakShelf)
    {
        // Both sides follow one tuning; the left side's step (and any retuning) comes first.
        y = peakShelfPairSides (s, m, x, peakShelfTuningFor (s, m, d, in.resonance));
    }
    else if (m.family == FilterFamily::phaser)
    {
        const float k = phaserCoefficientFor (s, d.fc);
        y = phaserPairSides (s, m.variant, x, k, in.transform);
    }
    else
    {
        y.left = runFamily (s, 0, m, x.left, d, in);
        y.right = runFamily (s, 1, m, x.right, d, in);
    }
    return finishPair (s, m, d, y);
}

// refreshDerived for a formant model, which reads of the derived values only the track offset
// (through its shift) and the saturation. Where the cutoff and track repeat, the resonance group
// is left as it was made, with the bits it was made from, so the record stays true for whichever
// step reads it next: a modulated transform (the bands' Q, read raw) costs nothing here.
forcedinline void refreshFormantDerived (FilterModelState& s, const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    auto& was = s.derivedFromBits;
    if (! (s.derivedKnown && s.derivedModel == s.model && ((bits[0] ^ was[0]) | (bits[2] ^ was[2])) == 0))
    {
        refreshMovedGroups (s, raw, bits);
        return;
    }
    if (bits[4] != was[4])
    {
        was[4] = bits[4];
        FilterControls in;
        in.character = finiteOr (raw.character, 0.0f);
        deriveSaturation (s.derived, *s.model, in);
    }
}

// formantFamilyPair up to its finish.
forcedinline StereoSample unfinishedFormantPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const PairInput x = finitePairInput (left, right);
    s.stateVariableTuned = false;
    const auto bits = controlBitsOf (raw);
    refreshFormantDerived (s, raw, bits);
    return formantPair (s, *s.model, x, s.derived, raw, bits);
}

#if defined (__SSE2__)
// Two instances' band 3 lanes (0 and 1 of each, left and right) as one set of four.
forcedinline __m128 joinedBand3 (const float* first, const float* second) noexcept
{
    return _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (first)),
                         reinterpret_cast<const __m64*> (second));
}

// What unfinishedFormantPair does of an instance before its step.
forcedinline void readyFormantBands (FilterModelState& s, const FilterControls& raw, const std::array<uint32_t, 5>& bits) noexcept
{
    s.stateVariableTuned = false;
    refreshFormantDerived (s, raw, bits);
    tuneFormantBands (s, *s.model, s.derived, raw, bits);
}

// unfinishedFormantPair of two instances in lanes (the first's left and right, then the
// second's): each instance's bands 1 and 2 in a pass of its own, and both instances' band 3 in
// one pass, the spare copy of band 3 left as it is (it is never read). Each lane takes the
// operations of the one-instance step, and its sum the bands in the same order.
forcedinline __m128 unfinishedFormantLanes (FilterModelState& first, FilterModelState& second, float left, float right,
                                            const FilterControls& raw) noexcept
{
    const PairInput x = finitePairInput (left, right);
    const auto bits = controlBitsOf (raw);
    readyFormantBands (first, raw, bits);
    readyFormantBands (second, raw, bits);
    const __m128 first12 = Svf::stepLaneStates (first.formantLanes.data(), first.formantZ1.data(), first.formantZ2.data(), x).band;
    const __m128 second12 = Svf::stepLaneStates (second.formantLanes.data(), second.formantZ1.data(), second.formantZ2.data(),
                                                 x).band;
    const float* const a = first.formantLanes.data() + 12;
    const float* const b = second.formantLanes.data() + 12;
    __m128 z1, z2;
    const __m128 band3 = Svf::stepLanes (joinedBand3 (a, b), joinedBand3 (a + 4, b + 4), joinedBand3 (a + 8, b + 8), x,
                                         joinedBand3 (first.formantZ1.data() + 4, second.formantZ1.data() + 4),
                                         joinedBand3 (first.formantZ2.data() + 4, second.formantZ2.data() + 4), z1, z2).band;
    _mm_storel_pi (reinterpret_cast<__m64*> (first.formantZ1.data() + 4), z1);
    _mm_storeh_pi (reinterpret_cast<__m64*> (second.formantZ1.data() + 4), z1);
    _mm_storel_pi (reinterpret_cast<__m64*> (first.formantZ2.data() + 4), z2);
    _mm_storeh_pi (reinterpret_cast<__m64*> (second.formantZ2.data() + 4), z2);
    // Bands 1 and 2 of both instances side by side, then as formantPair adds them, from 0.
    const __m128 bands1 = _mm_movelh_ps (first12, second12);
    const __m128 bands2 = _mm_movehl_ps (second12, first12);
    const __m128 sum = _mm_add_ps (_mm_add_ps (_mm_add_ps (_mm_setzero_ps(), bands1), bands2), band3);
    return _mm_mul_ps (sum, _mm_set1_ps (0.33f));
}
#endif

// sharedTuningPair of a formant model, out of line beside the other families' pair: the derived
// values are kept with the raw controls' bits, as the state-variable pair keeps them, and the
// finish is the state-variable one, the formant not being the motion plane.
TAVO_VEX_CLONES [[gnu::noinline]] StereoSample formantFamilyPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const StereoSample y = unfinishedFormantPair (s, left, right, raw);
    return finishStateVariablePair (s, s.derived, y);
}

// peakShelfFamilyPair up to its finish.
forcedinline StereoSample unfinishedPeakShelfPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const StereoSample x { finiteOr (left, 0.0f), finiteOr (right, 0.0f) };
    s.stateVariableTuned = false;
    refreshDerived (s, raw, controlBitsOf (raw));
    const Derived& d = s.derived;
    const auto& m = *s.model;
    // Both sides follow one tuning; the left side's step (and any retuning) comes first.
    return peakShelfPairSides (s, m, x, peakShelfTuningFor (s, m, d, finiteOr (raw.resonance, 0.0f)));
}

// sharedTuningPair of a peak or shelf model, kept with the raw controls' bits as the formant pair
// keeps them; the finish is the state-variable one, the peak and shelf not being the motion plane.
TAVO_VEX_CLONES [[gnu::noinline]] StereoSample peakShelfFamilyPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const StereoSample y = unfinishedPeakShelfPair (s, left, right, raw);
    return finishStateVariablePair (s, s.derived, y);
}

// sharedTuningPair of a phaser model up to its finish, which is the state-variable one (the
// phaser not being the motion plane).
forcedinline StereoSample unfinishedPhaserPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const StereoSample x { finiteOr (left, 0.0f), finiteOr (right, 0.0f) };
    s.stateVariableTuned = false;
    const FilterControls in = finiteControls (raw);
    const Derived& d = derivedFor (s, in);
    const float k = phaserCoefficientFor (s, d.fc);
    return phaserPairSides (s, s.model->variant, x, k, in.transform);
}

// The pair of any other family, kept out of line so the state-variable path stays as short as it was.
TAVO_VEX_CLONES [[gnu::noinline]] StereoSample otherFamilyPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    const StereoSample x { finiteOr (left, 0.0f), finiteOr (right, 0.0f) };
    if (s.model == nullptr)
    {
        s.stateVariableTuned = false;
        return x;
    }
    return sharedTuningPair (s, x, raw);
}
} // namespace

TAVO_VEX_CLONES StereoSample processFilterModelPair (FilterModelState& s, float left, float right, const FilterControls& raw) noexcept
{
    if (s.model == nullptr || ! isStateVariableFamily (s.model->family))
    {
        if (s.model != nullptr && s.model->family == FilterFamily::formant)
            return formantFamilyPair (s, left, right, raw);
        if (s.model != nullptr && s.model->family == FilterFamily::peakShelf)
            return peakShelfFamilyPair (s, left, right, raw);
        return otherFamilyPair (s, left, right, raw);
    }
    return stateVariablePair (s, finitePairInput (left, right), raw, controlBitsOf (raw));
}

namespace
{
#if defined (__SSE2__)
StereoSample lanePair (const float* lanes) noexcept { return { lanes[0], lanes[1] }; }

// The character saturation of both instances' lanes, their tanh side by side; lanes of an
// instance that does not saturate pass as they are. The saturation reads no filter state.
forcedinline __m128 saturatedLanes (const FilterModelState& first, const FilterModelState& second, __m128 y) noexcept
{
    const __m128 c = _mm_setr_ps (first.derived.c, first.derived.c, second.derived.c, second.derived.c);
    const __m128 saturates = _mm_cmpgt_ps (c, _mm_setzero_ps());
    if (_mm_movemask_ps (saturates) == 0)
        return y;
    const __m128 saturated = _mm_add_ps (y, _mm_mul_ps (c, _mm_sub_ps (tavo::engine::tanhLanes (y), y)));
    return _mm_or_ps (_mm_and_ps (saturates, saturated), _mm_andnot_ps (saturates, y));
}

// The recovery and trim of both instances' saturated lanes, for the sample where a lane is not
// finite: a side that blows up clears only its own filters, each instance only its own.
[[gnu::noinline]] __m128 recoveredLanesOneByOne (FilterModelState& first, FilterModelState& second, __m128 y) noexcept
{
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, y);
    const float l1 = recoveredChannel (first, 0, lanes[0]);
    const float r1 = recoveredChannel (first, 1, lanes[1]);
    const float l2 = recoveredChannel (second, 0, lanes[2]);
    const float r2 = recoveredChannel (second, 1, lanes[3]);
    return _mm_setr_ps (l1, r1, l2, r2);
}

// Whether every lane is finite (y - y is 0 there, NaN elsewhere).
forcedinline bool allLanesFinite (__m128 y) noexcept
{
    const __m128 difference = _mm_sub_ps (y, y);
    return _mm_movemask_ps (_mm_cmpord_ps (difference, difference)) == 0xf;
}

forcedinline __m128 trimmedLanes (const FilterModelState& first, const FilterModelState& second, __m128 y) noexcept
{
    return _mm_mul_ps (y, _mm_setr_ps (first.outputGain, first.outputGain, second.outputGain, second.outputGain));
}

// finishStateVariablePair of both instances, in lanes: the saturations of all four lanes first,
// then, where all are finite, the trims alone.
forcedinline __m128 finishStateVariableLanes (FilterModelState& first, FilterModelState& second, __m128 y) noexcept
{
    y = saturatedLanes (first, second, y);
    return allLanesFinite (y) ? trimmedLanes (first, second, y) : recoveredLanesOneByOne (first, second, y);
}

// stateVariablePair of two instances whose derived values and tunings hold, up to the finish: the
// four stage-A steps in one pass, the stage-B steps in another where either family has them, each
// lane the scalar step.
forcedinline __m128 heldStateVariableLanes (FilterModelState& first, FilterModelState& second, __m128 in) noexcept
{
    const __m128 a = stepHeldStages (first, 0, second, 0, in);

    const auto b1 = first.stageBInput;
    const auto b2 = second.stageBInput;
    // Without a stage B a family's output is stage A's.
    if (b1 == StageBInput::none && b2 == StageBInput::none)
        return a;
    __m128 b = a;
    if (b1 != StageBInput::none && b2 != StageBInput::none)
    {
        const __m128 firstIn = b1 == StageBInput::stageA ? a : in;
        const __m128 secondIn = b2 == StageBInput::stageA ? a : in;
        b = stepHeldStages (first, 1, second, 1, _mm_shuffle_ps (firstIn, secondIn, _MM_SHUFFLE (3, 2, 1, 0)));
    }
    else if (b1 != StageBInput::none)
    {
        // The first instance's stage B in both halves; its results are in lanes 0 and 1.
        const __m128 firstIn = b1 == StageBInput::stageA ? a : in;
        b = stepHeldStages (first, 1, first, 1, _mm_movelh_ps (firstIn, firstIn));
    }
    else if (b2 != StageBInput::none)
    {
        // The second instance's stage B in both halves; its results are in lanes 2 and 3.
        const __m128 secondIn = b2 == StageBInput::stageA ? a : in;
        b = stepHeldStages (second, 1, second, 1, _mm_movehl_ps (secondIn, secondIn));
    }

    // Neither mixes its stages: each lane plays its instance's stage, as combineStages picks it.
    if (! (first.mixesStages || second.mixesStages))
    {
        const __m128 playsB = joinedLanes (first.playsStageB, second.playsStageB);
        return _mm_or_ps (_mm_and_ps (playsB, b), _mm_andnot_ps (playsB, a));
    }

    alignas (16) float aLanes[4], bLanes[4];
    _mm_store_ps (aLanes, a);
    _mm_store_ps (bLanes, b);
    const auto y1 = combineStages (*first.model, lanePair (aLanes), lanePair (bLanes), first.derived);
    const auto y2 = combineStages (*second.model, lanePair (aLanes + 2), lanePair (bLanes + 2), second.derived);
    return _mm_setr_ps (y1.left, y1.right, y2.left, y2.right);
}

// Whether both instances hold their tunings and made their derived values from controls with
// exactly these bits but for the character: refreshDerived would then change at most the
// saturation (followCharacter), and the step is the filters' alone. A tuned instance plays a
// state-variable model with derived values known for it (setModel clears the flag, and only the
// stereo steps set it, after refreshDerived).
forcedinline bool bothHeldFor (const FilterModelState& first, const FilterModelState& second, const FilterControls& raw) noexcept
{
    static_assert (offsetof (FilterControls, resonance) == 4 && offsetof (FilterControls, track) == 8
                   && offsetof (FilterControls, transform) == 12 && offsetof (FilterControls, character) == 16,
                   "the controls lie in key order");
    if (! (first.stateVariableTuned && second.stateVariableTuned))
        return false;
    const __m128i controls = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (&raw.cutoffHz));
    const __m128i same = _mm_and_si128 (
        _mm_cmpeq_epi32 (controls, _mm_loadu_si128 (reinterpret_cast<const __m128i*> (first.derivedFromBits.data()))),
        _mm_cmpeq_epi32 (controls, _mm_loadu_si128 (reinterpret_cast<const __m128i*> (second.derivedFromBits.data()))));
    return _mm_movemask_epi8 (same) == 0xffff;
}

// refreshDerived of a held instance (see bothHeldFor), where only the character may have moved
// (a modulated drive does it every sample).
forcedinline void followCharacter (FilterModelState& s, const FilterControls& raw, uint32_t character) noexcept
{
    if (character != s.derivedFromBits[4])
    {
        s.derivedFromBits[4] = character;
        FilterControls in;
        in.character = finiteOr (raw.character, 0.0f);
        deriveSaturation (s.derived, *s.model, in);
    }
}
#endif

// processStateVariablePairs where the controls may have moved since the last sample: both
// instances' derived values first, then the step.
bool refreshedStateVariablePairs (FilterModelState& first, FilterModelState& second, float left, float right,
                                  const FilterControls& raw, StereoSample& firstOut, StereoSample& secondOut) noexcept
{
    // Tuned instances play a state-variable model: only this path sets the flag, a new model clears it.
    if (! (first.stateVariableTuned && second.stateVariableTuned)
        && (first.model == nullptr || second.model == nullptr || ! isStateVariableFamily (first.model->family)
            || ! isStateVariableFamily (second.model->family)))
        return false;

    // The two instances own their states, so running one after the other is all the order there is.
    const PairInput x = finitePairInput (left, right);
    const auto bits = controlBitsOf (raw);
    // Both instances' derived values first: where neither's tuning moved, the step is the filters' alone.
    const TuningMove firstMove = refreshDerived (first, raw, bits);
    const TuningMove secondMove = refreshDerived (second, raw, bits);
   #if defined (__SSE2__)
    // An instance whose tuning moved is tuned again here, as its own step would tune it first:
    // the tuning reads no filter state and the other instance's step nothing of it, so both then
    // step side by side.
    retuneHeldStages (first, firstMove);
    retuneHeldStages (second, secondMove);
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, finishStateVariableLanes (first, second, heldStateVariableLanes (first, second, x)));
    firstOut = lanePair (lanes);
    secondOut = lanePair (lanes + 2);
   #else
    // Each instance's own step refreshes nothing more, so it must find its tuning cleared here.
    if (firstMove != TuningMove::none)
        first.stateVariableTuned = false;
    if (secondMove != TuningMove::none)
        second.stateVariableTuned = false;
    firstOut = stateVariablePair (first, x, raw, bits);
    secondOut = stateVariablePair (second, x, raw, bits);
   #endif
    return true;
}

#if defined (__SSE2__)
// refreshedStateVariablePairs with its results in lanes, out of line so the held step stays a
// leaf that keeps everything in registers.
TAVO_VEX_CLONES [[gnu::noinline]] bool refreshedStateVariableLanes (FilterModelState& first, FilterModelState& second, float left, float right,
                                                    const FilterControls& raw, __m128& lanes) noexcept
{
    alignas (16) std::array<StereoSample, 2> pairs;
    static_assert (sizeof (pairs) == 4 * sizeof (float));
    if (! refreshedStateVariablePairs (first, second, left, right, raw, pairs[0], pairs[1]))
        return false;
    lanes = _mm_load_ps (reinterpret_cast<const float*> (pairs.data()));
    return true;
}
#endif
} // namespace

#if defined (__SSE2__)
TAVO_VEX_CLONES bool processStateVariablePairsLanes (FilterModelState& first, FilterModelState& second, float left, float right,
                                     const FilterControls& raw, __m128& lanes) noexcept
{
    if (! bothHeldFor (first, second, raw))
        return refreshedStateVariableLanes (first, second, left, right, raw, lanes);
    // Both instances' derived values first, as refreshDerived brings them up.
    const uint32_t character = bitsOf (raw.character);
    followCharacter (first, raw, character);
    followCharacter (second, raw, character);
    lanes = finishStateVariableLanes (first, second, heldStateVariableLanes (first, second, finiteInputLanes (left, right)));
    return true;
}

namespace
{
// The families whose stereo step ends in the state-variable finish.
enum class FinishKind { none, stateVariable, formant, peakShelf, phaser };

forcedinline FinishKind finishKindOf (const FilterModelState& s) noexcept
{
    if (s.model == nullptr)
        return FinishKind::none;
    const auto family = s.model->family;
    if (family == FilterFamily::formant)
        return FinishKind::formant;
    if (family == FilterFamily::peakShelf)
        return FinishKind::peakShelf;
    if (family == FilterFamily::phaser)
        return FinishKind::phaser;
    return isStateVariableFamily (family) ? FinishKind::stateVariable : FinishKind::none;
}

forcedinline StereoSample unfinishedPair (FilterModelState& s, FinishKind kind, float left, float right,
                                          const FilterControls& raw) noexcept
{
    if (kind == FinishKind::formant)
        return unfinishedFormantPair (s, left, right, raw);
    if (kind == FinishKind::peakShelf)
        return unfinishedPeakShelfPair (s, left, right, raw);
    if (kind == FinishKind::phaser)
        return unfinishedPhaserPair (s, left, right, raw);
    return unfinishedStateVariablePair (s, finitePairInput (left, right), raw, controlBitsOf (raw));
}

// The pair in lanes of two formant instances, out of line so that its lanes and those of the
// other pairs keep their registers.
TAVO_VEX_CLONES [[gnu::noinline]] bool formantPairsLanes (FilterModelState& first, FilterModelState& second, float left,
                                                          float right, const FilterControls& raw, __m128& lanes) noexcept
{
    lanes = finishStateVariableLanes (first, second, unfinishedFormantLanes (first, second, left, right, raw));
    return true;
}

// processFilterModelPairsLanes of two instances that are not both tuned state-variable ones, out
// of line so that the way of those stays a jump.
TAVO_VEX_CLONES [[gnu::noinline]] bool untunedPairsLanes (FilterModelState& first, FilterModelState& second, float left,
                                                          float right, const FilterControls& raw, __m128& lanes) noexcept
{
    const FinishKind firstKind = finishKindOf (first), secondKind = finishKindOf (second);
    if (firstKind == FinishKind::none || secondKind == FinishKind::none)
        return false;
    if (firstKind == FinishKind::stateVariable && secondKind == FinishKind::stateVariable)
        return processStateVariablePairsLanes (first, second, left, right, raw, lanes);
    // Each instance to its finish, then both finishes in one set of lanes: an instance's finish
    // reads and clears only its own states, so it may wait for the other's step.
    if (firstKind == FinishKind::formant && secondKind == FinishKind::formant)
        return formantPairsLanes (first, second, left, right, raw, lanes);
    const StereoSample a = unfinishedPair (first, firstKind, left, right, raw);
    const StereoSample b = unfinishedPair (second, secondKind, left, right, raw);
    lanes = finishStateVariableLanes (first, second, _mm_setr_ps (a.left, a.right, b.left, b.right));
    return true;
}
} // namespace

TAVO_VEX_CLONES bool processFilterModelPairsLanes (FilterModelState& first, FilterModelState& second, float left, float right,
                                                   const FilterControls& raw, __m128& lanes) noexcept
{
    // Two tuned state-variable instances step their filters side by side as well.
    if (first.stateVariableTuned && second.stateVariableTuned)
        return processStateVariablePairsLanes (first, second, left, right, raw, lanes);
    return untunedPairsLanes (first, second, left, right, raw, lanes);
}
#endif

bool processStateVariablePairs (FilterModelState& first, FilterModelState& second, float left, float right,
                                const FilterControls& raw, StereoSample& firstOut, StereoSample& secondOut) noexcept
{
   #if defined (__SSE2__)
    __m128 lanes;
    if (! processStateVariablePairsLanes (first, second, left, right, raw, lanes))
        return false;
    alignas (16) float out[4];
    _mm_store_ps (out, lanes);
    firstOut = lanePair (out);
    secondOut = lanePair (out + 2);
    return true;
   #else
    return refreshedStateVariablePairs (first, second, left, right, raw, firstOut, secondOut);
   #endif
}
