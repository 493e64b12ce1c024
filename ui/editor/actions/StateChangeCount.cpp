/*
 * Ties the counter's two listener registrations to its lifetime: construction adds them,
 * destruction removes them, so processor and tree must outlive it.
 */
#include "ui/editor/actions/StateChangeCount.h"

namespace tavo::ui
{
StateChangeCount::StateChangeCount (juce::AudioProcessorValueTreeState& parametersToWatch)
    : processor (parametersToWatch.processor), state (parametersToWatch.state)
{
    processor.addListener (this);
    state.addListener (this);
}

StateChangeCount::~StateChangeCount()
{
    state.removeListener (this);
    processor.removeListener (this);
}
} // namespace tavo::ui
