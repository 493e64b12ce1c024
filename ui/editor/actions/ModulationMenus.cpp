// The destination and source menus of the modulators panel, their result handlers and the route
// polarity change they share.
#include "ui/editor/actions/ModulationMenus.h"

#include "engine/matrix/ModulationRoute.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/InlineAmountEditor.h"
#include "ui/editor/modulation/KnobModulationMenu.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/modulation/SourcePolarity.h"
#include "ui/kelo/ModulationNameTables.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
    // Starting amounts for a route applied from the destination menu: handleDestinationMenuResult
    // takes the first when isUnipolarSource holds for the chosen source and the second otherwise.
    constexpr float menuUnipolarDefaultAmount = 0.35f, bipolarDefaultAmount = 0.25f;

    // Indexed by the route's mode number, so the order is fixed: addPolarityItems uses the same
    // index as the last digit of the item number and for the tick.
    constexpr const char* polarityNames[] { "Positive (+)", "Negative / Subtract (-)", "Bipolar (+/-)" };

    // Ticks the route's present mode and greys out the bipolar item for trigger sources. Route 3
    // with m = 2 gets item 3000 + 30 + 2 = 3032, which decodeSharedItem splits again.
    void addPolarityItems (juce::PopupMenu& menu, int route, int mode, bool triggerSource)
    {
        for (int m = 0; m < 3; ++m)
            menu.addItem (3000 + 10 * route + m, polarityNames[m], m != 2 || ! triggerSource, mode == m);
    }

    // The three route submenus both menus end with.
    template <typename Route, typename Label, typename IsTrigger>
    void addRouteEditing (juce::PopupMenu& menu, const std::vector<Route>& routes, Label label, IsTrigger isTrigger)
    {
        // Route and label are template parameters because the two menus hold different snapshot
        // types; both need only the members route and mode here.
        juce::PopupMenu amounts, polarities, removals;
        for (const auto& r : routes)
        {
            amounts.addItem (2000 + r.route, label (r));
            juce::PopupMenu polarity;
            addPolarityItems (polarity, r.route, r.mode, isTrigger (r));
            polarities.addSubMenu (label (r), polarity);
            removals.addItem (4000 + r.route, label (r));
        }
        // addSubMenu takes the submenu by value, so these are attached only once the loop has
        // filled them.
        menu.addSubMenu ("Edit modulation amount", amounts);
        menu.addSubMenu ("Edit modulation polarity", polarities);
        menu.addSubMenu ("Delete modulation", removals);
    }

    // The items both menus share: polarity and delete.
    ModulationMenuChoice decodeSharedItem (int item)
    {
        using Kind = ModulationMenuChoice::Kind;
        if (item >= 3000 && item <= 3999)
        {
            // Item 3032 gives 32 / 10 = route 3 and 32 % 10 = mode 2. Last digits 3 to 9 and route
            // 0 match no menu item and fall through to the empty choice.
            const auto route = (item - 3000) / 10, mode = (item - 3000) % 10;
            if (route >= 1 && route <= numRoutes && mode < 3)
                return { Kind::polarity, route, mode };
        }
        if (item >= 4001 && item <= 4000 + numRoutes)
            return { Kind::remove, item - 4000 };
        // Kind::none; this is also where 0 ends up, the result JUCE passes when the menu is
        // dismissed without a choice.
        return {};
    }
} // namespace

// Scans the routes in number order, so the menus list them that way. The on switch is not read,
// which is why routes that are off are listed too.
std::vector<DestinationMenuRoute> takeDestinationMenuSnapshot (const juce::AudioProcessorValueTreeState& state, int destination)
{
    std::vector<DestinationMenuRoute> routes;
    for (int n = 1; n <= numRoutes; ++n)
    {
        // getRouteSourceIndex counts rows from 0 while routeFieldId counts routes from 1, hence n
        // - 1 here and n below. The false asks for the main source, not the via source.
        const auto source = getRouteSourceIndex (state, n - 1, false);
        if ((int) readPlainValue (state, routeFieldId ("modDst", n)) != destination || source == 0)
            continue;
        routes.push_back ({ n, source, (int) readPlainValue (state, routeFieldId ("modMode", n)),
                            readPlainValue (state, routeFieldId ("modAmount", n)) });
    }
    return routes;
}

// Matches on the main source alone, so a route that has this source only as its via is left out.
// The on state is kept for the label's "(off)".
std::vector<SourceMenuRoute> takeSourceMenuSnapshot (const juce::AudioProcessorValueTreeState& state, int source)
{
    std::vector<SourceMenuRoute> routes;
    for (int n = 1; n <= numRoutes; ++n)
    {
        const auto destination = (int) readPlainValue (state, routeFieldId ("modDst", n));
        if (getRouteSourceIndex (state, n - 1, false) != source || destination <= 0)
            continue;
        routes.push_back ({ n, destination, (int) readPlainValue (state, routeFieldId ("modMode", n)),
                            readPlainValue (state, routeFieldId ("modAmount", n)), readPlainValue (state, routeFieldId ("modOn", n)) > 0.5f });
    }
    return routes;
}

juce::String destinationMenuRouteLabel (const DestinationMenuRoute& r)
{
    // The amount goes in as a magnitude and the mode separately, so -0.25 and 0.25 give the same
    // text.
    return formatRouteMenuItem ({ r.route, r.source, std::abs (r.amount), r.mode });
}

// As in the destination label, the amount loses its sign and polaritySymbol shows the mode. The
// destination is clamped to 0..lastDestination before its name is looked up.
juce::String sourceMenuRouteLabel (const SourceMenuRoute& r)
{
    return "Route " + juce::String (r.route) + " -> "
           + kelo::ui::nameAt (kelo::ui::modulationDestinationNames, juce::jlimit (0, lastDestination, r.destination)) + "  "
           + polaritySymbol (r.mode) + juce::String (routePercent (std::abs (r.amount))) + "%" + (r.on ? "" : "  (off)");
}

// "Apply modulation" is present even when no route reaches the destination; the editing submenus
// follow only when the snapshot has routes.
juce::PopupMenu buildDestinationModulationMenu (const juce::String& title, const std::vector<DestinationMenuRoute>& routes)
{
    juce::PopupMenu menu;
    menu.addSectionHeader (title);

    juce::PopupMenu apply;
    // Each category goes through the whole source list, so sources keep their index order within a
    // category.
    for (const auto* category : modSourceCategories)
    {
        juce::PopupMenu sources;
        for (int s = 1; s <= lastSource; ++s)
        {
            if (modSourceCategoryName (s) != category)
                continue;
            // The tick says that some route in the snapshot, on or off, already links this source.
            // The item stays enabled, so a ticked source can be chosen again.
            const auto routed = std::any_of (routes.begin(), routes.end(), [s] (const auto& r) { return r.source == s; });
            sources.addItem (1000 + s, kelo::ui::nameAt (kelo::ui::modulationSourceNames, s), true, routed);
        }
        // A category without sources gets no submenu.
        if (sources.getNumItems() > 0)
            apply.addSubMenu (category, sources);
    }
    menu.addSubMenu ("Apply modulation", apply);

    if (! routes.empty())
    {
        menu.addSeparator();
        // Each route here may have a different source, so the trigger question is asked per route;
        // in the source menu one answer serves them all.
        addRouteEditing (menu, routes, destinationMenuRouteLabel, [] (const DestinationMenuRoute& r) { return isTriggerSource (r.source); });
    }
    return menu;
}

// The source number is used only to find out whether the bipolar polarity is offered; the listed
// routes come from the snapshot.
juce::PopupMenu buildSourceModulationMenu (const juce::String& title, int source, const std::vector<SourceMenuRoute>& routes)
{
    juce::PopupMenu menu;
    menu.addSectionHeader (title);
    menu.addItem (10, "Show source details");
    menu.addSeparator();

    if (routes.empty())
    {
        // Disabled, so it only informs, and decodeSourceMenuItem has no case for item 11.
        menu.addItem (11, "No routes assigned", false);
        return menu;
    }

    juce::PopupMenu assigned;
    for (const auto& r : routes)
        assigned.addItem (100 + r.route, sourceMenuRouteLabel (r));
    menu.addSubMenu ("Assigned routes", assigned);
    const auto trigger = isTriggerSource (source);
    addRouteEditing (menu, routes, sourceMenuRouteLabel, [trigger] (const SourceMenuRoute&) { return trigger; });
    return menu;
}

// The number ranges don't overlap, so the order of the tests doesn't matter. What is neither an
// apply nor an amount item goes on to decodeSharedItem.
ModulationMenuChoice decodeDestinationMenuItem (int item, const std::vector<DestinationMenuRoute>& routes)
{
    using Kind = ModulationMenuChoice::Kind;
    if (item >= 1001 && item <= 1000 + lastSource)
        return { Kind::apply, item - 1000 };
    if (item >= 2001 && item <= 2999)
    {
        const auto n = item - 2000;
        // An amount item counts only if its route is in the snapshot: 2003 looks for route 3 and
        // gives Kind::none when it isn't listed.
        const auto it = std::find_if (routes.begin(), routes.end(), [n] (const auto& r) { return r.route == n; });
        if (it == routes.end())
            return {};
        ModulationMenuChoice c { Kind::editAmount, n };
        // The source travels with the choice, so the handler opens the amount editor with the
        // source the menu showed, without reading the parameters again.
        c.source = it->source;
        return c;
    }
    return decodeSharedItem (item);
}

ModulationMenuChoice decodeSourceMenuItem (int item, const std::vector<SourceMenuRoute>& routes)
{
    using Kind = ModulationMenuChoice::Kind;
    if (item == 10)
        return { Kind::showSource };
    // Item 103 is assigned route 3; the handler turns that into row 2.
    if (item >= 101 && item <= 100 + numRoutes)
        return { Kind::showRoute, item - 100 };
    if (item >= 2001 && item <= 2999)
    {
        const auto n = item - 2000;
        const auto it = std::find_if (routes.begin(), routes.end(), [n] (const auto& r) { return r.route == n; });
        if (it == routes.end())
            return {};
        ModulationMenuChoice c { Kind::editAmount, n };
        // Kept because the source menu has no parameter id of its own; handleSourceMenuResult
        // derives one from this destination.
        c.destination = it->destination;
        return c;
    }
    return decodeSharedItem (item);
}
} // namespace tavo::ui

// Takes a row from 0, so callers holding a route number pass route - 1. Unlike
// showMatrixRowSelection it leaves the dock alone.
void TAVOAudioProcessorEditor::selectMatrixRow (int row)
{
    matrixPage.matrixPanel.selectRoute (row);
}

void TAVOAudioProcessorEditor::setRoutePolarity (int route, int mode)
{
    if (route < 1 || route > 48 || mode < 0 || mode >= 3)
        return;

    tavo::ui::setChoiceParameterIndex (parameterState, "modMode" + juce::String (route), mode);
    if (mode != 2)
    {
        // The magnitude is a change of its own, in its own gesture.
        if (auto* amount = parameterState.getParameter ("modAmount" + juce::String (route)))
        {
            // getValue is normalised to 0..1 and never negative, so the sign only appears after
            // converting to the parameter's real range.
            const auto current = amount->convertFrom0to1 (amount->getValue());
            amount->beginChangeGesture();
            amount->setValueNotifyingHost (amount->convertTo0to1 (std::abs (current)));
            amount->endChangeGesture();
        }
    }

    selectMatrixRow (route - 1);
    showMatrixRowInDock (route - 1);
    refreshMacroTargetRows();
    refreshActiveRoutesSummary();
}

// Does what clearMatrixRoute does and also selects the emptied row and dismisses the inline
// assignment.
void TAVOAudioProcessorEditor::removeRouteFromMenu (int route)
{
    clearRoute (route - 1);
    selectMatrixRow (route - 1);
    dismissInlineAssignment();
    refreshMacroTargetRows();
    refreshModulationInspector();
    refreshActiveRoutesSummary();
}

// Runs after the menu has closed. It acts on the item and the snapshot taken at opening, so the
// item still means the route that was listed under it.
void TAVOAudioProcessorEditor::handleDestinationMenuResult (int item, const juce::String& parameterId, int destination,
                                                            const std::vector<tavo::ui::DestinationMenuRoute>& routes)
{
    using Kind = tavo::ui::ModulationMenuChoice::Kind;
    const auto choice = tavo::ui::decodeDestinationMenuItem (item, routes);
    switch (choice.kind)
    {
        case Kind::apply:
        {
            const auto s = choice.value;
            const auto amount = tavo::ui::isUnipolarSource (parameterState, s) ? tavo::ui::menuUnipolarDefaultAmount
                                                                               : tavo::ui::bipolarDefaultAmount;
            assignModulationRoute (s, parameterId, true, false, amount);
            // The assignment's route number isn't known here, so it is looked up by destination
            // and source. Below 1 there is no such route, and neither selection nor amount editor
            // follows.
            if (const auto n = findRouteForDestination (destination, s); n >= 1)
            {
                selectMatrixRow (n - 1);
                showInlineAmountEditor (n, parameterId, s);
            }
            return;
        }
        case Kind::editAmount:
            showInlineAmountEditor (choice.value, parameterId, choice.source);
            selectMatrixRow (choice.value - 1);
            return;
        case Kind::polarity: setRoutePolarity (choice.value, choice.mode); return;
        case Kind::remove: removeRouteFromMenu (choice.value); return;
        // decodeDestinationMenuItem doesn't produce the first two; they are named so that the
        // switch covers the whole enum.
        case Kind::showSource:
        case Kind::showRoute:
        case Kind::none: return;
    }
}

void TAVOAudioProcessorEditor::handleSourceMenuResult (int item, int source, const std::vector<tavo::ui::SourceMenuRoute>& routes)
{
    using Kind = tavo::ui::ModulationMenuChoice::Kind;
    const auto choice = tavo::ui::decodeSourceMenuItem (item, routes);
    const auto& names = kelo::ui::modulationSourceNames;
    switch (choice.kind)
    {
        case Kind::showSource:
            // The lower limit of 1 keeps name 0 out of the title.
            showSourceTargetsInDock (source, kelo::ui::nameAt (names, juce::jlimit (1, names.size() - 1, source)), true, true);
            return;
        case Kind::showRoute:
            selectMatrixRow (choice.value - 1);
            showMatrixRowInDock (choice.value - 1);
            return;
        case Kind::editAmount:
            // A destination without a parameter id opens no amount editor, but its row is still
            // selected.
            if (const auto p = tavo::ui::destinationParameterId (choice.destination); p.isNotEmpty())
                showInlineAmountEditor (choice.value, p, source);
            selectMatrixRow (choice.value - 1);
            return;
        case Kind::polarity: setRoutePolarity (choice.value, choice.mode); return;
        case Kind::remove: removeRouteFromMenu (choice.value); return;
        case Kind::apply:
        case Kind::none: return;
    }
}

// Does nothing for a parameter that is not a modulation destination. An empty display name falls
// back to the destination's own name.
void TAVOAudioProcessorEditor::showDestinationModulationMenu (const juce::String& parameterId, const juce::String& displayName,
                                                              juce::Component& target)
{
    const auto destination = destinationIndexForParameter (parameterId);
    if (destination < 1)
        return;

    // One snapshot serves both ends: it builds the menu first and is then moved into the callback
    // that decodes the choice.
    auto routes = tavo::ui::takeDestinationMenuSnapshot (parameterState, destination);
    const auto title = displayName.isNotEmpty()
                           ? displayName
                           : kelo::ui::nameAt (kelo::ui::modulationDestinationNames, std::min (destination, 192));
    auto menu = tavo::ui::buildDestinationModulationMenu (title, routes);

    // The menu is asynchronous and the editor may be deleted while it is open; the SafePointer
    // then yields null and the result is dropped.
    juce::Component::SafePointer<TAVOAudioProcessorEditor> safeEditor (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target).withParentComponent (this),
                        [safeEditor, parameterId, destination, routes = std::move (routes)] (int item)
                        {
                            if (auto* editor = safeEditor.getComponent())
                                editor->handleDestinationMenuResult (item, parameterId, destination, routes);
                        });
}

// Source counterpart of showDestinationModulationMenu, with the same snapshot and lifetime
// handling. Sources below 1 get no menu.
void TAVOAudioProcessorEditor::showSourceModulationMenu (int source, const juce::String& title, juce::Component& target)
{
    if (source < 1)
        return;

    auto routes = tavo::ui::takeSourceMenuSnapshot (parameterState, source);
    const auto shownTitle = title.isNotEmpty() ? title : kelo::ui::nameAt (kelo::ui::modulationSourceNames, std::min (source, 58));
    auto menu = tavo::ui::buildSourceModulationMenu (shownTitle, source, routes);

    juce::Component::SafePointer<TAVOAudioProcessorEditor> safeEditor (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target).withParentComponent (this),
                        [safeEditor, source, routes = std::move (routes)] (int item)
                        {
                            if (auto* editor = safeEditor.getComponent())
                                editor->handleSourceMenuResult (item, source, routes);
                        });
}
