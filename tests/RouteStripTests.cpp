// The LED readout's route buttons and the expanded layout's close button acting on the route that
// is edited inline: what each writes, in which gestures, and when the overlay repaints.
#include <gtest/gtest.h>

#include "support/ModulationEditTesting.h"
#include "support/ModulationIndices.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;
using tavo::test::PaintCounter;

namespace
{
using tavo::test::sources::lfo1;

using tavo::test::openOnCutoff;

} // namespace

TEST (RouteStrip, PolarityKeepsTheMagnitudeAndShowsTheSign)
{
    // The route opens with a signed amount of -0.4. After mode 1 is chosen the parameter holds 0.4
    // and the mode carries the sign, while the overlay and the inline edit still hold -0.4. Code
    // that reads modAmount1 alone would therefore lose the direction.
    OpenModulationEditor m;
    auto& e = m.editor();
    openOnCutoff (m, 2, -0.4f);
    auto& led = I::ledPanel (e);
    auto& overlay = I::inlineOverlay (e);

    led.onRouteModeChosen (1);
    EXPECT_EQ (m.plain ("modMode1"), 1.0f);
    EXPECT_NEAR (m.plain ("modAmount1"), 0.4f, 1.0e-4f);
    EXPECT_TRUE (m.everyChangeInsideGestures());
    EXPECT_EQ (overlay.detail, "Drag L/R   |   Amount -40%   |   Route #1");
    EXPECT_EQ (overlay.title, "LFO1 -> Cutoff");
    EXPECT_NEAR (overlay.amount, -0.4f, 1.0e-4f);
    EXPECT_EQ (overlay.mode, 1);
    EXPECT_NEAR (I::inlineEdit (e).inlineAmount, -0.4f, 1.0e-4f);

    // Without this clear, touched() below would still see the amount write from the first choice.
    // The amount is already 0.4, so going from mode 1 to mode 2 has to write the mode alone, and
    // only the text changes, from -40% to +/-40%.
    m.host.notifications().clear();
    led.onRouteModeChosen (2);
    EXPECT_EQ (m.plain ("modMode1"), 2.0f);
    EXPECT_NEAR (m.plain ("modAmount1"), 0.4f, 1.0e-4f);
    EXPECT_FALSE (m.touched ("modAmount1"));
    EXPECT_EQ (overlay.detail, "Drag L/R   |   Amount +/-40%   |   Route #1");
}

TEST (RouteStrip, ChoosingThePolarityAgainRepaintsNothing)
{
    // The editor's clock stands still: on a slow machine the idle inline editor's time-out would
    // close the strip, and that paint is not the one this test looks for.
    tavo::test::FakeEditorClock editorClock;
    OpenModulationEditor m;
    auto& e = m.editor();
    openOnCutoff (m, 2, 0.3f);
    auto& overlay = I::inlineOverlay (e);
    // The baseline is taken once the strip is open and its paints have settled, so that opening it
    // does not count as a repaint.
    PaintCounter counter (overlay);
    const auto settled = counter.settledPaints();

    I::ledPanel (e).onRouteModeChosen (0);
    const auto afterFirst = counter.settledPaints();
    EXPECT_GT (afterFirst, settled);
    // The first choice had to raise the count, which proves that the counter sees this overlay's
    // paints. Only then does an equal count after the same choice mean that nothing was repainted.
    I::ledPanel (e).onRouteModeChosen (0);
    EXPECT_EQ (counter.settledPaints(), afterFirst);
}

TEST (RouteStrip, CurveSteps)
{
    struct Case
    {
        const char* what;
        // A step of 1 or -1 moves to the neighbouring curve and stops at the ends, so 7 + 1 stays
        // 7 and does not wrap to 0. A step of 0 is no move but a reset: from curve 5 it gives 0.
        int before, step, after;
    };
    const Case cases[] {
        { "NEXT on the last curve stays", 7, 1, 7 },
        { "PREV on the first curve stays", 0, -1, 0 },
        { "NEXT moves on", 3, 1, 4 },
        { "PREV moves back", 3, -1, 2 },
        { "LINE goes back to linear", 5, 0, 0 },
    };
    OpenModulationEditor m;
    auto& e = m.editor();
    openOnCutoff (m, 2, 0.3f);
    for (const auto& c : cases)
    {
        // One editor serves all the cases, so each sets its own starting curve. The clear after it
        // keeps this set-up write out of the gesture check.
        m.host.setPlainValue ("modCurve1", (float) c.before);
        m.host.notifications().clear();
        I::ledPanel (e).onCurveStep (c.step);
        EXPECT_EQ (m.plain ("modCurve1"), (float) c.after) << c.what;
        EXPECT_TRUE (m.everyChangeInsideGestures()) << c.what;
    }
}

TEST (RouteStrip, RangePresetsWriteOnlyWhatDiffers)
{
    // The deadline is compared with an exact time, so the clock may move only when the test moves
    // it. The reference below is the clock's own value, and adding to it advances the editor's
    // time.
    tavo::test::FakeEditorClock clock;
    auto& now = tavo::test::FakeEditorClock::now();
    now = 1000.0;

    struct Case
    {
        const char* what;
        float minBefore, maxBefore;
        int preset;
        float minAfter, maxAfter;
        // The values alone cannot show a needless write, since rewriting 0.5 over 0.5 leaves them
        // right. These flags state which end of the range may reach the host.
        bool minWritten, maxWritten;
    };
    const Case cases[] {
        { "LOW on a route already low", 0.0f, 0.5f, 1, 0.0f, 0.5f, false, false },
        { "FULL from low", 0.0f, 0.5f, 0, 0.0f, 1.0f, false, true },
        { "HIGH from full", 0.0f, 1.0f, 2, 0.5f, 1.0f, true, false },
    };
    OpenModulationEditor m;
    auto& e = m.editor();
    openOnCutoff (m, 2, 0.3f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // setValueNotifyingHost and getValue both work in the normalised 0 to 1 range, so the
        // table's limits are normalised too.
        m.state().getParameter ("modMin1")->setValueNotifyingHost (c.minBefore);
        m.state().getParameter ("modMax1")->setValueNotifyingHost (c.maxBefore);
        m.host.notifications().clear();
        // Each case gets its own time, so a deadline left by the case before cannot pass: the
        // first runs at 2000 and expects 17000, the second at 3000 and expects 18000. Even the
        // preset that writes nothing has to renew it.
        now += 1000.0;

        I::ledPanel (e).onRangePreset (c.preset);
        EXPECT_FLOAT_EQ (m.state().getParameter ("modMin1")->getValue(), c.minAfter);
        EXPECT_FLOAT_EQ (m.state().getParameter ("modMax1")->getValue(), c.maxAfter);
        EXPECT_EQ (m.touched ("modMin1"), c.minWritten);
        EXPECT_EQ (m.touched ("modMax1"), c.maxWritten);
        if (! c.minWritten && ! c.maxWritten)
            EXPECT_TRUE (m.events().empty());   // not even an empty gesture reaches the host
        EXPECT_TRUE (m.everyChangeInsideGestures());
        EXPECT_DOUBLE_EQ (I::inlineEdit (e).inlineEditDeadlineMs, now + 15000.0);
    }
}

TEST (RouteStrip, WithoutAnInlineRouteNothingIsWritten)
{
    tavo::test::FakeEditorClock clock;
    tavo::test::FakeEditorClock::now() = 2000.0;
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& led = I::ledPanel (e);
    led.onRouteModeChosen (1);
    led.onCurveStep (1);
    led.onRangePreset (2);
    led.onRoutePageChanged();
    EXPECT_TRUE (m.events().empty());
    // The clock stands at 2000, so a handler that renewed the deadline without a route would leave
    // 17000 here instead of 0.
    EXPECT_DOUBLE_EQ (I::inlineEdit (e).inlineEditDeadlineMs, 0.0);

    // Only the overlay's release renews the deadline without a route.
    auto& overlay = I::inlineOverlay (e);
    // The release is built by hand as a single click without a drag, with the overlay as both
    // target and originator.
    overlay.onMouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                         &overlay, &overlay, juce::Time(), {}, juce::Time(), 1, false));
    EXPECT_DOUBLE_EQ (I::inlineEdit (e).inlineEditDeadlineMs, 17000.0);
    EXPECT_TRUE (m.events().empty());
}

TEST (RouteStrip, TheCloseButtonLeavesTheExpandedLayoutWhenNoPhraseWindowIsOpen)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    I::selectPage (e, 1);
    // The expanded state is set up directly, then resized() lays the editor out with it, so that
    // the click has a layout to leave.
    I::rackExpandedFlag (e) = true;
    I::routeEditorCloseButtonWidget (e).setVisible (true);
    e.resized();

    // Calling onClick directly runs the handler at once, with no message loop needed before the
    // checks.
    I::routeEditorCloseButtonWidget (e).onClick();
    EXPECT_FALSE (I::rackExpanded (e));
    EXPECT_FALSE (I::routeEditorCloseButtonWidget (e).isVisible());
    EXPECT_FALSE (I::popupOverlay (e).isVisible());
    // The request flag, the layout last applied and the rack's own flag are separate states. All
    // of them have to drop, or the editor and its rack would disagree about the layout.
    EXPECT_FALSE (I::appliedExpandedLayout (e));
    EXPECT_FALSE (I::modRack (e).expandedLayout);
    EXPECT_TRUE (m.events().empty());
}
