#include "ui/editor/EditorTestHooks.h"

namespace tavo::ui
{
std::function<void()>& editorConstructionTestHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace tavo::ui
