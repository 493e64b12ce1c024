/*
 * Builds the frame of the Sonic Control page, switches between its five sub-pages and supplies the
 * styling helpers its sections share. buildSonicControlTab() drives the build by calling the
 * section builders several times with a phase number, so that parenting, looks, texts, handlers
 * and knob setup run in one order across the sections. Later clicks change sonicSubPage or
 * sonicSidechainMode and call resized() to lay the page out again. Buttons, table rows and
 * sub-page numbers are matched by index, so they have to change together.
 */
#include "ui/editor/pages/SonicControlPage.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/pages/SonicControlStyles.h"
#include "ui/editor/pages/SonicValueTexts.h"

namespace sonic = tavo::ui::slots::sonic;

namespace tavo::ui
{
void setSonicTabLook (juce::Button& button)
{
    // A click leaves the toggle state alone; for the section buttons, selectSonicSubPage() lights
    // the chosen one.
    button.setClickingTogglesState (false);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1c2834));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff39576f));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffd4e3ee));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
}

namespace
{
void styleSonicLabel (juce::Label& label, const juce::String& text, juce::Justification justification,
                      juce::uint32 colour, float height, int styleFlags)
{
    label.setText (text, juce::dontSendNotification);
    if (label.getJustificationType() != justification)
        label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
    const auto font = kelo::ui::makeFont ("Avenir Next", height, styleFlags);
    if (label.getFont() != font)
        label.setFont (font);
}
} // namespace

void styleSonicTitle (juce::Label& label, const juce::String& text, float height, bool bold)
{
    styleSonicLabel (label, text, juce::Justification::centredLeft, 0xffe8eef2, height,
                     bold ? juce::Font::bold : juce::Font::plain);
}

void styleSonicDescription (juce::Label& label, const juce::String& text)
{
    styleSonicLabel (label, text, juce::Justification::topLeft, 0xff94a3ae, 11.0f, juce::Font::plain);
}

void styleSonicCaption (juce::Label& label, const juce::String& text)
{
    // The leading 0xeb is alpha, 235 of 255, so a caption is the title's colour at about 92%
    // opacity.
    styleSonicLabel (label, text, juce::Justification::centredLeft, 0xebe8eef2, 11.7f, juce::Font::plain);
}

void setUpSonicKnob (juce::Slider& knob, int textBoxWidth)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, 20);
    knob.setTextBoxIsEditable (true);
    // Angles are radians clockwise from twelve o'clock: pi/2 is three o'clock, and the end lies
    // 0.001 short of 5 pi/2, so the sweep stays just under a full turn.
    knob.setRotaryParameters (1.5707964f, 7.852982f, true);
    setTextBoxColours (knob);
}

void setUpSonicHorizontalKnob (juce::Slider& knob)
{
    knob.setSliderStyle (juce::Slider::LinearHorizontal);
    knob.setTextBoxStyle (juce::Slider::TextBoxRight, false, 88, 22);
    knob.setTextBoxIsEditable (true);
    setTextBoxColours (knob);
}

void setButtonTextIfDifferent (juce::Button& button, const juce::String& text)
{
    if (button.getButtonText() != text)
        button.setButtonText (text);
}

void setMenuTooltip (juce::ComboBox& box, const juce::String& tip)
{
    // ComboBox::setTooltip hands the text on to its own label as well.
    box.setTooltip (tip);
}

void fillItems (juce::ComboBox& box, std::initializer_list<const char*> items)
{
    // ComboBox reserves id 0 for "nothing selected", so the item at index 0 gets id 1.
    int id = 1;
    for (const auto* item : items)
        box.addItem (item, id++);
}
} // namespace tavo::ui

namespace
{
// What one section button opens and says. Two buttons may share a target: SIDECHAIN and SIDE/CHAIN
// COMP both carry 3.
struct SectionButtonRow
{
    int subPage;   // -1: the click does nothing
    const char* tooltip;
};

// Section buttons in member order: FILTER DRIVE, OVERDRIVE, CLIP, SIDECHAIN, STEREO, TIME/PITCH,
// SIDE/CHAIN COMP.
constexpr SectionButtonRow sectionButtonRows[] {
    { 0, "Filter-core drive amount and character." },
    { 1, "Post-filter overdrive, band emphasis, and bass enhancement." },
    { 2, "Three draggable frequency-clamp clip stages followed by the final full-band clip and ceiling." },
    { 3, "Focused sidechain ducking controls with a selectable frequency clamp range." },
    { 4, "Stereo imaging, vectorscope, and width controls." },
    { -1, nullptr },
    { 3, "Sidechain compressor routing, spectral interaction, and auto ducking." },
};

// Text and tooltip of one ducking view; the row's position is the value stored in
// sonicSidechainMode, so TARGETS is mode 1.
struct DuckingViewRow
{
    const char* text;
    const char* tooltip;
};

constexpr DuckingViewRow duckingViewRows[] {
    { "DETECTOR", "Choose which frequency range in the sidechain signal triggers the pump." },
    { "TARGETS", "Choose up to three frequency bands in the target signal that get ducked." },
    { "DETAIL", "Detailed sidechain tuning: threshold, ratio, knee, and wet/dry mix." },
};

constexpr juce::uint32 sonicCardAccent = 0xff63dfff;
} // namespace

// Runs the build in its fixed order. The phase number passed to a section builder matches the
// numbered step here, except for the stereo card, whose phases 1 and 2 both belong to the
// parenting step. A builder is called just for the phases it has work in.
void TAVOAudioProcessorEditor::buildSonicControlTab()
{
    auto& page = sonicControlPage;
    // Same order as sectionButtonRows; the loops below also rely on index 5 being TIME/PITCH.
    juce::TextButton* sectionButtons[] { &page.filterDriveButton, &page.overdriveButton, &page.clipButton,
                                         &page.sidechainButton, &page.stereoButton, &page.timePitchButton,
                                         &page.sideChainCompButton };
    juce::TextButton* duckingViewButtons[] { &page.listenButton, &page.duckButton, &page.detailButton };
    auto& title = page.subPageLabels[0];
    auto& description = page.subPageLabels[1];

    // 1. Parenting: the frame, the cards, the backdrops behind each card's children, then the
    // sections' children card by card.
    page.addAndMakeVisible (title);
    page.addAndMakeVisible (description);
    for (int b = 0; b < 7; ++b)
        if (b != 5)   // TIME/PITCH has no place on the page
            page.addAndMakeVisible (*sectionButtons[b]);
    page.addAndMakeVisible (page.cards[sonic::sidechainContainer]);
    buildSonicStereoPhase (1);
    page.addAndMakeVisible (page.cards[sonic::driveContainer]);
    page.addAndMakeVisible (page.cards[sonic::compContainer]);
    for (const int p : { sonic::sidechainLeftPanel, sonic::sidechainResponsePanel })
    {
        page.cards[sonic::sidechainContainer].addAndMakeVisible (page.sectionPanels[p]);
        // Each panel goes behind what is already in the card, so the response panel ends below the
        // left one, and the controls added afterwards lie in front of both.
        page.sectionPanels[p].toBack();
    }
    for (const int p : { sonic::mainPanel, sonic::bassPanel, sonic::monitorPanel })
    {
        page.cards[sonic::driveContainer].addAndMakeVisible (page.sectionPanels[p]);
        page.sectionPanels[p].toBack();
    }
    buildSonicStereoPhase (2);
    for (auto* b : duckingViewButtons)
        page.cards[sonic::sidechainContainer].addAndMakeVisible (*b);
    buildSonicDuckingPhase (1);
    buildSonicDrivePhase (1);
    buildSonicClipPhase (1);
    buildSonicTimePitchPhase (1);
    buildSonicCompressorPhase (1);

    // 2. Frame.
    tavo::ui::styleSonicTitle (title, "Sonic Control", 16.0f, true);
    tavo::ui::styleSonicTitle (description, "Filter drive, overdrive, clip, side chain, and stereo controls", 11.5f, false);
    // styleSonicTitle() has just set centred-left and the title colour, so these two overrides
    // must come after it.
    description.setJustificationType (juce::Justification::centredRight);
    description.setColour (juce::Label::textColourId, juce::Colour (0xff94a3ae));
    for (int b = 0; b < 7; ++b)
        if (b != 5)
            tavo::ui::setSonicTabLook (*sectionButtons[b]);
    for (int v = 0; v < 3; ++v)
    {
        tavo::ui::setSonicTabLook (*duckingViewButtons[v]);
        tavo::ui::setButtonTextIfDifferent (*duckingViewButtons[v], duckingViewRows[v].text);
    }

    // 3. Clip view tabs.
    buildSonicClipPhase (3);

    // 4. Time/pitch tab look, frame tooltips, the hidden SIDE/CHAIN COMP button.
    buildSonicTimePitchPhase (4);
    for (int b = 0; b < 7; ++b)
        if (sectionButtonRows[b].tooltip != nullptr)
            sectionButtons[b]->setTooltip (sectionButtonRows[b].tooltip);
    for (int v = 0; v < 3; ++v)
        duckingViewButtons[v]->setTooltip (duckingViewRows[v].tooltip);
    // Step 1 made this button visible along with the others. It stays a child of the page, and its
    // handler still leads to sub-page 3.
    page.sideChainCompButton.setVisible (false);

    // 5. Titles, descriptions and captions.
    buildSonicDuckingPhase (5);
    buildSonicDrivePhase (5);
    buildSonicClipPhase (5);
    buildSonicTimePitchPhase (5);
    buildSonicCompressorPhase (5);

    // 6. Click handlers of the frame's selectors.
    for (int b = 0; b < 7; ++b)
    {
        const auto target = sectionButtonRows[b].subPage;
        // The two lambdas have different types, so both are wrapped in std::function to give the
        // conditional one common type. The target is captured by value because it ends with this
        // loop pass.
        sectionButtons[b]->onClick = target < 0 ? std::function<void()> ([] {})
                                                : std::function<void()> ([this, target] { selectSonicSubPage (target); });
    }
    for (int v = 0; v < 3; ++v)
        duckingViewButtons[v]->onClick = [this, v]
        {
            // Clicking the view already chosen skips the layout pass.
            if (sonicSidechainMode == v)
                return;
            sonicSidechainMode = v;
            resized();
        };
    buildSonicTimePitchPhase (6);

    // 7 to 10. The sections' knobs, switches, lists and tooltips.
    buildSonicDuckingPhase (7);
    // Drive, clip and time/pitch all finish phase 8 before any of them starts phase 9. The page's
    // value texts go in once, between the two, when the knobs styled in phase 8 are ready.
    for (const int phase : { 8, 9 })
    {
        buildSonicDrivePhase (phase);
        buildSonicClipPhase (phase);
        buildSonicTimePitchPhase (phase);
        if (phase == 8)
            tavo::ui::installSonicPageValueTexts (page);
    }
    buildSonicDuckingPhase (10);
    buildSonicCompressorPhase (10);

    // 11. The ducking card's start mode, then the first sub-page.
    buildSonicDuckingPhase (11);
    // If sonicSubPage already holds 0, this sets the button states and card accents without a call
    // to resized().
    selectSonicSubPage (0);
}

// Makes a sub-page current: stores the number, lights its button, refreshes the card accents, and
// lays out again if the number changed.
void TAVOAudioProcessorEditor::selectSonicSubPage (int subPage)
{
    auto& page = sonicControlPage;
    const auto previous = sonicSubPage;
    // Out-of-range requests go to the nearest end: 7 becomes 4 and -3 becomes 0. The old value is
    // read first so that the comparison at the end still works.
    sonicSubPage = juce::jlimit (0, 4, subPage);

    juce::TextButton* shown[] { &page.filterDriveButton, &page.overdriveButton, &page.clipButton,
                                &page.sidechainButton, &page.stereoButton };
    // The position in shown is the sub-page number: for sub-page 2 just CLIP is lit.
    for (int k = 0; k < 5; ++k)
        shown[k]->setToggleState (sonicSubPage == k, juce::dontSendNotification);
    // These two are never lit; a switch to sub-page 3 through SIDE/CHAIN COMP lights SIDECHAIN
    // instead.
    page.timePitchButton.setToggleState (false, juce::dontSendNotification);
    page.sideChainCompButton.setToggleState (false, juce::dontSendNotification);

    for (auto* card : { &page.cards[sonic::driveContainer], &page.cards[sonic::sidechainContainer],
                        &gainStagePage.gainOverlayCard })
    {
        card->accentColour = juce::Colour (sonicCardAccent);
        card->repaint();
    }

    if (sonicSubPage != previous)
        resized();
}

// Adds the stereo card and its two panels, in two phases so that the card can take its place
// between the sidechain and drive cards before the panels go in. Other phase numbers do nothing.
void TAVOAudioProcessorEditor::buildSonicStereoPhase (int phase)
{
    auto& card = gainStagePage.gainOverlayCard;
    if (phase == 1)
    {
        // The card is a member of gainStagePage, but a JUCE component has one parent at a time, so
        // adding it here takes it out of any parent it had.
        sonicControlPage.addAndMakeVisible (card);
    }
    else if (phase == 2)
    {
        // The first panel goes back first, so the second ends at the very back.
        for (const int p : { sonic::stereoFieldPanel, sonic::imageControlsPanel })
        {
            card.addAndMakeVisible (sonicControlPage.sectionPanels[p]);
            sonicControlPage.sectionPanels[p].toBack();
        }
    }
}
