/*
 * Brings a live editor into fixed states of its modulation dock, so that each can be captured and
 * the page reached can be compared with the expected one. Every reach function starts from
 * resetLayoutState, puts the dock's widgets in their containers if that has not happened yet, and
 * clears the dock's selection, because widgets and selection belong to the editor and carry over
 * from one view to the next. It then writes its own source, destination, route or tab, and calls
 * resized once that state is in place. The table at the end pairs these functions with names and
 * pages.
 */
#include "tools/editor-host/ModMapViews.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::tools
{
namespace
{
using Editor = TAVOAudioProcessorEditor;
using I = EditorTestAccess;

// Sets the text without telling the label's listeners, so captions written by the tool are not
// taken for edits.
void caption (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.85f));
}

void knob (juce::Slider& slider)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
}

// Puts every dock widget in its container once, with the captions the builder gives them.
void assemble (Editor& editor)
{
    // Every view calls this on the same editor, so the route card's parent serves as the mark that
    // the work is done. From the second call on nothing is touched, which also means that texts
    // changed later are not put back.
    auto& d = I::dock (editor);
    if (d.routeCard.getParentComponent() != nullptr)
        return;

    auto& workspace = d.modMapWorkspace;
    // addChildComponent leaves each widget's visible flag as it is, and a new component starts
    // hidden. What appears is therefore decided later, by showTab or by the editor's layout.
    for (auto* c : std::initializer_list<juce::Component*> { &d.dockCloseButton, &d.dockHeaderLabels[0], &d.dockHeaderLabels[1],
                                                             &d.destinationGroupBox, &d.addDestinationButton, &d.destinationViewport, &d.routeCard })
        workspace.addChildComponent (*c);
    // The false keeps ownership with the dock: the content component is a member of it, and a
    // viewport that deleted it would destroy it twice. The same holds for the route and trigger
    // viewports below.
    d.destinationViewport.setViewedComponent (&d.destinationContent, false);
    d.destinationGroupBox.addItem ("All mapped", 1);
    d.destinationGroupBox.setSelectedId (1, juce::dontSendNotification);

    caption (d.tabLabels[0], "Destination");
    caption (d.tabLabels[1], "No route mapped");
    d.routeCard.addAndMakeVisible (d.tabLabels[0]);
    d.routeCard.addAndMakeVisible (d.tabLabels[1]);
    for (int i = 0; i < 4; ++i)
    {
        d.macroSlotButtons[i].setButtonText (juce::String (i + 1));
        d.routeCard.addChildComponent (d.macroSlotButtons[i]);
    }
    for (auto* b : { &d.sourceTabButton, &d.destTabButton, &d.curveTabButton, &d.rangeTabButton, &d.infoTabButton })
        d.routeCard.addAndMakeVisible (*b);
    d.routeCard.addChildComponent (d.routeViewport);
    d.routeViewport.setViewedComponent (&d.routeContent, false);

    // The order is a contract with showTab, whose label table uses the same 13 positions: entry 0
    // is "Source", entries 10 and 11 are "Min" and "Max", and entry 12 is the tip. Moving a text
    // here means moving its condition there.
    const char* labels[] { "Source", "Via", "Destination", "Value", "Mode", "Curve", "Depth Mode", "Amount", "Slew", "Curve Amt", "Min", "Max",
                           "Tip: use the tabs for deeper route control. The matrix row stays as the quick overview." };
    for (int i = 0; i < 13; ++i)
    {
        caption (d.fieldLabels[i], labels[i]);
        d.routeContent.addChildComponent (d.fieldLabels[i]);
    }
    for (auto& box : d.fieldBoxes)
        d.routeContent.addChildComponent (box);
    for (auto& slider : d.fieldSliders)
    {
        knob (slider);
        d.routeContent.addChildComponent (slider);
    }
    caption (d.rateTargetLabel, "Target Sync");
    caption (d.targetDivisionLabel, "Target Rate");
    caption (d.destinationValueLabel, "LFO1 rate follows the route.");
    knob (d.targetDivisionSlider);
    d.destinationInfoBox.setText ("Choose a destination to see base value, live modulation, and route effect.");
    d.controlInfoBox.setText ("Select a modulator source to inspect its current setup and routing role.");
    for (auto* c : std::initializer_list<juce::Component*> { &d.rateTargetLabel, &d.targetSyncToggle, &d.targetDivisionLabel, &d.targetDivisionBox,
                                                             &d.targetDivisionSlider, &d.destinationValueLabel, &d.destinationInfoBox,
                                                             &d.controlInfoBox, &d.clearRouteButton, &d.triggerViewport })
        d.routeContent.addChildComponent (*c);

    d.triggerViewport.setViewedComponent (&d.triggerContent, false);
    const char* triggerLabels[] { "Trigger Source", "Timing & Output Shape", "Watch", "When", "Output", "Threshold", "Range End",
                                  "Stability", "Hold", "Attack", "Release" };
    for (int i = 0; i < 11; ++i)
    {
        caption (d.triggerLabels[i], triggerLabels[i]);
        d.triggerContent.addChildComponent (d.triggerLabels[i]);
    }
    d.triggerContent.addChildComponent (d.triggerRangeDisplay);
    for (auto& box : d.triggerBoxes)
        d.triggerContent.addChildComponent (box);
    // Item IDs start at 1 because a combo box uses ID 0 for no selection. ID n is therefore name n
    // - 1 of its list, so ID 3 in the third box is the third mode name.
    d.triggerBoxes[0].addItemList (tavo::ui::triggerSourceNames, 1);
    d.triggerBoxes[1].addItemList (tavo::ui::triggerConditionNames, 1);
    d.triggerBoxes[2].addItemList (tavo::ui::triggerModeNames, 1);
    for (auto& slider : d.triggerSliders)
    {
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        d.triggerContent.addChildComponent (slider);
    }
    d.triggerInvertToggle.setButtonText ("Invert");
    d.triggerContent.addChildComponent (d.triggerInvertToggle);
}

// Which page widgets each tab shows, as the inspector decides once it exists.
void showTab (Editor& editor, int tab, bool trigger)
{
    // Tabs count from 0: source, destination, curve, range, info. Each table has one condition per
    // widget, in the array order set up by assemble. Tab 3, for example, leaves labels 10, 11 and
    // 12 (Min, Max and the tip) and sliders 4 and 5, with no field box; tab 4 hides every field
    // label, box and slider. A trigger matters on tab 0 only, where it removes label 1 and box 1
    // and brings in the trigger viewport.
    auto& d = I::dock (editor);
    const bool labelOn[13] { tab == 0, tab == 0 && ! trigger, tab == 1, tab == 1, tab == 1, tab == 2, tab == 1, tab == 1 || tab == 2,
                             tab == 1 || tab == 2, tab == 2, tab == 1 || tab == 3, tab == 1 || tab == 3, tab != 4 };
    for (int i = 0; i < 13; ++i)
        d.fieldLabels[i].setVisible (labelOn[i]);
    const bool boxOn[6] { tab == 0, tab == 0 && ! trigger, tab == 1, tab == 1, tab == 2, tab == 1 };
    for (int i = 0; i < 6; ++i)
        d.fieldBoxes[i].setVisible (boxOn[i]);
    const bool knobOn[6] { tab == 1, tab == 1 || tab == 2, tab == 1 || tab == 2, tab == 2, tab == 1 || tab == 3, tab == 1 || tab == 3 };
    for (int i = 0; i < 6; ++i)
        d.fieldSliders[i].setVisible (knobOn[i]);
    d.destinationInfoBox.setVisible (tab == 1);
    d.clearRouteButton.setVisible (tab != 4);
    d.triggerViewport.setVisible (tab == 0 && trigger);
    // These can stay visible on every tab, since they sit inside the trigger viewport's content
    // and disappear with that viewport.
    for (auto& label : d.triggerLabels)
        label.setVisible (true);
}

// The dock flag is set after resetLayoutState, which clears it and would otherwise close the dock
// again. No layout runs here after the page is selected: callers still change the dock's state and
// must call resized themselves.
void onModulators (Editor& editor)
{
    resetLayoutState (editor);
    assemble (editor);
    I::destinationDockOpen (editor) = true;
    I::selectPage (editor, Editor::modulatorsPageIndex);
    editor.refreshHeaderButtonColours();
}

// Resets what resetLayoutState does not cover. An index of -1 means nothing is selected, for the
// source, destination, route and edited trigger alike, and the matrix panel's row is deselected
// too. Views must set their own choices after this call, or it wipes them out.
void clearDock (Editor& editor)
{
    I::dockSourceIndex (editor) = -1;
    I::dockDestinations (editor) = { 4, 5, 6, 1, 2, 3 };
    I::dockSelectedDestination (editor) = -1;
    I::dockSelectedRoute (editor) = -1;
    I::dockTab (editor) = 0;
    I::dockInfoText (editor).clear();
    I::dock (editor).editedTriggerIndex = -1;
    I::matrixPage (editor).matrixPanel.selectRoute (-1);
}

// Empties the destination list that clearDock has just filled with six entries, so the order of
// these two steps matters. No tab is chosen through showTab, because no destination or route is
// selected.
void dockList (Editor& editor)
{
    onModulators (editor);
    clearDock (editor);
    I::dockDestinations (editor).clear();
    editor.resized();
}

// Selects destination 4, the first entry of the list clearDock sets, and leaves the route at -1,
// so each tab is laid out for a destination without a selected route.
template <int tab>
void dockTab (Editor& editor)
{
    onModulators (editor);
    clearDock (editor);
    I::dockSelectedDestination (editor) = 4;
    I::dockTab (editor) = tab;
    showTab (editor, tab, false);
    editor.resized();
}

// The two forms differ only in the selected route: none for the compact one, route 3 for the full
// one. The trigger index and the mode box are set directly, without writing a parameter or binding
// the controls to one.
template <bool compact>
void dockTrigger (Editor& editor)
{
    onModulators (editor);
    clearDock (editor);
    I::dockSourceIndex (editor) = 32;
    I::dockSelectedRoute (editor) = compact ? -1 : 3;
    I::dock (editor).editedTriggerIndex = 1;
    I::dock (editor).triggerBoxes[2].setSelectedId (3, juce::dontSendNotification);
    showTab (editor, 0, true);
    editor.resized();
}

// Trigger 2 bound to the editor and explained for its watched signal: Cutoff with the Inside
// Range rule, or ENV2 with its envelope drawn behind the range. The trigger's parameters are
// written as a user would set them.
// The editor's processor's parameters, written as a user would set them.
auto& parametersOf (TAVOAudioProcessorEditor& editor)
{
    // The cast is unchecked and relies on this editor being created by a TAVOAudioProcessor.
    // Returning a reference lets callers work on the processor's own state.
    return static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor()).getParameterState();
}

// Takes the value in the parameter's own units and converts it, since setValueNotifyingHost
// expects 0 to 1. An ID the processor does not know yields null and is skipped silently.
void setTriggerParameter (Editor& editor, const juce::String& id, float plainValue)
{
    if (auto* parameter = parametersOf (editor).getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// Both variants write the same five parameters, so neither depends on which ran before.
// resetLayoutState does not put them back: the processor keeps these trigger settings for the
// views that follow.
template <bool envelope>
void dockTriggerBound (Editor& editor)
{
    onModulators (editor);
    clearDock (editor);
    // Index -1 goes in before the parameters are written and index 1 after, so the controls are
    // bound to values already in place. The index counts from 0 while the parameter names count
    // from 1, which makes index 1 the trigger whose IDs end in 2.
    I::refreshModTriggerEditorAttachments (editor, -1);
    // Looked up by name, so the view keeps watching the same signal if the list is reordered.
    const auto watch = tavo::ui::triggerSourceNames.indexOf (envelope ? "ENV2" : "Cutoff");
    setTriggerParameter (editor, "modTriggerSource2", (float) watch);
    setTriggerParameter (editor, "modTriggerCondition2", envelope ? 2.0f : 4.0f);
    setTriggerParameter (editor, "modTriggerOutput2", envelope ? 2.0f : 0.0f);
    // The two thresholds are the edges of the range: with the Inside Range rule the watched signal
    // counts from 0.35 to 0.7.
    setTriggerParameter (editor, "modTriggerThreshold2", 0.35f);
    setTriggerParameter (editor, "modTriggerThresholdB2", 0.7f);
    I::dockSourceIndex (editor) = 32;
    I::dockSelectedRoute (editor) = 3;
    I::refreshModTriggerEditorAttachments (editor, 1);
    showTab (editor, 0, true);
    I::showTriggerEditorControls (editor, true);
    editor.resized();
    // Runs after resized, so the panel is refreshed with its controls already laid out.
    I::refreshTriggerEditorPanel (editor);
}

// An LFO1 -> Cutoff route on the DEST tab, its fields filled without a change message as the
// inspector fills them; no parameter is written.
void dockLfoRoute (Editor& editor)
{
    onModulators (editor);
    clearDock (editor);
    I::dockSelectedDestination (editor) = 4;
    I::dockSelectedRoute (editor) = 1;
    I::dockTab (editor) = 1;
    auto& d = I::dock (editor);
    // These replace the captions given by assemble, which returns early on later calls and never
    // restores them.
    d.tabLabels[0].setText ("Cutoff", juce::dontSendNotification);
    d.tabLabels[1].setText ("Route 1 | LFO1 -> Cutoff", juce::dontSendNotification);
    d.fieldBoxes[0].setSelectedId (2, juce::dontSendNotification);
    // Cutoff is destination 4 in the dock's state but item 5 in the box, because item IDs are one
    // above the index.
    d.fieldBoxes[2].setSelectedId (5, juce::dontSendNotification);
    d.fieldSliders[1].setValue (0.35, juce::dontSendNotification);
    d.fieldSliders[4].setValue (0.1, juce::dontSendNotification);
    d.fieldSliders[5].setValue (0.9, juce::dontSendNotification);
    showTab (editor, 1, false);
    editor.resized();
}

// The dock flag stays cleared here, unlike in the MODULATORS views. The page is selected directly,
// so the header colours have to be refreshed by hand.
void macrosWorkspace (Editor& editor)
{
    resetLayoutState (editor);
    assemble (editor);
    clearDock (editor);
    I::dockSourceIndex (editor) = 9;
    I::dockTab (editor) = 1;
    showTab (editor, 1, false);
    I::selectPage (editor, Editor::macrosPageIndex);
    editor.refreshHeaderButtonColours();
    editor.resized();
}

// The row is selected after clearDock, which deselects it. The view mode is written explicitly
// because resetLayoutState leaves it alone, and an earlier visit to the signal-flow view would
// otherwise carry over.
void matrixWorkspace (Editor& editor)
{
    resetLayoutState (editor);
    assemble (editor);
    clearDock (editor);
    I::modulationViewModeValue (editor) = 0;
    I::matrixPage (editor).matrixPanel.selectRoute (3);
    I::dockTab (editor) = 2;
    showTab (editor, 2, false);
    I::selectPage (editor, Editor::matrixPageIndex);
    editor.refreshHeaderButtonColours();
    editor.resized();
}

// Differs from the row view in leaving the matrix without a selected route, as clearDock set it,
// and in showing tab 3.
void matrixWorkspaceWithList (Editor& editor)
{
    resetLayoutState (editor);
    assemble (editor);
    clearDock (editor);
    I::modulationViewModeValue (editor) = 0;
    I::dockTab (editor) = 3;
    showTab (editor, 3, false);
    I::selectPage (editor, Editor::matrixPageIndex);
    editor.refreshHeaderButtonColours();
    editor.resized();
}

juce::Component& wholeEditor (Editor& editor) { return editor; }
} // namespace

// Entries share one editor and are written to be visited in this order. The page beside each
// function must match the one that function selects.
const std::array<EditorView, 14> modMapViews { {
    { "modmap-list",          dockList,              wholeEditor, Editor::modulatorsPageIndex },
    { "modmap-source",        dockTab<0>,            wholeEditor, Editor::modulatorsPageIndex },
    { "modmap-dest",          dockTab<1>,            wholeEditor, Editor::modulatorsPageIndex },
    { "modmap-curve",         dockTab<2>,            wholeEditor, Editor::modulatorsPageIndex },
    { "modmap-range",         dockTab<3>,            wholeEditor, Editor::modulatorsPageIndex },
    { "modmap-info",          dockTab<4>,            wholeEditor, Editor::modulatorsPageIndex },
    { "modmap-trigger-compact", dockTrigger<true>,   wholeEditor, Editor::modulatorsPageIndex },
    { "modmap-trigger-full",  dockTrigger<false>,    wholeEditor, Editor::modulatorsPageIndex },
    { "modmap-trigger-cutoff-inside", dockTriggerBound<false>, wholeEditor, Editor::modulatorsPageIndex },
    { "modmap-trigger-env2",  dockTriggerBound<true>, wholeEditor, Editor::modulatorsPageIndex },
    { "modmap-macros",        macrosWorkspace,       wholeEditor, Editor::macrosPageIndex },
    { "modmap-matrix-row",    matrixWorkspace,       wholeEditor, Editor::matrixPageIndex },
    { "modmap-matrix-list",   matrixWorkspaceWithList, wholeEditor, Editor::matrixPageIndex },
    // Last: it leaves route texts in the dock's widgets.
    { "modmap-lfo-route",     dockLfoRoute,          wholeEditor, Editor::modulatorsPageIndex },
} };
} // namespace tavo::tools
