#pragma once

#include "ui/kelo/ParameterSyncScope.h"

#include <functional>
#include <utility>

namespace tavo::editor
{
// A widget's change is the user's unless a binding is moving the widget from its parameter (host
// automation, a program or state load, undo, the editor's own opening): those run inside a
// ParameterSyncScope and must never write back.
inline bool isUserWidgetChange() noexcept { return ! kelo::ui::ParameterSyncScope::isActive(); }

// Puts `extra` behind whatever `member` already holds: the earlier handler runs first, then the
// extra work. Every later assignment to a hooked member goes through here so no handler is lost.
template <typename... Args, typename Extra>
void chainCallback (std::function<void (Args...)>& member, Extra&& extra)
{
    member = [previous = member, extra = std::forward<Extra> (extra)] (Args... args)
    {
        if (previous)
            previous (args...);
        extra (args...);
    };
}
} // namespace tavo::editor
