// The Sound Wizard's step visualisation strip: the live test and its reads (the wizard's own place
// in the newest-audio reader, the drive pair on Drive), trace gains and points, the band levels,
// morph weights and slot chips, the filter sketch and where its values come from, route lanes,
// stereo meters and the captions without audio. Numbers from the pure functions; a few paints
// of the real wizard over a real processor for what the drawing decides.
#include <gtest/gtest.h>

#include "support/EditorTestSupport.h"
#include "support/WizardRecipeRig.h"
#include "support/WizardTesting.h"
#include "ui/wizard/WizardSliders.h"
#include "ui/wizard/WizardStepVisualisation.h"

#include <cmath>

using tavo::test::WizardRecipeRig;
using namespace tavo::ui;

namespace
{
// The strip's display buffers hold the same number of samples, so after n blocks of ramp the
// newest stretch starts at sample (n - 1) * 256: four blocks rendered put it at 768.
constexpr int wizardBlockSize = 256;

// A wizard over a processor whose chain passes the input through unchanged.
struct AudioRig
{
    explicit AudioRig (bool advanced = false) : rig (advanced)
    {
        rig.host.setChainAtRest();
        rig.host.prepare (48000.0, wizardBlockSize);
    }

    SoundWizardComponent& wizard() { return *rig.wizard; }
    TAVOAudioProcessor& processor() { return rig.processor(); }

    // Renders samples first .. first + count - 1 of the ramp (left positive, right negative).
    juce::AudioBuffer<float> renderRamp (int first, int count)
    {
        juce::AudioBuffer<float> input (2, count);
        for (int i = 0; i < count; ++i)
        {
            // The channels are exact opposites, so a swapped channel or a lost sign shows at once.
            // It also means that the mid signal of a ramp is zero: its traces are flat and its
            // bands empty even when the audio counts as live.
            input.setSample (0, i, rampValue (first + i));
            input.setSample (1, i, -rampValue (first + i));
        }
        return rig.host.render (input);
    }

    // Renders one block whose largest sample is `peak`, the rest well below it.
    void renderPeak (float peak)
    {
        juce::AudioBuffer<float> input (2, wizardBlockSize);
        input.clear();
        // The filler steps through 0, 0.25 and 0.5 of the peak on the left channel and leaves the
        // right silent, so the largest magnitude comes from the two samples set below, one
        // positive and one negative.
        for (int i = 0; i < wizardBlockSize; ++i)
            input.setSample (0, i, peak * 0.25f * (float) (i % 3));
        input.setSample (0, 100, peak);
        input.setSample (1, 200, -peak);
        rig.host.render (input);
    }

    // The + 1 keeps sample 0 away from zero, so a cleared buffer can't pass as the start of the
    // ramp. The slope is small enough that the longest ramp here, 1536 samples, ends at 0.01536,
    // while a single block already peaks at 0.00256, above the 0.0005 below which audio doesn't
    // count as live.
    static float rampValue (int sample) { return (float) (sample + 1) * 1.0e-5f; }

    // Paints the strip of a step into an image, as the window's paint does.
    juce::Image paintStrip (const juce::String& step, int width = 600, int height = 96)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        // Drawing also reads the audio: the tests call this and then look into the wizard's
        // display buffers for what the paint fetched.
        wizard().drawStepVisualisation (g, step, { 0.0f, 0.0f, (float) width, (float) height });
        return image;
    }

    WizardRecipeRig rig;
};

struct Pair
{
    // JUCE leaves new sample memory unset. Clearing it makes a read that delivers nothing show as
    // silence, which is not a stretch of the ramp.
    explicit Pair (int n) : in (2, n), out (2, n) { in.clear(); out.clear(); }
    juce::AudioBuffer<float> in, out;
};

// Samples of channel 0 of a buffer hold the ramp from `first` on, channel 1 its negative.
::testing::AssertionResult holdsRamp (const juce::AudioBuffer<float>& buffer, int first)
{
    // The comparison is exact because both sides come from the same float expression and the chain
    // at rest passes samples unchanged. The buffer's own length decides how much is compared, and
    // it needs two channels.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (buffer.getSample (0, i) != AudioRig::rampValue (first + i) || buffer.getSample (1, i) != -AudioRig::rampValue (first + i))
            return ::testing::AssertionFailure() << "sample " << i << " holds " << buffer.getSample (0, i) << ", the ramp from "
                                                 << first << " wants " << AudioRig::rampValue (first + i);
    return ::testing::AssertionSuccess();
}

// Equal within the renderer's rounding.
::testing::AssertionResult closeStepColours (juce::Colour actual, juce::Colour expected)
{
    // Two steps of 255 per channel, alpha included, absorb the rounding of blending a translucent
    // colour.
    const auto near = [] (int a, int b) { return std::abs (a - b) <= 2; };
    if (near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen())
        && near (actual.getBlue(), expected.getBlue()) && near (actual.getAlpha(), expected.getAlpha()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
}

WizardValueReader readerOf (TAVOAudioProcessor& processor)
{
    // The processor is captured by reference, so the reader must not outlive it. Functions that
    // take such a reader can also be fed by a plain lambda, which is how the tests below produce
    // fallbacks and out-of-range values.
    return [&processor] (const juce::String& id, float fallback) { return readParameterValue (processor, id, fallback); };
}

// The area most layout tests share. It spans x 12 to 388 and y 10 to 90, so its centre is (200,
// 50), half its width is 188 and a quarter of its height is 20; the expected numbers below derive
// from these.
const juce::Rectangle<float> inner { 12.0f, 10.0f, 376.0f, 80.0f };
} // namespace

//==============================================================================
TEST (WizardStepVisualisation, EachReaderSeesTheNewestStretchAndTheWizardTakesNothingFromTheOthers)
{
    AudioRig a;
    a.renderRamp (0, 4 * wizardBlockSize);

    // The wizard's strip reads the newest 256 samples, contiguous and ending at the newest sample.
    a.paintStrip ("Gain");
    // Of the 1024 samples rendered, 768 to 1023 must be in the buffer.
    EXPECT_TRUE (holdsRamp (a.wizard().inputDisplayBuffer, 3 * wizardBlockSize));

    // A display of the editor with its own place reads the same newest stretch.
    std::uint32_t editorSeen = 0;
    Pair editor (wizardBlockSize);
    // The place is kept by the caller and handed in with each read. The same variable goes into
    // the second read further down, so that one continues from here and not from where the wizard
    // has got to.
    ASSERT_TRUE (a.processor().readNewestAudio (editor.in, editor.out, editorSeen));
    EXPECT_TRUE (holdsRamp (editor.in, 3 * wizardBlockSize));

    // The FIFO's consumer still finds every sample from the first on.
    Pair fifo (wizardBlockSize);
    // Unlike the newest-audio reads, this one takes blocks from the queue in order, so it is
    // sensitive to anyone else having consumed one. Had the paint above taken a block, this read
    // would start at 256 or later.
    ASSERT_TRUE (a.processor().readAudioHistory (fifo.in, fifo.out));
    EXPECT_TRUE (holdsRamp (fifo.in, 0));

    // More audio: the wizard reads twice (two paints per tick), the others are unaffected and
    // continue where they were, without gaps.
    a.renderRamp (4 * wizardBlockSize, 2 * wizardBlockSize);
    // The first paint picks up the new audio; the second finds nothing newer and must still leave
    // the same stretch in the buffer, samples 1280 to 1535.
    a.paintStrip ("Source");
    a.paintStrip ("Intent");
    EXPECT_TRUE (holdsRamp (a.wizard().inputDisplayBuffer, 5 * wizardBlockSize));
    ASSERT_TRUE (a.processor().readNewestAudio (editor.in, editor.out, editorSeen));
    EXPECT_TRUE (holdsRamp (editor.in, 5 * wizardBlockSize));
    ASSERT_TRUE (a.processor().readAudioHistory (fifo.in, fifo.out));
    // One block per read: samples 0 to 255 went out above, so this one starts at 256, although the
    // newest stretch starts at 1280.
    EXPECT_TRUE (holdsRamp (fifo.in, wizardBlockSize));
}

TEST (WizardStepVisualisation, TheEditorsVisualiserReadsTheSameWithTheWizardOpen)
{
    tavo::test::WizardFixture f;
    f.host.setChainAtRest();
    f.host.prepare (48000.0, wizardBlockSize);
    auto& wizard = f.startWizard (false);
    auto& visualiser = tavo::test::WizardFixture::I::mainVisualizer (f.editor());

    // The same ramp as the rig's, built on rampValue, so holdsRamp applies to what this fixture's
    // host renders too.
    const auto renderRamp = [&f] (int first, int count)
    {
        juce::AudioBuffer<float> input (2, count);
        for (int i = 0; i < count; ++i)
        {
            input.setSample (0, i, AudioRig::rampValue (first + i));
            input.setSample (1, i, -AudioRig::rampValue (first + i));
        }
        f.host.render (input);
    };
    const auto paintGain = [&wizard]
    {
        juce::Image image (juce::Image::ARGB, 400, 96, true);
        juce::Graphics g (image);
        wizard.drawStepVisualisation (g, "Gain", { 0.0f, 0.0f, 400.0f, 96.0f });
    };

    renderRamp (0, 4 * wizardBlockSize);
    // The wizard paints twice before the visualiser gets its first tick. If the two shared a place
    // in the reader, the visualiser would find nothing new and its buffer would not hold the ramp.
    paintGain();
    paintGain();
    visualiser.tick();
    // The visualiser's 512 samples end at the newest one, as without the wizard.
    EXPECT_TRUE (holdsRamp (visualiser.getInputAudio(), 2 * wizardBlockSize));
    EXPECT_TRUE (holdsRamp (wizard.inputDisplayBuffer, 3 * wizardBlockSize));

    renderRamp (4 * wizardBlockSize, 2 * wizardBlockSize);
    // The order is turned round this time, visualiser first, so neither of them depends on being
    // the earlier reader.
    visualiser.tick();
    paintGain();
    EXPECT_TRUE (holdsRamp (visualiser.getInputAudio(), 4 * wizardBlockSize));
    EXPECT_TRUE (holdsRamp (wizard.inputDisplayBuffer, 5 * wizardBlockSize));
}

TEST (WizardStepVisualisation, BetweenBlocksAndAfterTheHostStopsTheNewestAudioStaysLive)
{
    AudioRig a;
    a.renderRamp (0, wizardBlockSize);
    // The flag selects the source: false is the newest input and output, true the drive pair.
    EXPECT_TRUE (readWizardDisplayAudio (a.wizard(), false).live);
    // Nothing new since: what the buffers hold is still the newest audio there is.
    const auto again = readWizardDisplayAudio (a.wizard(), false);
    // Success here means that the buffers hold the newest audio, not that something new arrived.
    // If a repeated read reported failure, the strip would flicker to its silent caption between
    // two blocks.
    EXPECT_TRUE (again.read);
    EXPECT_TRUE (again.live);
    EXPECT_TRUE (holdsRamp (a.wizard().inputDisplayBuffer, 0));

    // A new prepare leaves the processor without newest audio: the old block is no longer live.
    a.rig.host.prepare (48000.0, wizardBlockSize);
    const auto emptied = readWizardDisplayAudio (a.wizard(), false);
    EXPECT_FALSE (emptied.read);
    EXPECT_FALSE (emptied.live);
    EXPECT_EQ (stepVisualisationCaption ("Gain", emptied.live), "PLAY AUDIO FOR LIVE PRE / POST TRACE");
}

TEST (WizardStepVisualisation, AudioIsLiveOnlyAboveHalfAThousandthOfFullScaleAfterARead)
{
    struct Case { bool read; float peak; bool live; };
    // The threshold itself is not live: 0.0005 is out and 0.00051 is in. The last row has a loud
    // peak without a successful read, which must not count either.
    const Case cases[] { { true, 0.00051f, true }, { true, 0.0005f, false }, { true, 0.0f, false }, { false, 0.5f, false } };
    for (const auto& c : cases)
        EXPECT_EQ (isWizardAudioLive (c.read, c.peak), c.live) << c.read << " " << c.peak;

    for (const auto& c : cases)
    {
        // A rendered block is always there to be read, so the row without a read can't be staged
        // with a real processor, and the silent row is left to the pure function above. The two
        // rows around the threshold remain.
        if (! c.read || c.peak <= 0.0f)
            continue;
        // A new rig for each row, so that no louder block from the row before can be the newest
        // audio.
        AudioRig a;
        a.renderPeak (c.peak);
        const auto audio = readWizardDisplayAudio (a.wizard(), false);
        EXPECT_FLOAT_EQ (audio.peak, c.peak);
        EXPECT_EQ (audio.live, c.live) << c.peak;
    }
}

TEST (WizardStepVisualisation, BufferPeakIsTheLargestMagnitudeOverAllChannels)
{
    juce::AudioBuffer<float> buffer (2, 16);
    buffer.clear();
    EXPECT_EQ (bufferPeakMagnitude (buffer), 0.0f);
    // The negative sample in the second channel has to win over the positive 0.2 in the first: a
    // signed maximum, or a look at channel 0 alone, would give 0.2.
    buffer.setSample (1, 7, -0.3f);
    buffer.setSample (0, 3, 0.2f);
    EXPECT_FLOAT_EQ (bufferPeakMagnitude (buffer), 0.3f);
    // A default buffer has neither channels nor samples; the result must be 0 without a sample
    // being touched.
    EXPECT_EQ (bufferPeakMagnitude (juce::AudioBuffer<float>()), 0.0f);
}

TEST (WizardStepVisualisation, TraceGainsFollowThePeakWithinTheirLimits)
{
    struct Case { float peak, sketch, prePost; };
    // At a peak of 0.5 the scaled traces reach 0.5 * 0.84 = 0.42 and 0.5 * 0.8 = 0.4. Keeping
    // those heights at a peak of 0.001 would take gains of 420 and 400, so the upper limits 32 and
    // 24 apply; at 1.5 it would take 0.28 and 0.27, and both stop at 0.4.
    const Case cases[] { { 0.5f, 0.84f, 0.8f }, { 0.001f, 32.0f, 24.0f }, { 1.5f, 0.4f, 0.4f } };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (sketchTraceGain (c.peak), c.sketch) << c.peak;
        EXPECT_FLOAT_EQ (prePostTraceGain (c.peak), c.prePost) << c.peak;
        // The step name chooses between the two gains: steps with a filter sketch take the first,
        // the pre / post steps the second.
        for (const char* step : { "Intent", "Morph", "Review" })
            EXPECT_FLOAT_EQ (stripTraceGain (step, c.peak), c.sketch) << step << " " << c.peak;
        for (const char* step : { "Gain", "Output", "Drive" })
            EXPECT_FLOAT_EQ (stripTraceGain (step, c.peak), c.prePost) << step << " " << c.peak;
        // Source is not scaled at all, whatever the peak.
        EXPECT_FLOAT_EQ (stripTraceGain ("Source", c.peak), 1.0f);
    }
}

TEST (WizardStepVisualisation, EachStepNameHasItsDrawing)
{
    using D = WizardStripDrawing;
    // Names are matched exactly. The last rows show that a lower-case letter, a trailing space and
    // an empty name each lead to no drawing.
    const std::pair<const char*, D> cases[] {
        { "Source", D::liveBands },        { "Filters", D::modelResponses }, { "Architecture", D::modelResponses },
        { "Intent", D::filterSketch },     { "Morph", D::filterSketch },     { "Review", D::filterSketch },
        { "Gain", D::prePostTraces },      { "Output", D::prePostTraces },   { "Drive", D::prePostTraces },
        { "Movement", D::lanePreviews },   { "Modulators", D::lanePreviews }, { "Matrix", D::routeLanes },
        { "Stereo", D::stereoMeters },     { "stereo", D::none },            { "Source ", D::none },
        { "", D::none },
    };
    for (const auto& [step, drawing] : cases)
        EXPECT_EQ (stripDrawingFor (step), drawing) << "'" << step << "'";
}

TEST (WizardStepVisualisation, TracesSample128PointsOfTheMidSignalOrLieFlatWithoutAudio)
{
    juce::AudioBuffer<float> buffer (2, 256);
    for (int i = 0; i < 256; ++i)
    {
        // Left is a rising ramp and right a constant, so a trace of one channel alone would miss
        // the expected mid values.
        buffer.setSample (0, i, (float) i / 256.0f);
        buffer.setSample (1, i, 0.1f);
    }
    // The width of 254 gives the 127 gaps between points 2 px each, and the centre line lies at y
    // = 70.
    const juce::Rectangle<float> area { 10.0f, 20.0f, 254.0f, 100.0f };

    const auto points = tracePoints (buffer, true, area, 0.5f);
    ASSERT_EQ (points.size(), 128u);
    for (int i : { 0, 1, 64, 127 })
    {
        // The points are spread over the whole buffer and take the nearest sample: point 1 falls
        // on 2.008 and reads sample 2, point 64 falls on 128.504 and reads sample 129, and point
        // 127 reads the last sample, 255.
        const int index = (int) std::nearbyint ((double) i / 127.0 * 255.0);
        const float mid = ((float) index / 256.0f + 0.1f) * 0.5f;
        EXPECT_FLOAT_EQ (points[(size_t) i].x, 10.0f + 254.0f * (float) i / 127.0f) << i;
        // Mid times gain is scaled by the full height and taken upwards from the centre. For point
        // 127 the mid is (255 / 256 + 0.1) * 0.5 = 0.548, so y = 70 - 0.548 * 100 * 0.5 = 42.6.
        EXPECT_NEAR (points[(size_t) i].y, 70.0f - mid * 100.0f * 0.5f, 1.0e-4f) << i;
    }

    // The same buffer, still full of signal, gives just the two ends of the centre line when the
    // audio is not live.
    const auto flat = tracePoints (buffer, false, area, 0.5f);
    ASSERT_EQ (flat.size(), 2u);
    EXPECT_EQ (flat[0], juce::Point<float> (10.0f, 70.0f));
    EXPECT_EQ (flat[1], juce::Point<float> (264.0f, 70.0f));
    // A buffer without samples takes the flat line even when it is called live, as there is no
    // last sample to index.
    EXPECT_EQ (tracePoints (juce::AudioBuffer<float> (2, 0), true, area, 1.0f).size(), 2u);
}

//==============================================================================
TEST (WizardStepVisualisation, BandTablesGiveTheDirectTransformAndAreBuiltOncePerLengthAndRate)
{
    constexpr double rate = 48000.0;
    constexpr int n = 256;
    juce::AudioBuffer<float> buffer (2, n);
    // A fixed seed keeps the noise, and with it the result, the same on each run.
    juce::Random random (17);
    for (int i = 0; i < n; ++i)
    {
        buffer.setSample (0, i, random.nextFloat() * 2.0f - 1.0f);
        buffer.setSample (1, i, 0.5f * std::sin (0.3f * (float) i));
    }

    SoundWizardComponent::BandTables tables;
    // The tables must be prepared for the buffer's own length before the levels are taken, since
    // they hold one value per band and sample.
    prepareBandTables (tables, n, rate);
    const auto levels = bandLevels (buffer, tables);
    for (int band = 0; band < wizardBandCount; band += 3)
    {
        // The band frequencies are evenly spaced on a logarithmic axis: band 0 is 20 Hz and band
        // 79 is 20 * 1000 = 20000 Hz. The reference sum takes every third band in double
        // precision, straight from the definition.
        const double w = juce::MathConstants<double>::twoPi * 20.0 * std::pow (1000.0, band / 79.0) / rate;
        double re = 0.0, im = 0.0;
        for (int i = 0; i < n; ++i)
        {
            // A Hann window that is zero at both the first and the last sample, hence n - 1 in the
            // divisor.
            const double window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (n - 1));
            const double x = 0.5 * (buffer.getSample (0, i) + buffer.getSample (1, i));
            re += window * x * std::cos (w * i);
            im -= window * x * std::sin (w * i);
        }
        // The window halves the sum, and a sine splits its energy between positive and negative
        // frequency, so a sine of amplitude A sums to about A * n / 4. The factor 4 / n turns that
        // back into A.
        const double magnitude = 4.0 * std::sqrt (re * re + im * im) / n;
        // Levels are decibels above a floor of -72 dB: 0 stands for the floor and anything below
        // it, 72 for full scale.
        EXPECT_NEAR (levels[(size_t) band], std::max (20.0 * std::log10 (magnitude), -72.0) + 72.0, 1.0e-3) << band;
    }

    // A second path of the same length and rate computes and allocates no table.
    const auto* cosine = tables.cosine.data();
    const juce::Rectangle<float> area { 0.0f, 0.0f, 158.0f, 72.0f };
    const auto path = buildSpectrumPath (buffer, rate, n, area, tables);
    EXPECT_EQ (tables.cosine.data(), cosine);
    EXPECT_FALSE (path.isEmpty());
    // Only the rate differs in this call, and it must be enough to have the tables rebuilt;
    // otherwise the bands would sit at wrong frequencies after a change of sample rate.
    buildSpectrumPath (buffer, 44100.0, n, area, tables);
    EXPECT_EQ (tables.sampleRate, 44100.0);

    // A buffer of 31 samples is too short for a spectrum and yields no path.
    EXPECT_TRUE (buildSpectrumPath (juce::AudioBuffer<float> (2, 31), rate, 31, area, tables).isEmpty());
}

// The levels are exactly those of one in-order sum per band over the tables, for buffers of
// under, exactly and over one chunk of the mid signal, mono and stereo.
TEST (WizardStepVisualisation, BandLevelsAreExactlyTheInOrderSumsAtEveryLength)
{
    struct Case { int length, channels; };
    const Case cases[] { { 40, 2 }, { 256, 2 }, { 600, 2 }, { 513, 1 } };
    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> buffer (c.channels, c.length);
        // The length serves as the seed, so each case has its own noise but repeats it on each
        // run.
        juce::Random random (c.length);
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.length; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

        SoundWizardComponent::BandTables tables;
        prepareBandTables (tables, c.length, 48000.0);
        const auto levels = bandLevels (buffer, tables);

        const auto* left = buffer.getReadPointer (0);
        // With one channel this is channel 0 again, and the mid signal below becomes that channel
        // itself.
        const auto* right = buffer.getReadPointer (c.channels - 1);
        for (int band = 0; band < wizardBandCount; ++band)
        {
            // The tables are laid out band after band, one value per sample: band 2 at 600 samples
            // starts at index 1200. The window is already multiplied in, which is why the sums
            // below don't apply it.
            const auto* cosine = tables.cosine.data() + (size_t) band * (size_t) c.length;
            const auto* sine = tables.sine.data() + (size_t) band * (size_t) c.length;
            double re = 0.0, im = 0.0;
            for (int i = 0; i < c.length; ++i)
            {
                const double x = 0.5 * ((double) left[i] + (double) right[i]);
                // Floating-point addition depends on its order. The comparison below is for
                // equality, so a level computed by adding up partial sums per chunk, or in float,
                // could differ in the last bits and fail.
                re += x * (double) cosine[i];
                im -= x * (double) sine[i];
            }
            const double magnitude = 4.0 * std::sqrt (re * re + im * im) / (double) c.length;
            // A sum of exactly zero goes straight to the floor, so the logarithm of 0 is never
            // taken.
            const float expected = magnitude > 0.0 ? (float) (std::max (20.0 * std::log10 (magnitude), -72.0) + 72.0) : 0.0f;
            EXPECT_EQ (levels[(size_t) band], expected) << c.length << " samples, band " << band;
        }
    }
}

TEST (WizardStepVisualisation, ASineReadsItsLevelAtItsBand)
{
    constexpr double rate = 48000.0;
    constexpr int n = 256;
    constexpr int band = 60;
    // Band 60 is at about 3798 Hz, roughly 20 periods within the 256 samples, so the window
    // resolves it well.
    const double f = wizardBandFrequency (band);
    EXPECT_NEAR (wizardBandFrequency (0), 20.0, 1.0e-3);
    EXPECT_NEAR (wizardBandFrequency (79), 20000.0, 0.1);

    juce::AudioBuffer<float> buffer (1, n);
    for (int i = 0; i < n; ++i)
        buffer.setSample (0, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * f * i / rate));

    SoundWizardComponent::BandTables tables;
    prepareBandTables (tables, n, rate);
    const auto levels = bandLevels (buffer, tables);
    // Amplitude 0.5 is -6 dB: 66 above the floor, within the window's scalloping.
    EXPECT_NEAR (levels[(size_t) band], 72.0f - 6.02f, 0.5f);
    // Neighbouring bands are about 9 % apart, some 350 Hz here, which is far enough for the sine's
    // own band to stand out as the largest.
    EXPECT_EQ (std::max_element (levels.begin(), levels.end()) - levels.begin(), band);
}

//==============================================================================
TEST (WizardStepVisualisation, MorphWeightsFollowTheCornersOfTheActiveSlots)
{
    struct Case { int count; float x, y, z; std::vector<float> weights; };
    // The bits of the slot index name its corner: bit 0 is X, bit 1 is Y, bit 2 is Z. With eight
    // filters at X 0.5, Y 0.25, Z 1, slot 4 weighs 0.5 * 0.75 * 1 = 0.375 and slot 6 weighs 0.5 *
    // 0.25 * 1 = 0.125, while slots 0 to 3 get nothing because they lie at Z = 0.
    const Case cases[] {
        { 4, 0.25f, 1.0f, 0.0f, { 0.0f, 0.0f, 0.75f, 0.25f } },
        { 2, 0.25f, 1.0f, 1.0f, { 0.75f, 0.25f } },   // two filters ignore Y and Z
        { 8, 0.5f, 0.25f, 1.0f, { 0.0f, 0.0f, 0.0f, 0.0f, 0.375f, 0.375f, 0.125f, 0.125f } },
    };
    for (const auto& c : cases)
    {
        float sum = 0.0f;
        for (int s = 0; s < (int) c.weights.size(); ++s)
        {
            EXPECT_FLOAT_EQ (morphSlotWeight (s, c.count, c.x, c.y, c.z), c.weights[(size_t) s]) << c.count << " slot " << s;
            sum += morphSlotWeight (s, c.count, c.x, c.y, c.z);
        }
        // The weights share out one whole, so no position of the morph makes the mix of filters
        // louder or quieter by itself.
        EXPECT_FLOAT_EQ (sum, 1.0f) << c.count;
    }
    // A slot past the active ones reads as the last active one.
    EXPECT_FLOAT_EQ (morphSlotWeight (5, 2, 0.25f, 0.0f, 0.0f), 0.25f);
}

TEST (WizardStepVisualisation, FourFiltersAtAQuarterXAndFullYWeighAndBarOnlySlotsThreeAndFour)
{
    WizardRecipeRig rig;
    rig.host.setPlainValue ("morph", 0.25f);
    rig.host.setPlainValue ("morphY", 1.0f);
    rig.wizard->filterCount = 4;

    const float weights[] { 0.0f, 0.0f, 0.75f, 0.25f };
    // A full weight fills the 30 px chip: 0.75 * 30 = 22.5 and 0.25 * 30 = 7.5.
    const float bars[] { 0.0f, 0.0f, 22.5f, 7.5f };
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_FLOAT_EQ (rig.wizard->slotMorphWeight (s), weights[s]) << s;
        EXPECT_FLOAT_EQ (slotChipBarWidth (rig.wizard->slotMorphWeight (s)), bars[s]) << s;
    }

    // Four 30 px chips 5 px apart, centred along the bottom.
    const auto first = slotChipBounds (0, 4, inner);
    // Four chips and three gaps take 4 * 30 + 3 * 5 = 135 px, so the row starts 67.5 px left of
    // the centre at x = 200. Its bottom edge, y = 88, stays 2 px inside the area.
    EXPECT_EQ (first, juce::Rectangle<float> (200.0f - 67.5f, 72.0f, 30.0f, 16.0f));
    EXPECT_EQ (slotChipBounds (3, 4, inner).getX(), first.getX() + 105.0f);
}

TEST (WizardStepVisualisation, AMorphSliderOnThePageDrivesTheWeights)
{
    WizardRecipeRig rig (true);
    rig.host.setPlainValue ("morph", 0.0f);
    // Step numbers depend on the mode: 5 is Morph in this advanced rig but Review in the rigs
    // created without the flag.
    rig.wizard->goToStep (5);   // Morph
    int slot = -1;
    // The test looks the slider up by its parameter, so it doesn't depend on the order of sliders
    // on the page.
    for (int s = 0; s < 8; ++s)
        if (rig.wizard->sliderSpecs[(size_t) s].parameterId == "morph")
            slot = s;
    ASSERT_GE (slot, 0);
    // Without a notification no callback carries the value to the processor, whose morph stays at
    // 0. A weight of 0.75 can then come from the slider alone.
    rig.wizard->sliders[(size_t) slot]->setValue (0.75, juce::dontSendNotification);
    EXPECT_FLOAT_EQ (rig.wizard->slotMorphWeight (1), 0.75f);
}

TEST (WizardStepVisualisation, TheWizardValueIsTheLowestMatchingSlotsSliderThenItsValueThenTheFallback)
{
    WizardRecipeRig rig;
    auto& w = *rig.wizard;
    w.goToStep (5);   // Review
    // All slots are emptied first, so that the two filled in below are the only ones that can
    // match.
    for (auto& shown : w.sliderSpecs)
        shown = {};
    w.sliderSpecs[2].parameterId = "drive";
    w.sliderSpecs[5].parameterId = "drive";
    // Three different numbers, 7 in the slot and 3 and 9 on the sliders, tell from the result
    // which source was used. The ranges are set before the values because a slider clamps its
    // value to its range.
    w.sliderSpecs[2].value = 7.0;
    w.sliders[2]->setRange (0.0, 24.0, 0.0);
    w.sliders[5]->setRange (0.0, 24.0, 0.0);
    w.sliders[2]->setValue (3.0, juce::dontSendNotification);
    w.sliders[5]->setValue (9.0, juce::dontSendNotification);

    EXPECT_FLOAT_EQ (w.wizardParameterValue ("drive", -1.0f), 3.0f);
    EXPECT_FLOAT_EQ (w.wizardParameterValue ("mix", -1.0f), -1.0f);
    EXPECT_FLOAT_EQ (w.wizardParameterValue ("", -1.0f), -1.0f);   // empty slots match nothing

    // With its slider gone, slot 2 still matches first and answers with its stored 7. The 9 on
    // slot 5's slider is not consulted: the slot is chosen before its slider is looked for.
    w.sliders[2].reset();
    EXPECT_FLOAT_EQ (w.wizardParameterValue ("drive", -1.0f), 7.0f);
}

TEST (WizardStepVisualisation, TheCombinedResponseNeverFallsBelowMinus30Decibels)
{
    const std::array<float, 8> none {};
    const std::array<int, 8> models {};
    const std::array<float, 8> full { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    // Model numbers outside the known ones add nothing even at full weight, so the curve rests on
    // the floor just as it does with no weight at all.
    const std::array<int, 8> outside { -1, 100000, -5, 98, 99, 1000, -1, -1 };
    for (float t : { 0.0f, 0.4f, 1.0f })
    {
        EXPECT_FLOAT_EQ (combinedResponseLevelDb (none, models, 8, t), -30.0f) << t;
        EXPECT_FLOAT_EQ (combinedResponseLevelDb (full, outside, 8, t), -30.0f) << t;
    }

    // -30 dB draws on the bottom line of the curve area.
    juce::Path path = buildCombinedResponsePath (none, models, 2, inner);
    const auto bounds = path.getBounds();
    // The curve area is inset by 4 px above and below and 2 px at the sides, so its bottom is 10 +
    // 4 + 80 - 8 = 86. The top of the path's bounds lying there means that the whole curve is flat
    // on that line.
    EXPECT_FLOAT_EQ (bounds.getY(), inner.getY() + 4.0f + inner.getHeight() - 8.0f);
    EXPECT_FLOAT_EQ (bounds.getX(), inner.getX() + 2.0f);
    EXPECT_FLOAT_EQ (bounds.getWidth(), inner.getWidth() - 4.0f);
}

//==============================================================================
TEST (WizardStepVisualisation, TheSketchPutsItsBumpAtTheCutoffOnALogarithmicAxis)
{
    // The position is log (f / 20) / log (1000): for 1000 Hz, 3.912 / 6.908 = 0.5663. Below 20 Hz
    // this would turn negative, so 5 Hz is held at the left edge.
    EXPECT_NEAR (filterSketchPosition (1000.0f), 0.5663f, 1.0e-4f);
    EXPECT_FLOAT_EQ (filterSketchPosition (20.0f), 0.0f);
    EXPECT_FLOAT_EQ (filterSketchPosition (5.0f), 0.0f);
    EXPECT_NEAR (filterSketchPosition (20000.0f), 1.0f, 1.0e-5f);

    // Flat at 0.66 well below the knee, 0.18 past the slope, the resonance bump at the cutoff.
    const auto sketch = makeFilterSketch (1000.0f, 0.5f, 1.0f);
    EXPECT_NEAR (filterSketchValue (sketch, 0.0f), 0.66f, 1.0e-4f);
    EXPECT_NEAR (filterSketchValue (sketch, 1.0f), 0.18f, 1.0e-4f);
    const auto flat = makeFilterSketch (1000.0f, 0.0f, 1.0f);
    const float p = filterSketchPosition (1000.0f);
    // Subtracting the sketch without resonance removes the slope and leaves the bump alone: 0.1
    // high at a resonance of 0.5.
    EXPECT_NEAR (filterSketchValue (sketch, p) - filterSketchValue (flat, p), 0.1f, 1.0e-4f);
    // Both settings are limited to 1. The third argument is halved first, so 3.0 would give an
    // intensity of 1.5 before the limit.
    EXPECT_FLOAT_EQ (makeFilterSketch (1000.0f, 1.4f, 3.0f).resonance, 1.0f);
    EXPECT_FLOAT_EQ (makeFilterSketch (1000.0f, 0.2f, 3.0f).intensity, 1.0f);
}

TEST (WizardStepVisualisation, TheIntentSketchShowsTheRecipeTheProcessorPlays)
{
    WizardRecipeRig rig;
    // makeOptionAction returns the action and the second pair of parentheses runs it, as a click
    // on the option would. The cutoff checked below is the outcome of both choices together.
    rig.wizard->makeOptionAction ("Source", 1)();   // Bass
    rig.wizard->makeOptionAction ("Intent", 1)();   // Warm & Smooth
    rig.wizard->goToStep (1);                       // Intent: no sliders
    ASSERT_NEAR (rig.value ("cutoff"), 2028.0f, 0.5f);

    // With no sliders on this page, the values must come from the processor's parameters.
    const auto sketch = currentFilterSketch (*rig.wizard);
    EXPECT_NEAR (sketch.cutoffHz, 2028.0f, 0.5f);
    EXPECT_NEAR (sketch.resonance, rig.value ("resonance"), 1.0e-6f);
    EXPECT_NEAR (sketch.intensity, rig.value ("morphIntensity") * 0.5f, 1.0e-6f);
    // The bump: the sketch minus the same sketch without resonance peaks at 2028 Hz.
    const auto flat = makeFilterSketch (sketch.cutoffHz, 0.0f, sketch.intensity * 2.0f);
    // For 2028 Hz this is log (101.4) / log (1000) = 4.619 / 6.908 = 0.6687.
    const float p = std::log (2028.0f / 20.0f) / std::log (1000.0f);
    EXPECT_NEAR (filterSketchPosition (sketch.cutoffHz), p, 1.0e-4f);
    float best = -1.0f, bestT = 0.0f;
    for (int i = 0; i <= 1000; ++i)
    {
        const float t = (float) i / 1000.0f;
        const float bump = filterSketchValue (sketch, t) - filterSketchValue (flat, t);
        if (bump > best)
            best = bump, bestT = t;
    }
    // The scan moves in steps of 0.001, so the best point can lie half a step from the true peak;
    // the tolerance leaves one more step.
    EXPECT_NEAR (bestT, p, 0.0015f);
}

TEST (WizardStepVisualisation, TheReviewSketchFollowsItsSlidersAndTheConstantsStandInOnlyForMissingParameters)
{
    WizardRecipeRig rig;
    rig.host.setPlainValue ("cutoff", 400.0f);
    rig.wizard->goToStep (5);   // Review
    ASSERT_EQ (rig.wizard->sliderSpecs[0].parameterId, "cutoff");
    // The slider moves without a notification, so the page now shows 5000 while the processor
    // keeps 400. The sketch has to follow the page.
    rig.wizard->sliders[0]->setValue (5000.0, juce::dontSendNotification);
    EXPECT_NEAR (currentFilterSketch (*rig.wizard).cutoffHz, 5000.0f, 1.0e-3f);

    rig.wizard->goToStep (1);   // Intent
    // Intent has no cutoff slider, so the processor's 400 returns: neither the slider's 5000 nor a
    // constant takes its place.
    EXPECT_NEAR (currentFilterSketch (*rig.wizard).cutoffHz, 400.0f, 1.0e-3f);
}

//==============================================================================
TEST (WizardStepVisualisation, RouteLanesShowTheFirstFourEnabledRoutes)
{
    struct Case { std::vector<int> enabled; std::array<int, 4> shown; };
    // Lanes fill in order of route number, not in the order of enabling: 48 and 1 show as 1, 48. A
    // fifth enabled route, 40 in the first row, gets no lane, and a lane without a route reports
    // route 0.
    const Case cases[] {
        { { 3, 17, 20, 33, 40 }, { 3, 17, 20, 33 } },
        { { 5 }, { 5, 0, 0, 0 } },
        { {}, { 0, 0, 0, 0 } },
        { { 48, 1 }, { 1, 48, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        WizardRecipeRig rig (true);
        for (int r : c.enabled)
            ASSERT_TRUE (rig.host.setRoute (r, 1, 4, 0.35f, 0));
        // Source 1 and destination 4 are the LFO1 and Cutoff of the text expected below, and the
        // amount 0.35 reads as 35.0%.
        const auto lanes = layoutRouteLanes (inner, readerOf (rig.processor()));
        for (size_t l = 0; l < 4; ++l)
        {
            EXPECT_EQ (lanes[l].route, c.shown[l]) << c.enabled.size() << " lane " << l;
            EXPECT_EQ (lanes[l].text, c.shown[l] > 0 ? juce::String ("LFO1 -> Cutoff  35.0%") : juce::String ("EMPTY ROUTE"));
            EXPECT_EQ (lanes[l].bar.isEmpty(), c.shown[l] == 0);
        }
    }
}

TEST (WizardStepVisualisation, RouteLaneBarsAndTextsFollowTheAmountAndSource)
{
    struct Case { float amount; bool movement; float barWidth; const char* text; };
    // The bar's length is the magnitude of the amount times the lane's 376 px, so -0.5 gives 188,
    // and only the text keeps the sign. An amount of 0 still draws 3 px, which tells an enabled
    // route from an empty lane.
    const Case cases[] {
        { -0.5f, false, 188.0f, "LFO2 -> Resonance  -50.0%" },
        { 0.0f, false, 3.0f, "LFO2 -> Resonance  0.0%" },
        { 1.0f, false, 376.0f, "LFO2 -> Resonance  100.0%" },
        { -1.0f, true, 376.0f, "Movement -> Resonance  -100.0%" },
    };
    for (const auto& c : cases)
    {
        WizardRecipeRig rig (true);
        ASSERT_TRUE (rig.host.setRoute (7, 2, 5, c.amount, 0));
        // The switch carries the route's number and overrides the numbered source: the route still
        // has source 2, yet the text says Movement and no longer LFO2.
        rig.host.setPlainValue ("modSrcMovement7", c.movement ? 1.0f : 0.0f);
        const auto lane = layoutRouteLanes (inner, readerOf (rig.processor()))[0];
        EXPECT_EQ (lane.text, c.text);
        EXPECT_FLOAT_EQ (lane.bar.getWidth(), c.barWidth) << c.text;
        // The colour belongs to the lane and not to the route or the sign: route 7 sits in the
        // first lane here and takes the first lane's colour.
        EXPECT_EQ (lane.barColour, 0xa878d0ffu);
    }
}

TEST (WizardStepVisualisation, RouteLanesShareTheHeightAndKeepTheirTextInside)
{
    const auto lanes = layoutRouteLanes (inner, [] (const juce::String& id, float fallback)
                                         { return id.startsWith ("modOn") ? 1.0f : fallback; });
    for (size_t l = 0; l < 4; ++l)
    {
        // Each lane gets a quarter of the 80 px, less 3 px above and below, which leaves 14. The
        // text keeps another 6 px from each side: x 18 to 382.
        EXPECT_EQ (lanes[l].bounds, juce::Rectangle<float> (12.0f, 10.0f + 20.0f * (float) l + 3.0f, 376.0f, 14.0f)) << l;
        EXPECT_EQ (lanes[l].textArea, juce::Rectangle<int> (18, 13 + 20 * (int) l, 364, 14)) << l;
    }
    EXPECT_EQ (lanes[1].barColour, 0xa8be90ffu);
    EXPECT_EQ (lanes[3].barColour, 0xa8ffb56au);
    // Out-of-range numbers are clamped into the name lists.
    const auto clamped = layoutRouteLanes (inner, [] (const juce::String& id, float fallback)
                                           {
                                               // Source 500 ends at the last name of its list and
                                               // destination -3 at the first. The amount isn't
                                               // answered here, so its fallback gives the 0.0%.
                                               if (id == "modOn1") return 1.0f;
                                               if (id == "modSrc1") return 500.0f;
                                               if (id == "modDst1") return -3.0f;
                                               return id.startsWith ("modOn") ? 0.0f : fallback;
                                           });
    EXPECT_EQ (clamped[0].text, "Movement -> None  0.0%");
}

TEST (WizardStepVisualisation, HalfAnAmountPaintsHalfTheLane)
{
    AudioRig a (true);
    ASSERT_TRUE (a.rig.host.setRoute (2, 1, 4, -0.5f, 0));
    const auto image = a.paintStrip ("Matrix", 600, 96);
    // The layout is repeated with the area the strip uses inside its frame at 600 x 96: 12 px off
    // the sides and 10 px off the top and bottom.
    const auto lane = layoutRouteLanes ({ 12.0f, 10.0f, 576.0f, 76.0f }, readerOf (a.processor()))[0];
    const int y = juce::roundToInt (lane.bounds.getCentreY());
    // The bar ends at half the lane. Looking at 45 % and 55 % of the width, one point on each side
    // of that end, catches a bar that is too short as well as one that is too long or drawn from
    // the wrong side.
    const auto inBar = image.getPixelAt (juce::roundToInt (lane.bounds.getX() + lane.bounds.getWidth() * 0.45f), y);
    const auto pastBar = image.getPixelAt (juce::roundToInt (lane.bounds.getX() + lane.bounds.getWidth() * 0.55f), y);
    EXPECT_TRUE (closeStepColours (pastBar, juce::Colour (0xff1a2a34u)));
    // The bar is translucent, so the expected pixel is its colour laid over the lane's ground.
    EXPECT_TRUE (closeStepColours (inBar, juce::Colour (0xff1a2a34u).overlaidWith (juce::Colour (0xa878d0ffu))));
}

//==============================================================================
TEST (WizardStepVisualisation, StereoMetersFillWithWidthAndCorrelation)
{
    struct Case { float width, correlation, leftFraction, rightFraction; const char* leftLabel; const char* rightLabel; };
    // Width fills half the meter at 1.00 and all of it from 2.00 on; the label keeps the real
    // 3.00. Correlation maps -1 to 1 onto 0 to 1, so 0.87 gives (0.87 + 1) / 2 = 0.935.
    const Case cases[] {
        { 1.0f, 0.0f, 0.5f, 0.5f, "LIVE WIDTH 1.00x", "CORRELATION 0.00" },
        { 0.0f, -1.0f, 0.0f, 0.0f, "LIVE WIDTH 0.00x", "CORRELATION -1.00" },
        { 3.0f, 1.0f, 1.0f, 1.0f, "LIVE WIDTH 3.00x", "CORRELATION 1.00" },
        { 0.5f, 0.87f, 0.25f, 0.935f, "LIVE WIDTH 0.50x", "CORRELATION 0.87" },
    };
    for (const auto& c : cases)
    {
        const auto m = layoutStereoMeters (inner, c.width, c.correlation);
        EXPECT_FLOAT_EQ (m.leftFraction, c.leftFraction);
        EXPECT_FLOAT_EQ (m.rightFraction, c.rightFraction);
        EXPECT_EQ (m.leftLabel, c.leftLabel);
        EXPECT_EQ (m.rightLabel, c.rightLabel);
        // Two equal halves with an 8 px gap: (376 - 8) / 2 = 184, so the right one starts at 12 +
        // 184 + 8 = 204.
        EXPECT_EQ (m.left, juce::Rectangle<float> (12.0f, 10.0f, 184.0f, 80.0f));
        EXPECT_EQ (m.right, juce::Rectangle<float> (204.0f, 10.0f, 184.0f, 80.0f));
    }
    // The fill grows from the bottom: a quarter of 80 px is 20, so its top lies at 90 - 20 = 70.
    EXPECT_EQ (stereoMeterFill ({ 0.0f, 10.0f, 20.0f, 80.0f }, 0.25f), juce::Rectangle<float> (0.0f, 70.0f, 20.0f, 20.0f));
    EXPECT_TRUE (stereoMeterFill ({ 0.0f, 10.0f, 20.0f, 80.0f }, 0.0f).isEmpty());
}

//==============================================================================
TEST (WizardStepVisualisation, WithoutAudioEveryStepShowsItsCaptionAndFlatTraces)
{
    struct Case { const char* step; const char* caption; };
    const Case cases[] {
        { "Source", "PLAY AUDIO TO SEE LIVE INPUT / CURRENT OUTPUT SPECTRA" },
        { "Filters", "MODEL RESPONSES \xc2\xb7 PLAY AUDIO FOR LIVE IN / OUT SPECTRA" },
        { "Architecture", "MODEL RESPONSES \xc2\xb7 PLAY AUDIO FOR LIVE IN / OUT SPECTRA" },
        { "Intent", "FILTER RESPONSE IS CURRENT; PLAY AUDIO FOR LIVE IN / OUT" },
        { "Morph", "FILTER RESPONSE IS CURRENT; PLAY AUDIO FOR LIVE IN / OUT" },
        { "Review", "FILTER RESPONSE IS CURRENT; PLAY AUDIO FOR LIVE IN / OUT" },
        { "Gain", "PLAY AUDIO FOR LIVE PRE / POST TRACE" },
        { "Output", "PLAY AUDIO FOR LIVE PRE / POST TRACE" },
        { "Drive", "PLAY AUDIO FOR LIVE PRE / POST TRACE" },
        { "Matrix", "" },
        { "Stereo", "" },
    };
    AudioRig a (true);   // prepared, nothing rendered: empty FIFO and snapshots
    for (const auto& c : cases)
    {
        // Drive is the one step that reads the drive pair; asking by step name here covers both
        // sources in their empty state.
        const auto audio = readWizardDisplayAudio (a.wizard(), juce::String (c.step) == "Drive");
        EXPECT_FALSE (audio.read) << c.step;
        EXPECT_FALSE (audio.live) << c.step;
        // Two captions contain a middle dot as UTF-8 bytes. JUCE takes a plain char string as
        // ASCII, so the expected text has to be wrapped as UTF-8 to compare equal.
        EXPECT_EQ (stepVisualisationCaption (c.step, audio.live), juce::String (juce::CharPointer_UTF8 (c.caption))) << c.step;
    }
    EXPECT_EQ (stepVisualisationCaption ("Gain", true), "LIVE AUDIO  PRE / POST");
    // Once audio is live these steps need no hint and drop their caption, while the pre / post
    // steps change theirs.
    for (const char* step : { "Source", "Filters", "Intent" })
        EXPECT_EQ (stepVisualisationCaption (step, true), "") << step;

    // Both traces lie on the centre line; the chips sit at the top left.
    EXPECT_EQ (tracePoints (a.wizard().inputDisplayBuffer, false, inner, 1.0f),
               (std::vector<juce::Point<float>> { { 12.0f, 50.0f }, { 388.0f, 50.0f } }));
    EXPECT_EQ (traceChipBounds (inner, 1), juce::Rectangle<float> (58.0f, 14.0f, 36.0f, 15.0f));
    EXPECT_EQ (bandChipBounds (inner, 64.0f), juce::Rectangle<float> (64.0f, 12.0f, 46.0f, 14.0f));
}

TEST (WizardStepVisualisation, DriveShowsOnlyTheDrivePairAndNeverReadsTheFifo)
{
    AudioRig a (true);
    a.renderRamp (0, 2 * wizardBlockSize);
    a.paintStrip ("Drive");

    Pair drive (wizardBlockSize);
    // The snapshot can be read again after the paint has read it, so the test obtains the very
    // pair the strip should have shown.
    ASSERT_TRUE (a.processor().readAudioSnapshot (drive.in, drive.out));
    for (int i = 0; i < wizardBlockSize; ++i)
    {
        // One channel of the input and the other of the output are enough to notice a swapped pair
        // or a mix with the newest-audio buffers.
        ASSERT_EQ (a.wizard().inputDisplayBuffer.getSample (0, i), drive.in.getSample (0, i)) << i;
        ASSERT_EQ (a.wizard().outputDisplayBuffer.getSample (1, i), drive.out.getSample (1, i)) << i;
    }
    Pair fifo (wizardBlockSize);
    ASSERT_TRUE (a.processor().readAudioHistory (fifo.in, fifo.out));
    EXPECT_TRUE (holdsRamp (fifo.in, 0));

    // Back on Gain the newest input and output come again, not the drive pair.
    a.paintStrip ("Gain");
    // Drive and the other steps share the same display buffers, so this paint has to overwrite the
    // drive pair. The second block starts at 256.
    EXPECT_TRUE (holdsRamp (a.wizard().inputDisplayBuffer, wizardBlockSize));

    // A new prepare empties the drive pair while the FIFO still holds audio: Drive is not live.
    a.rig.host.prepare (48000.0, wizardBlockSize);
    // The queue still has a block waiting, which shows that Drive doesn't fall back on it when its
    // own pair is empty.
    EXPECT_FALSE (readWizardDisplayAudio (a.wizard(), true).live);
    ASSERT_TRUE (a.processor().readAudioHistory (fifo.in, fifo.out));
    // The first block was taken above and the prepare removed nothing, so the second one, from
    // sample 256, comes out next.
    EXPECT_TRUE (holdsRamp (fifo.in, wizardBlockSize));
}

TEST (WizardStepVisualisation, LiveAudioBrightensTheBandsAndTraces)
{
    // Pixels in the bright output colour of a step: the live band levels or trace, absent without audio.
    const auto brightPixels = [] (const juce::Image& image, juce::Colour colour)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                // A margin per channel admits pixels that antialiasing has changed slightly, but
                // not the dimmer colours of the silent strip: the count without audio must be 0.
                if (std::abs (p.getRed() - colour.getRed()) < 24 && std::abs (p.getGreen() - colour.getGreen()) < 24
                    && std::abs (p.getBlue() - colour.getBlue()) < 24)
                    ++count;
            }
        return count;
    };
    struct Case { const char* step; juce::uint32 colour; };
    const Case cases[] { { "Source", 0xff79d7ff }, { "Gain", 0xff79d7ff }, { "Drive", 0xffffb56a } };
    for (const auto& c : cases)
    {
        AudioRig a (true);
        EXPECT_EQ (brightPixels (a.paintStrip (c.step), juce::Colour (c.colour)), 0) << c.step;
        juce::AudioBuffer<float> input (2, 2 * wizardBlockSize);
        // Both channels carry the same sine, about 382 Hz, so the mid signal keeps its full
        // amplitude. The ramp with its opposite channels would cancel out and leave nothing bright
        // to count.
        for (int i = 0; i < input.getNumSamples(); ++i)
            for (int ch = 0; ch < 2; ++ch)
                input.setSample (ch, i, 0.3f * std::sin (0.05f * (float) i));
        a.rig.host.render (input);
        EXPECT_GT (brightPixels (a.paintStrip (c.step), juce::Colour (c.colour)), 200) << c.step;
    }
}

TEST (WizardStepVisualisation, PaintingEveryStepWithAndWithoutAudioWritesNothing)
{
    AudioRig a (true);
    // Building and preparing the rig may itself notify, so the counts start afresh right before
    // the paints.
    a.rig.clearCounts();
    const char* steps[] { "Source", "Intent", "Gain", "Architecture", "Filters", "Morph", "Modulators", "Matrix",
                          "Drive", "Stereo", "Output", "Review", "Movement", "Unknown" };
    // The silent pass has to come first, because audio once rendered stays available to later
    // paints.
    for (bool audio : { false, true })
    {
        if (audio)
            a.renderRamp (0, wizardBlockSize);
        for (const char* step : steps)
        {
            // The point lies above the content area, which begins at y = 10, so it shows the
            // frame's fill and none of the drawing. A name without a drawing still gets this
            // frame.
            const auto image = a.paintStrip (step, 320, 96);
            // The frame's fill is in every strip.
            EXPECT_EQ (image.getPixelAt (160, 3).getARGB(), 0xff0a1017u) << step;
        }
    }
    // Painting must only read: a parameter change sent from a paint would reach the host as if the
    // user had moved something.
    EXPECT_TRUE (a.rig.host.notifications().events.empty());
    EXPECT_EQ (a.rig.hookCalls, 0);
}

TEST (WizardStepVisualisation, MovementSettingsComeFromTheProcessorWithTheirFallbacks)
{
    WizardRecipeRig rig;
    rig.host.setPlainValue ("movementPolarity", 1.0f);
    rig.host.setPlainValue ("movementAmount", 0.4f);
    const auto settings = readMovementSettings (readerOf (rig.processor()));
    EXPECT_TRUE (settings.bipolar);
    EXPECT_NEAR (settings.amount, 0.4f, 1.0e-6f);

    // A reader that returns the fallback for each id exposes the built-in defaults: unipolar, not
    // inverted, no hard steps and the full amount.
    const auto missing = readMovementSettings ([] (const juce::String&, float fallback) { return fallback; });
    EXPECT_FALSE (missing.bipolar || missing.invert || missing.hardSteps);
    EXPECT_EQ (missing.amount, 1.0f);
}
