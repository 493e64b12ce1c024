// The editor's own page controls: each moves its parameter as a user works it, follows host
// writes without sending anything back, and opening the editor leaves the state as it was.
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/pages/PageSlots.h"

#include <gtest/gtest.h>

using I = EditorTestAccess;
using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using tavo::test::Counts;
using tavo::test::describe;
using tavo::test::dragUp;
using tavo::test::eventsOf;
using tavo::test::mouseAt;
using tavo::test::parameterOf;
using tavo::test::plain;
using tavo::test::shownValue;
using Event = tavo::test::HostNotificationRecorder::Event;
using Editor = TAVOAudioProcessorEditor;
namespace sonic = tavo::ui::slots::sonic;
namespace gain = tavo::ui::slots::gain;
using Macro = kelo::ui::MacroKnobRowComponent;

namespace
{
// One row ties a page control to the parameter it is bound to. Rows with the same parameterId form
// a group: when a user moves one of them, the others have to show the new value, so a control
// takes part in that check only if it has a row in the table.
struct PageControlCase
{
    // Goes into traces and failure messages and is not looked up in the editor.
    const char* name;
    // The parameter's identifier, as setParameter and parameterOf take it. Rows are grouped by
    // comparing this text.
    const char* parameterId;
    // A function instead of a reference, because the table holds no editor and each test opens its
    // own. The lambdas capture nothing, which lets them convert to this plain pointer. The control
    // returned belongs to the editor and can be used only while that editor is open.
    juce::Component& (*control) (Editor&);
};

// Page controls and the parameters they move, a few of every page and every control bound to a
// shared parameter.
const PageControlCase pageControlCases[] {
    { "CUTOFF", "cutoff", [] (Editor& e) -> juce::Component& { return I::macroKnobRow (e).knobs[Macro::cutoffSlot].get(); } },
    { "FILTER DRIVE", "drive", [] (Editor& e) -> juce::Component& { return I::macroKnobRow (e).knobs[Macro::driveSlot].get(); } },
    { "filterDriveKnob", "drive", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveSliders[sonic::filterDriveKnob]; } },
    { "OUTPUT", "outputTrim", [] (Editor& e) -> juce::Component& { return I::macroKnobRow (e).knobs[Macro::outputSlot].get(); } },
    { "outputTrimFader", "outputTrim", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).outputTrimFader; } },
    { "MORPH Y", "morphY", [] (Editor& e) -> juce::Component& { return I::morphKnobRow (e).slots[1].knob; } },
    { "MACRO 1", "macro1", [] (Editor& e) -> juce::Component& { return I::morphKnobRow (e).slots[3].knob; } },
    { "inputPanKnob", "inputPan", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).inputPanKnob; } },
    { "limiterCeilingSlider", "safeCeilingDb", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).safeCeilingSlider; } },
    { "SAFE Ceiling", "safeCeilingDb", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).safeCeilingSlider; } },
    { "stereoWidthKnob", "stereoImageWidth", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).stereoSliders[gain::widthKnob]; } },
    { "stereoSplitKnob", "stereoWidthSplitHz", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).stereoSliders[gain::splitKnob]; } },
    { "clip band 2 amount", "clipBand2AmountDb", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveSliders[sonic::clipBandKnobB]; } },
    { "clip band 3 amount", "clipBand3AmountDb", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveSliders[sonic::clipBandKnobC]; } },
    { "bassBoostKnob", "bassBoostAmountDb", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).bassBoostAmountSlider; } },
    { "timePitchMixSlider", "timePitchMixPct", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).timePitchSliders[10]; } },
    { "compKneeSlider", "sidechainCompKneeDb", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).compSliders[4]; } },
    { "autoDuckHoldSlider", "sidechainCompAutoDuckHoldMs", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).compSliders[16]; } },
    { "duck band 1 start", "sidechainPumpTargetBand1LowHz", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveSliders[sonic::firstTargetGridKnob]; } },
    { "duck band 3 depth", "sidechainPumpTargetBand3DepthDb", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveSliders[sonic::firstTargetGridKnob + 11]; } },
    { "morph intensity slider", "morphIntensity", [] (Editor& e) -> juce::Component& { return I::filterMorphPage (e).settingsSliders[0]; } },
    { "shortcut intensity", "morphIntensity", [] (Editor& e) -> juce::Component& { return I::macroShortcutColumn (e).intensityKnob; } },
    { "shortcut lag", "morphTimeMs", [] (Editor& e) -> juce::Component& { return I::macroShortcutColumn (e).timeKnob; } },
    { "morph Z slider", "morphZ", [] (Editor& e) -> juce::Component& { return I::filterMorphPage (e).settingsSliders[2]; } },
    { "morphZKnob", "morphZ", [] (Editor& e) -> juce::Component& { return I::filterMorphPage (e).morphAreaSliders[2]; } },
    { "morphXKnob", "morph", [] (Editor& e) -> juce::Component& { return I::filterMorphPage (e).morphAreaSliders[0]; } },
    { "macros page knob 3", "macro3", [] (Editor& e) -> juce::Component& { return I::macrosPage (e).macroKnobs[2]; } },
    { "shortcut macro 3", "macro3", [] (Editor& e) -> juce::Component& { return I::macroShortcutColumn (e).macroSlots[2].knob; } },

    { "top bar Limiter", "emergencyLimiter", [] (Editor& e) -> juce::Component& { return I::topBar (e).limiterButton; } },
    { "limiterEnableButton", "emergencyLimiter", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).limiterToggles[gain::limiterEnableToggle]; } },
    { "On", "emergencyLimiter", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).safetyToggles[0]; } },
    { "Plugin Bypass", "pluginBypass", [] (Editor& e) -> juce::Component& { return I::topBar (e).bypassButton; } },
    { "Loudness Match", "loudnessMatch", [] (Editor& e) -> juce::Component& { return I::topBar (e).loudnessMatchButton; } },
    { "matchInputButton", "loudnessMatch", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).limiterToggles[gain::matchInputToggle]; } },
    { "Match", "loudnessMatch", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).safetyToggles[1]; } },
    { "autoReleaseButton", "safeArcEnabled", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).limiterToggles[gain::autoReleaseToggle]; } },
    { "outputModeButton", "outputMono", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).outputMonoButton; } },
    { "RETRO", "ultra2Frame", [] (Editor& e) -> juce::Component& { return I::retroButton (e); } },
    { "RENDER VISUALIZER", "visualsOn", [] (Editor& e) -> juce::Component& { return I::visualsToggle (e); } },
    { "ULTRA LOW LATENCY", "ultraLowLatency", [] (Editor& e) -> juce::Component& { return I::ultraLowLatencyToggle (e); } },
    { "Latch Transform", "latchTransform", [] (Editor& e) -> juce::Component& { return I::filterMorphPage (e).latchTransformToggle; } },
    { "autoNarrowButton", "stereoWidthAuto", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).stereoWidthAutoToggle; } },
    { "bassEnhanceButton", "bassBoostEnable", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).bassBoostToggle; } },
    { "clip ON", "clipEnable", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveToggles[sonic::outputClipToggle]; } },
    { "clip band 3 enable", "clipBand3Enable", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveToggles[sonic::firstClipBandToggle + 4]; } },
    { "timePitchFreezeToggle", "timePitchFreeze", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).timePitchFreezeToggle; } },
    { "autoDuckToggle", "sidechainCompAutoDuckEnable", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).compAutoDuckToggle; } },

    { "drive type selector", "driveType", [] (Editor& e) -> juce::Component& { return I::filterMorphPage (e).settingsBoxes[1]; } },
    { "filterDriveTypeBox", "driveType", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveBoxes[sonic::filterDriveTypeBox]; } },
    { "overdriveTypeBox", "postDriveType", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveBoxes[sonic::overdriveTypeBox]; } },
    { "oversamplingBoxes[0]", "oversampling", [] (Editor& e) -> juce::Component& { return I::filterMorphPage (e).morphAreaBoxes[0]; } },
    { "oversamplingBoxes[1]", "oversampling", [] (Editor& e) -> juce::Component& { return I::filterMorphPage (e).settingsBoxes[2]; } },
    { "monitorSourceBox", "scopeSource", [] (Editor& e) -> juce::Component& { return I::gainStagePage (e).scopeSourceBox; } },
    { "morph curve selector", "morphCurve", [] (Editor& e) -> juce::Component& { return I::filterMorphPage (e).settingsBoxes[3]; } },
    { "sidechain source selector", "sidechainSource", [] (Editor& e) -> juce::Component& { return I::filterMorphPage (e).settingsBoxes[4]; } },
    { "sidechainSourceBox", "sidechainSource", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveBoxes[sonic::detectorSourceBox]; } },
    { "slot count", "morphCount", [] (Editor& e) -> juce::Component& { return I::filterCountBox (e); } },
    { "timePitchStyleBox", "timePitchStyle", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).timePitchStyleBox; } },
    { "timePitchSyncBox", "timePitchSync", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).timePitchModeBox; } },
    { "clipTypeBox", "clipType", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).driveBoxes[sonic::clipTypeBox]; } },
    { "compModeBox", "sidechainCompMode", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).compModeBox; } },
    { "compResponseBox", "sidechainCompResponseMode", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).compResponseModeBox; } },
    { "compSourceFullBox", "sidechainCompSourceFull", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).compSourceFullBox; } },
    { "compSourceLowBox", "sidechainCompSourceLow", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).compSourceLowBox; } },
    { "compSourceHighBox", "sidechainCompSourceHigh", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).compSourceHighBox; } },
    { "autoDuckMaxPeaksBox", "sidechainCompAutoDuckMaxPeaks", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).compAutoDuckMaxPeaksBox; } },
    { "compSlopeBox", "sidechainCompSlope", [] (Editor& e) -> juce::Component& { return I::sonicControlPage (e).compSlopeBox; } },
};


// Takes the normalised value of each parameter in the processor's own order, so two snapshots of
// one processor can be compared with ==. The comparison is exact: a value written back with a
// small rounding difference counts as a change.
std::vector<float> allValues (TAVOAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* parameter : p.getParameters())
        values.push_back (parameter->getValue());
    return values;
}
} // namespace

// Checks the binding lists by position. The entry just past each page block has to be the first
// card control, and chosen entries within the block have to be the expected page controls. Adding
// or removing a page binding shifts that border, so the block sizes below have to change with the
// pages.
TEST (PageBindings, TheBuilderBindsEveryPageControlOnceInTableOrder)
{
    OpenEditor open;
    auto& editor = open.editor();

    // The page blocks come first: 99 slider, 22 menu and 31 switch bindings, then the cards'.
    constexpr size_t pageSliders = 99, pageMenus = 22, pageSwitches = 31;
    // These stop the test on a short list, since the lines below index straight past each page
    // block. The sizes have to be greater, not equal: index 99 exists only if there are at least
    // 100 slider bindings.
    ASSERT_GT (I::sliderBindings (editor).size(), pageSliders);
    ASSERT_GT (I::comboBindings (editor).size(), pageMenus);
    ASSERT_GT (I::buttonBindings (editor).size(), pageSwitches);
    // A missed lookup leaves a control without a binding, which would also shift the positions
    // checked next.
    EXPECT_EQ (I::attachmentLookupMisses (editor), 0);
    auto& cards = I::modulatorsPanel (editor);
    // The 99 page sliders take indexes 0 to 98, so index 99 is the first slider of the cards. With
    // one page slider too many a page control would stand here, and with one too few a later card
    // control would.
    EXPECT_EQ (&I::sliderBindings (editor)[pageSliders]->getSlider(), &cards.envelopeControls[0].attack);
    EXPECT_EQ (&I::comboBindings (editor)[pageMenus]->getComboBox(), &cards.envelopeControls[0].triggerMode);
    EXPECT_EQ (&I::buttonBindings (editor)[pageSwitches]->getButton(), &cards.lfoControls[0].syncButton);

    // First and last of each block; the morph-axis knobs are kept apart.
    auto& macroRow = I::macroKnobRow (editor);
    EXPECT_EQ (&I::sliderBindings (editor).front()->getSlider(), &macroRow.knobs[Macro::cutoffSlot].get());
    // Index 82 lies inside the slider block, so a change of order between groups can show here
    // even if both ends of the block stay put. The knob is the one the table above names "duck
    // band 3 depth".
    EXPECT_EQ (&I::sliderBindings (editor)[82]->getSlider(), &I::sonicControlPage (editor).driveSliders[sonic::firstTargetGridKnob + 11]);
    EXPECT_EQ (&I::sliderBindings (editor)[pageSliders - 1]->getSlider(), &I::macroShortcutColumn (editor).macroSlots[3].knob);
    EXPECT_EQ (&I::buttonBindings (editor).front()->getButton(), &I::visualsToggle (editor));
    EXPECT_EQ (&I::buttonBindings (editor)[pageSwitches - 1]->getButton(), &I::sonicControlPage (editor).compAutoDuckToggle);
    EXPECT_EQ (&I::comboBindings (editor)[pageMenus - 1]->getComboBox(), &I::sonicControlPage (editor).compAutoDuckMaxPeaksBox);
    // The row's morph knob is reached by axis, and the ordinary binding lists must not hold it
    // too. An ordinary binding would tie it to one parameter, while the last test in this file
    // turns it to another axis.
    EXPECT_EQ (I::morphAxisBoundSlider (editor, 0), &macroRow.knobs[Macro::morphSlot].get());
    EXPECT_FALSE (I::bindsControl (editor, macroRow.knobs[Macro::morphSlot].get()));
}

// A drag is one gesture on the control's own parameter; a click or a pick is one complete gesture.
TEST (PageBindings, WorkingAControlWritesItsParameterInOneGesture)
{
    // The editor is opened on this host's processor, so the recorder hears what the editor's
    // controls send. One editor serves all the rows, and what one row leaves behind is still there
    // for the next.
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    auto& recorder = host.notifications();

    for (const auto& c : pageControlCases)
    {
        auto& parameter = parameterOf (p, c.parameterId);
        auto& control = c.control (editor);
        SCOPED_TRACE (c.name);
        if (! control.isEnabled())
            continue;   // greyed out for the program's filter count; the host test covers it

        // Start low enough that a drag or pick has room to grow.
        host.setParameter (c.parameterId, 0.0f);
        // Read back after the write instead of being taken as 0. The recorder is cleared after it
        // too, so the setup write is not counted in the user's gesture.
        const auto before = parameter.getValue();
        recorder.clear();

        // The type of the control picks the user's action. Each action goes through the control
        // and not the parameter, so the binding has to do the writing.
        if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        {
            dragUp (*slider);
        }
        else if (auto* button = dynamic_cast<juce::Button*> (&control))
        {
            // triggerClick only posts the click, so messages are pumped until the first event has
            // arrived. If none comes, the checks below fail.
            button->triggerClick();
            tavo::test::pumpUntil ([&] { return ! recorder.events.empty(); }, 2000);
        }
        else
        {
            // What is neither a slider nor a button has to be a menu; the cast to a reference
            // throws for anything else.
            auto& box = dynamic_cast<juce::ComboBox&> (control);
            // Item ids count from 1 along with the choices, so the number of items is also the
            // last id: with four items, id 4 picks the fourth. The synchronous notification lets
            // the checks follow at once.
            box.setSelectedId (box.getNumItems(), juce::sendNotificationSync);
        }

        // Strictly greater: a switch has to go from 0 to 1, and a gesture that leaves the value
        // where it was fails here.
        EXPECT_GT (parameter.getValue(), before);
        // shownValue gives what the control shows in the parameter's 0 to 1 terms, so knobs, menus
        // and switches share one check.
        EXPECT_FLOAT_EQ (shownValue (control, parameter), parameter.getValue());
        // Every other control of the parameter follows the user's move.
        for (const auto& other : pageControlCases)
            if (juce::String (other.parameterId) == c.parameterId)
                EXPECT_FLOAT_EQ (shownValue (other.control (editor), parameter), parameter.getValue()) << other.name;
        // Counts the events of this parameter alone. There must be one begin and one end, but the
        // value changes may be several, since a drag passes through values on its way.
        const auto counts = eventsOf (recorder, parameter.getParameterIndex());
        EXPECT_EQ (counts.begins, 1) << describe (recorder.events, p);
        EXPECT_EQ (counts.ends, 1);
        EXPECT_GE (counts.values, 1);
    }
}

// Automation, a program or undo moves every control of the parameter and nothing is written back.
TEST (PageBindings, HostWritesMoveEveryControlOfTheParameterAndSendNothingBack)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    // All eight filters: a morph knob whose axis the filter count leaves unused shows its middle.
    host.setPlainValue ("morphCount", 2.0f);
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    auto& recorder = host.notifications();

    for (const auto& c : pageControlCases)
    {
        auto& parameter = parameterOf (p, c.parameterId);
        SCOPED_TRACE (c.name);
        // Whatever the parameter held before, the write of 0 follows a write of 1, so each row has
        // at least one real change.
        for (const float target : { 1.0f, 0.0f })
        {
            recorder.clear();
            host.setParameter (c.parameterId, target);
            // The loop pumps no messages between the write and this check, so the control has to
            // have moved by the time setParameter returns.
            EXPECT_FLOAT_EQ (shownValue (c.control (editor), parameter), parameter.getValue());
            // Value changes are left out of the sum, because the host's own write may be recorded
            // as one. A control writing back would open a gesture and show up in the begins.
            const auto counts = eventsOf (recorder, parameter.getParameterIndex());
            EXPECT_EQ (counts.begins + counts.ends + counts.others, 0) << describe (recorder.events, p);
        }
    }
}

// Every parameter, one by one, and then a whole saved state: the editor only follows.
TEST (PageBindings, NoPushWritesAParameter)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& p = host.processor();
    OpenEditor open (p);
    auto& recorder = host.notifications();

    // The parameters are not put back afterwards. Each write lands on top of the earlier ones, and
    // the state saved after the loop is far from the defaults for that reason.
    for (auto* parameter : p.getParameters())
    {
        // setParameter needs an identifier, and it is read through this subclass; a parameter of
        // another type ends the test.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
        ASSERT_NE (withId, nullptr);
        // Picks the end farther from the present value, so the write is a change of at least half
        // the range: 0.3 goes to 1, while 0.5 and 0.8 go to 0.
        const auto other = parameter->getValue() < 0.5f ? 1.0f : 0.0f;
        recorder.clear();
        host.setParameter (withId->paramID, other);
        // Stricter than the test before: every event, whichever parameter it names, has to be a
        // value change of the one just written. A control that answers by writing a second
        // parameter fails here.
        for (const auto& e : recorder.events)
            EXPECT_TRUE (e.kind == Event::Kind::valueChanged && e.parameterIndex == parameter->getParameterIndex())
                << withId->paramID << ": " << describe (recorder.events, p);
    }

    const auto changed = host.saveState();
    // Without the reset the processor would already hold the saved values, and the restore would
    // have nothing to move.
    tavo::test::resetToLayoutDefaults (p);
    recorder.clear();
    host.restoreState (changed);
    // Work the editor puts off to the message loop gets its chance to run before the events are
    // read.
    tavo::test::pumpMessages (100);
    // Only gesture begins are ruled out, because loading a state may bring value changes of its
    // own. A control that writes back would begin a gesture first.
    for (const auto& e : recorder.events)
        EXPECT_NE (e.kind, Event::Kind::gestureBegin) << describe (recorder.events, p);

    // Factory programs, whose menus, bands and solos differ from the state before.
    for (const int program : { 1, 120, 385 })
    {
        // Each program is loaded over the one before, with the recorder emptied in between so that
        // a failure names the right program.
        recorder.clear();
        p.setCurrentProgram (program);
        tavo::test::pumpMessages (100);
        for (const auto& e : recorder.events)
            EXPECT_NE (e.kind, Event::Kind::gestureBegin) << "program " << program << ": " << describe (recorder.events, p);
    }
}

// A state whose ducking bands and clip solos the pages' callbacks would rewrite if a binding's
// push reached them: opening over it writes nothing and keeps every value.
TEST (PageBindings, OpeningOnAnyStateWritesNothing)
{
    // A parameter to set before the editor opens, with its value in the parameter's own units and
    // not in 0 to 1.
    struct Setting
    {
        const char* id;
        float plainValue;
    };
    // The empty first entry leaves a new processor just as it comes.
    const std::vector<std::vector<Setting>> states {
        {},
        { { "sidechainPumpTargetBand2Enable", 1.0f }, { "sidechainPumpTargetBand3Enable", 1.0f },
          { "clipBand1Solo", 1.0f }, { "clipBand2Solo", 1.0f }, { "sidechainSource", 1.0f },
          { "sidechainCompMode", 1.0f }, { "sidechainCompAutoDuckEnable", 1.0f } },
    };

    for (const auto& settings : states)
    {
        // A new processor for each entry, so no setting carries over into the next.
        OfflineHost host;
        host.prepare (48000.0, 512);
        auto& p = host.processor();
        // A setting that is refused ends the test, since opening on some other state would prove
        // nothing.
        for (const auto& s : settings)
            ASSERT_TRUE (host.setPlainValue (s.id, s.plainValue)) << s.id;
        // Taken after the settings and before the editor exists. A difference found later
        // therefore comes from opening the editor or changing its page.
        const auto values = allValues (p);
        host.notifications().clear();

        {
            // The inner scope closes the editor before the last loop, so the settings are also
            // checked once it is gone.
            OpenEditor open (p);
            // Visits pages 0 to 8 and pumps messages on each, so work that runs when a page is
            // shown is covered too.
            for (int page = 0; page < 9; ++page)
            {
                I::selectPage (open.editor(), page);
                tavo::test::pumpMessages (60);
            }
            // Not even a value change is allowed, because the host writes nothing while the editor
            // is open.
            EXPECT_TRUE (host.notifications().events.empty()) << describe (host.notifications().events, p);
            EXPECT_EQ (allValues (p), values);
        }
        for (const auto& s : settings)
            EXPECT_FLOAT_EQ (plain (p, s.id), s.plainValue) << s.id;
    }
}

// Compares the saved state byte for byte, which also catches a change in it that no parameter
// value shows. The editor is closed before the second save, so closing it is covered as well.
TEST (PageBindings, OpeningLeavesTheStateBytesAsTheyWere)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    const auto before = host.saveState();
    {
        OpenEditor open (host.processor());
        tavo::test::pumpMessages (200);
    }
    EXPECT_EQ (host.saveState(), before);
}

// The stereo, pan and morph knobs' texts, and the menus' choices, from the first paint on.
TEST (PageBindings, KnobsAndMenusShowTheirParametersTexts)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& p = host.processor();
    // The values are stored before the editor opens, so the controls have to take them over while
    // they are being bound.
    host.setPlainValue ("stereoImageWidth", 1.0f);
    host.setPlainValue ("stereoImageRotation", -12.5f);
    host.setPlainValue ("inputPan", 0.0f);
    host.setPlainValue ("outputPan", -42.4f);
    host.setPlainValue ("timePitchStyle", 3.0f);
    host.setPlainValue ("timePitchSync", 6.0f);
    OpenEditor open (p);
    auto& editor = open.editor();
    auto& gainPage = I::gainStagePage (editor);
    auto& sonicPage = I::sonicControlPage (editor);

    // The parameter holds a ratio and the knob speaks in percent: 1.0 reads "100%", and the text
    // "150", without a sign, stores 1.5.
    auto& width = gainPage.stereoSliders[gain::widthKnob];
    EXPECT_EQ (width.getTextFromValue (width.getValue()), "100%");
    width.setValue (width.getValueFromText ("150"), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plain (p, "stereoImageWidth"), 1.5f);
    // The stored -12.5 has to read "-13%": the half goes away from zero, where rounding to the
    // even number would give -12.
    auto& rotation = gainPage.stereoSliders[gain::rotationKnob];
    EXPECT_EQ (rotation.getTextFromValue (rotation.getValue()), "-13%");

    // Reads the label inside the slider instead of calling the text function, so a box still
    // showing an older text is caught. A slider without a label gives an empty string, which fails
    // the comparisons below.
    const auto boxText = [] (juce::Slider& s)
    {
        for (auto* child : s.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label->getText();
        return juce::String();
    };
    // The sign gives the side and the size is rounded to a whole number: 0 is "C" and -42.4 is "L
    // 42". Parsing goes the other way, so "R 30" stores +30.
    EXPECT_EQ (boxText (gainPage.inputPanKnob), "C");
    EXPECT_EQ (boxText (gainPage.outputPanKnob), "L 42");
    gainPage.inputPanKnob.setValue (gainPage.inputPanKnob.getValueFromText ("R 30"), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (plain (p, "inputPan"), 30.0f);

    // Stored choices count from 0, so 3 is the fourth style and 6 the seventh sync entry.
    EXPECT_EQ (sonicPage.timePitchStyleBox.getText(), "Harmonizer Pull");
    EXPECT_EQ (sonicPage.timePitchModeBox.getText(), "1/16T");

    // A quality picked on the filter and morph page shows on the settings page.
    auto& morphPageBoxes = I::filterMorphPage (editor);
    // The pick travels through the shared parameter: item id 3 is choice 2, stored as 2.0, and
    // that moves the other box.
    morphPageBoxes.morphAreaBoxes[0].setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (morphPageBoxes.settingsBoxes[2].getText(), "High (4x)");
    EXPECT_FLOAT_EQ (plain (p, "oversampling"), 2.0f);

    // The morph knobs read and parse with their parameters' own texts.
    struct KnobText
    {
        const char* id;
        // Refers to the live knob, so the table must not outlast the editor.
        juce::Slider& knob;
    };
    auto& morphPage = I::filterMorphPage (editor);
    auto& shortcuts = I::macroShortcutColumn (editor);
    const KnobText knobs[] { { "morph", morphPage.morphAreaSliders[0] }, { "morphY", morphPage.morphAreaSliders[1] },
                             { "morphZ", morphPage.morphAreaSliders[2] }, { "morphIntensity", shortcuts.intensityKnob },
                             { "morphTimeMs", shortcuts.timeKnob }, { "macro2", shortcuts.macroSlots[1].knob } };
    for (const auto& k : knobs)
    {
        auto& parameter = parameterOf (p, k.id);
        // The knob works in plain units and getText in 0 to 1, so the same point is given to each
        // in its own terms.
        const auto value = parameter.convertFrom0to1 (0.37f);
        const auto text = parameter.getText (0.37f, 0);
        // A slider puts its suffix after whatever its text function returns, so the expected text
        // needs it too.
        EXPECT_EQ (k.knob.getTextFromValue (value), text + k.knob.getTextValueSuffix()) << k.id;
        // Compared with the parameter's own reading of the text, not with the value behind it,
        // because the text may have dropped digits.
        EXPECT_NEAR (k.knob.getValueFromText (text), parameter.convertFrom0to1 (parameter.getValueForText (text)), 1.0e-4) << k.id;
    }

    // Every page menu with items shows its parameter's choice.
    for (const auto& binding : I::comboBindings (editor))
    {
        auto& box = binding->getComboBox();
        // A menu without items has nothing to select and is passed over. Id 0 is how a ComboBox
        // reports that no item is selected.
        if (box.getNumItems() > 0)
            EXPECT_GT (box.getSelectedId(), 0) << box.getTooltip();
    }
}

// Each page menu opens on its parameter's stored choice, here the last one, and the callbacks that
// run while the menus are bound write nothing.
TEST (PageBindings, MenusOpenOnTheStoredChoice)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& p = host.processor();
    // Filters the table by the type of the parameter, not of the control. A row that passes has to
    // hold a menu, because the loop below casts its control to a ComboBox reference.
    const auto isChoice = [&p] (const PageControlCase& c)
    {
        return dynamic_cast<juce::AudioParameterChoice*> (&parameterOf (p, c.parameterId)) != nullptr;
    };
    // Normalised 1 is the last choice, however many there are. It has to be stored before the
    // editor opens, since the test is about what the menus make of a value they find.
    for (const auto& c : pageControlCases)
        if (isChoice (c))
            host.setParameter (c.parameterId, 1.0f);
    host.notifications().clear();

    OpenEditor open (p);
    tavo::test::pumpMessages (60);
    EXPECT_TRUE (host.notifications().events.empty()) << describe (host.notifications().events, p);
    for (const auto& c : pageControlCases)
    {
        if (! isChoice (c))
            continue;
        auto& parameter = parameterOf (p, c.parameterId);
        auto& box = dynamic_cast<juce::ComboBox&> (c.control (open.editor()));
        // The stored value is checked by itself: a menu that had pushed its own item into the
        // parameter would still agree with it.
        EXPECT_FLOAT_EQ (parameter.getValue(), 1.0f) << c.name;
        // The last id equals the number of items if ids count from 1 and the menu lists every
        // choice: with five choices it is 5.
        EXPECT_EQ (box.getSelectedId(), box.getNumItems()) << c.name;
        EXPECT_FLOAT_EQ (shownValue (box, parameter), 1.0f) << c.name;
    }
}

// The axis set in the editor decides which parameter this knob writes. With axis 1 a drag has to
// raise morphY and leave morph exactly at 0.
TEST (PageBindings, TheMorphKnobOfTheRowWritesTheQuickMorphAxis)
{
    OfflineHost host;
    auto& p = host.processor();
    OpenEditor open (p);
    auto& editor = open.editor();
    I::setQuickMorphAxis (editor, 1, false);

    auto& knob = I::macroKnobRow (editor).knobs[Macro::morphSlot].get();
    // Both parameters are set to 0 after the axis is chosen, so a rise seen later comes from the
    // drag.
    host.setParameter ("morphY", 0.0f);
    host.setParameter ("morph", 0.0f);
    dragUp (knob);
    EXPECT_GT (plain (p, "morphY"), 0.0f);
    EXPECT_FLOAT_EQ (plain (p, "morph"), 0.0f);
}
