#pragma once

#include "core/TAVOAudioProcessor.h"

#include <memory>
#include <vector>

class TAVOAudioProcessorEditor;

namespace tavo::tools
{
// Call first thing in main, before JUCE starts: gets a bare X server (Xvfb without a window
// manager) ready for desktop windows, as the tests do. Does nothing on macOS.
void prepareDesktop();

// A processor prepared as a host prepares it (48 kHz, 512-sample blocks, stereo main input,
// stereo sidechain, stereo output), fed with noise on the main input and silence on the
// sidechain, and its editor as a borderless window of its own on the desktop, so the editor's
// timers and repaints run as they do in a host. The editor always goes before the processor.
class DesktopEditorHost
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    DesktopEditorHost();
    ~DesktopEditorHost();

    TAVOAudioProcessor& getProcessor() noexcept { return *processor; }

    // Renders this many seconds of noise block by block on the calling thread.
    void renderNoise (double seconds);

    // Renders one block of noise. Allocation-free, so an audio thread of a tool can call it; only
    // one thread may render at a time.
    void renderNextBlock() noexcept;

    // Opens the editor on the desktop and returns an empty string, or the reason it failed (the
    // processor handed back its fallback editor).
    juce::String openEditor();
    // The open editor; only after openEditor() succeeded.
    TAVOAudioProcessorEditor& getEditor() noexcept;
    void closeEditor();

private:
    std::unique_ptr<TAVOAudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    TAVOAudioProcessorEditor* productEditor = nullptr;

    // Noise made up front so rendering only copies it.
    std::vector<juce::AudioBuffer<float>> noiseBlocks;
    size_t nextNoiseBlock = 0;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;

    JUCE_DECLARE_NON_COPYABLE (DesktopEditorHost)
};
} // namespace tavo::tools
