/*
 * Checks the numbers and pixels that the editor's small painted widgets produce, without opening
 * the editor. A test sets fields or calls an update method, then reads back state, a text or
 * pixels of a snapshot taken at a chosen size. Updates such as setLevels and setTargets move the
 * smoothing one step per call, so tests repeat them until the value settles before they look.
 * Probe positions and size limits follow from the widgets' margins, so a layout change there moves
 * the expected values here. The last MeterBar tests compare whole pictures, to show that partial
 * repaints and opaque painting lose nothing.
 */
#include "support/ComponentImages.h"
#include "ui/editor/displays/CompressionTransferDisplay.h"
#include "ui/editor/displays/DerivedColours.h"
#include "ui/editor/displays/MeterBar.h"
#include "ui/editor/displays/MorphAxisPanel.h"
#include "ui/editor/displays/PopupOverlay.h"
#include "ui/editor/displays/ReductionHistoryDisplay.h"
#include "ui/editor/displays/ScopeMiniDisplay.h"
#include "ui/editor/displays/SettingsSectionCard.h"
#include "ui/editor/displays/SidechainAnalyserDisplay.h"
#include "ui/editor/displays/StereoAnalyzerDisplay.h"
#include "ui/editor/displays/StereoImageMeter.h"
#include "ui/editor/displays/TrimFaderSlider.h"
#include "ui/editor/displays/WaveScopeDisplay.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavo::ui;

namespace
{
using tavo::test::snapshotAt;

using tavo::test::brightness;

// Pixels of a region whose channels add up to more than the threshold.
int brightPixels (const juce::Image& image, juce::Rectangle<int> area, int threshold)
{
    int count = 0;
    // The right and bottom edges are exclusive: an area { 9, 9, 40, 24 } covers x 9 to 48 and y 9
    // to 32. Thresholds are on the scale of the channel sum, where opaque white reads 765.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += brightness (image.getPixelAt (x, y)) > threshold ? 1 : 0;
    return count;
}
} // namespace

TEST (DerivedColours, BrightenAndDarkenTruncateTheResult)
{
    // The expected colour is exact and includes alpha, so the second row's 0x80 must come through
    // unchanged. Darkening divides a channel by 1 + k: 0xdf is 223, 223 / 1.18 = 188.98, and the
    // result is 188 (0xbc) where rounding would give 189. White stays white because brightening
    // shrinks the distance to 255, which is 0 there.
    struct Case { juce::uint32 colour; float k; bool brighten; juce::uint32 expected; };
    const Case cases[] = {
        { 0xff000000, 0.3f, true, 0xff3a3a3a },    // 255 - 196.15 = 58.85 reads 58
        { 0x80ffc66e, 0.24f, true, 0x80ffd18a },
        { 0xff66dfff, 0.18f, false, 0xff56bcd8 },
        { 0xffffffff, 0.3f, true, 0xffffffff },
    };

    for (const auto& c : cases)
    {
        const auto result = c.brighten ? brightenedBy (juce::Colour (c.colour), c.k) : darkenedBy (juce::Colour (c.colour), c.k);
        EXPECT_EQ (result.getARGB(), c.expected) << std::hex << c.colour << " by " << c.k;
    }
}

TEST (MeterBar, ScaleRunsFromMinus72ToPlus6)
{
    // The scale is linear in decibels over a span of 78 dB, so 0 dB lies at (0 + 72) / 78 = 0.923
    // of the height. Values beyond the ends clamp: -90 reads as -72 and 12 reads as 6.
    const std::pair<float, float> cases[] { { 0.0f, 72.0f / 78.0f }, { -72.0f, 0.0f }, { -90.0f, 0.0f }, { 6.0f, 1.0f }, { 12.0f, 1.0f } };
    for (const auto& [db, p] : cases)
        EXPECT_NEAR (MeterBar::proportionForDb (db), p, 1.0e-6f) << db;
    EXPECT_NEAR (MeterBar::proportionForDb (0.0f), 0.9230769f, 1.0e-6f);
    // Amplitude 1 is 0 dB and must land on the same point. Amplitude 0 has no finite decibel value
    // and must still give the foot of the scale.
    EXPECT_NEAR (MeterBar::proportionForAmplitude (1.0f), 0.9230769f, 1.0e-6f);
    EXPECT_NEAR (MeterBar::proportionForAmplitude (0.0f), 0.0f, 1.0e-6f);
}

TEST (MeterBar, ALevelFillsTheBarToItsHeight)
{
    MeterBar meter;
    // One call moves the smoothed level only part of the way, hence the many repeats. The levels
    // are already proportions of the height: 0.5 fills half the bar, whereas an amplitude of 0.5,
    // about -6 dB, would stand near 0.85.
    for (int i = 0; i < 200; ++i)
        meter.setLevels ({ 0.5f, 0.5f, 0.5f, 0.5f });
    EXPECT_NEAR (meter.smoothedLevel[0], 0.5f, 1.0e-4f);

    // 60 x 200: the left bar spans x 10..28 and the proportion 0.5 sits at y 192.5 - 185 * 0.5 = 100.
    const auto image = snapshotAt (meter, 60, 200);
    // y grows downwards, so 104 lies four pixels inside the fill and 95 five pixels above its
    // edge, both clear of any blending at y 100.
    EXPECT_GT (brightness (image.getPixelAt (19, 104)), 300);
    EXPECT_LT (brightness (image.getPixelAt (19, 95)), 60);
    EXPECT_GT (image.getPixelAt (19, 190).getGreen(), 150) << "green at the foot of the bar";

    // Repaints alone do not move the ballistics; the next update does.
    const auto held = meter.peakHold[0];
    snapshotAt (meter, 60, 200);
    EXPECT_EQ (meter.peakHold[0], held);
    // The peaks start to fall on the first silent update, without a wait, and at different rates:
    // from a held 0.5 the hold goes to 0.47 and the fall to 0.45.
    meter.setLevels ({ 0.0f, 0.0f, 0.0f, 0.0f });
    EXPECT_NEAR (meter.peakHold[0], 0.94f * held, 1.0e-6f);
    EXPECT_NEAR (meter.peakFall[0], 0.90f * held, 1.0e-6f);
}

TEST (MeterBar, NarrowMetersHaveNoLabels)
{
    MeterBar meter;
    // Above the foot of the bars, whose empty fill still shows a sliver of colour.
    const auto labelColumn = juce::Rectangle<int> (5, 4, 22, 170);
    // 64 px is the narrowest width with a scale; at 63 the same column must hold no pixel bright
    // enough to belong to a label.
    EXPECT_GT (brightPixels (snapshotAt (meter, 64, 200), labelColumn, 250), 0);
    EXPECT_EQ (brightPixels (snapshotAt (meter, 63, 200), labelColumn, 250), 0);
}

TEST (TrimFader, ZeroSitsAtMidTravel)
{
    TrimFaderSlider fader;
    fader.setRange (-24.0, 12.0);
    fader.centreZero = true;

    // With the zero centred, each half of the travel has its own linear scale: -24 to 0 below and
    // 0 to 12 above. A quarter of the way is half of the lower part, so -12; three quarters is
    // half of the upper part, so 6. A proportion past the end, 1.5, clamps to the maximum.
    const std::pair<double, double> proportions[] { { 0.25, -12.0 }, { 0.75, 6.0 }, { 0.0, -24.0 }, { 1.0, 12.0 }, { 0.5, 0.0 }, { 1.5, 12.0 } };
    for (const auto& [p, value] : proportions)
        EXPECT_NEAR (fader.proportionOfLengthToValue (p), value, 1.0e-9) << p;
    // The way back must undo the mapping exactly, or the thumb would jump away from the value a
    // drag has just set.
    EXPECT_NEAR (fader.valueToProportionOfLength (0.0), 0.5, 1.0e-9);
    EXPECT_NEAR (fader.valueToProportionOfLength (-12.0), 0.25, 1.0e-9);
    EXPECT_NEAR (fader.valueToProportionOfLength (6.0), 0.75, 1.0e-9);

    // Without the centred zero the whole range is one linear scale, and 0 lies 24 of 36 dB up, at
    // two thirds.
    fader.centreZero = false;
    EXPECT_NEAR (fader.valueToProportionOfLength (0.0), 24.0 / 36.0, 1.0e-9);
}

TEST (TrimFader, TextsReadAndWriteDecibels)
{
    TrimFaderSlider fader;
    // Values are written with two decimals even when they are whole, and zero carries no sign.
    const std::pair<double, const char*> texts[] { { -3.5, "-3.50 dB" }, { 0.0, "0.00 dB" }, { 12.0, "12.00 dB" } };
    for (const auto& [value, text] : texts)
        EXPECT_EQ (fader.getTextFromValue (value), text);

    // Parsing takes the leading number and ignores what follows, so the unit may be in either
    // case, joined to the number or followed by words. Text without a number gives 0, which is a
    // valid trim, not an error.
    const std::pair<const char*, double> parses[] { { "-3.5dB", -3.5 }, { "2 DB", 2.0 }, { "abc", 0.0 }, { " 4.25 ", 4.25 }, { "-1.5 db boost", -1.5 } };
    for (const auto& [text, value] : parses)
        EXPECT_DOUBLE_EQ (fader.getValueFromText (text), value) << text;
}

TEST (ReductionHistory, KeepsTheLastHundredAndTwentySmoothedValues)
{
    ReductionHistoryDisplay history;
    // Before the first push there is still a readout, with its minus sign written even for zero.
    EXPECT_EQ (history.readoutText(), "GR -0.0 dB");

    history.pushReduction (40.0f);
    // The first step goes a fifth of the way from 0 to the clamped input, 0.2 * 24 = 4.8;
    // unclamped it would be 0.2 * 40 = 8.
    EXPECT_FLOAT_EQ (history.smoothedReduction, 0.2f * 24.0f) << "reduction is clamped to 24 dB";
    // Each push keeps 0.8 of the old distance, so after 200 of them nothing of the 4.8 is left and
    // the value stands at 3.24, shown as 3.2.
    for (int i = 0; i < 200; ++i)
        history.pushReduction (3.24f);
    EXPECT_EQ (history.readoutText(), "GR -3.2 dB");
    EXPECT_EQ (history.count, 120);
    // With the first push there were 201, so the ring of 120 has wrapped once and the next value
    // goes to slot 81, while count stays at the capacity.
    EXPECT_EQ (history.writeIndex, 201 % 120);
}

TEST (TransferCurve, CurvesFollowRatioAndRange)
{
    CompressionTransferDisplay display;
    // The arguments are threshold, ratio, knee, range, mix, the current reduction and a flag. At
    // ratio 1 the output equals the input on both sides of the threshold and inside the knee.
    display.updateFromCompressor (-24.0f, 1.0f, 6.0f, 12.0f, 1.0f, 0.0f, true);
    // Steps of 2.5 are exact in a float, so the loop reaches 0 itself and tests both ends.
    for (float x = -60.0f; x <= 0.0f; x += 2.5f)
        EXPECT_NEAR (display.wetOutputAt (x), x, 1.0e-5f) << "ratio 1 at " << x;

    // A range of 0 allows no reduction, so even at ratio 4 the mixed curve stays on the diagonal.
    display.updateFromCompressor (-24.0f, 4.0f, 6.0f, 0.0f, 1.0f, 0.0f, true);
    for (float x = -60.0f; x <= 0.0f; x += 2.5f)
        EXPECT_NEAR (display.mixedOutputAt (x), x, 1.0e-5f) << "range 0 at " << x;

    // A range of 60 keeps the limit out of the way. An input of -12 is 12 dB over the threshold
    // and comes out 3 dB over it, at -21, a reduction of 9 dB; half of that in the mix gives
    // -16.5.
    display.updateFromCompressor (-24.0f, 4.0f, 0.0f, 60.0f, 0.5f, 0.0f, true);
    EXPECT_NEAR (display.wetOutputAt (-12.0f), -24.0f + 12.0f / 4.0f, 1.0e-5f) << "hard knee above the threshold";
    EXPECT_NEAR (display.mixedOutputAt (-12.0f), -12.0f - 0.5f * 9.0f, 1.0e-5f);
    EXPECT_EQ (display.thresholdText(), "THR -24.0 dB");
}

TEST (TransferCurve, TheOperatingPointNeedsMoreThanATinyReduction)
{
    CompressionTransferDisplay display;
    display.updateFromCompressor (-24.0f, 4.0f, 6.0f, 12.0f, 1.0f, 0.02f, true);
    EXPECT_FALSE (display.showsOperatingPoint());

    // The reported reduction is smoothed, so it takes repeated updates to get there. 30 dB is more
    // than the range of 12 allows, and the point must stop where the curve itself stops.
    for (int i = 0; i < 60; ++i)
        display.updateFromCompressor (-24.0f, 4.0f, 6.0f, 12.0f, 1.0f, 30.0f, true);
    EXPECT_TRUE (display.showsOperatingPoint());
    EXPECT_NEAR (display.limitedReductionAt (display.operatingInputDb()), 12.0f, 1.0e-4f) << "held at the range";
    // Above the knee the curve takes away three quarters of the overshoot, so 12 dB of reduction
    // needs 16 dB over -24, an input of -8. Every louder input gives 12 dB too; the test wants the
    // lowest one.
    EXPECT_LT (display.operatingInputDb(), -6.0f) << "the first input that reaches the range";

    // At rest and unchanged nothing asks for a repaint.
    CompressionTransferDisplay rest;
    // The return value says whether a repaint is needed. It is false here only if a new display
    // already starts with exactly these values, so a changed default in the widget shows up in
    // this line.
    EXPECT_FALSE (rest.updateFromCompressor (-24.0f, 4.0f, 6.0f, 12.0f, 1.0f, 0.0f, true));
    EXPECT_TRUE (rest.updateFromCompressor (-24.0f, 4.0f, 6.0f, 12.0f, 1.0f, 0.0f, false));
}

TEST (TransferCurve, SmallCardsShowTheHintOrNothing)
{
    // The margins take 38 px of the width and 80 px of the height, which leaves a plot of 262 by
    // 120 here.
    EXPECT_TRUE (CompressionTransferDisplay::drawsPlot (300, 200));
    EXPECT_FALSE (CompressionTransferDisplay::drawsPlot (300, 100)) << "plot of 20 px: the hint";
    EXPECT_FALSE (CompressionTransferDisplay::drawsPlot (101, 200)) << "plot of 63 px: the hint";

    CompressionTransferDisplay display;
    // Below 82 by 58 the display leaves its area fully transparent; from that size on it paints at
    // least an opaque card.
    EXPECT_EQ (snapshotAt (display, 81, 120).getPixelAt (40, 60).getAlpha(), 0);
    EXPECT_EQ (snapshotAt (display, 120, 57).getPixelAt (60, 28).getAlpha(), 0);
    EXPECT_EQ (snapshotAt (display, 82, 58).getPixelAt (40, 28).getAlpha(), 255);
}

TEST (WaveScope, ReadoutFollowsTheChannelMode)
{
    WaveScopeDisplay scope;
    // In the default mode the peak comes from both channels but the RMS from the mid signal. Mode
    // 0 takes both figures from the left channel.
    scope.peakBothDb = -3.24f;
    scope.rmsMidDb = -12.0f;
    scope.peakLeftDb = -1.0f;
    scope.rmsLeftDb = -7.54f;
    EXPECT_EQ (scope.readoutText(), "Pk -3.2  Rms -12.0");
    scope.channelMode = 0;
    EXPECT_EQ (scope.readoutText(), "Pk -1.0  Rms -7.5");

    // A full-scale point count beyond the traces never reads past them.
    scope.pointCount = 100000;
    // The paint itself is the test: a read past the traces would crash or show under a sanitizer.
    // The width check only confirms that a picture came back.
    std::fill (scope.traceLeft.begin(), scope.traceLeft.end(), 1.0f);
    const auto image = snapshotAt (scope, 300, 120);
    EXPECT_EQ (image.getWidth(), 300);
}

namespace
{
// One block length handed to the displays and the number of samples they must keep: five are too
// few and count as none, eight are kept whole, and 600 are cut to 512.
struct StereoCase
{
    const char* name;
    int length;
    int expectedCount;
};

std::vector<float> sineTrace (int n, float sign)
{
    // At least one element, so data() is a valid pointer even for an empty trace.
    std::vector<float> v ((size_t) juce::jmax (n, 1));
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = sign * 0.6f * std::sin (0.05f * (float) i);
    return v;
}
} // namespace

TEST (StereoDisplays, BlocksCopyOnlyWhatIsThere)
{
    const StereoCase cases[] { { "none", 0, 0 }, { "five", 5, 0 }, { "eight", 8, 8 }, { "six hundred", 600, 512 } };
    for (const auto& c : cases)
    {
        // Exactly sized buffers, so reading past them shows under the address sanitizer.
        auto left = std::make_unique<float[]> ((size_t) juce::jmax (c.length, 1));
        auto right = std::make_unique<float[]> ((size_t) juce::jmax (c.length, 1));
        // The samples lie above full scale, so that the clamp to 1 can be seen.
        for (int i = 0; i < c.length; ++i)
            left[(size_t) i] = right[(size_t) i] = 2.0f;

        ScopeMiniDisplay mini;
        mini.setSamples (left.get(), right.get(), c.length);
        EXPECT_EQ (mini.sampleCount, c.expectedCount) << c.name;
        if (c.expectedCount > 0)
            EXPECT_EQ (mini.samplesLeft[0], 1.0f) << "clamped";
        snapshotAt (mini, 160, 120);

        StereoAnalyzerDisplay analyzer;
        analyzer.setSamples (left.get(), right.get(), c.length);
        analyzer.setTargets (0.0f, 1.0f);
        EXPECT_EQ (analyzer.sampleCount, c.expectedCount) << c.name;
        EXPECT_EQ (analyzer.signalTarget, c.expectedCount > 0 ? 1.0f : 0.0f) << c.name;
        // All three views are painted for every length, including none, since an empty block is
        // where a division by the count or a read of the first sample would go wrong.
        for (const int view : { 0, 1, 2 })
        {
            analyzer.viewMode = view;
            snapshotAt (analyzer, 300, 200);
        }
    }

    ScopeMiniDisplay mini;
    mini.sampleCount = 9999;   // a field written past its range still draws at most 512 pairs
    snapshotAt (mini, 160, 120);
}

TEST (StereoDisplays, MonoAndInvertedSignalsRead)
{
    const auto mono = sineTrace (256, 1.0f), inverted = sineTrace (256, -1.0f);

    ScopeMiniDisplay mini;
    mini.setSamples (mono.data(), mono.data(), 256);
    EXPECT_EQ (mini.readoutText(), "W 0.00  C 1.00");
    // Only the correlation after "C " is checked, as the width figure for opposite channels is not
    // the subject here.
    mini.setSamples (mono.data(), inverted.data(), 256);
    EXPECT_EQ (mini.readoutText().fromFirstOccurrenceOf ("C ", false, false), "-1.00");
    // Null pointers are accepted with a length of 0, and such a block clears what the earlier ones
    // left.
    mini.setSamples (nullptr, nullptr, 0);
    EXPECT_EQ (mini.readoutText(), "");

    StereoAnalyzerDisplay analyzer;
    analyzer.setSamples (mono.data(), inverted.data(), 256);
    // Correlation and gain approach their targets step by step; 120 updates bring the text to a
    // full -1.00.
    for (int i = 0; i < 120; ++i)
        analyzer.setTargets (0.5f, -1.0f);
    EXPECT_EQ (analyzer.phaseRiskText(), "PHASE RISK  C -1.00");
    // The gain scales the trace's peak of 0.6 up to 0.82 of the plot, about 1.37. The tolerance
    // covers the samples missing the exact crest and the rest of the smoothing.
    EXPECT_NEAR (analyzer.gainSmoothed, 0.82f / 0.6f, 0.05f);

    // The banner is drawn in the vector view's centre top.
    const auto image = snapshotAt (analyzer, 300, 200);
    EXPECT_GT (brightPixels (image, { 90, 13, 136, 15 }, 250), 0);
}

TEST (StereoDisplays, CorrelationColours)
{
    const juce::Colour red (0xffff405c), amber (0xffffc767), normal (0xff9bdcf0);
    // The limits belong to the band above them: -0.05 itself is amber and 0.18 itself is normal.
    const std::pair<float, juce::Colour> cases[] { { -1.0f, red }, { -0.06f, red }, { -0.05f, amber }, { 0.0f, amber },
                                                   { 0.179f, amber }, { 0.18f, normal }, { 1.0f, normal } };
    for (const auto& [c, colour] : cases)
        EXPECT_EQ (StereoAnalyzerDisplay::traceColourFor (c), colour) << c;

    // The bars view draws the correlation marker amber between -0.05 and 0.18.
    StereoAnalyzerDisplay analyzer;
    analyzer.viewMode = 2;
    for (int i = 0; i < 200; ++i)
        analyzer.setTargets (0.0f, 0.1f);
    const auto image = snapshotAt (analyzer, 300, 200);
    // Correlation row: y 101..191, track from x 11 + 82 + 4 = 97 to 97 + 190; marker at 0.55 of it.
    const auto markerX = juce::roundToInt (98.0f + 0.55f * (287.0f - 1.0f - 98.0f));
    // The track maps -1..1 to its length, so a correlation of 0.1 lies at (0.1 + 1) / 2 = 0.55,
    // here x 201. The neighbours are tried too, as the marker is thin and its edge may be rounded
    // either way.
    bool amberFound = false;
    for (int dx = -1; dx <= 1; ++dx)
    {
        const auto p = image.getPixelAt (markerX + dx, 150);
        // Loose bounds around 0xffc767 that still exclude the other two colours: red has too
        // little green and the normal colour too little red.
        amberFound = amberFound || (p.getRed() > 200 && p.getGreen() > 150 && p.getBlue() < 140);
    }
    EXPECT_TRUE (amberFound);
}

TEST (StereoDisplays, SmallDisplaysDrawOnlyTheirCard)
{
    const auto mono = sineTrace (64, 1.0f);

    ScopeMiniDisplay mini;
    mini.setSamples (mono.data(), mono.data(), 64);
    // At one pixel below the limit the centre shows the bare card colour; at the limit something
    // is drawn over it.
    EXPECT_EQ (snapshotAt (mini, 45, 45).getPixelAt (23, 23), juce::Colour (0xff060d16));
    EXPECT_NE (snapshotAt (mini, 46, 46).getPixelAt (23, 23), juce::Colour (0xff060d16));

    StereoAnalyzerDisplay analyzer;
    EXPECT_EQ (snapshotAt (analyzer, 101, 78).getPixelAt (40, 40), juce::Colour (0xff06101a));
    EXPECT_NE (snapshotAt (analyzer, 102, 78).getPixelAt (40, 40), juce::Colour (0xff06101a));

    StereoImageMeter image;
    EXPECT_EQ (brightPixels (snapshotAt (image, 57, 42), { 9, 9, 40, 24 }, 400), 0);
    EXPECT_GT (brightPixels (snapshotAt (image, 58, 42), { 9, 9, 40, 24 }, 400), 0);
}

TEST (StereoDisplays, SmoothingStepsOncePerUpdate)
{
    StereoImageMeter meter;
    meter.setTargets (1.0f, -1.0f);
    // A step covers 0.16 of the distance. Width starts at 0 and correlation at 1, so one step
    // towards -1 gives 0.84 - 0.16 = 0.68.
    EXPECT_FLOAT_EQ (meter.widthSmoothed, 0.16f);
    EXPECT_FLOAT_EQ (meter.correlationSmoothed, 0.84f - 0.16f);
    snapshotAt (meter, 200, 80);
    snapshotAt (meter, 200, 80);
    EXPECT_FLOAT_EQ (meter.widthSmoothed, 0.16f) << "paint only draws";
}

TEST (SpectrumDisplay, BandsClampToThePlot)
{
    SidechainSpectrumDisplay spectrum;
    // Twice the full scale would leave the plot without the clamp. The second spectrum is switched
    // off so that the probed pixel belongs to the first.
    spectrum.spectrumA.fill (2.0f);
    spectrum.showSpectrumB = false;
    // 200 x 100: plot 9..191 by 8..92; a value above 1 runs along the plot top.
    const auto image = snapshotAt (spectrum, 200, 100);
    const auto top = image.getPixelAt (100, 8);
    EXPECT_GT (top.getBlue(), 150);
    // 41 px less margins of 9 on both sides leave 23, one short of the limit.
    EXPECT_EQ (snapshotAt (spectrum, 41, 100).getPixelAt (20, 50), juce::Colour (0xff060d16)) << "plot below 24 px wide";
}

TEST (PaintedPanels, OverlayDimsAndCardOutlines)
{
    PopupOverlay overlay;
    const auto dim = snapshotAt (overlay, 40, 40).getPixelAt (20, 20);
    EXPECT_EQ (dim.getAlpha(), 0x8a);

    MorphAxisPanel card;
    const auto image = snapshotAt (card, 100, 60);
    EXPECT_GT (image.getPixelAt (50, 30).getAlpha(), 0x80);
    EXPECT_EQ (snapshotAt (card, 1, 1).getPixelAt (0, 0).getAlpha(), 0) << "a card below 1.6 px draws nothing visible";
}

TEST (DisplayWidgets, PlotsNeedTheirMinimumSize)
{
    // Each widget at the smallest size that draws its plot and one pixel less, probed where the
    // plot draws something brighter than the card behind it.
    ReductionHistoryDisplay history;
    WaveScopeDisplay scope;
    TrimFaderSlider fader;
    // A text box would take part of the small area and move the size at which the track appears.
    fader.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);

    const struct
    {
        const char* name;
        juce::Component& widget;
        int w, h;
        juce::Point<int> probe;
    } cases[] {
        { "history", history, 62, 50, { 30, 11 } },
        { "scope", scope, 52, 44, { 25, 22 } },
        { "fader", fader, 26, 34, { 13, 17 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_GT (brightness (snapshotAt (c.widget, c.w, c.h).getPixelAt (c.probe.x, c.probe.y)), 60) << c.name;
        // Width and height are each cut by one pixel on their own, which proves both limits rather
        // than just their combination.
        const auto narrower = snapshotAt (c.widget, c.w - 1, c.h).getPixelAt (c.probe.x, c.probe.y);
        const auto lower = snapshotAt (c.widget, c.w, c.h - 1).getPixelAt (c.probe.x, c.probe.y);
        EXPECT_LE (brightness (narrower), 60) << c.name;
        EXPECT_LE (brightness (lower), 60) << c.name;
    }
}

TEST (MeterBar, ANewLevelRepaintsOnlyWhenItMovesWhatTheBarDraws)
{
    MeterBar meter;
    meter.setSize (120, 240);
    meter.setVisible (true);   // a hidden component asks for no repaint
    // The component takes ownership of the counter, and setting null at the end deletes it, so the
    // pointer must not be used after that.
    auto* requests = new tavo::test::RepaintRequestCounter();
    meter.setCachedComponentImage (requests);

    auto shown = tavo::test::paintedAlone (meter);
    int lastRequestTick = -1;
    for (int tick = 0; tick < 420; ++tick)
    {
        SCOPED_TRACE (tick);
        const auto before = requests->count;
        // Ten updates with a signal, then silence for the rest, so that smoothing and peaks fall
        // back to rest.
        meter.setLevels (tick < 10 ? std::array<float, 4> { 0.6f, 0.85f, 0.3f, 0.5f } : std::array<float, 4> {});
        const auto now = tavo::test::paintedAlone (meter);
        // A request may come without a visible change, but a change must never come without a
        // request. The pictures are therefore compared only on ticks that asked for nothing.
        if (requests->count > before)
            lastRequestTick = tick;
        else
            ASSERT_EQ (tavo::test::firstPixelDifference (now, shown), juce::String()) << "a change left unpainted";
        shown = now;
    }
    EXPECT_GE (lastRequestTick, 10);   // the fall after the signal stops is drawn
    // The last fifty ticks have to pass without any request.
    EXPECT_LT (lastRequestTick, 370);  // and once settled, silence asks for nothing
    meter.setCachedComponentImage (nullptr);
}

// A meter repaints only the parts of its columns that moved: through silence, a tone, a louder and
// a quieter one and the fall back to silence, the screen built from those repaints equals the
// meter painted whole, alone and standing opaque on a card, with and without its scale, at display
// scales 1, 1.5 and 2; while the tone plays, the card, well and scale are not repainted.
TEST (MeterBar, RepaintsOfMovedColumnsBuildTheWholePicture)
{
    using Levels = std::array<float, 4>;
    // Three silent ticks, eight of a slightly moving tone (ticks 3 to 10), a loud one, a quieter
    // one and 80 of silence, so columns rise, tremble, drop and settle.
    std::vector<Levels> ticks (3, Levels {});
    for (int i = 0; i < 8; ++i)
        ticks.push_back ({ 0.55f + 0.01f * (float) (i % 3), 0.7f, 0.5f - 0.02f * (float) (i % 2), 0.66f });
    ticks.push_back ({ 0.9f, 0.97f, 0.88f, 0.95f });
    ticks.push_back ({ 0.2f, 0.3f, 0.25f, 0.31f });
    ticks.insert (ticks.end(), 80, Levels {});

    const struct
    {
        const char* name;
        int width, height;
        bool onCard;
    } cases[] {
        { "with its scale", 120, 240, false },
        { "narrow", 40, 180, false },
        { "on a card", 120, 240, true },
    };
    for (const auto& c : cases)
        for (const float scale : { 1.0f, 1.5f, 2.0f })
        {
            SCOPED_TRACE (juce::String (c.name) + " at scale " + juce::String (scale));
            SettingsSectionCard card;
            card.setBounds (0, 0, c.width + 80, c.height + 80);
            MeterBar meter;
            // The component that gets painted: the card with the meter inside it, or the meter
            // alone.
            juce::Component& shown = c.onCard ? static_cast<juce::Component&> (card) : meter;
            if (c.onCard)
                card.addAndMakeVisible (meter);
            meter.setBounds (c.onCard ? 40 : 0, c.onCard ? 40 : 0, c.width, c.height);
            meter.setVisible (true);
            ASSERT_EQ (meter.paintsCardUnderneath(), c.onCard);

            auto* recorder = new tavo::test::RepaintRecorder (meter);
            meter.setCachedComponentImage (recorder);
            tavo::test::RegionScreen screen (shown, scale);
            int tick = 0;
            for (const auto& levels : ticks)
            {
                meter.setLevels (levels);
                // The recorded areas are in the meter's own coordinates and are moved by its
                // position when the card is the one being painted.
                const auto areas = recorder->take (c.onCard ? meter.getPosition() : juce::Point<int>());
                // Tick 3 is left out because the jump from silence to the tone may touch more.
                // From then on the top three rows of the box have to stay untouched.
                if (tick >= 4 && tick < 11)
                    EXPECT_FALSE (areas.getBounds().intersects (juce::Rectangle<int> (meter.getX(), meter.getY(), meter.getWidth(), 3)))
                        << "tick " << tick << " repainted the top of the box";
                screen.paint (areas);
                // A new screen painted whole each tick is the reference, while the other one
                // carries every earlier repaint along, so a missed area stays wrong and is caught.
                const tavo::test::RegionScreen whole (shown, scale);
                ASSERT_EQ (tavo::test::firstPixelDifference (screen.image, whole.image), juce::String()) << "tick " << tick;
                ++tick;
            }
            // The recorder refers to the meter, so it is released while the meter still exists.
            meter.setCachedComponentImage (nullptr);
        }
}

// A meter standing opaque on a card paints the card's colour under itself; it must give the very
// pixels the card gives under a see-through meter, at every display scale, and keep doing so when
// the card's colour changes under a meter that has already painted.
TEST (MeterBar, StandingOnACardPaintsWhatTheCardWouldPaintUnderIt)
{
    SettingsSectionCard card;
    card.setBounds (0, 0, 200, 320);
    MeterBar meter;
    card.addAndMakeVisible (meter);
    // An odd place: at scales 1.25 and 1.5 the bar's edges fall between device pixels.
    meter.setBounds (41, 43, 120, 240);
    ASSERT_TRUE (meter.paintsCardUnderneath());

    // The list ends with the empty accent it began with, so going back to the plain card is tested
    // as well as changing to a new accent.
    const juce::Colour accents[] { {}, juce::Colour (0xff66dfff), juce::Colour (0xffff4b55), {} };
    const std::array<float, 4> levels[] { {}, { 0.7f, 0.9f, 0.4f, 0.6f }, { 0.95f, 1.0f, 0.2f, 0.3f } };
    for (const float scale : { 1.0f, 1.25f, 1.5f, 2.0f })
        for (const auto& accent : accents)
            for (const auto& level : levels)
            {
                SCOPED_TRACE ("scale " + juce::String (scale) + ", accent " + accent.toDisplayString (true)
                              + ", level " + juce::String (level[0]));
                card.accentColour = accent;
                meter.setLevels (level);
                // Both pictures follow a single setLevels, so they show the same state. JUCE does
                // not paint a parent beneath an opaque child, so in the first picture the ground
                // under the bars comes from the meter and in the second from the card.
                const tavo::test::RegionScreen opaque (card, scale);
                meter.setOpaque (false);
                const tavo::test::RegionScreen seeThrough (card, scale);
                // Back to opaque before the next round, whose first picture depends on it.
                meter.setOpaque (true);
                ASSERT_EQ (tavo::test::firstPixelDifference (opaque.image, seeThrough.image), juce::String());
            }
}
