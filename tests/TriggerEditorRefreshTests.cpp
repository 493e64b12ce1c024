// The dock's trigger editor bound to one trigger at a time and explained in its watched signal's
// units, and the trigger cards' previews, over the real editor and the parameter state.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "support/FakeParameterState.h"
#include "support/ParameterAccess.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/displays/ModTriggerRangeDisplay.h"
#include "ui/editor/modulation/TriggerEditorRefresh.h"
#include "ui/kelo/modulators/previews/TriggerInfoPreview.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
// Positions in the dock's triggerBoxes and triggerSliders arrays. They have to stay in step with
// the order in which the dock keeps its controls, or the tests would read the wrong one.
enum { watchBoxIndex = 0, whenBoxIndex, outputBoxIndex };
enum { rangeStartSliderIndex = 0, rangeEndSliderIndex, stabilitySliderIndex, holdSliderIndex, attackSliderIndex, releaseSliderIndex };
// Just the labels whose text the tests read, hence the explicit numbers and the gap between 1 and
// 5.
enum { titleLabel = 0, timingLabel = 1, rangeStartLabel = 5, rangeEndLabel = 6 };

// Gives the zero-based position that the source parameters store; the Watch box uses this plus one
// as its id. An unknown name fails the test but still returns -1.
int watchIndex (const char* name)
{
    const auto index = tavo::ui::triggerSourceNames.indexOf (name);
    EXPECT_GE (index, 0) << name;
    return index;
}

// The trigger editor's lists, as the dock builder fills them.
void fillTriggerLists (tavo::ui::RouteEditorDock& d)
{
    // Adding the lists twice would repeat item ids, so boxes that are already filled are left
    // alone. The Watch box answers for all three, as they are filled together.
    if (d.triggerBoxes[watchBoxIndex].getNumItems() > 0)
        return;
    d.triggerBoxes[watchBoxIndex].addItemList (tavo::ui::triggerSourceNames, 1);
    d.triggerBoxes[whenBoxIndex].addItemList (tavo::ui::triggerConditionNames, 1);
    d.triggerBoxes[outputBoxIndex].addItemList (tavo::ui::triggerModeNames, 1);
}

using tavo::test::setPlain;

// Addresses of the attachments, for comparison only. Equal lists before and after a call mean that
// no attachment was rebuilt, and a list of nulls means that the editor is unbound.
std::vector<const void*> bindings (tavo::ui::RouteEditorDock& d)
{
    std::vector<const void*> all;
    for (auto& b : d.triggerBoxAttachments)
        all.push_back (b.get());
    for (auto& b : d.triggerSliderAttachments)
        all.push_back (b.get());
    all.push_back (d.triggerInvertAttachment.get());
    return all;
}

using tavo::test::pressOn;
} // namespace

TEST (TriggerEditorRefresh, BindingFollowsTheChosenTriggerAndWritesNothing)
{
    tavo::test::OfflineHost host;
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& d = I::dock (editor);
    fillTriggerLists (d);
    // -1 stands for no trigger bound, the state a newly opened editor starts in.
    ASSERT_EQ (d.editedTriggerIndex, -1);

    // Parameter names count triggers from 1 while the editor counts from 0, so index 3 below binds
    // the parameters ending in 4.
    setPlain (host.processor(), "modTriggerSource4", (float) watchIndex ("Track"));
    setPlain (host.processor(), "modTriggerThreshold4", 0.25f);
    setPlain (host.processor(), "modTriggerHoldMs4", 120.0f);
    // Clears the events of the three writes above. The recorder is not cleared again in this test,
    // so the final check covers binding, refreshing and unbinding together.
    host.notifications().clear();

    EXPECT_TRUE (I::refreshModTriggerEditorAttachments (editor, 3));
    EXPECT_EQ (d.editedTriggerIndex, 3);
    EXPECT_EQ (d.editedTriggerWatchIndex, watchIndex ("Track"));
    // The header is renamed for the trigger; the Watch binding's push then explains its signal.
    EXPECT_EQ (d.triggerLabels[titleLabel].getText(), "Trigger 4 listens to Track");
    for (auto* b : bindings (d))
        EXPECT_NE (b, nullptr);
    EXPECT_EQ (d.triggerBoxes[watchBoxIndex].getSelectedId(), watchIndex ("Track") + 1);
    EXPECT_DOUBLE_EQ (d.triggerSliders[rangeStartSliderIndex].getValue(), 0.25);
    // The slider must show its text through the trigger's own formatter after binding, so the
    // expected string comes from that function instead of being spelled out.
    EXPECT_EQ (d.triggerSliders[holdSliderIndex].getTextFromValue (120.0), tavo::ui::triggerTimeText (120.0));
    EXPECT_EQ (d.triggerSliders[stabilitySliderIndex].getTextFromValue (0.125), tavo::ui::triggerStabilityText (0.125));

    // The same trigger again changes nothing.
    const auto before = bindings (d);
    // False means that the requested trigger was already bound. The unchanged addresses confirm
    // that the attachments were kept, not replaced by equal ones.
    EXPECT_FALSE (I::refreshModTriggerEditorAttachments (editor, 3));
    EXPECT_EQ (bindings (d), before);

    I::refreshTriggerEditorPanel (editor);
    EXPECT_EQ (d.triggerLabels[titleLabel].getText(), "Trigger 4 listens to Track");
    EXPECT_EQ (host.notifications().events.size(), 0u);

    // An index outside the eight unbinds, once.
    for (int outside : { 8, -5 })
    {
        // Binds again for each outside index, because the previous round left the editor unbound
        // and its first unbinding call would then return false.
        I::refreshModTriggerEditorAttachments (editor, 3);
        ASSERT_EQ (d.editedTriggerIndex, 3);
        // A marker text: unbinding and the panel refresh further down must both leave it in place.
        d.triggerLabels[titleLabel].setText ("kept", juce::dontSendNotification);
        EXPECT_TRUE (I::refreshModTriggerEditorAttachments (editor, outside)) << outside;
        // 8 and -5 are both stored as -1, so repeating the call finds nothing to change.
        EXPECT_FALSE (I::refreshModTriggerEditorAttachments (editor, outside)) << outside;
        EXPECT_EQ (d.editedTriggerIndex, -1);
        EXPECT_EQ (d.editedTriggerWatchIndex, -1);
        for (auto* b : bindings (d))
            EXPECT_EQ (b, nullptr);

        // Unbound, the panel refresh leaves everything as it is.
        I::refreshTriggerEditorPanel (editor);
        EXPECT_EQ (d.triggerLabels[titleLabel].getText(), "kept");
    }
    EXPECT_EQ (host.notifications().events.size(), 0u);
}

TEST (TriggerEditorRefresh, PanelSpeaksTheWatchedSignalsTerms)
{
    tavo::test::OfflineHost host;
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& d = I::dock (editor);
    fillTriggerLists (d);
    auto& p = host.processor();

    // Rules 4 and 5 use the range's end and show it at full strength, while 0 and 3 dim it to 0.42
    // and say so in its label. Output 1 gives the pulse heading, 2 the envelope heading, and 0 and
    // 3 the shared one. "Track" becomes "Tracking" in the range labels but keeps its name in the
    // title.
    const struct
    {
        const char* watch;
        int rule, output;
        const char* startLabel;
        const char* endLabel;
        float endAlpha;
        const char* timing;
    } cases[] {
        { "Cutoff", 0, 0, "Cutoff Range Start", "Range End (range modes only)", 0.42f, "Stability & Output" },
        { "Cutoff", 4, 1, "Cutoff Range Start", "Cutoff Range End", 1.0f, "Pulse Timing" },
        { "Track", 5, 2, "Tracking Range Start", "Tracking Range End", 1.0f, "Envelope Timing" },
        { "Track", 3, 3, "Tracking Range Start", "Range End (range modes only)", 0.42f, "Stability & Output" },
    };

    // Index 1 is the second trigger, so the loop changes the parameters ending in 2. The binding
    // stays in place for all the cases.
    ASSERT_TRUE (I::refreshModTriggerEditorAttachments (editor, 1));
    for (const auto& c : cases)
    {
        setPlain (p, "modTriggerSource2", (float) watchIndex (c.watch));
        setPlain (p, "modTriggerCondition2", (float) c.rule);
        setPlain (p, "modTriggerOutput2", (float) c.output);
        // Drops the events of the three writes above, so what is counted at the end of the round
        // comes from the panel refresh.
        host.notifications().clear();
        I::refreshTriggerEditorPanel (editor);

        EXPECT_EQ (d.triggerLabels[titleLabel].getText(), juce::String ("Trigger 2 listens to ") + c.watch);
        EXPECT_EQ (d.triggerLabels[rangeStartLabel].getText(), c.startLabel) << c.watch << " " << c.rule;
        EXPECT_EQ (d.triggerLabels[rangeEndLabel].getText(), c.endLabel) << c.watch << " " << c.rule;
        // 0.42 * 255 is 107.1 and is stored as 107, which reads back as about 0.4196. An exact
        // comparison would fail, and the tolerance is well above that error.
        EXPECT_NEAR (d.triggerSliders[rangeEndSliderIndex].getAlpha(), c.endAlpha, 0.005f) << c.rule;   // alpha is kept in 8 bits
        EXPECT_EQ (d.triggerLabels[timingLabel].getText(), c.timing) << c.output;
        EXPECT_EQ (d.triggerRangeDisplay.condition, c.rule);
        EXPECT_EQ (host.notifications().events.size(), 0u);
    }

    // The last case's output, Toggle: the tooltips of neither Pulse nor Envelope.
    EXPECT_EQ (d.triggerSliders[holdSliderIndex].getTooltip(),
               "Hold is used by Pulse output mode as the event length and can also keep events readable in the display.");
    EXPECT_EQ (d.triggerSliders[attackSliderIndex].getTooltip(), "Attack is used by Envelope output mode to soften the trigger's rise.");
    // Index 3 is the output that the last row of the table left set, so this check depends on that
    // row staying last.
    EXPECT_TRUE (d.triggerBoxes[outputBoxIndex].getTooltip().startsWith ("Output: " + tavo::ui::triggerModeNames[3] + ". Toggle flips"));

    // A sidechain target band names its span; the range texts read in the signal's units.
    setPlain (p, "modTriggerSource2", (float) watchIndex ("Sidechain Target Band 1"));
    // The start text must agree with the editor's general readout for the same parameter, whatever
    // unit that readout picks for this signal.
    setPlain (p, "modTriggerThreshold2", 0.5f);
    I::refreshTriggerEditorPanel (editor);
    EXPECT_EQ (d.triggerRangeDisplay.title, "Sidechain Target Band 1 (20 Hz-300 Hz) signal range");
    EXPECT_TRUE (d.triggerRangeDisplay.description.startsWith ("React to energy inside the 20 Hz-300 Hz sidechain target band."));
    EXPECT_EQ (d.triggerRangeDisplay.startText, I::formatParameterReadout (editor, "modTriggerThreshold2"));
}

TEST (TriggerEditorRefresh, WatchDescriptionsAndPreviewKindsFromTheParameters)
{
    // The band's parameters missing: the layout's fallbacks.
    tavo::test::FakeParameterState none;
    // The state holds no parameters at all, so the 20 Hz and 300 Hz in the text can come only from
    // the built-in values for the first band.
    const auto band = tavo::ui::describeTriggerWatch (none.get(), "Sidechain Target Band 1");
    EXPECT_EQ (band.rangeTitle, "Sidechain Target Band 1 (20 Hz-300 Hz) signal range");
    EXPECT_EQ (band.helpText, "React to energy inside the 20 Hz-300 Hz sidechain target band. Use Below when no signal should trigger.");
    // A watch that is not a sidechain band gets the same range title with the parameter state as
    // without it.
    EXPECT_EQ (tavo::ui::describeTriggerWatch (none.get(), "Cutoff").rangeTitle,
               tavo::ui::describeTriggerWatchSignal ("Cutoff").rangeTitle);

    // A single non-zero point marks this array, so reading it back through the fields shows that
    // they refer to this one.
    std::array<float, 1025> shape {};
    shape[3] = 0.75f;
    // Each row gives an id, the lowest and highest value and the current plain value. The ranges
    // differ from 0 to 1 on purpose, so a plain value can be told from a normalised one.
    tavo::test::FakeParameterState lfo { { "lfo2Shape", 0.0f, 60.0f, 12.5f }, { "lfo2Start", 0.0f, 2.0f, 1.5f },
                                         { "lfo2Invert", 0.0f, 1.0f, 1.0f }, { "env2Decay", 0.0f, 1000.0f, 250.0f },
                                         { "env2Release", 0.0f, 1000.0f, 1000.0f } };
    // "Morphing" must give 0 although it starts like "Morph X", so matching on the first word
    // alone would be wrong.
    const struct
    {
        const char* watch;
        int kind;
    } kinds[] { { "LFO2", 1 }, { "ENV2", 2 }, { "Stereo Width", 3 }, { "Morph X", 4 }, { "Cutoff", 0 }, { "Morphing", 0 } };
    for (const auto& k : kinds)
    {
        tavo::ui::TriggerPreviewFields f;
        tavo::ui::fillTriggerPreviewKind (f, lfo.get(), k.watch, shape);
        EXPECT_EQ (f.previewKind, k.kind) << k.watch;
    }

    tavo::ui::TriggerPreviewFields f;
    tavo::ui::fillTriggerPreviewKind (f, lfo.get(), "LFO2", shape);
    EXPECT_EQ (f.lfoShapeIndex, 12);   // halves to even
    // The start is 1.5 in a range of 0 to 2. It comes out as 1, so it is the plain value held to
    // at most 1 and not the normalised 0.75.
    EXPECT_EQ (f.lfoStart, 1.0f);
    EXPECT_TRUE (f.lfoInverted);
    // The fields keep a pointer to the shape and not a copy, so the array has to outlive them.
    ASSERT_NE (f.customLfoShape, nullptr);
    EXPECT_EQ ((*f.customLfoShape)[3], 0.75f);

    // No "env2Sustain" and no "env2Attack": 0.7 and 0; the others normalised.
    tavo::ui::fillTriggerPreviewKind (f, lfo.get(), "ENV2", shape);
    // The stages are attack, decay, sustain and release. Decay is 250 / 1000 = 0.25 and release
    // 1000 / 1000 = 1, while the two missing parameters take their fallbacks.
    EXPECT_EQ (f.envelopeStages, (std::array<float, 4> { 0.0f, 0.25f, 0.7f, 1.0f }));
}

TEST (TriggerEditorRefresh, CardsFallBackFromTheirBoxesToTheParameters)
{
    // Three sources are tried in turn: the box's selection, then the parameter, then the fallback
    // passed last. The parameter holds 4, different from the fallback of 2 and from the box's
    // later choice, so the result tells which one was used.
    tavo::test::FakeParameterState state { { "modTriggerCondition3", 0.0f, 5.0f, 4.0f } };
    auto* condition = state.get().getParameter ("modTriggerCondition3");
    juce::ComboBox box;
    box.addItemList (tavo::ui::triggerConditionNames, 1);

    using tavo::ui::triggerCardListIndex;
    EXPECT_EQ (triggerCardListIndex (nullptr, nullptr, 6, 2), 2);       // no box, no parameter: Crosses Up
    EXPECT_EQ (triggerCardListIndex (&box, nullptr, 60, 0), 0);         // nothing selected, no parameter
    EXPECT_EQ (triggerCardListIndex (&box, condition, 6, 2), 4);        // nothing selected: the parameter
    // Id 2 is list index 1. The box now wins although the parameter still says 4.
    box.setSelectedId (2, juce::dontSendNotification);
    EXPECT_EQ (triggerCardListIndex (&box, condition, 6, 2), 1);        // the box's selection
    box.setSelectedId (99, juce::dontSendNotification);
    EXPECT_EQ (triggerCardListIndex (&box, condition, 6, 2), 4);        // an id the box lacks selects nothing
}

TEST (TriggerEditorRefresh, CardPreviewsFollowTheirTriggers)
{
    tavo::test::OfflineHost host;
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    // Trigger 6 in the parameter names is triggerControls[5] below.
    setPlain (host.processor(), "modTriggerSource6", (float) watchIndex ("ENV2"));
    setPlain (host.processor(), "modTriggerCondition6", 4.0f);
    setPlain (host.processor(), "modTriggerThreshold6", 0.2f);
    setPlain (host.processor(), "modTriggerThresholdB6", 0.9f);
    // The card's own boxes show nothing, so the parameters decide.
    auto& panel = I::modRack (editor).modulatorsPanel;
    // Id 0 clears the selection. It is done without notification, because a bound box would
    // otherwise pass the change on and could overwrite the parameter that the test relies on. A
    // box that is not found is skipped.
    for (auto* id : { "modTriggerSource6", "modTriggerCondition6" })
        if (auto* box = panel.findComboBox (id))
            box->setSelectedId (0, juce::dontSendNotification);
    host.notifications().clear();

    I::refreshTriggerInfoPreviews (editor);

    auto& preview = I::modRack (editor).modulatorsPanel.triggerControls[5].preview;
    EXPECT_EQ (preview.sourceLine, "Trigger 6 listens to ENV2");
    EXPECT_EQ (preview.rule, 4);
    EXPECT_FLOAT_EQ (preview.start, 0.2f);
    EXPECT_FLOAT_EQ (preview.end, 0.9f);
    // ENV2 is the watch, so the card draws an envelope.
    EXPECT_EQ (preview.kind, kelo::ui::TriggerPlotKind::envelope);
    EXPECT_TRUE (preview.helpText.endsWith (" Edit watch, range, and output in Matrix > Info."));
    EXPECT_EQ (host.notifications().events.size(), 0u);
}

TEST (TriggerEditorRefresh, RebindingEndsAGestureLeftOpenByADrag)
{
    tavo::test::OfflineHost host;
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& d = I::dock (editor);
    fillTriggerLists (d);
    const auto threshold = host.processor().getParameterState().getParameter ("modTriggerThreshold1")->getParameterIndex();

    ASSERT_TRUE (I::refreshModTriggerEditorAttachments (editor, 0));
    auto& slider = d.triggerSliders[rangeStartSliderIndex];
    // The slider needs a size before a press at (50, 12) can fall inside it.
    slider.setBounds (0, 0, 200, 24);
    host.notifications().clear();
    // A press without a release leaves the gesture open, as when the edited trigger changes in the
    // middle of a drag.
    slider.mouseDown (pressOn (slider, { 50.0f, 12.0f }));
    ASSERT_EQ (host.notifications().count (Kind::gestureBegin), 1);

    // The old attachment goes away here and has to close its gesture first. The host would
    // otherwise go on treating the first trigger's threshold as held.
    EXPECT_TRUE (I::refreshModTriggerEditorAttachments (editor, 1));
    // Stops the test if no end arrived, before back() is called. The last event must belong to the
    // first trigger's threshold, so nothing was sent for the newly bound trigger afterwards.
    ASSERT_EQ (host.notifications().count (Kind::gestureEnd), 1);
    EXPECT_EQ (host.notifications().events.back().parameterIndex, threshold);
}

TEST (TriggerEditorRefresh, ShowingTheControlsFollowsTheCompactForm)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& d = I::dock (editor);

    for (bool compact : { false, true })
    {
        // The accessor returns a reference, so the form is switched by assignment. It has to be
        // set before the call below, which reads it to decide what to show.
        I::dockTriggerCompact (editor) = compact;
        I::showTriggerEditorControls (editor, true);
        EXPECT_TRUE (d.triggerViewport.isVisible());
        EXPECT_TRUE (d.triggerRangeDisplay.isVisible());
        EXPECT_TRUE (d.triggerBoxes[watchBoxIndex].isVisible());
        EXPECT_TRUE (d.triggerLabels[2].isVisible());
        // The compact form keeps the Watch box, the range display and label 2, and leaves out the
        // When box, the release slider, the invert toggle and the timing label.
        EXPECT_EQ (d.triggerBoxes[whenBoxIndex].isVisible(), ! compact);
        EXPECT_EQ (d.triggerSliders[releaseSliderIndex].isVisible(), ! compact);
        EXPECT_EQ (d.triggerInvertToggle.isVisible(), ! compact);
        EXPECT_EQ (d.triggerLabels[timingLabel].isVisible(), ! compact);

        // Hiding has to work from both forms, so it is repeated in each round, and it also gives
        // the next round a hidden start.
        I::showTriggerEditorControls (editor, false);
        EXPECT_FALSE (d.triggerViewport.isVisible());
        EXPECT_FALSE (d.triggerRangeDisplay.isVisible());
        EXPECT_FALSE (d.triggerSliders[rangeStartSliderIndex].isVisible());
    }
}

TEST (TriggerEditorRefresh, PreviewFieldsAreWrittenOnlyWhenTheyChange)
{
    // Changed further down while f keeps pointing to it, so it has to live as long as the fields
    // do.
    std::array<float, 1025> shape {};
    tavo::ui::TriggerPreviewFields f;
    f.rangeTitle = "Cutoff range";
    f.heading = "Trigger 1 listens to Cutoff";
    f.startValue = 0.3f;
    f.previewKind = 1;
    f.customLfoShape = &shape;

    tavo::ui::ModTriggerRangeDisplay display;
    kelo::ui::TriggerInfoPreview card;
    // The same fields go to two receivers, the dock's range display and a card. Each compares them
    // with what it already holds, so the first call reports a change and the repeat does not.
    EXPECT_TRUE (tavo::ui::applyTriggerPreviewFields (display, f));
    EXPECT_TRUE (tavo::ui::applyTriggerPreviewFields (card, f));
    EXPECT_FALSE (tavo::ui::applyTriggerPreviewFields (display, f));
    EXPECT_FALSE (tavo::ui::applyTriggerPreviewFields (card, f));
    EXPECT_EQ (display.rangeStart, 0.3f);
    EXPECT_EQ (card.sourceLine, "Trigger 1 listens to Cutoff");

    // The pointer in f is still the same, so the change can be noticed only by comparing the
    // points with a copy kept by the receiver. Comparing addresses would miss it.
    shape[10] = 0.9f;   // the custom shape the processor holds changed
    EXPECT_TRUE (tavo::ui::applyTriggerPreviewFields (display, f));
    EXPECT_TRUE (tavo::ui::applyTriggerPreviewFields (card, f));
    f.nowValue = 0.5f;
    EXPECT_TRUE (tavo::ui::applyTriggerPreviewFields (display, f));
    EXPECT_EQ (display.nowValue, 0.5f);
}

// The cards read the previews' parameters through pointers found once; every watch gets from them
// what looking each parameter up by name gives. Each parameter holds a value of its own, so a
// pointer to a neighbour's parameter shows.
TEST (TriggerEditorRefresh, PreviewsReadTheSameThroughFoundParametersAsByName)
{
    // The values stay distinct after normalising: env1 gives 0.1, 0.2, 0.3 and 0.4, env2 0.5 to
    // 0.8, and env3 0.9, 0.95 and 0.11. A stage taken from a neighbour therefore changes the
    // result.
    tavo::test::FakeParameterState state {
        { "lfoShape", 0.0f, 60.0f, 3.0f },       { "lfoStart", 0.0f, 1.0f, 0.1f },       { "lfoInvert", 0.0f, 1.0f, 0.0f },
        { "lfo2Shape", 0.0f, 60.0f, 7.0f },      { "lfo2Start", 0.0f, 1.0f, 0.2f },      { "lfo2Invert", 0.0f, 1.0f, 1.0f },
        { "lfo3Shape", 0.0f, 60.0f, 11.0f },     { "lfo3Start", 0.0f, 1.0f, 0.3f },      { "lfo3Invert", 0.0f, 1.0f, 0.0f },
        { "env1Attack", 0.0f, 10.0f, 1.0f },     { "env1Decay", 0.0f, 10.0f, 2.0f },     { "env1Sustain", 0.0f, 1.0f, 0.3f },
        { "env1Release", 0.0f, 10.0f, 4.0f },    { "env2Attack", 0.0f, 10.0f, 5.0f },    { "env2Decay", 0.0f, 10.0f, 6.0f },
        { "env2Sustain", 0.0f, 1.0f, 0.7f },     { "env2Release", 0.0f, 10.0f, 8.0f },   { "env3Attack", 0.0f, 10.0f, 9.0f },
        { "env3Decay", 0.0f, 10.0f, 9.5f },      { "env3Sustain", 0.0f, 1.0f, 0.11f },
    };   // no "env3Release": it reads as missing both ways
    // The search is done once for the whole loop. The pointers it returns lead into the state,
    // which must outlive them.
    const auto found = tavo::ui::TriggerPreviewParameters::find (state);
    std::array<float, 1025> shape {};

    for (const auto& watch : tavo::ui::triggerSourceNames)
    {
        // New fields for each watch, so values left by an earlier one cannot hide a field that one
        // of the two ways fails to write.
        tavo::ui::TriggerPreviewFields byName, throughPointers;
        tavo::ui::fillTriggerPreviewKind (byName, state.get(), watch, shape);
        tavo::ui::fillTriggerPreviewKind (throughPointers, found, watch, shape);
        EXPECT_EQ (throughPointers.previewKind, byName.previewKind) << watch;
        EXPECT_EQ (throughPointers.lfoShapeIndex, byName.lfoShapeIndex) << watch;
        EXPECT_EQ (throughPointers.lfoStart, byName.lfoStart) << watch;
        EXPECT_EQ (throughPointers.lfoInverted, byName.lfoInverted) << watch;
        // Compares addresses: both ways must refer to the same array or both to none.
        EXPECT_EQ (throughPointers.customLfoShape, byName.customLfoShape) << watch;
        EXPECT_EQ (throughPointers.envelopeStages, byName.envelopeStages) << watch;
    }

    // The table above reaches every LFO and envelope the watch list names.
    tavo::ui::TriggerPreviewFields f;
    // Agreement alone would also hold if both ways missed a parameter and fell back alike. Fixed
    // numbers for the last LFO and the last envelope rule that out for these two.
    tavo::ui::fillTriggerPreviewKind (f, found, "LFO3", shape);
    EXPECT_EQ (f.lfoShapeIndex, 11);
    tavo::ui::fillTriggerPreviewKind (f, found, "ENV3", shape);
    // 9 / 10, 9.5 / 10, the sustain as it stands, and 0 for the release that the table leaves out.
    const std::array<float, 4> env3 { 0.9f, 0.95f, 0.11f, 0.0f };
    for (size_t i = 0; i < env3.size(); ++i)
        EXPECT_FLOAT_EQ (f.envelopeStages[i], env3[i]) << i;
}
