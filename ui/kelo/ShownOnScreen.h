#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// What Component::isShowing answers, for the timers that ask it on every tick: the component and
// all its parents visible, on a window that is not minimised. Asking a window whether it is
// minimised is a round trip to the window server on Linux, so that part is asked again at most
// every quarter of a second. Message thread only.
bool isShownOnScreen (const juce::Component& component);
} // namespace kelo::ui
