#pragma once

#include "tools/editor-host/EditorViews.h"

namespace tavo::tools
{
// The destination dock as its inspector fills it from real routes: an LFO1 -> Cutoff route on each
// of the five tabs, the LFO1 source overview, the LFO rate target of a Macro1 -> LFO1 Rate route,
// and the MACROS page with an empty and an assigned macro. The views write routes into the
// processor; each starts from a matrix with no route on.
extern const std::array<EditorView, 9> dockInspectorViews;
} // namespace tavo::tools
