/*
 * Turns main or sidechain input into control envelopes for a dynamics stage. SidechainFollower
 * makes one envelope and a raw per-sample level, while SidechainDetectorBank makes a full, a low
 * and a high envelope. Both pick their channels once per block, filter through
 * BandCoefficients::step, and smooth the rectified result with separate attack and release
 * coefficients. Filter and envelope states survive between blocks, so consecutive calls must carry
 * consecutive audio, and reset starts from silence. DetectorSettings::fromValues has to run first
 * for the bank, because it supplies the limited frequencies and the coefficients.
 */
#include "engine/dynamics/SidechainDetectors.h"

#include "engine/filters/MemoKeys.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace
{
// Response modes scale the attack and release times.
struct ResponseTimes
{
    float attack, release;
};

// Indexed by responseMode, which fromValues limits to 0 to 4, so the row count and that limit must
// change together. Row 1 turns 8 ms attack and 180 ms release into 3.6 ms and 129.6 ms.
constexpr ResponseTimes responseTimes[] = {
    { 1.0f,  1.0f  },
    { 0.45f, 0.72f },
    { 1.8f,  1.45f },
    { 0.72f, 0.48f },
    { 1.25f, 1.8f  },
};

// In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN and
// infinities give 0, since converting them to int is undefined.
int roundHalfEven (float value) noexcept
{
    return std::isfinite (value) ? (int) std::nearbyint (value) : 0;
}

int sourceTypeOf (float value) noexcept
{
    return std::clamp (roundHalfEven (value), 0, 5);
}

// One-pole high-pass (a) and low-pass (b) coefficients of a band; 0 means the filter is off.
struct BandCoefficients
{
    float highPass = 0.0f;
    float lowPass = 0.0f;
    bool highPassActive = false;
    bool lowPassActive = false;

    // Each corner becomes a time constant rc = 1 / (2 pi f), weighed against the sample period. At
    // 48 kHz a 100 Hz high-pass gives about 0.987 and a 300 Hz low-pass about 0.038.
    static BandCoefficients of (float lowHz, float highHz, float fs) noexcept
    {
        BandCoefficients c;
        const float dt = 1.0f / fs;
        // The limit sits just above 20 Hz, so a detector at its lowest setting of 20 Hz runs
        // without a high-pass.
        c.highPassActive = lowHz > 20.5f;
        if (c.highPassActive)
        {
            const float rc = (float) (1.0 / (juce::MathConstants<double>::twoPi * (double) lowHz));
            c.highPass = rc / (rc + dt);
        }
        // A corner this close to half the rate is dropped. At 44.1 kHz the limit is 21609 Hz, so a
        // 20 kHz corner still filters; at 32 kHz it is 15680 Hz and the same corner is off.
        c.lowPassActive = highHz < 0.49f * fs;
        if (c.lowPassActive)
        {
            const float rc = (float) (1.0 / (juce::MathConstants<double>::twoPi * (double) highHz));
            c.lowPass = dt / (rc + dt);
        }
        return c;
    }

    // One sample through the band with the filters on as the flags say (which must match the
    // active flags).
    template <bool HighPass, bool LowPass>
    float step (float x, float& highPassInput, float& highPassOutput, float& lowPassState) const noexcept
    {
        float y = x;
        if constexpr (HighPass)
        {
            // Uses the previous input and output, so highPassInput may only be overwritten after
            // this line.
            y = highPass * (x + highPassOutput - highPassInput);
            highPassOutput = y;
        }
        else
        {
            // With the filter off its output is held at zero while its input keeps being recorded.
            // When the filter comes on, the first output depends only on the change since the last
            // sample, not on an old state.
            highPassOutput = 0.0f;
        }
        highPassInput = x;

        // With the low-pass off the state simply copies the signal, so switching it on later
        // continues from the current sample.
        if constexpr (LowPass)
            lowPassState += lowPass * (y - lowPassState);
        else
            lowPassState = y;
        return lowPassState;
    }

    // Calls run with the active flags as compile-time constants, so a loop over the samples tests
    // them once.
    template <typename Run>
    void withShape (Run&& run) const
    {
        using On = std::true_type;
        using Off = std::false_type;
        if (highPassActive)
            lowPassActive ? run (On {}, On {}) : run (On {}, Off {});
        else
            lowPassActive ? run (Off {}, On {}) : run (Off {}, Off {});
    }
};
} // namespace

//==============================================================================
SidechainInputView::Channels SidechainInputView::channelsOf (int type) const noexcept
{
    // Types 3 to 5 without a sidechain keep their left, right or mean choice but read the main
    // bus: type 5 then reads main right.
    const bool useSide = type >= 3 && type <= 5 && sidechainPresent();
    Channels c;
    c.left = useSide ? sideLeft : mainLeft;
    // A missing right channel is replaced by the left, so right is null only when left is too, or
    // when the bus has no left. A mono mean is then 0.5 * (l + l) = l.
    c.right = useSide ? (sideRight != nullptr ? sideRight : sideLeft) : (mainRight != nullptr ? mainRight : mainLeft);
    switch (type)
    {
        case 1: case 4: c.take = Channels::Take::left; break;
        case 2: case 5: c.take = Channels::Take::right; break;
        case 3: default: c.take = Channels::Take::mean; break;
    }
    return c;
}

float SidechainInputView::source (int type, int i) const noexcept
{
    // The null test on left must come before at(), which dereferences without checking.
    const auto c = channelsOf (type);
    return c.left == nullptr ? 0.0f : c.at (i);
}

//==============================================================================
float detectorPassValue (DetectorPassRule rule, float v) noexcept
{
    // Halves are treated differently here than in roundHalfEven: a response mode of 2.5 becomes 3
    // under roundHalfAway, while fromValues alone would round 2.5 to 2.
    switch (rule)
    {
        case DetectorPassRule::flag:          return v > 0.5f ? 1.0f : 0.0f;
        case DetectorPassRule::truncate:      return std::trunc (v);
        case DetectorPassRule::roundHalfAway: return std::round (v);
        case DetectorPassRule::asIs:          break;
    }
    return v;
}

DetectorSettings DetectorSettings::fromValues (const std::array<float, numDetectorSettings>& v,
                                               double hostSampleRate) noexcept
{
    DetectorSettings s;
    s.enabled = v[DetectorSetting::enabled] > 0.5f;
    // Left unlimited because detectorSourceType only asks whether it is below 1.
    s.mode = roundHalfEven (v[DetectorSetting::mode]);
    s.sourceFull = sourceTypeOf (v[DetectorSetting::sourceFull]);
    s.sourceLow = sourceTypeOf (v[DetectorSetting::sourceLow]);
    s.sourceHigh = sourceTypeOf (v[DetectorSetting::sourceHigh]);
    s.attackMs = std::clamp (v[DetectorSetting::attackMs], 0.1f, 100.0f);
    s.releaseMs = std::clamp (v[DetectorSetting::releaseMs], 10.0f, 1000.0f);
    s.responseMode = std::clamp (roundHalfEven (v[DetectorSetting::responseMode]), 0, 4);
    s.detectorLowHz = std::clamp (v[DetectorSetting::lowHz], 20.0f, 19990.0f);
    // The low edge has to be limited first, since it forms the lower bound here. Its maximum of
    // 19990 keeps that bound at or below 20000, as std::clamp requires. A low edge of 500 with a
    // high edge of 300 gives 510.
    s.detectorHighHz = std::clamp (v[DetectorSetting::highHz], s.detectorLowHz + 10.0f, 20000.0f);

    const auto& scale = responseTimes[s.responseMode];
    // Scaling happens after the first clamp, so the upper limit is applied again: 100 ms in mode 2
    // would be 180 ms and stays at 100 ms.
    const float attack = std::min (s.attackMs * scale.attack, 100.0f);
    const float release = std::min (s.releaseMs * scale.release, 1000.0f);
    // The lower limits are restored here for times shortened by the scale: 0.1 ms in mode 1 would
    // be 0.045 ms and becomes 0.1 ms; a 10 ms release in mode 3 goes from 4.8 ms back to 10 ms.
    const float attackSeconds = std::max (attack < 0.1f ? 0.0001f : attack * 0.001f, 0.0001f);
    const float releaseSeconds = std::max (release < 10.0f ? 0.01f : release * 0.001f, 0.0001f);

    // The floor of 1 keeps the divisions by the rate finite when the host reports zero.
    s.sampleRate = (float) std::max (hostSampleRate, 1.0);
    // The share of the old envelope kept per sample. 8 ms at 48 kHz is 384 samples, so the
    // coefficient is exp(-1/384), about 0.9974, and after 8 ms about 37 % of the distance is left.
    s.attackCoeff = std::exp (-1.0f / (attackSeconds * s.sampleRate));
    s.releaseCoeff = std::exp (-1.0f / (releaseSeconds * s.sampleRate));
    return s;
}

// An enabled detector in split use (mode 1 or more) is represented by its low band's source; the
// high band's source is not considered. When disabled, the answer is the sidechain sum or the main
// sum.
int DetectorSettings::detectorSourceType (bool sidechainPresent, float sidechainSourceValue) const noexcept
{
    if (enabled)
        return mode < 1 ? sourceFull : sourceLow;
    return sidechainPresent && roundHalfEven (sidechainSourceValue) >= 1 ? 3 : 0;
}

//==============================================================================
void SidechainFollower::prepare (double sampleRate) noexcept
{
    // This rate times the follower's attack and release, while its filters use the host rate
    // handed to process.
    followerRate = sampleRate;
    reset();
}

void SidechainFollower::reset() noexcept
{
    followerEnvelope = 0.0f;
    followerLowPassState = followerHighPassInput = followerHighPassOutput = 0.0f;
}

SidechainFollower::Counts SidechainFollower::process (const SidechainInputView& view, int n,
                                                      const SidechainFollowerSettings& settings, double hostSampleRate,
                                                      float* followerOut, float* levelOut, int capacity) noexcept
{
    const bool useSide = roundHalfEven (settings.source) >= 1 && view.sidechainPresent();
    const float* left = useSide ? view.sideLeft : view.mainLeft;
    const float* right = useSide ? view.sideRight : view.mainRight;
    const int channels = useSide ? view.sideChannels : view.mainChannels;
    // Leaves every state untouched and reports both outputs as absent, so the envelope resumes
    // where it stopped.
    if (channels < 1 || left == nullptr)
        return {};
    const bool stereo = channels > 1 && right != nullptr;

    // Times below 1 ms count as 1 ms, so the default of 0 ms cannot divide by zero. At 48 kHz that
    // floor gives exp(-1/48), about 0.979.
    followerAttackCoeff = (float) std::exp (-1.0 / (std::max (settings.attackMs, 1.0f) * 0.001 * followerRate));
    followerReleaseCoeff = (float) std::exp (-1.0 / (std::max (settings.releaseMs, 1.0f) * 0.001 * followerRate));

    const float fs = (float) std::max (hostSampleRate, 1.0);
    const auto band = BandCoefficients::of (settings.highPassHz, settings.lowPassHz, fs);

    Counts counts;
    // The envelope is written for the whole block or not at all. Without a large enough buffer its
    // states stand still, though the level output below has its own test.
    if (followerOut != nullptr && capacity >= n)
    {
        // The states stay in locals over the block, the choices made once outside the loop.
        float highPassInput = followerHighPassInput, highPassOutput = followerHighPassOutput;
        float lowPassState = followerLowPassState, envelope = followerEnvelope;
        const float attack = followerAttackCoeff, release = followerReleaseCoeff;
        // The four arguments are std::true_type or std::false_type objects, so each combination
        // gets its own loop with the choices fixed at compile time.
        const auto follow = [&] (auto highPass, auto lowPass, auto stereoInput, auto peak) noexcept
        {
            for (int i = 0; i < n; ++i)
            {
                const float x = stereoInput ? 0.5f * (left[i] + right[i]) : left[i];
                const float z = band.step<decltype (highPass)::value, decltype (lowPass)::value> (x, highPassInput, highPassOutput,
                                                                                                  lowPassState);
                // RMS mode smooths the squared signal and takes the root only at the output. A
                // steady 0.5 settles at 0.25 in the envelope and reads 0.5.
                const float level = peak ? std::abs (z) : z * z;
                const float c = level > envelope ? attack : release;
                envelope = level + c * (envelope - level);
                // Only the output is limited; the stored envelope may exceed 1, so a loud passage
                // takes longer to fall back below full scale.
                const float out = std::clamp (envelope, 0.0f, 1.0f);
                followerOut[i] = peak ? out : std::sqrt (out);
            }
        };
        band.withShape ([&] (auto highPass, auto lowPass)
        {
            using On = std::true_type;
            using Off = std::false_type;
            if (stereo)
                settings.peak ? follow (highPass, lowPass, On {}, On {}) : follow (highPass, lowPass, On {}, Off {});
            else
                settings.peak ? follow (highPass, lowPass, Off {}, On {}) : follow (highPass, lowPass, Off {}, Off {});
        });
        // Without this write-back the next block would restart from the states of this block's
        // beginning.
        followerHighPassInput = highPassInput;
        followerHighPassOutput = highPassOutput;
        followerLowPassState = lowPassState;
        followerEnvelope = envelope;
        counts.follower = n;
    }

    if (levelOut != nullptr && capacity >= n)
    {
        // Taken from the unfiltered input without any state, so it is unaffected by the follower's
        // filters and times.
        for (int i = 0; i < n; ++i)
            levelOut[i] = std::min (1.0f, stereo ? std::max (std::abs (left[i]), std::abs (right[i])) : std::abs (left[i]));
        counts.level = n;
    }
    return counts;
}

//==============================================================================
void SidechainDetectorBank::reset() noexcept
{
    // Equal states in all three bands let process copy from the first block on wherever the
    // sources agree.
    detectorLowPassState = {};
    detectorHighPassInput = {};
    detectorHighPassOutput = {};
    detectorEnvelope = {};
}

SidechainDetectorBank::BandState SidechainDetectorBank::stateOf (size_t band) const noexcept
{
    using tavo::engine::memo::bitsOf;
    return { { bitsOf (detectorLowPassState[band]), bitsOf (detectorHighPassInput[band]),
               bitsOf (detectorHighPassOutput[band]), bitsOf (detectorEnvelope[band]) } };
}

// Copies all four states, because the output alone would leave the target band resuming from its
// old state in the next block. The source band must already have finished the block.
void SidechainDetectorBank::copyBand (size_t from, size_t to) noexcept
{
    detectorLowPassState[to] = detectorLowPassState[from];
    detectorHighPassInput[to] = detectorHighPassInput[from];
    detectorHighPassOutput[to] = detectorHighPassOutput[from];
    detectorEnvelope[to] = detectorEnvelope[from];
}

namespace
{
// Runs one band over a block, with read(i) supplying the input sample. From an envelope of 0, a
// level of 1 and an attack coefficient of 0.9 give 0.1, then 0.19. With n at 0 the states come
// back unchanged.
template <typename Read>
void runDetector (Read read, int n, const DetectorSettings& s, const BandCoefficients& coefficients,
                  float& highPassInputState, float& highPassOutputState, float& lowPassStateKept, float& envelope,
                  float* out) noexcept
{
    // The states stay in locals over the block; each coefficient's complement is formed once.
    float highPassInput = highPassInputState, highPassOutput = highPassOutputState;
    float lowPassState = lowPassStateKept, e = envelope;
    const float attack = s.attackCoeff, release = s.releaseCoeff;
    const float attackRest = 1.0f - attack, releaseRest = 1.0f - release;
    coefficients.withShape ([&] (auto highPass, auto lowPass) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const float z = coefficients.step<decltype (highPass)::value, decltype (lowPass)::value> (read (i), highPassInput,
                                                                                                       highPassOutput, lowPassState);
            const float level = std::abs (z);
            const bool rising = level > e;
            e = (rising ? attack : release) * e + (rising ? attackRest : releaseRest) * level;
            // The output stops at 1; the envelope keeps the true level.
            out[i] = std::clamp (e, 0.0f, 1.0f);
        }
    });
    highPassInputState = highPassInput;
    highPassOutputState = highPassOutput;
    lowPassStateKept = lowPassState;
    envelope = e;
}
} // namespace

SidechainDetectorBank::Signal SidechainDetectorBank::computeDetector (int band, const SidechainInputView& view, int n,
                                                                      const DetectorSettings& s, int sourceType,
                                                                      float* out, int capacity) noexcept
{
    // Returns before any state is touched; process then hands the band the full signal if there is
    // one.
    if (out == nullptr || capacity < n)
        return {};

    const auto k = (size_t) std::clamp (band, 0, 2);
    const auto coefficients = BandCoefficients::of (s.detectorLowHz, s.detectorHighHz, s.sampleRate);
    auto run = [&] (auto read)
    {
        runDetector (read, n, s, coefficients, detectorHighPassInput[k], detectorHighPassOutput[k],
                     detectorLowPassState[k], detectorEnvelope[k], out);
    };

    // The source is decided once for the block, not per sample.
    using Take = SidechainInputView::Channels::Take;
    const auto channels = view.channelsOf (sourceType);
    const float* l = channels.left;
    const float* r = channels.right;
    // A silent source still runs on zeros, so the envelope releases normally and the band counts
    // as present.
    if (l == nullptr)
        run ([] (int) { return 0.0f; });
    else if (channels.take == Take::left)
        run ([l] (int i) { return l[i]; });
    else if (channels.take == Take::right)
        run ([r] (int i) { return r[i]; });
    else
        run ([l, r] (int i) { return 0.5f * (l[i] + r[i]); });
    // The signal points into the caller's buffer and lasts only as long as its contents.
    return { out, n };
}

SidechainDetectorBank::Signals SidechainDetectorBank::process (const SidechainInputView& view, int n,
                                                               const DetectorSettings& s, float* fullOut,
                                                               float* lowOut, float* highOut, int capacity) noexcept
{
    // All three bands share the block's coefficients, so a band that listens to the same source as
    // an earlier one and starts from the same state bits produces the same samples: copy them.
    const std::array<int, 3> sources { s.sourceFull, s.sourceLow, s.sourceHigh };
    const std::array<float*, 3> outs { fullOut, lowOut, highOut };
    // Taken before any band runs, since running a band overwrites its state. Comparing later would
    // set one band's end against another's start.
    const std::array<BandState, 3> before { stateOf (0), stateOf (1), stateOf (2) };
    std::array<Signal, 3> results;
    for (size_t k = 0; k < 3; ++k)
    {
        for (size_t j = 0; j < k && results[k].data == nullptr; ++j)
        {
            // With sources 3, 0, 0 the low band is computed and the high band copies it, provided
            // both started alike. Bands whose histories differ are computed separately until their
            // states match bit for bit.
            if (results[j].data != nullptr && outs[k] != nullptr && capacity >= n && sources[j] == sources[k]
                && before[j] == before[k])
            {
                std::memcpy (outs[k], results[j].data, sizeof (float) * (size_t) n);
                copyBand (j, k);
                results[k] = { outs[k], n };
            }
        }
        if (results[k].data == nullptr)
            results[k] = computeDetector ((int) k, view, n, s, sources[k], outs[k], capacity);
    }

    Signals signals { results[0], results[1], results[2] };
    // Absent bands borrow the full band's pointer, not a copy, so low and full may share one
    // buffer. If the full band is absent too, they remain null.
    if (signals.full.data != nullptr)
    {
        if (signals.low.data == nullptr)
            signals.low = signals.full;
        if (signals.high.data == nullptr)
            signals.high = signals.full;
    }
    return signals;
}
