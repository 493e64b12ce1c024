// The route editor's commit without widgets: which route a field change writes, the values it
// writes, one gesture per parameter with the on-flag in its place, and when it writes nothing.
#include "support/ModulationIndices.h"
#include "support/OfflineHost.h"
#include "ui/editor/modulation/RouteEditorCommit.h"
#include "ui/editor/modulation/SourcePolarity.h"
#include "ui/kelo/ModulationNameTables.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavo::ui;
using tavo::test::OfflineHost;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;
using Action = RouteCommitPlan::Action;

namespace
{
using tavo::test::sources::lfo1, tavo::test::sources::lfo2, tavo::test::sources::env1, tavo::test::sources::macro2, tavo::test::sources::trigger1, tavo::test::sources::movement;
// Zero-based position of "-" in the mode choice, between "+" at 0 and "+/-" at 2. The editor's box
// ids are one higher, so this mode is id 2 there.
constexpr int minusMode = 1;
using tavo::test::routemodes::bipolarMode;

using tavo::test::destinations::destinationNamed;

struct CommitHost
{
    // The reset itself can notify the host, so the record is emptied after it; in the other order
    // the defaults would count as writes of the commit.
    CommitHost()
    {
        tavo::test::resetToLayoutDefaults (host.processor());
        host.notifications().clear();
    }

    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }
    // The value is in the parameter's own units, not normalised to 0..1, so modSlew3 reads 12.5.
    // The ID has to exist, since the returned pointer is used without a test.
    float plain (const juce::String& id) { return state().getRawParameterValue (id)->load(); }
    // Turns the index a host notification carries into the parameter's ID. The cast result is used
    // at once, so the parameter at that index must be one that carries an ID.
    juce::String idOf (int index) { return dynamic_cast<juce::AudioProcessorParameterWithID*> (host.processor().getParameters()[index])->paramID; }

    // The parameters in the order their gestures ran; fails when a gesture nests in another, a
    // value changes outside one or one is left open.
    juce::StringArray gestureOrder()
    {
        juce::StringArray order;
        // Holds the index of the parameter whose gesture is running. Indices start at 0, so -1 can
        // stand for no gesture.
        int open = -1;
        for (const auto& e : host.notifications().events)
        {
            if (e.kind == Kind::gestureBegin)
            {
                EXPECT_EQ (open, -1) << "a gesture began inside another";
                open = e.parameterIndex;
                // The ID is added when the gesture begins, once per gesture, so a parameter
                // written in two gestures appears twice. The check that the on-flag comes once
                // relies on that.
                order.add (idOf (open));
            }
            else if (e.kind == Kind::valueChanged)
            {
                EXPECT_EQ (e.parameterIndex, open) << "a value changed outside its gesture";
            }
            else
            {
                // Any kind that is neither a begin nor a value change is taken as an end. The
                // marker goes back to -1 even when the check fails, so one stray end does not make
                // the following gestures fail too.
                EXPECT_EQ (e.parameterIndex, open) << "a gesture ended that was not open";
                open = -1;
            }
        }
        EXPECT_EQ (open, -1) << "a gesture was left open";
        return order;
    }

    OfflineHost host;
};

// Takes zero-based indices and adds 1 to each, because box ids start at 1 and 0 is left for an
// empty box. Source 0 becomes id 1, which is "None". The result goes through
// deriveRouteEditorFields, so an amount of -0.6 reaches the plan with its raw and signed forms
// already worked out.
RouteEditorFields fieldsFor (int source, int destination, int mode, double amount)
{
    RouteEditorWidgetValues w;
    w.sourceId = source + 1;
    w.destinationId = destination + 1;
    w.viaId = 1;
    w.modeId = mode + 1;
    // Id 3 is stored as 2, the 2.0 the cases expect in modCurve.
    w.curveId = 3;
    w.depthModeId = 1;
    w.amount = amount;
    // Slew, curve amount, minimum and maximum all differ from one another, so a value that lands
    // in a neighbouring parameter fails the comparison.
    w.slew = 12.5;
    w.curveAmount = 0.25;
    w.minimum = 0.1;
    w.maximum = 0.9;
    return deriveRouteEditorFields (w);
}

// One row of the table: the routes beforehand, the user's edit, the context, and the action, route
// and parameter values expected from them.
struct CommitCase
{
    const char* what;
    std::function<void (CommitHost&)> before;      // routes as they stand
    // Called without a test for an empty function, unlike the setup above it, so each row has to
    // supply one.
    std::function<void (RouteEditorFields&)> edit; // the change the user made
    DockContext context;
    // Number of the route the editor is showing, counted from 1, or -1 when it shows none.
    int editedRoute;
    Action action;
    // Compared only when the action switches a route on or off; -1 fills the place in the other
    // rows.
    int route;
    // The IDs may belong to a route other than the written one, which is how a row shows that a
    // neighbour kept its source or amount.
    std::vector<std::pair<const char*, float>> after;   // plain values once written
};

const DockContext noContext {};
// The values are the macro flag, the source flag and the context's source, in that order.
const DockContext lfo2Targets { false, true, lfo2 };
// A macro context is a source context as well, so both flags are set, as dockContextOf returns
// them for a macro on the macros page.
const DockContext macro2Targets { true, true, macro2 };

const std::vector<CommitCase>& commitCases()
{
    // The table below is static and outlives these locals. Its lambdas therefore capture by value;
    // a reference capture would dangle once the first call returned.
    const auto cutoff = destinationNamed ("Cutoff"), mix = destinationNamed ("Mix");
    static const std::vector<CommitCase> cases {
        { "the first free route takes a new route, with every field of the editor",
          [] (CommitHost& h) { h.host.setRoute (1, lfo2, 5, 0.3f, 0); h.host.setRoute (2, env1, 6, 0.3f, 0); },
          [=] (RouteEditorFields& f) { f = fieldsFor (lfo1, cutoff, bipolarMode, 0.4); },
          noContext, -1, Action::writeOn, 3,
          { { "modOn3", 1.0f }, { "modSrc3", (float) lfo1 }, { "modDst3", (float) cutoff }, { "modMode3", 2.0f },
            { "modCurve3", 2.0f }, { "modAmount3", 0.4f }, { "modSlew3", 12.5f }, { "modCurveParam3", 0.25f },
            { "modMin3", 0.1f }, { "modMax3", 0.9f }, { "modDepth3", 0.0f } } },
        { "a unipolar source on an off route turns \"+/-\" into \"+\"",
          {}, [=] (RouteEditorFields& f) { f = fieldsFor (env1, cutoff, bipolarMode, 0.4); },
          noContext, -1, Action::writeOn, 1, { { "modMode1", 0.0f }, { "modAmount1", 0.4f } } },
        { "a unipolar source on a route already on keeps \"+/-\"",
          [=] (CommitHost& h) { h.host.setRoute (4, env1, cutoff, 0.4f, bipolarMode); },
          [=] (RouteEditorFields& f) { f = fieldsFor (env1, cutoff, bipolarMode, 0.4); },
          noContext, 4, Action::writeOn, 4, { { "modMode4", 2.0f } } },
        { "a bipolar source in \"-\" writes the amount's magnitude",
          {}, [=] (RouteEditorFields& f) { f = fieldsFor (lfo1, cutoff, minusMode, -0.6); },
          noContext, -1, Action::writeOn, 1, { { "modAmount1", 0.6f }, { "modMode1", 1.0f } } },
        { "a bipolar source in \"+/-\" keeps the sign",
          {}, [=] (RouteEditorFields& f) { f = fieldsFor (lfo1, cutoff, bipolarMode, -0.6); },
          noContext, -1, Action::writeOn, 1, { { "modAmount1", -0.6f } } },
        { "a unipolar source writes the magnitude",
          {}, [=] (RouteEditorFields& f) { f = fieldsFor (env1, cutoff, bipolarMode, -0.6); },
          noContext, -1, Action::writeOn, 1, { { "modAmount1", 0.6f } } },
        { "a trigger in \"+/-\" writes \"+\", even on a route already on",
          [=] (CommitHost& h) { h.host.setRoute (2, trigger1, cutoff, 0.5f, bipolarMode); },
          [=] (RouteEditorFields& f) { f = fieldsFor (trigger1, cutoff, bipolarMode, 0.5); },
          noContext, 2, Action::writeOn, 2, { { "modMode2", 0.0f } } },
        { "a minimum above the maximum writes the minimum twice",
          {}, [=] (RouteEditorFields& f)
          {
              // Built by hand because fieldsFor fixes the range at 0.1 to 0.9. Here 0.7 lies above
              // 0.4, so the upper end is raised to 0.7 and both parameters are expected to hold
              // it.
              RouteEditorWidgetValues w;
              w.sourceId = lfo1 + 1; w.destinationId = cutoff + 1; w.modeId = 3; w.minimum = 0.7; w.maximum = 0.4;
              f = deriveRouteEditorFields (w);
          },
          noContext, -1, Action::writeOn, 1, { { "modMin1", 0.7f }, { "modMax1", 0.7f } } },
        { "source \"None\" switches the edited route off and keeps its fields",
          [=] (CommitHost& h) { h.host.setRoute (6, lfo1, cutoff, 0.5f, minusMode); },
          [=] (RouteEditorFields& f) { f = fieldsFor (0, cutoff, minusMode, 0.5); },
          noContext, 6, Action::writeOff, 6,
          { { "modOn6", 0.0f }, { "modDst6", (float) cutoff }, { "modMode6", 1.0f }, { "modCurve6", 2.0f },
            { "modMin6", 0.1f }, { "modMax6", 0.9f }, { "modSrc6", 0.0f } } },
        { "without a source or an edited route nothing is written",
          {}, [=] (RouteEditorFields& f) { f = fieldsFor (0, cutoff, bipolarMode, 0.5); },
          noContext, -1, Action::refreshOnly, -1, { { "modOn1", 0.0f } } },
        { "in a source context the context's source is written, whatever the Source box shows",
          {}, [=] (RouteEditorFields& f) { f = fieldsFor (lfo1, cutoff, bipolarMode, 0.3); },
          lfo2Targets, -1, Action::writeOn, 1, { { "modSrc1", (float) lfo2 } } },
        { "another source's edited route does not qualify in a source context",
          [=] (CommitHost& h) { h.host.setRoute (1, env1, cutoff, 0.8f, 0); },
          [=] (RouteEditorFields& f) { f = fieldsFor (lfo2, cutoff, bipolarMode, 0.3); },
          lfo2Targets, 1, Action::writeOn, 2, { { "modSrc1", (float) env1 }, { "modSrc2", (float) lfo2 } } },
        { "a macro context writes the macro",
          {}, [=] (RouteEditorFields& f) { f = fieldsFor (0, cutoff, bipolarMode, 0.3); },
          macro2Targets, -1, Action::writeOn, 1, { { "modSrc1", (float) macro2 }, { "modMode1", 0.0f } } },
        { "a full matrix leaves another source's route alone and writes nothing",
          [=] (CommitHost& h)
          {
              // Occupies all 48 routes, so no free one is left to take.
              for (int n = 1; n <= 48; ++n)
                  h.host.setRoute (n, lfo1, destinationNamed ("Drive"), 0.2f, 0);
              // Has to follow the loop, which would otherwise overwrite it. Route 5 reaches the
              // wanted destination but belongs to another source, so it must not be taken over.
              h.host.setRoute (5, env1, cutoff, 0.4f, 0);
          },
          [=] (RouteEditorFields& f) { f = fieldsFor (lfo2, cutoff, bipolarMode, 0.3); },
          lfo2Targets, -1, Action::nothing, -1, { { "modSrc5", (float) env1 }, { "modAmount5", 0.4f } } },
        { "a full matrix still writes this source's own route",
          [=] (CommitHost& h)
          {
              for (int n = 1; n <= 48; ++n)
                  h.host.setRoute (n, lfo1, destinationNamed ("Drive"), 0.2f, 0);
              // The one route that matches both the context's source and the destination. The row
              // passes -1 as the edited route, so the plan has to find number 7 by itself and
              // change its amount from 0.4 to 0.3.
              h.host.setRoute (7, lfo2, cutoff, 0.4f, 0);
          },
          [=] (RouteEditorFields& f) { f = fieldsFor (lfo2, cutoff, bipolarMode, 0.3); },
          lfo2Targets, -1, Action::writeOn, 7, { { "modAmount7", 0.3f } } },
        { "a unipolar route already on can be set to zero",
          [=] (CommitHost& h) { h.host.setRoute (3, env1, mix, 0.5f, 0); },
          [=] (RouteEditorFields& f) { f = fieldsFor (env1, mix, 0, 0.0); },
          noContext, 3, Action::writeOn, 3, { { "modAmount3", 0.0f } } },
        { "a unipolar route that was off gets the default amount for zero",
          [=] (CommitHost& h) { h.host.setRoute (3, env1, mix, 0.5f, 0); h.host.setPlainValue ("modOn3", 0.0f); },
          [=] (RouteEditorFields& f) { f = fieldsFor (env1, mix, 0, 0.0); },
          noContext, 3, Action::writeOn, 3, { { "modAmount3", 0.5f }, { "modOn3", 1.0f } } },
        { "\"Amount (Abs)\" stores a depth mode of 1",
          {}, [=] (RouteEditorFields& f) { f = fieldsFor (lfo1, cutoff, bipolarMode, 0.3); f.depthMode = 1; },
          noContext, -1, Action::writeOn, 1, { { "modDepth1", 1.0f } } },
        { "a legacy depth copy reads \"Depth (Norm)\" and is kept",
          [=] (CommitHost& h) { h.host.setRoute (2, lfo1, cutoff, 0.3f, bipolarMode); h.host.setPlainValue ("modDepth2", 0.05f); },
          [=] (RouteEditorFields& f) { f = fieldsFor (lfo1, cutoff, bipolarMode, 0.7); },
          noContext, 2, Action::writeOn, 2, { { "modDepth2", 0.05f }, { "modAmount2", 0.7f } } },
    };
    return cases;
}
} // namespace

TEST (RouteEditorCommit, ChoosesTheRouteAndWritesTheFieldsInSeparateGestures)
{
    for (const auto& c : commitCases())
    {
        SCOPED_TRACE (c.what);
        // A new host for each row, so routes written by one row cannot occupy places in the next.
        CommitHost h;
        if (c.before)
            c.before (h);
        RouteEditorFields fields;
        c.edit (fields);
        // Drops the notifications of the row's own setup. From here on the record covers both the
        // planning and the writing, so a plan that changed a parameter would show up as well.
        h.host.notifications().clear();

        const auto plan = planRouteCommit (h.state(), fields, c.context, c.editedRoute);
        EXPECT_EQ (plan.action, c.action);
        // For the actions that write no route the plan's route is compared with itself, which
        // leaves its value open.
        EXPECT_EQ (plan.route, c.action == Action::writeOn || c.action == Action::writeOff ? c.route : plan.route);
        writeRouteCommit (h.state(), plan, fields);

        // The tolerance allows for rounding when a plain value is stored in normalised form and
        // read back.
        for (const auto& [id, value] : c.after)
            EXPECT_NEAR (h.plain (id), value, 1.0e-3f) << id;

        const auto order = h.gestureOrder();
        // For a row with route -1 this gives "modOn-1", a name that is not used, because neither
        // writing branch is entered then.
        const auto onFlag = "modOn" + juce::String (c.route);
        if (c.action == Action::writeOn)
        {
            // The route plays only once every field is in place.
            ASSERT_FALSE (order.isEmpty());
            EXPECT_EQ (order[order.size() - 1], onFlag);
            // indexOf finds the first occurrence, so being equal to the last position proves the
            // flag was written once. An order of modOn3, modSrc3, modOn3 would pass the check
            // before this one and fail here.
            EXPECT_EQ (order.indexOf (onFlag), order.size() - 1);
        }
        else if (c.action == Action::writeOff)
        {
            ASSERT_FALSE (order.isEmpty());
            // Switching off runs the other way round: the flag goes first, so the route is already
            // silent when its source and range change.
            EXPECT_EQ (order[0], onFlag);
        }
        else
        {
            EXPECT_TRUE (order.isEmpty()) << order.joinIntoString (", ");
        }
    }
}

// Choices outside their lists and numbers outside their ranges still give usable fields.
// Destination id 0 would be index -1 and reads as 0; mode id 9 would be index 8 and ends at 2, the
// last mode; depth id 5 ends at 1.
TEST (RouteEditorCommit, DerivedFieldsClampAndReadMissingChoicesAsTheFirst)
{
    RouteEditorWidgetValues w;
    w.destinationId = 0;
    w.sourceId = 1;
    w.modeId = 9;
    w.curveId = 0;
    w.depthModeId = 5;
    w.amount = -3.0;
    w.slew = 900.0;
    w.curveAmount = -1.0;
    w.minimum = 0.3;
    w.maximum = 0.2;
    const auto f = deriveRouteEditorFields (w);
    EXPECT_EQ (f.destination, 0);
    EXPECT_EQ (f.source, 0);
    EXPECT_EQ (f.mode, 2);
    EXPECT_EQ (f.curve, 0);
    EXPECT_EQ (f.depthMode, 1);
    // The raw amount keeps the knob's -3, while the signed amount beside it is limited to -1.
    EXPECT_FLOAT_EQ (f.rawAmount, -3.0f);
    EXPECT_FLOAT_EQ (f.signedAmount, -1.0f);
    EXPECT_FLOAT_EQ (f.slew, 500.0f);
    EXPECT_FLOAT_EQ (f.curveAmount, 0.0f);
    // The maximum of 0.2 is below the minimum of 0.3, so the upper end is lifted to 0.3.
    EXPECT_FLOAT_EQ (f.high, 0.3f);
}

TEST (RouteEditorCommit, DockContextFollowsPageSourceAndExpandedLayout)
{
    // The first three values are the inputs of dockContextOf, the last three the context expected
    // from them.
    struct Case
    {
        bool expanded;
        int page, source;
        bool macro, sourceContext;
        int contextSource;
    };
    constexpr int modulators = 1, matrix = 2, macros = 3;
    // On the macros page source 9 gives a macro context but source 5 gives none. On the modulators
    // page source 4 gives a plain source context and source 0, no source, gives none. The matrix
    // page and the expanded layout have no context whatever the source.
    const Case cases[] {
        { true, modulators, 4, false, false, -1 }, { true, macros, 9, false, false, -1 },
        { false, macros, 5, false, false, -1 },    { false, macros, 9, true, true, 9 },
        { false, matrix, 9, false, false, -1 },    { false, modulators, 4, false, true, 4 },
        { false, modulators, 0, false, false, -1 },
    };
    for (const auto& c : cases)
    {
        const auto context = dockContextOf (c.expanded, c.page, c.source);
        EXPECT_EQ (context.macro, c.macro) << c.page << " " << c.source;
        EXPECT_EQ (context.source, c.sourceContext) << c.page << " " << c.source;
        EXPECT_EQ (context.contextSource, c.contextSource) << c.page << " " << c.source;
    }
}

TEST (SourcePolarity, UnipolarSourcesAndMovementByItsSwitch)
{
    CommitHost h;
    std::vector<int> unipolar;
    // Goes from 0, "None", to 58, Movement. Indices are collected in rising order, so comparing
    // the vectors checks both the sources found and the ones left out, such as 27 between 26 and
    // 28.
    for (int s = 0; s <= 58; ++s)
        if (isUnipolarSource (h.state(), s))
            unipolar.push_back (s);
    const std::vector<int> expected { 4, 5, 6, 7, 8, 9, 10, 11, 24, 25, 26, 28, 29, 30, 31, 32, 33,
                                      34, 35, 36, 37, 38, 39, 40, 58 };
    EXPECT_EQ (unipolar, expected);

    // Movement closes the list above while its switch is at the default; with the switch at 1 it
    // counts as bipolar.
    h.host.setPlainValue ("movementPolarity", 1.0f);
    EXPECT_FALSE (isUnipolarSource (h.state(), movement));
}
