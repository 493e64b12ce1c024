// The display's magnitude measurer against the engine's kernel playing a steady sine.

#include "FilterTestSignals.h"
#include "support/AudioTestSignals.h"
#include "support/OfflineHost.h"

#include "engine/drive/DriveCurves.h"
#include "engine/filters/FilterModelResponse.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <string>
#include <vector>

using filtertest::sine, filtertest::noise, filtertest::amplitudeAt, filtertest::toDb, filtertest::model;

namespace
{
using tavo::test::rate;
// One probe lies well below, one near and one well above the 1500 Hz in probeControls, so a
// low-pass, a band-pass and a high-pass each get probed on their slopes as well as where they
// pass.
constexpr std::array<float, 3> probeHz { 100.0f, 1000.0f, 8000.0f };
// 1.5 kHz keeps the probes off the notch centres of the notch, comb and phaser models.
const FilterControls probeControls { 1500.0f, 0.35f, 0.5f, 0.5f, 0.2f };
// Expected gains under this value are not compared decibel by decibel; the measurement then only
// has to stay below floorDb + 5, that is -85 dB.
constexpr double floorDb = -90.0;

using Curve = FilterModelState::CustomCurve;

Curve flatCurve()
{
    Curve c;
    c.fill (0.5f);
    return c;
}

Curve tiltedCurve()
{
    Curve c;
    // The divisor is the last index of a 64-point curve, so the ramp runs from 0 at point 0 to 1
    // at point 63. It has to follow the curve's length if that changes.
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = (float) i / 63.0f;
    return c;
}

// The gain of a steady sine through the kernel (after the filter drive stage when driveDb > 0),
// at the measurer's small level so both see the same linear filter.
double steadySineGain (const FilterModelDescriptor& model, const Curve& curve, float hz, float driveDb = 0.0f, int driveType = 0)
{
    // Both the filter state and the drive stage are built anew in each call, so no ringing from
    // one frequency or model reaches the next.
    FilterModelState state;
    state.prepare (rate, 512, 2);
    state.setModel (&model);
    // The curve is published and then taken before the first sample, so the whole sine runs with
    // the curve of this case.
    state.pendingCurve.publish ([&curve] (Curve& t) { t = curve; });
    state.takeCustomCurve();
    FilterDriveStage drive;
    drive.prepare (rate);

    constexpr float level = FilterModelResponse::impulseLevel;
    // One and a half seconds of sine, computed in integers after the cast: a rate of 48000 would
    // give 72000 samples.
    const auto in = sine (hz, rate, (int) rate * 3 / 2, level);
    std::vector<float> out (in.size());
    for (size_t i = 0; i < in.size(); ++i)
    {
        // At 0 dB the drive stage is skipped entirely rather than run at unity. The stage works on
        // stereo frames, so the mono sample goes into both sides and the left one is kept.
        const float x = driveDb > 0.0f ? drive.process ({ in[i], in[i] }, driveDb, driveType).left : in[i];
        out[i] = processFilterModel (state, 0, x, probeControls);
    }
    // The first third, half a second, is left out so the filter's onset has died down. The
    // remaining second holds whole cycles of the probe frequencies, and dividing by the input
    // level turns the amplitude into a gain.
    return amplitudeAt (out, hz, rate, in.size() / 3, in.size()) / level;
}

// Returns catalogue indices in catalogue order, so the first entry is the family's first model. A
// family without models gives an empty list.
std::vector<int> modelsOfFamily (int family)
{
    std::vector<int> indices;
    const auto& catalogue = getModelCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].family == family)
            indices.push_back ((int) i);
    return indices;
}

// The model is an index into the catalogue, and the text names the case in failure messages.
struct ResponseCase
{
    int model;
    Curve curve;
    std::string what;
};

std::vector<ResponseCase> responseCases()
{
    std::vector<ResponseCase> cases;
    const auto& catalogue = getModelCatalogue();
    // Walks the family values as consecutive integers, so a family placed outside this range would
    // go untested.
    for (int family = FilterFamily::lowPass; family <= FilterFamily::motionPlane; ++family)
    {
        const auto models = modelsOfFamily (family);
        if (models.empty())
            continue;
        // Every variant of the comb and motion-plane families; one model of every other family.
        const bool everyVariant = family == FilterFamily::comb || family == FilterFamily::motionPlane;
        for (size_t k = 0; k < (everyVariant ? models.size() : 1); ++k)
            cases.push_back ({ models[k], flatCurve(), catalogue[(size_t) models[k]].path });
        // A flat curve cannot show whether the points land at the right frequencies, so the custom
        // curve family gets a second, sloping case.
        if (family == FilterFamily::customCurve)
            cases.push_back ({ models[0], tiltedCurve(), std::string (catalogue[(size_t) models[0]].path) + " (tilted)" });
    }
    return cases;
}
} // namespace

TEST (FilterModelResponse, MatchesASteadySineThroughTheKernelWithinHalfADecibel)
{
    FilterModelResponse measurer;
    measurer.prepare (rate);
    const auto& catalogue = getModelCatalogue();

    double worstDb = 0.0;
    std::string worstCase;
    int belowFloor = 0;
    const auto cases = responseCases();
    // Guards against a shrunken catalogue: with few or no cases the loop below would pass without
    // having compared much.
    ASSERT_GT (cases.size(), 20u);
    for (const auto& c : cases)
    {
        std::array<float, probeHz.size()> dry {}, driven {};
        ASSERT_TRUE (measurer.measure (&catalogue[(size_t) c.model], probeControls, c.curve, 0.0f, 0, probeHz, dry, driven));

        for (size_t i = 0; i < probeHz.size(); ++i)
        {
            const double expected = toDb (steadySineGain (catalogue[(size_t) c.model], c.curve, probeHz[i]));
            const double measured = toDb (dry[i]);
            // Far below anything a display shows, the float FFT's own noise decides: there it is
            // enough that both are that low.
            if (expected < floorDb)
            {
                EXPECT_LT (measured, floorDb + 5.0) << c.what << " at " << probeHz[i] << " Hz";
                ++belowFloor;
                continue;
            }
            EXPECT_NEAR (measured, expected, 0.5) << c.what << " at " << probeHz[i] << " Hz";
            // Only feeds the printed summary. Probes below the floor never get here, so their
            // larger deviations do not hide the worst audible one.
            if (std::abs (measured - expected) > worstDb)
            {
                worstDb = std::abs (measured - expected);
                worstCase = c.what + " at " + std::to_string ((int) probeHz[i]) + " Hz";
            }
        }
    }
    std::cout << "[ measurer ] " << cases.size() << " models, worst deviation " << worstDb << " dB (" << worstCase << "), "
              << belowFloor << " probes below " << floorDb << " dB\n";
}

// Each drive type is measured at 12 dB and compared with a sine sent through the real drive stage
// and then the kernel. Only the driven result is checked here.
TEST (FilterModelResponse, TheDrivenCurvePassesTheDriveStageFirst)
{
    FilterModelResponse measurer;
    measurer.prepare (rate);
    const auto& lowPass = getModelCatalogue()[(size_t) modelsOfFamily (FilterFamily::lowPass).front()];

    // Type 7 has a different slope on either side of zero.
    for (int type = 0; type < numDriveCurves; ++type)
    {
        std::array<float, probeHz.size()> dry {}, driven {};
        ASSERT_TRUE (measurer.measure (&lowPass, probeControls, flatCurve(), 12.0f, type, probeHz, dry, driven));
        for (size_t i = 0; i < probeHz.size(); ++i)
        {
            const double expected = toDb (steadySineGain (lowPass, flatCurve(), probeHz[i], 12.0f, type));
            EXPECT_NEAR (toDb (driven[i]), expected, 0.5) << "type " << type << " at " << probeHz[i] << " Hz";
        }
    }
}

// The comparison is exact, without tolerance. Drive type 4 is passed with 0 dB, so a type that
// still coloured the curve at zero drive would fail.
TEST (FilterModelResponse, WithoutDriveBothCurvesAreEqual)
{
    FilterModelResponse measurer;
    measurer.prepare (rate);
    const auto& catalogue = getModelCatalogue();

    std::vector<float> frequencies;
    // 120 points spaced evenly in pitch: i = 0 gives 20 Hz, and i = 119 gives 20 * 1000 = 20000
    // Hz.
    for (int i = 0; i < 120; ++i)
        frequencies.push_back (20.0f * std::pow (1000.0f, (float) i / 119.0f));
    std::vector<float> dry (frequencies.size()), driven (frequencies.size());

    for (const auto& c : responseCases())
    {
        ASSERT_TRUE (measurer.measure (&catalogue[(size_t) c.model], probeControls, c.curve, 0.0f, 4, frequencies, dry, driven));
        for (size_t i = 0; i < frequencies.size(); ++i)
            ASSERT_EQ (dry[i], driven[i]) << c.what << " at " << frequencies[i] << " Hz";
    }

    // Pass-through and a measurement repeated give the same numbers.
    ASSERT_TRUE (measurer.measure (nullptr, probeControls, flatCurve(), 0.0f, 0, frequencies, dry, driven));
    // A null model counts as no filter, so the gain must be 1 at every frequency.
    for (const auto v : dry)
        ASSERT_NEAR (v, 1.0f, 1.0e-4f);
}

TEST (FilterModelResponse, RefusesBeforePrepareAndForSpansOfTheWrongLength)
{
    FilterModelResponse measurer;
    // The 7s are markers: a refused call that still wrote into dry would replace them.
    std::array<float, 3> dry { 7.0f, 7.0f, 7.0f }, driven { 7.0f, 7.0f, 7.0f };
    std::array<float, 2> shortSpan { 7.0f, 7.0f };
    const auto* model = &getModelCatalogue()[0];
    EXPECT_FALSE (measurer.measure (model, probeControls, flatCurve(), 0.0f, 0, probeHz, dry, driven));

    measurer.prepare (rate);
    EXPECT_FALSE (measurer.measure (model, probeControls, flatCurve(), 0.0f, 0, probeHz, shortSpan, driven));
    EXPECT_FALSE (measurer.measure (model, probeControls, flatCurve(), 0.0f, 0, probeHz, dry, shortSpan));
    // Has to run before the successful call below, which is free to overwrite dry.
    for (const auto v : dry)
        EXPECT_EQ (v, 7.0f);
    EXPECT_TRUE (measurer.measure (model, probeControls, flatCurve(), 0.0f, 0, probeHz, dry, driven));
}

TEST (FilterModelResponse, TheRateIsTheRenderRateElseTheProcessorsElse44100AtMost96k)
{
    // The cap comes after the choice: 192000 against 48000 gives 96000, not the processor's 48000.
    // A rate of 1 Hz counts as unusable, just like 0, and falls through to 44100.
    const struct { double render, processor, expected; } cases[] {
        { 96000.0, 48000.0, 96000.0 },
        { 0.0, 48000.0, 48000.0 },
        { 0.0, 0.0, 44100.0 },
        { 1.0, 1.0, 44100.0 },
        { 192000.0, 48000.0, 96000.0 },
        { 0.0, 176400.0, 96000.0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FilterModelResponse::rateFor (c.render, c.processor), c.expected) << c.render << " " << c.processor;

    FilterModelResponse measurer;
    // prepare applies the same 96 kHz limit itself, so callers that bypass rateFor are covered
    // too.
    measurer.prepare (192000.0);
    EXPECT_EQ (measurer.getSampleRate(), 96000.0);
}

TEST (FilterModelResponse, MeasuringLeavesTheProcessorsRenderAlone)
{
    // Two processors play the same noise twice; one of them is measured in between.
    const auto noise = tavo::test::makeNoise (2, 4096, 0.3f);
    std::array<juce::AudioBuffer<float>, 2> second;
    for (int host = 0; host < 2; ++host)
    {
        tavo::test::OfflineHost h;
        h.setChainAtRest();
        h.setPlainValue ("cutoff", 900.0f);
        h.setPlainValue ("resonance", 0.6f);
        h.setPlainValue ("drive", 9.0f);
        h.prepare (rate, 512);
        // The first render's output is dropped, but it leaves filter and drive memory behind. The
        // second render starts from that, so a measurement disturbing it would show.
        h.render (noise);

        if (host == 1)
        {
            FilterModelResponse measurer;
            measurer.prepare (FilterModelResponse::rateFor (h.processor().getEngineMeters().renderSampleRate, h.processor().getSampleRate()));
            std::array<float, 3> dry {}, driven {};
            // Runs the whole catalogue with drive and a tilted curve, so state shared between the
            // measurer and the engine would be touched by at least one model.
            for (const auto& model : getModelCatalogue())
                ASSERT_TRUE (measurer.measure (&model, probeControls, tiltedCurve(), 9.0f, 2, probeHz, dry, driven));
        }
        second[(size_t) host] = h.render (noise);
    }

    // Sample-exact equality is possible because both hosts get the same settings, block size and
    // noise.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ (second[1].getSample (ch, i), second[0].getSample (ch, i)) << ch << " " << i;
}
