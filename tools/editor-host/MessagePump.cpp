#include "tools/editor-host/MessagePump.h"

#include <juce_events/juce_events.h>

#if JUCE_MAC
 #include <CoreFoundation/CoreFoundation.h>
#else
namespace juce::detail
{
// JUCE's platform message dispatch (Linux and Windows), the step its own dispatch loops repeat.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce::detail
#endif

namespace tavo::tools
{
void pumpMessages (int milliseconds)
{
   #if JUCE_MAC
    CFRunLoopRunInMode (kCFRunLoopDefaultMode, juce::jmax (1, milliseconds) / 1000.0, false);
   #else
    // A one-shot timer ends the wait: its message wakes the blocking dispatch, so the loop neither
    // spins nor oversleeps when the editor is quiet.
    struct Alarm final : juce::Timer
    {
        void timerCallback() override
        {
            rang = true;
            stopTimer();
        }

        bool rang = false;
    };

    Alarm alarm;
    alarm.startTimer (juce::jmax (1, milliseconds));
    while (! alarm.rang)
        juce::detail::dispatchNextMessageOnSystemQueue (false);
   #endif
}
} // namespace tavo::tools
