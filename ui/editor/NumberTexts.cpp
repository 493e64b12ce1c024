/*
 * Turns doubles into whole numbers and short texts, with defined results for NaN, infinities, huge
 * values and negative zero.
 */
#include "ui/editor/NumberTexts.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tavo::ui
{
int roundHalfAwayFromZero (double value) noexcept
{
    if (! std::isfinite (value))
        return 0;

    const auto rounded = std::round (value);
    constexpr auto lowest = (double) std::numeric_limits<int>::lowest();
    constexpr auto highest = (double) std::numeric_limits<int>::max();
    // Casting a double beyond int's range is undefined, so the limit comes first: 3e9 gives
    // 2147483647.
    return (int) juce::jlimit (lowest, highest, rounded);
}

juce::String formatGeneralNumber (double value)
{
    // std::to_chars never consults the locale, unlike printf and streams.
    if (juce::exactlyEqual (value, 0.0))
        value = 0.0;   // no "-0"

    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::general, 6);
    if (result.ec != std::errc())
        return {};
    // to_chars writes no terminating zero, so the length comes from its end pointer.
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}
} // namespace tavo::ui
