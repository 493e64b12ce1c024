/*
 * Builds and lays out the inspector: title, parameter line, text box and button stacked on a
 * rounded panel. The constructor sets fixed texts and colours, setInspectedParameter swaps in the
 * current parameter, and a button click hands the stored identifier to onAddToMatrix.
 */
#include "ui/kelo/matrix/ParameterDetailsPanel.h"

#include "ui/kelo/KeloFonts.h"

namespace kelo::ui
{
InspectorPanel::InspectorPanel()
{
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (parameterLabel);
    addAndMakeVisible (summaryText);
    addAndMakeVisible (addToMatrixButton);

    titleLabel.setText ("Inspector", juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xffe8eef2));
    titleLabel.setFont (makeFont ("Avenir Next", 16.0f, juce::Font::bold));

    parameterLabel.setColour (juce::Label::textColourId, juce::Colour (0xff94a3ae));
    parameterLabel.setFont (makeFont ("Avenir Next", 12.0f, juce::Font::plain));

    summaryText.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x26101722));
    summaryText.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff222d36));
    summaryText.setColour (juce::TextEditor::textColourId, juce::Colour (0xffe8eef2));
    summaryText.setText ("Select a control to inspect modulation routes.", false);

    // Both members are read at click time, so the owner may install the handler or change the
    // parameter later. Without a handler or an identifier the click does nothing.
    addToMatrixButton.onClick = [this]
    {
        if (onAddToMatrix && parameterId.isNotEmpty())
            onAddToMatrix (parameterId);
    };
}

InspectorPanel::~InspectorPanel() = default;

// The identifier is stored as well as shown, because the button passes on parameterId and not the
// label's text.
void InspectorPanel::setInspectedParameter (const juce::String& title, const juce::String& id, const juce::String& summary)
{
    titleLabel.setText (title, juce::dontSendNotification);
    parameterId = id;
    parameterLabel.setText ("Param: " + id, juce::dontSendNotification);
    summaryText.setText (summary, false);
}

void InspectorPanel::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff10171e));
    g.fillRoundedRectangle (bounds, 8.0f);
    g.setColour (juce::Colour (0xc7222d36));
    g.drawRoundedRectangle (bounds, 8.0f, 1.0f);
}

void InspectorPanel::resized()
{
    const auto w = std::max (getWidth() - 20, 0);
    const auto h = std::max (getHeight() - 20, 0);
    const auto t = std::min (h, 24);
    const auto p = std::min (h - t, 18);
    const auto left = h - t - p;
    const auto g = std::min (left, 6);
    const auto b = std::min (left - g, 28);
    const auto e = left - g - b;

    titleLabel.setBounds (10, 10, w, t);
    parameterLabel.setBounds (10, 10 + t, w, p);
    // Gives up to 6 pixels of the text's share to the gap above the button.
    summaryText.setBounds (10, 10 + t + p + g, w, e - std::min (e, 6));
    addToMatrixButton.setBounds (10, 10 + t + p + g + e, w, b);
}
} // namespace kelo::ui
