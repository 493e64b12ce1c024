#pragma once

#include "tools/editor-host/EditorViews.h"

#include <array>

// The pages whose controls follow their parameters, visited again with a factory program loaded,
// so the PNGs show a program's values on the bound knobs, switches and menus.
namespace tavo::tools
{
extern const std::array<EditorView, 13> factoryProgramViews;

// The program those views load, by its index among the processor's programs.
constexpr int renderedFactoryProgram = 120;
} // namespace tavo::tools
