// The MACROS page in the real editor over a real processor: what its builder makes, how its
// buttons, cards and knobs show a macro in the dock, and that pushed macro values leave the dock
// where the user left it.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/attachments/ParameterBindings.h"
#include "ui/editor/modulation/MacroColours.h"
#include "ui/editor/modulation/RouteTexts.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;

namespace
{
// Opaque ARGB, indexed by macro from 0; the tests derive the translucent variants from these.
constexpr juce::uint32 macroColours[] { 0xff79dcff, 0xffbe90ff, 0xff8de0a6, 0xffffc36f };

// Holds a processor at layout defaults and an open editor already showing the MACROS page, so each
// test starts from the same empty routes.
struct MacrosPageRig
{
    MacrosPageRig()
    {
        // Done before the editor opens, so its widgets are built from the defaults and not
        // corrected afterwards.
        tavo::test::resetToLayoutDefaults (host.processor());
        open = std::make_unique<OpenEditor> (host.processor());
        open->editor().stopTimer();   // the tests drive the page; the tick's row refresh would restyle the rows
        showMacrosPage();
    }

    void showMacrosPage()
    {
        // Selecting the page comes first, then the layout, then a run of the message loop, so the
        // widgets have bounds and are on screen before a test sends mouse events to them.
        I::selectPage (editor(), Editor::macrosPageIndex);
        editor().refreshHeaderButtonColours();
        editor().resized();
        tavo::test::pumpMessages (50);
    }

    Editor& editor() { return open->editor(); }
    tavo::ui::MacrosPage& page() { return I::macrosPage (editor()); }

    // Declared before the editor because members are destroyed in reverse order: the editor must
    // go while the processor it refers to still exists.
    tavo::test::OfflineHost host;
    std::unique_ptr<OpenEditor> open;
};

juce::Point<float> inWindow (juce::Component& c, juce::Point<int> p)
{
    // The window's peer takes positions relative to the top-level component, so a point inside a
    // widget has to be converted first.
    return c.getTopLevelComponent()->getLocalPoint (&c, p).toFloat();
}

// Sends one raw mouse event through the window, so it takes the same path as real input. The
// modifiers carry the button state: the left button held means press or drag, none means release.
// The caller's time advances by 20 with each call, keeping a sequence of events in order.
void sendMacroMouse (juce::Component& c, juce::Point<int> p, juce::ModifierKeys mods, juce::int64& time)
{
    c.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow (c, p), mods,
                                   juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 20);
}
} // namespace

TEST (MacrosPage, BuilderStylesEveryWidgetAndLeavesEverySlotEmpty)
{
    MacrosPageRig rig;
    auto& page = rig.page();

    // A null text marks the status line, whose wording depends on the routes and is not fixed by
    // the builder.
    const struct
    {
        int index;
        const char* text;
        bool bold;
        float height;
        int justification;
        juce::uint32 colour;
    } headers[] { { 0, "Macros", true, 16.0f, juce::Justification::centredLeft, 0xffe8eef2 },
                  { 1, "Assign each macro to multiple destinations with per-target depth and clamp", false, 11.5f,
                    juce::Justification::centredRight, 0xff94a3ae },
                  { 2, nullptr, false, 11.0f, juce::Justification::centredLeft, 0xff9deaff } };
    for (const auto& h : headers)
    {
        auto& label = page.pageLabels[h.index];
        if (h.text != nullptr)
            EXPECT_EQ (label.getText(), h.text);
        EXPECT_EQ (label.getParentComponent(), &page);
        // The page keeps these labels hidden and without bounds, yet their text and style are
        // still set; the row tests read the status from label 2.
        EXPECT_FALSE (label.isVisible()) << h.index;
        EXPECT_TRUE (label.getBounds().isEmpty()) << h.index;
        EXPECT_EQ (label.getFont().isBold(), h.bold) << h.index;
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), h.height) << h.index;
        EXPECT_EQ (label.getJustificationType(), juce::Justification (h.justification)) << h.index;
        EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (h.colour)) << h.index;
    }
    EXPECT_EQ (page.pageCard.accentColour, juce::Colour (0xff33bff4));
    EXPECT_FLOAT_EQ (page.pageCard.outlineGlow, 0.48f);

    for (int m = 0; m < 4; ++m)
    {
        SCOPED_TRACE (m);
        const auto c = juce::Colour (macroColours[m]);
        const auto n = juce::String (m + 1);
        auto& button = page.macroAssignmentButtons[m];
        EXPECT_EQ (button.getButtonText(), "Macro " + n);
        EXPECT_EQ (button.getTooltip(), "Show Macro " + n + " assignments.");
        EXPECT_FALSE (button.getClickingTogglesState());
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff141c27));
        // The cast selects the withAlpha overload that takes 0 to 255; the other one takes a float
        // from 0 to 1.
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), c.withAlpha ((juce::uint8) 0x57));
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff94a3ae));
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffe8eef2));

        EXPECT_EQ (page.macroCards[m].accentColour, c);
        EXPECT_FLOAT_EQ (page.macroCards[m].outlineGlow, 0.74f);
        EXPECT_EQ (page.macroNameLabels[m].getText(), "Macro " + n);
        EXPECT_EQ (page.macroNameLabels[m].getParentComponent(), &page.macroCards[m]);
        EXPECT_FLOAT_EQ (page.macroNameLabels[m].getFont().getHeight(), 13.4f);
        EXPECT_TRUE (page.macroNameLabels[m].getFont().isBold());
        EXPECT_EQ (page.macroValueLabels[m].findColour (juce::Label::textColourId), c.withAlpha ((juce::uint8) 0xb8));

        auto& knob = page.macroKnobs[m];
        // The knobs belong to the page's card and not to the macro cards, so a knob can still be
        // used while its macro's card is hidden.
        EXPECT_EQ (knob.getParentComponent(), &page.pageCard);
        EXPECT_EQ (knob.getName(), "Macro " + n);
        EXPECT_EQ (knob.getTextBoxWidth(), 78);
        EXPECT_EQ (knob.getTextBoxHeight(), 24);
        EXPECT_EQ (knob.findColour (juce::Slider::rotarySliderFillColourId), c);
        EXPECT_EQ (knob.findColour (juce::Slider::textBoxOutlineColourId), c.withAlpha ((juce::uint8) 0x9e));
        EXPECT_TRUE (knob.getTooltip().endsWith ("Option-drag or Command-drag to assign as modulation source."));

        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE (k);
            // Id 1 is destination 0, the "None" item.
            EXPECT_EQ (page.macroTargetBoxes[m][k].getSelectedId(), 1);
            EXPECT_EQ (page.macroTargetBoxes[m][k].getParentComponent(), &page.macroCards[m]);
            EXPECT_EQ (page.macroTargetBoxes[m][k].findColour (juce::ComboBox::outlineColourId), c.withAlpha ((juce::uint8) 0x70));
            // With no route behind the slot there is nothing to edit, so all three sliders are
            // disabled.
            for (auto* s : { &page.macroTargetAmountSliders[m][k], &page.macroTargetMinSliders[m][k], &page.macroTargetMaxSliders[m][k] })
            {
                EXPECT_FALSE (s->isEnabled());
                EXPECT_EQ (s->getParentComponent(), &page.macroCards[m]);
            }
            EXPECT_EQ (page.macroTargetAmountSliders[m][k].getValue(), 0.0);
            EXPECT_EQ (page.macroTargetMinSliders[m][k].getValue(), 0.0);
            EXPECT_EQ (page.macroTargetMaxSliders[m][k].getValue(), 1.0);
            EXPECT_EQ (page.macroTargetAmountSliders[m][k].getName(), "Macro " + n + " Amount " + juce::String (k + 1));
            EXPECT_EQ (page.macroTargetMaxSliders[m][k].getName(), "Macro " + n + " Max " + juce::String (k + 1));
            // The editor's wiring ends by filling the slots from the routes, which gives an empty
            // slot the refresher's own tooltip.
            EXPECT_EQ (page.macroTargetMinSliders[m][k].getTooltip(), "Minimum destination clamp for this Macro route.");
            // -1 marks a slot without a route; it agrees with the disabled sliders and the "None"
            // item above.
            EXPECT_EQ (I::macroTargetRoutes (rig.editor())[(size_t) m][(size_t) k], -1);
        }
    }

    // Macro 1: its name brightened by 0.32 (truncated), its depth track at alpha 0x7a.
    EXPECT_EQ (page.macroNameLabels[0].findColour (juce::Label::textColourId), juce::Colour (0xff99e4ff));
    EXPECT_EQ (page.macroTargetAmountSliders[0][0].findColour (juce::Slider::trackColourId), juce::Colour (0x7a79dcff));
    // Brightening divides each channel's distance to 255 by 1.32. Red 0x79 is 121, so 255 - 134 /
    // 1.32 = 153.48, cut to 153 or 0x99; blue is already 255 and stays.
    EXPECT_EQ (tavo::ui::macroColourBrightened (0, 0.32f), juce::Colour (0xff99e4ff));
}

TEST (MacrosPage, ValueTextsAndDoubleClickValues)
{
    MacrosPageRig rig;
    auto& page = rig.page();
    auto& state = rig.host.processor().getParameterState();

    // The macro knobs are bound: they read their parameters' own texts, not the page's percent.
    auto& macro3 = *state.getParameter ("macro3");
    // None of these is a whole percent, so a formatter that rounds differently from the
    // parameter's own would show up.
    for (const double value : { 0.995, 0.505, 0.004 })
        EXPECT_EQ (page.macroKnobs[2].getTextFromValue (value), macro3.getText (macro3.convertTo0to1 ((float) value), 0))
            << value;

    // A slot on "None" speaks of destination 0; one on a destination in that destination's terms.
    auto& amount = page.macroTargetAmountSliders[1][3];
    // The formatters ask the slot's box for its destination each time they run, which is why
    // changing the box alone, with no notification, changes the texts below.
    auto& low = page.macroTargetMinSliders[1][3];
    EXPECT_EQ (amount.getTextFromValue (0.3), tavo::ui::formatRouteAmount (0, 0.3));
    EXPECT_EQ (low.getTextFromValue (0.25), tavo::ui::formatDestinationValue (state, 120.0f, 0, 0.25f));
    // Item ids are one above the destination number, so id 5 is formatted as destination 4.
    page.macroTargetBoxes[1][3].setSelectedId (5, juce::dontSendNotification);   // "Cutoff"
    EXPECT_EQ (amount.getTextFromValue (0.3), tavo::ui::formatRouteAmount (4, 0.3));
    // An input above the clamp range is limited before formatting: 1.4 must read like 1.0.
    EXPECT_EQ (low.getTextFromValue (1.4), tavo::ui::formatDestinationValue (state, 120.0f, 4, 1.0f));

    // A double click returns each slider to its value in an empty slot: no depth and a fully open
    // clamp.
    const struct
    {
        juce::Slider* slider;
        double value;
    } doubleClicks[] { { &page.macroTargetMinSliders[0][0], 0.0 }, { &page.macroTargetMaxSliders[0][0], 1.0 },
                       { &page.macroTargetAmountSliders[0][0], 0.0 } };
    for (const auto& c : doubleClicks)
    {
        EXPECT_TRUE (c.slider->isDoubleClickReturnEnabled()) << c.slider->getName();
        EXPECT_EQ (c.slider->getDoubleClickReturnValue(), c.value) << c.slider->getName();
    }
}

TEST (MacrosPage, ButtonsCardsAndAPlainKnobDragShowTheirMacroInTheDock)
{
    MacrosPageRig rig;
    auto& editor = rig.editor();
    auto& page = rig.page();
    // Whatever setup reported is dropped, so the gesture count at the end covers only the clicks
    // and the drag.
    rig.host.notifications().clear();
    // A slot other than the first makes it visible if showing a macro resets the slot.
    I::lastMacroTargetSlot (editor) = 2;

    // A button shows its macro with the slot last edited, and the page shows that macro's card.
    auto& button = page.macroAssignmentButtons[1];
    tavo::test::sendMouseClick (button, inWindow (button, button.getLocalBounds().getCentre()));
    // Macros follow one another in the dock's source index: macro index 0 is 8, 1 is 9 and 2 is
    // 10.
    EXPECT_EQ (I::dockSourceIndex (editor), 9);
    EXPECT_EQ (I::lastMacroIndex (editor), 1);
    EXPECT_EQ (I::lastMacroTargetSlot (editor), 2);
    EXPECT_TRUE (page.macroCards[1].isVisible());
    EXPECT_FALSE (page.macroCards[0].isVisible());
    EXPECT_TRUE (page.macroAssignmentButtons[1].getToggleState());

    // A click on the shown card outside its widgets.
    I::dockSourceIndex (editor) = -1;
    auto& card = page.macroCards[1];
    // The point lies 4 pixels inside the bottom right corner, clear of the card's widgets. The
    // dock index was set to -1 just before, so finding 9 again proves that this click set it.
    tavo::test::sendMouseClick (card, inWindow (card, { card.getWidth() - 4, card.getHeight() - 4 }));
    EXPECT_EQ (I::dockSourceIndex (editor), 9);
    EXPECT_EQ (I::lastMacroTargetSlot (editor), 2);

    // A plain drag of macro 3's knob shows macro 3 and moves the knob.
    auto& knob = page.macroKnobs[2];
    // Events go to the window and are delivered by position, so a knob that is not on screen would
    // never receive the drag.
    ASSERT_TRUE (knob.isShowing());
    const auto before = knob.getValue();
    auto time = juce::Time::getCurrentTime().toMilliseconds();
    const auto centre = knob.getLocalBounds().getCentre();
    const auto pressed = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // One press, five moves of 8 pixels upward ending at -40, then a release at that same point.
    sendMacroMouse (knob, centre, pressed, time);
    for (int step = 1; step <= 5; ++step)
        sendMacroMouse (knob, centre.translated (0, -8 * step), pressed, time);
    // Empty modifiers mean no button is held, which ends the drag; without it the gesture would
    // stay open and no end would be recorded.
    sendMacroMouse (knob, centre.translated (0, -40), juce::ModifierKeys(), time);
    EXPECT_NE (knob.getValue(), before);
    EXPECT_EQ (I::dockSourceIndex (editor), 10);
    EXPECT_EQ (I::lastMacroIndex (editor), 2);

    // The knob's binding writes "macro3" in one gesture; the page itself writes nothing.
    const auto macro3 = rig.host.processor().getParameterState().getParameter ("macro3")->getParameterIndex();
    int begins = 0, ends = 0;
    // Showing a macro in the dock must leave the parameters alone, so each event recorded since
    // the clear has to belong to macro3.
    for (const auto& e : rig.host.notifications().events)
    {
        EXPECT_EQ (e.parameterIndex, macro3);
        begins += e.kind == tavo::test::HostNotificationRecorder::Event::Kind::gestureBegin;
        ends += e.kind == tavo::test::HostNotificationRecorder::Event::Kind::gestureEnd;
    }
    // The five moves share one gesture; a begin and end for each move would make a host see five
    // separate edits.
    EXPECT_EQ (begins, 1);
    EXPECT_EQ (ends, 1);
}

TEST (MacrosPage, AutomatedMacroLeavesTheDockOnTheSlotBeingEdited)
{
    MacrosPageRig rig;
    auto& editor = rig.editor();
    auto& page = rig.page();
    // The knob bound as the attachments bind it.
    tavo::ui::SliderBinding binding (rig.host.processor().getParameterState(), "macro1", page.macroKnobs[0]);

    // Puts macro index 1, slot index 2 in the dock, a different macro from the one automated
    // below.
    I::showMacroTargetInDock (editor, 1, 2);
    ASSERT_EQ (I::dockSourceIndex (editor), 9);
    // Kept for comparison, since a changed dock could show up in its destinations or in the slots'
    // routes as well as in the indices.
    const auto destinations = I::dockDestinations (editor);
    const auto routes = I::macroTargetRoutes (editor);

    ASSERT_TRUE (rig.host.setPlainValue ("macro1", 0.7f));
    // Without this the checks after it would also pass if the automation had never reached the
    // knob.
    EXPECT_NEAR (page.macroKnobs[0].getValue(), 0.7, 1.0e-4);   // the push arrived
    EXPECT_EQ (I::dockSourceIndex (editor), 9);
    EXPECT_EQ (I::lastMacroIndex (editor), 1);
    EXPECT_EQ (I::lastMacroTargetSlot (editor), 2);
    EXPECT_EQ (I::dockDestinations (editor), destinations);
    EXPECT_EQ (I::macroTargetRoutes (editor), routes);

    // The user's own turn of the same knob does move the dock.
    page.macroKnobs[0].setValue (0.2, juce::sendNotificationSync);
    // The synchronous notification runs the knob's handlers before setValue returns, so the dock
    // can be read at once. Only the macro changes; the slot index stays at 2.
    EXPECT_EQ (I::dockSourceIndex (editor), 8);
    EXPECT_EQ (I::lastMacroIndex (editor), 0);
    EXPECT_EQ (I::lastMacroTargetSlot (editor), 2);
}
