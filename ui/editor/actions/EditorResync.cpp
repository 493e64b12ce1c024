#include "ui/editor/actions/EditorResync.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorUiState.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/kelo/ParameterSyncScope.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
    // The amount's smallest step is 0.0001, stored with a float's error: that step itself must
    // not count as set.
    constexpr float amountThreshold = 1.0e-4f + 1.0e-6f;

    void appendOnce (std::vector<int>& list, int value)
    {
        if (std::find (list.begin(), list.end(), value) == list.end())
            list.push_back (value);
    }
} // namespace

RouteScan scanRoutes (const std::array<RouteScanInput, scannedRouteCount>& routes, int selectedRow)
{
    RouteScan scan;
    for (int row = 0; row < scannedRouteCount; ++row)
    {
        const auto& r = routes[(size_t) row];
        const auto empty = r.on <= 0.5f && r.source == 0 && r.via == 0 && r.destination <= 0;
        if (empty && std::abs (r.amount) <= amountThreshold)
            continue;

        if (! empty)
        {
            if (r.source != 0)
                appendOnce (scan.usedSources, r.source);
            if (r.via != 0)
                appendOnce (scan.usedSources, r.via);
        }

        scan.usedRows.push_back (row);
        if (scan.firstUsedRow < 0)
            scan.firstUsedRow = row;
        if (row == selectedRow)
            scan.selectedRowInUse = true;
    }
    return scan;
}

int rowToSelectAfterScan (const RouteScan& scan, int selectedRow)
{
    if (scan.selectedRowInUse)
        return selectedRow;
    return std::max (scan.firstUsedRow, 0);
}
} // namespace tavo::ui

// After the whole state tree was replaced, everything that does not follow a parameter by itself
// is brought in line with it, in one fixed order. The resync only reads: the controls it moves are
// pushes (the sync scope keeps their callbacks from writing back), a missing "EditorUI" child is
// bound detached and missing keys read as their defaults, as when the editor opens.
void TAVOAudioProcessorEditor::refreshFromProcessorState (bool resetUndoHistory)
{
    const kelo::ui::ParameterSyncScope sync;

    // 1. A phrase window still open belongs to the state that is gone: the callers that meant to
    //    keep its phrase committed it before the replacement.
    if (movementPhrasePopup != nullptr)
    {
        closeMovementPhraseEditor (false);
        resized();
    }

    // 2. Dock and focus.
    dockSourceIndex = -1;
    dockSelectedDestination = -1;
    dockSelectedRoute = -1;
    dockTab = 0;
    focusedRouteFieldKey.clear();
    focusedControlName.clear();
    focusedControlId.clear();
    dockDestinations.clear();
    if (rowCallbackDepth > 0)
    {
        rowRebuildPending = true;   // a row's click is still running; its row goes once it returns
    }
    else
    {
        auto& rows = dock.destinationRows;
        while (! rows.empty())
            rows.pop_back();
    }

    // 3, 4. The texts about the previous focus.
    dock.controlInfoBox.clear();
    for (auto* details : { &modRack.inspectorPanel, &modulationViewArea.matrixInspector })
        details->setInspectedParameter ("Preset Loaded", {}, "State refreshed from the loaded preset.");

    // 5, 6. The editor's own child and the main morph knob's axis.
    bindEditorUiState();
    setQuickMorphAxis (tavo::ui::readEditorUiInt (editorUiState, tavo::ui::EditorUiKey::quickMorphAxis), false);

    // 7. Favourites.
    loadFavouritePresets();
    topBar.setFavouritePresetIds (favouritePresetIds);
    performPage.setCurrentPresetFavourite (favouritePresetIds.count (processorRef.getCurrentProgram()) > 0);

    // 8. Slots and sidechain bands.
    refreshSlotModelSelections();
    refreshSlotStrip();
    syncSidechainTargetBandControls();

    // 9. Which routes and sources the state uses.
    auto& panel = matrixPage.matrixPanel;
    const auto selectedRow = panel.selectedRoute;
    std::array<tavo::ui::RouteScanInput, tavo::ui::scannedRouteCount> routes;
    for (int row = 0; row < tavo::ui::scannedRouteCount; ++row)
    {
        const auto n = juce::String (row + 1);
        auto& r = routes[(size_t) row];
        r.on = tavo::ui::readPlainValue (parameterState, "modOn" + n);
        r.source = getRouteSourceIndex (row, false);
        r.via = getRouteSourceIndex (row, true);
        r.destination = (int) tavo::ui::readPlainValue (parameterState, "modDst" + n);
        r.amount = tavo::ui::readPlainValue (parameterState, "modAmount" + n);
    }
    const auto scan = tavo::ui::scanRoutes (routes, selectedRow);

    // 10. The matrix lists the used rows and always the selected one.
    panel.revealedRoutes.fill (false);
    for (const auto row : scan.usedRows)
        panel.revealedRoutes[(size_t) row] = true;
    const auto rowToSelect = tavo::ui::rowToSelectAfterScan (scan, selectedRow);
    panel.revealedRoutes[(size_t) rowToSelect] = true;
    panel.selectRoute (rowToSelect);
    panel.updateAddRouteButton();
    panel.refreshRouteViews();

    // 11. Exactly the cards of the sources in use.
    juce::Array<int> sources;
    for (const auto source : scan.usedSources)
        sources.add (source);
    modRack.modulatorsPanel.showOnlySourceCards (sources);

    // 12. Modulation views.
    refreshMacroTargetRows();
    refreshActiveRoutesSummary();
    refreshSourceUsageSummary();
    rebuildModDestinationRows();
    rebuildModDestinationFilter();
    refreshModulationInspector();

    // 13. The perform page and the layout.
    performPage.refreshPresetInfo();
    resized();
    panel.repaint();

    // 14. A new history starts from the state as the resync leaves it.
    if (resetUndoHistory)
        clearEditorUndoHistory();
}
