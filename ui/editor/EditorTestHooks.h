#pragma once

#include <functional>

namespace juce
{
class Component;
} // namespace juce

namespace tavo::ui
{
// Lets a test make one of the editor's member constructors throw, to show that a failing editor
// reaches the host as the fallback editor. Empty outside tests.
std::function<void()>& editorConstructionTestHook();

inline void runEditorConstructionTestHook()
{
    if (auto& hook = editorConstructionTestHook())
        hook();
}

// Sees each request for a signal-flow stage's menu (stage, anchor) before the menu opens. Empty
// outside tests.
std::function<void (int, juce::Component&)>& signalFlowModuleMenuTestHook();
} // namespace tavo::ui
