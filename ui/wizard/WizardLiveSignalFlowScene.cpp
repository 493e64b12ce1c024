// The live signal-flow panel as data: levels, captions, node and wire geometry of every view.
#include "ui/wizard/WizardLiveSignalFlow.h"

#include "core/FilterModelCatalogue.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/wizard/WizardModelResponse.h"
#include "ui/wizard/WizardRoutes.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
// Turns gathered readings into drawable data for one wizard step. buildLiveFlowScene cuts the area
// into a title strip, a drawing area and a status strip, then picks a view builder by step name;
// each builder returns nodes and wires in drawing order. Steps without a view of their own go
// through flowChainFor, which filters the chainRows table, and layoutFlowChain, which places the
// result. Peaks become brightness in liveFlowLevel, and that level travels with each item until
// flowWireShape and flowNodeShape turn it into alpha, thickness and outline. No function here
// keeps state between calls.
constexpr juce::uint32 inputGrey = 0xffb9c7d2, cyan = 0xff79d7ff, violet = 0xffbe90ff, orange = 0xffffb56a,
                       mint = 0xff86f0d1, yellow = 0xffffd36a, coral = 0xffff9b65, red = 0xffff6d7a;
// Stand-ins in the chain table for the two colours that are not constants.
constexpr juce::uint32 accentMark = 0, slotZeroMark = 1;

// Also divides the height of the routes view into rows and sizes routeColours. Raising it without
// adding colours would leave the new entries at zero, which is fully transparent.
constexpr int shownRoutes = 3;
// Indexed by how many routes are already shown, not by route number: with only routes 2 and 5
// active, they are cyan and violet.
constexpr juce::uint32 routeColours[shownRoutes] { cyan, violet, orange };

// What the panel reads of each parameter when the processor lacks it.
struct ParameterFallback
{
    const char* id;
    float fallback;
};
// The values make a missing parameter read as neutral: widths show "1.00x", the mix shows 100% and
// the limiter counts as on. An id that is not listed falls back to 0.
constexpr ParameterFallback parameterFallbacks[] {
    { "postDriveDb", 0.0f },     { "emergencyLimiter", 1.0f }, { "drive", 0.0f },
    { "clipEnable", 0.0f },      { "inputTrim", 0.0f },        { "loudnessMatch", 0.0f },
    { "outputTrim", 0.0f },      { "stereoWidthEnabled", 0.0f }, { "stereoWidthLow", 1.0f },
    { "stereoWidthHigh", 1.0f }, { "mix", 1.0f },              { "routingMode", 0.0f },
};

// The fallback is looked up first because the reader function needs it as an argument. Ids are
// compared as text and are unique in the table, so the scan can run to its end without a later row
// overriding a match.
float parameterOf (const LiveFlowContext& context, const char* id)
{
    float fallback = 0.0f;   // also the route parameters'
    for (const auto& p : parameterFallbacks)
        if (juce::String (p.id) == id)
            fallback = p.fallback;
    // Calling an empty std::function throws, so a context without a reader yields the fallback
    // instead.
    return context.parameter != nullptr ? context.parameter (id, fallback) : fallback;
}

// Switch parameters arrive as floats; exactly 0.5 still counts as off.
bool isOn (float value) { return value > 0.5f; }

juce::String number (double value, int decimals) { return juce::String (value, decimals); }

//==============================================================================
// The node chains, one row per node in chain order.
enum class Caption
{
    fixed,              // the row's text
    filtersAndRouting,  // "4 / Serial"
    decibels,           // the row's parameter, one decimal, " dB"
    goalName,
    inputDecibels,      // the input peak in dBFS
    loudnessMatch,      // "MATCH ON" / "MATCH OFF"
    onOrBypassed,       // the row's switch: "ON" / "BYPASSED"
    width,              // the row's width with two decimals and "x", "BYPASSED" while width is off
    liveImage,          // live width and correlation
    wetMix,             // "mix" in percent
    limiterReduction,   // the live reduction, or "BYPASSED" without the limiter
    liveMorphX,
    slotZeroName,
    limiterState,       // "LIMITED" / "unlimited"
};

// Rows of one step are kept in table order, which becomes left to right on screen. Adding a row to
// a step narrows that step's other cards, since they share the width equally.
struct ChainRow
{
    const char* step;    // "" is the default chain
    const char* title;
    Caption caption;
    const char* text;    // the fixed caption, or the parameter the caption reads
    // The two marks share this field with ARGB values. They cannot clash with the table's colours,
    // which are opaque and so have a high top byte.
    juce::uint32 colour; // or accentMark, slotZeroMark
    // Also decides the wire leaving the node, because layoutFlowChain gives a wire the level of
    // the node it starts from.
    bool outputSide;     // level from the output peak rather than the input peak
};

// Within a chain the rows switch once from input side to output side. With a loud input and a
// silent output, "Intent" stays bright up to FILTERS and on the wire leaving it, and is dim from
// COLOUR on.
constexpr ChainRow chainRows[] {
    { "Intent", "INPUT", Caption::fixed, "audio", inputGrey, false },
    { "Intent", "FILTERS", Caption::filtersAndRouting, "", slotZeroMark, false },
    { "Intent", "COLOUR", Caption::decibels, "drive", orange, true },
    { "Intent", "OUTPUT", Caption::goalName, "", cyan, true },

    { "Gain", "INPUT", Caption::inputDecibels, "", inputGrey, false },
    { "Gain", "IN TRIM", Caption::decibels, "inputTrim", mint, false },
    { "Gain", "PROCESS", Caption::loudnessMatch, "loudnessMatch", accentMark, true },
    { "Gain", "OUT TRIM", Caption::decibels, "outputTrim", cyan, true },

    { "Drive", "FILTER DRIVE", Caption::decibels, "drive", yellow, false },
    { "Drive", "FILTER CORE", Caption::slotZeroName, "", slotZeroMark, false },
    { "Drive", "POST DRIVE", Caption::decibels, "postDriveDb", coral, true },
    { "Drive", "FINAL CLIP", Caption::onOrBypassed, "clipEnable", red, true },

    { "Stereo", "INPUT", Caption::fixed, "stereo", inputGrey, false },
    { "Stereo", "LOW WIDTH", Caption::width, "stereoWidthLow", cyan, false },
    { "Stereo", "HIGH WIDTH", Caption::width, "stereoWidthHigh", violet, true },
    { "Stereo", "LIVE IMAGE", Caption::liveImage, "", mint, true },

    { "Output", "WET MIX", Caption::wetMix, "mix", accentMark, false },
    { "Output", "OUT TRIM", Caption::decibels, "outputTrim", cyan, true },
    { "Output", "CLIP", Caption::onOrBypassed, "clipEnable", coral, true },
    { "Output", "LIMITER", Caption::limiterReduction, "emergencyLimiter", mint, true },

    { "", "INPUT", Caption::fixed, "live", inputGrey, false },
    { "", "FILTERS", Caption::filtersAndRouting, "", slotZeroMark, false },
    { "", "MORPH", Caption::liveMorphX, "", accentMark, true },
    { "", "DRIVE", Caption::decibels, "postDriveDb", orange, true },
    { "", "OUTPUT", Caption::limiterState, "emergencyLimiter", cyan, true },
};

// The row's text has two roles: it is the caption itself for fixed rows and a parameter id for
// rows that read a value. A wrong id does not fail here; it shows the fallback.
juce::String chainCaption (const ChainRow& row, const LiveFlowContext& context)
{
    const auto& r = context.readings;
    switch (row.caption)
    {
        case Caption::fixed: return row.text;
        case Caption::filtersAndRouting: return juce::String (context.filterCount) + " / " + context.routingName;
        case Caption::decibels: return number (parameterOf (context, row.text), 1) + " dB";
        case Caption::goalName: return context.goalName;
        case Caption::inputDecibels: return liveFlowDecibelText (r.inputPeak) + " dBFS";
        case Caption::loudnessMatch: return isOn (parameterOf (context, row.text)) ? "MATCH ON" : "MATCH OFF";
        case Caption::onOrBypassed: return isOn (parameterOf (context, row.text)) ? "ON" : "BYPASSED";
        // The shared width switch wins over the row's own value, so both width nodes read
        // "BYPASSED" together. When on, a width of 1.25 shows as "1.25x".
        case Caption::width:
            return isOn (parameterOf (context, "stereoWidthEnabled")) ? number (parameterOf (context, row.text), 2) + "x"
                                                                      : juce::String ("BYPASSED");
        case Caption::liveImage: return number (r.stereoWidth, 2) + "x / r " + number (r.stereoCorrelation, 2);
        case Caption::wetMix: return number ((double) parameterOf (context, row.text) * 100.0, 0) + "%";
        // The measured reduction is shown only while the limiter switch is on: 2.5 dB then reads
        // "2.5 dB GR".
        case Caption::limiterReduction:
            return isOn (parameterOf (context, row.text)) ? number (r.limiterReductionDb, 1) + " dB GR"
                                                          : juce::String ("BYPASSED");
        // Shown as reported, without the 0..1 clamp that morphView applies to the same reading.
        case Caption::liveMorphX: return number (r.morph[0], 2);
        case Caption::slotZeroName: return context.slotNames[0];
        case Caption::limiterState: return isOn (parameterOf (context, row.text)) ? "LIMITED" : "unlimited";
    }
    // Reached only for a value outside the enum. The switch has no default label, so a compiler
    // can warn when a new caption kind is not handled.
    return {};
}

//==============================================================================
juce::Point<float> rightMiddle (juce::Rectangle<float> r) { return { r.getRight(), r.getCentreY() }; }
// Paired with rightMiddle, this makes a wire span just the gap between two cards in a row, with
// its arrowhead touching the edge of the next card.
juce::Point<float> leftMiddle (juce::Rectangle<float> r) { return { r.getX(), r.getCentreY() }; }

// The texts are taken by value and moved into the item. The braces fill FlowNodeItem by position,
// so the order here must follow its fields.
void addNode (std::vector<FlowItem>& items, juce::String title, juce::String caption, juce::Colour colour,
              juce::Rectangle<float> area, float level)
{
    items.push_back (FlowNodeItem { std::move (title), std::move (caption), colour, area, level });
}

// Fills FlowWireItem by position as well. The level counts for solid wires; flowWireShape gives
// dashed ones a fixed look.
void addWire (std::vector<FlowItem>& items, juce::Colour colour, bool dashed, juce::Point<float> start,
              juce::Point<float> end, float level)
{
    items.push_back (FlowWireItem { colour, dashed, start, end, level });
}

// "Source": the live input above, the recipe's context below.
std::vector<FlowItem> sourceView (const LiveFlowContext& context, juce::Rectangle<float> d, float inLevel)
{
    std::vector<FlowItem> items;
    const auto accent = context.accent;

    // The upper row gets 53% of the height and the lower row the rest. At a height of 100 that is
    // 53 and 47; each card is 4 px shorter than its row and starts 2 px down, which leaves 4 px
    // between the rows.
    const float t = juce::jmin (d.getHeight(), 0.53f * d.getHeight());
    const float b = d.getHeight() - t;

    const float nh = juce::jmax (t - 4.0f, 0.0f);
    const float nodeY = d.getY() + 2.0f;
    const float wireY = nodeY + nh / 2.0f;
    // The left card takes its width first and the right card gets what remains. At a width of 150
    // they are 76 and 74, so the wire between them shrinks to nothing rather than the cards
    // overlapping.
    const float lw = juce::jmin (d.getWidth(), 76.0f);
    const float rw = juce::jmin (d.getWidth() - lw, 116.0f);
    const float rx = d.getX() + d.getWidth() - rw;
    addWire (items, juce::Colour (inputGrey), false, { d.getX() + lw, wireY }, { rx, wireY }, inLevel);
    addNode (items, "LIVE INPUT", liveFlowDecibelText (context.readings.inputPeak) + " dBFS", juce::Colour (inputGrey),
             { d.getX(), nodeY, lw, nh }, inLevel);
    addNode (items, "AUDIO PATH", "UNCHANGED HERE", juce::Colour (cyan), { rx, nodeY, rw, nh }, inLevel);

    const float nh2 = juce::jmax (b - 4.0f, 0.0f);
    const float nodeY2 = d.getY() + t + 2.0f;
    const float wireY2 = nodeY2 + nh2 / 2.0f;
    const float lw2 = juce::jmin (d.getWidth(), 116.0f);
    const float rw2 = juce::jmin (d.getWidth() - lw2, 116.0f);
    const float rx2 = d.getX() + d.getWidth() - rw2;
    // This row shows context and not audio, so its wire is dashed and its two nodes have fixed
    // levels that do not move with the input.
    addWire (items, accent, true, { d.getX() + lw2, wireY2 }, { rx2, wireY2 }, 0.0f);
    addNode (items, context.sourceName.toUpperCase(), "LOCAL CONTEXT", accent, { d.getX(), nodeY2, lw2, nh2 }, 0.55f);
    addNode (items, "GOAL RECIPE", "NEXT CHAPTER", accent, { rx2, nodeY2, rw2, nh2 }, 0.22f);
    return items;
}

// "Architecture" and "Filters": IN, the slots as the routing connects them, OUT.
std::vector<FlowItem> routingView (const LiveFlowContext& context, const juce::String& stepName,
                                   juce::Rectangle<float> d, float inLevel, float outLevel)
{
    std::vector<FlowItem> items;
    // After rounding, 1 lays the slots out in one row and 2 marks a split into LOW and HIGH. Any
    // other value gives the same stacked layout as the split, but with equal input wires.
    const int routing = juce::roundToInt (parameterOf (context, "routingMode"));
    // Keeps the slot indexes inside the eight-entry name and weight arrays, and guarantees at
    // least two slots for the wiring below.
    const int n = juce::jlimit (2, 8, context.filterCount);
    const bool split = routing == 2;

    const float cy = d.getY() + d.getHeight() / 2.0f;
    addNode (items, "IN", "audio", juce::Colour (inputGrey), { d.getX(), cy - 20.0f, 42.0f, 40.0f }, inLevel);
    addNode (items, "OUT", "shaped", juce::Colour (cyan), { d.getRight() - 42.0f, cy - 20.0f, 42.0f, 40.0f }, outLevel);
    // The inner edges of the 42 px wide IN and OUT cards, where the slot wires start and end.
    const juce::Point<float> inPoint { d.getX() + 42.0f, cy }, outPoint { d.getRight() - 42.0f, cy };

    const float x0 = d.getX() + 50.0f, y0 = d.getY() + 4.0f;
    // Takes 49 px off each side for the end cards and their gaps, then 2 px more, clamping at zero
    // after each step. A width of 300 leaves 200, so the slots run from 50 to 250 between end
    // cards that stop at 42 and start at 258.
    const float w = juce::jmax (juce::jmax (juce::jmax (d.getWidth() - 49.0f, 0.0f) - 49.0f, 0.0f) - 2.0f, 0.0f);
    const float h = juce::jmax (d.getHeight() - 8.0f, 0.0f);

    std::vector<juce::Rectangle<float>> slots;
    if (routing == 1)
    {
        // Leaves 3 px between slots: with 200 px and four slots each is 47.75 px wide, and 4 x
        // 47.75 + 9 fills the width again.
        const float sw = juce::jmax ((w - 3.0f * (float) (n - 1)) / (float) n, 0.0f);
        for (int i = 0; i < n; ++i)
            slots.push_back ({ x0 + (float) i * (sw + 3.0f), y0 + h / 2.0f - 19.0f, sw, 38.0f });

        // In the row layout a wire has the colour of the slot it enters, and n slots need n + 1
        // wires. The input level is used up to the last slot; only the wire into OUT follows the
        // output.
        addWire (items, juce::Colour (wizardSlotColour (0)), false, inPoint, leftMiddle (slots[0]), inLevel);
        for (int i = 0; i + 1 < n; ++i)
            addWire (items, juce::Colour (wizardSlotColour (i + 1)), false, rightMiddle (slots[(size_t) i]),
                     leftMiddle (slots[(size_t) i + 1]), inLevel);
        addWire (items, juce::Colour (cyan), false, rightMiddle (slots.back()), outPoint, outLevel);
    }
    else
    {
        // Up to four filters stack in one column. From five on there are two columns of four rows,
        // even if the second is not full.
        const int rows = context.filterCount < 5 ? n : 4;
        const int columns = context.filterCount >= 5 ? 2 : 1;
        const float sw = juce::jmax ((w - 5.0f * (float) (columns - 1)) / (float) columns, 0.0f);
        const float sh = juce::jmax ((h - 3.0f * (float) (rows - 1)) / (float) rows, 0.0f);
        // Fills column by column: with four rows, index 5 lands in column 1, row 1. A fifth filter
        // alone sits at the top of the second column.
        for (int i = 0; i < n; ++i)
            slots.push_back ({ x0 + (float) (i / rows) * (sw + 5.0f), y0 + (float) (i % rows) * (sh + 3.0f), sw, sh });

        for (int i = 0; i < n; ++i)
        {
            const auto colour = juce::Colour (wizardSlotColour (i));
            // In a split, the input wires of the lower half are drawn brighter than those of the
            // upper half: an input level of 0.5 gives 0.41 and 0.33. With an odd count the first
            // group is the smaller one: five filters split into two and three.
            const float inWire = ! split ? inLevel : (i < context.filterCount / 2 ? 0.82f : 0.66f) * inLevel;
            addWire (items, colour, false, inPoint, leftMiddle (slots[(size_t) i]), inWire);
            addWire (items, colour, false, rightMiddle (slots[(size_t) i]), outPoint, outLevel);
        }
    }

    const bool filters = stepName == "Filters";
    // The slot cards come after the wires because, with two columns, wires from IN to the second
    // column cross the first one. Drawn later, the cards cover those crossings.
    for (int i = 0; i < n; ++i)
    {
        juce::String caption;
        float level = inLevel;
        if (filters)
        {
            const float weight = context.slotWeights[(size_t) i];
            caption = context.slotNames[(size_t) i] + "\n" + number ((double) weight * 100.0, 0) + "% MORPH";
            // The square root keeps lightly weighted slots visible: a weight of 0.25 still gets
            // half the input level. Negative weights are raised to zero first, as their root would
            // be NaN.
            level = inLevel * std::sqrt (juce::jmax (weight, 0.0f));
        }
        else
        {
            caption = split ? (i < n / 2 ? "LOW" : "HIGH") : "ACTIVE";
        }
        addNode (items, "F" + juce::String (i + 1), caption, juce::Colour (wizardSlotColour (i)), slots[(size_t) i], level);
    }
    return items;
}

// "Morph": two end stops with a marker between them, a square or a cube with the position.
std::vector<FlowItem> morphView (const LiveFlowContext& context, juce::Rectangle<float> d, float inLevel,
                                 MorphViewMarks& marks)
{
    std::vector<FlowItem> items;
    // The clamped values drive both the marker and the readout, so the two agree and the marker
    // stays within its track or cube.
    const float mx = juce::jlimit (0.0f, 1.0f, context.readings.morph[0]);
    const float my = juce::jlimit (0.0f, 1.0f, context.readings.morph[1]);
    const float mz = juce::jlimit (0.0f, 1.0f, context.readings.morph[2]);
    const auto accent = context.accent;

    const float x0 = d.getX() + 18.0f, y0 = d.getY() + 10.0f;
    const float inner = juce::jmax (d.getWidth() - 36.0f, 0.0f);
    // Reserves up to 54 px on the right for the readout. With a drawing width of 300, the inner
    // width is 264 and the graphic gets 210.
    const float dw = inner - juce::jmin (inner, 54.0f);
    const float dh = juce::jmax (d.getHeight() - 20.0f, 0.0f);

    marks.filterCount = context.filterCount;
    marks.accent = accent;
    // One axis is enough for two filters. Their levels are opposite shares of X, so at X 0.25 F1
    // is lit at 0.75 and F2 at 0.25.
    if (context.filterCount <= 2)
    {
        const float cy = y0 + dh / 2.0f;
        addWire (items, accent, false, { x0, cy }, { x0 + dw, cy }, inLevel);
        addNode (items, "F1", context.slotNames[0], juce::Colour (wizardSlotColour (0)), { x0 - 6.0f, cy - 18.0f, 42.0f, 36.0f },
                 1.0f - mx);
        addNode (items, "F2", context.slotNames[1], juce::Colour (wizardSlotColour (1)),
                 { x0 + dw - 36.0f, cy - 18.0f, 42.0f, 36.0f }, mx);
        // The track starts 2 px beyond F1's card and ends 2 px before F2's, since each card
        // reaches 36 px inwards. With a width of 210 and X at 0.5 the marker is at 38 + 67 = 105,
        // the exact middle.
        marks.marker = { x0 + 38.0f + mx * (dw - 76.0f), cy };
    }
    else
    {
        // The inset leaves room for the back face, which is shifted 14 px right and 9 px up and
        // must still fit in the drawing area.
        const juce::Rectangle<float> s { x0 + 15.0f, y0 + 3.0f, juce::jmax (dw - 30.0f, 0.0f), juce::jmax (dh - 6.0f, 0.0f) };
        marks.front = s;
        // Set for a plain square too; cube() tells whether the back face applies.
        marks.back = s.translated (14.0f, -9.0f);
        // The cast selects the byte overload of withAlpha. A plain int would be ambiguous between
        // the byte and the float version.
        marks.backColour = juce::Colour (wizardSlotColour (4)).withAlpha ((juce::uint8) 0x61);
        // Y grows upwards in the morph but downwards on screen, so it is measured from the bottom
        // edge.
        marks.marker = { s.getX() + mx * s.getWidth(), s.getBottom() - my * s.getHeight() };
        // Z moves the marker along the same offset as the back face: at 1 it lies on that face, at
        // 0.5 it is 7 px right and 4.5 px up.
        if (marks.cube())
            marks.marker += juce::Point<float> (14.0f * mz, -9.0f * mz);
        // Slot i colours corner i in the order of frontCorners, so slot 0 is bottom-left and slot
        // 3 top-right.
        for (int i = 0; i < 4; ++i)
            marks.cornerColours[(size_t) i] = juce::Colour (wizardSlotColour (i));
    }

    const float bw = juce::jmin (d.getWidth(), 58.0f);
    marks.readoutBox = { d.getRight() - bw + 2.0f, d.getY() + 8.0f, juce::jmax (bw - 4.0f, 0.0f),
                         juce::jmax (d.getHeight() - 16.0f, 0.0f) };
    marks.readoutText = "LIVE\nX " + number (mx, 3);
    // Axes join the readout as the filter count grows: X alone below four, Y from four, Z from
    // eight. statusSuffix uses the same limits.
    if (context.filterCount >= 4)
        marks.readoutText << "\nY " << number (my, 3);
    if (context.filterCount >= 8)
        marks.readoutText << "\nZ " << number (mz, 3);
    // Empty for a square or cube, whose whole picture is in the marks.
    return items;
}

juce::String panelTitle (const juce::String& stepName)
{
    if (stepName == "Source")
        return "AUDIO + LOCAL RECIPE CONTEXT";
    if (stepName == "Morph")
        return "LIVE MORPH POSITION";
    if (stepName == "Matrix")
        return "LIVE MODULATION ROUTES";
    return "LIVE SIGNAL FLOW";
}

// Only the steps named here get a suffix; an empty result tells buildLiveFlowScene to leave out
// the separator. For "Filters" with four filters it can read "SERIAL / 4 FILTERS / X 0.25 Y 0.50".
juce::String statusSuffix (const LiveFlowContext& context, const juce::String& stepName)
{
    if (stepName == "Review")
        return "FULL CHAIN";
    if (stepName != "Architecture" && stepName != "Filters")
        return {};

    auto suffix = context.routingName.toUpperCase() + " / " + juce::String (context.filterCount) + " FILTERS";
    if (stepName == "Filters")
    {
        // Uses the slider positions and not the engine's morph, so these numbers can differ from
        // those in the "Morph" view.
        suffix << " / X " << number (context.shownMorph[0], 2);
        if (context.filterCount >= 4)
            suffix << " Y " << number (context.shownMorph[1], 2);
        if (context.filterCount >= 8)
            suffix << " Z " << number (context.shownMorph[2], 2);
    }
    return suffix;
}
} // namespace

//==============================================================================
float liveFlowLevel (float peak)
{
    // The floor avoids the logarithm of zero or of a negative peak. It lies at -120 dB, well under
    // the -60 dB where brightness reaches zero.
    const float db = 20.0f * std::log10 (juce::jmax (peak, 0.000001f));
    // Linear in decibels: a peak of 0.1 is -20 dB and gives 40 / 60, about 0.67. Peaks above full
    // scale stay at 1.
    return juce::jlimit (0.0f, 1.0f, (juce::jmax (db, -60.0f) + 60.0f) / 60.0f);
}

juce::String liveFlowDecibelText (float peak)
{
    // Zero and negative peaks skip the logarithm and show the floor; a peak of 0.00001 would be
    // -100 dB and is raised to -90.0.
    const float db = peak > 0.0f ? juce::jmax (20.0f * std::log10 (peak), -90.0f) : -90.0f;
    return number (db, 1);
}

// The threshold is about -66 dBFS, below the point where liveFlowLevel reaches zero. A peak of
// 0.0007 therefore reads as live while its nodes and wires still have level 0.
bool liveFlowIsLive (float inputPeak, float outputPeak) { return juce::jmax (inputPeak, outputPeak) > 0.0005f; }

juce::String modelShortNameFromPath (const char* path)
{
    const juce::String text (path);
    // Searches from the end, so "A / B / C" gives "C"; the 3 added to the cut is the length of the
    // separator. A path without one is used whole.
    const int cut = text.lastIndexOf (" / ");
    return (cut >= 0 ? text.substring (cut + 3) : text).trim();
}

juce::String modelShortName (int modelIndex)
{
    const auto& catalogue = getModelCatalogue();
    if (modelIndex < 0 || modelIndex >= (int) catalogue.size())
        return "Unknown";
    return modelShortNameFromPath (catalogue[(size_t) modelIndex].path);
}

std::vector<FlowNodeItem> flowNodesOf (const std::vector<FlowItem>& items)
{
    std::vector<FlowNodeItem> nodes;
    for (const auto& item : items)
        if (const auto* node = std::get_if<FlowNodeItem> (&item))
            nodes.push_back (*node);
    return nodes;
}

std::vector<FlowWireItem> flowWiresOf (const std::vector<FlowItem>& items)
{
    std::vector<FlowWireItem> wires;
    for (const auto& item : items)
        if (const auto* wire = std::get_if<FlowWireItem> (&item))
            wires.push_back (*wire);
    return wires;
}

std::vector<FlowItem> layoutFlowChain (const std::vector<FlowChainNode>& nodes, juce::Rectangle<float> area)
{
    std::vector<FlowItem> items;
    const int n = (int) nodes.size();
    // Returns before the width calculation, which divides by the node count.
    if (n == 0)
        return items;

    // Four nodes in 300 px share 300 - 24, so each is 69 px wide. In an area too narrow for the
    // gaps the width stops at zero.
    const float nw = juce::jmax ((area.getWidth() - 8.0f * (float) (n - 1)) / (float) n, 0.0f);
    std::vector<juce::Rectangle<float>> cards;
    for (int i = 0; i < n; ++i)
        cards.push_back ({ area.getX() + (float) i * (nw + 8.0f), area.getY() + area.getHeight() / 2.0f - 22.0f, nw, 44.0f });

    for (int i = 0; i + 1 < n; ++i)
        addWire (items, nodes[(size_t) i + 1].colour, false, rightMiddle (cards[(size_t) i]), leftMiddle (cards[(size_t) i + 1]),
                 nodes[(size_t) i].level);
    for (int i = 0; i < n; ++i)
        addNode (items, nodes[(size_t) i].title, nodes[(size_t) i].caption, nodes[(size_t) i].colour, cards[(size_t) i],
                 nodes[(size_t) i].level);
    return items;
}

std::vector<FlowChainNode> flowChainFor (const juce::String& stepName, const LiveFlowContext& context)
{
    // A first pass finds out whether the table knows the step, so that an unknown name such as
    // "Review" falls back to the rows with an empty step name instead of giving no nodes.
    bool known = false;
    for (const auto& row : chainRows)
        known = known || (row.step[0] != 0 && stepName == row.step);
    const juce::String chain = known ? stepName : juce::String();

    const float inLevel = liveFlowLevel (context.readings.inputPeak);
    const float outLevel = liveFlowLevel (context.readings.outputPeak);
    std::vector<FlowChainNode> nodes;
    for (const auto& row : chainRows)
    {
        if (chain != row.step)
            continue;
        // The marks must be resolved before a Colour is made from the field; used as ARGB values
        // they would be invisible.
        const auto colour = row.colour == accentMark     ? context.accent
                            : row.colour == slotZeroMark ? juce::Colour (wizardSlotColour (0))
                                                         : juce::Colour (row.colour);
        nodes.push_back ({ row.title, chainCaption (row, context), colour, row.outputSide ? outLevel : inLevel });
    }
    return nodes;
}

LiveRoutesView buildLiveRoutesView (const LiveFlowContext& context, juce::Rectangle<float> area)
{
    using kelo::ui::modulationDestinationNames;
    using kelo::ui::modulationSourceNames;

    LiveRoutesView view;
    const float x = area.getX(), w = area.getWidth();
    const float iw = juce::jmax (w - 6.0f, 0.0f);
    const float sw = juce::jmin (iw, 84.0f);
    // The source card takes its width first and the destination gets up to 98 px of the rest,
    // against the right margin. At a width of 300 the cards span 3 to 87 and 199 to 297.
    const float dw = juce::jmin (iw - sw, 98.0f);
    const float destinationX = x + 3.0f + iw - dw;

    float remaining = area.getHeight(), rowTop = area.getY();
    int shown = 0;
    // Route numbers start at 1 because they are part of the parameter ids. The scan goes in route
    // order and stops once three are shown, so later active routes are left out.
    for (int n = 1; n <= wizardRouteCount && shown < shownRoutes; ++n)
    {
        const auto id = [n] (const char* stem) { return juce::String (stem) + juce::String (n); };
        // This test also protects the reads below, which call the reader without checking it:
        // without a reader, a route counts as off and is skipped here.
        if (! isOn (context.parameter != nullptr ? context.parameter (id ("modOn"), 0.0f) : 0.0f))
            continue;

        const auto read = [&] (const char* stem) { return context.parameter (id (stem), 0.0f); };
        // The movement switch overrides the route's ordinary source. Otherwise the rounded index
        // is clamped, because it is used to look up a name in the table.
        const int source = isOn (read ("modSrcMovement"))
                               ? liveFlowMovementSource
                               : juce::jlimit (0, modulationSourceNames.size() - 1, juce::roundToInt (read ("modSrc")));
        const int destination = juce::jlimit (0, modulationDestinationNames.size() - 1, juce::roundToInt (read ("modDst")));
        const float amount = read ("modAmount");
        // The name table may be longer than the readings array, so an index past the readings
        // gives 0 instead of reading out of bounds.
        const float sourceValue = source < liveFlowSourceCount ? context.readings.sources[(size_t) source] : 0.0f;
        // Depth is a strength without sign: an amount of -0.5 and a source at 0.8 give 0.40. The
        // caption still shows the signed amount.
        const float depth = juce::jmin (std::abs (amount * sourceValue), 1.0f);

        // Shares the remaining height among the rows still possible: 90 px gives 90 / 3, 60 / 2
        // and 30 / 1, each 30. A single route keeps its third and does not stretch.
        const float rh = juce::jmin (remaining, remaining / (float) (shownRoutes - shown));
        const float nh = juce::jmax (rh - 8.0f, 0.0f);
        const float nodeY = rowTop + 4.0f, wireY = nodeY + nh / 2.0f;
        const auto colour = juce::Colour (routeColours[shown]);

        addWire (view.items, colour, true, { x + 3.0f + sw, wireY }, { destinationX, wireY }, depth);
        addNode (view.items,
                 source == liveFlowMovementSource ? juce::String ("MOVEMENT") : modulationSourceNames[source],
                 "SOURCE " + number (sourceValue, 2), colour, { x + 3.0f, nodeY, sw, nh }, std::abs (sourceValue));
        // The middle dot is outside ASCII, so the text has to be decoded as UTF-8. An amount of
        // -0.5 at depth 0.4 reads "-50.0% · LIVE 0.40".
        addNode (view.items, modulationDestinationNames[destination],
                 number ((double) amount * 100.0, 1) + juce::String::fromUTF8 ("% \xc2\xb7 LIVE ") + number (depth, 2),
                 colour, { destinationX, nodeY, dw, nh }, depth);

        remaining -= rh;
        rowTop += rh;
        ++shown;
    }

    if (shown == 0)
    {
        view.emptyText = "NO ACTIVE ROUTES\nAdd a route below to see its source drive the destination live.";
        view.emptyTextArea = area.toNearestInt().reduced (12);
    }
    return view;
}

std::array<juce::Point<float>, 4> MorphViewMarks::frontCorners() const
{
    return { front.getBottomLeft(), front.getBottomRight(), front.getTopLeft(), front.getTopRight() };
}

std::array<juce::Point<float>, 4> MorphViewMarks::backCorners() const
{
    // Same order as frontCorners, so equal indexes are the two ends of one edge running from front
    // to back.
    return { back.getBottomLeft(), back.getBottomRight(), back.getTopLeft(), back.getTopRight() };
}

LiveFlowScene buildLiveFlowScene (const LiveFlowContext& context, const juce::String& stepName, juce::Rectangle<float> area)
{
    LiveFlowScene scene;
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const float inLevel = liveFlowLevel (context.readings.inputPeak);
    const float outLevel = liveFlowLevel (context.readings.outputPeak);

    scene.title = panelTitle (stepName);
    // When height is short the title is served first, then the status strip, then the drawing. A
    // height of 120 gives 16, 15 and 83 px, with 3 px gaps above and below the drawing.
    const float tH = juce::jmin (h, 16.0f);
    scene.titleArea = juce::Rectangle<float> (x, y, w, tH).toNearestInt();
    const float sH = juce::jmin (h - tH, 15.0f);
    const float stripTop = y + h - sH;
    const juce::Rectangle<float> d { x + 2.0f, y + tH + 3.0f, juce::jmax (w - 4.0f, 0.0f),
                                     juce::jmax (h - tH - sH - 6.0f, 0.0f) };
    scene.drawingArea = d;

    // Exactly one builder runs. routes and morph stay empty except for their own step, and for
    // "Morph" the marks are created in the scene first so that morphView can fill them in place.
    if (stepName == "Source")
        scene.items = sourceView (context, d, inLevel);
    else if (stepName == "Architecture" || stepName == "Filters")
        scene.items = routingView (context, stepName, d, inLevel, outLevel);
    else if (stepName == "Morph")
        scene.items = morphView (context, d, inLevel, scene.morph.emplace());
    else if (stepName == "Matrix")
        scene.routes = buildLiveRoutesView (context, d);
    else
        scene.items = layoutFlowChain (flowChainFor (stepName, context), d);

    auto& status = scene.status;
    status.live = liveFlowIsLive (context.readings.inputPeak, context.readings.outputPeak);
    status.colour = juce::Colour (status.live ? mint : 0xff94a3ae);
    status.dot = { x, stripTop + sH / 2.0f - 2.5f, 5.0f, 5.0f };
    status.text = status.live ? "LIVE  IN " + liveFlowDecibelText (context.readings.inputPeak) + " dBFS  OUT "
                                    + liveFlowDecibelText (context.readings.outputPeak) + " dBFS"
                              : juce::String ("WAITING FOR AUDIO");
    // Appended whether or not audio is running, so the routing stays readable while the line says
    // it is waiting.
    const auto suffix = statusSuffix (context, stepName);
    if (suffix.isNotEmpty())
        status.text << "  |  " << suffix;
    // Starts 9 px in: the 5 px dot and a 4 px gap.
    status.textArea = juce::Rectangle<float> (x + 9.0f, stripTop, juce::jmax (w - 9.0f, 0.0f), sH).toNearestInt();
    return scene;
}

FlowWireShape flowWireShape (juce::Colour colour, bool dashed, juce::Point<float> start, juce::Point<float> end, float level,
                             float animationPhase)
{
    FlowWireShape shape;
    const float g = juce::jlimit (0.0f, 1.0f, level);
    // Solid wires range from alpha 0.2 in silence to 0.82 at full level, so an idle path remains
    // visible.
    shape.colour = colour.withAlpha (dashed ? 0.34f : 0.2f + 0.62f * g);

    const float length = start.getDistanceFrom (end);
    const auto along = [&] (float fraction) { return start + (end - start) * fraction; };
    if (dashed)
    {
        shape.thickness = 1.0f;
        // Dashes of 4 px repeat every 8 px, the last cut at the end: a length of 18 gives 0-4,
        // 8-12 and 16-18. A zero length never enters the loop, which also avoids dividing by it.
        for (float s = 0.0f; s < length; s += 8.0f)
            shape.strokes.push_back ({ along (s / length), along (juce::jmin (s + 4.0f, length) / length) });
    }
    else
    {
        shape.thickness = 1.2f + 1.2f * g;
        shape.strokes.push_back ({ start, end });
    }

    // Very short wires get no head, as it would take up most of their length. The test also keeps
    // the direction below from dividing by zero.
    if (length > 8.0f)
    {
        const auto u = (end - start) / length;
        const juce::Point<float> normal { -u.y, u.x };
        shape.arrowhead = std::array<juce::Point<float>, 3> { end, end - u * 6.0f + normal * 3.5f, end - u * 6.0f - normal * 3.5f };
    }

    if (! dashed && g > 0.025f)
    {
        shape.dotColour = colour.withAlpha (0.76f + 0.24f * g);
        // fmod wraps the phase so the dot starts again at the beginning: a phase of 3 gives 1.41
        // and puts it at 0.41 of the way. Being a fraction of the length, it moves faster on
        // longer wires.
        shape.dotCentre = along (std::fmod (animationPhase * 0.47f, 1.0f));
    }
    return shape;
}

FlowNodeShape flowNodeShape (juce::Colour colour, float x, float y, float w, float h, float level)
{
    FlowNodeShape shape;
    const float g = juce::jlimit (0.0f, 1.0f, level);
    shape.card = { x, y, w, h };
    // Mixes 10% to 32% of the node's colour into the dark base, so the card's tint follows the
    // level.
    shape.fill = juce::Colour (0xff13212b).interpolatedWith (colour, 0.1f + 0.22f * g);
    // Moved in by half a pixel so that a 1 px stroke centred on it stays within the card.
    shape.outline = { x + 0.5f, y + 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) };
    shape.outlineColour = colour.withAlpha (0.54f + 0.4f * g);
    shape.outlineThickness = g > 0.03f ? 1.5f : 1.0f;

    // Title and caption split the height inside the 3 px margins equally: a 44 px card gives 19 px
    // to each.
    const float th = juce::jmax (h - 6.0f, 0.0f);
    const float tt = th / 2.0f;
    shape.titleArea = juce::Rectangle<float> (x + 4.0f, y + 3.0f, juce::jmax (w - 8.0f, 0.0f), tt).toNearestInt();
    shape.captionArea = juce::Rectangle<float> (x + 4.0f, y + 3.0f + tt, juce::jmax (w - 8.0f, 0.0f), th - tt).toNearestInt();
    shape.captionColour = colour.withAlpha ((juce::uint8) 0xe0);
    return shape;
}
} // namespace tavo::ui
