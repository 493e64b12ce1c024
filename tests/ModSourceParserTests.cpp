// The drag description of a modulation source turned into its source number.
#include <gtest/gtest.h>

#include "ui/editor/modulation/ModSourceDragDescription.h"

using tavo::ui::parseModSourceDescription;
using tavo::ui::parseModSourceNumber;

// A source number runs from 1 to 58, and -1 stands for no source. The prefix is found in any case
// and after other text, but the number part must be digits apart from surrounding spaces: "modsrc:
// 12 |LFO1" gives 12, while "src 1 2" gives -1.
TEST (ModSourceParser, DescriptionsGiveTheirSourceOrNothing)
{
    const struct
    {
        const char* description;
        int expected;
    } cases[] {
        // The senders' forms and the ones read besides them.
        { "modsrc:12|LFO1", 12 },
        { "modsrc:12", 12 },
        { "   modsrc:12|LFO1  \t", 12 },
        { "drag of MODSRC:7|x", 7 },
        { "from modsrc:3|ENV3", 3 },
        { "MODSRC:9|ENV1", 9 },
        { "src 5", 5 },
        { "source 5", 5 },
        { "modsrc: 12 |LFO1", 12 },
        { "modsrc:58|Movement", 58 },
        { "modsrc:1", 1 },
        // Nothing a source can be.
        { "modsrc:0", -1 },
        { "modsrc:00", -1 },
        { "modsrc:", -1 },
        { "modsrc:|3", -1 },
        { "moveshape:sine", -1 },
        { "slotDrop:3", -1 },
        { "", -1 },
        { "    ", -1 },
        { "modsrc:59", -1 },
        { "modsrc:99", -1 },
        { "modsrc:99999999999999999999", -1 },
        // Malformed numbers no longer make some other route.
        { "modsrc:1x2", -1 },
        { "src 1 2", -1 },
        { "modsrc:-3", -1 },
        { "modsrc:+3", -1 },
        { "modsrc:3.5|LFO", -1 },
        { "sources 5", -1 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (parseModSourceDescription (juce::String (c.description)), c.expected) << "\"" << c.description << "\"";

        // The same text as a drop target receives it, wrapped in a var. The source component is
        // null, so the result has to come from the description alone.
        juce::DragAndDropTarget::SourceDetails details { juce::var (c.description), nullptr, {} };
        EXPECT_EQ (parseModSourceDescription (details), c.expected) << "\"" << c.description << "\"";
    }
}

// Takes the text behind the prefix. Anything after the first bar is ignored, digits included, and
// a bar in front leaves an empty number, hence -1.
TEST (ModSourceParser, TheNumberPartStopsAtTheBar)
{
    EXPECT_EQ (parseModSourceNumber ("7|Macro 4 x2"), 7);
    EXPECT_EQ (parseModSourceNumber (" 31 "), 31);
    EXPECT_EQ (parseModSourceNumber ("31a"), -1);
    EXPECT_EQ (parseModSourceNumber ("|31"), -1);
}
