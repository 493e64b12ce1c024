// The morph position's controls and views in step, the morph point's writes, and the Z Mode rules
// for the engine, the filter count and the Z Mode buttons, by the user and by the host.
#include <gtest/gtest.h>

#include "core/FilterModelCatalogue.h"
#include "support/BindingTesting.h"
#include "support/CatalogueTesting.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/actions/ZModeRules.h"
#include "ui/editor/readouts/ModelChoiceLists.h"
#include "ui/kelo/ParameterSyncScope.h"

#include <map>

using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

using tavo::test::firstModelOfFamily;

namespace
{
struct MorphRig
{
    explicit MorphRig (int morphCount = 2)
    {
        host.setPlainValue ("morphCount", (float) morphCount);
        open = std::make_unique<OpenEditor> (host.processor());
        // The top bar does not fill its engine menu yet; it gets the engine's two choices here,
        // showing the parameter as the menu's binding does.
        auto& engineBox = I::morphEngineBox (editor());
        engineBox.addItem ("Legacy", 1);
        engineBox.addItem ("Z Mode", 2);
        engineBox.setSelectedItemIndex ((int) plain ("morphEngine"), juce::dontSendNotification);
        host.notifications().clear();
    }

    TAVOAudioProcessorEditor& editor() { return open->editor(); }
    float plain (const char* id) { return tavo::test::plain (host.processor(), id); }
    int indexOf (const char* id) { return tavo::test::parameterOf (host.processor(), id).getParameterIndex(); }
    tavo::test::Counts eventsOf (const char* id) { return tavo::test::eventsOf (host.notifications(), indexOf (id)); }
    juce::String events() { return tavo::test::describe (host.notifications().events, host.processor()); }

    // A user's move of a control: outside any binding push, with the control's own notification.
    static void userMoves (juce::Slider& s, double value) { s.setValue (value, juce::sendNotificationSync); }
    static void userChooses (juce::ComboBox& box, int index) { box.setSelectedItemIndex (index, juce::sendNotificationSync); }

    OfflineHost host;
    std::unique_ptr<OpenEditor> open;
};

} // namespace

// The axis sliders are the reference: the views show an axis the filter count does not use at
// its middle, and the morph space keeps a line while it still draws 2 filters.
TEST (MorphViewSync, AxisSlidersMoveTheViewsTheFilterCountUses)
{
    struct Case
    {
        int morphCount, spaceFilters;
        float expectedY, expectedSpaceY;
    };
    const Case cases[] {
        { 0, 2, 0.5f, 0.5f },
        { 1, 4, 0.8f, 0.8f },
        { 1, 2, 0.8f, 0.5f },   // the view still draws 2 filters
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.morphCount);
        MorphRig rig (c.morphCount);
        auto& editor = rig.editor();
        auto& space = I::morphSpace (editor);
        space.filterCount = c.spaceFilters;

        MorphRig::userMoves (I::morphAxisSlider (editor, 1), 0.8);
        EXPECT_FLOAT_EQ (space.morphY, c.expectedSpaceY);
        EXPECT_FLOAT_EQ ((float) I::morphKnobRow (editor).slots[1].knob.getValue(), c.expectedY);
        EXPECT_FLOAT_EQ (I::mainVisualizer (editor).getTrailPoint (1).y, c.expectedY);
        EXPECT_FLOAT_EQ (I::filterPageVisualizer (editor).getTrailPoint (1).y, c.expectedY);
        EXPECT_FLOAT_EQ ((float) I::morphKnobRow (editor).slots[2].knob.getValue(), 0.5f);
        EXPECT_FLOAT_EQ (space.morphZ, 0.5f);
    }
}

// The host moves an axis: the views follow through the bindings, and nothing is sent back.
TEST (MorphViewSync, HostMovesOfTheMorphAxesReachTheViewsAndWriteNothing)
{
    struct Case
    {
        int morphCount, spaceFilters;
        float rowY;
    };
    for (const auto& c : { Case { 1, 4, 0.7f }, Case { 0, 2, 0.5f } })
    {
        MorphRig rig (c.morphCount);
        auto& editor = rig.editor();
        I::morphSpace (editor).filterCount = c.spaceFilters;
        rig.host.setPlainValue ("morphY", 0.7f);
        EXPECT_NEAR (I::morphSpace (editor).morphY, c.rowY, 1.0e-6f) << c.morphCount;
        EXPECT_NEAR (I::morphKnobRow (editor).slots[1].knob.getValue(), c.rowY, 1.0e-6) << c.morphCount;
        EXPECT_NEAR (I::mainVisualizer (editor).getTrailPoint (1).y, c.rowY, 1.0e-6f) << c.morphCount;
        EXPECT_EQ (rig.host.notifications().count (Kind::valueChanged), 1) << rig.events();
        EXPECT_EQ (rig.host.notifications().count (Kind::gestureBegin), 0) << rig.events();
    }
}

TEST (MorphViewSync, TinyChangesAreNotStoredAndTheTrailKeeps128Points)
{
    MorphRig rig (2);
    auto& editor = rig.editor();
    auto& space = I::morphSpace (editor);
    auto& x = I::morphAxisSlider (editor, 0);

    // The view keeps what it shows unless the sliders differ by 1e-5 or more on an axis.
    struct Case
    {
        float kelo::ui::MorphSpaceComponent::*shown;
        int axis;
        float value;
        bool kept;
    };
    const Case cases[] { { &kelo::ui::MorphSpaceComponent::morphX, 0, 0.400005f, true },
                         { &kelo::ui::MorphSpaceComponent::morphX, 0, 0.40002f, false },
                         { &kelo::ui::MorphSpaceComponent::morphZ, 2, 0.400005f, true },
                         { &kelo::ui::MorphSpaceComponent::morphZ, 2, 0.40002f, false } };
    for (const auto& c : cases)
    {
        auto& slider = I::morphAxisSlider (editor, c.axis);
        slider.setValue (0.4, juce::dontSendNotification);
        space.*c.shown = c.value;
        I::syncMorphViews (editor);
        EXPECT_EQ (space.*c.shown, c.kept ? c.value : (float) slider.getValue()) << c.axis << " " << c.value;
    }

    auto& trail = I::mainVisualizer (editor);
    trail.clearMorphTrail();
    for (int i = 0; i < 129; ++i)
    {
        x.setValue (i / 200.0, juce::dontSendNotification);
        I::syncMorphViews (editor);
    }
    EXPECT_EQ (trail.getTrailCount(), 128);
    EXPECT_FLOAT_EQ (trail.getTrailPoint (128).x, 1 / 200.0f) << "the first point was overwritten";
    EXPECT_FLOAT_EQ (trail.getTrailPoint (1).x, 128 / 200.0f);
}

// A knob that is not an axis slider sets the axis slider of its axis without notification.
TEST (MorphViewSync, KnobsMoveTheirAxisSliderSilently)
{
    MorphRig rig (2);
    auto& editor = rig.editor();
    I::setQuickMorphAxis (editor, 1, false);
    auto& mainKnob = I::mainMorphKnob (editor);
    auto& ySlider = I::morphAxisSlider (editor, 1);
    int ySliderCalls = 0;
    auto yHandler = ySlider.onValueChange;
    ySlider.onValueChange = [&] { ++ySliderCalls; yHandler(); };

    const auto xBefore = I::morphAxisSlider (editor, 0).getValue();
    mainKnob.setValue (0.3, juce::dontSendNotification);
    mainKnob.onValueChange();
    EXPECT_NEAR (ySlider.getValue(), 0.3, 1.0e-6);
    EXPECT_EQ (ySliderCalls, 0);
    EXPECT_EQ (I::morphAxisSlider (editor, 0).getValue(), xBefore);
    EXPECT_NEAR (I::morphKnobRow (editor).slots[1].knob.getValue(), 0.3, 1.0e-6);
    EXPECT_TRUE (rig.host.notifications().events.empty()) << "the knob's own binding writes the parameter";

    auto& rowZ = I::morphKnobRow (editor).slots[2].knob;
    rowZ.setValue (0.9, juce::dontSendNotification);
    rowZ.onValueChange();
    EXPECT_NEAR (I::morphAxisSlider (editor, 2).getValue(), 0.9, 1.0e-6);
    EXPECT_NEAR (I::morphSpace (editor).morphZ, 0.9f, 1.0e-6f);
    ySlider.onValueChange = yHandler;
}

// Each write of a dragged morph point is a gesture of its own; changes below 1e-4 are not
// written, and Z is never touched.
TEST (MorphViewSync, DraggingTheMorphPointWritesXAndYInClosedGestures)
{
    MorphRig rig (2);
    auto& editor = rig.editor();
    auto& space = I::morphSpace (editor);
    space.filterCount = 8;
    space.setBounds (0, 0, 400, 300);

    const juce::Point<float> down { 100.0f, 200.0f };
    space.mouseDown (tavo::test::mouseAt (space, down, down, false));
    for (int i = 1; i < 10; ++i)
        space.mouseDrag (tavo::test::mouseAt (space, down + juce::Point<float> (20.0f * (float) i, -10.0f * (float) i), down, true));
    space.mouseUp (tavo::test::mouseAt (space, { 280.0f, 110.0f }, down, true));

    for (const auto* id : { "morph", "morphY" })
    {
        const auto c = rig.eventsOf (id);
        EXPECT_EQ (c.begins, 10) << id << ": " << rig.events();
        EXPECT_EQ (c.values, 10) << id;
        EXPECT_EQ (c.ends, 10) << id;
    }
    const auto z = rig.eventsOf ("morphZ");
    EXPECT_EQ (z.begins + z.values + z.ends, 0);
    EXPECT_NEAR (rig.plain ("morph"), space.morphX, 1.0e-4);   // the parameters keep to their step
    EXPECT_NEAR (rig.plain ("morphY"), space.morphY, 1.0e-4);
    EXPECT_NEAR (I::morphAxisSlider (editor, 0).getValue(), space.morphX, 1.0e-4) << "the slider keeps to its step";
    EXPECT_EQ (I::mainVisualizer (editor).getTrailPoint (1).x, space.morphX) << "the view keeps its own point";

    // Below 1e-4 nothing is written; at 1e-4 and above it is.
    const auto x = tavo::test::parameterOf (rig.host.processor(), "morph").getValue();
    const auto y = tavo::test::parameterOf (rig.host.processor(), "morphY").getValue();
    rig.host.notifications().clear();
    space.onPositionChanged (x + 0.00005f, y);
    EXPECT_TRUE (rig.host.notifications().events.empty()) << rig.events();
    space.onPositionChanged (x + 0.0002f, y);
    EXPECT_EQ (rig.eventsOf ("morph").values, 1);
    EXPECT_EQ (rig.eventsOf ("morphY").values, 0);
}

TEST (ZModeRules, PreferredModelFollowsTheFamilyOrder)
{
    auto catalogueOf = [] (std::initializer_list<int> families)
    {
        std::vector<FilterModelDescriptor> catalogue;
        for (const auto family : families)
            catalogue.push_back ({ "Group / Model", family, 0, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f });
        return catalogue;
    };
    struct Case
    {
        std::vector<FilterModelDescriptor> catalogue;
        int slot0, slot1;
    };
    const Case cases[] {
        { catalogueOf ({ 5, 1, 0, 2 }), 2, 1 },
        { catalogueOf ({ 4, 3, 7 }), 1, 1 },
        { catalogueOf ({ 4, 7, 1 }), 1, 2 },
        { catalogueOf ({ 4, 2, 0, 1 }), 2, 3 },
        { catalogueOf ({ 4, 3, 2 }), 2, 2 },   // family 2 before 3
        { catalogueOf ({ 4, 5, 6 }), 0, 0 },
        { {}, 0, 0 },
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        EXPECT_EQ (tavo::ui::preferredZModeModel (cases[i].catalogue, 0), cases[i].slot0) << "case " << i;
        EXPECT_EQ (tavo::ui::preferredZModeModel (cases[i].catalogue, 1), cases[i].slot1) << "case " << i;
    }
}

// From Legacy with 8 filters in Serial and incompatible first slots: a Z Mode button brings
// everything Z Mode needs; pressing again leaves Z Mode but nothing else.
TEST (ZModeRules, ZModeButtonsSwitchTheEngineAndTheSettingsItNeeds)
{
    MorphRig rig (2);
    auto& editor = rig.editor();
    const auto comb = firstModelOfFamily (FilterFamily::comb), phaser = firstModelOfFamily (FilterFamily::phaser);
    ASSERT_GE (comb, 0);
    ASSERT_GE (phaser, 0);
    rig.host.setPlainValue ("morphEngine", 0.0f);
    rig.host.setPlainValue ("zPlaneMorphEnable", 0.0f);
    rig.host.setPlainValue ("routingMode", 1.0f);
    rig.host.setPlainValue ("ultra2Frame", 1.0f);
    I::commitSlotModel (editor, 0, comb);
    I::commitSlotModel (editor, 1, phaser);
    I::commitSlotModel (editor, 5, phaser);
    ASSERT_EQ (I::morphEngineBox (editor).getSelectedItemIndex(), 0);

    // A press inside a binding's push is no user's: nothing happens.
    rig.host.notifications().clear();
    {
        const kelo::ui::ParameterSyncScope push;
        I::gainStageEngineButton (editor).onClick();
    }
    EXPECT_TRUE (rig.host.notifications().events.empty()) << rig.events();

    // The top bar's button, clicked: each setting in its own gesture, in order, then the two slots.
    rig.host.notifications().clear();
    auto& zPlane = I::topBar (editor).zPlaneButton;
    zPlane.triggerClick();
    ASSERT_TRUE (tavo::test::pumpUntil ([&rig] { return rig.plain ("morphEngine") > 0.5f; }));
    juce::String expected;
    for (const auto* id : { "morphEngine", "zPlaneMorphEnable", "morphCount", "routingMode", "ultra2Frame", "model000", "model100" })
        expected << "begin " << id << "; value " << id << "; end " << id << "; ";
    EXPECT_EQ (rig.events(), expected);
    const std::map<const char*, float> zMode { { "morphEngine", 1.0f }, { "zPlaneMorphEnable", 1.0f }, { "morphCount", 0.0f },
                                               { "routingMode", 0.0f }, { "ultra2Frame", 0.0f },
                                               { "model000", (float) firstModelOfFamily (0) }, { "model100", (float) firstModelOfFamily (1) },
                                               { "model101", (float) phaser } };
    for (const auto& [id, value] : zMode)
        EXPECT_EQ (rig.plain (id), value) << id;
    EXPECT_EQ (I::morphEngineBox (editor).getSelectedItemIndex(), 1);

    I::topBar (editor).zPlaneButton.onClick();
    for (const auto& [id, value] : zMode)
    {
        const auto expected = juce::String (id) == "morphEngine" || juce::String (id) == "zPlaneMorphEnable" ? 0.0f : value;
        EXPECT_EQ (rig.plain (id), expected) << id;
    }

    // A compatible first slot is left alone; an incompatible second one is replaced.
    I::commitSlotModel (editor, 1, comb);
    rig.host.notifications().clear();
    I::macroShortcutColumn (editor).engineButton.onClick();
    EXPECT_EQ (rig.eventsOf ("model000").values, 0) << rig.events();
    EXPECT_EQ (rig.eventsOf ("model100").values, 1);
    EXPECT_EQ (rig.eventsOf ("morphCount").values, 0) << "already 2 filters";

    // A menu that shows no choice leaves the decision to the parameter.
    I::morphEngineBox (editor).clear (juce::dontSendNotification);
    for (const auto engineAfter : { 0.0f, 1.0f })
    {
        I::gainStageEngineButton (editor).onClick();
        EXPECT_EQ (rig.plain ("morphEngine"), engineAfter);
        EXPECT_EQ (rig.plain ("zPlaneMorphEnable"), engineAfter);
    }
}

// The user's choices of filter count and engine carry their rule; the host's do not, so a
// program or automation reaches the editor without the editor writing anything back.
TEST (ZModeRules, FilterCountAndEngineRulesActOnTheUsersChangeOnly)
{
    struct Case
    {
        const char* name;
        bool zModeBefore;
        int countBefore;
        std::function<void (MorphRig&)> change;
        float engineAfter, zPlaneAfter;
        int otherWrites;   // rule writes beyond the change itself
    };
    const Case cases[] {
        { "user chooses 4 filters", true, 0, [] (MorphRig& r) { MorphRig::userChooses (I::filterCountBox (r.editor()), 1); }, 0, 0, 2 },
        { "user chooses 8 filters", true, 0, [] (MorphRig& r) { MorphRig::userChooses (I::filterCountBox (r.editor()), 2); }, 0, 0, 2 },
        { "user chooses 2 filters", false, 1, [] (MorphRig& r) { MorphRig::userChooses (I::filterCountBox (r.editor()), 0); }, 0, 0, 0 },
        { "user chooses Z Mode", false, 0, [] (MorphRig& r) { MorphRig::userChooses (I::morphEngineBox (r.editor()), 1); }, 1, 1, 1 },
        { "user chooses Legacy", true, 0, [] (MorphRig& r) { MorphRig::userChooses (I::morphEngineBox (r.editor()), 0); }, 0, 0, 1 },
        { "host sets 8 filters", true, 0, [] (MorphRig& r) { r.host.setPlainValue ("morphCount", 2.0f); }, 1, 1, 0 },
        { "host sets 4 filters", true, 0, [] (MorphRig& r) { r.host.setPlainValue ("morphCount", 1.0f); }, 1, 1, 0 },
        { "host sets Z Mode", false, 0, [] (MorphRig& r) { r.host.setPlainValue ("morphEngine", 1.0f); }, 1, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MorphRig rig (c.countBefore);
        rig.host.setPlainValue ("morphEngine", c.zModeBefore ? 1.0f : 0.0f);
        rig.host.setPlainValue ("zPlaneMorphEnable", c.zModeBefore ? 1.0f : 0.0f);
        rig.host.notifications().clear();

        c.change (rig);
        EXPECT_EQ (rig.plain ("morphEngine"), c.engineAfter);
        EXPECT_EQ (rig.plain ("zPlaneMorphEnable"), c.zPlaneAfter);
        const auto values = rig.host.notifications().count (Kind::valueChanged);
        EXPECT_EQ (values, 1 + c.otherWrites) << rig.events();
        EXPECT_EQ (rig.host.notifications().count (Kind::gestureBegin), rig.host.notifications().count (Kind::gestureEnd));
    }
}
