#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <optional>

class TAVOAudioProcessor;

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

//==============================================================================
// The numbers the previews and the movement lanes draw, free of any painting.

// The live reading of a lane's source: the movement playhead and output (the modulation
// snapshot's source 58) for source 58, else LFO 1 on lane index 0 and LFO 2 on lane index 1.
// Values that are not finite read 0.
struct WizardLaneReading
{
    float phase = 0.0f;   // 0..1 through the cycle or phrase, as published
    float value = 0.0f;   // the source's output, -1..1 for an LFO
};
WizardLaneReading readWizardLaneSource (const TAVOAudioProcessor&, int source, int laneIndex);

// The preview's hashed random value in -1..1; the arithmetic wraps as 32-bit unsigned.
float wizardShapeHash (std::int32_t n, std::uint32_t m) noexcept;

inline constexpr int wizardCustomShapeIndex = 22;

// The preview's shape function: shape k (22 is the drawn custom shape, any other index is limited
// to 0..53) at phase P in [0, 1).
float wizardLfoShapeValue (int shapeIndex, float phase, const std::array<float, 1025>& customShape) noexcept;

// The movement curve's value at t (0..1) over the phrase shape.
float wizardMovementCurveValue (const std::array<float, 1025>& shape, float t, bool bipolar, bool invert,
                                bool hardSteps, float amount) noexcept;

// An LFO lane's curve value at t (0..1): the shape at (t + start) wrapped, inverted, times depth.
struct WizardLfoCurveSettings
{
    int shapeIndex = 0;
    float start = 0.0f;
    bool invert = false;
    float depth = 0.0f;   // limited to 0..1
};
float wizardLfoCurveValue (const WizardLfoCurveSettings&, float t, const std::array<float, 1025>& customShape) noexcept;

inline constexpr int wizardLanePreviewPoints = 160;

// The y of a value in -1..1 (clamped) on the inner area: T + H/2 - 0.42 H v.
float wizardLanePreviewY (juce::Rectangle<float> area, float value) noexcept;

// The playhead's x for a published phase (clamped to 0..1).
float wizardLanePlayheadX (juce::Rectangle<float> area, float phase) noexcept;

// The caption: source, " -> ", destination; for an LFO two blanks and the shape name (nothing
// when the index lies outside the names); for an LFO on lane 1 with sync on two blanks and the
// division (index clamped to the divisions).
juce::String wizardLaneCaptionText (int source, int laneIndex, int destination, int shapeIndex,
                                    const juce::StringArray& shapeNames, bool syncOn, int syncDivision);

// The caption chip: (L + 4, captionY, min(18 + 5.7 n, W - 8), 17), n the text's code points.
juce::Rectangle<float> wizardLaneCaptionChip (juce::Rectangle<float> area, float captionY, const juce::String& text);

// Whether the destination's tick shows: numbers 1..9 and 42..168 (live destination values) and
// 38..41 (live macro values), below the destination name count.
bool wizardLaneDestinationHasTick (int destination, int destinationNameCount) noexcept;

// The destination's live value (0..1 as published), or nothing when it draws no tick.
std::optional<float> readWizardLaneDestination (const TAVOAudioProcessor&, int destination);

// The tick's dot: the 6 x 6 ellipse at (L + W - 5, T + H - clamp(v, 0, 1) H - 3).
juce::Rectangle<float> wizardLaneTickDot (juce::Rectangle<float> area, float value) noexcept;
} // namespace tavo::ui
