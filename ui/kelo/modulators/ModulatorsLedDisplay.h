#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/DotLedText.h"
#include "ui/kelo/RepaintCover.h"

#include <functional>

namespace kelo::ui
{
// The modulators page's LED information line: pages through the help texts until the first
// information text arrives, then shows that text, its third line running as a ticker.
class ModulatorsLedDisplay : public juce::Component,
                             public juce::Timer
{
public:
    ModulatorsLedDisplay();

    // The three-line text shown while nothing is pointed at.
    static const juce::String& idleText();

    static constexpr int timerPeriodMs = 33;
    static constexpr double pagePeriodMs = 5200.0;

    // Gives the help pages, shows the first and starts the page clock and the timer.
    void startPaging (const juce::StringArray& helpPages);

    void setText (const juce::String& newText);

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // Milliseconds of the high-resolution counter; replaceable so paging can be timed in tests.
    double now() const { return clock ? clock() : juce::Time::getMillisecondCounterHiRes(); }

    juce::String text;
    juce::StringArray pages;
    int pageIndex = 0;
    double lastPageTimeMs = 0.0;
    bool paging = true;
    std::function<double()> clock;

    // Lies over the ticker's row, so a ticker step repaints that row alone.
    RepaintCover tickerCover { *this };

private:
    DotLedText::Pictures pictures;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatorsLedDisplay)
};
} // namespace kelo::ui
