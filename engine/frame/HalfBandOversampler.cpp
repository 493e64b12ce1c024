/*
 * Raises audio to two or four times its rate and brings it back, using half-band filters built
 * from two allpass chains whose outputs are interleaved on the way up and averaged on the way
 * down. prepare() designs the chains and sizes every buffer, so it has to come before any audio.
 * processSamplesUp() runs the stages in order, each reading the buffer of the one before.
 * processSamplesDown() walks them backwards and reuses the earlier buffers as scratch, so it must
 * follow the up call and whatever was done to the returned block. Filter state carries over from
 * block to block, separately for each pair of channels and each direction.
 */
#include "engine/frame/HalfBandOversampler.h"

#include "engine/frame/OversamplerKernels.h"

#if JUCE_USE_SSE_INTRINSICS
 #include <emmintrin.h>
 #if defined (__GNUC__) && (defined (__x86_64__) || defined (__i386__))
  // Where the processor has AVX, the kernels run the same lane operations in the three-operand
  // encoding, which spares the register copies the two-operand one needs.
  #define TAVO_OVERSAMPLER_VEX 1
 #endif
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <type_traits>

namespace
{
using Polynomial = juce::dsp::Polynomial<float>;
using Coefficients = juce::dsp::IIR::Coefficients<float>;

// The product of one path's sections as numerator and denominator polynomials.
void multiplyPath (const juce::ReferenceCountedArray<Coefficients>& path, Polynomial& numerator, Polynomial& denominator)
{
    constexpr float one = 1.0f;
    for (const auto* section : path)
    {
        // JUCE stores a section without its leading denominator coefficient, having divided the
        // others by it: { b0, b1, a1 } for first order and { b0, b1, b2, a1, a2 } for second. The
        // polynomial product needs that coefficient again, hence the explicit one.
        const auto* c = section->getRawCoefficients();
        if (section->getFilterOrder() == 1)
        {
            numerator = numerator.getProductWith (Polynomial ({ c[0], c[1] }));
            denominator = denominator.getProductWith (Polynomial ({ one, c[2] }));
        }
        else
        {
            numerator = numerator.getProductWith (Polynomial ({ c[0], c[1], c[2] }));
            denominator = denominator.getProductWith (Polynomial ({ one, c[3], c[4] }));
        }
    }
}

// The group delay near DC of the half-band filter the two paths make together (their sum over
// two), as one transfer function in single precision.
float groupDelayNearDc (const juce::dsp::FilterDesign<float>::IIRPolyphaseAllpassStructure& structure)
{
    constexpr float one = 1.0f;
    Polynomial directNumerator ({ one }), directDenominator ({ one }), delayedNumerator ({ one }),
        delayedDenominator ({ one });
    multiplyPath (structure.directPath, directNumerator, directDenominator);
    multiplyPath (structure.delayedPath, delayedNumerator, delayedDenominator);

    // N1/D1 + N2/D2 over a common denominator. The division by two is left out because a positive
    // constant gain does not alter the phase.
    auto numerator = directNumerator.getProductWith (delayedDenominator)
                         .getSumWith (delayedNumerator.getProductWith (directDenominator));
    auto denominator = directDenominator.getProductWith (delayedDenominator);

    // Rebuilds JUCE's flat layout: the whole numerator, then the denominator from index 1, all
    // divided by denominator[0]. Each section adds the same number of terms to both polynomials,
    // so they have equal length, which that layout relies on.
    Coefficients combined;
    combined.coefficients.clear();
    const float inversion = one / denominator[0];
    for (int i = 0; i <= numerator.getOrder(); ++i)
        combined.coefficients.add (numerator[i] * inversion);
    for (int i = 1; i <= denominator.getOrder(); ++i)
        combined.coefficients.add (denominator[i] * inversion);

    // The probe is in cycles per sample, as the rate passed is 1. A pure delay of d samples has
    // the phase -2π·probe·d, so a delay of 3 gives about -0.001885 rad, and the division returns
    // 3. Too high a probe would pick up the filter's rising delay towards the band edge.
    constexpr double probe = 0.0001;
    return static_cast<float> (-combined.getPhaseForFrequency (probe, 1.0) / (probe * juce::MathConstants<double>::twoPi));
}

// Four float lanes and the few operations the kernels need; each lane rounds every operation on
// its own, as scalar code does.
namespace quad
{
#if JUCE_USE_SSE_INTRINSICS
using Quad = __m128;

// The aligned load needs a 16-byte boundary, which PairState guarantees for its rows; channel data
// goes through the pair functions below instead.
inline Quad load (const float* p) noexcept { return _mm_load_ps (p); }
inline void store (float* p, Quad q) noexcept { _mm_store_ps (p, q); }
inline Quad set (float a, float b, float c, float d) noexcept { return _mm_setr_ps (a, b, c, d); }
inline Quad add (Quad a, Quad b) noexcept { return _mm_add_ps (a, b); }
inline Quad sub (Quad a, Quad b) noexcept { return _mm_sub_ps (a, b); }
inline Quad mul (Quad a, Quad b) noexcept { return _mm_mul_ps (a, b); }

// Lanes 0-1 of a, lanes 2-3 of b.
inline Quad lowOfFirstHighOfSecond (Quad a, Quad b) noexcept
{
    // _mm_move_sd takes the low half from its second argument and the high half from its first,
    // which is why b comes before a here.
    return _mm_castpd_ps (_mm_move_sd (_mm_castps_pd (b), _mm_castps_pd (a)));
}

// A value within ±1e-8 (or not a number) becomes zero.
inline Quad snapToZero (Quad v) noexcept
{
    // Both comparisons are false for a NaN, so its mask is zero and it is cleared together with
    // the tiny values.
    const Quad keep = _mm_or_ps (_mm_cmplt_ps (v, _mm_set1_ps (-1.0e-8f)), _mm_cmpgt_ps (v, _mm_set1_ps (1.0e-8f)));
    return _mm_and_ps (v, keep);
}

// Two neighbouring floats into lanes 0-1, with lanes 2-3 zero. The copy through memcpy puts no
// alignment demand on p, which is only aligned for a float.
inline Quad loadPair (const float* p) noexcept
{
    double bits;
    std::memcpy (&bits, p, sizeof (bits));
    return _mm_castpd_ps (_mm_load_sd (&bits));
}

// Writes exactly two floats, so the last pair of a block does not run past the end of the channel.
inline void storePair (float* p, Quad lowPair) noexcept
{
    double bits;
    _mm_store_sd (&bits, _mm_castps_pd (lowPair));
    std::memcpy (p, &bits, sizeof (bits));
}

// { a0, b0, a1, b1 } from two pairs.
inline Quad interleavePairs (const float* a, const float* b) noexcept { return _mm_unpacklo_ps (loadPair (a), loadPair (b)); }

// Lanes { 0, 2 } to a[0..1] and lanes { 1, 3 } to b[0..1].
inline void storeDeinterleaved (float* a, float* b, Quad q) noexcept
{
    // For q = { 1, 2, 3, 4 } the shuffle gives { 1, 3, 2, 4 }: a receives 1, 3 and b receives 2,
    // 4.
    const Quad split = _mm_shuffle_ps (q, q, _MM_SHUFFLE (3, 1, 2, 0));
    storePair (a, split);
    storePair (b, _mm_movehl_ps (split, split));
}

// Lanes 2-3 moved down to 0-1 (and kept in 2-3).
inline Quad highToLow (Quad q) noexcept { return _mm_movehl_ps (q, q); }

// Lane 0 to a and lane 1 to b. Lanes 2-3 are ignored, so they may hold leftovers.
inline void storeFirstTwo (float* a, float* b, Quad q) noexcept
{
    _mm_store_ss (a, q);
    _mm_store_ss (b, _mm_shuffle_ps (q, q, _MM_SHUFFLE (1, 1, 1, 1)));
}
#else
// Without SSE a vector is four plain floats, and the functions below keep the same lane order, so
// the kernels need no second version.
struct Quad
{
    float lane[4];
};

inline Quad load (const float* p) noexcept { return { { p[0], p[1], p[2], p[3] } }; }
inline void store (float* p, Quad q) noexcept { std::copy (q.lane, q.lane + 4, p); }
inline Quad set (float a, float b, float c, float d) noexcept { return { { a, b, c, d } }; }

template <typename Op>
inline Quad perLane (Quad a, Quad b, Op op) noexcept
{
    return { { op (a.lane[0], b.lane[0]), op (a.lane[1], b.lane[1]), op (a.lane[2], b.lane[2]), op (a.lane[3], b.lane[3]) } };
}
inline Quad add (Quad a, Quad b) noexcept { return perLane (a, b, [] (float x, float y) { return x + y; }); }
inline Quad sub (Quad a, Quad b) noexcept { return perLane (a, b, [] (float x, float y) { return x - y; }); }
inline Quad mul (Quad a, Quad b) noexcept { return perLane (a, b, [] (float x, float y) { return x * y; }); }

inline Quad lowOfFirstHighOfSecond (Quad a, Quad b) noexcept { return { { a.lane[0], a.lane[1], b.lane[2], b.lane[3] } }; }

inline Quad snapToZero (Quad v) noexcept
{
    // The test is negated so that a NaN, which fails both comparisons, is zeroed as well.
    for (auto& x : v.lane)
        if (! (x < -1.0e-8f || x > 1.0e-8f))
            x = 0.0f;
    return v;
}

inline Quad interleavePairs (const float* a, const float* b) noexcept { return { { a[0], b[0], a[1], b[1] } }; }

inline void storeDeinterleaved (float* a, float* b, Quad q) noexcept
{
    a[0] = q.lane[0];
    a[1] = q.lane[2];
    b[0] = q.lane[1];
    b[1] = q.lane[3];
}

inline Quad highToLow (Quad q) noexcept { return { { q.lane[2], q.lane[3], q.lane[2], q.lane[3] } }; }

inline void storeFirstTwo (float* a, float* b, Quad q) noexcept
{
    *a = q.lane[0];
    *b = q.lane[1];
}
#endif
} // namespace quad

using quad::Quad;

// The section coefficients as lane vectors: step k runs direct section k on lanes 0-1 and delayed
// section k on lanes 2-3. When the direct path has one section more, the delayed lanes of that
// last step pass their input through unchanged.
struct LaneCoefficients
{
    Quad alpha[HalfBandOversampler::maximumCoefficients];
    int steps = 0;
    bool unevenLastStep = false;
};

// Pairs up the two halves of chain.alpha. With three direct and two delayed coefficients, step 0
// takes alpha[0] and alpha[3], step 1 takes alpha[1] and alpha[4], and step 2 takes alpha[2] with
// 0 for the delayed lanes.
LaneCoefficients laneCoefficients (const HalfBandOversampler::Chain& chain) noexcept
{
    LaneCoefficients lanes;
    lanes.steps = chain.numDirect;
    lanes.unevenLastStep = chain.numDirect > chain.numDelayed;
    for (int k = 0; k < chain.numDirect; ++k)
    {
        const float direct = chain.alpha[(size_t) k];
        const float delayed = k < chain.numDelayed ? chain.alpha[(size_t) (chain.numDirect + k)] : 0.0f;
        lanes.alpha[k] = quad::set (direct, direct, delayed, delayed);
    }
    return lanes;
}

// One sample's vector through the sections: output = a·x + v, v = x − a·output, per lane.
template <int Steps, bool Uneven>
forcedinline Quad runSections (Quad x, const Quad* alpha, Quad* v) noexcept
{
    // Each step is the allpass (a + z^-1) / (1 + a·z^-1) with one state value per lane. With a =
    // 0.5 and empty state, the input 1, 0 gives y = 0.5 and v = 0.75, then y = 0.75 and v =
    // -0.375. v[k] must be read for y before it is overwritten.
    for (int k = 0; k < Steps; ++k)
    {
        const Quad y = quad::add (quad::mul (alpha[k], x), v[k]);
        v[k] = quad::sub (x, quad::mul (alpha[k], y));
        // The zero coefficient alone would not be neutral: y would equal v, the previous input,
        // and delay the path by one sample. Taking lanes 2-3 from x cancels that.
        if (Uneven && k == Steps - 1)
            x = quad::lowOfFirstHighOfSecond (y, x);
        else
            x = y;
    }
    return x;
}

// Doubles the rate of two channels: each input sample enters both paths, and their outputs become
// two successive output samples. No gain is needed, since halving the sum of the paths and making
// up for the doubled sample count cancel out. outA and outB must hold 2 * numSamples values.
template <int Steps, bool Uneven>
forcedinline void upPair (const float* inA, const float* inB, float* outA, float* outB, int numSamples,
             const LaneCoefficients& lanes, float (*state)[4]) noexcept
{
    // The state is worked on in a local copy, which the compiler can keep in registers as it
    // cannot alias the output, and is written back once after the loop.
    Quad v[(size_t) Steps];
    for (size_t k = 0; k < (size_t) Steps; ++k)
        v[k] = quad::load (state[k]);

    for (int i = 0; i < numSamples; ++i)
    {
        const Quad y = runSections<Steps, Uneven> (quad::set (inA[i], inB[i], inA[i], inB[i]), lanes.alpha, v);
        // The direct path gives each channel's even sample, the delayed path its odd one.
        quad::storeDeinterleaved (outA + 2 * i, outB + 2 * i, y);
    }

    // Snapping once per block stops a decaying tail from circulating as ever smaller numbers, at
    // no cost per sample.
    for (size_t k = 0; k < (size_t) Steps; ++k)
        quad::store (state[k], quad::snapToZero (v[k]));
}

// Halves the rate of two channels: numSamples counts the output, so 2 * numSamples values are read
// from each input.
template <int Steps, bool Uneven>
forcedinline void downPair (const float* inA, const float* inB, float* outA, float* outB, int numSamples,
               const LaneCoefficients& lanes, float (*state)[4], float* delayState) noexcept
{
    Quad v[(size_t) Steps];
    for (size_t k = 0; k < (size_t) Steps; ++k)
        v[k] = quad::load (state[k]);
    Quad delay = quad::load (delayState);
    const Quad half = quad::set (0.5f, 0.5f, 0.5f, 0.5f);

    for (int i = 0; i < numSamples; ++i)
    {
        // { even A, even B, odd A, odd B }: the direct path takes the even samples, the delayed the odd.
        const Quad y = runSections<Steps, Uneven> (quad::interleavePairs (inA + 2 * i, inB + 2 * i), lanes.alpha, v);
        // The direct path's output for sample 2i is averaged with the delayed path's output for
        // sample 2i - 1, the odd sample just before it. This is the filter's plain one-sample
        // delay, and it is why the delay vector has to survive from block to block. A settled
        // input of 1 gives (1 + 1) · 0.5 = 1.
        quad::storeFirstTwo (outA + i, outB + i, quad::mul (quad::add (delay, y), half));
        delay = quad::highToLow (y);
    }

    for (size_t k = 0; k < (size_t) Steps; ++k)
        quad::store (state[k], quad::snapToZero (v[k]));
    // Stored without snapping because it never feeds back; the next sample replaces it.
    quad::store (delayState, delay);
}

using UpKernel = void (*) (const float*, const float*, float*, float*, int, const LaneCoefficients&, float (*)[4]) noexcept;
using DownKernel = void (*) (const float*, const float*, float*, float*, int, const LaneCoefficients&, float (*)[4],
                             float*) noexcept;

// The kernels for each number of steps, with every section's state in a register: the same body
// compiled once for the baseline instruction set and once for AVX (no FMA, so nothing is fused).
template <int Steps, bool Uneven>
void upKernel (const float* inA, const float* inB, float* outA, float* outB, int numSamples, const LaneCoefficients& lanes,
               float (*state)[4]) noexcept
{
    upPair<Steps, Uneven> (inA, inB, outA, outB, numSamples, lanes, state);
}

template <int Steps, bool Uneven>
void downKernel (const float* inA, const float* inB, float* outA, float* outB, int numSamples, const LaneCoefficients& lanes,
                 float (*state)[4], float* delayState) noexcept
{
    downPair<Steps, Uneven> (inA, inB, outA, outB, numSamples, lanes, state, delayState);
}

#if TAVO_OVERSAMPLER_VEX
// The shared body is force-inlined so that it is compiled under this wrapper's target. As a
// separate function it would keep the baseline encoding.
template <int Steps, bool Uneven>
__attribute__ ((target ("avx"))) void upKernelVex (const float* inA, const float* inB, float* outA, float* outB, int numSamples,
                                                   const LaneCoefficients& lanes, float (*state)[4]) noexcept
{
    upPair<Steps, Uneven> (inA, inB, outA, outB, numSamples, lanes, state);
}

template <int Steps, bool Uneven>
__attribute__ ((target ("avx"))) void downKernelVex (const float* inA, const float* inB, float* outA, float* outB, int numSamples,
                                                     const LaneCoefficients& lanes, float (*state)[4], float* delayState) noexcept
{
    downPair<Steps, Uneven> (inA, inB, outA, outB, numSamples, lanes, state, delayState);
}

bool processorHasAvx() noexcept
{
    // Needed before the query because this runs while globals are initialised, possibly ahead of
    // the runtime's own detection.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx");
}

// Read once at start-up, so choosing a kernel on the audio thread only loads a flag.
const bool avxPresent = processorHasAvx();
#endif

// Relaxed access is enough: the flag guards no other data, and both kernel sets use the same state
// layout, so a change between two calls is harmless to the filters.
std::atomic<bool> vexAllowed { true };

bool useVexKernels() noexcept
{
   #if TAVO_OVERSAMPLER_VEX
    return avxPresent && vexAllowed.load (std::memory_order_relaxed);
   #else
    return false;
   #endif
}

// Turns the two run-time choices into one template instance. Without the AVX variants, vex has no
// influence.
template <int Steps>
UpKernel upKernelFor (bool uneven, bool vex) noexcept
{
   #if TAVO_OVERSAMPLER_VEX
    if (vex)
        return uneven ? &upKernelVex<Steps, true> : &upKernelVex<Steps, false>;
   #else
    juce::ignoreUnused (vex);
   #endif
    return uneven ? &upKernel<Steps, true> : &upKernel<Steps, false>;
}

template <int Steps>
DownKernel downKernelFor (bool uneven, bool vex) noexcept
{
   #if TAVO_OVERSAMPLER_VEX
    if (vex)
        return uneven ? &downKernelVex<Steps, true> : &downKernelVex<Steps, false>;
   #else
    juce::ignoreUnused (vex);
   #endif
    return uneven ? &downKernel<Steps, true> : &downKernel<Steps, false>;
}

// Turns the run-time step count into a compile-time one: pick receives it as an integral_constant,
// whose value can serve as a template argument. Eight cases cover two balanced paths, since 8
// direct and 7 delayed sections reach maximumCoefficients. Any other count, including the zero of
// an undesigned chain, gives nullptr, which callers must check.
template <typename Kernel, typename Pick>
Kernel kernelFor (const LaneCoefficients& lanes, Pick pick) noexcept
{
    switch (lanes.steps)
    {
        case 1: return pick (std::integral_constant<int, 1>{}, lanes.unevenLastStep);
        case 2: return pick (std::integral_constant<int, 2>{}, lanes.unevenLastStep);
        case 3: return pick (std::integral_constant<int, 3>{}, lanes.unevenLastStep);
        case 4: return pick (std::integral_constant<int, 4>{}, lanes.unevenLastStep);
        case 5: return pick (std::integral_constant<int, 5>{}, lanes.unevenLastStep);
        case 6: return pick (std::integral_constant<int, 6>{}, lanes.unevenLastStep);
        case 7: return pick (std::integral_constant<int, 7>{}, lanes.unevenLastStep);
        case 8: return pick (std::integral_constant<int, 8>{}, lanes.unevenLastStep);
        default: return nullptr;
    }
}
} // namespace

// Takes effect from the next stage that is processed. Allowing the kernels does not force them:
// the processor must still have AVX.
void allowVexOversamplerKernelsForTesting (bool allowed) noexcept
{
    vexAllowed.store (allowed, std::memory_order_relaxed);
}

HalfBandOversampler::Chain HalfBandOversampler::design (float normalisedTransitionWidth, float stopbandDb)
{
    const auto structure =
        juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (normalisedTransitionWidth, stopbandDb);

    Chain chain;
    // The delayed path starts with a plain one-sample delay, which is the polyphase split itself.
    chain.numDirect = juce::jmin (structure.directPath.size(), maximumCoefficients);
    // The leading delay is not counted, hence size() - 1 here and i + 1 in the loop below.
    chain.numDelayed = juce::jmin (structure.delayedPath.size() - 1, maximumCoefficients - chain.numDirect);
    // One number describes a section: its first coefficient is the allpass coefficient. The design
    // has these sections delay by two samples at the doubled rate, which is one sample within each
    // path after the split, so the kernels keep a single state value.
    for (int i = 0; i < chain.numDirect; ++i)
        chain.alpha[(size_t) i] = structure.directPath.getObjectPointer (i)->coefficients[0];
    for (int i = 0; i < chain.numDelayed; ++i)
        chain.alpha[(size_t) (chain.numDirect + i)] = structure.delayedPath.getObjectPointer (i + 1)->coefficients[0];
    jassert (chain.numDirect == chain.numDelayed || chain.numDirect == chain.numDelayed + 1);

    // Measured on the whole structure, including the plain delay that alpha leaves out.
    chain.latency = groupDelayNearDc (structure);
    return chain;
}

// Allocates and designs everything, so the processing calls need no memory of their own. A channel
// count or block size below 1 is raised to 1, and the number of stages is held to 1 or 2.
void HalfBandOversampler::prepare (int channels, int numStages, int maximumBlockSize)
{
    numChannels = juce::jmax (1, channels);
    maximumSamples = juce::jmax (1, maximumBlockSize);
    // Rounded up so that an odd last channel gets a state of its own: 3 channels need 2 pairs.
    const int numPairs = (numChannels + 1) / 2;
    inputPointers.assign ((size_t) numChannels, nullptr);
    outputPointers.assign ((size_t) numChannels, nullptr);

    stages.clear();
    stages.resize ((size_t) juce::jlimit (1, 2, numStages));
    latency = 0.0f;
    int order = 1;
    int samples = maximumSamples;
    for (size_t s = 0; s < stages.size(); ++s)
    {
        auto& stage = stages[s];
        // The first stage, next to the host rate, takes the narrower transition band.
        const float widthScale = s == 0 ? 0.5f : 1.0f;
        // Later stages have more room between the audio and its images, so they also get 8 dB less
        // attenuation. Upwards this gives width 0.06 at -70 dB, then 0.12 at -62 dB; downwards
        // 0.075 at -60 dB, then 0.15 at -52 dB.
        const float steps = (float) s;
        stage.up = design (0.12f * widthScale, -70.0f + 8.0f * steps);
        stage.down = design (0.15f * widthScale, -60.0f + 8.0f * steps);
        stage.upState.assign ((size_t) numPairs, PairState {});
        stage.downState.assign ((size_t) numPairs, PairState {});
        // Each buffer holds its stage's output: a maximum of 512 gives 1024 samples, then 2048.
        samples *= 2;
        stage.buffer.setSize (numChannels, samples, false, false, true);

        // A stage's delay is counted at its doubled rate, so it is divided by 2 for the first
        // stage and by 4 for the second to give host samples. Stage delays of 8 and 4 add up to
        // 8/2 + 4/4 = 5.
        order *= 2;
        const float stageLatency = stage.up.latency + stage.down.latency;
        latency += stageLatency / (float) order;
    }
    reset();
}

// Silences the filters while keeping designs and buffer sizes, so it allocates nothing.
void HalfBandOversampler::reset() noexcept
{
    for (auto& stage : stages)
    {
        stage.buffer.clear();
        std::fill (stage.upState.begin(), stage.upState.end(), PairState {});
        std::fill (stage.downState.begin(), stage.downState.end(), PairState {});
    }
}

void HalfBandOversampler::upStage (Stage& stage, const float* const* in, int numIn) noexcept
{
    const auto lanes = laneCoefficients (stage.up);
    const bool vex = useVexKernels();
    const auto kernel = kernelFor<UpKernel> (lanes, [vex] (auto steps, bool uneven) { return upKernelFor<steps()> (uneven, vex); });
    // Without a kernel the stage's buffer keeps its former contents.
    if (kernel == nullptr)
        return;
    // Channels go in pairs, and a / 2 picks the pair's state. A lone last channel has a == b, so
    // both lanes compute and store the same values.
    for (int a = 0; a < numChannels; a += 2)
    {
        const int b = juce::jmin (a + 1, numChannels - 1);   // a lone channel runs in both lanes
        kernel (in[a], in[b], stage.buffer.getWritePointer (a), stage.buffer.getWritePointer (b), numIn, lanes,
                stage.upState[(size_t) (a / 2)].v);
    }
}

// numOut counts samples after halving; twice as many are read from the stage's buffer. out must
// not be that same buffer.
void HalfBandOversampler::downStage (Stage& stage, float* const* out, int numOut) noexcept
{
    const auto lanes = laneCoefficients (stage.down);
    const bool vex = useVexKernels();
    const auto kernel = kernelFor<DownKernel> (lanes, [vex] (auto steps, bool uneven) { return downKernelFor<steps()> (uneven, vex); });
    if (kernel == nullptr)
        return;
    for (int a = 0; a < numChannels; a += 2)
    {
        const int b = juce::jmin (a + 1, numChannels - 1);
        auto& state = stage.downState[(size_t) (a / 2)];
        kernel (stage.buffer.getReadPointer (a), stage.buffer.getReadPointer (b), out[a], out[b], numOut, lanes, state.v,
                state.delay);
    }
}

// An unprepared object or a different channel count gives an empty block. Input beyond
// maximumSamples is dropped, so the result can be shorter than the factor suggests. The input is
// only read.
juce::dsp::AudioBlock<float> HalfBandOversampler::processSamplesUp (const juce::dsp::AudioBlock<float>& input) noexcept
{
    jassert ((int) input.getNumChannels() == numChannels && (int) input.getNumSamples() <= maximumSamples);
    if (stages.empty() || (int) input.getNumChannels() != numChannels)
        return {};

    for (int ch = 0; ch < numChannels; ++ch)
        inputPointers[(size_t) ch] = input.getChannelPointer ((size_t) ch);

    int n = juce::jmin ((int) input.getNumSamples(), maximumSamples);
    upStage (stages.front(), inputPointers.data(), n);
    for (size_t s = 1; s < stages.size(); ++s)
    {
        // n is the current stage's input length. For 100 samples at 4×, the first stage turns 100
        // into 200, the second 200 into 400, and the return value doubles the last n once more.
        n *= 2;
        upStage (stages[s], stages[s - 1].buffer.getArrayOfReadPointers(), n);
    }
    return juce::dsp::AudioBlock<float> (stages.back().buffer).getSubBlock (0, (size_t) n * 2);
}

// Reads only the stage buffers, so output may be the block that was given to processSamplesUp().
// Samples beyond maximumSamples are left as they were.
void HalfBandOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
{
    jassert ((int) output.getNumChannels() == numChannels && (int) output.getNumSamples() <= maximumSamples);
    if (stages.empty() || (int) output.getNumChannels() != numChannels)
        return;

    const int n = juce::jmin ((int) output.getNumSamples(), maximumSamples);
    // n << s is the length stage s puts out: for n = 100, stage 1 turns 400 samples into 200 in
    // stage 0's buffer, whose up-sampled contents are no longer needed.
    for (size_t s = stages.size() - 1; s > 0; --s)
        downStage (stages[s], stages[s - 1].buffer.getArrayOfWritePointers(), n << s);

    for (int ch = 0; ch < numChannels; ++ch)
        outputPointers[(size_t) ch] = output.getChannelPointer ((size_t) ch);
    downStage (stages.front(), outputPointers.data(), n);
}
