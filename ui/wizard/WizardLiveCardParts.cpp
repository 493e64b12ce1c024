// The live guide card's parts and their fingerprints: what the window's timer compares to repaint
// only what changed.
#include "ui/wizard/WizardLiveCardParts.h"

#include "ui/wizard/WizardLiveSignalFlow.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
// Room around a node card for the anti-aliasing of its edge (its outline and texts lie inside):
// small enough that the two rows of the source view, 4 px apart, stay apart.
constexpr float nodeMargin = 1.0f;
// Room around a wire's points (ends, arrowhead corners, flow dot's centre) for its stroke (up
// to 2.4 px) and the dot's radius (2.6 px).
constexpr float wireMargin = 4.0f;
constexpr float textMargin = 2.0f;
// The morph marks' largest circle (18 px) may sit on the drawing area's edge.
constexpr float morphMargin = 12.0f;

void addPart (std::vector<LiveCardPart>& parts, juce::Rectangle<int> area, const LiveCardKey& key)
{
    parts.push_back ({ area, key.get() });
}

juce::Rectangle<int> nodeArea (const FlowNodeItem& node) { return liveCardPartArea (node.area, nodeMargin); }

juce::Rectangle<int> wireArea (const FlowWireItem& wire, const FlowWireShape& shape)
{
    // Points as a list: a horizontal wire's bounds are empty, and JUCE's union drops empty areas.
    juce::Array<juce::Point<float>> points { wire.start, wire.end };
    if (shape.dotCentre.has_value())
        points.add (*shape.dotCentre);
    if (shape.arrowhead.has_value())
        for (const auto& p : *shape.arrowhead)
            points.add (p);
    const auto bounds = juce::Rectangle<float>::findAreaContainingPoints (points.getRawDataPointer(), points.size());
    return liveCardPartArea (bounds, wireMargin);
}

FlowWireShape wireShape (const FlowWireItem& wire, float animationPhase)
{
    return flowWireShape (wire.colour, wire.dashed, wire.start, wire.end, wire.level, animationPhase);
}

void addNodePart (std::vector<LiveCardPart>& parts, const FlowNodeItem& node)
{
    addPart (parts, nodeArea (node),
             LiveCardKey().add (node.title).add (node.caption).add (node.colour).add (node.area).add (node.level));
}

void addWirePart (std::vector<LiveCardPart>& parts, const FlowWireItem& wire, float animationPhase)
{
    const auto shape = wireShape (wire, animationPhase);
    LiveCardKey key;
    key.add (wire.colour).add (wire.dashed).add (wire.start).add (wire.end).add (wire.level);
    if (shape.dotCentre.has_value())
        key.add (*shape.dotCentre).add (shape.dotColour);
    addPart (parts, wireArea (wire, shape), key);
}

void addItemParts (std::vector<LiveCardPart>& parts, const std::vector<FlowItem>& items, float animationPhase)
{
    for (const auto& item : items)
    {
        if (const auto* wire = std::get_if<FlowWireItem> (&item))
            addWirePart (parts, *wire, animationPhase);
        else if (const auto* node = std::get_if<FlowNodeItem> (&item))
            addNodePart (parts, *node);
    }
}
} // namespace

juce::Rectangle<int> liveFlowItemArea (const FlowItem& item, float animationPhase)
{
    if (const auto* wire = std::get_if<FlowWireItem> (&item))
        return wireArea (*wire, wireShape (*wire, animationPhase));
    return nodeArea (std::get<FlowNodeItem> (item));
}

juce::Rectangle<int> liveCardMovingArea (juce::Rectangle<int> cardArea) noexcept
{
    const auto inner = cardArea.reduced (8);
    const auto up = [] (int v) { return (v + 3) & ~3; };
    const auto down = [] (int v) { return v & ~3; };
    const int left = up (inner.getX()), top = up (inner.getY());
    const int right = down (inner.getRight()), bottom = down (inner.getBottom());
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

juce::Rectangle<int> liveCardPartArea (juce::Rectangle<float> r, float margin)
{
    return r.expanded (margin).getSmallestIntegerContainer();
}

bool sameLiveCardPart (const LiveCardPart& now, const LiveCardPart& painted) noexcept
{
    return now.key != liveCardPartAlwaysMoving && now.key == painted.key && now.area == painted.area;
}

void addLiveFlowSceneParts (const LiveFlowScene& scene, float animationPhase, std::vector<LiveCardPart>& parts)
{
    addPart (parts, liveCardPartArea (scene.titleArea.toFloat(), textMargin), LiveCardKey().add (scene.title).add (scene.titleArea));

    if (scene.routes.has_value())
    {
        addItemParts (parts, scene.routes->items, animationPhase);
        addPart (parts, liveCardPartArea (scene.routes->emptyTextArea.toFloat(), textMargin),
                 LiveCardKey().add (scene.routes->emptyText).add (scene.routes->emptyTextArea));
    }
    addItemParts (parts, scene.items, animationPhase);

    if (scene.morph.has_value())
    {
        const auto& m = *scene.morph;
        LiveCardKey key;
        key.add (m.filterCount).add (m.marker).add (m.front).add (m.back).add (m.accent).add (m.backColour);
        for (const auto& c : m.cornerColours)
            key.add (c);
        key.add (m.readoutBox).add (m.readoutText);
        addPart (parts,
                 liveCardPartArea (scene.drawingArea, morphMargin).getUnion (liveCardPartArea (m.readoutBox, textMargin)),
                 key);
    }

    const auto& status = scene.status;
    addPart (parts, liveCardPartArea (status.dot.getUnion (status.textArea.toFloat()), textMargin),
             LiveCardKey().add (status.colour).add (status.dot).add (status.text).add (status.textArea));
}

std::vector<LiveCardPart> recordPaintedLiveCardParts (const std::vector<LiveCardPart>& painted,
                                                      const std::vector<LiveCardPart>& ticked,
                                                      const std::vector<LiveCardPart>& drawn, juce::Rectangle<int> clip)
{
    const bool samePainted = painted.size() == drawn.size();
    // Before the first tick (or after the list changed) only the clip tells.
    const bool sameTicked = ticked.size() == drawn.size();
    std::vector<LiveCardPart> screen;
    screen.reserve (drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        const auto& part = drawn[i];
        const bool asTicked = ! sameTicked || (part.key == ticked[i].key && part.area == ticked[i].area);
        if (clip.contains (part.area) && asTicked)
            screen.push_back (part);
        else if (samePainted && ! clip.intersects (part.area) && ! clip.intersects (painted[i].area))
            screen.push_back (painted[i]);
        else
            // Painted in part, or nothing known of it: paint it whole, where it was too.
            screen.push_back ({ samePainted ? part.area.getUnion (painted[i].area) : part.area, liveCardPartAlwaysMoving });
    }
    return screen;
}

juce::RectangleList<int> liveCardAreaToRepaint (const std::vector<LiveCardPart>& painted,
                                                const std::vector<LiveCardPart>& now, juce::Rectangle<int> wholeCard)
{
    if (painted.size() != now.size())
        return wholeCard;

    std::vector<juce::Rectangle<int>> areas;
    for (size_t i = 0; i < now.size(); ++i)
        if (! sameLiveCardPart (now[i], painted[i]))
            areas.push_back (now[i].area.getUnion (painted[i].area).getIntersection (wholeCard));

    // An area's edge never crosses a drawing: the renderer blends a shape's anti-aliased pixels on
    // the edge of a clip made of several areas a little differently from a whole paint. So each
    // area takes in every part it reaches, and areas that meet become one.
    for (bool grew = true; grew;)
    {
        grew = false;
        for (auto& area : areas)
            for (const auto* parts : { &now, &painted })
                for (const auto& part : *parts)
                {
                    const auto reached = part.area.getIntersection (wholeCard);
                    if (area.intersects (reached) && ! area.contains (reached))
                    {
                        area = area.getUnion (reached);
                        grew = true;
                    }
                }
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                if (areas[i].intersects (areas[j]))
                {
                    areas[i] = areas[i].getUnion (areas[j]);
                    areas.erase (areas.begin() + (std::ptrdiff_t) j);
                    grew = true;
                    j = i;
                }
    }

    juce::RectangleList<int> list;
    for (const auto& area : areas)
        if (! area.isEmpty())
            list.addWithoutMerging (area);
    return list;
}
} // namespace tavo::ui
