/*
 * Styles the gain stage page, and supplies label, button, slider and knob styling helpers that do
 * not depend on it. buildGainStageTab does the one-time set-up: it puts the controls into their
 * cards, applies shared styles, then lays individual colours, names, suffixes, callbacks and
 * tooltips over them. The order matters, because the shared helpers write default colours and
 * justification that would wipe out anything set earlier. Slot tables tie texts and colours to
 * entries of the page's label array. Set-up ends in selectGainStageView, which the three view
 * buttons also call and which records the chosen view and triggers a new layout when it changes.
 */
#include "ui/editor/pages/GainStagePage.h"

#include "ui/editor/EditorTestHooks.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/attachments/ValueTextConverters.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/kelo/KeloFonts.h"

namespace tavo::ui
{
GainStagePage::GainStagePage()
{
    // The page's members are already constructed when the constructor body runs, but none of the
    // styling from buildGainStageTab has been applied yet.
    runEditorConstructionTestHook();
}

namespace
{
constexpr juce::uint32 gainTextColour = 0xffe8eef2, gainCaptionColour = 0xebe8eef2;
constexpr juce::uint32 gainBoxBackground = 0xff171d28, gainBoxOutline = 0xff222d36;

// Replaces the colour's own alpha instead of multiplying it, with alpha given as 0 to 255.
juce::Colour withAlphaByte (juce::Colour c, int alpha)
{
    // The cast picks the byte overload of withAlpha. The float overload expects 0 to 1, and a
    // plain int would be ambiguous between the two.
    return c.withAlpha ((juce::uint8) alpha);
}
} // namespace

// Puts a label into the common look: left-aligned, main text colour, Avenir Next at the given
// height, with styleFlags taken from juce::Font. It overwrites justification and colour on each
// call, so a caller wanting others must set them afterwards, as styleCaptionLabel does with the
// colour.
void styleEditorLabel (juce::Label& label, const juce::String& text, int styleFlags, float height)
{
    // Set silently, so listeners for label edits do not take the styling for a user's change.
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::textColourId, juce::Colour (gainTextColour));
    const auto font = kelo::ui::makeFont ("Avenir Next", height, styleFlags);
    if (label.getFont() != font)
        label.setFont (font);
}

void styleCaptionLabel (juce::Label& label, const juce::String& text)
{
    styleEditorLabel (label, text, juce::Font::plain, 11.7f);
    label.setColour (juce::Label::textColourId, juce::Colour (gainCaptionColour));
}

// Two decimals and the unit, so -3.5 becomes "-3.50 dB". The text carries its own unit, which is
// why the trim faders must have no suffix.
juce::String trimValueText (double value)
{
    return juce::String (value, 2) + " dB";
}

// Reverse of trimValueText. It cuts the text at the first "dB" in any letter case, so "-4.5 dB" is
// cut at index 5 and gives -4.5, while a bare "-4.5" is read whole. Text that does not start with
// a number gives 0, and range limits are left to the slider.
double trimValueFromText (const juce::String& text)
{
    const auto unit = text.indexOfIgnoreCase ("dB");
    return (unit >= 0 ? text.substring (0, unit) : text).trim().getDoubleValue();
}

// Turns a slider into a vertical trim fader with an editable box in dB. The converters are
// installed before updateText so that the box is redrawn in the new format. The text box outline
// set here is the neutral one; buildGainStageTab tints it afterwards.
void setUpTrimFader (juce::Slider& fader)
{
    fader.setSliderStyle (juce::Slider::LinearVertical);
    fader.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 84, 22);
    fader.setTextBoxIsEditable (true);
    // JUCE appends the suffix to whatever textFromValueFunction returns, so a leftover " dB" would
    // show as "0.00 dB dB".
    if (fader.getTextValueSuffix().isNotEmpty())
        fader.setTextValueSuffix ({});
    fader.textFromValueFunction = trimValueText;
    fader.valueFromTextFunction = trimValueFromText;
    fader.updateText();
    setTextBoxColours (fader);
}

void stylePanKnob (juce::Slider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 82, 20);
    knob.setTextBoxIsEditable (true);
    // The angles are 0.75 pi and 2.25 pi, a sweep of 270 degrees that leaves a quarter turn empty
    // between the two ends.
    knob.setRotaryParameters (2.3561945f, 7.0685835f, true);
    // A double click brings the knob back to 0, which therefore has to lie inside its range.
    knob.setDoubleClickReturnValue (true, 0.0);
    // The property travels with the component, so code that holds just a juce::Slider can still
    // tell a pan knob from other rotaries.
    knob.getProperties().set ("panKnob", true);
    installPanTexts (knob);
    setTextBoxColours (knob);
}

// Shared by the threshold and ceiling sliders. The release control is rotary and gets its own
// set-up in buildGainStageTab. The unit suffix is not set here, since it differs per slider.
void setUpLimiterSlider (juce::Slider& slider, const juce::String& name, int textBoxWidth)
{
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, 24);
    slider.setTextBoxIsEditable (true);
    slider.setName (name);
    setTextBoxColours (slider);
    // The same amber as limiterAccent at alpha 0x52, so the track stays fainter than the opaque
    // thumb.
    slider.setColour (juce::Slider::trackColourId, juce::Colour (0x52ffc66e));
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffffd58b));
}

// The button keeps its own on/off state on click, and the accent at alpha 0x57 tints it while it
// is on. The text is put back to "Stereo" whatever the toggle state, so any text that depends on
// the state has to be set after this call.
void styleChannelModeButton (juce::Button& button, juce::Colour accent)
{
    button.setClickingTogglesState (true);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (gainBoxBackground));
    button.setColour (juce::TextButton::buttonOnColourId, withAlphaByte (accent, 0x57));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xe0e8eef2));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
    if (button.getButtonText() != "Stereo")
        button.setButtonText ("Stereo");
}

void styleSubViewButton (juce::Button& button, const juce::String& text)
{
    // A click must not flip the button by itself: selectGainStageView decides which of the three
    // is lit. With automatic toggling, a second click on the current view's button would first
    // turn it off.
    button.setClickingTogglesState (false);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1d2634));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff3f5f84));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffe8eef2));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
    if (button.getButtonText() != text)
        button.setButtonText (text);
}

// Neutral colours for the value box. They include the outline, which applyKnobAccent and the trim
// fader loop also write, so this has to run before either of them for their accent to last.
void setTextBoxColours (juce::Slider& s)
{
    s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (gainBoxBackground));
    s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (gainBoxOutline));
    s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (gainTextColour));
}

// Moves each channel towards white and keeps the alpha. Factor 1 leaves the colour alone and 0
// gives white; for example 102 with factor 0.5 becomes 255 - 76.5 = 178.5, cut to 178. The factor
// should stay within 0 to 1, since a larger one can push a dark channel below zero before the cast
// to a byte.
juce::Colour lightenedAccent (juce::Colour accent, double factor)
{
    const auto lift = [factor] (juce::uint8 c) { return (juce::uint8) (int) (255.0 - factor * (255.0 - c)); };
    return juce::Colour (lift (accent.getRed()), lift (accent.getGreen()), lift (accent.getBlue()), accent.getAlpha());
}

namespace
{
// Per variant: the thumb's lift k (each channel to 255 - (255 - c) / (1 + k)), the outline,
// track and text box outline alphas, and the caption's lift, or a negative lift for the accent
// at captionAlpha.
struct KnobAccentRule
{
    double thumbLift;
    int outlineAlpha, trackAlpha, textBoxOutlineAlpha;
    double captionLift;
    // Read only when captionLift is negative; the rows with a lift hold 0 here.
    int captionAlpha;
};

// Indexed directly by the numeric value of KnobAccentVariant with no bounds check, so the rows
// must keep the order of that enum, and a new variant needs a row at the matching place.
constexpr KnobAccentRule knobAccentRules[] {
    { 0.2, 0x57, 0x40, 0xc7, 0.36, 0 },    // compressor, and the gain stage knobs
    { 0.22, 0x61, 0x47, 0xcc, 0.48, 0 },   // ducking
    { 0.18, 0x4c, 0x47, 0xcc, -1.0, 0xf7 } // tone
};

// Shrinks each channel's distance to white by 1 + k and keeps the alpha; k = 0 changes nothing.
// With k = 0.2, 0xff66dfff becomes 0xff7fe4ff: red 102 gives 255 - 153 / 1.2 = 127.5, cut to 127,
// green 223 gives 228, and blue is already at 255.
juce::Colour brighter (juce::Colour c, double k)
{
    // A whole result must not truncate to one less because 1 + k is not exact in binary
    // (238 / 1.36 comes out a hair above 175).
    const auto lift = [k] (juce::uint8 v) { return (juce::uint8) (int) (255.0 - (255.0 - v) / (1.0 + k) + 1.0e-9); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}
} // namespace

// Derives a knob's colours from one accent through the row for its variant. The caption may be
// null for a knob without one. It overwrites the text box outline, so call it after
// setTextBoxColours.
void applyKnobAccent (juce::Slider& knob, juce::Label* caption, juce::Colour accent, KnobAccentVariant variant)
{
    const auto& rule = knobAccentRules[(size_t) variant];
    knob.getProperties().set ("useExactKnobAccent", true);
    // Stored as a signed int because juce::var has no unsigned 32-bit type. An opaque colour
    // therefore comes out negative, and a reader must cast it back to juce::uint32 before building
    // a Colour.
    knob.getProperties().set ("exactAccentArgb", (int) accent.getARGB());
    knob.setColour (juce::Slider::rotarySliderFillColourId, accent);
    knob.setColour (juce::Slider::thumbColourId, brighter (accent, rule.thumbLift));
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, withAlphaByte (accent, rule.outlineAlpha));
    knob.setColour (juce::Slider::trackColourId, withAlphaByte (accent, rule.trackAlpha));
    knob.setColour (juce::Slider::textBoxOutlineColourId, withAlphaByte (accent, rule.textBoxOutlineAlpha));
    if (caption != nullptr)
        caption->setColour (juce::Label::textColourId,
                            rule.captionLift < 0.0 ? withAlphaByte (accent, rule.captionAlpha)
                                                   : brighter (accent, rule.captionLift));
}
} // namespace tavo::ui

using tavo::ui::setTextBoxColours;
using tavo::ui::setUpLimiterSlider;
using tavo::ui::styleCaptionLabel;
using tavo::ui::styleChannelModeButton;
using tavo::ui::styleEditorLabel;
using tavo::ui::stylePanKnob;
using tavo::ui::styleSubViewButton;

namespace
{
namespace gain = tavo::ui::slots::gain;

constexpr juce::uint32 inputAccent = 0xff66dfff, outputAccent = 0xff86f0d1, limiterAccent = 0xffffc66e;

struct LabelText
{
    // Index into the page's label array. Each entry names its slot, so the order of rows in the
    // tables does not matter.
    int slot;
    const char* text;
};

// The card titles (heading style) and captions (caption style) of the three cards.
constexpr LabelText cardTitles[] {
    { gain::inputTitle, "Input Control" }, { gain::outputTitle, "Output Control" }, { gain::limiterTitle, "Limiter" }
};

// The reduction readout is absent because its text, font and colour are set separately in
// buildGainStageTab.
constexpr LabelText captions[] {
    { gain::inputMeterHead, "Input Meter" },         { gain::outputMeterHead, "Output Meter" },
    { gain::inputFaderHead, "Input Trim" },          { gain::outputFaderHead, "Output Trim" },
    { gain::inputPanHead, "Pan" },                   { gain::outputPanHead, "Pan" },
    { gain::limiterInputCaption, "Input" },          { gain::limiterMatchLabel, "Match Input Level" },
    { gain::limiterThresholdCaption, "Threshold" },  { gain::limiterEnableLabel, "Enable" },
    { gain::limiterCeilingCaption, "Out Ceiling" },  { gain::limiterReleaseCaption, "Release" },
    { gain::autoReleaseLabel, "Auto Release" }
};

struct LabelColour
{
    int slot;
    juce::uint32 argb;
};

// Applied after the titles and captions are styled, since styleEditorLabel and styleCaptionLabel
// both write the text colour. A label not listed keeps the colour its style gave it.
constexpr LabelColour labelColours[] {
    { gain::inputTitle, 0xff87e6ff },
    { gain::outputTitle, 0xff98f2d8 },
    { gain::limiterTitle, 0xffffcd82 },
    { gain::inputMeterHead, 0xf066dfff },
    { gain::inputFaderHead, 0xf066dfff },
    { gain::inputPanHead, 0xf066dfff },
    { gain::outputMeterHead, 0xf086f0d1 },
    { gain::outputFaderHead, 0xf086f0d1 },
    { gain::outputPanHead, 0xf086f0d1 },
    { gain::limiterInputCaption, 0xf0ffc66e },
    { gain::limiterThresholdCaption, 0xf0ffc66e },
    { gain::limiterEnableLabel, 0xf0ffc66e },
    { gain::limiterCeilingCaption, 0xf0ffc66e },
    { gain::limiterReleaseCaption, 0xf0ffc66e },
    { gain::autoReleaseLabel, 0xf0ffc66e },
};

// The heads of the input and output strips. The limiter card's captions stay left-aligned, as
// styleEditorLabel sets them.
constexpr int centredCaptions[] { gain::inputMeterHead, gain::inputFaderHead, gain::inputPanHead,
                                  gain::outputMeterHead, gain::outputFaderHead, gain::outputPanHead };

constexpr const char* oversamplingItems[] { "Eco (Off)", "Standard (2x)", "High (4x)" };
constexpr const char* driveTypeItems[] { "Warm Core",    "Smooth Core", "Edge Core",  "Tube Core",       "Console Core",
                                         "Hybrid Core",  "Tape Core",   "Diode Core", "Transformer Core" };

// Adds the items with ids counted from 1, because JUCE uses id 0 for "nothing selected"; "High
// (4x)" therefore gets id 3. A box that already has items is left untouched, so a repeated call
// cannot add duplicates and an existing list wins. Reordering a list changes which text belongs to
// which id.
template <size_t n>
void fillWhileEmpty (juce::ComboBox& box, const char* const (&items)[n])
{
    if (box.getNumItems() > 0)
        return;
    for (size_t i = 0; i < n; ++i)
        box.addItem (items[i], (int) i + 1);
}

void setButtonTextIfChanged (juce::Button& button, const juce::String& text)
{
    if (button.getButtonText() != text)
        button.setButtonText (text);
}
} // namespace

// Runs the numbered steps once the page objects exist. Shared styling comes before the individual
// overrides of the same properties, and the view is selected last, when the controls are children
// and fully styled.
void TAVOAudioProcessorEditor::buildGainStageTab()
{
    auto& page = gainStagePage;
    auto& cards = page.cards;
    auto& labels = page.labels;
    auto& inputCard = cards[gain::inputStripCard];
    auto& outputCard = cards[gain::outputStripCard];
    auto& limiterCard = cards[gain::limiterCard];
    auto& inputMeter = page.meters[gain::inputMeter];
    auto& outputMeter = page.meters[gain::outputMeter];
    auto& limiterMeter = page.meters[gain::limiterInputMeter];
    auto& matchInputButton = page.limiterToggles[gain::matchInputToggle];
    auto& autoReleaseButton = page.limiterToggles[gain::autoReleaseToggle];
    auto& limiterEnableButton = page.limiterToggles[gain::limiterEnableToggle];
    auto& readout = labels[gain::limiterReadout];
    // These three boxes belong to the filter page and are only filled or given tooltips here.
    // Index 1 is the drive type and index 2 the oversampling choice, so reordering settingsBoxes
    // would put the wrong items in them.
    auto& driveTypeBox = filterMorphPage.settingsBoxes[1];
    auto& settingsOversamplingBox = filterMorphPage.settingsBoxes[2];
    auto& filterPageQualityBox = filterMorphPage.morphAreaBoxes[0];

    // 1. Card accents.
    const std::pair<SettingsSectionCard*, juce::uint32> cardAccents[] {
        { &inputCard, 0xff69c8e8 }, { &outputCard, 0xff7fe0bd }, { &limiterCard, 0xffe0ad66 }, { &page.gainOverlayCard, 0xffb596f2 }
    };
    for (const auto& [card, argb] : cardAccents)
    {
        // The accent is a plain field, so assigning it does not redraw the card; the repaint has
        // to be requested.
        card->accentColour = juce::Colour (argb);
        card->repaint();
    }

    // 2. Children.
    for (auto* c : std::initializer_list<juce::Component*> { &page.headerLabels[0], &page.headerLabels[1], &page.inputButton,
                                                             &page.limiterButton, &page.monitorButton, &inputCard,
                                                             &outputCard, &limiterCard, &page.gainOverlayCard })
        page.addAndMakeVisible (*c);

    for (const bool output : { false, true })
    {
        auto& card = output ? outputCard : inputCard;
        // The loop below takes four labels in a row from here: title, meter head, fader head and
        // pan head. Those slots must stay consecutive for both the input and the output strip.
        const int first = output ? gain::outputTitle : gain::inputTitle;
        for (int i = 0; i < 4; ++i)
            card.addAndMakeVisible (labels[first + i]);
        card.addAndMakeVisible (output ? outputMeter : inputMeter);
        card.addAndMakeVisible (output ? page.outputTrimFader : page.inputTrimFader);
        card.addAndMakeVisible (output ? page.outputPanKnob : page.inputPanKnob);
        card.addAndMakeVisible (output ? page.outputMonoButton : page.inputMonoButton);
    }

    for (const int slot : { gain::limiterTitle, gain::limiterInputCaption, gain::limiterMatchLabel, gain::limiterThresholdCaption,
                            gain::limiterEnableLabel, gain::limiterCeilingCaption, gain::limiterReleaseCaption,
                            gain::autoReleaseLabel, gain::limiterReadout })
        limiterCard.addAndMakeVisible (labels[slot]);
    // JUCE draws later children over earlier ones and offers them the mouse first. The threshold
    // overlay comes after the threshold slider, so it is in front wherever the two overlap.
    for (auto* c : std::initializer_list<juce::Component*> { &limiterMeter, &page.reductionHistory, &matchInputButton,
                                                             &autoReleaseButton, &limiterEnableButton, &page.safeThresholdSlider,
                                                             &page.thresholdOverlay, &page.safeCeilingSlider, &page.safeReleaseSlider })
        limiterCard.addAndMakeVisible (*c);

    // 3. Heading.
    auto& subtitle = page.headerLabels[1];
    styleEditorLabel (page.headerLabels[0], "Gain Stage & Output", juce::Font::bold, 16.0f);
    styleEditorLabel (subtitle, "Input trim, output control, and output protection behavior", juce::Font::plain, 11.5f);
    // Has to follow styleEditorLabel, which sets left alignment and the main text colour.
    subtitle.setJustificationType (juce::Justification::centredRight);
    subtitle.setColour (juce::Label::textColourId, juce::Colour (0xff94a3ae));

    // 4. View buttons.
    styleSubViewButton (page.inputButton, "LEVELS");
    styleSubViewButton (page.limiterButton, "LIMITER");
    styleSubViewButton (page.monitorButton, "MONITOR");
    // The numbers 0, 1 and 2 are the view indices that selectGainStageView compares against when
    // it lights the buttons.
    page.inputButton.onClick = [this] { selectGainStageView (0); };
    page.limiterButton.onClick = [this] { selectGainStageView (1); };
    page.monitorButton.onClick = [this] { selectGainStageView (2); };

    // 5. Titles and captions; 6. their colours.
    for (const auto& t : cardTitles)
        styleEditorLabel (labels[t.slot], t.text, juce::Font::bold, 13.2f);
    for (const auto& c : captions)
        styleCaptionLabel (labels[c.slot], c.text);
    // The order of these loops matters: the caption styling resets justification and colour, so
    // centring and the per-slot colours come after it.
    for (const int slot : centredCaptions)
        labels[slot].setJustificationType (juce::Justification::centred);
    for (const auto& c : labelColours)
        labels[c.slot].setColour (juce::Label::textColourId, juce::Colour (c.argb));

    // 7. Reduction readout.
    readout.setText ("Reduction 0.0 dB", juce::dontSendNotification);
    readout.setJustificationType (juce::Justification::centredLeft);
    readout.setColour (juce::Label::textColourId, juce::Colour (0xffffcc7d));
    // Menlo is a fixed-width face, so the readout does not shift sideways as its digits change.
    readout.setFont (kelo::ui::makeFont ("Menlo", 11.0f, juce::Font::bold));

    // 8. Trim faders and pan knobs.
    setUpTrimFader (page.inputTrimFader);
    setUpTrimFader (page.outputTrimFader);
    stylePanKnob (page.inputPanKnob);
    stylePanKnob (page.outputPanKnob);
    for (const bool output : { false, true })
    {
        auto& fader = output ? page.outputTrimFader : page.inputTrimFader;
        const juce::Colour accent (output ? outputAccent : inputAccent);
        // 0 dB sits at mid travel, each half of the travel mapping its own side of the range.
        fader.centreZero = true;
        // Like the card accents, this is a plain field and needs the repaint that follows.
        fader.accent = accent;
        fader.repaint();
        // Replaces the neutral outline that setUpTrimFader has just set, so it cannot move above
        // those calls.
        fader.setColour (juce::Slider::textBoxOutlineColourId, accent.withAlpha ((juce::uint8) 0xd1));
        fader.setName (output ? "Output Trim" : "Input Trim");
    }

    // 9. The OUTPUT knob's resting accent.
    macroKnobRow.setOutputKnobAccent (outputAccent);

    // 10. Limiter sliders; 11. their suffixes.
    setUpLimiterSlider (page.safeThresholdSlider, "Limiter Threshold", 90);
    setUpLimiterSlider (page.safeCeilingSlider, "Limiter Out Ceiling", 96);
    auto& release = page.safeReleaseSlider;
    release.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    release.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 96, 24);
    release.setTextBoxIsEditable (true);
    // From 0.5 pi to 2.5 pi is a full turn, so the lowest and highest release values share one
    // angle, unlike the pan knobs with their gap.
    release.setRotaryParameters (1.5707964f, 7.8539815f, true);
    release.setName ("Limiter Release");
    setTextBoxColours (release);
    // Each suffix starts with a space because JUCE joins it straight to the number. These sliders
    // take their unit this way, whereas the trim faders have it built into their text function.
    const std::pair<juce::Slider*, const char*> suffixes[] {
        { &page.safeThresholdSlider, " dB" }, { &page.safeCeilingSlider, " dBFS" }, { &release, " ms" }
    };
    for (const auto& [slider, suffix] : suffixes)
        if (slider->getTextValueSuffix() != suffix)
        {
            slider->setTextValueSuffix (suffix);
            slider->updateText();
        }

    // 12. Limiter buttons; 14. they toggle on click.
    setButtonTextIfChanged (matchInputButton, "On");
    setButtonTextIfChanged (autoReleaseButton, "Auto");
    setButtonTextIfChanged (limiterEnableButton, "On");

    // 13. Channel mode switches.
    styleChannelModeButton (page.inputMonoButton, juce::Colour (inputAccent));
    styleChannelModeButton (page.outputMonoButton, juce::Colour (outputAccent));

    // Covers each entry of limiterToggles, so a toggle added to that array also switches on click
    // without further set-up.
    for (auto& toggle : page.limiterToggles)
        toggle.setClickingTogglesState (true);

    // 15. Menus other pages show; 16. the engine button does not toggle.
    fillWhileEmpty (settingsOversamplingBox, oversamplingItems);
    // Same items and ids as the settings page's oversampling box, so an id means the same quality
    // in both menus.
    fillWhileEmpty (filterPageQualityBox, oversamplingItems);
    fillWhileEmpty (driveTypeBox, driveTypeItems);
    // A click leaves the toggle state as it is, so the button's lit state has to be set by code.
    page.legacyButton.setClickingTogglesState (false);

    // 17. Display colours.
    const std::pair<MeterBar*, juce::uint32> meterColours[] {
        { &inputMeter, inputAccent }, { &outputMeter, outputAccent }, { &limiterMeter, limiterAccent }
    };
    // Meter colours are also plain fields, hence the repaint after each assignment.
    for (const auto& [meter, argb] : meterColours)
    {
        meter->colour = juce::Colour (argb);
        meter->repaint();
    }
    page.reductionHistory.accent = juce::Colour (limiterAccent);
    page.reductionHistory.repaint();
    page.thresholdOverlay.lineColour = juce::Colour (limiterAccent);
    page.thresholdOverlay.repaint();

    // 18. Pan knob names and the threshold line.
    page.inputPanKnob.setName ("Input Pan");
    page.outputPanKnob.setName ("Output Pan");
    // Dragging the threshold line goes through the slider, which limits the value to its range and
    // tells its listeners as if the user had moved it. The synchronous notification means they
    // have run before the overlay's callback returns. A value equal to the current one notifies
    // nobody.
    page.thresholdOverlay.onThresholdChanged = [this] (float db)
    {
        gainStagePage.safeThresholdSlider.setValue (db, juce::sendNotificationSync);
    };

    // 19. The monitor and stereo card.
    fillMonitorCard();

    // 20. Tooltips.
    const std::pair<juce::SettableTooltipClient*, const char*> tooltips[] {
        { &page.inputTrimFader, "Pre-filter gain staging before filter and drive." },
        { &page.outputTrimFader, "Global post-Mix trim before Match Input and the final limiter." },
        { &page.inputPanKnob, "Balance the signal before it enters the filter." },
        { &page.outputPanKnob, "Balance the processed output left or right." },
        { &page.inputMonoButton, "Switch the input stage between stereo and mono before processing." },
        { &page.outputMonoButton, "Switch the output stage between stereo and mono after processing." },
        { &matchInputButton, "Matches the final processed output level to the plug-in input." },
        { &limiterEnableButton, "Final-stage brickwall limiter enable." },
        { &page.safeThresholdSlider, "L1-style threshold. Pull down to add makeup drive into the limiter before the ceiling." },
        { &page.safeCeilingSlider, "Final brickwall output ceiling in dBFS." },
        { &release, "Limiter recovery speed after gain reduction when ARC is off." },
        { &autoReleaseButton, "Automatic release control that adapts recovery to the program material." },
        { &page.legacyButton, "Switch morph engine between Legacy and Z Mode." },
    };
    for (const auto& [client, tip] : tooltips)
        client->setTooltip (tip);
    driveTypeBox.setTooltip ("Core colour used by the filter-drive stage. These choices push the filter response without "
                             "changing the post-filter overdrive or clip stage.");
    settingsOversamplingBox.setTooltip ("Quality mode for nonlinear drive: Standard is recommended, Eco is lowest CPU/latency, "
                                        "and High is cleanest for aggressive drive.");

    // 21. LEVELS.
    selectGainStageView (0);
}

// Shows view 0 (levels), 1 (limiter) or 2 (monitor). There is no range check: another number would
// be stored and leave all three buttons unlit.
void TAVOAudioProcessorEditor::selectGainStageView (int view)
{
    // Read before gainSubPage is overwritten, as the comparison at the end needs the old view.
    const auto previous = gainSubPage;
    gainSubPage = view;
    auto& page = gainStagePage;
    // Set without notification, because a notified toggle change would also fire onClick and call
    // back into this method.
    page.inputButton.setToggleState (view == 0, juce::dontSendNotification);
    page.limiterButton.setToggleState (view == 1, juce::dontSendNotification);
    page.monitorButton.setToggleState (view == 2, juce::dontSendNotification);
    // The layout runs only for a real change, after gainSubPage holds the new view. The call that
    // ends buildGainStageTab therefore triggers no layout if the view is already 0.
    if (view != previous)
        resized();
}
