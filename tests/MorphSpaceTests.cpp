// The morph space view: its geometry, mouse and keys, its timer and what it reads.
#include <gtest/gtest.h>

#include "core/FilterModelCatalogue.h"
#include "support/CatalogueTesting.h"
#include "FilterTestSignals.h"
#include "support/ComponentImages.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "ui/kelo/performance/MorphSpaceComponent.h"

using kelo::ui::MorphSpaceComponent;
using tavo::test::OfflineHost;

using tavo::test::firstModelOfFamily;

namespace
{
// Builds an event by hand, so a test can call the view's mouse handlers without a window. The
// press point is the same p as the current point, so the event itself shows no distance dragged; a
// handler has to measure from what it remembered at mouseDown.
juce::MouseEvent morphMouseAt (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
             juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(), 1, false };
}

struct Recorder
{
    std::vector<juce::String> calls;

    // The lambdas capture this, so a bound recorder must stay at its address while the view can
    // still call back. One shared list lets a test compare the order of the calls as well as their
    // values.
    void bind (MorphSpaceComponent& view)
    {
        view.onDragStart = [this] { calls.push_back ("start"); };
        view.onDragEnd = [this] { calls.push_back ("end"); };
        view.onPositionChanged = [this] (float x, float y) { calls.push_back (juce::String (x, 2) + "," + juce::String (y, 2)); };
        view.onSlotSelected = [this] (int slot) { calls.push_back ("slot " + juce::String (slot)); };
    }
};

void expectPoint (juce::Point<float> actual, juce::Point<float> expected, const char* what)
{
    EXPECT_NEAR (actual.x, expected.x, 1.0e-3f) << what;
    EXPECT_NEAR (actual.y, expected.y, 1.0e-3f) << what;
}

} // namespace

TEST (MorphSpace, GeometryAtTheSmallSize)
{
    OfflineHost host;
    MorphSpaceComponent view (host.processor());
    view.setSize (224, 124);

    view.filterCount = 2;
    expectPoint (view.markerPosition (0.0f, 0.5f), { 53.12f, 67.0f }, "2-filter start");
    expectPoint (view.markerPosition (1.0f, 0.5f), { 170.88f, 67.0f }, "2-filter end");

    view.filterCount = 4;
    // The four slot points below span x 48 to 176 and y 34 to 90. An inset of 12 px on each side
    // gives the marker's plane: x 60, y 46, width 128 - 24 = 104, height 56 - 24 = 32. The marker
    // at (0, 0) is its lower left corner, y 46 + 32 = 78.
    const auto plane = view.planeMarkerRect (12.0f);
    EXPECT_NEAR (plane.getX(), 60.0f, 1.0e-3f);
    EXPECT_NEAR (plane.getY(), 46.0f, 1.0e-3f);
    EXPECT_NEAR (plane.getWidth(), 104.0f, 1.0e-3f);
    EXPECT_NEAR (plane.getHeight(), 32.0f, 1.0e-3f);
    expectPoint (view.markerPosition (0.0f, 0.0f), { 60.0f, 78.0f }, "plane marker (0, 0)");

    // Y grows upward: slots 2 and 3 (Y bit 1) on the upper edge.
    expectPoint (view.slotScreenPoint (0), { 48.0f, 90.0f }, "slot 0");
    expectPoint (view.slotScreenPoint (1), { 176.0f, 90.0f }, "slot 1");
    expectPoint (view.slotScreenPoint (2), { 48.0f, 34.0f }, "slot 2");
    expectPoint (view.slotScreenPoint (3), { 176.0f, 34.0f }, "slot 3");

    view.filterCount = 8;
    // With 8 filters only the half is checked: 62 is the middle of the 124 px height, and slots 2,
    // 3, 6 and 7, those with bit 1 set, have to lie above it.
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (view.slotScreenPoint (slot).y < 12.0f + 50.0f, (slot & 2) != 0) << slot;

    view.morphZ = 1.0f;
    const auto top = view.markerPosition (0.5f, 1.0f);
    const auto bottom = view.markerPosition (0.5f, 0.0f);
    EXPECT_LT (top.y, bottom.y);
}

TEST (MorphSpace, ADragIsOneGesture)
{
    OfflineHost host;
    MorphSpaceComponent view (host.processor());
    view.setSize (224, 124);
    view.filterCount = 4;
    Recorder r;
    r.bind (view);

    // With the plane at x 60 to 164 and y 46 to 78, the press gives X (112 - 60) / 104 = 0.5 and Y
    // (78 - 62) / 32 = 0.5. The point (60, 46) is the upper left corner, so 0 and 1. The one at
    // (20, 20) lies outside and is clamped to that corner, yet it is still reported, hence the
    // repeated entry.
    view.mouseDown (morphMouseAt (view, { 112.0f, 62.0f }));
    view.mouseDrag (morphMouseAt (view, { 60.0f, 46.0f }));
    view.mouseDrag (morphMouseAt (view, { 20.0f, 20.0f }));
    view.mouseUp (morphMouseAt (view, { 20.0f, 20.0f }));
    EXPECT_EQ (r.calls, (std::vector<juce::String> { "start", "0.50,0.50", "0.00,1.00", "0.00,1.00", "end" }));

    // Each handled arrow key is a gesture of its own; modified keys are not used.
    r.calls.clear();
    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_FALSE (view.keyPressed (juce::KeyPress (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (r.calls, (std::vector<juce::String> { "start", "0.01,1.00", "end" }));

    // A press on a slot selects it without moving anything.
    r.calls.clear();
    // A point 26 px to the right of slot 2 still counts as a hit; 26.5 px, in the edge case test,
    // does not. A selection records neither start nor end, so it is no gesture to the owner.
    view.mouseDown (morphMouseAt (view, { 48.0f + 26.0f, 34.0f }));
    view.mouseUp (morphMouseAt (view, { 48.0f + 26.0f, 34.0f }));
    EXPECT_EQ (r.calls, (std::vector<juce::String> { "slot 2" }));
    EXPECT_EQ (view.selectedSlot, 2);
}

TEST (MorphSpace, MouseAndKeyEdgeCases)
{
    OfflineHost host;
    MorphSpaceComponent view (host.processor());
    view.setSize (224, 124);
    Recorder r;
    r.bind (view);

    // Orbit with 8 filters: 100 px right turns the yaw by 1.15; 200 px down clamps the pitch.
    view.filterCount = 8;
    const auto right = juce::ModifierKeys::rightButtonModifier;
    // Turning the view takes 0.0115 per pixel: 100 px add 1.15 to the starting yaw of -0.58,
    // giving 0.57. The 200 px downwards are enough to bring the pitch to its lower limit of -1.1.
    // None of this reaches the owner's callbacks.
    view.mouseDown (morphMouseAt (view, { 100.0f, 60.0f }, right));
    view.mouseDrag (morphMouseAt (view, { 200.0f, 260.0f }, right));
    view.mouseUp (morphMouseAt (view, { 200.0f, 260.0f }, right));
    EXPECT_NEAR (view.getViewYaw(), -0.58f + 1.15f, 1.0e-4f);
    EXPECT_NEAR (view.getViewPitch(), -1.1f, 1.0e-4f);
    EXPECT_TRUE (r.calls.empty());

    // With 4 filters a right press moves the position like a left press.
    view.filterCount = 4;
    view.mouseDown (morphMouseAt (view, { 112.0f, 62.0f }, right));
    view.mouseUp (morphMouseAt (view, { 112.0f, 62.0f }, right));
    EXPECT_EQ (r.calls.size(), 3u);

    // 26.5 px from slot 0 in open content moves instead of selecting; the margin does nothing.
    r.calls.clear();
    view.mouseDown (morphMouseAt (view, { 48.0f + 26.5f, 90.0f }));
    view.mouseUp (morphMouseAt (view, { 48.0f + 26.5f, 90.0f }));
    EXPECT_EQ (r.calls.front(), "start");
    r.calls.clear();
    view.mouseDown (morphMouseAt (view, { 6.0f, 6.0f }));
    view.mouseUp (morphMouseAt (view, { 6.0f, 6.0f }));
    EXPECT_TRUE (r.calls.empty());

    // Two filters: up and down still report, with Y held at 0.5; left at 0 stays and reports.
    view.filterCount = 2;
    // X is written directly to put the left key at the end of its range. Its step of 0.01 would go
    // below 0 and is clamped, but the key still counts as handled and makes a full gesture.
    view.morphX = 0.0f;
    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_EQ (r.calls, (std::vector<juce::String> { "start", "0.00,0.50", "end", "start", "0.00,0.50", "end" }));
}

TEST (MorphSpace, TicksOnlyWhileShowingThroughItsParents)
{
    OfflineHost host;
    juce::Component parent;
    parent.setSize (300, 200);
    MorphSpaceComponent view (host.processor());
    view.setBounds (0, 0, 224, 124);
    parent.addAndMakeVisible (view);
    EXPECT_FALSE (view.isTicking());

    // Until now the view was visible by its own flag but had no window above it. Ticking has to
    // start within these two calls, since it is checked before any messages are pumped.
    parent.addToDesktop (0);
    parent.setVisible (true);
    EXPECT_TRUE (view.isTicking());
    EXPECT_TRUE (tavo::test::pumpUntil ([&view] { return view.getTrailCount() > 0; }));

    // Hiding the parent leaves the view's own visible flag set, so the view has to react to a
    // change above it in the hierarchy. The trail count has to stand still over 100 ms of
    // messages, which shows that no tick gets through.
    parent.setVisible (false);
    EXPECT_FALSE (view.isTicking());
    const auto frozen = view.getTrailCount();
    tavo::test::pumpMessages (100);
    EXPECT_EQ (view.getTrailCount(), frozen);

    parent.setVisible (true);
    EXPECT_TRUE (view.isTicking());
    parent.removeFromDesktop();
    EXPECT_TRUE (tavo::test::pumpUntil ([&view] { return ! view.isTicking(); }));
}

TEST (MorphSpace, EachViewReadsTheNewestAudioForItself)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    MorphSpaceComponent first (host.processor()), second (host.processor());
    for (auto* v : { &first, &second })
        v->setSize (224, 124);

    const auto signal = filtertest::noise (512, 0.4f);
    juce::AudioBuffer<float> input (2, 512);
    for (int ch = 0; ch < 2; ++ch)
        input.copyFrom (ch, 0, signal.data(), 512);
    host.render (input);

    // Neither view is on the desktop, so the test calls tick itself. Both ticks follow one
    // rendered block: if reading used the audio up, the second view would not get what the first
    // one got.
    first.tick();
    second.tick();
    ASSERT_TRUE (first.hasReceivedAudio());
    ASSERT_TRUE (second.hasReceivedAudio());
    for (int i = 0; i < 512; ++i)
    {
        ASSERT_EQ (first.getInputAudio().getSample (0, i), second.getInputAudio().getSample (0, i)) << i;
        ASSERT_EQ (first.getOutputAudio().getSample (0, i), second.getOutputAudio().getSample (0, i)) << i;
    }
    EXPECT_EQ (first.getInputAudio().getSample (0, 100), signal[100]);
}

TEST (MorphSpace, SettledViewPaintsNothing)
{
    OfflineHost host;
    juce::Component parent;
    parent.setSize (300, 200);
    MorphSpaceComponent view (host.processor());
    view.setBounds (0, 0, 224, 124);
    parent.addAndMakeVisible (view);
    parent.setTopLeftPosition (tavo::test::offScreenPosition());   // no exposure by other tests' windows
    parent.addToDesktop (0);
    parent.setVisible (true);

    // A loaded machine can hold the window's first paints back for a while, so quiet means a
    // full second here.
    tavo::test::pumpUntilQuiet ([&view] { return view.getPaintCount(); }, 1000);
    const auto settled = view.getPaintCount();
    tavo::test::pumpMessages (300);
    EXPECT_EQ (view.getPaintCount(), settled);

    // An owner write that changes nothing does not repaint; a change does.
    view.setMorphState (view.morphX, view.morphY, view.morphZ, view.filterCount, view.selectedSlot);
    // Paints come from the message loop, so a repaint requested by the call above needs this time
    // to arrive; a check made at once would prove nothing.
    tavo::test::pumpMessages (60);
    EXPECT_EQ (view.getPaintCount(), settled);
    view.setMorphState (0.3f, 0.6f, 0.0f, 4, 1);
    EXPECT_TRUE (tavo::test::pumpUntil ([&view, settled] { return view.getPaintCount() > settled; }));
}

TEST (MorphSpace, DraggingUpwardReachesTheUpperSlotsFilter)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    const auto lowPass = firstModelOfFamily (FilterFamily::lowPass);
    const auto highPass = firstModelOfFamily (FilterFamily::highPass);
    ASSERT_GE (lowPass, 0);
    ASSERT_GE (highPass, 0);
    for (auto* id : { "model000", "model100", "model110" })
        host.setPlainValue (id, (float) lowPass);
    // Of the four filters in use only the one at X 0, Y 1 is a high-pass, so the spectrum tells
    // whether upward on the screen and upward in the morph agree.
    host.setPlainValue ("model010", (float) highPass);
    host.setPlainValue ("morphCount", 1.0f);
    host.setPlainValue ("morphTimeMs", 0.0f);

    MorphSpaceComponent view (host.processor());
    view.setSize (224, 124);
    view.filterCount = 4;
    view.onPositionChanged = [&] (float x, float y)
    {
        host.setPlainValue ("morph", x);
        host.setPlainValue ("morphY", y);
    };

    // Renders one second of noise and compares 80 Hz with 8 kHz in the left channel. Only samples
    // 24000 to 48000 are measured, which gives a change of filter half a second to settle. A
    // low-pass gives a positive figure, a high-pass a negative one.
    auto lowToHighRatioDb = [&]
    {
        const auto samples = filtertest::noise (48000, 0.3f);
        juce::AudioBuffer<float> input (2, (int) samples.size());
        for (int ch = 0; ch < 2; ++ch)
            input.copyFrom (ch, 0, samples.data(), (int) samples.size());
        const auto output = host.render (input);
        std::vector<float> left (output.getReadPointer (0), output.getReadPointer (0) + output.getNumSamples());
        return filtertest::toDb (filtertest::amplitudeAt (left, 80.0, 48000.0, 24000, 48000)
                                 / filtertest::amplitudeAt (left, 8000.0, 48000.0, 24000, 48000));
    };

    // Both presses are about 34 px from the nearest slot, beyond the 26 px hit distance, and so
    // move the position. They lie outside the marker's plane and are clamped to its left corners,
    // which gives exactly X 0, with Y 0 here and Y 1 for the upper one.
    view.mouseDown (morphMouseAt (view, { 20.0f, 110.0f }));
    view.mouseUp (morphMouseAt (view, { 20.0f, 110.0f }));
    EXPECT_FLOAT_EQ (view.morphY, 0.0f);
    const auto lowSlot = lowToHighRatioDb();

    view.mouseDown (morphMouseAt (view, { 20.0f, 14.0f }));
    view.mouseUp (morphMouseAt (view, { 20.0f, 14.0f }));
    EXPECT_FLOAT_EQ (view.morphX, 0.0f);
    EXPECT_FLOAT_EQ (view.morphY, 1.0f);
    const auto highSlot = lowToHighRatioDb();

    EXPECT_GT (lowSlot, 10.0);
    EXPECT_LT (highSlot, -10.0);
}

// The panel, grid and shape are kept as a picture between paints; owners write the filter count
// directly, so the picture must follow it (and the view) without being told.
TEST (MorphSpace, KeptPictureFollowsTheFilterCountAndTheView)
{
    OfflineHost host;
    const auto paintOf = [] (MorphSpaceComponent& view) { return view.createComponentSnapshot (view.getLocalBounds(), true, 1.0f); };
    MorphSpaceComponent kept (host.processor());
    kept.setSize (224, 124);
    // The order matters: count, yaw and pitch first change one at a time, and the angles change
    // while 4 filters show. Going back to 8 at the new angles would reveal a picture left over
    // from the first state, and the last state returns to the first one's values.
    const struct
    {
        int count;
        float yaw, pitch;
    } states[] { { 8, -0.58f, 0.42f }, { 4, -0.58f, 0.42f }, { 4, 0.3f, 0.42f }, { 4, 0.3f, -0.2f }, { 2, 0.3f, -0.2f }, { 8, 0.3f, -0.2f }, { 8, -0.58f, 0.42f } };
    for (const auto& s : states)
    {
        kept.filterCount = s.count;
        kept.setViewAngles (s.yaw, s.pitch);
        MorphSpaceComponent fresh (host.processor());
        fresh.setSize (224, 124);
        fresh.filterCount = s.count;
        fresh.setViewAngles (s.yaw, s.pitch);
        EXPECT_EQ (tavo::test::largestPixelDifference (paintOf (kept), paintOf (fresh)), 0) << s.count << " filters, yaw " << s.yaw << ", pitch " << s.pitch;
    }
}
