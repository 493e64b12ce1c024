/*
 * Paints a section's card and turns mouse releases into card or image clicks. flatInteriorContains
 * and fillFlatInterior work as a pair: once the first accepts an area, the second reproduces the
 * card's pixels there. Both share bodyColour and interiorTint with paint, so a change to the
 * card's fills must be made in both places.
 */
#include "ui/editor/displays/SettingsSectionCard.h"

#include "ui/editor/displays/ClickableImageComponent.h"

namespace tavo::ui
{
namespace
{
    constexpr juce::uint32 bodyArgb = 0xff10151b, plainOutlineArgb = 0xff2a2a2a;
    constexpr float accentBlend = 0.025f;
} // namespace

juce::Colour SettingsSectionCard::bodyColour() const
{
    const juce::Colour body (bodyArgb);
    return isAccented() ? body.interpolatedWith (accentColour, accentBlend) : body;
}

bool SettingsSectionCard::flatInteriorContains (juce::Rectangle<int> area) const
{
    // The body's corners have a 6 px radius from 0.6 px in and the accent stripe ends 2.6 px down:
    // 8 px in is past all of them.
    if (area.isEmpty() || ! getLocalBounds().reduced (8).contains (area))
        return false;
    // The image is painted over the fills, so an area touching its bounds is not flat.
    return ! (image.isValid() && imageBounds.intersects (area));
}

void SettingsSectionCard::fillFlatInterior (juce::Graphics& g) const
{
    // The same two fills as paint, so the pixels blend alike.
    g.fillAll (bodyColour());
    if (isAccented())
        g.fillAll (interiorTint());
}

void SettingsSectionCard::mouseUp (const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown())
        return;
    // Without an onImageClick handler, a click on the image counts as a click on the card.
    if (image.isValid() && onImageClick && imageBounds.contains (e.getPosition()))
    {
        onImageClick();
        return;
    }
    if (onClick)
        onClick();
}

void SettingsSectionCard::paint (juce::Graphics& g)
{
    const auto w = juce::jmax ((float) getWidth() - 1.2f, 0.0f), h = juce::jmax ((float) getHeight() - 1.2f, 0.0f);
    const juce::Rectangle<float> body { 0.6f, 0.6f, w, h };
    const auto accented = isAccented();

    g.setColour (bodyColour());
    g.fillRoundedRectangle (body, 6.0f);

    if (accented)
    {
        g.setColour (interiorTint());
        // Inset 1 px from the body on each side, with the radius reduced by the same 1 px.
        g.fillRoundedRectangle ({ 1.6f, 1.6f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) }, 5.0f);
        g.setColour (accentColour.withAlpha ((juce::uint8) 0xd1));
        // The stripe is 18% of the width up to 72 px: 54 px at w = 300.
        g.fillRect (juce::Rectangle<float> { 12.6f, 0.6f, juce::jmin (0.18f * w, 72.0f), 2.0f });
    }

    if (accented)
        g.setColour (accentColour.withAlpha (outlineGlow > 0.0f ? juce::jmin (outlineGlow, 0.34f) : 0.0f));
    else
        g.setColour (juce::Colour (plainOutlineArgb));
    g.drawRoundedRectangle (body, 6.0f, 1.0f);

    if (image.isValid() && imageBounds.getWidth() > 0 && imageBounds.getHeight() > 0)
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (image, ClickableImageComponent::placement (imageBounds.toFloat(), image.getWidth(), image.getHeight()));
    }
}
} // namespace tavo::ui
