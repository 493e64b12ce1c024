#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
// The card that holds one section's widgets as children. An accent colour with a non-zero alpha
// tints the card and its outline; an optional image reports its own clicks.
class SettingsSectionCard : public juce::Component
{
public:
    SettingsSectionCard() = default;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    bool isAccented() const noexcept { return accentColour.getAlpha() != 0; }
    // The body colour: dark, or blended a little toward the accent.
    juce::Colour bodyColour() const;
    // The accent's faint wash over the inside of the body; transparent when not accented.
    juce::Colour interiorTint() const noexcept
    {
        return isAccented() ? accentColour.withAlpha ((juce::uint8) 0x09) : juce::Colours::transparentBlack;
    }

    // Whether `area` (in the card's space) lies where the card paints only its body and tint:
    // clear of its rounded edge, outline, accent stripe and image.
    bool flatInteriorContains (juce::Rectangle<int> area) const;
    // Fills the context's clip with what the card paints in that flat inside.
    void fillFlatInterior (juce::Graphics&) const;

    std::function<void()> onClick;
    juce::Image image;
    juce::Rectangle<int> imageBounds;
    std::function<void()> onImageClick;
    juce::Colour accentColour;
    float outlineGlow = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsSectionCard)
};
} // namespace tavo::ui
