#pragma once

namespace tavo::ui::EditorClock
{
// The one clock every time-out of the editor reads: high-resolution milliseconds.
double nowMs();

// Tests replace the clock with their own; nullptr restores the real one.
using Source = double (*)();
void setSourceForTesting (Source source);
} // namespace tavo::ui::EditorClock
