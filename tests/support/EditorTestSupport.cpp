#include "support/EditorTestSupport.h"

#include <gtest/gtest.h>

// JUCE's own dispatch step (its message loop is not offered to plug-in code); the tests run the
// loop themselves so timers and posted messages arrive.
namespace juce::detail
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace tavo::test
{
OpenEditor::OpenEditor() : ownHost (std::make_unique<OfflineHost>())
{
    ownHost->prepare (48000.0, 512);
    open (ownHost->processor());
}

OpenEditor::OpenEditor (TAVOAudioProcessor& processorToEdit)
{
    open (processorToEdit);
}

void OpenEditor::open (TAVOAudioProcessor& processorToEdit)
{
    hostedProcessor = &processorToEdit;
    editorWindow.reset (hostedProcessor->createEditor());
    typedEditor = dynamic_cast<TAVOAudioProcessorEditor*> (editorWindow.get());
    if (typedEditor == nullptr)
        throw std::runtime_error ("the editor fell back: " + editorWindow->getDescription().toStdString());
    typedEditor->addToDesktop (0);
    typedEditor->setVisible (true);
}

OpenEditor::~OpenEditor()
{
    editorWindow.reset();
}

void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    while (juce::Time::getMillisecondCounterHiRes() < end)
        if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;
        pumpMessages (10);
    }
    return true;
}

void pumpUntilQuiet (const std::function<int()>& counter, int quietMilliseconds, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;
    auto last = counter();
    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        pumpMessages (quietMilliseconds);
        const auto now = counter();
        if (now == last)
            return;
        last = now;
    }
}

void sendMouseClick (juce::Component& target, juce::Point<float> position)
{
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return;

    const auto now = juce::Time::getCurrentTime().toMilliseconds();
    const auto source = juce::MouseInputSource::InputSourceType::mouse;
    const auto pressed = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    peer->handleMouseEvent (source, position, pressed, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, now);
    peer->handleMouseEvent (source, position, juce::ModifierKeys(), juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, now + 1);
}
} // namespace tavo::test
