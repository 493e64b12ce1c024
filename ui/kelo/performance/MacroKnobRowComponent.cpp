#include "ui/kelo/performance/MacroKnobRowComponent.h"

// Still to come: the knobs and a layout that honours the two choices.
namespace kelo::ui
{
void MacroKnobRowComponent::resized()
{
    // The real row reserves the LED area between its knob groups; with no knobs yet it is the
    // whole row.
    ledArea = getLocalBounds();
}

void MacroKnobRowComponent::setShowMorphKnob (bool shouldShow)
{
    if (shouldShow == showMorphKnob)
        return;

    showMorphKnob = shouldShow;
    resized();
    repaint();
}

void MacroKnobRowComponent::setSplitAroundCentre (bool shouldSplit)
{
    if (shouldSplit == splitAroundCentre)
        return;

    splitAroundCentre = shouldSplit;
    resized();
    repaint();
}
} // namespace kelo::ui
