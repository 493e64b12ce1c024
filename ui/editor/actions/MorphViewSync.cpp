// Every control of the morph position, the morph space view and the visualizers' morph trails
// show the same position. The Morph X, Y and Z sliders of the filter/morph page are the
// reference; every other control is set from them without notification, so the parameter is only
// ever written by the binding of the control the user moved (or, for the morph point, here).
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace
{
constexpr float morphSpaceEpsilon = 1.0e-5f;
constexpr float morphPointWriteEpsilon = 1.0e-4f;
constexpr float unusedAxis = 0.5f;

float unitAxisValue (double value) { return juce::jlimit (0.0f, 1.0f, (float) value); }

// Set while a morph point's writes run (message thread only; the writes are synchronous, so no
// other editor's handler runs in between).
bool morphPointWriting = false;
} // namespace

juce::Slider& TAVOAudioProcessorEditor::morphAxisSlider (int axis)
{
    return filterMorphPage.morphAreaSliders[(size_t) juce::jlimit (0, 2, axis)];
}

void TAVOAudioProcessorEditor::syncMorphViews()
{
    // The axis sliders' bindings report the morph point's own writes; the view and the trails
    // take the point as the view gave it.
    if (morphPointWriting)
        return;

    const auto* countValue = parameterState.getRawParameterValue ("morphCount");
    const auto count = countValue != nullptr ? (int) countValue->load() : 0;

    const auto x = unitAxisValue (morphAxisSlider (0).getValue());
    const auto y = count < 1 ? unusedAxis : unitAxisValue (morphAxisSlider (1).getValue());
    const auto z = count < 2 ? unusedAxis : unitAxisValue (morphAxisSlider (2).getValue());

    // The view shows a line while it draws 2 filters, whatever the parameter says already.
    auto& space = filterMorphPage.morphSpace;
    const auto spaceY = space.filterCount < 3 ? unusedAxis : y;
    if (std::abs (x - space.morphX) >= morphSpaceEpsilon || std::abs (spaceY - space.morphY) >= morphSpaceEpsilon)
    {
        space.morphX = x;
        space.morphY = spaceY;
        space.repaint();
    }
    if (std::abs (z - space.morphZ) >= morphSpaceEpsilon)
    {
        space.morphZ = z;
        space.repaint();
    }

    // A row knob whose axis is not in use shows the middle.
    const float rowValues[] { x, y, z };
    for (size_t axis = 0; axis < 3; ++axis)
        morphKnobRow.slots[axis].knob.setValue (rowValues[axis], juce::dontSendNotification);

    appendMorphTrails (x, y);
}

// A knob that is not an axis slider moves the slider of its axis silently, then everything syncs.
void TAVOAudioProcessorEditor::followMorphControl (const juce::Slider& moved, int axis)
{
    morphAxisSlider (axis).setValue (moved.getValue(), juce::dontSendNotification);
    syncMorphViews();
}

// The view has moved its own point already; the two axes it drags are written, each change in a
// gesture of its own as every editor write is, and the controls of those axes follow silently.
void TAVOAudioProcessorEditor::morphPointDragged (float x, float y)
{
    const juce::ScopedValueSetter<bool> writing (morphPointWriting, true);
    const std::pair<const char*, float> writes[] { { "morph", x }, { "morphY", y } };
    for (const auto& [parameterId, coordinate] : writes)
    {
        auto* parameter = parameterState.getParameter (parameterId);
        if (parameter == nullptr)
            continue;

        const auto value = juce::jlimit (0.0f, 1.0f, coordinate);
        if (std::abs (value - parameter->getValue()) < morphPointWriteEpsilon)
            continue;

        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (value);
        parameter->endChangeGesture();
    }

    juce::Slider* const quickKnobs[] { &macroKnobRow.getSlot (kelo::ui::MacroKnobRowComponent::morphSlot).knob,
                                       &macroShortcutColumn.axisSlots[0].knob, &macroShortcutColumn.axisSlots[1].knob };
    const std::pair<int, float> axes[] { { 0, x }, { 1, y } };
    for (const auto& [axis, coordinate] : axes)
    {
        morphAxisSlider (axis).setValue (coordinate, juce::dontSendNotification);
        for (size_t k = 0; k < std::size (quickKnobs); ++k)
            if (quickMorphAxes[k] == axis)
                quickKnobs[k]->setValue (coordinate, juce::dontSendNotification);
        morphKnobRow.slots[(size_t) axis].knob.setValue (coordinate, juce::dontSendNotification);
    }

    appendMorphTrails (x, y);
}

void TAVOAudioProcessorEditor::appendMorphTrails (float x, float y)
{
    mainVisualizer.appendMorphTrail (x, y);
    filterPageVisualizer.appendMorphTrail (x, y);
}
