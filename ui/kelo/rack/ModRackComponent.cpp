#include "ui/kelo/rack/ModRackComponent.h"

// Still to come: placing the matrix and the inspector, the expanded layout and the rack's look.
namespace kelo::ui
{
ModRackComponent::ModRackComponent()
{
    modulatorsContent.addAndMakeVisible (modulatorsPanel);
    modulatorsViewport.setViewedComponent (&modulatorsContent, false);
    rackTabs.addTab ("MODULATORS", juce::Colours::transparentBlack, &modulatorsViewport, false);
    addAndMakeVisible (rackTabs);

    addChildComponent (matrixPanel);
    addChildComponent (inspectorPanel);
}

void ModRackComponent::resized()
{
    rackTabs.setBounds (getLocalBounds());
}

void ModRackComponent::showOverlay (bool shouldShow)
{
    matrixPanel.setVisible (shouldShow);
    inspectorPanel.setVisible (shouldShow);
}
} // namespace kelo::ui
