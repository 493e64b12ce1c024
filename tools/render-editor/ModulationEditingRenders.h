#pragma once

#include "tools/editor-host/EditorViews.h"

namespace tavo::tools
{
// The route editor's trigger panel on the SOURCE tab of a Trigger 1 route, once per kind of
// watched signal the range display draws (plain, LFO, envelope, stereo field, morph space); the
// DEST tab of an LFO1 Rate route aimed at "1/8" through its Target Rate knob; and the MACROS page
// with each macro selected. The views write routes into the processor; each starts from a matrix
// with no route on.
extern const std::array<EditorView, 10> modulationEditingViews;
} // namespace tavo::tools
