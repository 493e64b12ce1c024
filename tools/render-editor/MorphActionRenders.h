#pragma once

#include "tools/editor-host/EditorViews.h"

namespace tavo::tools
{
// FILTER / MORPH through its actions: the waveform view chosen with the "Waveform" tab (8
// filters), and the morph space and the first visualizer after the morph point was dragged
// across the view, leaving its trail. Each starts from the plain state and leaves the filter view.
extern const std::array<EditorView, 2> morphActionViews;
} // namespace tavo::tools
