#pragma once

namespace tavo::test
{
// A bare X server (Xvfb without a window manager) has not yet created the window-manager atoms
// that JUCE looks up without creating them, so putting a window on the desktop fails with
// BadAtom. This creates them once; without a display it does nothing.
void prepareHeadlessDisplay();
} // namespace tavo::test
