/*
 * Plays noise through stages that are prepared at 44.1 kHz and then again at 96 kHz, and requires
 * the same output as from stages prepared at 96 kHz alone. Stages owns the processing objects and
 * wraps them in RateCase closures, so one loop can drive stages with different signatures. A stage
 * that retunes its filters just when a setting changes would fail, because the settings stay equal
 * across both rates.
 */
#include "FilterTestSignals.h"

#include "engine/drive/OverdriveStage.h"
#include "engine/dynamics/BassEnhancer.h"
#include "engine/dynamics/LowEndControl.h"
#include "engine/dynamics/SidechainDynamicsStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace stage_rate_change
{
// One stage with fixed settings: prepares it at a rate, then plays one sample.
struct RateCase
{
    const char* name;
    std::function<void (double rate)> prepare;
    std::function<StereoSample (StereoSample)> process;
};

// The stages that tune filters to corners in Hz, each with every corner in use.
struct Stages
{
    LowEndControl lowEnd;
    BassEnhancer bass;
    OverdriveStage overdrive;
    SidechainDynamicsStage dynamics;

    // The closures capture this, so the Stages object must stay in place and outlive the returned
    // vector. The four dynamics cases share one stage; preparing it has to clear what the previous
    // case left behind.
    std::vector<RateCase> cases()
    {
        LowEndControlParameters lowEndSettings;
        lowEndSettings.enable = 1.0f;
        lowEndSettings.width = 0.5f;
        BassEnhancerParameters bassSettings { 1.0f, 110.0f, 9.0f };
        OverdriveSettings overdriveSettings { 2.0f, 9.0f, 150.0f, 9.0f, 2500.0f };
        // One parameter set for each way the dynamics stage uses its corners; the modes differ so
        // that no path is left untested.
        SidechainDynamicsParameters focus, split, bands, limits;
        focus.enable = split.enable = bands.enable = limits.enable = 1.0f;
        focus.targetMode = 2.0f;
        split.mode = 1.0f;
        bands.targetMode = limits.targetMode = 1.0f;
        for (auto& band : bands.bands)
            band.enable = 1.0f;
        // No target band on: the band limits' corners take over.
        for (auto& band : limits.bands)
            band.enable = 0.0f;
        const SidechainDetectorValues detectors { 0.8f, 0.7f, 0.9f };
        const SidechainFocus focusAt { 900.0f, 0.8f };

        const auto dynamicsCase = [this, detectors, focusAt] (const char* name, SidechainDynamicsParameters p) {
            return RateCase { name, [this] (double r) { dynamics.prepare (r); },
                              [this, p, detectors, focusAt] (StereoSample x) { return dynamics.process (x, p, detectors, focusAt); } };
        };
        // The overdrive takes its band settings in beginBlock, so that call belongs to prepare and
        // is repeated after a rate change.
        return {
            { "low end", [this] (double r) { lowEnd.prepare (r); },
              [this, lowEndSettings] (StereoSample x) { return lowEnd.process (x, true, lowEndSettings, 0.7f, 0.0f); } },
            { "bass", [this] (double r) { bass.prepare (r); },
              [this, bassSettings] (StereoSample x) { return bass.process (x, bassSettings); } },
            { "overdrive bands", [this, overdriveSettings] (double r) { overdrive.prepare (r); overdrive.beginBlock (overdriveSettings); },
              [this] (StereoSample x) { return overdrive.process (x, 6.0f, true); } },
            dynamicsCase ("dynamics, focus", focus),
            dynamicsCase ("dynamics, split", split),
            dynamicsCase ("dynamics, target bands", bands),
            dynamicsCase ("dynamics, band limits", limits),
        };
    }
};

std::vector<StereoSample> play (const RateCase& c, const std::vector<float>& left, const std::vector<float>& right)
{
    std::vector<StereoSample> out;
    for (size_t i = 0; i < left.size(); ++i)
        out.push_back (c.process ({ left[i], right[i] }));
    return out;
}
} // namespace stage_rate_change

// A stage prepared again at another rate tunes its corners for that rate, though its settings
// stay the same: it plays what a stage prepared only at that rate plays.
TEST (StageRateChange, SameSettingsAtANewRatePlayAsAStageNewAtThatRate)
{
    using namespace stage_rate_change;
    const auto left = filtertest::noise (600, 0.8f, 4);
    const auto right = filtertest::noise (600, 0.8f, 5);
    Stages again, fresh;
    const auto playedAgain = again.cases();
    const auto playedFresh = fresh.cases();
    for (size_t k = 0; k < playedAgain.size(); ++k)
    {
        playedAgain[k].prepare (44100.0);
        // The output is dropped. This pass fills the filters' memory and tunes them for 44.1 kHz,
        // which the next prepare must undo.
        play (playedAgain[k], left, right);
        playedAgain[k].prepare (96000.0);
        playedFresh[k].prepare (96000.0);
        const auto a = play (playedAgain[k], left, right);
        const auto b = play (playedFresh[k], left, right);
        for (size_t i = 0; i < a.size(); ++i)
        {
            // Compared exactly: both stages run the same arithmetic on the same input, so even a
            // tiny difference means something of the old rate remains.
            ASSERT_EQ (a[i].left, b[i].left) << playedAgain[k].name << ", sample " << i;
            ASSERT_EQ (a[i].right, b[i].right) << playedAgain[k].name << ", sample " << i;
        }
    }
}
