// The wizard's live signal-flow panel: levels and dBFS texts, the chains, the routing diagram,
// the morph view, the live routes, wires and nodes as data, then the panel painted over a real
// processor in silence and with audio.
#include <gtest/gtest.h>

#include "core/FilterModelCatalogue.h"
#include "support/WizardRecipeRig.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/wizard/WizardLiveSignalFlow.h"
#include "ui/wizard/WizardModelResponse.h"
#include "ui/wizard/WizardSliders.h"

#include <cmath>
#include <map>
#include <memory>

namespace
{
using namespace tavo::ui;

// For expected values that are rounded decimals or take a different arithmetic path from the code,
// such as 0.899657. Results that follow the same arithmetic are compared exactly or with
// EXPECT_FLOAT_EQ.
constexpr float tolerance = 1.0e-4f;

// A context whose parameters come from a table; a missing identifier gives the fallback.
LiveFlowContext contextWith (std::map<juce::String, float> parameters, float inputPeak = 0.0f, float outputPeak = 0.0f)
{
    LiveFlowContext context;
    // The table sits behind a shared_ptr because the lambda outlives this function and may be
    // copied along with the context. Every copy then reads the same table, and the lambda's
    // captured pointer keeps it alive.
    auto table = std::make_shared<std::map<juce::String, float>> (std::move (parameters));
    context.parameter = [table] (const juce::String& id, float fallback)
    {
        // A lookup with find leaves the table unchanged and lets an absent identifier reach the
        // caller's fallback. Indexing with [] would insert a zero instead, and the tests on
        // fallbacks would then read 0 for values such as mix, whose fallback is 1.
        const auto found = table->find (id);
        return found != table->end() ? found->second : fallback;
    };
    // Both peaks default to 0, so a test that passes none gets a silent context. The readings not
    // set here keep the defaults of their struct, and a test that needs others assigns them
    // afterwards.
    context.readings.inputPeak = inputPeak;
    context.readings.outputPeak = outputPeak;
    context.routingName = "Parallel";
    context.goalName = "Clean & Tight";
    context.sourceName = "Synth / Keys";
    for (int i = 0; i < 8; ++i)
        context.slotNames[(size_t) i] = "Model " + juce::String (i + 1);
    return context;
}

// Returns the first match as a pointer into the caller's vector, so that vector must be a named
// one that outlives the pointer. A missing title gives nullptr, which is why callers assert on the
// result before they read through it.
const FlowNodeItem* nodeTitled (const std::vector<FlowNodeItem>& nodes, const juce::String& title)
{
    for (const auto& n : nodes)
        if (n.title == title)
            return &n;
    return nullptr;
}

// The panel areas used below: the frame takes a 16 px title and a 15 px status strip.
const juce::Rectangle<float> panel { 0.0f, 0.0f, 400.0f, 160.0f };
const juce::Rectangle<float> drawing { 2.0f, 19.0f, 396.0f, 123.0f };

//==============================================================================
TEST (WizardLiveFlowNumbers, LevelsAndDecibelTextsHaveTheirFloors)
{
    struct Case
    {
        float peak, level;
        const char* text;
    };
    // The level maps -60..0 dBFS onto 0..1. A peak of 0.5 is -6.0206 dBFS, so (60 - 6.0206) / 60 =
    // 0.899657. The text has its own, lower floor of -90 and no ceiling, which is why a peak of 2
    // reads "6.0" while its level stays at 1.
    const Case cases[] {
        { 0.0f, 0.0f, "-90.0" },            // silence
        { -0.2f, 0.0f, "-90.0" },           // nothing below silence
        { 0.00001f, 0.0f, "-90.0" },        // -100 dBFS stops at the caption floor
        { 0.001f, 0.0f, "-60.0" },          // the level's floor
        { 0.5f, 0.899657f, "-6.0" },
        { 1.0f, 1.0f, "0.0" },
        { 2.0f, 1.0f, "6.0" },              // levels stop at full
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.peak);
        EXPECT_NEAR (liveFlowLevel (c.peak), c.level, tolerance);
        EXPECT_EQ (liveFlowDecibelText (c.peak), c.text);
    }
}

// The comparison is strict and either side alone is enough: 0.0005 on both still waits, while
// 0.00051 on one goes live. This threshold lies below the level's -60 dBFS floor, so the strip can
// say LIVE while the wires still have level 0.
TEST (WizardLiveFlowNumbers, StatusGoesLiveJustAboveHalfAThousandth)
{
    EXPECT_FALSE (liveFlowIsLive (0.0f, 0.0f));
    EXPECT_FALSE (liveFlowIsLive (0.0005f, 0.0005f));
    EXPECT_TRUE (liveFlowIsLive (0.00051f, 0.0f));
    EXPECT_TRUE (liveFlowIsLive (0.0f, 0.00051f));

    auto context = contextWith ({}, 0.00051f, 0.0f);
    const auto review = buildLiveFlowScene (context, "Review", panel);
    // 20 * log10 (0.00051) is about -65.85, printed as -65.8. The silent output still gets its
    // number, held at the -90.0 floor, because one live side switches the whole strip to the LIVE
    // form.
    EXPECT_EQ (review.status.text, "LIVE  IN -65.8 dBFS  OUT -90.0 dBFS  |  FULL CHAIN");
    EXPECT_EQ (review.status.colour, juce::Colour (0xff86f0d1));

    // Drops the input to exactly the threshold in the same context, so the text and the colour can
    // only change because of that one reading.
    context.readings.inputPeak = 0.0005f;
    const auto quiet = buildLiveFlowScene (context, "Review", panel);
    EXPECT_EQ (quiet.status.text, "WAITING FOR AUDIO  |  FULL CHAIN");
    EXPECT_EQ (quiet.status.colour, juce::Colour (0xff94a3ae));
}

TEST (WizardLiveFlowNumbers, SilenceReadsMinusNinetyWaitsAndMovesNoDot)
{
    const auto context = contextWith ({});

    // flowNodesOf is given the items of a temporary scene. Storing the result by value gives the
    // test a vector of its own, so the pointers nodeTitled returns stay valid after the scene is
    // gone.
    const auto source = flowNodesOf (buildLiveFlowScene (context, "Source", panel).items);
    ASSERT_NE (nodeTitled (source, "LIVE INPUT"), nullptr);
    EXPECT_EQ (nodeTitled (source, "LIVE INPUT")->caption, "-90.0 dBFS");
    const auto gain = flowNodesOf (buildLiveFlowScene (context, "Gain", panel).items);
    ASSERT_NE (nodeTitled (gain, "INPUT"), nullptr);
    EXPECT_EQ (nodeTitled (gain, "INPUT")->caption, "-90.0 dBFS");

    // Matrix is left out because its nodes and wires live in scene.routes. Its scene.items is
    // empty, so the wire loop below would have nothing to check.
    for (const auto* step : { "Source", "Intent", "Gain", "Architecture", "Filters", "Morph", "Drive", "Stereo", "Output", "Review" })
    {
        SCOPED_TRACE (step);
        const auto scene = buildLiveFlowScene (context, step, panel);
        // Steps such as Gain have no suffix after the status. upToFirstOccurrenceOf returns the
        // whole string when the separator is absent, so this one check covers both forms.
        EXPECT_EQ (scene.status.text.upToFirstOccurrenceOf ("  |  ", false, false), "WAITING FOR AUDIO");
        EXPECT_EQ (scene.status.colour, juce::Colour (0xff94a3ae));
        for (const auto& wire : flowWiresOf (scene.items))
        {
            // Exact zero matters here, not just a small number: the level is clamped at its floor,
            // so silence leaves no residue that could creep towards the 0.025 a dot needs.
            EXPECT_EQ (wire.level, 0.0f);
            EXPECT_FALSE (flowWireShape (wire.colour, wire.dashed, wire.start, wire.end, wire.level, 1.0f).dotCentre.has_value());
        }
    }
}

TEST (WizardLiveFlowNumbers, FrameSplitsTitleDrawingAreaAndStatusStrip)
{
    const auto context = contextWith ({});
    // The origin is away from zero so that a width used in place of a right edge, or a height in
    // place of a bottom, shows up. The panel ends at y 120, which puts the 15 px status strip at
    // 105.
    const auto scene = buildLiveFlowScene (context, "Review", { 10.0f, 20.0f, 300.0f, 100.0f });
    EXPECT_EQ (scene.title, "LIVE SIGNAL FLOW");
    EXPECT_EQ (scene.titleArea, juce::Rectangle<int> (10, 20, 300, 16));
    // The drawing area is inset 2 px at each side and 3 px from each strip: y is 20 + 16 + 3 = 39,
    // the width 300 - 4 = 296 and the height 100 - 16 - 15 - 6 = 63.
    EXPECT_EQ (scene.drawingArea, juce::Rectangle<float> (12.0f, 39.0f, 296.0f, 63.0f));
    EXPECT_EQ (scene.status.dot, juce::Rectangle<float> (10.0f, 110.0f, 5.0f, 5.0f));
    // The text starts 9 px in, clear of the 5 px dot, and gives up the same 9 px of width, so it
    // still ends at the panel's right edge: 19 + 291 = 310.
    EXPECT_EQ (scene.status.textArea, juce::Rectangle<int> (19, 105, 291, 15));

    const std::pair<const char*, const char*> titles[] {
        { "Source", "AUDIO + LOCAL RECIPE CONTEXT" }, { "Morph", "LIVE MORPH POSITION" },
        { "Matrix", "LIVE MODULATION ROUTES" },       { "Filters", "LIVE SIGNAL FLOW" },
        { "", "LIVE SIGNAL FLOW" },
    };
    for (const auto& [step, title] : titles)
        EXPECT_EQ (buildLiveFlowScene (context, step, panel).title, title) << step;

    // A panel too small for its strips keeps every area at zero rather than negative.
    const auto tiny = buildLiveFlowScene (context, "Filters", { 0.0f, 0.0f, 3.0f, 20.0f });
    // Without the clamp this would be 3 - 4 = -1 wide and 20 - 37 = -17 high, and the status text
    // 3 - 9 = -6 wide. The nodes laid out inside such an area must not go negative either.
    EXPECT_EQ (tiny.drawingArea.getWidth(), 0.0f);
    EXPECT_EQ (tiny.drawingArea.getHeight(), 0.0f);
    EXPECT_EQ (tiny.status.textArea.getWidth(), 0);
    for (const auto& node : flowNodesOf (tiny.items))
        EXPECT_GE (node.area.getWidth(), 0.0f) << node.title;
}

//==============================================================================
TEST (WizardLiveFlowChains, EachStepHasItsTitlesCaptionsColoursAndSides)
{
    // The two drive values differ on purpose: COLOUR and FILTER DRIVE read "drive" (4.3), while
    // POST DRIVE and the Review chain's DRIVE read "postDriveDb" (2.0). With equal values a swap
    // of the two identifiers would go unseen.
    const std::map<juce::String, float> parameters {
        { "drive", 4.3f },      { "inputTrim", -3.0f }, { "outputTrim", 1.5f },     { "loudnessMatch", 1.0f },
        { "postDriveDb", 2.0f }, { "clipEnable", 0.0f }, { "stereoWidthEnabled", 1.0f }, { "stereoWidthLow", 0.8f },
        { "stereoWidthHigh", 1.25f }, { "mix", 0.5f },  { "emergencyLimiter", 1.0f },
    };
    // Unequal peaks tell the two sides of a chain apart: 0.5 gives level 0.8997 and 0.25 gives
    // 0.7993, far more than the tolerance. A node that took its level from the wrong side would
    // fail.
    auto context = contextWith (parameters, 0.5f, 0.25f);
    context.filterCount = 4;
    context.routingName = "Serial";
    context.readings.stereoWidth = 1.5f;
    context.readings.stereoCorrelation = 0.25f;
    context.readings.limiterReductionDb = 3.3f;
    // The table has no morph parameter, so the "0.40" expected in the Review chain can only come
    // from the engine's reading.
    context.readings.morph = { 0.4f, 0.0f, 0.0f };
    context.accent = juce::Colour (0xffb78cff);
    const auto slot0 = juce::Colour (wizardSlotColour (0)), accent = context.accent;
    const float in = liveFlowLevel (0.5f), out = liveFlowLevel (0.25f);

    struct Row
    {
        const char* title;
        const char* caption;
        juce::Colour colour;
        float level;
    };
    struct Case
    {
        const char* step;
        std::vector<Row> rows;
    };
    // Each chain changes from the input level to the output level at one point. In the four-node
    // chains that is after the second node, except for Output, where only WET MIX still shows the
    // input. Review has two nodes on the input side and three on the output side.
    const Case cases[] {
        { "Intent",
          { { "INPUT", "audio", juce::Colour (0xffb9c7d2), in }, { "FILTERS", "4 / Serial", slot0, in },
            { "COLOUR", "4.3 dB", juce::Colour (0xffffb56a), out }, { "OUTPUT", "Clean & Tight", juce::Colour (0xff79d7ff), out } } },
        { "Gain",
          { { "INPUT", "-6.0 dBFS", juce::Colour (0xffb9c7d2), in }, { "IN TRIM", "-3.0 dB", juce::Colour (0xff86f0d1), in },
            { "PROCESS", "MATCH ON", accent, out }, { "OUT TRIM", "1.5 dB", juce::Colour (0xff79d7ff), out } } },
        { "Drive",
          { { "FILTER DRIVE", "4.3 dB", juce::Colour (0xffffd36a), in }, { "FILTER CORE", "Model 1", slot0, in },
            { "POST DRIVE", "2.0 dB", juce::Colour (0xffff9b65), out }, { "FINAL CLIP", "BYPASSED", juce::Colour (0xffff6d7a), out } } },
        { "Stereo",
          { { "INPUT", "stereo", juce::Colour (0xffb9c7d2), in }, { "LOW WIDTH", "0.80x", juce::Colour (0xff79d7ff), in },
            { "HIGH WIDTH", "1.25x", juce::Colour (0xffbe90ff), out }, { "LIVE IMAGE", "1.50x / r 0.25", juce::Colour (0xff86f0d1), out } } },
        { "Output",
          { { "WET MIX", "50%", accent, in }, { "OUT TRIM", "1.5 dB", juce::Colour (0xff79d7ff), out },
            { "CLIP", "BYPASSED", juce::Colour (0xffff9b65), out }, { "LIMITER", "3.3 dB GR", juce::Colour (0xff86f0d1), out } } },
        { "Review",
          { { "INPUT", "live", juce::Colour (0xffb9c7d2), in }, { "FILTERS", "4 / Serial", slot0, in },
            { "MORPH", "0.40", accent, out }, { "DRIVE", "2.0 dB", juce::Colour (0xffffb56a), out },
            { "OUTPUT", "LIMITED", juce::Colour (0xff79d7ff), out } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.step);
        const auto chain = flowChainFor (c.step, context);
        // Must be an ASSERT: the loop below runs over the chain's size and indexes the expected
        // rows with the same number, so a longer chain would read past their end.
        ASSERT_EQ (chain.size(), c.rows.size());
        for (size_t i = 0; i < chain.size(); ++i)
        {
            EXPECT_EQ (chain[i].title, c.rows[i].title);
            EXPECT_EQ (chain[i].caption, c.rows[i].caption);
            EXPECT_EQ (chain[i].colour, c.rows[i].colour) << chain[i].title;
            EXPECT_NEAR (chain[i].level, c.rows[i].level, tolerance) << chain[i].title;
        }
    }

    // An unknown step name (an empty one included) gets the default chain.
    for (const auto* step : { "", "Unknown" })
        EXPECT_EQ (flowChainFor (step, context).size(), 5u) << step;
}

TEST (WizardLiveFlowChains, SwitchesOffAndMissingParametersReadTheirFallbacks)
{
    // Nothing in the table: drive 0, trims 0, width off, mix 1, limiter on.
    const auto context = contextWith ({});
    // The filter count of 2, the correlation of 1.00 and the width of 0.00 are not parameters.
    // They come from the context's own defaults, so changing those defaults changes these captions
    // too.
    const std::pair<const char*, std::vector<const char*>> cases[] {
        { "Gain", { "-90.0 dBFS", "0.0 dB", "MATCH OFF", "0.0 dB" } },
        { "Stereo", { "stereo", "BYPASSED", "BYPASSED", "0.00x / r 1.00" } },
        { "Output", { "100%", "0.0 dB", "BYPASSED", "0.0 dB GR" } },
        { "Review", { "live", "2 / Parallel", "0.00", "0.0 dB", "LIMITED" } },
    };
    for (const auto& [step, captions] : cases)
    {
        const auto chain = flowChainFor (step, context);
        ASSERT_EQ (chain.size(), captions.size()) << step;
        for (size_t i = 0; i < chain.size(); ++i)
            EXPECT_EQ (chain[i].caption, captions[i]) << step << " " << chain[i].title;
    }

    // Two unrelated switches share this context because the nodes that show them are separate. The
    // limiter has to read as off in two places, "BYPASSED" in the Output chain and "unlimited" in
    // the Review chain.
    const auto limiterOff = contextWith ({ { "emergencyLimiter", 0.0f }, { "mix", 1.0f / 3.0f } });
    EXPECT_EQ (flowChainFor ("Output", limiterOff)[3].caption, "BYPASSED");
    EXPECT_EQ (flowChainFor ("Output", limiterOff)[0].caption, "33.3333%") << "no decimals prints six significant digits";
    EXPECT_EQ (flowChainFor ("Review", limiterOff)[4].caption, "unlimited");
}

TEST (WizardLiveFlowChains, ChainLaysOutNodesAndWiresBetweenThem)
{
    // No two nodes share a colour or a level. That lets the wire checks prove that the colour
    // comes from the node a wire leads to and the level from the node it leaves.
    const std::vector<FlowChainNode> nodes {
        { "A", "a", juce::Colour (0xff111111), 0.1f },
        { "B", "b", juce::Colour (0xff222222), 0.2f },
        { "C", "c", juce::Colour (0xff333333), 0.3f },
        { "D", "d", juce::Colour (0xff444444), 0.4f },
    };
    const auto items = layoutFlowChain (nodes, { 10.0f, 20.0f, 424.0f, 100.0f });
    // Four nodes need three wires between them, which makes 3 + 4 = 7 items. The loops below index
    // cards and wires by these counts.
    ASSERT_EQ (items.size(), 7u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE (std::holds_alternative<FlowWireItem> (items[i])) << "wires come first";

    // (424 - 3 * 8) / 4 = 100 px per node, 44 px high on the middle of the area.
    const auto cards = flowNodesOf (items);
    const auto wires = flowWiresOf (items);
    for (size_t i = 0; i < 4; ++i)
    {
        // Cards repeat every 108 px, the 100 px width plus the 8 px gap. The area's middle is at y
        // 20 + 50 = 70, so a 44 px card starts at 48.
        EXPECT_EQ (cards[i].area, juce::Rectangle<float> (10.0f + 108.0f * (float) i, 48.0f, 100.0f, 44.0f));
        EXPECT_EQ (cards[i].level, nodes[i].level);
    }
    for (size_t i = 0; i < 3; ++i)
    {
        // A wire only fills the 8 px gap, from one card's right edge to the next card's left edge.
        // The first one runs from 110 to 118 on the middle line.
        EXPECT_EQ (wires[i].start, juce::Point<float> (110.0f + 108.0f * (float) i, 70.0f));
        EXPECT_EQ (wires[i].end, juce::Point<float> (118.0f + 108.0f * (float) i, 70.0f));
        EXPECT_EQ (wires[i].colour, nodes[i + 1].colour) << "the next node's colour";
        EXPECT_EQ (wires[i].level, nodes[i].level) << "this node's level";
        EXPECT_FALSE (wires[i].dashed);
    }

    // Too narrow for the gaps: the nodes shrink to nothing rather than turn inside out.
    for (const auto& node : flowNodesOf (layoutFlowChain (nodes, { 0.0f, 0.0f, 12.0f, 50.0f })))
        EXPECT_EQ (node.area.getWidth(), 0.0f);
}

TEST (WizardLiveFlowChains, SourceViewShowsLiveInputAboveRecipeContext)
{
    auto context = contextWith ({}, 0.25f);
    context.accent = juce::Colour (0xffb78cff);
    const auto items = buildLiveFlowScene (context, "Source", panel).items;
    const auto nodes = flowNodesOf (items);
    const auto wires = flowWiresOf (items);
    ASSERT_EQ (nodes.size(), 4u);
    ASSERT_EQ (wires.size(), 2u);

    // Top row 0.53 of the 123 px drawing area, the rest below.
    const float t = 0.53f * 123.0f, nh = t - 4.0f, nh2 = 123.0f - t - 4.0f;
    const float in = liveFlowLevel (0.25f);
    EXPECT_EQ (nodes[0].title, "LIVE INPUT");
    EXPECT_EQ (nodes[0].caption, "-12.0 dBFS");
    // The right-hand nodes start at 282 because the drawing area ends at 398 and they are 116
    // wide. The two top nodes therefore have 204 px between them, from 78 to 282, for the live
    // wire.
    EXPECT_EQ (nodes[0].area, juce::Rectangle<float> (2.0f, 21.0f, 76.0f, nh));
    EXPECT_EQ (nodes[1].title, "AUDIO PATH");
    EXPECT_EQ (nodes[1].caption, "UNCHANGED HERE");
    EXPECT_EQ (nodes[1].area, juce::Rectangle<float> (282.0f, 21.0f, 116.0f, nh));
    EXPECT_EQ (nodes[2].title, "SYNTH / KEYS");
    EXPECT_EQ (nodes[2].caption, "LOCAL CONTEXT");
    EXPECT_EQ (nodes[2].area, juce::Rectangle<float> (2.0f, 19.0f + t + 2.0f, 116.0f, nh2));
    EXPECT_EQ (nodes[3].title, "GOAL RECIPE");
    EXPECT_EQ (nodes[3].area, juce::Rectangle<float> (282.0f, 19.0f + t + 2.0f, 116.0f, nh2));
    EXPECT_FLOAT_EQ (nodes[0].level, in);
    // The context nodes do not show the audio: their levels are 0.55 and 0.22 while the input's is
    // 0.7993. The dashed wire beside them has level 0 for the same reason, since no signal runs
    // along it.
    EXPECT_FLOAT_EQ (nodes[2].level, 0.55f);
    EXPECT_FLOAT_EQ (nodes[3].level, 0.22f);

    EXPECT_FALSE (wires[0].dashed);
    EXPECT_EQ (wires[0].start, juce::Point<float> (78.0f, 21.0f + nh / 2.0f));
    EXPECT_EQ (wires[0].end, juce::Point<float> (282.0f, 21.0f + nh / 2.0f));
    EXPECT_TRUE (wires[1].dashed);
    EXPECT_EQ (wires[1].colour, context.accent);
    EXPECT_EQ (wires[1].level, 0.0f);
}

//==============================================================================
// Slot area of the routing diagram in the 400 x 160 panel: x0 52, y0 23, W 296, H 115.
TEST (WizardLiveFlowRouting, EightFiltersInSplitFeedLowAndHighHalves)
{
    // The unequal peaks separate the wires into the slots from the wires out of them. The input
    // level of 0.8997 is scaled to 0.7377 for the low half and 0.5938 for the high half, while the
    // output wires carry the output level unscaled.
    auto context = contextWith ({ { "routingMode", 2.0f } }, 0.5f, 0.25f);
    context.filterCount = 8;
    const float in = liveFlowLevel (0.5f), out = liveFlowLevel (0.25f);

    const auto items = buildLiveFlowScene (context, "Architecture", panel).items;
    const auto nodes = flowNodesOf (items);
    const auto wires = flowWiresOf (items);
    ASSERT_EQ (nodes.size(), 10u);   // IN, OUT, F1 to F8
    // Each slot adds a pair of wires, its input at index 2 * i and its output at 2 * i + 1. The
    // loop relies on this order, and on IN and OUT coming before the slots in the node list.
    ASSERT_EQ (wires.size(), 16u);
    EXPECT_EQ (nodes[0].title, "IN");
    // The 123 px drawing area starts at 19, so its middle is at 80.5 and a 40 px node starts at
    // 60.5. Wires leave IN and enter OUT on this middle line, whichever slot they serve.
    EXPECT_EQ (nodes[0].area, juce::Rectangle<float> (2.0f, 60.5f, 42.0f, 40.0f));
    EXPECT_EQ (nodes[1].title, "OUT");
    EXPECT_EQ (nodes[1].area, juce::Rectangle<float> (356.0f, 60.5f, 42.0f, 40.0f));

    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE (i);
        const auto& slot = nodes[(size_t) i + 2];
        const auto& inWire = wires[(size_t) i * 2];
        const auto& outWire = wires[(size_t) i * 2 + 1];
        EXPECT_EQ (slot.title, "F" + juce::String (i + 1));
        EXPECT_EQ (slot.caption, i < 4 ? "LOW" : "HIGH");
        EXPECT_EQ (slot.colour, juce::Colour (wizardSlotColour (i)));
        EXPECT_FLOAT_EQ (slot.level, in);
        EXPECT_FLOAT_EQ (inWire.level, (i < 4 ? 0.82f : 0.66f) * in);
        EXPECT_EQ (inWire.start, juce::Point<float> (44.0f, 80.5f));
        EXPECT_EQ (inWire.end, juce::Point<float> (slot.area.getX(), slot.area.getCentreY()));
        EXPECT_FLOAT_EQ (outWire.level, out);
        EXPECT_EQ (outWire.end, juce::Point<float> (356.0f, 80.5f));
    }
}

TEST (WizardLiveFlowRouting, ParallelStacksSlotsAndSerialChainsThem)
{
    auto context = contextWith ({ { "routingMode", 0.0f } }, 0.5f);
    context.filterCount = 8;
    // Two columns of four: (296 - 5) / 2 wide, (115 - 9) / 4 high.
    const auto parallel = flowNodesOf (buildLiveFlowScene (context, "Architecture", panel).items);
    ASSERT_EQ (parallel.size(), 10u);
    for (int i = 0; i < 8; ++i)
    {
        // Slots fill a column from top to bottom before the next one starts, so i / 4 is the
        // column and i % 4 the row. F6 has i = 5, hence column 1 and row 1, at x 52 + 150.5 =
        // 202.5 and y 23 + 29.5 = 52.5.
        EXPECT_EQ (parallel[(size_t) i + 2].area,
                   juce::Rectangle<float> (52.0f + (float) (i / 4) * 150.5f, 23.0f + (float) (i % 4) * 29.5f, 145.5f, 26.5f))
            << i;
        EXPECT_EQ (parallel[(size_t) i + 2].caption, "ACTIVE");
    }

    // Two filters in Parallel: one column of two.
    context.filterCount = 2;
    const auto two = flowNodesOf (buildLiveFlowScene (context, "Architecture", panel).items);
    ASSERT_EQ (two.size(), 4u);
    // One column takes the full 296 px. The height is (115 - 3) / 2 = 56 with the same 3 px row
    // gap as before, so the second slot starts 59 px below the first.
    EXPECT_EQ (two[3].area, juce::Rectangle<float> (52.0f, 23.0f + 59.0f, 296.0f, 56.0f));

    // Four filters in Serial: a row, each wire in the next slot's colour, the last into OUT.
    context = contextWith ({ { "routingMode", 1.0f } }, 0.5f, 0.125f);
    context.filterCount = 4;
    const auto serial = buildLiveFlowScene (context, "Architecture", panel).items;
    const auto slots = flowNodesOf (serial);
    const auto wires = flowWiresOf (serial);
    // A series needs one wire more than it has slots: IN to F1, three between the slots, and F4 to
    // OUT. Parallel and Split need two for each slot instead.
    ASSERT_EQ (wires.size(), 5u);
    // Three 3 px gaps leave (296 - 9) / 4 = 71.75 px for each slot, so they repeat every 74.75 px.
    // The 38 px height is centred on 80.5.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (slots[(size_t) i + 2].area, juce::Rectangle<float> (52.0f + (float) i * 74.75f, 61.5f, 71.75f, 38.0f)) << i;
    EXPECT_EQ (wires[0].start, juce::Point<float> (44.0f, 80.5f));
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (wires[(size_t) i].colour, juce::Colour (wizardSlotColour (i)));
        EXPECT_FLOAT_EQ (wires[(size_t) i].level, liveFlowLevel (0.5f));
    }
    EXPECT_EQ (wires[4].start, juce::Point<float> (348.0f, 80.5f));
    EXPECT_EQ (wires[4].end, juce::Point<float> (356.0f, 80.5f));
    EXPECT_EQ (wires[4].colour, juce::Colour (0xff79d7ff));
    // Only the wire into OUT shows the output level. The peaks 0.5 and 0.125 give 0.8997 and about
    // 0.699, so the two cannot be confused.
    EXPECT_FLOAT_EQ (wires[4].level, liveFlowLevel (0.125f));
}

TEST (WizardLiveFlowRouting, FiltersStepCaptionsModelAndMorphWeight)
{
    auto context = contextWith ({ { "routingMode", 2.0f } }, 0.5f);
    context.filterCount = 4;
    context.routingName = "Split";
    // The weights hold both ends, a middle value and a fraction that is not a whole percentage.
    // The slots after the fourth get zero from the initialiser.
    context.slotWeights = { 1.0f / 3.0f, 0.0f, 1.0f, 0.5f };
    context.shownMorph = { 0.25f, 0.5f, 1.0f };

    const auto scene = buildLiveFlowScene (context, "Filters", panel);
    const auto slots = flowNodesOf (scene.items);
    ASSERT_EQ (slots.size(), 6u);
    const float in = liveFlowLevel (0.5f);
    // In the Filters step a slot's level is the input level times the square root of its weight.
    // Weight 0.5 gives 0.8997 * 0.7071 = 0.636, where the Architecture step would show the plain
    // 0.8997.
    const std::pair<const char*, float> expected[] {
        { "Model 1\n33.3333% MORPH", in * std::sqrt (1.0f / 3.0f) },
        { "Model 2\n0% MORPH", 0.0f },
        { "Model 3\n100% MORPH", in },
        { "Model 4\n50% MORPH", in * std::sqrt (0.5f) },
    };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (slots[i + 2].caption, expected[i].first);
        EXPECT_NEAR (slots[i + 2].level, expected[i].second, tolerance);
    }
    // The position comes from shownMorph and not from readings.morph, which this test leaves
    // alone. The number of axes follows the filter count: X for 2 filters, X and Y for 4, and all
    // three for 8.
    EXPECT_EQ (scene.status.text, "LIVE  IN -6.0 dBFS  OUT -90.0 dBFS  |  SPLIT / 4 FILTERS / X 0.25 Y 0.50");

    struct Suffix
    {
        const char* step;
        int filterCount;
        const char* text;
    };
    const Suffix suffixes[] {
        { "Filters", 2, "WAITING FOR AUDIO  |  SPLIT / 2 FILTERS / X 0.25" },
        { "Filters", 8, "WAITING FOR AUDIO  |  SPLIT / 8 FILTERS / X 0.25 Y 0.50 Z 1.00" },
        { "Architecture", 8, "WAITING FOR AUDIO  |  SPLIT / 8 FILTERS" },
        { "Gain", 8, "WAITING FOR AUDIO" },
    };
    // Silences the input so the status is the short waiting text, which leaves the suffix as the
    // only part that changes from row to row.
    context.readings.inputPeak = 0.0f;
    for (const auto& s : suffixes)
    {
        context.filterCount = s.filterCount;
        EXPECT_EQ (buildLiveFlowScene (context, s.step, panel).status.text, s.text) << s.step << " " << s.filterCount;
    }
}

//==============================================================================
// The morph diagram in the 400 x 160 panel: x0 20, y0 29, DW 396 - 36 - 54 = 306, DH 103.
TEST (WizardLiveFlowMorph, TwoFilterMarkerRunsBetweenItsEndStops)
{
    auto context = contextWith ({}, 0.5f);
    context.accent = juce::Colour (0xffb78cff);
    const float x0 = 20.0f, dw = 306.0f, cy = 29.0f + 51.5f;

    struct Case
    {
        float x, markerX, f1Level;
    };
    // The marker's travel is 38 px short of the line at both ends: from 58 to 288, with 173 half
    // way. The cards end at 56 and begin at 290, so the marker's centre never moves onto either of
    // them.
    const Case cases[] {
        { 0.0f, x0 + 38.0f, 1.0f },
        { 1.0f, x0 + dw - 38.0f, 0.0f },
        { 0.5f, x0 + 38.0f + 0.5f * (dw - 76.0f), 0.5f },
        { -0.5f, x0 + 38.0f, 1.0f },        // held to the ends
        { 1.5f, x0 + dw - 38.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        // Y and Z are set to 0.7 to show that two filters ignore them: the marker stays on the
        // centre line and the readout has only X.
        context.readings.morph = { c.x, 0.7f, 0.7f };
        const auto scene = buildLiveFlowScene (context, "Morph", panel);
        ASSERT_TRUE (scene.morph.has_value());
        EXPECT_FALSE (scene.morph->square());
        EXPECT_FLOAT_EQ (scene.morph->marker.x, c.markerX);
        EXPECT_FLOAT_EQ (scene.morph->marker.y, cy);
        // The readout shows the clamped position, like the marker. An X of -0.5 therefore reads
        // "0.000" and 1.5 reads "1.000".
        EXPECT_EQ (scene.morph->readoutText, "LIVE\nX " + juce::String (juce::jlimit (0.0f, 1.0f, c.x), 3));

        const auto nodes = flowNodesOf (scene.items);
        ASSERT_EQ (nodes.size(), 2u);
        EXPECT_EQ (nodes[0].area, juce::Rectangle<float> (x0 - 6.0f, cy - 18.0f, 42.0f, 36.0f));
        EXPECT_EQ (nodes[1].area, juce::Rectangle<float> (x0 + dw - 36.0f, cy - 18.0f, 42.0f, 36.0f));
        // Here the cards show the morph balance and not the audio. F1 has 1 - X and F2 has X,
        // while the input level of 0.8997 goes to the wire between them.
        EXPECT_FLOAT_EQ (nodes[0].level, c.f1Level);
        EXPECT_FLOAT_EQ (nodes[1].level, 1.0f - c.f1Level);
        EXPECT_EQ (nodes[0].caption, "Model 1");
        EXPECT_EQ (nodes[1].caption, "Model 2");
    }
    const auto wires = flowWiresOf (buildLiveFlowScene (context, "Morph", panel).items);
    ASSERT_EQ (wires.size(), 1u);
    EXPECT_EQ (wires[0].colour, context.accent);
    EXPECT_EQ (wires[0].start, juce::Point<float> (x0, cy));
    EXPECT_EQ (wires[0].end, juce::Point<float> (x0 + dw, cy));
    EXPECT_FLOAT_EQ (wires[0].level, liveFlowLevel (0.5f));
}

TEST (WizardLiveFlowMorph, SquareAndCubePlaceTheMarkerAndReadAllAxes)
{
    auto context = contextWith ({});
    // S = (x0 + 15, y0 + 3, DW - 30, DH - 6).
    const juce::Rectangle<float> s { 35.0f, 32.0f, 276.0f, 97.0f };

    context.filterCount = 4;
    context.readings.morph = { 0.25f, 0.5f, 1.0f };
    const auto square = buildLiveFlowScene (context, "Morph", panel);
    ASSERT_TRUE (square.morph.has_value());
    // With four or eight filters the view is held in scene.morph alone. Code that walks only
    // scene.items would find nothing to draw for these counts.
    EXPECT_TRUE (square.items.empty());
    EXPECT_TRUE (square.morph->square());
    EXPECT_FALSE (square.morph->cube());
    EXPECT_EQ (square.morph->front, s);
    // X moves the marker 0.25 * 276 = 69 px to the right and Y moves it 0.5 * 97 = 48.5 px up from
    // the bottom edge, which gives (104, 80.5).
    EXPECT_EQ (square.morph->marker, juce::Point<float> (35.0f + 69.0f, 129.0f - 48.5f)) << "Z moves nothing on a square";
    EXPECT_EQ (square.morph->readoutText, "LIVE\nX 0.250\nY 0.500");
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (square.morph->cornerColours[i], juce::Colour (wizardSlotColour ((int) i)));
    // Corner 0 is where X and Y are both 0 and corner 3 where both are 1. The corner colours
    // follow the slot numbers, so reordering the corners would put a slot's colour at the wrong
    // morph position.
    EXPECT_EQ (square.morph->frontCorners()[0], s.getBottomLeft());
    EXPECT_EQ (square.morph->frontCorners()[3], s.getTopRight());

    context.filterCount = 8;
    // X and Y stay at 0 in both scenes, so the whole difference between the two markers comes from
    // Z.
    context.readings.morph = { 0.0f, 0.0f, 0.0f };
    const auto atZ0 = buildLiveFlowScene (context, "Morph", panel).morph;
    context.readings.morph = { 0.0f, 0.0f, 1.0f };
    const auto atZ1 = buildLiveFlowScene (context, "Morph", panel).morph;
    ASSERT_TRUE (atZ0.has_value() && atZ1.has_value());
    EXPECT_TRUE (atZ1->cube());
    EXPECT_EQ (atZ0->marker, juce::Point<float> (35.0f, 129.0f));
    EXPECT_EQ (atZ1->marker, juce::Point<float> (49.0f, 120.0f)) << "up-right by (14, -9)";
    EXPECT_EQ (atZ1->back, s.translated (14.0f, -9.0f));
    // The cast selects the withAlpha overload that takes a byte. A plain integer would be
    // ambiguous between that one and the overload taking a 0..1 float.
    EXPECT_EQ (atZ1->backColour, juce::Colour (wizardSlotColour (4)).withAlpha ((juce::uint8) 0x61));
    EXPECT_EQ (atZ1->readoutText, "LIVE\nX 0.000\nY 0.000\nZ 1.000");

    // The readout box sits at the right of the drawing area.
    EXPECT_EQ (atZ1->readoutBox, juce::Rectangle<float> (342.0f, 27.0f, 54.0f, 107.0f));
}

//==============================================================================
// Routes in a 300 x 90 area: source nodes 84 wide at x 3, destination nodes 98 wide at x 199.
struct RouteSetup
{
    int route, source, destination;
    float amount;
    bool movement = false;
};

// Writes each route as five numbered parameters, such as "modOn3" and "modAmount3". Routes that
// are not listed have no entry at all, so the view reads them through its own fallback and treats
// them as off. The order of the list is lost in the map.
LiveFlowContext contextWithRoutes (const std::vector<RouteSetup>& routes)
{
    std::map<juce::String, float> parameters;
    for (const auto& r : routes)
    {
        const juce::String n (r.route);
        parameters["modOn" + n] = 1.0f;
        parameters["modSrc" + n] = (float) r.source;
        parameters["modDst" + n] = (float) r.destination;
        parameters["modAmount" + n] = r.amount;
        parameters["modSrcMovement" + n] = r.movement ? 1.0f : 0.0f;
    }
    return contextWith (parameters);
}

TEST (WizardLiveFlowRoutes, FiveRoutesOnShowTheFirstThreeInThirds)
{
    using kelo::ui::modulationDestinationNames;
    // The routes are listed out of order, so a view that kept the order of this list, or took the
    // last three, would fail. Sorted they are 3, 17, 20, 33 and 40.
    auto context = contextWithRoutes ({ { 40, 2, 7, 0.1f }, { 3, 1, 4, 0.5f }, { 33, 3, 1, 0.2f }, { 17, 2, 5, -0.25f },
                                        { 20, 1, 6, 1.0f } });
    context.readings.sources[1] = 0.4f;
    context.readings.sources[2] = -0.8f;

    const auto view = buildLiveRoutesView (context, { 0.0f, 0.0f, 300.0f, 90.0f });
    EXPECT_TRUE (view.emptyText.isEmpty());
    const auto nodes = flowNodesOf (view.items);
    const auto wires = flowWiresOf (view.items);
    ASSERT_EQ (nodes.size(), 6u);
    ASSERT_EQ (wires.size(), 3u);

    struct Row
    {
        const char* source;
        int destination;
        const char* sourceCaption;
        const char* destinationCaption;
        float depth;
        juce::uint32 colour;
    };
    // Routes 3, 17 and 20 by route number; 33 and 40 stay out.
    const Row rows[] {
        { "LFO1", 4, "SOURCE 0.40", "50.0% \xc2\xb7 LIVE 0.20", 0.2f, 0xff79d7ff },
        { "LFO2", 5, "SOURCE -0.80", "-25.0% \xc2\xb7 LIVE 0.20", 0.2f, 0xffbe90ff },
        { "LFO1", 6, "SOURCE 0.40", "100.0% \xc2\xb7 LIVE 0.40", 0.4f, 0xffffb56a },
    };
    for (size_t k = 0; k < 3; ++k)
    {
        SCOPED_TRACE (k);
        const auto& source = nodes[k * 2];
        const auto& destination = nodes[k * 2 + 1];
        // Each row is a third of the 90 px height. A node keeps 4 px clear above and below, so it
        // is 22 px high and its wire runs 15 px below the top of the row.
        const float top = 30.0f * (float) k;
        EXPECT_EQ (source.title, rows[k].source);
        EXPECT_EQ (source.caption, rows[k].sourceCaption);
        EXPECT_EQ (source.area, juce::Rectangle<float> (3.0f, top + 4.0f, 84.0f, 22.0f));
        EXPECT_EQ (destination.title, modulationDestinationNames[rows[k].destination]);
        // The caption contains a middle dot, written as its two UTF-8 bytes. It has to be decoded
        // with fromUTF8, because the plain char constructor of juce::String is meant for ASCII
        // text.
        EXPECT_EQ (destination.caption, juce::String::fromUTF8 (rows[k].destinationCaption));
        EXPECT_EQ (destination.area, juce::Rectangle<float> (199.0f, top + 4.0f, 98.0f, 22.0f));
        EXPECT_NEAR (destination.level, rows[k].depth, tolerance);
        EXPECT_EQ (source.colour, juce::Colour (rows[k].colour));
        EXPECT_TRUE (wires[k].dashed);
        EXPECT_EQ (wires[k].start, juce::Point<float> (87.0f, top + 15.0f));
        EXPECT_EQ (wires[k].end, juce::Point<float> (199.0f, top + 15.0f));
        EXPECT_NEAR (wires[k].level, rows[k].depth, tolerance);
    }
    // Node 2 is the source of the second row, LFO2, whose reading is -0.8. The caption keeps the
    // sign while the level drops it, since a level is a 0..1 brightness.
    EXPECT_FLOAT_EQ (nodes[2].level, 0.8f) << "a source's level is its size";
}

TEST (WizardLiveFlowRoutes, OneRouteTakesTheTopThirdAndNoneShowsTheHint)
{
    // The amount of 3.0 is far above the others on purpose: 3.0 * 0.5 = 1.5 has to be cut to 1.
    // Route 48 also shows that a high route number is found when it is the only one on.
    auto one = contextWithRoutes ({ { 48, 1, 4, 3.0f } });
    one.readings.sources[1] = 0.5f;
    const auto view = buildLiveRoutesView (one, { 10.0f, 20.0f, 300.0f, 90.0f });
    const auto nodes = flowNodesOf (view.items);
    ASSERT_EQ (nodes.size(), 2u);
    // A single route keeps the height of a third and does not spread over the area. The node's
    // position also follows the area's origin: 10 + 3 = 13 and 20 + 4 = 24.
    EXPECT_EQ (nodes[0].area, juce::Rectangle<float> (13.0f, 24.0f, 84.0f, 22.0f));
    EXPECT_FLOAT_EQ (nodes[1].level, 1.0f) << "the live depth stops at 1";

    const auto none = buildLiveRoutesView (contextWith ({}), { 10.0f, 20.0f, 300.0f, 90.0f });
    EXPECT_TRUE (none.items.empty());
    EXPECT_EQ (none.emptyText, "NO ACTIVE ROUTES\nAdd a route below to see its source drive the destination live.");
    // The hint is inset 12 px on all four sides, so the 300 by 90 area leaves 276 by 66.
    EXPECT_EQ (none.emptyTextArea, juce::Rectangle<int> (22, 32, 276, 66));

    // The Matrix step puts the routes view into its drawing area.
    const auto matrix = buildLiveFlowScene (one, "Matrix", panel);
    ASSERT_TRUE (matrix.routes.has_value());
    EXPECT_TRUE (matrix.items.empty());
    const auto inPanel = flowNodesOf (matrix.routes->items);
    ASSERT_EQ (inPanel.size(), 2u);
    // The drawing area starts at (2, 19) and is 123 px high, so a third is 41 px and the node 41 -
    // 8 = 33 px high. The node widths do not grow with the panel.
    EXPECT_EQ (inPanel[0].area, juce::Rectangle<float> (5.0f, 23.0f, 84.0f, 33.0f));
    EXPECT_FALSE (buildLiveFlowScene (one, "Review", panel).routes.has_value());
}

TEST (WizardLiveFlowRoutes, MovementRouteTitlesMovementAndReadsItsSource)
{
    // Route 5 names source 1 but has the movement flag on, and the two sources read differently.
    // If the flag were ignored, the captions would show 0.90 and 0.45 in place of 0.60 and 0.30.
    auto context = contextWithRoutes ({ { 5, 1, 4, 0.5f, true }, { 6, 99, 999, 0.5f }, { 7, -4, -3, 0.5f } });
    context.readings.sources[1] = 0.9f;
    context.readings.sources[liveFlowMovementSource] = 0.6f;
    const auto nodes = flowNodesOf (buildLiveRoutesView (context, { 0.0f, 0.0f, 300.0f, 90.0f }).items);
    ASSERT_EQ (nodes.size(), 6u);
    EXPECT_EQ (nodes[0].title, "MOVEMENT");
    EXPECT_EQ (nodes[0].caption, "SOURCE 0.60") << "source 58's value, not modSrc's";
    EXPECT_EQ (nodes[1].caption, juce::String::fromUTF8 ("50.0% \xc2\xb7 LIVE 0.30"));

    // Numbers outside the tables are held to their last and first entries.
    EXPECT_EQ (nodes[2].title, "MOVEMENT");
    EXPECT_EQ (nodes[3].title, kelo::ui::modulationDestinationNames[kelo::ui::modulationDestinationNames.size() - 1]);
    EXPECT_EQ (nodes[4].title, kelo::ui::modulationSourceNames[0]);
    EXPECT_EQ (nodes[5].title, kelo::ui::modulationDestinationNames[0]);
}

//==============================================================================
TEST (WizardLiveFlowShapes, WiresDashArrowAndCarryADot)
{
    const juce::Colour colour (0xff79d7ff);

    const auto dashed = flowWireShape (colour, true, { 0.0f, 0.0f }, { 20.0f, 0.0f }, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ (dashed.colour.getFloatAlpha(), colour.withAlpha (0.34f).getFloatAlpha());
    // The second dash starts 8 px along, and the third ends exactly on the wire's end, so the
    // dashes do not run past a 20 px wire.
    ASSERT_EQ (dashed.strokes.size(), 3u);
    EXPECT_EQ (dashed.strokes[1].getStart(), juce::Point<float> (8.0f, 0.0f));
    EXPECT_EQ (dashed.strokes[2].getEnd(), juce::Point<float> (20.0f, 0.0f));
    EXPECT_FLOAT_EQ (dashed.thickness, 1.0f);
    EXPECT_FALSE (dashed.dotCentre.has_value()) << "dashed wires carry no dot";
    ASSERT_TRUE (dashed.arrowhead.has_value());
    // The first point is the tip, on the wire's end. The other two lie 6 px back along the wire
    // and 3.5 px to either side of it.
    EXPECT_EQ ((*dashed.arrowhead)[0], juce::Point<float> (20.0f, 0.0f));
    EXPECT_EQ ((*dashed.arrowhead)[1], juce::Point<float> (14.0f, 3.5f));
    EXPECT_EQ ((*dashed.arrowhead)[2], juce::Point<float> (14.0f, -3.5f));

    // A vertical wire that does not start at the origin, so the dot has to be placed along the
    // wire's own direction. At level 0.5 the line is 1.8 px thick, against 2.4 px at full level.
    const auto solid = flowWireShape (colour, false, { 0.0f, 10.0f }, { 0.0f, 110.0f }, 0.5f, 1.0f);
    EXPECT_EQ (solid.colour, colour.withAlpha (0.51f));
    ASSERT_EQ (solid.strokes.size(), 1u);
    EXPECT_FLOAT_EQ (solid.thickness, 1.8f);
    ASSERT_TRUE (solid.dotCentre.has_value());
    EXPECT_NEAR (solid.dotCentre->y, 10.0f + 47.0f, tolerance) << "fmod (1 * 0.47, 1) of the way";
    EXPECT_EQ (solid.dotColour, colour.withAlpha (0.88f));

    // The dot needs a level above 0.025; a level above 1 counts as 1.
    EXPECT_FALSE (flowWireShape (colour, false, { 0.0f, 0.0f }, { 50.0f, 0.0f }, 0.025f, 0.0f).dotCentre.has_value());
    EXPECT_TRUE (flowWireShape (colour, false, { 0.0f, 0.0f }, { 50.0f, 0.0f }, 0.03f, 0.0f).dotCentre.has_value());
    EXPECT_FLOAT_EQ (flowWireShape (colour, false, { 0.0f, 0.0f }, { 50.0f, 0.0f }, 4.0f, 0.0f).thickness, 2.4f);

    // Short wires have no arrowhead; a wire of no length has no dashes either.
    EXPECT_FALSE (flowWireShape (colour, false, { 0.0f, 0.0f }, { 8.0f, 0.0f }, 1.0f, 0.0f).arrowhead.has_value());
    // A wire of no length has no direction, and working one out would divide by zero. The shape
    // has to come back without strokes rather than with invalid points.
    EXPECT_TRUE (flowWireShape (colour, true, { 3.0f, 3.0f }, { 3.0f, 3.0f }, 1.0f, 0.0f).strokes.empty());
}

TEST (WizardLiveFlowShapes, NodesBrightenWithLevel)
{
    const juce::Colour colour (0xffffb56a);
    // At level 0 a node is dim but still visible: a tenth of its colour in the fill and an outline
    // alpha of 0.54. The level then adds up to 0.22, 0.4 and half a pixel of thickness.
    const auto quiet = flowNodeShape (colour, 10.0f, 20.0f, 100.0f, 44.0f, 0.0f);
    EXPECT_EQ (quiet.fill, juce::Colour (0xff13212b).interpolatedWith (colour, 0.1f));
    EXPECT_EQ (quiet.outlineColour, colour.withAlpha (0.54f));
    EXPECT_FLOAT_EQ (quiet.outlineThickness, 1.0f);
    // The outline sits half a pixel inside the node, so a 1 px stroke centred on it covers whole
    // pixels and stays within the node's bounds.
    EXPECT_EQ (quiet.outline, juce::Rectangle<float> (10.5f, 20.5f, 99.0f, 43.0f));
    // The text keeps 4 px at the sides and 3 px at the top and bottom. Title and caption share
    // what is left, (44 - 6) / 2 = 19 px each, so the caption starts at 23 + 19 = 42.
    EXPECT_EQ (quiet.titleArea, juce::Rectangle<int> (14, 23, 92, 19));
    EXPECT_EQ (quiet.captionArea, juce::Rectangle<int> (14, 42, 92, 19));
    EXPECT_EQ (quiet.captionColour, colour.withAlpha ((juce::uint8) 0xe0));

    // A level of 2 must give the same result as 1. Without the clamp the fill would be mixed at
    // 0.54 and the outline alpha would go past 1.
    const auto full = flowNodeShape (colour, 10.0f, 20.0f, 100.0f, 44.0f, 2.0f);
    EXPECT_EQ (full.fill, juce::Colour (0xff13212b).interpolatedWith (colour, 0.1f + 0.22f));
    EXPECT_EQ (full.outlineColour, colour.withAlpha (0.54f + 0.4f));
    EXPECT_FLOAT_EQ (full.outlineThickness, 1.5f);

    const auto empty = flowNodeShape (colour, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ (empty.outline.getWidth(), 0.0f);
    EXPECT_EQ (empty.titleArea.getHeight(), 0);
}

TEST (WizardLiveFlowNames, ModelNamesAreTheLastPathComponentTrimmed)
{
    EXPECT_EQ (modelShortNameFromPath ("Classic / Low-pass / Ladder 24 "), "Ladder 24");
    EXPECT_EQ (modelShortNameFromPath ("  Whole Name  "), "Whole Name");
    EXPECT_EQ (modelShortNameFromPath ("A / B/C"), "B/C") << "only \" / \" separates";
    EXPECT_EQ (modelShortNameFromPath (nullptr), "");

    const auto& catalogue = getModelCatalogue();
    // The catalogue index is checked at both ends, one below the first entry and one past the
    // last. Both give a fixed word rather than reading outside the catalogue.
    EXPECT_EQ (modelShortName (-1), "Unknown");
    EXPECT_EQ (modelShortName ((int) catalogue.size()), "Unknown");
    for (int i = 0; i < (int) catalogue.size(); ++i)
    {
        const auto name = modelShortName (i);
        EXPECT_TRUE (name.isNotEmpty()) << i;
        // Cutting and trimming only remove characters, so the short name has to appear unchanged
        // somewhere in the full path.
        EXPECT_TRUE (juce::String (catalogue[(size_t) i].path).contains (name)) << i;
        EXPECT_FALSE (name.contains (" / ")) << i;
    }
}

//==============================================================================
// The panel over a real processor: what the engine reports reaches the panel, and paint draws
// what the scene says.
struct LivePanelRig : tavo::test::WizardRecipeRig
{
    // Prepares the host as part of construction, so a test can render straight away. The 48000 has
    // to match the rate passed to makeSine, or the tones would not have their stated frequency.
    LivePanelRig() : WizardRecipeRig (true) { host.prepare (48000.0, 512); }

    void play (float amplitude)
    {
        // 4096 samples are about 85 ms, or 37 cycles of 440 Hz, so the waveform passes through its
        // full amplitude many times and the input peak can be read as that amplitude. An amplitude
        // of 0 still runs the engine, with silence as input.
        host.render (tavo::test::makeSine (2, 4096, 440.0, 48000.0, amplitude));
    }

    juce::Image paintPanel (const juce::String& step)
    {
        juce::Image image (juce::Image::ARGB, 400, 160, true);
        juce::Graphics g (image);
        // The opaque black background is what the tests compare with: a pixel the panel did not
        // paint equals juce::Colours::black exactly, alpha included.
        g.fillAll (juce::Colours::black);
        wizard->drawLiveSignalFlow (g, step, panel.getX(), panel.getY(), panel.getWidth(), panel.getHeight());
        return image;
    }
};

// Compares the three colour channels separately and ignores alpha. The channel values are bytes
// that get promoted to int before the subtraction, so a negative difference is handled properly by
// std::abs.
bool closeTo (juce::Colour a, juce::Colour b, int slack = 24)
{
    return std::abs (a.getRed() - b.getRed()) <= slack && std::abs (a.getGreen() - b.getGreen()) <= slack
           && std::abs (a.getBlue() - b.getBlue()) <= slack;
}

TEST (WizardLiveFlowPanel, SilenceWaitsAndAudioGoesLiveOnThePaintedPanel)
{
    LivePanelRig rig;
    auto& wizard = *rig.wizard;
    // Half way along the Source view's input wire.
    wizard.animationPhase = 0.5f / 0.47f;

    rig.play (0.0f);
    auto context = gatherLiveFlowContext (wizard);
    EXPECT_EQ (context.readings.inputPeak, 0.0f);
    auto scene = buildLiveFlowScene (context, "Source", panel);
    EXPECT_EQ (flowNodesOf (scene.items)[0].caption, "-90.0 dBFS");
    EXPECT_EQ (scene.status.text, "WAITING FOR AUDIO");
    const auto wire = flowWiresOf (scene.items)[0];
    const auto middle = (wire.start + wire.end) / 2.0f;
    // The wire's middle is (180, 51.6), and the 1.5 px step down gives pixel (180, 53). Even at
    // full level the 2.4 px stroke ends at about 52.8, so this pixel belongs to the dot alone and
    // stays black without one.
    const juce::Point<int> dotPixel { (int) middle.x, (int) (middle.y + 1.5f) };
    // The status dot is 5 px wide and starts at (0, 150) in this panel, so this is its middle
    // pixel, away from the softened edge.
    const juce::Point<int> statusPixel { 2, 152 };

    auto quiet = rig.paintPanel ("Source");
    EXPECT_TRUE (closeTo (quiet.getPixelAt (statusPixel.x, statusPixel.y), juce::Colour (0xff94a3ae)));
    EXPECT_EQ (quiet.getPixelAt (dotPixel.x, dotPixel.y), juce::Colours::black) << "no flow dot in silence";

    rig.play (0.5f);
    context = gatherLiveFlowContext (wizard);
    const auto& meters = rig.processor().getEngineMeters();
    // The panel shows the louder of the two channels. An exact comparison works because nothing is
    // rendered between gathering the context and reading the meters.
    EXPECT_EQ (context.readings.inputPeak, juce::jmax (meters.inputPeakLeft.get(), meters.inputPeakRight.get()));
    // The context is a snapshot taken after the second render. The scene has to be built again
    // from it, as the earlier one still describes silence.
    scene = buildLiveFlowScene (context, "Source", panel);
    EXPECT_EQ (flowNodesOf (scene.items)[0].caption, "-6.0 dBFS");
    EXPECT_TRUE (scene.status.text.startsWith ("LIVE  IN -6.0 dBFS  OUT ")) << scene.status.text;

    auto live = rig.paintPanel ("Source");
    EXPECT_TRUE (closeTo (live.getPixelAt (statusPixel.x, statusPixel.y), juce::Colour (0xff86f0d1)));
    EXPECT_GT (live.getPixelAt (dotPixel.x, dotPixel.y).getBrightness(), 0.3f)
        << "the input wire's dot: " << live.getPixelAt (dotPixel.x, dotPixel.y).toDisplayString (true);
}

TEST (WizardLiveFlowPanel, MatrixPaintsTheRoutesOrTheHint)
{
    LivePanelRig rig;
    rig.play (0.0f);
    // Inside the first route's source node, clear of its text: (5, 23, 84, 33) in this panel.
    const juce::Point<int> inNode { 10, 30 };
    const auto hintArea = buildLiveFlowScene (gatherLiveFlowContext (*rig.wizard), "Matrix", panel).routes->emptyTextArea;
    // Counts the pixels brighter than 0.3 on the black background, so the test can tell whether
    // text was drawn without depending on the font or on exact glyph positions. The right and
    // bottom edges are exclusive, as in juce::Rectangle.
    const auto brightPixelsIn = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt (x, y).getBrightness() > 0.3f ? 1 : 0;
        return count;
    };

    const auto none = rig.paintPanel ("Matrix");
    EXPECT_EQ (none.getPixelAt (inNode.x, inNode.y), juce::Colours::black);
    EXPECT_GT (brightPixelsIn (none, hintArea), 0) << "the hint is drawn";

    ASSERT_TRUE (rig.host.setRoute (2, 1, 4, 0.5f, 0));
    // Renders once more after the route is set, so that the engine has run with it before the
    // panel is painted and the context gathered.
    rig.play (0.0f);
    const auto one = rig.paintPanel ("Matrix");
    const auto view = buildLiveFlowScene (gatherLiveFlowContext (*rig.wizard), "Matrix", panel).routes;
    ASSERT_TRUE (view.has_value());
    const auto source = flowNodesOf (view->items)[0];
    // The expected colour is derived from the same scene data the panel uses, level included, so
    // the check does not depend on what the source happens to read. A slack of 4 leaves room for
    // little more than rounding.
    const auto expected = flowNodeShape (source.colour, source.area.getX(), source.area.getY(), source.area.getWidth(),
                                         source.area.getHeight(), source.level).fill;
    EXPECT_TRUE (closeTo (one.getPixelAt (inNode.x, inNode.y), expected, 4))
        << one.getPixelAt (inNode.x, inNode.y).toDisplayString (true) << " vs " << expected.toDisplayString (true);
    // This strip lies around the middle of the hint area. The only route's row ends at y 60, so
    // with one route nothing should be painted here.
    EXPECT_EQ (brightPixelsIn (one, { 100, 70, 200, 20 }), 0) << "no hint while a route is on";
}

TEST (WizardLiveFlowPanel, WizardRoutingAndRoutesReachThePanel)
{
    LivePanelRig rig;
    auto& wizard = *rig.wizard;
    wizard.setFilterCount (8, true);
    wizard.setWizardChoice ("routingMode", 2);
    ASSERT_TRUE (rig.host.setRoute (9, 1, 4, 0.5f, 0));
    ASSERT_TRUE (rig.host.setPlainValue ("modSrcMovement9", 1.0f));
    rig.play (0.5f);

    const auto context = gatherLiveFlowContext (wizard);
    EXPECT_EQ (context.filterCount, 8);
    EXPECT_EQ (context.routingName, "Split");
    const float in = liveFlowLevel (context.readings.inputPeak);
    // Guards the checks below: with no input every wire level would be 0, and 0.82 * 0 would match
    // 0.66 * 0 without proving anything.
    EXPECT_GT (in, 0.8f);

    const auto scene = buildLiveFlowScene (context, "Architecture", panel);
    const auto nodes = flowNodesOf (scene.items);
    const auto wires = flowWiresOf (scene.items);
    ASSERT_EQ (nodes.size(), 10u);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (nodes[(size_t) i + 2].caption, i < 4 ? "LOW" : "HIGH") << i;
        EXPECT_FLOAT_EQ (wires[(size_t) i * 2].level, (i < 4 ? 0.82f : 0.66f) * in) << i;
    }
    EXPECT_TRUE (scene.status.text.endsWith ("  |  SPLIT / 8 FILTERS")) << scene.status.text;

    // The Filters captions pair each slot's model with the weight the wizard gives it.
    const auto filters = flowNodesOf (buildLiveFlowScene (context, "Filters", panel).items);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (filters[(size_t) i + 2].caption,
                   wizard.slotModelShortName (i) + "\n" + juce::String (wizard.slotMorphWeight (i) * 100.0, 0) + "% MORPH");

    const auto routes = flowNodesOf (buildLiveRoutesView (context, { 0.0f, 0.0f, 300.0f, 90.0f }).items);
    ASSERT_EQ (routes.size(), 2u);
    EXPECT_EQ (routes[0].title, "MOVEMENT");
    // The expected number is read from the processor's snapshot because it depends on how far the
    // engine has run. Only the label and the two decimals are fixed.
    EXPECT_EQ (routes[0].caption,
               "SOURCE " + juce::String (rig.processor().getModulationSnapshot().sourceValue (liveFlowMovementSource), 2));
    EXPECT_EQ (routes[1].title, "Cutoff");
}

TEST (WizardLiveFlowPanel, ReadingsAreTheEnginesLatestValues)
{
    LivePanelRig rig;
    ASSERT_TRUE (rig.host.setPlainValue ("morph", 0.75f));
    ASSERT_TRUE (rig.host.setRoute (1, 1, 4, 0.5f, 0));
    // Twice as long as play() and at a higher amplitude, so the meters, the morph position and the
    // modulation sources have values to compare.
    rig.host.render (tavo::test::makeSine (2, 8192, 220.0, 48000.0, 0.9f));

    const auto context = gatherLiveFlowContext (*rig.wizard);
    const auto& meters = rig.processor().getEngineMeters();
    const auto& snapshot = rig.processor().getModulationSnapshot();
    const auto& r = context.readings;
    EXPECT_EQ (r.outputPeak, juce::jmax (meters.outputPeakLeft.get(), meters.outputPeakRight.get()));
    EXPECT_GT (r.outputPeak, 0.0f);
    EXPECT_EQ (r.stereoWidth, meters.stereoWidth.get());
    EXPECT_EQ (r.stereoCorrelation, meters.stereoCorrelation.get());
    EXPECT_EQ (r.limiterReductionDb, meters.limiterReductionDb.get());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (r.morph[i], meters.morphPosition[i].get()) << i;
    // The bound is loose by intent: X has to be on the same side of the middle as the parameter's
    // 0.75, without having to equal it.
    EXPECT_GT (r.morph[0], 0.5f) << "the engine's morph X follows the parameter";
    for (int i = 0; i < liveFlowSourceCount; ++i)
        EXPECT_EQ (r.sources[(size_t) i], snapshot.sourceValue (i)) << i;

    // The Filters status reads the morph parameters as the wizard shows them; without a morph
    // slider on the page that is the processor's value.
    EXPECT_FLOAT_EQ (context.shownMorph[0], 0.75f);
    // The fallback of -1 lies outside the 0..1 range of a morph axis, so a failed lookup here
    // could not pass for a real position.
    EXPECT_FLOAT_EQ (context.shownMorph[1], tavo::ui::readParameterValue (rig.processor(), "morphY", -1.0f));
    EXPECT_TRUE (buildLiveFlowScene (context, "Filters", panel).status.text.endsWith ("FILTERS / X 0.75"));

    // The Review chain's MORPH node shows the engine's X, not the parameter's.
    EXPECT_EQ (flowChainFor ("Review", context)[2].caption, juce::String (r.morph[0], 2));
}

TEST (WizardLiveFlowPanel, SlotWeightsAreThoseTheWizardGivesEachSlot)
{
    LivePanelRig rig;
    auto& wizard = *rig.wizard;
    ASSERT_TRUE (rig.host.setPlainValue ("morph", 0.3f));
    ASSERT_TRUE (rig.host.setPlainValue ("morphY", 0.8f));
    ASSERT_TRUE (rig.host.setPlainValue ("morphZ", 0.6f));
    for (const unsigned int count : { 2u, 4u, 8u })
    {
        wizard.setFilterCount (count, true);
        const auto context = gatherLiveFlowContext (wizard);
        // Runs over all eight slots for every filter count, so the entries beyond the slots in use
        // must match what the wizard returns as well.
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ (context.slotWeights[(size_t) slot], wizard.slotMorphWeight (slot)) << count << " filters, slot " << slot;
    }
}

TEST (WizardLiveFlowPanel, SlotNamesComeFromTheSlotsModels)
{
    LivePanelRig rig;
    auto& wizard = *rig.wizard;
    const auto& catalogue = getModelCatalogue();
    // Two kinds of bad number are covered: a model index outside the catalogue (-1 and its size)
    // reads "Unknown", whereas a slot number outside 0..7 is moved to the nearest slot. Slot 9
    // therefore gives the name of slot 7, model 12.
    wizard.slotModels = { 0, 5, -1, (int) catalogue.size(), 3, 3, 3, 12 };
    EXPECT_EQ (wizard.slotModelShortName (1), modelShortNameFromPath (catalogue[5].path));
    EXPECT_EQ (wizard.slotModelShortName (2), "Unknown");
    EXPECT_EQ (wizard.slotModelShortName (3), "Unknown");
    EXPECT_EQ (wizard.slotModelShortName (-3), wizard.slotModelShortName (0)) << "slots are held to 0..7";
    EXPECT_EQ (wizard.slotModelShortName (9), modelShortNameFromPath (catalogue[12].path));
    EXPECT_EQ (gatherLiveFlowContext (wizard).slotNames[7], modelShortNameFromPath (catalogue[12].path));
}

TEST (WizardLiveFlowPanel, EveryStepPaintsIntoAnyAreaWithoutWriting)
{
    LivePanelRig rig;
    auto& wizard = *rig.wizard;
    ASSERT_TRUE (rig.host.setRoute (2, 1, 4, 0.5f, 0));
    rig.play (0.3f);
    // Setting the route and rendering may themselves be counted, so the counters are cleared only
    // after the setup. What they show at the end then belongs to the painting.
    rig.clearCounts();

    // Besides the normal panel there is an area of no size, one lower than the two strips together
    // (12 px against 31), and one that is very tall and narrow. The image below is 400 px high to
    // hold that last one.
    const juce::Rectangle<float> areas[] { panel, { 5.0f, 5.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 30.0f, 12.0f }, { 0.0f, 0.0f, 60.0f, 400.0f } };
    juce::Image image (juce::Image::ARGB, 400, 400, true);
    for (const auto* step : { "Source", "Intent", "Gain", "Architecture", "Filters", "Morph", "Matrix", "Drive", "Stereo",
                              "Output", "Review", "" })
        for (int count : { 2, 4, 8 })
            for (const auto& a : areas)
            {
                // Assigns the field directly and leaves setFilterCount out of the loop, so any
                // hook call or notification found afterwards can only come from drawing.
                wizard.filterCount = count;
                // A new Graphics for each of the 12 * 3 * 4 = 144 paints, so a clip region, font
                // or colour left behind by one step cannot affect the next.
                juce::Graphics g (image);
                wizard.drawLiveSignalFlow (g, step, a.getX(), a.getY(), a.getWidth(), a.getHeight());
            }
    // Painting has to be read-only towards the processor. The panel is redrawn for its animation,
    // so a write here would repeat with the repaints and reach the host as parameter changes
    // nobody made.
    EXPECT_EQ (rig.hookCalls, 0);
    EXPECT_TRUE (rig.host.notifications().events.empty());
}
} // namespace
