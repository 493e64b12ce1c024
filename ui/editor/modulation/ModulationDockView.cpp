// The dock's route editor brought up to date from the dock state and the route parameters: a
// decision picks the view and the route, then the writer fills the widgets under
// routeEditorSyncing, without change messages, so a refresh never writes a parameter back.
#include "ui/editor/modulation/ModulationDockView.h"

#include "core/TAVOAudioProcessor.h"
#include "engine/matrix/ModulationDestinationTable.h"
#include "engine/matrix/ModulationSnapshot.h"
#include "parameters/SyncDivisions.h"
#include "ui/editor/ComponentUpdates.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/layout/ModMapLayout.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/DestinationReadout.h"
#include "ui/editor/modulation/DockState.h"
#include "ui/editor/modulation/LfoReadouts.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteCells.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/kelo/ModulationNameTables.h"

#include <algorithm>

using Layout = tavo::layout::ModMapLayout;

namespace tavo::ui
{
namespace
{

    // Route numbers start at 1, so both 0 and -1 mean that there is no route.
    bool isRoute (int route) noexcept { return route >= 1 && route <= numRoutes; }

    // A missing list is treated like an empty one.
    bool listed (const std::vector<int>* list, int destination)
    {
        return list != nullptr && std::find (list->begin(), list->end(), destination) != list->end();
    }

    // The route the route view edits: the selected one while it still fits the selected
    // destination and the dock's source, else the route that moves the destination.
    int chooseRoute (const RouteCells& cells, int destination, int route, int viewSource)
    {
        if (isRoute (route))
        {
            const auto routeDestination = (int) cells.value (routeDestinationField, route);
            // A route without a destination does not conflict with the selection, so it stays in
            // the editor while its destination is still unset. With destination 12 selected, a
            // route that moves 40 is dropped and one that moves nothing is kept.
            const auto otherDestination = destination >= 1 && routeDestination >= 1 && routeDestination != destination;
            const auto otherSource = viewSource >= 1 && cells.sourceIndex (route, false) != viewSource;
            if (! otherDestination && ! otherSource)
                return route;
        }
        // Without a selected destination there is nothing to search for, and the route view then
        // shows its defaults.
        return destination >= 1 ? findRouteForDestination (cells, destination, viewSource) : -1;
    }
} // namespace

// Works out the view, the destination and the route from the inputs and cells alone, touching no
// widget or editor state. The caller stores the resulting destination and route.
InspectorDecision decideInspectorView (const InspectorInputs& in, const RouteCells& cells)
{
    InspectorDecision out;
    // The source, macro and control info views exist only in the collapsed layout; the expanded
    // one leaves these flags at their defaults.
    if (! in.expandedLayout)
    {
        out.macroView = in.page == macrosPageNumber && isMacroSourceNumber (in.dockSource);
        // The dock's source counts on the modulators page, and on the macros page only if it is a
        // macro. Elsewhere viewSource is -1, which lifts the source restriction in chooseRoute.
        out.sourceView = in.dockSource >= 1 && (out.macroView || in.page == modulatorsPageNumber);
        out.viewSource = out.sourceView ? in.dockSource : -1;
        out.controlInfoView = in.page == modulatorsPageNumber && in.hasControlInfo;
    }

    auto d = in.selectedDestination;
    const auto r = in.selectedRoute;
    auto sourceOverview = false;

    if (d >= 1 && listed (in.destinations, d))
    {
        out.routeMode = true;
    }
    else if (d >= 1)
    {
        // The selected destination is no longer listed, so the first listed one takes its place:
        // 12 with the list {40, 7} becomes 40. With an empty list the route view remains only if a
        // valid route is selected.
        d = (in.destinations == nullptr || in.destinations->empty()) ? -1 : in.destinations->front();
        out.routeMode = d >= 1 || isRoute (r);
    }
    else
    {
        out.routeMode = isRoute (r);
        // The overview needs a source and neither a destination nor a route. A route number above
        // the valid range is not below 1, so it leads to the hidden view instead.
        sourceOverview = ! out.routeMode && out.sourceView && r < 1;
    }
    out.selectedDestination = d;

    // The order is a priority: control info wins even while a destination or route is selected.
    if (out.controlInfoView)
        out.view = InspectorView::controlInfo;
    else if (out.routeMode)
        out.view = InspectorView::route;
    else if (sourceOverview)
        out.view = InspectorView::sourceOverview;
    else
        out.view = InspectorView::hidden;

    // The route is looked up for the route view only, as no other view edits one.
    if (out.view == InspectorView::route)
        out.route = chooseRoute (cells, d, r, out.viewSource);
    return out;
}

// Maps the open tab to the fields to show. The destination tab also takes on amount, slew and
// range once a destination is chosen, so on tab 1 with a chosen LFO rate the rate target group
// appears along with them.
InspectorFields routeViewFields (int tab, int trigger, bool chosen, bool lfoRate, bool directValue) noexcept
{
    InspectorFields f;
    f.source = tab == 0;
    // The via field and the trigger editor exclude each other: on the source tab a trigger index
    // of 0 or more shows the editor, a negative one the via box.
    f.via = tab == 0 && trigger < 0;
    f.destination = f.mode = f.depthMode = tab == 1;
    f.value = tab == 1 && directValue;
    f.destinationInfo = tab == 1 && chosen;
    f.rateTarget = tab == 1 && lfoRate;
    f.curve = f.curveAmount = tab == 2;
    f.amount = f.slew = tab == 2 || (tab == 1 && chosen);
    f.range = tab == 3 || (tab == 1 && chosen);
    f.controlInfo = tab == infoTab;
    f.routeLine = tab != infoTab;
    f.triggerEditor = tab == 0 && trigger >= 0;
    return f;
}

// Differs from the route view on the destination tab, where only the destination, mode and depth
// mode appear: without a chosen destination there is no value, readout or range to show.
InspectorFields sourceOverviewFields (int tab, int trigger) noexcept
{
    InspectorFields f;
    f.source = tab == 0;
    f.via = tab == 0 && trigger < 0;
    f.destination = f.mode = f.depthMode = tab == 1;
    f.curve = f.amount = f.slew = f.curveAmount = tab == 2;
    f.range = tab == 3;
    f.controlInfo = tab == infoTab;
    f.routeLine = tab != infoTab;
    f.triggerEditor = tab == 0 && trigger >= 0;
    return f;
}

// Takes no tab, because the control info view looks the same whichever tab was open.
InspectorFields controlInfoFields() noexcept
{
    InspectorFields f;
    f.controlInfo = true;
    return f;
}
} // namespace tavo::ui

namespace
{
using tavo::ui::InspectorFields;
using tavo::ui::InspectorView;
using tavo::ui::RouteFieldValues;

constexpr juce::uint32 selectedRowButton = 0xFF234569, selectedRowText = 0xFFE6F7FF;
constexpr juce::uint32 rowButton = 0xFF1A2434, rowText = 0xFFE8EEF2;
constexpr const char* routeTip = "Tip: source is the modulator, destination is the target knob. Example: LFO1 -> Morph X +25%.";
constexpr const char* noSelectionInfo =
    "\n\nINFO\nSelect a source or destination to see parameter roles, practical use cases, and current matrix routing.";

juce::String dockSourceName (int source)
{
    const auto& names = kelo::ui::modulationSourceNames;
    return kelo::ui::nameAt (names, std::min (source, names.size() - 1));
}

juce::String dockDestinationName (int destination)
{
    const auto& names = kelo::ui::modulationDestinationNames;
    return kelo::ui::nameAt (names, std::min (destination, names.size() - 1));
}

// Turns a box's selection back into an index: id 13 gives 12. An empty selection, which JUCE
// reports as id 0, reads as index 0, the same as the first item.
int indexOfBox (const juce::ComboBox& box) noexcept
{
    const auto id = box.getSelectedId();
    return id <= 1 ? 0 : id - 1;
}

using tavo::ui::setColourIfChanged;

// Only ever raises the flag, so one variable can gather the result of many calls and tell whether
// a new layout is due.
void setVisibleIfChanged (juce::Component& c, bool visible, bool& changed)
{
    if (c.isVisible() == visible)
        return;
    c.setVisible (visible);
    changed = true;
}

using tavo::ui::setEnabledIfChanged;

using tavo::ui::setTooltipIfChanged;

// The route editor's fields at the values a destination without a route shows.
void selectDefaults (tavo::ui::RouteEditorDock& d, int sourceId, int destinationId)
{
    const auto quiet = juce::dontSendNotification;
    const std::pair<Layout::FieldBox, int> ids[] { { Layout::sourceBox, sourceId }, { Layout::viaBox, 1 },
                                                   { Layout::destinationBox, destinationId }, { Layout::modeBox, 3 },
                                                   { Layout::curveBox, 1 }, { Layout::depthModeBox, 1 } };
    // Box ids are one above the index they stand for, so id 1 in the via box selects its index 0.
    for (const auto& [box, id] : ids)
        d.fieldBoxes[box].setSelectedId (id, quiet);
    // A neutral start: no amount, no slew, the curve amount in the middle and the full range from
    // 0 to 1. The callers raise routeEditorSyncing around this.
    const std::pair<Layout::Knob, double> values[] { { Layout::amountKnob, 0.0 }, { Layout::slewKnob, 0.0 },
                                                     { Layout::curveAmountKnob, 0.5 }, { Layout::minKnob, 0.0 },
                                                     { Layout::maxKnob, 1.0 } };
    for (const auto& [knob, value] : values)
        d.fieldSliders[knob].setValue (value, quiet);
}
} // namespace

// Passing -1 shows every row as unselected, which the views without a destination use. Colours are
// written only where they differ.
void TAVOAudioProcessorEditor::colourDockRows (int selectedDestination)
{
    for (auto& row : dock.destinationRows)
    {
        const auto selected = selectedDestination >= 1 && row->destinationIndex == selectedDestination;
        auto& b = row->nameButton;
        setColourIfChanged (b, juce::TextButton::buttonColourId, juce::Colour (selected ? selectedRowButton : rowButton));
        setColourIfChanged (b, juce::TextButton::textColourOffId, juce::Colour (selected ? selectedRowText : rowText));
        setColourIfChanged (b, juce::TextButton::buttonOnColourId, juce::Colour (selectedRowButton));
    }
}

// Applies the whole set of flags, so a field shown by the previous view cannot linger. The result
// is true if at least one component was shown or hidden, which tells the caller that the workspace
// needs a new layout.
bool TAVOAudioProcessorEditor::showInspectorFields (const InspectorFields& f)
{
    auto& d = dock;
    auto changed = false;
    const auto show = [&changed] (juce::Component& c, bool visible) { setVisibleIfChanged (c, visible, changed); };

    show (d.fieldLabels[Layout::sourceLabel], f.source);
    show (d.fieldBoxes[Layout::sourceBox], f.source);
    show (d.fieldLabels[Layout::viaLabel], f.via);
    show (d.fieldBoxes[Layout::viaBox], f.via);
    show (d.fieldLabels[Layout::destinationLabel], f.destination);
    show (d.fieldBoxes[Layout::destinationBox], f.destination);
    show (d.fieldLabels[Layout::valueLabel], f.value);
    show (d.fieldSliders[Layout::valueKnob], f.value);
    show (d.destinationInfoBox, f.destinationInfo);
    show (d.fieldLabels[Layout::modeLabel], f.mode);
    show (d.fieldBoxes[Layout::modeBox], f.mode);
    show (d.fieldLabels[Layout::depthModeLabel], f.depthMode);
    show (d.fieldBoxes[Layout::depthModeBox], f.depthMode);
    // The rate target group: its captions, toggle, knob and information line; its division box
    // only mirrors the knob and stays hidden.
    for (juce::Component* c : { (juce::Component*) &d.rateTargetLabel, (juce::Component*) &d.targetSyncToggle,
                                (juce::Component*) &d.targetDivisionLabel, (juce::Component*) &d.targetDivisionSlider,
                                (juce::Component*) &d.destinationValueLabel })
        show (*c, f.rateTarget);
    show (d.targetDivisionBox, false);
    show (d.fieldLabels[Layout::curveLabel], f.curve);
    show (d.fieldBoxes[Layout::curveBox], f.curve);
    show (d.fieldLabels[Layout::curveAmountLabel], f.curveAmount);
    show (d.fieldSliders[Layout::curveAmountKnob], f.curveAmount);
    show (d.fieldLabels[Layout::amountLabel], f.amount);
    show (d.fieldSliders[Layout::amountKnob], f.amount);
    show (d.fieldLabels[Layout::slewLabel], f.slew);
    show (d.fieldSliders[Layout::slewKnob], f.slew);
    for (auto i : { Layout::minLabel, Layout::maxLabel })
        show (d.fieldLabels[i], f.range);
    for (auto k : { Layout::minKnob, Layout::maxKnob })
        show (d.fieldSliders[k], f.range);
    show (d.controlInfoBox, f.controlInfo);
    // The label one past the field labels is the route line, which appears and disappears with the
    // clear button.
    show (d.fieldLabels[Layout::numFieldLabels], f.routeLine);
    show (d.clearRouteButton, f.routeLine);
    return changed;
}

void TAVOAudioProcessorEditor::refreshModulationInspector()
{
    // Inside the layout pass the workspace's own placement follows the inspector; anywhere else a
    // change of the shown fields lays out the workspace alone, never the whole editor.
    if (modMapLayoutRunning)
    {
        writeModulationInspector();
        return;
    }
    // The write stands first in the condition so that it happens even while the workspace is
    // hidden; only the layout depends on visibility.
    if (writeModulationInspector() && modMapWorkspace.isVisible())
        layoutModMapWorkspace (modMapWorkspace.getBounds());
}

// Fills the editor for the decided view and returns whether the layout must follow. Each case that
// returns early has to do its own share of the common work: row colours, the trigger editor's
// attachments and the visible controls.
bool TAVOAudioProcessorEditor::writeModulationInspector()
{
    auto& d = dock;
    tavo::ui::InspectorInputs in;
    in.expandedLayout = rackExpanded;
    in.page = getCurrentPage();
    in.dockSource = dockSourceIndex;
    in.hasControlInfo = dockInfoText.isNotEmpty();
    in.destinations = &dockDestinations;
    in.selectedDestination = dockSelectedDestination;
    in.selectedRoute = dockSelectedRoute;
    // The cells are read once here and serve both the decision and the route's values below.
    const tavo::ui::RouteCells cells { processorRef.getParameterPointerTables() };
    const auto decision = tavo::ui::decideInspectorView (in, cells);
    // Stored back, so that a fallback to another listed destination becomes the actual selection.
    dockSelectedDestination = decision.selectedDestination;

    auto& title = d.tabLabels[0];
    auto& subtitle = d.tabLabels[1];
    auto& routeLine = d.fieldLabels[Layout::numFieldLabels];
    const auto quiet = juce::dontSendNotification;
    auto changed = false;
    refreshDockTabButtons();

    switch (decision.view)
    {
        case InspectorView::hidden:
        {
            colourDockRows (-1);
            // Forgetting the route keeps a stale number from pulling the editor back into the
            // route view on the next refresh.
            dockSelectedRoute = -1;
            for (auto* box : { &d.destinationInfoBox, &d.controlInfoBox })
            {
                setVisibleIfChanged (*box, false, changed);
                box->setBounds ({});
            }
            // The call comes before the || so that it runs even when changed is already true; the
            // other way round it would be skipped.
            changed = refreshModTriggerEditorAttachments (-1) || changed;
            showTriggerEditorControls (false);
            return changed;
        }

        case InspectorView::controlInfo:
        {
            colourDockRows (-1);
            // The tab buttons were refreshed before the switch, so after forcing the tab they must
            // be refreshed again.
            if (dockTab != 4)
            {
                dockTab = 4;
                refreshDockTabButtons();
            }
            title.setText (dockInfoTitle.isNotEmpty() ? dockInfoTitle : juce::String ("Modulator Info"), quiet);
            subtitle.setText ("Control Info | Parameters, ranges, and use cases", quiet);
            d.controlInfoBox.setText (dockInfoText, quiet);
            routeLine.setText ({}, quiet);
            setEnabledIfChanged (d.clearRouteButton, false);
            changed = showInspectorFields (tavo::ui::controlInfoFields());
            changed = refreshModTriggerEditorAttachments (-1) || changed;
            showTriggerEditorControls (false);
            return changed;
        }

        case InspectorView::sourceOverview:
        {
            colourDockRows (-1);
            // Keeps the source within the range the dock knows before it is used for the name and
            // the box id.
            const auto source = juce::jlimit (1, tavo::ui::lastDockSource, decision.viewSource);
            const auto name = dockSourceName (source);
            title.setText (name, quiet);
            subtitle.setText (decision.macroView ? "Macro " + juce::String (lastMacroIndex + 1) + " Target "
                                                       + juce::String (lastMacroTargetSlot + 1) + " | Choose a destination or drag to route"
                                                 : juce::String ("Source Overview | Drag to destination or matrix to route"),
                              quiet);
            d.controlInfoBox.setText (buildSourceInfoText (source, name), quiet);
            routeLine.setText ({}, quiet);
            setEnabledIfChanged (d.clearRouteButton, false);

            // Marks the following writes as the editor's own. The defaults belong to no route, so
            // they must not be taken for edits.
            routeEditorSyncing = true;
            // The dock has already fixed the source, so here only the destination is left to
            // choose.
            setEnabledIfChanged (d.fieldBoxes[Layout::sourceBox], false);
            setEnabledIfChanged (d.fieldBoxes[Layout::destinationBox], true);
            selectDefaults (d, source + 1, 1);
            routeEditorSyncing = false;

            const auto trigger = tavo::ui::triggerIndexOfSource (source);
            // Held in its own variable because the next line assigns changed afresh; both are
            // joined in the return.
            const auto bindingChanged = refreshModTriggerEditorAttachments (trigger);
            changed = showInspectorFields (tavo::ui::sourceOverviewFields (dockTab, trigger));
            showTriggerEditorControls (dockTab == 0 && trigger >= 0);
            return changed || bindingChanged;
        }

        case InspectorView::route:
            break;
    }

    // The route view.
    const auto D = decision.selectedDestination;
    const auto V = decision.viewSource;
    // Has to be taken before dockSelectedRoute is overwritten below. The info text uses it to tell
    // a route that was already open from one found during this refresh.
    const auto refreshBeganWithRoute = dockSelectedRoute >= 1 && dockSelectedRoute <= 48;
    colourDockRows (D);
    const auto E = decision.route;
    dockSelectedRoute = E;

    juce::String line = routeTip;
    // Stays raised until the boxes, knobs, readouts and slider texts are all written, since each
    // of these steps touches the route editor's widgets.
    routeEditorSyncing = true;
    // Free to change only when the dock does not dictate the source.
    setEnabledIfChanged (d.fieldBoxes[Layout::sourceBox], ! decision.sourceView);
    setEnabledIfChanged (d.fieldBoxes[Layout::destinationBox], true);

    RouteFieldValues values;
    // No route moves this destination yet: the fields show defaults, with the dock's source and
    // the selected destination already filled in. Source 12 selects id 13, and no source selects
    // id 1.
    if (E < 1)
    {
        title.setText (D < 1 ? juce::String ("Destination Editor") : dockDestinationName (D), quiet);
        subtitle.setText (decision.macroView ? "Macro " + juce::String (lastMacroIndex + 1) + " Target "
                                                   + juce::String (lastMacroTargetSlot + 1) + " | No route mapped yet"
                                             : juce::String ("No route mapped yet"),
                          quiet);
        selectDefaults (d, V < 1 ? 1 : V + 1, D < 0 ? 1 : D + 1);
        setEnabledIfChanged (d.clearRouteButton, false);
    }
    else
    {
        // All of the route's fields come from one read, so the title, boxes, knobs and summary
        // agree with each other.
        values = tavo::ui::readRouteFieldValues (cells, E);
        title.setText (values.destination < 1 ? juce::String ("Unassigned Route") : dockDestinationName (values.destination), quiet);
        auto sub = "Route #" + juce::String (E);
        if (decision.macroView)
            sub << "  |  Target " << (lastMacroTargetSlot + 1);
        sub << "  |  SRC " << dockSourceName (values.source);
        subtitle.setText (sub, quiet);

        const std::pair<Layout::FieldBox, int> ids[] { { Layout::sourceBox, values.source + 1 }, { Layout::viaBox, values.via + 1 },
                                                       { Layout::destinationBox, values.destination + 1 },
                                                       { Layout::modeBox, values.mode + 1 }, { Layout::curveBox, values.curve + 1 },
                                                       { Layout::depthModeBox, values.depthMode + 1 } };
        for (const auto& [box, id] : ids)
            d.fieldBoxes[box].setSelectedId (id, quiet);
        // The amount knob takes the signed amount, so a route that lowers its destination shows a
        // negative value.
        const std::pair<Layout::Knob, float> knobs[] { { Layout::amountKnob, values.signedAmount() }, { Layout::slewKnob, values.slew },
                                                       { Layout::curveAmountKnob, values.curveAmount },
                                                       { Layout::minKnob, values.minimum }, { Layout::maxKnob, values.maximum } };
        for (const auto& [knob, value] : knobs)
            d.fieldSliders[knob].setValue (value, quiet);
        setEnabledIfChanged (d.clearRouteButton, true);

        juce::String curveText, depthText;
        // The curve and depth names are taken from the matrix row's own boxes, with route 1 at
        // index 0. If the row does not exist, both names stay empty.
        if (auto* row = matrixPage.matrixPanel.rows[E - 1])
        {
            curveText = row->curveSelector.getText();
            depthText = row->depthModeSelector.getText();
        }
        line = "R" + juce::String (E) + "  SRC " + dockSourceName (values.source) + "  VIA "
               + (values.via == 0 ? juce::String ("None") : dockSourceName (values.via)) + "  CURVE " + curveText + "  DEPTH " + depthText
               + "  SLEW " + juce::String (values.slew, 1) + "ms" + "  MIN " + formatDestinationValue (values.destination, values.minimum)
               + "  MAX " + formatDestinationValue (values.destination, values.maximum);
    }

    // The chosen destination's readouts.
    const auto K = indexOfBox (d.fieldBoxes[Layout::destinationBox]);
    // Without a route, values holds only its defaults, so the source has to come from the box.
    const auto readoutSource = E >= 1 ? values.source : indexOfBox (d.fieldBoxes[Layout::sourceBox]);
    const auto readouts = writeDestinationReadouts (K, E, values, readoutSource);

    // The texts of these knobs depend on the chosen destination, and setting an unchanged value
    // does not rewrite them. Hence the update after the destination is in place.
    for (auto k : { Layout::amountKnob, Layout::minKnob, Layout::maxKnob })
        d.fieldSliders[k].updateText();
    routeEditorSyncing = false;

    const auto trigger = [this, &d]
    {
        // The source decides first; the via box is consulted only when the source is no trigger. A
        // negative result means that neither is one.
        const auto t = tavo::ui::triggerIndexOfSource (indexOfBox (d.fieldBoxes[Layout::sourceBox]));
        return t >= 0 ? t : tavo::ui::triggerIndexOfSource (indexOfBox (d.fieldBoxes[Layout::viaBox]));
    }();
    const auto bindingChanged = refreshModTriggerEditorAttachments (trigger);

    // Kept before the line gets a prefix or is replaced by help, because the info text quotes the
    // plain route summary.
    const auto summary = line;
    if (E >= 1 && readouts.positionText.isNotEmpty())
        line = "Current " + dockDestinationName (K) + ": " + readouts.positionText + ". Amount sets how far this route moves it. " + line;

    const auto help = tavo::ui::routeEditorHelpText (focusedRouteFieldKey);
    // Help for the focused field replaces the whole line, including the position text added just
    // above.
    if (help.isNotEmpty())
        line = help;

    // Only the open info tab needs this text. The cases run from the most specific to the most
    // general: field help with a route, the destination, the hint for no selection, then the
    // source.
    if (dockTab == 4)
    {
        const auto infoSource = V < 1 ? indexOfBox (d.fieldBoxes[Layout::sourceBox]) : V;
        juce::String info;
        if (help.isNotEmpty() && refreshBeganWithRoute)
        {
            info = help + "\n\nCurrent route:\n" + summary;
        }
        else if (K >= 1 || D >= 1)
        {
            // K is 0 when the box could not show the destination, and the selected one is then
            // described instead.
            const auto destination = K >= 1 ? K : D;
            info = readouts.text + "\n\n"
                   + buildControlInfoText (dockDestinationName (destination), tavo::ui::destinationParameterId (destination));
            if (E >= 1)
                info << "\n\nCurrent route:\n" << summary;
        }
        else if (infoSource == 0)
        {
            info = line + noSelectionInfo;
        }
        else
        {
            info = buildSourceInfoText (infoSource, dockSourceName (infoSource));
        }
        d.controlInfoBox.setText (info, quiet);
    }

    const auto chosen = K >= 1;
    // Visibility comes last, as it depends on the trigger and on what the readouts found out about
    // the destination.
    changed = showInspectorFields (tavo::ui::routeViewFields (dockTab, trigger, chosen, readouts.lfoRate, readouts.directValue));
    showTriggerEditorControls (dockTab == 0 && trigger >= 0);
    routeLine.setText (line, quiet);
    return changed || bindingChanged;
}

// Writes all that depends on the chosen destination and hands back what the caller needs for
// visibility and the route line. It expects routeEditorSyncing to be raised, because it moves the
// value knob.
TAVOAudioProcessorEditor::DestinationReadouts TAVOAudioProcessorEditor::writeDestinationReadouts (int K, int E,
                                                                                                   const RouteFieldValues& values,
                                                                                                   int source)
{
    auto& d = dock;
    const auto quiet = juce::dontSendNotification;
    DestinationReadouts out;
    const auto name = dockDestinationName (K);
    const auto valueText = [this, K] (float x) { return formatDestinationValue (K, x); };

    // The destination's base value and its live value.
    const auto id = tavo::ui::destinationParameterId (K);
    auto* parameter = parameterState.getParameter (id);
    // A destination has a direct value if its id names an existing parameter that is not one of
    // the choice destinations. Otherwise the knob keeps its old position and its tooltip explains
    // why.
    out.directValue = parameter != nullptr && ! id.startsWith (tavo::ui::destinationChoicePrefix);

    d.fieldLabels[Layout::valueLabel].setText (name.isNotEmpty() ? name : juce::String ("Value"), quiet);
    auto& valueKnob = d.fieldSliders[Layout::valueKnob];
    if (valueKnob.getName() != name)
        valueKnob.setName (name);
    setTooltipIfChanged (valueKnob, out.directValue ? "Current " + name + " value."
                                                    : juce::String ("This destination does not expose a direct value control."));

    tavo::ui::DestinationReadoutInputs in;
    in.destination = K;
    in.hasDirectValue = out.directValue;
    if (out.directValue)
    {
        valueKnob.setValue (juce::jlimit (0.0f, 1.0f, parameter->getValue()), quiet);
        valueKnob.updateText();
        // Read back from the knob, so the readout uses the value after the slider has applied its
        // own range and step.
        in.baseValue = (float) valueKnob.getValue();
    }
    // Must follow the base value, which it copies into the live fields as their starting point.
    readLiveEntry (K, in);
    in.route = E;
    in.values = values;
    in.valueText = valueText;
    out.text = tavo::ui::buildDestinationReadoutText (in);
    d.destinationInfoBox.setText (out.text, quiet);

    // The amount's caption.
    d.fieldLabels[Layout::amountLabel].setText (tavo::ui::routeAmountCaption (name, source), quiet);

    // The tempo-division target of an LFO rate.
    const auto lfo = tavo::ui::lfoOfRateDestination (name);
    out.lfoRate = lfo != 0;
    d.fieldLabels[Layout::minLabel].setText (out.lfoRate ? "Min Rate" : "Min", quiet);
    d.fieldLabels[Layout::maxLabel].setText (out.lfoRate ? "Max Rate" : "Max", quiet);
    auto& rateInfo = d.destinationValueLabel;   // the target group's information line
    if (! out.lfoRate)
    {
        rateInfo.setText ({}, quiet);
        setEnabledIfChanged (d.targetDivisionSlider, false);
    }
    else
    {
        writeLfoRateTarget (lfo, E, values, valueText);
    }

    // The morph position.
    const auto axis = name == "Morph X" ? "morph" : (name == "Morph Y" ? "morphY" : "morphZ");
    const auto axisValue = tavo::ui::readPlainValue (parameterState, axis, name == "Morph X" ? 0.0f : 0.5f);
    const auto morphCount = tavo::ui::readPlainValue (parameterState, "morphCount", 0.0f);
    out.positionText = tavo::ui::morphPositionText (name, axisValue, morphCount);
    return out;
}

// Fills in the destination's live value and its low and high from the engine's snapshot. Without
// an entry or a consistent block, all three stay at the base value and snapshotValid is not set.
void TAVOAudioProcessorEditor::readLiveEntry (int destination, tavo::ui::DestinationReadoutInputs& in) const
{
    const auto slot = modulationSlotOfDestination (destination);
    // The four macro destinations have arrays of their own in the snapshot: 38 maps to index 0 and
    // 41 to index 3.
    const auto macro = destination >= 38 && destination <= 41 ? destination - 38 : -1;
    in.hasSnapshotEntry = slot >= 0 || macro >= 0;
    in.nowMs = juce::Time::getMillisecondCounterHiRes();
    in.snapshotTimeMs = processorRef.getEngineMeters().lastRenderTimeMs;
    in.final = in.low = in.high = in.baseValue;
    if (! in.hasSnapshotEntry)
        return;

    // One consistent block; a block being written right now is tried again, then given up.
    ModulationSnapshot::Values published;
    const auto& snapshot = processorRef.getModulationSnapshot();
    // Stops at the first successful read, and after three failures at the latest, so the message
    // thread never waits for the audio side.
    for (int attempt = 0; attempt < 3 && ! in.snapshotValid; ++attempt)
        in.snapshotValid = snapshot.read (published);
    if (! in.snapshotValid)
        return;

    // If slot is negative here, macro is valid: hasSnapshotEntry guarantees that at least one of
    // the two is.
    if (slot >= 0)
    {
        in.final = published.current[(size_t) slot];
        in.low = published.publishedLow[(size_t) slot];
        in.high = published.publishedHigh[(size_t) slot];
    }
    else
    {
        in.final = published.macroCurrent[(size_t) macro];
        in.low = published.macroLow[(size_t) macro];
        in.high = published.macroHigh[(size_t) macro];
    }
}

void TAVOAudioProcessorEditor::writeLfoRateTarget (int lfo, int E, const RouteFieldValues& values,
                                                   const std::function<juce::String (float)>& valueText)
{
    auto& d = dock;
    const auto quiet = juce::dontSendNotification;
    auto& knob = d.targetDivisionSlider;
    auto& box = d.targetDivisionBox;

    tavo::ui::LfoRateTargetInputs in;
    const auto cells = lfoRateCells (lfo);
    // The rate parameter may be absent. Then rateExists is not set and the conversion function
    // stays empty, so it must not be called.
    if (const auto* rate = cells.rate)
    {
        in.rateExists = true;
        in.rateHz = tavo::ui::valueOr (cells.rateValue, 1.0f);
        // The same parameter converts in both directions, so target values pass through exactly
        // the range that the parameter itself uses.
        in.rateNormalised = rate->convertTo0to1 (in.rateHz);
        in.rateFromNormalised = [rate] (float x) { return rate->convertFrom0to1 (x); };
    }
    in.synced = tavo::ui::valueOr (cells.sync, 0.0f) > 0.5f;
    // The note is stored as a float, so it is rounded before being limited: 2.6 becomes 3. A
    // missing value counts as 2.
    in.syncNote = juce::jlimit (0, syncDivisionSpecialIndex, tavo::ui::roundHalfAwayFromZero (tavo::ui::valueOr (cells.syncNote, 2.0f)));
    for (int division = 0; division < numSyncDivisions; ++division)
        in.divisionRatesHz[(size_t) division] = syncDivisionRateHz (division);
    in.hasRoute = E >= 1;
    in.values = values;
    in.currentReadout = tavo::ui::formatLfoRateReadout (cells, tavo::ui::LiveProcessorView::of (processorRef, juce::Time::getMillisecondCounterHiRes()), lfo);
    in.minText = valueText (values.minimum);
    in.maxText = valueText (values.maximum);
    // The user's own value stays while the mouse or the keyboard is on the target controls.
    in.userAdjusting = knob.isMouseButtonDown (true) || knob.hasKeyboardFocus (true) || box.hasKeyboardFocus (true);
    in.adjustedValue = knob.getValue();

    const auto target = tavo::ui::computeLfoRateTarget (in);
    // During an adjustment neither the box nor the knob is written, as a timed refresh would pull
    // the knob from under the user's hand. The toggle, the enabled states and the text are still
    // updated.
    if (! in.userAdjusting)
    {
        box.setSelectedId (target.target + 1, quiet);
        // The knob holds the division's index and the box the index plus one, so both always point
        // at the same division.
        knob.setValue (target.target, quiet);
        knob.updateText();
    }
    if (d.targetSyncToggle.getToggleState() != target.moving)
        d.targetSyncToggle.setToggleState (target.moving, quiet);
    // Without a route there is nothing for these controls to change, so they stay visible but
    // disabled.
    for (juce::Component* c : { (juce::Component*) &d.targetSyncToggle, (juce::Component*) &box, (juce::Component*) &knob })
        setEnabledIfChanged (*c, in.hasRoute);
    d.destinationValueLabel.setText (target.text, quiet);
}
