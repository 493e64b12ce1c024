#pragma once

#include "ui/editor/EditorTestAccess.h"

// The editor's page indices and page sizes the tests use, and selecting a page with the header buttons' colours
// and the layout brought up to date.
namespace tavo::test
{
inline constexpr int modulatorsPage = 1, matrixPage = 2, macrosPage = 3;

// A page's content area at the smallest and the largest window on the aspect line.
inline constexpr int smallPageW = 1168, smallPageH = 521, largePageW = 2192, largePageH = 1133;

inline void showPage (TAVOAudioProcessorEditor& editor, int page)
{
    EditorTestAccess::selectPage (editor, page);
    editor.refreshHeaderButtonColours();
    editor.resized();
}
} // namespace tavo::test
