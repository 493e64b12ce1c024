#pragma once

#include "tools/editor-host/EditorViews.h"

namespace tavo::tools
{
// The Mod Map workspace on MODULATORS (the list, the route card on each tab, the trigger editor
// compact and full, and bound to a trigger it explains), on MACROS with a macro source and on MATRIX following a row. The dock's
// widgets are put in their containers and shown per tab as the dock's builder and inspector
// will, so the captures show the layout's geometry; resetLayoutState leaves each view.
extern const std::array<EditorView, 14> modMapViews;
} // namespace tavo::tools
