/*
 * Turns the loose properties published on a slider into values the knob paint can use without
 * further checks. The small readers treat a missing and a void property alike, and the larger ones
 * build on them to assemble the modulation range, the route rings and the drag preview. Positions
 * are limited to 0..1 on the way in, so bad numbers stop here.
 */
#include "ui/kelo/SliderModulation.h"

#include "ui/kelo/KnobModulationProperties.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
const juce::var* presentValue (const juce::NamedValueSet& properties, const juce::Identifier& name)
{
    const auto* value = properties.getVarPointer (name);
    return value != nullptr && ! value->isVoid() ? value : nullptr;
}

// The stored alpha is ignored, since callers set their own through atAlpha.
juce::Colour opaqueRgb (int argb)
{
    return juce::Colour (static_cast<juce::uint32> (argb)).withAlpha (static_cast<juce::uint8> (0xff));
}

// The closest ends of a route ring that still draw.
constexpr float minimumRingSpan = 0.0005f;
} // namespace

juce::Colour atAlpha (juce::Colour c, float a)
{
    // The ends are handled apart so the cast to eight bits can't wrap; 0.5 becomes 128.
    const auto alpha = a <= 0.0f ? 0 : a >= 1.0f ? 255 : juce::roundToInt (a * 255.0f);
    return c.withAlpha (static_cast<juce::uint8> (alpha));
}

std::optional<double> readNumber (const juce::NamedValueSet& properties, const juce::Identifier& name)
{
    if (const auto* value = presentValue (properties, name))
        return static_cast<double> (*value);
    return std::nullopt;
}

float clampUnit (double value)
{
    if (! std::isfinite (value))
        return value > 0.0 ? 1.0f : 0.0f;   // infinities keep their side; NaN reads as 0
    // Limits while still a double, so a huge value can't overflow the float.
    return static_cast<float> (juce::jlimit (0.0, 1.0, value));
}

juce::Colour readRgb (const juce::NamedValueSet& properties, const juce::Identifier& name, juce::Colour fallback)
{
    if (const auto* value = presentValue (properties, name))
        return opaqueRgb (static_cast<int> (*value));
    return fallback;
}

bool readFlag (const juce::NamedValueSet& properties, const juce::Identifier& name)
{
    if (const auto* value = presentValue (properties, name))
        return static_cast<bool> (*value);
    return false;
}

SliderModulation readSliderModulation (const juce::NamedValueSet& properties)
{
    const auto final = readNumber (properties, knobprops::modFinal);
    const auto a = readNumber (properties, knobprops::modMin);
    const auto b = readNumber (properties, knobprops::modMax);
    // All three numbers are needed; with one missing, the result is a default SliderModulation.
    if (! final || ! a || ! b)
        return {};

    SliderModulation m;
    m.present = true;
    m.final = clampUnit (*final);
    // The two ends may be published in either order.
    m.lo = std::min (clampUnit (*a), clampUnit (*b));
    m.hi = std::max (clampUnit (*a), clampUnit (*b));
    m.reflect = readFlag (properties, knobprops::modReflectValue);
    return m;
}

juce::Colour readSourceColour (const juce::NamedValueSet& properties)
{
    return readRgb (properties, knobprops::modSourceArgb, defaultSourceColour);
}

int readRouteRingCount (const juce::NamedValueSet& properties)
{
    const auto* value = presentValue (properties, knobprops::modRouteCount);
    // The limit keeps every index the ring loop uses inside its array.
    return value != nullptr ? juce::jlimit (0, knobprops::maxRouteRings, static_cast<int> (*value)) : 0;
}

std::array<std::optional<RouteRing>, 4> readRouteRings (const juce::NamedValueSet& properties, juce::Colour knobSourceColour)
{
    static_assert (knobprops::maxRouteRings == 4);
    std::array<std::optional<RouteRing>, 4> rings;

    for (int n = 0; n < readRouteRingCount (properties); ++n)
    {
        const auto a = readNumber (properties, knobprops::modRouteMin (n));
        const auto b = readNumber (properties, knobprops::modRouteMax (n));
        // Skipping leaves slot n empty instead of moving later routes down.
        if (! a || ! b)
            continue;

        RouteRing ring;
        ring.index = n;
        ring.a = clampUnit (*a);
        ring.b = clampUnit (*b);
        ring.lo = std::min (ring.a, ring.b);
        ring.hi = std::max (ring.a, ring.b);
        // Also drops a route whose ends both lie beyond the same limit: 1.2 and 1.5 both become 1.
        if (ring.hi - ring.lo <= minimumRingSpan)
            continue;

        ring.colour = readRgb (properties, knobprops::modRouteSourceArgb (n), knobSourceColour);
        ring.amount = readNumber (properties, knobprops::modRouteAmount (n)).value_or (0.0);
        // Stored by route number, which the paint uses to place the ring.
        rings[(size_t) n] = ring;
    }
    return rings;
}

DragPreview readDragPreview (const juce::NamedValueSet& properties, float drawnValue)
{
    DragPreview p;
    p.active = readFlag (properties, knobprops::modPreviewActive);
    // With nothing published, both ends fall on the drawn value and the move has no length.
    p.from = clampUnit (readNumber (properties, knobprops::modPreviewFrom).value_or (drawnValue));
    p.to = clampUnit (readNumber (properties, knobprops::modPreviewTo).value_or (drawnValue));
    // Must follow from and to, whose sorted values are the fallback range.
    p.min = clampUnit (readNumber (properties, knobprops::modPreviewMin).value_or (std::min (p.from, p.to)));
    p.max = clampUnit (readNumber (properties, knobprops::modPreviewMax).value_or (std::max (p.from, p.to)));
    return p;
}
} // namespace kelo::ui
