/*
 * Reads the source number out of a drag description by finding a known prefix and checking the
 * digits after it, with -1 for whatever does not fit.
 */
#include "ui/editor/modulation/ModSourceDragDescription.h"

#include <cstring>

namespace tavo::ui
{
namespace
{
constexpr int highestSourceNumber = 58;
constexpr const char* sourcePrefix = "modsrc:";
} // namespace

int parseModSourceNumber (const juce::String& numberPart)
{
    const auto digits = numberPart.upToFirstOccurrenceOf ("|", false, false).trim();
    // Nine digits at most always fit an int, so the conversion below cannot overflow.
    if (digits.isEmpty() || ! digits.containsOnly ("0123456789") || digits.length() > 9)
        return -1;

    const auto number = digits.getIntValue();
    return number >= 1 && number <= highestSourceNumber ? number : -1;
}

int parseModSourceDescription (const juce::String& description)
{
    const auto text = description.trim();
    if (text.isEmpty())
        return -1;

    if (text.startsWithIgnoreCase (sourcePrefix))
        return parseModSourceNumber (text.substring ((int) std::strlen (sourcePrefix)));
    // Reached when other words come before the prefix: "Drag modsrc:7|LFO" gives 7.
    if (const auto at = text.indexOfIgnoreCase (sourcePrefix); at >= 0)
        return parseModSourceNumber (text.substring (at + (int) std::strlen (sourcePrefix)));
    // The plain prefixes count only at the start of the text, and their trailing blank is part of
    // the match.
    for (const char* prefix : { "src ", "source " })
        if (text.startsWithIgnoreCase (prefix))
            return parseModSourceNumber (text.substring ((int) std::strlen (prefix)));
    return -1;
}

int parseModSourceDescription (const juce::DragAndDropTarget::SourceDetails& details)
{
    return parseModSourceDescription (details.description.toString());
}
} // namespace tavo::ui
