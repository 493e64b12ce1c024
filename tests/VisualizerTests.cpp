// The visualizer panel and the filter response display it draws.
#include <gtest/gtest.h>

#include "core/FilterModelCatalogue.h"
#include "support/CatalogueTesting.h"
#include "support/ComponentImages.h"
#include "FilterTestSignals.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"
#include "support/StateReplacements.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/readouts/RetroLedDisplay.h"
#include "ui/kelo/MorphSlotPalette.h"
#include "ui/kelo/performance/FilterResponseCurves.h"
#include "ui/kelo/performance/MorphSpaceComponent.h"
#include "ui/kelo/performance/VisualizerComponent.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using kelo::ui::FilterResponseCurves;
using kelo::ui::VisualizerComponent;
using tavo::test::OfflineHost;

using tavo::test::firstModelOfFamily;

namespace
{
juce::AudioBuffer<float> stereo (const std::vector<float>& samples)
{
    juce::AudioBuffer<float> buffer (2, (int) samples.size());
    for (int ch = 0; ch < 2; ++ch)
        buffer.copyFrom (ch, 0, samples.data(), (int) samples.size());
    return buffer;
}

// A page under a display, as the editor's backdrop lies under the live displays.
struct StripedPage final : juce::Component
{
    void paint (juce::Graphics& g) override { tavo::test::paintStripedGradient (g, getWidth(), getHeight()); }
};

FilterResponseCurves::Inputs twoCorners (int modelA, int modelB, float x)
{
    FilterResponseCurves::Inputs in;
    in.cornerCount = 2;
    in.morphCurve = 0;
    in.x = x;
    in.models[0] = modelA;
    in.models[1] = modelB;
    in.curveA.fill (0.5f);
    in.curveB.fill (0.5f);
    return in;
}
} // namespace

TEST (Visualizer, PanelGeometryAndScales)
{
    EXPECT_EQ (VisualizerComponent::plotArea (261, 121, 0), juce::Rectangle<float> (14.0f, 34.0f, 233.0f, 73.0f));
    EXPECT_FLOAT_EQ (VisualizerComponent::waveGainFor (0.01f), 18.0f);
    EXPECT_FLOAT_EQ (VisualizerComponent::waveGainFor (0.92f), 1.0f);
    EXPECT_FLOAT_EQ (VisualizerComponent::waveGainFor (0.1f), 9.2f);
    EXPECT_EQ (VisualizerComponent::lastSpectrumBin (44100.0), 232);
    EXPECT_EQ (VisualizerComponent::lastSpectrumBin (96000.0), 106);
    EXPECT_EQ (VisualizerComponent::abCaption (0.0f), "Z-Plane A 100%  |  B 0%");
    EXPECT_EQ (VisualizerComponent::abCaption (0.254f), "Z-Plane A 75%  |  B 25%");
}

TEST (Visualizer, InactivePanelRunsNoTimerAndTheTrailFades)
{
    OfflineHost host;
    juce::Component parent;
    parent.setSize (300, 200);
    VisualizerComponent view (host.processor(), host.processor().getParameterState());
    view.setBounds (0, 0, 261, 121);
    parent.addAndMakeVisible (view);
    parent.addToDesktop (0);
    parent.setVisible (true);

    view.setActive (false);
    const auto before = view.getTrailCount();
    tavo::test::pumpMessages (120);
    EXPECT_EQ (view.getTrailCount(), before);

    view.setActive (true);
    view.clearMorphTrail();
    for (int i = 0; i < 200; ++i)
        view.tick();
    EXPECT_EQ (view.getTrailCount(), VisualizerComponent::trailLength);
    for (int k : { 1, 2, 10, 128 })
        EXPECT_NEAR (view.getTrailBrightness (k), std::pow (0.985f, (float) k), 1.0e-4f) << k;
    EXPECT_NEAR (view.getTrailBrightness (128), 0.144f, 0.002f);
}

TEST (Visualizer, EveryDisplayHoldsTheSameNewestAudio)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& processor = host.processor();
    VisualizerComponent first (processor, processor.getParameterState()), second (processor, processor.getParameterState());
    kelo::ui::MorphSpaceComponent space (processor);

    const auto signal = filtertest::noise (512, 0.4f, 11);
    host.render (stereo (signal));
    first.tick();
    second.tick();
    space.tick();

    for (int i = 0; i < 512; ++i)
    {
        ASSERT_EQ (first.getInputAudio().getSample (0, i), second.getInputAudio().getSample (0, i)) << i;
        ASSERT_EQ (first.getInputAudio().getSample (0, i), space.getInputAudio().getSample (0, i)) << i;
        ASSERT_EQ (first.getOutputAudio().getSample (0, i), space.getOutputAudio().getSample (0, i)) << i;
    }
    EXPECT_EQ (first.getInputAudio().getSample (0, 7), signal[7]);
    EXPECT_TRUE (first.isSpectrumValid());
    EXPECT_GT (first.getInputSpectrum (40), 0.0f);
}

// The waveform and response views draw no spectra; a panel changed to the combined view must show
// the spectra of the audio it gets from then on, exactly as a new combined panel does, neither
// nothing nor what it analysed in an earlier combined spell.
TEST (Visualizer, APanelChangedToTheCombinedViewShowsTheSpectraANewOneShows)
{
    struct Case
    {
        const char* name;
        std::vector<int> modesBefore;   // one block of audio in each, in order
    };
    const Case cases[] = {
        { "from the waveform view", { 0 } },
        { "from the response view", { 1 } },
        { "combined, then the waveform view", { 2, 0 } },
        { "combined, then the response view, then the waveform view", { 2, 1, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OfflineHost host;
        host.prepare (48000.0, 512);
        auto& processor = host.processor();
        VisualizerComponent changed (processor, processor.getParameterState());
        VisualizerComponent fresh (processor, processor.getParameterState());   // combined; first ticks below

        unsigned seed = 3;
        for (const auto mode : c.modesBefore)
        {
            changed.setMode (mode);
            host.render (stereo (filtertest::noise (512, 0.8f, seed++)));
            changed.tick();
        }

        changed.setMode (2);
        EXPECT_FALSE (changed.isSpectrumValid());

        for (int block = 0; block < 3; ++block)
        {
            host.render (stereo (filtertest::noise (512, 0.05f + 0.3f * (float) block, 40 + (unsigned) block)));
            changed.tick();
            fresh.tick();
            ASSERT_TRUE (changed.isSpectrumValid());
            for (int bin = 1; bin <= VisualizerComponent::numBins; ++bin)
                ASSERT_EQ (changed.getInputSpectrum (bin), fresh.getInputSpectrum (bin)) << "block " << block << ", bin " << bin;
        }
        EXPECT_GT (changed.getInputSpectrum (40), 0.0f);
    }
}

// The spectra transform only audio they have not transformed before: the same samples again, in
// either buffer, show exactly what transforming them afresh shows without a transform, and one
// changed sample is transformed anew. Processed, the output moves on every block while the input
// repeats; passed through, the output is the input and reuses its transform.
TEST (Visualizer, RepeatedAudioShowsTheSpectrumOfTransformingItAfresh)
{
    const auto first = filtertest::noise (512, 0.5f, 11);
    auto oneChanged = first;
    oneChanged[300] += 0.25f;
    struct Step
    {
        const char* name;
        const std::vector<float>& audio;
        int transforms;   // of both buffers
    };
    const struct Scenario
    {
        const char* name;
        bool passedThrough;
        std::vector<Step> steps;
    } scenarios[] {
        { "processed", false, { { "new audio", first, 2 }, { "the same audio", first, 1 }, { "one sample changed", oneChanged, 2 }, { "back again", first, 2 } } },
        { "passed through", true, { { "new audio", first, 1 }, { "the same audio", first, 0 }, { "one sample changed", oneChanged, 1 }, { "back again", first, 1 } } },
    };

    // A new panel has transformed nothing, so its input spectrum after one tick is the samples'
    // transform afresh; this host's input carries the samples to compare with.
    OfflineHost reference;
    reference.prepare (48000.0, 512);
    const auto expectAfresh = [&reference] (const VisualizerComponent& panel, const juce::AudioBuffer<float>& audio, float (VisualizerComponent::*spectrum) (int) const)
    {
        reference.render (audio);
        VisualizerComponent fresh (reference.processor(), reference.processor().getParameterState());
        fresh.tick();
        for (int bin = 1; bin <= VisualizerComponent::numBins; ++bin)
            ASSERT_EQ ((panel.*spectrum) (bin), fresh.getInputSpectrum (bin)) << "bin " << bin;
        EXPECT_GT ((panel.*spectrum) (40), 0.0f);
    };

    for (const auto& scenario : scenarios)
    {
        SCOPED_TRACE (scenario.name);
        OfflineHost host;
        // Bypassed with no latency, the output is the input bit for bit.
        const std::pair<const char*, float> passThrough[] { { "pluginBypass", 1.0f }, { "emergencyLimiter", 0.0f }, { "oversampling", 0.0f } };
        if (scenario.passedThrough)
            for (const auto& [id, value] : passThrough)
                tavo::test::setPlain (host, id, value);
        host.prepare (48000.0, 512);
        auto& processor = host.processor();

        VisualizerComponent kept (processor, processor.getParameterState());
        for (const auto& step : scenario.steps)
        {
            SCOPED_TRACE (step.name);
            host.render (stereo (step.audio));
            // Out of the combined view and back: the spectra start from nothing on the newest audio.
            kept.setMode (0);
            kept.setMode (2);
            const auto before = kept.getTransformCount();
            kept.tick();
            EXPECT_EQ (kept.getTransformCount() - before, step.transforms);

            const auto& in = kept.getInputAudio();
            const auto& out = kept.getOutputAudio();
            const auto outputIsInput = std::memcmp (in.getReadPointer (0), out.getReadPointer (0), 512 * sizeof (float)) == 0;
            ASSERT_EQ (outputIsInput, scenario.passedThrough);
            {
                SCOPED_TRACE ("input");
                expectAfresh (kept, in, &VisualizerComponent::getInputSpectrum);
            }
            {
                SCOPED_TRACE ("output");
                expectAfresh (kept, out, &VisualizerComponent::getOutputSpectrum);
            }
        }
    }
}

// With the audio at rest since the change, a new combined panel still shows the spectra of the
// newest audio it finds; a panel changed to the combined view must show the same, not nothing.
TEST (Visualizer, APanelChangedToTheCombinedViewWhileTheAudioRestsShowsWhatANewOneShows)
{
    for (const int modeBefore : { 0, 1 })
    {
        SCOPED_TRACE (modeBefore);
        OfflineHost host;
        host.prepare (48000.0, 512);
        auto& processor = host.processor();
        VisualizerComponent changed (processor, processor.getParameterState());
        changed.setMode (modeBefore);
        host.render (stereo (filtertest::noise (512, 0.6f, 5)));
        changed.tick();

        changed.setMode (2);
        VisualizerComponent fresh (processor, processor.getParameterState());
        changed.tick();
        fresh.tick();
        ASSERT_TRUE (fresh.isSpectrumValid());
        ASSERT_TRUE (changed.isSpectrumValid());
        for (int bin = 1; bin <= VisualizerComponent::numBins; ++bin)
            ASSERT_EQ (changed.getInputSpectrum (bin), fresh.getInputSpectrum (bin)) << "bin " << bin;
        EXPECT_GT (changed.getInputSpectrum (40), 0.0f);
    }
}

TEST (Visualizer, IdlePanelPaintsNothingOnceSettled)
{
    OfflineHost host;
    juce::Component parent;
    parent.setSize (300, 200);
    VisualizerComponent view (host.processor(), host.processor().getParameterState());
    view.setBounds (0, 0, 261, 121);
    view.setMode (1);
    parent.addAndMakeVisible (view);
    parent.setTopLeftPosition (tavo::test::offScreenPosition());   // no exposure by other tests' windows
    parent.addToDesktop (0);
    parent.setVisible (true);

    // A loaded machine can hold the window's first paint back past a short quiet spell, so the
    // quiet is only looked for once the panel has painted and measured, and it means a second.
    ASSERT_TRUE (tavo::test::pumpUntil ([&view] { return view.getPaintCount() > 0 && view.getResponse().getMeasurementCount() > 0; }, 20000));
    tavo::test::pumpUntilQuiet ([&view] { return view.getPaintCount() + 1000 * (int) view.getResponse().getMeasurementCount(); }, 1000, 20000);
    const auto settled = view.getPaintCount();
    const auto measured = view.getResponse().getMeasurementCount();
    tavo::test::pumpMessages (400);
    EXPECT_EQ (view.getPaintCount(), settled);
    EXPECT_EQ (view.getResponse().getMeasurementCount(), measured);
}

TEST (FilterResponse, CornerWeightsFollowTheMorphCurve)
{
    const auto linear = FilterResponseCurves::cornerWeights (2, 0, 0.25f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (linear[0], 0.75f);
    EXPECT_FLOAT_EQ (linear[1], 0.25f);
    EXPECT_FLOAT_EQ (linear[2], 0.0f);

    const auto equalPower = FilterResponseCurves::cornerWeights (2, 1, 0.5f, 0.0f, 0.0f);
    EXPECT_NEAR (equalPower[0], 0.7071f, 1.0e-4f);
    EXPECT_NEAR (equalPower[1], 0.7071f, 1.0e-4f);

    const auto sCurve = FilterResponseCurves::cornerWeights (2, 2, 0.75f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (sCurve[0], 0.15625f);
    EXPECT_FLOAT_EQ (sCurve[1], 0.84375f);

    // Four corners: Y bit 1; eight: Z bit 2.
    const auto plane = FilterResponseCurves::cornerWeights (4, 0, 0.25f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ (plane[2], 0.75f);
    EXPECT_FLOAT_EQ (plane[3], 0.25f);
    EXPECT_FLOAT_EQ (plane[0] + plane[1] + plane[4], 0.0f);
    const auto cube = FilterResponseCurves::cornerWeights (8, 0, 1.0f, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ (cube[1], 0.5f);
    EXPECT_FLOAT_EQ (cube[5], 0.5f);
}

TEST (FilterResponse, BlendColourAndLevelScale)
{
    const auto& palette = kelo::ui::morphSlotPalette();
    EXPECT_EQ (FilterResponseCurves::blendColour (FilterResponseCurves::cornerWeights (2, 0, 0.0f, 0, 0), 2), palette[0]);
    EXPECT_EQ (FilterResponseCurves::blendColour (FilterResponseCurves::cornerWeights (2, 0, 1.0f, 0, 0), 2), palette[1]);
    EXPECT_EQ (FilterResponseCurves::blendColour (FilterResponseCurves::cornerWeights (2, 0, 0.5f, 0, 0), 2), palette[0].interpolatedWith (palette[1], 0.5f));
    EXPECT_EQ (FilterResponseCurves::blendColour ({}, 0), juce::Colour (0xff9bdcf0));

    EXPECT_FLOAT_EQ (FilterResponseCurves::magnitudeToY (std::pow (10.0f, 15.0f / 20.0f), 10.0f, 57.0f), 10.0f);
    EXPECT_FLOAT_EQ (FilterResponseCurves::magnitudeToY (10.0f, 10.0f, 57.0f), 10.0f);
    EXPECT_NEAR (FilterResponseCurves::magnitudeToY (std::pow (10.0f, -42.0f / 20.0f), 10.0f, 57.0f), 67.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (FilterResponseCurves::magnitudeToY (std::pow (10.0f, -50.0f / 20.0f), 10.0f, 57.0f), 67.0f);
    EXPECT_NEAR (FilterResponseCurves::magnitudeToY (1.0f, 10.0f, 57.0f), 25.0f, 1.0e-4f);
    EXPECT_NEAR (FilterResponseCurves::pointFrequency (0, 120), 20.0f, 1.0e-3f);
    EXPECT_NEAR (FilterResponseCurves::pointFrequency (119, 120), 20000.0f, 0.1f);
}

TEST (FilterResponse, BlendsMeasuredCornersAndMeasuresOnlyOnChange)
{
    const auto lowPass = firstModelOfFamily (FilterFamily::lowPass);
    const auto highPass = firstModelOfFamily (FilterFamily::highPass);

    FilterResponseCurves alone, blended;
    ASSERT_TRUE (alone.update (twoCorners (lowPass, highPass, 0.0f)));
    const auto lowDry = alone.getDry();
    ASSERT_TRUE (alone.update (twoCorners (lowPass, highPass, 1.0f)));
    const auto highDry = alone.getDry();

    ASSERT_TRUE (blended.update (twoCorners (lowPass, highPass, 0.75f)));
    EXPECT_EQ (blended.getMeasurementCount(), 2);
    for (size_t i = 0; i < lowDry.size(); ++i)
        EXPECT_NEAR (blended.getDry()[i], 0.25f * lowDry[i] + 0.75f * highDry[i], 1.0e-5f) << i;

    // The low-pass passes the bass and the high-pass the treble, as the engine plays them.
    EXPECT_GT (lowDry.front(), 0.7f);
    EXPECT_LT (lowDry.back(), 0.05f);
    EXPECT_LT (highDry.front(), 0.05f);

    // A morph move re-blends without measuring; nothing new does nothing.
    const auto blends = blended.getBlendCount();
    EXPECT_TRUE (blended.update (twoCorners (lowPass, highPass, 0.4f)));
    EXPECT_FALSE (blended.update (twoCorners (lowPass, highPass, 0.4f)));
    EXPECT_EQ (blended.getMeasurementCount(), 2);
    EXPECT_EQ (blended.getBlendCount(), blends + 1);

    // A control change measures the corners again.
    auto changed = twoCorners (lowPass, highPass, 0.4f);
    changed.controls.cutoffHz = 2000.0f;
    EXPECT_TRUE (blended.update (changed));
    EXPECT_EQ (blended.getMeasurementCount(), 4);
}

TEST (FilterResponse, DriveZeroGivesIdenticalCurves)
{
    const auto lowPass = firstModelOfFamily (FilterFamily::lowPass);
    FilterResponseCurves curves;
    ASSERT_TRUE (curves.update (twoCorners (lowPass, lowPass, 0.3f)));
    EXPECT_EQ (curves.getDry(), curves.getDriven());

    auto driven = twoCorners (lowPass, lowPass, 0.3f);
    driven.driveDb = 18.0f;
    ASSERT_TRUE (curves.update (driven));
    EXPECT_NE (curves.getDry(), curves.getDriven());
}

// The dry curve shows beside the driven one when the drive the response was computed with, the
// engine's modulated drive while audio runs, is above 0.05 dB; the drive knob alone does not decide.
TEST (Visualizer, DryCurveFollowsTheDriveTheResponseWasComputedWith)
{
    struct Case
    {
        const char* name;
        float driveDb;
        int routeMode;   // -1 no route; 0 "+", 1 "-"
        bool expectShown;
    };
    const Case cases[] {
        { "no drive", 0.0f, -1, false },
        { "drive knob", 6.0f, -1, true },
        { "modulated up from 0 dB", 0.0f, 0, true },
        { "modulated down to 0 dB", 6.0f, 1, false },
    };
    for (const auto& c : cases)
    {
        OfflineHost host;
        tavo::test::resetToLayoutDefaults (host.processor());
        host.setPlainValue ("drive", c.driveDb);
        if (c.routeMode >= 0)
        {
            host.setPlainValue ("macro1", 1.0f);
            ASSERT_TRUE (host.setRoute (1, 8, 6, 1.0f, c.routeMode)) << c.name;   // macro 1 to the filter drive
        }
        host.prepare (48000.0, 512);
        host.render (tavo::test::makeNoise (2, 2048, 0.1f));

        VisualizerComponent view (host.processor(), host.processor().getParameterState());
        view.setSize (261, 121);
        view.setMode (1);
        view.tick();
        EXPECT_EQ (view.getResponse().isDriveShown(), c.expectShown) << c.name << ": " << view.getResponse().getDriveDb() << " dB";
    }
}

// In the open editor the views settle: once nothing they draw changes, they paint nothing.
TEST (Visualizer, ViewsOfTheOpenEditorSettle)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();
    tavo::test::pumpMessages (2000);

    auto& morphSpace = EditorTestAccess::filterMorphPage (editor).morphSpace;
    auto& visualizer = EditorTestAccess::filterPageVisualizer (editor);
    auto& mainVisualizer = EditorTestAccess::mainVisualizer (editor);
    const std::array<int, 3> settled { morphSpace.getPaintCount(), visualizer.getPaintCount(), mainVisualizer.getPaintCount() };
    tavo::test::pumpMessages (600);
    const std::array<int, 3> later { morphSpace.getPaintCount(), visualizer.getPaintCount(), mainVisualizer.getPaintCount() };
    EXPECT_EQ (later, settled);
}

// The panel finds the parameters it reads once. After a reloaded state, a program change or the
// host moving them, its next tick shows the response and morph position an editor opened
// afterwards shows, and reading them writes nothing.
TEST (Visualizer, ResponseFollowsTheStateTheHostAndAProgramChange)
{
    using tavo::test::OfflineHost;
    struct Value
    {
        const char* parameter;
        float opened, changed;
    };
    const Value values[] {
        { "morphCount", 0.0f, 1.0f }, { "morphCurve", 0.0f, 2.0f }, { "model000", 3.0f, 11.0f }, { "model100", 5.0f, 17.0f },
        { "model010", 2.0f, 7.0f },   { "morph", 0.2f, 0.6f },      { "morphY", 0.3f, 0.8f },      { "cutoff", 700.0f, 3100.0f },
        { "resonance", 0.2f, 0.6f },  { "drive", 0.0f, 8.0f },      { "track", 0.1f, 0.5f },       { "transform", 0.0f, 0.4f },
        { "character", 0.2f, 0.7f },  { "driveType", 0.0f, 2.0f },
    };
    const auto shown = [] (TAVOAudioProcessorEditor& e)
    {
        auto& view = EditorTestAccess::filterPageVisualizer (e);
        view.setMode (1);
        view.tick();
        // A moved position draws the lighter moving curve for a moment; the resting one is compared.
        juce::Thread::sleep (240);
        view.tick();

        const auto& response = view.getResponse();
        std::vector<float> shownValues (response.getDry().begin(), response.getDry().end());
        shownValues.insert (shownValues.end(), response.getDriven().begin(), response.getDriven().end());
        shownValues.insert (shownValues.end(), response.getWeights().begin(), response.getWeights().end());
        shownValues.push_back ((float) response.getCornerCount());
        shownValues.push_back (response.getDriveDb());
        for (const auto axis : view.currentMorphPosition())
            shownValues.push_back (axis);
        return shownValues;
    };

    OfflineHost saved;
    for (const auto& v : values)
        tavo::test::setPlain (saved.processor(), v.parameter, v.changed);
    auto changes = tavo::test::stateReplacements (saved.saveState());
    changes.push_back ({ "host automation", [&values] (OfflineHost& h)
                         {
                             for (const auto& v : values)
                                 tavo::test::setPlain (h.processor(), v.parameter, v.changed);
                         } });

    for (const auto& change : changes)
    {
        const auto r = tavo::test::showAcrossReplacement (change, [&values] (OfflineHost& host)
                                                          {
                                                              for (const auto& v : values)
                                                                  tavo::test::setPlain (host.processor(), v.parameter, v.opened);
                                                          },
                                                          shown);
        EXPECT_NE (r.first, r.expected) << change.name << ": nothing to follow";
        EXPECT_EQ (r.after, r.expected) << change.name;
        EXPECT_TRUE (r.stateUntouched) << change.name;
    }
}

// A live display repaints for new audio only the rows the audio changes, and a window that
// repaints just those shows exactly what repainting the whole display shows: the waveform view
// with each overlay and the morph space for each filter count, at whole and fractional scales,
// placed off whole device pixels on an opaque page or in the LED display, for noise after noise,
// audio going silent and audio coming back after silence.
TEST (Visualizer, NewAudioRepaintsOnlyWhatItChangesAndLandsAsAWholeRepaint)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& processor = host.processor();

    enum class Parent { striped, led };
    const struct
    {
        const char* display;
        int filters, width, height, overlay;
        float before, after;   // the noise's level before and at the step recorded; 0 is silence
        Parent parent;
    } cases[] {
        { "waveform view", 0, 261, 167, 3, 0.4f, 0.6f, Parent::striped },
        { "waveform view", 0, 300, 121, 3, 0.4f, 0.6f, Parent::striped },
        { "waveform view", 0, 261, 167, 1, 0.4f, 0.6f, Parent::striped },
        { "waveform view", 0, 261, 167, 2, 0.4f, 0.6f, Parent::striped },
        { "waveform view", 0, 261, 167, 3, 0.4f, 0.0f, Parent::striped },
        { "waveform view", 0, 261, 167, 3, 0.0f, 0.6f, Parent::striped },
        { "waveform view", 0, 261, 167, 1, 0.4f, 0.0f, Parent::striped },
        { "waveform view", 0, 261, 167, 2, 0.0f, 0.6f, Parent::striped },
        { "morph space", 2, 261, 167, 3, 0.4f, 0.6f, Parent::striped },
        { "morph space", 2, 224, 124, 3, 0.4f, 0.6f, Parent::striped },
        { "morph space", 4, 261, 167, 3, 0.4f, 0.6f, Parent::striped },
        { "morph space", 8, 261, 167, 3, 0.4f, 0.6f, Parent::striped },
        { "morph space", 4, 261, 167, 3, 0.4f, 0.0f, Parent::striped },
        { "morph space", 4, 261, 167, 3, 0.0f, 0.6f, Parent::striped },
        { "LED waveform view", 0, 0, 0, 2, 0.4f, 0.6f, Parent::led },
        { "LED waveform view", 0, 0, 0, 2, 0.4f, 0.0f, Parent::led },
        { "LED waveform view", 0, 0, 0, 2, 0.0f, 0.6f, Parent::led },
    };
    constexpr float scales[] { 1.0f, 1.25f, 1.5f, 2.0f };
    const auto audio = [] (float level, unsigned seed)
    {
        return stereo (level > 0.0f ? filtertest::noise (512, level, seed) : std::vector<float> (512, 0.0f));
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.display) + ", " + juce::String (c.filters) + " filters, " + juce::String (c.width) + " x "
                      + juce::String (c.height) + ", overlay " + juce::String (c.overlay) + ", level " + juce::String (c.before)
                      + " to " + juce::String (c.after));
        VisualizerComponent wave (processor, processor.getParameterState());
        kelo::ui::MorphSpaceComponent space (processor);
        tavo::ui::RetroLedDisplay led (processor, processor.getParameterState());
        led.clock = [] { return 1000.0; };
        const auto isLed = c.parent == Parent::led;
        const auto isWave = c.filters == 0;
        auto& waveView = isLed ? led.visualizer : wave;
        juce::Component& display = isWave ? static_cast<juce::Component&> (waveView) : space;
        const auto tick = [&] { isWave ? waveView.tick() : space.tick(); };
        space.filterCount = c.filters;

        StripedPage stripes;
        juce::Component& page = isLed ? static_cast<juce::Component&> (led) : stripes;
        if (isLed)
        {
            led.setView (tavo::ui::RetroLedDisplay::waveform);
            led.setSize (420, 180);
        }
        else
        {
            wave.setMode (0);
            page.setSize (c.width + 11, c.height + 9);
            page.addAndMakeVisible (display);
            display.setBounds (3, 5, c.width, c.height);   // 3.75 and 6.25 device pixels in at 1.25
        }
        waveView.waveOverlay = c.overlay;
        const auto width = display.getWidth(), height = display.getHeight();

        // The first audio shows the traces, and the trail settles on the resting position.
        host.render (audio (c.before, 3));
        for (int i = 0; i < 3; ++i)
            tick();

        auto& recorder = *new tavo::test::RepaintRecorder (display);   // owned by the display
        display.setCachedComponentImage (&recorder);
        std::vector<std::unique_ptr<tavo::test::RegionScreen>> screens;
        for (const auto scale : scales)
            screens.push_back (std::make_unique<tavo::test::RegionScreen> (page, scale));
        recorder.areas.clear();

        host.render (audio (c.after, 29));
        tick();
        ASSERT_EQ (recorder.areas.getNumRectangles(), 1);
        const auto area = recorder.areas.getRectangle (0);
        EXPECT_LT (area.getHeight(), height);
        EXPECT_EQ (area.getRight(), width);

        const auto repainted = recorder.take (display.getPosition());
        for (size_t k = 0; k < std::size (scales); ++k)
        {
            screens[k]->paint (repainted);
            const tavo::test::RegionScreen whole (page, scales[k]);
            EXPECT_EQ (tavo::test::firstPixelDifference (screens[k]->image, whole.image), "")
                << "at scale " << scales[k] << ", largest difference " << tavo::test::largestPixelDifference (screens[k]->image, whole.image);
        }
        display.setCachedComponentImage (nullptr);
    }
}
