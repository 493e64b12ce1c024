/*
 * Checks the texts the matrix panel shows for a route: the long description, the LED text and the
 * values in the blueprint stages. The builders are called directly with a RouteView, and each test
 * starts from the same sample route so that a case shows only what it changes. The builders take a
 * zero-based route index but print it one higher, and the stages run from 0, Source, to 7,
 * Destination. The last test goes through a real MatrixPanel to check its stage selection.
 */
#include "ui/kelo/matrix/MatrixPanel.h"
#include "ui/kelo/matrix/MatrixRouteTexts.h"

#include <gtest/gtest.h>

#include <functional>

using kelo::ui::RouteView;

namespace
{
// Route 5 (index 4) as its row shows it.
RouteView routeFive()
{
    // Slew has more digits than the texts show, so 12.34 must come out as 12.3 ms. The negative
    // amount exercises the sign in each format.
    RouteView r;
    r.on = true;
    r.source = "LFO1";
    r.via = "None";
    r.destination = "Cutoff";
    r.mode = "Add (+)";
    r.curve = "Exp";
    r.depthMode = "Depth (Norm)";
    r.amount = -0.25;
    r.slew = 12.34;
    r.minimum = 0.1;
    r.maximum = 0.9;
    r.curveAmount = 0.25;
    return r;
}
} // namespace

TEST (MatrixRouteTexts, StageDescriptionsReadTheRoute)
{
    const auto r = routeFive();
    // Stage 7 has its own test below because its text is put together from the whole route.
    // Decimals differ by stage: the amount has four, the curve amount and the range ends three,
    // and the sentence about the movement two.
    const std::pair<int, const char*> cases[] {
        { 0, "Route 5 / Source / ON\nLFO1\nMain modulation signal feeding this route." },
        { 1, "Route 5 / Via / ON\nNone\nOptional control signal used to scale or shape the source." },
        { 2, "Route 5 / Curve / ON\nExp\nCurve Amt 0.250" },
        { 3, "Route 5 / Mode / ON\nAdd (+)\nPolarity and bipolar response for the route." },
        { 4, "Route 5 / Amount / ON\nDepth -0.2500\nMoves Cutoff from 0.10 to 0.90" },
        { 5, "Route 5 / Range / ON\nMin 0.100 / Max 0.900\nConstrains the destination movement after depth." },
        { 6, "Route 5 / Slew / ON\n12.3 ms\nSmoothing after curve and amount." },
    };
    for (const auto& [stage, expected] : cases)
        EXPECT_EQ (kelo::ui::buildRouteDescription (4, &r, stage), expected) << stage;

    // Valid indices are 0 to 47. The second call passes a usable view with index 48, so the index
    // must be checked on its own and not only the pointer.
    EXPECT_EQ (kelo::ui::buildRouteDescription (-1, nullptr, 0), "No route selected.");
    EXPECT_EQ (kelo::ui::buildRouteDescription (48, &r, 0), "No route selected.");
}

TEST (MatrixRouteTexts, DestinationSummaryRoundsThePercentageAndAddsOptionalSentences)
{
    // Each change edits a fresh copy of the sample route, so cases do not affect one another and
    // their order does not matter. The percentage is rounded to a whole number with halves going
    // away from zero: -0.125 is -12.5 and reads -13%, while 0.125 reads +13%. An amount of 0.004
    // rounds to 0 and loses its plus sign. Empty selector texts fall back to None, +/-, Linear and
    // Depth (Norm), and the via sentence appears only for a real via.
    const struct
    {
        const char* name;
        std::function<void (RouteView&)> change;
        const char* expected;
    } cases[] {
        { "negative amount", [] (RouteView&) {},
          "Route 5 / Destination / ON\nCutoff\nLFO1 Add (+) -25% into Cutoff.\nRange 0.10 -> 0.90, Exp, Depth (Norm), slew 12.3 ms." },
        { "amount rounds to nothing", [] (RouteView& r) { r.amount = 0.004; },
          "Route 5 / Destination / ON\nCutoff\nLFO1 Add (+) 0% into Cutoff.\nRange 0.10 -> 0.90, Exp, Depth (Norm), slew 12.3 ms." },
        { "positive amount", [] (RouteView& r) { r.amount = 0.5; },
          "Route 5 / Destination / ON\nCutoff\nLFO1 Add (+) +50% into Cutoff.\nRange 0.10 -> 0.90, Exp, Depth (Norm), slew 12.3 ms." },
        { "half a percent away from zero", [] (RouteView& r) { r.amount = -0.125; },
          "Route 5 / Destination / ON\nCutoff\nLFO1 Add (+) -13% into Cutoff.\nRange 0.10 -> 0.90, Exp, Depth (Norm), slew 12.3 ms." },
        { "empty selector texts", [] (RouteView& r) { r.curve = r.destination = r.mode = r.depthMode = r.source = {}; r.amount = 0.125; },
          "Route 5 / Destination / ON\nNone\nNone +/- +13% into None.\nRange 0.10 -> 0.90, Linear, Depth (Norm), slew 12.3 ms." },
        { "via and bypassed", [] (RouteView& r) { r.via = "Macro1"; r.on = false; },
          "Route 5 / Destination / OFF\nCutoff\nLFO1 Add (+) -25% into Cutoff.\nVia Macro1 scales the movement.\n"
          "Range 0.10 -> 0.90, Exp, Depth (Norm), slew 12.3 ms.\nBypassed: this route is prepared but not affecting the target." },
        { "empty via counts as None", [] (RouteView& r) { r.via = {}; },
          "Route 5 / Destination / ON\nCutoff\nLFO1 Add (+) -25% into Cutoff.\nRange 0.10 -> 0.90, Exp, Depth (Norm), slew 12.3 ms." },
    };
    for (const auto& c : cases)
    {
        auto r = routeFive();
        c.change (r);
        EXPECT_EQ (kelo::ui::buildRouteDescription (4, &r, 7), c.expected) << c.name;
    }
}

TEST (MatrixRouteTexts, LedTextSummarisesTheRouteOrOneHoveredStage)
{
    auto r = routeFive();
    r.source = "LFO2";
    r.destination = "Mix";
    // A hovered value of -1 asks for the summary of the route. Stage 9 does not exist, so its
    // title, value and hint stay empty while the frame around them remains, which explains the
    // four spaces before ON. Without a route the hovered stage is ignored, even a valid one such
    // as 3.
    const struct
    {
        int route, hovered;
        bool on;
        const char* expected;
    } cases[] {
        { 11, -1, true, "R12  ACTIVE\nSRC LFO2  >  DST Mix\nHover a flow stage above to inspect just that part of the route." },
        { 11, 4, false, "R12  AMOUNT  OFF\nVAL -0.2500\nOverall modulation depth for this route." },
        { 11, 2, true, "R12  CURVE  ON\nVAL Exp  Amt 0.250\nResponse shaping before depth is applied." },
        { 11, 5, true, "R12  RANGE  ON\nVAL 0.10 > 0.90\nConstrains the final destination movement." },
        { 11, 6, true, "R12  SLEW  ON\nVAL 12.3 ms\nSmooths fast movement for steadier control." },
        { 11, 7, true, "R12  DESTINATION  ON\nVAL Mix\nTarget parameter receiving the modulation." },
        { 11, 9, true, "R12    ON\nVAL \n" },
        { -1, 3, true, "MATRIX\nNO ROUTE SELECTED\nSelect a route, then hover the signal stages for focused detail." },
    };
    for (const auto& c : cases)
    {
        // The view is shared by the cases, so its on flag must be set again each time.
        r.on = c.on;
        EXPECT_EQ (kelo::ui::buildMatrixLedText (c.route, c.route < 0 ? nullptr : &r, c.hovered), c.expected) << c.hovered;
    }
}

TEST (MatrixRouteTexts, BlueprintStagesCarryTitlesColoursAndValues)
{
    const auto r = routeFive();
    const auto blueprint = kelo::ui::buildRouteBlueprint (&r);
    // The rows must stay in stage order, since the loop matches them by index. Numbers are shorter
    // here than in the description: the amount has three decimals, not four, and the curve amount
    // two, not three.
    const struct
    {
        const char* title;
        juce::uint32 colour;
        const char* value;
    } stages[] {
        { "Source", 0xff62c7ef, "LFO1" },           { "Via", 0xff7b98dc, "None" },      { "Curve", 0xffd4b66e, "Exp\nAmt 0.25" },
        { "Mode", 0xff9d90d7, "Add (+)" },          { "Amount", 0xffe0a15c, "-0.250" }, { "Range", 0xffa88bdb, "0.10 -> 0.90" },
        { "Slew", 0xff8eb9e4, "12.3 ms" },          { "Destination", 0xff7ad0b2, "Cutoff" },
    };
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ (blueprint.stages[i].title, stages[i].title) << i;
        EXPECT_EQ (blueprint.stages[i].colour, juce::Colour (stages[i].colour)) << i;
        EXPECT_EQ (blueprint.stages[i].value, stages[i].value) << i;
    }
    // A missing route still yields all the stages, each reading None, so a caller can draw them
    // without a special case.
    for (const auto& stage : kelo::ui::buildRouteBlueprint (nullptr).stages)
        EXPECT_EQ (stage.value, "None");
}

// A selected stage outside the eight is put back to Source before anything is built.
TEST (MatrixRouteTexts, PanelResetsAStrayStageBeforeDescribing)
{
    for (const auto stray : { 9, -3 })
    {
        kelo::ui::MatrixPanel panel;
        // The field is written directly, so nothing corrects it until updateBlueprint runs. The
        // canvas keeps its own selected node, which has to follow the corrected value.
        panel.selectedStage = stray;
        panel.updateBlueprint();
        EXPECT_EQ (panel.selectedStage, 0) << stray;
        EXPECT_EQ (panel.blueprintCanvas.selectedNode, 0) << stray;
        EXPECT_TRUE (panel.moduleDescription.getText().startsWith ("Route 1 / Source / OFF\n")) << stray;
    }
}
