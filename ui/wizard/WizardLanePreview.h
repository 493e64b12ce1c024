#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tavo::ui
{
class SoundWizardComponent;

// What both lane previews of one repaint share; the step visualisation prepares it.
struct WizardLanePreviewContext
{
    juce::Graphics& g;
    SoundWizardComponent& wizard;
    juce::Rectangle<float> area;                  // the inner area L, T, W, H
    const std::array<float, 1025>& movementShape; // the processor's phrase copy, 0..1
    const std::array<float, 1025>& customShape;   // the processor's custom LFO shape copy, 0..1
    bool bipolar = false, invert = false, hardSteps = false;
    float amount = 1.0f;                          // 0..1
};

// One movement lane's preview: the curve its source plays, playhead, live dot, caption chip and
// the destination's live tick.
void drawMovementLanePreview (const WizardLanePreviewContext&, int source, int laneIndex, int destination,
                              juce::Colour colour, float captionY);

// The LFO shape (0..53) a lane previews.
int laneLfoShapeIndex (const SoundWizardComponent&, int laneIndex);
} // namespace tavo::ui
