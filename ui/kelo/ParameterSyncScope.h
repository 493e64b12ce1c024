#pragma once

#include <juce_events/juce_events.h>

namespace kelo::ui
{
// Held while a parameter's value is being pushed into the controls that show it (automation, a
// program or state load, undo, a learned controller, the editor's own opening). Everything that
// runs inside, the controls' change callbacks included, is a push and must not write a parameter
// back: the bindings refuse to, and callbacks that write by identifier test isActive() first.
// Scopes nest; message thread only.
class ParameterSyncScope
{
public:
    ParameterSyncScope() noexcept
    {
        JUCE_ASSERT_MESSAGE_THREAD
        ++depth();
    }

    ~ParameterSyncScope() noexcept { --depth(); }

    static bool isActive() noexcept { return depth() > 0; }

    ParameterSyncScope (const ParameterSyncScope&) = delete;
    ParameterSyncScope& operator= (const ParameterSyncScope&) = delete;

private:
    static int& depth() noexcept
    {
        static int nesting = 0;
        return nesting;
    }
};
} // namespace kelo::ui
