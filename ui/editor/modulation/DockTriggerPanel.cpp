// The dock's trigger panel: the Watch, When and Output menus, six sliders and Invert of the
// trigger the edited route uses, with the range display above them. The bindings write the
// trigger's parameters; the callbacks here keep the Modulators panel's copies in step, focus the
// control and explain each choice on the LED readout, but only for the user's own change: while a
// binding pushes a value in (automation, a preset, undo, binding another trigger) they only bring
// the panel's texts up to date.
#include "ui/editor/modulation/DockTriggerPanel.h"

#include "ui/editor/EditorNameTables.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/RouteEditorDock.h"
#include "ui/editor/modulation/TriggerEditorRefresh.h"
#include "ui/editor/modulation/TriggerTexts.h"
#include "ui/kelo/ParameterSyncScope.h"

#include <iterator>

namespace tavo::ui
{
// triggerOutputChanged reads this with the Output combo's list index, so the order has to match
// triggerModeNames, and a further mode name needs a further text here.
const std::array<const char*, 5> triggerOutputHelpTexts {
    "Gate stays high while the condition is true. Use it to hold a modulation route open.",
    "Pulse emits a timed hit each time the condition fires. Use it for rhythmic stabs, flips, or short modulation accents.",
    "Envelope turns the trigger into a shaped attack/release contour. Use it for plucks, swells, and softened trigger movement.",
    "Toggle flips state on each event. Use it for A/B-style changes that alternate each time the trigger fires.",
    "Sample & Hold grabs the watched value when the trigger fires and holds it until the next event.",
};

namespace
{
    constexpr juce::uint32 sliderTrack = 0xff233243, sliderThumb = 0xff8cc7ef;
    constexpr juce::uint32 textBoxBackground = 0xff171d28, textBoxOutline = 0xff222d36, textBoxText = 0xffe8eef2;
    constexpr int textBoxWidth = 86, textBoxHeight = 18;

    // The Watch combo's headings, in menu order.
    constexpr const char* watchSections[] { "Filter", "Morph", "LFO", "ENV", "Sidechain", "Stereo", "Input", "MIDI", "Macros", "Other" };

    // A heading for every signal whose name begins with the prefix. The match is case-sensitive.
    struct PrefixSection
    {
        const char* prefix;
        const char* section;
    };

    // Name beginnings that decide a signal's heading, tried in order after the exact names.
    constexpr PrefixSection prefixSections[] { { "Morph", "Morph" }, { "LFO", "LFO" },         { "ENV", "ENV" },
                                               { "Sidechain", "Sidechain" }, { "Stereo", "Stereo" }, { "MIDI", "MIDI" },
                                               { "Macro", "Macros" } };

    // A heading for one signal, matched on its full name, for names that do not carry their group,
    // such as Track under Morph.
    struct ExactSection
    {
        const char* name;
        const char* section;
    };

    // The section text here and in prefixSections has to equal an entry of watchSections. A signal
    // with any other heading would be missing from the combo, because fillTriggerWatchCombo asks
    // only for the headings listed there.
    constexpr ExactSection exactSections[] { { "Cutoff", "Filter" },      { "Resonance", "Filter" }, { "Drive", "Filter" },
                                             { "Mix", "Filter" },         { "Track", "Morph" },      { "Transform", "Morph" },
                                             { "Character", "Morph" },    { "Output Trim", "Morph" }, { "Input Level", "Input" } };
} // namespace

void styleTriggerSlider (juce::Slider& slider, double maximum, double interval)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, textBoxWidth, textBoxHeight);
    // The interval is the step values snap to: a maximum of 1.0 with 0.0001 gives 10,000 steps.
    slider.setRange (0.0, maximum, interval);
    slider.setColour (juce::Slider::trackColourId, juce::Colour (sliderTrack));
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (sliderThumb));
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (textBoxBackground));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (textBoxOutline));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (textBoxText));
}

// The first match decides: time/pitch, then a full name, then a beginning, then Other. "Output
// Trim" is found by its full name and goes under Morph, while "Macro 2" matches no full name and
// reaches the "Macro" prefix.
juce::String triggerWatchSection (const juce::String& name)
{
    // The empty result equals no entry of watchSections. That keeps these signals out of the combo
    // while they still hold their place in triggerSourceNames, so the ids of the signals after
    // them do not shift.
    if (name.startsWith ("Time/Pitch"))
        return {};
    for (const auto& exact : exactSections)
        if (name == exact.name)
            return exact.section;
    for (const auto& prefix : prefixSections)
        if (name.startsWith (prefix.prefix))
            return prefix.section;
    return "Other";
}

// Goes through all the names once per heading, which groups the items by section and keeps the
// list order inside each section.
void fillTriggerWatchCombo (juce::ComboBox& box)
{
    for (const auto* section : watchSections)
    {
        // The heading waits for the section's first signal, so a section that matches nothing
        // leaves no bare heading in the menu.
        auto headingAdded = false;
        for (int i = 0; i < triggerSourceNames.size(); ++i)
        {
            if (triggerWatchSection (triggerSourceNames[i]) != section)
                continue;
            if (! headingAdded)
            {
                box.addSectionHeading (section);
                headingAdded = true;
            }
            // The id comes from the position in triggerSourceNames, not in the menu, so id - 1
            // finds the name however the items are grouped. It starts at 1 because a ComboBox uses
            // 0 for no selection.
            box.addItem (triggerSourceNames[i], i + 1);
        }
    }
}
} // namespace tavo::ui

namespace
{
using kelo::ui::ParameterSyncScope;

// The panel's widgets by role, as the dock holds them.
enum TriggerBox { watchBox = 0, whenBox, outputBox };
// These values index dock.triggerSliders, and triggerSliderRows is applied to the same array by
// position, so the two orders have to change together.
enum TriggerSlider { thresholdSlider = 0, rangeEndSlider, stabilitySlider, holdSlider, attackSlider, releaseSlider };

constexpr juce::uint32 headerColour = 0xffc6e6f7, captionColour = 0xffe8eef2;
constexpr float headerHeight = 10.6f, captionHeight = 10.2f;
constexpr juce::uint32 messageMs = 4200;
// Item ids, one above the list index: the panel starts on the first signal, the third rule and the
// first output shape.
constexpr int initialWatchId = 1, initialRuleId = 3, initialOutputId = 1;

// The panel's labels in the dock's order: the two headers, then the captions.
constexpr const char* labelTexts[] { "Trigger Source", "Timing & Output Shape", "Watch",     "When",   "Output", "Threshold",
                                     "Range End",      "Stability",             "Hold",      "Attack", "Release" };
// The first this many entries of labelTexts get the header style and the rest the caption style,
// so a new header has to go in front of the captions and raise this count.
constexpr int numHeaders = 2;

// What sets one slider apart from the others. The maximum and interval go to styleTriggerSlider;
// the focus label and parameter stem go to triggerSliderChanged, which adds the trigger's number,
// so "modTriggerHoldMs" with edited trigger index 2 names "modTriggerHoldMs3".
struct TriggerSliderRow
{
    double maximum, interval;
    const char* focusLabel;
    const char* parameterStem;
    const char* tooltip;
};

// In the order of the dock's sliders.
constexpr TriggerSliderRow triggerSliderRows[] {
    { 1.0, 0.0001, "Trigger Range Start", "modTriggerThreshold",
      "Range Start is the main trigger point. For Above/Below it is the threshold; for Crosses it is the crossing point; for range "
      "modes it is the lower edge." },
    { 1.0, 0.0001, "Trigger Range End", "modTriggerThresholdB",
      "Range End is the second edge for Inside Range and Outside Range. Use it to define the high side of the active or excluded "
      "zone." },
    { 0.25, 0.0001, "Trigger Stability", "modTriggerHysteresis",
      "Stability adds tolerance around trigger points so small fluctuations do not chatter. Raise it for noisy audio followers, "
      "stereo meters, or fast LFO edges." },
    { 2000.0, 0.1, "Trigger Hold", "modTriggerHoldMs",
      "Hold sets pulse length and minimum event time. Use short values for clicks/stabs and longer values for rhythm gates or "
      "sustained modulation hits." },
    { 1000.0, 0.1, "Trigger Attack", "modTriggerAttackMs",
      "Attack shapes Envelope output rise time after the trigger opens. Use 0 ms for hard hits or slower values for swells." },
    { 5000.0, 0.1, "Trigger Release", "modTriggerReleaseMs",
      "Release shapes Envelope output fall time after the trigger closes. Longer release makes trigger movement glide back instead "
      "of snapping off." },
};

constexpr const char* watchTooltip =
    "Watch chooses the signal this trigger listens to: filter controls, morph axes, LFO/ENV levels, sidechain bands, stereo field, "
    "input level, MIDI, macros, or morph timing/intensity.";
constexpr const char* whenTooltip =
    "When chooses the trigger rule. Above/Below hold a gate, Crosses Up/Down fire edge events, Inside Range opens inside the "
    "selected band, and Outside Range opens outside it.";
constexpr const char* outputTooltip =
    "Output chooses the shape sent to the matrix: Gate holds, Pulse fires a timed hit, Envelope smooths the event, Toggle "
    "alternates state, and Sample & Hold captures a value.";
constexpr const char* invertTooltip =
    "Flip the trigger output so active becomes inactive and inactive becomes active. Use this for ducking, inverse gates, or when "
    "a route should move only while the watched condition is false.";

// 0.05 to either side of 0.5, the middle of the threshold sliders' 0 to 1 range.
constexpr double stereoRangeStart = 0.45, stereoRangeEnd = 0.55;

// Turns a combo's selected id into an index into the names it was filled from. The result is used
// without a further check, also on the plain array triggerOutputHelpTexts, so it has to lie inside
// the list.
int listIndex (const juce::ComboBox& box, const juce::StringArray& names)
{
    return tavo::ui::triggerListIndex (box.getSelectedId(), names.size());
}
} // namespace

// Adds the widgets with addChildComponent, which leaves them hidden, so showing them is a separate
// step. No callbacks are attached here; installDockTriggerPanelCallbacks does that.
void TAVOAudioProcessorEditor::buildDockTriggerPanel()
{
    auto& d = dock;
    auto& content = d.triggerContent;

    content.addChildComponent (d.triggerRangeDisplay);
    // Labels are matched to their texts by position, so dock.triggerLabels needs an entry for each
    // of the eleven texts.
    for (size_t i = 0; i < std::size (labelTexts); ++i)
    {
        const auto header = i < (size_t) numHeaders;
        auto& label = d.triggerLabels[i];
        content.addChildComponent (label);
        tavo::ui::styleDockLabel (label, labelTexts[i], header, juce::Justification::centredLeft,
                                  juce::Colour (header ? headerColour : captionColour), header ? headerHeight : captionHeight);
    }

    auto& watch = d.triggerBoxes[watchBox];
    tavo::ui::fillTriggerWatchCombo (watch);
    // Set silently, as for the two combos below: this is a starting display, and a notification
    // could pass for a user's choice and run the change handlers.
    watch.setSelectedId (initialWatchId, juce::dontSendNotification);
    watch.setTooltip (watchTooltip);
    auto& when = d.triggerBoxes[whenBox];
    // Ids count from 1 here too, so condition i has the id i + 1 and listIndex works alike on all
    // three combos.
    when.addItemList (tavo::ui::triggerConditionNames, 1);
    when.setSelectedId (initialRuleId, juce::dontSendNotification);
    when.setTooltip (whenTooltip);
    auto& output = d.triggerBoxes[outputBox];
    output.addItemList (tavo::ui::triggerModeNames, 1);
    output.setSelectedId (initialOutputId, juce::dontSendNotification);
    output.setTooltip (outputTooltip);
    for (auto& box : d.triggerBoxes)
        content.addChildComponent (box);

    for (size_t i = 0; i < std::size (triggerSliderRows); ++i)
    {
        auto& slider = d.triggerSliders[i];
        content.addChildComponent (slider);
        tavo::ui::styleTriggerSlider (slider, triggerSliderRows[i].maximum, triggerSliderRows[i].interval);
        slider.setTooltip (triggerSliderRows[i].tooltip);
    }

    // Until a trigger is bound the thresholds read in the Watch combo's signal.
    installTriggerValueTexts();

    content.addChildComponent (d.triggerInvertToggle);
    d.triggerInvertToggle.setButtonText ("Invert");
    d.triggerInvertToggle.setTooltip (invertTooltip);
}

// Gives each slider the function that words its value. The functions for the two thresholds ask
// the Watch combo for its signal on every call instead of capturing it, so one pair of functions
// serves whatever signal is chosen later.
void TAVOAudioProcessorEditor::installTriggerValueTexts()
{
    auto& sliders = dock.triggerSliders;
    // Takes the combo's item id, which is one above the signal's index in triggerSourceNames.
    const auto thresholdText = [this] (double value)
    { return tavo::ui::triggerThresholdText (parameterState, dock.triggerBoxes[watchBox].getSelectedId(), value); };
    sliders[thresholdSlider].textFromValueFunction = thresholdText;
    sliders[rangeEndSlider].textFromValueFunction = thresholdText;
    sliders[stabilitySlider].textFromValueFunction = [] (double value) { return tavo::ui::triggerStabilityText (value); };
    for (auto slider : { holdSlider, attackSlider, releaseSlider })
        sliders[slider].textFromValueFunction = [] (double value) { return tavo::ui::triggerTimeText (value); };
    // Assigning textFromValueFunction does not redraw the text box, so each slider is asked once
    // to write its current value anew.
    for (auto& slider : sliders)
        slider.updateText();
}

// Connects the widgets to their handlers. The three combos have a handler each; the six sliders
// and Invert share triggerSliderChanged.
void TAVOAudioProcessorEditor::installDockTriggerPanelCallbacks()
{
    auto& d = dock;

    // The display's drags move the sliders as a user would, so their bindings write.
    d.triggerRangeDisplay.onStartChanged = [this] (float value)
    { dock.triggerSliders[thresholdSlider].setValue (value, juce::sendNotificationSync); };
    d.triggerRangeDisplay.onEndChanged = [this] (float value)
    { dock.triggerSliders[rangeEndSlider].setValue (value, juce::sendNotificationSync); };

    d.triggerBoxes[watchBox].onChange = [this] { triggerWatchChanged(); };
    d.triggerBoxes[whenBox].onChange = [this] { triggerRuleChanged(); };
    d.triggerBoxes[outputBox].onChange = [this] { triggerOutputChanged(); };

    // The label and stem are copied into each callback as strings, so nothing in it refers to the
    // loop's index after the loop ends.
    for (size_t i = 0; i < std::size (triggerSliderRows); ++i)
        d.triggerSliders[i].onValueChange = [this, label = juce::String (triggerSliderRows[i].focusLabel),
                                             stem = juce::String (triggerSliderRows[i].parameterStem)]
        { triggerSliderChanged (label, stem); };

    // onClick also runs when the toggle state is set in code with a notification, so the sync
    // check in triggerSliderChanged matters for Invert as much as for the sliders.
    d.triggerInvertToggle.onClick = [this] { triggerSliderChanged ("Trigger Invert", "modTriggerInvert"); };
}

// Records the new signal and refreshes the texts in every case. A user's choice also lays the
// editor out again and may reset the thresholds; with a trigger bound it then updates the
// Modulators panel's copy, the focus and the readout.
void TAVOAudioProcessorEditor::triggerWatchChanged()
{
    auto& d = dock;
    // Either flag means that code, not the user, is setting the combo.
    const auto userChoice = ! ParameterSyncScope::isActive() && ! routeEditorSyncing;
    const auto w = listIndex (d.triggerBoxes[watchBox], tavo::ui::triggerSourceNames);
    const auto name = tavo::ui::triggerSourceNames[w];

    // The index is stored during a sync as well. Otherwise the next user choice would be compared
    // with an outdated signal, and picking the one already shown could overwrite its thresholds.
    const auto previous = d.editedTriggerWatchIndex;
    d.editedTriggerWatchIndex = w;
    if (userChoice && w != previous && name.startsWith ("Stereo"))
    {
        // A stereo signal sits around the centre: start with a narrow band there.
        d.triggerSliders[thresholdSlider].setValue (stereoRangeStart, juce::sendNotificationSync);
        // Both values are sent synchronously so the bindings write them. A changed slider also
        // runs triggerSliderChanged, which focuses that slider; the focus call at the end of this
        // method comes later, so Watch ends up focused. Moving from one Stereo signal to another
        // resets the band too.
        d.triggerSliders[rangeEndSlider].setValue (stereoRangeEnd, juce::sendNotificationSync);
    }

    refreshTriggerEditorPanel();
    if (userChoice)
        resized();
    // A new signal can change how a threshold reads without changing its value, and a slider
    // rewrites its text by itself only when the value moves.
    d.triggerSliders[thresholdSlider].updateText();
    d.triggerSliders[rangeEndSlider].updateText();

    // A negative index means no trigger is bound, so there is no parameter to focus and no copy to
    // update.
    const auto trigger = d.editedTriggerIndex;
    if (! userChoice || trigger < 0)
        return;

    // Parameter numbers count from 1: trigger index 0 gives "modTriggerSource1".
    const auto id = "modTriggerSource" + juce::String (trigger + 1);
    // The copy is set silently because this panel's binding does the writing; a notification would
    // report the same choice a second time. If the lookup gives null, the step is skipped.
    if (auto* copy = modRack.modulatorsPanel.findComboBox (id))
        copy->setSelectedId (d.triggerBoxes[watchBox].getSelectedId(), juce::dontSendNotification);
    refreshTriggerInfoPreviews();
    setFocusedControl ("Trigger Watch", id);
    showLedMessage ("Trigger Watch", name, tavo::ui::describeTriggerWatchSignal (name).helpText, messageMs);
}

// With no trigger bound, a user's choice is still explained on the readout, unlike in
// triggerWatchChanged; only the copy, the info previews and the focus are left out.
void TAVOAudioProcessorEditor::triggerRuleChanged()
{
    auto& d = dock;
    // Comes before the sync check so the panel's texts also follow automation and presets.
    refreshTriggerEditorPanel();
    if (ParameterSyncScope::isActive() || routeEditorSyncing)
        return;
    // Reached only for a user's change. A sync that sets several of the panel's controls would
    // otherwise lay the whole editor out once for each of them.
    resized();

    const auto trigger = d.editedTriggerIndex;
    if (trigger >= 0)
    {
        if (auto* copy = modRack.modulatorsPanel.findComboBox ("modTriggerCondition" + juce::String (trigger + 1)))
            copy->setSelectedId (d.triggerBoxes[whenBox].getSelectedId(), juce::dontSendNotification);
        refreshTriggerInfoPreviews();
    }
    focusTriggerEditorControl ("Trigger Rule", "modTriggerCondition");

    // The message needs both combos: the watched signal supplies the subject of the sentence and
    // the When combo the rule applied to it.
    const auto w = listIndex (d.triggerBoxes[watchBox], tavo::ui::triggerSourceNames);
    const auto r = listIndex (d.triggerBoxes[whenBox], tavo::ui::triggerConditionNames);
    const auto subject = tavo::ui::describeTriggerWatchSignal (tavo::ui::triggerSourceNames[w]).signalLabel;
    showLedMessage ("Trigger Rule", tavo::ui::triggerConditionNames[r],
                    tavo::ui::describeTriggerRule (subject, r) + " " + tavo::ui::triggerRuleTip (subject, r), messageMs);
}

// Follows the same steps as triggerRuleChanged, including the readout when no trigger is bound,
// but its message depends on the Output combo alone.
void TAVOAudioProcessorEditor::triggerOutputChanged()
{
    auto& d = dock;
    refreshTriggerEditorPanel();
    if (ParameterSyncScope::isActive() || routeEditorSyncing)
        return;
    resized();

    const auto trigger = d.editedTriggerIndex;
    if (trigger >= 0)
    {
        if (auto* copy = modRack.modulatorsPanel.findComboBox ("modTriggerOutput" + juce::String (trigger + 1)))
            copy->setSelectedId (d.triggerBoxes[outputBox].getSelectedId(), juce::dontSendNotification);
        refreshTriggerInfoPreviews();
    }
    focusTriggerEditorControl ("Trigger Output", "modTriggerOutput");

    // One index picks both the mode's name and its help text, which is why those two lists have to
    // share their order.
    const auto o = listIndex (d.triggerBoxes[outputBox], tavo::ui::triggerModeNames);
    showLedMessage ("Trigger Output", tavo::ui::triggerModeNames[o], tavo::ui::triggerOutputHelpTexts[(size_t) o], messageMs);
}

// Handles the sliders and Invert. It shows no message and does no layout, since a drag runs it
// again for each new value.
void TAVOAudioProcessorEditor::triggerSliderChanged (const juce::String& label, const juce::String& baseParameterId)
{
    refreshTriggerEditorPanel();
    if (ParameterSyncScope::isActive() || routeEditorSyncing)
    {
        // Bindings deliver their values one at a time, so a threshold's text may have been worded
        // for the signal watched before. All six are rewritten, including those whose value stayed
        // the same and so would not refresh themselves.
        for (auto& slider : dock.triggerSliders)
            slider.updateText();
        return;
    }
    focusTriggerEditorControl (label, baseParameterId);
}

// Names the parameter of the bound trigger: "modTriggerAttackMs" with index 0 becomes
// "modTriggerAttackMs1". Without a bound trigger the focus stays where it was.
void TAVOAudioProcessorEditor::focusTriggerEditorControl (const juce::String& label, const juce::String& baseParameterId)
{
    if (dock.editedTriggerIndex < 0)
        return;
    setFocusedControl (label, baseParameterId + juce::String (dock.editedTriggerIndex + 1));
}
