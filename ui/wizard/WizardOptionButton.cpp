// The option cards of a wizard step page.
#include "ui/wizard/SoundWizardComponent.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/wizard/WizardWidgetFaces.h"

namespace tavo::ui
{
// Works out the card's geometry and colours without drawing, so the look depends on these
// arguments alone. paintButton then draws the result. The stripe and badge rectangles are filled
// in even when their flags are off, so a painter has to check the flags.
OptionCardFace optionCardFace (int width, int height, juce::uint32 accentArgb, bool selected, bool recommended,
                               bool highlighted, bool down)
{
    const auto accent = juce::Colour (accentArgb);
    // The card is inset by 0.75 on each side, half the widest border, so a 1.5 stroke stays inside
    // the component.
    const float w = juce::jmax ((float) width - 1.5f, 0.0f);
    const float h = juce::jmax ((float) height - 1.5f, 0.0f);

    OptionCardFace f;
    f.card = { 0.75f, 0.75f, w, h };
    const auto base = juce::Colour (selected ? 0xff243d4b : 0xff14212a);
    // A press wins over a hover.
    f.fill = down ? base.brighter (0.1f) : (highlighted ? base.brighter (0.055f) : base);

    f.hasStripe = recommended;
    f.stripe = { 0.75f, 0.75f, 4.0f, h };
    f.stripeColour = accent.withAlpha ((juce::uint8) (selected ? 0xf2 : 0xad));

    // Selection decides the border before hover does: a selected card keeps its accent border and
    // shows hover through its fill only.
    if (selected)
    {
        f.border = accent.withAlpha ((juce::uint8) 0xf2);
        f.borderWidth = 1.5f;
    }
    else
    {
        f.border = juce::Colour (highlighted ? 0xf5314653 : 0xc7314653);
        f.borderWidth = 1.0f;
    }

    int textWidth = juce::jmax (juce::roundToInt (w) - 28, 0);
    const int textHeight = juce::jmax (juce::roundToInt (h) - 18, 0);
    // The title takes up to 22 first and the description gets the rest. A text height of 50 splits
    // into 22 and 28; one of 15 leaves the description nothing.
    const int titleHeight = juce::jmin (textHeight, 22);

    f.hasBadge = selected;
    // Placed from the right edge, 9 in from the card's side. The three check points are offsets
    // within this circle and must move with it.
    f.badge = { w - 18.25f, 9.75f, 10.0f, 10.0f };
    f.check[0] = { w - 15.75f, 14.75f };
    f.check[1] = { w - 13.75f, 17.25f };
    f.check[2] = { w - 10.25f, 12.15f };
    // Ends the text at about w - 27, clear of the badge that starts at w - 18.25. Too narrow a
    // card gives zero width rather than a negative one.
    if (selected)
        textWidth = textWidth < 14 ? 0 : textWidth - 14;   // the badge's room

    f.title = { 15.0f, 10.0f, (float) textWidth, (float) titleHeight };
    f.description = { 15.0f, 10.0f + (float) titleHeight, (float) textWidth, (float) (textHeight - titleHeight) };
    f.titleColour = juce::Colour (selected ? 0xfff6fbff : 0xffe8eef2);
    f.descriptionColour = juce::Colour (selected ? 0xe6d8e8f2 : 0xe094a3ae);
    return f;
}

//==============================================================================
SoundWizardComponent::WizardOptionButton::WizardOptionButton (const juce::String& t, const juce::String& d,
                                                              juce::uint32 accent, bool isRecommended)
    : juce::Button (t), title (t), description (d), accentColour (accent), recommended (isRecommended)
{
}

SoundWizardComponent::WizardOptionButton::~WizardOptionButton() = default;

void SoundWizardComponent::WizardOptionButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // The base class supplies hover and press; selected and recommended are the card's own state.
    const auto f = optionCardFace (getWidth(), getHeight(), accentColour, selected, recommended, highlighted, down);

    g.setColour (f.fill);
    g.fillRoundedRectangle (f.card, 6.0f);
    if (f.hasStripe)
    {
        g.setColour (f.stripeColour);
        g.fillRoundedRectangle (f.stripe, 2.0f);
    }
    // Stroked after the stripe, so the border stays visible along the left edge.
    g.setColour (f.border);
    g.drawRoundedRectangle (f.card, 6.0f, f.borderWidth);

    if (f.hasBadge)
    {
        g.setColour (juce::Colour (accentColour));
        g.fillEllipse (f.badge);
        juce::Path check;
        check.startNewSubPath (f.check[0]);
        check.lineTo (f.check[1]);
        check.lineTo (f.check[2]);
        g.setColour (juce::Colour (0xff071017));
        g.strokePath (check, juce::PathStrokeType (1.3f));
    }

    g.setColour (f.titleColour);
    g.setFont (kelo::ui::makeFont ("Avenir Next", 13.2f, juce::Font::bold));
    // Long titles are squeezed to 86% width before being cut short. The description below may use
    // two lines and shrink to 84%.
    g.drawFittedText (title, f.title.toNearestInt(), juce::Justification::centredLeft, 1, 0.86f);
    g.setColour (f.descriptionColour);
    g.setFont (kelo::ui::makeFont ("Avenir Next", 10.8f));
    g.drawFittedText (description, f.description.toNearestInt(), juce::Justification::topLeft, 2, 0.84f);
}
} // namespace tavo::ui
