/*
 * Checks the small preview drawings by calling their geometry, curve, hit-test and text methods
 * directly, with no editor or processor behind them. Controls are plain JUCE sliders, boxes and
 * buttons handed to a preview through its members, and the expected numbers follow from the size
 * the preview is given. Snapshots are taken where painting itself matters: a probed pixel shows
 * whether a preview draws at a given size. The trigger tests share a fixture that logs the
 * callbacks, and its drag tests fill in the pressed state by hand instead of sending mouse events.
 */
#include "support/ComponentImages.h"
#include "ui/kelo/modulators/previews/AutomationPreview.h"
#include "ui/kelo/modulators/previews/EnvelopePreview.h"
#include "ui/kelo/modulators/previews/InfoPreview.h"
#include "ui/kelo/modulators/previews/LfoPreview.h"
#include "ui/kelo/modulators/previews/LfoPreviewShape.h"
#include "ui/kelo/modulators/previews/MovementPreview.h"
#include "ui/kelo/modulators/previews/PreviewDrawing.h"
#include "ui/kelo/modulators/previews/StepSequencerPreview.h"
#include "ui/kelo/modulators/previews/TriggerInfoPreview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kelo::ui;

namespace
{
using tavo::test::snapshotAt;
} // namespace

TEST (LfoPreviewShape, EveryShapeStaysInRange)
{
    std::array<float, 1025> table {};
    // Dividing by 1024 across 1025 entries makes the last entry exactly 1, so phase 1 has a real
    // table value to read.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = (float) i / 1024.0f;

    for (int shape = 0; shape < 54; ++shape)
        for (const float phase : { 0.0f, 0.13f, 0.5f, 0.77f, 0.999f, 1.0f })
        {
            const auto v = evaluateLfoPreviewShape (shape, table.data(), phase);
            // Half Sine at phase 1 is 2 sin (pi) - 1, a rounding below -1 in single precision.
            EXPECT_TRUE (std::isfinite (v) && v >= -1.000001f && v <= 1.000001f) << shape << " at " << phase << ": " << v;
        }
}

TEST (LfoPreviewShape, KnownValues)
{
    // Shape 22 reads the table and maps 0..1 to -1..1: the ramp holds 0.5 at phase 0.5, which
    // gives 0. The last three rows go out of range: shape -3 gives what shape 0 gives at the same
    // phase, and phase 1.7 gives what phase 1 gives for shape 2. The sixteenth-based phases, such
    // as 3.5 / 16, sit mid-step, away from the jumps.
    const struct
    {
        int shape;
        float phase, expected;
    } cases[] {
        { 2, 1.0f, 1.0f },   { 4, 1.0f, -1.0f }, { 33, 1.0f, -1.0f }, { 53, 1.0f, 1.0f }, { 51, 1.0f, -1.0f },
        { 0, 0.25f, 1.0f },  { 1, 0.0f, -1.0f }, { 1, 0.5f, 1.0f },   { 3, 0.0f, 1.0f },  { 4, 0.25f, 1.0f },
        { 14, 0.99f, 1.0f }, { 35, 0.4f, 0.95f }, { 36, 3.5f / 16.0f, 1.0f }, { 36, 1.5f / 16.0f, -1.0f },
        { 22, 0.5f, 0.0f },  { 22, 1.0f, 1.0f }, { -3, 0.25f, 1.0f }, { 60, 0.25f, 0.0f }, { 2, 1.7f, 1.0f },
    };
    std::array<float, 1025> ramp {};
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i / 1024.0f;

    for (const auto& c : cases)
        EXPECT_NEAR (evaluateLfoPreviewShape (c.shape, ramp.data(), c.phase), c.expected, 1.0e-5f) << c.shape << " at " << c.phase;

    // Sample Hold is a fixed curve: the same value at the same step on every call.
    EXPECT_EQ (evaluateLfoPreviewShape (12, nullptr, 0.26f), evaluateLfoPreviewShape (12, nullptr, 0.30f));
    // A step edge lies between 0.30 and 0.32, so the value changes here though the phase moves
    // less than in the pair above. The null table also shows that this shape doesn't need one.
    EXPECT_NE (evaluateLfoPreviewShape (12, nullptr, 0.26f), evaluateLfoPreviewShape (12, nullptr, 0.32f));
    EXPECT_NEAR (lfoLogCurve (1.0f), 1.0f, 1.0e-6f);
}

// At both extremes the four widths add up to the plot width, so the curve neither overruns nor
// falls short.
TEST (EnvelopePreview, SegmentsGiveWayWhenEverythingIsAtMaximum)
{
    const auto pw = 200.0f;
    // With 200 pixels: 56.5 + 56.5 + 20 + 67 = 200. Sustain keeps a tenth of the width while the
    // other three share the rest.
    const auto full = kelo::ui::previews::envelopeSegments (1.0f, 1.0f, 1.0f, pw, 0.0f);
    EXPECT_NEAR (full.attack, 0.2824f * pw, 0.01f * pw);
    EXPECT_NEAR (full.decay, full.attack, 1.0e-4f);
    EXPECT_NEAR (full.sustain, 0.1f * pw, 1.0e-4f);
    EXPECT_NEAR (full.release, 0.3353f * pw, 0.001f * pw);

    // Attack may shrink to nothing, but decay and release keep 24 and 28 pixels, and sustain takes
    // the remaining 148.
    const auto none = kelo::ui::previews::envelopeSegments (0.0f, 0.0f, 0.0f, pw, 0.001f);
    EXPECT_EQ (none.attack, 0.0f);
    EXPECT_NEAR (none.decay, 0.12f * pw, 1.0e-4f);
    EXPECT_NEAR (none.release, 0.14f * pw, 1.0e-4f);
    EXPECT_NEAR (none.sustain, 0.74f * pw, 1.0e-3f);

    // Wired to sliders at their maximum it draws the curve's top at the attack's end.
    juce::Slider a, d, s, r;
    for (auto* slider : { &a, &d, &s, &r })
    {
        slider->setRange (0.0, 1.0);
        slider->setValue (1.0);
    }
    EnvelopePreview preview;
    preview.attackSlider = &a;
    preview.decaySlider = &d;
    preview.sustainSlider = &s;
    preview.releaseSlider = &r;
    // A width of 218 leaves a 200 pixel plot starting at x = 9, so the attack ends near x = 65,
    // and y = 9 is the plot's top edge.
    const auto image = snapshotAt (preview, 218, 100);
    EXPECT_GT (image.getPixelAt (juce::roundToInt (9.0f + 0.2824f * 200.0f), 9).getBlue(), 200);
    EXPECT_EQ (snapshotAt (preview, 21, 40).getPixelAt (10, 20).getAlpha(), 0) << "below 20 x 20 of drawing area";
}

TEST (LfoPreview, InvertMirrorsTheCurve)
{
    juce::ComboBox shapes;
    // Item ids are the shape numbers + 1: id 1 is shape 0 and id 23 is shape 22.
    for (int i = 1; i <= 54; ++i)
        shapes.addItem ("s" + juce::String (i), i);
    shapes.setSelectedId (1, juce::dontSendNotification);
    juce::ToggleButton invert;

    LfoPreview preview;
    preview.setSize (200, 100);
    preview.shapeBox = &shapes;
    preview.invertButton = &invert;

    // For a height of 100 this is 9 + 41 = 50. y grows downwards, so a point above the centre has
    // the smaller y.
    const auto centre = 9.0f + (98.0f - 16.0f) / 2.0f;
    auto points = preview.curve();
    EXPECT_NEAR (points[0].y, centre, 1.0e-3f);
    EXPECT_LT (points[20].y, centre) << "Sine rises first";

    // No notification is needed, because the curve is worked out from the box and the button when
    // it is asked for.
    invert.setToggleState (true, juce::dontSendNotification);
    points = preview.curve();
    EXPECT_GT (points[20].y, centre) << "inverted it falls first";

    // "Custom" without a provider draws the default sine.
    shapes.setSelectedId (23, juce::dontSendNotification);
    invert.setToggleState (false, juce::dontSendNotification);
    EXPECT_LT (preview.curve()[20].y, centre);
}

TEST (MovementPreview, TextsAndGrid)
{
    MovementPreview preview;
    // The plus sign belongs to bipolar output alone: 0.5 reads "+50%" there and "50%" otherwise.
    // One bar takes the singular.
    const struct
    {
        bool bipolar;
        float output;
        int bars;
        const char* expected;
    } cases[] {
        { true, -0.5f, 1, "OUT -50%" }, { true, 0.5f, 2, "OUT +50%" }, { false, 0.5f, 4, "OUT 50%" }, { false, 0.42f, 4, "OUT 42%" },
    };
    for (const auto& c : cases)
    {
        preview.bipolar = c.bipolar;
        preview.outputValue = c.output;
        preview.bars = c.bars;
        EXPECT_TRUE (preview.outputText().startsWith (c.expected)) << preview.outputText();
        EXPECT_TRUE (preview.outputText().endsWith (c.bars == 1 ? " 1 BAR" : " " + juce::String (c.bars) + " BARS"));
    }

    preview.bars = 16;
    // Four lines per bar plus the closing one: 16 * 4 + 1 = 65, and 1 * 4 + 1 = 5.
    EXPECT_EQ (preview.gridLineCount(), 65);
    preview.bars = 1;
    EXPECT_EQ (preview.gridLineCount(), 5);

    // The width decides here: at the same height, one more pixel turns an empty image into an
    // opaque one.
    EXPECT_EQ (snapshotAt (preview, 37, 32).getPixelAt (18, 16).getAlpha(), 0);
    EXPECT_EQ (snapshotAt (preview, 38, 32).getPixelAt (18, 16).getAlpha(), 255);
}

namespace
{
// Logs each callback as 's' for start or 'e' for end with its value, so a test can check which
// threshold moved and in what order. The size is set first because the layout depends on it.
struct TriggerPreview : ::testing::Test
{
    TriggerInfoPreview preview;
    std::vector<std::pair<char, float>> calls;

    void SetUp() override
    {
        preview.setSize (320, 300);
        preview.onStartChanged = [this] (float v) { calls.push_back ({ 's', v }); };
        preview.onEndChanged = [this] (float v) { calls.push_back ({ 'e', v }); };
    }
};
} // namespace

TEST_F (TriggerPreview, HandlesGrabWithinTheirRadius)
{
    const struct
    {
        TriggerPlotKind kind;
        float grab;
    } layouts[] { { TriggerPlotKind::lfo, 11.0f }, { TriggerPlotKind::generic, 13.0f } };

    for (const auto& l : layouts)
    {
        preview.kind = l.kind;
        preview.rule = 2;
        preview.start = 0.5f;
        const auto g = preview.layout();
        const bool graph = l.kind == TriggerPlotKind::lfo;
        EXPECT_EQ (g.graph, graph);

        // The graph measures the threshold along y and the strip along x, so the offsets below run
        // along that axis. Half the height or width stands for 0.5 whichever way the axis runs.
        const juce::Point<float> marker = graph ? juce::Point<float> { 100.0f, g.plotTop + g.plotHeight / 2.0f }
                                                : juce::Point<float> { 14.0f + g.plotWidth / 2.0f, g.plotTop + 5.0f };
        const juce::Point<float> axis = graph ? juce::Point<float> { 0.0f, 1.0f } : juce::Point<float> { 1.0f, 0.0f };
        for (const float sign : { -1.0f, 1.0f })
        {
            // The radius is inclusive: 11 pixels away still grabs in the graph, 12 does not.
            EXPECT_EQ (preview.hitTestRange (marker + axis * (sign * l.grab)), RangeDragMode::lowHandle) << l.grab;
            EXPECT_EQ (preview.hitTestRange (marker + axis * (sign * (l.grab + 1.0f))), RangeDragMode::none) << l.grab;
        }
        EXPECT_NEAR (preview.valueAtPoint (marker), 0.5f, 1.0e-5f);
    }
}

// Handles go by value, not by name: with start 0.8 and end 0.2 the low handle is the end, so
// dragging it must leave start alone and report only 'e'.
TEST_F (TriggerPreview, TheLowerMarkerOfASwappedRangeMovesTheEnd)
{
    preview.rule = 4;
    preview.start = 0.8f;
    preview.end = 0.2f;
    const auto g = preview.layout();
    const juce::Point<float> lower { 14.0f + 0.2f * g.plotWidth, g.plotTop + 5.0f };
    EXPECT_EQ (preview.hitTestRange (lower), RangeDragMode::lowHandle);

    // This is the state a press would leave behind. The second drag below continues from the same
    // press.
    preview.dragMode = RangeDragMode::lowHandle;
    preview.pressStart = preview.start;
    preview.pressEnd = preview.end;
    preview.applyRangeDrag (0.1f);
    EXPECT_FLOAT_EQ (preview.end, 0.1f);
    EXPECT_EQ (preview.endText, "10%");
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].first, 'e');

    // The low handle stops at the high one.
    calls.clear();
    preview.applyRangeDrag (0.95f);
    EXPECT_FLOAT_EQ (preview.end, 0.8f);
}

TEST_F (TriggerPreview, TheBandKeepsItsWidthInsideTheRange)
{
    preview.rule = 4;
    preview.start = 0.3f;
    preview.end = 0.7f;
    preview.dragMode = RangeDragMode::band;
    preview.pressStart = 0.3f;
    preview.pressEnd = 0.7f;
    preview.dragAnchor = 0.4f;
    // The pointer moved by 0.9 - 0.4 = 0.5, but the upper edge has only 0.3 left before 1. Both
    // edges therefore move by 0.3, to 0.6 and 1.0, and the width stays 0.4.
    preview.applyRangeDrag (0.9f);

    EXPECT_NEAR (preview.start, 0.6f, 1.0e-6f);
    EXPECT_NEAR (preview.end, 1.0f, 1.0e-6f);
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0].first, 's');
    EXPECT_EQ (calls[1].first, 'e');
    EXPECT_EQ (preview.startText, "60%");
    EXPECT_EQ (preview.endText, "100%");
}

TEST_F (TriggerPreview, DraggedThresholdsReadAsRoundedPercentages)
{
    preview.rule = 0;
    preview.dragMode = RangeDragMode::lowHandle;
    // Halves round up: 12.5 reads 13 and 62.5 reads 63, where rounding halves to even would give
    // 12 and 62.
    const std::pair<float, const char*> cases[] { { 0.125f, "13%" }, { 0.625f, "63%" }, { 0.5f, "50%" }, { 0.0f, "0%" }, { 1.0f, "100%" } };
    for (const auto& [value, text] : cases)
    {
        preview.applyRangeDrag (value);
        EXPECT_EQ (preview.startText, text) << value;
    }
}

TEST_F (TriggerPreview, ChipsAndMinimumSize)
{
    const juce::String twenty ("START 12345678901234");
    // The expected widths hold for exactly 20 characters, so the literal's length is checked
    // first.
    ASSERT_EQ (twenty.length(), 20);
    EXPECT_FLOAT_EQ (TriggerInfoPreview::graphChipWidth (twenty), 116.0f);
    EXPECT_FLOAT_EQ (TriggerInfoPreview::stripChipWidth (twenty), 112.0f);
    EXPECT_FLOAT_EQ (TriggerInfoPreview::graphChipWidth ("A"), 54.0f);

    // Each limit is tested alone: 81 is too narrow and 91 too low, while 82 x 92 is the smallest
    // size that draws.
    EXPECT_EQ (snapshotAt (preview, 81, 200).getPixelAt (40, 100).getAlpha(), 0);
    EXPECT_EQ (snapshotAt (preview, 200, 91).getPixelAt (100, 45).getAlpha(), 0);
    EXPECT_EQ (snapshotAt (preview, 82, 92).getPixelAt (40, 45).getAlpha(), 255);
}

TEST (StepSequencerPreview, ShowsTheSixteenStepsOfItsBar)
{
    std::vector<juce::Slider> sliders (128);
    StepSequencerPreview preview;
    preview.steps = sliders;
    preview.bars = 8;
    preview.bar = 7;
    // Bars count from 0 here and from 1 in the text: bar 7 starts at 7 * 16 = 112 and reads "Bar
    // 8".
    EXPECT_EQ (preview.sliderIndexForStep (0), 112);
    EXPECT_EQ (preview.sliderIndexForStep (15), 127);
    EXPECT_EQ (preview.barText(), "Bar 8 / 8");

    preview.bar = 9;
    EXPECT_EQ (preview.sliderIndexForStep (15), 127);
    // The final index is limited, not the bar: -1 * 16 + 5 = -11 becomes 0, where limiting the bar
    // would give 5. Painting in this state only has to get through.
    preview.bar = -1;
    EXPECT_EQ (preview.sliderIndexForStep (5), 0);
    snapshotAt (preview, 200, 80);

    AutomationPreview automation;
    std::vector<juce::Slider> points (256);
    automation.points = points;
    snapshotAt (automation, 200, 80);
}

TEST (InfoPreview, AlwaysShowsThreeLines)
{
    InfoPreview preview;
    // Without a provider a placeholder takes the first line. Shorter lists are padded with empty
    // lines and longer ones cut, so the count stays at three.
    EXPECT_EQ (preview.shownLines(), juce::StringArray ({ "No source details", "", "" }));

    preview.getLines = [] { return juce::StringArray ({ "one", "two", "three", "four", "five" }); };
    EXPECT_EQ (preview.shownLines(), juce::StringArray ({ "one", "two", "three" }));

    preview.getLines = [] { return juce::StringArray ({ "only" }); };
    EXPECT_EQ (preview.shownLines(), juce::StringArray ({ "only", "", "" }));
}
