/*
 * Fills the view held in modulationViewArea: it nests the widgets, styles them and gives the two
 * cards their starting texts. The nesting runs from the view through the viewport to the content,
 * which holds the inspector and both cards, and each card holds its own title and text box. No
 * bounds or callbacks are set here.
 */
#include "ui/editor/pages/LiveActivityView.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/InfoBoxStyle.h"
#include "ui/editor/pages/LabelStyles.h"
#include "ui/kelo/KeloFonts.h"

namespace
{
struct ActivityCardText
{
    const char* title;
    const char* info;
};

// Entry i supplies cardTitles[i] and infoBoxes[i], so the order here decides which card gets which
// text.
constexpr ActivityCardText activityCards[2] {
    { "Matrix Snapshot", "No active routes yet." },
    { "Activity by Source and Destination", "Move controls or map modulators to populate live activity." },
};
} // namespace

void TAVOAudioProcessorEditor::completeLiveActivityView()
{
    auto& view = modulationViewArea;
    view.setInterceptsMouseClicks (true, true);

    view.addAndMakeVisible (view.heading);
    view.addAndMakeVisible (view.subtitle);
    view.addAndMakeVisible (view.viewport);
    // Vertical bar only; the content is not meant to scroll sideways.
    view.viewport.setScrollBarsShown (true, false);
    // The false leaves ownership with the view: content is a member, so the viewport must not
    // delete it.
    view.viewport.setViewedComponent (&view.content, false);
    auto& scrollBar = view.viewport.getVerticalScrollBar();
    scrollBar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
    scrollBar.setColour (juce::ScrollBar::trackColourId, juce::Colour (0x00000000));
    // Only the thumb is drawn, at alpha 0x66, which is 102 of 255 or 40 percent.
    scrollBar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x6647a4df));

    view.content.addAndMakeVisible (view.matrixInspector);
    for (int i = 0; i < 2; ++i)
    {
        view.content.addAndMakeVisible (view.cards[i]);
        view.cards[i].addAndMakeVisible (view.cardTitles[i]);
        view.cards[i].addAndMakeVisible (view.infoBoxes[i]);
    }

    view.heading.setText ("Inspector", juce::dontSendNotification);
    view.heading.setJustificationType (juce::Justification::centredLeft);
    view.heading.setColour (juce::Label::textColourId, juce::Colour (0xffe8eef2));
    view.heading.setFont (kelo::ui::makeFont ("Avenir Next", 16.0f, juce::Font::bold));

    view.subtitle.setText ("Live route analysis, source activity, and selected parameter context", juce::dontSendNotification);
    view.subtitle.setJustificationType (juce::Justification::centredRight);
    view.subtitle.setColour (juce::Label::textColourId, juce::Colour (0xff94a3ae));
    view.subtitle.setFont (kelo::ui::makeFont ("Avenir Next", 11.4f, juce::Font::plain));

    for (int i = 0; i < 2; ++i)
    {
        styleCardTitleLabel (view.cardTitles[i], activityCards[i].title);
        styleReadOnlyInfoEditor (view.infoBoxes[i]);
        view.infoBoxes[i].setText (activityCards[i].info, juce::dontSendNotification);
    }
}
