/*
 * Builds the settings page: a scrolling column of cards for display options, performance readings
 * and version texts, driven by small constant tables. Each table row names an index into the
 * page's label arrays, and buildSettingsTab walks the tables several times, first to parent the
 * labels and later to style and fill them. Some controls shown here are members of the editor or
 * of the filter morph page and are only parented to a card. No bounds are set here; the two
 * sub-page buttons store settingsSubPage and call resized() to have the page laid out again. The
 * last part styles the output protection controls on another page, whose colours the level alert
 * also changes.
 */
#include "ui/editor/pages/SettingsPage.h"

#include "ui/editor/EditorImages.h"
#include "ui/editor/EditorUiState.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/kelo/KeloFonts.h"

namespace settings = tavo::ui::slots::settings;

// The maker's web page, opened by the settings page's link.
constexpr const char* makerWebsiteAddress = "https://www.morvekaudio.com";

namespace
{
// Sets font, text colour and alignment but leaves the text alone, so callers set that separately.
// The colour is ARGB, alpha in the top byte.
void styleLabel (juce::Label& label, const char* fontName, float height, int styleFlags, juce::uint32 colour,
                 juce::Justification justification)
{
    label.setFont (kelo::ui::makeFont (fontName, height, styleFlags));
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
    label.setJustificationType (justification);
}
} // namespace

// This and the next five helpers stand outside the anonymous namespaces, so they have external
// linkage and other source files can call them. A changed size or colour can therefore show beyond
// this page.
void styleSettingsCardTitle (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    styleLabel (label, "Avenir Next", 13.5f, juce::Font::bold, 0xffe8eef2, juce::Justification::centredLeft);
}

void styleSettingsCardSubtitle (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    styleLabel (label, "Avenir Next", 11.0f, juce::Font::plain, 0xff94a3ae, juce::Justification::centredLeft);
}

// Anchored to the top left, unlike the vertically centred captions, so text that wraps starts at
// the label's upper edge.
void styleSettingsNote (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    styleLabel (label, "Avenir Next", 11.0f, juce::Font::plain, 0xff9dabb5, juce::Justification::topLeft);
}

void styleSettingsRowCaption (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    styleLabel (label, "Avenir Next", 12.0f, juce::Font::plain, 0xffe8eef2, juce::Justification::centredLeft);
}

// Resets the text to "--" as well as styling, so it must run before a real value is written. Menlo
// is monospaced and the text is right-aligned, which keeps digits in place as a reading changes.
void styleSettingsRowValue (juce::Label& label)
{
    label.setText ("--", juce::dontSendNotification);
    styleLabel (label, "Menlo", 11.0f, juce::Font::bold, 0xff9deaff, juce::Justification::centredRight);
}

void styleSettingsOptionCaption (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    styleLabel (label, "Avenir Next", 10.8f, juce::Font::bold, 0xffa4b1ba, juce::Justification::centredLeft);
}

namespace
{
// One card's accent and heading. The accent is applied for each row, the heading only where
// titleLabel is not negative.
struct CardText
{
    int card;
    juce::uint32 accent;
    // Indices into page.cardLabels. Only titleLabel is tested before both are used, so the two
    // must be -1 together.
    int titleLabel, subtitleLabel;   // -1: none
    const char* title;
    const char* subtitle;
};

constexpr CardText cardTexts[] {
    { settings::displayCard, 0xff69c8e8, settings::displayTitle, settings::displaySubtitle, "Display & Quality",
      "Interface and processing preferences" },
    { settings::monitorCard, 0xff86e1c1, settings::monitorTitle, settings::monitorSubtitle, "Performance Monitor",
      "TAVO DSP load and host-wide diagnostics" },
    { settings::versionCard, 0xff69c8e8, -1, -1, nullptr, nullptr },
};

// A caption and value pair from page.cardLabels. Whether value is null also decides the card: null
// puts the row on the monitor card, fixed text on the version card.
struct SettingsValueRow
{
    int captionLabel, valueLabel;
    const char* caption;
    const char* value;          // nullptr: "--" until the timer writes it
    // May be null, in which case the caption gets no tooltip.
    const char* captionTooltip;
};

// Captions and values lie in separate runs of label indices. The three monitor rows use captions
// 10 to 12 with values 13 to 15, and the two version rows use captions 17 and 18 with values 19
// and 20. A fourth monitor caption would land on index 13, the first value, unless the enum is
// widened first.
constexpr SettingsValueRow settingsValueRows[] {
    { settings::firstMonitorCaption, settings::firstMonitorValue, "CPU Load", nullptr,
      "Approximate plugin DSP load relative to realtime block duration." },
    { settings::firstMonitorCaption + 1, settings::firstMonitorValue + 1, "Host Process Memory", nullptr,
      "Memory for the entire DAW process, including Logic, the project, all plugins, caches, and audio buffers. This is "
      "not TAVO-only memory." },
    { settings::firstMonitorCaption + 2, settings::firstMonitorValue + 2, "Current Latency", nullptr,
      "Effective plugin latency reported to host." },
    { settings::firstVersionCaption, settings::firstVersionValue, "Plugin Version", "1.2.1708261247", nullptr },
    { settings::firstVersionCaption + 1, settings::firstVersionValue + 1, "Build Number", "V1.2 170826 1247", nullptr },
};

// Goes on the memory row's value label, while the row's own captionTooltip goes on its caption, so
// the two halves explain different things.
constexpr const char* hostMemoryValueTooltip =
    "Host-wide physical memory footprint reported by macOS. Use Activity Monitor or a dedicated profiler to attribute "
    "memory to a specific plugin instance.";

struct OptionRow
{
    // Index into page.rowLabels, a separate array from the page.cardLabels used by the other
    // tables.
    int captionLabel;
    const char* caption;
};

// The order here must match optionControls in buildSettingsTab, which pairs by position and not by
// label index. The third row, for example, takes rowLabels[4] (showTooltips) and the third
// control, tooltipsToggle.
constexpr OptionRow optionRows[] {
    { settings::renderVisualizer, "RENDER VISUALIZER" }, { settings::visualizerMode, "VISUALIZER MODE" },
    { settings::showTooltips, "SHOW TOOLTIPS" },         { settings::ledHelpDetail, "LED HELP DETAIL" },
    { settings::qualityMode, "QUALITY MODE" },           { settings::ultraLowLatency, "ULTRA LOW LATENCY" },
    { settings::clearMorphTrail, "CLEAR MORPH TRAIL" },
};

constexpr const char* makerLinkTooltip = "Open Morvek Audio website";

// The focused outline repeats the display card's accent, so a colour change there needs one here
// too.
void styleSettingsMenu (juce::ComboBox& box)
{
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff131a21));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff222d36));
    box.setColour (juce::ComboBox::focusedOutlineColourId, juce::Colour (0xff69c8e8));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffe8eef2));
}

// Takes the base Button but sets TextButton colour ids, so it only shows on buttons drawn with
// those ids. The on colours appear while the toggle state is set.
void styleButtonColours (juce::Button& button, juce::uint32 background, juce::uint32 onBackground)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (background));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (onBackground));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffe8eef2));
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
}

// A browser that does not start leaves nothing to do.
void openMakerWebsite()
{
    juce::URL (makerWebsiteAddress).launchInDefaultBrowser();
}
} // namespace

// Parents the components first, then styles and fills them. Initial texts, selections and toggle
// states are set with dontSendNotification where JUCE offers it, so building the page does not
// look like a user's change to listeners.
void TAVOAudioProcessorEditor::buildSettingsTab()
{
    auto& page = settingsPage;
    auto& viewport = page.settingsViewport;
    auto& content = page.settingsContent;
    auto& cards = page.settingsCards;
    auto& labels = page.cardLabels;
    // This box is a member of the filter morph page but is shown on the display card; adding it
    // there makes that card its parent, so its bounds are relative to the card.
    auto& qualityModeBox = filterMorphPage.settingsBoxes[2];
    auto& displayCard = cards[settings::displayCard];
    auto& monitorCard = cards[settings::monitorCard];
    auto& versionCard = cards[settings::versionCard];

    // 1. Sub-page button texts.
    page.generalTabButton.setButtonText ("GENERAL");
    page.versionTabButton.setButtonText ("VERSION");

    // 2. Children: the page, the viewport's content, the cards' rows.
    for (auto* c : std::initializer_list<juce::Component*> { &page.pageLabels[0], &page.pageLabels[1], &page.generalTabButton,
                                                             &page.versionTabButton, &viewport })
        page.addAndMakeVisible (*c);
    // False keeps ownership with the page: content is one of its members, and a viewport that
    // deleted it would free it twice.
    viewport.setViewedComponent (&content, false);
    // Vertical bar only; the last two arguments also rule out scrolling in a direction whose bar
    // is hidden.
    viewport.setScrollBarsShown (true, false, false, false);
    viewport.setScrollBarThickness (10);
    auto& scrollBar = viewport.getVerticalScrollBar();
    scrollBar.setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    scrollBar.setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    // Only the thumb is visible, at alpha 0xa3, or 163 of 255, about 64 percent.
    scrollBar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xa369c8e8));
    for (auto* card : { &displayCard, &monitorCard, &versionCard })
        content.addAndMakeVisible (*card);

    // The display card's rows, each caption before its control, in the order of the options.
    juce::Component* const optionControls[std::size (optionRows)] { &visualsToggle,  &visualizerModeBox,     &tooltipsToggle,
                                                                    &page.ledHelpLevelBox, &qualityModeBox,
                                                                    &ultraLowLatencyToggle, &clearMorphTrailButton };
    displayCard.addAndMakeVisible (labels[settings::displayTitle]);
    displayCard.addAndMakeVisible (labels[settings::displaySubtitle]);
    // Each pointer is dereferenced unchecked. A control too many fails to compile, but one too few
    // leaves a null entry at the end of the array.
    for (size_t i = 0; i < std::size (optionRows); ++i)
    {
        displayCard.addAndMakeVisible (page.rowLabels[optionRows[i].captionLabel]);
        displayCard.addAndMakeVisible (*optionControls[i]);
    }
    // The maker link belongs to the monitor card, although its caption's index follows the display
    // card's labels in the enum.
    for (auto* c : std::initializer_list<juce::Component*> { &labels[settings::monitorTitle], &labels[settings::monitorSubtitle],
                                                             &labels[settings::makerLinkCaption], &page.makerLinkImage,
                                                             &page.makerLinkButton })
        monitorCard.addAndMakeVisible (*c);
    versionCard.addAndMakeVisible (labels[settings::versionTitle]);
    for (const auto& row : settingsValueRows)
    {
        // For example, "CPU Load" has no fixed value and goes to the monitor card, while "Plugin
        // Version" has one and goes to the version card.
        auto& card = row.value == nullptr ? monitorCard : versionCard;
        card.addAndMakeVisible (labels[row.captionLabel]);
        card.addAndMakeVisible (labels[row.valueLabel]);
    }

    // 3. Card accents.
    for (const auto& text : cardTexts)
    {
        // accentColour is a plain field, so the card has to be told to repaint.
        cards[text.card].accentColour = juce::Colour (text.accent);
        cards[text.card].repaint();
    }

    // 4. Title, subtitle and the sub-page buttons.
    styleLabel (page.pageLabels[0], "Avenir Next", 16.0f, juce::Font::bold, 0xffe8eef2, juce::Justification::centredLeft);
    page.pageLabels[0].setText ("Settings", juce::dontSendNotification);
    styleLabel (page.pageLabels[1], "Avenir Next", 11.5f, juce::Font::plain, 0xff94a3ae, juce::Justification::centredRight);
    page.pageLabels[1].setText ("All plugin behavior options in one list.", juce::dontSendNotification);
    for (auto* button : { &page.generalTabButton, &page.versionTabButton })
    {
        // A click runs onClick without flipping the button's own state, so the two buttons cannot
        // drift apart from settingsSubPage by clicking.
        button->setClickingTogglesState (false);
        styleButtonColours (*button, 0xff1d2634, 0xff3f5f84);
    }
    page.generalTabButton.onClick = [this]
    {
        // The size has not changed, so JUCE would not call resized() by itself; the direct call
        // makes the new sub-page take effect.
        settingsSubPage = 0;
        resized();
    };
    page.versionTabButton.onClick = [this]
    {
        settingsSubPage = 1;
        resized();
    };

    // 5. Card titles and the maker link.
    for (const auto& text : cardTexts)
    {
        // The version card's row has -1 here, and using it would index before the start of labels.
        if (text.titleLabel < 0)
            continue;
        styleSettingsCardTitle (labels[text.titleLabel], text.title);
        styleSettingsCardSubtitle (labels[text.subtitleLabel], text.subtitle);
    }
    styleSettingsNote (labels[settings::makerLinkCaption], {});
    auto& makerImage = page.makerLinkImage;
    makerImage.setImage (processHeaderMarkImage(), juce::RectanglePlacement::centred);
    makerImage.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The image takes clicks itself and its children do not, so a click anywhere on it reaches
    // onClick.
    makerImage.setInterceptsMouseClicks (true, false);
    makerImage.setTooltip (makerLinkTooltip);
    makerImage.onClick = openMakerWebsite;
    page.makerLinkButton.setTooltip (makerLinkTooltip);
    page.makerLinkButton.onClick = openMakerWebsite;

    // 6. Row captions and values, then the version values.
    for (const auto& row : settingsValueRows)
    {
        styleSettingsRowCaption (labels[row.captionLabel], row.caption);
        styleSettingsRowValue (labels[row.valueLabel]);
    }
    // A second pass, because styleSettingsRowValue has just written "--" into each value label.
    // Rows with a null value keep the dashes.
    for (const auto& row : settingsValueRows)
        if (row.value != nullptr)
            labels[row.valueLabel].setText (row.value, juce::dontSendNotification);

    // 7. The display card's options.
    for (const auto& row : optionRows)
        styleSettingsOptionCaption (page.rowLabels[row.captionLabel], row.caption);
    visualsToggle.setButtonText ({});

    styleSettingsMenu (visualizerModeBox);
    // The check keeps a repeated build from adding the same item id twice. Ids start at 1 because
    // JUCE reserves 0 for no selection.
    if (visualizerModeBox.getNumItems() == 0)
        visualizerModeBox.addItem ("Filter Shape", 1);
    visualizerModeBox.setSelectedId (1, juce::dontSendNotification);

    tooltipsToggle.setButtonText ({});
    tooltipsToggle.setClickingTogglesState (true);
    tooltipsToggle.setToggleState (true, juce::dontSendNotification);
    tooltipsToggle.setTooltip ("Turn tooltip prompts on or off across the whole plugin.");

    auto& helpBox = page.ledHelpLevelBox;
    styleSettingsMenu (helpBox);
    if (helpBox.getNumItems() == 0)
        for (int i = 0; i < (int) tavo::ui::ledHelpLevelNames.size(); ++i)
            helpBox.addItem (tavo::ui::ledHelpLevelNames[(size_t) i], i + 1);
    // Ids are index plus one, so 3 selects the name at index 2.
    helpBox.setSelectedId (3, juce::dontSendNotification);

    styleSettingsMenu (qualityModeBox);
    // Styled with the other menus but not added to a card here.
    styleSettingsMenu (filterMorphPage.morphAreaBoxes[0]);
    ultraLowLatencyToggle.setButtonText ({});
    clearMorphTrailButton.setButtonText ("CLEAR TRAIL");
    styleButtonColours (clearMorphTrailButton, 0xff1d2634, 0xff2f526b);

    // 8. Tooltips of the title, the subtitle and the performance rows.
    page.pageLabels[0].setTooltip ("Plugin global settings");
    page.pageLabels[1].setTooltip ("Settings listed in one menu for quick access");
    for (const auto& row : settingsValueRows)
        if (row.captionTooltip != nullptr)
            labels[row.captionLabel].setTooltip (row.captionTooltip);
    // Offset 1 is the second monitor row, Host Process Memory; it must move with that row if the
    // table is reordered.
    labels[settings::firstMonitorValue + 1].setTooltip (hostMemoryValueTooltip);

    // The output protection set that no card shows: styled for its attachments and alerts.
    auto& sonic = sonicControlPage;
    sonic.safetyMeters[0].colour = juce::Colour (0xff66dfff);
    // The same colour as normalAccent in the level alert, which treats meter 1 as the output and
    // turns it red once the level reaches 0.999. Keep the two equal, or the meter changes colour
    // the first time the alert state is applied.
    sonic.safetyMeters[1].colour = juce::Colour (0xff86f0d1);
    for (auto& meter : sonic.safetyMeters)
        meter.repaint();
    sonic.safetyToggles[0].setButtonText ("On");
    sonic.safetyToggles[1].setButtonText ("Match");
    for (auto& toggle : sonic.safetyToggles)
        toggle.setClickingTogglesState (true);
    auto& ceiling = sonic.safeCeilingSlider;
    ceiling.setName ("SAFE Ceiling");
    ceiling.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    ceiling.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 90, 22);
    // Angles are in radians clockwise from the top, so the knob starts at three o'clock and sweeps
    // 6.282, just short of a full turn of 6.283. True stops a drag at either end instead of
    // wrapping round.
    ceiling.setRotaryParameters (1.5707964f, 7.852982f, true);
    // The suffix only affects the text in the box, not the slider's value.
    ceiling.setTextValueSuffix (" dBFS");
    ceiling.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff171d28));
    ceiling.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff222d36));
    ceiling.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffe8eef2));
}
