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

// What one look-up during a drag found; shown again only when it differs from what the preview
// shows: another control, area, source or route, or an amount at least 0.005 away.
struct DropPreviewLookup
{
    juce::String parameterId;
    juce::Rectangle<int> bounds;
    bool hasAmount = false;
    float amount = 0.0f;
    int source = 0, route = -1;
    bool isNew = false;
};
bool showsSameDropPreview (const DropPreviewState&, const DropPreviewLookup&);

// The two lines drawn over the control of a showing preview. destinationKnown: the control's
// parameter is a modulation destination, so a missing route means every route is in use.
struct DropPreviewLabel
{
    juce::String title, detail;
};
DropPreviewLabel dropPreviewLabel (const DropPreviewState&, bool destinationKnown);
} // namespace tavo::ui
