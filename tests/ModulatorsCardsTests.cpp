/*
 * Checks the cards of a modulator panel: which controls each card body holds and in what order,
 * the menus, tooltips, colours and ranges those controls start with, and the pixel geometry the
 * layout functions give them. Each test builds its own panel, so no state passes between tests.
 * Cards are found by title and controls through the panel's public arrays. Geometry is tested in
 * two ways: by sizing a card body and calling its layout function directly, or by sizing the
 * panel, revealing a card and letting the panel lay itself out. Behaviour is driven by synchronous
 * selections and simulated clicks, so the result can be read on the next line.
 */
#include "support/EditorTestSupport.h"
#include "support/RectangleShorthand.h"
#include "ui/kelo/ParameterSyncScope.h"
#include "ui/kelo/modulators/ModulatorsPanel.h"
#include "ui/kelo/modulators/cards/CardFamilies.h"

#include <gtest/gtest.h>

using kelo::ui::ModulatorsPanel;

namespace
{
using tavo::test::r;

// Linear search on the exact title, returning the first match. The reference points into the panel
// and is valid only while the panel lives. A wrong title throws instead of returning null, so the
// test fails with the missing title in its message and callers can use the result without a check.
ModulatorsPanel::DragHeaderButton& cardTitled (ModulatorsPanel& panel, const juce::String& title)
{
    for (auto* header : panel.cards)
        if (header->title == title)
            return *header;
    throw std::runtime_error ("no card " + title.toStdString());
}

using tavo::test::click;

// Item texts with their ids, and the heading each item sits under.
struct CardMenuEntry
{
    // The aggregate is filled by position with text, heading and id, so reordering these members
    // would swap text and heading without a compile error.
    juce::String text, heading;
    int id;
};

// Walks the box's root menu in display order and remembers the last section header seen, so each
// entry carries the heading above it. Entries before the first header get an empty heading. The
// iterator does not descend into submenus, and whatever is not a section header counts as an
// entry, a separator included, which is why callers can rely on the size to catch stray rows.
std::vector<CardMenuEntry> cardMenuEntries (juce::ComboBox& box)
{
    std::vector<CardMenuEntry> entries;
    juce::String heading;
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            heading = item.text;
        else
            entries.push_back ({ item.text, heading, item.itemID });
    }
    return entries;
}
} // namespace

// Comparing whole vectors of child pointers checks count, identity and order together. Child order
// is also JUCE's back-to-front order, so adding a control in a different place fails here even if
// the layout looks the same.
TEST (ModulatorsCards, EnvelopeAndLfoBodiesHoldTheirControlsInOrder)
{
    ModulatorsPanel panel;
    for (int i = 0; i < 3; ++i)
    {
        auto& env = panel.envelopeControls[(size_t) i];
        // Titles count from 1 while the control arrays count from 0, hence i + 1 here and in the
        // other title and tooltip checks.
        auto& envBody = cardTitled (panel, "ENV " + juce::String (i + 1)).body;
        const std::vector<juce::Component*> expectedEnv { &env.preview, &env.attack, &env.decay, &env.sustain, &env.release,
                                                          &env.triggerMode, &env.triggerSync };
        EXPECT_EQ (std::vector<juce::Component*> (envBody.getChildren().begin(), envBody.getChildren().end()), expectedEnv);

        auto& lfo = panel.lfoControls[(size_t) i];
        auto& lfoBody = cardTitled (panel, "LFO " + juce::String (i + 1)).body;
        const std::vector<juce::Component*> expectedLfo { &lfo.preview, &lfo.rate, &lfo.depth, &lfo.delay, &lfo.start, &lfo.shape,
                                                          &lfo.syncNote, &lfo.delayTriggerMode, &lfo.delayTriggerSync,
                                                          &lfo.syncButton, &lfo.invertButton, &lfo.editShapeButton };
        EXPECT_EQ (std::vector<juce::Component*> (lfoBody.getChildren().begin(), lfoBody.getChildren().end()), expectedLfo);
    }
    // The first LFO's slider is registered without a number: "lfoRate" finds it and "lfo1Rate"
    // finds nothing. Code that builds names from an index has to treat LFO 1 as a special case.
    EXPECT_EQ (panel.findSlider ("lfoRate"), &panel.lfoControls[0].rate);
    EXPECT_EQ (panel.findSlider ("lfo1Rate"), nullptr);
}

TEST (ModulatorsCards, LfoShapeBoxListsFiftyFourShapesUnderTheirHeadings)
{
    ModulatorsPanel panel;
    for (auto& lfo : panel.lfoControls)
    {
        const auto entries = cardMenuEntries (lfo.shape);
        // An assertion rather than an expectation, because the cases below index entries directly
        // by id and a shorter list would be read out of bounds.
        ASSERT_EQ (entries.size(), 54u);
        // Ids run without gaps in display order across the headings, so the entry with id n sits
        // at index n - 1. The cases below use this: id 22, "Bounce", is read from index 21.
        // Inserting a shape in the middle would shift the ids after it.
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ (entries[i].id, (int) i + 1);

        struct Case { int id; const char* text; const char* heading; };
        for (const auto& c : { Case { 1, "Sine", "Core" }, Case { 22, "Bounce", "Wave Cycles" }, Case { 23, "Custom", "User" },
                               Case { 24, "Stair Up", "Advanced" }, Case { 41, "Sidechain Pump", "Envelope / Pump" },
                               Case { 54, "Triplet Pulse", "New Shapes" } })
        {
            EXPECT_EQ (entries[(size_t) c.id - 1].text, c.text);
            EXPECT_EQ (entries[(size_t) c.id - 1].heading, c.heading);
        }
        // Filling the menu selects nothing; id 0 is JUCE's value for no selection.
        EXPECT_EQ (lfo.shape.getSelectedId(), 0);
    }

    // A shorter list adds what it has; the headings stay.
    juce::ComboBox box;
    kelo::ui::families::populateLfoShapeMenu (box, juce::StringArray { "Sine", "Triangle" });
    // getNumItems() leaves out section headings, whose id is 0, so the two shapes count as 2
    // although the menu also holds 12 headings. The headings therefore need the separate walk
    // below.
    EXPECT_EQ (box.getNumItems(), 2);
    int headings = 0;
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        headings += it.getItem().isSectionHeader ? 1 : 0;
    EXPECT_EQ (headings, 12);
}

// Covers the choice lists of the three envelopes and LFOs. In each list the ids are checked at
// both ends: the first item has id 1 and the last has an id equal to the item count, so "1/16D" is
// id 11 in the lists that begin with "Bar" and id 10 in the one that begins with "1/1".
TEST (ModulatorsCards, EnvelopeAndLfoListsTooltipsAndEmptyTexts)
{
    ModulatorsPanel panel;
    struct Case { juce::ComboBox* box; int items; const char* first; const char* last; };
    for (int i = 0; i < 3; ++i)
    {
        auto& env = panel.envelopeControls[(size_t) i];
        auto& lfo = panel.lfoControls[(size_t) i];
        for (const auto& c : { Case { &env.triggerMode, 6, "Global", "Modulation" }, Case { &env.triggerSync, 11, "Bar", "1/16D" },
                               Case { &lfo.syncNote, 10, "1/1", "1/16D" }, Case { &lfo.delayTriggerMode, 6, "Global", "Modulation" },
                               Case { &lfo.delayTriggerSync, 11, "Bar", "1/16D" } })
        {
            // Stops the test on a wrong count, since the count is used below as the index of the
            // last item.
            ASSERT_EQ (c.box->getNumItems(), c.items);
            EXPECT_EQ (c.box->getItemText (0), c.first);
            EXPECT_EQ (c.box->getItemId (0), 1);
            EXPECT_EQ (c.box->getItemText (c.items - 1), c.last);
            EXPECT_EQ (c.box->getItemId (c.items - 1), c.items);
            EXPECT_EQ (c.box->getSelectedId(), 0);
        }
        // With id 0 selected the division box shows this text, so "Legacy" is the look of an empty
        // selection and not an item that can be chosen.
        EXPECT_EQ (lfo.syncNote.getTextWhenNothingSelected(), "Legacy");

        const auto n = juce::String (i + 1);
        EXPECT_EQ (env.triggerMode.getTooltip(), "ENV " + n + " trigger mode: Global, Clock Sync, MIDI, Sidechain, Main, or Modulation.");
        EXPECT_EQ (lfo.rate.getTooltip(), "LFO " + n + " rate (free Hz or synced division)");
        EXPECT_EQ (lfo.syncButton.getTooltip(), "Sync LFO " + n + " rate to host tempo");
        EXPECT_EQ (lfo.editShapeButton.getTooltip(), "Open custom LFO shape editor");
        EXPECT_EQ (lfo.editShapeButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff1c2834));
    }
}

// Envelope knobs and LFO knobs differ in their text box outline. An envelope knob's outline is its
// own fill colour with alpha 0x8c, as in 0xfff2b46a and 0x8cf2b46a for Attack, while both LFO
// knobs share the grey 0xff222d36 whatever their fill.
TEST (ModulatorsCards, KnobsCarryTheirNamesAndColoursWithTheOutlineTheirRegistrationLeaves)
{
    ModulatorsPanel panel;
    struct Case { juce::Slider* knob; const char* name; juce::uint32 fill, track, outline; };
    for (int i = 0; i < 3; ++i)
    {
        auto& e = panel.envelopeControls[(size_t) i];
        auto& l = panel.lfoControls[(size_t) i];
        for (const auto& c : { Case { &e.attack, "Attack", 0xfff2b46a, 0xfff4c184, 0x8cf2b46a },
                               Case { &e.release, "Release", 0xffc596ff, 0xffcfa8ff, 0x8cc596ff },
                               Case { &l.rate, "Rate", 0xff79dcff, 0xff8de1ff, 0xff222d36 },
                               Case { &l.start, "Start", 0xff8de0a6, 0xff9ee4b3, 0xff222d36 } })
        {
            EXPECT_EQ (c.knob->getName(), c.name);
            // The knob name is streamed into the failure message because the four cases run
            // through the same lines for three indices, and the line number alone would not tell
            // which knob failed.
            EXPECT_EQ (c.knob->findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (c.fill)) << c.name;
            EXPECT_EQ (c.knob->findColour (juce::Slider::trackColourId), juce::Colour (c.track)) << c.name;
            EXPECT_EQ (c.knob->findColour (juce::Slider::textBoxOutlineColourId), juce::Colour (c.outline)) << c.name;
            EXPECT_TRUE (c.knob->isRotary());
        }
    }
}

TEST (ModulatorsCards, EnvelopeLayoutPlacesPreviewCaptionsKnobsAndChoiceRow)
{
    ModulatorsPanel panel;
    auto& body = cardTitled (panel, "ENV 1").body;
    auto& env = panel.envelopeControls[0];

    // With a 7 px margin, a 300 px body leaves 286 px. Four columns with three 10 px gaps give
    // (286 - 30) / 4 = 64 px each, at x 7, 81, 155 and 229.
    body.setBounds (0, 0, 300, 262);
    // The last argument becomes part of the ids of the labels the layout creates: "env1" yields
    // "envlbl_env1_A", which the lambda below looks up.
    kelo::ui::families::layoutEnvelopeCard (panel, body, env, "env1");
    EXPECT_EQ (env.preview.getBounds(), r (7, 7, 286, 76));
    auto label = [&] (const char* id) { return body.findChildWithID (juce::String ("envlbl_env1_") + id); };
    ASSERT_NE (label ("A"), nullptr);
    EXPECT_EQ (label ("A")->getBounds(), r (7, 92, 64, 13));
    EXPECT_EQ (label ("D")->getBounds(), r (81, 92, 64, 13));
    // findChildWithID() returns a plain Component pointer, so reading the caption needs the cast
    // to Label.
    EXPECT_EQ (dynamic_cast<juce::Label*> (label ("S"))->getText(), "S");
    // Knob area 104 high at y 107, knobs 64 + 22 high centred in it.
    EXPECT_EQ (env.attack.getBounds(), r (7, 116, 64, 86));
    EXPECT_EQ (env.release.getBounds(), r (229, 116, 64, 86));
    // Choice row: trigger 160 wide (0.56 of 286), clock the rest after a 6 px gap.
    EXPECT_EQ (label ("trigmode")->getBounds(), r (7, 219, 160, 13));
    EXPECT_EQ (dynamic_cast<juce::Label*> (label ("trigsync"))->getText(), "Clock");
    EXPECT_EQ (env.triggerMode.getBounds(), r (7, 232, 160, 24));
    EXPECT_EQ (env.triggerSync.getBounds(), r (173, 232, 120, 24));

    // A second pass finds its labels again.
    const auto children = body.getNumChildComponents();
    kelo::ui::families::layoutEnvelopeCard (panel, body, env, "env1");
    EXPECT_EQ (body.getNumChildComponents(), children);

    // A narrow body keeps 56 px columns; the knobs keep the full column width.
    body.setBounds (0, 0, 100, 262);
    kelo::ui::families::layoutEnvelopeCard (panel, body, env, "env1");
    // Here 86 px are left inside the margins, and an even split would give (86 - 30) / 4 = 14 px,
    // so the 56 px minimum applies. The second column starts at 73 and its label is cut to the 20
    // px that remain, while the decay knob keeps 56.
    EXPECT_EQ (label ("A")->getWidth(), 56);
    EXPECT_EQ (label ("D")->getBounds().getX(), 7 + 56 + 10);
    EXPECT_EQ (label ("D")->getWidth(), 86 - 56 - 10);
    EXPECT_EQ (env.decay.getWidth(), 56);
    // A 0.56 share of 86 px would be 48, so the trigger box does not follow the share in a narrow
    // body and takes the full 86 px.
    EXPECT_EQ (env.triggerMode.getWidth(), 86);
}

// Follows the LFO card from top to bottom in a body 300 px wide, where 286 px lie between the
// margins. Each row fills that width with 6 px gaps: shape and division are 177 + 6 + 103, and the
// three buttons 66 + 6 + 84 + 6 + 124.
TEST (ModulatorsCards, LfoLayoutStacksKnobsShapeButtonsAndDelayRows)
{
    ModulatorsPanel panel;
    auto& body = cardTitled (panel, "LFO 1").body;
    auto& lfo = panel.lfoControls[0];
    body.setBounds (0, 0, 300, 356);
    kelo::ui::families::layoutLfoCard (panel, body, lfo, "lfo1");

    auto label = [&] (const char* id) { return body.findChildWithID (juce::String ("lfolbl_lfo1_") + id)->getBounds(); };
    EXPECT_EQ (lfo.preview.getBounds(), r (7, 7, 286, 66));
    EXPECT_EQ (label ("Rate"), r (7, 79, 64, 14));
    // The knob area starts at y 93, below the caption, and is 92 high. Its middle lies 46 down,
    // and half of the 86 px knob is 43, which puts the knob at y 96.
    EXPECT_EQ (lfo.rate.getBounds(), r (7, 93 + 46 - 43, 64, 86));
    EXPECT_EQ (label ("shape"), r (7, 189, 177, 12));
    EXPECT_EQ (lfo.shape.getBounds(), r (7, 201, 177, 26));
    EXPECT_EQ (lfo.syncNote.getBounds(), r (190, 201, 103, 26));
    EXPECT_EQ (label ("polarity"), r (79, 231, 84, 12));
    EXPECT_EQ (lfo.syncButton.getBounds(), r (7, 243, 66, 28));
    EXPECT_EQ (lfo.invertButton.getBounds(), r (79, 243, 84, 28));
    EXPECT_EQ (lfo.editShapeButton.getBounds(), r (169, 243, 124, 28));
    EXPECT_EQ (label ("delaytrig"), r (7, 276, 160, 12));
    EXPECT_EQ (lfo.delayTriggerMode.getBounds(), r (7, 288, 160, 26));
}

// Choosing a mode has to update the box that depends on it without an explicit layout call. Item 2
// enables the clock box at full alpha; items 1 and 3 disable it and dim it to 0.6.
TEST (ModulatorsCards, ModesGateTheClockAndDivisionBoxesOnTheNextLayout)
{
    ModulatorsPanel panel;
    // The height leaves room for the three LFO cards revealed below, so that the panel's own
    // layout reaches them.
    panel.setSize (400, 3000);
    for (int i = 0; i < 3; ++i)
        panel.revealCard (kelo::ui::families::firstLfoCard + i);
    auto& env = panel.envelopeControls[0];
    auto& lfo = panel.lfoControls[0];

    struct Case { int itemId; bool enabled; float alpha; };
    // Item 2 comes up twice, so the box is checked going from disabled back to enabled as well as
    // the other way.
    for (const auto& c : { Case { 2, true, 1.0f }, Case { 3, false, 0.6f }, Case { 2, true, 1.0f }, Case { 1, false, 0.6f } })
    {
        env.triggerMode.setSelectedId (c.itemId, juce::sendNotificationSync);
        EXPECT_EQ (env.triggerSync.isEnabled(), c.enabled);
        // JUCE stores a component's alpha in 8 bits, so a value may come back slightly changed:
        // 0.62 becomes 158 / 255, about 0.6196. The tolerance is wider than that rounding.
        EXPECT_NEAR (env.triggerSync.getAlpha(), c.alpha, 0.005);
        lfo.delayTriggerMode.setSelectedId (c.itemId, juce::sendNotificationSync);
        EXPECT_EQ (lfo.delayTriggerSync.isEnabled(), c.enabled);
        EXPECT_NEAR (lfo.delayTriggerSync.getAlpha(), c.alpha, 0.005);
    }

    // The division box stays visible while sync is off and is only disabled and dimmed, so the
    // card keeps its arrangement when the button is clicked.
    EXPECT_FALSE (lfo.syncButton.getToggleState());
    EXPECT_TRUE (lfo.syncNote.isVisible());
    EXPECT_FALSE (lfo.syncNote.isEnabled());
    EXPECT_NEAR (lfo.syncNote.getAlpha(), 0.62f, 0.005);

    click (lfo.syncButton);
    EXPECT_TRUE (lfo.syncButton.getToggleState());
    EXPECT_TRUE (lfo.syncNote.isEnabled());
    EXPECT_NEAR (lfo.syncNote.getAlpha(), 1.0f, 0.005);
}

// Selecting the custom shape can come from startup, from the user or from a pushed parameter
// value, and only the user's choice may open the editor. customShapeAnchor is used as the
// evidence: it holds the component the editor was opened at, or null.
TEST (ModulatorsCards, ShapeButtonAndCustomChoiceOpenTheEditorOnlyForTheUser)
{
    ModulatorsPanel panel;
    auto& lfo = panel.lfoControls[1];

    // Before the loop runs, choosing "Custom" opens nothing.
    lfo.shape.setSelectedId (ModulatorsPanel::customShapeItemId, juce::sendNotificationSync);
    EXPECT_EQ (panel.customShapeAnchor.getComponent(), nullptr);
    // startupComplete turns true only once messages are pumped, so the test has to run the loop
    // before it can act as the user. Without this wait the clicks below would be tested in the
    // startup state.
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return panel.startupComplete; }));

    // Moves off the custom shape so that the click below has a selection to change. The button's
    // text follows the selection: "Custom..." for another shape, "Edit Shape" for the custom one.
    lfo.shape.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (lfo.editShapeButton.getButtonText(), "Custom...");

    // "Custom..." selects the shape and opens the editor at the box; the button does not toggle.
    click (lfo.editShapeButton);
    EXPECT_EQ (lfo.shape.getSelectedId(), ModulatorsPanel::customShapeItemId);
    EXPECT_EQ (panel.customShapeAnchor.getComponent(), &lfo.shape);
    EXPECT_EQ (lfo.editShapeButton.getButtonText(), "Edit Shape");
    EXPECT_FALSE (lfo.editShapeButton.getToggleState());

    // The custom shape is already selected now, so no selection change takes part and the editor
    // is anchored at the button itself instead of the box.
    click (lfo.editShapeButton);
    EXPECT_EQ (panel.customShapeAnchor.getComponent(), &lfo.editShapeButton);

    // A pushed value only refreshes the shape controls.
    panel.customShapeAnchor = nullptr;
    lfo.shape.setSelectedId (2, juce::sendNotificationSync);
    {
        // Marks the selections made during its lifetime as parameter updates. The braces matter:
        // they end the scope before the checks, so later input counts as the user's again.
        kelo::ui::ParameterSyncScope scope;
        lfo.shape.setSelectedId (ModulatorsPanel::customShapeItemId, juce::sendNotificationSync);
    }
    EXPECT_EQ (panel.customShapeAnchor.getComponent(), nullptr);
    EXPECT_EQ (lfo.editShapeButton.getButtonText(), "Edit Shape");

    // SYNC and INVERT toggle.
    click (lfo.invertButton);
    EXPECT_TRUE (lfo.invertButton.getToggleState());
}

// Checks the child count and the first and last child of ten cards. The macro and MIDI sustain
// cards have empty bodies; the first macro slider sits directly on the panel.
TEST (ModulatorsCards, SettingsAndSourceCardBodiesHoldTheirControls)
{
    ModulatorsPanel panel;
    struct Case { const char* title; int children; juce::Component* first; juce::Component* last; };
    const Case cases[] {
        { "FOLLOW / TRIG", 7, &panel.followerAttack, &panel.envTriggerSource },
        { "BUS 2", 2, &panel.busPreviews[1], &panel.busLag[1] },
        { "PROC 4", 5, &panel.processorControls[3].preview, &panel.processorControls[3].param },
        { "LFO KEY TRACK", 12, &panel.lfoKeySource, &panel.lfoKeyTrack[2].clamp },
        { "SCENE MASTER", 4, &panel.sceneEnable, &panel.sceneMorphCurve },
        { "SCENE B", 10, &panel.sceneSliders[1][0], &panel.sceneSliders[1][9] },
        { "SCENE LOCKS", 10, &panel.sceneLocks[0], &panel.sceneLocks[9] },
        { "MACRO RANGE + MIDI LEARN", 14, &panel.macroMin[0], &panel.midiLearnTarget },
        { "Macro1", 0, nullptr, nullptr }, { "MIDI Sustain", 0, nullptr, nullptr },
    };
    for (const auto& c : cases)
    {
        auto& body = cardTitled (panel, c.title).body;
        ASSERT_EQ (body.getNumChildComponents(), c.children) << c.title;
        if (c.children > 0)
        {
            EXPECT_EQ (body.getChildComponent (0), c.first) << c.title;
            EXPECT_EQ (body.getChildComponent (c.children - 1), c.last) << c.title;
        }
    }
    EXPECT_EQ (panel.macroSliders[0].getParentComponent(), &panel);
    // Child order and row order differ on this card. The third child is the first macro's CC
    // slider, while the layout test below finds the CC sliders in the last rows, so neither order
    // can be derived from the other.
    EXPECT_EQ (cardTitled (panel, "MACRO RANGE + MIDI LEARN").body.getChildComponent (2), &panel.midiLearnCC[0]);
}

// Checks the state of the source controls right after construction, before a value has been loaded
// into them.
TEST (ModulatorsCards, SourceListsInitialSelectionsRangesAndColours)
{
    ModulatorsPanel panel;
    auto& input = panel.processorControls[0].inputA;
    ASSERT_EQ (input.getNumItems(), 41);
    EXPECT_EQ (input.getItemText (40), "Automation");
    EXPECT_EQ (input.getItemId (40), 41);
    EXPECT_EQ (input.getItemText (31), "Trigger 1");
    // In this list the id is the index plus 1, as with index 31 and id 32, and index 40 and id 41.
    // No "Time/Pitch" entry may appear among the 41.
    EXPECT_EQ (input.getItemId (31), 32);
    for (int i = 0; i < input.getNumItems(); ++i)
        EXPECT_FALSE (input.getItemText (i).startsWith ("Time/Pitch"));
    EXPECT_EQ (panel.processorControls[2].type.getItemText (10), "Lag");
    EXPECT_EQ (panel.processorControls[2].type.getTooltip(), "Processor 3 operation type.");
    EXPECT_EQ (panel.envTriggerSource.getNumItems(), 8);

    struct Selection { juce::ComboBox* box; const char* text; };
    for (const auto& s : { Selection { &panel.lfoKeySource, "MIDI" }, Selection { &panel.lfoKeyTrackMode, "Quantized" },
                           Selection { &panel.sceneMorphCurve, "EqualPower" }, Selection { &panel.midiLearnTarget, "None" } })
        EXPECT_EQ (s.box->getText(), s.text);

    struct Range { juce::Slider* slider; double minimum, maximum, step; };
    for (const auto& c : { Range { &panel.lfoManualKey, 0, 127, 1 }, Range { &panel.lfoKeyTrack[1].clamp, 0, 48, 1 },
                           Range { &panel.sceneSliders[1][3], 20, 20000, 1 }, Range { &panel.sceneMorphSmoothing, 0, 1000, 0.1 },
                           Range { &panel.midiLearnCC[3], 0, 128, 1 }, Range { &panel.macroMax[0], 0, 1, 0.0001 } })
    {
        EXPECT_EQ (c.slider->getMinimum(), c.minimum);
        EXPECT_EQ (c.slider->getMaximum(), c.maximum);
        EXPECT_EQ (c.slider->getInterval(), c.step);
    }
    // The first index selects the scene and the second the parameter, so [1][3] is the cutoff of
    // scene B, the slider given the range 20 to 20000 above.
    EXPECT_EQ (panel.findSlider ("sceneBCutoff"), &panel.sceneSliders[1][3]);
    EXPECT_EQ (panel.findButton ("sceneLockResonance")->getTooltip(), "Lock Resonance from Scene override.");
    EXPECT_EQ (panel.midiLearnCC[3].getTooltip(), "MIDI CC binding for Macro 4 (0=Off).");

    struct Look { juce::Slider* knob; const char* name; juce::uint32 fill; };
    for (const auto& c : { Look { &panel.macroSliders[3], "Macro 4", 0xffffc36f }, Look { &panel.busLag[2], "Bus 3 Lag", 0xffa6f2a0 },
                           Look { &panel.processorControls[1].param, "Proc 2 Param", 0xffbe90ff } })
    {
        EXPECT_EQ (c.knob->getName(), c.name);
        EXPECT_EQ (c.knob->findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (c.fill));
        EXPECT_EQ (c.knob->findColour (juce::Slider::textBoxOutlineColourId), juce::Colour (0xff222d36));
        EXPECT_TRUE (c.knob->isRotary());
    }
}

// The slider stores the controller number plus 1 so that 0 can mean off. Stored 75 shows "74", and
// typing "74" stores 75. Typed "0" is therefore controller 0, stored as 1, whereas "Off" and empty
// text both store 0. Both directions must use the same shift, or editing a value would move it by
// one.
TEST (ModulatorsCards, ControllerSlidersShowAndParseTheControllerNumber)
{
    ModulatorsPanel panel;
    auto& cc = panel.midiLearnCC[0];
    struct Shown { double stored; const char* text; };
    for (const auto& c : { Shown { 0, "Off" }, Shown { 1, "0" }, Shown { 75, "74" }, Shown { 128, "127" } })
        EXPECT_EQ (cc.getTextFromValue (c.stored), c.text);
    struct Typed { const char* text; double stored; };
    for (const auto& c : { Typed { "74", 75 }, Typed { "Off", 0 }, Typed { "", 0 }, Typed { "0", 1 }, Typed { "127", 128 } })
        EXPECT_EQ (cc.getValueFromText (c.text), c.stored) << c.text;
}

// Rows are placed in the order of the row list and stacked at a fixed step: 30 px rows every 32 px
// in the compact layout, 46 px rows every 50 px in the expanded one.
TEST (ModulatorsCards, LabelledRowsStackOrSplitIntoTwoColumns)
{
    ModulatorsPanel panel;
    auto& body = cardTitled (panel, "MACRO RANGE + MIDI LEARN").body;
    const auto rows = kelo::ui::families::macroRangeRows (panel);

    body.setBounds (0, 0, 300, 500);
    kelo::ui::families::layoutLabelledRows (panel, body, rows);
    EXPECT_EQ (body.findChildWithID ("lbl_M1 Min")->getBounds(), r (8, 6, 102, 30));
    EXPECT_EQ (panel.macroMin[0].getBounds(), r (110, 6, 182, 30));
    // The last of the 14 rows: 6 + 13 * 32 = 422.
    EXPECT_EQ (panel.midiLearnCC[3].getY(), 422);
    // The "Learn" switch: 56 by 22 at the row's right end, centred in the row; no text of its own.
    EXPECT_EQ (panel.midiLearnEnable.getBounds(), r (8 + 284 - 56, 6 + 8 * 32 + 4, 56, 22));
    EXPECT_TRUE (panel.midiLearnEnable.getButtonText().isEmpty());

    // The expanded layout splits the 14 rows into two columns of seven. An 8 px margin leaves 244
    // px of 260, so a column is (244 - 10) / 2 = 117 px wide and the second starts at 8 + 117 + 10
    // = 135. M4 Min is the seventh row and ends the left column; M4 Max opens the right one.
    panel.setExpandedLayout (true);
    body.setBounds (0, 0, 260, 500);
    kelo::ui::families::layoutLabelledRows (panel, body, rows);
    EXPECT_EQ (body.findChildWithID ("lbl_M1 Min")->getBounds().getX(), 8);
    EXPECT_EQ (body.findChildWithID ("lbl_M4 Min")->getBounds().getX(), 8);
    EXPECT_EQ (body.findChildWithID ("lbl_M4 Min")->getY(), 6 + 6 * 50);
    EXPECT_EQ (body.findChildWithID ("lbl_M4 Max")->getBounds(), r (135, 6, 110, 46));
    EXPECT_EQ (body.findChildWithID ("lbl_Learn")->getBounds(), r (135, 56, 110, 46));
    EXPECT_EQ (panel.midiLearnCC[3].getBounds().getRight(), 135 + 117);

    // Seven rows stay in one column.
    auto& follower = cardTitled (panel, "FOLLOW / TRIG").body;
    follower.setBounds (0, 0, 260, 400);
    kelo::ui::families::layoutLabelledRows (panel, follower, kelo::ui::families::followerRows (panel));
    EXPECT_EQ (follower.findChildWithID ("lbl_Trig Src")->getBounds(), r (8, 6 + 6 * 50, 110, 46));

    // A compact switch row 200 wide: the switch at row x + 144.
    panel.setExpandedLayout (false);
    // Places a single row in a given rectangle, without the list or the body's margins. The row
    // ends at 8 + 200 = 208, so the 56 px switch starts at 152, and (30 - 22) / 2 = 4 puts it at y
    // 44.
    kelo::ui::families::placeLabelledRow (panel, follower, { "Peak", &panel.followerPeak }, 8, 40, 200, 30);
    EXPECT_EQ (panel.followerPeak.getBounds(), r (152, 44, 56, 22));
}

TEST (ModulatorsCards, BusProcessorAndKeyTrackLayouts)
{
    ModulatorsPanel panel;
    auto& bus = cardTitled (panel, "BUS 1").body;
    bus.setBounds (0, 0, 300, 168);
    kelo::ui::families::layoutBusCard (panel, bus, panel.busPreviews[0], panel.busLag[0], "bus1");
    EXPECT_EQ (panel.busPreviews[0].getBounds(), r (7, 7, 286, 62));
    EXPECT_EQ (bus.findChildWithID ("buslbl_bus1_lag")->getBounds(), r (7, 78, 286, 16));
    // The 70 px knob is centred across the inner width: 7 + (286 - 70) / 2 = 115.
    EXPECT_EQ (panel.busLag[0].getBounds(), r (115, 82, 70, 92));

    auto& proc = cardTitled (panel, "PROC 1").body;
    auto& p = panel.processorControls[0];
    proc.setBounds (0, 0, 250, 248);
    kelo::ui::families::layoutProcessorCard (panel, proc, p, "proc1");
    // An even third of the 236 px would be (236 - 12) / 3, about 74 px, but both inputs get 92.
    // With two 6 px gaps they use 196 px, and the operation box takes the remaining 40.
    EXPECT_EQ (p.inputA.getBounds(), r (7, 86, 92, 26));
    EXPECT_EQ (p.inputB.getBounds(), r (105, 86, 92, 26));
    EXPECT_EQ (p.type.getBounds(), r (203, 86, 236 - 196, 26));
    EXPECT_EQ (proc.findChildWithID ("proclbl_proc1_param")->getBounds(), r (7, 116, 236, 13));

    panel.setSize (400, 4000);
    // From here the panel does the layout itself, so the card must be revealed and the panel tall
    // enough to show it. The positions below are those the panel assigned.
    panel.revealCard (kelo::ui::families::keyTrackCard);
    auto& keyTrack = cardTitled (panel, "LFO KEY TRACK").body;
    ASSERT_TRUE (keyTrack.isVisible());
    EXPECT_FALSE (panel.lfoManualKey.isEnabled());
    EXPECT_NEAR (panel.lfoManualKey.getAlpha(), 0.62f, 0.005);
    // The second key source is the one that enables the manual key; the initial "MIDI" choice
    // leaves it disabled and dimmed.
    panel.lfoKeySource.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_TRUE (panel.lfoManualKey.isEnabled());
    EXPECT_NEAR (panel.lfoManualKey.getAlpha(), 1.0f, 0.005);

    const auto amountHeader = keyTrack.findChildWithID ("lktrk_hdr_amt")->getBounds();
    EXPECT_EQ (amountHeader.getX(), 8 + 46);
    EXPECT_EQ (panel.lfoKeyTrack[0].amount.getX(), 8 + 46);
    // Column headers and row controls have to line up, so the second column is checked against the
    // right edge of the first header plus the 6 px gap rather than against a fixed number.
    EXPECT_EQ (panel.lfoKeyTrack[0].centerKey.getX(), amountHeader.getRight() + 6);
    EXPECT_EQ (panel.lfoKeyTrack[0].amount.getHeight(), 30);
    // 30 px rows with 5 px between them.
    EXPECT_EQ (panel.lfoKeyTrack[1].amount.getY() - panel.lfoKeyTrack[0].amount.getY(), 35);

    // Expanded rows are 34 high with 7 px between them.
    panel.setExpandedLayout (true);
    EXPECT_EQ (panel.lfoKeyTrack[2].clamp.getHeight(), 34);
    EXPECT_EQ (panel.lfoKeyTrack[2].clamp.getY() - panel.lfoKeyTrack[1].clamp.getY(), 41);
}

TEST (ModulatorsCards, SequencedAndTriggerCardsHoldTheirControlsAndLists)
{
    ModulatorsPanel panel;
    auto& steps = cardTitled (panel, "STEP SEQUENCER").body;
    // 128 step sliders after 6 other controls, so the last slider is child 133. They are all
    // children of the body, including those of bars not on show.
    ASSERT_EQ (steps.getNumChildComponents(), 134);
    EXPECT_EQ (steps.getChildComponent (3), &panel.stepPageLabel);
    EXPECT_EQ (steps.getChildComponent (133), &panel.stepSliders[127]);
    EXPECT_EQ (panel.stepSliders[5].getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (panel.stepSliders[5].getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (panel.stepSliders[5].getTooltip(), "Step 6 level.");
    // Step names count from 1, so 128 is the last one and 129 finds nothing.
    EXPECT_EQ (panel.findSlider ("stepSeqStep129"), nullptr);
    EXPECT_EQ (cardTitled (panel, "AUTOMATION").body.getNumChildComponents(), 5);
    // The last automation slider has no parent, and the card body holds just five children. This
    // value slider exists without being on screen.
    EXPECT_EQ (panel.automationSliders[255].getParentComponent(), nullptr);
    EXPECT_EQ (cardTitled (panel, "MOVEMENT").body.getNumChildComponents(), 12);
    EXPECT_EQ (cardTitled (panel, "MOVEMENT").body.getChildComponent (11), &panel.movementEditButton);

    struct Selection { juce::ComboBox* box; const char* text; };
    for (const auto& s : { Selection { &panel.automationSnap, "1/8" }, Selection { &panel.movementResetSource, "DAW Transport" },
                           Selection { &panel.triggerControls[4].condition, "Crosses Up" },
                           Selection { &panel.triggerControls[4].output, "Gate" }, Selection { &panel.stepBars, "1 Bar" } })
        EXPECT_EQ (s.box->getText(), s.text);

    for (int t = 0; t < 8; ++t)
    {
        auto& body = cardTitled (panel, "TRIGGER " + juce::String (t + 1)).body;
        ASSERT_EQ (body.getNumChildComponents(), 11);
        EXPECT_EQ (body.getChildComponent (0), &panel.triggerControls[(size_t) t].preview);
        EXPECT_EQ (body.getChildComponent (10), &panel.triggerControls[(size_t) t].invert);
    }
    // The number in the name counts from 1 and the array from 0, so name 6 is index 5.
    EXPECT_EQ (panel.findSlider ("modTriggerHoldMs6"), &panel.triggerControls[5].hold);
    EXPECT_EQ (panel.triggerControls[5].hold.getMaximum(), 2000.0);
    EXPECT_EQ (panel.triggerControls[5].hold.getTextBoxPosition(), juce::Slider::TextBoxRight);

    const auto entries = cardMenuEntries (panel.triggerControls[2].source);
    ASSERT_EQ (entries.size(), 43u);
    EXPECT_EQ (entries.front().text, "Cutoff");
    EXPECT_EQ (entries.front().heading, "Filter");
    juce::StringArray headings;
    for (const auto& e : entries)
    {
        // Keeps the first appearance of each heading, so the joined string checks the order of the
        // groups.
        headings.addIfNotAlreadyThere (e.heading);
        EXPECT_FALSE (e.text.startsWith ("Time/Pitch"));
    }
    EXPECT_EQ (headings.joinIntoString (","), "Filter,Morph,LFO,ENV,Sidechain,Stereo,Input,MIDI,Macros");
    struct Item { const char* text; int id; const char* heading; };
    for (const auto& c : { Item { "Morph Intensity", 42, "Morph" }, Item { "Input Level", 30, "Input" }, Item { "Macro4", 41, "Macros" } })
    {
        // Found by text because the ids here do not follow the display order: "Morph Intensity"
        // sits under the second heading yet has id 42, higher than the 41 of "Macro4" under the
        // last.
        const auto found = std::find_if (entries.begin(), entries.end(), [&] (const CardMenuEntry& e) { return e.text == c.text; });
        ASSERT_NE (found, entries.end()) << c.text;
        EXPECT_EQ (found->id, c.id);
        EXPECT_EQ (found->heading, c.heading);
    }
}

// One page shows one bar of 16 steps, so page p covers steps 16p to 16p + 15. The item ids stand
// for doubling lengths: 1, 2, 3 and 4 select 1, 2, 4 and 8 bars, and 8 bars use the 128 sliders in
// full.
TEST (ModulatorsCards, StepPagingClampsAndShowsOnlyTheBarsSixteenSteps)
{
    ModulatorsPanel panel;
    panel.setSize (400, 4000);
    panel.revealCard (kelo::ui::families::stepSequencerCard);
    auto& body = cardTitled (panel, "STEP SEQUENCER").body;
    ASSERT_TRUE (body.isVisible());

    // Set without a notification so that page 6 of a 4-bar pattern can exist for a moment. The
    // resize then has to clamp it to 3, the last page, which shows steps 48 to 63 numbered 49 to
    // 64.
    panel.stepBars.setSelectedId (3, juce::dontSendNotification);
    panel.stepPage = 6;
    panel.resized();
    EXPECT_EQ (panel.stepPage, 3);
    EXPECT_EQ (panel.stepPageLabel.getText(), "Bar 4 / 4");
    EXPECT_FALSE (panel.stepNextButton.isEnabled());
    EXPECT_TRUE (panel.stepPrevButton.isEnabled());
    int shown = 0;
    for (int s = 0; s < ModulatorsPanel::numStepSliders; ++s)
    {
        const bool inBar = s >= 48 && s < 64;
        shown += panel.stepSliders[(size_t) s].isVisible() ? 1 : 0;
        EXPECT_EQ (panel.stepSliders[(size_t) s].isVisible(), inBar) << s;
        EXPECT_EQ (panel.stepSliders[(size_t) s].isEnabled(), inBar) << s;
    }
    EXPECT_EQ (shown, 16);
    EXPECT_EQ (dynamic_cast<juce::Label*> (body.findChildWithID ("steps_lbl_1"))->getText(), "49");
    EXPECT_EQ (dynamic_cast<juce::Label*> (body.findChildWithID ("steps_lbl_16"))->getText(), "64");

    // ">" seven times in 8 bars reaches the last page; an eighth changes nothing; 2 bars clamps.
    panel.stepBars.setSelectedId (4, juce::sendNotificationSync);
    panel.stepPage = 0;
    for (int press = 0; press < 7; ++press)
        click (panel.stepNextButton);
    EXPECT_EQ (panel.stepPage, 7);
    EXPECT_FALSE (panel.stepNextButton.isEnabled());
    // Calls the handler directly while the button is disabled, which shows that the limit is kept
    // by the handler too and not just by the button's state.
    panel.stepNextButton.onClick();
    EXPECT_EQ (panel.stepPage, 7);
    // Shortening to 2 bars pulls the page back from 7 to 1 during the notification, and the
    // preview receives the clamped bar together with the new length.
    panel.stepBars.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (panel.stepPage, 1);
    EXPECT_EQ (panel.stepPreview.bar, 1);
    EXPECT_EQ (panel.stepPreview.bars, 2);
    click (panel.stepPrevButton);
    EXPECT_EQ (panel.stepPage, 0);
    EXPECT_EQ (panel.stepPageLabel.getText(), "Bar 1 / 2");

    // A 200 px strip: 10 px columns, the fifteenth gets the 4 px left, the sixteenth none.
    body.setBounds (0, 0, 216, 252);
    kelo::ui::families::layoutStepSequencerCard (panel, body);
    EXPECT_EQ (panel.stepSliders[0].getBounds().getX(), 8);
    EXPECT_EQ (panel.stepSliders[0].getWidth(), 10);
    EXPECT_EQ (panel.stepSliders[14].getWidth(), 4);
    EXPECT_EQ (panel.stepSliders[15].getWidth(), 0);
}

TEST (ModulatorsCards, EditorRequestsAndTriggerRangeDrags)
{
    ModulatorsPanel panel;
    click (panel.automationEditButton);
    EXPECT_EQ (panel.automationAnchor.getComponent(), &panel.automationEditButton);
    // The edit button acts as a command, so a click must not leave it switched on.
    EXPECT_FALSE (panel.automationEditButton.getToggleState());

    // Without a callback "Edit Phrase" does nothing; with one it hands over the button.
    click (panel.movementEditButton);
    juce::Component* asked = nullptr;
    // The callback is optional and gets the button as the anchor for the editor. It writes to a
    // local variable that is destroyed before the panel, so it may be called only within this
    // test.
    panel.onOpenMovementEditor = [&] (juce::Component& anchor) { asked = &anchor; };
    click (panel.movementEditButton);
    EXPECT_EQ (asked, &panel.movementEditButton);

    // The preview's drags reach the threshold sliders at once, lower first.
    auto& trigger = panel.triggerControls[2];
    juce::StringArray order;
    // Replaces the slider's change handler with a recorder. The values are written with two
    // decimals, so the float 0.4 reads "0.40" despite its rounding when widened to double.
    trigger.rangeStart.onValueChange = [&] { order.add ("start " + juce::String (trigger.rangeStart.getValue(), 2)); };
    trigger.rangeEnd.onValueChange = [&] { order.add ("end " + juce::String (trigger.rangeEnd.getValue(), 2)); };
    trigger.preview.onStartChanged (0.25f);
    trigger.preview.onEndChanged (0.4f);
    EXPECT_EQ (order.joinIntoString (","), "start 0.25,end 0.40");
}
