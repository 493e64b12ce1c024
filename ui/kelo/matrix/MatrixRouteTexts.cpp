/*
 * Turns the values shown by a route row into display text: blueprint stages, captions, stage
 * descriptions and the matrix LED lines. The functions keep no state; callers pass a RouteView by
 * pointer, and null means no route. Stage numbers run from 0 (Source) to 7 (Destination) and index
 * the two constant tables, both local value arrays and the switch in buildRouteDescription, so a
 * change of stage order must be made in all of them together.
 */
#include "ui/kelo/matrix/MatrixRouteTexts.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
    struct StageLook
    {
        const char* title;
        juce::uint32 colour;
    };

    // Indexed by stage number. A dropped entry would still compile and leave a null title at the
    // end, so the table must stay full.
    constexpr StageLook stageLooks[routeStageCount] {
        { "Source", 0xff62c7ef }, { "Via", 0xff7b98dc },    { "Curve", 0xffd4b66e }, { "Mode", 0xff9d90d7 },
        { "Amount", 0xffe0a15c }, { "Range", 0xffa88bdb }, { "Slew", 0xff8eb9e4 },  { "Destination", 0xff7ad0b2 },
    };

    struct LedStage
    {
        const char* label;
        const char* help;
    };

    constexpr LedStage ledStages[routeStageCount] {
        { "SOURCE", "Main modulator driving this lane." },
        { "VIA", "Optional control source that shapes or scales the route." },
        { "CURVE", "Response shaping before depth is applied." },
        { "MODE", "Sets positive, inverted, or bipolar behavior." },
        { "AMOUNT", "Overall modulation depth for this route." },
        { "RANGE", "Constrains the final destination movement." },
        { "SLEW", "Smooths fast movement for steadier control." },
        { "DESTINATION", "Target parameter receiving the modulation." },
    };

    juce::String fixed (double value, int decimals) { return juce::String (value, decimals); }

    // Takes the zero-based index: 4 gives "05" and 11 gives "12".
    juce::String twoDigits (int routeIndex) { return juce::String (routeIndex + 1).paddedLeft ('0', 2); }

    // Tests for empty only, so a text made of spaces is kept as it is.
    juce::String orFallback (const juce::String& text, const char* fallback) { return text.isEmpty() ? juce::String (fallback) : text; }

    // Indices are zero-based: 0 to 47 pass and are printed as 1 to 48.
    bool isRoute (int routeIndex) { return routeIndex >= 0 && routeIndex < 48; }

    // Builds the text of stage 7, the one description that covers the whole route. Empty selector
    // texts are replaced first so that the sentence has no gaps.
    juce::String destinationSummary (int n, const RouteView& r, const juce::String& state)
    {
        const auto destination = orFallback (r.destination, "None");
        const auto source = orFallback (r.source, "None");
        const auto via = orFallback (r.via, "None");
        const auto mode = orFallback (r.mode, "+/-");
        const auto curve = orFallback (r.curve, "Linear");
        const auto depthMode = orFallback (r.depthMode, "Depth (Norm)");
        // Rounds to the nearest whole percent, halves away from zero: 0.125 gives 13 and is
        // printed "+13%". A negative number brings its own minus sign, and zero gets no sign.
        const auto pct = (int) std::lround (r.amount * 100.0);

        auto text = "Route " + juce::String (n) + " / Destination / " + state + "\n" + destination + "\n" + source + " " + mode
                  + " " + (pct > 0 ? "+" : "") + juce::String (pct) + "% into " + destination + ".";
        // An empty via has already become "None" here, so both cases leave the line out.
        if (via != "None")
            text << "\nVia " << via << " scales the movement.";
        text << "\nRange " << fixed (r.minimum, 2) << " -> " << fixed (r.maximum, 2) << ", " << curve << ", " << depthMode
             << ", slew " << fixed (r.slew, 1) << " ms.";
        if (! r.on)
            text << "\nBypassed: this route is prepared but not affecting the target.";
        return text;
    }
}

// -1 becomes 0 and 9 becomes 7. The LED text does not use this, because there a negative stage
// means that nothing is hovered.
int clampRouteStage (int stage) noexcept
{
    return juce::jlimit (0, routeStageCount - 1, stage);
}

// Titles, colours and the "None" values are filled in first, so the early return for a null route
// still hands back a complete blueprint. With a route each value is overwritten, even by an empty
// text.
MatrixRouteBlueprint buildRouteBlueprint (const RouteView* route)
{
    MatrixRouteBlueprint blueprint;
    for (int i = 0; i < routeStageCount; ++i)
    {
        auto& stage = blueprint.stages[(size_t) i];
        stage.title = stageLooks[i].title;
        stage.colour = juce::Colour (stageLooks[i].colour);
        stage.value = "None";
    }

    if (route == nullptr)
        return blueprint;

    const auto& r = *route;
    // Position decides which stage gets which value, so this order must match stageLooks.
    const juce::String values[routeStageCount] {
        r.source,
        r.via,
        r.curve + "\nAmt " + fixed (r.curveAmount, 2),
        r.mode,
        fixed (r.amount, 3),
        fixed (r.minimum, 2) + " -> " + fixed (r.maximum, 2),
        fixed (r.slew, 1) + " ms",
        r.destination,
    };
    for (int i = 0; i < routeStageCount; ++i)
        blueprint.stages[(size_t) i].value = values[i];
    return blueprint;
}

juce::String routeButtonCaption (int routeIndex, bool on)
{
    return twoDigits (routeIndex) + (on ? "*" : "");
}

juce::String blueprintTitleText (int routeIndex, const RouteView* route)
{
    // An index outside 0 to 47 is treated like a missing route, even when a RouteView is given.
    if (route == nullptr || ! isRoute (routeIndex))
        return "Route Blueprint";
    return "Route " + twoDigits (routeIndex) + (route->on ? "  ACTIVE" : "  BYPASSED");
}

juce::String buildRouteDescription (int routeIndex, const RouteView* route, int stage)
{
    if (route == nullptr || ! isRoute (routeIndex))
        return "No route selected.";

    const auto& r = *route;
    const auto n = routeIndex + 1;
    const juce::String state = r.on ? "ON" : "OFF";
    // Builds the first line of stages 0 to 6, for example "Route 5 / Slew / ON" for index 4.
    const auto head = [&] (const char* title) { return "Route " + juce::String (n) + " / " + title + " / " + state; };

    // After the clamp only 0 to 7 can arrive and 0 to 6 have their own case, so default stands for
    // Destination alone.
    switch (clampRouteStage (stage))
    {
        case 0: return head ("Source") + "\n" + r.source + "\nMain modulation signal feeding this route.";
        case 1: return head ("Via") + "\n" + r.via + "\nOptional control signal used to scale or shape the source.";
        case 2: return head ("Curve") + "\n" + r.curve + "\nCurve Amt " + fixed (r.curveAmount, 3);
        case 3: return head ("Mode") + "\n" + r.mode + "\nPolarity and bipolar response for the route.";
        case 4:
            return head ("Amount") + "\nDepth " + fixed (r.amount, 4) + "\nMoves " + r.destination + " from " + fixed (r.minimum, 2)
                 + " to " + fixed (r.maximum, 2);
        case 5:
            return head ("Range") + "\nMin " + fixed (r.minimum, 3) + " / Max " + fixed (r.maximum, 3)
                 + "\nConstrains the destination movement after depth.";
        case 6: return head ("Slew") + "\n" + fixed (r.slew, 1) + " ms" + "\nSmoothing after curve and amount.";
        default: return destinationSummary (n, r, state);
    }
}

juce::String buildMatrixLedText (int routeIndex, const RouteView* route, int hoveredStage)
{
    if (route == nullptr || ! isRoute (routeIndex))
        return "MATRIX\nNO ROUTE SELECTED\nSelect a route, then hover the signal stages for focused detail.";

    const auto& r = *route;
    const auto head = "R" + juce::String (routeIndex + 1);

    // Must come before the table reads below, since a negative stage would index in front of them.
    if (hoveredStage < 0)
        return head + (r.on ? "  ACTIVE" : "  BYPASSED") + "\nSRC " + r.source + "  >  DST " + r.destination
             + "\nHover a flow stage above to inspect just that part of the route.";

    juce::String label, value, help;
    // Keeps the table reads in range; for a stage above 7 the three texts stay empty.
    if (hoveredStage < routeStageCount)
    {
        label = ledStages[hoveredStage].label;
        help = ledStages[hoveredStage].help;
        const juce::String values[routeStageCount] {
            r.source,
            r.via,
            r.curve + "  Amt " + fixed (r.curveAmount, 3),
            r.mode,
            fixed (r.amount, 4),
            fixed (r.minimum, 2) + " > " + fixed (r.maximum, 2),
            fixed (r.slew, 1) + " ms",
            r.destination,
        };
        value = values[hoveredStage];
    }
    // Index 4 with stage 6 and a slew of 12 gives "R5  SLEW  ON", then "VAL 12.0 ms", then the
    // help text.
    return head + "  " + label + (r.on ? "  ON" : "  OFF") + "\nVAL " + value + "\n" + help;
}
} // namespace kelo::ui
