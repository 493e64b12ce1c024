// What the modulators panel's card headers and macro knobs ask of the editor: a source's focus,
// clearing a closed card's routes, and dragging a source onto a control.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/actions/EditorCardReveal.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/kelo/modulators/SourceDrag.h"

namespace
{
using tavo::ui::firstMacroSource;
using tavo::ui::numMacros;
using tavo::ui::numRoutes;
} // namespace

void TAVOAudioProcessorEditor::focusModulationSource (int source, const juce::String& title)
{
    // The editor showing a card itself (the source of a route it just wrote) is no user's focus.
    if (source <= 0 || tavo::editor::EditorCardReveal::isActive())
        return;

    dockInfoTitle = {};
    dockInfoText = {};
    dockSourceIndex = source;
    if (! rackExpanded && getCurrentPage() == modulatorsPageIndex)
        showSourceTargetsInDock (source, title, true, true);
    else
        setFocusedControl (title, "modsrc:" + juce::String (source));
}

void TAVOAudioProcessorEditor::clearSourceRoutes (int source)
{
    if (source > 0)
        for (int n = 1; n <= numRoutes; ++n)
            if (getRouteSourceIndex (n - 1, false) == source || getRouteSourceIndex (n - 1, true) == source)
                clearRoute (n - 1);

    refreshActiveRoutesSummary();
}

void TAVOAudioProcessorEditor::startSourceDrag (int source, const juce::String& title, juce::Component& header)
{
    kelo::ui::startSourceDrag (*this, source, title, header);
}

void TAVOAudioProcessorEditor::macroKnobDragStarted (int macro, juce::Slider& knob)
{
    lastMacroIndex = macro;
    if (getCurrentPage() == macrosPageIndex)
        showMacroTargetInDock (macro, lastMacroTargetSlot);
    startMacroSourceDrag (macro, knob);
}

void TAVOAudioProcessorEditor::startMacroSourceDrag (int macro, juce::Component& source)
{
    const auto modifiers = juce::ModifierKeys::currentModifiers;
    // Command is Ctrl outside macOS.
    if (! modifiers.isAltDown() && ! modifiers.isCommandDown())
        return;

    const auto m = juce::jlimit (0, numMacros - 1, macro);
    if (source.getWidth() < 1 || source.getHeight() < 1)
        return;

    kelo::ui::startSourceDrag (*this, firstMacroSource + m, "Macro " + juce::String (m + 1), source);
}
