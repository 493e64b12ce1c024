/*
 * Draws eight linked stage nodes and turns mouse positions back into stage numbers. A paint works
 * out the node rectangles from the current size, stores them in nodeBounds, and then draws wires
 * and nodes from them. The mouse handlers look points up in those same rectangles, so hits match
 * what was last drawn. Hover and selection are kept as stage numbers that the next paint reads,
 * which is why a change to either calls repaint. Clicks are passed on through callbacks that may
 * be unset.
 */
#include "ui/kelo/matrix/MatrixBlueprintCanvas.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/matrix/MatrixGeometry.h"

namespace kelo::ui
{
namespace
{
    constexpr float hitTolerance = 4.0f;
    // Compared with the width inside the margins, not the component's width: a canvas 728 wide
    // leaves 690.4 and gets one row, while 727 leaves 689.4 and gets two.
    constexpr float oneRowMinimumWidth = 690.0f;

    // Ctrl is tested separately because isPopupMenu counts it as a context click on macOS but not
    // on other platforms.
    bool isContextClick (const juce::MouseEvent& e)
    {
        return e.mods.isPopupMenu() || e.mods.isCtrlDown();
    }

    // Moves each colour channel a fifth of the way to white and keeps alpha: 0 becomes 51, 100
    // becomes 131 and 255 stays 255.
    juce::Colour lightened (juce::Colour c)
    {
        const auto lift = [] (juce::uint8 v) { return (juce::uint8) (255.0f - 0.8f * (255.0f - (float) v)); };
        return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
    }

    juce::Rectangle<int> rounded (float x, float y, float w, float h)
    {
        return { (int) std::lround (x), (int) std::lround (y), (int) std::lround (w), (int) std::lround (h) };
    }
}

// Nodes lie at least 12 apart within a row and 34 between rows, so areas grown by 4 do not meet
// once a paint has stored a layout.
int MatrixBlueprintCanvas::nodeAt (juce::Point<float> p) const
{
    for (int i = 0; i < 8; ++i)
        if (grownContains (nodeBounds[(size_t) i], hitTolerance, p))
            return i;
    return -1;
}

std::array<juce::Rectangle<float>, 8> MatrixBlueprintCanvas::layoutNodes (bool& twoRows) const
{
    // The 1.6 is the 0.8 frame inset on both sides, as in paint. Nodes get a further margin of 18
    // at the sides and 34 above and below, hence the origins 18.8 and 34.8 used for centring.
    const auto W = std::max ((float) getWidth() - 1.6f, 0.0f);
    const auto H = std::max ((float) getHeight() - 1.6f, 0.0f);
    const auto uw = std::max (W - 36.0f, 0.0f);
    const auto uh = std::max (H - 68.0f, 0.0f);

    std::array<juce::Rectangle<float>, 8> nodes {};
    twoRows = uw < oneRowMinimumWidth;
    if (twoRows)
    {
        // The 54 is three gaps of 18 between four nodes. A 600 by 300 canvas gives uw 562.4 and uh
        // 230.4, so the row gap is about 41.5, nodes are 127.1 wide, and their height of about
        // 94.5 is capped at 84. Below uw 382 the minimum width of 82 holds and the centred rows
        // run past the side margins equally.
        const auto gap = juce::jlimit (34.0f, 58.0f, 0.18f * uh);
        const auto nw = juce::jlimit (82.0f, 138.0f, (uw - 54.0f) / 4.0f);
        const auto nh = juce::jlimit (62.0f, 84.0f, (uh - gap) / 2.0f);
        const auto x0 = 18.8f + uw / 2.0f - (4.0f * nw + 54.0f) / 2.0f;
        const auto y1 = 34.8f + uh / 2.0f - nh - gap / 2.0f;
        const auto y2 = y1 + nh + gap;
        for (int k = 0; k < 4; ++k)
        {
            const auto x = x0 + (float) k * (nw + 18.0f);
            nodes[(size_t) k] = { x, y1, nw, nh };
            // The second row fills from right to left, so stage 4 sits under stage 3 and stage 7
            // under stage 0, and the path turns back without a long return wire.
            nodes[(size_t) (7 - k)] = { x, y2, nw, nh };
        }
    }
    else
    {
        // The 84 is seven gaps of 12. At uw 690 the width would be 75.75, so the minimum of 78
        // applies and the row, 708 wide, reaches 9 into each 18-wide margin.
        const auto nw = juce::jlimit (78.0f, 128.0f, (uw - 84.0f) / 8.0f);
        const auto nh = juce::jlimit (62.0f, 84.0f, 0.64f * uh);
        const auto x0 = uw / 2.0f + 18.8f - (8.0f * nw + 84.0f) / 2.0f;
        const auto y = uh / 2.0f + 34.8f - nh / 2.0f;
        for (int k = 0; k < 8; ++k)
            nodes[(size_t) k] = { x0 + (float) k * (nw + 12.0f), y, nw, nh };
    }
    return nodes;
}

void MatrixBlueprintCanvas::mouseMove (const juce::MouseEvent& e)
{
    const auto n = nodeAt (e.position);
    // Mouse moves arrive often; repainting is needed only when the hovered stage changes.
    if (n == hoveredNode)
        return;
    hoveredNode = n;
    repaint();
}

void MatrixBlueprintCanvas::mouseExit (const juce::MouseEvent&)
{
    if (hoveredNode == -1)
        return;
    hoveredNode = -1;
    repaint();
}

void MatrixBlueprintCanvas::mouseDown (const juce::MouseEvent& e)
{
    const auto n = nodeAt (e.position);
    const auto screen = localPointToGlobal (e.position).roundToInt();
    if (n < 0)
    {
        if (isContextClick (e) && onCanvasMenu)
            onCanvasMenu (screen);
        return;
    }

    // The selection is set before the callbacks run, and the click is reported before the menu is
    // requested, so the panel hears of the node first. A context click therefore also selects its
    // node. A press on empty canvas leaves the selection as it was.
    selectedNode = n;
    repaint();
    if (onNodeClicked)
        onNodeClicked (n);
    if (isContextClick (e) && onNodeMenu)
        onNodeMenu (n, screen);
}

void MatrixBlueprintCanvas::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto n = nodeAt (e.position);
    if (n < 0)
        return;
    // JUCE sends mouseDown before this, so onNodeClicked has already run for the same node press.
    selectedNode = n;
    repaint();
    if (onNodeDoubleClicked)
        onNodeDoubleClicked (n);
}

void MatrixBlueprintCanvas::paint (juce::Graphics& g)
{
    const auto W = std::max ((float) getWidth() - 1.6f, 0.0f);
    const auto H = std::max ((float) getHeight() - 1.6f, 0.0f);
    // Returning here leaves nodeBounds with the layout of the last full paint.
    if (W < 80.0f || H < 80.0f)
        return;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff081019), 0.8f, 0.8f, juce::Colour (0xff0d1420), W + 0.8f, H + 0.8f, false));
    g.fillRoundedRectangle (0.8f, 0.8f, W, H, 8.0f);

    g.setColour (juce::Colour (0x1f79b7df));
    // Lines are 18 apart and rounded to whole units so that they stay sharp: 14.8 becomes 15 and
    // 32.8 becomes 33. The test keeps their length, H - 4.8, positive.
    if (H - 2.0f > 2.8f)
        for (float x = 14.8f; x < W; x += 18.0f)
            g.fillRect ((float) std::lround (x), 2.8f, 1.0f, H - 4.8f);
    if (W - 2.0f > 2.8f)
        for (float y = 14.8f; y < H; y += 18.0f)
            g.fillRect (2.8f, (float) std::lround (y), W - 4.8f, 1.0f);

    g.setColour (juce::Colour (0x443a5164));
    g.drawRoundedRectangle (0.8f, 0.8f, W, H, 8.0f, 1.0f);

    const auto m = std::max (W - 28.0f, 0.0f);
    // The heading takes the left 62 percent of the header and the state text the rest, so the two
    // cannot overlap.
    const auto t = 0.62f * m;
    const auto hh = std::min (std::max (H - 16.0f, 0.0f), 18.0f);
    g.setFont (makeFont ("Avenir Next", 10.5f, juce::Font::bold));
    g.setColour (juce::Colour (active ? 0xff72d9ff : 0xff71808d));
    g.drawFittedText ("ROUTE SIGNAL PATH", rounded (15.0f, 9.0f, t, hh), juce::Justification::centredLeft, 1);
    g.setColour (juce::Colour (active ? 0xff8fe8c8 : 0xff81909d));
    g.drawFittedText (active ? "ACTIVE" : "BYPASSED", rounded (t + 14.8f, 9.0f, m - t, hh), juce::Justification::centredRight, 1);

    bool twoRows = false;
    nodeBounds = layoutNodes (twoRows);

    const auto colourOf = [this] (int stage) { return blueprint.stages[(size_t) stage].colour; };
    // Wires are drawn before the nodes so that the node bodies and ports cover their ends.
    for (int j = 0; j < 7; ++j)
    {
        const auto& a = nodeBounds[(size_t) j];
        const auto& b = nodeBounds[(size_t) j + 1];
        juce::Path wire;
        // The turn between the rows: this wire leaves the bottom of stage 3 and enters the top of
        // stage 4, so its handles are vertical. A gap of 34 would give a handle of 15.6, which the
        // minimum raises to 22.
        if (twoRows && j == 3)
        {
            const juce::Point<float> start (a.getCentreX(), a.getBottom()), end (b.getCentreX(), b.getY());
            const auto s = std::max (0.46f * std::abs (end.y - start.y), 22.0f);
            wire.startNewSubPath (start);
            wire.cubicTo (start.translated (0.0f, s), end.translated (0.0f, -s), end);
        }
        else
        {
            // In the second row the next stage lies to the left, so the wire runs from left edge
            // to right edge and its handles change sign.
            const auto leftwards = twoRows && j >= 4;
            const juce::Point<float> start (leftwards ? a.getX() : a.getRight(), a.getCentreY());
            const juce::Point<float> end (leftwards ? b.getRight() : b.getX(), b.getCentreY());
            const auto s = std::max (0.46f * std::abs (end.x - start.x), 26.0f) * (leftwards ? -1.0f : 1.0f);
            wire.startNewSubPath (start);
            wire.cubicTo (start.translated (s, 0.0f), end.translated (-s, 0.0f), end);
        }
        const auto c = colourOf (j).interpolatedWith (colourOf (j + 1), 0.45f);
        const juce::PathStrokeType wide (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        const juce::PathStrokeType thin (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        // The cast selects the withAlpha overload that takes 0 to 255; the float one takes 0 to 1.
        g.setColour (c.withAlpha ((juce::uint8) (active ? 0x33 : 0x1a)));
        g.strokePath (wire, wide);
        g.setColour (c.withAlpha ((juce::uint8) (active ? 0xd1 : 0x5c)));
        g.strokePath (wire, thin);
    }

    const auto titleFont = makeFont ("Avenir Next", 10.2f, juce::Font::bold);
    const auto valueFont = makeFont ("Avenir Next", 11.2f, juce::Font::plain);
    for (int j = 0; j < 8; ++j)
    {
        const auto& node = nodeBounds[(size_t) j];
        const auto c = colourOf (j);
        const auto sel = j == selectedNode, hot = j == hoveredNode;
        const auto x = node.getX(), y = node.getY(), nw = node.getWidth(), nh = node.getHeight();

        const auto o = sel ? 4.0f : 2.0f;
        // Selection takes priority over hover, both in this glow and in the outline below.
        g.setColour (c.withAlpha ((juce::uint8) (sel ? 0x38 : hot ? 0x2b : 0x1a)));
        g.fillRoundedRectangle (node.expanded (o), 7.0f);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff111925), x, y, juce::Colour (0xff0b1018), x + nw, y + nh, false));
        g.fillRoundedRectangle (node, 6.0f);

        const auto band = std::min (nh, 22.0f);
        g.setColour (c.withAlpha ((juce::uint8) (active ? 0xe0 : 0x70)));
        g.fillRoundedRectangle (x, y, nw, band, 6.0f);
        const auto shade = std::min (band, 5.0f);
        g.setColour (juce::Colour (0x66090e15));
        g.fillRect (x, y + band - shade, nw, shade);

        if (sel)
        {
            g.setColour (juce::Colour (0xffeaf8ff));
            g.drawRoundedRectangle (node, 6.0f, 1.8f);
        }
        else
        {
            g.setColour (c.withAlpha ((juce::uint8) (hot ? 0xfa : 0xb8)));
            g.drawRoundedRectangle (node, 6.0f, 1.0f);
        }

        // Five units are left free at the top and bottom; the title takes up to 18, the gap up to
        // 6 and the value the rest. A node 62 high gives 52 inside, so the value gets 28.
        const auto inner = std::max (nh - 10.0f, 0.0f);
        const auto th = std::min (inner, 18.0f);
        const auto gp = std::min (inner - th, 6.0f);
        g.setFont (titleFont);
        g.setColour (juce::Colour (0xff071018));
        g.drawFittedText (blueprint.stages[(size_t) j].title, rounded (x + 8.0f, y + 5.0f, std::max (nw - 16.0f, 0.0f), th),
                          juce::Justification::centredLeft, 1, 0.65f);
        g.setFont (valueFont);
        g.setColour (juce::Colour (active ? 0xffe4eef8 : 0xff9ca9b6));
        g.drawFittedText (blueprint.stages[(size_t) j].value,
                          rounded (x + 8.0f, y + 5.0f + th + gp, std::max (nw - 16.0f, 0.0f), inner - th - gp),
                          juce::Justification::centred, 2, 0.58f);

        g.setColour (active ? lightened (c) : juce::Colour (0xff687685));
        // Ports are centred on the node's edge, so half of each circle lies outside it. At the row
        // turn, stages 3 and 4 get an extra port where the vertical wire meets them.
        auto port = [&g] (juce::Point<float> centre) { g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (centre)); };
        port ({ x, node.getCentreY() });
        port ({ x + nw, node.getCentreY() });
        if (twoRows && j == 3)
            port ({ node.getCentreX(), node.getBottom() });
        if (twoRows && j == 4)
            port ({ node.getCentreX(), y });
    }
}
} // namespace kelo::ui
