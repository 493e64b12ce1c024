/*
 * Holds the text on display and switches between paging through the help pages and showing one
 * fixed text. setText chooses the mode, the timer turns pages or moves the ticker, and paint draws
 * whatever text currently holds. The timer runs only once startPaging has been called.
 */
#include "ui/kelo/modulators/ModulatorsLedDisplay.h"
#include "ui/kelo/ShownOnScreen.h"

#include "ui/kelo/DotLedText.h"

namespace kelo::ui
{
const juce::String& ModulatorsLedDisplay::idleText()
{
    static const juce::String text ("MODULATORS\nSELECT A SOURCE OR CONTROL\nTIP: HOVER OR ADJUST A PARAMETER TO SEE DETAILS.");
    return text;
}

ModulatorsLedDisplay::ModulatorsLedDisplay()
{
    addAndMakeVisible (tickerCover);
}

void ModulatorsLedDisplay::startPaging (const juce::StringArray& helpPages)
{
    pages = helpPages;
    pageIndex = 0;
    paging = true;
    text = pages.isEmpty() ? idleText() : pages[0];
    lastPageTimeMs = now();
    startTimer (timerPeriodMs);
}

void ModulatorsLedDisplay::setText (const juce::String& newText)
{
    // The idle text is a signal to page, not a text to show when there are pages. If paging
    // already runs, the page and its clock are left alone, so repeated idle calls do not throw the
    // display back to the first page.
    if (newText.trim() == idleText())
    {
        if (! paging)
        {
            paging = true;
            pageIndex = 0;
            text = pages.isEmpty() ? idleText() : pages[0];
            lastPageTimeMs = now();
        }
    }
    else
    {
        paging = false;
        if (text != newText)
            text = newText;
    }

    repaint();
}

void ModulatorsLedDisplay::timerCallback()
{
    // The page clock is not moved while hidden, so after a longer absence the first visible tick
    // turns the page at once.
    if (! isShownOnScreen (*this))
        return;

    const auto time = now();
    // With a tick every 33 ms, a page turns on the first tick at or after 5200 ms. A single page
    // never turns.
    if (paging && pages.size() >= 2 && time - lastPageTimeMs >= pagePeriodMs)
    {
        pageIndex = (pageIndex + 1) % pages.size();
        text = pages[pageIndex];
        // Restarting from the present time, not adding a period, means a late tick turns one page
        // and does not race through those missed.
        lastPageTimeMs = time;
        repaint();
        return;
    }

    // Keeps the ticker of the third line moving; a still text costs no repaint.
    if (DotLedText::tickerHasText (text))
        tickerCover.repaintArea (DotLedText::tickerArea (getWidth(), getHeight()));
}

void ModulatorsLedDisplay::paint (juce::Graphics& g)
{
    DotLedText::paint (g, getWidth(), getHeight(), text, now(), false, pictures);
}

void ModulatorsLedDisplay::resized()
{
    tickerCover.setBounds (DotLedText::tickerArea (getWidth(), getHeight()));
}
} // namespace kelo::ui
