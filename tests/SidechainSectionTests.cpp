/*
 * Drives the sidechain section as its caller does: samples go into its FIFO, updateAnalysis drains
 * them using settings looked up in the parameter cache, and the displays and focus are read back.
 * A second test calls the lookup on its own, to show when a modulated value replaces the
 * parameter's own.
 */
#include "core/TAVOAudioProcessor.h"
#include "support/AudioTestSignals.h"
#include "support/OfflineHost.h"
#include "engine/dynamics/SidechainSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using tavo::test::rate;

// Makes j whole cycles in 1024 samples, so consecutive frames hold the same wave and its peak
// falls on a transform bin instead of between two.
std::vector<float> sineOnTransformBin (int j, int count)
{
    std::vector<float> x ((size_t) count);
    for (int i = 0; i < count; ++i)
        x[(size_t) i] = (float) std::sin (2.0 * 3.14159265358979323846 * j * i / 1024.0);
    return x;
}
} // namespace

TEST (SidechainSection, TimerAnalysisReadsTheParametersAndFillsTheDisplays)
{
    TAVOAudioProcessor processor;
    tavo::test::resetToLayoutDefaults (processor);
    const auto& cache = processor.getRealtimeParameterCache();
    const auto& tables = processor.getParameterPointerTables();

    SidechainSection section;
    section.prepare (rate, 512);

    const int j = SidechainTargetAnalysis::transformBinOf (60, rate);
    const auto key = sineOnTransformBin (j, 2048);
    const std::vector<float> low (2048, 0.0f);
    // These are two whole frames of 1024, so nothing is left over to shift the frame pushed later
    // in this test.
    section.fifo.push (key.data(), low.data(), 2048);

    // Compressor off (the default): spectra and focus, but a flat zero reduction curve.
    section.updateAnalysis (rate, cache, tables, {}, 9.0f, 9.0f, 9.0f);
    EXPECT_EQ (section.fifo.available(), 0);
    EXPECT_GT (section.analysis.sidechainSpectrum()[60], 0.99f);
    section.analysis.settleDisplays();
    for (float v : section.analysis.reductionCurve())
        ASSERT_FLOAT_EQ (v, 0.0f);
    // The default peak count is 2, and only one display bin sees this sine: half its level.
    EXPECT_NEAR (section.focus().strength, 0.5f, 0.01f);
    // The second peak has almost no level, so it halves the strength, (1 + 0) / 2, but hardly
    // moves the level-weighted frequency.
    EXPECT_NEAR (section.focus().hz, SidechainTargetAnalysis::binFrequency (60), 1.0f);

    // The settings are read during updateAnalysis, so the switch has to be set before the next
    // frame is analysed.
    processor.getParameterState().getParameter ("sidechainCompEnable")->setValueNotifyingHost (1.0f);
    section.fifo.push (key.data(), low.data(), 1024);
    section.updateAnalysis (rate, cache, tables, {}, 9.0f, 9.0f, 9.0f);
    section.analysis.settleDisplays();
    for (float v : section.analysis.reductionCurve())
        ASSERT_FLOAT_EQ (v, 0.25f) << "full band, 9 dB of 36";
}

TEST (SidechainSection, AnalysisSeesTheModulatedValueOfARoutedDestination)
{
    TAVOAudioProcessor processor;
    tavo::test::resetToLayoutDefaults (processor);
    const auto& cache = processor.getRealtimeParameterCache();
    const auto& tables = processor.getParameterPointerTables();

    std::vector<float> destinations (200, 0.0f);
    destinations[98] = 1.0f;   // sidechainCompEnable after the matrix
    // The view only points at the vector, which must therefore outlive it.
    SidechainSection::SnapshotView snapshot { true, destinations.data(), (int) destinations.size() };

    EXPECT_FLOAT_EQ (SidechainSection::parameterForAnalysis (cache, tables, snapshot, "sidechainCompEnable", 98, 0.0f), 0.0f)
        << "no route: the parameter's own value";
    // In a route's row, entry 0 switches the route on and entry 5 holds the destination index.
    // Until both match destination 98, the 1.0 in the snapshot is ignored.
    tables.routeParameterValues[2][0]->store (1.0f);
    tables.routeParameterValues[2][5]->store (98.0f);
    EXPECT_FLOAT_EQ (SidechainSection::parameterForAnalysis (cache, tables, snapshot, "sidechainCompEnable", 98, 0.0f), 1.0f);
    // The route to 98 is still on here, yet an identifier the cache doesn't know gives the
    // fallback and not the snapshot's value.
    EXPECT_FLOAT_EQ (SidechainSection::parameterForAnalysis (cache, tables, snapshot, "noSuchParameter", 98, 0.7f), 0.7f);
}
