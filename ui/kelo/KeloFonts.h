#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kelo::ui
{
// The editor's fonts. The design names macOS fonts ("Avenir Next", "Menlo") that other systems lack,
// so the editor carries its own stand-ins: Manrope for the sans and DejaVu Sans Mono for the
// monospaced face, each in a regular and a bold cut.
//
// A font is never made from a name alone: JUCE resolves such a font through its default look and
// feel, not the look and feel of the component that draws it, so the stand-ins would be missed
// wherever the two differ. Every font of the editor is made here and carries its typeface.

// A font of a design name, a height and juce::Font style flags. "Menlo" is drawn in DejaVu Sans Mono;
// "Avenir Next" and every other name in Manrope, the product's sans. The bold flag picks the bold
// cut and the underline flag is kept; there is no italic cut, so italic draws upright.
juce::Font makeFont (const juce::String& name, float height, int styleFlags = juce::Font::plain);

// The embedded typeface that stands in for a font, from its typeface name and whether it is bold:
// the mapping makeFont uses, also covering JUCE's placeholder names for the default sans-serif and
// monospaced fonts and the embedded families' own names. For a look and feel's getTypefaceForFont.
juce::Typeface::Ptr typefaceFor (const juce::Font& font);
} // namespace kelo::ui
