/*
 * Builds a table of named dock and macro views, each pairing a setup function with the component
 * to draw and its page. A setup resets the layout, clears the routes, writes its own, then fills
 * the dock's selection state directly or through a show call. The layout pass comes last, once
 * routes and selection agree.
 */
#include "tools/render-editor/DockRenders.h"
#include "tools/render-editor/RenderRoutes.h"

#include "core/TAVOAudioProcessor.h"
#include "tools/editor-host/ModMapViews.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/ModDestinationRows.h"

namespace tavo::tools
{
namespace
{
using Editor = TAVOAudioProcessorEditor;
using I = EditorTestAccess;

// Source and destination numbers as the route parameters hold them. Macro sources follow each
// other, so macro - macro1 gives a macro's index from zero: 9 - 8 = 1 for the second macro.
constexpr int lfo1 = 1, macro1 = 8, macro2 = 9;
constexpr int cutoff = 4, resonance = 5, drive = 6, lfo1Rate = 42;

// Common start for the dock views. The info text, its title and the focused field are cleared so
// that nothing set by an earlier view stays in the next one. It writes no route and selects none;
// the caller does both.
void onModulatorsWithDock (Editor& editor)
{
    resetLayoutState (editor);
    clearRoutes (editor);
    I::destinationDockOpen (editor) = true;
    I::selectPage (editor, Editor::modulatorsPageIndex);
    editor.refreshHeaderButtonColours();
    I::dockInfoText (editor).clear();
    I::dockInfoTitle (editor).clear();
    I::focusedRouteFieldKey (editor).clear();
}

// LFO1 -> Cutoff on route 1, shown on one tab.
template <int tab>
void lfoRouteOnTab (Editor& editor)
{
    onModulatorsWithDock (editor);
    setRoute (editor, 1, lfo1, cutoff, 0.35f, 2);
    setPlain (editor, "modMin1", 0.1f);
    setPlain (editor, "modMax1", 0.9f);
    // The source index of -1 names no source, so the dock is described by its destination list,
    // selected destination and selected route. These have to match the route written above, and
    // must be set before the refresh.
    I::dockSourceIndex (editor) = -1;
    I::dockDestinations (editor) = { cutoff, resonance, drive };
    I::dockSelectedDestination (editor) = cutoff;
    I::dockSelectedRoute (editor) = 1;
    I::dockTab (editor) = tab;
    I::refreshModulationInspector (editor);
    editor.resized();
}

// Sets no selection by hand: showSourceTargetsInDock is handed the source, and the route is
// written first so that the source has a target.
void lfo1Overview (Editor& editor)
{
    onModulatorsWithDock (editor);
    setRoute (editor, 1, lfo1, cutoff, 0.35f, 2);
    I::showSourceTargetsInDock (editor, lfo1, {}, true, true);
    editor.resized();
}

// The route sits in slot 2 here, so the selected route is 2 as well. The LFO's rate is the
// destination, not the source.
void lfoRateTarget (Editor& editor)
{
    onModulatorsWithDock (editor);
    setRoute (editor, 2, macro1, lfo1Rate, 0.4f, 0);
    I::dockSourceIndex (editor) = -1;
    I::dockDestinations (editor) = { lfo1Rate };
    I::dockSelectedDestination (editor) = lfo1Rate;
    I::dockSelectedRoute (editor) = 2;
    I::dockTab (editor) = 1;
    I::refreshModulationInspector (editor);
    editor.resized();
}

// The macro is a template argument so that each instance is a plain function of the editor, which
// the table can hold. The macro1 instance writes no routes and so shows the empty rows; macro2
// gets three, in slots 3, 9 and 20.
template <int macro>
void macroRows (Editor& editor)
{
    resetLayoutState (editor);
    clearRoutes (editor);
    if (macro == macro2)
    {
        setRoute (editor, 3, macro2, cutoff, 0.5f, 0);
        // A tiny amount on a route that is nevertheless on, next to ordinary positive and negative
        // ones.
        setRoute (editor, 9, macro2, lfo1Rate, 0.00005f, 0);
        setRoute (editor, 20, macro2, resonance, -0.25f, 0);
        setPlain (editor, "modMax20", 0.8f);
    }
    I::lastMacroIndex (editor) = macro - macro1;
    I::selectPage (editor, Editor::macrosPageIndex);
    editor.refreshHeaderButtonColours();
    I::refreshMacroTargetRows (editor);
    I::showMacroTargetInDock (editor, macro - macro1, 0);
    editor.resized();
}

juce::Component& wholeEditor (Editor& editor) { return editor; }
} // namespace

// The count is repeated in the header's declaration, so change both together. Too many rows fail
// to compile, but too few leave value-initialised entries at the end, with no setup function.
const std::array<EditorView, 9> dockInspectorViews { {
    { "dock-lfo-route-source", lfoRouteOnTab<0>, wholeEditor, Editor::modulatorsPageIndex },
    { "dock-lfo-route-dest",   lfoRouteOnTab<1>, wholeEditor, Editor::modulatorsPageIndex },
    { "dock-lfo-route-curve",  lfoRouteOnTab<2>, wholeEditor, Editor::modulatorsPageIndex },
    { "dock-lfo-route-range",  lfoRouteOnTab<3>, wholeEditor, Editor::modulatorsPageIndex },
    { "dock-lfo-route-info",   lfoRouteOnTab<4>, wholeEditor, Editor::modulatorsPageIndex },
    { "dock-lfo1-overview",    lfo1Overview,     wholeEditor, Editor::modulatorsPageIndex },
    { "dock-lfo-rate-target",  lfoRateTarget,    wholeEditor, Editor::modulatorsPageIndex },
    { "macros-rows-empty",     macroRows<macro1>, wholeEditor, Editor::macrosPageIndex },
    { "macros-rows-assigned",  macroRows<macro2>, wholeEditor, Editor::macrosPageIndex },
} };
} // namespace tavo::tools
