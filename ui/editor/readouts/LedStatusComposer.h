#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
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
    // The state's count of announced parameter changes, read before anything else, when it keeps
    // one; without it a kept text compares every value cell.
    std::optional<std::uint64_t> parameterChangeCount {};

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

// The last composed text kept with everything it was composed from, so a refresh whose inputs all
// stand still gives the same text without composing it again. The parameters count as one input:
// the composer may read any of them for a focused control, so any change counts, known from the
// state's change count when the inputs carry one, else from every value cell of the state
// (found once per parameter state). The clocks count only through whether the timed message and
// the learn result are still shown.
class LedStatusCache
{
public:
    // The text composeLedStatus gives for these inputs.
    const juce::String& textFor (const LedStatusInputs&);

private:
    struct Key
    {
        int helpLevel = 0;
        bool retroActive = false, twoFilterMode = false;
        std::uint32_t morphX = 0, morphIntensity = 0, morphLagMs = 0;
        juce::String timedMessage;
        std::uint64_t timedMessageUntilMs = 0;
        bool timedMessageShown = false;
        int learnedMacro = 0, learnedController = 0;
        juce::uint32 learnTimeMs = 0;
        bool learnShown = false;
        bool hasDropPreview = false;
        juce::String dropParameterId, dropDestinationName, dropSourceName;
        std::uint32_t dropAmount = 0;
        int dropSourceIndex = 0, dropRouteNumber = 0;
        bool hasInlineEdit = false, inlineOverlayVisible = false;
        int inlineRouteNumber = 0, inlineRouteSource = 0;
        juce::String inlineParameterId, inlineDestinationName;
        std::uint32_t inlineAmount = 0;
        juce::String focusedControlName, focusedControlId, editorControlText;
        std::array<int, 8> slotModels {};
        const void* catalogue = nullptr;
        size_t catalogueSize = 0;
        int engineModeIndex = 0, filterFamilyIndex = 0, editedTriggerIndex = 0;
        std::uint64_t sampleRate = 0;

        bool operator== (const Key&) const;
    };

    static Key keyOf (const LedStatusInputs&);
    // True when the parameters may have moved since the last call: the state or its change count
    // differs, or (without a count) any value cell, all of which are read into `values`.
    bool parametersMoved (const LedStatusInputs&);

    const juce::AudioProcessorValueTreeState* countedState = nullptr;
    std::uint64_t seenChangeCount = 0;
    const juce::AudioProcessorValueTreeState* boundState = nullptr;
    std::vector<const std::atomic<float>*> cells;
    std::vector<std::uint32_t> values;
    Key key;
    juce::String text;
    bool composed = false;
};

// Upper case, line breaks and tabs as spaces, trimmed; longer than maxChars code points ends in
// "..." at exactly maxChars ("..." alone for maxChars 3 or less).
juce::String fitLedField (const juce::String& text, int maxChars);

// The value text of the editor's own controls that are no host parameters; empty for any other
// identifier. selectorText gives the text a selector shows by its identifier.
juce::String editorControlValueText (const juce::String& controlId,
                                     const std::function<juce::String (const juce::String&)>& selectorText,
                                     bool tooltipsOn);
} // namespace tavo::ui
