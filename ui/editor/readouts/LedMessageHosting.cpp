/*
 * Writes a timed LED message through a temporary slot that refers to the editor's own members, so
 * the message outlives the slot.
 */
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorClock.h"
#include "ui/editor/readouts/LedMessages.h"

void TAVOAudioProcessorEditor::showLedMessage (const juce::String& title, const juce::String& line,
                                               const juce::String& status, juce::uint32 durationMs)
{
    tavo::ui::LedMessageSlot { ledMessageText, ledMessageUntilMs }
        .show (title, line, status, durationMs, tavo::ui::EditorClock::nowMs());
}
