/*
 * Stores the editor's test hooks in function-local statics, returned by reference so an assignment
 * persists.
 */
#include "ui/editor/EditorTestHooks.h"

namespace tavo::ui
{
std::function<void()>& editorConstructionTestHook()
{
    // Constructed empty on the first call.
    static std::function<void()> hook;
    return hook;
}

std::function<void (int, juce::Component&)>& signalFlowModuleMenuTestHook()
{
    static std::function<void (int, juce::Component&)> hook;
    return hook;
}
} // namespace tavo::ui
