#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <vector>

struct FilterModelDescriptor;

namespace tavo::ui
{
struct DropPreviewState;
struct InlineEditState;

// Everything the LED status reads at one moment, gathered by the editor (or a test) before the
// composition: the composer itself keeps nothing and reads no clock, so every case can be set up
// without timers or a running processor.
struct LedStatusInputs
{
    const juce::AudioProcessorValueTreeState& parameters;

    double nowMs = 0.0;                  // editor clock, for the timed message
    juce::uint32 nowCounterMs = 0;       // 32-bit millisecond counter, for the learn result
    int helpLevel = 2;                   // 0 Off .. 3 Pro; -1 (nothing selected) reads as 0

    // The idle summary's numbers and the help texts' two flags, worked out by the caller.
    bool retroActive = false, twoFilterMode = false;
    float morphX = 0.0f, morphIntensity = 1.0f, morphLagMs = 0.0f;

    // The timed LED message and its expiry (editor clock).
    juce::String timedMessage {};
    double timedMessageUntilMs = 0.0;

    // The processor's last completed MIDI learn.
    int learnedMacro = 0;
    int learnedController = -1;
    juce::uint32 learnTimeMs = 0;

    const DropPreviewState* dropPreview = nullptr;
    const InlineEditState* inlineEdit = nullptr;
    bool inlineOverlayVisible = false;

    juce::String focusedControlName {}, focusedControlId {};

    std::array<int, 8> slotModels {};    // catalogue index per filter slot
    const std::vector<FilterModelDescriptor>* catalogue = nullptr;

    // What the help texts depend on besides the level.
    int engineModeIndex = 0, filterFamilyIndex = 0, editedTriggerIndex = -1;
    double sampleRate = 44100.0;

    // The value text of an editor control that is no parameter (empty when there is none).
    std::function<juce::String (const juce::String&)> editorControlValue {};
};

// The LED readout's three lines (title, value, status joined by line feeds) for the inputs: the
// first of timed message, armed learn, finished learn, drop preview, inline edit and focused
// control that applies.
juce::String composeLedStatus (const LedStatusInputs&);

// Upper case, line breaks and tabs as spaces, trimmed; longer than maxChars code points ends in
// "..." at exactly maxChars ("..." alone for maxChars 3 or less).
juce::String fitLedField (const juce::String& text, int maxChars);

// The value text of the editor's own controls that are no host parameters; empty for any other
// identifier. selectorText gives the text a selector shows by its identifier.
juce::String editorControlValueText (const juce::String& controlId,
                                     const std::function<juce::String (const juce::String&)>& selectorText,
                                     bool tooltipsOn);
} // namespace tavo::ui
