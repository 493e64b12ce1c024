#pragma once

#include <functional>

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
} // namespace tavo::ui
