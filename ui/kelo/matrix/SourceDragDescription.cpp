/*
 * Reads a modulation source number out of drag text in one left-to-right pass, giving -1 at the
 * first thing that does not fit; "modsrc: 12 |Title" gives 12.
 */
#include "ui/kelo/matrix/SourceDragDescription.h"

#include "parameters/ModulationChoiceLists.h"

namespace kelo::ui
{
namespace
{
    constexpr int lastPlainSource = 40;   // the time/pitch taps after it have no card

    bool isBlank (juce::juce_wchar c) { return c == ' ' || c == '\t'; }
}

int sourceNumberFromDragDescription (const juce::var& description)
{
    const auto text = description.toString();
    static constexpr const char* prefix = "modsrc:";
    if (! text.startsWith (prefix))
        return -1;

    auto p = text.getCharPointer() + (int) std::strlen (prefix);
    while (isBlank (*p))
        ++p;

    if (! juce::CharacterFunctions::isDigit (*p))
        return -1;

    long long number = 0;
    while (juce::CharacterFunctions::isDigit (*p))
    {
        // Limiting after each digit keeps the next product far inside long long and the later cast
        // within int.
        number = std::min (number * 10 + (*p - '0'), (long long) std::numeric_limits<int>::max());
        ++p;
    }

    while (isBlank (*p))
        ++p;

    // Rejects digits followed by other text, such as "12x".
    if (! (p.isEmpty() || *p == '|'))
        return -1;

    const auto source = (int) number;
    return (source >= 1 && source <= lastPlainSource) || source == movementModulationSource ? source : -1;
}
} // namespace kelo::ui
