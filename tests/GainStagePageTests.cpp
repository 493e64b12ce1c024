// The GAIN STAGE page over the real editor and processor: what its builder shows and where, the
// view buttons, the value texts, the threshold line and trim fader writing their parameters, the
// red output accent and the Output Clip button, and the drive scopes' snapshot reading.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/ComponentImages.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/attachments/ParameterBindings.h"
#include "ui/editor/attachments/ValueTextConverters.h"
#include "ui/editor/pages/PageSlots.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <vector>

using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;
using Rect = juce::Rectangle<int>;
namespace gain = tavo::ui::slots::gain;

namespace
{
// Puts the editor into a known state for the bounds checks: 1200 x 800, the gain page selected,
// and view 0 (the input and output strips) or 1 (the limiter card). The expected rectangles in the
// tests hold for this size only.
void showGainStage (Editor& editor, int view)
{
    editor.setSize (1200, 800);
    // The view index is written straight into the editor and not through a view button, so this
    // alone lays nothing out. The resized() call at the end does it, also when size and page were
    // already right; setSize() on an unchanged size would not.
    I::gainSubPage (editor) = view;
    I::selectPage (editor, Editor::gainStagePageIndex);
    editor.resized();
}

// Builds a single left click event for c. Both points are in c's own coordinates and may lie
// outside it. A drag handler sees its distance as at minus downAt, so every event of one drag must
// carry the same downAt. Both times are equal, so the press has no duration.
juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> at, juce::Point<float> downAt)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, downAt, now, 1, false };
}

// findColour() falls back to the look and feel when the label has no colour of its own, so this is
// the colour in effect wherever it was set. The ARGB value includes the alpha.
juce::uint32 textColour (const juce::Label& label) { return label.findColour (juce::Label::textColourId).getARGB(); }
using tavo::test::colourOf;

// The events split into gestures; each must be begin, values of one parameter, end.
std::vector<std::vector<float>> gesturesOn (const std::vector<tavo::test::HostNotificationRecorder::Event>& events, int index)
{
    // One inner vector for each gesture begin, holding the values as the recorder got them, which
    // are normalised 0..1 and not in dB.
    std::vector<std::vector<float>> gestures;
    bool open = false;
    for (const auto& e : events)
    {
        // The checks here are EXPECT and not ASSERT, so a bad event is reported and the walk goes
        // on to the later ones.
        EXPECT_EQ (e.parameterIndex, index);
        if (e.kind == Kind::gestureBegin)
        {
            EXPECT_FALSE (open);
            open = true;
            gestures.emplace_back();
        }
        else if (e.kind == Kind::gestureEnd)
        {
            EXPECT_TRUE (open);
            open = false;
        }
        else
        {
            // A stray value is reported and then dropped. That keeps back() away from an empty
            // vector and stops the value from being added to a gesture that has already ended.
            EXPECT_TRUE (open) << "a value written outside a gesture";
            if (open)
                gestures.back().push_back (e.value);
        }
    }
    // A begin without its end at the close of the list fails too.
    EXPECT_FALSE (open);
    return gestures;
}

// RMS level of channel 0 from sample from to the end, in dB; the factor is 10 because the mean is
// of squares. A sine of amplitude 0.25 has a mean square of 0.03125, which gives about -15.05 dB.
// from must be smaller than the buffer length, or the mean divides by zero.
double rmsDb (const juce::AudioBuffer<float>& b, int from)
{
    double sum = 0.0;
    const int n = b.getNumSamples() - from;
    for (int i = from; i < b.getNumSamples(); ++i)
        sum += (double) b.getSample (0, i) * b.getSample (0, i);
    return 10.0 * std::log10 (sum / n);
}
} // namespace

// Reads the page straight after the editor opens, without selecting it or choosing a view, so
// texts, colours and accents have to be in place before the page is first visited. The literals
// are the specification: a deliberate change of wording or colour has to be made here as well.
TEST (GainStagePage, BuilderTextsAndColours)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::gainStagePage (editor);

    struct LabelCase { int slot; const char* text; juce::uint32 colour; };
    // slot indexes page.labels. The colours are full ARGB: the card titles are opaque (0xff),
    // while the headings and captions use alpha 0xf0, so changing only the opacity also fails.
    const LabelCase labels[] {
        { gain::inputTitle, "Input Control", 0xff87e6ff },      { gain::outputTitle, "Output Control", 0xff98f2d8 },
        { gain::limiterTitle, "Limiter", 0xffffcd82 },           { gain::inputMeterHead, "Input Meter", 0xf066dfff },
        { gain::inputFaderHead, "Input Trim", 0xf066dfff },      { gain::inputPanHead, "Pan", 0xf066dfff },
        { gain::outputMeterHead, "Output Meter", 0xf086f0d1 },   { gain::outputFaderHead, "Output Trim", 0xf086f0d1 },
        { gain::outputPanHead, "Pan", 0xf086f0d1 },              { gain::limiterInputCaption, "Input", 0xf0ffc66e },
        { gain::limiterMatchLabel, "Match Input Level", 0xebe8eef2 }, { gain::limiterThresholdCaption, "Threshold", 0xf0ffc66e },
        { gain::limiterEnableLabel, "Enable", 0xf0ffc66e },      { gain::limiterCeilingCaption, "Out Ceiling", 0xf0ffc66e },
        { gain::limiterReleaseCaption, "Release", 0xf0ffc66e },  { gain::autoReleaseLabel, "Auto Release", 0xf0ffc66e },
        { gain::limiterReadout, "Reduction 0.0 dB", 0xffffcc7d },
    };
    for (const auto& c : labels)
    {
        EXPECT_EQ (page.labels[c.slot].getText(), c.text);
        EXPECT_EQ (textColour (page.labels[c.slot]), c.colour) << c.text;
    }
    EXPECT_EQ (page.labels[gain::inputPanHead].getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (page.labels[gain::limiterMatchLabel].getJustificationType(), juce::Justification (juce::Justification::centredLeft));
    EXPECT_FLOAT_EQ (page.labels[gain::inputTitle].getFont().getHeight(), 13.2f);
    EXPECT_TRUE (page.labels[gain::inputTitle].getFont().isBold());
    EXPECT_FLOAT_EQ (page.labels[gain::inputPanHead].getFont().getHeight(), 11.7f);
    EXPECT_EQ (page.headerLabels[0].getText(), "Gain Stage & Output");
    EXPECT_EQ (page.headerLabels[1].getText(), "Input trim, output control, and output protection behavior");
    EXPECT_EQ (textColour (page.headerLabels[1]), 0xff94a3aeu);

    // toggles says whether a click flips the button by itself. The view buttons must not, because
    // their lit state follows the current view and a second click on the current one would
    // otherwise switch its light off. The On, Auto and Stereo buttons hold a state of their own
    // and do flip.
    struct ButtonCase { juce::Button* button; const char* text; bool toggles; };
    const ButtonCase buttons[] {
        { &page.inputButton, "LEVELS", false },      { &page.limiterButton, "LIMITER", false },
        { &page.monitorButton, "MONITOR", false },   { &page.imageViewButton, "IMAGE", false },
        { &page.bandSplitViewButton, "BAND SPLIT", false }, { &page.vectorViewButton, "VECTOR", false },
        { &page.lissajousViewButton, "LISSAJOUS", false }, { &page.barsViewButton, "BARS", false },
        { &page.limiterToggles[gain::matchInputToggle], "On", true }, { &page.limiterToggles[gain::autoReleaseToggle], "Auto", true },
        { &page.limiterToggles[gain::limiterEnableToggle], "On", true }, { &page.stereoWidthEnabledToggle, "On", true },
        { &page.stereoWidthAutoToggle, "Auto", true }, { &page.legacyButton, "LEGACY", false },   // the live refresh names the Init sound's engine
        { &page.inputMonoButton, "Stereo", true },   { &page.outputMonoButton, "Stereo", true },
    };
    for (const auto& c : buttons)
    {
        EXPECT_EQ (c.button->getButtonText(), c.text);
        EXPECT_EQ (c.button->getClickingTogglesState(), c.toggles) << c.text;
    }
    EXPECT_EQ (colourOf (page.monitorButton, juce::TextButton::buttonOnColourId), 0xff3f5f84u);
    EXPECT_EQ (colourOf (page.inputMonoButton, juce::TextButton::buttonOnColourId), 0x5766dfffu);
    EXPECT_EQ (colourOf (page.outputMonoButton, juce::TextButton::buttonOnColourId), 0x5786f0d1u);
    // A fresh editor opens in the LEVELS view.
    EXPECT_TRUE (page.inputButton.getToggleState());
    EXPECT_FALSE (page.limiterButton.getToggleState());

    // Sliders: names, suffixes, text boxes and the accents.
    EXPECT_EQ (page.safeThresholdSlider.getName(), "Limiter Threshold");
    EXPECT_EQ (page.safeThresholdSlider.getTextValueSuffix(), " dB");
    EXPECT_EQ (page.safeCeilingSlider.getName(), "Limiter Out Ceiling");
    EXPECT_EQ (page.safeCeilingSlider.getTextValueSuffix(), " dBFS");
    EXPECT_EQ (page.safeCeilingSlider.getTextBoxWidth(), 96);
    EXPECT_EQ (page.safeReleaseSlider.getName(), "Limiter Release");
    EXPECT_EQ (page.safeReleaseSlider.getTextValueSuffix(), " ms");
    EXPECT_EQ (page.outputTrimFader.getName(), "Output Trim");
    EXPECT_EQ (page.outputTrimFader.accent.getARGB(), 0xff86f0d1u);
    // The outline has the RGB of the input side's headings, 66dfff, at alpha 0xd1.
    EXPECT_EQ (colourOf (page.inputTrimFader, juce::Slider::textBoxOutlineColourId), 0xd166dfffu);
    EXPECT_EQ (page.inputPanKnob.getName(), "Input Pan");
    // Component properties are untyped, and a property that was never set converts to false, so
    // this fails if the builder leaves the flag out.
    EXPECT_TRUE ((bool) page.inputPanKnob.getProperties()["panKnob"]);
    EXPECT_EQ (page.inputPanKnob.getDoubleClickReturnValue(), 0.0);
    EXPECT_EQ (page.meters[gain::outputMeter].colour.getARGB(), 0xff86f0d1u);
    EXPECT_EQ (page.meters[gain::limiterInputMeter].colour.getARGB(), 0xffffc66eu);
    EXPECT_EQ (page.thresholdOverlay.lineColour.getARGB(), 0xffffc66eu);
    EXPECT_EQ (page.cards[gain::limiterCard].accentColour.getARGB(), 0xffe0ad66u);
    EXPECT_EQ (page.gainOverlayCard.accentColour.getARGB(), 0xffb596f2u);

    EXPECT_EQ (page.outputTrimFader.getTooltip(), "Global post-Mix trim before Match Input and the final limiter.");
    EXPECT_EQ (page.limiterToggles[gain::limiterEnableToggle].getTooltip(), "Final-stage brickwall limiter enable.");
    EXPECT_EQ (page.scopeSourceBox.getTooltip(),
               "Monitor source for the dock scope. The Stereo page analyzer always follows the processed output image.");

    // The monitor card: captions, menu, hidden scope caption, knob names and accents.
    EXPECT_EQ (page.monitorTitle.getText(), "Monitor + Scope");
    EXPECT_EQ (textColour (page.monitorTitle), 0xffe8eef2u);
    EXPECT_EQ (page.monitorCaptions[1].getText(), "Output Meter");
    EXPECT_EQ (textColour (page.monitorCaptions[1]), 0xf086f0d1u);
    EXPECT_EQ (page.scopeCaptions[gain::analyzerLabel].getText(), "Stereo Meter");
    // The menu shows the program's monitored signal; its items are the parameter's choices.
    const auto scopeSource = open.processor().getParameterState().getRawParameterValue ("scopeSource")->load();
    // The raw value of a choice parameter is its index as a float, so it is rounded before use.
    // getItemText() counts from 0, whereas setSelectedId() takes item ids, where 0 means no
    // selection; the two must not be mixed.
    EXPECT_EQ (page.scopeSourceBox.getText(), page.scopeSourceBox.getItemText (juce::roundToInt (scopeSource)));
    EXPECT_EQ (page.scopeSourceBox.getItemText (2), "Output Field");
    EXPECT_EQ (page.scopeSourceBox.getNumItems(), 4);
    EXPECT_EQ (page.scopeMini.accent.getARGB(), 0xffbe90ffu);

    struct KnobCase { int knob; int caption; const char* name; const char* captionText; };
    // knob indexes stereoSliders and caption indexes stereoLabels, two separate enums. The failure
    // messages use the component name because the caption "Width" occurs twice.
    const KnobCase knobs[] {
        { gain::widthKnob, gain::widthLabel, "Stereo Width", "Width" },
        { gain::rotationKnob, gain::rotationLabel, "Stereo Rotation", "Rotation" },
        { gain::asymmetryKnob, gain::asymmetryLabel, "Stereo Asymmetry", "Asymmetry" },
        { gain::widthLowKnob, gain::widthLowLabel, "Stereo Width Low", "Width: Low" },
        { gain::widthHighKnob, gain::widthHighLabel, "Stereo Width Mid/High", "Width: Mid/High" },
        { gain::splitKnob, gain::bandSplitLabel, "Stereo Width Split", "Band Split" },
        { gain::autoNarrowWidthKnob, gain::autoWidthLabel, "Auto Narrow Width", "Width" },
    };
    for (const auto& k : knobs)
    {
        const auto& knob = page.stereoSliders[k.knob];
        EXPECT_EQ (knob.getName(), k.name);
        EXPECT_EQ (page.stereoLabels[k.caption].getText(), k.captionText) << k.name;
        // applyKnobAccent with 0xffbe90ff.
        EXPECT_EQ ((int) knob.getProperties()["exactAccentArgb"], (int) 0xffbe90ffu) << k.name;
        EXPECT_TRUE ((bool) knob.getProperties()["useExactKnobAccent"]);
        // The knob's parts share the accent be90ff and differ in alpha: fill 0xff, outline 0x57,
        // track 0x40, text box outline 0xc7. The thumb and the caption are lighter tints, so a new
        // accent means new literals for those two as well.
        EXPECT_EQ (colourOf (knob, juce::Slider::rotarySliderFillColourId), 0xffbe90ffu);
        EXPECT_EQ (colourOf (knob, juce::Slider::thumbColourId), 0xffc8a2ffu) << k.name;
        EXPECT_EQ (colourOf (knob, juce::Slider::rotarySliderOutlineColourId), 0x57be90ffu);
        EXPECT_EQ (colourOf (knob, juce::Slider::trackColourId), 0x40be90ffu);
        EXPECT_EQ (colourOf (knob, juce::Slider::textBoxOutlineColourId), 0xc7be90ffu);
        EXPECT_EQ (textColour (page.stereoLabels[k.caption]), 0xffcfadffu) << k.name;
    }
    EXPECT_EQ (page.stereoSliders[gain::splitKnob].getTextBoxWidth(), 92);

    // Menus of other pages.
    auto& filterPage = I::filterMorphPage (editor);
    // These boxes belong to the filter page, but the gain stage builder works on them too, as the
    // next test shows by running it again. The index counts from 0, so 8 is the ninth entry.
    EXPECT_EQ (filterPage.settingsBoxes[1].getItemText (8), "Transformer Core");
    EXPECT_EQ (filterPage.settingsBoxes[2].getItemText (1), "Standard (2x)");
    EXPECT_EQ (filterPage.morphAreaBoxes[0].getItemText (2), "High (4x)") << "the FILTER page's quality box";
    EXPECT_EQ (page.limiterModeBox.getNumItems(), 0) << "the limiter card's spare box is no oversampling menu";

    // Both trim faders put 0 dB at mid travel, each half spanning its own side of the range.
    for (auto* fader : { &page.inputTrimFader, &page.outputTrimFader })
    {
        // The range is set here so that the numbers don't depend on the parameter's own range.
        // Over -24..12 a plain linear fader would have 0 dB at 24/36, about 0.67 of its travel.
        // With the split at the middle, 0.25 is halfway through -24..0, hence -12, and 0.75 is
        // halfway through 0..12, hence 6.
        fader->setRange (-24.0, 12.0, 0.0);
        EXPECT_DOUBLE_EQ (fader->valueToProportionOfLength (0.0), 0.5) << fader->getName();
        EXPECT_DOUBLE_EQ (fader->proportionOfLengthToValue (0.25), -12.0) << fader->getName();
        EXPECT_DOUBLE_EQ (fader->proportionOfLengthToValue (0.75), 6.0) << fader->getName();
    }
}

// Runs the builder a second time over a page that is already built. In between, one menu gets
// foreign content and one buffer a marker sample, so the test can tell what a rebuild keeps from
// what it resets.
TEST (GainStagePage, MenusFilledBeforeKeepTheirItemsAndBuffersKeepTheirSize)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::gainStagePage (editor);
    auto& driveType = I::filterMorphPage (editor).settingsBoxes[1];

    // The five display buffers are two channels of 512 from the build on.
    for (auto& b : I::monitorSnapshotBuffers (editor))
        EXPECT_TRUE (b.getNumChannels() == 2 && b.getNumSamples() == 512);
    for (auto& b : I::driveScopeBuffers (editor))
        EXPECT_TRUE (b.getNumChannels() == 2 && b.getNumSamples() == 512);

    // Silent, so that emptying the box runs no change handler.
    driveType.clear (juce::dontSendNotification);
    driveType.addItem ("Own", 1);
    auto& buffer = I::driveScopeBuffers (editor)[0];
    // The marker is the last sample of the second channel, so clearing only the first channel, or
    // only the front of the buffer, would leave it behind. The read pointer is taken before the
    // rebuild; the same address afterwards means the memory was kept.
    buffer.applyGain (0.0f);
    buffer.setSample (1, 511, 0.7f);
    const auto* data = buffer.getReadPointer (1);

    I::buildGainStageTab (editor);
    EXPECT_EQ (driveType.getNumItems(), 1);
    EXPECT_EQ (driveType.getItemText (0), "Own");
    // These two boxes already hold their items from the first build. Appending them again would
    // give 6 and 8 entries.
    EXPECT_EQ (I::filterMorphPage (editor).morphAreaBoxes[0].getNumItems(), 3);
    EXPECT_EQ (page.scopeSourceBox.getNumItems(), 4);
    EXPECT_EQ (buffer.getReadPointer (1), data) << "a buffer of the right size is not reallocated";
    EXPECT_EQ (buffer.getSample (1, 511), 0.0f) << "but it is cleared";

    // The opposite case, a buffer of the wrong shape: 1 x 100 must become 2 x 512 and silent.
    // getMagnitude() without a channel argument covers both channels.
    juce::AudioBuffer<float> small (1, 100);
    tavo::ui::prepareDisplayBuffer (small);
    EXPECT_EQ (small.getNumChannels(), 2);
    EXPECT_EQ (small.getNumSamples(), 512);
    EXPECT_EQ (small.getMagnitude (0, 512), 0.0f);
}

// Calls the buttons' onClick handlers directly. JUCE's own click handling is bypassed, so every
// change of view, bounds or lit state seen here comes from the handler itself.
TEST (GainStagePage, ViewButtonsShowTheirCardsAndRelayOutOnlyWhenTheyShould)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::gainStagePage (editor);
    showGainStage (editor, 0);
    auto& inputCard = page.cards[gain::inputStripCard];
    EXPECT_EQ (inputCard.getBounds(), Rect (10, 38, 569, 483));

    // LEVELS while LEVELS: the toggles again, no layout.
    page.limiterButton.setToggleState (true, juce::dontSendNotification);
    // Bounds that no layout would produce. If the click ran a layout, the card would be back at
    // (10, 38, 569, 483), so finding them untouched proves that none took place.
    inputCard.setBounds (1, 2, 3, 4);
    page.inputButton.onClick();
    EXPECT_EQ (inputCard.getBounds(), Rect (1, 2, 3, 4));
    EXPECT_TRUE (page.inputButton.getToggleState());
    EXPECT_FALSE (page.limiterButton.getToggleState());

    page.limiterButton.onClick();
    EXPECT_EQ (I::gainSubPage (editor), 1);
    EXPECT_FALSE (inputCard.isVisible());
    EXPECT_TRUE (page.cards[gain::limiterCard].isVisible());
    EXPECT_EQ (page.cards[gain::limiterCard].getBounds(), Rect (10, 38, 1148, 483));
    EXPECT_EQ (page.safeThresholdSlider.getBounds(), Rect (164, 104, 133, 367));
    // A child shows only together with its parents, so the readout has to sit inside the limiter
    // card to appear and vanish with it.
    EXPECT_EQ (page.labels[gain::limiterReadout].getParentComponent(), &page.cards[gain::limiterCard]);
    EXPECT_TRUE (page.limiterButton.getToggleState());

    page.monitorButton.onClick();
    EXPECT_TRUE (page.gainOverlayCard.isVisible());
    EXPECT_EQ (page.gainOverlayCard.getParentComponent(), &page);
    EXPECT_EQ (page.scopeMini.getBounds(), Rect (261, 68, 525, 405));
    // The scope is a child of the overlay card, so the rectangle above is relative to that card
    // and not to the page.
    EXPECT_EQ (page.scopeMini.getParentComponent(), &page.gainOverlayCard);
    EXPECT_FALSE (page.cards[gain::limiterCard].isVisible());

    // The monitor card's view buttons lay out on every click, also when the view stays.
    page.monitorTitle.setBounds (1, 2, 3, 4);
    page.imageViewButton.onClick();
    EXPECT_EQ (I::stereoImageView (editor), 0);
    EXPECT_EQ (page.monitorTitle.getBounds(), Rect (10, 10, 908, 24));
    // The scope view buttons exclude each other: choosing BARS sets view 2 and has to switch the
    // VECTOR light off.
    page.barsViewButton.onClick();
    EXPECT_EQ (I::scopeView (editor), 2);
    EXPECT_TRUE (page.barsViewButton.getToggleState());
    EXPECT_FALSE (page.vectorViewButton.getToggleState());
    page.bandSplitViewButton.onClick();
    EXPECT_EQ (I::stereoImageView (editor), 1);
}

// Puts a marker count into the scope by hand and watches which menu choice clears it. The
// synchronous notification runs the handler inside setSelectedId(), so the count can be checked at
// once without running the message loop.
TEST (GainStagePage, SourceMenuOffEmptiesTheMiniScopeAtOnce)
{
    OpenEditor open;
    auto& page = I::gainStagePage (open.editor());
    auto& scope = page.scopeMini;

    scope.sampleCount = 100;
    // Selecting id 2 first has two uses. It shows that an ordinary source leaves the samples
    // alone, and it makes the step to id 1 a real change, since a ComboBox sends nothing when its
    // selection stays the same.
    page.scopeSourceBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (scope.sampleCount, 100);
    page.scopeSourceBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (scope.sampleCount, 0);
}

TEST (GainStagePage, PanAndTrimValueTexts)
{
    OpenEditor open;
    auto& page = I::gainStagePage (open.editor());
    page.inputPanKnob.setRange (-100.0, 100.0, 0.0);

    // Anything closer to the centre than 0.5 reads C. From there the size is rounded to a whole
    // number, with a half going away from zero: -0.5 gives L 1 and 37.4 gives R 37.
    const std::pair<double, const char*> panTexts[] { { -0.49, "C" }, { 0.49, "C" }, { -0.5, "L 1" }, { 37.4, "R 37" }, { 100.0, "R 100" } };
    for (const auto& [value, text] : panTexts)
        EXPECT_EQ (page.inputPanKnob.getTextFromValue (value), text) << value;

    // The letter gives the side and may be lower case, with or without a space: "l 30" becomes
    // -30. A bare number keeps its own sign, "r150" is held to 100, and text without a number
    // means centre.
    const std::pair<const char*, double> typedPan[] { { "l 30", -30.0 }, { "r150", 100.0 }, { "middle", 0.0 }, { "-20", -20.0 } };
    for (const auto& [text, value] : typedPan)
        EXPECT_EQ (page.outputPanKnob.getValueFromText (text), value) << text;

    EXPECT_EQ (tavo::ui::trimValueText (-3.5), "-3.50 dB");
    const std::pair<const char*, double> typedTrim[] { { "-6 db", -6.0 }, { "2.25dB", 2.25 }, { "loud", 0.0 } };
    for (const auto& [text, value] : typedTrim)
    {
        // Checked on the free function and again through the fader, which proves that the fader is
        // really wired to this converter.
        EXPECT_EQ (tavo::ui::trimValueFromText (text), value) << text;
        EXPECT_EQ (page.outputTrimFader.getValueFromText (text), value) << text;
    }
    EXPECT_EQ (page.outputTrimFader.getTextFromValue (-3.5), "-3.50 dB");
}

// Drives the threshold line with made-up mouse events and follows each write through to the
// parameter and the host's recorder, then goes the other way, from a host write to the slider. The
// order of declarations matters: binding, editor and host are destroyed in reverse, so the binding
// goes while its slider still exists.
TEST (GainStagePage, ThresholdLineWritesOneGesturePerStep)
{
    OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& page = I::gainStagePage (editor);
    showGainStage (editor, 1);
    tavo::ui::SliderBinding binding (host.processor().getParameterState(), "safeThresholdDb", page.safeThresholdSlider);
    auto& overlay = page.thresholdOverlay;
    ASSERT_EQ (overlay.getBounds(), Rect (164, 104, 133, 339));
    // This points at the live value in plain dB, whereas the recorder's events are normalised. It
    // is read right after each mouse call with no message loop in between, so the write has to
    // happen inside the handler.
    const auto* threshold = host.processor().getParameterState().getRawParameterValue ("safeThresholdDb");
    const int index = host.processor().getParameterState().getParameter ("safeThresholdDb")->getParameterIndex();

    host.notifications().clear();
    // Both points lie outside the overlay, which is 339 high: y = 500 is below it and y = -20
    // above. They must be held to the ends of the scale, -60 dB and 0 dB.
    const juce::Point<float> bottom { 60.0f, 500.0f }, top { 60.0f, -20.0f };
    overlay.mouseDown (mouseEvent (overlay, bottom, bottom));
    EXPECT_FLOAT_EQ (threshold->load(), -60.0f);
    overlay.mouseDrag (mouseEvent (overlay, top, bottom));
    EXPECT_FLOAT_EQ (threshold->load(), 0.0f);
    EXPECT_FLOAT_EQ (overlay.thresholdDb, 0.0f);
    overlay.mouseUp (mouseEvent (overlay, top, bottom));

    const auto gestures = gesturesOn (host.notifications().events, index);
    // The press and the drag step each make a complete gesture of their own. The release must not
    // add a third.
    ASSERT_EQ (gestures.size(), 2u);
    EXPECT_EQ (gestures[0].size(), 1u);
    EXPECT_FLOAT_EQ (gestures[0].back(), 0.0f);   // normalised -60 dB
    EXPECT_FLOAT_EQ (gestures[1].back(), 1.0f);   // normalised 0 dB

    // A push moves the slider and writes nothing back: the host's own write is the only event.
    host.notifications().clear();
    host.setPlainValue ("safeThresholdDb", -12.0f);
    // Gives the slider time to follow, and gives a write back to the host time to show up. Such an
    // echo would be a second event in the list.
    tavo::test::pumpMessages (50);
    EXPECT_NEAR (page.safeThresholdSlider.getValue(), -12.0, 1e-4);
    EXPECT_EQ (host.notifications().events.size(), 1u);
    EXPECT_EQ (host.notifications().count (Kind::gestureBegin), 0);
}

// Ties the fader to the sound: the same sine is rendered before and after a drag, and the level
// must move by exactly the dB the parameter now shows. The first render uses the layout's default
// trim, so the sum works out only with a default of 0 dB.
TEST (GainStagePage, TrimFaderDragChangesTheOutputLevelByItsDecibels)
{
    OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    host.prepare (48000.0, 512);
    host.setChainAtRest();
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& page = I::gainStagePage (editor);
    showGainStage (editor, 0);
    auto& fader = page.outputTrimFader;
    // One second at a quarter of full scale. Only the second half is measured, which leaves the
    // first 24000 samples for the chain to settle. 997 Hz makes 498.5 cycles in that half, a whole
    // number of half cycles, so the mean square isn't skewed by a cut-off cycle.
    const auto input = tavo::test::makeSine (2, 48000, 997.0, 48000.0, 0.25f);
    const auto before = rmsDb (host.render (input), 24000);

    host.notifications().clear();
    // Straight down the middle of the fader, from 30 % to 75 % of its height, so the trim goes
    // down.
    const juce::Point<float> from { fader.getWidth() * 0.5f, fader.getHeight() * 0.3f },
        to { fader.getWidth() * 0.5f, fader.getHeight() * 0.75f };
    fader.mouseDown (mouseEvent (fader, from, from));
    fader.mouseDrag (mouseEvent (fader, to, from));
    fader.mouseUp (mouseEvent (fader, to, from));
    const int index = host.processor().getParameterState().getParameter ("outputTrim")->getParameterIndex();
    // Unlike the threshold line, press, drag and release together make a single gesture here.
    EXPECT_EQ (gesturesOn (host.notifications().events, index).size(), 1u);

    const auto trimDb = host.processor().getParameterState().getRawParameterValue ("outputTrim")->load();
    // Without this guard a dead fader would pass, because a trim of 0 dB and a level change of 0
    // dB agree.
    ASSERT_LT (trimDb, -1.0f);
    EXPECT_NEAR (fader.getValue(), trimDb, 1e-4);
    const auto after = rmsDb (host.render (input), 24000);
    EXPECT_NEAR (after - before, trimDb, 0.1);
}

// Feeds output levels to the alert one by one. The colours must change when the alert state
// changes and not on every call, so a long overload restyles the page once.
TEST (GainStagePage, OutputTurnsRedAtFullScaleAndBackOnce)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::gainStagePage (editor);
    auto& fader = page.outputTrimFader;
    auto& mark = I::headerLogoMarkWidget (editor);
    const juce::Colour sentinel (0xff123456);

    // Restyles counted through a colour the restyle overwrites.
    int restyles = 0;
    // The limit is 0.999 and belongs to the alert. 0.9989 stays calm and restyles nothing, 0.999
    // turns red, the ten 1.2 entries change nothing more, and 0.5 turns back. That makes two
    // restyles for thirteen calls.
    const std::pair<float, bool> levels[] { { 0.9989f, false }, { 0.999f, true }, { 1.2f, true }, { 1.2f, true }, { 1.2f, true },
                                            { 1.2f, true },     { 1.2f, true },   { 1.2f, true }, { 1.2f, true }, { 1.2f, true },
                                            { 1.2f, true },     { 1.2f, true },   { 0.5f, false } };
    for (const auto& [level, red] : levels)
    {
        // Set afresh in every round, because a restyle overwrites the marker. An accent that still
        // holds it means the call did nothing, and the colour checks below are skipped for that
        // level.
        fader.accent = sentinel;
        for (const int slot : { gain::limiterTitle, gain::limiterReadout, gain::secondLimiterReadout })
            page.labels[slot].setColour (juce::Label::textColourId, sentinel);
        I::topBar (editor).limiterStatusLabel.setColour (juce::Label::textColourId, sentinel);
        I::applyLevelAlertAccent (editor, level);
        if (fader.accent != sentinel)
        {
            ++restyles;
            EXPECT_EQ (fader.accent.getARGB(), red ? 0xffff4b55u : 0xff86f0d1u) << level;
            EXPECT_EQ (colourOf (fader, juce::Slider::textBoxOutlineColourId), red ? 0xd1ff4b55u : 0xd186f0d1u);
            EXPECT_EQ (page.meters[gain::outputMeter].colour.getARGB(), red ? 0xffff4b55u : 0xff86f0d1u);
            EXPECT_EQ (page.monitorMeters[1].colour, page.meters[gain::outputMeter].colour);
            EXPECT_EQ (mark.tintEnabled, red);
            // The tint colour stays red in both states; only tintEnabled switches it on and off.
            EXPECT_EQ (mark.tintColour.getARGB(), 0xffff4b55u);
            EXPECT_EQ (textColour (page.labels[gain::limiterTitle]), 0xffffcd82u) << "fixed colours applied again";
            // The cast is needed because a braced list in a range-for must have entries of one
            // single type.
            for (const juce::Label* readout : { &page.labels[gain::limiterReadout], &page.labels[gain::secondLimiterReadout],
                                                static_cast<juce::Label*> (&I::topBar (editor).limiterStatusLabel) })
                EXPECT_EQ (textColour (*readout), 0xffffcc7du) << "the limiter readouts keep their amber";
            // juce::var has no unsigned 32-bit type, so the colour is stored as an int, where an
            // opaque ARGB value is negative. Casting both sides compares the same bits.
            EXPECT_EQ ((int) page.safeCeilingSlider.getProperties()["exactAccentArgb"], (int) 0xffffc66eu);
        }
    }
    EXPECT_EQ (restyles, 2);

    // The rendered fader fill: red while alerting, teal after.
    auto reddish = [&fader]
    {
        // A high value gives the fill plenty of area to count. It is set without notification, so
        // no parameter is written.
        fader.setValue (7.0, juce::dontSendNotification);
        const auto image = fader.createComponentSnapshot (fader.getLocalBounds());
        int red = 0, teal = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // The limits are wide enough for shading and antialiasing around the two accents:
                // ff4b55 is (255, 75, 85) and 86f0d1 is (134, 240, 209). Red needs more than 190
                // in the red channel and teal less than 150, so no pixel counts as both.
                red += c.getRed() > 190 && c.getGreen() < 120 && c.getBlue() < 130;
                teal += c.getRed() < 150 && c.getGreen() > 170 && c.getBlue() > 140;
            }
        return std::pair { red, teal };
    };
    // A fixed size makes the pixel counts comparable: 117 x 399 is 46683 pixels, so the limit of
    // 500 is about 1 % of the area.
    fader.setBounds (0, 0, 117, 399);
    // The level list ended calm, so 1.0 is a change of state and restyles the fader. Had the list
    // ended in alert, this call would change nothing and the marker colour would be painted.
    I::applyLevelAlertAccent (editor, 1.0f);
    const auto [redWhileAlert, tealWhileAlert] = reddish();
    EXPECT_GT (redWhileAlert, 500);
    EXPECT_EQ (tealWhileAlert, 0);
    I::applyLevelAlertAccent (editor, 0.2f);
    const auto [redAfter, tealAfter] = reddish();
    EXPECT_EQ (redAfter, 0);
    EXPECT_GT (tealAfter, 500);

    // Read after the level has fallen back to 0.2, so this fixes the macro knob's colour at rest
    // only.
    const auto& outputKnob = I::macroKnobRow (editor).getSlot (kelo::ui::MacroKnobRowComponent::outputSlot).knob;
    EXPECT_EQ (colourOf (outputKnob, juce::Slider::rotarySliderFillColourId), 0xff86f0d1u);
}

// The button's lit state is the reverse of the parameter: it is on while clipping is off. The
// tooltip names the action a click would take, not only the present state. The refresh is called
// directly, so the test doesn't wait for a timer.
TEST (GainStagePage, OutputClipButtonMirrorsClipEnable)
{
    OfflineHost host;
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& button = I::topBar (editor).outputClipButton;

    struct Case { float value; const char* text; bool toggled; const char* tooltip; };
    const Case cases[] {
        { 1.0f, "Output Clip On", false, "Output Clip is on. Click to disable final output clipping." },
        { 0.0f, "Output Clip Off", true, "Output Clip is off. Click to enable final output clipping." },
    };
    for (const auto& c : cases)
    {
        host.setPlainValue ("clipEnable", c.value);
        I::refreshOutputClipButton (editor);
        EXPECT_EQ (button.getButtonText(), c.text);
        EXPECT_EQ (button.getToggleState(), c.toggled) << c.text;
        EXPECT_EQ (button.getTooltip(), c.tooltip);
    }
}

// Feeds known shapes to the snapshot reader and checks levels, the start of the window and the
// drawn points. The buffers a and b are refilled between the steps, so the later checks depend on
// the order of the blocks.
TEST (WaveScopeSnapshot, ReadingsWindowAndPoints)
{
    using Scope = tavo::ui::WaveScopeDisplay;
    std::vector<float> a (512, 0.0f), b (512, 0.0f);
    Scope::Frame f;

    ASSERT_TRUE (Scope::readSnapshot (a.data(), b.data(), 512, f));
    for (const auto level : { f.peakA, f.peakB, f.peakBoth, f.rmsA, f.rmsB, f.rmsMid })
        EXPECT_FLOAT_EQ (level, -100.0f);
    // Silence reads as the floor of -100 dB and not as minus infinity. With no crossing to start
    // from, the window is the last 320 samples: 512 - 320 = 192.
    EXPECT_EQ (f.windowStart, 192);

    for (int i = 0; i < 512; ++i)
        a[(size_t) i] = b[(size_t) i] = (float) i / 1000.0f;
    struct Case { int count; int points; int start; int window; };
    // The ramp makes each sample tell its index, so the traces show what was read. 100 samples
    // give 100 points, 20 are stretched to the minimum of 32, and a window of 320 is reduced to
    // 256. A count of 600 must be cut to 512, since the arrays hold no more. For 512 the last
    // point is sample 192 + 320 - 1 = 511, value 0.511.
    const Case cases[] { { 100, 100, 0, 100 }, { 20, 32, 0, 20 }, { 512, 256, 192, 320 }, { 600, 256, 192, 320 } };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (Scope::readSnapshot (a.data(), b.data(), c.count, f));
        EXPECT_EQ (f.pointCount, c.points) << c.count;
        EXPECT_EQ (f.windowStart, c.start) << c.count;
        EXPECT_EQ (f.windowLength, c.window) << c.count;
        EXPECT_FLOAT_EQ (f.traceA[0], a[(size_t) c.start]);
        EXPECT_NEAR (f.traceA[(size_t) c.points - 1], a[(size_t) (c.start + c.window - 1)], 1e-6) << c.count;
    }

    // A mid step from -0.2 to +0.2 between samples 99 and 100, peak 0.5: the window starts there.
    for (int i = 0; i < 512; ++i)
        a[(size_t) i] = b[(size_t) i] = i < 100 ? -0.2f : 0.2f;
    // Only a gets the peak, so peakBoth has to take the louder channel: 0.5 is about -6.02 dB.
    a[300] = 0.5f;
    ASSERT_TRUE (Scope::readSnapshot (a.data(), b.data(), 512, f));
    EXPECT_EQ (f.windowStart, 100);
    EXPECT_EQ (f.pointCount, 256);
    EXPECT_FLOAT_EQ (f.peakBoth, 20.0f * std::log10 (0.5f));
    EXPECT_FLOAT_EQ (f.traceA[0], 0.2f);
    // The window runs from 100 to 100 + 320 - 1 = 419, and the last of the 256 points falls on its
    // last sample.
    EXPECT_FLOAT_EQ (f.traceA[255], a[419]);

    // A slow sine crosses zero with too small a step to trigger.
    for (int i = 0; i < 512; ++i)
        a[(size_t) i] = b[(size_t) i] = 0.5f * std::sin (juce::MathConstants<float>::twoPi * (float) i / 512.0f);
    // Neighbouring samples of this sine differ by at most 0.5 * 2 pi / 512, about 0.006, against
    // 0.4 in the step above. The window therefore falls back to 192.
    ASSERT_TRUE (Scope::readSnapshot (a.data(), b.data(), 512, f));
    EXPECT_EQ (f.windowStart, 192);
    // The level covers the whole snapshot, one full cycle, at about -9.03 dB. Taken over the
    // window alone, samples 192 to 511, it would read some 0.6 dB lower and fail.
    EXPECT_NEAR (f.rmsA, 20.0f * std::log10 (0.5f / std::sqrt (2.0f)), 0.01);

    // Nothing to read changes nothing.
    Scope scope;
    // 77 is a marker that differs from the 256 points a full snapshot gives, so a call that
    // wrongly updates the scope shows up.
    scope.pointCount = 77;
    scope.setSamples (nullptr, b.data(), 512);
    scope.setSamples (a.data(), nullptr, 512);
    scope.setSamples (a.data(), b.data(), 0);
    EXPECT_EQ (scope.pointCount, 77);
    scope.setSamples (a.data(), b.data(), 512);
    EXPECT_EQ (scope.pointCount, 256);
    EXPECT_FLOAT_EQ (scope.traceLeft[0], a[192]);
}

// A short snapshot is read from its own samples only: the arrays end right before an unreadable
// page, so a read past them faults.
TEST (WaveScopeSnapshot, ShortSnapshotReadsOnlyItsOwnSamples)
{
    // The page size differs between systems, and mprotect() works on whole pages, so it is asked
    // for and not assumed.
    const auto pageSize = (size_t) sysconf (_SC_PAGESIZE);
    auto* region = static_cast<char*> (mmap (nullptr, 2 * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    // mmap() reports failure with MAP_FAILED and not with a null pointer. Everything below writes
    // through region, so the test has to stop here.
    ASSERT_NE (region, MAP_FAILED);
    ASSERT_EQ (mprotect (region + pageSize, pageSize, PROT_NONE), 0);
    // The last float of b ends exactly at the border of the locked page, and a lies directly
    // before b. Reading b[5] crashes the test program instead of failing an expectation.
    auto* b = reinterpret_cast<float*> (region + pageSize) - 5;
    auto* a = b - 5;
    const float samples[] { 0.1f, -0.4f, 0.3f, 0.0f, 0.2f };
    std::copy (std::begin (samples), std::end (samples), a);
    std::copy (std::begin (samples), std::end (samples), b);

    tavo::ui::WaveScopeDisplay::Frame f;
    ASSERT_TRUE (tavo::ui::WaveScopeDisplay::readSnapshot (a, b, 5, f));
    EXPECT_EQ (f.pointCount, 32);
    EXPECT_EQ (f.windowLength, 5);
    // The peak is taken from the absolute value: -0.4 counts as 0.4, about -7.96 dB.
    EXPECT_FLOAT_EQ (f.peakA, 20.0f * std::log10 (0.4f));
    EXPECT_FLOAT_EQ (f.traceA[0], 0.1f);
    // Five samples are stretched over 32 points, and the last point lands exactly on sample 4.
    // Interpolation that also fetched the following sample there would reach past the end.
    EXPECT_FLOAT_EQ (f.traceA[31], 0.2f);
    munmap (region, 2 * pageSize);
}

// Switching the page's views and the monitor's views is layout only.
TEST (GainStagePage, ViewSwitchingWritesNoParameter)
{
    OfflineHost host;
    // Cleared before the editor opens, so a write made while opening it counts too. The inner
    // block closes the editor before the final check, which also catches writes made while
    // closing.
    host.notifications().clear();
    {
        OpenEditor open (host.processor());
        auto& page = I::gainStagePage (open.editor());
        showGainStage (open.editor(), 0);
        for (auto* button : { &page.limiterButton, &page.monitorButton, &page.imageViewButton, &page.bandSplitViewButton,
                              &page.vectorViewButton, &page.lissajousViewButton, &page.barsViewButton, &page.inputButton })
            button->onClick();
        // Lets timers and posted messages run, so a delayed write is caught as well.
        tavo::test::pumpMessages (100);
    }
    EXPECT_TRUE (host.notifications().events.empty());
}

// JUCE doesn't paint what lies behind an opaque component, so an opaque meter can repaint without
// its card repainting. The price is that the meter must draw the card's background itself, and
// this test holds that picture against the card's own painting.
TEST (GainStagePage, MetersPaintTheirCardUnderThemSoTheirRepaintsStopAtThem)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::gainStagePage (editor);
    struct Case { int view; int meter; };
    for (const auto c : { Case { 0, gain::inputMeter }, Case { 0, gain::outputMeter }, Case { 1, gain::limiterInputMeter } })
    {
        SCOPED_TRACE (c.meter);
        // Each meter needs the view that holds it, since isShowing() is true only when all its
        // parents are visible too.
        showGainStage (editor, c.view);
        auto& meter = page.meters[c.meter];
        ASSERT_TRUE (meter.isShowing());
        EXPECT_TRUE (meter.paintsCardUnderneath());
        EXPECT_TRUE (meter.isOpaque());

        // The card with the bar on it, as painted with the bar opaque and as the card painted it
        // under a see-through bar.
        auto& card = *meter.getParentComponent();
        // Four different levels, so the bar has real content in both pictures.
        meter.setLevels ({ 0.7f, 0.9f, 0.4f, 0.6f });
        // The picture is taken of the card, in whose coordinates the meter's bounds are given. The
        // margin of 3 pixels brings in the seam around the bar, and passing false keeps that
        // margin even where it reaches past the card's edge.
        const auto opaque = card.createComponentSnapshot (meter.getBounds().expanded (3), false);
        meter.setOpaque (false);
        const auto seeThrough = card.createComponentSnapshot (meter.getBounds().expanded (3), false);
        // Puts the flag back, so the meter leaves the comparison in the state the page gave it.
        meter.setOpaque (true);
        EXPECT_EQ (tavo::test::firstPixelDifference (opaque, seeThrough), juce::String());
    }
}
