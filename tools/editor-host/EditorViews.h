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

// Views of the layout's states beyond the pages: slot counts, the destination dock, the rack
// overlay and the phrase popup. Each starts from the plain state; resetLayoutState leaves it.
extern const std::array<EditorView, 6> layoutStateViews;
void resetLayoutState (TAVOAudioProcessorEditor&);

// The sub-pages, views and modes of SONIC CONTROL, GAIN STAGE and SETTINGS. Each starts from the
// plain state; resetLayoutState leaves it on the first of each.
extern const std::array<EditorView, 19> subPageViews;
} // namespace tavo::tools
