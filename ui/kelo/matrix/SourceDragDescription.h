#pragma once

#include <juce_core/juce_core.h>

namespace kelo::ui
{
// The source number a card header's drag description names: "modsrc:", optional blanks, decimal
// digits, optional blanks, then "|" (followed by the card title) or the end. Only numbers a card
// header can produce and the source selectors list are taken (1 to 40 and 58); anything else,
// malformed or not, gives -1. Digits saturate instead of overflowing.
int sourceNumberFromDragDescription (const juce::var& description);
} // namespace kelo::ui
