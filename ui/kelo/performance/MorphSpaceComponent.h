#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The morph space view. So far it only holds what its owner writes (the active filter count and
// the highlighted slot); its drawing, the morph point, the slot markers and their callbacks are
// still to come.
class MorphSpaceComponent : public juce::Component
{
public:
    MorphSpaceComponent() = default;

    int filterCount = 8;    // 2, 4 or 8, written by the owner
    int selectedSlot = 0;   // kept by the owner within 0 … filterCount − 1

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphSpaceComponent)
};
} // namespace kelo::ui
