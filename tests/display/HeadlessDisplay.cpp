#include "HeadlessDisplay.h"

#include <X11/Xlib.h>

#include <array>

namespace tavo::test
{
namespace
{
    // Test processes share one server, so a window can vanish between a query and the next; Xlib's
    // default handler would end the process for that. JUCE ignores such errors while it runs and
    // puts back the handler it found when it shuts down, which is this one.
    int ignoreXError (Display*, XErrorEvent*) { return 0; }
}

void prepareHeadlessDisplay()
{
    XSetErrorHandler (ignoreXError);

    static constexpr std::array names {
        "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
        "_NET_WM_USER_TIME", "_NET_ACTIVE_WINDOW", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
        "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
        "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_MOVERESIZE", "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS",
        "_WIN_HINTS", "KWM_WIN_DECORATION", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", "_XEMBED", "_XEMBED_INFO",
    };

    // The connection stays open for the life of the process: a bare server forgets its atoms
    // when its last client leaves.
    static Display* const display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;

    for (const auto* name : names)
        XInternAtom (display, name, False);

    XSync (display, False);
}
} // namespace tavo::test
