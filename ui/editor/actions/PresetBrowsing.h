#pragma once

// Stepping through the factory programs.
namespace tavo::ui
{
// The program "<" (direction 0 or less) or ">" goes to: one step in index order, no wrap-around.
// At either end the step goes nowhere and answers the current program.
int steppedProgram (int current, int direction, int programCount);
} // namespace tavo::ui
