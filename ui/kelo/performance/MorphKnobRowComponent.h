#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The row of morph knobs on the performance page. An empty placeholder for now: the knobs, their
// captions and their bindings are still to come.
class MorphKnobRowComponent : public juce::Component
{
public:
    MorphKnobRowComponent() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphKnobRowComponent)
};
} // namespace kelo::ui
