/*
 * Reads the sidechain section's parameters into plain structs, once per block. fetch() first
 * resolves the cells against the cache, then fills the follower, detector, low-end, bass and
 * dynamics groups by index. The enum supplies those indices and the identifier array the names, so
 * the two have to agree position by position. Calls to clamped() give the lower limit, the upper
 * limit and the fallback, in that order.
 */
#include "engine/dynamics/SidechainSectionParameters.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keys computed by the compiler; the audio thread never hashes these names.
namespace id
{
// Each enumerator up to bandFirst is an index into identifiers below, so a new name goes into both
// at the same place. With ten detector settings the low-end group starts at 16, the dynamics at 25
// and the bands at 44, giving 59 entries.
enum Named
{
    sidechainAttack, sidechainRelease, sidechainPeak, sidechainHP, sidechainLP, sidechainSource,
    detectorFirst,
    lowEndTamerEnable = detectorFirst + numDetectorSettings, lowEndTamerFreqHz, lowEndTamerAmountDb, lowEndTamerQ,
    lowEndTamerWidth, lowEndTamerLowPassHz, bassBoostEnable, bassBoostFreqHz, bassBoostAmountDb,
    compEnable, compMode, targetMode, responseMode, thresholdDb, ratio, kneeDb, rangeDb, mix, lowBandMaxHz,
    highBandMinHz, crossoverHz, slope, overlapPct, lowAmount, highAmount, autoDuckEnable, autoDuckDepthDb, autoDuckQ,
    bandFirst,                                               // per band: enable, low, high, location, depth
    count = bandFirst + 3 * 5
};

enum BandColumn { bandEnable, bandLow, bandHigh, bandLocation, bandDepth };
// Bands lie one after another in rows of five: the third band's depth is 44 + 2 * 5 + 4 = 58, the
// last entry.
constexpr size_t band (size_t b, BandColumn column) noexcept { return (size_t) bandFirst + b * 5 + (size_t) column; }

constexpr std::array<RealtimeParameterId, count> identifiers {
    "sidechainAttack", "sidechainRelease", "sidechainPeak", "sidechainHP", "sidechainLP", "sidechainSource",
    detectorSettingRows[0].identifier, detectorSettingRows[1].identifier, detectorSettingRows[2].identifier,
    detectorSettingRows[3].identifier, detectorSettingRows[4].identifier, detectorSettingRows[5].identifier,
    detectorSettingRows[6].identifier, detectorSettingRows[7].identifier, detectorSettingRows[8].identifier,
    detectorSettingRows[9].identifier,
    "lowEndTamerEnable", "lowEndTamerFreqHz", "lowEndTamerAmountDb", "lowEndTamerQ", "lowEndTamerWidth",
    "lowEndTamerLowPassHz", "bassBoostEnable", "bassBoostFreqHz", "bassBoostAmountDb",
    "sidechainCompEnable", "sidechainCompMode", "sonicSidechainTargetMode", "sidechainCompResponseMode",
    "sidechainCompThresholdDb", "sidechainCompRatio", "sidechainCompKneeDb", "sidechainCompRangeDb", "sidechainCompMix",
    "sidechainCompLowBandMaxHz", "sidechainCompHighBandMinHz", "sidechainCompCrossoverHz", "sidechainCompSlope",
    "sidechainCompOverlapPct", "sidechainCompLowAmount", "sidechainCompHighAmount", "sidechainCompAutoDuckEnable",
    "sidechainCompAutoDuckDepthDb", "sidechainCompAutoDuckQ",
    "sidechainPumpTargetBand1Enable", "sidechainPumpTargetBand1LowHz", "sidechainPumpTargetBand1HighHz",
    "sidechainPumpTargetBand1LocationHz", "sidechainPumpTargetBand1DepthDb",
    "sidechainPumpTargetBand2Enable", "sidechainPumpTargetBand2LowHz", "sidechainPumpTargetBand2HighHz",
    "sidechainPumpTargetBand2LocationHz", "sidechainPumpTargetBand2DepthDb",
    "sidechainPumpTargetBand3Enable", "sidechainPumpTargetBand3LowHz", "sidechainPumpTargetBand3HighHz",
    "sidechainPumpTargetBand3LocationHz", "sidechainPumpTargetBand3DepthDb",
};
// Checks the total alone; two names swapped inside the list would still compile and feed each
// other's controls.
static_assert ((size_t) count == SidechainSectionParameters::numNamedParameters);
// The detector rows are written out one by one above, so a different number of them would shift
// the later names against their enumerators.
static_assert (numDetectorSettings == 10);

// Enable, lower edge and upper edge per band, used when a parameter is missing; the same values
// stand as defaults in SidechainDynamicsParameters.
constexpr float bandFallbacks[3][3] { { 1.0f, 20.0f, 300.0f }, { 0.0f, 250.0f, 1200.0f }, { 0.0f, 2000.0f, 8000.0f } };
} // namespace id

} // namespace

void SidechainSectionParameters::fetch (const RealtimeParameterCache& cache) noexcept
{
    // Has to come first, because the reads below go through the cells this resolves.
    cells.resolve (cache, id::identifiers);
    const auto& read = cells;

    // Follower: a missing time counts as 0 ms and a missing high-pass leaves it off.
    follower.attackMs = read.value (id::sidechainAttack, 0.0f);
    follower.releaseMs = read.value (id::sidechainRelease, 0.0f);
    follower.peak = read.value (id::sidechainPeak, 0.0f) > 0.5f;
    follower.highPassHz = read.value (id::sidechainHP, 0.0f);
    follower.lowPassHz = read.value (id::sidechainLP, 20000.0f);
    follower.source = read.value (id::sidechainSource, 1.0f);
    sidechainSource = follower.source;

    for (int i = 0; i < numDetectorSettings; ++i)
        detectorPlainValues[(size_t) i] = read.value ((size_t) id::detectorFirst + (size_t) i, detectorSettingRows[i].defaultValue);

    // Same cell as lowEnd.freqHz below, but unclamped and with its own fallback: if the parameter
    // is missing, the display gets 120 Hz and the stage 90 Hz.
    lowEndCornerForDisplay = read.value (id::lowEndTamerFreqHz, 120.0f);

    lowEnd.enable = read.value (id::lowEndTamerEnable, 0.0f);
    lowEnd.freqHz = read.clamped (id::lowEndTamerFreqHz, 20.0f, 400.0f, 90.0f);
    lowEnd.amountDb = read.clamped (id::lowEndTamerAmountDb, 0.0f, 24.0f, 8.0f);
    lowEnd.q = read.clamped (id::lowEndTamerQ, 0.3f, 4.0f, 1.4f);
    lowEnd.width = read.clamped (id::lowEndTamerWidth, 0.0f, 1.5f, 0.0f);
    lowEnd.lowPassHz = read.clamped (id::lowEndTamerLowPassHz, 20.0f, 400.0f, 180.0f);

    bass.enable = read.value (id::bassBoostEnable, 0.0f);
    bass.freqHz = read.clamped (id::bassBoostFreqHz, 30.0f, 220.0f, 80.0f);
    bass.amountDb = read.clamped (id::bassBoostAmountDb, 0.0f, 18.0f, 0.0f);

    auto& d = dynamics;
    d.enable = read.value (id::compEnable, 0.0f);
    d.mode = read.value (id::compMode, 0.0f);
    // Selectors stay floats here; the clamp bounds them to the choices the stage knows, 0..2 for
    // the target and 0..4 for the response.
    d.targetMode = read.clamped (id::targetMode, 0.0f, 2.0f, 0.0f);
    d.responseMode = read.clamped (id::responseMode, 0.0f, 4.0f, 0.0f);
    d.thresholdDb = read.clamped (id::thresholdDb, -60.0f, 0.0f, -24.0f);
    d.ratio = read.clamped (id::ratio, 1.0f, 20.0f, 4.0f);
    d.kneeDb = read.clamped (id::kneeDb, 0.0f, 24.0f, 6.0f);
    d.rangeDb = read.clamped (id::rangeDb, 0.0f, 36.0f, 12.0f);
    d.mix = read.clamped (id::mix, 0.0f, 1.0f, 1.0f);
    d.lowBandMaxHz = read.clamped (id::lowBandMaxHz, 20.0f, 20000.0f, 160.0f);
    d.highBandMinHz = read.clamped (id::highBandMinHz, 20.0f, 20000.0f, 800.0f);
    d.crossoverHz = read.clamped (id::crossoverHz, 40.0f, 2000.0f, 160.0f);
    d.slope = read.clamped (id::slope, 0.0f, 3.0f, 1.0f);
    d.overlapPct = read.clamped (id::overlapPct, 0.0f, 50.0f, 10.0f);
    d.lowAmount = read.clamped (id::lowAmount, 0.0f, 2.0f, 1.0f);
    d.highAmount = read.clamped (id::highAmount, 0.0f, 2.0f, 1.0f);
    d.autoDuckEnable = read.value (id::autoDuckEnable, 0.0f);
    d.autoDuckDepthDb = read.clamped (id::autoDuckDepthDb, 0.0f, 18.0f, 6.0f);
    d.autoDuckQ = read.clamped (id::autoDuckQ, 0.5f, 8.0f, 1.4f);

    for (size_t b = 0; b < 3; ++b)
    {
        auto& band = d.bands[b];
        band.enable = read.value (id::band (b, id::bandEnable), id::bandFallbacks[b][0]);
        // The lower edge stops at 19990 Hz so that the upper edge, at least 10 Hz above it, still
        // has a valid range up to 20000 Hz.
        band.lowHz = read.clamped (id::band (b, id::bandLow), 20.0f, 19990.0f, id::bandFallbacks[b][1]);
        // Read after lowHz because its lower limit depends on it: with lowHz at 500, a stored 300
        // becomes 510.
        band.highHz = read.clamped (id::band (b, id::bandHigh), band.lowHz + 10.0f, 20000.0f, id::bandFallbacks[b][2]);
        // A missing location falls at the geometric mean of the edges just read, so 20 and 300 Hz
        // give about 77.46 Hz.
        band.locationHz = read.clamped (id::band (b, id::bandLocation), 20.0f, 20000.0f, std::sqrt (band.lowHz * band.highHz));
        band.depthDb = read.clamped (id::band (b, id::bandDepth), 0.0f, 36.0f, 12.0f);
    }
}
