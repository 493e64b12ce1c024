#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The transfer-curve preview of the sidechain compressor. Draws nothing yet: the curve and
// its update from the compressor's settings are still to come.
class CompressionTransferDisplay : public juce::Component
{
public:
    CompressionTransferDisplay() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompressionTransferDisplay)
};
} // namespace tavo::ui
