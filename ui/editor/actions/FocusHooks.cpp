// The focus hooks: touching a control makes it the focused control. Each hook keeps the handler
// its member held and runs it first. The route rows' second hook also writes the route, keeps the
// amount in line with the polarity, gives trigger and LFO-to-cutoff routes usable defaults and
// moves the dock to the touched route and field. Only the user's changes do any of this: a change
// a binding pushes from the host, a preset or undo runs the widget's own handler and nothing
// more, so automation neither writes back nor takes the focus, moves the dock or relays out.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/actions/CallbackWiring.h"
#include "ui/editor/layout/ModMapLayout.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/kelo/ModulationNameTables.h"

#include <cmath>

namespace
{
using tavo::editor::chainCallback;
using tavo::editor::isUserWidgetChange;

using tavo::ui::numRoutes;
using tavo::ui::bipolarRouteMode;
constexpr int firstTriggerSourceId = 32, lastTriggerSourceId = 39;   // sources 31..38, the triggers
constexpr float triggerDefaultAmount = 0.5f;
constexpr float lfoCutoffDefaultDepth = 0.5f, lfoCutoffDefaultAmount = 0.15f;
using tavo::ui::silentRouteAmount;
constexpr float silentDepth = 0.001f;

using tavo::ui::routeFieldId;

// The dock tab a route field lives on: 0 source, 1 destination, 2 curve, 3 range.
int dockTabOfField (const juce::String& key)
{
    if (key == "destination" || key == "mode" || key == "depth")
        return 1;
    if (key == "curve" || key == "amount" || key == "slew" || key == "curveAmount")
        return 2;
    if (key == "range" || key == "min" || key == "max")
        return 3;
    return 0;
}

// Real value x written inside its own change gesture; a missing parameter is skipped.
void writeRealValue (juce::AudioProcessorValueTreeState& state, const juce::String& id, float x)
{
    if (auto* parameter = state.getParameter (id))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (x));
        parameter->endChangeGesture();
    }
}

float rawValue (const juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    if (const auto* raw = state.getRawParameterValue (id))
        return raw->load();
    return 0.0f;
}

struct MorphAxisFocus
{
    const char* displayName;
    const char* parameterId;
};

constexpr MorphAxisFocus morphAxisFocuses[] { { "Morph X", "morph" }, { "Morph Y", "morphY" }, { "Morph Z", "morphZ" } };
} // namespace

bool TAVOAudioProcessorEditor::claimFocusHook (const juce::Component& widget)
{
    return focusHookedWidgets.insert (&widget).second;
}

void TAVOAudioProcessorEditor::installSliderFocusHook (juce::Slider& slider, const juce::String& displayName,
                                                      const juce::String& parameterId)
{
    if (! claimFocusHook (slider))
        return;
    const auto focus = [this, displayName, parameterId]
    {
        if (isUserWidgetChange())
            setFocusedControl (displayName, parameterId);
    };
    chainCallback (slider.onDragStart, focus);
    chainCallback (slider.onValueChange, focus);
}

void TAVOAudioProcessorEditor::installComboBoxFocusHook (juce::ComboBox& box, const juce::String& displayName,
                                                        const juce::String& parameterId)
{
    if (! claimFocusHook (box))
        return;
    chainCallback (box.onChange, [this, displayName, parameterId]
    {
        if (! isUserWidgetChange())
            return;
        setFocusedControl (displayName, parameterId);
        if (parameterId.startsWith ("modTrigger"))
        {
            refreshTriggerInfoPreviews();
            refreshModulationInspector();
        }
    });
}

void TAVOAudioProcessorEditor::installButtonFocusHook (juce::Button& button, const juce::String& displayName,
                                                      const juce::String& parameterId)
{
    if (! claimFocusHook (button))
        return;
    chainCallback (button.onClick, [this, displayName, parameterId]
    {
        if (isUserWidgetChange())
            setFocusedControl (displayName, parameterId);
    });
}

void TAVOAudioProcessorEditor::installMorphKnobFocusHook (juce::Slider& knob, int knobIndex)
{
    if (! claimFocusHook (knob))
        return;
    // The axis is read at each event: the quick-morph assignment can change after installation.
    const auto focus = [this, knobIndex]
    {
        if (! isUserWidgetChange())
            return;
        const auto entry = knobIndex < 0 ? 0 : (knobIndex == 0 ? 1 : 2);
        const auto& axis = morphAxisFocuses[(size_t) juce::jlimit (0, 2, quickMorphAxes[(size_t) entry])];
        setFocusedControl (axis.displayName, axis.parameterId);
    };
    chainCallback (knob.onDragStart, focus);
    chainCallback (knob.onValueChange, focus);
}

void TAVOAudioProcessorEditor::installMonoStereoCaption (juce::TextButton& button)
{
    const auto caption = [&button]
    {
        const juce::String text (button.getToggleState() ? "Mono" : "Stereo");
        if (button.getButtonText() != text)
            button.setButtonText (text);
    };
    caption();
    chainCallback (button.onStateChange, caption);
}

// Hover and press changes of the button leave the layout as it is; only its toggle state counts.
void TAVOAudioProcessorEditor::installStereoWidthRelayoutHook (juce::Button& button)
{
    stereoWidthLayoutState = button.getToggleState();
    chainCallback (button.onStateChange, [this, &button]
    {
        if (button.getToggleState() == stereoWidthLayoutState)
            return;
        stereoWidthLayoutState = button.getToggleState();
        resized();
    });
}

void TAVOAudioProcessorEditor::installRouteRowSliderHook (juce::Slider& slider, int row, const juce::String& key)
{
    chainCallback (slider.onDragStart, [this, row, key]
    {
        if (isUserWidgetChange())
            focusMatrixRouteField (row, key);
    });

    // Not chained: a negative amount on a one-sided route is turned round before anything else
    // sees it, so the earlier handler runs inside this hook.
    slider.onValueChange = [this, &slider, row, key, previous = slider.onValueChange]
    {
        routeRowSliderChanged (slider, row, key, previous);
    };
}

void TAVOAudioProcessorEditor::routeRowSliderChanged (juce::Slider& slider, int row, const juce::String& key,
                                                     const std::function<void()>& previous)
{
    if (! isUserWidgetChange())
    {
        if (previous)
            previous();
        return;
    }

    const auto n = row + 1;
    if (key == "amount")
    {
        const auto v = slider.getValue();
        if (v < 0.0 && (int) rawValue (parameterState, routeFieldId ("modMode", n)) != bipolarRouteMode)
        {
            // The synchronous notification runs this hook again with |v|; that run does the rest.
            slider.setValue (std::abs (v), juce::sendNotificationSync);
            return;
        }
    }

    if (previous)
        previous();
    focusMatrixRouteField (row, key);

    if (key == "min" || key == "max" || key == "amount" || key == "destination")
    {
        refreshMacroTargetRows();
        refreshModulationInspector();
    }
}

void TAVOAudioProcessorEditor::installRouteRowComboBoxHook (juce::ComboBox& box, int row, const juce::String& key)
{
    chainCallback (box.onChange, [this, &box, row, key] { routeRowComboBoxChanged (box, row, key); });
}

void TAVOAudioProcessorEditor::routeRowComboBoxChanged (juce::ComboBox& box, int row, const juce::String& key)
{
    if (! isUserWidgetChange())
        return;

    const auto n = row + 1;
    const auto selectedId = box.getSelectedId();
    const auto index = std::max (selectedId, 1) - 1;
    const auto inMatrix = row >= 0 && row < numRoutes;

    const auto revealSourceOfBox = [this, selectedId, index]
    {
        if (index >= 1 && selectedId <= kelo::ui::modulationSourceNames.size())
            revealFirstCardOfSource (index);
    };

    if (key == "destination")
        tavo::ui::setChoiceParameterIndex (parameterState, routeFieldId ("modDst", n), index);
    else if (key == "source" || key == "via")
        setRouteSourceIndex (row, key == "via", index);

    if (key == "source")
    {
        revealSourceOfBox();
        if (inMatrix)
        {
            const auto id = std::max (selectedId, 1);
            if (id >= firstTriggerSourceId && id <= lastTriggerSourceId)
            {
                if ((int) rawValue (parameterState, routeFieldId ("modMode", n)) == bipolarRouteMode)
                    tavo::ui::setChoiceParameterIndex (parameterState, routeFieldId ("modMode", n), 0);
                if (std::abs (rawValue (parameterState, routeFieldId ("modAmount", n))) < silentRouteAmount)
                    writeRealValue (parameterState, routeFieldId ("modAmount", n), triggerDefaultAmount);
            }
        }
        applyLfoCutoffRouteDefaults (row);
    }
    else if (key == "via")
    {
        revealSourceOfBox();
    }
    else if (key == "mode" && inMatrix && selectedId <= 2)
    {
        auto& amount = matrixPage.matrixPanel.rows[row]->amountSlider;
        if (amount.getValue() < 0.0)
            amount.setValue (std::abs (amount.getValue()), juce::sendNotificationSync);
    }

    if (key == "destination" && inMatrix)
    {
        applyLfoCutoffRouteDefaults (row);
        if (const auto lfo = tavo::ui::lfoIndexOfDestination (index); lfo >= 1 && lfo <= 3)
            revealFirstCardOfSource (lfo);
        // The amount's text is in the destination's terms.
        matrixPage.matrixPanel.rows[row]->amountSlider.updateText();
        dock.fieldSliders[tavo::layout::ModMapLayout::amountKnob].updateText();
        refreshMacroTargetRows();
        refreshModulationInspector();
    }

    focusMatrixRouteField (row, key);
}

// The first card of the source, when the panel has one and it is hidden.
void TAVOAudioProcessorEditor::revealFirstCardOfSource (int source)
{
    auto& panel = modRack.modulatorsPanel;
    for (int i = 0; i < panel.cards.size(); ++i)
    {
        if (panel.cards[i]->sourceId != source)
            continue;
        panel.revealCard (i);
        return;
    }
}

void TAVOAudioProcessorEditor::applyLfoCutoffRouteDefaults (int row)
{
    if (row < 0 || row >= numRoutes)
        return;
    const auto n = row + 1;

    const auto lfo = getRouteSourceIndex (row, false);
    if (lfo < 1 || lfo > 3)
        return;
    if ((int) rawValue (parameterState, routeFieldId ("modDst", n)) != destinationIndexForParameter ("cutoff"))
        return;

    static const juce::String depthIds[] { "lfoDepth", "lfo2Depth", "lfo3Depth" };
    const auto& depthId = depthIds[lfo - 1];
    if (auto* depth = parameterState.getParameter (depthId); depth != nullptr
        && depth->convertFrom0to1 (depth->getValue()) <= silentDepth)
        writeRealValue (parameterState, depthId, lfoCutoffDefaultDepth);

    const auto amountId = routeFieldId ("modAmount", n);
    if (auto* amount = parameterState.getParameter (amountId); amount != nullptr
        && std::abs (amount->convertFrom0to1 (amount->getValue())) <= silentRouteAmount)
        writeRealValue (parameterState, amountId, lfoCutoffDefaultAmount);
}

void TAVOAudioProcessorEditor::focusMatrixRouteField (int row, const juce::String& key)
{
    // Away from the MATRIX page a route row control keeps its plain focus.
    if (rackExpanded || getCurrentPage() != matrixPageIndex)
        return;

    showMatrixRowInDock (juce::jlimit (0, numRoutes - 1, row));
    focusedRouteFieldKey = key;
    dockTab = dockTabOfField (key);
    refreshDockTabButtons();
    resized();
    refreshModulationInspector();
    focusRouteEditorField (key);
}
