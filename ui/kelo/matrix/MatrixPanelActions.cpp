/*
 * Turns gestures on the panel and changes in its rows into shared state: the page, the revealed
 * flags, the selected route and the selected or hovered stage. A handler changes that state or a
 * row's controls first, then has the layout, blueprint and LED rebuilt from it. Row controls are
 * written with synchronous notifications, so the refresh that follows already sees the new values.
 * Route numbers count from 0, and a selectedRoute of -1 means that nothing is selected.
 */
#include "ui/kelo/matrix/MatrixPanel.h"

#include "ui/kelo/ParameterSyncScope.h"

// What the panel's controls, rows, flow strip, canvas and route buttons do.
namespace kelo::ui
{
void MatrixPanel::refreshRouteViews()
{
    resized();
    updateBlueprint();
    refreshLed();
}

void MatrixPanel::setExpandedLayout (bool expanded)
{
    if (expanded == expandedLayout)
        return;
    expandedLayout = expanded;
    resized();
    refreshLed();
    repaint();
}

void MatrixPanel::setViewMode (int mode)
{
    if (mode == viewMode)
        return;
    viewMode = mode;
    refreshTabButtons();
    resized();
    updateBlueprint();
    refreshLed();
}

// Any positive number becomes page 1 and the rest page 0. The selection moves to the first
// revealed route of the new page, or to -1 if that page has none.
void MatrixPanel::setPage (int p)
{
    const auto n = p > 0 ? 1 : 0;
    if (n == page)
        return;
    page = n;

    selectedRoute = -1;
    for (int j = n * routesPerPage; j < n * routesPerPage + routesPerPage; ++j)
        if (revealedRoutes[(size_t) j])
        {
            selectedRoute = j;
            break;
        }

    for (auto* row : rows)
        setRowSelected (*row, row->routeIndex == selectedRoute);
    clearRouteButton.setEnabled (selectedRoute >= 0);
    refreshTabButtons();
    resized();
    updateBlueprint();
    refreshLed();
}

// Looks for a hidden route on the current page first, then from route 0 over both pages. If every
// route is revealed, target stays -1 and only the views are refreshed.
void MatrixPanel::revealNextRoute()
{
    const auto base = page * routesPerPage;
    auto target = -1;
    for (int j = base; j < base + routesPerPage && target < 0; ++j)
        if (! revealedRoutes[(size_t) j])
            target = j;
    for (int j = 0; j < numRoutes && target < 0; ++j)
        if (! revealedRoutes[(size_t) j])
            target = j;

    if (target >= 0)
    {
        // Marked before selectRoute runs, so that whatever the selection refreshes already counts
        // the route as shown.
        revealedRoutes[(size_t) target] = true;
        selectRoute (target);
        rows[target]->sourceBox.grabKeyboardFocus();
    }

    updateAddRouteButton();
    refreshRouteViews();
}

void MatrixPanel::routeButtonClicked (int index)
{
    if (! revealedRoutes[(size_t) index])
    {
        revealedRoutes[(size_t) index] = true;
        updateAddRouteButton();
    }
    selectRoute (index);
    refreshRouteViews();
}

void MatrixPanel::setRowHighlight (RowComponent& row, int stage)
{
    if (row.highlightedStage == stage)
        return;
    // The order matters: highlightStageControl only adds colours and reads highlightedStage, so
    // the old highlight is removed and the new stage stored before it runs.
    row.restoreControlColours();
    row.highlightedStage = stage;
    row.highlightStageControl();
    row.repaint();
}

void MatrixPanel::hoverStage (int stage)
{
    // The LED text gets the stage as passed in, while the rows get it limited to -1..7, where -1
    // leaves no control highlighted.
    hoveredFlowStage = stage;
    const auto h = juce::jlimit (-1, 7, stage);
    for (auto* row : rows)
        setRowHighlight (*row, h);
    refreshLed();
}

void MatrixPanel::selectStage (int stage)
{
    const auto s = clampRouteStage (stage);
    selectedStage = s;
    hoveredFlowStage = s;
    for (auto* row : rows)
        setRowHighlight (*row, s);
    updateBlueprint();
    refreshLed();
    if (onFocusRouteField && selectedRoute >= 0 && selectedRoute < numRoutes)
        onFocusRouteField (selectedRoute, selectedStage);
}

void MatrixPanel::openStage (int stage)
{
    // The callback may receive route -1, because the selection is range-checked only further down.
    // A result of true ends the request without changing the view.
    selectStage (stage);
    if (onRevealRouteSource && onRevealRouteSource (selectedRoute, selectedStage))
        return;

    setViewMode (0);
    if (selectedRoute < 0 || selectedRoute >= numRoutes)
        return;

    auto& row = *rows[selectedRoute];
    setRowHighlight (row, juce::jlimit (-1, 7, selectedStage));
    if (auto* control = row.controlOfStage (row.highlightedStage))
        control->grabKeyboardFocus();
}

void MatrixPanel::setSelectedRouteActive (bool on)
{
    if (selectedRoute < 0 || selectedRoute >= numRoutes)
        return;
    rows[selectedRoute]->enableToggle.setToggleState (on, juce::sendNotificationSync);
    refreshRouteViews();
}

void MatrixPanel::clearSelectedRoute()
{
    if (selectedRoute < 0 || selectedRoute >= numRoutes)
        return;

    auto& row = *rows[selectedRoute];
    const auto sync = juce::sendNotificationSync;
    // Switched off first, so the remaining resets happen while the route is inactive. The values
    // match the row's initial choices and its sliders' double-click values; the route stays
    // revealed and selected.
    row.enableToggle.setToggleState (false, sync);
    row.sourceBox.setSelectedId (1, sync);
    row.viaBox.setSelectedId (1, sync);
    row.destinationBox.setSelectedId (1, sync);
    row.amountSlider.setValue (0.0, sync);
    row.polaritySelector.setSelectedId (3, sync);
    row.slewSlider.setValue (0.0, sync);
    row.curveSelector.setSelectedId (1, sync);
    row.curveAmountSlider.setValue (0.5, sync);
    row.minSlider.setValue (0.0, sync);
    row.maxSlider.setValue (1.0, sync);
    row.depthModeSelector.setSelectedId (1, sync);

    if (onClearRoute)
        onClearRoute (selectedRoute);
    refreshRouteViews();
}

void MatrixPanel::removeRoute (int route)
{
    const auto r = juce::jlimit (0, numRoutes - 1, route);
    if (! revealedRoutes[(size_t) r])
        return;

    revealedRoutes[(size_t) r] = false;
    // The editor's clear handler already sees the route as no longer selected.
    if (selectedRoute == r)
        selectedRoute = -1;

    if (onClearRoute)
        onClearRoute (r);

    if (selectedRoute < 0)
    {
        // Takes the lowest revealed route of either page: with 3 and 30 left, route 3 is selected.
        const auto remaining = std::find (revealedRoutes.begin(), revealedRoutes.end(), true);
        // With nothing left to show, the selection is cleared properly: flags, colours and Clear Route.
        selectRoute (remaining != revealedRoutes.end() ? (int) std::distance (revealedRoutes.begin(), remaining) : -1);
    }

    updateAddRouteButton();
    refreshRouteViews();
}

void MatrixPanel::sourceDropped (int route, int source)
{
    // Item ids are one above source numbers, so source 4 selects id 5. The route must be a valid
    // row index, as it is not checked here.
    rows[route]->sourceBox.setSelectedId (source + 1, juce::sendNotificationSync);
    refreshLed();
    updateBlueprint();
}

void MatrixPanel::rowChanged (RowComponent& row)
{
    // A value pushed from the host, a preset or undo is not the user choosing this route.
    if (row.routeIndex != selectedRoute && ! ParameterSyncScope::isActive())
        selectRoute (row.routeIndex);
    // Needed for unselected rows too, since the route buttons show every route's on state.
    refreshLed();
    updateBlueprint();
}

void MatrixPanel::polarityChanged (RowComponent& row)
{
    // A negative amount only makes sense in Bipolar mode; only a user's mode change rewrites it,
    // never a pushed one (that would write back into automation or a preset).
    if (! ParameterSyncScope::isActive() && row.polaritySelector.getSelectedItemIndex() != 2 && row.amountSlider.getValue() < 0.0)
        row.amountSlider.setValue (-row.amountSlider.getValue(), juce::sendNotificationSync);
    rowChanged (row);
}
} // namespace kelo::ui
