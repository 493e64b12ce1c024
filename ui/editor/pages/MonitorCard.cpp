// The monitor and stereo card of the GAIN STAGE page, which the TONE page's STEREO view shows too.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/pages/PageSlots.h"

using tavo::ui::applyKnobAccent;
using tavo::ui::prepareDisplayBuffer;
using tavo::ui::setTextBoxColours;
using tavo::ui::styleCaptionLabel;
using tavo::ui::styleEditorLabel;
using tavo::ui::styleSubViewButton;

namespace
{
namespace gain = tavo::ui::slots::gain;

constexpr juce::uint32 stereoAccent = 0xffbe90ff;
constexpr int displayBufferChannels = 2, displayBufferSamples = 512;

// Source menu items; "Off" empties the mini scope at once, the others are the timer's.
constexpr int sourceOffItem = 1, outputFieldItem = 3;
// Item i gets id i + 1, so "Off" is 1 and "Output Field" is 3. Reordering the list means changing
// sourceOffItem and outputFieldItem too.
constexpr const char* sourceItems[] { "Off", "Input Field", "Output Field", "Delta Field" };

struct StereoKnob
{
    // Index into stereoSliders.
    int knob;
    // Index into stereoLabels. It is kept apart from the knob index because there are eight labels
    // for seven sliders; the extra one is the "Stereo Processing" heading.
    int caption;
    const char* name;
    int textBoxWidth;
    const char* tooltip;
};

// One row per stereo knob. fillMonitorCard reads the table twice, first for style, accent and
// name, then for the tooltips.
constexpr StereoKnob stereoKnobs[] {
    { gain::widthKnob, gain::widthLabel, "Stereo Width", 78,
      "Overall stereo width. 100% is unchanged, below narrows, above widens." },
    { gain::rotationKnob, gain::rotationLabel, "Stereo Rotation", 78,
      "Balances the stereo picture left or right; hard endpoints mute the opposite channel." },
    { gain::asymmetryKnob, gain::asymmetryLabel, "Stereo Asymmetry", 78,
      "Shifts left/right side energy while keeping centered mono information anchored." },
    { gain::widthLowKnob, gain::widthLowLabel, "Stereo Width Low", 78,
      "Stereo width for low frequencies. 100% is unchanged, below narrows, above widens." },
    { gain::widthHighKnob, gain::widthHighLabel, "Stereo Width Mid/High", 78,
      "Stereo width for mid/high frequencies. 100% is unchanged, below narrows, above widens." },
    { gain::splitKnob, gain::bandSplitLabel, "Stereo Width Split", 92,
      "Crossover split point between low band and mid/high band width processing." },
    { gain::autoNarrowWidthKnob, gain::autoWidthLabel, "Auto Narrow Width", 78,
      "Auto Narrow width target. Lower values clamp stereo spread sooner." },
};

// Text i goes to stereoLabels[i], so the order must follow the label indexes in slots::gain.
// "Width" appears twice on purpose: the first belongs to the overall width, the last to the auto
// narrow target.
constexpr const char* stereoCaptionTexts[] { "Stereo Processing", "Width", "Rotation", "Asymmetry",
                                             "Width: Low", "Width: Mid/High", "Band Split", "Width" };
} // namespace

void tavo::ui::prepareDisplayBuffer (juce::AudioBuffer<float>& buffer)
{
    // Either count being off triggers the resize; a buffer that already has 2 by 512 keeps its
    // storage.
    if (buffer.getNumChannels() != displayBufferChannels || buffer.getNumSamples() != displayBufferSamples)
        buffer.setSize (displayBufferChannels, displayBufferSamples);
    // Runs in both cases: a kept buffer still holds old samples, and a resized one has no defined
    // content.
    buffer.clear();
}

// Fills the card in an order that matters in places: captions are styled before the accents
// recolour them, and anything to be hidden is hidden after addAndMakeVisible has shown it. The
// callbacks capture only this and reach the widgets through gainStagePage, since the local
// references end with the function.
void TAVOAudioProcessorEditor::fillMonitorCard()
{
    auto& page = gainStagePage;
    auto& card = page.gainOverlayCard;
    auto& stereoMeterCaption = page.scopeCaptions[gain::analyzerLabel];
    auto& autoNarrowCaption = page.scopeCaptions[gain::autoNarrowLabel];
    auto& stereoProcessingCaption = page.stereoLabels[gain::engageLabel];

    // 1. Children.
    for (auto* c : std::initializer_list<juce::Component*> {
             &page.monitorTitle, &page.imageViewButton, &page.bandSplitViewButton, &page.vectorViewButton,
             &page.lissajousViewButton, &page.barsViewButton, &page.monitorCaptions[0], &page.monitorCaptions[1],
             &page.monitorMeters[0], &page.monitorMeters[1], &page.scopeLabel, &page.scopeMini, &page.stereoAnalyzer,
             &page.scopeSourceBox, &stereoMeterCaption, &stereoProcessingCaption, &page.stereoImageMeter })
        card.addAndMakeVisible (*c);
    // The loops here run over inclusive index ranges, so the labels and knobs named as their ends
    // must stay consecutive in slots::gain. The order of adding is also the stacking order, with
    // later children in front.
    for (int i = gain::widthLabel; i <= gain::asymmetryLabel; ++i)
        card.addAndMakeVisible (page.stereoLabels[i]);
    for (int i = gain::widthKnob; i <= gain::asymmetryKnob; ++i)
        card.addAndMakeVisible (page.stereoSliders[i]);
    for (int i = gain::widthLowLabel; i <= gain::autoWidthLabel; ++i)
        card.addAndMakeVisible (page.stereoLabels[i]);
    card.addAndMakeVisible (autoNarrowCaption);
    for (int i = gain::widthLowKnob; i <= gain::autoNarrowWidthKnob; ++i)
        card.addAndMakeVisible (page.stereoSliders[i]);
    card.addAndMakeVisible (page.stereoWidthEnabledToggle);
    card.addAndMakeVisible (page.stereoWidthAutoToggle);

    // 2. Title; 3. captions.
    styleEditorLabel (page.monitorTitle, "Monitor + Scope", juce::Font::bold, 13.2f);
    styleCaptionLabel (page.monitorCaptions[0], "Input Meter");
    styleCaptionLabel (page.monitorCaptions[1], "Output Meter");
    styleCaptionLabel (page.scopeLabel, "Scope");
    styleCaptionLabel (stereoMeterCaption, "Stereo Meter");
    // Styles the heading and all seven knob captions in one pass. applyKnobAccent later recolours
    // the knob captions, so this has to come first.
    for (int i = 0; i < (int) std::size (stereoCaptionTexts); ++i)
        styleCaptionLabel (page.stereoLabels[i], stereoCaptionTexts[i]);
    styleCaptionLabel (autoNarrowCaption, "Auto Narrow");
    // The two meter captions take the colour of their meter at alpha 0xf0. This and the centring
    // below must follow styleCaptionLabel, which sets its own colour and left alignment.
    page.monitorCaptions[0].setColour (juce::Label::textColourId, juce::Colour (0xf066dfff));
    page.monitorCaptions[1].setColour (juce::Label::textColourId, juce::Colour (0xf086f0d1));
    for (auto* label : { &page.monitorCaptions[0], &page.monitorCaptions[1], &stereoMeterCaption })
        label->setJustificationType (juce::Justification::centred);

    // 4. Meters.
    page.monitorMeters[0].colour = juce::Colour (0xff66dfff);
    page.monitorMeters[1].colour = juce::Colour (0xff86f0d1);
    // The colour is a plain field, so changing it does not redraw the meter.
    for (auto& meter : page.monitorMeters)
        meter.repaint();
    // The label stays a child of the card with its text and style, but is not shown.
    page.scopeLabel.setVisible (false);

    // 5. Source menu.
    auto& sourceBox = page.scopeSourceBox;
    // Items are added only to an empty menu, so running this again does not produce a second set
    // with the same ids.
    if (sourceBox.getNumItems() == 0)
        for (int i = 0; i < (int) std::size (sourceItems); ++i)
            sourceBox.addItem (sourceItems[i], i + 1);
    // Selected silently and before onChange is set, so the handler does not run during the build.
    sourceBox.setSelectedId (outputFieldItem, juce::dontSendNotification);
    sourceBox.onChange = [this]
    {
        auto& scope = gainStagePage.scopeMini;
        if (gainStagePage.scopeSourceBox.getSelectedId() == sourceOffItem)
        {
            // A count of zero leaves the scope no samples to draw, and the repaint shows that at
            // once. The other choices need nothing here.
            scope.sampleCount = 0;
            scope.repaint();
        }
    };

    // 6. Hidden until a view shows it.
    card.setVisible (false);
    // Empty bounds as well as hidden: a view that shows the card must give it a size too.
    card.setBounds ({});

    // 7. Display buffers.
    for (auto& buffer : monitorSnapshotBuffers)
        prepareDisplayBuffer (buffer);
    for (auto& buffer : driveScopeBuffers)
        prepareDisplayBuffer (buffer);

    // 8. Stereo knobs; 9. accents; 10. names.
    for (const auto& k : stereoKnobs)
    {
        auto& knob = page.stereoSliders[k.knob];
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, k.textBoxWidth, 20);
        knob.setTextBoxIsEditable (true);
        // The arc runs from pi/2 to 5pi/2, a whole turn: 7.8539815 - 1.5707964 = 6.2831851. The
        // true stops a drag at the ends instead of wrapping round.
        knob.setRotaryParameters (1.5707964f, 7.8539815f, true);
        setTextBoxColours (knob);
        // Comes after setTextBoxColours because it derives the text box outline from the accent,
        // which the neutral outline would otherwise overwrite. It also recolours the caption
        // belonging to this knob.
        applyKnobAccent (knob, &page.stereoLabels[k.caption], juce::Colour (stereoAccent));
        knob.setName (k.name);
    }
    page.scopeMini.accent = juce::Colour (stereoAccent);
    // The accent is a plain field too, so the scope is redrawn by hand.
    page.scopeMini.repaint();

    // 11. Buttons.
    const std::pair<juce::Button*, const char*> switches[] { { &page.stereoWidthEnabledToggle, "On" },
                                                             { &page.stereoWidthAutoToggle, "Auto" } };
    for (const auto& [toggle, text] : switches)
    {
        if (toggle->getButtonText() != text)
            toggle->setButtonText (text);
        // These two hold an on or off state that a click flips, unlike the view buttons below,
        // whose lit state follows the view.
        toggle->setClickingTogglesState (true);
    }
    const std::pair<juce::TextButton*, const char*> viewButtons[] {
        { &page.imageViewButton, "IMAGE" },   { &page.bandSplitViewButton, "BAND SPLIT" }, { &page.vectorViewButton, "VECTOR" },
        { &page.lissajousViewButton, "LISSAJOUS" }, { &page.barsViewButton, "BARS" }
    };
    // Replaces the mixed-case texts the buttons were declared with.
    for (const auto& [button, text] : viewButtons)
        styleSubViewButton (*button, text);
    // The view buttons lay the page out on every click, also when the view stays.
    page.imageViewButton.onClick = [this] { stereoImageView = 0; resized(); };
    // Two separate choices are kept: stereoImageView is 0 for IMAGE and 1 for BAND SPLIT, while
    // scopeView is 0, 1 or 2 for VECTOR, LISSAJOUS and BARS. Clicking BARS therefore leaves the
    // image choice as it was.
    page.bandSplitViewButton.onClick = [this] { stereoImageView = 1; resized(); };
    page.vectorViewButton.onClick = [this] { scopeView = 0; resized(); };
    page.lissajousViewButton.onClick = [this] { scopeView = 1; resized(); };
    page.barsViewButton.onClick = [this] { scopeView = 2; resized(); };

    // 12. Tooltips.
    page.scopeLabel.setTooltip ({});
    sourceBox.setTooltip ("Monitor source for the dock scope. The Stereo page analyzer always follows the processed output image.");
    page.monitorCaptions[0].setTooltip ("Input stereo meter after the input trim and pan stage.");
    page.monitorCaptions[1].setTooltip ("Output stereo meter after gain stage and safety processing.");
    stereoMeterCaption.setTooltip ("Stereo image meter: width and left/right correlation.");
    stereoProcessingCaption.setTooltip ("Master stereo processor switch for width and auto-width functions.");
    page.stereoWidthEnabledToggle.setTooltip ("Master stereo processor enable. Off bypasses stereo width processing.");
    page.stereoWidthAutoToggle.setTooltip ("Automatic stereo narrowing: Off or On.");
    for (const auto& k : stereoKnobs)
        page.stereoSliders[k.knob].setTooltip (k.tooltip);
}
