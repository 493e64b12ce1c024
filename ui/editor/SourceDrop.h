#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/editor/modulation/DropPreviewState.h"

// The texts of a drop preview: what a modulation source dragged over a control would do.
namespace tavo::ui
{
// The source's name as its drag names it (the text after the first "|"), else the name table's
// entry for the number; empty for no source.
juce::String dropSourceName (const juce::String& description, int source);

// What a drop would do to the route it lands on.
enum class DropRoutePiece { none, newRoute, updateRoute, noFreeRoute };

// "LFO1 -> Cutoff"; without a source name the table's entry for the number.
juce::String dropPreviewTitle (const juce::String& sourceName, int source, const juce::String& destinationName);
// "Amount +33%  |  New Route #1": each piece only when there is something to say.
juce::String dropPreviewDetail (bool hasAmount, float amount, DropRoutePiece piece, int route);

// The two lines drawn over the control of a showing preview. destinationKnown: the control's
// parameter is a modulation destination, so a missing route means every route is in use.
struct DropPreviewLabel
{
    juce::String title, detail;
};
DropPreviewLabel dropPreviewLabel (const DropPreviewState&, bool destinationKnown);
} // namespace tavo::ui
