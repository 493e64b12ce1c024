/*
 * Tests the analysis behind the sidechain displays by feeding it synthetic frames, either directly
 * through analyse or through a SidechainFifo and update. Samples collect until 1024 make a frame,
 * which then sets the spectrum, the focus and its strength; the low-band spectrum and the
 * reduction curve are drawn later, by settleDisplays or on being read. Expected values are worked
 * out in the tests from window, bin and decay formulas. The last test compares an analysis that
 * reuses the levels of repeated frames with one made to transform each frame again, bit for bit.
 */
#include "engine/dynamics/SidechainTargetAnalysis.h"
#include "support/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

// Makes the next frame's levels come from their transforms, as if no frame had come before.
struct SidechainTargetAnalysisTestAccess
{
    // Clears only the flags that let stored levels be reused. Focus, strength and the displays
    // stay, so an analysis treated this way still carries its history from frame to frame.
    static void forgetLevels (SidechainTargetAnalysis& analysis)
    {
        analysis.keyLevels.valid = false;
        analysis.lowLevels.valid = false;
    }

    // Every transform overwrites the whole scratch: a scratch still all NaN after a call shows
    // that the call transformed nothing.
    static void markScratch (SidechainTargetAnalysis& analysis)
    {
        // NaN works as the marker because a transform of finite samples leaves finite numbers,
        // whereas zeros could also be the result of transforming silence.
        analysis.spectrum.fill (std::numeric_limits<float>::quiet_NaN());
    }
    static bool transformedSinceMarked (const SidechainTargetAnalysis& analysis)
    {
        // A single value that isn't NaN is enough to show that a transform ran. The answer refers
        // to the time since the last markScratch, so the scratch must be marked again before each
        // call being checked.
        return ! std::all_of (analysis.spectrum.begin(), analysis.spectrum.end(), [] (float v) { return std::isnan (v); });
    }
};

namespace
{
using tavo::test::rate;

// The frequency is j cycles per 1024 samples whatever the sample rate, so the same samples stand
// for another pitch when the rate in the settings changes.
std::vector<float> sineOnAnalysisBin (int j, int count, float amplitude = 1.0f)
{
    std::vector<float> x ((size_t) count);
    for (int i = 0; i < count; ++i)
        x[(size_t) i] = amplitude * (float) std::sin (2.0 * 3.14159265358979323846 * j * i / 1024.0);
    return x;
}

SidechainAnalysisSettings settingsWithPeaks (int peakCount)
{
    SidechainAnalysisSettings s;
    s.sampleRate = rate;
    s.peakCount = peakCount;
    return s;
}

// The first display bin that reads transform bin j, or -1.
int displayBinOf (int j)
{
    // Where several display bins share transform bin j, the lowest one wins. The focus test relies
    // on this, as it expects a single peak to sit on that same bin.
    for (int k = 0; k < SidechainTargetAnalysis::numBins; ++k)
        if (SidechainTargetAnalysis::transformBinOf (k, rate) == j)
            return k;
    return -1;
}
} // namespace

//==============================================================================
TEST (SidechainTargetAnalysis, WindowIsHannScaledToSumToTheFrameLength)
{
    SidechainTargetAnalysis analysis;
    const auto& w = analysis.analysisWindow();
    // The 0.0 start value makes accumulate add in double, so rounding in the sum of 1024 floats
    // doesn't use up the tolerance.
    EXPECT_NEAR (std::accumulate (w.begin(), w.end(), 0.0), 1024.0, 1.0e-3);
    EXPECT_FLOAT_EQ (w[0], 0.0f);
    // Dividing two window values cancels the scale and leaves the shape. With 1023 in the cosine
    // the ratio is about 1.9969; a window of period 1024 would give about 2.0000, which the
    // tolerance of 0.0001 tells apart.
    EXPECT_NEAR (w[511] / w[256], 1.0 / (0.5 - 0.5 * std::cos (2.0 * 3.14159265358979 * 256 / 1023))
                                      * (0.5 - 0.5 * std::cos (2.0 * 3.14159265358979 * 511 / 1023)), 1.0e-4);
}

TEST (SidechainTargetAnalysis, BinFrequenciesSpanTwentyHertzToTwentyKilohertz)
{
    EXPECT_FLOAT_EQ (SidechainTargetAnalysis::binFrequency (0), 20.0f);
    EXPECT_NEAR (SidechainTargetAnalysis::binFrequency (95), 20000.0f, 0.01f);
    // At 48 kHz transform bins are 48000 / 1024 = 46.875 Hz apart, so 20 Hz lies at 0.43 of a bin
    // and would round to bin 0.
    EXPECT_EQ (SidechainTargetAnalysis::transformBinOf (0, rate), 1) << "held at the first bin above DC";
}

TEST (SidechainTargetAnalysis, BinCentredFullScaleSineReadsOneAndSetsTheFocusToItsDisplayBin)
{
    const struct Case { int displayBin; } cases[] { { 50 }, { 60 }, { 70 }, { 80 } };
    for (const auto& c : cases)
    {
        const int j = SidechainTargetAnalysis::transformBinOf (c.displayBin, rate);
        // The bin is looked up again because the one in the table may not be the first to read j.
        const int k = displayBinOf (j);
        ASSERT_GE (k, 0);

        // A new analysis for each case keeps the previous tone's focus and strength from blending
        // into this one.
        SidechainTargetAnalysis analysis;
        const auto key = sineOnAnalysisBin (j, 1024);
        const std::vector<float> low (1024, 0.0f);
        analysis.analyse (settingsWithPeaks (1), key.data(), low.data(), 1024);

        EXPECT_NEAR (analysis.sidechainSpectrum()[(size_t) k], 1.0f, 0.01f) << "display bin " << k;
        // The tolerance scales with the frequency, one part in ten thousand, so low and high
        // display bins are held equally tightly.
        EXPECT_NEAR (analysis.focusHz(), SidechainTargetAnalysis::binFrequency (k), 1.0e-4f * SidechainTargetAnalysis::binFrequency (k))
            << "display bin " << k;
        EXPECT_NEAR (analysis.focusStrength(), 1.0f, 0.01f);
        analysis.settleDisplays();
        EXPECT_FLOAT_EQ (analysis.lowBandSpectrum()[(size_t) k], 0.0f);
    }
}

TEST (SidechainTargetAnalysis, TwoPeaksGiveTheLevelWeightedMeanOfTheirGridFrequencies)
{
    // Low down, several display bins read the same transform bin.
    const int j = SidechainTargetAnalysis::transformBinOf (30, rate);
    SidechainTargetAnalysis analysis;
    const auto key = sineOnAnalysisBin (j, 1024);
    const std::vector<float> low (1024, 0.0f);
    analysis.analyse (settingsWithPeaks (2), key.data(), low.data(), 1024);

    // The two loudest display bins and their levels.
    std::array<int, 2> top { -1, -1 };
    // Finds the top two in one pass. Levels 0.2, 0.5, 0.3 give bin 0, then bin 1 with bin 0
    // second, then bin 2 replaces bin 0 as second. The comparisons are strict, so of equal levels
    // the lower bin ranks first.
    for (int k = 0; k < SidechainTargetAnalysis::numBins; ++k)
    {
        const float level = analysis.sidechainSpectrum()[(size_t) k];
        if (top[0] < 0 || level > analysis.sidechainSpectrum()[(size_t) top[0]])
        {
            // The old leader has to move to second place before it is overwritten, or its index
            // would be lost.
            top[1] = top[0];
            top[0] = k;
        }
        else if (top[1] < 0 || level > analysis.sidechainSpectrum()[(size_t) top[1]])
        {
            top[1] = k;
        }
    }
    const float l0 = analysis.sidechainSpectrum()[(size_t) top[0]];
    const float l1 = analysis.sidechainSpectrum()[(size_t) top[1]];
    // Levels 1.0 at 100 Hz and 0.5 at 130 Hz, for example, would give (100 + 65) / 1.5 = 110 Hz.
    // The strength below is the plain mean of the two levels, 0.75 in that case.
    const float expected = (l0 * SidechainTargetAnalysis::binFrequency (top[0]) + l1 * SidechainTargetAnalysis::binFrequency (top[1]))
                           / (l0 + l1);
    EXPECT_NEAR (analysis.focusHz(), expected, 0.01f * expected);
    EXPECT_NEAR (analysis.focusStrength(), 0.5f * (l0 + l1), 0.01f);
}

TEST (SidechainTargetAnalysis, FewerThanAFrameOfNewSamplesLeavesTheDisplayUnchanged)
{
    SidechainFifo fifo;
    SidechainTargetAnalysis analysis;
    const auto key = sineOnAnalysisBin (40, 1023);
    const std::vector<float> low (1023, 0.25f);

    fifo.push (key.data(), low.data(), 1023);
    // update empties the FIFO even when no frame completes; the samples wait inside the analysis,
    // which is why collectedSamples reads 1023 while the FIFO is empty.
    analysis.update (fifo, [] { return settingsWithPeaks (1); });
    EXPECT_EQ (fifo.available(), 0) << "everything was consumed";
    EXPECT_EQ (analysis.collectedSamples(), 1023);
    for (float v : analysis.sidechainSpectrum())
        ASSERT_FLOAT_EQ (v, 0.0f);
    // 90 Hz is the focus of an analysis that hasn't completed a frame, and silence later pulls the
    // focus back towards it.
    EXPECT_FLOAT_EQ (analysis.focusHz(), 90.0f);

    // This sample doesn't continue the sine, but it lands on the last point of the frame, where
    // the Hann window is zero, so its value has no effect on the spectrum.
    const float one = key[0];
    fifo.push (&one, &low[0], 1);
    analysis.update (fifo, [] { return settingsWithPeaks (1); });
    EXPECT_EQ (analysis.collectedSamples(), 0);
    EXPECT_GT (*std::max_element (analysis.sidechainSpectrum().begin(), analysis.sidechainSpectrum().end()), 0.9f);
}

// The settings come as a callable so that a tick without new samples can skip the parameter
// lookups altogether.
TEST (SidechainTargetAnalysis, EmptyFifoDoesNotReadTheSettings)
{
    SidechainFifo fifo;
    SidechainTargetAnalysis analysis;
    bool read = false;
    analysis.update (fifo, [&read] { read = true; return SidechainAnalysisSettings {}; });
    EXPECT_FALSE (read);
}

TEST (SidechainTargetAnalysis, FifoWrapsAndKeepsOneSlotFree)
{
    SidechainFifo fifo;
    SidechainTargetAnalysis analysis;
    std::vector<float> block (10000, 0.1f);
    EXPECT_EQ (fifo.push (block.data(), block.data(), 10000), 10000);
    // push takes what fits and returns that count. One slot stays free so that equal read and
    // write indices can only mean empty, not full.
    EXPECT_EQ (fifo.push (block.data(), block.data(), 10000), SidechainFifo::capacity - 1 - 10000);
    analysis.update (fifo, [] { return settingsWithPeaks (2); });
    EXPECT_EQ (fifo.readIndex.load(), SidechainFifo::capacity - 1);
    // Reading stopped at the last slot, so this push puts one sample there and the other 4999 at
    // the start of the buffer.
    EXPECT_EQ (fifo.push (block.data(), block.data(), 5000), 5000);
    analysis.update (fifo, [] { return settingsWithPeaks (2); });
    EXPECT_EQ (fifo.available(), 0);
    EXPECT_EQ (fifo.readIndex.load(), fifo.writeIndex.load());
}

TEST (SidechainTargetAnalysis, SilenceDecaysTheStrengthAndGlidesTheFocusTowardNinetyHertz)
{
    SidechainTargetAnalysis analysis;
    const int j = SidechainTargetAnalysis::transformBinOf (70, rate);
    const auto key = sineOnAnalysisBin (j, 1024);
    const std::vector<float> silence (1024, 0.0f);
    auto s = settingsWithPeaks (1);
    s.holdMs = 60.0f;
    analysis.analyse (s, key.data(), silence.data(), 1024);
    // Both values are copied now because the next analyse call overwrites them.
    const float focus = analysis.focusHz();
    const float strength = analysis.focusStrength();

    analysis.analyse (s, silence.data(), silence.data(), 1024);
    // The decay covers one frame: 1024 / (48000 × 0.06) = 0.356, so c is about 0.70 and the
    // strength keeps 70 %. The focus weights add up to 1, about 0.963 for the old focus and 0.037
    // for 90 Hz, which would take 1000 Hz to about 966 Hz.
    const float c = std::exp (-1024.0f / (48000.0f * 0.06f));
    EXPECT_NEAR (analysis.focusStrength(), c * strength, 1.0e-5f);
    EXPECT_NEAR (analysis.focusHz(), focus * (0.9f + 0.09f * c) + 90.0f * (0.1f - 0.09f * c), 0.01f);

    s.holdMs = 0.0f;
    analysis.analyse (s, silence.data(), silence.data(), 1024);
    EXPECT_FLOAT_EQ (analysis.focusStrength(), 0.0f) << "hold 0 keeps no memory";
}

TEST (SidechainTargetAnalysis, ReductionCurveShowsWhereTheDynamicsAct)
{
    const std::vector<float> silence (1024, 0.0f);
    // Silence is enough here, as the curves under test follow from the settings, but a full frame
    // is still needed before anything is drawn. The lambda returns the curve by value, so the copy
    // outlives the local analysis.
    auto curveOf = [&] (const SidechainAnalysisSettings& s)
    {
        SidechainTargetAnalysis analysis;
        analysis.analyse (s, silence.data(), silence.data(), 1024);
        analysis.settleDisplays();
        return analysis.reductionCurve();
    };

    auto s = settingsWithPeaks (2);
    // The curve is reduction divided by 36 dB, so these three give 0.25, 0.5 and 0.1. Different
    // values show which of them a mode picked.
    s.sidechainReductionDb = 9.0f;
    s.lowBandReductionDb = 18.0f;
    s.highBandReductionDb = 3.6f;
    for (float v : curveOf (s))
        ASSERT_FLOAT_EQ (v, 0.0f) << "compressor off";

    s.compressorOn = true;
    for (float v : curveOf (s))
        ASSERT_FLOAT_EQ (v, 0.25f) << "full band: flat";

    s.split = true;
    // Without overlap the split is a hard step, so each display bin takes either the low or the
    // high band's reduction, and a bin at the crossover itself would count as high.
    s.overlap = 0.0f;
    s.crossoverHz = 500.0f;
    const auto split = curveOf (s);
    for (int k = 0; k < SidechainTargetAnalysis::numBins; ++k)
        ASSERT_FLOAT_EQ (split[(size_t) k], SidechainTargetAnalysis::binFrequency (k) < 500.0f ? 0.5f : 0.1f) << k;

    s.split = false;
    s.bandsMode = true;
    s.bandEnabled = { false, false, false };
    for (float v : curveOf (s))
        ASSERT_FLOAT_EQ (v, 0.0f) << "mid band without target bands";

    s.bandEnabled = { true, false, false };
    s.bandEdges[0] = { 200.0f, 2000.0f };
    // In bands mode the height comes from the band's own depth, 6 / 36, and not from the 9 dB set
    // above.
    s.bandDepthDb[0] = 6.0f;
    const auto bands = curveOf (s);
    for (int k = 0; k < SidechainTargetAnalysis::numBins; ++k)
    {
        // The lower skirt would reach zero at 200 - 324 = -124 Hz, so it is still up at the bottom
        // of the display: at 20 Hz it stands at 144 / 324 = 44 % of the band's height. The upper
        // one ends at 2324 Hz.
        const float f = SidechainTargetAnalysis::binFrequency (k);
        if (f >= 200.0f && f <= 2000.0f)
        {
            ASSERT_FLOAT_EQ (bands[(size_t) k], 6.0f / 36.0f) << f;
        }
        else if (f < 200.0f)
        {
            // The lower skirt: h = 0.18 × 1800 Hz = 324 Hz wide.
            ASSERT_NEAR (bands[(size_t) k], (f - (200.0f - 324.0f)) / 324.0f * 6.0f / 36.0f, 1.0e-5f) << f;
        }
        else if (f > 2000.0f + 324.0f)
        {
            ASSERT_FLOAT_EQ (bands[(size_t) k], 0.0f) << f;
        }
    }
}

TEST (SidechainTargetAnalysis, SettingsFollowTheirRules)
{
    auto modulated = [] (const char* id, int, float fallback)
    {
        // Wrapping the identifier in a String compares its text; == on two char pointers would
        // compare addresses.
        const juce::String name (id);
        if (name == "sidechainCompEnable") return 1.0f;
        if (name == "sonicSidechainTargetMode") return 2.0f;
        if (name == "sidechainCompAutoDuckSensitivity") return 1.0f;
        if (name == "sidechainCompAutoDuckMaxPeaks") return 9.0f;
        if (name == "sidechainCompOverlapPct") return 80.0f;
        return fallback;
    };
    // Adding 100 makes a value that came through the raw reader stand out from its default.
    auto raw = [] (const char*, float fallback) { return fallback + 100.0f; };
    const auto s = SidechainAnalysisSettings::read (0.0, modulated, raw, 1.0f, 2.0f, 3.0f);
    // A rate of 0 comes out as 1, so the decay, which divides by rate times hold time, has a
    // divisor other than zero from the rate.
    EXPECT_DOUBLE_EQ (s.sampleRate, 1.0);
    EXPECT_TRUE (s.focusMode);
    EXPECT_FALSE (s.bandsMode);
    EXPECT_FLOAT_EQ (s.peakThreshold, 0.6f);
    // Nine peaks are held to 4, and the 80 % overlap below to a fraction of 0.5.
    EXPECT_EQ (s.peakCount, 4);
    EXPECT_FLOAT_EQ (s.overlap, 0.5f);
    EXPECT_FLOAT_EQ (s.bandDepthDb[0], 36.0f);
    EXPECT_TRUE (s.bandEnabled[0]);
    EXPECT_FALSE (s.bandEnabled[1]);
    EXPECT_NEAR (s.bandEdges[0].low, 20.0f, 0.01f);
    EXPECT_NEAR (s.bandEdges[0].high, 300.0f, 0.01f);
}

// A frame equal bit for bit to the one before at the same rate reuses its levels instead of a
// transform; everything the analysis hands out must stay what transforming every frame gives,
// through a signal that plays, goes silent, repeats, changes in either half and changes rate.
TEST (SidechainTargetAnalysis, RepeatedFramesGiveWhatTransformingEveryFrameGives)
{
    constexpr int n = SidechainTargetAnalysis::frameSize;
    // The fixed seed repeats the same noise on every run. The lambda holds the generator by
    // reference, so a and b draw successive, different stretches of it.
    juce::Random random (7);
    const auto noisy = [&random] (int bin, float amplitude)
    {
        auto x = sineOnAnalysisBin (bin, n, amplitude);
        for (auto& v : x)
            v += 0.2f * (2.0f * random.nextFloat() - 1.0f);
        return x;
    };
    const std::vector<float> silence ((size_t) n, 0.0f);
    const auto a = noisy (12, 0.8f), b = noisy (40, 0.6f);
    // b changed at one sample in its second half, then also at one in its first (the window is
    // zero only at the frame's ends).
    auto bLate = b;
    // Samples 700 and 200 lie in different halves of the 1024, so a comparison that looked at only
    // one half would wrongly treat one of these frames as a repeat.
    bLate[700] -= 0.5f;
    auto bBoth = bLate;
    bBoth[200] += 0.5f;

    // keyAfresh: the detector frame needs its transform (it differs from the last one or its rate
    // does); lowAfresh: drawing the displays needs the low band's (against the last one drawn).
    struct Frame
    {
        const std::vector<float>* key;
        const std::vector<float>* low;
        double sampleRate;
        bool readDisplays;
        bool keyAfresh, lowAfresh;
    };
    // Read each row against the ones before it. In the row with bBoth and bLate the key is new,
    // but the low band equals the last one drawn, so only the key is transformed; the next row is
    // the reverse. For rows that don't read the displays, lowAfresh isn't checked.
    const Frame frames[] {
        { &a, &b, rate, true, true, true },
        { &b, &a, rate, true, true, true },
        { &silence, &silence, rate, true, true, true },    // goes silent
        { &silence, &silence, rate, true, false, false },
        { &silence, &silence, rate, false, false, false },
        { &silence, &silence, rate, true, false, false },
        { &b, &b, rate, true, true, true },                // plays again and repeats
        { &b, &b, rate, true, false, false },
        { &bLate, &bLate, rate, true, true, true },        // changes in the second half only
        { &bLate, &bLate, rate, false, false, false },
        { &bBoth, &bLate, rate, true, true, false },       // then in the first half only
        { &bBoth, &bBoth, rate, true, false, true },
        { &bBoth, &bBoth, 44100.0, true, true, true },     // the same samples at another rate
        { &bBoth, &bBoth, 44100.0, true, false, false },
        { &a, &silence, 44100.0, true, true, true },
        { &a, &silence, 44100.0, true, false, false },
    };

    auto settings = settingsWithPeaks (2);
    settings.compressorOn = true;
    settings.focusMode = true;
    settings.autoDuckOn = true;
    settings.sidechainReductionDb = 9.0f;

    // Comparing bits is stricter than comparing floats, for which 0.0 and -0.0 are equal.
    const auto bitsOf = [] (float v)
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &v, sizeof (bits));
        return bits;
    };
    const auto expectSameBins = [&bitsOf] (const auto& kept, const auto& fresh, const char* display, int frame)
    {
        for (size_t k = 0; k < kept.size(); ++k)
            ASSERT_EQ (bitsOf (kept[k]), bitsOf (fresh[k])) << display << ", frame " << frame << ", bin " << k;
    };

    // Both live through the whole sequence, because focus and strength build on the previous
    // frame; a new analysis per frame would lose that history.
    SidechainTargetAnalysis kept, fresh;
    for (int f = 0; f < (int) std::size (frames); ++f)
    {
        const auto& frame = frames[f];
        settings.sampleRate = frame.sampleRate;
        SidechainTargetAnalysisTestAccess::forgetLevels (fresh);
        // Marking has to come right before the call under test, so that a transform from an
        // earlier frame can't be mistaken for one made now.
        SidechainTargetAnalysisTestAccess::markScratch (kept);
        kept.analyse (settings, frame.key->data(), frame.low->data(), n);
        EXPECT_EQ (SidechainTargetAnalysisTestAccess::transformedSinceMarked (kept), frame.keyAfresh) << "frame " << f;
        fresh.analyse (settings, frame.key->data(), frame.low->data(), n);

        ASSERT_EQ (bitsOf (kept.focusHz()), bitsOf (fresh.focusHz())) << "frame " << f;
        ASSERT_EQ (bitsOf (kept.focusStrength()), bitsOf (fresh.focusStrength())) << "frame " << f;
        expectSameBins (kept.sidechainSpectrum(), fresh.sidechainSpectrum(), "sidechain spectrum", f);
        if (! frame.readDisplays)
            continue;
        // The fresh analysis transforms the low band afresh too.
        SidechainTargetAnalysisTestAccess::forgetLevels (fresh);
        // Marked a second time because analyse may just have filled the scratch with the key's
        // transform, which would look like a low-band transform here.
        SidechainTargetAnalysisTestAccess::markScratch (kept);
        kept.settleDisplays();
        EXPECT_EQ (SidechainTargetAnalysisTestAccess::transformedSinceMarked (kept), frame.lowAfresh) << "frame " << f;
        // fresh isn't settled explicitly: reading its low-band spectrum draws the displays, and
        // with its levels forgotten that takes a new transform.
        expectSameBins (kept.lowBandSpectrum(), fresh.lowBandSpectrum(), "low band spectrum", f);
        expectSameBins (kept.reductionCurve(), fresh.reductionCurve(), "reduction curve", f);
    }
    // Guards against an empty success, since two analyses stuck at zero would also agree bit for
    // bit.
    EXPECT_GT (kept.focusStrength(), 0.1f) << "the signal ends playing";
}
