#pragma once

#include "tools/editor-host/EditorViews.h"

namespace tavo::tools
{
// The LFO 1 card on the MODULATORS page after the user switched its sync on with "1/4" chosen,
// and the MACROS page after two of Macro 1's target slots were given destinations (the cutoff and
// the resonance, each then given some depth). Each starts from a matrix with no route on.
extern const std::array<EditorView, 2> modulatorActionViews;
} // namespace tavo::tools
