#pragma once

#include "support/OfflineHost.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include <functional>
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

// Where a window stays clear of every other test window: test processes share one display, and
// a window uncovered by another gets repainted, which a test counting paints must not see.
inline juce::Point<int> offScreenPosition() { return { 6000, 6000 }; }

// Runs the message loop until the condition holds or the time-out passes; true when it held.
// A loaded machine (sanitizers, parallel tests) may need far longer than the nominal periods.
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000);

// A click as the button delivers it, on a later turn of the message loop; waits for that turn
// rather than a fixed pause (a loaded machine may take far longer).
inline void click (juce::Button& button)
{
    auto previous = button.onClick;
    bool clicked = false;
    button.onClick = [&previous, &clicked]
    {
        if (previous)
            previous();
        clicked = true;
    };
    button.triggerClick();
    pumpUntil ([&clicked] { return clicked; });
    button.onClick = previous;
}

// Runs the message loop until the counter has stood still for quietMilliseconds (window exposure
// and first paints arrive late on a loaded machine), at most timeoutMilliseconds.
void pumpUntilQuiet (const std::function<int()>& counter, int quietMilliseconds = 400, int timeoutMilliseconds = 10000);

// Laid over a widget, it is painted whenever anything under it is. A loaded machine can hold a
// pending paint back for a long while, so a count has settled only after a quiet second.
struct PaintCounter : juce::Component
{
    explicit PaintCounter (juce::Component& over)
    {
        setInterceptsMouseClicks (false, false);
        over.addAndMakeVisible (*this);
        setBounds (over.getLocalBounds());
    }
    void paint (juce::Graphics&) override { ++paints; }
    int settledPaints()
    {
        pumpUntilQuiet ([this] { return paints; }, 1000);
        return paints;
    }
    int paints = 0;
};

// A press and release at a point of a component on the desktop, through its window as the
// system delivers them.
void sendMouseClick (juce::Component& target, juce::Point<float> position);

// The centre of a component in its window's coordinates; the origin when it is not on the desktop.
inline juce::Point<float> centreOf (juce::Component& c)
{
    auto* peer = c.getPeer();
    return peer == nullptr ? juce::Point<float>()
                           : peer->getComponent().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
}
} // namespace tavo::test
