#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The gain-reduction history. Draws nothing yet: the history it keeps and its colour are still
// to come.
class ReductionHistoryDisplay : public juce::Component
{
public:
    ReductionHistoryDisplay() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReductionHistoryDisplay)
};
} // namespace tavo::ui
