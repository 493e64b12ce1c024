#include "core/ShapeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// The text split at every ","; an empty text has no token, ",," has three empty ones.
std::vector<std::string_view> splitAtCommas (std::string_view text)
{
    std::vector<std::string_view> tokens;
    if (text.empty())
        return tokens;

    for (size_t start = 0;;)
    {
        const auto comma = text.find (',', start);
        tokens.push_back (text.substr (start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return tokens;
        start = comma + 1;
    }
}

// The framework's reading of a number (blanks skipped, sign, digits, fraction, exponent; anything
// else reads as 0), then limited to 0 to 1. The framework reads "nan" and "inf" too: those become 0.
float readUnitValue (std::string_view token)
{
    const auto v = juce::String::fromUTF8 (token.data(), (int) token.size()).getDoubleValue();
    return std::isfinite (v) ? (float) std::clamp (v, 0.0, 1.0) : 0.0f;
}

std::vector<float> readUnitValues (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    std::vector<float> values;
    for (auto token : splitAtCommas (utf8))
        values.push_back (readUnitValue (token));
    return values;
}
} // namespace

juce::String ShapeText::format (std::span<const float> values)
{
    std::string text;
    text.reserve (values.size() * 9);

    char number[64];
    for (size_t i = 0; i < values.size(); ++i)
    {
        if (i > 0)
            text += ',';

        // to_chars never consults the locale; fixed with six decimals rounds the exact binary value
        // as printf's "%.6f" does.
        const auto result = std::to_chars (number, number + sizeof (number), (double) values[i],
                                           std::chars_format::fixed, 6);
        text.append (number, result.ptr);
    }

    return juce::String (text);
}

bool parseCommaFloatList (const juce::String& text, ShapeText::Shape& destination)
{
    const auto v = readUnitValues (text);
    const int n = (int) v.size();
    if (n == 0)
        return false;

    if (n == 1)
    {
        destination.fill (v[0]);
        return true;
    }

    const float span = (float) std::max (n - 1, 1);
    for (int i = 0; i < ShapeText::shapePoints; ++i)
    {
        const float p = ((float) i / (float) (ShapeText::shapePoints - 1)) * span;
        const int k = std::clamp ((int) std::floor (p), 0, n - 1);
        const int j = std::min (k + 1, n - 1);
        destination[(size_t) i] = v[(size_t) k] + (p - (float) k) * (v[(size_t) j] - v[(size_t) k]);
    }
    return true;
}

namespace
{
template <size_t N>
bool readRepeatingLast (const juce::String& text, std::array<float, N>& destination)
{
    const auto v = readUnitValues (text);
    if (v.empty())
        return false;

    for (size_t i = 0; i < N; ++i)
        destination[i] = v[std::min (i, v.size() - 1)];
    return true;
}
} // namespace

bool parseCurveValues (const juce::String& text, ShapeText::Curve& destination)
{
    return readRepeatingLast (text, destination);
}

bool parseShapeValues (const juce::String& text, ShapeText::Shape& destination)
{
    return readRepeatingLast (text, destination);
}
