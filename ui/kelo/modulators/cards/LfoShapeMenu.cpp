/*
 * Fills combo boxes with numbered entries and holds the LFO shape names with their menu grouping.
 * Ids start at 1, since a JUCE ComboBox uses 0 for no selection. Menus built from a name list use
 * the list index plus 1, so an id leads back to its name even with headings or skipped entries in
 * between.
 */
#include "ui/kelo/modulators/cards/CardFamilies.h"

namespace kelo::ui::families
{
namespace
{
    constexpr const char* shapeNames[] {
        "Sine", "Triangle", "Saw Up", "Saw Down", "Square", "Pulse 25%", "Pulse 10%",
        "Ramp", "Exp Up", "Exp Down", "Log Up", "Log Down",
        "Sample Hold", "Random Smooth",
        "Step 4", "Step 8", "Step 16",
        "Half Sine", "Rectified", "Inverted Sine", "Trapezoid", "Bounce",
        "Custom",
        "Stair Up", "Stair Down", "Sine Fold", "Jitter", "Chaos",
        "Wobble", "Double Sine", "Triple Sine", "Sine Rise", "Sine Dip",
        "Gate 8", "Gate 16", "Swing Step", "Euclid 5", "Euclid 7", "Downbeat Pulse", "Offbeat Pulse",
        "Sidechain Pump", "Pluck Decay", "Reverse Pluck", "Hold Drop", "Riser", "Fall",
        "Heartbeat", "Flutter", "Crescendo Steps", "Decrescendo Steps",
        "Soft Square", "Shark Fin", "Damped Bounce", "Triplet Pulse",
    };

    struct ShapeSection
    {
        const char* heading;
        int first, count;
    };

    // The ranges are contiguous and cover the 54 names once each. A new shape needs its name added
    // and a section's count raised together, and inserting one in the middle shifts the index and
    // id of those after it.
    constexpr ShapeSection shapeSections[] {
        { "Core", 0, 7 },           { "Curves", 7, 5 },          { "Random", 12, 2 },
        { "Steps", 14, 3 },         { "Wave Cycles", 17, 5 },    { "User", 22, 1 },
        { "Advanced", 23, 5 },      { "Complex Cycles", 28, 5 }, { "Rhythmic Gates", 33, 7 },
        { "Envelope / Pump", 40, 6 }, { "Texture", 46, 4 },      { "New Shapes", 50, 4 },
    };
} // namespace

void addItems (juce::ComboBox& box, std::initializer_list<const char*> texts)
{
    int id = 1;
    for (auto* text : texts)
        box.addItem (text, id++);
}

const juce::StringArray& lfoShapeNames()
{
    static const juce::StringArray names (shapeNames, (int) std::size (shapeNames));
    return names;
}

void populateLfoShapeMenu (juce::ComboBox& box, const juce::StringArray& names)
{
    box.clear (juce::dontSendNotification);

    for (const auto& section : shapeSections)
    {
        box.addSectionHeading (section.heading);
        // A list shorter than the table leaves its missing shapes out, and names past the last
        // range get no entry.
        for (int index = section.first; index < section.first + section.count; ++index)
            if (index < names.size())
                box.addItem (names[index], index + 1);
    }
}

void fillSourceComboBox (juce::ComboBox& box, const juce::StringArray& names)
{
    box.clear (juce::dontSendNotification);

    // The time/pitch taps and the movement modulator are not a processor's inputs.
    for (int i = 0; i < names.size(); ++i)
    {
        const auto& name = names[i];
        if (name.isEmpty() || name.startsWith ("Time/Pitch") || name == "Movement")
            continue;
        // Skipped names leave gaps in the ids, so find the source from the selected id, not from
        // the row position.
        box.addItem (name, i + 1);
    }
}
} // namespace kelo::ui::families
