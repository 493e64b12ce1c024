/*
 * Keeps repaints small by working out what opaque components hide. repaintArea picks the cover or
 * the owner as its target and invalidates what uncoveredParts leaves of the area; the cover's
 * paint then hands the drawing back to the owner. excludeOpaqueInFront works during a paint
 * instead, cutting opaque descendants of later siblings out of the clip.
 */
#include "ui/kelo/RepaintCover.h"

namespace kelo::ui
{
RepaintCover::RepaintCover (juce::Component& ownerToPaint) : owner (ownerToPaint)
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
    setAccessible (false);
}

void RepaintCover::paint (juce::Graphics& g)
{
    // The clip is the cover's own area, so the owner draws only what lies under the cover.
    g.setOrigin (-getPosition());
    owner.paint (g);
}

void RepaintCover::repaintArea (juce::Rectangle<int> area)
{
    // The cover must hold the whole area, because a repaint sent to it can't reach beyond its
    // bounds.
    const auto throughCover = isVisible() && getParentComponent() == &owner && getBounds().contains (area);
    auto& target = throughCover ? static_cast<juce::Component&> (*this) : owner;
    // Moves the area into the target's space: with the cover at (10, 20), the owner's point (15,
    // 25) becomes (5, 5).
    const auto offset = throughCover ? getPosition() : juce::Point<int>();
    for (const auto& part : uncoveredParts (target, area - offset))
        target.repaint (part);
}

juce::RectangleList<int> uncoveredParts (const juce::Component& component, juce::Rectangle<int> area)
{
    juce::RectangleList<int> parts (area);
    for (auto* c = &component; ! parts.isEmpty() && ! c->isTransformed(); )
    {
        const auto* parent = c->getParentComponent();
        if (parent == nullptr)
            break;
        // Children with a higher index are in front.
        for (auto i = parent->getIndexOfChildComponent (c) + 1; i < parent->getNumChildComponents(); ++i)
        {
            const auto* sibling = parent->getChildComponent (i);
            // Hidden, see-through or transformed siblings can't be relied on to cover their
            // bounds.
            if (sibling->isVisible() && sibling->isOpaque() && ! sibling->isTransformed() && sibling->getAlpha() >= 1.0f)
                parts.subtract (component.getLocalArea (parent, sibling->getBounds()));
        }
        // Climbs one level, while parts stays in the original component's space.
        c = parent;
    }
    return parts;
}

namespace
{
bool paintsPlainly (const juce::Component& c)
{
    return c.isVisible() && ! c.isTransformed() && c.getAlpha() >= 1.0f;
}

// The opaque components among c's descendants, within area (in c's space), out of the clip;
// origin is c's position in the painting component's space.
void excludeOpaqueDescendants (const juce::Component& c, juce::Graphics& g, juce::Rectangle<int> area, juce::Point<int> origin)
{
    for (auto* child : c.getChildren())
    {
        if (! paintsPlainly (*child))
            continue;
        const auto part = area.getIntersection (child->getBounds());
        if (part.isEmpty())
            continue;
        // The descent shifts area and origin by opposite amounts, so part + origin is in the
        // painting component's space at every depth.
        if (child->isOpaque())
            g.excludeClipRegion (part + origin);
        else
            excludeOpaqueDescendants (*child, g, part - child->getPosition(), origin + child->getPosition());
    }
}
} // namespace

void excludeOpaqueInFront (const juce::Component& component, juce::Graphics& g)
{
    const auto* parent = component.getParentComponent();
    // Offsets here are plain positions, which a transform would falsify.
    if (parent == nullptr || ! paintsPlainly (component))
        return;
    const auto bounds = component.getBounds();
    for (auto i = parent->getIndexOfChildComponent (&component) + 1; i < parent->getNumChildComponents(); ++i)
    {
        const auto* sibling = parent->getChildComponent (i);
        if (! paintsPlainly (*sibling) || sibling->isOpaque() || ! sibling->getBounds().intersects (bounds))
            continue;
        const auto area = bounds.getIntersection (sibling->getBounds()) - sibling->getPosition();
        excludeOpaqueDescendants (*sibling, g, area, sibling->getPosition() - bounds.getPosition());
    }
}
} // namespace kelo::ui
