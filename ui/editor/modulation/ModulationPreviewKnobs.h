#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavo::ui
{
// The knob properties the look and feel draws a drop preview from.
inline constexpr std::array<const char*, 5> modulationPreviewProperties { "modPreviewActive", "modPreviewFromProp",
                                                                           "modPreviewToProp", "modPreviewMinProp",
                                                                           "modPreviewMaxProp" };

// Removes the five preview properties from the knob and repaints all of it.
void clearKnobPreviewProperties (juce::Component& knob);

// The part of the editor a drop highlight occupied: its control's bounds grown by the highlight's
// 6-pixel margin, within the editor; empty when there was no highlight or nothing of it lies inside.
juce::Rectangle<int> previewHighlightArea (juce::Rectangle<int> highlight, juce::Rectangle<int> editorBounds);

// The parameter the knob of a preview table row shows now: the quick-morph knobs follow the axis
// they drive (quickMorphAxes: the bottom knob's, then the two axis knobs'); empty outside the table.
juce::String previewKnobParameter (int row, const std::array<int, 3>& quickMorphAxes);
} // namespace tavo::ui
