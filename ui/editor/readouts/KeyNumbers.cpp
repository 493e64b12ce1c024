/*
 * Parses digits from a chosen point in a text key, holding the start within the text.
 */
#include "ui/editor/readouts/KeyNumbers.h"

#include <limits>

namespace tavo::ui
{
int leadingNumberAt (const juce::String& key, int start)
{
    constexpr auto largest = std::numeric_limits<int>::max();
    long long value = 0;

    for (auto p = key.getCharPointer() + juce::jmax (0, juce::jmin (start, key.length())); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < '0' || c > '9')
            break;
        // Capping at each step keeps the next multiplication far inside long long, however many
        // digits follow.
        value = juce::jmin ((long long) largest, value * 10 + (long long) (c - '0'));
    }
    return (int) value;
}
} // namespace tavo::ui
