/*
 * Fills the modulators page, which consists of a heading, a button and a read-only help text, and
 * edits nothing itself.
 */
#include "ui/editor/pages/ModulatorsPage.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/InfoBoxStyle.h"
#include "ui/kelo/KeloFonts.h"

// The modulators themselves live in the rack; this page says how to reach them.
void TAVOAudioProcessorEditor::completeModulatorsPage()
{
    auto& page = modulatorsPage;
    // The widgets are members of the page, so adding them as children passes on no ownership.
    page.addAndMakeVisible (page.heading);
    page.addAndMakeVisible (page.helpBox);
    page.addAndMakeVisible (page.openModulatorsButton);

    page.heading.setText ("Modulators", juce::dontSendNotification);
    page.heading.setFont (kelo::ui::makeFont ("Avenir Next", 14.0f, juce::Font::bold));
    page.heading.setColour (juce::Label::textColourId, juce::Colour (0xffe8eef2));
    page.heading.setJustificationType (juce::Justification::centredLeft);

    page.openModulatorsButton.setTooltip ("Open the full Modulators editor in the right panel.");
    page.openModulatorsButton.setButtonText ("Open Modulators");

    // Applies the shared info box colours before the text goes in, so the text is laid out in its
    // final style.
    tavo::ui::styleInfoBox (page.helpBox);
    // The double line break leaves an empty line between the two hints.
    page.helpBox.setText ("Open Modulators to edit ENV, LFO, Macro, and Sidechain sources.\n\n"
                          "Drag a source card onto any destination knob/target to create routes quickly.",
                          juce::dontSendNotification);
}
