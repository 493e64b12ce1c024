#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/WrappingTextBox.h"
#include "ui/kelo/matrix/MatrixPanel.h"

namespace tavo::ui
{
// Page 2: the 48-route matrix and its routing summary; its signal-flow view shows the widgets of
// the signal-flow page.
struct MatrixPage : juce::Component
{
    juce::Label summaryHeading;
    kelo::ui::WrappingTextBox summaryBox;
    juce::TextButton openMatrixEditorButton { "Open Matrix Editor" };
    kelo::ui::MatrixPanel matrixPanel;
};
} // namespace tavo::ui
