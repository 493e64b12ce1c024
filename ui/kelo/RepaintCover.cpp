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
    const auto throughCover = isVisible() && getParentComponent() == &owner && getBounds().contains (area);
    auto& target = throughCover ? static_cast<juce::Component&> (*this) : owner;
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
        for (auto i = parent->getIndexOfChildComponent (c) + 1; i < parent->getNumChildComponents(); ++i)
        {
            const auto* sibling = parent->getChildComponent (i);
            if (sibling->isVisible() && sibling->isOpaque() && ! sibling->isTransformed() && sibling->getAlpha() >= 1.0f)
                parts.subtract (component.getLocalArea (parent, sibling->getBounds()));
        }
        c = parent;
    }
    return parts;
}
} // namespace kelo::ui
