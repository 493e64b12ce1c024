/*
 * Draws the text through DotLedText at the time given by now(), and on each timer tick repaints
 * just the ticker's area. resized lays tickerCover over that same area, so both must take it from
 * DotLedText::tickerArea.
 */
#include "ui/kelo/matrix/MatrixLedDisplay.h"
#include "ui/kelo/ShownOnScreen.h"

#include "ui/kelo/DotLedText.h"

namespace kelo::ui
{
MatrixLedDisplay::MatrixLedDisplay()
{
    addAndMakeVisible (tickerCover);
    startTimer (33);
}

MatrixLedDisplay::~MatrixLedDisplay()
{
    stopTimer();
}

void MatrixLedDisplay::paint (juce::Graphics& g)
{
    DotLedText::paint (g, getWidth(), getHeight(), text, now(), true, pictures);
}

void MatrixLedDisplay::resized()
{
    tickerCover.setBounds (DotLedText::tickerArea (getWidth(), getHeight()));
}

void MatrixLedDisplay::timerCallback()
{
    if (isShownOnScreen (*this) && DotLedText::tickerHasText (text))
        tickerCover.repaintArea (DotLedText::tickerArea (getWidth(), getHeight()));
}
} // namespace kelo::ui
