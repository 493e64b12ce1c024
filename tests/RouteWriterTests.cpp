/*
 * Each case calls one route writer on a real processor, then reads both the stored values and the
 * host events the call produced. WriterHost supplies the processor in its default state with an
 * empty event record, and its gestureOrder checks that events nest properly while listing which
 * parameters were touched. Events accumulate until the record is cleared, so a case clears it
 * before counting a new step. Row arguments count from zero while parameter ids count from one, so
 * row 0 writes "modSrc1".
 */
#include "support/OfflineHost.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteWriters.h"

#include <gtest/gtest.h>

using namespace tavo::ui;
using tavo::test::OfflineHost;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
// Resetting to the defaults makes events of its own, so the constructor clears the record
// afterwards; otherwise they would be counted against the first writer called.
struct WriterHost
{
    WriterHost()
    {
        tavo::test::resetToLayoutDefaults (host.processor());
        host.notifications().clear();
    }

    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }
    float plain (const juce::String& id) { return state().getRawParameterValue (id)->load(); }
    int indexOf (const juce::String& id) { return state().getParameter (id)->getParameterIndex(); }
    const auto& events() { return host.notifications().events; }
    int count (Kind kind) { return host.notifications().count (kind); }

    // Every gesture is one parameter's begin, its value changes, its end; none opens inside
    // another. Returns the parameters in the order their gestures ran.
    std::vector<int> gestureOrder()
    {
        std::vector<int> order;
        // -1 means no gesture is open. Parameter indexes start at zero, so it can't be mistaken
        // for one.
        int open = -1;
        for (const auto& e : events())
        {
            switch (e.kind)
            {
                case Kind::gestureBegin:
                    EXPECT_EQ (open, -1) << "a gesture began inside another";
                    open = e.parameterIndex;
                    order.push_back (open);
                    break;
                case Kind::valueChanged:
                    EXPECT_EQ (e.parameterIndex, open) << "a value changed outside its gesture";
                    break;
                case Kind::gestureEnd:
                    EXPECT_EQ (e.parameterIndex, open) << "a gesture ended that was not open";
                    open = -1;
                    break;
            }
        }
        // A begin without its end would leave the host believing the control is still held.
        EXPECT_EQ (open, -1) << "a gesture was left open";
        return order;
    }

    OfflineHost host;
};
} // namespace

TEST (RouteWriters, ChoiceWritesClampAndAlwaysMakeOneGesture)
{
    WriterHost h;
    // The last choice is 57, so 99 lands there and -4 lands on 0. Two writes give two separate
    // gestures, both listed for the same parameter.
    setChoiceParameterIndex (h.state(), "modSrc3", 99);
    EXPECT_EQ (h.plain ("modSrc3"), 57.0f);
    setChoiceParameterIndex (h.state(), "modSrc3", -4);
    EXPECT_EQ (h.plain ("modSrc3"), 0.0f);
    EXPECT_EQ (h.gestureOrder(), (std::vector<int> { h.indexOf ("modSrc3"), h.indexOf ("modSrc3") }));

    h.host.notifications().clear();
    // The value is already 0, yet the choice writer still sends begin, change and end. Switches
    // and real values behave differently and stay silent when nothing changes.
    setChoiceParameterIndex (h.state(), "modSrc3", 0);
    EXPECT_EQ (h.count (Kind::gestureBegin), 1);
    EXPECT_EQ (h.count (Kind::valueChanged), 1);
    EXPECT_EQ (h.count (Kind::gestureEnd), 1);

    h.host.notifications().clear();
    // An id of the wrong kind or an unknown one must be ignored without even opening a gesture.
    setChoiceParameterIndex (h.state(), "cutoff", 3);        // not a choice
    setChoiceParameterIndex (h.state(), "modOn3", 1);        // a switch is no choice either
    setChoiceParameterIndex (h.state(), "noSuchChoice", 1);
    EXPECT_TRUE (h.events().empty());
}

TEST (RouteWriters, SwitchWritesOnlyWhenTheStateChanges)
{
    WriterHost h;
    ASSERT_EQ (h.plain ("modOn2"), 0.0f);
    setBoolParameter (h.state(), "modOn2", false);
    EXPECT_TRUE (h.events().empty());

    setBoolParameter (h.state(), "modOn2", true);
    EXPECT_EQ (h.plain ("modOn2"), 1.0f);
    EXPECT_EQ (h.gestureOrder(), std::vector<int> { h.indexOf ("modOn2") });

    h.host.notifications().clear();
    // Repeating the current state is silent too, so only a real change of the switch reaches the
    // host.
    setBoolParameter (h.state(), "modOn2", true);
    setBoolParameter (h.state(), "modSrc2", true);   // a choice is no switch
    setBoolParameter (h.state(), "noSuchSwitch", true);
    EXPECT_TRUE (h.events().empty());
}

TEST (RouteWriters, RealValueWritesInTheParametersOwnUnits)
{
    WriterHost h;
    setParameterRealValue (h.state(), "cutoff", 440.0f);
    // The value passes through the normalised range and back, so a small tolerance is allowed.
    EXPECT_NEAR (h.plain ("cutoff"), 440.0f, 0.5f);
    EXPECT_EQ (h.gestureOrder(), std::vector<int> { h.indexOf ("cutoff") });

    h.host.notifications().clear();
    auto* cutoff = h.state().getParameter ("cutoff");
    const auto current = cutoff->getValue();
    // The comparison is made on normalised values: a step of 0.00005 is under the 0.0001 threshold
    // and writes nothing, whatever it amounts to in Hz.
    setParameterRealValue (h.state(), "cutoff", cutoff->convertFrom0to1 (current + 0.00005f));   // within 1e-4
    setParameterRealValue (h.state(), "cutoff", h.plain ("cutoff"));
    setParameterRealValue (h.state(), "noSuchParameter", 1.0f);
    EXPECT_TRUE (h.events().empty());

    setParameterRealValue (h.state(), "cutoff", 50000.0f);   // outside the range: the end of it
    EXPECT_FLOAT_EQ (h.plain ("cutoff"), 20000.0f);
    EXPECT_EQ (h.count (Kind::gestureBegin), 1);
}

TEST (RouteWriters, RouteSourcesIncludingMovement)
{
    WriterHost h;
    // Source 58 is not an entry of the modSrc choice, which ends at 57. It is stored as modSrc1 at
    // 0 plus the movement switch at 1, and the getter joins the two back into 58.
    setRouteSourceIndex (h.state(), 0, false, 58);
    EXPECT_EQ (h.plain ("modSrc1"), 0.0f);
    EXPECT_EQ (h.plain ("modSrcMovement1"), 1.0f);
    EXPECT_EQ (getRouteSourceIndex (h.state(), 0, false), 58);
    // Called for the nesting checks inside it; the returned order isn't needed.
    h.gestureOrder();

    // Choosing an ordinary source must also turn the movement switch off, or the getter would go
    // on reporting 58.
    setRouteSourceIndex (h.state(), 0, false, 5);
    EXPECT_EQ (h.plain ("modSrc1"), 5.0f);
    EXPECT_EQ (h.plain ("modSrcMovement1"), 0.0f);

    // Only 58 itself means movement. 70 is clamped to the last ordinary entry, 57, and leaves the
    // switch off.
    setRouteSourceIndex (h.state(), 3, true, 70);
    EXPECT_EQ (h.plain ("modVia4"), 57.0f);
    EXPECT_EQ (h.plain ("modViaMovement4"), 0.0f);

    // Rows are clamped like values: 99 becomes route 48. The record was never cleared here, so the
    // closing check covers all the writes above.
    setRouteSourceIndex (h.state(), 99, false, -3);
    EXPECT_EQ (h.plain ("modSrc48"), 0.0f);
    h.gestureOrder();
}

TEST (RouteWriters, ClearingARouteSilencesItFirstAndRestoresEveryField)
{
    WriterHost h;
    auto& host = h.host;
    // The fields set below are moved off their defaults, so a field that clearRoute forgot would
    // show up in the table.
    ASSERT_TRUE (host.setRoute (48, 5, 4, 0.7f, 0));
    host.setPlainValue ("modVia48", 3.0f);
    host.setPlainValue ("modSrcMovement48", 1.0f);
    host.setPlainValue ("modViaMovement48", 1.0f);
    host.setPlainValue ("modCurve48", 4.0f);
    host.setPlainValue ("modDepth48", 0.5f);
    host.setPlainValue ("modSlew48", 120.0f);
    host.setPlainValue ("modCurveParam48", 0.9f);
    host.setPlainValue ("modMin48", 0.2f);
    host.setPlainValue ("modMax48", 0.6f);
    // The route's order is not part of clearing, so it is remembered here and must come back
    // unchanged.
    const auto order = h.plain ("modOrder48");
    host.notifications().clear();

    clearRoute (h.state(), 99);

    // Three fields don't return to zero: the mode goes to 2, the curve parameter to 0.5 and the
    // maximum to 1, which leaves the range fully open.
    const struct
    {
        const char* stem;
        float value;
    } defaults[] { { "modOn", 0.0f }, { "modSrc", 0.0f }, { "modSrcMovement", 0.0f }, { "modVia", 0.0f },
                   { "modViaMovement", 0.0f }, { "modDst", 0.0f }, { "modMode", 2.0f }, { "modCurve", 0.0f },
                   { "modAmount", 0.0f }, { "modDepth", 0.0f }, { "modSlew", 0.0f }, { "modCurveParam", 0.5f },
                   { "modMin", 0.0f }, { "modMax", 1.0f } };
    for (const auto& d : defaults)
        EXPECT_NEAR (h.plain (d.stem + juce::String (48)), d.value, 1.0e-4f) << d.stem;
    EXPECT_EQ (h.plain ("modOrder48"), order);

    const auto gestures = h.gestureOrder();
    ASSERT_FALSE (gestures.empty());
    // Switching off comes first so the route no longer acts while its other fields pass through
    // half-reset combinations.
    EXPECT_EQ (gestures.front(), h.indexOf ("modOn48"));

    // Row -1 is route 1, and an already-cleared route is still switched off explicitly.
    host.notifications().clear();
    // setBoolParameter would stay silent here, as modOn1 is already 0, so clearRoute needs a write
    // of its own that doesn't skip unchanged values.
    clearRoute (h.state(), -1);
    EXPECT_EQ (h.gestureOrder().front(), h.indexOf ("modOn1"));
}
