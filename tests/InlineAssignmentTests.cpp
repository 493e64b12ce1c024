// The inline amount overlay's drawing, ending an inline edit (with the host's gesture closed even
// when the editor goes away mid-drag) and clearing a drop preview from the knobs.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/BindingTesting.h"
#include "support/ComponentImages.h"
#include "support/EditorTestSupport.h"
#include "support/ParameterAccess.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/modulation/InlineAssignmentOverlay.h"
#include "ui/editor/modulation/ModulationPreviewKnobs.h"

#include <set>

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
// Blue marks an amount of zero or more and amber a negative one in the cases below.
enum class Fill { none, blue, amber };

// What the bar shows at a pixel of its middle row: the track alone is dark.
Fill fillAt (const juce::Image& image, int x, int y)
{
    // Both colours need one strong and one weaker channel, so neutral pixels count as no fill
    // however bright they are: white has red above 180 but also blue above 170, and fails both
    // tests.
    const auto c = image.getPixelAt (x, y);
    if (c.getRed() > 180 && c.getBlue() < 170)
        return Fill::amber;
    if (c.getBlue() > 170 && c.getRed() < 170)
        return Fill::blue;
    return Fill::none;
}

// Paints a bare overlay with its fields set directly, without an editor or a route. This lets a
// test combine any size, mode and amount, even ones a route would not produce, such as 1.7.
juce::Image paintOverlay (int width, int height, int mode, float amount, const juce::String& title = {},
                          const juce::String& detail = {})
{
    tavo::ui::InlineAssignmentOverlay overlay;
    overlay.setSize (width, height);
    overlay.mode = mode;
    overlay.amount = amount;
    overlay.title = title;
    overlay.detail = detail;
    return tavo::test::render (overlay);
}

// The rows on which text of a colour brighter than the card shows.
juce::Range<int> textRows (const juce::Image& image)
{
    int first = -1, last = -1;
    // The bottom 14 rows are left out so that the amount bar is not taken for text. At height 66
    // the scan covers rows 3 to 51, and the bar starts at 56.
    for (int y = 3; y < image.getHeight(); ++y)   // below the card's outline
        for (int x = 12; x < image.getWidth() - 12; ++x)
            if (image.getPixelAt (x, y).getGreen() > 120 && y < image.getHeight() - 14)
            {
                // Rows are visited from top to bottom, so the first hit stays and the last one
                // keeps moving down.
                first = first < 0 ? y : first;
                last = y;
            }
    // The end is exclusive: text on rows 8 to 18 gives the range 8 to 19.
    return { first, last + 1 };
}

using tavo::test::pressOn;

using tavo::test::parameterIndex;

// Counts the events of one kind for one parameter, so notifications about other parameters do not
// disturb the result.
int countFor (const tavo::test::HostNotificationRecorder& recorder, Kind kind, int index)
{
    return (int) std::count_if (recorder.events.begin(), recorder.events.end(),
                                [&] (const auto& e) { return e.kind == kind && e.parameterIndex == index; });
}
} // namespace

// Compares chosen pixels of the bar with the fill expected for each mode. The track is 240 px
// wide. In mode 2 the fill grows from the centre: -0.5 reaches 130 - 0.5 * 120 = 70, so pixels 71
// to 128 are amber and 67 is empty. In modes 0 and 1 it grows from the left: a size of 0.5 ends at
// 10 + 0.5 * 240 = 130. The probes stay a little inside or outside the edges, where a pixel may be
// blended.
TEST (InlineAssignmentOverlay, AmountBarByMode)
{
    // 260 by 66: the track runs from x 10 to 250 on rows 56 to 60; its centre is x 130.
    constexpr int row = 58;
    const struct
    {
        int width, mode;
        float amount;
        std::vector<int> filled, empty;
        Fill colour;
    } cases[] {
        { 260, 2, 0.0f, { 130, 131 }, { 127, 134 }, Fill::blue },          // a 2-pixel sliver at the centre
        { 260, 0, 0.0f, { 10, 11 }, { 14, 130 }, Fill::blue },             // at the left end
        { 260, 2, -0.5f, { 71, 100, 128 }, { 67, 134 }, Fill::amber },     // the quarter point to the centre
        { 260, 2, 0.5f, { 132, 160, 188 }, { 126, 193 }, Fill::blue },
        { 260, 1, -0.5f, { 12, 60, 128 }, { 134 }, Fill::amber },          // "-" fills amber from the left
        { 260, 0, 1.7f, { 12, 130, 247 }, {}, Fill::blue },                 // limited to the track
        { 16, 2, 0.8f, { 10, 11 }, {}, Fill::blue },                        // no track width, still 2 pixels at x 10
    };

    for (const auto& c : cases)
    {
        const auto image = paintOverlay (c.width, 66, c.mode, c.amount);
        for (auto x : c.filled)
            EXPECT_EQ (fillAt (image, x, row), c.colour) << "mode " << c.mode << " amount " << c.amount << " x " << x;
        for (auto x : c.empty)
            EXPECT_EQ (fillAt (image, x, row), Fill::none) << "mode " << c.mode << " amount " << c.amount << " x " << x;
        // A pixel above the track must stay unfilled, which shows that the colour belongs to the
        // bar and not to the whole card.
        EXPECT_EQ (fillAt (image, c.width / 2, 40), Fill::none) << "above the bar";
    }
}

TEST (InlineAssignmentOverlay, TitleAndDetailLines)
{
    // Height 66: the title line takes rows 6 to 21, the detail line rows 22 to 36.
    const auto title = textRows (paintOverlay (300, 66, 2, 0.0f, "LFO1 -> Cutoff", {}));
    const auto detail = textRows (paintOverlay (300, 66, 2, 0.0f, {}, "Drag L/R   |   Amount +/-50%   |   Route #3"));
    ASSERT_FALSE (title.isEmpty());
    ASSERT_FALSE (detail.isEmpty());
    EXPECT_GE (title.getStart(), 6);
    // The range's end is exclusive, so 22 still allows text on row 21, the title's last row.
    EXPECT_LE (title.getEnd(), 22);
    EXPECT_GE (detail.getStart(), 22);
    EXPECT_LE (detail.getEnd(), 37);
}

// Fills every field of the edit state and the LED's route view with values other than their
// resting ones, starts a gesture and then dismisses twice. The second call must find nothing left
// to end, because a host expects one end for each begin.
TEST (InlineAssignment, DismissingEndsTheGestureOnceAndResetsEverything)
{
    tavo::test::OfflineHost host;
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& recorder = host.notifications();
    const auto amountIndex = parameterIndex (host.processor(), "modAmount5");

    auto& overlay = I::inlineOverlay (editor);
    // Route numbers start at 1 and match the parameter's suffix, so route 5 is checked through
    // modAmount5.
    I::startInlineEdit (editor, 5);
    auto& edit = I::inlineEditState (editor);
    edit.inlineRouteSource = 2;
    edit.inlineParameterId = "cutoff";
    edit.inlineDestinationName = "Cutoff";
    edit.inlineAmount = 0.4f;
    edit.inlineKnobDragActive = true;
    edit.inlineEditDeadlineMs = 1.0e12;
    overlay.title = "LFO2 -> Cutoff";
    overlay.setBounds (100, 100, 260, 66);
    // A real press opens the gesture on the host's side too; setting the flag by hand would leave
    // nothing for the dismissal to end.
    overlay.mouseDown (pressOn (overlay, { 30.0f, 30.0f }));
    ASSERT_TRUE (edit.inlineAmountGestureActive);

    auto& led = I::ledPanel (editor);
    led.routeViewActive = true;
    led.routeMode = 0;
    led.routeNumber = 5;

    // Cleared after the press, so the gesture's begin and anything the press wrote are not counted
    // below.
    recorder.clear();
    // The recorder is not cleared between the calls, so a count of 1 after the second one means
    // that it sent no further end.
    for (int call = 0; call < 2; ++call)
    {
        I::dismissInlineAssignment (editor);
        EXPECT_EQ (countFor (recorder, Kind::gestureEnd, amountIndex), 1) << "call " << call;
        EXPECT_FALSE (overlay.isVisible());
        EXPECT_FALSE (edit.inlineAmountGestureActive);
        EXPECT_EQ (edit.inlineRouteNumber, -1);
        EXPECT_EQ (edit.inlineRouteSource, 0);
        EXPECT_TRUE (edit.inlineParameterId.isEmpty());
        EXPECT_TRUE (edit.inlineDestinationName.isEmpty());
        EXPECT_EQ (edit.inlineAmount, 0.0f);
        EXPECT_EQ (edit.inlineEditDeadlineMs, 0.0);
        EXPECT_FALSE (edit.inlineKnobDragActive);
        EXPECT_FALSE (led.routeViewActive);
        EXPECT_EQ (led.routeMode, 2);
        EXPECT_EQ (led.routeNumber, -1);
    }
    EXPECT_EQ (overlay.title, "LFO2 -> Cutoff");   // the next opening overwrites it
    // Dismissing ends the edit without writing an amount.
    EXPECT_EQ (recorder.count (Kind::valueChanged), 0);
}

// The host outlives the editor, so a gesture left open by a closed editor would stay open in the
// host. Destroying the editor must therefore end it without a release or a dismissal.
TEST (InlineAssignment, ClosingTheEditorMidDragEndsTheAmountGesture)
{
    tavo::test::OfflineHost host;
    // Held by pointer so that the test can destroy the editor while the host and its recorder live
    // on.
    auto open = std::make_unique<OpenEditor> (host.processor());
    auto& editor = open->editor();
    const auto amountIndex = parameterIndex (host.processor(), "modAmount7");

    I::startInlineEdit (editor, 7);
    auto& overlay = I::inlineOverlay (editor);
    overlay.setBounds (50, 50, 260, 66);
    host.notifications().clear();
    overlay.mouseDown (pressOn (overlay, { 40.0f, 30.0f }));
    // Without a begin, the end expected below would prove nothing, so the test stops here if the
    // press opened no gesture.
    ASSERT_EQ (countFor (host.notifications(), Kind::gestureBegin, amountIndex), 1);

    // From here on the references to the editor and the overlay dangle; only the host may be used.
    open.reset();
    EXPECT_EQ (countFor (host.notifications(), Kind::gestureEnd, amountIndex), 1);
}

// Puts every preview property on every knob and fills the drop preview's state, then clears once.
// A knob missing from the list would keep its marks on screen after a drop.
TEST (InlineAssignment, ClearingThePreviewTakesItOffEveryKnob)
{
    OpenEditor open;
    auto& editor = open.editor();
    const auto& knobs = I::previewKnobs (editor);

    // The hundred knobs are all found, each once.
    EXPECT_EQ (knobs.size(), 100u);
    // A set drops repeated pointers, so equal sizes mean that no knob is listed twice.
    EXPECT_EQ (std::set<juce::Component*> (knobs.begin(), knobs.end()).size(), knobs.size());

    for (auto* knob : knobs)
        for (auto* property : tavo::ui::modulationPreviewProperties)
            knob->getProperties().set (property, 0.5);
    // This property is not one of the preview's, so it shows whether clearing removes too much.
    knobs.front()->getProperties().set ("modFinalProp", 0.25);

    auto& preview = I::dropPreview (editor);
    preview.previewParameterId = "cutoff";
    preview.previewDestinationName = "Cutoff";
    preview.previewSourceName = "LFO1";
    preview.previewBounds = { 10, 10, 40, 40 };
    preview.previewAmount = 0.5f;
    preview.previewHasAmount = true;
    preview.previewSourceIndex = 1;
    preview.previewRouteNumber = 4;
    preview.previewIsNewRoute = true;

    I::clearModulationPreview (editor);

    // The properties have to be gone, not merely set to 0 or false.
    for (auto* knob : knobs)
        for (auto* property : tavo::ui::modulationPreviewProperties)
            EXPECT_FALSE (knob->getProperties().contains (property)) << property;
    EXPECT_TRUE (knobs.front()->getProperties().contains ("modFinalProp"));   // the rings' own properties stay

    EXPECT_TRUE (preview.previewParameterId.isEmpty());
    EXPECT_TRUE (preview.previewDestinationName.isEmpty());
    EXPECT_TRUE (preview.previewSourceName.isEmpty());
    EXPECT_TRUE (preview.previewBounds.isEmpty());
    EXPECT_EQ (preview.previewAmount, 0.0f);
    EXPECT_FALSE (preview.previewHasAmount);
    EXPECT_EQ (preview.previewSourceIndex, 0);
    EXPECT_EQ (preview.previewRouteNumber, -1);
    EXPECT_FALSE (preview.previewIsNewRoute);
}

// The area grows by 6 px on each side and is then cut to the editor. At the corner { 0, 0, 30, 30
// } becomes { -6, -6, 42, 42 }, of which { 0, 0, 36, 36 } is left. An empty highlight has to stay
// empty: if it were simply grown and cut, it would become { 0, 0, 6, 6 }. In the last case the
// height is -30 + 12 = -18, which leaves no area.
TEST (InlineAssignment, OldHighlightAreaIsGrownAndKeptInsideTheEditor)
{
    using R = juce::Rectangle<int>;
    const R editor { 0, 0, 1200, 800 };
    const struct
    {
        R highlight, expected;
    } cases[] {
        { { 100, 200, 50, 40 }, { 94, 194, 62, 52 } },
        { { 0, 0, 30, 30 }, { 0, 0, 36, 36 } },              // at the corner, only within the editor
        { { 1180, 790, 40, 40 }, { 1174, 784, 26, 16 } },
        { {}, {} },                                           // no highlight was shown: nothing
        { { 1300, 900, 20, 20 }, {} },                        // entirely outside: nothing
        { { 20, 20, 2, -30 }, {} },                           // a height below 0 after growing counts as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ (tavo::ui::previewHighlightArea (c.highlight, editor), c.expected) << c.highlight.toString();
}
