#include "ui/editor/modulation/KnobModulationMenu.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::ui
{
juce::String modSourceCategoryName (int) { return {}; }
juce::String formatRouteMenuItem (const ParameterRouteEntry&) { return {}; }
KnobMenuChoice decodeKnobMenuItem (int) { return {}; }
} // namespace tavo::ui

std::vector<tavo::ui::ParameterRouteEntry> TAVOAudioProcessorEditor::collectRoutesForParameter (const juce::String&) const
{
    return {};
}

bool TAVOAudioProcessorEditor::routeTargetsDestination (int, int, int&, float&) const { return false; }

juce::PopupMenu TAVOAudioProcessorEditor::buildKnobModulationMenu (const juce::String&, const juce::String&, juce::Point<int>,
                                                                   const std::vector<tavo::ui::ParameterRouteEntry>&)
{
    return {};
}

void TAVOAudioProcessorEditor::handleKnobModulationMenuResult (int, const juce::String&, int,
                                                               const std::vector<tavo::ui::ParameterRouteEntry>&)
{
}

void TAVOAudioProcessorEditor::showKnobModulationMenu (const juce::String&, const juce::String&, juce::Point<int>) {}
bool TAVOAudioProcessorEditor::openInlineEditorOnControl (const juce::String&) { return false; }
