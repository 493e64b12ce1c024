#pragma once

#include "support/OfflineHost.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include <memory>

namespace tavo::test
{
// The real editor over a real processor, opened through the processor's editor factory as a
// host does, on the desktop so its timers and mouse handling run. Without a processor of the
// caller's, it hosts its own.
class OpenEditor
{
public:
    OpenEditor();
    explicit OpenEditor (TAVOAudioProcessor&);
    ~OpenEditor();

    TAVOAudioProcessorEditor& editor() noexcept { return *typedEditor; }
    TAVOAudioProcessor& processor() noexcept { return *hostedProcessor; }

private:
    void open (TAVOAudioProcessor&);

    std::unique_ptr<OfflineHost> ownHost;
    TAVOAudioProcessor* hostedProcessor = nullptr;
    std::unique_ptr<juce::AudioProcessorEditor> editorWindow;
    TAVOAudioProcessorEditor* typedEditor = nullptr;
};

// Runs the message loop for a while, so timers fire and posted messages arrive.
void pumpMessages (int milliseconds);

// A press and release at a point of a component on the desktop, through its window as the
// system delivers them.
void sendMouseClick (juce::Component& target, juce::Point<float> position);
} // namespace tavo::test
