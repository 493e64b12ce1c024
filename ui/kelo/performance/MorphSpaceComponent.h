#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The morph space view. An empty placeholder for now: its drawing, the morph point, the slot
// markers and their callbacks are still to come.
class MorphSpaceComponent : public juce::Component
{
public:
    MorphSpaceComponent() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphSpaceComponent)
};
} // namespace kelo::ui
