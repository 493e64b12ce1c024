#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// An opaque child laid over the part of its owner that moves on its own (a running ticker line),
// painted by the owner's own paint shifted to the child's place. Repainting the child repaints only
// that part: being opaque, it keeps JUCE from painting the owner and every component behind the
// owner there. Only for a part the owner fills with opaque colours; the owner puts it behind any
// child that can show over that part, or hides it while one does. It takes no mouse clicks, so the
// owner keeps its mouse handling and tooltips over it.
class RepaintCover : public juce::Component
{
public:
    explicit RepaintCover (juce::Component& ownerToPaint);

    void paint (juce::Graphics&) override;

    // Repaints an area of the owner: through the cover while it is shown and holds the area, else
    // on the owner. Parts an opaque component in front hides are left alone: they show nothing of
    // the owner, and the component over them has not changed.
    void repaintArea (juce::Rectangle<int> area);

private:
    juce::Component& owner;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RepaintCover)
};

// The parts of an area of a component (in its own coordinates) that no opaque component in front
// of it hides: a later sibling of it or of any of its parents, as JUCE leaves those out when it
// paints the component. Stops at a transformed component, whose siblings it cannot place exactly.
juce::RectangleList<int> uncoveredParts (const juce::Component&, juce::Rectangle<int> area);

// Takes out of the clip of a component's paint what opaque descendants of its later siblings (a
// cover over a display in front of a backdrop) hide. JUCE leaves out only the later siblings that
// are opaque themselves, so without this a backdrop is painted again under every repaint made
// through such a cover. Stops at hidden, transformed or translucent components.
void excludeOpaqueInFront (const juce::Component&, juce::Graphics&);
} // namespace kelo::ui
