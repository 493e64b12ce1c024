/*
 * Picks one of four macro accents, an index of -1 giving the first and 9 the last, and derives
 * both tints from that same clamped lookup.
 */
#include "ui/editor/modulation/MacroColours.h"

#include "ui/editor/displays/DerivedColours.h"
#include "ui/editor/modulation/DockState.h"

namespace tavo::ui
{
juce::Colour macroColour (int macro)
{
    return juce::Colour (macroAccentColours[(size_t) juce::jlimit (0, 3, macro)]);
}

juce::Colour macroColourWithAlpha (int macro, juce::uint8 alpha)
{
    return macroColour (macro).withAlpha (alpha);
}

juce::Colour macroColourBrightened (int macro, float amount)
{
    return brightenedBy (macroColour (macro), amount);
}
} // namespace tavo::ui
