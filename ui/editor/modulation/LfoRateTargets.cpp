#include "ui/editor/modulation/LfoRateTargets.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::ui
{
LfoRateTargetWrite planLfoRateTargetWrite (float, float, int, float, float) noexcept { return {}; }
int divisionOfComboId (int) noexcept { return 0; }
int comboIdOfKnobValue (double) noexcept { return 1; }
} // namespace tavo::ui

void TAVOAudioProcessorEditor::buildLfoRateTargetControls() {}
void TAVOAudioProcessorEditor::installLfoRateTargetCallbacks() {}
void TAVOAudioProcessorEditor::syncLfoRateTargetControls() {}
void TAVOAudioProcessorEditor::targetSyncClicked() {}
void TAVOAudioProcessorEditor::targetDivisionChosen() {}
void TAVOAudioProcessorEditor::targetRateKnobMoved() {}
int TAVOAudioProcessorEditor::lfoOfEditedDestination() const { return 0; }
