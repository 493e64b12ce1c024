// The Mod Map workspace's contents, wherever the frame puts it: the side column of MACROS and
// MATRIX, or over the rack on MODULATORS while the destination dock is open.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorNameTables.h"
#include "ui/editor/layout/ModMapLayout.h"
#include "ui/editor/modulation/RouteTexts.h"

#include <tuple>

using tavo::layout::cardKnobSize;
using tavo::layout::computeModMapLayout;
using tavo::layout::hide;
using tavo::layout::ModMapInputs;
using tavo::layout::ModMapLayout;
using tavo::layout::namesLfoRate;
using tavo::layout::Placement;
using tavo::layout::show;
using tavo::layout::TriggerEditorLayout;

namespace
{
// Place sets the bounds and leaves visibility as it was, and untouched leaves both, so a widget
// whose visibility is decided elsewhere must not be given show or hide.
void apply (juce::Component& c, const Placement& p)
{
    switch (p.action)
    {
        case Placement::Action::untouched: break;
        case Placement::Action::place:     c.setBounds (p.bounds); break;
        case Placement::Action::show:      show (c, p.bounds); break;
        case Placement::Action::hide:      hide (c); break;
    }
}

// A combo box's selected item id names index id - 1 of its list; ids below 2 name nothing.
int selectedIndex (const juce::ComboBox& box) noexcept
{
    // JUCE gives 0 for a box with no selection, so that and id 1 both come out as index 0; id 5
    // gives index 4.
    const auto id = box.getSelectedId();
    return id < 2 ? 0 : id - 1;
}
} // namespace

// Returns the zero-based matrix row the card follows, or -1 when the rack is expanded, another
// page is up or no row is selected. It is more than a query: on success it overwrites the dock's
// selected route and may change its destination, so it has to run before either is read.
int TAVOAudioProcessorEditor::followSelectedMatrixRow()
{
    const auto row = matrixPage.matrixPanel.getSelectedRoute();
    if (rackExpanded || getCurrentPage() != matrixPageIndex || row < 0)
        return -1;

    // Stored one-based, so that 0 can mean no route: row 2 becomes route 3, whose destination
    // parameter is modDst3.
    dockSelectedRoute = row + 1;
    auto destination = 0;
    if (auto* value = parameterState.getRawParameterValue ("modDst" + juce::String (row + 1)))
        destination = (int) value->load();

    if (destination > 0)
    {
        dockDestinations.assign (1, destination);
        dockSelectedDestination = destination;
    }
    else if (dockSelectedDestination < 1)
    {
        // A row without a destination keeps the one already selected; the fixed value applies only
        // when there is none, so a followed row always ends with a destination selected.
        dockSelectedDestination = 4;
    }
    return row;
}

// Runs one layout pass: place the workspace, rebuild the destination rows, let the inspector write
// its fields, then place again if that changed something the geometry depends on. The repeat is a
// plain condition and not a loop, so an inspector that keeps changing state can't hold the pass
// up.
void TAVOAudioProcessorEditor::layoutModMapWorkspace (juce::Rectangle<int> area)
{
    // Raises the flag for the whole pass and puts its former value back on leaving, so a nested
    // pass would not clear it early.
    const juce::ScopedValueSetter<bool> placing (modMapLayoutRunning, true);
    placeModMapWorkspace (area);
    rebuildModDestinationRows();

    // The inspector decides the card's tab, destination and shown fields, and the card's rows
    // close up around the hidden ones: when it changes what the placement read, the fields are
    // placed again here, inside this pass, and the inspector writes over what the placement
    // touched. The editor is never laid out again from here.
    const auto cardState = [this]
    {
        // The selected destination and route are listed as well because they decide whether the
        // card and the source view are shown. A new input that the inspector can change has to be
        // read in readCardFieldInputs and added here, or the fields would stay where the old value
        // put them.
        ModMapInputs in;
        readCardFieldInputs (in);
        return std::tuple (in.tab, in.hasTrigger, in.triggerOutputMode, in.lfoRateDestination, in.amountVisible, in.slewVisible,
                           in.minVisible, in.maxVisible, in.valueVisible, in.destinationInfoVisible, dockSelectedDestination,
                           dockSelectedRoute);
    };
    // Taken after the first placement, which may itself pick a route or destination, so the
    // comparison sees only what the inspector did.
    const auto placedFor = cardState();
    writeModulationInspector();
    if (cardState() != placedFor)
    {
        placeModMapWorkspace (area);
        writeModulationInspector();
    }

    // The inspector shows every row of the full trigger editor; the placement keeps only the rows
    // of the trigger's output mode, so it has the last word there.
    if (dockTab == 0 && dock.editedTriggerIndex >= 0 && ! dockTriggerCompact && dock.routeCard.isVisible())
        placeModMapWorkspace (area);
}

// Fills in the inputs that come from the card's own widgets and leaves the size and page flags to
// placeModMapWorkspace. It changes no editor state, which lets the layout pass call it before and
// after the inspector to compare.
void TAVOAudioProcessorEditor::readCardFieldInputs (ModMapInputs& in) const
{
    const auto& d = dock;
    in.tab = juce::jlimit (0, 4, dockTab);
    in.hasTrigger = d.editedTriggerIndex >= 0;

    const auto& destinationBox = d.fieldBoxes[ModMapLayout::destinationBox];
    // Capped at the table's last entry: with ten names, an item id of 14 gives index 13 and then
    // 9.
    const auto destinationIndex = juce::jmin (selectedIndex (destinationBox), kelo::ui::modulationDestinationNames.size() - 1);
    in.lfoRateDestination = namesLfoRate (tavo::ui::nameAt (kelo::ui::modulationDestinationNames, destinationIndex));

    // The third trigger box is the Output box. Id 3 gives mode 2, and a box with nothing selected
    // counts as mode 0.
    const auto& outputBox = d.triggerBoxes[2];
    in.triggerOutputMode = outputBox.getSelectedId() <= 0
                               ? 0
                               : juce::jlimit (0, tavo::ui::triggerModeNames.size() - 1, outputBox.getSelectedId() - 1);

    // isVisible reports a widget's own flag, whatever its parents do, so these values hold even
    // while the card is hidden.
    in.amountVisible = d.fieldSliders[ModMapLayout::amountKnob].isVisible();
    in.slewVisible = d.fieldSliders[ModMapLayout::slewKnob].isVisible();
    in.minVisible = d.fieldSliders[ModMapLayout::minKnob].isVisible();
    in.maxVisible = d.fieldSliders[ModMapLayout::maxKnob].isVisible();
    in.valueVisible = d.fieldSliders[ModMapLayout::valueKnob].isVisible();
    in.destinationInfoVisible = d.destinationInfoBox.isVisible();
}

// Collects the inputs, has computeModMapLayout work out the rectangles and applies them. It also
// settles the dock's selection on the way, so the order of the statements before the computation
// matters.
void TAVOAudioProcessorEditor::placeModMapWorkspace (juce::Rectangle<int> area)
{
    auto& d = dock;
    const auto page = getCurrentPage();
    const auto onModulators = page == modulatorsPageIndex;
    const auto onMacros = page == macrosPageIndex;

    modMapWorkspace.setBounds (area);

    ModMapInputs in;
    in.width = area.getWidth();
    in.height = area.getHeight();
    in.closeButtonShown = onModulators && ! rackExpanded && destinationDockOpen;
    in.rowFollowing = followSelectedMatrixRow() >= 0;

    // Hidden up front because the header branch at the end only shows: a count label or group
    // filter that the layout leaves out would otherwise stay at its old place.
    hide (d.dockHeaderLabels[0]);
    hide (d.dockHeaderLabels[1]);
    hide (d.destinationGroupBox);
    hide (d.addDestinationButton);

    const auto infoTextMode = onModulators && ! in.rowFollowing && dockInfoText.isNotEmpty();
    // The source view needs a chosen source with neither destination nor route selected. It has to
    // be settled before the fallback below, which would select a destination and so rule it out.
    in.sourceView = ! in.rowFollowing && (onModulators || onMacros) && dockSourceIndex >= 1
                    && dockSelectedDestination <= 0 && dockSelectedRoute <= 0;
    if (! infoTextMode && ! in.sourceView && dockSelectedDestination <= 0 && ! dockDestinations.empty())
        dockSelectedDestination = dockDestinations.front();

    in.cardShown = infoTextMode || in.sourceView || dockSelectedDestination > 0 || dockSelectedRoute > 0;
    in.fullHeightCard = in.rowFollowing || onModulators || onMacros;
    in.macroSlotsShown = onMacros && ! rackExpanded && dockSourceIndex >= 8 && dockSourceIndex <= 11;
    readCardFieldInputs (in);
    // Reads the macro row's present bounds, so that row has to be laid out earlier for the card's
    // knobs to match its current size.
    const auto knobSource = macroKnobRow.getFirstKnobBounds();
    in.cardKnob = cardKnobSize (knobSource.getWidth(), knobSource.getHeight());

    const auto layout = computeModMapLayout (in);

    apply (d.dockCloseButton, layout.closeButton);
    if (layout.closeButton.action == Placement::Action::show)
        d.dockCloseButton.toFront (false);

    apply (d.routeCard, layout.routeCard);
    if (! layout.routeCard.isHidden())
    {
        d.tabLabels[0].setBounds (layout.cardTitle);
        d.tabLabels[1].setBounds (layout.cardSubtitle);
        for (size_t i = 0; i < layout.macroSlots.size(); ++i)
            apply (d.macroSlotButtons[i], layout.macroSlots[i]);

        // Listed in the tab numbering, SOURCE to INFO, that layout.tabs follows; another order
        // would swap the buttons' places.
        juce::TextButton* tabButtons[] { &d.sourceTabButton, &d.destTabButton, &d.curveTabButton,
                                         &d.rangeTabButton, &d.infoTabButton };
        for (size_t i = 0; i < layout.tabs.size(); ++i)
            tabButtons[i]->setBounds (layout.tabs[i]);

        show (d.routeViewport, layout.cardViewport);
        // The page returns to the origin on each placement, which scrolls a JUCE viewport back to
        // the top. The trigger content further down keeps its x and y, and with them its scroll
        // position.
        d.routeContent.setBounds (0, 0, layout.pageWidth, layout.pageHeight);

        // Widgets and placements are paired by index alone, here and in the next two loops, so the
        // dock's arrays must keep the order of the enums in ModMapLayout.
        for (size_t i = 0; i < layout.fieldLabels.size(); ++i)
            apply (d.fieldLabels[i], layout.fieldLabels[i]);
        for (size_t i = 0; i < layout.fieldBoxes.size(); ++i)
            apply (d.fieldBoxes[i], layout.fieldBoxes[i]);
        for (size_t i = 0; i < layout.knobs.size(); ++i)
            apply (d.fieldSliders[i], layout.knobs[i]);
        apply (d.destinationValueLabel, layout.rateReadout);
        apply (d.rateTargetLabel, layout.targetSyncLabel);
        apply (d.targetSyncToggle, layout.targetSyncToggle);
        apply (d.targetDivisionLabel, layout.targetRateLabel);
        apply (d.targetDivisionBox, layout.targetRateBox);
        apply (d.targetDivisionSlider, layout.targetRateKnob);
        apply (d.destinationInfoBox, layout.destinationInfo);
        // The tip label follows the last field label, at index 12, so the widget array must hold
        // one more than numFieldLabels.
        apply (d.fieldLabels[ModMapLayout::numFieldLabels], layout.tipLabel);
        apply (d.clearRouteButton, layout.clearButton);

        apply (d.triggerViewport, layout.triggerViewport);
        if (in.tab == 0 && in.hasTrigger)
        {
            // Set before the panel refresh, and the geometry is applied after it, so the layout
            // decides last which trigger rows are visible. The layout pass reads this flag too and
            // skips its final placement for a compact editor.
            dockTriggerCompact = in.sourceView;
            refreshTriggerEditorPanel();
            d.triggerLabels[0].setBounds (layout.trigger.titleLabel);
            d.triggerContent.setBounds (d.triggerContent.getX(), d.triggerContent.getY(),
                                        layout.trigger.contentWidth, layout.trigger.contentHeight);
            applyTriggerEditorLayout (layout.trigger);
        }

        apply (d.controlInfoBox, layout.routeInfo);
        if (in.tab == 4)
        {
            d.controlInfoBox.toFront (false);
            showModMapInfoText (infoTextMode, onModulators || onMacros);
        }
    }
    else
    {
        apply (d.destinationInfoBox, layout.destinationInfo);
        apply (d.controlInfoBox, layout.routeInfo);
    }

    if (layout.headerShown)
    {
        const auto& header = layout.header;
        const auto count = (int) dockDestinations.size();
        d.dockHeaderLabels[0].setText (in.sourceView ? "Mod Map: Source" : "Mod Map", juce::dontSendNotification);
        d.dockHeaderLabels[1].setText (count == 1 ? juce::String ("1 visible target")
                                                  : juce::String (count) + " visible targets",
                                       juce::dontSendNotification);
        show (d.dockHeaderLabels[0], header.title);
        if (header.countLabelShown)
            show (d.dockHeaderLabels[1], header.countLabel);
        if (header.groupFilterShown)
            show (d.destinationGroupBox, header.groupFilter);
        show (d.addDestinationButton, header.addButton);
        show (d.destinationViewport, header.destinationList);
    }
    else
    {
        hide (d.destinationViewport);
        hide (d.destinationContent);
    }
}

// The INFO page's text: what an action left for it, the focused field's help on MATRIX, the
// route's own text while a destination is chosen, else the source's overview.
void TAVOAudioProcessorEditor::showModMapInfoText (bool infoTextMode, bool dockSourceCounts)
{
    auto& box = dock.controlInfoBox;
    juce::String text;

    if (infoTextMode)
    {
        text = dockInfoText;
    }
    else if (getCurrentPage() == matrixPageIndex && tavo::ui::routeEditorHelpText (focusedRouteFieldKey).isNotEmpty())
    {
        text = tavo::ui::routeEditorHelpText (focusedRouteFieldKey);
    }
    else if (dockSelectedDestination > 0 || dock.fieldBoxes[ModMapLayout::destinationBox].getSelectedId() > 1)
    {
        // The route's own text stays.
    }
    else
    {
        // On MODULATORS and MACROS the dock's source comes first; elsewhere, or while it is below
        // 1, the Source box decides. Index 0 names no source and leaves the text empty.
        const auto source = dockSourceCounts && dockSourceIndex >= 1
                                ? dockSourceIndex
                                : selectedIndex (dock.fieldBoxes[ModMapLayout::sourceBox]);
        if (source > 0)
            text = buildSourceInfoText (source, tavo::ui::nameAt (kelo::ui::modulationSourceNames, source));
    }

    // An empty text means the box is left alone, which is how the route's own text survives the
    // branch above.
    if (text.isNotEmpty())
        box.setText (text, juce::dontSendNotification);
    box.setCaretPosition (0);
    box.setHighlightedRegion ({});
}

// The title label is not in the table: it sits in the viewport's coordinates, and
// placeModMapWorkspace sets it.
void TAVOAudioProcessorEditor::applyTriggerEditorLayout (const TriggerEditorLayout& layout)
{
    auto& d = dock;
    // The trigger widgets in the order of the layout's table: captions in label order after the
    // title, the Watch, When and Output boxes, the six sliders and the invert toggle.
    juce::Component* widgets[TriggerEditorLayout::numWidgets] {
        &d.triggerRangeDisplay,
        &d.triggerLabels[2], &d.triggerBoxes[0],
        &d.triggerLabels[3], &d.triggerBoxes[1], &d.triggerLabels[4], &d.triggerBoxes[2],
        &d.triggerLabels[5], &d.triggerSliders[0], &d.triggerLabels[6], &d.triggerSliders[1],
        &d.triggerLabels[1],
        &d.triggerLabels[7], &d.triggerSliders[2], &d.triggerInvertToggle,
        &d.triggerLabels[8], &d.triggerSliders[3],
        &d.triggerLabels[9], &d.triggerSliders[4], &d.triggerLabels[10], &d.triggerSliders[5],
    };
    // The table must match the Widget enum entry for entry: an enum value added without a widget
    // would leave a null pointer for this loop to dereference.
    for (size_t i = 0; i < (size_t) TriggerEditorLayout::numWidgets; ++i)
        apply (*widgets[i], layout.widgets[i]);
}
