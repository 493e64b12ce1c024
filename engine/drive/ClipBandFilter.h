#pragma once

#include "engine/filters/TptStateVariableFilter.h"

#include <array>
#include <cstdint>

struct ClipBandSettings
{
    bool enable = false;
    bool solo = false;
    float lowHz = 20.0f;
    float highHz = 20000.0f;
    float amountDb = 0.0f;
};

// The three clip bands: each band is isolated by a high-pass at its low edge and a low-pass at
// its high edge, driven into the clip curve by its amount and put back in place of the
// unprocessed band. A soloed band is heard alone.
class BandSplitFilter
{
public:
    static constexpr int numBands = 3;
    using Settings = std::array<ClipBandSettings, numBands>;

    BandSplitFilter();

    void prepare (double sampleRate, int maximumBlockSize, int numChannels);

    // Stores the settings clamped to the audio range; re-tunes only the filters whose frequency
    // moved.
    void setParameters (const Settings&) noexcept;

    // One sample of one channel (0 or 1) through the three bands in turn.
    float processSample (int channel, int32_t curveType, float x) noexcept;

    // One sample of both channels: the same values as processSample on channel 0, then on
    // channel 1. While no band shapes its signal, each band passes its input on unchanged (up to
    // the sign of a zero), so the three bands of both channels step side by side.
    void processStereo (int32_t curveType, float& left, float& right) noexcept;

    // A run of samples of both channels in place, each as processStereo() takes it. While no band
    // shapes its signal the filter states stay in locals for the whole run.
    void processStereoRun (int32_t curveType, float* left, float* right, int numSamples) noexcept;

    bool hasSolo() const noexcept { return anySolo; }
    const Settings& settings() const noexcept { return stored; }

private:
    using Svf = TptStateVariableFilter;

    // The six filters of a kind (each band's high-pass, or each band's low-pass) side by side:
    // lane 4 * channel + band; lanes 3 and 7 stay zero.
    static constexpr size_t lanes = 8;
    using Lanes = std::array<float, lanes>;
    static constexpr size_t lane (size_t channel, size_t band) noexcept { return 4 * channel + band; }

    struct Kind
    {
        alignas (32) Lanes g {}, h {}, gPlusDamping {};   // coefficients
        alignas (32) Lanes z1 {}, z2 {};                  // states
    };

    // The states of both kinds, held apart from the members while a run steps them.
    struct PassingStates
    {
        alignas (32) Lanes hz1, hz2, lz1, lz2;
    };

    // The filters of a passing step (no band shapes its signal) on the given states: each band's
    // high-pass then low-pass, on both channels side by side; band receives the bands.
    void filterPassing (PassingStates&, float left, float right, Lanes& band) const noexcept;

    // One passing step of a finite pair on the given states, which it moves on only when every
    // band comes out finite and so does the pair; otherwise it leaves them and returns false, and
    // the caller runs the sample the long way.
    bool stepPassing (PassingStates&, float& left, float& right) const noexcept;
   #if JUCE_USE_SSE_INTRINSICS
    // The same for a run with no band soloed, in vector registers (where the compiler never fuses
    // a multiply and an add, so each lane rounds as the scalar step does); returns how many
    // samples it took before one that needs the long way.
    int passRunInVectors (float* left, float* right, int numSamples) noexcept;
   #endif

    // Whether every band of both channels came out finite, and what each channel then passes on:
    // the sum of the soloed bands while one is soloed, else its input plus each band's
    // (value - value), added as the sample-by-sample path adds it (a -0 input comes out +0).
    static bool allBandsFinite (const Lanes& band) noexcept;
    void mixBands (const Lanes& band, float left, float right, float (&y)[2]) const noexcept;

    float shapeBand (size_t band, int32_t curveType, float x) const noexcept;
    float finish (float y) noexcept;
    void resetStates() noexcept;

    double sampleRate = 44100.0;
    Settings stored {};
    std::array<float, numBands> lastLowHz {}, lastHighHz {};
    std::array<float, numBands> bandGain {};   // each band's level restore, 10^(-amount/20)
    bool anySolo = false, anyShaping = false;
    bool wideVectors = false;   // the processor steps eight lanes at once
    std::array<Svf, numBands> highPass, lowPass;   // their tuning; the states are in the kinds
    Kind highPasses, lowPasses;
};
