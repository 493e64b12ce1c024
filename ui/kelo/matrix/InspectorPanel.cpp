#include "ui/kelo/matrix/InspectorPanel.h"

// Still to come: the texts for each selection and the panel's colours and fonts.
namespace kelo::ui
{
namespace
{
    constexpr int titleHeight = 24;
    constexpr int subtitleHeight = 20;
}

InspectorPanel::InspectorPanel()
{
    infoBox.setMultiLine (true);
    infoBox.setReadOnly (true);

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (subtitleLabel);
    addAndMakeVisible (infoBox);
}

void InspectorPanel::resized()
{
    auto area = getLocalBounds();
    titleLabel.setBounds (area.removeFromTop (titleHeight));
    subtitleLabel.setBounds (area.removeFromTop (subtitleHeight));
    infoBox.setBounds (area);
}
} // namespace kelo::ui
