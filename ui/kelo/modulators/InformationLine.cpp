/*
 * Turns the component under the mouse into the three lines of the LED display. showInfoFor climbs
 * to the nearest registered ancestor, remembers it in currentInfoComponent and shows the text that
 * buildInfoText makes from its entry, its present value and its tooltip. showCurrentInfo builds
 * the text again for the remembered component, so a value that has changed since is read afresh.
 */
#include "ui/kelo/modulators/ModulatorsPanel.h"

namespace kelo::ui
{
juce::StringArray ModulatorsPanel::helpPages()
{
    // Each row holds the three display lines of one page. The literal with the hex escapes is
    // split before "16" because a hex escape swallows all hex digits that follow it.
    static const char* const lines[][3] {
        { "MODULATORS QUICK HELP", "DRAG SOURCES TO MATRIX DESTINATIONS", "HOW: DRAG A SRC HEADER TO A DEST SLOT, THEN SET DEPTH FOR AMOUNT/POLARITY." },
        { "LFO KEY TRACK (CLOCKED)", "LOW NOTES SLOWER, HIGH NOTES FASTER", "HOW: ENABLE LFO SYNC, PICK KEY SOURCE MIDI OR MANUAL, THEN SET AMOUNT + CENTER + CLAMP." },
        { "SCENE MORPH A/B/C", "MACRO CROSSFADE WITH SMOOTHING", "HOW: TURN SCENE ENABLE ON, EDIT SCENE A/B/C, MOVE MORPH, THEN TUNE SMOOTH + CURVE." },
        { "FOLLOW / TRIG", "AUDIO OR SIDECHAIN DRIVES MOTION", "HOW: PICK TRIG SOURCE, TUNE ATTACK/RELEASE + HP/LP, THEN SET THRESHOLD FOR RHYTHMIC GATING." },
        { "MOD BUS + PROCESSORS", "BUILD COMPOUND MOD SIGNALS", "HOW: ROUTE SOURCES TO BUS1-4, ADD LAG, THEN COMBINE INPUT A/B IN PROC WITH TYPE + PARAM." },
        { "MACRO RANGE + MIDI LEARN", "PERFORMANCE MAPPING WITHOUT CLIPPING", "HOW: SET MACRO MIN/MAX, ENABLE LEARN, PICK TARGET, THEN MOVE A MIDI CC TO BIND." },
        { "CUSTOM LFO SHAPES", "DRAW, SAVE, AND RECALL CURVES", "HOW: SET SHAPE TO CUSTOM, PRESS EDIT SHAPE, DRAW THE CURVE, THEN SAVE/LOAD PRESETS." },
        { "MOVEMENT PHRASES", "COMPOSE EVOLVING 1\xe2\x80\x93" "16 BAR MODULATION", "HOW: ADD MOVEMENT, EDIT PHRASE, CHOOSE POLARITY + RESET, THEN DRAG ITS HEADER TO MATRIX." },
    };

    juce::StringArray pages;
    // The rows are decoded as UTF-8 because one of them holds a dash outside ASCII, which
    // juce::String's plain char constructor does not accept.
    for (const auto& page : lines)
        pages.add (juce::String::fromUTF8 (page[0]) + "\n" + juce::String::fromUTF8 (page[1]) + "\n" + juce::String::fromUTF8 (page[2]));
    return pages;
}

juce::Component* ModulatorsPanel::findRegisteredAncestor (juce::Component* component) const
{
    // The climb starts at the component itself, so a registered control finds itself, while a
    // child such as a slider's text box finds its slider. A null component gives null.
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (infoRegistry.count (c) > 0)
            return c;

    return nullptr;
}

void ModulatorsPanel::showInfoFor (juce::Component* component)
{
    if (auto* registered = findRegisteredAncestor (component))
    {
        currentInfoComponent = registered;
        ledDisplay.setText (buildInfoText (registered));
        return;
    }

    // A component without a registered ancestor leaves currentInfoComponent as it was, so the last
    // control stays on display instead of the idle text.
    showCurrentInfo();
}

void ModulatorsPanel::showCurrentInfo()
{
    ledDisplay.setText (currentInfoComponent != nullptr ? buildInfoText (currentInfoComponent)
                                                        : ModulatorsLedDisplay::idleText());
}

juce::String ModulatorsPanel::buildInfoText (juce::Component* component) const
{
    auto* registered = findRegisteredAncestor (component);
    if (registered == nullptr)
        return ModulatorsLedDisplay::idleText();

    // at() cannot throw here, because findRegisteredAncestor returns only keys of infoRegistry.
    const auto& entry = infoRegistry.at (registered);
    const auto title = entry.label.isNotEmpty() ? entry.label : displayNameForParameter (entry.parameterId);

    juce::String value ("N/A");
    // Headers are tested before plain buttons because a DragHeaderButton is a juce::Button too and
    // would otherwise read "On" or "Off". A selected header of source 4 gives "SRC 4  SELECTED".
    if (auto* header = dynamic_cast<DragHeaderButton*> (registered))
    {
        const bool selected = header->getToggleState();
        if (header->sourceId >= 1)
            value = "SRC " + juce::String (header->sourceId) + (selected ? "  SELECTED" : "");
        else
            value = selected ? "SELECTED" : "INFO";
    }
    else if (auto* slider = dynamic_cast<juce::Slider*> (registered))
    {
        // With two places 0.5 reads "0.50"; with none the value is rounded to a whole number, so
        // 12.6 reads "13".
        const auto places = juce::jmax (0, slider->getNumDecimalPlacesToDisplay());
        value = places > 0 ? juce::String (slider->getValue(), places) : juce::String (juce::roundToInt (slider->getValue()));
    }
    else if (auto* box = dynamic_cast<juce::ComboBox*> (registered))
    {
        value = box->getText().trim();
        if (value.isEmpty())
            value = "None";
    }
    else if (auto* button = dynamic_cast<juce::Button*> (registered))
    {
        value = button->getToggleState() ? "On" : "Off";
    }

    juce::String tip;
    // The tooltip interface is a separate base class, so this casts sideways from the component
    // and gives null for a control without one.
    if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (registered))
        tip = client->getTooltip().trim();

    if (tip.isEmpty())
        tip = entry.parameterId.startsWith ("modsrc:")
                  ? "Drag this source to Matrix rows, filter slots, or destination controls to create modulation routes."
                  : "Adjust this parameter to shape modulator behavior and routing response.";

    // The title and the tip are put in capitals, while the value keeps its case, as in "VAL On".
    return title.toUpperCase() + "\nVAL " + value + "\nTIP: " + tip.toUpperCase();
}
} // namespace kelo::ui
