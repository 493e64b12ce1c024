#pragma once

#include <array>

struct FilterModelDescriptor;

namespace kelo::ui
{
// What a slot card's response sketch is drawn from: a model's family, variant and the voicing
// values that shape the drawing (its gain, its resonance scale and its second-control weight).
// `known` is false for a slot without a model in the catalogue.
struct SlotSketchModel
{
    bool known = false;
    int family = 0;
    int variant = 0;
    float gainDb = 0.0f;
    float resonanceScale = 0.0f;
    float resonanceOffsetWeight = 0.0f;
};

// The sketch model of a catalogue index; unknown outside the catalogue.
SlotSketchModel sketchModelFor (int modelId);

// The card's response sketch: a closed-form drawing, not a measurement of the engine. Fills
// `levels` with decibel values, evenly spaced from the left to the right edge of the plot, and
// returns how many: 64 from the custom curve for the custom-drawn family, else 48.
int computeSlotSketch (const SlotSketchModel& model, const std::array<float, 64>& customCurve, std::array<float, 64>& levels);

// The card badge's text for a model: its family's short tag, "FLT" when there is none.
const char* slotFamilyTag (const SlotSketchModel& model);

// The plot's level scale: +14 dB at the top, -30 dB at the bottom, so 0 dB sits at 14/44 of the
// height; levels below -30 dB lie on the bottom edge.
float sketchLevelToY (float levelDb, float plotTop, float plotHeight);
} // namespace kelo::ui
