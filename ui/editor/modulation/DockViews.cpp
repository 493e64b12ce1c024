// The three ways the destination dock is refilled from a context: a macro's target slot on
// MACROS, a matrix row on MATRIX, and a source with every destination it reaches.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/DockState.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/kelo/ModulationNameTables.h"

#include <algorithm>

namespace
{
using tavo::ui::numRoutes;
using tavo::ui::destinationTab;
using tavo::ui::infoTab;

using tavo::ui::routeFieldId;

// Keeps the order of first appearance and drops duplicates and numbers outside 1..192: adding 4,
// 0, 12, 4 to an empty list leaves 4, 12.
void appendDockDestinationOnce (std::vector<int>& list, int destination)
{
    if (tavo::ui::isDockDestination (destination) && std::find (list.begin(), list.end(), destination) == list.end())
        list.push_back (destination);
}

bool contains (const std::vector<int>& list, int destination)
{
    return std::find (list.begin(), list.end(), destination) != list.end();
}

// The selection kept when it is still listed, else the list's first entry (-1 for none).
int keptOrFirst (const std::vector<int>& list, int selected)
{
    if (selected >= 1 && contains (list, selected))
        return selected;
    return list.empty() ? -1 : list.front();
}
} // namespace

// Stores the macro and slot, collects the destinations, rebuilds the rows, settles the selection
// and only then refreshes the inspector and the layout, which therefore see the new state.
void TAVOAudioProcessorEditor::showMacroTargetInDock (int macroIndex, int targetSlot)
{
    const auto m = juce::jlimit (0, 3, macroIndex);
    const auto k = juce::jlimit (0, 3, targetSlot);
    // Macros are sources 8 to 11, so macro index 2 is source 10.
    const auto s = tavo::ui::firstMacroSourceNumber + m;

    // Compared before the members are overwritten. Showing the same slot again keeps the tab the
    // user is on, except that Info gives way when the list is empty.
    const auto changed = ! macroTargetViewActive || dockSourceIndex != s || lastMacroIndex != m || lastMacroTargetSlot != k;
    lastMacroIndex = m;
    lastMacroTargetSlot = k;
    macroTargetViewActive = true;
    dockSourceIndex = s;
    if (changed)
        dockTab = destinationTab;

    // A route counts only while it is switched on, has this macro as its source and has a
    // destination. The range test comes first so that an unset slot's route number is not looked
    // up. getRouteSourceIndex counts routes from 0, hence route - 1.
    const auto serves = [this, s] (int route)
    {
        return route >= 1 && route <= numRoutes && tavo::ui::readPlainValue (parameterState, routeFieldId ("modOn", route)) > 0.5f
               && getRouteSourceIndex (route - 1, false) == s
               && tavo::ui::readPlainValue (parameterState, routeFieldId ("modDst", route)) >= 1.0f;
    };
    const auto destinationOf = [this] (int route) { return (int) tavo::ui::readPlainValue (parameterState, routeFieldId ("modDst", route)); };
    // A slot's destination: its route's while the route serves the macro, else its row's choice.
    const auto slotDestination = [&] (int slot)
    {
        const auto route = macroTargetRoutes[(size_t) m][(size_t) slot];
        if (serves (route))
            return destinationOf (route);
        // Id 1 is the None entry and 0 means no selection, so both give 0; above that the id is
        // one more than the destination, so id 5 means destination 4.
        const auto id = macrosPage.macroTargetBoxes[m][slot].getSelectedId();
        return id <= 1 ? 0 : id - 1;
    };

    const auto r = macroTargetRoutes[(size_t) m][(size_t) k];
    const auto d = slotDestination (k);

    std::vector<int> list;
    // The chosen slot's destination leads, then the other slots in order. With slots 12, none, 4,
    // 12 and the third one chosen, the list is 4, 12.
    appendDockDestinationOnce (list, d);
    for (int i = 0; i < 4; ++i)
        if (i != k)
            appendDockDestinationOnce (list, slotDestination (i));
    // With no destination in any slot, the macro's routes are searched directly, so routes that no
    // slot refers to are still listed. When d is 0, the last branch below leaves them unselected.
    if (list.empty())
        for (int route = 1; route <= numRoutes; ++route)
            if (serves (route))
                appendDockDestinationOnce (list, destinationOf (route));

    dockDestinations = list;
    rebuildModDestinationRows();
    rebuildModDestinationFilter();

    if (list.empty())
    {
        dockSelectedDestination = -1;
        dockSelectedRoute = -1;
        if (dockTab == infoTab)
            dockTab = destinationTab;
    }
    else if (d >= 1)
    {
        dockSelectedDestination = d;
        // The slot's own route is preferred, because a search by destination and source could find
        // another route with the same pair.
        dockSelectedRoute = serves (r) ? r : findRouteForDestination (d, s);
        setFocusedControl ("Macro " + juce::String (m + 1) + " Target " + juce::String (k + 1), tavo::ui::destinationParameterId (d));
    }
    else
    {
        dockSelectedDestination = -1;
        dockSelectedRoute = -1;
    }

    refreshModulationInspector();
    resized();
}

// Takes a row counted from 0; a negative row means none and clears the selected route.
void TAVOAudioProcessorEditor::showMatrixRowInDock (int row)
{
    focusedRouteFieldKey = {};

    const auto fallBackToOwnList = [this]
    {
        // The default list fills only an empty dock; a list already there is kept, and so is its
        // selection if still listed.
        if (dockDestinations.empty())
            dockDestinations.assign (tavo::ui::defaultDockDestinations.begin(), tavo::ui::defaultDockDestinations.end());
        dockSelectedDestination = keptOrFirst (dockDestinations, dockSelectedDestination);
    };

    if (row < 0)
    {
        fallBackToOwnList();
        dockSelectedRoute = -1;
        rebuildModDestinationRows();
        rebuildModDestinationFilter();
        refreshModulationInspector();
        return;
    }

    // Turns the row into a route number counted from 1: row 0 is route 1, and a row past the end
    // becomes the last route.
    const auto n = std::min (row, numRoutes - 1) + 1;
    const auto d = (int) tavo::ui::readPlainValue (parameterState, routeFieldId ("modDst", n));
    if (d >= 1)
    {
        dockDestinations.assign (1, d);
        dockSelectedDestination = d;
    }
    else
    {
        fallBackToOwnList();
    }

    // Also set when the row has no destination yet, so the route stays selected beside the dock's
    // own list.
    dockSelectedRoute = n;
    rebuildModDestinationRows();
    rebuildModDestinationFilter();
    refreshModulationInspector();
    setFocusedControl ("Matrix Row " + juce::String (n), routeFieldId ("modDst", n));
}

void TAVOAudioProcessorEditor::showSourceTargetsInDock (int sourceIndex, const juce::String& displayName, bool focus,
                                                        bool resetSelection)
{
    const auto s = juce::jlimit (1, tavo::ui::lastDockSource, sourceIndex);
    // Copied before anything is changed, for the comparison that decides below whether a new
    // layout is needed.
    const auto sourceBefore = dockSourceIndex, destinationBefore = dockSelectedDestination, routeBefore = dockSelectedRoute;
    const auto listBefore = dockDestinations;
    dockSourceIndex = s;
    if (resetSelection)
        focusedRouteFieldKey = {};

    std::vector<int> list;
    // Collected in route order. Routes without a destination need no test here, since
    // appendDockDestinationOnce drops 0.
    for (int n = 1; n <= numRoutes; ++n)
        if (tavo::ui::readPlainValue (parameterState, routeFieldId ("modOn", n)) > 0.5f && getRouteSourceIndex (n - 1, false) == s)
            appendDockDestinationOnce (list, (int) tavo::ui::readPlainValue (parameterState, routeFieldId ("modDst", n)));

    dockDestinations = list;
    // A reset opens Info with neither destination nor route selected, even when the source has
    // targets.
    if (resetSelection)
    {
        dockSelectedDestination = -1;
        dockSelectedRoute = -1;
        dockTab = infoTab;
    }
    rebuildModDestinationRows();
    rebuildModDestinationFilter();

    if (list.empty() || resetSelection)
    {
        if (list.empty())
            dockSelectedDestination = -1;
        dockSelectedRoute = -1;
    }
    else
    {
        // Without a reset the selection survives while the source still reaches it, else the first
        // target is taken. The route is looked up again because the old one may belong to another
        // source.
        dockSelectedDestination = keptOrFirst (list, dockSelectedDestination);
        dockSelectedRoute = findRouteForDestination (dockSelectedDestination, s);
    }

    refreshModulationInspector();
    // The dock's layout follows the list and the selection (a source overview or a route, the
    // target count): laid out again whenever the refresh changed them.
    if (resetSelection || dockSourceIndex != sourceBefore || dockSelectedDestination != destinationBefore
        || dockSelectedRoute != routeBefore || dockDestinations != listBefore)
        resized();

    if (focus)
    {
        // The caller's name wins over the name table. With no destination selected, the source
        // itself is focused under a key such as "modsrc:9".
        const auto label = displayName.isNotEmpty() ? displayName : kelo::ui::nameAt (kelo::ui::modulationSourceNames, s);
        if (dockSelectedDestination >= 1)
            setFocusedControl (label + " Targets", tavo::ui::destinationParameterId (dockSelectedDestination));
        else
            setFocusedControl (label, "modsrc:" + juce::String (s));
    }
}
