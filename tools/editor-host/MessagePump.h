#pragma once

namespace tavo::tools
{
// Runs the message loop on the calling (message) thread for about the given time, blocking
// between events as a host's loop does, so timers, repaints and async updates happen. JUCE's own
// timed dispatch loop exists only where modal loops are permitted, which the product switches off.
void pumpMessages (int milliseconds);
} // namespace tavo::tools
