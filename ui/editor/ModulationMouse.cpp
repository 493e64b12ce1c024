#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorClock.h"
#include "ui/editor/modulation/InlineAmountEditor.h"

// The editor's mouse handling for the modulation of its controls. It hears the presses of every
// component through the desktop, so it first keeps only its own: events of components inside
// this editor, while no modal component blocks it, each once (a press on the editor itself or on
// a stage button also arrives through the component's own listeners).
namespace
{
constexpr int pressEvent = 0, dragEvent = 1, releaseEvent = 2;

bool isInside (const juce::Component& layer, const juce::Component* c)
{
    return c != nullptr && (c == &layer || layer.isParentOf (c));
}
} // namespace

bool TAVOAudioProcessorEditor::isOwnMouseEvent (const juce::MouseEvent& e) const
{
    return isInside (*this, e.eventComponent) && ! isCurrentlyBlockedByAnotherModalComponent();
}

int TAVOAudioProcessorEditor::signalFlowStageButtonIndex (const juce::Component* c) const
{
    for (int j = 0; j < tavo::ui::SignalFlowPage::numStages; ++j)
        if (c == &signalFlowPage.signalFlowStageButtons[j])
            return j;
    return -1;
}

// The hit test goes by position only; a control counts unless what lies on top at the point is
// a layer in front of it (the popup overlay, the rack shown as overlay, the phrase popup, the
// inline overlay, a call-out). Inside such a layer the layer's own controls are looked up, so a
// knob of the rack overlay is found rather than the page knob under it. A knob's margin over its
// own page still counts.
const juce::Component* TAVOAudioProcessorEditor::frontLayerAt (juce::Point<int> point)
{
    auto* top = getComponentAt (point);
    if (top == nullptr || top == this)
        return nullptr;

    const juce::Component* layers[] { popupOverlay.isVisible() ? &popupOverlay : nullptr, rackExpanded ? &modRack : nullptr,
                                      movementPhrasePopup.get(), &inlineAssignmentOverlay, filterCurveCallOut.getComponent() };
    for (const auto* layer : layers)
        if (layer != nullptr && isInside (*layer, top))
            return layer;
    return nullptr;
}

juce::String TAVOAudioProcessorEditor::findUncoveredControlAt (juce::Point<int> point, juce::Rectangle<int>& bounds,
                                                               juce::String& displayName)
{
    juce::Rectangle<int> hitBounds;
    juce::String hitName;
    auto parameterId = findModulatableControlAt (point, hitBounds, hitName);
    if (parameterId.isEmpty())
        return {};

    if (const auto* layer = frontLayerAt (point))
    {
        hitBounds = {};
        hitName = {};
        parameterId = findModulatableControlAt (point, hitBounds, hitName, layer);
        if (parameterId.isEmpty())
            return {};
    }
    bounds = hitBounds;
    displayName = hitName;
    return parameterId;
}

void TAVOAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    if (! isOwnMouseEvent (e))
        return;
    const HandledMouseEvent key { pressEvent, e.eventComponent, e.eventTime.toMilliseconds(), e.getScreenPosition().toFloat(),
                                  e.mods.getRawFlags(), e.getNumberOfClicks() };
    if (key == lastHandledMouseEvent)
        return;
    lastHandledMouseEvent = key;

    const auto point = e.getEventRelativeTo (this).getPosition();

    if (dropPreview.previewParameterId.isNotEmpty())
        clearModulationPreview();

    const auto popupClick = e.mods.isRightButtonDown() || e.mods.isCtrlDown();
    auto findControl = e.getNumberOfClicks() >= 2;
    if (popupClick)
    {
        const auto stage = signalFlowStageButtonIndex (e.eventComponent);
        if (stage >= 0 && stage < signalFlowStages.size())
        {
            selectedSignalFlowStage = stage;
            refreshSignalFlowSummary();
            showSignalFlowModuleMenu (stage, signalFlowPage.signalFlowStageButtons[stage]);
            return;
        }

        // The morph space has a menu of its own.
        auto& space = filterMorphPage.morphSpace;
        if (space.isShowing() && getLocalArea (&space, space.getLocalBounds()).contains (point))
            return;
        findControl = true;
    }

    if (findControl)
    {
        juce::Rectangle<int> bounds;
        juce::String displayName;
        const auto parameterId = findUncoveredControlAt (point, bounds, displayName);

        if (parameterId.isNotEmpty())
        {
            if (popupClick && destinationIndexForParameter (parameterId) > 0)
            {
                showKnobModulationMenu (parameterId, displayName, point);
                return;
            }
            if (! popupClick && openInlineEditorOnControl (parameterId))
                return;
        }
    }

    if (inlineAssignmentOverlay.isVisible() && ! isInside (inlineAssignmentOverlay, e.eventComponent))
        dismissInlineAssignment();
}

// The editor-level amount drag: a press opens the amount's gesture and takes one step; every way
// it ends (release, a dismissal, the editor closing) closes the gesture again.
void TAVOAudioProcessorEditor::beginEditorAmountDrag (juce::Point<int> point)
{
    const auto route = inlineEdit.inlineRouteNumber;
    if (! inlineAssignmentOverlay.isVisible() || route < 1 || inlineEdit.inlineAmountGestureActive)
        return;

    auto* amount = parameterState.getParameter ("modAmount" + juce::String (route));
    if (amount == nullptr)
        return;

    amount->beginChangeGesture();
    inlineEdit.inlineAmountGestureActive = true;
    inlineEdit.inlineKnobDragActive = true;
    dragRouteAmount ((float) (point.x - inlineAssignmentOverlay.getX()));
}

void TAVOAudioProcessorEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (! inlineEdit.inlineKnobDragActive || ! inlineAssignmentOverlay.isVisible() || inlineEdit.inlineRouteNumber < 1
        || ! isOwnMouseEvent (e))
        return;
    const HandledMouseEvent key { dragEvent, e.eventComponent, e.eventTime.toMilliseconds(), e.getScreenPosition().toFloat(),
                                  e.mods.getRawFlags(), e.getNumberOfClicks() };
    if (key == lastHandledMouseEvent)
        return;
    lastHandledMouseEvent = key;

    const auto x = e.getEventRelativeTo (this).position.x;
    dragRouteAmount (x - (float) inlineAssignmentOverlay.getX());
}

void TAVOAudioProcessorEditor::mouseUp (const juce::MouseEvent& e)
{
    if (! inlineEdit.inlineKnobDragActive || ! isOwnMouseEvent (e))
        return;
    lastHandledMouseEvent = { releaseEvent, e.eventComponent, e.eventTime.toMilliseconds(), e.getScreenPosition().toFloat(),
                              e.mods.getRawFlags(), e.getNumberOfClicks() };

    if (inlineEdit.inlineAmountGestureActive && inlineEdit.inlineRouteNumber >= 1)
        if (auto* amount = parameterState.getParameter ("modAmount" + juce::String (inlineEdit.inlineRouteNumber)))
            amount->endChangeGesture();
    inlineEdit.inlineAmountGestureActive = false;
    inlineEdit.inlineKnobDragActive = false;
    inlineEdit.inlineEditDeadlineMs = tavo::ui::EditorClock::nowMs() + tavo::ui::inlineEditKeepAliveMs;
}
