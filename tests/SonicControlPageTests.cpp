// The SONIC CONTROL page over the real editor and processor: the sub-page and view selectors, the
// page's knob accents, the drive scopes' channel menu, the clip bands' display, range writes and
// exclusive solo, the compressor and time/pitch cards that are built but never placed, and the
// shared stereo card; the SIDECHAIN ducking card.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/ComponentImages.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/pages/SonicValueTexts.h"
#include "ui/kelo/ParameterSyncScope.h"

#include <cmath>
#include <functional>
#include <set>
#include <vector>

using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using tavo::test::PaintCounter;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;
using Event = tavo::test::HostNotificationRecorder::Event;
using Rect = juce::Rectangle<int>;
namespace sonic = tavo::ui::slots::sonic;

namespace
{
// Selecting the sub-page that is already shown lays out nothing, so the closing resized() makes
// sure that the bounds are current whatever was selected before. Tests that count layouts must
// therefore create or arm their probe after this call.
void showSonic (Editor& editor, int subPage)
{
    editor.setSize (1200, 800);
    I::selectPage (editor, Editor::sonicControlPageIndex);
    I::selectSonicSubPage (editor, subPage);
    editor.resized();
}

// The layout gives TIME/PITCH empty bounds each time it runs; anything else marks "not run".
struct LayoutProbe
{
    // The probe arms itself on construction, so the first step can be checked without an extra
    // call.
    explicit LayoutProbe (tavo::ui::SonicControlPage& p) : page (p) { arm(); }
    // The marker only has to be a non-empty rectangle. The button has no parent component, as the
    // first test below checks, so these bounds never reach the screen.
    void arm() { page.timePitchButton.setBounds (1, 1, 5, 5); }
    // This tells whether at least one layout ran since the last arm(), not how many. Without a new
    // arm() an earlier layout would still count for the next step.
    bool ran() const { return page.timePitchButton.getBounds().isEmpty(); }
    tavo::ui::SonicControlPage& page;
};


using tavo::test::colourOf;

// The id has to name an existing parameter: JUCE returns null for an unknown one, and the pointer
// is used straight away.
int indexOf (OfflineHost& host, const juce::String& id)
{
    return host.processor().getParameterState().getParameter (id)->getParameterIndex();
}

// The raw value is in the parameter's own units, such as Hz, dB or 0 and 1 for a switch, and not
// the normalised 0..1 value that a host exchanges.
float hostPlain (OfflineHost& host, const juce::String& id)
{
    return host.processor().getParameterState().getRawParameterValue (id)->load();
}

// Each write must sit alone in its own begin/end gesture; returns the parameters in write order.
std::vector<int> gestureParameters (const std::vector<Event>& events)
{
    // The result holds one entry per value write, so a parameter written twice appears twice.
    // Comparing it with an expected list therefore checks the order and the number of writes
    // together.
    std::vector<int> order;
    for (size_t i = 0; i < events.size(); ++i)
    {
        // Begin and end events are skipped here and examined only as neighbours of a write. A
        // gesture without any value in it adds nothing to the result.
        if (events[i].kind != Kind::valueChanged)
            continue;
        // The index checks come first so that a write at either end of the list fails cleanly
        // instead of reading outside it. Begin, value, end for one parameter passes; two values
        // inside one gesture fail, because the first is followed by a value and the second is
        // preceded by one.
        EXPECT_TRUE (i > 0 && events[i - 1].kind == Kind::gestureBegin && events[i - 1].parameterIndex == events[i].parameterIndex);
        EXPECT_TRUE (i + 1 < events.size() && events[i + 1].kind == Kind::gestureEnd
                     && events[i + 1].parameterIndex == events[i].parameterIndex);
        order.push_back (events[i].parameterIndex);
    }
    return order;
}

juce::ToggleButton& soloButton (tavo::ui::SonicControlPage& page, int band)
{
    // Each band owns two neighbouring toggle slots and the solo is the second. Bands count from 0
    // here, so band 2 gives the first slot + 5, while the parameter names count from 1.
    return page.driveToggles[sonic::firstClipBandToggle + band * 2 + 1];
}

void clickThenPump (juce::Button& b)
{
    // JUCE delivers triggerClick() through the message queue, so the click handler has not run
    // when the call returns. Without the pump the caller would check the state from before the
    // click.
    b.triggerClick();
    tavo::test::pumpMessages (30);
}
} // namespace

// The requests go through the clamp first and are compared with the current sub-page afterwards.
// That order makes an out-of-range request behave exactly like a request for the nearest valid
// page.
TEST (SonicControlPage, SubPageSelectionClampsLightsOneButtonAndLaysOutOnlyOnChange)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    showSonic (editor, 0);

    // The two extra buttons are left out in different ways: the side-chain compressor button is a
    // child of the page but hidden, while the time/pitch button has no parent at all.
    EXPECT_FALSE (page.sideChainCompButton.isVisible());
    EXPECT_EQ (page.timePitchButton.getParentComponent(), nullptr);
    EXPECT_EQ (page.sideChainCompButton.getParentComponent(), &page);

    juce::TextButton* buttons[] { &page.filterDriveButton, &page.overdriveButton, &page.clipButton, &page.sidechainButton,
                                  &page.stereoButton };
    juce::Component* cards[] { &page.cards[sonic::driveContainer], &page.cards[sonic::sidechainContainer],
                               &I::gainOverlayCard (editor) };
    struct Case
    {
        int request, selected;
        bool laysOut;
    };
    // The rows build on each other, starting from sub-page 0. Request 7 is clamped to 4 and lays
    // out; the following 4 is then no change. In the same way -2 becomes 0, and the 0 after it
    // does nothing.
    const Case cases[] { { 7, 4, true }, { 4, 4, false }, { -2, 0, true }, { 0, 0, false }, { 2, 2, true }, { 3, 3, true } };
    LayoutProbe probe (page);
    for (const auto& c : cases)
    {
        // A colour that the page does not use is planted on the cards before each request. Finding
        // 0xff63dfff afterwards proves that the selection set the accent again, even in the rows
        // where no layout runs.
        for (auto* card : cards)
            static_cast<tavo::ui::SettingsSectionCard*> (card)->accentColour = juce::Colour (0xff000001);
        probe.arm();
        I::selectSonicSubPage (editor, c.request);
        EXPECT_EQ (I::sonicSubPage (editor), c.selected) << c.request;
        EXPECT_EQ (probe.ran(), c.laysOut) << c.request;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ (buttons[k]->getToggleState(), k == c.selected) << c.request << " button " << k;
        // These two buttons stand outside the array above, so they need their own check that a
        // selection leaves them unlit.
        EXPECT_FALSE (page.timePitchButton.getToggleState());
        EXPECT_FALSE (page.sideChainCompButton.getToggleState());
        for (auto* card : cards)
            EXPECT_EQ (static_cast<tavo::ui::SettingsSectionCard*> (card)->accentColour.getARGB(), 0xff63dfffu);
    }

    // A section button selects without toggling itself; DETECTOR on view 0 lays out nothing.
    I::selectSonicSubPage (editor, 0);
    clickThenPump (page.clipButton);
    EXPECT_EQ (I::sonicSubPage (editor), 2);
    EXPECT_TRUE (page.clipButton.getToggleState());
    EXPECT_FALSE (page.filterDriveButton.getToggleState());
    // The button is hidden, so its handler is called directly. It leads to sub-page 3, the
    // SIDECHAIN page, and not to a page of its own.
    page.sideChainCompButton.onClick();
    EXPECT_EQ (I::sonicSubPage (editor), 3);
    // This writes the view through a reference and lays out nothing, so the view is known to be 0
    // before the probe is armed.
    I::sonicSidechainMode (editor) = 0;
    probe.arm();
    clickThenPump (page.listenButton);
    EXPECT_FALSE (probe.ran());
    // The probe needs no new arm(): the DETECTOR click has just been shown to leave the marker in
    // place, so a layout seen now belongs to this click.
    clickThenPump (page.duckButton);
    EXPECT_EQ (I::sonicSidechainMode (editor), 1);
    EXPECT_TRUE (probe.ran());
}

TEST (SonicControlPage, FrameTextsAndTabLook)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    EXPECT_EQ (page.subPageLabels[0].getText(), "Sonic Control");
    EXPECT_EQ (page.subPageLabels[1].getText(), "Filter drive, overdrive, clip, side chain, and stereo controls");
    EXPECT_EQ (page.subPageLabels[1].getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (page.listenButton.getButtonText(), "DETECTOR");
    EXPECT_EQ (page.duckButton.getButtonText(), "TARGETS");
    EXPECT_EQ (page.detailButton.getButtonText(), "DETAIL");
    EXPECT_EQ (page.stereoButton.getTooltip(), "Stereo imaging, vectorscope, and width controls.");
    // One button is taken from each group of selectors. They must not toggle themselves on a
    // click, because the selecting code lights them; a self-toggling button would go dark when the
    // shown page is clicked again.
    for (auto* b : { &page.filterDriveButton, &page.sideChainCompButton, &page.listenButton,
                     &page.driveButtons[sonic::firstClipViewButton + 2], &page.holdButton })
    {
        EXPECT_FALSE (b->getClickingTogglesState()) << b->getButtonText();
        EXPECT_EQ (colourOf (*b, juce::TextButton::buttonColourId), 0xff1c2834u);
        EXPECT_EQ (colourOf (*b, juce::TextButton::buttonOnColourId), 0xff39576fu);
        EXPECT_EQ (colourOf (*b, juce::TextButton::textColourOffId), 0xffd4e3eeu);
    }
}

// The variant changes how the shades are derived from one accent. Outline, track and text box
// outline keep the accent's RGB and differ only in alpha, while the thumb is an opaque lighter
// shade.
TEST (SonicControlPage, KnobAccentVariants)
{
    using V = tavo::ui::KnobAccentVariant;
    struct Case
    {
        V variant;
        juce::uint32 accent, thumb, outline, track, textBoxOutline, caption;
    };
    // The tone caption keeps the accent's RGB at alpha 0xf7, whereas the ducking and compressor
    // captions are opaque and lifted. In the last row red 0x11 = 17 must rise by exactly 63 to
    // 0x50 = 80; a result a hair below 80 that is cut off would give 0x4f.
    const Case cases[] {
        { V::tone, 0xffff6f7d, 0xffff8490, 0x4cff6f7d, 0x47ff6f7d, 0xccff6f7d, 0xf7ff6f7d },
        { V::ducking, 0xff8de0a6, 0xffa1e5b6, 0x618de0a6, 0x478de0a6, 0xcc8de0a6, 0xffb1eac2 },
        { V::compressor, 0xff8de0a6, 0xffa0e5b4, 0x578de0a6, 0x408de0a6, 0xc78de0a6, 0xffabe8bd },
        // A channel whose lift is a whole number (0x11 to 0x50 for the caption) keeps it.
        { V::compressor, 0xff118de0, 0xff38a0e5, 0x57118de0, 0x40118de0, 0xc7118de0, 0xff50abe8 },
    };
    for (const auto& c : cases)
    {
        juce::Slider knob;
        juce::Label caption;
        tavo::ui::applyKnobAccent (knob, &caption, juce::Colour (c.accent), c.variant);
        EXPECT_EQ (colourOf (knob, juce::Slider::rotarySliderFillColourId), c.accent);
        EXPECT_EQ (colourOf (knob, juce::Slider::thumbColourId), c.thumb) << (int) c.variant;
        EXPECT_EQ (colourOf (knob, juce::Slider::rotarySliderOutlineColourId), c.outline);
        EXPECT_EQ (colourOf (knob, juce::Slider::trackColourId), c.track);
        EXPECT_EQ (colourOf (knob, juce::Slider::textBoxOutlineColourId), c.textBoxOutline);
        EXPECT_EQ (colourOf (caption, juce::Label::textColourId), c.caption) << (int) c.variant;
        EXPECT_TRUE ((bool) knob.getProperties()["useExactKnobAccent"]);
        // The property holds the colour as a signed int, and an opaque ARGB value is negative in
        // that form. Casting through int and back to uint32 restores the same 32 bits.
        EXPECT_EQ ((juce::uint32) (int) knob.getProperties()["exactAccentArgb"], c.accent);
    }
}

// The menu's item ids start at 1 and the scopes' channel modes at 0, so id 3, the L+R entry, is
// mode 2. Both scopes have to switch together, otherwise the before and after views would show
// different channels.
TEST (SonicControlPage, DriveScopesFollowTheChannelMenu)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    auto& box = page.driveBoxes[sonic::channelBox];
    EXPECT_EQ (box.getText(), "L+R");
    EXPECT_EQ (page.waveScope.channelMode, 2);
    EXPECT_EQ (page.driveCurveDisplay.channelMode, 2);

    // The repeated id 2 checks that choosing the current entry again leaves the mode alone. Ending
    // on id 3 returns to the opening state.
    const std::pair<int, int> choices[] { { 2, 1 }, { 2, 1 }, { 1, 0 }, { 3, 2 } };
    for (const auto& [id, mode] : choices)
    {
        box.setSelectedId (id, juce::sendNotificationSync);
        EXPECT_EQ (page.waveScope.channelMode, mode) << id;
        EXPECT_EQ (page.driveCurveDisplay.channelMode, mode) << id;
    }

    auto& overdrive = page.driveBoxes[sonic::overdriveTypeBox];
    // insert() reports false in its second member for a text that is already in the set, so each
    // step of the loop also fails on a duplicate menu entry.
    std::set<juce::String> items;
    for (int i = 0; i < overdrive.getNumItems(); ++i)
        EXPECT_TRUE (items.insert (overdrive.getItemText (i)).second) << overdrive.getItemText (i);
    EXPECT_EQ (overdrive.getItemText (0), "Soft Clip");
    EXPECT_EQ (page.driveBoxes[sonic::filterDriveTypeBox].getItemText (8), "Transformer Core");
    EXPECT_EQ (page.driveLabels[sonic::beforeDriveLabel].getTooltip(),
               "Oscilloscope view of the signal immediately before the drive stage.");
    EXPECT_EQ (box.getTooltip(), "Choose which drive-scope channel to display: left, right, or both.");

    auto& bass = page.bassBoostToggle;
    const auto was = bass.getToggleState();
    // Two clicks bring the toggle back to where it started, whichever state the defaults gave it.
    // The button text is a fixed ON, so it must read the same in both states.
    for (const bool expected : { ! was, was })
    {
        clickThenPump (bass);
        EXPECT_EQ (bass.getToggleState(), expected);
        EXPECT_EQ (bass.getButtonText(), "ON");
    }
}

TEST (SonicControlPage, DriveKnobsCarryTheirSetUpAndAccents)
{
    OpenEditor open;
    auto& page = I::sonicControlPage (open.editor());
    struct Case
    {
        juce::Slider* knob;
        juce::Label* caption;
        int width;
        juce::uint32 accent;
    };
    const Case cases[] {
        { &page.driveSliders[sonic::filterDriveKnob], &page.driveLabels[sonic::filterDriveKnobLabel], 76, 0xff9ee6bf },
        { &page.driveSliders[sonic::lowFreqKnob], &page.driveLabels[sonic::lowFreqLabel], 88, 0xffffc36f },
        { &page.bassBoostAmountSlider, &page.bassLabels[sonic::bassBoostLabel], 76, 0xffffc36f },
        { &page.driveSliders[sonic::clipCeilingKnob], &page.driveLabels[sonic::clipCeilingLabel], 76, 0xffff6f7d },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (c.knob->getTextBoxWidth(), c.width);
        EXPECT_EQ (colourOf (*c.knob, juce::Slider::rotarySliderFillColourId), c.accent);
        // The caption takes the accent's RGB and replaces the alpha with 0xf7: 0xff9ee6bf becomes
        // 0xf79ee6bf.
        EXPECT_EQ (colourOf (*c.caption, juce::Label::textColourId), (c.accent & 0x00ffffffu) | 0xf7000000u);
        // JUCE measures rotary angles clockwise from the top, so pi / 2 starts the sweep at three
        // o'clock. The end is 2.5 pi less 0.001, a thousandth of a radian short of a full turn.
        EXPECT_FLOAT_EQ (c.knob->getRotaryParameters().startAngleRadians, 1.5707964f);
        EXPECT_FLOAT_EQ (c.knob->getRotaryParameters().endAngleRadians, 7.852982f);
    }
    EXPECT_EQ (page.driveLabels[sonic::postDriveLabel].getText(), "Post Drive");
}

TEST (SonicControlPage, ClipViewTabsAndBandWidgetsWhereTheLayoutPutsThem)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    showSonic (editor, 2);
    auto& card = page.cards[sonic::driveContainer];
    for (int b = 0; b < 3; ++b)
    {
        // This is the editor's own field and not JUCE's isEnabled(). It is set here for the three
        // bands before any tab has been chosen.
        EXPECT_TRUE (page.targetBandEditors[b].enabled);
        // The band editors show the stored band edges from the opening on.
        const auto band = "clipBand" + juce::String (b + 1);
        EXPECT_NEAR (page.targetBandEditors[b].lowHz, open.processor().getParameterState().getRawParameterValue (band + "LowHz")->load(), 0.5f);
        EXPECT_NEAR (page.targetBandEditors[b].highHz, open.processor().getParameterState().getRawParameterValue (band + "HighHz")->load(), 0.5f);
        EXPECT_EQ (page.targetBandEditors[b].getParentComponent(), &card);
        // The edge sliders stay hidden but still carry the band's values: other tests set them to
        // move what the band editor shows.
        EXPECT_FALSE (page.driveSliders[sonic::firstClipBandLowSlider + b].isVisible());
        EXPECT_EQ (soloButton (page, b).getButtonText(), "SOLO");
    }
    EXPECT_EQ (page.driveBoxes[sonic::clipTypeBox].getItemText (3), "Digital Hard");

    LayoutProbe probe (page);
    struct Case
    {
        int tab;
        const char* bandTitle;
    };
    // Tab 1 appears twice because a click on the lit tab lays out again here, unlike the sub-page
    // buttons and the time/pitch tabs. Tab 0 has no band, so it carries no title.
    const Case cases[] { { 1, "Band A" }, { 1, "Band A" }, { 3, "Band C" }, { 0, nullptr } };
    for (const auto& c : cases)
    {
        probe.arm();
        clickThenPump (page.driveButtons[sonic::firstClipViewButton + c.tab]);
        EXPECT_TRUE (probe.ran()) << c.tab;
        EXPECT_EQ (I::clipBandView (editor), c.tab);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ (page.driveButtons[sonic::firstClipViewButton + j].getToggleState(), j == c.tab);
        if (c.bandTitle != nullptr)
        {
            EXPECT_EQ (page.driveLabels[sonic::clipBandToggleLabelA].getText(), c.bandTitle);
            // Tab 0 is the view without a band, so tab 1 belongs to band editor 0 and tab 3 to
            // editor 2. The null check on the title keeps tab 0 away from index -1.
            auto& editorOfBand = page.targetBandEditors[c.tab - 1];
            EXPECT_TRUE (editorOfBand.isVisible());
            EXPECT_FALSE (editorOfBand.getBounds().isEmpty());
        }
        else
        {
            EXPECT_TRUE (page.driveSliders[sonic::clipAmountKnob].isVisible());
        }
    }
}

TEST (SonicControlPage, ClipBandDisplayShowsTheEdgesClamped)
{
    OpenEditor open;
    auto& page = I::sonicControlPage (open.editor());
    auto& low = page.driveSliders[sonic::firstClipBandLowSlider];
    auto& high = page.driveSliders[sonic::firstClipBandHighSlider];
    // The range is widened first because a slider limits values to its own range. Otherwise 5 Hz
    // or 25000 Hz might never reach the clamp under test.
    for (auto* s : { &low, &high })
        s->setRange (0.0, 30000.0);
    auto& editor = page.targetBandEditors[0];

    struct Case
    {
        double low, high;
        float shownLow, shownHigh;
    };
    // The low edge stays within 20 and 19990 Hz, and the high edge is at least 10 Hz above it and
    // at most 20000 Hz: 5 and 8 become 20 and 30, while 19995 and 19000 become 19990 and 20000.
    // The order of the rows matters: 300.004 is so close to the 300 shown by the row before that
    // the display stays at 300.
    const Case cases[] { { 5.0, 8.0, 20.0f, 30.0f }, { 19995.0, 19000.0, 19990.0f, 20000.0f }, { 300.0, 2000.0, 300.0f, 2000.0f },
                         { 300.004, 2000.0, 300.0f, 2000.0f }, { 1000.0, 25000.0, 1000.0f, 20000.0f } };
    for (const auto& c : cases)
    {
        low.setValue (c.low, juce::sendNotificationSync);
        high.setValue (c.high, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (editor.lowHz, c.shownLow) << c.low << " " << c.high;
        EXPECT_FLOAT_EQ (editor.highHz, c.shownHigh) << c.low << " " << c.high;
    }
    // The flag that marks a sync in progress has to be down again after the last push.
    EXPECT_FALSE (I::isSyncingClipBands (open.editor()));
}

TEST (SonicControlPage, ClipBandDragWritesLowThenHighEachInItsOwnGesture)
{
    OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    host.setPlainValue ("clipEnable", 1.0f);   // the band editors take the mouse only while clipping
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    showSonic (editor, 2);
    clickThenPump (page.driveButtons[sonic::firstClipViewButton + 1]);
    auto& band = page.targetBandEditors[0];
    // These two stop the test early, since mouse events sent to a hidden or disabled editor would
    // only produce misleading failures further down.
    ASSERT_TRUE (band.isShowing());
    ASSERT_TRUE (band.isEnabled());

    // The user drags the whole band to the right.
    const auto plot = tavo::ui::FrequencyClampEditor::plotFor (band.getWidth(), band.getHeight());
    // The drag starts halfway between the two edges, measured in pixels and not in Hz, so that it
    // takes hold of the whole band and not of one edge.
    const juce::Point<float> from { (plot.xFor (band.lowHz) + plot.xFor (band.highHz)) * 0.5f, band.getHeight() * 0.5f };
    const auto to = from.translated (40.0f, 0.0f);
    const auto now = juce::Time::getCurrentTime();
    const auto event = [&] (juce::Point<float> at)
    {
        // The mouse-down position and time stay at the start point for all three events, as in a
        // real drag, so the distance dragged comes to the 40 px between from and to.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                                 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &band, &band, now, from, now, 1, false);
    };
    // Opening the page and choosing the tab are not part of the drag, so whatever they reported is
    // dropped just before it.
    host.notifications().clear();
    const auto lowBefore = band.lowHz;   // the band shows its stored edges from the opening on
    band.mouseDown (event (from));
    band.mouseDrag (event (to));
    band.mouseUp (event (to));

    const auto order = gestureParameters (host.notifications().events);
    // Both edges move in one drag, yet the host must see two separate gestures, low first.
    // gestureParameters checks the separation and this list the order.
    const std::vector<int> expected { indexOf (host, "clipBand1LowHz"), indexOf (host, "clipBand1HighHz") };
    EXPECT_EQ (order, expected);
    EXPECT_GT (band.lowHz, lowBefore);
    EXPECT_NEAR (hostPlain (host, "clipBand1LowHz"), band.lowHz, 0.5f);
    EXPECT_NEAR (hostPlain (host, "clipBand1HighHz"), band.highHz, 1.0f);

    // A second report writes the same way, low first.
    host.notifications().clear();
    // The callback is called directly with round numbers, so the values stored can be compared
    // with exact inputs instead of pixel positions.
    band.onRangeChanged (250.0f, 4000.0f);
    EXPECT_EQ (gestureParameters (host.notifications().events), expected);
    EXPECT_NEAR (hostPlain (host, "clipBand1LowHz"), 250.0f, 0.5f);
    EXPECT_NEAR (hostPlain (host, "clipBand1HighHz"), 4000.0f, 1.0f);
}

TEST (SonicControlPage, SoloIsExclusiveOnlyForTheUsersClick)
{
    OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    // A solo takes a click only while clipping and its band are on.
    host.setPlainValue ("clipEnable", 1.0f);
    for (int b = 1; b <= 3; ++b)
        host.setPlainValue ("clipBand" + juce::String (b) + "Enable", 1.0f);
    OpenEditor open (host.processor());
    auto& page = I::sonicControlPage (open.editor());
    // A switch counts as on above 0.5. The values are read from the parameters and not from the
    // buttons, so the test sees what the host would see.
    const auto solos = [&host] {
        return std::vector<bool> { hostPlain (host, "clipBand1Solo") > 0.5f, hostPlain (host, "clipBand2Solo") > 0.5f,
                                   hostPlain (host, "clipBand3Solo") > 0.5f };
    };

    struct Case
    {
        int band;
        std::vector<bool> before, after;
    };
    // The band index counts from 0 and before is the state ahead of the click. In the first row
    // band 1 goes on and puts out 0 and 2; in the third a click on the lit solo turns it off and
    // nothing else is written.
    const Case cases[] {
        { 1, { true, false, true }, { false, true, false } },
        { 2, { true, false, false }, { false, false, true } },
        { 1, { false, true, false }, { false, false, false } },   // off: the others stay alone
        { 2, { true, true, false }, { false, false, true } },
    };
    for (const auto& c : cases)
    {
        for (int b = 0; b < 3; ++b)
            host.setPlainValue ("clipBand" + juce::String (b + 1) + "Solo", c.before[(size_t) b] ? 1.0f : 0.0f);
        // The messages are pumped so that the buttons catch up with the host's values before the
        // click, since a click flips the state the button has. Clearing the recorder afterwards
        // leaves only the click's own writes.
        tavo::test::pumpMessages (20);
        host.notifications().clear();
        clickThenPump (soloButton (page, c.band));
        EXPECT_EQ (solos(), c.after) << c.band;
        // The click's own write, then one gesture per band turned off, in ascending order.
        std::vector<int> expected { indexOf (host, "clipBand" + juce::String (c.band + 1) + "Solo") };
        // The other solos are cleared only if the click turned this one on. In the first row the
        // expected order is band 2 for the click, then 1, then 3; in the third row it is the
        // click's write alone.
        if (c.after[(size_t) c.band])
            for (int j = 0; j < 3; ++j)
                if (j != c.band && c.before[(size_t) j])
                    expected.push_back (indexOf (host, "clipBand" + juce::String (j + 1) + "Solo"));
        EXPECT_EQ (gestureParameters (host.notifications().events), expected) << c.band;
    }

    // A host write soloing band 1 while band 2 is soloed keeps both; the editor adds nothing.
    host.setPlainValue ("clipBand1Solo", 0.0f);
    host.setPlainValue ("clipBand2Solo", 1.0f);
    host.setPlainValue ("clipBand3Solo", 0.0f);
    tavo::test::pumpMessages (20);
    host.notifications().clear();
    host.setPlainValue ("clipBand1Solo", 1.0f);
    tavo::test::pumpMessages (50);
    EXPECT_TRUE (soloButton (page, 0).getToggleState());
    EXPECT_EQ (solos(), (std::vector<bool> { true, true, false }));
    // The single event is the host's own write, so a second one would mean that the editor had
    // answered an automated change as if the user had clicked.
    EXPECT_EQ (host.notifications().events.size(), 1u);
}

TEST (SonicControlPage, CompressorCardIsBuiltWithItsDetailKnobsOnTheDuckingCard)
{
    OpenEditor open;
    auto& page = I::sonicControlPage (open.editor());
    auto& ducking = page.cards[sonic::sidechainContainer];
    auto& comp = page.cards[sonic::compContainer];
    for (int k = 0; k < 17; ++k)
    {
        // Knobs 7, 8 and 9 have text boxes of 88 px and the others 76 px, so a new knob inserted
        // before them would shift this check.
        const bool wide = k == 7 || k == 8 || k == 9;
        // The four detail knobs belong to the compressor by array and colour, but sit on the
        // ducking card, because the compressor card itself is never placed. Hanging them on that
        // card would take them off the screen.
        const bool detail = k == sonic::thresholdKnob || k == sonic::ratioKnob || k == sonic::kneeKnob || k == sonic::mixKnob;
        EXPECT_EQ (page.compSliders[k].getTextBoxWidth(), wide ? 88 : 76) << k;
        EXPECT_EQ (colourOf (page.compSliders[k], juce::Slider::thumbColourId), 0xffa0e5b4u) << k;
        EXPECT_EQ (page.compSliders[k].getParentComponent(), detail ? &ducking : &comp) << k;
    }
    for (const int l : { sonic::thresholdLabel, sonic::ratioLabel, sonic::kneeLabel, sonic::mixLabel })
    {
        EXPECT_EQ (page.driveLabels[l].getParentComponent(), &ducking);
        EXPECT_EQ (colourOf (page.driveLabels[l], juce::Label::textColourId), 0xffabe8bdu);
    }
    EXPECT_EQ (page.driveLabels[sonic::kneeLabel].getText(), "Knee");
    EXPECT_EQ (page.compReductionReadout.getText(), "-0.0 dB");
    EXPECT_EQ (colourOf (page.compReductionReadout, juce::Label::textColourId), 0xfae8eef2u);

    const std::pair<juce::ComboBox*, juce::StringArray> lists[] {
        { &page.compModeBox, { "Full", "Split" } },
        { &page.compResponseModeBox, { "Clean", "Punch", "Smooth", "Bounce", "Glue" } },
        { &page.compSourceLowBox, { "Main Sum", "Main Left", "Main Right", "Sidechain Sum", "Sidechain Left", "Sidechain Right" } },
        { &page.compSourceHighBox, { "Main Sum", "Main Left", "Main Right", "Sidechain Sum", "Sidechain Left", "Sidechain Right" } },
        { &page.compSlopeBox, { "12 dB/oct", "24 dB/oct", "36 dB/oct", "48 dB/oct" } },
        { &page.compAutoDuckMaxPeaksBox, { "1", "2", "3", "4" } },
    };
    for (const auto& [box, items] : lists)
    {
        juce::StringArray shown;
        for (int i = 0; i < box->getNumItems(); ++i)
        {
            shown.add (box->getItemText (i));
            // The ids run from 1 because JUCE reserves id 0 for nothing selected. The position in
            // the list is what a stored choice maps to, so a reordered list would change the
            // meaning of saved values.
            EXPECT_EQ (box->getItemId (i), i + 1);
        }
        EXPECT_EQ (shown, items);
    }
    EXPECT_EQ (page.compEnableToggle.getButtonText(), "ON");
    EXPECT_EQ (page.compAutoDuckToggle.getButtonText(), "AUTO");
    EXPECT_EQ (page.compSlopeBox.getTooltip(), "Cross-over slope steepness.");
    EXPECT_EQ (page.compSliders[16].getTooltip(), "Hold time for detected dominant frequency.");

    // The first two displays have one spectrum each, with the same colour in both slots. The third
    // overlays two spectra and takes its colours from the first two, so each curve can be
    // recognised there.
    const std::tuple<bool, juce::uint32, juce::uint32> displays[] {
        { false, 0xff7ed7ff, 0xff7ed7ff }, { false, 0xff9fffb5, 0xff9fffb5 }, { true, 0xff7ed7ff, 0xff9fffb5 } };
    for (int d = 0; d < 3; ++d)
    {
        const auto& [second, a, b] = displays[d];
        EXPECT_EQ (page.compDisplays[d].showSpectrumB, second);
        EXPECT_EQ (page.compDisplays[d].colourA.getARGB(), a);
        EXPECT_EQ (page.compDisplays[d].colourB.getARGB(), b);
        EXPECT_EQ (page.compDisplays[d].targetColour.getARGB(), 0xffb56bffu);
    }
    EXPECT_EQ (page.compMeter.colour.getARGB(), 0xffb56bffu);
}

TEST (SonicControlPage, TimePitchCardNeverShowsAndItsTabsLayOutOnlyOnChange)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    showSonic (editor, 0);
    editor.timerCallback();   // the tick lays the editor out once on the new page; the probe counts later layouts
    auto& card = page.cards[sonic::timePitchContainer];
    EXPECT_EQ (I::timePitchView (editor), 0);
    // The card must stay without a parent, hidden and without bounds on all five sub-pages, so
    // that no selection can bring it into view by accident.
    for (int s = 0; s < 5; ++s)
    {
        I::selectSonicSubPage (editor, s);
        EXPECT_EQ (card.getParentComponent(), nullptr) << s;
        EXPECT_FALSE (card.isVisible()) << s;
        EXPECT_TRUE (card.getBounds().isEmpty()) << s;
    }

    LayoutProbe probe (page);
    // View 0 is selected at the start, so the first click changes nothing and must not lay out.
    // The same holds for the second click on the motion tab, while the last click moves on to view
    // 3.
    const std::pair<juce::TextButton*, bool> clicks[] { { &page.engineButton, false }, { &page.motionButton, true },
                                                        { &page.motionButton, false }, { &page.holdButton, true } };
    for (const auto& [tab, laysOut] : clicks)
    {
        probe.arm();
        clickThenPump (*tab);
        EXPECT_EQ (probe.ran(), laysOut) << tab->getButtonText();
    }
    EXPECT_EQ (I::timePitchView (editor), 3);

    EXPECT_EQ (page.timePitchToggle.getButtonText(), "ON");
    EXPECT_EQ (page.timePitchFreezeToggle.getButtonText(), "HOLD");
    EXPECT_EQ (page.timePitchReverseToggle.getButtonText(), "REV");
    EXPECT_EQ (page.timePitchLinkToggle.getButtonText(), "LINK");
    EXPECT_EQ (page.timePitchStyleBox.getNumItems(), 6);
    EXPECT_EQ (page.timePitchStyleBox.getItemText (3), "Harmonizer Pull");
    EXPECT_EQ (page.timePitchModeBox.getNumItems(), 7);
    EXPECT_EQ (page.timePitchModeBox.getItemText (6), "1/16T");
    EXPECT_EQ (colourOf (page.timePitchSliders[0], juce::Slider::rotarySliderFillColourId), 0xff86c8ffu);
}

TEST (SonicControlPage, StereoCardStartsOnTheGainStageWithItsBackdropsBehind)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    auto& card = I::gainOverlayCard (editor);
    EXPECT_EQ (card.getParentComponent(), &I::gainStagePage (editor));
    // At least three children are needed for the order to mean anything: the two backdrops and
    // something in front of them. JUCE paints child 0 first, so a backdrop at a higher index would
    // cover the controls.
    ASSERT_GE (card.getNumChildComponents(), 3);
    EXPECT_EQ (card.getChildComponent (0), &page.sectionPanels[sonic::imageControlsPanel]);
    EXPECT_EQ (card.getChildComponent (1), &page.sectionPanels[sonic::stereoFieldPanel]);

    struct ParentWatch : juce::ComponentListener
    {
        void componentParentHierarchyChanged (juce::Component&) override { ++moves; }
        int moves = 0;
    } watch;
    // The listener goes on before the sub-page is shown, so the move to this page is counted and
    // proves that the watch works. Only then does a count of zero for the repeated layouts mean
    // something.
    card.addComponentListener (&watch);
    showSonic (editor, 4);
    EXPECT_EQ (card.getParentComponent(), &page);
    EXPECT_GT (watch.moves, 0);
    watch.moves = 0;
    // Laying out again must leave the card where it is. Attaching it anew on each layout would
    // send hierarchy changes through the whole card.
    editor.resized();
    editor.resized();
    // The watch is a local declared after the editor and is destroyed first. Left attached, it
    // would be called through a dangling pointer when the card is torn down.
    card.removeComponentListener (&watch);
    EXPECT_EQ (card.getParentComponent(), &page);
    EXPECT_EQ (watch.moves, 0);
}

TEST (SonicControlPage, OpeningAndLayingOutWritesNothing)
{
    OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    // The recorder is emptied before the editor opens, so writes made by the constructor and by
    // the bindings count as well as those from the layouts.
    host.notifications().clear();
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    // The walk ends on 0 again, so leaving the stereo sub-page, which borrows a card from another
    // page, is covered too.
    for (const int s : { 0, 1, 2, 3, 4, 0 })
    {
        showSonic (editor, s);
        editor.repaint();
    }
    tavo::test::pumpMessages (50);
    EXPECT_EQ (gestureParameters (host.notifications().events), std::vector<int> {});
}

TEST (SonicControlPage, PostDriveKnobChangesTheSoundInOneGesture)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    host.setChainAtRest();
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    showSonic (editor, 1);
    auto& knob = page.driveSliders[sonic::postDriveKnob];
    ASSERT_TRUE (knob.isShowing() || knob.isVisible());

    // One second of a quiet 220 Hz sine. The measurements use only the second half, samples 24000
    // to 47999, so that filters and smoothed parameters have settled.
    const auto input = tavo::test::makeSine (2, 48000, 220.0, 48000.0, 0.25f);
    const auto peakOf = [] (const juce::AudioBuffer<float>& b) { return b.getMagnitude (0, 24000, 24000); };
    const auto rmsOf = [] (const juce::AudioBuffer<float>& b) { return b.getRMSLevel (0, 24000, 24000); };
    // The reference has to be rendered before the knob moves, with the same input, so that the
    // drive is the only difference between the two results.
    const auto before = host.render (input);

    host.notifications().clear();
    knob.setValue (knob.getMaximum(), juce::sendNotificationSync);
    const std::vector<int> expected { indexOf (host, "postDriveDb") };
    EXPECT_EQ (gestureParameters (host.notifications().events), expected);

    const auto after = host.render (input);
    // More drive fills the wave toward its peak: the crest factor falls.
    const auto crestBefore = peakOf (before) / rmsOf (before);
    const auto crestAfter = peakOf (after) / rmsOf (after);
    EXPECT_LT (crestAfter, crestBefore - 0.05f) << crestBefore << " -> " << crestAfter;
}

TEST (SonicControlPage, LitSectionButtonDrawsInItsOnColour)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    showSonic (editor, 1);
    // On sub-page 1 the overdrive button is lit and the clip button is not, so one pass covers
    // both colours.
    for (auto* b : { &page.overdriveButton, &page.clipButton })
    {
        ASSERT_FALSE (b->getBounds().isEmpty());
        const auto image = b->createComponentSnapshot (b->getLocalBounds());
        const auto c = image.getPixelAt (8, image.getHeight() / 2);
        const auto expected = juce::Colour (b->getToggleState() ? 0xff39576fu : 0xff1c2834u);
        // The tolerance allows for shading but cannot hide a mix-up: the two colours differ by 29
        // in red, 47 in green and 59 in blue, more than twice 12 in each channel.
        EXPECT_NEAR (c.getRed(), expected.getRed(), 12) << b->getButtonText();
        EXPECT_NEAR (c.getGreen(), expected.getGreen(), 12) << b->getButtonText();
        EXPECT_NEAR (c.getBlue(), expected.getBlue(), 12) << b->getButtonText();
    }
}

TEST (SonicControlPage, ScopesAndBandEditorRepaintOnlyForAChange)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    showSonic (editor, 0);
    ASSERT_TRUE (page.waveScope.isShowing());
    auto& box = page.driveBoxes[sonic::channelBox];
    PaintCounter before (page.waveScope), after (page.driveCurveDisplay);
    // The first readings let the paints still pending from the opening run out, so they are not
    // charged to the first menu choice.
    before.settledPaints();
    after.settledPaints();

    // Selecting the shown sub-page again repaints its card.
    PaintCounter overCard (page.cards[sonic::driveContainer]);
    const auto c0 = overCard.settledPaints();
    I::selectSonicSubPage (editor, 0);
    EXPECT_GT (overCard.settledPaints(), c0);

    // The menu starts on id 3, so 2 is a change, the second 2 is not, and 3 is a change again.
    const std::pair<int, bool> choices[] { { 2, true }, { 2, false }, { 3, true } };
    for (const auto& [id, repaints] : choices)
    {
        // Both baselines are read before the selection, since a reading taken after it could
        // already include the repaint being looked for.
        const auto b0 = before.settledPaints(), a0 = after.settledPaints();
        box.setSelectedId (id, juce::sendNotificationSync);
        EXPECT_EQ (before.settledPaints() > b0, repaints) << id;
        EXPECT_EQ (after.settledPaints() > a0, repaints) << id;
    }

    showSonic (editor, 2);
    page.driveButtons[sonic::firstClipViewButton + 1].triggerClick();
    tavo::test::pumpMessages (30);
    auto& bandEditor = page.targetBandEditors[0];
    ASSERT_TRUE (bandEditor.isShowing());
    PaintCounter overBand (bandEditor);
    auto& low = page.driveSliders[sonic::firstClipBandLowSlider];
    auto& high = page.driveSliders[sonic::firstClipBandHighSlider];
    for (auto* s : { &low, &high })
        s->setRange (0.0, 30000.0);
    // The second row moves the edges by 0.004 and 0.005 Hz, far less than a pixel, and must not
    // cost a repaint. It depends on the first row having just set 300 and 2000.
    const std::tuple<double, double, bool> moves[] { { 300.0, 2000.0, true }, { 300.004, 2000.005, false }, { 310.0, 2000.0, true } };
    for (const auto& [l, h, repaints] : moves)
    {
        const auto p0 = overBand.settledPaints();
        low.setValue (l, juce::sendNotificationSync);
        high.setValue (h, juce::sendNotificationSync);
        EXPECT_EQ (overBand.settledPaints() > p0, repaints) << l;
    }
}

// ---------------------------------------------------------------------------------------------
// SIDECHAIN: the ducking card.

namespace
{
juce::Slider& bandKnob (tavo::ui::SonicControlPage& page, int band, int knob)
{
    // The grid stores four knobs per band in a row. Knob 0 is the low edge, 1 the high edge and 2
    // the centre, so band 1's centre is the first slot + 6.
    return page.driveSliders[sonic::firstTargetGridKnob + band * 4 + knob];
}

juce::String bandParam (int band, const char* field)
{
    // Bands count from 0 in the tests and from 1 in the parameter names: band 0 with LowHz gives
    // sidechainPumpTargetBand1LowHz.
    return "sidechainPumpTargetBand" + juce::String (band + 1) + field;
}

// A host with the layout's defaults and the editor open on SIDECHAIN in a view.
struct DuckingFixture
{
    explicit DuckingFixture (int view = 0)
    {
        // The defaults go in before the editor opens, so the bindings start from known values. The
        // view is written next, ahead of showSonic, because setting it lays out nothing and the
        // layout in showSonic has to pick it up.
        tavo::test::resetToLayoutDefaults (host.processor());
        open = std::make_unique<OpenEditor> (host.processor());
        I::sonicSidechainMode (editor()) = view;
        showSonic (editor(), 3);
        tavo::test::pumpMessages (20);
        // Whatever opening and settling reported is dropped, so each test starts with an empty
        // recorder.
        host.notifications().clear();
    }

    Editor& editor() { return open->editor(); }
    tavo::ui::SonicControlPage& page() { return I::sonicControlPage (editor()); }
    void set (const juce::String& id, float value) { host.setPlainValue (id, value); }
    void sync() { I::syncSidechainTargetBandControls (editor()); }
    // Stored values, then a sync, as the timer would after a push; the recorder then holds only
    // what the sync wrote.
    void store (std::initializer_list<std::pair<const char*, float>> values)
    {
        for (const auto& [id, v] : values)
            set (id, v);
        host.notifications().clear();
        sync();
    }
    std::vector<int> writes() { return gestureParameters (host.notifications().events); }

    // The host is declared before the editor, so it is destroyed after it. In the other order the
    // editor would be torn down over a processor that no longer exists.
    OfflineHost host;
    std::unique_ptr<OpenEditor> open;
};

// The user drags a clamp editor's whole band sideways by dx pixels.
void dragWholeBand (tavo::ui::FrequencyClampEditor& band, float dx)
{
    // The grip point is the middle between the edges in pixels, taken from the band's current
    // values, so the helper works wherever the band lies at the moment.
    const auto plot = tavo::ui::FrequencyClampEditor::plotFor (band.getWidth(), band.getHeight());
    const juce::Point<float> from { (plot.xFor (band.lowHz) + plot.xFor (band.highHz)) * 0.5f, band.getHeight() * 0.5f };
    const auto to = from.translated (dx, 0.0f);
    const auto now = juce::Time::getCurrentTime();
    const auto event = [&] (juce::Point<float> at)
    {
        // The mouse-down point stays at the start for the drag and the release too, so the editor
        // sees one movement of dx pixels.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                                 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &band, &band, now, from, now, 1, false);
    };
    band.mouseDown (event (from));
    band.mouseDrag (event (to));
    band.mouseUp (event (to));
}
} // namespace

TEST (SidechainDucking, BandEdgeKnobsKeepLowBelowHighAndTheCentreGeometric)
{
    DuckingFixture f (1);
    auto& page = f.page();
    // Dragging Start above End puts the low edge 10 Hz under the high edge.
    bandKnob (page, 0, 0).setValue (500.0, juce::sendNotificationSync);
    // The default high edge is 300 Hz and it wins: the requested 500 becomes 300 - 10 = 290. The
    // centre follows as the square root of 290 x 300, about 295 Hz.
    EXPECT_FLOAT_EQ (hostPlain (f.host, bandParam (0, "LowHz")), 290.0f);
    EXPECT_FLOAT_EQ (hostPlain (f.host, bandParam (0, "HighHz")), 300.0f);
    EXPECT_NEAR (hostPlain (f.host, bandParam (0, "LocationHz")), std::sqrt (290.0f * 300.0f), 0.5f);
    EXPECT_EQ (bandKnob (page, 0, 0).getValue(), 290.0);
    EXPECT_NEAR (bandKnob (page, 0, 2).getValue(), std::sqrt (290.0 * 300.0), 0.5);
    EXPECT_FLOAT_EQ (page.duckBandEditors[0].lowHz, 290.0f);
    // One entry for the low edge means that the corrected 290 was the only value sent, and that
    // the requested 500 never reached the host. The high edge did not change and is not written.
    EXPECT_EQ (f.writes(), (std::vector<int> { indexOf (f.host, bandParam (0, "LowHz")),
                                               indexOf (f.host, bandParam (0, "LocationHz")) }));

    // End below 20 Hz + 10: the band holds at 20..30 Hz; the centre uses max(low, 20).
    bandKnob (page, 0, 0).setValue (20.0, juce::sendNotificationSync);
    // The step before only prepares the low edge at 20 Hz, so its writes are dropped here.
    f.host.notifications().clear();
    bandKnob (page, 0, 1).setValue (25.0, juce::sendNotificationSync);
    // The low edge is already at the bottom of the axis and cannot give way, so the high edge
    // rises from 25 to 30. The centre is then the square root of 600, about 24.5 Hz.
    EXPECT_FLOAT_EQ (hostPlain (f.host, bandParam (0, "LowHz")), 20.0f);
    EXPECT_FLOAT_EQ (hostPlain (f.host, bandParam (0, "HighHz")), 30.0f);
    EXPECT_NEAR (hostPlain (f.host, bandParam (0, "LocationHz")), std::sqrt (20.0f * 30.0f), 0.5f);
    EXPECT_EQ (bandKnob (page, 0, 1).getValue(), 30.0);
    EXPECT_EQ (f.writes(), (std::vector<int> { indexOf (f.host, bandParam (0, "HighHz")),
                                               indexOf (f.host, bandParam (0, "LocationHz")) }));

    // End pulled under a raised Start: the knob's own edge is written once, then the start edge
    // it pushes aside and the centre.
    bandKnob (page, 0, 1).setValue (300.0, juce::sendNotificationSync);
    bandKnob (page, 0, 0).setValue (100.0, juce::sendNotificationSync);
    // The push-aside can only be seen if the low edge really starts at 100 Hz, so the test stops
    // here if the preparation failed.
    ASSERT_FLOAT_EQ (hostPlain (f.host, bandParam (0, "LowHz")), 100.0f);
    f.host.notifications().clear();
    bandKnob (page, 0, 1).setValue (25.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (hostPlain (f.host, bandParam (0, "LowHz")), 20.0f);
    EXPECT_FLOAT_EQ (hostPlain (f.host, bandParam (0, "HighHz")), 30.0f);
    // The edge under the user's hand comes first, here the high one, then the edge it displaced
    // and the centre last. The order therefore depends on the knob being turned and is not a fixed
    // low before high.
    EXPECT_EQ (f.writes(), (std::vector<int> { indexOf (f.host, bandParam (0, "HighHz")), indexOf (f.host, bandParam (0, "LowHz")),
                                               indexOf (f.host, bandParam (0, "LocationHz")) }));
}

TEST (SidechainDucking, CentreMoveKeepsTheBandsWidthInsideTheAxis)
{
    struct Case
    {
        float low, high, centre, expectedLow, expectedHigh;
    };
    // The band keeps its ratio of high to low: 400 / 100 = 4, so centre 1000 gives 1000 / 2 and
    // 1000 x 2. Centre 30 would give 15 and 60, and both are scaled by 20 / 15 to 20 and 80. In
    // the last row the ratio 1.005 is raised to 1.01, whose root is about 1.005, giving roughly
    // 1990 and 2010.
    const Case cases[] {
        { 100.0f, 400.0f, 1000.0f, 500.0f, 2000.0f },
        { 100.0f, 400.0f, 30.0f, 20.0f, 80.0f },            // pushed up by 20 / 15
        { 100.0f, 400.0f, 15000.0f, 5000.0f, 20000.0f },    // pulled down by 20000 / 30000
        { 1000.0f, 1005.0f, 2000.0f, 1990.05f, 2010.0f },   // at least the ratio 1.01
    };
    DuckingFixture f (1);
    auto& page = f.page();
    for (const auto& c : cases)
    {
        // Each move rewrites both edges, so the starting band has to be stored again for every
        // row; otherwise the next ratio would come from the result of the last one.
        f.store ({ { "sidechainPumpTargetBand1LowHz", c.low }, { "sidechainPumpTargetBand1HighHz", c.high } });
        bandKnob (page, 0, 2).setValue (c.centre, juce::sendNotificationSync);
        EXPECT_NEAR (hostPlain (f.host, bandParam (0, "LowHz")), c.expectedLow, 1.0f) << c.centre;
        EXPECT_NEAR (hostPlain (f.host, bandParam (0, "HighHz")), c.expectedHigh, 1.0f) << c.centre;
        // The centre is not recomputed after the edges were limited. For 30 Hz the stored band is
        // 20 to 80, whose geometric centre is 40, but the parameter stays at 30 so the knob does
        // not jump under the user's hand.
        EXPECT_FLOAT_EQ (hostPlain (f.host, bandParam (0, "LocationHz")), c.centre) << "the knob's value is kept";
        EXPECT_NEAR (page.duckBandEditors[0].highHz, c.expectedHigh, 1.0f) << c.centre;
    }
}

TEST (SidechainDucking, ClampEditorDragWritesLowHighAndCentre)
{
    DuckingFixture f (1);
    auto& band = f.page().duckBandEditors[0];
    ASSERT_TRUE (band.isShowing());
    dragWholeBand (band, 60.0f);
    // Unlike the edge knobs, a drag of the whole band moves both edges, so all three parameters
    // are written, the centre last because it is derived from the other two.
    EXPECT_EQ (f.writes(), (std::vector<int> { indexOf (f.host, bandParam (0, "LowHz")), indexOf (f.host, bandParam (0, "HighHz")),
                                               indexOf (f.host, bandParam (0, "LocationHz")) }));
    EXPECT_GT (band.lowHz, 20.0f);
    EXPECT_NEAR (hostPlain (f.host, bandParam (0, "LowHz")), band.lowHz, 0.5f);
    EXPECT_NEAR (hostPlain (f.host, bandParam (0, "HighHz")), band.highHz, 0.5f);
    EXPECT_NEAR (hostPlain (f.host, bandParam (0, "LocationHz")), std::sqrt (band.lowHz * band.highHz), 0.5f);
    // The drag has to reach the band's knobs as well, or the next turn of a knob would start from
    // an old edge.
    EXPECT_NEAR (bandKnob (f.page(), 0, 1).getValue(), band.highHz, 0.5);
}

TEST (SidechainDucking, DetectorWindowIsClampedBeforeItIsStored)
{
    DuckingFixture f (0);
    auto& page = f.page();
    auto& low = page.driveSliders[sonic::detectorLowSlider];
    auto& high = page.driveSliders[sonic::detectorHighSlider];
    ASSERT_TRUE (page.detectorWindowEditor.isShowing());
    // The high edge is set first because it is the limit for the next line. The low edge asks for
    // 18000 and ends 10 Hz under it, at 90, while the high edge stays at 100.
    high.setValue (100.0, juce::sendNotificationSync);
    low.setValue (18000.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (hostPlain (f.host, "sidechainCompDetectorLowHz"), 90.0f);
    EXPECT_FLOAT_EQ (hostPlain (f.host, "sidechainCompDetectorHighHz"), 100.0f);
    // The correction goes back into the sliders too, so slider, editor and stored value agree on
    // the same window.
    EXPECT_EQ (low.getValue(), 90.0);
    EXPECT_EQ (high.getValue(), 100.0);
    EXPECT_FLOAT_EQ (page.detectorWindowEditor.lowHz, 90.0f);
    EXPECT_FLOAT_EQ (page.detectorWindowEditor.highHz, 100.0f);

    // The editor's own drag moves the sliders and stores the window.
    high.setValue (2000.0, juce::sendNotificationSync);
    dragWholeBand (page.detectorWindowEditor, 80.0f);
    EXPECT_NEAR (low.getValue(), page.detectorWindowEditor.lowHz, 0.5);
    EXPECT_NEAR (hostPlain (f.host, "sidechainCompDetectorHighHz"), page.detectorWindowEditor.highHz, 0.5f);
}

TEST (SidechainDucking, AnyEditHandsTheCompressorToTheTargetBands)
{
    DuckingFixture f (0);
    auto& page = f.page();
    struct Edit
    {
        const char* name;
        std::function<void()> run;
    };
    // One edit of each kind: a toggle, two knobs, an edge of the window and a menu. Each goes
    // through the widget itself, so the connection from widget to compressor is covered as well.
    const Edit edits[] {
        { "Enable", [&] { clickThenPump (page.driveToggles[sonic::sidechainEnableToggle]); } },
        { "Attack", [&] { page.driveSliders[sonic::duckAttackKnob].setValue (30.0, juce::sendNotificationSync); } },
        { "Duck Amount", [&] { page.driveSliders[sonic::duckAmountKnob].setValue (20.0, juce::sendNotificationSync); } },
        { "window", [&] { page.driveSliders[sonic::detectorLowSlider].setValue (60.0, juce::sendNotificationSync); } },
        { "source", [&] { page.driveBoxes[sonic::detectorSourceBox].setSelectedId (1, juce::sendNotificationSync); } },
    };
    for (const auto& e : edits)
    {
        // Each round starts from the opposite of what the edit has to produce: target mode 0,
        // split mode, auto duck and low-end tamer on. The odd threshold of -10 dB shows whether
        // the edit touched the compressor's detail.
        f.store ({ { "sonicSidechainTargetMode", 0.0f }, { "sidechainCompMode", 1.0f }, { "sidechainCompAutoDuckEnable", 1.0f },
                   { "lowEndTamerEnable", 1.0f }, { "sidechainCompThresholdDb", -10.0f } });
        // The box is moved to item 2 without a notification, because the source edit selects item
        // 1 and a box already there would report no change.
        page.driveBoxes[sonic::detectorSourceBox].setSelectedId (2, juce::dontSendNotification);
        e.run();
        EXPECT_EQ (hostPlain (f.host, "sonicSidechainTargetMode"), 1.0f) << e.name;
        EXPECT_EQ (hostPlain (f.host, "sidechainCompMode"), 0.0f) << e.name;
        EXPECT_EQ (hostPlain (f.host, "sidechainCompAutoDuckEnable"), 0.0f) << e.name;
        EXPECT_EQ (hostPlain (f.host, "lowEndTamerEnable"), 0.0f) << e.name;
        EXPECT_EQ (hostPlain (f.host, "sidechainCompThresholdDb"), -10.0f) << e.name << ": the detail stays";
        // The hidden box is refreshed by the sync and not by the edit, so its text can only be
        // checked after this call.
        f.sync();
        EXPECT_EQ (page.driveBoxes[sonic::targetModeBox].getText(), "Mid Band") << e.name;
    }
    EXPECT_FLOAT_EQ (hostPlain (f.host, "sidechainCompAttackMs"), 30.0f) << "later edits keep the attack the knob shows";
    EXPECT_EQ (hostPlain (f.host, "sidechainCompSourceFull"), 0.0f) << "Main";

    // The target-mode box's path also resets the detail.
    I::applySidechainCompControls (f.editor(), true);
    EXPECT_FLOAT_EQ (hostPlain (f.host, "sidechainCompThresholdDb"), -26.0f);
    EXPECT_NEAR (hostPlain (f.host, "sidechainCompRatio"), 4.5f, 0.01f);
    EXPECT_NEAR (hostPlain (f.host, "sidechainCompKneeDb"), 5.0f, 0.01f);
    EXPECT_FLOAT_EQ (hostPlain (f.host, "sidechainCompMix"), 1.0f);

    // The detector source drives all three compressor sources; each write its own gesture, after
    // the box's binding wrote its own parameter.
    for (const auto& [item, source] : { std::pair { 2, 3.0f }, std::pair { 1, 0.0f } })
    {
        f.host.notifications().clear();
        page.driveBoxes[sonic::detectorSourceBox].setSelectedId (item, juce::sendNotificationSync);
        for (const char* id : { "sidechainCompSourceFull", "sidechainCompSourceLow", "sidechainCompSourceHigh" })
            EXPECT_EQ (hostPlain (f.host, id), source) << id;
        const auto written = f.writes();
        // The range below reaches up to the fourth entry, so a shorter list has to end the test
        // here. More entries are allowed, as the edit writes other compressor settings as well.
        ASSERT_GE (written.size(), 4u);
        EXPECT_EQ (written.front(), indexOf (f.host, "sidechainSource"));
        EXPECT_EQ (std::vector<int> (written.begin() + 1, written.begin() + 4),
                   (std::vector<int> { indexOf (f.host, "sidechainCompSourceFull"), indexOf (f.host, "sidechainCompSourceLow"),
                                       indexOf (f.host, "sidechainCompSourceHigh") }));
    }
}

TEST (SidechainDucking, StoredRangeModeShowsInTheHiddenBox)
{
    struct Case
    {
        float stored, compMode, autoDuck;
        const char* shown;
    };
    // A stored mode other than 0 wins over everything else, as the last two rows show. With 0 the
    // mode is worked out from the compressor: split mode gives Mid Band whatever auto duck says,
    // then auto duck gives Overall Focus, and with neither it is Bottom End.
    const Case cases[] {
        { 0.0f, 0.0f, 1.0f, "Overall Focus" }, { 0.0f, 1.0f, 0.0f, "Mid Band" }, { 0.0f, 1.0f, 1.0f, "Mid Band" },
        { 0.0f, 0.0f, 0.0f, "Bottom End" },    { 2.0f, 1.0f, 0.0f, "Overall Focus" }, { 1.0f, 0.0f, 1.0f, "Mid Band" },
    };
    DuckingFixture f;
    auto& box = f.page().driveBoxes[sonic::targetModeBox];
    for (const auto& c : cases)
    {
        f.store ({ { "sonicSidechainTargetMode", c.stored }, { "sidechainCompMode", c.compMode },
                   { "sidechainCompAutoDuckEnable", c.autoDuck } });
        EXPECT_EQ (box.getText(), c.shown) << c.stored << " " << c.compMode << " " << c.autoDuck;
        // Working out the mode is for display only. If the sync stored its result, merely opening
        // a session would change it.
        EXPECT_EQ (f.writes(), std::vector<int> {});
    }
    EXPECT_FALSE (box.isVisible());
    EXPECT_FALSE (f.page().bandLabelTriples[sonic::detectorCaptionTriple][sonic::targetRangeCaption].isVisible());
}

TEST (SidechainDucking, BandButtonsShowHideAndGreyTheirEditors)
{
    DuckingFixture f (1);
    auto& page = f.page();
    auto& button = page.driveButtons[sonic::firstDuckBandButton + 1];
    auto& editor = page.duckBandEditors[1];
    EXPECT_EQ (page.compLabels[sonic::bandCaptionLabel].getText(), "Target Bands");
    EXPECT_FALSE (editor.isVisible());

    // On: written, shown where the layout puts it, greyed while pumping is off.
    clickThenPump (button);
    EXPECT_EQ (f.writes(), std::vector<int> { indexOf (f.host, bandParam (1, "Enable")) });
    EXPECT_TRUE (editor.isVisible());
    EXPECT_FALSE (editor.getBounds().isEmpty());
    // These are two separate states. The field follows the band's own switch, while isEnabled()
    // also needs the sidechain to be on, so a band can be shown and still refuse the mouse.
    EXPECT_TRUE (editor.enabled);
    EXPECT_FALSE (editor.isEnabled());
    EXPECT_FLOAT_EQ (editor.lowHz, 250.0f);
    EXPECT_FLOAT_EQ (editor.highHz, 1200.0f);

    // Turning the sidechain on changes what the band editors should accept, and the sync applies
    // it to all of them at once: bands 1 and 2 wake up, band 3 stays off because its own switch is
    // off.
    clickThenPump (page.driveToggles[sonic::sidechainEnableToggle]);
    f.sync();
    EXPECT_TRUE (editor.isEnabled());
    EXPECT_TRUE (page.duckBandEditors[0].isEnabled());
    EXPECT_FALSE (page.duckBandEditors[2].isEnabled()) << "band 3 is off";

    // Off: hidden, its live curves cleared.
    editor.primaryCurve.fill (0.5f);
    clickThenPump (button);
    EXPECT_EQ (hostPlain (f.host, bandParam (1, "Enable")), 0.0f);
    EXPECT_FALSE (editor.isVisible());
    EXPECT_FALSE (editor.enabled);
    EXPECT_FLOAT_EQ (editor.primaryCurve[40], 0.0f);

    // The caption follows the view.
    clickThenPump (page.listenButton);
    f.sync();
    EXPECT_EQ (page.compLabels[sonic::bandCaptionLabel].getText(), "Listening Band");
    // Band 1 is still switched on here, so it is the change of view that hides its editor.
    EXPECT_FALSE (page.duckBandEditors[0].isVisible());
    EXPECT_TRUE (page.detectorWindowEditor.isVisible());
}

TEST (SidechainDucking, RangeModeSetsTheTimingKnobs)
{
    tavo::test::OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& page = I::sonicControlPage (editor);
    struct Case
    {
        int slider;
        const char* text;
        double minimum, maximum, interval, midPoint;
        const char* tooltip;
    };
    const Case cases[] {
        { sonic::duckAttackKnob, "8.0 ms", 1.0, 200.0, 0.1, 12.0, "How quickly the ducking engages after the sidechain input hits." },
        { sonic::duckAmountKnob, "-12.0 dB", 0.0, 24.0, 0.01, 12.0, "Maximum amount of gain reduction from the sidechain pump." },
        { sonic::duckReleaseKnob, "180.0 ms", 10.0, 1000.0, 0.1, 180.0, "How long the ducking takes to recover after each hit." },
    };
    // The modes are tried out of order, ending on 1. Each must give the same ranges and texts, so
    // a value left over from the mode before would show.
    for (const int mode : { 0, 2, 1 })
    {
        I::configureSonicSidechainUiForMode (editor, mode);
        EXPECT_EQ (page.driveBoxes[sonic::targetModeBox].getSelectedItemIndex(), mode);
        // The guard that marks a programmatic change must be released again after each
        // configuration.
        EXPECT_FALSE (I::isSyncingSonicControls (editor));
        for (const auto& c : cases)
        {
            auto& s = page.driveSliders[c.slider];
            // The amount knob holds a positive number and shows it as a reduction: 12 reads -12.0
            // dB. A text without the sign would look like a boost.
            EXPECT_EQ (s.getTextFromValue (s.getValue()), c.text);
            EXPECT_EQ (s.getMinimum(), c.minimum);
            EXPECT_EQ (s.getMaximum(), c.maximum);
            EXPECT_EQ (s.getInterval(), c.interval);
            // The value at half travel shows the skew. The attack knob reaches 12 ms there
            // although its range ends at 200, which gives the short times more room; the amount
            // knob's 12 is simply the middle of 0 to 24.
            EXPECT_NEAR (s.proportionOfLengthToValue (0.5), c.midPoint, 1e-6) << c.text;
            EXPECT_EQ (s.getTooltip(), c.tooltip);
        }
    }
    EXPECT_EQ (page.driveLabels[sonic::sidechainSectionLabel].getText(), "Sidechain Ducking");
    EXPECT_EQ (page.compLabels[sonic::duckAmountLabel].getText(), "Duck Amount");
    EXPECT_EQ (page.driveSliders[sonic::duckAmountKnob].getTextFromValue (12.0), "-12.0 dB");
}

TEST (SidechainDucking, PushesIntoTheCardWriteNothing)
{
    DuckingFixture f (1);
    auto& page = f.page();
    auto& state = f.host.processor().getParameterState();

    // The timer's syncs over an idle editor: no write, no repaint.
    PaintCounter overBand (page.duckBandEditors[0]);
    const auto paints = overBand.settledPaints();
    for (int i = 0; i < 100; ++i)
        f.sync();
    EXPECT_EQ (f.host.notifications().events.size(), 0u);
    EXPECT_EQ (overBand.settledPaints(), paints);

    // The bindings at opening push every band's values, edge by edge, into knobs that still
    // hold their construction values.
    const auto pushBands = [&]
    {
        // The knobs are first set to 20 without a notification, so the pushes below are real
        // changes. Band 2 then passes through a low edge of 250 over a high edge of 20, a state in
        // which a user's edit would be corrected.
        for (int b = 0; b < 3; ++b)
            for (int k = 0; k < 3; ++k)
                bandKnob (page, b, k).setValue (20.0, juce::dontSendNotification);
        // While this object lives, the changes count as a push from the parameters. Without it the
        // handlers would treat the half-loaded band as an edit, move its edges and write the
        // result back.
        const kelo::ui::ParameterSyncScope push;
        const std::pair<const char*, int> fields[] { { "LowHz", 0 }, { "HighHz", 1 }, { "LocationHz", 2 } };
        for (int b = 0; b < 3; ++b)
            for (const auto& [field, knob] : fields)
                bandKnob (page, b, knob).setValue (state.getRawParameterValue (bandParam (b, field))->load(),
                                                   juce::sendNotificationSync);
    };
    pushBands();
    EXPECT_EQ (f.host.notifications().events.size(), 0u);
    // These are the defaults of the second and third band. If the push had been corrected along
    // the way, the stored edges would have moved away from them.
    const std::tuple<int, float, float> defaults[] { { 1, 250.0f, 1200.0f }, { 2, 2000.0f, 8000.0f } };
    for (const auto& [b, low, high] : defaults)
    {
        EXPECT_EQ (hostPlain (f.host, bandParam (b, "LowHz")), low) << b;
        EXPECT_EQ (hostPlain (f.host, bandParam (b, "HighHz")), high) << b;
    }

    // A state with band 2 at 3000..5000 Hz pushed over the default arrives exactly.
    f.set (bandParam (1, "LowHz"), 3000.0f);
    f.set (bandParam (1, "HighHz"), 5000.0f);
    f.set (bandParam (1, "LocationHz"), 3873.0f);
    f.host.notifications().clear();
    pushBands();
    f.sync();
    EXPECT_EQ (f.host.notifications().events.size(), 0u);
    EXPECT_EQ (hostPlain (f.host, bandParam (1, "LowHz")), 3000.0f);
    EXPECT_EQ (hostPlain (f.host, bandParam (1, "HighHz")), 5000.0f);
    EXPECT_EQ (hostPlain (f.host, bandParam (1, "LocationHz")), 3873.0f);
    EXPECT_EQ (bandKnob (page, 1, 2).getValue(), 3873.0);

    // A pushed source keeps the compressor settings it came with.
    f.store ({ { "sidechainSource", 0.0f }, { "sidechainCompMode", 1.0f }, { "sidechainCompAutoDuckEnable", 1.0f },
               { "lowEndTamerEnable", 1.0f }, { "sidechainCompSourceFull", 0.0f } });
    auto& box = page.driveBoxes[sonic::detectorSourceBox];
    // Item 1 is set without a notification so that the pushed item 2 is a change and the handler
    // does run.
    box.setSelectedId (1, juce::dontSendNotification);
    {
        // The braces end the scope object right after the selection, so the push covers this one
        // change and nothing after it.
        const kelo::ui::ParameterSyncScope push;
        box.setSelectedId (2, juce::sendNotificationSync);
    }
    EXPECT_EQ (f.host.notifications().events.size(), 0u);
    EXPECT_EQ (hostPlain (f.host, "sidechainCompMode"), 1.0f);
    EXPECT_EQ (hostPlain (f.host, "sidechainCompAutoDuckEnable"), 1.0f);
    EXPECT_EQ (hostPlain (f.host, "lowEndTamerEnable"), 1.0f);
    EXPECT_EQ (hostPlain (f.host, "sidechainCompSourceFull"), 0.0f);
}

TEST (SidechainDucking, ValueTextsOfTheDetectorWindowAndWidth)
{
    OpenEditor open;
    auto& page = I::sonicControlPage (open.editor());
    // A width this close to zero already reads Mono, which is why 0.01 does not show 1%. Decimals
    // appear only where needed: 50% but 33.3%.
    const std::pair<double, const char*> widths[] { { 0.0, "Mono" }, { 0.01, "Mono" }, { 0.5, "50%" }, { 0.333, "33.3%" } };
    for (const auto& [v, text] : widths)
        EXPECT_EQ (page.driveSliders[sonic::duckWidthKnob].getTextFromValue (v), text) << v;
    // The unit is chosen from the value before rounding, so 999.6 rounds to 1000 but stays in Hz.
    // For the same reason 9999 still gets two decimals and reads 10.00 kHz, while 10000 gets one.
    const std::pair<double, const char*> edges[] { { 220.0, "220 Hz" },       { 999.6, "1000 Hz" },    { 1000.0, "1.00 kHz" },
                                                   { 9999.0, "10.00 kHz" },   { 10000.0, "10.0 kHz" }, { 20000.0, "20.0 kHz" } };
    for (const int s : { sonic::detectorLowSlider, sonic::detectorHighSlider })
    {
        auto& slider = page.driveSliders[s];
        for (const auto& [v, text] : edges)
            EXPECT_EQ (slider.getTextFromValue (v), text) << v;
        // Half travel is at 220 Hz for the low edge and 1800 Hz for the high one, so each slider
        // gives the most room to the region its own edge is used in.
        EXPECT_NEAR (slider.proportionOfLengthToValue (0.5), s == sonic::detectorLowSlider ? 220.0 : 1800.0, 1e-6);
    }

    // Typed text: the slider's own parsing, limited to its range (the window's top out of the way).
    auto& low = page.driveSliders[sonic::detectorLowSlider];
    page.driveSliders[sonic::detectorHighSlider].setValue (20000.0, juce::dontSendNotification);
    // The slider's parser reads the number at the front and ignores the unit. Typing 2 kHz
    // therefore means 2, which is below the range and ends at its minimum of 20.
    for (const auto& [typed, value] : { std::pair { "2000", 2000.0 }, std::pair { "2 kHz", 20.0 } })
    {
        // Starting from 500 makes both typed texts a change, so the result cannot be a value left
        // over from the round before.
        low.setValue (500.0, juce::dontSendNotification);
        juce::Label* box = nullptr;
        // JUCE creates the slider's text box as an internal child, so it is found by its type.
        // Typing is imitated by setting its text with a notification.
        for (auto* c : low.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (c))
                box = label;
        ASSERT_NE (box, nullptr);
        box->setText (typed, juce::sendNotificationSync);
        EXPECT_EQ (low.getValue(), value) << typed;
    }
}

TEST (SidechainDucking, EnableMakesTheSidechainDuckTheBass)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    host.setChainAtRest();
    OpenEditor open (host.processor());
    auto& page = I::sonicControlPage (open.editor());
    I::syncSidechainTargetBandControls (open.editor());

    // Bass in band 1 on the main input, a loud bass line on the sidechain inside the window.
    const auto main = tavo::test::makeSine (2, 48000, 80.0, 48000.0, 0.25f);
    const auto side = tavo::test::makeSine (2, 48000, 100.0, 48000.0, 0.7f);
    const auto levelDb = [] (const juce::AudioBuffer<float>& b)
    { return juce::Decibels::gainToDecibels ((double) b.getRMSLevel (0, 24000, 24000)); };
    // The sidechain signal is present in this render as well, so the switch is the only difference
    // between the two levels.
    const auto before = levelDb (host.render (main, &side));

    clickThenPump (page.driveToggles[sonic::sidechainEnableToggle]);
    // This separates a button that does not reach its parameter from a processor that does not
    // duck.
    ASSERT_EQ (hostPlain (host, "sidechainCompEnable"), 1.0f);
    const auto after = levelDb (host.render (main, &side));
    // The drop must exceed 3 dB, which means an RMS level below about 71% of the reference.
    EXPECT_LT (after, before - 3.0) << before << " -> " << after;
}

TEST (SidechainDucking, CardTextsTooltipsAndLook)
{
    OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    OpenEditor open (host.processor());
    auto& page = I::sonicControlPage (open.editor());
    auto& card = page.cards[sonic::sidechainContainer];
    auto& detectorCaptions = page.bandLabelTriples[sonic::detectorCaptionTriple];
    auto& extraCaptions = page.bandLabelTriples[sonic::duckExtraCaptionTriple];

    const std::pair<juce::Label*, const char*> captions[] {
        { &page.driveLabels[sonic::sidechainSectionLabel], "Sidechain Ducking" },
        { &page.compLabels[sonic::stateLabel], "BYPASSED" },
        { &page.compLabels[sonic::enableLabel], "Enable" },
        { &page.compLabels[sonic::widthLabel], "Width" },
        { &page.compLabels[sonic::lowPassLabel], "Low Pass" },
        { &page.compLabels[sonic::detectorSourceLabel], "Detector Source" },
        { &detectorCaptions[sonic::targetRangeCaption], "Target Range" },
        { &page.compLabels[sonic::bandCaptionLabel], "Listening Band" },
        { &detectorCaptions[sonic::lowEdgeCaption], "Low Edge" },
        { &detectorCaptions[sonic::highEdgeCaption], "High Edge" },
        { &page.compLabels[sonic::reductionCaptionLabel], "Live Reduction" },
        { &page.compLabels[sonic::reductionReadoutLabel], "0.0 dB" },
        { &extraCaptions[sonic::interactionCaption], "Interaction Visualizer" },
        { &page.compLabels[sonic::firstTargetGridLabel + 6], "Center" },
    };
    for (const auto& [label, text] : captions)
    {
        EXPECT_EQ (label->getText(), text);
        // The captions come from several arrays on the page, so the parent check makes sure that
        // each of them ended up on this card.
        EXPECT_EQ (label->getParentComponent(), &card) << text;
    }
    EXPECT_EQ (page.compLabels[sonic::reductionReadoutLabel].findColour (juce::Label::textColourId).getARGB(), 0xfae8eef2u);

    // The widgets have different types, and the tooltip interface is the base they share, so one
    // table can hold toggles, sliders, buttons, boxes and the band editor.
    const std::pair<juce::SettableTooltipClient*, const char*> tooltips[] {
        { &page.driveToggles[sonic::sidechainEnableToggle], "Enable compressor-style sidechain pumping." },
        { &page.driveSliders[sonic::detectorHighSlider],
          "Upper edge of the detector window. Sidechain energy above this will not trigger the pump." },
        { &page.driveButtons[sonic::firstDuckBandButton + 2], "Enable or bypass this duck target band." },
        { &page.driveSliders[sonic::firstTargetGridKnob + 4 + 2], "Move the whole duck target band while preserving its width." },
        { &page.driveSliders[sonic::duckWidthKnob], "Stereo width applied to ducked low-end region (Mono to Stereo)." },
        { &page.driveSliders[sonic::duckLowPassKnob], "Detector low-pass focus for the sidechain/control signal." },
        { &page.driveBoxes[sonic::detectorSourceBox],
          "Select whether the detector listens to the main input or the external sidechain bus." },
        { &page.duckBandEditors[1],
          "Duck target editor: drag this band to choose which frequencies in the target track are reduced." },
    };
    for (const auto& [client, tip] : tooltips)
        EXPECT_EQ (client->getTooltip(), tip);

    // Band buttons toggle on click, in their own colours; the knobs carry the ducking accents.
    auto& band = page.driveButtons[sonic::firstDuckBandButton + 1];
    EXPECT_EQ (band.getButtonText(), "Band 2");
    // Here the button does toggle itself, because a band is a switch with a stored value. The page
    // and view tabs must not, since they show a selection.
    EXPECT_TRUE (band.getClickingTogglesState());
    EXPECT_EQ (colourOf (band, juce::TextButton::buttonOnColourId), 0xff5a7ea0u);
    EXPECT_EQ (colourOf (band, juce::TextButton::textColourOffId), 0xdbe8eef2u);
    // Each offset picks one knob of the grid: 5 is band 1's high edge, 10 is band 2's centre and
    // 11 the last knob of the same band, which has a different accent from its neighbour.
    const std::pair<int, juce::uint32> accents[] { { sonic::duckAttackKnob, 0xff8de0a6 }, { sonic::duckLowPassKnob, 0xff8de0a6 },
                                                   { sonic::firstTargetGridKnob, 0xffb785ff }, { sonic::firstTargetGridKnob + 5, 0xff7debb8 },
                                                   { sonic::firstTargetGridKnob + 10, 0xffffc36f }, { sonic::firstTargetGridKnob + 11, 0xff86c8ff } };
    for (const auto& [slot, accent] : accents)
    {
        EXPECT_EQ ((juce::uint32) (int) page.driveSliders[slot].getProperties()["exactAccentArgb"], accent) << slot;
        EXPECT_EQ (page.driveSliders[slot].getTextBoxWidth(), 88) << slot;
    }
    EXPECT_EQ (page.driveSliders[sonic::detectorLowSlider].getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (page.driveMeter.colour.getARGB(), 0xffffb36bu);
    EXPECT_TRUE (page.duckSpectrum.showSpectrumB);
    EXPECT_EQ (page.duckSpectrum.targetColour.getARGB(), 0xffb56bffu);
    EXPECT_EQ (page.driveBoxes[sonic::detectorSourceBox].getItemText (1), "Sidechain");
    EXPECT_EQ (page.driveBoxes[sonic::targetModeBox].getNumItems(), 3);
}

TEST (SonicControlPage, PageValueTextsInstalledBeforeTheBindingsReadInTheKnobsUnits)
{
    OpenEditor open;
    auto& page = I::sonicControlPage (open.editor());
    // The bindings have replaced these texts by now; the page's installer puts its own back.
    tavo::ui::installSonicPageValueTexts (page);
    struct Case
    {
        juce::Slider& slider;
        double value;
        const char* text;
    };
    // Two kinds of percentage meet here: the mix runs from 0 to 1 and is multiplied, so 0.5 reads
    // 50%, while slider 10 already holds percent and 12.5 stays 12.5%. Pitch carries an explicit
    // plus sign, and a long fraction is cut to four decimals.
    const Case cases[] {
        { page.driveSliders[sonic::postDriveKnob], 3.0, "3.0 dB" },
        { page.driveSliders[sonic::clipCeilingKnob], -1.0, "-1.0 dBFS" },
        { page.driveSliders[sonic::lowFreqKnob], 1500.0, "1.50 kHz" },
        { page.bassBoostFreqSlider, 80.0, "80 Hz" },
        { page.compSliders[sonic::ratioKnob], 4.5, "4.50:1" },
        { page.compSliders[sonic::mixKnob], 0.5, "50%" },
        { page.compSliders[10], 12.5, "12.5%" },
        { page.compSliders[16], 120.0, "120 ms" },
        { page.timePitchSliders[0], 12.0, "+12.0 st" },
        { page.timePitchSliders[1], -25.0, "-25%" },
        { page.timePitchSliders[3], 33.3333333, "33.3333%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.slider.getTextFromValue (c.value), c.text) << c.text;
    // The ducking card's band depth knobs read an amount of reduction.
    EXPECT_EQ (tavo::ui::sonicReductionText (12.0), "-12.0 dB");
}
