/*
 * Paints a translucent plate with its accent lines and title, after cutting the areas covered by
 * opaque components in front out of the clip. The saved graphics state undoes that cut when paint
 * ends.
 */
#include "ui/editor/displays/ToneSectionPanel.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/RepaintCover.h"

namespace tavo::ui
{
void ToneSectionPanel::paint (juce::Graphics& g)
{
    // A display in front that repaints through a cover would otherwise have this plate painted
    // again under it on every repaint.
    const juce::Graphics::ScopedSaveState saved (g);
    kelo::ui::excludeOpaqueInFront (*this, g);

    const auto W = getWidth(), H = getHeight();
    const auto w = (float) juce::jmax (W - 1, 0), h = (float) juce::jmax (H - 1, 0);

    g.setColour (juce::Colour (0x32131b24));
    g.fillRect (juce::Rectangle<float> { 0.5f, 0.5f, w, h });

    g.setColour (accentColour.withAlpha ((juce::uint8) 0xc7));
    // The bar takes 24% of the width up to 64 pixels: 48 at w = 200.
    g.fillRect (juce::Rectangle<float> { 12.5f, 0.5f, juce::jmin (0.24f * w, 64.0f), 2.0f });

    // True only for w above 24, so the hairline's width of w - 24 stays positive.
    if (w + 0.5f - 12.0f > 12.5f)
    {
        g.setColour (accentColour.withAlpha ((juce::uint8) 0x1a));
        g.fillRect (juce::Rectangle<float> { 12.5f, (float) H - 1.0f, w - 24.0f, 1.0f });
    }

    g.setColour (juce::Colour (0xffb8c9d6));
    g.setFont (kelo::ui::makeFont ("Avenir Next", 10.5f, juce::Font::bold));
    g.drawText (title, 12, 7, juce::jmax (W - 24, 0), juce::jmin (juce::jmax (H - 14, 0), 16), juce::Justification::centredLeft, true);
}
} // namespace tavo::ui
