/*
 * Morphs one filter model into another: each model becomes up to two state-variable sections, the
 * two designs are blended at a smoothed position, and the signal runs through the result. prepare
 * must come first, beginBlock then decides whether a block uses the output, and the header's
 * process enters here through computeOutput or outputAtPosition when its memo does not cover the
 * sample. Both lead to designFor, which remakes only what its inputs changed and leaves the blend,
 * its trim gain and its lane form in the memo. The filter states live outside that memo, so they
 * carry on while the design moves and are cleared when the key of the model pair changes.
 */
#include "engine/filters/ZModeMorph.h"

#include "engine/filters/BiquadStage.h"
#include "engine/filters/FilterSlotBank.h"
#include "engine/filters/MemoKeys.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using tavo::engine::memo::bitsOf;
using tavo::engine::memo::sameBits;

// Travels as a plain int32_t in Terms::kind, since the header cannot name this enum;
// designWithTerms casts it back.
enum class Kind { lowPass, highPass, bandPass, notch, peak, lowShelf, highShelf, none };

// The families that give something other than none here must be the ones isZPlaneFamily accepts,
// or a pair would count as eligible and then fail to design.
Kind kindOf (const FilterModelDescriptor& m) noexcept
{
    switch (m.family)
    {
        case FilterFamily::lowPass: return Kind::lowPass;
        case FilterFamily::highPass: return Kind::highPass;
        case FilterFamily::bandPass: return Kind::bandPass;
        case FilterFamily::notch: return Kind::notch;
        case FilterFamily::peakShelf: return m.variant == 2 ? Kind::lowShelf : (m.variant == 3 ? Kind::highShelf : Kind::peak);
        default: return Kind::none;
    }
}

bool finitePositive (double v) noexcept { return std::isfinite (v) && v > 0.0; }

// The normalised biquad as one section with the same response.
bool sectionFromBiquad (const BiquadStage& q, ZPlaneDesign::Section& s) noexcept
{
    const double b0 = q.b0, b1 = q.b1, b2 = q.b2, a1 = q.a1, a2 = q.a2;
    // The denominator at z = -1. For a section with D = 1 + g k + g^2 it equals 4 / D, while the
    // denominator at z = 1 is 4 g^2 / D; their ratio gives g^2, and 4 / e gives D back.
    const double e = 1.0 - a1 + a2;
    if (! std::isfinite (e) || e <= 1.0e-12)
        return false;
    // The floor keeps g at 1e-9 or more, the same lower bound the blend clamps to, so the
    // divisions by g and g2 below cannot meet zero.
    const double g2 = std::max ((1.0 + a1 + a2) / e, 1.0e-18);
    const double g = std::sqrt (g2);
    const double d = 4.0 / e;
    // D solved for k. With a1 = 0 and a2 = 1/3, e is 4/3, g2 is 1, d is 3 and k comes out as 3 - 1
    // - 1 = 1.
    const double k = (d - 1.0 - g2) / g;
    if (! finitePositive (g) || ! finitePositive (k))
        return false;
    s.g = g;
    s.k = k;
    // Each mix is read where the others drop out: the numerator at z = -1 holds only the high-pass
    // part, at z = 1 only the low-pass part, and b0 - b2 only the band-pass part. Continuing the
    // example with b = 1/3, 2/3, 1/3, the mixes are 0, 0 and 3 * (4/3) / 4 = 1, a pure low-pass.
    s.highPassMix = d * (b0 + b2 - b1) / 4.0;
    s.bandPassMix = d * (b0 - b2) / (2.0 * g);
    s.lowPassMix = d * (b0 + b1 + b2) / (4.0 * g2);
    return true;
}

double geometricLerp (double a, double b, double lo, double hi, double u) noexcept
{
    // The clamp comes before the logarithm, so a zero or negative value cannot reach it. Halfway
    // between 0.1 and 0.4 the result is 0.2, an equal ratio to both ends, where a linear step
    // would give 0.25.
    const double la = std::log (std::clamp (a, lo, hi));
    const double lb = std::log (std::clamp (b, lo, hi));
    return std::exp (la + (lb - la) * u);
}

double lerp (double a, double b, double u) noexcept { return a + (b - a) * u; }

bool sectionFinite (const ZPlaneDesign::Section& s) noexcept
{
    return std::isfinite (s.g) && std::isfinite (s.k) && std::isfinite (s.highPassMix)
        && std::isfinite (s.bandPassMix) && std::isfinite (s.lowPassMix);
}

// A single-section design meeting a two-section one gains a pass-through second section tuned
// like the other's, so the morph moves smoothly from 2 to 4 poles.
void addPassThroughSection (ZPlaneDesign& single, const ZPlaneDesign& other) noexcept
{
    // Passing through rests on hp + k bp + lp being equal to the section's input, whatever g and
    // the states are; hence the band-pass mix must be this very k. With g and k copied from the
    // other design, only the mixes move during the blend.
    auto& s = single.sections[1];
    s.g = std::max (other.sections[1].g, 1.0e-9);
    s.k = std::max (other.sections[1].k, 1.0e-6);
    s.highPassMix = 1.0;
    s.bandPassMix = s.k;
    s.lowPassMix = 1.0;
    single.sectionCount = 2;
}

// The blend of two designs, each geometric step taken by geometric (slot, a, b, lo, hi, u), the
// slot naming the step: 2 i + 0 for section i's gain, 2 i + 1 for its damping.
template <typename Geometric>
bool interpolateDesigns (ZPlaneDesign a, ZPlaneDesign b, double u, ZPlaneDesign& out, Geometric&& geometric) noexcept
{
    // a and b are copies, so adding a section here leaves the caller's endpoint designs as they
    // were made.
    if (a.sectionCount == 1 && b.sectionCount == 2)
        addPassThroughSection (a, b);
    else if (b.sectionCount == 1 && a.sectionCount == 2)
        addPassThroughSection (b, a);

    // Two single-section designs need no special case: both second sections still hold the
    // defaults, g = k = 1 with mixes of 1, which pass the signal and blend into themselves.
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& sa = a.sections[i];
        const auto& sb = b.sections[i];
        auto& s = out.sections[i];
        s.g = geometric (2 * i, sa.g, sb.g, 1.0e-9, 1.0e9, u);
        s.k = geometric (2 * i + 1, sa.k, sb.k, 1.0e-6, 64.0, u);
        s.highPassMix = lerp (sa.highPassMix, sb.highPassMix, u);
        s.bandPassMix = lerp (sa.bandPassMix, sb.bandPassMix, u);
        s.lowPassMix = lerp (sa.lowPassMix, sb.lowPassMix, u);
        // out is already partly written at this point, so it must not be used after a false
        // return.
        if (! sectionFinite (s))
            return false;
    }
    out.outputTrimDb = (float) lerp (a.outputTrimDb, b.outputTrimDb, u);
    out.characterScale = (float) lerp (a.characterScale, b.characterScale, u);
    out.sectionCount = 2;
    return std::isfinite (out.outputTrimDb) && std::isfinite (out.characterScale);
}

using Terms = ZPlaneDesigner::Terms;

// What designZPlaneFilter reads of the model and controls besides the cutoff; false where it
// fails whatever the cutoff.
bool termsOf (const FilterModelDescriptor& m, double fs, float resonance, float track, float transform, Terms& terms) noexcept
{
    const Kind kind = kindOf (m);
    // Written as a negated comparison so that a NaN rate fails too.
    if (kind == Kind::none || ! (fs > 0.0))
        return false;

    // Only the fields the kind reads are set below. A Terms kept by ZPlaneDesigner can still hold
    // another model's values in the rest, so a new use of a field in designWithTerms needs it set
    // for that kind here.
    terms.kind = (int32_t) kind;
    const float t = track < 0.0f ? -0.5f : std::min (track, 1.0f) - 0.5f;
    // Staying below half the rate keeps the tangent in designWithTerms positive: at 32000 Hz the
    // ceiling is 15680, at 48000 it is 20000. The outer max keeps it from falling under the
    // clamp's lower bound of 20.
    terms.upper = std::max (std::min (0.49f * (float) fs, 20000.0f), 20.0f);
    // t runs from -0.5 to 0.5, so a track of 0.5 leaves the cutoff alone. With a cutoffShiftRange
    // of 1, track 0 halves it and track 1 doubles it.
    terms.shift = std::exp2 (2.0f * t * m.cutoffShiftRange);
    // Transform 0 gives -12 dB, 0.5 gives 0 dB and 1 gives +12 dB.
    terms.gainDb = (transform - 0.5f) * 24.0f;
    const float q = std::clamp (resonance * m.resonanceScale + (transform - 0.5f) * m.resonanceOffsetWeight, 0.0f, 1.0f);
    switch (kind)
    {
        case Kind::lowPass:
        case Kind::highPass:
        case Kind::bandPass:
            // Damping is the reciprocal of Q: q = 0 gives Q 0.5 and k = 2, q = 1 gives Q 20.5 and
            // k of about 0.049.
            terms.k = 1.0 / std::max (0.5 + 20.0 * (double) q, 0.05);
            break;
        case Kind::notch:
        {
            double r = 0.5 + 20.0 * (double) q;
            // An odd variant narrows the notch through its Q; for the low-, high- and band-pass
            // kinds the same bit adds a second section instead.
            if ((m.variant & 1) != 0)
                r *= 1.4;
            terms.k = 1.0 / std::max (r, 0.05);
            break;
        }
        case Kind::peak:
            // The exponent divides by 40 rather than 20, so this is the square root of the linear
            // gain: +12 dB gives about 2, not 4.
            terms.peakGain = std::pow (10.0f, terms.gainDb / 40.0f);
            // Transform has no part in this Q, unlike q above, because it already sets the peak's
            // gain. The lower bound of 0.1 keeps Q at 2.5 or more.
            terms.peakQ = 0.5f + 20.0f * std::clamp (resonance * m.resonanceScale, 0.1f, 1.0f);
            break;
        case Kind::lowShelf:
        case Kind::highShelf:
        case Kind::none:
            break;
    }
    return true;
}

// designZPlaneFilter from the terms of its model and controls.
bool designWithTerms (const FilterModelDescriptor& m, const Terms& terms, ZPlaneDesign& design, double fs, float cutoffHz) noexcept
{
    const auto kind = (Kind) terms.kind;
    // Starting from the defaults matters: a model with one section leaves sections[1] as the
    // pass-through that the cascade, which runs both sections, relies on.
    design = ZPlaneDesign {};
    design.outputTrimDb = m.gainDb;
    design.characterScale = m.saturationScale;

    const float f = std::clamp (cutoffHz * terms.shift, 20.0f, terms.upper);
    // Half the digital angular frequency, as the trapezoidal integrator's gain is tan (pi f / fs).
    // For 1000 Hz at 48000 Hz theta is about 0.0654 and g about 0.0655.
    const double theta = juce::MathConstants<double>::pi * (double) f / fs;

    auto& s1 = design.sections[0];
    switch (kind)
    {
        case Kind::lowPass:
        case Kind::highPass:
        case Kind::bandPass:
        {
            const double g = std::tan (theta);
            const double k = terms.k;
            if (! finitePositive (g) || ! finitePositive (k))
                return false;
            s1 = { g, k, kind == Kind::highPass ? 1.0 : 0.0, kind == Kind::bandPass ? 1.0 : 0.0,
                   kind == Kind::lowPass ? 1.0 : 0.0 };
            if ((m.variant & 1) != 0)
            {
                // The same section twice in series, which doubles the poles to four and the slope
                // with them.
                design.sections[1] = s1;
                design.sectionCount = 2;
            }
            break;
        }
        case Kind::notch:
        {
            const double g = std::tan (theta);
            const double k = terms.k;
            if (! finitePositive (g) || ! finitePositive (k))
                return false;
            // High-pass and low-pass parts cancel at the cutoff, which makes the notch; mixes of
            // 0.5 pass the bands far from it at half level.
            s1 = { g, k, 0.5, 0.0, 0.5 };
            break;
        }
        case Kind::peak:
        case Kind::lowShelf:
        case Kind::highShelf:
        {
            BiquadStage biquad;
            if (kind == Kind::peak)
            {
                const float w = 2.0f * (float) juce::MathConstants<double>::pi * f / (float) fs;
                makePeakCoefficients (biquad, terms.peakGain, w, std::sin (w) / (2.0f * terms.peakQ));
            }
            else
            {
                // The shelf's sqrt(A) is taken of max(A, 1e-4); the gain never goes below -12 dB,
                // where A is far above that, so the kernel's own shelf serves.
                if (kind == Kind::lowShelf)
                    makeLowShelfCoefficients (biquad, fs, f, terms.gainDb);
                else
                    makeHighShelfCoefficients (biquad, fs, f, terms.gainDb);
            }
            // The peak and shelf kinds go through a biquad first, then into section form, so that
            // they can blend with the state-variable kinds coefficient by coefficient.
            if (! sectionFromBiquad (biquad, s1))
                return false;
            break;
        }
        case Kind::none: return false;
    }

    return sectionFinite (design.sections[0]) && sectionFinite (design.sections[1]);
}

} // namespace

bool blendZPlaneDesigns (const ZPlaneDesign& a, const ZPlaneDesign& b, double u, ZPlaneDesign& out) noexcept
{
    // The slot is ignored, as nothing is kept between calls; the arithmetic is otherwise that of
    // ZPlaneDesigner::blend.
    return interpolateDesigns (a, b, u, out, [] (size_t, double x, double y, double lo, double hi, double v) {
        return geometricLerp (x, y, lo, hi, v);
    });
}

float zPlaneTrimGain (const ZPlaneDesign& design) noexcept
{
    return design.outputTrimDb <= -100.0f ? 0.0f : std::pow (10.0f, design.outputTrimDb / 20.0f);
}

void ZPlaneDesigner::reset() noexcept
{
    // terms itself can stay: a key that is not known makes design refill it before it is read.
    termsKeys = {};
    // Seeded with arguments whose values are exact: log (1) = +0, exp (+0) = 1, 10^0 = 1.
    logs.fill ({ bitsOf (1.0), 0.0 });
    // kept compares argument bits alone and has no mark for an empty entry, so each entry must
    // hold a true pair from the start.
    exps.fill ({ bitsOf (0.0), 1.0 });
    trimDbBits = bitsOf (0.0f);
    trimGainValue = 1.0f;
}

bool ZPlaneDesigner::design (size_t endpoint, const FilterModelDescriptor& m, ZPlaneDesign& design, double fs,
                             float cutoffHz, float resonance, float track, float transform) noexcept
{
    // The cutoff is not in the key, so a cutoff sweep skips termsOf and redoes only the
    // coefficients. The model is known by its address: a descriptor altered in place would go
    // unnoticed until another part of the key changed or reset ran.
    auto& key = termsKeys[endpoint];
    const std::array<uint32_t, 3> controlBits { bitsOf (resonance), bitsOf (track), bitsOf (transform) };
    if (! key.known || key.model != &m || key.rateBits != bitsOf (fs) || ! sameBits (key.controlBits, controlBits))
    {
        key.model = &m;
        key.rateBits = bitsOf (fs);
        key.controlBits = controlBits;
        key.known = true;
        // A failure is kept as well, so inputs that cannot give a design are not worked through
        // again on every call.
        key.valid = termsOf (m, fs, resonance, track, transform, terms[endpoint]);
    }
    return key.valid && designWithTerms (m, terms[endpoint], design, fs, cutoffHz);
}

// f of x for one slot of a table of kept values. The slot's own entry serves where the argument's
// bits repeat; else an entry of a lower slot of the same table with those bits, whichever blend
// (or the seeding) left it: each entry is a pure function's value keyed on its argument's bits, so
// any of them is the value afresh (a single section's pass-through copies the other design's
// gain and damping, so such matches are common). Else it is taken anew.
template <size_t N, typename Function>
double ZPlaneDesigner::kept (std::array<Kept, N>& table, size_t slot, double x, Function f) noexcept
{
    const auto bits = bitsOf (x);
    if (table[slot].argumentBits == bits)
        return table[slot].value;
    // Only lower slots are searched, and a match is copied into this slot so that the next call
    // finds it at the first compare.
    for (size_t j = 0; j < slot; ++j)
        if (table[j].argumentBits == bits)
            return (table[slot] = table[j]).value;
    table[slot] = { bits, f (x) };
    return table[slot].value;
}

// geometricLerp with its logarithms and exponential kept.
double ZPlaneDesigner::geometricLerp (size_t slot, double a, double b, double lo, double hi, double u) noexcept
{
    const auto logOf = [] (double x) { return std::log (x); };
    // The clamped value is the key, so inputs beyond a bound share one entry. Each geometric step
    // owns two logarithms: slot 3, the second section's damping, uses entries 6 and 7.
    const double la = kept (logs, 2 * slot, std::clamp (a, lo, hi), logOf);
    const double lb = kept (logs, 2 * slot + 1, std::clamp (b, lo, hi), logOf);
    // Where both ends are equal, lb - la is 0 and the argument stays at la, so this exponential is
    // reused even while u moves.
    return kept (exps, slot, la + (lb - la) * u, [] (double x) { return std::exp (x); });
}

bool ZPlaneDesigner::blend (const ZPlaneDesign& a, const ZPlaneDesign& b, double u, ZPlaneDesign& out) noexcept
{
    return interpolateDesigns (a, b, u, out, [this] (size_t slot, double x, double y, double lo, double hi, double v) {
        return geometricLerp (slot, x, y, lo, hi, v);
    });
}

float ZPlaneDesigner::trimGain (const ZPlaneDesign& design) noexcept
{
    const auto bits = bitsOf (design.outputTrimDb);
    // Compared as bits, so a NaN trim matches itself and is not recomputed each time.
    if (bits != trimDbBits)
    {
        trimDbBits = bits;
        trimGainValue = zPlaneTrimGain (design);
    }
    return trimGainValue;
}

bool isZPlaneFamily (int32_t family) noexcept
{
    return family == FilterFamily::lowPass || family == FilterFamily::highPass || family == FilterFamily::bandPass
        || family == FilterFamily::notch || family == FilterFamily::peakShelf;
}

bool designZPlaneFilter (const FilterModelDescriptor& m, ZPlaneDesign& design, double fs, float cutoffHz,
                         float resonance, float track, float transform) noexcept
{
    Terms terms;
    // If termsOf fails, design is left untouched; if designWithTerms fails, design has already
    // been overwritten.
    return termsOf (m, fs, resonance, track, transform, terms) && designWithTerms (m, terms, design, fs, cutoffHz);
}

float processMorphCascadeSample (const ZPlaneDesign& design, ZPlaneSectionStates& st, float x) noexcept
{
    double v = x;
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& s = design.sections[i];
        double& s1 = st[2 * i];
        double& s2 = st[2 * i + 1];
        // hp depends on bp and lp of the same sample; dividing by this solves that loop without a
        // delay. processCascadePair does the same operations in the same order, and a change to
        // one must be made in the other for mono and stereo to agree.
        const double den = 1.0 + s.g * (s.g + s.k);
        if (! std::isfinite (den) || den <= 1.0e-12)
        {
            // Only this section is silenced: the loop goes on, and the next section runs on 0 and
            // rings out from its own states.
            s1 = s2 = 0.0;
            v = 0.0;
            continue;
        }
        // With the default section and an input of 1 then 0: first hp, bp and lp are 1/3 each, y
        // is 1 and both states become 2/3; then hp is -2/3, bp 0, lp 2/3 and y is 0, so the
        // impulse passes without a tail.
        const double hp = (v - (s.g + s.k) * s1 - s2) / den;
        const double bp = s.g * hp + s1;
        const double newS1 = s.g * hp + bp;
        const double lp = s.g * bp + s2;
        const double newS2 = s.g * bp + lp;
        const double y = s.highPassMix * hp + s.bandPassMix * bp + s.lowPassMix * lp;
        // The states are stored only after this check, so a NaN or infinity cannot lodge in them
        // and spoil later samples.
        if (! std::isfinite (y) || ! std::isfinite (newS1) || ! std::isfinite (newS2))
        {
            s1 = s2 = 0.0;
            v = 0.0;
            continue;
        }
        s1 = newS1;
        s2 = newS2;
        v = y;
    }
    return (float) v;
}

namespace
{
using CascadeSection = ZModeMorph::CascadeSection;

std::array<CascadeSection, 2> cascadeOf (const ZPlaneDesign& design) noexcept
{
    std::array<CascadeSection, 2> c;
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& s = design.sections[i];
        const double gk = s.g + s.k;
        const double den = 1.0 + s.g * gk;
        c[i].g = { s.g, s.g };
        c[i].gk = { gk, gk };
        c[i].den = { den, den };
        // Must accept the same denominators as the test in processMorphCascadeSample, since it
        // decides there and here when a section is silenced.
        c[i].usable = std::isfinite (den) && ! (den <= 1.0e-12);
        c[i].highPassMix = { s.highPassMix, s.highPassMix };
        c[i].bandPassMix = { s.bandPassMix, s.bandPassMix };
        c[i].lowPassMix = { s.lowPassMix, s.lowPassMix };
    }
    return c;
}

// One channel on the left lanes of the pair states, through the single-channel cascade.
float processMorphCascadeLeft (const ZPlaneDesign& design, ZModeMorph::PairStates& states, float x) noexcept
{
    auto& st = states.values;
    // The pair layout puts left and right side by side, so the left channel's states sit at the
    // even places; the right lanes are left as they are.
    ZPlaneSectionStates own { st[0], st[2], st[4], st[6] };
    const float y = processMorphCascadeSample (design, own, x);
    st[0] = own[0];
    st[2] = own[1];
    st[4] = own[2];
    st[6] = own[3];
    return y;
}
} // namespace

void ZModeMorph::prepare (double rate) noexcept
{
    // A NaN rate fails the comparison too and takes the fallback.
    sampleRate = rate > 1.0 ? rate : 44100.0;
    states = {};
    hasPosition = false;
    hasOutput = false;
    // The reset values make the first sample form the key afresh, which starts that pair with
    // clear states and no crossfade.
    designKey = -1;
    keySlotAModel = keySlotBModel = -2;
    eligibleA = eligibleB = nullptr;
    memo = {};
    standing = ranStillOnMemo = false;
    output = {};
    crossfadePosition = 0.0f;
    smoothedPosition = 0.0f;
    // Smoothing with a time constant of 2.5 ms: at 48000 Hz that is 120 samples, a factor of about
    // 0.9917 and a step of about 0.0083 of the remaining distance per sample.
    positionFactor = (float) std::exp (-1.0 / (0.0025 * sampleRate));
    positionStep = 1.0f - positionFactor;
    // Linear, the full way in 10 ms: 1/480 per sample at 48000 Hz. The max keeps the step from
    // exceeding 1.
    crossfadeStep = (float) (1.0 / std::max (0.01 * sampleRate, 1.0));
}

ZModeStatus ZModeMorph::beginBlock (const ZModeBlock& b) noexcept
{
    const auto& catalogue = getModelCatalogue();
    const auto eligible = [&catalogue] (int model) {
        return model >= 0 && model < (int) catalogue.size() && isZPlaneFamily (catalogue[(size_t) model].family);
    };
    const bool modelsEligible = eligible (b.slot0Model) && eligible (b.slot1Model);

    // True exactly when the status below is active. Turning it off does not stop process from
    // computing the output; it only sends the crossfade's target to 0, so the filter keeps running
    // while it fades out.
    use = b.zModeEngine && b.filterCount == 2 && b.enabled && modelsEligible && b.parallel;
    standing = false;   // the crossfade's target may have changed

    // The checks run in order and the first that fails is the one reported, even where several do.
    if (! b.zModeEngine)
        return ZModeStatus::legacyEngine;
    if (! b.enabled)
        return ZModeStatus::switchedOff;
    if (b.filterCount != 2)
        return ZModeStatus::tooManyFilters;
    if (! b.parallel)
        return ZModeStatus::routingNotParallel;
    return modelsEligible ? ZModeStatus::active : ZModeStatus::modelsNotCompatible;
}

// Every case but the memo's: a model or key change, the first sample, a slot fading.
bool ZModeMorph::computeOutput (const FilterSlotBank& bank, int filterCount, float x, StereoSample driven,
                                const FilterControls& controls, float character) noexcept
{
    if (filterCount != 2)
        return false;
    const auto& slotA = bank[0];
    const auto& slotB = bank[1];
    // A false return leaves output at its last sample, and process fades from that back to the
    // parallel blend.
    if (slotA.crossfading || slotB.crossfading)
        return false;
    const auto* modelA = slotA.playing().model;
    const auto* modelB = slotB.playing().model;
    // eligibleA is null until a pair passed the check below.
    if (eligibleA == nullptr || modelA != eligibleA || modelB != eligibleB)
    {
        if (modelA == nullptr || modelB == nullptr || ! isZPlaneFamily (modelA->family) || ! isZPlaneFamily (modelB->family))
            return false;
        eligibleA = modelA;
        eligibleB = modelB;
    }

    const float target = std::max (x, 0.0f);
    // The key is a function of the two models: while they stand, so does the key's comparison.
    bool sameDesign = slotA.currentModel == keySlotAModel && slotB.currentModel == keySlotBModel;
    if (! sameDesign)
    {
        keySlotAModel = slotA.currentModel;
        keySlotBModel = slotB.currentModel;
        // Unsigned arithmetic lets a model of -1 wrap to 0 without signed overflow. The order of
        // the slots counts: A = 2, B = 5 gives 0x30003 ^ 0x606 = 0x30605, while the swapped pair
        // gives 0x60305.
        const auto key = (int32_t) (((uint32_t) keySlotBModel * 257u + 257u) ^ ((uint32_t) keySlotAModel * 65537u + 65537u));
        sameDesign = key == designKey;
        designKey = key;
    }
    if (! sameDesign)
    {
        // A new pair must not inherit the old one's states or glide from its position, so both
        // start fresh, and the result fades in again from the parallel blend.
        states = {};
        crossfadePosition = 0.0f;
        hasOutput = false;
        smoothedPosition = target;
        hasPosition = true;
    }
    else if (hasPosition)
        smoothedPosition += (target - smoothedPosition) * positionStep;
    else
    {
        smoothedPosition = target;
        hasPosition = true;
    }

    // The clamp is on the value handed on, not on smoothedPosition, which keeps its own course.
    return outputAtPosition (bank, *modelA, *modelB, driven, controls, character, std::clamp (smoothedPosition, 0.0f, 1.0f));
}

// The output at the clamped position u, the design made again where its inputs moved.
bool ZModeMorph::outputAtPosition (const FilterSlotBank& bank, const FilterModelDescriptor& modelA,
                                   const FilterModelDescriptor& modelB, StereoSample driven, const FilterControls& controls,
                                   float character, float u) noexcept
{
    // Must come before the cascade and the finish, because it also refreshes memo.cascade and
    // memo.trimGain, which they read.
    const auto* design = designFor (modelA, modelB, controls, u);
    if (design == nullptr)
        return false;

    float left, right;
    if (bank.getNumChannels() > 1)
    {
        const auto pair = processCascadePair (memo.cascade, states, driven.left, driven.right);
        left = pair.left;
        right = pair.right;
    }
    else
        left = right = processMorphCascadeLeft (*design, states, driven.left);

    output = finishOutput (left, right, design->characterScale, memo.trimGain, character);
    hasOutput = true;
    return true;
}

const ZPlaneDesign* ZModeMorph::designFor (const FilterModelDescriptor& modelA, const FilterModelDescriptor& modelB,
                                           const FilterControls& controls, float u) noexcept
{
    const std::array<uint32_t, 4> controlBits { bitsOf (controls.cutoffHz), bitsOf (controls.resonance),
                                                bitsOf (controls.track), bitsOf (controls.transform) };
    // Only prepare sets the rate, and it clears the memo.
    if (! memo.known || memo.modelA != &modelA || memo.modelB != &modelB || ! sameBits (memo.controlBits, controlBits))
    {
        memo.modelA = &modelA;
        memo.modelB = &modelB;
        memo.controlBits = controlBits;
        memo.known = true;
        // If the first design fails the second is not attempted, and memo.b may then belong to
        // earlier inputs; valid stays false, so it is not read.
        memo.valid = memo.designer.design (0, modelA, memo.a, sampleRate, controls.cutoffHz, controls.resonance,
                                           controls.track, controls.transform)
                     && memo.designer.design (1, modelB, memo.b, sampleRate, controls.cutoffHz, controls.resonance,
                                              controls.track, controls.transform);
        // The blend depends on both endpoints, so it is stale even if the position has not moved.
        memo.blendKnown = false;
    }
    // Cleared before the early return, so memoHolds cannot take the fast path on a design that
    // failed.
    memo.ready = false;
    if (! memo.valid)
        return nullptr;

    const auto positionBits = bitsOf (u);
    if (! memo.blendKnown || memo.positionBits != positionBits)
    {
        memo.blendKnown = true;
        memo.positionBits = positionBits;
        memo.blendValid = true;
        // At the ends the design is copied whole, which gives the model's own coefficients without
        // the rounding of a logarithm and an exponential.
        if (u <= 0.0f)
            memo.blend = memo.a;
        else if (u >= 1.0f)
            memo.blend = memo.b;
        else
            memo.blendValid = memo.designer.blend (memo.a, memo.b, u, memo.blend);
        if (memo.blendValid)
        {
            memo.trimGain = memo.designer.trimGain (memo.blend);
            memo.cascade = cascadeOf (memo.blend);
        }
    }
    // Stricter than the return value below: an unusable section still gives a design, handled by
    // the checked cascades, but the inline path skips that check and so must not run on it.
    memo.ready = memo.blendValid && memo.cascade[0].usable && memo.cascade[1].usable;
    return memo.blendValid ? &memo.blend : nullptr;
}
