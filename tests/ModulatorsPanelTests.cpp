/*
 * Builds real panels of 48 modulation cards, drives them through their members and compares the
 * resulting state, texts and bounds with literal values. Many tests use RecordingPanel, whose
 * callbacks append a line per call to one log, so an expected log string fixes both which
 * callbacks ran and in what order. Clicks made with triggerClick arrive through the message queue,
 * so a message pump follows each click before its effect is checked. Tests that need a showing
 * component put the panel in a temporary off-screen desktop window. Each test makes its own panels
 * and passes no state to the next.
 */
#include "support/EditorTestSupport.h"
#include "support/RectangleShorthand.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/kelo/DotLedText.h"
#include "ui/kelo/modulators/ModulatorsPanel.h"
#include "ui/kelo/modulators/SourceDrag.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using kelo::ui::ModulatorsPanel;
using Header = kelo::ui::DragHeaderButton;

namespace
{
using tavo::test::r;

// A panel of the given size whose callbacks record what they are told, in order.
struct RecordingPanel
{
    // The callbacks capture this, so a RecordingPanel has to stay where it was built. A moved or
    // copied one would go on writing to the log of the first.
    explicit RecordingPanel (int width = 400, int height = 900)
    {
        // The size is set before any callback is assigned, so nothing reported by this first
        // resize can reach the log.
        panel.setSize (width, height);
        // Each callback logs its own first word and then its arguments, as in "focus 25 MIDI
        // Velocity". Tests join the entries with commas, so a changed word or order here breaks
        // the expected strings below.
        panel.onSourceDragStart = [this] (int s, const juce::String& t, juce::Component&) { log.add ("drag " + juce::String (s) + " " + t); };
        panel.onSourceContextMenu = [this] (int s, const juce::String& t, juce::Component&) { log.add ("menu " + juce::String (s) + " " + t); };
        panel.onControlContextMenu = [this] (const juce::String& id, const juce::String& label, juce::Component&) { log.add ("control " + id + " " + label); };
        panel.onSourceFocused = [this] (int s, const juce::String& t) { log.add ("focus " + juce::String (s) + " " + t); };
        panel.onSourceCardClosed = [this] (int s) { log.add ("closed " + juce::String (s)); };
        panel.onLayoutChanged = [this] { log.add ("layout"); };
    }

    // Searches by exact title and returns the first match. It returns a reference, so there is no
    // null to hand back: an unknown title throws, and the test fails with that title in the
    // message.
    Header& card (const juce::String& title)
    {
        for (auto* header : panel.cards)
            if (header->title == title)
                return *header;
        throw std::runtime_error ("no card " + title.toStdString());
    }

    // Gives the position that revealCard takes. An unknown title throws in card() before indexOf
    // can answer -1, which matters because revealCard accepts negative numbers.
    int index (const juce::String& title) { return panel.cards.indexOf (&card (title)); }

    // Reads cards and cardShown side by side, so entry i of one must belong to entry i of the
    // other. The titles come out in card order, not in the order in which the cards were revealed.
    juce::StringArray shownTitles() const
    {
        juce::StringArray titles;
        for (int i = 0; i < panel.cards.size(); ++i)
            if (panel.cardShown[(size_t) i])
                titles.add (panel.cards[i]->title);
        return titles;
    }

    // A null selectedHeader reads as "none", which is no card's title, so tests can compare
    // selections as plain text.
    juce::String selectedTitle() const { return panel.selectedHeader != nullptr ? panel.selectedHeader->title : juce::String ("none"); }

    ModulatorsPanel panel;
    juce::StringArray log;
};

// Text without a line break comes back whole.
juce::String firstLine (const juce::String& text) { return text.upToFirstOccurrenceOf ("\n", false, false); }
} // namespace

TEST (ModulatorsPanel, BuildsItsFortyEightCardsInOrderWithOnlyEnvOneShownOpenAndSelected)
{
    // First index, count, title (a trailing space takes the running number), first source, body height.
    struct Group
    {
        // Within a group both the card index and the source count up together. TRIGGER has first
        // 26, count 8 and source 31, so TRIGGER 3 is card 28 with source 33.
        int first, count;
        const char* title;
        int source, height;
    };
    // The groups cover cards 0 to 47 without a gap, so the loop below visits each card once.
    // Source 0 marks a card that has no modulation source; the seven cards 16 to 22 carry it.
    // Other tests rely on these indexes and sources, so a card inserted in the middle shifts their
    // numbers too.
    const Group groups[] {
        { 0, 3, "ENV ", 4, 286 }, { 3, 3, "LFO ", 1, 356 }, { 6, 1, "FOLLOW / TRIG", 7, 260 }, { 7, 1, "Macro1", 8, 0 },
        { 8, 4, "BUS ", 12, 188 }, { 12, 4, "PROC ", 20, 248 }, { 16, 1, "LFO KEY TRACK", 0, 340 },
        { 17, 1, "SCENE MASTER", 0, 196 }, { 18, 1, "SCENE A", 0, 360 }, { 19, 1, "SCENE B", 0, 360 },
        { 20, 1, "SCENE C", 0, 360 }, { 21, 1, "SCENE LOCKS", 0, 360 }, { 22, 1, "MACRO RANGE + MIDI LEARN", 0, 500 },
        { 23, 1, "STEP SEQUENCER", 39, 252 }, { 24, 1, "AUTOMATION", 40, 224 }, { 25, 1, "MOVEMENT", 58, 330 },
        { 26, 8, "TRIGGER ", 31, 560 }, { 34, 1, "Macro2", 9, 0 }, { 35, 1, "Macro3", 10, 0 }, { 36, 1, "Macro4", 11, 0 },
        { 37, 1, "Cutoff (Pre)", 16, 0 }, { 38, 1, "Cutoff (Post)", 17, 0 }, { 39, 1, "Resonance (Pre)", 18, 0 },
        { 40, 1, "Resonance (Post)", 19, 0 }, { 41, 1, "MIDI Gate", 24, 0 }, { 42, 1, "MIDI Velocity", 25, 0 },
        { 43, 1, "MIDI Key", 26, 0 }, { 44, 1, "MIDI Pitch Bend", 27, 0 }, { 45, 1, "MIDI Mod Wheel", 28, 0 },
        { 46, 1, "MIDI Aftertouch", 29, 0 }, { 47, 1, "MIDI Sustain", 30, 0 },
    };

    ModulatorsPanel panel;
    // These two are ASSERTs because the loop below indexes both containers by the table's numbers
    // and must not run on shorter ones.
    ASSERT_EQ (panel.cards.size(), 48);
    ASSERT_EQ (panel.cardShown.size(), 48u);

    for (const auto& g : groups)
        for (int k = 0; k < g.count; ++k)
        {
            const auto& header = *panel.cards[g.first + k];
            // "ENV " with k = 1 becomes "ENV 2", while "Macro1" has no trailing space and is taken
            // as it stands.
            const auto title = juce::String (g.title).endsWith (" ") ? g.title + juce::String (k + 1) : juce::String (g.title);
            EXPECT_EQ (header.title, title) << g.first + k;
            EXPECT_EQ (header.getButtonText(), title);
            EXPECT_EQ (header.sourceId, g.source + (g.count > 1 ? k : 0)) << title;
            EXPECT_EQ (header.cardHeight, g.height) << title;
            // Header and body are siblings under the panel, not parent and child. Hiding or moving
            // a header therefore does nothing to its body, and the bounds of both are in panel
            // coordinates.
            EXPECT_EQ (header.getParentComponent(), &panel);
            EXPECT_EQ (header.body.getParentComponent(), &panel);
            EXPECT_EQ (header.closeButton.getButtonText(), "x");
            EXPECT_EQ (header.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff162536));
            EXPECT_EQ (header.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff1d354f));
            EXPECT_EQ (header.closeButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff4a2436));
            EXPECT_EQ (panel.cardShown[(size_t) (g.first + k)], g.first + k == 0) << title;
            EXPECT_EQ (header.expanded, g.first + k == 0) << title;
            EXPECT_EQ (header.getToggleState(), g.first + k == 0) << title;
            // The map is keyed by a non-const component pointer, hence the const_cast. at() throws
            // if a header was not registered. Cards without a source are registered as "modsrc:0".
            EXPECT_EQ (panel.infoRegistry.at (const_cast<Header*> (&header)).parameterId, "modsrc:" + juce::String (header.sourceId));
        }

    EXPECT_EQ (panel.selectedHeader, panel.cards[0]);
    EXPECT_EQ (panel.addModulatorButton.getButtonText(), "+ Add Modulator");
    // 48 cards less the one on show leaves 47.
    EXPECT_EQ (panel.addModulatorButton.getTooltip(), "Add a modulation source. 47 sources remain available.");
    EXPECT_TRUE (panel.addModulatorButton.isEnabled());
    EXPECT_EQ (panel.addModulatorButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff17314a));

    EXPECT_EQ (panel.ledDisplay.pageIndex, 0);
    EXPECT_TRUE (panel.ledDisplay.paging);
    EXPECT_EQ (firstLine (panel.ledDisplay.text), "MODULATORS QUICK HELP");
    EXPECT_EQ (panel.ledDisplay.pages.size(), 8);
    // The three bytes are an en dash in UTF-8. The literal is split after them because a hex
    // escape takes in all the hex digits that follow, and "16" would become part of it.
    EXPECT_TRUE (panel.ledDisplay.pages[7].contains (juce::String::fromUTF8 ("1\xe2\x80\x93" "16 BAR")));
    EXPECT_TRUE (panel.ledDisplay.isTimerRunning());

    // The starting shape is a sine scaled to 0..1 over 1024 steps: 0.5 at the start, 1 after a
    // quarter (256) and 0 after three quarters (768). The last value uses EXPECT_NEAR, since the
    // float comparison allows only a few units in the last place, which is far too tight next to
    // zero.
    EXPECT_FLOAT_EQ (panel.customShapeCache[0], 0.5f);
    EXPECT_FLOAT_EQ (panel.customShapeCache[256], 1.0f);
    EXPECT_NEAR (panel.customShapeCache[768], 0.0f, 1.0e-6f);
    EXPECT_EQ (panel.lfoControls[0].preview.customShape(), panel.customShapeCache);

    for (auto& knob : panel.macroSliders)
        EXPECT_EQ (knob.getParentComponent(), &panel);

    // Part of the start-up is left to the message loop: the flag is still false when the
    // constructor returns and turns true only once messages are pumped.
    EXPECT_FALSE (panel.startupComplete);
    EXPECT_TRUE (tavo::test::pumpUntil ([&] { return panel.startupComplete; }));
}

TEST (ModulatorsPanel, HeaderTooltipsFollowTheSourceOrTheTitleRules)
{
    // "LFO 2" has a source and gets the drag text with its title filled in. "LFO KEY TRACK" also
    // begins with LFO but has source 0, so a text chosen by its title applies.
    const std::pair<const char*, const char*> cases[] {
        { "LFO 2", "Drag to Matrix destination to assign LFO 2 as modulation source" },
        { "LFO KEY TRACK", "LFO key-tracking setup. Low notes slow and high notes speed up synced LFO timing via Amount, Center, and Clamp." },
        { "SCENE MASTER", "Scene morph control center. Enable scenes, move Morph A/B/C, and smooth transitions with curve and timing." },
        { "SCENE B", "Scene snapshot values. Set Morph XYZ and filter states for this scene, then morph between scenes from Scene Master." },
        { "SCENE LOCKS", "Scene lock mask. Enable a lock to protect that parameter from being overwritten by Scene morph snapshots." },
        { "MACRO RANGE + MIDI LEARN", "Macro range and MIDI learn. Constrain macro travel with min/max and bind external MIDI CC controls." },
    };

    RecordingPanel p;
    for (const auto& [title, tip] : cases)
        EXPECT_EQ (p.card (title).getTooltip(), tip) << title;

    // Titles no panel card has, through a card added for the purpose.
    const std::pair<const char*, const char*> added[] {
        { "Time/Pitch Grain", "Time/Pitch parameter source. Drag into Matrix or processor inputs to make routes react to pitch, stretch, grain, freeze, or mix state." },
        { "Odd card", "Modulation card. Click to focus/help text, then adjust controls to shape modulation behavior." },
    };
    // addCard returns the position of the new card. The argument is evaluated before operator[]
    // reads the array, so the lookup already sees the card that was just added.
    for (const auto& [title, tip] : added)
        EXPECT_EQ (p.panel.cards[p.panel.addCard (title, 10, 0)]->getTooltip(), tip) << title;
}

TEST (ModulatorsPanel, RegistryFindsEveryControlByItsExactIdentifierWithItsStyle)
{
    ModulatorsPanel panel;
    EXPECT_EQ (panel.sliderRegistry.size(), 532u);
    EXPECT_EQ (panel.comboBoxRegistry.size(), 68u);
    EXPECT_EQ (panel.buttonRegistry.size(), 28u);
    // Each registered slider, box and button has one information entry, and so has each of the 48
    // card headers: 676 in all.
    EXPECT_EQ (panel.infoRegistry.size(), 532u + 68u + 28u + 48u);

    // Numbers in identifiers count from one while the arrays count from zero, so "modProcParam4"
    // is processorControls[3]. The first LFO has no number in its identifier: "lfoRate" is LFO 1,
    // and "lfo1Rate" below finds nothing.
    EXPECT_EQ (panel.findSlider ("lfoRate"), &panel.lfoControls[0].rate);
    EXPECT_EQ (panel.findSlider ("modBus1Lag"), &panel.busLag[0]);
    EXPECT_EQ (panel.findSlider ("modProcParam4"), &panel.processorControls[3].param);
    EXPECT_EQ (panel.findSlider ("sceneBCutoff"), &panel.sceneSliders[1][3]);
    EXPECT_EQ (panel.findSlider ("modTriggerThresholdB8"), &panel.triggerControls[7].rangeEnd);
    EXPECT_EQ (panel.findComboBox ("modProcInA4"), &panel.processorControls[3].inputA);
    EXPECT_EQ (panel.findButton ("sceneLockResonance"), &panel.sceneLocks[4]);
    // Lookup is exact and case-sensitive, and an unknown name gives null instead of a default
    // control, so callers have to test the result.
    for (const char* unknown : { "lfo1Rate", "LFORATE", "", "stepSeqStep129" })
        EXPECT_EQ (panel.findSlider (unknown), nullptr) << unknown;
    // Each kind of control has its own registry. A slider's identifier finds nothing among the
    // boxes or the buttons.
    EXPECT_EQ (panel.findComboBox ("lfoRate"), nullptr);
    EXPECT_EQ (panel.findButton ("lfoRate"), nullptr);

    for (int p = 0; p < 256; ++p)
    {
        // ASSERT_EQ stops the test before a null point could be dereferenced on the next line. The
        // automation sliders can be found by name although they have no parent component at this
        // stage.
        auto* point = panel.findSlider ("automationPoint" + juce::String (p + 1));
        ASSERT_EQ (point, &panel.automationSliders[(size_t) p]);
        EXPECT_EQ (point->getParentComponent(), nullptr);
    }

    // A layout switch restyles only the sliders on show: a hidden card's knob keeps its text box
    // (each change makes a new one) until its card is shown.
    auto& shown = panel.envelopeControls[0].attack;
    auto& hidden = panel.envelopeControls[1].attack;
    // Card 0 is on show and card 1 is not, so the same call leaves their knobs 70 and 64 wide.
    panel.setExpandedLayout (true);
    EXPECT_EQ (shown.getTextBoxWidth(), 70);
    EXPECT_EQ (hidden.getTextBoxWidth(), 64);
    // Revealing a card applies the current layout's style to it. Without that step a card opened
    // after a layout switch would keep the text boxes of the layout before.
    panel.revealCard (1);
    EXPECT_EQ (hidden.getTextBoxWidth(), 70);
    panel.setExpandedLayout (false);

    // Knobs and linear sliders, compact and then expanded, every card shown.
    for (int i = 0; i < panel.cards.size(); ++i)
        panel.revealCard (i);
    struct StyleCase
    {
        const char* id;
        juce::Slider::SliderStyle style;
        juce::Slider::TextEntryBoxPosition box;
        int compactW, compactH, expandedW, expandedH;
    };
    // Two knobs and two linear sliders stand for the two styles. The compact boxes differ only in
    // height (20 and 22); expanded, they differ in width as well (70 and 74).
    const StyleCase styles[] {
        { "env2Decay", juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow, 64, 20, 70, 22 },
        { "macro3", juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow, 64, 20, 70, 22 },
        { "sidechainAttack", juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, 64, 22, 74, 24 },
        { "lfo3KeyTrackClamp", juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, 64, 22, 74, 24 },
    };
    // Compact comes first, so the panel is left expanded with all cards shown. The arc and lane
    // checks after the loop therefore look at controls that have been through several restyles.
    for (const bool expanded : { false, true })
    {
        panel.setExpandedLayout (expanded);
        for (const auto& c : styles)
        {
            const auto& s = *panel.findSlider (c.id);
            EXPECT_EQ (s.getSliderStyle(), c.style) << c.id;
            EXPECT_EQ (s.getTextBoxPosition(), c.box) << c.id;
            EXPECT_TRUE (s.isTextBoxEditable()) << c.id;
            EXPECT_EQ (s.getTextBoxWidth(), expanded ? c.expandedW : c.compactW) << c.id;
            EXPECT_EQ (s.getTextBoxHeight(), expanded ? c.expandedH : c.compactH) << c.id;
            EXPECT_EQ (s.findColour (juce::Slider::textBoxBackgroundColourId), juce::Colour (0xff171d28));
        }
    }
    const auto arc = panel.macroSliders[0].getRotaryParameters();
    // JUCE measures these angles clockwise from the top, so pi/2 points to the right. The sweep is
    // 7.852982 - 1.5707964 = 6.282186, which is 0.001 short of a full turn, and stopAtEnd keeps a
    // drag from jumping across that gap.
    EXPECT_FLOAT_EQ (arc.startAngleRadians, 1.5707964f);
    EXPECT_FLOAT_EQ (arc.endAngleRadians, 7.852982f);
    EXPECT_TRUE (arc.stopAtEnd);

    // The restyle leaves the lane sliders upright without a text box.
    for (auto* lane : { &panel.stepSliders[0], &panel.stepSliders[127], &panel.automationSliders[255] })
    {
        // These sliders are in the registry as well, so a restyle that treated them like the
        // linear sliders above would lay them flat and give them text boxes.
        EXPECT_EQ (lane->getSliderStyle(), juce::Slider::LinearVertical);
        EXPECT_EQ (lane->getTextBoxPosition(), juce::Slider::NoTextBox);
    }

    // Registered buttons toggle; text buttons take the registry colours, toggles keep theirs.
    EXPECT_TRUE (panel.lfoControls[1].syncButton.getClickingTogglesState());
    EXPECT_EQ (panel.lfoControls[1].syncButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff2a5e8d));
    EXPECT_TRUE (panel.movementInvert.getClickingTogglesState());
    // This button is the counter-example: a click on it leaves its toggle state alone.
    EXPECT_FALSE (panel.lfoControls[1].editShapeButton.getClickingTogglesState());
    EXPECT_EQ (panel.envTriggerSource.findColour (juce::ComboBox::arrowColourId), juce::Colour (0xff8fd8ff));

    // A second "macro1" takes the name; the first keeps its knob style and its information.
    juce::Slider second;
    // The name registry holds one slider per name, so the later one wins. The information registry
    // is keyed by component address, so the first slider's entry survives under its own key.
    panel.registerSlider ("macro1", second);
    EXPECT_EQ (panel.findSlider ("macro1"), &second);
    EXPECT_EQ (panel.macroSliders[0].getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (panel.infoRegistry.at (&panel.macroSliders[0]).label, "Macro 1");
    // second is declared after panel and is therefore destroyed first. Its information entry and
    // the mouse listener are taken off while it still exists.
    panel.infoRegistry.erase (&second);
    second.removeMouseListener (&panel.ledMouseTracker);
}

TEST (ModulatorsPanel, ChangingARegisteredControlRunsItsOwnActionThenShowsItsInformation)
{
    RecordingPanel p;
    auto& panel = p.panel;

    struct Case
    {
        juce::Component* control;
        std::function<void()> change;
        const char* firstLine;
    };
    auto& rate = panel.lfoControls[1].rate;
    auto& box = panel.movementPolarity;
    auto& button = panel.sceneEnable;
    // setSelectedId can only pick an id the box holds, so the items go in before the case selects
    // id 2.
    box.addItem ("Unipolar", 1);
    box.addItem ("Bipolar", 2);
    const Case cases[] {
        { &rate, [&] { rate.setValue (rate.getValue() + 1.0); }, "LFO2 RATE" },
        { &box, [&] { box.setSelectedId (2, juce::sendNotificationSync); }, "MOVEMENT POLARITY" },
        { &button, [&] { button.triggerClick(); }, "SCENE ENABLE" },
    };

    juce::StringArray order;
    // The init capture copies the panel's handler before the assignment replaces it. The wrapper
    // notes the first display line before it passes the call on, which shows whether the
    // information was already up when the action started.
    rate.onValueChange = [&, wrapped = rate.onValueChange] { order.add ("own " + firstLine (panel.ledDisplay.text)); wrapped(); };
    for (const auto& c : cases)
    {
        c.change();
        // The slider's notification and the button click are posted to the message queue, so
        // neither has taken effect when change() returns. The box notifies at once.
        tavo::test::pumpMessages (20);
        EXPECT_EQ (firstLine (panel.ledDisplay.text), c.firstLine);
        EXPECT_EQ (panel.currentInfoComponent, c.control);
    }
    // The own action saw the help page, not yet the rate's information.
    ASSERT_EQ (order.size(), 1);
    EXPECT_EQ (order[0], "own MODULATORS QUICK HELP");
}

TEST (ModulatorsPanel, CardOperationsShowHideAndSelectCards)
{
    {
        RecordingPanel p;
        p.panel.revealCard (p.index ("LFO 1"));
        EXPECT_EQ (p.selectedTitle(), "LFO 1");
        // Drops what the reveal logged, so that the next comparison holds only what closing
        // reports.
        p.log.clear();
        p.card ("LFO 1").closeButton.triggerClick();
        tavo::test::pumpMessages (10);
        // The layout is reported before the closing. Closing the selected card leaves nothing
        // selected, although ENV 1 is still on show, and it does not fold the card: expanded stays
        // true.
        EXPECT_EQ (p.log.joinIntoString (","), "layout,closed 1");
        EXPECT_EQ (p.selectedTitle(), "none");
        EXPECT_FALSE (p.card ("LFO 1").getToggleState());
        EXPECT_TRUE (p.card ("LFO 1").expanded);

        // A card without a source reports nothing of its own.
        p.panel.revealCard (p.index ("SCENE A"));
        p.log.clear();
        p.card ("SCENE A").closeButton.triggerClick();
        tavo::test::pumpMessages (20);
        EXPECT_EQ (p.log.joinIntoString (","), "layout");
    }

    struct ShowCase
    {
        juce::Array<int> sources;
        const char* shown;
        const char* selected;
    };
    // Source 0 matches no card here, although seven cards carry it, and unknown or negative
    // numbers are passed over. In the last case the selection goes to the first card in card
    // order, LFO 2 at index 4, and not to source 31, which was listed first.
    const ShowCase showCases[] {
        { {}, "", "none" },
        { { 0, 99 }, "", "none" },
        { { 4, 31 }, "ENV 1,TRIGGER 1", "ENV 1" },
        { { 31, -3, 2 }, "LFO 2,TRIGGER 1", "LFO 2" },
    };
    for (const auto& c : showCases)
    {
        RecordingPanel p;
        p.panel.revealCard (p.index ("SCENE A"));
        p.panel.showOnlySourceCards (c.sources);
        EXPECT_EQ (p.shownTitles().joinIntoString (","), c.shown);
        EXPECT_EQ (p.selectedTitle(), c.selected);
        for (const auto& title : p.shownTitles())
            EXPECT_TRUE (p.card (title).expanded && p.card (title).body.isVisible()) << title;
    }

    {
        // The same set again: no callback, no relayout.
        RecordingPanel p;
        p.panel.showOnlySourceCards ({ 4, 2 });
        const auto bounds = p.card ("LFO 2").getBounds();
        p.log.clear();
        // These bounds are a marker that no real layout would give. A relayout would overwrite
        // them, so finding them again shows that none ran.
        p.card ("LFO 2").setBounds (1, 2, 3, 4);
        // The sources come in the other order on purpose: the comparison with what is shown must
        // not depend on it.
        p.panel.showOnlySourceCards ({ 2, 4 });
        EXPECT_TRUE (p.log.isEmpty());
        EXPECT_EQ (p.card ("LFO 2").getBounds(), r (1, 2, 3, 4));
        // Confirms that the card had been laid out before the marker was set; otherwise the marker
        // would prove little.
        EXPECT_FALSE (bounds.isEmpty());
    }

    {
        RecordingPanel p;
        // A click on the header of an open card folds it. ENV 1 starts open and selected.
        p.card ("ENV 1").triggerClick();
        tavo::test::pumpMessages (20);
        EXPECT_FALSE (p.card ("ENV 1").expanded);
        p.log.clear();
        // Unlike showOnlySourceCards, this accepts source 0 and takes the first card that has it,
        // LFO KEY TRACK at index 16.
        EXPECT_TRUE (p.panel.selectCardForSource (0));
        EXPECT_EQ (p.selectedTitle(), "LFO KEY TRACK");
        EXPECT_TRUE (p.panel.selectCardForSource (4));
        EXPECT_EQ (p.selectedTitle(), "ENV 1");
        // Selecting a card that is already on show leaves it folded. Unfolding belongs to
        // revealing.
        EXPECT_FALSE (p.card ("ENV 1").expanded);
        // The layout entry comes from bringing up LFO KEY TRACK, which has no source and so
        // reports no focus. ENV 1 was already on show and adds only its focus.
        EXPECT_EQ (p.log.joinIntoString (","), "layout,focus 4 ENV 1");
        // No card has source 41. The call returns false and leaves the selection as it was.
        EXPECT_FALSE (p.panel.selectCardForSource (41));
        EXPECT_EQ (p.selectedTitle(), "ENV 1");

        // A card folded, then closed, comes back open.
        p.card ("ENV 1").closeButton.triggerClick();
        tavo::test::pumpMessages (20);
        EXPECT_FALSE (p.panel.cardShown[0]);
        // A negative index is treated as card 0, which is ENV 1.
        p.panel.revealCard (-5);
        EXPECT_TRUE (p.card ("ENV 1").expanded);
        EXPECT_TRUE (p.card ("ENV 1").body.isVisible());
    }

    {
        RecordingPanel p;
        p.panel.setExpandedLayout (true);
        EXPECT_EQ (p.card ("ENV 1").cardHeight, 320);
        EXPECT_EQ (p.card ("MOVEMENT").cardHeight, 350);
        p.panel.setExpandedLayout (false);
        // Going back to compact does not restore the height from construction: ENV 1 starts at
        // 286, goes to 320 and returns to 262. Macro1 likewise goes from 0 to 120, while TRIGGER 1
        // and MIDI Key keep 560 and 0.
        EXPECT_EQ (p.card ("ENV 1").cardHeight, 262);
        EXPECT_EQ (p.card ("Macro1").cardHeight, 120);
        EXPECT_EQ (p.card ("TRIGGER 1").cardHeight, 560);
        EXPECT_EQ (p.card ("MIDI Key").cardHeight, 0);
        EXPECT_EQ (p.panel.stepSliders[5].getSliderStyle(), juce::Slider::LinearVertical);
        EXPECT_EQ (p.panel.stepSliders[5].getTextBoxPosition(), juce::Slider::NoTextBox);
    }

    {
        RecordingPanel p;
        for (int i = 0; i < 48; ++i)
            p.panel.revealCard (i);
        EXPECT_FALSE (p.panel.addModulatorButton.isEnabled());
        EXPECT_EQ (p.panel.addModulatorButton.getTooltip(), "Every modulation source is already visible.");
    }
}

TEST (ModulatorsPanel, AddMenuListsHiddenCardsUnderTheirHeadings)
{
    RecordingPanel p;
    const auto menu = p.panel.buildAddMenu();

    juce::StringArray headings, macros;
    int items = 0, separators = 0;
    bool separatorFirst = false, inMacros = false;
    // The iterator stands before the first entry, so next() has to be called before each
    // getItem().
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
        {
            // Notes a separator that comes before any heading or item, which would leave a line at
            // the top of the menu.
            separatorFirst = separatorFirst || (items == 0 && headings.isEmpty());
            ++separators;
        }
        else if (item.isSectionHeader)
        {
            headings.add (item.text);
            // The flag changes at each heading, so the items gathered are those between "Macros"
            // and the heading after it.
            inMacros = item.text == "Macros";
        }
        else
        {
            ++items;
            // Item ids are card index plus one, because a popup menu returns 0 when it closes
            // without a choice.
            EXPECT_EQ (item.text, p.panel.cards[item.itemID - 1]->title);
            if (inMacros)
                macros.add (item.text);
        }
    }
    EXPECT_EQ (headings.joinIntoString (","), "ENV,LFO,Follow / Trigger,Sequencers,Macros,Buses,Processors,Scenes,Parameter Sources,MIDI,Triggers");
    EXPECT_EQ (items, 47);
    // One separator stands between each two of the eleven groups, which makes ten.
    EXPECT_EQ (separators, 10);
    EXPECT_FALSE (separatorFirst);
    // The macro cards are not neighbours in the card list (7, 22 and 34 to 36), so the grouping
    // cannot rest on index ranges; within the group they keep card order.
    EXPECT_EQ (macros.joinIntoString (","), "Macro1,MACRO RANGE + MIDI LEARN,Macro2,Macro3,Macro4");

    // With every ENV card shown the menu opens on "LFO".
    p.panel.revealCard (1);
    p.panel.revealCard (2);
    const auto shorter = p.panel.buildAddMenu();
    juce::PopupMenu::MenuItemIterator it (shorter);
    // A group with no hidden card drops its heading and its separator, so the first entry must be
    // the next group's heading. The ASSERT guards the getItem() calls that follow.
    ASSERT_TRUE (it.next());
    EXPECT_TRUE (it.getItem().isSectionHeader);
    EXPECT_EQ (it.getItem().text, "LFO");
}

TEST (ModulatorsPanel, AddMenuChoiceRevealsTheCard)
{
    struct Case
    {
        int result;
        const char* shown;
        const char* log;
    };
    // Result 20 is card 19, SCENE B, which has no source and reports only the layout. Result 43 is
    // card 42, which reports its focus before the layout. Result 0 is a dismissed menu, and 1 is
    // ENV 1, already on show, so neither logs anything.
    const Case cases[] {
        { 20, "ENV 1,SCENE B", "layout" },
        { 43, "ENV 1,MIDI Velocity", "focus 25 MIDI Velocity,layout" },
        { 0, "ENV 1", "" },
        { 1, "ENV 1", "" },
    };

    for (const auto& c : cases)
    {
        RecordingPanel p;
        p.panel.addMenuResultHandler() (c.result);
        EXPECT_EQ (p.shownTitles().joinIntoString (","), c.shown) << c.result;
        EXPECT_EQ (p.log.joinIntoString (","), c.log) << c.result;
        // Results 0 and 1 are left out: 0 has no card behind it, and 1 changes nothing.
        if (c.result > 1)
        {
            EXPECT_EQ (p.panel.selectedHeader, p.panel.cards[c.result - 1]);
            EXPECT_TRUE (p.panel.cards[c.result - 1]->expanded);
        }
    }

    // The panel gone while the menu is open: the choice does nothing.
    auto panel = std::make_unique<ModulatorsPanel>();
    // The handler is held apart from the panel, as a menu holds it until the user chooses. It has
    // to notice that the panel has gone; a bare pointer inside it would be used here after the
    // panel was freed.
    auto handler = panel->addMenuResultHandler();
    panel.reset();
    handler (20);

    // The button opens the menu.
    RecordingPanel p;
    juce::Component host;
    host.setBounds (tavo::test::offScreenPosition().x, tavo::test::offScreenPosition().y, 400, 900);
    host.addAndMakeVisible (p.panel);
    host.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    host.setVisible (true);
    p.panel.resized();
    // The menu's window is looked for as the click returns: with other processes' windows on the
    // same display, this process may not keep the focus, and a menu closes when it loses it.
    const auto windows = juce::Desktop::getInstance().getNumComponents();
    // The count of desktop windows was taken just before, so a rise during the click means that
    // the menu's window was added.
    auto& button = p.panel.addModulatorButton;
    auto open = button.onClick;
    bool clicked = false, menuShown = false;
    // clicked is set after open() returns, so the wait below cannot end before the menu has had
    // its chance to appear. The lambda refers to locals of this test, which is why the click is
    // waited for here.
    button.onClick = [&]
    {
        open();
        clicked = true;
        menuShown = juce::Desktop::getInstance().getNumComponents() > windows;
    };
    button.triggerClick();
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return clicked; }));
    EXPECT_TRUE (menuShown);
    juce::PopupMenu::dismissAllActiveMenus();
    // The dismissed menu reports back through the message queue. Pumping lets that result arrive,
    // so the next line can show that it revealed nothing.
    tavo::test::pumpMessages (30);
    EXPECT_EQ (p.shownTitles().joinIntoString (","), "ENV 1");
}

TEST (ModulatorsPanel, LedLinePagesEveryFiveSecondsOnlyWhileShowing)
{
    RecordingPanel p;
    auto& led = p.panel.ledDisplay;
    double now = 1000.0;
    // The display reads its time from this function, so time moves only when the test changes now.
    led.clock = [&] { return now; };
    led.lastPageTimeMs = now;
    // With the timer stopped, the calls to timerCallback below are the only ticks, and a real one
    // cannot turn a page in between.
    led.stopTimer();

    // Not showing: the clock runs but the page stays.
    now += 6000.0;
    led.timerCallback();
    EXPECT_EQ (led.pageIndex, 0);

    juce::Component host;
    host.setBounds (tavo::test::offScreenPosition().x, tavo::test::offScreenPosition().y, 400, 900);
    host.addAndMakeVisible (p.panel);
    host.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    host.setVisible (true);
    // isShowing needs a visible chain of parents up to a window on the desktop. Without it the
    // steps below would fail for the wrong reason.
    ASSERT_TRUE (led.isShowing());

    struct Step
    {
        double advanceMs;
        int page;
    };
    // A page lasts 5200 ms. The 6000 ms spent hidden still count, so the first tick turns to page
    // 1 with no advance. 5199 ms is one short, and 1 ms more gives page 2. Five intervals in one
    // go turn a single page, to 3, because a tick moves at most one page and does not catch up.
    const Step steps[] { { 0.0, 1 }, { 5199.0, 1 }, { 1.0, 2 }, { 5200.0 * 5, 3 }, { 5200.0, 4 } };
    for (const auto& s : steps)
    {
        now += s.advanceMs;
        led.timerCallback();
        EXPECT_EQ (led.pageIndex, s.page) << "after " << s.advanceMs;
        EXPECT_EQ (led.text, led.pages[s.page]);
    }
    for (int i = 0; i < 4; ++i)
    {
        now += 5200.0;
        // From page 4 the four ticks go 5, 6, 7 and back to 0, as there are eight pages.
        led.timerCallback();
    }
    EXPECT_EQ (led.pageIndex, 0) << "the pages wrap";

    // The idle text keeps the pages running; any other text stops them, the idle text restarts them.
    led.setText ("  " + kelo::ui::ModulatorsLedDisplay::idleText() + "\n");
    // The idle text was padded with spaces and a line break and still counts as idle, so the
    // comparison ignores surrounding white space.
    EXPECT_TRUE (led.paging);
    EXPECT_EQ (led.pageIndex, 0);
    led.setText ("A\nB\nC");
    EXPECT_FALSE (led.paging);
    EXPECT_EQ (led.text, "A\nB\nC");
    now += 9000.0;
    led.timerCallback();
    EXPECT_EQ (led.text, "A\nB\nC");
    // Moves the index away from 0, so that the reset below can be seen.
    led.pageIndex = 5;
    led.setText (kelo::ui::ModulatorsLedDisplay::idleText());
    EXPECT_TRUE (led.paging);
    EXPECT_EQ (led.pageIndex, 0);
    EXPECT_EQ (led.text, led.pages[0]);
    // The interval starts afresh with the idle text. With the old time kept, 9000 ms would already
    // have passed and the first page would turn at the next tick.
    EXPECT_EQ (led.lastPageTimeMs, now);

    // A single page never turns.
    led.pages = juce::StringArray ("only");
    now += 99999.0;
    led.timerCallback();
    EXPECT_EQ (led.pageIndex, 0);
}

TEST (ModulatorsPanel, LedLineDrawsAFramelessPanelAndNothingBelowItsMinimumSize)
{
    kelo::ui::ModulatorsLedDisplay led;
    led.text = "A\nB\n";

    // Draws on a new, fully transparent image each time, so any pixel with alpha above zero was
    // painted by this call.
    auto draw = [&] (int width, int height)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        led.setSize (width, height);
        juce::Graphics g (image);
        led.paint (g);
        return image;
    };

    // Rows 1 and 2 at mid-width lie where the matrix readout draws its two frames; here they show
    // the panel's own top colour.
    const auto image = draw (240, 72);
    for (const int y : { 1, 2 })
    {
        const auto pixel = image.getPixelAt (120, y);
        EXPECT_NEAR (pixel.getRed(), 0x0b, 2) << "row " << y;
        EXPECT_NEAR (pixel.getGreen(), 0x11, 2) << "row " << y;
        EXPECT_NEAR (pixel.getBlue(), 0x18, 2) << "row " << y;
    }

    juce::Image framed (juce::Image::ARGB, 240, 72, true);
    {
        juce::Graphics g (framed);
        kelo::ui::DotLedText::paint (g, 240, 72, led.text, 0.0);
    }
    // The same text at the same size, drawn by the framed painter, gives another colour at this
    // pixel. That shows the pixel above is a place where a frame would be noticed.
    EXPECT_NE (framed.getPixelAt (120, 1), image.getPixelAt (120, 1));

    struct Size
    {
        int width, height;
        bool drawn;
    };
    // The smallest size drawn is 22 by 14, both included. The first two cases each miss one limit
    // by a single pixel.
    for (const auto& s : { Size { 21, 72, false }, Size { 240, 13, false }, Size { 22, 14, true } })
        EXPECT_EQ (draw (s.width, s.height).getPixelAt (s.width / 2, s.height / 2).getAlpha() > 0, s.drawn)
            << s.width << " x " << s.height;
}

TEST (ModulatorsPanel, InformationTextNamesTheControlItsValueAndTip)
{
    RecordingPanel p;
    auto& panel = p.panel;
    panel.revealCard (p.index ("LFO 3"));

    auto& slider = panel.followerHighPass;
    slider.setRange (0.0, 100.0, 0.01);
    // The range is set before the value, which would otherwise be held to the range in force
    // before. The 0.01 step turns 12.345 into 12.35, and dontSendNotification keeps the change
    // from acting on the panel.
    slider.setValue (12.345, juce::dontSendNotification);
    // The outer spaces are there to be trimmed from the tip line.
    slider.setTooltip ("  High-pass filter for sidechain detector. ");
    auto& integerSlider = panel.lfoManualKey;
    integerSlider.setRange (0.0, 127.0, 1.0);
    integerSlider.setValue (60.0, juce::dontSendNotification);
    panel.sceneLocks[2].setToggleState (true, juce::dontSendNotification);

    struct Case
    {
        juce::Component* component;
        const char* text;
    };
    // The name and the tip are put in capitals, while the value keeps its case ("1 Bar", "On"). A
    // slider with a step of 1 shows no decimals. Only the selected card says SELECTED, and a card
    // without a source shows INFO in place of its number. A control whose identifier has no
    // display name shows the identifier itself in capitals, as "MODTRIGGERINVERT2" does.
    const Case cases[] {
        { &p.card ("LFO 3"), "LFO 3\nVAL SRC 3  SELECTED\nTIP: DRAG TO MATRIX DESTINATION TO ASSIGN LFO 3 AS MODULATION SOURCE" },
        { &p.card ("LFO 2"), "LFO 2\nVAL SRC 2\nTIP: DRAG TO MATRIX DESTINATION TO ASSIGN LFO 2 AS MODULATION SOURCE" },
        { &p.card ("SCENE A"), "SCENE A\nVAL INFO\nTIP: SCENE SNAPSHOT VALUES. SET MORPH XYZ AND FILTER STATES FOR THIS SCENE, THEN MORPH BETWEEN SCENES FROM SCENE MASTER." },
        { &slider, "SIDECHAIN HP\nVAL 12.35\nTIP: HIGH-PASS FILTER FOR SIDECHAIN DETECTOR." },
        { &integerSlider, "LFO MANUAL KEY\nVAL 60\nTIP: MANUAL MIDI NOTE USED WHEN LFO KEY SOURCE IS SET TO MANUAL." },
        { &panel.movementBars, "MOVEMENT LENGTH\nVAL 1 Bar\nTIP: COMPOSED MOVEMENT PHRASE LENGTH: 1, 2, 4, 8, OR 16 BARS." },
        { &panel.sceneLocks[2], "LOCK SCENE MORPH Z\nVAL On\nTIP: LOCK MORPH Z FROM SCENE OVERRIDE." },
        { &panel.sceneLocks[3], "LOCK SCENE CUTOFF\nVAL Off\nTIP: LOCK CUTOFF FROM SCENE OVERRIDE." },
        { &panel.sceneSliders[0][0], "SCENE A MORPH X\nVAL 0.0000\nTIP: ADJUST THIS PARAMETER TO SHAPE MODULATOR BEHAVIOR AND ROUTING RESPONSE." },
        { &panel.triggerControls[1].invert, "MODTRIGGERINVERT2\nVAL Off\nTIP: INVERT FLIPS THE TRIGGER OUTPUT FOR INVERSE GATES OR DUCKING-STYLE BEHAVIOR." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (panel.buildInfoText (c.component), c.text);

    // A header of a card without a source shows SELECTED when selected, and its own tip otherwise.
    p.panel.revealCard (p.index ("SCENE A"));
    // Cuts out the second line: what follows the first line break, up to the next.
    EXPECT_EQ (panel.buildInfoText (&p.card ("SCENE A")).fromFirstOccurrenceOf ("\n", false, false).upToFirstOccurrenceOf ("\n", false, false),
               "VAL SELECTED");

    // Nothing registered up the parents: the idle text, and showInfoFor shows the current entry again.
    juce::Component stray;
    EXPECT_EQ (panel.buildInfoText (&stray), kelo::ui::ModulatorsLedDisplay::idleText());
    EXPECT_EQ (panel.buildInfoText (nullptr), kelo::ui::ModulatorsLedDisplay::idleText());
    panel.showInfoFor (&slider);
    panel.showInfoFor (&stray);
    EXPECT_EQ (firstLine (panel.ledDisplay.text), "SIDECHAIN HP");
}

TEST (ModulatorsPanel, DisplayNamesComeFromTheTableOrThePrefixRules)
{
    // Pins the size of the name table, so a name added or lost needs a matching change here.
    EXPECT_EQ (ModulatorsPanel::displayNameTableSize(), 158);

    // After "modsrc:" only a number above zero gives "Source n". Empty text, 0, -2 and letters all
    // give "Mod Source", while leading spaces and whatever follows the digits are ignored, so "
    // 12|LFO" is 12. An identifier that no rule covers comes back in capitals, and an empty one
    // stays empty.
    const std::pair<const char*, const char*> cases[] {
        { "env1Attack", "ENV1 Attack" },       { "env3TriggerSync", "ENV3 Trigger Clock" },
        { "lfoRate", "LFO1 Rate" },            { "lfo3Start", "LFO3 Start Phase" },
        { "lfo2KeyTrackClamp", "LFO2 Key Clamp" }, { "sidechainPeak", "Sidechain Peak Mode" },
        { "midiLearnMacro4CC", "Macro 4 MIDI CC" }, { "sceneCTransform", "Scene C Transform" },
        { "sceneLockMix", "Lock Scene Mix" },  { "modProcInB3", "PROC3 Input B" },
        { "movementRateScale", "Movement Sync Speed" }, { "macro2Max", "Macro 2 Max" },
        { "stepSeqStep12", "Step 12" },        { "automationPoint7", "Automation Point 7" },
        { "modsrc:", "Mod Source" },           { "modsrc:0", "Mod Source" },
        { "modsrc:x", "Mod Source" },          { "modsrc:-2", "Mod Source" },
        { "modsrc:5", "Source 5" },            { "modsrc: 12|LFO", "Source 12" },
        { "abc", "ABC" },                      { "lfo1Rate", "LFO1RATE" },
        { "lfoDelayTriggerMode", "LFODELAYTRIGGERMODE" }, { "", "" },
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ (ModulatorsPanel::displayNameForParameter (id), name) << id;
}

TEST (ModulatorsPanel, InfoLinesOfBusAndProcessorCardsAndTheCustomShapeSource)
{
    ModulatorsPanel panel;
    // An interval of 0 makes the slider continuous, so 12.34 is kept and the shortening to "12.3"
    // happens in the text.
    panel.busLag[1].setRange (0.0, 100.0, 0.0);
    panel.busLag[1].setValue (12.34);
    EXPECT_EQ (panel.busPreviews[1].getLines().joinIntoString ("|"), "BUS2 reusable matrix signal|Lag 12.3 ms|Smoothing for BUS2 output motion");

    auto& proc = panel.processorControls[1];
    proc.param.setRange (0.0, 1.0, 0.0);
    proc.param.setValue (0.5);
    // Nothing is selected in the three boxes yet: an empty input reads "None" and an empty type
    // reads "Sum".
    EXPECT_EQ (proc.preview.getLines().joinIntoString ("|"), "Mod processor|None  Sum  None|Param 0.500");
    proc.type.addItem ("Min", 4);
    proc.type.setSelectedId (4, juce::dontSendNotification);
    proc.inputA.addItem ("Macro1", 9);
    proc.inputA.setSelectedId (9, juce::dontSendNotification);
    EXPECT_EQ (proc.preview.getLines()[1], "Macro1  Min  None");

    // The LFO previews share one cache, refreshed from the processor's shape once it is given.
    const auto sine = panel.customShapeCache;
    EXPECT_EQ (panel.lfoControls[2].preview.customShape(), sine);
    ModulatorsPanel::Shape ramp {};
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i / 1024.0f;
    // The function returns a copy of ramp at each call, and no refresh is asked for: reading
    // customShape() on the next line is enough to bring the new shape in.
    panel.getCustomLfoShape = [&] { return ramp; };
    EXPECT_EQ (panel.lfoControls[0].preview.customShape(), ramp);
    panel.getCustomLfoShape = nullptr;
    // With the function gone the cache keeps the last shape. This preview was not the one that
    // fetched it, so finding the ramp here shows that the cache is shared.
    EXPECT_EQ (panel.lfoControls[1].preview.customShape(), ramp);
}

TEST (ModulatorsPanel, OuterLayoutStacksTheCardsUnderTheLedLine)
{
    {
        // A narrow panel: the LED keeps 240 px and sticks out on both sides.
        RecordingPanel p (200, 900);
        p.panel.resized();
        // The line is centred, so its left edge is (200 - 240) / 2 = -20.
        EXPECT_EQ (p.panel.ledDisplay.getBounds(), r (-20, 8, 240, 72));
        // The usable width is 200 less 8 on each side, 184, of which the close button takes 34 and
        // its gap 4. The top is the display's bottom at 80 plus 6.
        EXPECT_EQ (p.card ("ENV 1").getBounds(), r (8, 86, 184 - 34 - 4, 34));
        EXPECT_EQ (p.card ("ENV 1").closeButton.getBounds(), r (158, 86, 34, 34));
        // The body follows the header without a gap, at 86 + 34 = 120, and uses the full 184
        // because no close button stands beside it.
        EXPECT_EQ (p.card ("ENV 1").body.getBounds(), r (8, 120, 184, 286));
        EXPECT_EQ (p.panel.addModulatorButton.getBounds(), r (8, 120 + 286 + 8, 184, 34));
        // A hidden card gets empty bounds, so no old position is left behind.
        EXPECT_EQ (p.card ("LFO 1").getBounds(), juce::Rectangle<int>());
    }
    {
        // No card shown: the add button sits right under the LED.
        RecordingPanel p (400, 900);
        p.panel.showOnlySourceCards ({});
        EXPECT_EQ (p.panel.addModulatorButton.getBounds(), r (8, 72 + 6 + 8, 384, 34));
        EXPECT_EQ (p.panel.ledDisplay.getBounds(), r (40, 8, 320, 72));
    }
    {
        // Every card shown: no add button; folded cards take one header row and their gap.
        RecordingPanel p (400, 16000);
        for (int i = 0; i < 48; ++i)
            p.panel.revealCard (i);
        // A revealed card is open, so this click folds it.
        p.card ("ENV 2").triggerClick();
        tavo::test::pumpMessages (20);
        EXPECT_FALSE (p.panel.addModulatorButton.isVisible());
        EXPECT_EQ (p.panel.addModulatorButton.getBounds(), juce::Rectangle<int>());
        // The next header comes 8 px below the folded header, so the hidden body takes up no room.
        EXPECT_EQ (p.card ("ENV 3").getY(), p.card ("ENV 2").getBottom() + 8);
        EXPECT_FALSE (p.card ("ENV 2").body.isVisible());
    }

    // The macro strip needs 268 px below the stack (112 expanded).
    struct StripCase
    {
        bool expanded;
        int left;
        bool shown;
    };
    // Each layout is tried one pixel below its limit and exactly on it.
    const StripCase strips[] { { false, 267, false }, { false, 268, true }, { true, 111, false }, { true, 112, true } };
    for (const auto& c : strips)
    {
        // The first, tall size serves only to find where the stack ends. The panel is then cut to
        // that point plus the space under test plus the 8 px bottom margin.
        RecordingPanel p (400, 2000);
        p.panel.setExpandedLayout (c.expanded);
        p.panel.resized();
        const auto stackBottom = p.panel.addModulatorButton.getBottom();
        p.panel.setSize (400, stackBottom + c.left + 8);
        EXPECT_EQ (p.panel.macroSliders[0].isVisible(), c.shown) << c.expanded << " " << c.left;
        EXPECT_EQ (p.panel.macroSliders[3].getBounds().isEmpty(), ! c.shown);
        // The compact knob's left edge is 14 + 86 + (372 - 86 - 46) / 2 = 220, and its top is 4 +
        // 30 - 34 = 0 px below the stack.
        if (c.shown && ! c.expanded)
        {
            // Labels 86 wide at x 14, knobs 46 x 68 centred on their rows.
            EXPECT_EQ (p.panel.macroSliders[0].getBounds(), r (14 + 86 + (372 - 86 - 46) / 2, stackBottom + 4 + 30 - 34, 46, 68));
            // The fourth knob starts 198 px below the first, which makes 66 px a row.
            EXPECT_EQ (p.panel.macroSliders[3].getY(), stackBottom + 202 + 30 - 34);
        }
        // Expanded, the knobs stand side by side: four columns of 87 and three gaps of 12 fill the
        // 384 px of usable width. The second starts at 8 + 87 + 12 = 107.
        if (c.shown && c.expanded)
            EXPECT_EQ (p.panel.macroSliders[1].getBounds(), r (8 + 87 + 12, stackBottom + 66 - 44, 87, 88));
    }

    // A second pass creates no label and moves nothing.
    RecordingPanel p (400, 1200);
    p.panel.resized();
    // The layout makes its labels as it goes, so the count is taken after one full pass and has to
    // stay the same after another.
    const auto labels = p.panel.layoutLabels.size();
    std::vector<juce::Rectangle<int>> before;
    for (auto* child : p.panel.getChildren())
        before.push_back (child->getBounds());
    p.panel.resized();
    EXPECT_EQ (p.panel.layoutLabels.size(), labels);
    // The four macro captions and the six of the open ENV 1 card.
    EXPECT_EQ (labels, 10);
    size_t i = 0;
    // Children are compared by position in the child list, so a second pass that added or
    // reordered any of them would fail here too.
    for (auto* child : p.panel.getChildren())
        EXPECT_EQ (child->getBounds(), before[i++]);

    auto& label = p.panel.findOrCreateLabel (p.panel.cards[0]->body, "env1_attack", "Attack");
    // The key decides which label is returned, not the text. The second call finds the same label
    // and gives it the new text, which is how repeated layout passes avoid piling up labels.
    EXPECT_EQ (&p.panel.findOrCreateLabel (p.panel.cards[0]->body, "env1_attack", "Again"), &label);
    EXPECT_EQ (label.getText(), "Again");
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xf294a3ae));
}
