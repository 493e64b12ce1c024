#include "ui/editor/pages/SignalFlowPage.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/LabelStyles.h"
#include "ui/kelo/KeloFonts.h"

namespace
{
void styleLabel (juce::Label& label, const juce::String& text, juce::uint32 colour, const juce::Font& font)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
    label.setFont (font);
}
} // namespace

void styleHeadingLabel (juce::Label& label, const juce::String& text, int fontStyleFlags, float height)
{
    styleLabel (label, text, 0xffe8eef2, kelo::ui::makeFont ("Avenir Next", height, fontStyleFlags));
}

void styleNoteLabel (juce::Label& label, const juce::String& text)
{
    styleLabel (label, text, 0xff94a3ae, kelo::ui::makeFont ("Avenir Next", 12.0f, juce::Font::plain));
}

void styleCardTitleLabel (juce::Label& label, const juce::String& text)
{
    styleLabel (label, text, 0xffe8eef2, kelo::ui::makeFont ("Avenir Next", 13.2f, juce::Font::bold));
}

void styleReadOnlyInfoEditor (juce::TextEditor& box)
{
    box.setMultiLine (true);
    box.setReadOnly (true);
    box.setScrollbarsShown (true);
    box.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x26101722));
    box.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff222d36));
    box.setColour (juce::TextEditor::textColourId, juce::Colour (0xffe8eef2));
    box.applyFontToAllText (kelo::ui::makeFont ("Menlo", 11.2f, juce::Font::plain));
}

// The MATRIX page's two views and the signal-flow page are built by their own issue.
void TAVOAudioProcessorEditor::buildModViewTab() {}
void TAVOAudioProcessorEditor::buildSignalFlowTab() {}
