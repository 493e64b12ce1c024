#pragma once

#include "tools/editor-host/EditorViews.h"

namespace tavo::tools
{
// The LFO 1 card on the MODULATORS page after the user switched its sync on with "1/4" chosen,
// and the MACROS page after two target slots were given destinations (Macro 1 on the cutoff with
// some depth, Macro 2 on the resonance). Each starts from a matrix with no route on.
extern const std::array<EditorView, 2> modulatorActionViews;
} // namespace tavo::tools
