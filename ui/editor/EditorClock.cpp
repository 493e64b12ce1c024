/*
 * Returns the editor's time in milliseconds from the stored replacement function, or from JUCE's
 * high-resolution counter while none is stored; the pointer is swapped atomically.
 */
#include "ui/editor/EditorClock.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace tavo::ui::EditorClock
{
namespace
{
    std::atomic<Source> replacement { nullptr };
}

double nowMs()
{
    if (const auto source = replacement.load (std::memory_order_relaxed))
        return source();
    return juce::Time::getMillisecondCounterHiRes();
}

void setSourceForTesting (Source source)
{
    replacement.store (source, std::memory_order_relaxed);
}
} // namespace tavo::ui::EditorClock
