#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/editor/modulation/DockState.h"

namespace tavo::ui
{
// The route editor writes its whole set of fields into one matrix route on every change. The
// commit is split so it can be checked without widgets: the fields are read once into plain
// values, a plan chooses the route and what to write, and a writer carries the plan out.
// Message thread only.

// What the route editor's widgets show: the combo boxes' selected ids and the sliders' values.
struct RouteEditorWidgetValues
{
    int destinationId = 0, sourceId = 0, viaId = 0, modeId = 0, curveId = 0, depthModeId = 0;
    double amount = 0.0, slew = 0.0, curveAmount = 0.5, minimum = 0.0, maximum = 1.0;
};

// The fields as the commit writes them.
struct RouteEditorFields
{
    int destination = 0;        // 0 none
    int source = 0;             // the Source combo's source, 0 none
    int via = 0;
    int mode = 0;               // 0 "+", 1 "-", 2 "+/-"
    int curve = 0;              // 0..7
    int depthMode = 0;          // 0 "Depth (Norm)", 1 "Amount (Abs)"
    float rawAmount = 0.0f;     // the Amount slider as it stands
    float signedAmount = 0.0f;  // clamped to -1..1
    float slew = 0.0f;          // 0..500 ms
    float curveAmount = 0.5f;   // 0..1
    float low = 0.0f;           // 0..1
    float high = 1.0f;          // never below low
};

RouteEditorFields deriveRouteEditorFields (const RouteEditorWidgetValues&) noexcept;

// What a commit does.
struct RouteCommitPlan
{
    enum class Action
    {
        nothing,          // a full matrix without a route of this source: no write, no refresh
        writeOn,          // write the route switched on
        writeOff,         // the edited route loses its source or destination: write it off
        refreshOnly       // nothing to write; the dock is refreshed
    };

    Action action = Action::refreshOnly;
    int route = -1;            // the route written, 1..48
    bool routeWasOn = false;   // the route's on-flag before the commit
    int source = 0;            // s: the context source, else the Source combo's
    int mode = 0;              // the mode written
    float amount = 0.0f;       // the amount written
};

// Chooses the route and the values to write. selectedRoute is the route the dock edits (1..48, or
// anything else for none).
RouteCommitPlan planRouteCommit (const juce::AudioProcessorValueTreeState&, const RouteEditorFields&,
                                 const DockContext&, int selectedRoute);

// Carries out a writeOn or writeOff plan, one change gesture per parameter. Writing on, the route
// is switched on last, after every other field, so no block plays it with stale fields; writing
// off, it is switched off first. The depth mode is written as 0 or 1 only when the stored value
// reads otherwise, so legacy amount copies stay.
void writeRouteCommit (juce::AudioProcessorValueTreeState&, const RouteCommitPlan&, const RouteEditorFields&);

// A continuous parameter written at a real value in one gesture, whatever it holds now; nothing
// for an unknown identifier.
void writeParameterValue (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, float value);
} // namespace tavo::ui
