#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/DotLedText.h"
#include "ui/kelo/RepaintCover.h"

#include <functional>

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
    void resized() override;

    void timerCallback() override;

    // Milliseconds of the high-resolution counter; replaceable so the ticker can be timed in tests.
    double now() const { return clock ? clock() : juce::Time::getMillisecondCounterHiRes(); }

    juce::String text;
    std::function<double()> clock;

    // Lies over the ticker's row, so a ticker step repaints that row alone.
    RepaintCover tickerCover { *this };

private:
    DotLedText::Pictures pictures;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixLedDisplay)
};
} // namespace kelo::ui
