#pragma once

// The numbers behind the wizard's step visualisation strip: frequency band levels, traces, morph
// weights, the combined response, the filter sketch, route lanes, stereo meters, chips and
// captions. Pure functions of their inputs; the component's paint only draws what they return.

#include "ui/wizard/SoundWizardComponent.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>

namespace tavo::ui
{
// A parameter reader: the value of an identifier, or the fallback when there is none.
using WizardValueReader = std::function<float (const juce::String& parameterId, float fallback)>;

//==============================================================================
// Live audio.

// Audio quieter than this (peak, linear) is drawn as no audio at all.
inline constexpr float wizardLiveAudioThreshold = 0.0005f;

// The largest absolute sample over all channels; 0 for a buffer without channels or marked clear.
float bufferPeakMagnitude (const juce::AudioBuffer<float>&);

// A read counts as live audio when it delivered samples and they are louder than the threshold.
bool isWizardAudioLive (bool read, float peak);

// Trace gains: the filter sketch's traces fill 0.42 of the height at the peak, the pre/post
// traces 0.4, within their limits.
float sketchTraceGain (float peak);    // 0.4 .. 32
float prePostTraceGain (float peak);   // 0.4 .. 24

//==============================================================================
// What each step shows.

enum class WizardStripDrawing
{
    none,             // the frame only
    liveBands,        // Source: the input and output band levels
    modelResponses,   // Filters, Architecture
    filterSketch,     // Intent, Morph, Review: the sketch with live traces
    prePostTraces,    // Gain, Output (input and output), Drive (the drive pair)
    lanePreviews,     // Movement, Modulators
    routeLanes,       // Matrix
    stereoMeters      // Stereo
};

// The drawing of a step, by exact comparison of its name.
WizardStripDrawing stripDrawingFor (const juce::String& stepName);

// The gain of a step's live traces at a peak; 1 for a step without live traces.
float stripTraceGain (const juce::String& stepName, float peak);

//==============================================================================
// Band levels: a Hann-windowed transform evaluated directly at 80 logarithmic bands.

inline constexpr int wizardBandCount = 80;
inline constexpr int wizardBandMinimumSamples = 32;

// Band i's frequency: 20 Hz to 20 kHz in 80 logarithmic steps.
float wizardBandFrequency (int band);

// Fills the per-band windowed sine and cosine tables for a buffer length and sample rate; does
// nothing when they already fit, so repaints after the first neither compute nor allocate.
void prepareBandTables (SoundWizardComponent::BandTables&, int numSamples, double sampleRate);

// Each band's level above -72 dB (0 .. 72, 0 for no energy) of the mid signal of the buffer's
// first numSamples samples; the tables must have been prepared for numSamples.
std::array<float, wizardBandCount> bandLevels (const juce::AudioBuffer<float>&,
                                                       const SoundWizardComponent::BandTables&);

// The 80 band levels of one buffer as a path over the area (0 dB at the top, -72 dB at the bottom);
// empty for fewer than 32 samples. Prepares the tables as needed.
juce::Path buildSpectrumPath (const juce::AudioBuffer<float>&, double sampleRate, int numSamples,
                              juce::Rectangle<float> area, SoundWizardComponent::BandTables&);

//==============================================================================
// Traces.

// The 128-point waveform of the buffer's mid signal scaled by gain about the area's centre line,
// or, when not live or the buffer is empty, the flat centre line.
juce::Path buildTracePath (const juce::AudioBuffer<float>&, bool live, juce::Rectangle<float> area, float gain);

// The 128 trace points themselves (a flat line gives two).
std::vector<juce::Point<float>> tracePoints (const juce::AudioBuffer<float>&, bool live, juce::Rectangle<float> area,
                                             float gain);

//==============================================================================
// Morph weights and model responses.

// How much of a slot the morph position (x, y, z in 0..1) lets through with this filter count:
// X alone for two filters, X and Y for four, X, Y and Z for eight.
float morphSlotWeight (int slot, int filterCount, float x, float y, float z);

// The weighted sum of the slots' preview responses at position t (0..1) in dB, at least -30.
// count slots are summed (2 .. 8); a model outside the catalogue or a silenced one adds nothing.
float combinedResponseLevelDb (const std::array<float, 8>& weights, const std::array<int, 8>& models, int count, float t);

// The 72-point combined response over the inner area (+14 dB at the top, -30 dB at the bottom).
juce::Path buildCombinedResponsePath (const std::array<float, 8>& weights, const std::array<int, 8>& models, int count,
                                      juce::Rectangle<float> inner);

// Slot chip i of n along the bottom of the inner area, and the width of its weight bar.
juce::Rectangle<float> slotChipBounds (int index, int count, juce::Rectangle<float> inner);
float slotChipBarWidth (float weight);

//==============================================================================
// The filter sketch of the Intent, Morph and Review steps.

struct WizardFilterSketch
{
    float cutoffHz = 1000.0f;
    float resonance = 0.28f;   // 0..1
    float intensity = 0.5f;    // 0..1: half the morph intensity
};

// The sketch from a cutoff, resonance and morph intensity as the parameters hold them.
WizardFilterSketch makeFilterSketch (float cutoffHz, float resonance, float morphIntensity);

// Where the cutoff sits across the width: 20 Hz at 0, 20 kHz at 1, logarithmic.
float filterSketchPosition (float cutoffHz);

// The sketch's height (0.1 .. 0.86 of the inner height) at t (0..1).
float filterSketchValue (const WizardFilterSketch&, float t);

juce::Path buildFilterSketchPath (const WizardFilterSketch&, juce::Rectangle<float> inner);

//==============================================================================
// Route lanes of the Matrix step: the first four enabled matrix routes.

struct WizardRouteLane
{
    juce::Rectangle<float> bounds;     // the lane
    juce::Rectangle<float> bar;        // the amount bar; empty for an empty lane
    juce::Rectangle<int> textArea;     // where the text goes
    int route = 0;                     // 1..48, 0 for an empty lane
    float amount = 0.0f;
    juce::String text;                 // "LFO1 -> Cutoff  35.0%", or "EMPTY ROUTE"
    juce::uint32 barColour = 0;
};

std::array<WizardRouteLane, 4> layoutRouteLanes (juce::Rectangle<float> inner, const WizardValueReader&);

// "LFO1 -> Cutoff  35.0%" (two blanks before the amount, one decimal).
juce::String routeLaneText (const juce::String& source, const juce::String& destination, float amount);

//==============================================================================
// Stereo meters.

struct WizardStereoMeters
{
    juce::Rectangle<float> left, right;
    float leftFraction = 0.0f, rightFraction = 0.0f;
    juce::String leftLabel, rightLabel;
};

WizardStereoMeters layoutStereoMeters (juce::Rectangle<float> inner, float width, float correlation);

// The filled part of a meter bar that fills from the bottom.
juce::Rectangle<float> stereoMeterFill (juce::Rectangle<float> bar, float fraction);

//==============================================================================
// The movement settings both lane previews share.

struct WizardMovementSettings
{
    bool bipolar = false, invert = false, hardSteps = false;
    float amount = 1.0f;
};

WizardMovementSettings readMovementSettings (const WizardValueReader&);

//==============================================================================
// Chips and captions.

juce::Rectangle<float> traceChipBounds (juce::Rectangle<float> area, int index);
juce::Rectangle<float> bandChipBounds (juce::Rectangle<float> area, float x);

// The caption a step's drawing shows with or without live audio; empty when it shows none.
juce::String stepVisualisationCaption (const juce::String& stepName, bool live);

// Drawing primitives of the strip.
void drawTraceLegendChip (juce::Graphics&, juce::Rectangle<float> area, const juce::String& label, juce::Colour colour,
                          int index);
void drawSpectrumLegendChip (juce::Graphics&, juce::Rectangle<float> area, const juce::String& label, juce::Colour colour,
                             float x);
void drawStereoMeterBar (juce::Graphics&, juce::Colour colour, const juce::String& label, juce::Rectangle<float> bar,
                         float fraction);

//==============================================================================
// What the strip reads of the wizard and the processor.

struct WizardDisplayAudio
{
    bool read = false;   // the display buffers hold samples of this source
    float peak = 0.0f;
    bool live = false;
};

// Fills the wizard's display buffers: the newest 256 samples of the plug-in's input and output
// through the wizard's own reader place (the display FIFO is left to its consumer), or on the
// Drive step the processor's drive pair. Between two host blocks, and after the host stopped,
// the newest audio is the last block's, read again; once the processor holds none (a new
// prepare), the read fails.
WizardDisplayAudio readWizardDisplayAudio (SoundWizardComponent&, bool drivePair);

// The filter sketch the wizard shows: its sliders' values where the page has them, else the
// processor's current values, the constants only for a parameter the processor lacks.
WizardFilterSketch currentFilterSketch (const SoundWizardComponent&);
} // namespace tavo::ui
