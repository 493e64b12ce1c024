// What the editor does for the matrix panel's route actions, the details panels' "Add to Matrix" and
// the slot strip's view actions.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/kelo/ModulationNameTables.h"

#include <array>

namespace
{
using tavo::ui::lastSource;
using tavo::ui::numRoutes;
constexpr int lfo1Source = 1;

// A route's stages in signal order, as route editor field keys.
const std::array<juce::String, 8>& stageFieldKeys()
{
    static const std::array<juce::String, 8> keys { "source", "via", "curve", "mode", "amount", "range", "slew", "destination" };
    return keys;
}

juce::String orderId (int row) { return "modOrder" + juce::String (row + 1); }

void writeOrder (juce::AudioParameterInt& parameter, int order)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.convertTo0to1 ((float) order));
    parameter.endChangeGesture();
}
} // namespace

void TAVOAudioProcessorEditor::addLfoRouteToParameter (const juce::String& parameterId)
{
    // A copy: the identifier the details panel passes is its own member, which the new route's focus
    // rewrites while the route is being assigned.
    const auto target = parameterId;
    assignModulationRoute (lfo1Source, target, false, true, 0.0f);
    // The rack's pane shows the matrix; the rack reports the view change itself.
    modRack.showOverlay (1);
}

void TAVOAudioProcessorEditor::showMatrixRowSelection (int row)
{
    matrixPage.matrixPanel.selectRoute (row);
    showMatrixRowInDock (row);
}

// The step applies to route numbers: the routes of rows row and row + step exchange their orders.
void TAVOAudioProcessorEditor::swapRouteOrders (int row, int step)
{
    const auto a = juce::jlimit (0, numRoutes - 1, row);
    const auto b = juce::jlimit (0, numRoutes - 1, row + step);
    if (a == b)
        return;

    auto* first = dynamic_cast<juce::AudioParameterInt*> (parameterState.getParameter (orderId (a)));
    auto* second = dynamic_cast<juce::AudioParameterInt*> (parameterState.getParameter (orderId (b)));
    if (first == nullptr || second == nullptr)
        return;

    const auto firstOrder = first->get();
    const auto secondOrder = second->get();
    writeOrder (*first, secondOrder);
    writeOrder (*second, firstOrder);

    matrixPage.matrixPanel.selectRoute (b);
    refreshActiveRoutesSummary();
}

void TAVOAudioProcessorEditor::clearMatrixRoute (int row)
{
    clearRoute (row);
    refreshMacroTargetRows();
    refreshModulationInspector();
    refreshActiveRoutesSummary();
}

void TAVOAudioProcessorEditor::focusMatrixRouteStage (int row, int stage)
{
    if (stage >= 0 && stage < (int) stageFieldKeys().size())
        focusMatrixRouteField (row, stageFieldKeys()[(size_t) stage]);
}

bool TAVOAudioProcessorEditor::revealRouteStageSource (int row, int stage)
{
    if (row < 0 || row >= numRoutes)
        return false;

    int source = 0;
    switch (stage)
    {
        case 0: source = getRouteSourceIndex (row, false); break;
        case 1: source = getRouteSourceIndex (row, true); break;
        case 7:
            if (const auto* destination = parameterState.getRawParameterValue ("modDst" + juce::String (row + 1)))
                source = tavo::ui::lfoIndexOfDestination ((int) destination->load());
            break;
        default: return false;
    }
    if (source < 1 || source > lastSource)
        return false;

    if (! rackExpanded)
    {
        selectPage (modulatorsPageIndex);
        refreshHeaderButtonColours();
    }

    if (! modRack.revealSourceCard (source))
        return false;

    showSourceTargetsInDock (source, kelo::ui::modulationSourceNames[juce::jmin (source, lastSource)], true, true);
    resized();
    return true;
}

void TAVOAudioProcessorEditor::slotStripDockTabChanged()
{
    resized();
}

void TAVOAudioProcessorEditor::openModulatorsFromSlotStrip()
{
    if (rackExpanded)
    {
        rackExpanded = false;
        popupOverlay.setVisible (false);
        routeEditorCloseButton.setVisible (false);
        if (appliedExpandedLayout)
        {
            appliedExpandedLayout = false;
            modRack.expandedLayout = false;
            modRack.modulatorsPanel.setExpandedLayout (false);
            modRack.matrixPanel.setExpandedLayout (false);
            modRack.resized();
        }
        resized();
    }

    selectPage (modulatorsPageIndex);
    // Back to the modulators: the matrix pane closes, the first tab shows and the rack reports the view.
    modRack.showOverlay (0);
    resized();
}
