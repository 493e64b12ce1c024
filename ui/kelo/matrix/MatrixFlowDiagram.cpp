/*
 * Paints the route stages as a strip of nodes joined by arrows and turns mouse positions into
 * stage numbers. paint works out the node rectangles and stores them in nodeBounds; stageAt tests
 * against those stored rectangles, so hit testing follows the last paint rather than the current
 * size. The mouse handlers compare the result with hoveredStage and, only when it changes, repaint
 * and call onStageHover.
 */
#include "ui/kelo/matrix/MatrixFlowDiagram.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/matrix/MatrixGeometry.h"

namespace kelo::ui
{
namespace
{
    struct FlowStage
    {
        const char* label;
        juce::uint32 colour;
    };

    constexpr FlowStage flowStages[8] {
        { "Source", 0xff61b8e8 }, { "Via", 0xff7897d8 },    { "Curve", 0xff748dd0 }, { "Mode", 0xff8a7fcf },
        { "Amount", 0xffae8fd1 }, { "Range", 0xffa88bdb }, { "Slew", 0xff8eb0d9 },  { "Destination", 0xff79c7b0 },
    };

    // Nodes stand 8 apart, so with 2 of margin on each side a band of 4 between neighbours still
    // reports -1.
    constexpr float flowHitTolerance = 2.0f;
}

int MatrixFlowDiagram::stageAt (juce::Point<float> p) const
{
    for (int i = 0; i < 8; ++i)
        if (grownContains (nodeBounds[(size_t) i], flowHitTolerance, p))
            return i;
    return -1;
}

void MatrixFlowDiagram::mouseMove (const juce::MouseEvent& e)
{
    const auto stage = stageAt (e.position);
    if (stage == hoveredStage)
        return;
    // Stored before the callback, so a listener that reads hoveredStage finds the new stage.
    hoveredStage = stage;
    repaint();
    if (onStageHover)
        onStageHover (hoveredStage);
}

void MatrixFlowDiagram::mouseExit (const juce::MouseEvent&)
{
    if (hoveredStage == -1)
        return;
    hoveredStage = -1;
    repaint();
    if (onStageHover)
        onStageHover (-1);
}

void MatrixFlowDiagram::paint (juce::Graphics& g)
{
    const auto W = std::max ((float) getWidth() - 1.2f, 0.0f);
    const auto H = std::max ((float) getHeight() - 1.2f, 0.0f);
    if (W <= 0.0f || H <= 0.0f)
        return;

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0x7a141b26), 0.6f, juce::Colour (0x9810151e), H + 0.6f));
    g.fillRoundedRectangle (0.6f, 0.6f, W, H, 8.0f);
    g.setColour (juce::Colour (0x2f7ab7ef));
    g.fillRoundedRectangle (0.6f, 0.6f, W, std::min (H, 3.0f), 8.0f);
    g.setColour (juce::Colour (0x26435c74));
    g.drawRoundedRectangle (0.6f, 0.6f, W, H, 8.0f, 1.0f);

    const auto top = std::min (H, 3.0f);
    const auto free = std::max (H - top - 16.0f, 0.0f);
    const auto nh = juce::jlimit (20.0f, 26.0f, free - 10.0f);
    // 24 covers the two side margins of 12 and 56 the seven gaps of 8. With W = 600 a node is (576
    // - 56) / 8 = 65 wide.
    const auto nw = (std::max (W - 24.0f, 0.0f) - 56.0f) / 8.0f;
    const auto y = top + 0.6f + 8.0f + free / 2.0f - nh / 2.0f;

    g.setFont (makeFont ("Avenir Next", 9.5f, juce::Font::bold));
    for (int i = 0; i < 8; ++i)
    {
        const juce::Rectangle<float> node (12.6f + (float) i * (nw + 8.0f), y, nw, nh);
        nodeBounds[(size_t) i] = node;
        const auto hot = i == hoveredStage;
        const auto c = juce::Colour (flowStages[i].colour);
        // The cast picks the 0 to 255 overload of withAlpha; the float overload expects 0 to 1.
        g.setColour (c.withAlpha ((juce::uint8) (hot ? 0x47 : 0x24)));
        g.fillRoundedRectangle (node, 4.0f);
        g.setColour (c.withAlpha ((juce::uint8) (hot ? 0xf2 : 0x9e)));
        g.drawRoundedRectangle (node, 4.0f, hot ? 1.3f : 1.0f);
        g.setColour (juce::Colour (hot ? 0xfff2f7fc : 0xffd6dfea));
        g.drawFittedText (flowStages[i].label, node.toNearestInt(), juce::Justification::centred, 1);
    }

    g.setColour (juce::Colour (0xd98cb3cb));
    for (int i = 0; i < 7; ++i)
    {
        // Shaft ends stay 2 clear of both nodes, which leaves 4 of the gap of 8. The head is 7
        // long, so its base reaches 1 into the left node and has to be drawn after the nodes.
        const juce::Point<float> from (nodeBounds[(size_t) i].getX() + nw + 2.0f, y + nh / 2.0f);
        const juce::Point<float> tip (nodeBounds[(size_t) i + 1].getX() - 2.0f, y + nh / 2.0f);
        g.drawLine ({ from, tip }, 1.5f);
        const auto delta = tip - from;
        // The floor keeps the division below from dividing by zero if both ends coincide.
        const auto length = std::max (delta.getDistanceFromOrigin(), 0.001f);
        const auto unit = delta / length;
        const juce::Point<float> normal (-unit.y, unit.x);
        const auto base = tip - unit * 7.0f;
        juce::Path head;
        head.addTriangle (tip, base + normal * 3.2f, base - normal * 3.2f);
        g.fillPath (head);
    }
}
} // namespace kelo::ui
