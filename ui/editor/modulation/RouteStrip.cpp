// The two surfaces that act on the inline route: the overlay's amount drag and the LED readout's
// route buttons. Each touch pushes the inline editor's close back by the keep-alive time.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorClock.h"
#include "ui/editor/modulation/InlineAmountEditor.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/kelo/ModulationNameTables.h"

#include <array>
#include <cmath>

namespace
{
using tavo::ui::routeFieldId;

// One write in its own gesture, by normalised value.
void writeNormalisedInGesture (juce::RangedAudioParameter& parameter, float normalised)
{
    // The begin and end calls let the host take a single click as one complete automation edit.
    // JUCE expects gestures on a parameter not to nest, so this must not run while a drag gesture
    // is still open on the same parameter.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

// The bounds are normalised, so they go to the Min and Max parameters without conversion from
// plain values.
struct RangePreset
{
    const char* caption;
    float minimum, maximum;   // normalised
};

// The preset number passed to applyEditedRouteRangePreset indexes this table, so its order is part
// of that call's meaning.
constexpr std::array<RangePreset, 3> rangePresets { {
    { "FULL", 0.0f, 1.0f },
    { "LOW", 0.0f, 0.5f },
    { "HIGH", 0.5f, 1.0f },
} };

// Highest curve choice index; stepping stops here instead of wrapping round.
constexpr int lastCurve = 7;
} // namespace

// Opens a host gesture that stays open until endInlineAmountGesture, so a whole drag reaches the
// host as one edit. The press also sets the amount from its own x position, before any movement. A
// route number below 1 means no route is being edited.
void TAVOAudioProcessorEditor::beginInlineAmountGesture (const juce::MouseEvent& event)
{
    const auto route = inlineEdit.inlineRouteNumber;
    if (route < 1)
        return;

    if (auto* amount = parameterState.getParameter (routeFieldId ("modAmount", route)))
    {
        amount->beginChangeGesture();
        // Set only when a gesture was really opened, so the release never ends one that did not
        // begin.
        inlineEdit.inlineAmountGestureActive = true;
    }
    dragRouteAmount (event.position.x);
}

void TAVOAudioProcessorEditor::dragInlineAmount (const juce::MouseEvent& event)
{
    if (inlineEdit.inlineRouteNumber >= 1)
        dragRouteAmount (event.position.x);
}

void TAVOAudioProcessorEditor::endInlineAmountGesture()
{
    // The end call goes to the route edited at release, so inlineRouteNumber has to stay the same
    // from press to release for begin and end to meet on one parameter.
    if (inlineEdit.inlineAmountGestureActive && inlineEdit.inlineRouteNumber >= 1)
    {
        if (auto* amount = parameterState.getParameter (routeFieldId ("modAmount", inlineEdit.inlineRouteNumber)))
            amount->endChangeGesture();
        inlineEdit.inlineAmountGestureActive = false;
    }
    // A release renews the deadline even without a press before it.
    inlineEdit.inlineEditDeadlineMs = tavo::ui::EditorClock::nowMs() + tavo::ui::inlineEditKeepAliveMs;
}

void TAVOAudioProcessorEditor::extendInlineEditDeadline()
{
    // Without an edited route there is no deadline to move, unlike the release above, which renews
    // it regardless.
    if (inlineEdit.inlineRouteNumber >= 1)
        inlineEdit.inlineEditDeadlineMs = tavo::ui::EditorClock::nowMs() + tavo::ui::inlineEditKeepAliveMs;
}

// Mode 0 shows the amount as positive, mode 1 as negative. With a stored amount of -0.4, choosing
// mode 1 stores 0.4 and gives the overlay -0.4; mode 2 leaves the stored value alone and gives the
// overlay its magnitude.
void TAVOAudioProcessorEditor::setEditedRoutePolarity (int mode)
{
    const auto route = inlineEdit.inlineRouteNumber;
    if (route < 1)
        return;

    tavo::ui::setChoiceParameterIndex (parameterState, routeFieldId ("modMode", route), mode);

    // One-sided modes keep the magnitude; the sign lives in the mode.
    auto* amountParameter = parameterState.getParameter (routeFieldId ("modAmount", route));
    if (amountParameter != nullptr && (mode == 0 || mode == 1))
    {
        const auto current = amountParameter->convertFrom0to1 (amountParameter->getValue());
        writeNormalisedInGesture (*amountParameter, amountParameter->convertTo0to1 (std::abs (current)));
    }

    // Read again after the write above, so the overlay shows what the parameter now holds; a
    // missing parameter counts as 0.
    const auto a = amountParameter != nullptr ? amountParameter->convertFrom0to1 (amountParameter->getValue()) : 0.0f;
    inlineEdit.inlineAmount = mode == 1 ? -std::abs (a) : std::abs (a);

    auto& overlay = inlineAssignmentOverlay;
    const auto source = juce::jlimit (0, 58, inlineEdit.inlineRouteSource);
    const auto title = kelo::ui::nameAt (kelo::ui::modulationSourceNames, source) + " -> " + inlineEdit.inlineDestinationName;
    const auto line = tavo::ui::inlineAmountLine (mode, std::abs (a), route);
    // Text and amount are compared separately, so pressing the mode that is already set causes no
    // repaint.
    if (overlay.title != title || overlay.detail != line)
    {
        overlay.title = title;
        overlay.detail = line;
        overlay.repaint();
    }

    inlineEdit.inlineAmount = juce::jlimit (-1.0f, 1.0f, inlineEdit.inlineAmount);
    if (std::abs (inlineEdit.inlineAmount - overlay.amount) >= 0.0001f || mode != overlay.mode)
    {
        overlay.amount = inlineEdit.inlineAmount;
        overlay.mode = mode;
        overlay.repaint();
    }

    refreshActiveRoutesSummary();
    refreshMacroTargetRows();
    extendInlineEditDeadline();
}

void TAVOAudioProcessorEditor::stepEditedRouteCurve (int direction)
{
    const auto route = inlineEdit.inlineRouteNumber;
    if (route < 1)
        return;

    const auto curveId = routeFieldId ("modCurve", route);
    // A missing curve parameter counts as curve 0. From curve 7 a step of +1 stays at 7, and from
    // 0 a step of -1 stays at 0.
    const auto current = parameterState.getParameter (curveId) != nullptr
                             ? juce::roundToInt (tavo::ui::readPlainValue (parameterState, curveId))
                             : 0;
    // The middle button goes back to the first, linear curve.
    const auto curve = direction == 0 ? 0 : juce::jlimit (0, lastCurve, current + direction);
    tavo::ui::setChoiceParameterIndex (parameterState, curveId, curve);

    extendInlineEditDeadline();
    refreshActiveRoutesSummary();
}

void TAVOAudioProcessorEditor::applyEditedRouteRangePreset (int preset)
{
    const auto route = inlineEdit.inlineRouteNumber;
    if (route < 1 || preset < 0 || preset >= (int) rangePresets.size())
        return;

    const auto& range = rangePresets[(size_t) preset];
    // Each bound is written only if it differs, which spares the host empty gestures: going from
    // FULL to HIGH moves Min from 0 to 0.5 and leaves Max at 1 untouched.
    for (const auto& [stem, target] : { std::pair { "modMin", range.minimum }, std::pair { "modMax", range.maximum } })
        if (auto* parameter = parameterState.getParameter (routeFieldId (stem, route)))
            if (std::abs (parameter->getValue() - target) >= 0.0001f)
                writeNormalisedInGesture (*parameter, target);

    extendInlineEditDeadline();
    refreshActiveRoutesSummary();
}
