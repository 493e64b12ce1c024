// The destination dock of the Modulate workspace: its cards, the destination list and picker,
// and the route editor with its tabs and fields, built once with the editor. What the widgets
// show is filled by the dock inspector; every field change is written at once by the commit.
#include "ui/editor/modulation/RouteEditorDock.h"

#include "parameters/SyncDivisions.h"
#include "ui/editor/ButtonColours.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/layout/ModMapLayout.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/DockState.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteEditorCommit.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/readouts/DestinationName.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/kelo/matrix/RouteSelectorItems.h"

#include <cmath>

using Layout = tavo::layout::ModMapLayout;

namespace tavo::ui
{
// The position ties a key to its widget: key i belongs to fieldBoxes[i], and the same text is
// looked up in fieldFocuses. Reordering the boxes means reordering these.
const std::array<const char*, 6> routeComboFieldKeys { "source", "via", "destination", "mode", "curve", "depth" };
// Starts at "amount" because the Value knob edits the destination's own parameter and not a field
// of the route. The order follows fieldKnobs in installDockCallbacks.
const std::array<const char*, 5> routeSliderFieldKeys { "amount", "slew", "curveAmount", "min", "max" };
// Indexed by dockTab, so the order must match the tab buttons.
const std::array<const char*, 5> dockTabFieldKeys { "sourceTab", "destinationTab", "curveTab", "rangeTab", "infoTab" };

void styleDockLabel (juce::Label& label, const juce::String& text, bool bold, juce::Justification justification,
                     juce::Colour colour, float height)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (kelo::ui::makeFont ("Avenir Next", height, bold ? juce::Font::bold : juce::Font::plain));
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, colour);
}

// Lists the sources under their group headings. The outer loop runs over the headings, so the
// display order comes from them, while each item's id stays its source number plus one. Source 7
// therefore has id 8 wherever it appears, and the commit turns 8 back into 7.
void fillRouteSourceCombo (juce::ComboBox& box)
{
    static constexpr const char* headings[] { "LFO",    "ENV",   "Sequencers", "Triggers", "Sidechain", "Macros",
                                              "Buses",  "Filter", "Processors", "MIDI",     "Other" };
    const auto& names = kelo::ui::modulationSourceNames;
    // Source 0 stands above the groups with id 1, since a combo box uses id 0 for "nothing
    // selected".
    box.addItem (kelo::ui::nameAt (names, 0), 1);
    for (const auto* heading : headings)
    {
        // The heading is added with its first member, so a group without any source leaves no
        // empty heading.
        auto headingAdded = false;
        for (int s = 1; s < names.size(); ++s)
        {
            // Names that begin with "Time/Pitch" are not offered for choice, though their numbers
            // stay taken and the ids of later sources do not shift.
            if (names[s].startsWith ("Time/Pitch") || kelo::ui::sourceGroupHeading (s) != heading)
                continue;
            if (! headingAdded)
            {
                box.addSectionHeading (heading);
                headingAdded = true;
            }
            box.addItem (names[s], s + 1);
        }
    }
}
} // namespace tavo::ui

namespace
{
using J = juce::Justification;

constexpr juce::uint32 titleText = 0xffe8eef2, dimText = 0xff94a3ae;

// Colours are ARGB numbers and the justification is the plain flag value, which lets the tables be
// constants; applyLabel turns them into JUCE objects.
struct LabelSpec
{
    const char* text;
    bool bold;
    int justification;
    juce::uint32 colour;
    float height;
};

// The route editor content's labels, in the order of the dock's field labels, the tip last.
constexpr LabelSpec fieldLabelSpecs[] {
    { "Source", false, J::centredLeft, titleText, 10.8f },
    { "Via", false, J::centredLeft, titleText, 10.8f },
    { "Destination", false, J::centredLeft, titleText, 10.8f },
    { "Value", false, J::centred, 0xffa6e8ff, 10.8f },
    { "Mode", false, J::centredLeft, titleText, 10.8f },
    { "Curve", false, J::centredLeft, titleText, 10.8f },
    { "Depth Mode", false, J::centredLeft, titleText, 10.8f },
    { "Amount", false, J::centred, titleText, 10.8f },
    { "Slew", false, J::centred, titleText, 10.8f },
    { "Curve Amt", false, J::centred, titleText, 10.8f },
    { "Min", false, J::centred, 0xffbc9dff, 10.8f },
    { "Max", false, J::centred, 0xff9bf1c8, 10.8f },
    { "Tip: use the tabs for deeper route control. The matrix row stays as the quick overview.", false, J::centredLeft, dimText, 9.8f },
};
// buildDockWidgets indexes the dock's labels by position in this table. The one extra entry is the
// tip, whose text focusRouteEditorField later replaces.
static_assert (std::size (fieldLabelSpecs) == Layout::numFieldLabels + 1);

constexpr LabelSpec headerLabelSpec { "MODULATORS", true, J::centredLeft, 0xffd9e8f1, 12.0f };
constexpr LabelSpec modMapLabelSpec { "Mod Map", true, J::centredLeft, titleText, 13.2f };
constexpr LabelSpec hintLabelSpec { "Drag a source onto a target", false, J::centredRight, dimText, 10.5f };
constexpr LabelSpec titleLabelSpec { "Destination", true, J::centredLeft, titleText, 12.2f };
constexpr LabelSpec subtitleLabelSpec { "No route mapped", false, J::centredLeft, dimText, 9.4f };

using tavo::ui::TextButtonColours;

constexpr TextButtonColours routeEditorButtonColours { 0xff17232e, 0xff49a5bc, 0xffd9e8f1, 0xffffffff };
constexpr TextButtonColours closeButtonColours { 0xff17232e, 0xffbc5a63, 0xffd9e8f1, 0xffffffff };
constexpr TextButtonColours tabButtonColours { 0xff1c2834, 0xff39576f, 0xffd4e3ee, 0xffffffff };

constexpr const char* routeEditorTooltip = "Open the route editor over the Modulate workspace.";
constexpr const char* closeTooltip = "Close the route editor.";
constexpr const char* addTooltip = "Add more matrix destinations to this drop list.";
constexpr const char* clearRouteTooltip = "Clear current matrix route for this destination.";
constexpr const char* modMapTooltip = "Visual modulation map for the current source or matrix area.";

// The fixed items of the Mode, Curve and Depth Mode combos (ids from 1) and their first choice.
struct ComboSpec
{
    std::initializer_list<const char*> items;
    int initialId;
};

// The order of the items is the stored choice: the commit takes the selected id minus one, so
// "+/-" with id 3 is mode 2. Moving an item would change what it writes.
const ComboSpec modeComboSpec { { "+", "-", "+/-" }, 3 };
// Eight items, matching the limit of 7 that the commit puts on the curve index.
const ComboSpec curveComboSpec { { "Linear", "Exp", "Log", "S-Curve", "Rectify", "Quantize", "Clamp", "Invert" }, 1 };
const ComboSpec depthComboSpec { { "Depth (Norm)", "Amount (Abs)" }, 1 };

struct SliderSpec
{
    double minimum, maximum, interval, initial;
    juce::uint32 fill, thumb, boxOutline;   // 0: the look and feel's, and the plain text box outline
    const char* tooltip;
};

constexpr juce::uint32 boxBackground = 0xff171d28, boxOutline = 0xff222d36, boxText = 0xffe8eef2;

// In the order of the dock's knobs: Value, Amount, Slew, Curve Amt, Min, Max.
constexpr SliderSpec sliderSpecs[] {
    { 0.0, 1.0, 0.0001, 0.0, 0xff8fdcff, 0xffa5e3ff, 0xc78fdcff, "Current value of the selected destination parameter." },
    { -1.0, 1.0, 0.0001, 0.0, 0, 0, 0, nullptr },
    { 0.0, 500.0, 0.1, 0.0, 0, 0, 0, nullptr },
    { 0.0, 1.0, 0.0001, 0.5, 0, 0, 0, nullptr },
    { 0.0, 1.0, 0.0001, 0.0, 0xffb18cff, 0xffc0a3ff, 0xc7b18cff, nullptr },
    { 0.0, 1.0, 0.0001, 1.0, 0xff91f0c3, 0xffa7f3cf, 0xc791f0c3, nullptr },
};
// Entry i styles knob i, so a knob added to the layout needs a row here as well.
static_assert (std::size (sliderSpecs) == Layout::numKnobs);

// Whole steps from 0 to 9, so the knob reaches the ten plain divisions but not division 10,
// "SPECIAL".
constexpr SliderSpec targetRateSpec { 0.0, 9.0, 1.0, 2.0, 0, 0, 0,
                                      "Choose the LFO rate this route should reach while active. The base LFO rate remains unchanged." };
constexpr double defaultDivision = 2.0;   // "1/4"

// The rest of the tempo-division target: its captions, the rate information line, the Target
// Sync toggle and the hidden division combo that mirrors the knob.
constexpr LabelSpec targetSyncLabelSpec { "Target Sync", false, J::centredLeft, titleText, 10.8f };
constexpr LabelSpec targetRateLabelSpec { "Target Rate", false, J::centredLeft, titleText, 10.8f };
constexpr LabelSpec rateInfoLabelSpec { "", false, J::centredLeft, dimText, 9.6f };
constexpr const char* targetSyncCaption = "On";
constexpr const char* targetSyncTooltip = "Use a tempo division as the route target. This does not change the LFO's own sync setting.";
constexpr const char* divisionBoxTooltip = "Choose the tempo division this route reaches while the source or trigger is active.";
constexpr const char* divisionBoxNothingSelected = "Legacy";
// The combo counts from 1 and the knob from 0, so division 2 on the knob is id 3 here.
constexpr int defaultDivisionId = 3;   // "1/4"

// A focusedOutline or highlight of 0 leaves that colour to the look and feel; the other colours
// are always set.
struct InfoBoxSpec
{
    juce::uint32 background, outline, focusedOutline, text, highlight;
    const char* tooltip;
};

constexpr InfoBoxSpec destinationInfoSpec { 0x24101822, 0xff2f4a5f, 0xff6388a8, 0xffe8eef2, 0x4468b9ff,
                                            "Choose a destination to see base value, live modulation, and route effect." };
constexpr InfoBoxSpec sourceInfoSpec { 0x22131822, 0xff222d36, 0, 0xffe8eef2, 0,
                                       "Select a modulator source to inspect its current setup and routing role." };
constexpr float destinationInfoFontHeight = 10.4f;

struct ViewportSpec
{
    int thickness;
    juce::uint32 thumb;   // 0: the look and feel's
};

constexpr ViewportSpec rowsViewportSpec { 10, 0x6647a4df };
constexpr ViewportSpec routeViewportSpec { 8, 0x7747a4df };
constexpr ViewportSpec triggerViewportSpec { 7, 0 };

using tavo::ui::destinationTab;
using tavo::ui::infoTab;

void applyLabel (juce::Label& label, const LabelSpec& spec)
{
    tavo::ui::styleDockLabel (label, spec.text, spec.bold, juce::Justification (spec.justification), juce::Colour (spec.colour),
                              spec.height);
}

using tavo::ui::applyColours;

// Items are appended with ids from 1 and the box is not cleared first, so it is meant to run once
// on an empty box.
void fillFixedCombo (juce::ComboBox& box, const ComboSpec& spec)
{
    auto id = 1;
    for (const auto* item : spec.items)
        box.addItem (item, id++);
    box.setSelectedId (spec.initialId, juce::dontSendNotification);
}

// Applies one row of the slider table. Colours and tooltip are set only where the row gives them,
// so the remaining knobs keep the look and feel's.
void styleSlider (juce::Slider& slider, const SliderSpec& spec)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The knob turns a full circle from three o'clock back to three o'clock. The 0.001 radians
    // taken off keep the two ends from falling on the same angle, and the last argument stops a
    // drag at either end instead of letting it jump across.
    slider.setRotaryParameters (juce::MathConstants<float>::halfPi, 2.5f * juce::MathConstants<float>::pi - 0.001f, true);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 82, 22);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (boxBackground));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (spec.boxOutline != 0 ? spec.boxOutline : boxOutline));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (boxText));
    if (spec.fill != 0)
        slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (spec.fill));
    if (spec.thumb != 0)
        slider.setColour (juce::Slider::thumbColourId, juce::Colour (spec.thumb));
    if (spec.tooltip != nullptr)
        slider.setTooltip (spec.tooltip);
    // The range goes in before the value, because a slider forces its value into the range it has
    // at that moment.
    slider.setRange (spec.minimum, spec.maximum, spec.interval);
    slider.setValue (spec.initial, juce::dontSendNotification);
}

void styleInfoBox (kelo::ui::WrappingTextBox& box, const InfoBoxSpec& spec)
{
    box.setColour (juce::TextEditor::backgroundColourId, juce::Colour (spec.background));
    box.setColour (juce::TextEditor::outlineColourId, juce::Colour (spec.outline));
    if (spec.focusedOutline != 0)
        box.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (spec.focusedOutline));
    box.setColour (juce::TextEditor::textColourId, juce::Colour (spec.text));
    if (spec.highlight != 0)
        box.setColour (juce::TextEditor::highlightColourId, juce::Colour (spec.highlight));
    box.setTooltip (spec.tooltip);
}

// Joins a viewport to its content, which scrolls only vertically.
void styleViewport (juce::Viewport& viewport, juce::Component& content, const ViewportSpec& spec)
{
    // With false the viewport does not own the content: it is a member of the dock, and deleting
    // it here as well would free it twice.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false, false, false);
    viewport.setScrollBarThickness (spec.thickness);
    // A thumb colour of its own comes with a transparent bar and track, so that only the thumb is
    // drawn.
    if (spec.thumb != 0)
    {
        auto& bar = viewport.getVerticalScrollBar();
        bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
        bar.setColour (juce::ScrollBar::trackColourId, juce::Colour (0x00000000));
        bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (spec.thumb));
    }
}

// The nearest integer, halves away from zero.
int nearestInteger (double x) { return (int) std::lround (x); }
} // namespace

// Builds the dock once, in an order that matters. The widgets get their first values before any
// callback is installed, so filling them cannot start a commit. The destination list is then set
// up before the rows and the picker are rebuilt, and selection and tab are chosen before the first
// layout and refresh.
void TAVOAudioProcessorEditor::buildModDestinationDock()
{
    buildDockWidgets();
    buildDockTriggerPanel();
    installDockCallbacks();
    installLfoRateTargetCallbacks();
    installDockTriggerPanelCallbacks();

    dockDestinations.assign (tavo::ui::defaultDockDestinations.begin(), tavo::ui::defaultDockDestinations.end());
    rebuildModDestinationRows();
    rebuildModDestinationFilter();
    // The first listed destination starts selected, or -1 for an empty list; no route is selected
    // yet, so the first commit has to look for one.
    dockSelectedDestination = dockDestinations.empty() ? -1 : dockDestinations.front();
    dockSelectedRoute = -1;
    dockTab = 0;

    refreshDockTabButtons();
    resized();
    refreshModulationInspector();
    refreshModulationInspector();
}

// Creates the tree of components from the outside in: the header card, the dock card, the route
// editor panel inside it, and the scrolling content inside that. Parts added with
// addAndMakeVisible show as soon as their parent does; those added with addChildComponent stay
// hidden until something shows them.
void TAVOAudioProcessorEditor::buildDockWidgets()
{
    auto& d = dock;

    // The workspace header card, with the button that opens the dock; the layout places the
    // button in the card's own coordinates.
    d.routeEditorPanel.accentColour = juce::Colour (0xff63dfff);
    d.routeEditorPanel.outlineGlow = 0.22f;
    d.routeEditorPanel.addAndMakeVisible (d.dockTitle);
    tavo::ui::styleDockLabel (d.dockTitle, headerLabelSpec.text, true, J::centredLeft, juce::Colour (headerLabelSpec.colour), 12.0f);
    // Replaces the font styleDockLabel has just set with the system's sans serif; the other
    // settings stay.
    d.dockTitle.setFont (kelo::ui::makeFont (juce::Font::getDefaultSansSerifFontName(), headerLabelSpec.height, juce::Font::bold));
    // Clicks on the title go through to the card beneath it.
    d.dockTitle.setInterceptsMouseClicks (false, false);
    d.routeEditorPanel.addChildComponent (d.routeEditorTabButton);
    applyColours (d.routeEditorTabButton, routeEditorButtonColours);
    d.routeEditorTabButton.setTooltip (routeEditorTooltip);

    // The dock card: close button, heading, picker, the rows and the route editor panel.
    auto& card = modMapWorkspace;
    card.addChildComponent (d.dockCloseButton);
    applyColours (d.dockCloseButton, closeButtonColours);
    d.dockCloseButton.setTooltip (closeTooltip);
    card.addAndMakeVisible (d.dockHeaderLabels[0]);
    applyLabel (d.dockHeaderLabels[0], modMapLabelSpec);
    d.dockHeaderLabels[0].setTooltip (modMapTooltip);
    card.addAndMakeVisible (d.dockHeaderLabels[1]);
    applyLabel (d.dockHeaderLabels[1], hintLabelSpec);
    card.addAndMakeVisible (d.destinationGroupBox);
    card.addAndMakeVisible (d.addDestinationButton);
    d.addDestinationButton.setTooltip (addTooltip);
    card.addAndMakeVisible (d.destinationViewport);
    styleViewport (d.destinationViewport, d.destinationContent, rowsViewportSpec);
    card.addChildComponent (d.routeCard);

    // The route editor panel: title, subtitle, tabs, macro slots and the scrolling content.
    auto& panel = d.routeCard;
    panel.addAndMakeVisible (d.tabLabels[0]);
    applyLabel (d.tabLabels[0], titleLabelSpec);
    panel.addAndMakeVisible (d.tabLabels[1]);
    applyLabel (d.tabLabels[1], subtitleLabelSpec);
    for (auto* tab : { &d.sourceTabButton, &d.destTabButton, &d.curveTabButton, &d.rangeTabButton, &d.infoTabButton })
    {
        panel.addAndMakeVisible (*tab);
        applyColours (*tab, tabButtonColours);
    }
    for (int slot = 0; slot < 4; ++slot)
    {
        auto& button = d.macroSlotButtons[slot];
        panel.addChildComponent (button);
        // The buttons read 1 to 4, while slots are counted from 0 in the code.
        button.setButtonText (juce::String (slot + 1));
        applyColours (button, tabButtonColours);
        button.setTooltip ("Edit Macro target slot " + juce::String (slot + 1) + ".");
    }
    panel.addAndMakeVisible (d.routeViewport);
    styleViewport (d.routeViewport, d.routeContent, routeViewportSpec);

    // The content: field labels and tip, combos, knobs, the two info texts, Clear Route and the
    // trigger panel's viewport.
    auto& content = d.routeContent;
    // The last turn of the loop is the tip label, at index numFieldLabels.
    for (size_t i = 0; i < std::size (fieldLabelSpecs); ++i)
    {
        content.addAndMakeVisible (d.fieldLabels[i]);
        applyLabel (d.fieldLabels[i], fieldLabelSpecs[i]);
    }

    auto& boxes = d.fieldBoxes;
    for (auto& box : boxes)
        content.addAndMakeVisible (box);
    tavo::ui::fillRouteSourceCombo (boxes[Layout::sourceBox]);
    tavo::ui::fillRouteSourceCombo (boxes[Layout::viaBox]);
    tavo::ui::fillDestinationCombo (boxes[Layout::destinationBox]);
    // Id 1 is read as "none" by both the commit and selectedDockDestinationOfCombo. The boxes are
    // filled first, as an id can only be selected once its item exists.
    for (auto box : { Layout::sourceBox, Layout::viaBox, Layout::destinationBox })
        boxes[box].setSelectedId (1, juce::dontSendNotification);
    fillFixedCombo (boxes[Layout::modeBox], modeComboSpec);
    fillFixedCombo (boxes[Layout::curveBox], curveComboSpec);
    fillFixedCombo (boxes[Layout::depthModeBox], depthComboSpec);

    for (size_t i = 0; i < std::size (sliderSpecs); ++i)
    {
        content.addAndMakeVisible (d.fieldSliders[i]);
        styleSlider (d.fieldSliders[i], sliderSpecs[i]);
    }

    auto& sliders = d.fieldSliders;
    // The Value knob shows the text of the destination's own parameter, asking for at most 64
    // characters. With no such parameter, or an empty text, it shows the number with three
    // decimals. The destination is looked up when the text is made, so a new choice in the combo
    // shows only once the text is refreshed.
    sliders[Layout::valueKnob].textFromValueFunction = [this] (double x)
    {
        const auto id = tavo::ui::destinationParameterId (selectedDockDestinationOfCombo());
        if (auto* parameter = parameterState.getParameter (id))
        {
            const auto text = parameter->getText ((float) juce::jlimit (0.0, 1.0, x), 64);
            if (text.isNotEmpty())
                return text;
        }
        return juce::String (x, 3);
    };
    sliders[Layout::amountKnob].textFromValueFunction = [this] (double x)
    { return tavo::ui::formatRouteAmount (selectedDockDestinationOfCombo(), x); };
    sliders[Layout::slewKnob].textFromValueFunction = [] (double x) { return juce::String (x, 1) + " ms"; };
    // The fraction is shown as a whole percentage: 0.256 reads "26%".
    sliders[Layout::curveAmountKnob].textFromValueFunction = [] (double x)
    { return juce::String (nearestInteger (juce::jlimit (0.0, 1.0, x) * 100.0)) + "%"; };
    // Min and Max are stored as positions from 0 to 1 but read in the destination's own terms, so
    // the text depends on the destination chosen in the combo.
    for (auto knob : { Layout::minKnob, Layout::maxKnob })
        sliders[knob].textFromValueFunction = [this] (double x)
        { return formatDestinationValue (selectedDockDestinationOfCombo(), (float) juce::jlimit (0.0, 1.0, x)); };
    // The text boxes were filled while the sliders were styled, before these functions existed,
    // and would keep the plain numbers until the next change.
    for (auto& slider : sliders)
        slider.updateText();

    // The tempo-division target's knob reads as the division it reaches; the rest of the target
    // controls are built with the LFO rate targets.
    auto& rateKnob = d.targetDivisionSlider;
    styleSlider (rateKnob, targetRateSpec);
    rateKnob.setDoubleClickReturnValue (true, defaultDivision);
    // Rounds to the nearest division and clamps to the names there are: 2 reads "1/4", and a value
    // past the end takes the last name.
    rateKnob.textFromValueFunction = [] (double x)
    { return syncDivisionNames[juce::jlimit (0, syncDivisionNames.size() - 1, nearestInteger (x))]; };
    rateKnob.updateText();
    applyLabel (d.rateTargetLabel, targetSyncLabelSpec);
    applyLabel (d.targetDivisionLabel, targetRateLabelSpec);
    applyLabel (d.destinationValueLabel, rateInfoLabelSpec);
    d.targetSyncToggle.setButtonText (targetSyncCaption);
    d.targetSyncToggle.setTooltip (targetSyncTooltip);
    // Ids start at 1, so division n has id n + 1, one more than the knob's value.
    d.targetDivisionBox.addItemList (syncDivisionNames, 1);
    d.targetDivisionBox.setTextWhenNothingSelected (divisionBoxNothingSelected);
    d.targetDivisionBox.setTooltip (divisionBoxTooltip);
    d.targetDivisionBox.setSelectedId (defaultDivisionId, juce::dontSendNotification);
    // All six start hidden, as they serve only a tempo-division target. The casts give the list a
    // single pointer type.
    for (juce::Component* c : { (juce::Component*) &d.rateTargetLabel, (juce::Component*) &d.targetSyncToggle,
                                (juce::Component*) &d.targetDivisionLabel, (juce::Component*) &d.targetDivisionBox,
                                (juce::Component*) &d.targetDivisionSlider, (juce::Component*) &d.destinationValueLabel })
        content.addChildComponent (*c);

    content.addChildComponent (d.destinationInfoBox);
    styleInfoBox (d.destinationInfoBox, destinationInfoSpec);
    d.destinationInfoBox.setFont (kelo::ui::makeFont ("Avenir Next", destinationInfoFontHeight));
    content.addChildComponent (d.controlInfoBox);
    styleInfoBox (d.controlInfoBox, sourceInfoSpec);

    content.addAndMakeVisible (d.clearRouteButton);
    d.clearRouteButton.setTooltip (clearRouteTooltip);
    content.addChildComponent (d.triggerViewport);
    styleViewport (d.triggerViewport, d.triggerContent, triggerViewportSpec);

    // Shown by the layout and the inspector.
    for (juce::Component* c : { (juce::Component*) &d.routeEditorPanel, (juce::Component*) &modMapWorkspace,
                                (juce::Component*) &d.routeCard, (juce::Component*) &d.routeEditorTabButton,
                                (juce::Component*) &d.dockCloseButton })
        c->setVisible (false);
}

// Connects the widgets to the editor's methods. Field changes commit at once, tabs and slot
// buttons only change what is shown, and the Value knob writes the destination's parameter
// directly.
void TAVOAudioProcessorEditor::installDockCallbacks()
{
    auto& d = dock;
    // Every dock callback returns at once while the inspector fills the widgets.
    const auto unlessSyncing = [this] (std::function<void()> action)
    {
        // Setting one widget can fire its callback while the others still show the previous route.
        // Without this check such a callback would commit a mix of two routes.
        return [this, action = std::move (action)]
        {
            if (! routeEditorSyncing)
                action();
        };
    };

    d.routeEditorTabButton.onClick = unlessSyncing ([this] { openRouteEditor(); });
    d.dockCloseButton.onClick = unlessSyncing ([this] { closeRouteEditor(); });

    for (int slot = 0; slot < 4; ++slot)
        d.macroSlotButtons[slot].onClick = unlessSyncing ([this, slot] { showMacroTargetInDock (lastMacroIndex, slot); });

    // The position in this list becomes dockTab, so it must agree with dockTabFieldKeys and with
    // the commit's test for tab 4.
    juce::TextButton* tabs[] { &d.sourceTabButton, &d.destTabButton, &d.curveTabButton, &d.rangeTabButton, &d.infoTabButton };
    for (int tab = 0; tab < 5; ++tab)
        tabs[tab]->onClick = unlessSyncing ([this, tab] { selectDockTab (tab); });

    // The commit comes first because it can move dockSelectedRoute to another route, and the focus
    // that follows builds its parameter identifier from that number. The other way round, the
    // first edit of a new route would report the old one.
    for (size_t i = 0; i < tavo::ui::routeComboFieldKeys.size(); ++i)
        d.fieldBoxes[i].onChange = unlessSyncing ([this, key = juce::String (tavo::ui::routeComboFieldKeys[i])]
        {
            commitRouteEditorFields();
            focusRouteEditorField (key);
        });

    // Leaves out the Value knob, which has a callback of its own below. Entry i takes its key from
    // routeSliderFieldKeys[i].
    const Layout::Knob fieldKnobs[] { Layout::amountKnob, Layout::slewKnob, Layout::curveAmountKnob, Layout::minKnob, Layout::maxKnob };
    for (size_t i = 0; i < std::size (fieldKnobs); ++i)
        d.fieldSliders[fieldKnobs[i]].onValueChange = unlessSyncing ([this, key = juce::String (tavo::ui::routeSliderFieldKeys[i])]
        {
            commitRouteEditorFields();
            focusRouteEditorField (key);
        });

    d.fieldSliders[Layout::valueKnob].onValueChange = unlessSyncing ([this] { writeDestinationValue(); });
    d.clearRouteButton.onClick = unlessSyncing ([this] { clearDockRoute(); });
    d.addDestinationButton.onClick = unlessSyncing ([this] { addPickedDestination(); });
}

// The destination the combo shows right now, which can differ from dockSelectedDestination until a
// commit has run. Id 13 gives 12; nothing selected and "none" both give 0.
int TAVOAudioProcessorEditor::selectedDockDestinationOfCombo() const
{
    const auto id = dock.fieldBoxes[Layout::destinationBox].getSelectedId();
    return id < 2 ? 0 : id - 1;
}

// Opens the dock with something to show: it falls back to source 1 when no source has been chosen,
// and starts on the destination tab if a destination or route is selected, otherwise on the info
// tab.
void TAVOAudioProcessorEditor::openRouteEditor()
{
    destinationDockOpen = true;
    if (dockSourceIndex < 1)
        showSourceTargetsInDock (1, "LFO " + juce::String (1), false, false);
    dockTab = (dockSelectedDestination >= 1 || dockSelectedRoute >= 1) ? destinationTab : infoTab;

    refreshDockTabButtons();
    resized();
    refreshModulationInspector();
    resized();
}

// Only the flag and the layout change. The selected destination and route are kept, so opening the
// editor again returns to them.
void TAVOAudioProcessorEditor::closeRouteEditor()
{
    destinationDockOpen = false;
    resized();
}

void TAVOAudioProcessorEditor::selectDockTab (int tab)
{
    // The clamp also protects the key lookup below, which uses dockTab as an index.
    dockTab = juce::jlimit (0, infoTab, tab);
    refreshDockTabButtons();
    resized();
    refreshModulationInspector();
    focusRouteEditorField (tavo::ui::dockTabFieldKeys[(size_t) dockTab]);
}

// Sets the destination's base value and touches no route.
void TAVOAudioProcessorEditor::writeDestinationValue()
{
    const auto destination = selectedDockDestinationOfCombo();
    const auto id = tavo::ui::destinationParameterId (destination);
    auto* parameter = parameterState.getParameter (id);
    // A destination without a parameter has nothing to write, and identifiers with the
    // destination-choice prefix are left out as well.
    if (parameter == nullptr || id.startsWith (tavo::ui::destinationChoicePrefix))
        return;

    parameter->beginChangeGesture();
    // The knob already works in normalised positions, so no conversion is needed here, unlike in
    // writeParameterValue.
    parameter->setValueNotifyingHost ((float) juce::jlimit (0.0, 1.0, dock.fieldSliders[Layout::valueKnob].getValue()));
    parameter->endChangeGesture();
    reportDockFocus (tavo::ui::destinationName (destination), id);
}

// Clears one route and then brings the dock, the macro rows and the summary up to date. Without a
// selected destination it does nothing, even if a route is selected.
void TAVOAudioProcessorEditor::clearDockRoute()
{
    if (dockSelectedDestination < 1)
        return;

    // The route the editor shows; only without one, the route of the selected destination from
    // the context's source (any source without a context).
    if (dockSelectedRoute >= 1 && dockSelectedRoute <= 48)
    {
        // clearRoute takes a row from 0, so route 48 is row 47.
        clearRoute (dockSelectedRoute - 1);
    }
    else
    {
        // A context source of 0 or less accepts any source and finds the route with the largest
        // amount; the result is -1 when no route that is on moves this destination.
        const auto route = findRouteForDestination (dockSelectedDestination, currentDockContext().contextSource);
        if (route >= 1)
            clearRoute (route - 1);
    }
    // The dock no longer edits any route, so the next commit searches for a target afresh.
    dockSelectedRoute = -1;

    // On the macros page with the rack collapsed the dock shows a macro's slot, so that slot is
    // shown again; everywhere else the inspector is refreshed.
    if (rackExpanded || getCurrentPage() != macrosPageIndex)
        refreshModulationInspector();
    else
        showMacroTargetInDock (lastMacroIndex, lastMacroTargetSlot);

    refreshMacroTargetRows();
    refreshActiveRoutesSummary();
    // This key has a fixed identifier, so the focus works although no route is selected any more.
    focusRouteEditorField ("clearRoute");
}

// Adds the destination chosen in the picker to the dock's list.
void TAVOAudioProcessorEditor::addPickedDestination()
{
    const auto id = dock.destinationGroupBox.getSelectedId();
    // Ids 0 and 1 mean that nothing was picked; from 2 upwards the destination is the id minus
    // one.
    if (id < 2)
        return;
    const auto destination = id - 1;
    // The list holds each destination once, so picking one that is already there changes nothing.
    if (std::find (dockDestinations.begin(), dockDestinations.end(), destination) != dockDestinations.end())
        return;

    dockDestinations.push_back (destination);
    rebuildModDestinationRows();
    rebuildModDestinationFilter();
    // An existing selection is kept; the new destination is selected only when there was none.
    if (dockSelectedDestination < 1)
        dockSelectedDestination = destination;
    refreshModulationInspector();
}

namespace
{
// Each entry sets exactly one of parameterStem and fixedId. The route's fields use a stem, while
// the tabs and Clear Route, which belong to no single parameter, use a fixed identifier.
struct FieldFocus
{
    const char* key;
    const char* displayName;
    const char* parameterStem;   // followed by the route number; null for a fixed identifier
    const char* fixedId;
};

// What a focus on a route editor field or tab shows in the inspectors.
constexpr FieldFocus fieldFocuses[] {
    { "sourceTab", "Route Source", nullptr, "modEditorTabSource" },
    { "destinationTab", "Route Destination", nullptr, "modEditorTabDestination" },
    { "curveTab", "Route Curve", nullptr, "modEditorTabCurve" },
    { "rangeTab", "Route Range", nullptr, "modEditorTabRange" },
    { "clearRoute", "Clear Route", nullptr, "modEditorClearRoute" },
    { "source", "Route Source", "modSrc", nullptr },
    { "via", "Route Via", "modVia", nullptr },
    { "destination", "Route Destination", "modDst", nullptr },
    { "mode", "Route Mode", "modMode", nullptr },
    { "curve", "Route Curve", "modCurve", nullptr },
    { "depth", "Route Depth Mode", "modDepth", nullptr },
    { "amount", "Route Amount", "modAmount", nullptr },
    { "slew", "Route Slew", "modSlew", nullptr },
    { "curveAmount", "Route Curve Amount", "modCurveParam", nullptr },
    { "min", "Route Min", "modMin", nullptr },
    { "max", "Route Max", "modMax", nullptr },
};
} // namespace

// Shows the help for a field or tab and reports it as the focused control. The key is remembered
// first, even if the table has no entry for it.
void TAVOAudioProcessorEditor::focusRouteEditorField (const juce::String& fieldKey)
{
    focusedRouteFieldKey = fieldKey;
    // A key without help text leaves the previous tip standing.
    if (const auto help = tavo::ui::routeEditorHelpText (fieldKey); help.isNotEmpty())
        dock.fieldLabels[Layout::numFieldLabels].setText (help, juce::dontSendNotification);

    for (const auto& focus : fieldFocuses)
    {
        if (fieldKey != focus.key)
            continue;
        // Stem and route number form the identifier, so "amount" on route 7 focuses "modAmount7".
        // With no route selected a route field has no parameter to name, and the focused control
        // stays as it was.
        if (focus.fixedId != nullptr)
            setFocusedControl (focus.displayName, focus.fixedId);
        else if (dockSelectedRoute >= 1 && dockSelectedRoute <= 48)
            setFocusedControl (focus.displayName, focus.parameterStem + juce::String (dockSelectedRoute));
        return;
    }
}

// Worked out anew from the rack state, the page and the dock's source on each call, so the commit
// and Clear Route judge the context by the same rule.
tavo::ui::DockContext TAVOAudioProcessorEditor::currentDockContext() const
{
    return tavo::ui::dockContextOf (rackExpanded, getCurrentPage(), dockSourceIndex);
}

int TAVOAudioProcessorEditor::findFreeModRoute() const
{
    return tavo::ui::findFreeModRoute (parameterState);
}
