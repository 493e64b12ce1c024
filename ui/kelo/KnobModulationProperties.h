#pragma once

#include <juce_core/juce_core.h>

// The component properties a slider carries for the look and feel: the editor and the wizard
// write them, the look and feel only reads them when it paints the slider. Every property is
// optional; normalised values are 0..1 and colours ARGB ints.
namespace kelo::ui::knobprops
{
// Live modulation: drawn only when all three values are present.
inline constexpr const char* modFinal = "modFinalProp";
inline constexpr const char* modMin = "modMinProp";
inline constexpr const char* modMax = "modMaxProp";
inline constexpr const char* modReflectValue = "modReflectValue";   // the slider shows the final value
inline constexpr const char* modSourceArgb = "modSourceArgb";

// Route rings: the count, then per ring n (0..3) its two ends, its colour and its amount.
inline constexpr const char* modRouteCount = "modRouteCount";
inline constexpr int maxRouteRings = 4;

inline juce::String modRouteMin (int ring)        { return "modRoute" + juce::String (ring) + "MinProp"; }
inline juce::String modRouteMax (int ring)        { return "modRoute" + juce::String (ring) + "MaxProp"; }
inline juce::String modRouteSourceArgb (int ring) { return "modRoute" + juce::String (ring) + "SourceArgb"; }
inline juce::String modRouteAmount (int ring)     { return "modRoute" + juce::String (ring) + "Amount"; }

// The preview of a modulation source being dragged onto the knob.
inline constexpr const char* modPreviewActive = "modPreviewActive";
inline constexpr const char* modPreviewFrom = "modPreviewFromProp";
inline constexpr const char* modPreviewTo = "modPreviewToProp";
inline constexpr const char* modPreviewMin = "modPreviewMinProp";
inline constexpr const char* modPreviewMax = "modPreviewMaxProp";

// Styling flags.
inline constexpr const char* useExactKnobAccent = "useExactKnobAccent";
inline constexpr const char* exactAccentArgb = "exactAccentArgb";
inline constexpr const char* panKnob = "panKnob";
} // namespace kelo::ui::knobprops
