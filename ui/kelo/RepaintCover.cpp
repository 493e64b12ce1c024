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
    if (isVisible() && getParentComponent() == &owner && getBounds().contains (area))
        repaint (area - getPosition());
    else
        owner.repaint (area);
}
} // namespace kelo::ui
