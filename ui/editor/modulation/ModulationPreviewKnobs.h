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
} // namespace tavo::ui
