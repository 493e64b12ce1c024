/*
 * Sets up the top bar's controls, fits them to the width and runs the preset menu. The constructor
 * colours the buttons from a table; resized places the shown controls in a left and a right row. A
 * click on the preset button goes through showPresetMenu and buildPresetMenu to
 * handlePresetMenuResult, which runs the action stored under the chosen id or passes a factory
 * program's index to the editor's callback. loadedUserPresetName decides what the button shows, so
 * code here that clears it calls refreshPresetNameButton afterwards.
 */
#include "ui/kelo/TopBarComponent.h"

#include "core/PresetFolders.h"
#include "core/TAVOAudioProcessor.h"
#include "presets/TAVOFactoryPresetBank.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/presets/PresetMenuBuilder.h"
#include "ui/kelo/presets/PresetVariation.h"

namespace kelo::ui
{
namespace
{
constexpr juce::uint32 textOff = 0xfff5fbff;
constexpr juce::uint32 textOn = 0xffffffff;

constexpr juce::uint32 barFill = 0xee0b1118;
constexpr juce::uint32 barOutline = 0x553e5262;
constexpr juce::uint32 barAccent = 0x9e69c8e8;
constexpr float barCorner = 7.0f;

constexpr const char* presetButtonTooltip = "Open factory and user preset menu.";

struct ButtonColours
{
    // A pointer to member names the button without an instance, so the table can be constexpr and
    // serve each bar; the constructor binds it with this->*.
    juce::TextButton TopBarComponent::*button;
    juce::uint32 colour, colourOn;
};

constexpr ButtonColours buttonColours[] {
    { &TopBarComponent::previousPresetButton, 0xff232c3d, 0xff365980 },
    { &TopBarComponent::nextPresetButton, 0xff232c3d, 0xff365980 },
    { &TopBarComponent::presetNameButton, 0xff1b2230, 0xff365980 },
    { &TopBarComponent::snapshotAButton, 0xff273246, 0xff4e78a8 },
    { &TopBarComponent::snapshotBButton, 0xff273246, 0xff4e78a8 },
    { &TopBarComponent::recallButton, 0xff273246, 0xff3d658d },
    { &TopBarComponent::compareButton, 0xff273246, 0xff3d658d },
    { &TopBarComponent::copyButton, 0xff273246, 0xff3d658d },
    { &TopBarComponent::moreButton, 0xff273246, 0xff3d658d },
    { &TopBarComponent::pasteButton, 0xff273246, 0xff3d658d },
    { &TopBarComponent::undoButton, 0xff242c3b, 0xff35557a },
    { &TopBarComponent::redoButton, 0xff242c3b, 0xff35557a },
    { &TopBarComponent::limiterButton, 0xff28384b, 0xff4a739b },
    { &TopBarComponent::outputClipButton, 0xff253247, 0xff42678f },
    { &TopBarComponent::bypassButton, 0xff253247, 0xff42678f },
    { &TopBarComponent::loudnessMatchButton, 0xff253247, 0xff42678f },
};

// The left group's widths after the mode box (preset button excluded), for the preset button's share.
constexpr int leftGroupFixedWidth = 525;

void setUpStatusLabel (juce::Label& label)
{
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::textColourId, juce::Colour (0xff9deaff));
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setFont (makeFont ("Menlo", 10.8f, juce::Font::bold));
}

void setUpCentredLabel (juce::Label& label, const juce::String& text, juce::uint32 colour)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
}

// Lays controls out left to right, each at most a given width, within a running space.
struct RowPlacer
{
    // The row's right edge, x + space, stays put: whatever is added to x is taken from space. A
    // space that starts at 0 or more never goes below 0.
    int x, y, height, space;

    void place (juce::Component& c, int most)
    {
        // When the space runs out a control is cut short and the ones after it get width 0: with
        // 20 left, a control of at most 34 becomes 20 wide and the next is empty.
        const auto width = juce::jmax (0, juce::jmin (space, most));
        c.setBounds (x, y, width, height);
        x += width;
        space -= width;
    }

    void gap()
    {
        const auto width = juce::jmax (0, juce::jmin (space, 7));
        x += width;
        space -= width;
    }
};
} // namespace

TopBarComponent::TopBarComponent (TAVOAudioProcessor& p)
    : processor (p), moveToTrash (presets::systemTrash())
{
    modeBox.addItem ("Filter Mode", 1);
    modeBox.addItem ("Morph Mode", 2);
    // Item ids start at 1 because a ComboBox uses 0 for no selection. No notification is sent,
    // since this is a starting value and not a user's choice.
    modeBox.setSelectedId (1, juce::dontSendNotification);
    modeBox.setTooltip ("Mode selector: choose Filter Mode for static shaping or Morph Mode for motion between filter states.");
    modeBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff1b2230));
    modeBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xfff2f8ff));
    modeBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x66b7cbdf));

    // These buttons hold a state. A click flips it before the click handler runs, so a handler
    // reads the new value from getToggleState.
    for (auto* button : { &snapshotAButton, &snapshotBButton, &compareButton, &limiterButton, &outputClipButton, &bypassButton,
                          &loudnessMatchButton })
        button->setClickingTogglesState (true);

    setUpCentredLabel (cpuLabel, "CPU", 0xff69c8e8);
    setUpCentredLabel (alphaModeLabel, "ALPHA MODE", 0xffe6eef5);
    alphaModeLabel.setFont (makeFont ("Avenir Next", 13.0f, juce::Font::bold));
    setUpCentredLabel (outputLevelLabel, "Output -0.0 dB", 0xffe8eef2);

    routingModeBox.addItemList ({ "Parallel", "Serial", "Split", "Mid/Side" }, 1);
    routingModeBox.setSelectedId (1, juce::dontSendNotification);
    routingModeBox.setTooltip ("Filter routing topology");
    morphEngineBox.addItemList ({ "Legacy", "Z-Plane" }, 1);
    morphEngineBox.setSelectedId (2, juce::dontSendNotification);
    morphEngineBox.setTooltip ("Morph engine: legacy weighted blend or true z-plane interpolation.");
    zPlaneButton.setTooltip ("Enable z-plane mode and auto-apply compatible settings.");

    setUpStatusLabel (zPlaneStatusLabel);
    setUpStatusLabel (limiterStatusLabel);
    limiterButton.setTooltip ("Look-ahead output limiter. Prevents extreme volume spikes.");
    outputClipButton.setTooltip ("Final output clip stage.");
    bypassButton.setTooltip ("Bypass the full plugin processing path.");
    loudnessMatchButton.setTooltip ("Loudness Match");

    for (auto* c : std::initializer_list<juce::Component*> {
             &spareButton, &modeBox, &presetNameButton, &previousPresetButton, &nextPresetButton, &snapshotAButton,
             &snapshotBButton, &recallButton, &compareButton, &copyButton, &moreButton, &pasteButton, &undoButton, &redoButton,
             &cpuLabel, &alphaModeLabel, &routingModeBox, &morphEngineBox, &zPlaneButton, &zPlaneStatusLabel,
             &outputLevelLabel, &limiterButton, &limiterStatusLabel, &outputClipButton, &bypassButton, &loudnessMatchButton })
        addAndMakeVisible (*c);
    // Has to come after the loop, since addAndMakeVisible switches visibility on.
    spareButton.setVisible (false);
    alphaModeLabel.setVisible (false);

    for (const auto& row : buttonColours)
    {
        auto& button = this->*(row.button);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (row.colour));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (row.colourOn));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (textOff));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (textOn));
    }

    // The callbacks are looked up at the click, so the editor can set them after construction.
    // Calling an unset std::function would throw, hence the test.
    previousPresetButton.onClick = [this] { if (onPreviousPreset) onPreviousPreset(); };
    nextPresetButton.onClick = [this] { if (onNextPreset) onNextPreset(); };
    presetNameButton.onClick = [this] { showPresetMenu(); };

    refreshPresetNameButton();
}

// The chooser first, then the dialogs: none of their callbacks may reach the bar afterwards.
TopBarComponent::~TopBarComponent()
{
    fileChooser.reset();
    confirmationBox.close();
    nameDialog.reset();
}

void TopBarComponent::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (barFill));
    g.fillRoundedRectangle (bounds, barCorner);
    g.setColour (juce::Colour (barOutline));
    g.drawRoundedRectangle (bounds, barCorner, 1.0f);
    g.setColour (juce::Colour (barAccent));
    // The accent is a tenth of the bar's width up to 78: 60 pixels on a bar 600 wide, 78 from 780
    // on. It starts at 12, clear of the rounded corner.
    g.fillRect (12.0f, 0.0f, juce::jmin ((float) getWidth() * 0.1f, 78.0f), 2.0f);
}

void TopBarComponent::resized()
{
    const auto w = getWidth();
    const auto h = juce::jmax (getHeight() - 12, 0);

    // Controls the bar keeps hidden. The editor shows some of them in its pages (they then have
    // another parent), and those it lays out itself.
    for (auto* c : std::initializer_list<juce::Component*> {
             &spareButton, &alphaModeLabel, &routingModeBox, &morphEngineBox, &zPlaneButton, &zPlaneStatusLabel, &pasteButton,
             &compareButton, &copyButton, &outputClipButton, &loudnessMatchButton, &cpuLabel })
    {
        if (c->getParentComponent() != this)
            continue;
        c->setVisible (false);
        c->setBounds ({});
    }

    // Nine pixels stay free at each side. The right group asks for 35% of the rest, held to
    // 330..455, and gets less only when the bar has no more to give. For a bar 1200 wide, inner is
    // 1182, wanted 414 and left 768.
    const auto inner = juce::jmax (w - 18, 0);
    const auto wanted = juce::roundToInt (inner * 0.35);
    const auto right = juce::jlimit (330, 455, wanted);
    const auto rightGroup = juce::jmin (inner, right);
    const auto left = inner - rightGroup;

    RowPlacer row { 9, 6, h, left - juce::jmin (left, 10) };
    const auto startSpace = row.space;
    // The fixed 525 is the mode box's 126, the eight other buttons' 336 and nine gaps of 7, so a
    // changed slot width has to be matched there. From 675 to 785 the preset button takes what
    // remains, growing from 150 to 260 without a jump: a space of 758 gives 233. Below 675 it
    // stays at 150 and the row's end is squeezed.
    const auto presetWidth = startSpace < 675 ? 150 : startSpace <= 785 ? startSpace - leftGroupFixedWidth : 260;

    struct Slot
    {
        juce::Component* control;
        int most;
    };
    const Slot leftSlots[] {
        { &previousPresetButton, 34 }, { &nextPresetButton, 34 }, { &presetNameButton, presetWidth },
        { &snapshotAButton, 34 }, { &snapshotBButton, 34 }, { &recallButton, 76 },
        { &undoButton, 45 }, { &redoButton, 45 }, { &moreButton, 34 },
    };
    modeBox.setVisible (true);
    row.place (modeBox, 126);
    for (const auto& slot : leftSlots)
    {
        slot.control->setVisible (true);
        row.gap();
        row.place (*slot.control, slot.most);
    }

    RowPlacer rightRow { 9 + left, 6, h, rightGroup };
    // 343 is where 21% of the group first reaches 72, so the width grows from there without a
    // step, up to 92.
    const auto limiterWidth = wanted < 343 ? 72 : juce::jmin (right * 21 / 100, 92);
    for (auto* c : std::initializer_list<juce::Component*> { &outputLevelLabel, &limiterButton, &limiterStatusLabel, &bypassButton })
        c->setVisible (true);
    rightRow.place (outputLevelLabel, juce::jmax (right * 22 / 100, 78));
    rightRow.gap();
    rightRow.place (limiterButton, limiterWidth);
    rightRow.gap();
    rightRow.place (limiterStatusLabel, juce::jmin (right * 29 / 100, 128));
    rightRow.gap();
    // Takes what the others left: 64 pixels in a group of 330, 114 in one of 455.
    rightRow.place (bypassButton, rightRow.space);
}

void TopBarComponent::refreshPresetNameButton()
{
    presets::FactoryProgramList programs;
    if (loadedUserPresetName.isEmpty())
    {
        const auto count = processor.getNumPrograms();
        // The index is held within the list because it is a subscript below: 12 with 10 programs
        // becomes 9. Without programs it is 0 while the list is empty, so the name is fetched only
        // when count is above 0.
        programs.current = juce::jlimit (0, juce::jmax (count - 1, 0), processor.getCurrentProgram());
        // Only the shown program's name is needed; the others stay empty.
        programs.names.resize ((size_t) juce::jmax (count, 0));
        if (count > 0)
            programs.names[(size_t) programs.current] = processor.getProgramName (programs.current);
        programs.favourites = favouritePresetIds;
    }

    const auto text = presets::presetButtonText (loadedUserPresetName, programs);
    if (presetNameButton.getButtonText() != text)
        presetNameButton.setButtonText (text);
    presetNameButton.setTooltip (presetButtonTooltip);
}

void TopBarComponent::setFavouritePresetIds (const std::set<int>& ids)
{
    // getFavouritePresetIds hands out this very set, so a caller may pass it back. There is
    // nothing to copy then, but the button is still refreshed.
    if (&ids != &favouritePresetIds)
        favouritePresetIds = ids;
    refreshPresetNameButton();
}

presets::PresetMenu TopBarComponent::buildPresetMenu()
{
    ensurePresetFolders();
    getUserPresetFolder().createDirectory();
    getImportedPresetFolder().createDirectory();

    presets::FactoryProgramList programs;
    const auto count = processor.getNumPrograms();
    const auto* bank = processor.getFactoryBank();
    for (int i = 0; i < count; ++i)
    {
        // Names and categories grow in step. A program without a category, because there is no
        // bank or its list is shorter, gets an empty string, so index i means the same program in
        // both.
        programs.names.push_back (processor.getProgramName (i));
        programs.categories.push_back (bank != nullptr && i < (int) bank->categories.size() ? bank->categories[(size_t) i]
                                                                                              : juce::String());
    }
    programs.current = processor.getCurrentProgram();
    programs.favourites = favouritePresetIds;

    // Menu actions run after this method has returned, when the bar may be gone. A SafePointer
    // turns null with its component, so the actions that need the bar test it first.
    const juce::Component::SafePointer<TopBarComponent> safe (this);
    presets::PresetMenuParts parts;
    parts.openWizard = [safe] (bool advanced)
    {
        if (safe != nullptr && safe->onOpenSoundWizard)
            safe->onOpenSoundWizard (advanced);
    };
    parts.openPresetsFolder = [] { getPresetsFolder().revealToUser(); };
    parts.createVariation = [safe] (float strength)
    {
        if (safe != nullptr)
            safe->createPresetVariation (strength);
    };
    parts.userTree = [this] (bool userRoot, const presets::MenuActionMapPtr& actions, int& counter)
    {
        const auto root = userRoot ? getUserPresetFolder() : getImportedPresetFolder();
        const juce::Component::SafePointer<TopBarComponent> bar (this);
        return presets::buildUserPresetRootMenu (userRoot, root, actions, counter,
                                                 [bar] (presets::UserPresetAction action, const juce::File& item)
                                                 {
                                                     if (bar != nullptr)
                                                         bar->runUserPresetAction (action, item);
                                                 });
    };
    return presets::buildPresetMenu (programs, parts);
}

void TopBarComponent::showPresetMenu()
{
    auto built = buildPresetMenu();
    const juce::Component::SafePointer<TopBarComponent> safe (this);
    // The callback keeps its own copy of the actions pointer, because built is destroyed when this
    // method returns, before the user has chosen.
    built.menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&presetNameButton),
                              [safe, actions = built.actions] (int result)
                              {
                                  if (safe != nullptr)
                                      safe->handlePresetMenuResult (result, actions);
                              });
}

void TopBarComponent::handlePresetMenuResult (int result, const presets::MenuActionMapPtr& actions)
{
    if (result <= 0)
        return;

    if (actions != nullptr)
    {
        // The map is asked first, and a positive id it does not hold is taken as a factory
        // program. The two sets of ids must not overlap, or a program sharing an action's id could
        // not be chosen.
        if (const auto found = actions->find (result); found != actions->end())
        {
            // The function is copied out of the map, so an action that changes the map cannot
            // destroy the function being run. An empty one does nothing, yet the id is still not
            // taken as a program.
            const auto action = found->second;
            if (action)
                action();
            return;
        }
    }

    // Cleared before the refresh, which goes by the user preset's name for as long as one is set.
    loadedUserPresetName = {};
    refreshPresetNameButton();
    // Program ids count from 1, so id 1 is program 0.
    if (onFactoryPresetChosen)
        onFactoryPresetChosen (result - 1);
}

void TopBarComponent::createPresetVariation (float strength)
{
    // A default-constructed juce::Random seeds itself at random; a caller that needs a repeatable
    // sequence passes its own generator to the other overload.
    juce::Random random;
    createPresetVariation (strength, random);
}

void TopBarComponent::createPresetVariation (float strength, juce::Random& random)
{
    presets::applyPresetVariation (processor.getParameterState(), strength, random);
    loadedUserPresetName = {};
    refreshPresetNameButton();
}
} // namespace kelo::ui
