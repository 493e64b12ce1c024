// The knob's modulation menu: apply a source, edit or delete the routes that reach the control,
// pick the rings it shows and, on the bottom morph knob, its axis. Its result handler and the
// double-click's route choice.
#include "ui/editor/modulation/KnobModulationMenu.h"

#include "engine/matrix/ModulationRoute.h"
#include "ui/editor/EditorClock.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/InlineAmountEditor.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/editor/modulation/SourcePolarity.h"
#include "ui/editor/readouts/LedMessages.h"
#include "ui/kelo/ModulationNameTables.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
    // Name tests in the order they are tried; the first that matches names the category.
    struct SourceCategoryRule
    {
        enum class Test { prefix, equals } test;
        const char* text;
        const char* category;
    };

    // A new rule must go where no earlier one already takes its names, and names that
    // isTimePitchName should claim must not match here, since this table is tried before it.
    constexpr SourceCategoryRule categoryRules[] {
        { SourceCategoryRule::Test::prefix, "LFO", "LFO" },
        { SourceCategoryRule::Test::prefix, "ENV", "ENV" },
        { SourceCategoryRule::Test::prefix, "Trigger", "Triggers" },
        { SourceCategoryRule::Test::equals, "Step Sequencer", "Sequencers" },
        { SourceCategoryRule::Test::equals, "Automation", "Sequencers" },
        { SourceCategoryRule::Test::equals, "Movement", "Sequencers" },
        { SourceCategoryRule::Test::prefix, "Sidechain", "Sidechain" },
        { SourceCategoryRule::Test::prefix, "Macro", "Macros" },
        { SourceCategoryRule::Test::prefix, "BUS", "Buses" },
        { SourceCategoryRule::Test::prefix, "Cutoff", "Filter" },
        { SourceCategoryRule::Test::prefix, "Resonance", "Filter" },
    };

    // Kept apart because these prefixes count only after isTimePitchName has had its say on the
    // name.
    constexpr SourceCategoryRule lateCategoryRules[] {
        { SourceCategoryRule::Test::prefix, "Proc", "Processors" },
        { SourceCategoryRule::Test::prefix, "MIDI", "MIDI" },
    };

    bool matchesCategory (const SourceCategoryRule& rule, const juce::String& name)
    {
        return rule.test == SourceCategoryRule::Test::prefix ? name.startsWith (rule.text) : name == rule.text;
    }
} // namespace

// Files a source under a submenu of the knob menu by its name. The result is empty for sources
// below 1 and for time and pitch names, and "Other" when no rule matches.
juce::String modSourceCategoryName (int source)
{
    if (source < 1)
        return {};
    const auto name = kelo::ui::nameAt (kelo::ui::modulationSourceNames, juce::jlimit (0, lastSource, source));
    for (const auto& rule : categoryRules)
        if (matchesCategory (rule, name))
            return rule.category;
    if (isTimePitchName (name))
        return {};
    for (const auto& rule : lateCategoryRules)
        if (matchesCategory (rule, name))
            return rule.category;
    return "Other";
}

// A route in mode 1 with magnitude 0.35 ends in "-35%". The magnitude has no sign, so in mode 2
// the text does not tell the direction.
juce::String formatRouteMenuItem (const ParameterRouteEntry& entry)
{
    return "Route " + juce::String (entry.route) + "  |  "
           + kelo::ui::nameAt (kelo::ui::modulationSourceNames, juce::jlimit (0, lastSource, entry.source)) + "  "
           + polaritySymbol (entry.mode) + juce::String (routePercent (entry.magnitude)) + "%";
}

// The reverse of the ids that buildKnobModulationMenu hands out; the two must change together. A
// result of 0, which JUCE reports for a menu closed without a choice, and the ids 2 and 3 of the
// disabled items fall through to the empty choice.
KnobMenuChoice decodeKnobMenuItem (int item)
{
    using Kind = KnobMenuChoice::Kind;
    if (item >= 1001 && item <= 1058)
        return { Kind::apply, item - 1000, 0 };
    if (item >= 2001 && item <= 2048)
        return { Kind::editAmount, item - 2000, 0 };
    if (item >= 3010 && item <= 3489)
    {
        // Ids are 3000 + 10 * route + polarity: 3121 is route 12 with polarity 1. The range also
        // holds ids with a last digit of 3 to 9, which no menu item uses, and these are turned
        // away.
        const auto polarity = (item - 3000) % 10;
        if (polarity > 2)
            return {};
        return { Kind::polarity, (item - 3000) / 10, polarity };
    }
    if (item >= 4001 && item <= 4048)
        return { Kind::remove, item - 4000, 0 };
    if (item >= 6000 && item <= 6002)
        return { Kind::bottomKnobAxis, item - 6000, 0 };
    if (item >= 7001 && item <= 7048)
        return { Kind::ring, item - 7000, 0 };
    return {};
}
} // namespace tavo::ui

namespace
{
using tavo::ui::numRoutes;
// Routes at or below this magnitude are left out of the choice of rings.
constexpr float ringAmountFloor = 0.0005f;
constexpr int maxRings = 4;

using tavo::ui::routeFieldId;

// Keeps the order of the incoming list, which collectRoutesForParameter builds by rising route
// number.
std::vector<int> ringCandidates (const std::vector<tavo::ui::ParameterRouteEntry>& routes)
{
    std::vector<int> candidates;
    for (const auto& r : routes)
        if (r.magnitude > ringAmountFloor)
            candidates.push_back (r.route);
    return candidates;
}

void addKnobPolarityItems (juce::PopupMenu& menu, const tavo::ui::ParameterRouteEntry& entry)
{
    // Route 12 gets 3120, 3121 and 3122. The step of ten is what lets decodeKnobMenuItem split
    // route and polarity again.
    const auto base = 10 * entry.route + 3000;
    menu.addItem (base, "Positive (+)", true, entry.mode == 0);
    menu.addItem (base + 1, "Negative / Subtract (-)", true, entry.mode == 1);
    // Trigger sources see the bipolar item greyed out; it still shows a tick if the route is in
    // that mode.
    menu.addItem (base + 2, "Bipolar (+/-)", ! isTriggerSource (entry.source), entry.mode == 2);
}
} // namespace

// Lists the routes in use that reach the parameter, by rising number. The list is a snapshot: it
// does not follow later edits.
std::vector<tavo::ui::ParameterRouteEntry> TAVOAudioProcessorEditor::collectRoutesForParameter (const juce::String& parameterId) const
{
    std::vector<tavo::ui::ParameterRouteEntry> routes;
    const auto destination = destinationIndexForParameter (parameterId);
    if (destination <= 0)
        return routes;

    for (int n = 1; n <= numRoutes; ++n)
    {
        int source = 0;
        float magnitude = 0.0f;
        if (routeTargetsDestination (n, destination, source, magnitude))
            routes.push_back ({ n, source, magnitude, (int) tavo::ui::readPlainValue (parameterState, routeFieldId ("modMode", n)) });
    }
    return routes;
}

// A route counts when it is switched on, points at the destination and has a source. Source and
// magnitude are meaningful only on a true result; they stay untouched when an early test fails but
// are overwritten when the source turns out to be 0.
bool TAVOAudioProcessorEditor::routeTargetsDestination (int route, int destination, int& source, float& magnitude) const
{
    if (route < 1 || route > numRoutes)
        return false;
    if (tavo::ui::readPlainValue (parameterState, routeFieldId ("modOn", route)) <= 0.5f
        || (int) tavo::ui::readPlainValue (parameterState, routeFieldId ("modDst", route)) != destination)
        return false;
    // Route numbers start at 1 and rows at 0, hence the step down.
    source = getRouteSourceIndex (route - 1, false);
    magnitude = std::abs (tavo::ui::readPlainValue (parameterState, routeFieldId ("modAmount", route)));
    return source != 0;
}

// Builds the menu from the routes the caller collected. The item ids carry the route, source or
// axis, so the handler needs no link back to the menu.
juce::PopupMenu TAVOAudioProcessorEditor::buildKnobModulationMenu (const juce::String& parameterId, const juce::String& displayName,
                                                                   juce::Point<int> click,
                                                                   const std::vector<tavo::ui::ParameterRouteEntry>& routes)
{
    juce::PopupMenu menu;
    const auto destination = destinationIndexForParameter (parameterId);
    menu.addSectionHeader (displayName.isNotEmpty()
                               ? displayName
                               : kelo::ui::nameAt (kelo::ui::modulationDestinationNames, juce::jlimit (0, 192, destination)));

    // The bottom morph knob also chooses the axis it drives.
    if (auto* morphKnob = quickMorphKnob (0); morphKnob != nullptr && morphKnob->isShowing())
    {
        // The area is grown by the margins of the large knobs, so a click beside the knob that
        // still counts as hitting it also offers the axis choice.
        const auto area = tavo::ui::grownHitArea (getLocalArea (morphKnob, morphKnob->getLocalBounds()),
                                                  tavo::ui::hitMarginsOf (tavo::ui::HitMargin::large));
        if (tavo::ui::hitAreaContains (area, click))
        {
            juce::PopupMenu axes;
            for (int a = 0; a < 3; ++a)
                axes.addItem (6000 + a, tavo::ui::morphAxisRow (a).displayName, true, quickMorphAxes[0] == a);
            menu.addSubMenu ("Bottom knob controls", axes);
            menu.addSeparator();
        }
    }

    juce::PopupMenu apply;
    for (const auto* category : tavo::ui::modSourceCategories)
    {
        juce::PopupMenu sources;
        // The source number is added to 1000, and the decoder accepts 1001 to 1058; more sources
        // would need both ends widened.
        for (int s = 1; s <= 58; ++s)
        {
            if (tavo::ui::modSourceCategoryName (s) != category)
                continue;
            // The tick marks sources that already reach this control. They stay selectable.
            const auto routed = std::any_of (routes.begin(), routes.end(), [s] (const auto& r) { return r.source == s; });
            sources.addItem (1000 + s, kelo::ui::modulationSourceNames[s], true, routed);
        }
        // A category without sources gets no empty submenu.
        if (sources.getNumItems() > 0)
            apply.addSubMenu (category, sources);
    }
    menu.addSubMenu ("Apply modulation", apply);

    const auto candidates = ringCandidates (routes);
    // With four candidates or fewer there is nothing to choose between, so the submenu is left
    // out.
    if ((int) candidates.size() > maxRings)
    {
        const auto shown = getVisibleModRingRoutes (parameterId, candidates);
        juce::PopupMenu rings;
        // Repeats the test of ringCandidates, so the items offered are the same routes that were
        // counted above.
        for (const auto& r : routes)
            if (r.magnitude > ringAmountFloor)
                rings.addItem (7000 + r.route, tavo::ui::formatRouteMenuItem (r), true,
                               std::find (shown.begin(), shown.end(), r.route) != shown.end());
        menu.addSubMenu ("Displayed modulation rings (max 4)", rings);
    }

    menu.addSeparator();
    // The entries stay visible but disabled when no route reaches the control.
    if (routes.empty())
    {
        menu.addItem (2, "Edit modulation amount", false);
        menu.addItem (3, "Edit modulation polarity", false);
    }
    else if (routes.size() == 1)
    {
        // With a single route, amount and polarity need no route choice first; the delete entry
        // still names the route it would remove.
        const auto& only = routes.front();
        menu.addItem (2000 + only.route, "Edit modulation amount");
        juce::PopupMenu polarity;
        addKnobPolarityItems (polarity, only);
        menu.addSubMenu ("Edit modulation polarity", polarity);
        juce::PopupMenu remove;
        remove.addItem (4000 + only.route, tavo::ui::formatRouteMenuItem (only));
        menu.addSubMenu ("Delete modulation", remove);
    }
    else
    {
        juce::PopupMenu amounts, polarities, removals;
        for (const auto& r : routes)
        {
            amounts.addItem (2000 + r.route, tavo::ui::formatRouteMenuItem (r));
            juce::PopupMenu polarity;
            addKnobPolarityItems (polarity, r);
            polarities.addSubMenu (tavo::ui::formatRouteMenuItem (r), polarity);
            removals.addItem (4000 + r.route, tavo::ui::formatRouteMenuItem (r));
        }
        menu.addSubMenu ("Edit modulation amount", amounts);
        menu.addSubMenu ("Edit modulation polarity", polarities);
        menu.addSubMenu ("Delete modulation", removals);
    }
    return menu;
}

// Carries out a menu choice. It runs after the menu has closed, so the routes argument is the
// state at opening time, and the cases that need a route's source read it afresh.
void TAVOAudioProcessorEditor::handleKnobModulationMenuResult (int item, const juce::String& parameterId, int destination,
                                                               const std::vector<tavo::ui::ParameterRouteEntry>& routes)
{
    using Kind = tavo::ui::KnobMenuChoice::Kind;
    const auto choice = tavo::ui::decodeKnobMenuItem (item);
    const auto selectRouteRow = [this] (int row)
    {
        // Both matrix panels are moved together so that they agree on the selected row, which
        // counts from 0.
        for (auto* panel : { &matrixPage.matrixPanel, &modRack.matrixPanel })
            panel->selectRoute (row);
    };
    const auto showTimedLedMessage = [this] (const juce::String& text, double durationMs)
    {
        tavo::ui::LedMessageSlot { ledMessageText, ledMessageUntilMs }.set (text, tavo::ui::EditorClock::nowMs() + durationMs);
    };

    switch (choice.kind)
    {
        case Kind::none:
            return;

        case Kind::apply:
        {
            const auto s = choice.value;
            // The starting amount depends on the source: 0.35 for a unipolar one, 0.25 otherwise.
            const auto amount = tavo::ui::isUnipolarSource (parameterState, s) ? 0.35f : 0.25f;
            assignModulationRoute (s, parameterId, true, false, amount);
            // The number of the assigned route is looked up by destination and source. If none is
            // found, nothing is selected and no editor opens.
            if (const auto r = findRouteForDestination (destination, s); r > 0)
            {
                selectRouteRow (r - 1);
                showInlineAmountEditor (r, parameterId, s);
            }
            return;
        }

        case Kind::editAmount:
        {
            const auto r = choice.value;
            // The route may have lost its source while the menu was open; then the choice does
            // nothing.
            if (const auto s = getRouteSourceIndex (r - 1, false); s != 0)
            {
                selectRouteRow (r - 1);
                showInlineAmountEditor (r, parameterId, s);
            }
            return;
        }

        case Kind::polarity:
        {
            const auto r = choice.value;
            const auto s = getRouteSourceIndex (r - 1, false);
            if (s == 0)
                return;
            tavo::ui::setChoiceParameterIndex (parameterState, routeFieldId ("modMode", r), choice.polarity);
            // Modes 0 and 1 carry the sign in the mode, so a bipolar amount of -0.3 is stored as
            // 0.3. Going to mode 2 leaves the amount as it is.
            if (choice.polarity != 2)
            {
                // The magnitude moves in a gesture of its own.
                if (auto* amount = parameterState.getParameter (routeFieldId ("modAmount", r)))
                {
                    // The parameter holds a 0 to 1 value in which the sign is not visible, so it
                    // is converted to the real amount before the sign is dropped and converted
                    // back for writing.
                    const auto current = amount->convertFrom0to1 (amount->getValue());
                    amount->beginChangeGesture();
                    amount->setValueNotifyingHost (amount->convertTo0to1 (std::abs (current)));
                    amount->endChangeGesture();
                }
            }
            selectRouteRow (r - 1);
            showMatrixRowInDock (r - 1);
            refreshMacroTargetRows();
            refreshActiveRoutesSummary();
            // Comes last because it reads the new mode and amount back from the parameters.
            showInlineAmountEditor (r, parameterId, s);
            return;
        }

        case Kind::remove:
        {
            const auto r = choice.value;
            clearRoute (r - 1);
            selectRouteRow (r - 1);
            // The overlay could otherwise stay open on the route just cleared and let a drag write
            // to it.
            dismissInlineAssignment();
            refreshMacroTargetRows();
            refreshModulationInspector();
            refreshActiveRoutesSummary();
            return;
        }

        case Kind::bottomKnobAxis:
        {
            setQuickMorphAxis (choice.value, true);
            refreshLiveControlState();
            resized();
            showTimedLedMessage ("Bottom control: " + juce::String (tavo::ui::morphAxisRow (choice.value).displayName), 1800.0);
            return;
        }

        case Kind::ring:
        {
            const auto r = choice.value;
            // Works on the candidates from when the menu opened, so the toggle applies to the set
            // the user saw ticked.
            auto shown = getVisibleModRingRoutes (parameterId, ringCandidates (routes));
            if (const auto it = std::find (shown.begin(), shown.end(), r); it != shown.end())
            {
                shown.erase (it);
            }
            else
            {
                // A fifth ring pushes out the first of the list: 1,3,5,7 plus 9 becomes 3,5,7,9.
                // New choices go to the end, so the stored order matters.
                if ((int) shown.size() >= maxRings)
                    shown.erase (shown.begin());
                shown.push_back (r);
            }

            juce::StringArray numbers;
            for (size_t i = 0; i < shown.size() && i < (size_t) maxRings; ++i)
                numbers.add (juce::String (shown[i]));
            // "none" records that the user has switched off the last ring, which a missing
            // property could not express. The null undo manager keeps the change out of the undo
            // history.
            parameterState.state.setProperty ("visibleModRings_" + parameterId,
                                              numbers.isEmpty() ? juce::String ("none") : numbers.joinIntoString (","), nullptr);
            repaint();
            showTimedLedMessage ("Visible modulation rings updated", 1400.0);
            return;
        }
    }
}

void TAVOAudioProcessorEditor::showKnobModulationMenu (const juce::String& parameterId, const juce::String& displayName,
                                                       juce::Point<int> click)
{
    const auto destination = destinationIndexForParameter (parameterId);
    // A parameter that is not a modulation destination gets no menu.
    if (destination <= 0)
        return;

    const auto routes = collectRoutesForParameter (parameterId);
    auto menu = buildKnobModulationMenu (parameterId, displayName, click, routes);

    // The menu is asynchronous and the editor can be deleted while it is open; the safe pointer
    // then turns null and the callback does nothing.
    juce::Component::SafePointer<TAVOAudioProcessorEditor> safeEditor (this);
    // The click is in the editor's coordinates and the target area in screen coordinates, so the
    // editor's screen position is added. The callback takes copies of the id and the routes, since
    // the originals are gone by then.
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withParentComponent (this)
                            .withTargetScreenArea (juce::Rectangle<int> (click.x, click.y, 1, 1) + getScreenPosition()),
                        [safeEditor, parameterId, destination, routes] (int item)
                        {
                            if (auto* editor = safeEditor.getComponent())
                                editor->handleKnobModulationMenuResult (item, parameterId, destination, routes);
                        });
}

// Chooses one route for the control and opens the amount editor on it. False means that no route
// reaches the control and nothing has been changed.
bool TAVOAudioProcessorEditor::openInlineEditorOnControl (const juce::String& parameterId)
{
    const auto routes = collectRoutesForParameter (parameterId);
    if (routes.empty())
        return false;

    const auto destination = destinationIndexForParameter (parameterId);
    int route = 0, source = 0;

    // The route the matrix has selected wins when it reaches this control.
    if (const auto selected = matrixPage.matrixPanel.getSelectedRoute(); selected >= 0)
    {
        float magnitude = 0.0f;
        // The selection is a row from 0, and -1 or less is skipped above. A selected route that
        // goes elsewhere leaves route at 0 and the search below decides.
        if (routeTargetsDestination (selected + 1, destination, source, magnitude))
            route = selected + 1;
    }

    // Otherwise the strongest route; the lowest number wins a tie.
    if (route == 0)
    {
        // Starts below zero so that a route with an amount of 0 can still be chosen. The strict
        // comparison in the loop is what leaves a tie with the lower number.
        float best = -1.0f;
        for (int n = 1; n <= numRoutes; ++n)
        {
            int s = 0;
            float magnitude = 0.0f;
            if (routeTargetsDestination (n, destination, s, magnitude) && magnitude > best)
            {
                best = magnitude;
                route = n;
                source = s;
            }
        }
        // The list is known not to be empty here, so its first entry can stand in if the search
        // finds nothing.
        if (route == 0 || source < 1)
        {
            route = routes.front().route;
            source = routes.front().source;
        }
    }

    beginInlineAmountDrag (route, parameterId, source);
    return true;
}
