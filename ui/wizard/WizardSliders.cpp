/*
 * Turns one slider description at a time into a fully set up slider slot, and fills the movement
 * lane and LFO controls from the component's stored choices. showSlider sets range, travel and
 * value, then applyMainKnobReadout installs the text converters and chooses layout and colours.
 * The free functions decide from the parameter identifier and suffix alone, so they hold no state.
 * Slots are reused between pages, so each setup first clears what the last page left. While
 * controls are filled, updatingControls is true, and values are set without notification.
 */
#include "ui/wizard/WizardSliders.h"

#include "core/TAVOAudioProcessor.h"
#include "parameters/SyncDivisions.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/readouts/ReadoutTexts.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/WizardTexts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    // Parsers keep these characters and drop the rest before reading a number. A comma is dropped
    // too, so "1,200 Hz" becomes "1200".
    constexpr const char* numberCharacters = "0123456789.-";

    bool contains (const juce::String& text, const char* part)
    {
        return text.containsIgnoreCase (part);
    }

    // One row of the accent table. Rows are tried from the top, so order matters: an identifier
    // holding both "rate" and "depth" takes the "rate" colour.
    struct AccentRule
    {
        bool exact;            // compares the whole identifier exactly, else contains (any case)
        const char* text;
        juce::uint32 argb;
    };

    // The first rule that matches wins.
    constexpr AccentRule accentRules[] {
        { true,  "cutoff",    0xff63dfff },
        { false, "rate",      0xff63dfff },
        { true,  "resonance", 0xff7fa8ff },
        { false, "drive",     0xffe1a758 },
        { false, "character", 0xffe1a758 },
        { false, "morph",     0xff75f0d4 },
        { false, "mix",       0xffba8dff },
        { false, "output",    0xff86f0d1 },
        { false, "width",     0xff86f0d1 },
        { false, "depth",     0xffba8dff },
    };
    // Used when no rule matches. It equals the cutoff and rate colour, so an unknown identifier
    // looks like those knobs.
    constexpr juce::uint32 defaultAccent = 0xff63dfff;

    // Typed text loses a trailing suffix before it is parsed, as the slider's own parsing does.
    juce::String withoutSuffix (const juce::String& text, const juce::String& suffix)
    {
        // Only leading blanks go. Text with a blank after the unit does not end with the suffix,
        // so it passes on unstripped and the parser has to cope with the unit.
        auto t = text.trimStart();
        if (suffix.isNotEmpty() && t.endsWith (suffix))
            t = t.dropLastCharacters (suffix.length());
        return t;
    }
} // namespace

juce::String wizardFrequencyText (double hz)
{
    return formatFrequency (hz);
}

double wizardFrequencyFromText (const juce::String& text)
{
    // Lower case first, so "K" and "KHZ" pass the test below.
    const auto t = text.trim().toLowerCase();
    // The unit has to be read before retainCharacters strips the letters away.
    const auto kilo = t.contains ("khz") || t.contains ("k");
    // Text without digits gives 0, which the clamp below lifts to 20.
    auto value = t.retainCharacters (numberCharacters).getDoubleValue();
    if (kilo)
        value *= 1000.0;
    // Clamping comes after scaling: "30k" becomes 30000 and returns 20000, while "-5" returns 20.
    return juce::jlimit (20.0, 20000.0, value);
}

juce::String wizardPercentText (double value)
{
    // Clamped before scaling, so a value such as 1.2 reads "100%" and never more.
    return juce::String ((int) std::round (juce::jlimit (0.0, 1.0, value) * 100.0)) + "%";
}

double wizardPercentFromText (const juce::String& text)
{
    const auto t = text.trim();
    // A plain number above 1 is taken as a percentage, one up to 1 as a fraction: "0.5" stays 0.5,
    // "1.5" becomes 0.015. "150%" becomes 1.5 and is clamped to 1.
    auto value = t.retainCharacters (numberCharacters).getDoubleValue();
    if (value > 1.0 || t.contains ("%"))
        value /= 100.0;
    return juce::jlimit (0.0, 1.0, value);
}

juce::String wizardDecibelText (double db)
{
    return juce::String (db, 2) + " dB";
}

double wizardDecibelFromText (const juce::String& text)
{
    // Text without "dB" is kept whole, so "-6" and "-6 dB" both give -6. Limits are left to the
    // slider's range.
    return text.upToFirstOccurrenceOf ("dB", false, true).trim().getDoubleValue();
}

juce::String wizardFactorText (double value)
{
    return juce::String (value, 3) + "x";
}

juce::String wizardRateText (double hz)
{
    return juce::String (hz, 3) + " Hz";
}

juce::String wizardMorphPositionText (int filterCount, double x)
{
    return formatMorphXText (filterCount, x);
}

// Tests run from exact names to partial ones and the first hit decides. The factor and rate cases
// also need the matching suffix, so a rate identifier shown without "Hz" stays standard.
WizardReadout wizardReadoutFor (const juce::String& parameterId, const juce::String& suffix)
{
    if (parameterId == "cutoff")
        return WizardReadout::frequency;
    if (parameterId == "resonance" || parameterId == "mix")
        return WizardReadout::percent;
    if (contains (parameterId, "drive") || parameterId == "inputTrim" || parameterId == "outputTrim")
        return WizardReadout::decibel;
    if (contains (parameterId, "morph") && suffix == "x")
        return WizardReadout::factor;
    // Trimmed because a suffix may carry a leading blank, as " Hz" does.
    if (contains (parameterId, "rate") && suffix.trim() == "Hz")
        return WizardReadout::rate;
    return WizardReadout::standard;
}

// Exact rules are case sensitive, partial ones are not. "lfoRate" matches "rate", while
// "resonanceDepth" fails the exact "resonance" rule and goes on to "depth".
juce::Colour wizardKnobAccent (const juce::String& parameterId)
{
    for (const auto& rule : accentRules)
        if (rule.exact ? parameterId == rule.text : contains (parameterId, rule.text))
            return juce::Colour (rule.argb);
    return juce::Colour (defaultAccent);
}

// showSlider uses the result only if it lies strictly inside the slider's range. For a range that
// starts at zero or above, 0 therefore means no skew.
double wizardSliderMidPoint (const juce::String& parameterId)
{
    if (parameterId == "cutoff")
        return 1000.0;
    if (parameterId == "lfoRate" || parameterId == "lfo2Rate")
        return 1.0;
    return 0.0;
}

void installWizardReadout (juce::Slider& slider, const juce::String& parameterId, const juce::String& suffix, int filterCount)
{
    // Converters from an earlier page must go first, since the standard readout returns below
    // without setting any.
    slider.textFromValueFunction = nullptr;
    slider.valueFromTextFunction = nullptr;

    // Left empty, these mean "no converter": an empty toText selects the slider's own text, an
    // empty fromText the plain number parser further down.
    std::function<juce::String (double)> toText;
    std::function<double (const juce::String&)> fromText;

    switch (wizardReadoutFor (parameterId, suffix))
    {
        case WizardReadout::frequency: toText = wizardFrequencyText; fromText = wizardFrequencyFromText; break;
        case WizardReadout::percent:   toText = wizardPercentText;   fromText = wizardPercentFromText;   break;
        case WizardReadout::decibel:   toText = wizardDecibelText;   fromText = wizardDecibelFromText;   break;
        case WizardReadout::factor:    toText = wizardFactorText;    break;
        case WizardReadout::rate:      toText = wizardRateText;      break;
        case WizardReadout::standard:  break;
    }

    // The morph sliders read as positions whatever their suffix.
    if (parameterId == "morph")
    {
        // The count is captured by value, so the readout keeps it until this function runs again.
        // After a change of filter count the converters have to be installed anew.
        toText = [filterCount] (double x) { return wizardMorphPositionText (filterCount, x); };
        fromText = wizardPercentFromText;
    }
    else if (parameterId == "morphY" || parameterId == "morphZ")
    {
        toText = wizardPercentText;
        fromText = wizardPercentFromText;
    }

    if (toText == nullptr)
    {
        slider.setTextValueSuffix (suffix);
        slider.updateText();   // a slot reused from another page may still show that page's text
        return;
    }

    // JUCE appends the suffix to a converter's text; the converter's text already carries its unit.
    slider.setTextValueSuffix ({});
    // Assigning a converter does not refresh the text shown, hence the updateText at the end.
    slider.textFromValueFunction = std::move (toText);
    // The suffix is stripped before the converter's parser sees the text. With suffix "Hz", "2.5
    // kHz" arrives as "2.5 k" and still reads 2500, because a lone "k" is enough.
    if (fromText != nullptr)
        slider.valueFromTextFunction = [parse = std::move (fromText), suffix] (const juce::String& text)
        { return parse (withoutSuffix (text, suffix)); };
    else
        slider.valueFromTextFunction = [suffix] (const juce::String& text)
        {
            // Used by the factor and rate readouts. "+1.5x" with suffix "x" loses the suffix, then
            // the plus sign, and reads 1.5.
            auto t = withoutSuffix (text, suffix);
            while (t.startsWithChar ('+'))
                t = t.substring (1).trimStart();
            // Reading stops at the first other character, so a unit left in place does no harm:
            // "0.380 Hz" gives 0.38.
            return t.initialSectionContainingOnly ("0123456789.,-").getDoubleValue();
        };
    slider.updateText();
}

float readParameterValue (TAVOAudioProcessor& processor, const juce::String& parameterId, float fallback)
{
    // The pointer is null for an unknown identifier. Relaxed order is enough because one
    // independent value is read and nothing else is synchronised through it.
    if (auto* raw = processor.getParameterState().getRawParameterValue (parameterId))
        return raw->load (std::memory_order_relaxed);
    return fallback;
}

//==============================================================================
// The component's slider slots and movement controls.

namespace
{
    // JUCE measures these angles clockwise from twelve o'clock, so travel starts at three o'clock.
    // It ends 0.001 radians short of a full turn, which keeps the two ends apart.
    constexpr float rotaryStart = juce::MathConstants<float>::halfPi;
    constexpr float rotaryEnd = juce::MathConstants<float>::twoPi + juce::MathConstants<float>::halfPi - 0.001f;

    // The destinations the lane boxes offer after "Matrix only", by name; Morph Y needs four
    // filters and Morph Z eight.
    struct LaneDestination
    {
        // Has to match an entry of modulationDestinationNames, because the index found there is
        // what the lanes store.
        const char* name;
        int minimumFilters;
    };
    // This order sets only the order in the menus. Stored destinations are indices into the names
    // table, so moving a row here does not alter them.
    constexpr LaneDestination laneDestinations[] { { "Cutoff", 0 }, { "Resonance", 0 }, { "Morph X", 0 },
                                                   { "Morph Y", 4 }, { "Morph Z", 8 }, { "Drive", 0 },
                                                   { "Character", 0 }, { "Mix", 0 }, { "Stereo Image Width", 0 },
                                                   { "Output Trim", 0 } };

    int destinationIndex (const char* name)
    {
        return kelo::ui::modulationDestinationNames.indexOf (name);
    }

    // Leaves a slider alone that already has this layout. The false passed below is the read-only
    // flag, so a box that is not editable also counts as different.
    void setStyleIfDifferent (juce::Slider& slider, juce::Slider::SliderStyle style,
                              juce::Slider::TextEntryBoxPosition box, int width, int height)
    {
        if (slider.getSliderStyle() != style)
            slider.setSliderStyle (style);
        if (slider.getTextBoxPosition() != box || slider.getTextBoxWidth() != width
            || slider.getTextBoxHeight() != height || slider.isTextBoxEditable() != true)
            slider.setTextBoxStyle (box, false, width, height);
    }
} // namespace

// Prepares a slot and then shows it. The steps build on each other: range before midpoint and
// value, old converters out before the new value goes in. sliderSpecs and sliderLabels are indexed
// like sliders and need an entry for the same index.
void SoundWizardComponent::showSlider (int index, SliderSpec shown)
{
    if (index < 0 || index >= (int) sliders.size() || sliders[(size_t) index] == nullptr)
        return;

    // Building a page never writes: the slider's own callback stays quiet while it is set up.
    const juce::ScopedValueSetter<bool> quiet (updatingControls, true);

    sliderSpecs[(size_t) index] = shown;
    auto& slider = *sliders[(size_t) index];
    if (auto* label = sliderLabels[(size_t) index].get())
        label->setText (shown.label, juce::dontSendNotification);

    // A slot that last held cutoff would otherwise keep its skewed travel.
    slider.setSkewFactor (1.0, false);
    slider.setRange (shown.minimum, shown.maximum, shown.interval);
    const auto mid = wizardSliderMidPoint (shown.parameterId);
    // The midpoint is turned into a skew using the current range, so the range has to be set
    // already. For 20 to 20000 with 1000 in the middle, the factor is about 0.23.
    if (mid > shown.minimum && mid < shown.maximum)
        slider.setSkewFactorFromMidPoint (mid);

    // With the old page's converters still in place, the new value would be written out in that
    // page's format.
    slider.textFromValueFunction = nullptr;
    slider.valueFromTextFunction = nullptr;
    slider.setTextValueSuffix (shown.suffix);
    // Set after the range, since the slider clamps a value to the range it has at that moment.
    slider.setValue (shown.value, juce::dontSendNotification);

    applyMainKnobReadout (slider, shown);

    slider.setName (shown.label);
    if (auto* label = sliderLabels[(size_t) index].get())
        label->setVisible (true);
    slider.setVisible (true);
}

// Dresses a slider for the current step: trims on "Gain" are vertical faders, sliders on "Filters"
// are horizontal, the others are rotary knobs. It relies on showSlider having set range and value.
void SoundWizardComponent::applyMainKnobReadout (juce::Slider& slider, const SliderSpec& shown)
{
    const auto& id = shown.parameterId;
    const auto accent = wizardKnobAccent (id);
    installWizardReadout (slider, id, shown.suffix, filterCount);

    const auto step = currentStepName();
    const auto trimFader = step == "Gain" && (id == "inputTrim" || id == "outputTrim");
    if (trimFader)
    {
        setStyleIfDifferent (slider, juce::Slider::LinearVertical, juce::Slider::TextBoxBelow, 92, 24);
    }
    else if (step == "Filters")
    {
        setStyleIfDifferent (slider, juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, 68, 20);
    }
    else
    {
        setStyleIfDifferent (slider, juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow, 80, 24);
        // The final true stops the knob at its ends, so a drag cannot jump from maximum to
        // minimum.
        slider.setRotaryParameters (rotaryStart, rotaryEnd, true);
    }

    // Each property is written or removed on every call, so a reused slot keeps none of these
    // marks from its previous parameter.
    auto& knob = slider.getProperties();
    knob.remove ("rotaryVisualAngleOffset");
    knob.set ("useExactKnobAccent", ! trimFader);
    // juce::var has no unsigned constructor, so the colour is stored as a signed int with the same
    // bits: 0xff63dfff becomes -10231809. A reader has to cast it back to an unsigned value.
    knob.set ("exactAccentArgb", (int) accent.getARGB());
    knob.set ("panKnob", false);
    knob.set ("modReflectValue", false);
    knob.set ("modPreviewActive", false);
    knob.set ("modRouteCount", 0);

    slider.setColour (juce::Slider::rotarySliderFillColourId, accent);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff222d36));
    slider.setColour (juce::Slider::thumbColourId, accent.brighter (0.22f));
    // The cast selects the 0 to 255 overload of withAlpha; the float overload expects 0 to 1. 0x40
    // is about 25 percent, 0xb8 below about 72 percent.
    slider.setColour (juce::Slider::trackColourId, accent.withAlpha ((juce::uint8) 0x40));
    slider.setColour (juce::Slider::textBoxOutlineColourId, accent.withAlpha ((juce::uint8) 0xb8));

    // Only the slider is passed in, so its index, and with it its label, is found by comparing
    // addresses.
    for (size_t k = 0; k < sliders.size(); ++k)
        if (sliders[k].get() == &slider && sliderLabels[k] != nullptr)
            sliderLabels[k]->setColour (juce::Label::textColourId, accent.brighter (0.48f));
}

// Rebuilds the menus for the current filter count, repairs stored destinations the list no longer
// offers, then selects. That order matters, because selecting looks positions up in the new list.
void SoundWizardComponent::refreshMovementLaneControls()
{
    // Entry 0 leads and the table follows. Two filters give 9 choices, four give 10, eight give
    // 11.
    laneDestinationChoices.clear();
    laneDestinationChoices.push_back (0);
    for (const auto& destination : laneDestinations)
        if (filterCount >= destination.minimumFilters)
            laneDestinationChoices.push_back (destinationIndex (destination.name));

    // Turns a stored destination into its row in the menu, or -1 when the current filter count
    // does not offer it.
    const auto positionOf = [this] (int destination)
    {
        const auto found = std::find (laneDestinationChoices.begin(), laneDestinationChoices.end(), destination);
        return found == laneDestinationChoices.end() ? -1 : (int) std::distance (laneDestinationChoices.begin(), found);
    };

    {
        const juce::ScopedValueSetter<bool> quiet (updatingControls, true);
        for (auto* box : { &laneDestinationBox1, &laneDestinationBox2 })
        {
            box->clear (juce::dontSendNotification);
            // Combo box ids must not be 0, so an item's id is its row plus one.
            for (size_t i = 0; i < laneDestinationChoices.size(); ++i)
                box->addItem (wizardDestinationName (laneDestinationChoices[i]), (int) i + 1);
        }

        // Going from eight filters to four removes Morph Z: lane 1 then falls back to Cutoff and
        // lane 2 to Morph Y. Below four filters, lane 2 takes Resonance. Each fallback is in the
        // list for that count.
        if (positionOf (laneDestination1) < 0)
            laneDestination1 = destinationIndex ("Cutoff");
        if (positionOf (laneDestination2) < 0)
            laneDestination2 = destinationIndex (filterCount < 4 ? "Resonance" : "Morph Y");

        const auto select = [&positionOf] (juce::ComboBox& box, int destination)
        {
            const auto position = positionOf (destination);
            if (position >= 0)
                box.setSelectedItemIndex (position, juce::dontSendNotification);
        };
        select (laneDestinationBox1, laneDestination1);
        select (laneDestinationBox2, laneDestination2);

        // A source of 58 selects item 2 and any other value shows item 1; the stored source itself
        // is not changed.
        laneSourceBox1.setSelectedId (laneSource1 == 58 ? 2 : 1, juce::dontSendNotification);
        laneSourceBox2.setSelectedId (laneSource2 == 58 ? 2 : 1, juce::dontSendNotification);
    }

    for (auto* c : std::initializer_list<juce::Component*> { &laneHeading, &laneSourceBox1, &laneArrow1, &laneDestinationBox1 })
        c->setVisible (true);
    // The second lane is filled above even while hidden, so it is up to date once advanced is
    // switched on.
    for (auto* c : std::initializer_list<juce::Component*> { &laneSourceBox2, &laneArrow2, &laneDestinationBox2 })
        c->setVisible (advanced);
}

void SoundWizardComponent::refreshLfoControls()
{
    for (auto* c : std::initializer_list<juce::Component*> { &lfoSyncCaption, &syncSpeedCaption, &lfoShapeCaption,
                                                             &lfoSyncToggle, &syncDivisionBox, &lfoShapeBox })
        c->setVisible (true);

    // The clamped values are written back to the members, so an index outside the lists does not
    // survive. Both lists need at least one entry for these limits to be valid.
    syncDivision = juce::jlimit (0, syncDivisionNames.size() - 1, syncDivision);
    lfoShapeIndex = juce::jlimit (0, wizardLfoShapeCount - 1, lfoShapeIndex);

    const juce::ScopedValueSetter<bool> quiet (updatingControls, true);
    lfoSyncToggle.setToggleState (lfoSyncOn, juce::dontSendNotification);
    syncDivisionBox.setSelectedId (syncDivision + 1, juce::dontSendNotification);
    // With sync off, the division is dimmed and locked but stays selected, so switching sync on
    // brings it back.
    syncDivisionBox.setEnabled (lfoSyncOn);
    syncDivisionBox.setAlpha (lfoSyncOn ? 1.0f : 0.58f);
    lfoShapeBox.setSelectedId (lfoShapeIndex + 1, juce::dontSendNotification);
}
} // namespace tavo::ui
