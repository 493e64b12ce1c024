/*
 * Builds the filter and morph page and converts between morph knob positions and their texts. The
 * text functions stand apart from the editor, and the build installs them on the X, Y and Z knobs.
 * buildFilterMorphTab parents the components, then fills menus, sets ranges and hooks up the
 * overlay menu; it also takes in controls held by the top bar and fills one list on the sonic
 * control page. The overlay choice is shared state: the menu drives both the morph space and the
 * page visualizer, and the build brings all three into agreement before the user touches anything.
 */
#include "ui/editor/pages/FilterMorphPage.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorUiState.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/KnobArc.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/kelo/KeloFonts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
// Clamps before scaling, so out-of-range values read as 0 or 100. Halves round away from zero:
// 0.125 gives 12.5 and then 13.
int roundedPercent (double value)
{
    return (int) std::lround (juce::jlimit (0.0, 1.0, value) * 100.0);
}
} // namespace

// Index 0 means two filters, where X is a direct blend and the text names both shares: 0.3 gives
// "F1 70% / F2 30%". With a higher index the same position reads "X 30%".
juce::String morphXKnobText (double value, int morphCountIndex)
{
    const auto p = roundedPercent (value);
    if (morphCountIndex > 0)
        return "X " + juce::String (p) + "%";
    // The end names depend on the rounded percentage, not the raw value, so 0.004 already reads
    // "Filter 1" and 0.996 reads "Filter 2".
    if (p <= 0)
        return "Filter 1";
    if (p >= 100)
        return "Filter 2";
    // Both shares come from the same rounded number, so they add up to 100; rounding each one
    // separately could show 101.
    return "F1 " + juce::String (100 - p) + "% / F2 " + juce::String (p) + "%";
}

// Turns typed text into a knob position, ignoring case and outer spaces. "Filter 2" or "f2" gives
// 1.0, and plain numbers are percentages, so "25" and "X 25%" both give 0.25.
double morphXKnobValue (const juce::String& text)
{
    const auto s = text.trim().toLowerCase();
    if (s.contains ("filter 1") || s == "f1")
        return 0.0;
    if (s.contains ("filter 2") || s == "f2")
        return 1.0;
    // The minus sign is kept so that "-5" stays negative and clamps to 0 instead of turning into
    // 5. Text without digits reads as 0, and anything above 100 ends at 1.0.
    return juce::jlimit (0.0, 1.0, text.retainCharacters ("0123456789.-").getDoubleValue() / 100.0);
}

// Y and Z have no filter names at their ends, so the text is the axis and its percentage: "Y" with
// 0.426 gives "Y 43%".
juce::String morphAxisKnobText (const juce::String& axisName, double value)
{
    return axisName + " " + juce::String (roundedPercent (value)) + "%";
}
} // namespace tavo::ui

namespace
{
void styleMorphPageCaption (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (kelo::ui::makeFont ("Avenir Next", 11.0f, juce::Font::plain));
    label.setColour (juce::Label::textColourId, juce::Colour (0xff94a3ae));
    label.setJustificationType (juce::Justification::centredLeft);
}

// Centres the text, which suits the short X, Y and Z headings; the build sets two of the longer
// ones back to the left afterwards.
void styleMorphPageHeading (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (kelo::ui::makeFont ("Avenir Next", 10.5f, juce::Font::bold));
    label.setColour (juce::Label::textColourId, juce::Colour (0xffe8eef2));
    label.setJustificationType (juce::Justification::centred);
}

// Adds the items with ids from 1, because JUCE reserves 0 for no selection. A box that already has
// items is left alone, so building again or sharing a list between pages neither duplicates
// entries nor disturbs the selection.
void fillMorphComboWhileEmpty (juce::ComboBox& box, std::initializer_list<const char*> items)
{
    if (box.getNumItems() > 0)
        return;
    int id = 1;
    for (const auto* item : items)
        box.addItem (item, id++);
}

// The overlay mode an overlay menu id stands for: 0 off, 1 pre, 2 post, 3 both.
int overlayModeForChoice (int id)
{
    // Ids 2, 3 and 4 become modes 1, 2 and 3. Id 1 ("Wave Off"), the 0 of an empty selection and
    // any other id mean off.
    return id >= 2 && id <= 4 ? id - 1 : 0;
}

// Entry i goes to settingsLabels[1 + i], because label 0 is the slot title. The loops that use
// this table count to a literal 7.
constexpr const char* captionTexts[] { "Model Type", "Filter Drive Type", "Morph Curve", "Sidechain",
                                       "Morph Intensity", "Morph Time", "Morph Z" };

constexpr const char* modelFamilyTooltip =
    "Model-browser filter family. All shows every model; LP is best for warm subtractive sweeps and taming highs; BP "
    "focuses a narrow/vocal band for wah and formant movement; HP removes lows for clarity, transitions, and lighter mixes.";
constexpr const char* driveTypeTooltip =
    "Core colour for the filter-drive stage. Filter Drive excites the filter response without changing Overdrive or Clip.";
constexpr const char* morphCurveTooltip =
    "Interpolation law for morphing between filter slots. Linear is neutral, EqualPower keeps perceived level steadier, "
    "and S-Curve softens center movement while emphasizing edge zones.";
constexpr const char* sidechainSourceTooltip =
    "Detector source for sidechain follower modulation. Main makes the plugin react to its own input; Sidechain keys "
    "movement from an external signal for pumping, ducking, and rhythm-linked motion.";
constexpr const char* qualityTooltip =
    "Quality mode for nonlinear drive: Eco is lowest CPU/latency, Standard cleans up saturation, High is cleanest at "
    "higher CPU.";
constexpr const char* overlayTooltip =
    "Choose which waveform overlay is shown in the morph view. Off hides the scope, Pre shows input, Post shows processed "
    "output, Pre+Post compares both.";

// The three linear sliders: morph intensity, morph time, morph Z.
struct LinearSliderRow
{
    // The interval is the step that values snap to: with 0.1, a morph time of 12.34 ms becomes
    // 12.3 ms.
    double minimum, maximum, interval;
    const char* suffix;
    const char* tooltip;
};

// Row order is slider order: row i configures page.settingsSliders[i], once for its range and
// again for its tooltip.
constexpr LinearSliderRow linearSliders[] {
    { 0.0, 2.0, 0.0001, "x",
      "Scales modulation depth applied to morph position. Higher values create larger timbral swings and more pronounced "
      "movement." },
    { 0.0, 800.0, 0.1, " ms",
      "Morph lag/smoothing time in milliseconds. Lower values are snappier and more transient-forward; higher values "
      "smooth rapid changes and feel more glide-like." },
    { 0.0, 1.0, 0.0001, "",
      "Base Z position for 8-filter XYZ morphing. Shifts which front/back layer of the cube is emphasized before "
      "modulation." },
};

// Indexed by axis number, 0 for X to 2 for Z, like morphAreaSliders and axisKnobTooltips.
constexpr const char* axisKnobNames[] { "Morph X", "Morph Y", "Morph Z" };
constexpr const char* axisKnobTooltips[] {
    "Primary morph axis. In 2-filter mode this is the direct blend between Filter 1 and Filter 2. Moving X changes "
    "harmonic balance and brightness focus.",
    "Secondary morph axis (4/8-filter modes). Adds cross-plane movement for broader tonal variation and animated "
    "spectral shifts.",
    "Depth axis (8-filter mode). Moves through front/back filter layers for the largest structural timbre changes.",
};

using tavo::ui::knobArcEnd;
using tavo::ui::knobArcStart;

void colourTextBox (juce::Slider& slider)
{
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff171d28));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff222d36));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffe8eef2));
}

// Clicks do not flip these buttons; their on colour follows the toggle state that the build sets
// from morphViewSelection.
void colourSubViewButton (juce::Button& button)
{
    button.setClickingTogglesState (false);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1c2834));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff39576f));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffd4e3ee));
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
}
} // namespace

// Assembles the page in numbered steps whose order matters in places: components are parented
// before some of them are hidden, lists are filled before an item is selected, and the overlay
// menu has its selection before the visualizer copies it.
void TAVOAudioProcessorEditor::buildFilterMorphTab()
{
    auto& page = filterMorphPage;
    auto& morphSpace = page.morphSpace;
    auto& axisPanel = page.morphAxisPanel;
    // These names stand for fixed positions in the page's arrays. The overlay callback looks up
    // morphAreaBoxes[1] again by number, so moving a box means changing both places.
    auto& qualityBox = page.morphAreaBoxes[0];
    auto& overlayBox = page.morphAreaBoxes[1];
    auto& slotTitle = page.settingsLabels[0];
    auto& familyBox = page.filterFamilyBox;
    auto& driveTypeBox = page.settingsBoxes[1];
    auto& morphCurveBox = page.settingsBoxes[3];
    auto& sidechainSourceBox = page.settingsBoxes[4];
    // This box belongs to the sonic control page, which fills it itself only if it is still empty
    // when its own phase 9 runs.
    auto& overdriveTypeBox = sonicControlPage.driveBoxes[tavo::ui::slots::sonic::overdriveTypeBox];
    // Must stay in the order of headingTexts, since the two arrays are walked with one index.
    // Entries 0 to 2 are added to the axis panel before the morph engine controls, 3 to 5 after
    // them.
    juce::Label* headings[] { &page.axisLabels[0], &page.axisLabels[1], &page.axisLabels[2],
                              &page.axisLabels[3], &page.axisLabels[4], &page.axisLabels[5] };
    constexpr const char* headingTexts[] { "Morph Controls", "Routing", "Filters", "X", "Y", "Z" };

    // The page's children, back to front.
    for (auto* c : std::initializer_list<juce::Component*> { &page.modelBrowser, &page.filterViewButton,
                                                             &page.waveformViewButton, &morphSpace, &filterPageVisualizer,
                                                             &axisPanel, &qualityBox, &overlayBox, &slotTitle })
        page.addAndMakeVisible (*c);
    // Label 0, the slot title, was added in the list above; these are the seven captions after it.
    for (int i = 0; i < 7; ++i)
        page.addAndMakeVisible (page.settingsLabels[1 + i]);
    for (auto* c : std::initializer_list<juce::Component*> { &familyBox, &driveTypeBox, &morphCurveBox, &sidechainSourceBox,
                                                             &page.settingsSliders[0], &page.settingsSliders[1],
                                                             &page.settingsSliders[2], &page.latchTrackToggle,
                                                             &page.latchTransformToggle })
        page.addAndMakeVisible (*c);

    // The morph controls card; the routing and slot count selectors sit in the slot strip's header.
    for (int i = 0; i < 3; ++i)
        axisPanel.addAndMakeVisible (*headings[i]);
    // A JUCE component has one parent at a time, so adding these top bar controls here takes them
    // out of any earlier parent. Their bounds are then relative to the axis panel.
    axisPanel.addAndMakeVisible (topBar.morphEngineBox);
    axisPanel.addAndMakeVisible (topBar.zPlaneButton);
    axisPanel.addAndMakeVisible (topBar.zModeStatusLabel);
    for (int i = 3; i < 6; ++i)
        axisPanel.addAndMakeVisible (*headings[i]);
    // Y and Z join hidden: the filter count decides when they show.
    axisPanel.addAndMakeVisible (page.morphAreaSliders[0]);
    axisPanel.addChildComponent (page.morphAreaSliders[1]);
    axisPanel.addChildComponent (page.morphAreaSliders[2]);
    axisPanel.addAndMakeVisible (retroButton);
    // These two selectors become children of the slot strip, so their bounds are measured from the
    // strip and not from the axis panel.
    page.slotStrip.addAndMakeVisible (topBar.routingModeBox);
    page.slotStrip.addAndMakeVisible (filterCountBox);

    // 1. Slot title, captions and menus.
    slotTitle.setText ("Slot 1", juce::dontSendNotification);
    slotTitle.setFont (kelo::ui::makeFont ("Avenir Next", 14.0f, juce::Font::bold));
    slotTitle.setColour (juce::Label::textColourId, juce::Colour (0xffe8eef2));
    slotTitle.setJustificationType (juce::Justification::centredLeft);
    for (int i = 0; i < 7; ++i)
        styleMorphPageCaption (page.settingsLabels[1 + i], captionTexts[i]);

    // Family ids are the index plus one, so subtract one from a selected id to get back to
    // modelFamilyNames.
    if (familyBox.getNumItems() == 0)
        for (int i = 0; i < (int) tavo::ui::modelFamilyNames.size(); ++i)
            familyBox.addItem (tavo::ui::modelFamilyNames[(size_t) i], i + 1);
    fillMorphComboWhileEmpty (driveTypeBox, { "Warm Core", "Smooth Core", "Edge Core", "Tube Core", "Console Core", "Hybrid Core",
                                    "Tape Core", "Diode Core", "Transformer Core" });
    fillMorphComboWhileEmpty (morphCurveBox, { "Linear", "EqualPower", "S-Curve" });
    fillMorphComboWhileEmpty (sidechainSourceBox, { "Main", "Sidechain" });
    // Selects the first family silently. This is not guarded like the fill, so another build
    // returns the menu to that family.
    familyBox.setSelectedId (1, juce::dontSendNotification);

    // 2. The three linear sliders.
    for (size_t i = 0; i < std::size (linearSliders); ++i)
    {
        // One index serves the row and the slider, so settingsSliders needs at least as many
        // entries as the table has rows.
        const auto& row = linearSliders[i];
        auto& slider = page.settingsSliders[i];
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 68, 20);
        colourTextBox (slider);
        slider.setTextValueSuffix (row.suffix);
        slider.setRange (row.minimum, row.maximum, row.interval);
    }

    // 3. The overdrive list of the SONIC CONTROL page.
    fillMorphComboWhileEmpty (overdriveTypeBox, { "Soft Clip", "Tanh", "Clip Distortion", "Tube", "Console", "Hybrid", "Tape",
                                        "Diode", "Transformer" });

    // 4. Tooltips of the menus, sliders and latch buttons.
    familyBox.setTooltip (modelFamilyTooltip);
    driveTypeBox.setTooltip (driveTypeTooltip);
    morphCurveBox.setTooltip (morphCurveTooltip);
    sidechainSourceBox.setTooltip (sidechainSourceTooltip);
    for (size_t i = 0; i < std::size (linearSliders); ++i)
        page.settingsSliders[i].setTooltip (linearSliders[i].tooltip);
    page.latchTrackToggle.setTooltip ("Latch Track freezes the current key-tracking value when the trigger fires. Use it when "
                                      "a note or transient should capture one stable tracking amount instead of following "
                                      "continuously.");
    page.latchTransformToggle.setTooltip ("Latch Transform freezes the Transform value when the trigger fires. Use it for "
                                          "sampled tone changes, stepped filter character, and trigger-held movement.");

    // 5. Headings, then the morph space's sub-view buttons, which stay hidden.
    for (size_t i = 0; i < std::size (headingTexts); ++i)
        styleMorphPageHeading (*headings[i], headingTexts[i]);
    // Routing and Filters are left aligned, which has to follow the loop above because that loop
    // centres all six headings.
    headings[1]->setJustificationType (juce::Justification::centredLeft);
    headings[2]->setJustificationType (juce::Justification::centredLeft);

    for (auto* button : { &page.filterViewButton, &page.waveformViewButton })
    {
        colourSubViewButton (*button);
        // The page added both buttons as visible, so they are hidden here; the empty bounds also
        // leave them no area.
        button->setVisible (false);
        button->setBounds ({});
    }
    page.filterViewButton.setTooltip ("Show the filter response view: best for seeing cutoff, resonance, model shape, and "
                                      "how morphing changes tone.");
    page.waveformViewButton.setTooltip ("Show the waveform/scope view: best for seeing input/output movement, dynamics, and "
                                        "how modulation changes the signal over time.");
    // Reduces the stored selection to the two known views: 3 becomes 1 and -1 becomes 0.
    const auto viewMode = morphViewSelection > 0 ? 1 : 0;
    // Compared before the corrected value is stored; after the assignment the two would be equal
    // and the layout below would not run.
    const auto viewModeChanged = viewMode != morphViewSelection;
    morphViewSelection = viewMode;
    page.filterViewButton.setToggleState (viewMode < 1, juce::dontSendNotification);
    page.waveformViewButton.setToggleState (viewMode == 1, juce::dontSendNotification);
    // The morph space is laid out again only when the stored selection had to be corrected.
    if (viewModeChanged)
        morphSpace.resized();

    // 6. The top bar's controls hosted here.
    topBar.routingModeBox.setTooltip ("Filter routing topology: Parallel, Serial, Split, or Mid/Side.");
    topBar.morphEngineBox.setTooltip ("Choose morph algorithm. Z Mode interpolates filter poles/zeros in 2-filter mode.");
    topBar.zPlaneButton.setTooltip ("Enable Z Mode and auto-apply compatible settings.");
    topBar.zModeStatusLabel.setTooltip ("Live Z Mode status: active or current fallback reason.");

    // 7. The X, Y and Z knobs.
    for (auto& knob : page.morphAreaSliders)
    {
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 56, 18);
        // The last argument makes a drag stop at the end of the arc instead of jumping from
        // maximum to minimum.
        knob.setRotaryParameters (knobArcStart, knobArcEnd, true);
        colourTextBox (knob);
    }

    // 8. The LED's first words.
    retroLedDisplay.setReadoutText (juce::StringArray { "MORPH X", "X 0.000", "Select any control to view details." }
                                        .joinIntoString ("\n"),
                                    false, false, true);

    // 9. Knob ranges, their own texts until the attachments replace them, names and tooltips.
    auto* morphCount = parameterState.getRawParameterValue ("morphCount");
    // X gets both text functions and depends on the filter count; Y and Z share one simpler text
    // that differs by the axis letter.
    for (int axis = 0; axis < 3; ++axis)
    {
        auto& knob = page.morphAreaSliders[axis];
        knob.setRange (0.0, 1.0, 0.0001);
        if (axis == 0)
        {
            // Reads the count afresh each time a text is made, so the format follows the current
            // filter count. The pointer is null if the parameter does not exist, and the knob then
            // uses the two-filter text. A change of count does not refresh the text by itself;
            // that takes updateText() or a new value. The captured pointer leads into
            // parameterState, which must outlive the knob.
            knob.textFromValueFunction = [morphCount] (double v)
            { return tavo::ui::morphXKnobText (v, morphCount != nullptr ? (int) morphCount->load() : 0); };
            knob.valueFromTextFunction = [] (const juce::String& t) { return tavo::ui::morphXKnobValue (t); };
        }
        else
        {
            const juce::String axisName (axis == 1 ? "Y" : "Z");
            // The axis name is copied into the function, since the local string ends with this
            // block.
            knob.textFromValueFunction = [axisName] (double v) { return tavo::ui::morphAxisKnobText (axisName, v); };
        }
        // Assigning a text function does not redraw the text box, so the text is refreshed by
        // hand.
        knob.updateText();
        knob.setName (axisKnobNames[axis]);
        knob.setTooltip (axisKnobTooltips[axis]);
    }
    page.customCurveButton.setTooltip ("Open the custom filter editor for drawing and saving your own filter shape.");

    // 10. Quality and overlay menus and the overlay action.
    fillMorphComboWhileEmpty (qualityBox, { "Eco (Off)", "Standard (2x)", "High (4x)" });
    // The item order fixes the ids 1 to 4 that overlayModeForChoice translates, so a new entry has
    // to be matched there and in the selection below.
    fillMorphComboWhileEmpty (overlayBox, { "Wave Off", "Wave Pre", "Wave Post", "Wave Pre+Post" });
    const auto shownMode = morphSpace.waveformMode;
    // The reverse of overlayModeForChoice: mode 2 selects id 3, "Wave Post", and mode 0 or an
    // unknown mode selects id 1. It is silent, so the morph space keeps the mode it had.
    overlayBox.setSelectedId (shownMode >= 1 && shownMode <= 3 ? shownMode + 1 : 1, juce::dontSendNotification);
    qualityBox.setTooltip (qualityTooltip);
    overlayBox.setTooltip (overlayTooltip);
    // Finds the components through the editor when it runs, and captures none of this method's
    // local references.
    overlayBox.onChange = [this]
    {
        auto& space = filterMorphPage.morphSpace;
        const auto id = filterMorphPage.morphAreaBoxes[1].getSelectedId();
        // The morph space keeps the raw menu id beside the mode derived from it, so the two must
        // be written together: id 4 goes with mode 3.
        space.waveformChoice = id;
        const auto mode = overlayModeForChoice (id);
        space.waveformMode = mode;
        space.repaint();
        // The visualizer holds its own copy of the mode, so it is updated and repainted along with
        // the morph space.
        filterPageVisualizer.waveOverlay = mode;
        filterPageVisualizer.repaint();
    };

    // 11. The page visualizer follows the menu.
    filterPageVisualizer.waveOverlay = overlayModeForChoice (overlayBox.getSelectedId());
    filterPageVisualizer.repaint();

    // 12. The custom curve editor starts from curve A.
    customFilterCurve = processorRef.getCustomFilterCurve (0);

    // Hidden at the end because the page added this toggle as visible; the track toggle beside it
    // stays shown.
    page.latchTransformToggle.setVisible (false);
    macroShortcutColumn.setVisible (false);
}
