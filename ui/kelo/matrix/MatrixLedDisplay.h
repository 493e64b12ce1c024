#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/DotLedText.h"

namespace kelo::ui
{
// Three lines of dot-LED text (MatrixPanel::MatrixLedDisplay); the third runs as a ticker, so a
// 33 ms timer repaints the display while it shows and that line has text.
class MatrixLedDisplay : public juce::Component,
                         public juce::Timer
{
public:
    MatrixLedDisplay();
    ~MatrixLedDisplay() override;

    void paint (juce::Graphics&) override;

    void timerCallback() override;

    juce::String text;

private:
    DotLedText::Pictures pictures;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixLedDisplay)
};
} // namespace kelo::ui
