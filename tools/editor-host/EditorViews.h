#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class TAVOAudioProcessorEditor;

namespace tavo::tools
{
// A view of the editor the tools visit: its name (used in file names), how to reach it, which
// component shows it, and the page the editor must report once it is there.
struct EditorView
{
    const char* name;
    void (*reach) (TAVOAudioProcessorEditor&);
    juce::Component& (*capture) (TAVOAudioProcessorEditor&);
    int expectedPage;
};

extern const std::array<EditorView, 10> editorViews;
} // namespace tavo::tools
