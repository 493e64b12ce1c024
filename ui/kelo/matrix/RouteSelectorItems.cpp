/*
 * Fills the source and destination selectors from the modulation name lists and sorts the names
 * under section headings. Both selectors share one fill routine and one heading lookup, and differ
 * only in their name list and rule table. The position of a name in its list is its modulation
 * number, and that number fixes its item id.
 */
#include "ui/kelo/matrix/RouteSelectorItems.h"

#include "ui/kelo/ModulationNameTables.h"

namespace kelo::ui
{
namespace
{
    struct HeadingRule
    {
        const char* text;
        bool wholeName;   // the name equals the text, else starts with it
        const char* heading;
    };

    constexpr HeadingRule sourceRules[] {
        { "LFO", false, "LFO" },           { "ENV", false, "ENV" },
        { "Trigger", false, "Triggers" },  { "Step Sequencer", true, "Sequencers" },
        { "Automation", true, "Sequencers" }, { "Movement", true, "Sequencers" },
        { "Sidechain", false, "Sidechain" }, { "Macro", false, "Macros" },
        { "BUS", false, "Buses" },         { "Cutoff", false, "Filter" },
        { "Resonance", false, "Filter" },  { "Time/Pitch", false, "Time/Pitch" },
        { "Proc", false, "Processors" },   { "MIDI", false, "MIDI" },
    };

    // Whole-name rules keep longer names that merely begin with a word such as "Mix" or "Track"
    // out of the Filter group.
    constexpr HeadingRule destinationRules[] {
        { "LFO", false, "LFO" },             { "Morph", false, "Filter" },
        { "Cutoff", true, "Filter" },        { "Resonance", true, "Filter" },
        { "Mix", true, "Filter" },           { "Track", true, "Filter" },
        { "Transform", true, "Filter" },     { "Character", true, "Filter" },
        { "Output Trim", true, "Filter" },   { "Drive", false, "Drive" },
        { "Stereo", false, "Stereo" },       { "Low End Tamer", false, "Low End" },
        { "Sidechain", false, "Sidechain" }, { "Time/Pitch", false, "Time/Pitch" },
        { "Macro", false, "Macros" },        { "BUS", false, "Buses" },
        { "Route", false, "Matrix Routes" },
    };

    // The rules are tried from the top and the first match wins; a name that fits none goes under
    // "Other". Comparisons are case-sensitive.
    template <size_t N>
    juce::String headingOf (const juce::StringArray& names, int number, const HeadingRule (&rules)[N])
    {
        // An empty result means no heading, which fillSelector tests for.
        if (number < 1 || names.isEmpty())
            return {};
        const auto& name = names[std::min (number, names.size() - 1)];
        for (const auto& rule : rules)
            if (rule.wholeName ? name == rule.text : name.startsWith (rule.text))
                return rule.heading;
        return "Other";
    }

    template <typename Heading>
    void fillSelector (juce::ComboBox& box, const juce::StringArray& names, Heading heading)
    {
        // Ids start at 1 because a ComboBox uses 0 for no selection. Entry 0 is added ahead of the
        // loop and so stands above the headings.
        box.addItem (nameAt (names, 0), 1);
        juce::String lastHeading;
        for (int number = 1; number < names.size(); ++number)
        {
            // Skipped names leave a hole in the ids instead of shifting them: with number 5
            // skipped, number 6 still has id 7.
            if (names[number].startsWith ("Time/Pitch"))
                continue;
            const auto h = heading (number);
            // Only the previous heading is remembered, so the grouping follows the order of the
            // list.
            if (h.isNotEmpty() && h != lastHeading)
            {
                box.addSectionHeading (h);
                lastHeading = h;
            }
            box.addItem (names[number], number + 1);
        }
    }
}

juce::String sourceGroupHeading (int sourceNumber)
{
    return headingOf (modulationSourceNames, sourceNumber, sourceRules);
}

juce::String destinationGroupHeading (int destinationNumber)
{
    return headingOf (modulationDestinationNames, destinationNumber, destinationRules);
}

void fillSourceSelector (juce::ComboBox& box)
{
    fillSelector (box, modulationSourceNames, sourceGroupHeading);
}

void fillDestinationSelector (juce::ComboBox& box)
{
    fillSelector (box, modulationDestinationNames, destinationGroupHeading);
}

// The match is exact and case-sensitive, and the first of any equal names counts.
int modulationNumberOf (const juce::StringArray& names, const juce::String& name)
{
    return names.indexOf (name);
}
} // namespace kelo::ui
