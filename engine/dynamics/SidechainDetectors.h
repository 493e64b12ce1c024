#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The main and sidechain channels a detector may listen to, for one block at the host rate.
// Main: the conditioned input when it exists, else the raw input. A mono bus repeats its left
// channel on the right; a missing bus has null pointers.
struct SidechainInputView
{
    const float* mainLeft = nullptr;
    const float* mainRight = nullptr;
    int mainChannels = 0;
    const float* sideLeft = nullptr;
    const float* sideRight = nullptr;
    int sideChannels = 0;

    bool sidechainPresent() const noexcept { return sideChannels > 0 && sideLeft != nullptr; }

    // Source types: 0 main sum, 1 main left, 2 main right, 3 sidechain sum, 4 sidechain left,
    // 5 sidechain right; without a sidechain, 3 to 5 read the main channels; anything else is 0.
    float source (int type, int i) const noexcept;

    // The channels one source type reads for a whole block, decided once rather than per sample.
    struct Channels
    {
        const float* left = nullptr;    // null: the source is silent
        const float* right = nullptr;
        enum class Take { left, right, mean } take = Take::mean;

        float at (int i) const noexcept
        {
            switch (take)
            {
                case Take::left:  return left[i];
                case Take::right: return right[i];
                case Take::mean:  break;
            }
            return 0.5f * (left[i] + right[i]);
        }
    };
    Channels channelsOf (int type) const noexcept;
};

// How a detector setting's plain value is prepared before the matrix may replace it.
enum class DetectorPassRule
{
    flag,             // 1 when above 0.5, else 0
    truncate,         // truncated toward zero
    asIs,
    roundHalfAway,    // rounded to nearest, halves away from zero
};

struct DetectorSettingRow
{
    const char* identifier;
    int destination;   // modulation destination index
    float defaultValue;
    DetectorPassRule rule;
};

// In the order processBlock reads them.
namespace DetectorSetting
{
enum Index
{
    enabled, mode, sourceFull, sourceLow, sourceHigh, attackMs, releaseMs, responseMode, lowHz, highHz
};
}
inline constexpr int numDetectorSettings = 10;

inline constexpr DetectorSettingRow detectorSettingRows[numDetectorSettings] = {
    { "sidechainCompEnable",         98,  0.0f,   DetectorPassRule::flag },
    { "sidechainCompMode",           99,  0.0f,   DetectorPassRule::truncate },
    { "sidechainCompSourceFull",     101, 3.0f,   DetectorPassRule::truncate },
    { "sidechainCompSourceLow",      102, 3.0f,   DetectorPassRule::truncate },
    { "sidechainCompSourceHigh",     103, 3.0f,   DetectorPassRule::truncate },
    { "sidechainCompAttackMs",       104, 8.0f,   DetectorPassRule::asIs },
    { "sidechainCompReleaseMs",      105, 180.0f, DetectorPassRule::asIs },
    { "sidechainCompResponseMode",   100, 0.0f,   DetectorPassRule::roundHalfAway },
    { "sidechainCompDetectorLowHz",  106, 20.0f,  DetectorPassRule::asIs },
    { "sidechainCompDetectorHighHz", 107, 300.0f, DetectorPassRule::asIs },
};

float detectorPassValue (DetectorPassRule, float plainValue) noexcept;

// The detector settings of one block.
struct DetectorSettings
{
    bool enabled = false;
    int mode = 0;
    int sourceFull = 3, sourceLow = 3, sourceHigh = 3;
    float attackMs = 8.0f, releaseMs = 180.0f;
    int responseMode = 0;
    float detectorLowHz = 20.0f, detectorHighHz = 300.0f;
    float attackCoeff = 0.0f, releaseCoeff = 0.0f;
    float sampleRate = 44100.0f;

    // From the ten values after the matrix (in DetectorSetting order) and the host rate.
    static DetectorSettings fromValues (const std::array<float, numDetectorSettings>&, double hostSampleRate) noexcept;

    // The source type of the signal the target-band analysis shows for the compressor.
    int detectorSourceType (bool sidechainPresent, float sidechainSourceValue) const noexcept;
};

// The sidechain follower's controls (plain values, not modulated here).
struct SidechainFollowerSettings
{
    float attackMs = 0.0f;       // a missing time counts as 0 ms
    float releaseMs = 0.0f;
    bool peak = false;           // else RMS
    float highPassHz = 0.0f;     // off at 20.5 Hz or below
    float lowPassHz = 20000.0f;
    float source = 0.0f;         // 1 or more (rounded) listens to the sidechain
};

// Modulation source 7 and the level signal: an envelope follower of the main or sidechain input
// behind a one-pole high-pass and low-pass, and the sample-by-sample peak of that input.
class SidechainFollower
{
public:
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    struct Counts
    {
        int follower = 0;   // 0: absent this block
        int level = 0;
    };

    // capacity: samples each output buffer holds. hostSampleRate: the processor's current rate.
    Counts process (const SidechainInputView&, int numSamples, const SidechainFollowerSettings&, double hostSampleRate,
                    float* followerOut, float* levelOut, int capacity) noexcept;

    double followerRate = 44100.0;
    float followerEnvelope = 0.0f;
    float followerAttackCoeff = 0.0f, followerReleaseCoeff = 0.0f;
    float followerLowPassState = 0.0f, followerHighPassInput = 0.0f, followerHighPassOutput = 0.0f;
};

// The sidechain compressor's three detector envelopes (full, low and high band): each a one-pole
// band-pass of its source type followed by a peak envelope with the block's attack and release.
class SidechainDetectorBank
{
public:
    void reset() noexcept;

    struct Signal
    {
        const float* data = nullptr;   // null: absent this block
        int count = 0;
    };
    struct Signals
    {
        Signal full, low, high;
    };

    // Each output buffer holds `capacity` samples. A band whose call could not run is handed the
    // full band's signal.
    Signals process (const SidechainInputView&, int numSamples, const DetectorSettings&, float* fullOut,
                     float* lowOut, float* highOut, int capacity) noexcept;

    std::array<float, 3> detectorLowPassState {}, detectorHighPassInput {}, detectorHighPassOutput {};
    std::array<float, 3> detectorEnvelope {};

private:
    struct BandState
    {
        std::array<uint32_t, 4> bits;
        bool operator== (const BandState& other) const noexcept { return bits == other.bits; }
    };
    BandState stateOf (size_t band) const noexcept;
    void copyBand (size_t from, size_t to) noexcept;

    Signal computeDetector (int band, const SidechainInputView&, int numSamples, const DetectorSettings&,
                            int sourceType, float* out, int capacity) noexcept;
};
