#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace tavo::ui
{
// The dock's route editor shows one of four views, chosen from the dock state, the page and the
// route parameters before any widget is touched. Message thread only.
enum class InspectorView
{
    hidden,           // nothing to show: the route editor is hidden
    controlInfo,      // a modulator control's info text on the INFO tab
    sourceOverview,   // a source shown in the dock, nothing selected
    route             // a selected destination or route: its fields, or "No route mapped yet"
};

struct InspectorInputs
{
    bool expandedLayout = false;
    int page = 0;
    int dockSource = -1;
    bool hasControlInfo = false;          // the focused control left an info text for the dock
    const std::vector<int>* destinations = nullptr;
    int selectedDestination = -1;
    int selectedRoute = -1;
};

struct InspectorDecision
{
    InspectorView view = InspectorView::hidden;
    bool macroView = false, sourceView = false, controlInfoView = false;
    int viewSource = -1;             // the dock's source while a source view holds, else -1
    int selectedDestination = -1;    // the selection after a destination no longer listed is replaced
    int route = -1;                  // the route shown in the route view, -1 for none
    bool routeMode = false;          // a destination or route is selected (the control info may still win)
};

class RouteCells;
// The route fields are read through the processor's kept cells.
InspectorDecision decideInspectorView (const InspectorInputs&, const RouteCells&);

// Which route editor widgets a view shows on the current tab.
struct InspectorFields
{
    bool source = false, via = false, destination = false, value = false, destinationInfo = false;
    bool mode = false, depthMode = false, rateTarget = false, curve = false, curveAmount = false;
    bool amount = false, slew = false, range = false, controlInfo = false, routeLine = false;
    bool triggerEditor = false;

    bool operator== (const InspectorFields&) const = default;
};

// trigger is the bound trigger (0..7) or -1; chosen: the Destination box names a destination;
// lfoRate: that destination is an LFO rate; directValue: it has a parameter of its own.
InspectorFields routeViewFields (int tab, int trigger, bool chosen, bool lfoRate, bool directValue) noexcept;
InspectorFields sourceOverviewFields (int tab, int trigger) noexcept;
InspectorFields controlInfoFields() noexcept;
} // namespace tavo::ui
