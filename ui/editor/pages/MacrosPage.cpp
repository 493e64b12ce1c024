// The MACROS page: the four macro knobs in their strip card, the buttons that choose which
// macro's card is shown, and per macro four target slots of destination, depth and clamp range.
// The page writes no parameter by itself: the knobs' bindings and the slot commit do, and the
// routes fill the slots back. Built once with the editor, after the destination dock.
#include "ui/editor/pages/MacrosPage.h"

#include "ui/editor/NumberTexts.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/MacroColours.h"
#include "ui/editor/modulation/ModDestinationRows.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/pages/GainStagePage.h"
#include "ui/editor/pages/KnobArc.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/ParameterSyncScope.h"

namespace
{
using tavo::ui::macroColour;
using tavo::ui::macroColourBrightened;
using tavo::ui::macroColourWithAlpha;

// All colours here are 0xAARRGGBB, so a leading ff means opaque.
constexpr juce::uint32 plainText = 0xffe8eef2, macroDimText = 0xff94a3ae, statusText = 0xff9deaff;
constexpr juce::uint32 macroTextBoxBackground = 0xff171d28, slotTextBoxBackground = 0xff111722, slotBoxBackground = 0xff121821;
constexpr juce::uint32 selectButton = 0xff141c27;
constexpr juce::uint32 stripAccent = 0xff33bff4;
constexpr float stripAccentStrength = 0.48f, cardAccentStrength = 0.74f;

struct HeaderLabelSpec
{
    const char* text;
    int style;
    float height;
    // A juce::Justification flag held as a plain int; buildMacrosTab wraps it in a Justification
    // when it styles the label.
    int justification;
    juce::uint32 colour;
};

// Title, subtitle and status, in the page's label order. The layout keeps all three hidden.
constexpr HeaderLabelSpec headerLabelSpecs[] {
    { "Macros", juce::Font::bold, 16.0f, juce::Justification::centredLeft, plainText },
    { "Assign each macro to multiple destinations with per-target depth and clamp", juce::Font::plain, 11.5f,
      juce::Justification::centredRight, macroDimText },
    { "", juce::Font::plain, 11.0f, juce::Justification::centredLeft, statusText },
};

using tavo::ui::knobArcEnd;
using tavo::ui::knobArcStart;

// Whole percent for a value from 0 to 1: 0.256 becomes 25.6 and reads "26%".
juce::String percentText (double value) { return juce::String (tavo::ui::roundHalfAwayFromZero (value * 100.0)) + "%"; }

// The macro, slot and colour a slot's widgets belong to.
struct MacroSlot
{
    // Both are zero-based indexes into the page's arrays; names shown to the user add 1.
    int macro, slot;
    juce::Colour colour;
};
} // namespace

// Builds every widget of the page in its empty state: each slot has destination "None", depth 0,
// clamp 0 to 1, disabled sliders and no route. Values set here go in without notification. The
// callbacks capture this and indexes by value and look the widgets up again when they run, because
// the local references are gone by then.
void TAVOAudioProcessorEditor::buildMacrosTab()
{
    auto& page = macrosPage;
    constexpr auto numMacros = tavo::ui::MacrosPage::numMacros;
    constexpr auto numSlots = tavo::ui::MacrosPage::numTargetSlots;
    // Copied into each callback that uses it, so it stays valid after this function returns. It
    // keeps a slider that moves while another page is shown from taking over the dock.
    const auto onMacrosPage = [this] { return getCurrentPage() == macrosPageIndex; };
    // A slot's destination: its combo's choice, "None" and no choice both 0.
    const auto slotDestination = [this] (int macro, int slot)
    {
        // Combo id 0 means no choice and id 1 is "None", so destination n sits at id n + 1: id 5
        // gives destination 4. The rows added by fillDestinationCombo have to keep this offset.
        const auto id = macrosPage.macroTargetBoxes[macro][slot].getSelectedId();
        return id <= 1 ? 0 : id - 1;
    };

    // One of a slot's Min and Max sliders.
    const auto setUpMacroClampSlider = [this, onMacrosPage, slotDestination] (MacroSlot s, juce::Slider& slider,
                                                                              const juce::String& caption, double defaultValue)
    {
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 82, 18);
        slider.setRange (0.0, 1.0, 0.0001);
        // A double-click returns to the default, 0 for Min and 1 for Max, which together leave the
        // whole range open.
        slider.setDoubleClickReturnValue (true, defaultValue);
        slider.setValue (defaultValue, juce::dontSendNotification);
        slider.setName ("Macro " + juce::String (s.macro + 1) + " " + caption + " " + juce::String (s.slot + 1));
        slider.setTooltip (caption + " destination clamp for this Macro route.");
        // Starts disabled because the slot has no destination yet.
        slider.setEnabled (false);
        slider.setColour (juce::Slider::trackColourId, s.colour.withAlpha ((juce::uint8) 0x5c));
        slider.setColour (juce::Slider::thumbColourId, macroColourBrightened (s.macro, 0.08f));
        slider.setColour (juce::Slider::backgroundColourId, s.colour.withAlpha ((juce::uint8) 0x14));
        slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (slotTextBoxBackground));
        slider.setColour (juce::Slider::textBoxOutlineColourId, s.colour.withAlpha ((juce::uint8) 0x6b));
        slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (plainText));
        // The text depends on the slot's destination, which is read at each call and not fixed at
        // build time. A new destination alone does not change the text on show: updateText has to
        // be called after it. The value is limited to 0 to 1 before it is formatted.
        slider.textFromValueFunction = [this, s, slotDestination] (double value)
        { return formatDestinationValue (slotDestination (s.macro, s.slot), (float) juce::jlimit (0.0, 1.0, value)); };
        // Setting the text function does not rewrite the text already in the box, so it is
        // refreshed by hand.
        slider.updateText();
        // Grabbing the slider brings its own slot into the dock, so the dock and the slider being
        // moved agree.
        slider.onDragStart = [this, s, onMacrosPage]
        {
            if (onMacrosPage())
                showMacroTargetInDock (s.macro, s.slot);
        };
    };

    // 1. The header labels, hidden: the page shows its title in the header bar.
    for (size_t i = 0; i < std::size (headerLabelSpecs); ++i)
    {
        const auto& spec = headerLabelSpecs[i];
        auto& label = page.pageLabels[i];
        // This sets its own justification and colour, so the spec's values must be applied after
        // it or they would be lost.
        tavo::ui::styleEditorLabel (label, spec.text, spec.style, spec.height);
        label.setJustificationType (juce::Justification (spec.justification));
        label.setColour (juce::Label::textColourId, juce::Colour (spec.colour));
        page.addAndMakeVisible (label);
        // Has to follow addAndMakeVisible, which turns visibility on.
        label.setVisible (false);
    }

    // 2. The strip card of the four knobs.
    page.addAndMakeVisible (page.pageCard);
    page.pageCard.accentColour = juce::Colour (stripAccent);
    page.pageCard.outlineGlow = stripAccentStrength;

    // 3. The buttons that choose the macro shown; the layout lights the one shown.
    for (int m = 0; m < numMacros; ++m)
    {
        auto& button = page.macroAssignmentButtons[m];
        page.addAndMakeVisible (button);
        button.setButtonText ("Macro " + juce::String (m + 1));
        // A click must not flip the lit state by itself, or the button could disagree with the
        // macro on show.
        button.setClickingTogglesState (false);
        button.setTooltip ("Show Macro " + juce::String (m + 1) + " assignments.");
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (selectButton));
        button.setColour (juce::TextButton::buttonOnColourId, macroColourWithAlpha (m, 0x57));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (macroDimText));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (plainText));
        button.onClick = [this, m]
        {
            // Keeps the slot number last used while changing macro: with slot index 2 in the dock,
            // a click on "Macro 4" shows index 2 of macro index 3. The dock moves first, then the
            // rows are refreshed, and resized lays out the page for the new choice.
            showMacroTargetInDock (m, lastMacroTargetSlot);
            refreshMacroTargetRows();
            resized();
        };
    }

    // 4. Per macro: its card, its knob and its four target slots.
    for (int m = 0; m < numMacros; ++m)
    {
        const auto n = juce::String (m + 1);
        const auto c = macroColour (m);

        auto& card = page.macroCards[m];
        page.addAndMakeVisible (card);
        card.accentColour = c;
        card.outlineGlow = cardAccentStrength;
        // lastMacroTargetSlot is read when the click happens, so the card opens on the slot last
        // used and not on the one current at build time.
        card.onClick = [this, m] { showMacroTargetInDock (m, lastMacroTargetSlot); };

        auto& name = page.macroNameLabels[m];
        card.addAndMakeVisible (name);
        tavo::ui::styleEditorLabel (name, "Macro " + n, juce::Font::bold, 15.0f);
        name.setColour (juce::Label::textColourId, macroColourBrightened (m, 0.32f));
        // Replaces the 15 point font from styleEditorLabel; 13.4 is the height that counts.
        name.setFont (kelo::ui::makeFont ("Avenir Next", 13.4f, juce::Font::bold));
        // Lets clicks on the name fall through to the card, whose onClick would otherwise miss
        // them.
        name.setInterceptsMouseClicks (false, false);

        auto& knobLabel = page.macroValueLabels[m];
        // Knob and caption go into the strip card and not into the macro's own card, so all four
        // knobs can stay in view while the cards are switched.
        page.pageCard.addAndMakeVisible (knobLabel);
        tavo::ui::styleEditorLabel (knobLabel, "Macro " + n, juce::Font::plain, 11.2f);
        knobLabel.setColour (juce::Label::textColourId, macroColourWithAlpha (m, 0xb8));
        knobLabel.setInterceptsMouseClicks (false, false);

        auto& knob = page.macroKnobs[m];
        page.pageCard.addAndMakeVisible (knob);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 78, 24);
        // The step of 0.0001 is a hundredth of a percent, finer than the text shows: 0.5049 still
        // reads "50%".
        knob.setRange (0.0, 1.0, 0.0001);
        // The final true stops a drag at either end of the arc, so the value cannot jump from full
        // to zero.
        knob.setRotaryParameters (knobArcStart, knobArcEnd, true);
        knob.setName ("Macro " + n);
        knob.setTooltip ("Macro " + n + " value. Option-drag or Command-drag to assign as modulation source.");
        knob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (macroTextBoxBackground));
        knob.setColour (juce::Slider::textBoxOutlineColourId, macroColourWithAlpha (m, 0x9e));
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (plainText));
        knob.setColour (juce::Slider::rotarySliderFillColourId, c);
        knob.setColour (juce::Slider::thumbColourId, macroColourBrightened (m, 0.24f));
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, macroColourWithAlpha (m, 0x4c));
        knob.setColour (juce::Slider::trackColourId, macroColourWithAlpha (m, 0x2e));
        knob.textFromValueFunction = percentText;
        // Needed because the text function was set after the text box had been made.
        knob.updateText();
        // Brings the macro into the dock as the drag starts, before the value has changed.
        knob.onDragStart = [this, m, onMacrosPage]
        {
            if (onMacrosPage())
                showMacroTargetInDock (m, lastMacroTargetSlot);
        };
        // Only the user's own turn moves the dock: a pushed value (automation, a learned
        // controller, a preset) leaves the dock on the slot being edited.
        knob.onValueChange = [this, m, onMacrosPage]
        {
            // The sync scope is active while a value is being pushed into the knob, which is how
            // such a change is told from the user's own.
            if (onMacrosPage() && ! kelo::ui::ParameterSyncScope::isActive())
                showMacroTargetInDock (m, lastMacroTargetSlot);
        };

        for (int k = 0; k < numSlots; ++k)
        {
            const auto s = juce::String (k + 1);
            // Bundles the indexes and the colour by value, so the clamp sliders' callbacks can
            // keep a copy beyond this loop.
            const MacroSlot slot { m, k, c };

            auto& label = page.macroTargetLabels[m][k];
            card.addAndMakeVisible (label);
            tavo::ui::styleEditorLabel (label, "Target " + s, juce::Font::plain, 10.8f);
            label.setColour (juce::Label::textColourId, macroColourWithAlpha (m, 0xa3));
            // A click on the caption reaches the card and selects the macro, keeping the slot last
            // used, not the slot the caption names.
            label.setInterceptsMouseClicks (false, false);

            auto& box = page.macroTargetBoxes[m][k];
            card.addAndMakeVisible (box);
            box.clear (juce::dontSendNotification);
            tavo::ui::fillDestinationCombo (box);
            // Id 1 is "None", which slotDestination reads as 0, so the slot starts without a
            // destination. This comes before the sliders' updateText calls, whose text functions
            // read this combo.
            box.setSelectedId (1, juce::dontSendNotification);
            box.setTooltip ("Choose destination controlled by Macro " + n + ".");
            box.setColour (juce::ComboBox::outlineColourId, macroColourWithAlpha (m, 0x70));
            box.setColour (juce::ComboBox::arrowColourId, macroColourWithAlpha (m, 0xbd));
            box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (slotBoxBackground));
            box.setColour (juce::ComboBox::textColourId, juce::Colour (plainText));

            auto& amount = page.macroTargetAmountSliders[m][k];
            card.addAndMakeVisible (amount);
            amount.setSliderStyle (juce::Slider::LinearHorizontal);
            amount.setTextBoxStyle (juce::Slider::TextBoxRight, false, 58, 18);
            // Depth runs both ways: negative values invert the macro's effect and 0, the
            // double-click value, gives none.
            amount.setRange (-1.0, 1.0, 0.0001);
            amount.setDoubleClickReturnValue (true, 0.0);
            amount.setValue (0.0, juce::dontSendNotification);
            amount.setName ("Macro " + n + " Amount " + s);
            amount.setTooltip ("Depth for this Macro destination (negative or positive).");
            // Disabled like the clamp sliders, since a depth means nothing without a destination.
            amount.setEnabled (false);
            amount.setColour (juce::Slider::trackColourId, macroColourWithAlpha (m, 0x7a));
            amount.setColour (juce::Slider::thumbColourId, macroColourBrightened (m, 0.12f));
            amount.setColour (juce::Slider::backgroundColourId, macroColourWithAlpha (m, 0x1a));
            amount.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (slotTextBoxBackground));
            amount.setColour (juce::Slider::textBoxOutlineColourId, macroColourWithAlpha (m, 0x73));
            amount.setColour (juce::Slider::textBoxTextColourId, juce::Colour (plainText));
            // Formats the depth for the destination chosen at the time of the call, so this text
            // too needs updateText after the destination changes.
            amount.textFromValueFunction = [m, k, slotDestination] (double value)
            { return tavo::ui::formatRouteAmount (slotDestination (m, k), value); };
            amount.updateText();
            amount.onDragStart = [this, m, k, onMacrosPage]
            {
                // Passes its own slot k, unlike the macro's knob and card, which pass the slot
                // last used.
                if (onMacrosPage())
                    showMacroTargetInDock (m, k);
            };

            card.addAndMakeVisible (page.macroTargetMinSliders[m][k]);
            // Min and Max differ only in caption and default, so both go through the same set-up.
            setUpMacroClampSlider (slot, page.macroTargetMinSliders[m][k], "Min", 0.0);
            card.addAndMakeVisible (page.macroTargetMaxSliders[m][k]);
            setUpMacroClampSlider (slot, page.macroTargetMaxSliders[m][k], "Max", 1.0);

            // Marks the slot as having no route; -1 cannot be mistaken for an array index.
            macroTargetRoutes[(size_t) m][(size_t) k] = -1;
        }
    }
}
