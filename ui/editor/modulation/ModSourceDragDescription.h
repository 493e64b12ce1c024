#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// Drag descriptions of modulation sources: "modsrc:" + number + "|" + name (the prefix may also
// follow other words, in any case), or "src " / "source " + number. The source number, 1..58, or
// -1 for anything else.
int parseModSourceDescription (const juce::DragAndDropTarget::SourceDetails&);
int parseModSourceDescription (const juce::String& description);

// The number part of a description (before the first "|", blanks trimmed): digits only and
// 1..58, else -1.
int parseModSourceNumber (const juce::String& numberPart);
} // namespace tavo::ui
