// The inline amount editor over a real editor: where the overlay opens, what its drag writes and
// shows, the range preview on the knobs, the LED readout's route panel and the automatic close.
#include <gtest/gtest.h>

#include "support/BindingTesting.h"
#include "support/ModulationEditTesting.h"
#include "support/ModulationIndices.h"
#include "ui/editor/modulation/InlineAmountEditor.h"
#include "ui/editor/pages/PageSlots.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;

namespace
{
using tavo::test::sources::lfo1;

using tavo::test::mouseAt;

using tavo::test::openOnCutoff;
} // namespace

// The expected rectangles follow from 260 by 66 as the smallest size, a gap of 10 to the anchor
// and a margin of 10 to the 1200 by 800 area. For the first case the anchor's centre is x 620, so
// the left edge is 620 - 130 = 490 and the top is 300 - 66 - 10 = 224. Near the top that would
// give 20 - 76 = -56, so the overlay goes below the anchor instead, at 20 + 40 + 10 = 70.
TEST (InlineAmountEditor, OverlayRectangleBesideItsAnchor)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int> anchor, expected;
    };
    // Stands in when the anchor is empty. Its 300 px width gives 300 + 96 = 396, centred on x 550
    // this starts at 352, and the top is 700 - 66 - 10 = 624.
    const juce::Rectangle<int> led { 400, 700, 300, 80 };
    const Case cases[] {
        { "centred above a 40 px anchor", { 600, 300, 40, 40 }, { 490, 224, 260, 66 } },
        { "pushed in from the left edge", { 0, 300, 40, 40 }, { 10, 224, 260, 66 } },
        { "below an anchor near the top", { 600, 20, 40, 40 }, { 490, 70, 260, 66 } },
        { "a wide anchor widens it up to 324 + 96", { 100, 300, 500, 40 }, { 140, 224, 420, 66 } },
        { "kept inside the right edge", { 1180, 300, 40, 40 }, { 930, 224, 260, 66 } },
        { "kept above the bottom", { 600, 900, 40, 40 }, { 490, 724, 260, 66 } },
        { "no anchor: beside the LED readout", {}, { 352, 624, 396, 66 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (tavo::ui::inlineOverlayRectangle (c.anchor, led, 1200, 800), c.expected) << c.what;
    // With neither an anchor nor a readout there is nothing to open beside, and the result has no
    // area.
    EXPECT_TRUE (tavo::ui::inlineOverlayRectangle ({}, {}, 1200, 800).isEmpty());
}

// The position t is a share of the bar, and the result holds two amounts: the one stored in the
// parameter and the one drawn. Mode 2 spans -1 to 1, so t 0 gives -1 and t 0.5 gives 0. Mode 1
// stores a positive amount and shows it negated, as 0.25 and -0.25. Small amounts snap to zero: in
// mode 2, t 0.505 would be 2 * 0.505 - 1 = 0.01 and becomes 0. A t beyond the bar, such as 2, is
// limited to 1.
TEST (InlineAmountEditor, DragPositionToAmount)
{
    struct Case
    {
        float t;
        int mode;
        float written, shown;
    };
    const Case cases[] {
        { 0.0f, 0, 0.0f, 0.0f },     { 0.015f, 0, 0.0f, 0.0f }, { 0.5f, 2, 0.0f, 0.0f },  { 1.0f, 2, 1.0f, 1.0f },
        { 0.0f, 2, -1.0f, -1.0f },   { 1.0f, 1, 1.0f, -1.0f },  { 0.25f, 1, 0.25f, -0.25f }, { 0.505f, 2, 0.0f, 0.0f },
        { 2.0f, 0, 1.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        const auto a = tavo::ui::inlineDragAmount (c.t, c.mode);
        EXPECT_FLOAT_EQ (a.written, c.written) << c.t << " mode " << c.mode;
        EXPECT_FLOAT_EQ (a.shown, c.shown) << c.t << " mode " << c.mode;
    }
}

// Opens the overlay over the cutoff knob once for each route mode and compares its texts, bounds
// and edit state. The same editor serves all cases, so each opening also has to replace what the
// one before it left behind.
TEST (InlineAmountEditor, OpensBesideTheControlWithTheRoutesTexts)
{
    struct Case
    {
        int mode;
        // The stored route amount. The overlay's own amount can differ in sign, because modes 0
        // and 1 take the sign from the mode: -0.6 in mode 0 shows as 0.6, and 0.4 in mode 1 as
        // -0.4.
        float amount;
        const char* line;
        float overlayAmount;
    };
    // The text shows the rounded size of the amount and takes its sign from the mode. So -0.35 and
    // 0.345 both read "+/-35%", while the overlay's amount keeps the sign and the exact value.
    const Case cases[] {
        { 2, -0.35f, "Drag L/R   |   Amount +/-35%   |   Route #1", -0.35f },
        { 2, 0.345f, "Drag L/R   |   Amount +/-35%   |   Route #1", 0.345f },
        { 1, 0.4f, "Drag L/R   |   Amount -40%   |   Route #1", -0.4f },
        { 0, -0.6f, "Drag L/R   |   Amount +60%   |   Route #1", 0.6f },
    };

    OpenModulationEditor m;
    auto& e = m.editor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        openOnCutoff (m, c.mode, c.amount);
        auto& overlay = I::inlineOverlay (e);
        EXPECT_TRUE (overlay.isVisible());
        EXPECT_EQ (overlay.title, "LFO1 -> Cutoff");
        EXPECT_EQ (overlay.detail, c.line);
        EXPECT_NEAR (overlay.amount, c.overlayAmount, 1.0e-4f);
        EXPECT_EQ (overlay.mode, c.mode);

        auto& knob = I::macroKnobRow (e).getSlot (kelo::ui::MacroKnobRowComponent::cutoffSlot).knob;
        // The knob's area is converted to editor coordinates and grown by 12 px on the left and
        // right and 22 px above and below. The overlay is placed against this larger area, not
        // against the bare knob.
        const auto anchor = e.getLocalArea (&knob, knob.getLocalBounds()).expanded (12, 22);
        EXPECT_EQ (overlay.getBounds(), I::inlineAssignmentBounds (e, anchor));
        EXPECT_EQ (overlay.getWidth(), 260);
        EXPECT_EQ (overlay.getHeight(), 66);

        // The edit state has to name the same route, source and parameter as the texts, since
        // later drags and the close work from this state.
        const auto& state = I::inlineEdit (e);
        EXPECT_EQ (state.inlineRouteNumber, 1);
        EXPECT_EQ (state.inlineRouteSource, lfo1);
        EXPECT_EQ (state.inlineParameterId, "cutoff");
        EXPECT_EQ (state.inlineDestinationName, "Cutoff");
        EXPECT_EQ (I::focusedControlId (e), "cutoff");
        // Opening only shows the route, so the host must have seen no change or gesture by now.
        EXPECT_TRUE (m.events().empty());
    }
}

// Separates two ways of reaching the LED readout: dragging an amount on the route already shown
// leaves the page alone, while opening the editor goes back to page 0 and the overview, even for
// the same route.
TEST (InlineAmountEditor, OpeningPutsTheLedReadoutOnTheRoutesFirstPage)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& led = I::ledPanel (e);
    openOnCutoff (m, 2, 0.5f);
    // Page 2 and the filter view differ from what opening sets, so the checks at the end can tell
    // a reset from a value that was never changed.
    led.routePage = 2;
    led.setView (tavo::ui::RetroLedDisplay::filter);

    // A drag keeps the page while the route stays the same.
    I::dragRouteAmount (e, 200.0f);
    EXPECT_EQ (led.routePage, 2);

    I::showInlineAmountEditor (e, 1, "cutoff", lfo1);
    EXPECT_TRUE (led.routeViewActive);
    EXPECT_EQ (led.routeNumber, 1);
    EXPECT_EQ (led.routeMode, 2);
    EXPECT_EQ (led.routePage, 0);
    EXPECT_EQ (led.getView(), tavo::ui::RetroLedDisplay::overview);
}

// Runs a whole press, drag and release on the overlay for each case, then checks the stored
// amount, the text and the gesture. At the right edge of a "-" route the parameter gets +1 while
// the text reads -100%, because the sign belongs to the mode.
TEST (InlineAmountEditor, TheOverlaysDragWritesInsideItsGesture)
{
    struct Case
    {
        const char* what;
        int mode;
        float x;   // as a share of the overlay's width
        float written;
        const char* line;
    };
    const Case cases[] {
        { "the left edge of a + route", 0, 0.0f, 0.0f, "Drag L/R   |   Amount +0%   |   Route #1" },
        { "the middle of a +/- route", 2, 0.5f, 0.0f, "Drag L/R   |   Amount +/-0%   |   Route #1" },
        { "the right edge of a +/- route", 2, 1.0f, 1.0f, "Drag L/R   |   Amount +/-100%   |   Route #1" },
        { "the right edge of a - route", 1, 1.0f, 1.0f, "Drag L/R   |   Amount -100%   |   Route #1" },
    };

    OpenModulationEditor m;
    auto& e = m.editor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        openOnCutoff (m, c.mode, 0.3f);
        auto& overlay = I::inlineOverlay (e);
        const auto x = c.x * (float) overlay.getWidth();
        // The press lands away from the drag's target: for the middle of a 260 px overlay it is at
        // 75 and the drag goes to 130. The final amount therefore has to come from the movement,
        // not from the press alone.
        overlay.onMouseDown (mouseAt (overlay, x * 0.5f + 10.0f));
        overlay.onMouseDrag (mouseAt (overlay, x));
        EXPECT_TRUE (I::inlineEdit (e).inlineAmountGestureActive);
        overlay.onMouseUp (mouseAt (overlay, x));

        EXPECT_NEAR (m.plain ("modAmount1"), c.written, 1.0e-4f);
        EXPECT_EQ (overlay.detail, c.line);
        EXPECT_FALSE (I::inlineEdit (e).inlineAmountGestureActive);
        EXPECT_TRUE (m.everyChangeInsideGestures());
        // A drag writes the amount only. Touching the mode here would change the route's polarity
        // behind the user's back.
        EXPECT_FALSE (m.touched ("modMode1"));
    }

    // Closing in the middle of a drag closes its gesture too.
    auto& overlay = I::inlineOverlay (e);
    // The overlay is still open from the last case. No release follows this press, so the
    // dismissal is the only thing that can end the gesture.
    overlay.onMouseDown (mouseAt (overlay, 100.0f));
    I::dismissInlineAssignment (e);
    EXPECT_TRUE (m.everyChangeInsideGestures());
    EXPECT_FALSE (overlay.isVisible());
}

// Several knobs can show one parameter, and the quick morph knobs change theirs with the chosen
// axis. The preview has to follow the current assignment and mark every knob for morphY, here the
// bottom knob and the morph row's second slot, and none for X.
TEST (InlineAmountEditor, ThePreviewMarksOnlyTheKnobsShowingTheParameter)
{
    namespace sonic = tavo::ui::slots::sonic;
    OpenModulationEditor m;
    auto& e = m.editor();
    auto* bottomMorph = I::quickMorphKnob (e, 0);
    auto* firstAxis = I::quickMorphKnob (e, 1);
    auto& morphYKnob = I::morphKnobRow (e).slots[1].knob;
    auto& morphXKnob = I::morphKnobRow (e).slots[0].knob;
    // The slider index counts from 0 and the parameter's name from 1, so an offset of 1 is clip
    // band 2.
    auto& bandLow = I::sonicControlPage (e).driveSliders[sonic::firstClipBandLowSlider + 1];
    auto& bandHigh = I::sonicControlPage (e).driveSliders[sonic::firstClipBandHighSlider + 1];
    // A knob that never had a preview lacks the property altogether, so a missing value counts as
    // unmarked.
    const auto marked = [] (juce::Component& c) { return (bool) c.getProperties().getWithDefault ("modPreviewActive", false); };

    I::setQuickMorphAxis (e, 1, false);   // the bottom knob drives Y, the axis knobs X and Z
    I::updateModulationPreview (e, "morphY", true, 0.25f);
    EXPECT_TRUE (marked (*bottomMorph));
    EXPECT_TRUE (marked (morphYKnob));
    EXPECT_FALSE (marked (*firstAxis));
    EXPECT_FALSE (marked (morphXKnob));

    // The preview is measured in shares of the slider's travel, not in parameter units. The
    // expected end is therefore worked out from the slider's current position, which keeps the
    // test independent of the default value. From 0.9, for instance, an amount of 0.25 would end
    // at 1.0, not 1.15.
    auto& slider = dynamic_cast<juce::Slider&> (*bottomMorph);
    const auto from = slider.valueToProportionOfLength (slider.getValue());
    const auto& p = bottomMorph->getProperties();
    EXPECT_DOUBLE_EQ ((double) p["modPreviewFromProp"], from);
    EXPECT_DOUBLE_EQ ((double) p["modPreviewToProp"], juce::jlimit (0.0, 1.0, from + 0.25));
    EXPECT_DOUBLE_EQ ((double) p["modPreviewMinProp"], juce::jmin (from, juce::jlimit (0.0, 1.0, from + 0.25)));
    EXPECT_DOUBLE_EQ ((double) p["modPreviewMaxProp"], juce::jmax (from, juce::jlimit (0.0, 1.0, from + 0.25)));

    // A new preview takes the old one off; the clip band's edges show their own parameters.
    I::updateModulationPreview (e, "clipBand2LowHz", true, -0.5f);
    EXPECT_FALSE (marked (*bottomMorph));
    EXPECT_TRUE (marked (bandLow));
    EXPECT_FALSE (marked (bandHigh));

    // Passing false removes the preview. None of the previews may have reached the host, as they
    // only mark knobs.
    I::updateModulationPreview (e, "clipBand2LowHz", false, 0.0f);
    EXPECT_FALSE (marked (bandLow));
    EXPECT_TRUE (m.events().empty());
}

TEST (InlineAmountEditor, ClosesFifteenSecondsAfterTheLastTouchUnlessItsGestureIsOpen)
{
    // Declared before the editor, so the clock outlives it: locals are destroyed in reverse order.
    tavo::test::FakeEditorClock clock;
    auto& now = tavo::test::FakeEditorClock::now();
    // The start time is set before the overlay opens, because the deadline is taken from it: 50000
    // + 15000 = 65000.
    now = 50000.0;

    OpenModulationEditor m;
    auto& e = m.editor();
    openOnCutoff (m, 0, 0.5f);
    auto& overlay = I::inlineOverlay (e);
    EXPECT_DOUBLE_EQ (I::inlineEdit (e).inlineEditDeadlineMs, 65000.0);

    now = 64999.0;
    I::dismissInlineAssignmentWhenDue (e);
    EXPECT_TRUE (overlay.isVisible());

    // A release without a press still renews the deadline.
    overlay.onMouseUp (mouseAt (overlay, 10.0f));
    EXPECT_DOUBLE_EQ (I::inlineEdit (e).inlineEditDeadlineMs, 79999.0);

    // This is past the deadline of 79999, but the overlay is still open because nothing has run
    // the due check since. The press then holds it open even at 200000.
    now = 90000.0;
    overlay.onMouseDown (mouseAt (overlay, 10.0f));
    now = 200000.0;
    I::dismissInlineAssignmentWhenDue (e);
    EXPECT_TRUE (overlay.isVisible());

    overlay.onMouseUp (mouseAt (overlay, 10.0f));
    // The release at 200000 starts a fresh period, and the clock moves to exactly its end.
    // Reaching the deadline is enough to close; it need not be passed.
    now += tavo::ui::inlineEditKeepAliveMs;
    I::dismissInlineAssignmentWhenDue (e);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, -1);
    EXPECT_TRUE (m.everyChangeInsideGestures());
}

// A route can aim at a parameter that no knob shows. With a valid destination the overlay falls
// back to an empty anchor, which places it by the LED readout; with neither destination nor
// control it must close and leave no route number behind.
TEST (InlineAmountEditor, ADestinationWithoutAControlOpensBesideTheLedReadout)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // The route has to exist before the overlay opens on it, so a failure here stops the test.
    ASSERT_TRUE (m.host.setRoute (4, lfo1, I::destinationIndexForParameter (e, "morphIntensity"), 0.5f, 2));

    juce::Rectangle<int> bounds;
    juce::String name;
    EXPECT_FALSE (I::findParameterControlBounds (e, "morphIntensity", bounds, name));

    I::showInlineAmountEditor (e, 4, "morphIntensity", lfo1);
    auto& overlay = I::inlineOverlay (e);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getBounds(), I::inlineAssignmentBounds (e, {}));
    EXPECT_EQ (I::inlineEdit (e).inlineDestinationName, "Morph Intensity");

    // No destination and no control: nothing opens, and the open one closes.
    I::showInlineAmountEditor (e, 4, "oversampling", lfo1);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, -1);
}
