// The SETTINGS page over the real editor and processor: its cards' texts and accents, the
// preference controls' first states, the GENERAL and VERSION buttons, the maker link, and the
// output protection set the builder styles but never shows.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/pages/PageSlots.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
namespace settings = tavo::ui::slots::settings;

namespace
{
using tavo::test::centreOf;
} // namespace

TEST (SettingsPage, CardsTextsAndAccents)
{
    OpenEditor host;
    auto& editor = host.editor();
    auto& page = I::settingsPage (editor);
    // Building again puts the monitor values back to their "--" placeholders, which a timer tick
    // could already have replaced with readings.
    I::buildSettingsTab (editor);   // as the editor starts, before any timer tick writes a value

    struct CardCase
    {
        int card;
        juce::uint32 accent;
    };
    // The display and version cards share one accent and the monitor card has its own.
    for (const auto c : { CardCase { settings::displayCard, 0xff69c8e8 }, CardCase { settings::monitorCard, 0xff86e1c1 },
                          CardCase { settings::versionCard, 0xff69c8e8 } })
    {
        EXPECT_EQ (page.settingsCards[c.card].accentColour.getARGB(), c.accent) << c.card;
        // Cards sit inside the viewport's content and not on the page itself, so they scroll
        // together.
        EXPECT_EQ (page.settingsCards[c.card].getParentComponent(), &page.settingsContent) << c.card;
    }
    EXPECT_EQ (page.settingsViewport.getViewedComponent(), &page.settingsContent);

    // The display card's rows, each caption before its control.
    const juce::Component* const displayRows[] {
        &page.cardLabels[settings::displayTitle],   &page.cardLabels[settings::displaySubtitle],
        &page.rowLabels[settings::renderVisualizer], &I::visualsToggle (editor),
        &page.rowLabels[settings::visualizerMode],   &I::visualizerModeBox (editor),
        &page.rowLabels[settings::showTooltips],     &I::tooltipsToggle (editor),
        &page.rowLabels[settings::ledHelpDetail],    &page.ledHelpLevelBox,
        &page.rowLabels[settings::qualityMode],      &I::filterMorphPage (editor).settingsBoxes[2],
        &page.rowLabels[settings::ultraLowLatency],  &I::ultraLowLatencyToggle (editor),
        &page.rowLabels[settings::clearMorphTrail],  &I::clearMorphTrailButton (editor),
    };
    auto& displayCard = page.settingsCards[settings::displayCard];
    // The count is asserted first: it rules out extra children and keeps the loop's indexes in
    // range.
    ASSERT_EQ (displayCard.getNumChildComponents(), (int) std::size (displayRows));
    for (int i = 0; i < (int) std::size (displayRows); ++i)
        EXPECT_EQ (displayCard.getChildComponent (i), displayRows[i]) << "child " << i;

    struct LabelCase
    {
        const juce::Label* label;
        const char* text;
        juce::uint32 colour;
    };
    // Captions and values are separate runs of labels with matching offsets, so firstMonitorValue
    // + 1 belongs to firstMonitorCaption + 1. Both version values hold the same digits in
    // different groupings and have to change together. The maker link's caption is empty but still
    // has a colour.
    const LabelCase labels[] {
        { &page.pageLabels[0], "Settings", 0xffe8eef2 },
        { &page.pageLabels[1], "All plugin behavior options in one list.", 0xff94a3ae },
        { &page.cardLabels[settings::displayTitle], "Display & Quality", 0xffe8eef2 },
        { &page.cardLabels[settings::displaySubtitle], "Interface and processing preferences", 0xff94a3ae },
        { &page.cardLabels[settings::monitorTitle], "Performance Monitor", 0xffe8eef2 },
        { &page.cardLabels[settings::monitorSubtitle], "TAVO DSP load and host-wide diagnostics", 0xff94a3ae },
        { &page.cardLabels[settings::firstMonitorCaption], "CPU Load", 0xffe8eef2 },
        { &page.cardLabels[settings::firstMonitorCaption + 1], "Host Process Memory", 0xffe8eef2 },
        { &page.cardLabels[settings::firstMonitorCaption + 2], "Current Latency", 0xffe8eef2 },
        { &page.cardLabels[settings::firstMonitorValue], "--", 0xff9deaff },
        { &page.cardLabels[settings::firstMonitorValue + 1], "--", 0xff9deaff },
        { &page.cardLabels[settings::firstMonitorValue + 2], "--", 0xff9deaff },
        { &page.cardLabels[settings::firstVersionCaption], "Plugin Version", 0xffe8eef2 },
        { &page.cardLabels[settings::firstVersionValue], "1.2.1708261247", 0xff9deaff },
        { &page.cardLabels[settings::firstVersionCaption + 1], "Build Number", 0xffe8eef2 },
        { &page.cardLabels[settings::firstVersionValue + 1], "V1.2 170826 1247", 0xff9deaff },
        { &page.rowLabels[settings::renderVisualizer], "RENDER VISUALIZER", 0xffa4b1ba },
        { &page.rowLabels[settings::ledHelpDetail], "LED HELP DETAIL", 0xffa4b1ba },
        { &page.rowLabels[settings::clearMorphTrail], "CLEAR MORPH TRAIL", 0xffa4b1ba },
        { &page.cardLabels[settings::makerLinkCaption], "", 0xff9dabb5 },
    };
    for (const auto& l : labels)
    {
        EXPECT_EQ (l.label->getText(), l.text);
        EXPECT_EQ (l.label->findColour (juce::Label::textColourId).getARGB(), l.colour) << l.text;
    }
    EXPECT_EQ (page.cardLabels[settings::firstMonitorValue].getJustificationType().getFlags(), juce::Justification::centredRight);
    EXPECT_EQ (page.cardLabels[settings::firstMonitorCaption].getTooltip(),
               "Approximate plugin DSP load relative to realtime block duration.");
    // Only the opening is fixed, so the rest of this tooltip can be reworded freely.
    EXPECT_TRUE (page.cardLabels[settings::firstMonitorValue + 1].getTooltip().startsWith ("Host-wide physical memory"));
    EXPECT_EQ (page.pageLabels[0].getTooltip(), "Plugin global settings");

    EXPECT_EQ (page.generalTabButton.getButtonText(), "GENERAL");
    EXPECT_EQ (page.versionTabButton.getButtonText(), "VERSION");
    EXPECT_EQ (page.makerLinkButton.getTooltip(), "Open Morvek Audio website");
    // Button and image carry the same tooltip, so hovering over either explains the link.
    EXPECT_EQ (page.makerLinkImage.getTooltip(), "Open Morvek Audio website");
    EXPECT_TRUE (page.makerLinkImage.getImage().isValid());
    // The toggle has no text of its own because its row label already names it; a text here would
    // show the caption twice.
    EXPECT_EQ (I::visualsToggle (editor).getButtonText(), "");
    // The focus outline repeats the display card's accent, so the two colours have to change
    // together.
    EXPECT_EQ (page.ledHelpLevelBox.findColour (juce::ComboBox::focusedOutlineColourId).getARGB(), 0xff69c8e8u);
}

TEST (SettingsPage, PreferenceControlsTakeTheBuildersStatesAndKeepFilledMenus)
{
    OpenEditor host;
    auto& editor = host.editor();
    auto& page = I::settingsPage (editor);
    auto& help = page.ledHelpLevelBox;
    auto& mode = I::visualizerModeBox (editor);

    // Whatever was shown before, a build shows its own first states.
    help.setSelectedId (1, juce::dontSendNotification);
    // The visualizer menu gets two entries of its own, to tell a menu that is kept from one that
    // is filled again.
    mode.clear (juce::dontSendNotification);
    mode.addItem ("Own A", 1);
    mode.addItem ("Own B", 2);
    mode.setSelectedId (2, juce::dontSendNotification);
    I::tooltipsToggle (editor).setToggleState (false, juce::dontSendNotification);
    I::buildSettingsTab (editor);

    EXPECT_EQ (help.getSelectedId(), 3);
    EXPECT_EQ (help.getText(), "Semi-Pro");
    EXPECT_EQ (help.getNumItems(), 4);
    // A menu that already has entries keeps them, and only the selection goes back to id 1.
    // Refilling it would have replaced "Own A".
    EXPECT_EQ (mode.getNumItems(), 2);
    EXPECT_EQ (mode.getItemText (0), "Own A");
    EXPECT_EQ (mode.getSelectedId(), 1);
    EXPECT_TRUE (I::tooltipsToggle (editor).getToggleState());
    EXPECT_EQ (I::tooltipsToggle (editor).getTooltip(), "Turn tooltip prompts on or off across the whole plugin.");
}

TEST (SettingsPage, SubPageButtonsLayOutEachClickAndTheMakerLinkShowsOnGeneral)
{
    OpenEditor host;
    auto& editor = host.editor();
    auto& page = I::settingsPage (editor);
    // The page needs a size and has to be selected before the clicks, since the buttons' centres
    // come from their laid-out bounds.
    editor.setSize (1200, 800);
    I::selectPage (editor, Editor::settingsPageIndex);
    editor.resized();

    // Both sizes have the proportion 3:2, so the second checks the same layout scaled up.
    for (const auto size : { juce::Point<int> { 1200, 800 }, juce::Point<int> { 2250, 1500 } })
    {
        editor.setSize (size.x, size.y);
        tavo::test::sendMouseClick (page.generalTabButton, centreOf (page.generalTabButton));
        // isShowing also requires every parent to be visible, so it fails if the link is visible
        // itself but its card or page is hidden.
        EXPECT_TRUE (page.makerLinkButton.isShowing()) << size.x;
        EXPECT_TRUE (page.makerLinkImage.isShowing()) << size.x;
        // A child's bounds are relative to its parent, so they can be compared with the card's
        // local bounds only while the monitor card is that parent.
        const auto card = page.settingsCards[settings::monitorCard].getLocalBounds();
        EXPECT_TRUE (card.contains (page.makerLinkButton.getBounds())) << size.x;
        // The third value is the last of the monitor rows, so if it fits, the rows haven't run
        // past the card's edge.
        EXPECT_TRUE (card.contains (page.cardLabels[settings::firstMonitorValue + 2].getBounds())) << size.x;
    }

    auto& version = page.settingsCards[settings::versionCard];
    // The second click lands on a sub-page that is already selected and must still lay it out; a
    // handler that returned early for an unchanged page would fail here.
    for (int click = 0; click < 2; ++click)
    {
        // Emptied bounds can become non-empty only through a new layout, which ties the result to
        // this click.
        version.setBounds ({});
        tavo::test::sendMouseClick (page.versionTabButton, centreOf (page.versionTabButton));
        EXPECT_EQ (I::settingsSubPage (editor), 1);
        EXPECT_FALSE (version.getBounds().isEmpty()) << "click " << click << " lays the page out";
        EXPECT_TRUE (page.versionTabButton.getToggleState());
        // The maker link sits on the general sub-page's monitor card, so it disappears with it.
        EXPECT_FALSE (page.makerLinkButton.isShowing());
    }
}

TEST (SettingsPage, UnplacedOutputProtectionControlsAreStyledButNeverParented)
{
    OpenEditor host;
    auto& sonic = I::sonicControlPage (host.editor());

    auto& ceiling = sonic.safeCeilingSlider;
    EXPECT_EQ (ceiling.getName(), "SAFE Ceiling");
    // The suffix begins with a space because the slider appends it directly to the number.
    EXPECT_EQ (ceiling.getTextValueSuffix(), " dBFS");
    EXPECT_EQ (ceiling.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (ceiling.getTextBoxWidth(), 90);
    // JUCE measures rotary angles in radians clockwise from the top, so an end angle beyond 2π is
    // valid; it lies more than one full turn round.
    EXPECT_FLOAT_EQ (ceiling.getRotaryParameters().endAngleRadians, 7.852982f);
    EXPECT_EQ (sonic.safetyMeters[0].colour.getARGB(), 0xff66dfffu);
    EXPECT_EQ (sonic.safetyToggles[0].getButtonText(), "On");
    EXPECT_EQ (sonic.safetyToggles[1].getButtonText(), "Match");
    // The toggle flips its own state on a click, so no handler has to do it.
    EXPECT_TRUE (sonic.safetyToggles[1].getClickingTogglesState());

    // Without a parent these controls are never drawn and take no clicks, whatever their
    // visibility flag says. Adding one to a page would break this check on purpose, and the page
    // would then have to lay it out. The explicit list type lets sliders, meters and toggles share
    // one loop.
    for (auto* c : std::initializer_list<juce::Component*> { &ceiling, &sonic.safetyMeters[0], &sonic.safetyMeters[1],
                                                             &sonic.safetyToggles[0], &sonic.safetyToggles[1] })
        EXPECT_EQ (c->getParentComponent(), nullptr);
}
