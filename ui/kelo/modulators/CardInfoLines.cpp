/*
 * Formats the text lines for bus and processor cards from the current control values, and supplies
 * the custom LFO shape for previews. Indices are zero-based, and bus 0 is printed as "BUS1".
 */
#include "ui/kelo/modulators/ModulatorsPanel.h"

namespace kelo::ui
{
juce::StringArray ModulatorsPanel::formatBusInfoLines (int busIndex) const
{
    const auto bus = juce::String (busIndex + 1);
    return { "BUS" + bus + " reusable matrix signal",
             "Lag " + juce::String (busLag[(size_t) busIndex].getValue(), 1) + " ms",
             "Smoothing for BUS" + bus + " output motion" };
}

juce::StringArray ModulatorsPanel::formatProcessorInfoLines (int processorIndex) const
{
    const auto& processor = processorControls[(size_t) processorIndex];
    // Empty selectors still give a readable line: "None  Sum  None".
    auto textOr = [] (const juce::ComboBox& box, const char* fallback)
    {
        const auto text = box.getText();
        return text.isEmpty() ? juce::String (fallback) : text;
    };

    return { "Mod processor",
             textOr (processor.inputA, "None") + "  " + textOr (processor.type, "Sum") + "  " + textOr (processor.inputB, "None"),
             "Param " + juce::String (processor.param.getValue(), 3) };
}

// Asks the callback again on each call and keeps the answer; with no callback installed, the last
// stored shape is returned.
ModulatorsPanel::Shape ModulatorsPanel::customShapeForPreviews()
{
    if (getCustomLfoShape)
        customShapeCache = getCustomLfoShape();

    return customShapeCache;
}
} // namespace kelo::ui
