/*
 * Chooses which morph axis the bottom MORPH knob drives and gives the two other axes to the
 * shortcut column. setQuickMorphAxis stores the axis order, updates the widgets and then has the
 * three knobs bound to their new parameters. That binding goes through KnobDragDeferral, which
 * counts open drags and holds the action back until the count returns to zero.
 */
#include "ui/editor/modulation/QuickMorphAxis.h"

#include "ui/editor/EditorUiState.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::ui
{
const MorphAxisRow& morphAxisRow (int axis)
{
    return morphAxisTable[(size_t) juce::jlimit (0, 2, axis)];
}

std::array<int, 3> quickMorphAxesFor (int axis)
{
    const auto main = axis == 0 || axis == 1 ? axis : 2;
    switch (main)
    {
        case 0: return { 0, 1, 2 };
        case 1: return { 1, 0, 2 };
        default: return { 2, 0, 1 };
    }
}

int morphFilterCount (const float* morphCountValue)
{
    // The cast cuts off the fraction. A value of 0 gives 2 filters, 1 gives 4, and 2 or more gives
    // 8.
    const auto count = morphCountValue != nullptr ? (int) *morphCountValue : 0;
    return count < 1 ? 2 : count == 1 ? 4 : 8;
}

KnobDragDeferral::~KnobDragDeferral()
{
    // The safe pointers turn null when a slider is deleted first, so only living sliders are asked
    // to drop the listener.
    for (auto& slider : watched)
        if (slider != nullptr)
            slider->removeListener (this);
}

void KnobDragDeferral::watch (std::initializer_list<juce::Slider*> sliders)
{
    for (auto* slider : sliders)
    {
        slider->addListener (this);
        watched.emplace_back (slider);
    }
}

void KnobDragDeferral::runWhenIdle (std::function<void()> action)
{
    if (dragsInProgress > 0)
    {
        pending = std::move (action);
        return;
    }
    pending = nullptr;
    action();
}

void KnobDragDeferral::sliderDragStarted (juce::Slider*)
{
    ++dragsInProgress;
}

void KnobDragDeferral::sliderDragEnded (juce::Slider*)
{
    // Floored at 0 so that an end without a counted start cannot push the count negative and upset
    // later drags.
    dragsInProgress = juce::jmax (0, dragsInProgress - 1);
    if (dragsInProgress == 0 && pending != nullptr)
    {
        // Moved out before it runs, so the action may itself call runWhenIdle without overwriting
        // the function being executed.
        auto action = std::move (pending);
        pending = nullptr;
        action();
    }
}
} // namespace tavo::ui

using tavo::ui::EditorUiKey;
using tavo::ui::editorUiKeyName;
using tavo::ui::morphAxisRow;
using tavo::ui::morphFilterCount;
using tavo::ui::quickMorphAxesFor;
using tavo::ui::SliderBinding;

// The bottom row's MORPH knob drives one axis, the shortcut column's two axis knobs the others.
void TAVOAudioProcessorEditor::setQuickMorphAxis (int axis, bool persist)
{
    // Stored before rebindMorphAxisAttachments is called, which reads the axes from this member.
    quickMorphAxes = quickMorphAxesFor (axis);
    const auto main = quickMorphAxes[0];

    // Points at the local copy below when the parameter exists and stays null otherwise, which
    // morphFilterCount reads as 2 filters.
    const float* morphCount = nullptr;
    float morphCountValue = 0.0f;
    if (auto* value = parameterState.getRawParameterValue ("morphCount"))
    {
        morphCountValue = value->load();
        morphCount = &morphCountValue;
    }
    const auto filterCount = morphFilterCount (morphCount);

    if (macroKnobRow.morphAxis != main || macroKnobRow.activeFilterCount != filterCount)
    {
        macroKnobRow.morphAxis = main;
        macroKnobRow.activeFilterCount = filterCount;
        macroKnobRow.configureMorphKnob();
    }
    macroShortcutColumn.setMorphAxes (quickMorphAxes[1], quickMorphAxes[2]);

    rebindMorphAxisAttachments();

    if (persist)
        editorUiForWriting().setProperty (editorUiKeyName (EditorUiKey::quickMorphAxis), main, nullptr);

    macroKnobRow.repaint();
    macroShortcutColumn.repaint();
}

// Each knob is unbound before any new binding is made. Asked for while the user drags one of
// the three knobs (a program change under the mouse), it waits for the release, so the drag
// keeps writing the parameter it began on and its gesture ends there.
void TAVOAudioProcessorEditor::rebindMorphAxisAttachments()
{
    juce::Slider* knobs[] { &macroKnobRow.getSlot (kelo::ui::MacroKnobRowComponent::morphSlot).knob,
                            &macroShortcutColumn.axisSlots[0].knob, &macroShortcutColumn.axisSlots[1].knob };

    // The knobs are registered on the first call only; later calls reuse the same listener.
    if (! quickMorphDragDeferral.isWatching())
        quickMorphDragDeferral.watch ({ knobs[0], knobs[1], knobs[2] });

    // The knob pointers are copied into the action, but quickMorphAxes is read when it runs, so a
    // delayed rebind uses the axes set last.
    quickMorphDragDeferral.runWhenIdle ([this, knobs]
    {
        for (auto& binding : quickMorphAttachments)
            binding.reset();
        for (size_t i = 0; i < quickMorphAttachments.size(); ++i)
            quickMorphAttachments[i] = std::make_unique<SliderBinding> (parameterState,
                                                                        morphAxisRow (quickMorphAxes[i]).parameterId,
                                                                        *knobs[i]);
    });
}
