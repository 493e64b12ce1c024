// The knob: a dark body with a halo in its accent, a tick scale, the value arc with its glowing
// pointer, the live modulation the editor publishes on the slider, and the pan dial variant.
#include "ui/kelo/ModernLookAndFeel.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/KnobGeometry.h"
#include "ui/kelo/KnobModulationProperties.h"
#include "ui/kelo/SliderModulation.h"

#include <cmath>
#include <functional>

namespace kelo::ui
{
namespace
{
const juce::Colour rotaryWhite { 0xffffffff };
const juce::Colour black { 0xff000000 };
const juce::Colour scaleGrey { 0xff94a3ae };
const juce::Colour lightText { 0xffe8eef2 };

// The smallest difference between two values that the rings still draw.
constexpr float drawnDifference = 0.0005f;

// Sizes are diameters, so a disc given as 2.36f * R reaches 1.18 R from the centre.
juce::Rectangle<float> circle (juce::Point<float> centre, float diameter)
{
    return { centre.x - diameter / 2.0f, centre.y - diameter / 2.0f, diameter, diameter };
}

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (circle (centre, diameter));
}

void outlineCircle (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour, float thickness)
{
    g.setColour (colour);
    g.drawEllipse (circle (centre, diameter), thickness);
}

// The stroke is centred on the path: a width of 9 reaches 4.5 to either side of the arc's radius.
void stroke (juce::Graphics& g, const juce::Path& path, float width, juce::Colour colour)
{
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (width));
}

// Everything a knob paint needs to know, read once at the start of the paint.
struct KnobPaint
{
    // Held by reference, so a KnobPaint must not outlive the paint call that made it.
    juce::Graphics& g;
    KnobGeometry k;
    float e;                         // 1 enabled, 0.45 disabled
    float start, end;                // rotary angles
    // Stays in 0..1, which the fractional powers and alpha sums below rely on.
    float v;                         // the drawn value
    juce::Colour accent;
    SliderModulation mod;

    // Every value drawn on the knob becomes an angle through theta, so arcs, ticks and markers for
    // the same value line up.
    float theta (float u) const { return angleOf (u, start, end); }
    juce::Point<float> at (float u, float r) const { return k.pointAt (theta (u), r); }
    juce::Path arc (float ua, float ub, float r) const { return arcPath (k.centre, r, theta (ua), theta (ub)); }
};

// Only gathers the candidates; knobAccent makes the choice between them.
juce::Colour readAccent (const juce::Slider& slider)
{
    const auto& props = slider.getProperties();
    KnobAccentInputs in;
    in.useExactAccent = readFlag (props, knobprops::useExactKnobAccent);
    // The colour is stored as a signed int, so an opaque colour is negative. Going through int and
    // then uint32 keeps its bits: -1 becomes 0xffffffff. A void property counts as not set.
    if (const auto* exact = props.getVarPointer (knobprops::exactAccentArgb); exact != nullptr && ! exact->isVoid())
        in.exactAccent = juce::Colour (static_cast<juce::uint32> (static_cast<int> (*exact)));
    // The first lookup skips the parents and falls back to the look-and-feel; the second also
    // accepts a colour set on a parent component.
    in.ownFill = slider.findColour (juce::Slider::rotarySliderFillColourId, false);
    in.inheritedFill = slider.findColour (juce::Slider::rotarySliderFillColourId, true);
    in.sliderName = slider.getName();
    return knobAccent (in);
}

void drawBody (const KnobPaint& p)
{
    auto& g = p.g;
    const auto& k = p.k;
    const auto R = k.radius, d = k.diameter;

    // The halo has to come before the body, whose opaque gradient then covers the middle of both
    // discs.
    fillCircle (g, k.centre, 2.36f * R, atAlpha (p.accent, 0.035f * p.e));
    fillCircle (g, k.centre, 2.2f * R, atAlpha (p.accent, 0.018f * p.e));

    const auto square = circle (k.centre, d);
    // These two colours are not scaled by p.e, so a disabled knob keeps a solid body while its
    // accents and outlines fade.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff161b24), square.getTopLeft(),
                                             juce::Colour (0xff070a10), square.getBottomRight(), false));
    g.fillEllipse (square);

    // Ends 0.06 R inside the body's edge, which leaves a slightly lighter rim.
    fillCircle (g, k.centre, d - 0.12f * R, atAlpha (black, 0.18f * p.e));

    // Three outlines around the same edge: one unit outside it in the accent, one on it in black,
    // one two units inside it in grey.
    outlineCircle (g, k.centre, d + 2.0f, atAlpha (p.accent, 0.14f * p.e), 0.9f);
    outlineCircle (g, k.centre, d, atAlpha (black, 0.52f * p.e), 1.3f);
    outlineCircle (g, k.centre, d - 4.0f, atAlpha (juce::Colour (0xff526171), 0.52f * p.e), 1.0f);
}

void drawTrack (const KnobPaint& p)
{
    const auto track = p.arc (0.0f, 1.0f, p.k.trackRadius);
    stroke (p.g, track, 5.4f, atAlpha (juce::Colour (0xff151b24), p.e));
    stroke (p.g, track, 2.2f, atAlpha (black, 0.24f * p.e));
}

// Draws intervals + 1 ticks, as both ends of the range get one. Each tick runs from outerGap
// outside the track radius to its inner length inside it. intervals must be above zero, since it
// divides.
void drawScale (const KnobPaint& p, int intervals, const std::function<bool (int)>& isMajor, float outerGap,
                float majorInner, float minorInner, float majorWidth, float minorWidth, juce::Colour major,
                juce::Colour minor)
{
    const auto r0 = p.k.trackRadius;
    for (int i = 0; i <= intervals; ++i)
    {
        const auto u = static_cast<float> (i) / static_cast<float> (intervals);
        const auto big = isMajor (i);
        p.g.setColour (big ? major : minor);
        p.g.drawLine ({ p.at (u, r0 + outerGap), p.at (u, big ? r0 - majorInner : r0 - minorInner) }, big ? majorWidth : minorWidth);
    }
}

// The source colour is the fallback for routes that publish no colour of their own.
void drawRouteRingsAndBadges (const KnobPaint& p, const juce::NamedValueSet& props, juce::Colour source)
{
    auto& g = p.g;
    const auto rings = readRouteRings (props, source);

    for (const auto& ring : rings)
    {
        // Entries are empty for routes with missing or nearly equal ends.
        if (! ring)
            continue;

        // The radius follows the route's own index, so a ring stays in its place when another
        // route is skipped.
        const auto rho = routeRingRadius (p.k, ring->index);
        // The power lifts small spans so that they stay visible: a span of 0.1 gives q of about
        // 0.28, hence a first stroke about 1.8 wide at 0.36 alpha.
        const auto q = std::pow (ring->hi - ring->lo, 0.55f);
        const auto path = p.arc (ring->lo, ring->hi, rho);
        stroke (g, path, 1.5f + q, atAlpha (ring->colour, (0.22f + 0.48f * q) * p.e));
        stroke (g, path, 3.1f + 1.5f * q, atAlpha (ring->colour, (0.08f + 0.3f * q) * p.e));

        // Small knobs keep their rings and lose only the badges.
        if (p.k.radius < minimumBadgeKnobRadius)
            continue;

        const auto text = routeAmountBadgeText (ring->amount);
        if (text.isEmpty())
            continue;

        // The badge is centred 8 units outside the middle of the ring; the order of a and b makes
        // no difference to that.
        const auto b = p.at ((ring->a + ring->b) / 2.0f, rho + 8.0f);
        const juce::Rectangle<float> badge { b.x - 15.0f, b.y - 6.0f, 30.0f, 12.0f };
        g.setColour (atAlpha (juce::Colour (0xff071019), 0.82f * p.e));
        g.fillRoundedRectangle (badge, 3.0f);
        g.setColour (atAlpha (ring->colour, 0.78f * p.e));
        g.drawRoundedRectangle (badge, 3.0f, 0.8f);
        g.setFont (makeFont ("Avenir Next", 7.2f, juce::Font::bold));
        g.setColour (atAlpha (rotaryWhite, 0.88f * p.e));
        // The text box needs whole numbers. std::round comes first because roundToInt alone takes
        // halves to the nearest even number: 10.5 would give 10 instead of 11.
        g.drawText (text, juce::Rectangle<int> { juce::roundToInt (std::round (b.x - 15.0f)), juce::roundToInt (std::round (b.y - 6.0f)), 30, 12 },
                    juce::Justification::centred, false);
    }
}

// Called only when modulation is present. The drawn value can lie outside lo..hi, so the code
// below can't assume lo <= v <= hi.
void drawModulation (const KnobPaint& p, const juce::NamedValueSet& props)
{
    auto& g = p.g;
    const auto& m = p.mod;
    const auto r0 = p.k.trackRadius;
    const auto source = readSourceColour (props);

    const auto span = m.hi - m.lo;
    const auto dev = std::abs (m.final - p.v);
    // One measure of how much is going on, from the width of the range and the distance of the
    // final value from the drawn one. A span of 0.5 and a deviation of 0.2 sum to 0.335, and the
    // power lifts that to about 0.49.
    const auto activity = std::pow (juce::jlimit (0.0f, 1.0f, 0.45f * std::min (span, 1.0f) + 0.55f * std::min (dev, 1.0f)), 0.65f);
    // The limit matters when the value is outside the range: with v 0.8 and hi 0.6 the difference
    // is negative, and a fractional power of it would be NaN.
    const auto up = std::pow (juce::jlimit (0.0f, 1.0f, m.hi - p.v), 0.6f);
    const auto down = std::pow (juce::jlimit (0.0f, 1.0f, p.v - m.lo), 0.6f);

    drawRouteRingsAndBadges (p, props, source);

    // The outer ring is split at the drawn value, with a darker part below it and a brighter part
    // above. A part too short to see is left out.
    if (p.v - m.lo > drawnDifference)
    {
        const auto lower = p.arc (m.lo, p.v, r0 + 6.0f);
        const auto colour = source.darker (0.3f);
        stroke (g, lower, 2.0f + 1.3f * down, atAlpha (colour, (0.25f + 0.6f * down) * p.e));
        stroke (g, lower, 4.0f + 1.8f * down, atAlpha (colour, (0.1f + 0.42f * down) * p.e));
    }

    if (m.hi - p.v > drawnDifference)
    {
        const auto upper = p.arc (p.v, m.hi, r0 + 6.0f);
        const auto colour = source.brighter (0.25f);
        stroke (g, upper, 2.0f + 1.3f * up, atAlpha (colour, (0.25f + 0.6f * up) * p.e));
        stroke (g, upper, 4.0f + 1.8f * up, atAlpha (colour, (0.1f + 0.42f * up) * p.e));
    }

    // Marks the point where the two parts meet, and is drawn even when neither of them is.
    fillCircle (g, p.at (p.v, r0 + 6.0f), 3.6f, atAlpha (juce::Colour (0xffd8f1ff), (0.35f + 0.55f * activity) * p.e));

    // The inner ring shows the whole range in one colour, whatever side of the value it lies on.
    const auto inner = p.arc (m.lo, m.hi, r0 - 6.2f);
    stroke (g, inner, 1.8f + 1.4f * activity, atAlpha (source, (0.2f + 0.55f * activity) * p.e));
    stroke (g, inner, 3.6f + 2.1f * activity, atAlpha (source, (0.1f + 0.4f * activity) * p.e));

    // When the knob reflects modulation, its pointer already stands at the final value, so a
    // marker there would only repeat it.
    if (! m.reflect && dev > drawnDifference)
    {
        const auto f = p.at (m.final, r0 - 6.2f);
        // One size scales the whole marker: the glow is 2 z across, the core 0.96 z and the white
        // outline 1.24 z.
        const auto z = finalMarkerSize (p.k.radius);
        fillCircle (g, f, 2.0f * z, atAlpha (source, (0.24f + 0.46f * activity) * p.e));
        fillCircle (g, f, 0.96f * z, atAlpha (source.brighter (0.35f), 0.95f * p.e));
        outlineCircle (g, f, 1.24f * z, atAlpha (rotaryWhite, 0.68f * p.e), 0.8f);
    }
}

void drawDragPreview (const KnobPaint& p, const DragPreview& preview)
{
    auto& g = p.g;
    const auto r0 = p.k.trackRadius;
    // Strength of the preview from the length of the move, in 0..1. A move from 0.3 to 0.55 gives
    // 0.25, lifted to about 0.42.
    const auto ps = std::pow (std::min (std::abs (preview.to - preview.from), 1.0f), 0.62f);

    const auto range = p.arc (preview.min, preview.max, r0 + 6.4f);
    const juce::Colour rangeColour { 0xff7fe6ff };
    stroke (g, range, 2.0f + 1.8f * ps, atAlpha (rangeColour, (0.22f + 0.56f * ps) * p.e));
    stroke (g, range, 4.1f + 2.0f * ps, atAlpha (rangeColour, (0.1f + 0.44f * ps) * p.e));

    // The move itself rides 2.2 units outside the range ring, so the two strokes can be told
    // apart.
    stroke (g, p.arc (preview.from, preview.to, r0 + 8.6f), 2.0f + 2.0f * ps,
            atAlpha (juce::Colour (0xffa0ecff), (0.36f + 0.58f * ps) * p.e));

    // The dot sits at the end the drag is heading for, not at its start.
    fillCircle (g, p.at (preview.to, r0 + 8.6f), 6.4f, atAlpha (juce::Colour (0xffa9eeff), (0.55f + 0.45f * ps) * p.e));
}

// Paints back to front: scale, track, value arc, pointer, modulation, preview and last the face.
// Moving the face earlier would let inner strokes show over it.
void drawStandardKnob (const KnobPaint& p, const juce::NamedValueSet& props)
{
    auto& g = p.g;
    const auto& k = p.k;
    const auto r0 = k.trackRadius, R = k.radius;

    // Thirteen ticks, with the major ones at 0, 0.25, 0.5, 0.75 and 1. They cross the track
    // radius, so the track is drawn after them and covers their middle.
    drawScale (p, 12, [] (int i) { return i % 3 == 0; }, 4.0f, 7.6f, 4.8f, 1.1f, 0.8f,
               atAlpha (scaleGrey, 0.18f * p.e), atAlpha (scaleGrey, 0.10f * p.e));
    drawTrack (p);

    // The arc whitens as the value rises, from 0.1 towards white at zero to 0.4 at full.
    const auto valueColour = p.accent.interpolatedWith (rotaryWhite, 0.1f + 0.3f * std::pow (p.v, 1.6f));
    const auto valueArc = p.arc (0.0f, p.v, r0);
    // Widest and faintest first, so the strokes build up into a glow around the nearly solid 3.4
    // core.
    stroke (g, valueArc, 9.0f, atAlpha (valueColour, (0.07f + 0.1f * p.v) * p.e));
    stroke (g, valueArc, 5.6f, atAlpha (valueColour, (0.26f + 0.1f * p.v) * p.e));
    stroke (g, valueArc, 3.4f, atAlpha (valueColour, 0.94f * p.e));

    const auto pointer = p.at (p.v, r0);
    fillCircle (g, pointer, 16.0f, atAlpha (valueColour, (0.055f + 0.03f * p.v) * p.e));
    fillCircle (g, pointer, 8.6f, atAlpha (valueColour.brighter (0.14f), p.e));

    // Comes after the value arc and pointer so that the modulation marks stay on top of them.
    if (p.mod.present)
        drawModulation (p, props);

    // Independent of the modulation above, so a drag can be previewed on a knob that has none yet.
    // The drawn value stands in for missing ends.
    if (const auto preview = readDragPreview (props, p.v); preview.active)
        drawDragPreview (p, preview);

    // The face covers the inner parts of whatever was drawn within 0.8 R of the centre.
    const auto face = circle (k.centre, 1.6f * R);
    // Opaque even when the knob is disabled, as a translucent face would not hide what is under
    // it.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff100c15), { k.centre.x, k.centre.y - R + 0.24f * R },
                                             juce::Colour (0xff020306), { k.centre.x, k.centre.y + R }, false));
    g.fillEllipse (face);
    fillCircle (g, k.centre, 1.32f * R, atAlpha (valueColour, (0.07f + 0.12f * p.v) * p.e));
    outlineCircle (g, k.centre, 1.6f * R, atAlpha (juce::Colour (0xff5e5571), 0.65f * p.e), 1.0f);
    // The hub and its highlight have fixed sizes and do not grow with the knob.
    fillCircle (g, k.centre, 11.6f, atAlpha (valueColour, 0.96f * p.e));
    fillCircle (g, k.centre, 4.8f, atAlpha (rotaryWhite, 0.78f * p.e));
}

// Shares the body and track with the standard knob but draws no modulation rings, preview or face.
// A reflected modulation still moves it, through p.v.
void drawPanDial (const KnobPaint& p)
{
    auto& g = p.g;
    const auto& k = p.k;
    const auto r0 = k.trackRadius, R = k.radius;

    // Nine ticks, of which only the middle one, at 0.5, is major.
    drawScale (p, 8, [] (int i) { return i == 4; }, 4.4f, 8.4f, 4.8f, 1.45f, 0.85f,
               atAlpha (lightText, 0.34f * p.e), atAlpha (scaleGrey, 0.15f * p.e));
    drawTrack (p);

    // The pair already holds angles, so it goes straight to arcPath; p.arc would map it as values
    // a second time. Without a pair there is no arc.
    if (const auto offset = panOffsetArc (p.v, p.start, p.end))
    {
        // Distance from the centre as 0..1, the same for both sides: 0.25 and 0.75 both give 0.5.
        const auto t = std::min (2.0f * std::abs (p.v - 0.5f), 1.0f);
        const auto colour = p.accent.interpolatedWith (rotaryWhite, 0.18f + 0.18f * t);
        const auto arc = arcPath (k.centre, r0, offset->first, offset->second);
        stroke (g, arc, 9.0f, atAlpha (colour, (0.08f + 0.1f * t) * p.e));
        stroke (g, arc, 5.6f, atAlpha (colour, (0.26f + 0.12f * t) * p.e));
        stroke (g, arc, 3.4f, atAlpha (colour, 0.96f * p.e));
    }

    // Drawn over the arc so the centre stays marked while the pan is off it.
    fillCircle (g, p.at (0.5f, r0), 4.8f, atAlpha (lightText, 0.36f * p.e));

    const auto pointer = p.at (p.v, r0);
    fillCircle (g, pointer, 16.0f, atAlpha (p.accent, 0.08f * p.e));
    fillCircle (g, pointer, 8.6f, atAlpha (p.accent.brighter (0.18f), p.e));

    // Label boxes: sizes rounded half away from zero, positions truncated toward zero.
    const auto lw = std::max (static_cast<int> (std::round (0.42f * R)), 13);
    // The minimum keeps the letters legible on small knobs: R of 20 gives 5, raised to 9, while R
    // of 50 gives 12.
    const auto lh = std::max (static_cast<int> (std::round (0.24f * R)), 9);
    const auto labelY = static_cast<int> (k.centre.y - static_cast<float> (lh) / 2.0f);
    g.setFont (makeFont ("Avenir Next", juce::jlimit (7.0f, 9.0f, 0.18f * R), juce::Font::bold));

    g.setColour (atAlpha (scaleGrey, 0.52f * p.e));
    // L starts two units outside the left edge of the radius and R ends two units outside the
    // right one.
    g.drawText ("L", juce::Rectangle<int> { static_cast<int> (k.centre.x - R - 2.0f), labelY, lw, lh }, juce::Justification::centred, false);
    g.drawText ("R", juce::Rectangle<int> { static_cast<int> (k.centre.x + R - static_cast<float> (lw) + 2.0f), labelY, lw, lh },
                juce::Justification::centred, false);
    g.setColour (atAlpha (lightText, 0.42f * p.e));
    g.drawText ("C", juce::Rectangle<int> { static_cast<int> (k.centre.x - static_cast<float> (lw) / 2.0f), static_cast<int> (k.centre.y - R - 1.0f), lw, lh },
                juce::Justification::centred, false);
}
} // namespace

// Reads everything once into a KnobPaint, then paints the body and one of the two variants over
// it.
void ModernLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto& props = slider.getProperties();
    const auto mod = readSliderModulation (props);
    // Also turns a NaN position into 0, so no bad number reaches the paths.
    const auto pos = clampUnit (sliderPosProportional);

    // The values are matched to the fields by position, so their order must follow the declaration
    // of KnobPaint.
    const KnobPaint p { g,
                        knobGeometry (x, y, width, height),
                        slider.isEnabled() ? 1.0f : 0.45f,
                        rotaryStartAngle,
                        rotaryEndAngle,
                        mod.present && mod.reflect ? mod.final : pos,
                        readAccent (slider),
                        mod };

    drawBody (p);

    if (readFlag (props, knobprops::panKnob))
        drawPanDial (p);
    else
        drawStandardKnob (p, props);
}
} // namespace kelo::ui
