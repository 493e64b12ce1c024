/*
 * Turns a knob's bounds, name and values into the sizes, colours, text and arcs needed to draw it.
 * The functions keep no state between calls. knobGeometry() comes first for the rings, since
 * routeRingRadius() measures outward from the track radius it derives, while the arc functions
 * work on angles alone.
 */
#include "ui/kelo/KnobGeometry.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
// The name accents, tested in this order against the lower-cased slider name.
struct NameAccent
{
    const char* substring;
    juce::uint32 argb;
};

constexpr NameAccent nameAccents[] {
    { "input",  0xff79dcff },
    { "amount", 0xffe1a758 },
    { "glue",   0xffe1a758 },
    { "output", 0xffe1a758 },
    { "warm",   0xffe1a758 },
    { "drive",  0xffe1a758 },
    { "bass",   0xffe1a758 },
    { "punch",  0xff8db2ff },
    { "focus",  0xffb9dd73 },
    { "mix",    0xffba8dff },
    { "morph",  0xff75f0d4 },
};

constexpr juce::uint32 defaultAccent = 0xff69c8e8;
constexpr float fillTowardNameAccent = 0.28f;

constexpr float minimumMargin = 8.0f, maximumMargin = 16.0f;
constexpr float smallestKnobBox = 20.0f;
constexpr float trackInset = 4.5f;
constexpr float firstRingGap = 9.2f;
constexpr float panCentreDeadZone = 0.002f;
} // namespace

juce::Point<float> KnobGeometry::pointAt (float theta, float r) const
{
    return { centre.x + r * std::cos (theta), centre.y + r * std::sin (theta) };
}

// Works inside a one-pixel border on each side. At 100 by 100, w and h are 98, the margin is
// 11.76, the box is 74.48 wide, the radius 37.24 and the track radius 32.74.
KnobGeometry knobGeometry (int x, int y, int width, int height)
{
    const auto w = static_cast<float> (std::max (width - 2, 0));
    const auto h = static_cast<float> (std::max (height - 2, 0));
    const auto fx = static_cast<float> (x), fy = static_cast<float> (y);

    KnobGeometry k;
    k.margin = juce::jlimit (minimumMargin, maximumMargin, 0.12f * std::min (w, h));

    // When either side would leave under 20 after the margins, a smaller fixed inset replaces
    // them: a width of 30 gives w = 28, and 28 - 16 = 12 is too small, so the box is 20 wide.
    if (w - 2.0f * k.margin < smallestKnobBox || h - 2.0f * k.margin < smallestKnobBox)
        k.box = { fx + 5.0f, fy + 5.0f, std::max (w - 8.0f, 0.0f), std::max (h - 8.0f, 0.0f) };
    else
        k.box = { fx + 1.0f + k.margin, fy + 1.0f + k.margin, std::max (w - 2.0f * k.margin, 0.0f), std::max (h - 2.0f * k.margin, 0.0f) };

    k.diameter = std::min (k.box.getWidth(), k.box.getHeight());
    k.radius = k.diameter / 2.0f;
    k.centre = k.box.getCentre();
    k.trackRadius = k.radius - trackInset;
    return k;
}

float routeRingSpacing (float knobRadius)
{
    return juce::jlimit (2.2f, 3.6f, 0.055f * knobRadius);
}

// Ring 0 already lies outside the knob, 9.2 - 4.5 = 4.7 beyond its radius.
float routeRingRadius (const KnobGeometry& k, int ring)
{
    return k.trackRadius + firstRingGap + static_cast<float> (ring) * routeRingSpacing (k.radius);
}

juce::String routeAmountBadgeText (double amount)
{
    // Amounts beyond one either way are capped before the conversion to int. -0.256 gives "-26%",
    // while 0.004 rounds to 0 and gives no text.
    const auto percent = amount > 1.0 || amount < -1.0 ? 100 : static_cast<int> (std::round (std::abs (amount) * 100.0));
    if (percent <= 0)
        return {};
    return juce::String (amount < 0.0 ? "-" : "+") + juce::String (percent) + "%";
}

float finalMarkerSize (float knobRadius)
{
    return juce::jlimit (3.4f, 6.8f, 0.11f * knobRadius);
}

juce::Colour nameAccent (const juce::String& sliderName)
{
    const auto name = sliderName.toLowerCase();
    // The first match wins, so a name holding both "bass" and "mix" takes the bass colour.
    for (const auto& row : nameAccents)
        if (name.contains (row.substring))
            return juce::Colour (row.argb);
    return juce::Colour (defaultAccent);
}

juce::Colour knobAccent (const KnobAccentInputs& in)
{
    const auto named = nameAccent (in.sliderName);

    // A fully transparent exact accent falls back to the name's colour without looking at the
    // fills.
    if (in.useExactAccent && in.exactAccent.has_value())
        return in.exactAccent->getAlpha() == 0 ? named : *in.exactAccent;

    auto fill = in.ownFill;
    if (fill.getAlpha() == 0)
        fill = in.inheritedFill;
    if (fill.getAlpha() == 0)
        return named;

    // Otherwise the fill moves 28% of the way to the name's colour: an opaque channel of 100
    // against 200 ends near 128.
    return in.useExactAccent ? fill : fill.interpolatedWith (named, fillTowardNameAccent);
}

int arcSegmentCount (float thetaA, float thetaB)
{
    const auto perSegment = juce::MathConstants<float>::twoPi / 100.0f;
    // One segment per 3.6 degrees, rounded up: 100 degrees takes 28, while 10 degrees would take 3
    // and is raised to 8.
    return std::max (static_cast<int> (std::ceil (std::abs (thetaB - thetaA) / perSegment)), 8);
}

juce::Path arcPath (juce::Point<float> centre, float radius, float thetaA, float thetaB)
{
    juce::Path path;
    const auto n = arcSegmentCount (thetaA, thetaB);
    // n segments need n + 1 points, so the loop includes n and the path reaches thetaB.
    for (int k = 0; k <= n; ++k)
    {
        const auto theta = thetaA + (thetaB - thetaA) * static_cast<float> (k) / static_cast<float> (n);
        const juce::Point<float> p { centre.x + radius * std::cos (theta), centre.y + radius * std::sin (theta) };
        if (k == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    return path;
}

std::optional<std::pair<float, float>> panOffsetArc (float value, float startAngle, float endAngle)
{
    if (std::abs (value - 0.5f) <= panCentreDeadZone)
        return std::nullopt;

    const auto thetaValue = angleOf (value, startAngle, endAngle);
    const auto thetaCentre = angleOf (0.5f, startAngle, endAngle);
    // The lower value's angle comes first on either side of the centre: 0.25 gives the angles of
    // 0.25 and 0.5, 0.75 those of 0.5 and 0.75.
    return value < 0.5f ? std::pair { thetaValue, thetaCentre } : std::pair { thetaCentre, thetaValue };
}
} // namespace kelo::ui
