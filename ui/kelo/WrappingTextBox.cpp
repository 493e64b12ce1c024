#include "ui/kelo/WrappingTextBox.h"

namespace kelo::ui
{
WrappingTextBox::WrappingTextBox (const juce::String& boxName)
    : juce::TextEditor (boxName)
{
    // Made at no width: unwrapped until the first legible layout.
    TextEditor::setMultiLine (true, false);
    setReadOnly (true);
}

void WrappingTextBox::resized()
{
    const bool legible = getWidth() >= minimumWrapWidth;
    if (legible == wrapping)
    {
        TextEditor::resized();
        return;
    }

    wrapping = legible;
    if (! legible)
    {
        // Off before the text area shrinks: switching lays the text out unwrapped at the old width,
        // then lays the box out again at its new one (through this function, now in step).
        TextEditor::setMultiLine (true, false);
        return;
    }

    // On only once the text area has its legible width, so the first wrap is at that width.
    TextEditor::resized();
    TextEditor::setMultiLine (true, true);
}
} // namespace kelo::ui
