// Plain forms of the wizard's option cards, slot cards, meter bars and window painting: enough to
// see and click every page. Their full drawing comes later.
#include "ui/wizard/SoundWizardComponent.h"

#include "ui/kelo/KeloFonts.h"

namespace tavo::ui
{
namespace
{
juce::Font standInFont (float height, int style = juce::Font::plain)
{
    return kelo::ui::makeFont ("Avenir Next", height, style);
}
} // namespace

//==============================================================================
SoundWizardComponent::WizardOptionButton::WizardOptionButton (const juce::String& t, const juce::String& d,
                                                              juce::uint32 accent, bool isRecommended)
    : juce::Button (t), title (t), description (d), accentColour (accent), recommended (isRecommended)
{
}

SoundWizardComponent::WizardOptionButton::~WizardOptionButton() = default;

// Being selected takes precedence over hover and press, so a chosen card does not brighten under
// the mouse. Everything is drawn from the current state, so a change to selected needs a repaint
// to show.
void SoundWizardComponent::WizardOptionButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto accent = juce::Colour (accentColour);
    // Half a pixel of inset centres the 1 pixel outline on whole pixels, which keeps it sharp.
    auto bounds = getLocalBounds().toFloat().reduced (0.5f);
    auto fill = juce::Colour (0xff13202a);
    if (selected)
        fill = fill.interpolatedWith (accent, 0.22f);
    else if (down || highlighted)
        fill = fill.brighter (0.12f);
    // A disabled card keeps its fill colour at half the opacity.
    g.setColour (isEnabled() ? fill : fill.withMultipliedAlpha (0.5f));
    g.fillRoundedRectangle (bounds, 7.0f);
    g.setColour (selected ? accent : juce::Colour (0xff2b3f4c));
    g.drawRoundedRectangle (bounds, 7.0f, selected ? 2.0f : 1.0f);

    auto textArea = getLocalBounds().reduced (12, 8);
    if (recommended)
    {
        g.setColour (accent.brighter (0.2f));
        g.setFont (standInFont (10.0f, juce::Font::bold));
        g.drawText ("RECOMMENDED", textArea.removeFromTop (14), juce::Justification::topRight);
        // Taking the badge strip moved the top from 8 to 22. Putting it back lets the title start
        // at the same height with or without a badge; the two share the row, with the badge at the
        // right and the title at the left.
        textArea.setTop (getLocalBounds().getY() + 8);
    }
    g.setColour (juce::Colour (isEnabled() ? 0xffe8eef2 : 0xff7d8a93));
    g.setFont (standInFont (14.0f, juce::Font::bold));
    g.drawText (title, textArea.removeFromTop (20), juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xff94a3ae));
    g.setFont (standInFont (11.5f));
    // The description gets what is left below the 20 pixel title row and wraps to at most two
    // lines.
    g.drawFittedText (description, textArea, juce::Justification::topLeft, 2);
}

//==============================================================================
SoundWizardComponent::WizardSlotCard::WizardSlotCard (int s) : slot (s) {}

SoundWizardComponent::WizardSlotCard::~WizardSlotCard() = default;

// The active flag changes only the background; slot number and model name are drawn in the same
// colours either way.
void SoundWizardComponent::WizardSlotCard::paint (juce::Graphics& g)
{
    auto bounds = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (juce::Colour (active ? 0xff111c25 : 0xff0b1218));
    g.fillRoundedRectangle (bounds, 7.0f);
    g.setColour (juce::Colour (0xff2b3f4c));
    g.drawRoundedRectangle (bounds, 7.0f, 1.0f);
    auto text = getLocalBounds().reduced (10, 8);
    g.setColour (juce::Colour (0xff94a3ae));
    g.setFont (standInFont (11.0f, juce::Font::bold));
    g.drawText ("SLOT " + juce::String (slot + 1), text.removeFromTop (16), juce::Justification::centredLeft);
    g.setColour (juce::Colour (0xffe8eef2));
    g.setFont (standInFont (13.0f, juce::Font::bold));
    // modelName is drawn as it stands, so whoever changes it also has to repaint the card.
    g.drawText (modelName, text.removeFromTop (20), juce::Justification::centredLeft, true);
}

void SoundWizardComponent::WizardSlotCard::resized() {}

//==============================================================================
SoundWizardComponent::WizardMeterBar::WizardMeterBar() = default;

SoundWizardComponent::WizardMeterBar::~WizardMeterBar() = default;

// The arguments run level, peak, level, peak: left pair first, then right. The values are only
// stored, so the caller has to ask for a repaint.
void SoundWizardComponent::WizardMeterBar::setLevels (float level1, float peak1, float level2, float peak2)
{
    leftLevel = level1;
    leftPeak = peak1;
    rightLevel = level2;
    rightPeak = peak2;
}

void SoundWizardComponent::WizardMeterBar::paint (juce::Graphics& g)
{
    auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff0d151c));
    g.fillRoundedRectangle (bounds, 4.0f);
    // The 12 pixels are three gaps of 4: left, middle and right. A bar 32 wide gets columns of 10
    // at x = 4 and x = 18. Below a width of 12 the columns shrink to 0 instead of going negative.
    const float columnWidth = juce::jmax ((bounds.getWidth() - 12.0f) / 2.0f, 0.0f);
    const float levels[] { leftLevel, rightLevel };
    for (int column = 0; column < 2; ++column)
    {
        auto columnArea = juce::Rectangle<float> (4.0f + (float) column * (columnWidth + 4.0f), 4.0f, columnWidth,
                                                  juce::jmax (bounds.getHeight() - 8.0f, 0.0f));
        g.setColour (juce::Colour (0xff1b2a34));
        g.fillRect (columnArea);
        g.setColour (juce::Colour (0xff79d7ff));
        // The level is a share of the column's height and fills it from the bottom: 0.25 lights
        // the lowest quarter. Values outside 0 to 1 are clamped, so the fill cannot leave the
        // column.
        g.fillRect (columnArea.removeFromBottom (columnArea.getHeight() * juce::jlimit (0.0f, 1.0f, levels[column])));
    }
}

//==============================================================================
void SoundWizardComponent::slotModelChosen (int slot, int model)
{
    // Ignores a slot outside 0 to 7 before it is used as an index.
    if (! juce::isPositiveAndBelow (slot, 8))
        return;
    // Stored before the callback and the notification, so a handler that reads slotModels already
    // finds the new model.
    slotModels[(size_t) slot] = model;
    // The callback is optional; without one the choice is still stored and announced.
    if (onSetSlotModel)
        onSetSlotModel (slot, model);
    refreshSlotCards();
    notifyWizardChanged();
}

void SoundWizardComponent::rebuildModelChoices() {}

void SoundWizardComponent::refreshSlotCards() {}
} // namespace tavo::ui
