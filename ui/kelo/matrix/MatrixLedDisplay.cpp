#include "ui/kelo/matrix/MatrixLedDisplay.h"
#include "ui/kelo/ShownOnScreen.h"

#include "ui/kelo/DotLedText.h"

namespace kelo::ui
{
MatrixLedDisplay::MatrixLedDisplay()
{
    startTimer (33);
}

MatrixLedDisplay::~MatrixLedDisplay()
{
    stopTimer();
}

void MatrixLedDisplay::paint (juce::Graphics& g)
{
    DotLedText::paint (g, getWidth(), getHeight(), text, juce::Time::getMillisecondCounterHiRes(), true, pictures);
}

void MatrixLedDisplay::timerCallback()
{
    if (isShownOnScreen (*this) && DotLedText::tickerHasText (text))
        repaint (DotLedText::tickerArea (getWidth(), getHeight()));
}
} // namespace kelo::ui
