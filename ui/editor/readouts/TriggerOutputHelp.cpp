/*
 * Looks up a trigger output mode in a fixed table of advice sentences and returns the one at that
 * index, or a general sentence when the index lies outside the table.
 */
#include "ui/editor/readouts/TriggerOutputHelp.h"

namespace tavo::ui
{
namespace
{
    // The position is the mode number, so a new mode's sentence has to stand at its own index.
    const char* const outputHelp[] = {
        "Gate stays high while the condition is true. Use it to hold a modulation route open.",
        "Pulse emits a timed hit each time the condition fires. Use it for rhythmic stabs, flips, or short modulation accents.",
        "Envelope turns the trigger into a shaped attack/release contour. Use it for plucks, swells, and softened trigger movement.",
        "Toggle flips state on each event. Use it for A/B-style changes that alternate each time the trigger fires.",
        "Sample & Hold grabs the watched value when the trigger fires and holds it until the next event.",
    };
} // namespace

juce::String triggerOutputHelp (int outputMode)
{
    if (outputMode < 0 || outputMode >= (int) std::size (outputHelp))
        return "Choose the shape of the signal sent from this trigger into the modulation matrix.";
    return outputHelp[outputMode];
}
} // namespace tavo::ui
