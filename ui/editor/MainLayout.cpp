// The header, its page buttons and the page holder.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorImages.h"
#include "ui/editor/HeaderButtons.h"

// Both colour sets give the on and off background the same value, so a button's background tells
// only whether its page is current, whatever its toggle state.
void applyTabButtonColours (int currentTabIndex, juce::TextButton& button, int buttonTabIndex)
{
    const auto& colours = currentTabIndex == buttonTabIndex ? tavo::ui::currentPageButtonColours
                                                            : tavo::ui::otherPageButtonColours;
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (colours.button));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (colours.buttonOn));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (colours.textOff));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (colours.textOn));
}

namespace
{
// The pages in tab order; the names stay inside mainTabs (its tab bar is hidden).
constexpr const char* pageNames[TAVOAudioProcessorEditor::numPages] {
    "FILTER / MORPH", "MODULATORS", "MATRIX", "MACROS", "SONIC CONTROL",
    "GAIN STAGE & OUTPUT", "SIGNAL FLOW", "SETTINGS", "PERFORM"
};

// The sub-page index runs from 0 to this count minus 1; the SETTINGS click clamps to that range,
// so a new sub-page must raise the count to be reachable there.
constexpr int numSettingsSubPages = 2;   // General, Version

// Placement of the header logo: left-aligned (x-left wins over x-centre), vertically centred,
// only ever scaled down.
constexpr int headerLogoPlacement = juce::RectanglePlacement::xLeft | juce::RectanglePlacement::xMid
                                    | juce::RectanglePlacement::yMid | juce::RectanglePlacement::onlyReduceInSize;
// The flags are bits that add up: 1 (left) + 4 (x-centre) + 32 (y-centre) + 256 (only reduce) =
// 293.
static_assert (headerLogoPlacement == 293);
} // namespace

// The order must match headerButtonTable, because captions, tooltips, colours and click actions
// all pair button i with row i. It is not the tab order: PERFORM comes first here but is page 8.
std::array<juce::TextButton*, TAVOAudioProcessorEditor::numHeaderButtons> TAVOAudioProcessorEditor::headerPageButtons() noexcept
{
    return { &performTabButton, &filterTabButton, &modulateTabButton, &matrixTabButton,
             &toneTabButton,    &outputTabButton, &signalFlowTabButton, &settingsTabButton };
}

// Goes through the tab bar, which keeps the current index even while hidden. Passing true also
// notifies the bar's change listeners; choosing the page already current changes nothing.
void TAVOAudioProcessorEditor::selectPage (int pageIndex)
{
    mainTabs.getTabbedButtonBar().setCurrentTabIndex (pageIndex, true);
}

// Call this after the page has changed, since it reads the current index from mainTabs. The match
// is on pageHighlighted, not pageSelected: a SIGNAL FLOW click selects page 2, which marks MATRIX.
// Page 3 has no header button, so there all eight take the normal colours.
void TAVOAudioProcessorEditor::refreshHeaderButtonColours()
{
    const auto current = mainTabs.getCurrentTabIndex();
    const auto buttons = headerPageButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        applyTabButtonColours (current, *buttons[i], tavo::ui::headerButtonTable[i].pageHighlighted);
}

// Builds the static structure once; a second call would append all the pages to mainTabs again.
// Pages must be added before the start page is selected, and the colours come after that because
// they depend on it.
void TAVOAudioProcessorEditor::buildMainLayout()
{
    addAndMakeVisible (headerLogoMark);
    if (headerLogoMark.markImage != processHeaderMarkImage())
        headerLogoMark.markImage = processHeaderMarkImage();
    headerLogoMark.repaint();
    // Neither the mark nor the logo takes mouse clicks, so presses on them reach whatever lies
    // behind.
    headerLogoMark.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (headerLogoImage);
    headerLogoImage.setImage (processHeaderLogoImage(), juce::RectanglePlacement (headerLogoPlacement));
    headerLogoImage.setInterceptsMouseClicks (false, false);

    const auto buttons = headerPageButtons();
    for (auto* button : buttons)
        addAndMakeVisible (*button);

    // A click must not flip a header button's toggle state, because the current page alone decides
    // how it looks.
    for (auto* button : buttons)
        button->setClickingTogglesState (false);

    for (size_t i = 0; i < (size_t) tavo::ui::numRetitledHeaderButtons; ++i)
        buttons[i]->setButtonText (tavo::ui::headerButtonTable[i].caption);   // repaints only on change
    // The loop stops before the last two rows, whose tooltip is nullptr, so those buttons keep the
    // text they already have.
    for (size_t i = 0; i < (size_t) tavo::ui::numRetitledHeaderButtons; ++i)
        buttons[i]->setTooltip (tavo::ui::headerButtonTable[i].tooltip);

    installHeaderButtonActions();

    // Children added later lie in front, so mainTabs ends up above the visualizer and the knob
    // rows wherever they overlap.
    mainContent.addAndMakeVisible (mainVisualizer);
    mainContent.addAndMakeVisible (morphKnobRow);
    mainContent.addAndMakeVisible (macroKnobRow);
    mainContent.addAndMakeVisible (macroShortcutColumn);
    mainContent.addAndMakeVisible (mainTabs);

    macroKnobRow.setMorphKnobVisible (true);
    macroKnobRow.setReserveCentreArea (true);

    // Entry i must be the component for pageNames[i] and for page index i in the header table and
    // the signal-flow chain; moving one means moving all of them.
    juce::Component* const pages[numPages] { &filterMorphPage, &modulatorsPage, &matrixPage, &macrosPage,
                                             &sonicControlPage, &gainStagePage, &signalFlowPage, &settingsPage,
                                             &performPage };
    // The final false leaves ownership with the editor: the pages are its members, and mainTabs
    // must not delete them.
    for (int i = 0; i < numPages; ++i)
        mainTabs.addTab (pageNames[i], juce::Colour (0x00000000), pages[i], false);

    // Zero depth gives the pages the whole area, and the transparent outlines leave no frame. The
    // bar is only hidden, not removed, because page selection still runs through it.
    mainTabs.setTabBarDepth (0);
    mainTabs.setColour (juce::TabbedComponent::outlineColourId, juce::Colour (0x00000000));
    mainTabs.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0x00000000));
    mainTabs.setColour (juce::TabbedButtonBar::frontOutlineColourId, juce::Colour (0x00000000));
    mainTabs.getTabbedButtonBar().setVisible (false);

    // The start page is set without a change message, so lastShownTabIndex is set by hand to agree
    // with it.
    mainTabs.getTabbedButtonBar().setCurrentTabIndex (performPageIndex, false);
    lastShownTabIndex = performPageIndex;
    refreshHeaderButtonColours();

    visualsToggle.setClickingTogglesState (true);

    // Item ids start at 1 because a ComboBox uses 0 for "nothing selected". Id n stands for 2 to
    // the power n slots: 1 gives 2, 2 gives 4, 3 gives 8.
    filterCountBox.addItem ("2 slots", 1);
    filterCountBox.addItem ("4 slots", 2);
    filterCountBox.addItem ("8 slots", 3);
    filterCountBox.setSelectedId (1, juce::dontSendNotification);
    filterCountBox.setTooltip ("Choose active filter slot count. 2 slots gives a direct A/B-style blend (fastest and most "
                               "focused), 4 slots enables XY morphing for wider tone travel, and 8 slots unlocks full XYZ "
                               "motion for complex evolving movement.");

    // Unlike the header buttons this one does hold a toggle state, so its on and off colours
    // differ.
    retroButton.setClickingTogglesState (true);
    retroButton.setTooltip ("Retro mode (2-filter only): forces immediate legacy blend behavior with tighter, more abrupt "
                            "transitions. This can feel punchier and more aggressive, but less smooth.");
    retroButton.setButtonText ("RETRO");
    retroButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff221d2c));
    retroButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff584b79));
    retroButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffd5d0e7));
    retroButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xfff4f2fb));
}

// Every header click runs the same frame, also on the page already shown: the button's own first
// step, the page, the perform page's preset information (PERFORM only), the colours, the layout.
void TAVOAudioProcessorEditor::installHeaderButtonActions()
{
    const auto buttons = headerPageButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        // The index is captured by value because the handler runs long after the loop has ended; a
        // reference to i would dangle.
        buttons[i]->onClick = [this, i]
        {
            const auto& row = tavo::ui::headerButtonTable[i];

            // The first step comes before the page is selected, so the page appears with its view
            // or sub-page already set.
            switch (row.firstStep)
            {
                case tavo::ui::HeaderFirstStep::showMatrixSignalFlowView:
                    modulationViewMode = 1;
                    break;
                case tavo::ui::HeaderFirstStep::clampSettingsSubPage:
                    // With two sub-pages, a held index of 5 becomes 1 and -1 becomes 0.
                    settingsSubPage = juce::jlimit (0, numSettingsSubPages - 1, settingsSubPage);
                    ensureHeaderLogoImages();
                    break;
                case tavo::ui::HeaderFirstStep::none:
                    break;
            }

            selectPage (row.pageSelected);

            if (row.pageSelected == performPageIndex)
                performPage.refreshPresetInfo();

            refreshHeaderButtonColours();
            // Called directly because a page change leaves the editor's size alone, so JUCE would
            // not trigger a layout by itself.
            resized();
        };
    }
}
