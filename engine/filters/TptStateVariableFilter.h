#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <cstring>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

// A topology-preserving state-variable filter for up to two channels, with the arithmetic of
// juce::dsp::StateVariableTPTFilter<float> operation for operation (so it gives the same bits),
// but inline and with its states in place: the kernels run several of them on every sample.
class TptStateVariableFilter
{
public:
    using Type = juce::dsp::StateVariableTPTFilterType;

    TptStateVariableFilter() noexcept { update(); }

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept
    {
        sampleRate = spec.sampleRate;
        reset();
        update();
    }

    void reset() noexcept { z = {}; }

    void setType (Type newType) noexcept { type = newType; }

    void setCutoffFrequency (float hz) noexcept
    {
        cutoffFrequency = hz;
        update();
    }

    void setResonance (float newResonance) noexcept
    {
        resonance = newResonance;
        update();
    }

    // What setCutoffFrequency and then setResonance give, each only where its value moved, with
    // one coefficient update, and the prewarp (a tangent) only for a new cutoff.
    void tune (float hz, float newResonance) noexcept
    {
        const bool cutoffMoved = ! juce::exactlyEqual (hz, cutoffFrequency);
        const bool resonanceMoved = ! juce::exactlyEqual (newResonance, resonance);
        if (! (cutoffMoved || resonanceMoved))
            return;
        if (resonanceMoved)
            resonance = newResonance;
        if (cutoffMoved)
        {
            cutoffFrequency = hz;
            k.g = prewarp();
        }
        updateDamping();
    }

    // tune for the other channel's filter of a stage, given the filter just tuned with the same
    // values: where both end on the same cutoff, resonance and rate, its coefficients are copied.
    void tuneLike (const TptStateVariableFilter& tuned, float hz, float newResonance) noexcept
    {
        const bool cutoffMoved = ! juce::exactlyEqual (hz, cutoffFrequency);
        const bool resonanceMoved = ! juce::exactlyEqual (newResonance, resonance);
        if (! (cutoffMoved || resonanceMoved))
            return;
        const float endCutoff = cutoffMoved ? hz : cutoffFrequency;
        const float endResonance = resonanceMoved ? newResonance : resonance;
        if (sameBits (endCutoff, tuned.cutoffFrequency) && sameBits (endResonance, tuned.resonance)
            && juce::exactlyEqual (sampleRate, tuned.sampleRate))
        {
            cutoffFrequency = endCutoff;
            resonance = endResonance;
            k = tuned.k;
            return;
        }
        tune (hz, newResonance);
    }

    Type getType() const noexcept { return type; }
    float getCutoffFrequency() const noexcept { return cutoffFrequency; }
    float getResonance() const noexcept { return resonance; }

    // The coefficients of one step, for kernels that keep their own states (see processSample).
    float prewarpedGain() const noexcept { return k.g; }
    float normaliser() const noexcept { return k.h; }
    float damping() const noexcept { return k.r2; }
    float prewarpedGainPlusDamping() const noexcept { return k.gPlusR2; }

    // Channel 0 or 1.
    float processSample (int channel, float x) noexcept
    {
        return processSampleWithStates (x, z[(size_t) channel].z1, z[(size_t) channel].z2);
    }

    // processSample with the channel's states kept by the caller, for kernels that hold several
    // filters' states side by side in lanes.
    float processSampleWithStates (float x, float& z1, float& z2) const noexcept
    {
        const float g = k.g;

        const float high = k.h * (x - z1 * k.gPlusR2 - z2);
        const float band = high * g + z1;
        z1 = high * g + band;
        const float low = band * g + z2;
        z2 = band * g + low;

        switch (type)
        {
            case Type::bandpass: return band;
            case Type::highpass: return high;
            case Type::lowpass:
            default:             return low;
        }
    }

   #if defined (__SSE2__)
    // The low-, band- and high-pass outputs of one four-lane step.
    struct FourLaneOutputs
    {
        __m128 low, band, high;
    };

    // processSample (0, x) of four filters side by side, one lane each: every lane does the
    // scalar step's operations in their order, so the bits are the same. A filter may take two
    // lanes given the same input; both then write the same states.
    static __m128 processChannelZeroOfFour (TptStateVariableFilter& f0, TptStateVariableFilter& f1,
                                            TptStateVariableFilter& f2, TptStateVariableFilter& f3, __m128 x) noexcept
    {
        __m128 g = loadCoefficients (f0), h = loadCoefficients (f1), r2 = loadCoefficients (f2),
               gPlusR2 = loadCoefficients (f3);
        _MM_TRANSPOSE4_PS (g, h, r2, gPlusR2);
        const auto y = stepChannelZeroOfFour (f0, f1, f2, f3, g, h, gPlusR2, x);

        const __m128i types = _mm_setr_epi32 ((int) f0.type, (int) f1.type, (int) f2.type, (int) f3.type);
        const __m128 isBand = _mm_castsi128_ps (_mm_cmpeq_epi32 (types, _mm_set1_epi32 ((int) Type::bandpass)));
        const __m128 isHigh = _mm_castsi128_ps (_mm_cmpeq_epi32 (types, _mm_set1_epi32 ((int) Type::highpass)));
        return selectOutputs (y, isBand, isHigh);
    }

    // Each lane's output by its filter's type, given as masks (all bits set where the lane's
    // filter is a band-pass, or a high-pass): the low-pass output where neither is set.
    static __m128 selectOutputs (const FourLaneOutputs& y, __m128 isBand, __m128 isHigh) noexcept
    {
        const __m128 lowOrBand = _mm_or_ps (_mm_and_ps (isBand, y.band), _mm_andnot_ps (isBand, y.low));
        return _mm_or_ps (_mm_and_ps (isHigh, y.high), _mm_andnot_ps (isHigh, lowOrBand));
    }

    // The coefficients a four-lane step reads, of four filters in lanes: twelve floats, the
    // prewarped gains, the normalisers, then the gains plus the damping. A kernel keeps them while
    // the filters' tunings hold and steps with them (stepChannelZeroOfFour) without regathering.
    static void storeLaneCoefficients (const TptStateVariableFilter& f0, const TptStateVariableFilter& f1,
                                       const TptStateVariableFilter& f2, const TptStateVariableFilter& f3,
                                       float* lanes) noexcept
    {
        const TptStateVariableFilter* const f[] { &f0, &f1, &f2, &f3 };
        for (size_t i = 0; i < 4; ++i)
        {
            lanes[i] = f[i]->k.g;
            lanes[4 + i] = f[i]->k.h;
            lanes[8 + i] = f[i]->k.gPlusR2;
        }
    }

    // Lanes storeLaneCoefficients wrote, brought to what tune (same cutoff, resonance q) would
    // store there: the damping is the same for every lane, so it is worked out once; each lane's
    // normaliser and gain plus damping take the scalar update's operations in its order.
    static void retuneLaneResonance (float* lanes, float q) noexcept
    {
        __m128 h, gPlusR2;
        dampedLanes (_mm_load_ps (lanes), _mm_set1_ps (static_cast<float> (1.0 / q)), h, gPlusR2);
        _mm_store_ps (lanes + 4, h);
        _mm_store_ps (lanes + 8, gPlusR2);
    }

    // The coefficients of a left and a right filter as { left, right } pairs of gains,
    // normalisers, dampings and gains plus damping: eight floats.
    static void storePairCoefficients (const TptStateVariableFilter& left, const TptStateVariableFilter& right,
                                       float* pairs) noexcept
    {
        const __m128 l = loadCoefficients (left), r = loadCoefficients (right);
        _mm_storeu_ps (pairs, _mm_unpacklo_ps (l, r));
        _mm_storeu_ps (pairs + 4, _mm_unpackhi_ps (l, r));
    }

    // The dampings the coefficient update makes of two resonances, in lanes 0 and 1 (the others clear).
    static __m128 dampingsOf (float q0, float q1) noexcept
    {
        return _mm_cvtpd_ps (_mm_div_pd (_mm_set1_pd (1.0), _mm_cvtps_pd (_mm_setr_ps (q0, q1, 0.0f, 0.0f))));
    }

    // The normalisers and gains plus damping the coefficient update gives filters whose prewarped
    // gains are in g at the dampings in r2, lane by lane: its operations in its order.
    static void dampedLanes (__m128 g, __m128 r2, __m128& h, __m128& gPlusR2) noexcept
    {
        const __m128 dampingG = _mm_mul_ps (r2, g);
        const __m128 gg = _mm_mul_ps (g, g);
        const __m128d one = _mm_set1_pd (1.0);
        const __m128d low = _mm_div_pd (one, _mm_add_pd (_mm_add_pd (one, _mm_cvtps_pd (dampingG)), _mm_cvtps_pd (gg)));
        const __m128d high = _mm_div_pd (one, _mm_add_pd (_mm_add_pd (one, _mm_cvtps_pd (_mm_movehl_ps (dampingG, dampingG))),
                                                          _mm_cvtps_pd (_mm_movehl_ps (gg, gg))));
        h = _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high));
        gPlusR2 = _mm_add_ps (g, r2);
    }

    // One step of the filter's recursion on each lane, in the scalar step's order of operations.
    static forcedinline FourLaneOutputs stepLanes (__m128 g, __m128 h, __m128 gPlusR2, __m128 x, __m128 z1, __m128 z2,
                                                   __m128& nextZ1, __m128& nextZ2) noexcept
    {
        const __m128 high = _mm_mul_ps (h, _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (z1, gPlusR2)), z2));
        const __m128 highG = _mm_mul_ps (high, g);
        const __m128 band = _mm_add_ps (highG, z1);
        nextZ1 = _mm_add_ps (highG, band);
        const __m128 bandG = _mm_mul_ps (band, g);
        const __m128 low = _mm_add_ps (bandG, z2);
        nextZ2 = _mm_add_ps (bandG, low);
        return { low, band, high };
    }

    // The step of processChannelZeroOfFour with the coefficients in lanes (g, h, g + r2 of each
    // filter, as storeLaneCoefficients lays them out), giving all three outputs: the states move
    // as they do there.
    static FourLaneOutputs stepChannelZeroOfFour (TptStateVariableFilter& f0, TptStateVariableFilter& f1,
                                                  TptStateVariableFilter& f2, TptStateVariableFilter& f3, __m128 g,
                                                  __m128 h, __m128 gPlusR2, __m128 x) noexcept
    {
        // Each filter's states as { z1, z2 } of channel 0, then of channel 1.
        const __m128 first = _mm_movelh_ps (loadStates (f0), loadStates (f1));
        const __m128 second = _mm_movelh_ps (loadStates (f2), loadStates (f3));
        const __m128 z1 = _mm_shuffle_ps (first, second, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 z2 = _mm_shuffle_ps (first, second, _MM_SHUFFLE (3, 1, 3, 1));

        __m128 nextZ1, nextZ2;
        const auto y = stepLanes (g, h, gPlusR2, x, z1, z2, nextZ1, nextZ2);

        const __m128 low01 = _mm_unpacklo_ps (nextZ1, nextZ2);
        const __m128 high23 = _mm_unpackhi_ps (nextZ1, nextZ2);
        _mm_storel_pi (reinterpret_cast<__m64*> (f0.z.data()), low01);
        _mm_storeh_pi (reinterpret_cast<__m64*> (f1.z.data()), low01);
        _mm_storel_pi (reinterpret_cast<__m64*> (f2.z.data()), high23);
        _mm_storeh_pi (reinterpret_cast<__m64*> (f3.z.data()), high23);
        return y;
    }

    // processSample (0, x) of two filters (a stage's left and right one) in lanes 0 and 1, their
    // coefficients in the same lanes of g, h and gPlusR2: each lane does the scalar step's
    // operations in their order. Lanes 2 and 3 step no filter; what they hold is of no use.
    static FourLaneOutputs stepChannelZeroOfTwo (TptStateVariableFilter& left, TptStateVariableFilter& right, __m128 g,
                                                 __m128 h, __m128 gPlusR2, __m128 x) noexcept
    {
        // { z1 left, z1 right, z2 left, z2 right } of channel 0.
        const __m128 states = _mm_unpacklo_ps (loadStatePair (left), loadStatePair (right));
        const __m128 z1 = states;
        const __m128 z2 = _mm_movehl_ps (states, states);

        __m128 nextZ1, nextZ2;
        const auto y = stepLanes (g, h, gPlusR2, x, z1, z2, nextZ1, nextZ2);

        const __m128 next = _mm_unpacklo_ps (nextZ1, nextZ2);
        _mm_storel_pi (reinterpret_cast<__m64*> (left.z.data()), next);
        _mm_storeh_pi (reinterpret_cast<__m64*> (right.z.data()), next);
        return y;
    }

    // One step of four filters whose coefficients are in lanes (as storeLaneCoefficients lays them
    // out) and whose states the caller keeps in lanes too (four z1, four z2; 16-byte aligned), so
    // nothing is gathered or scattered: each lane is processSampleWithStates on that lane's states.
    static forcedinline FourLaneOutputs stepLaneStates (const float* lanes, float* z1, float* z2, __m128 x) noexcept
    {
        __m128 nextZ1, nextZ2;
        const auto y = stepLanes (_mm_load_ps (lanes), _mm_load_ps (lanes + 4), _mm_load_ps (lanes + 8), x,
                                  _mm_load_ps (z1), _mm_load_ps (z2), nextZ1, nextZ2);
        _mm_store_ps (z1, nextZ1);
        _mm_store_ps (z2, nextZ2);
        return y;
    }
   #endif

private:
    static bool sameBits (float a, float b) noexcept { return std::memcmp (&a, &b, sizeof a) == 0; }

   #if defined (__SSE2__)
    static __m128 loadCoefficients (const TptStateVariableFilter& f) noexcept
    {
        return _mm_loadu_ps (reinterpret_cast<const float*> (&f.k));
    }

    static __m128 loadStates (const TptStateVariableFilter& f) noexcept
    {
        return _mm_loadu_ps (reinterpret_cast<const float*> (f.z.data()));
    }

    // { z1, z2 } of channel 0 in the low lanes, the high ones clear.
    static __m128 loadStatePair (const TptStateVariableFilter& f) noexcept
    {
        return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (f.z.data())));
    }
   #endif

    float prewarp() const noexcept
    {
        return static_cast<float> (std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate));
    }

    void update() noexcept
    {
        k.g = prewarp();
        updateDamping();
    }

    // Everything but the prewarped gain, which depends on the cutoff alone.
    void updateDamping() noexcept
    {
        k.r2 = static_cast<float> (1.0 / resonance);
        k.h = static_cast<float> (1.0 / (1.0 + k.r2 * k.g + k.g * k.g));
        k.gPlusR2 = k.g + k.r2;
    }

    // Four floats and two pairs in a row, so that the four-filter step loads each with one move.
    struct Coefficients
    {
        float g = 0.0f, h = 0.0f, r2 = 0.0f;   // prewarped gain, normaliser, damping
        float gPlusR2 = 0.0f;                  // their float sum, which every step uses
    };
    struct ChannelState
    {
        float z1 = 0.0f, z2 = 0.0f;
    };

    Coefficients k;
    std::array<ChannelState, 2> z {};
    double sampleRate = 44100.0;
    Type type = Type::lowpass;
    float cutoffFrequency = 1000.0f;
    float resonance = static_cast<float> (1.0 / std::sqrt (2.0));
};
