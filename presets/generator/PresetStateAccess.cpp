/*
 * Reads and writes single parameters of a preset tree and formats number lists as shape text. Both
 * parameter functions go through findChild, which uses the template's index as a hint and checks
 * it against the actual child, so a tree in another order still gives the right parameter. The
 * text builders share one number formatter, which keeps their output identical for equal values.
 */
#include "presets/generator/PresetStateAccess.h"

#include <charconv>
#include <cmath>

namespace
{
juce::ValueTree findChild (const PresetIdentifierIndex& index, const juce::ValueTree& tree,
                           const juce::String& identifier)
{
    const int position = index.find (identifier);

    if (position >= 0 && position < tree.getNumChildren())
    {
        // The index describes the template, not this tree, so the position counts only if the
        // child there really carries the identifier.
        auto child = tree.getChild (position);

        if (child.getProperty (PresetTreeIds::id).toString() == identifier)
            return child;
    }

    for (auto child : tree)
        if (child.getProperty (PresetTreeIds::id).toString() == identifier)
            return child;

    return {};
}

// Six decimals without a locale: std::to_chars never uses one.
void appendShapeNumber (std::string& text, double value)
{
    // 64 characters hold a sign, 56 integer digits, the point and six decimals. Infinity and NaN
    // are written as 0.000000, so neither word can appear in a shape text.
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), std::isfinite (value) ? value : 0.0,
                                       std::chars_format::fixed, 6);
    text.append (buffer, result.ptr);
}
} // namespace

PresetIdentifierIndex::PresetIdentifierIndex (const juce::ValueTree& templateTree)
{
    positions.reserve (static_cast<size_t> (templateTree.getNumChildren()));

    // try_emplace leaves an existing entry alone, which is what makes the first of several equal
    // ids win.
    for (int i = 0; i < templateTree.getNumChildren(); ++i)
        positions.try_emplace (templateTree.getChild (i).getProperty (PresetTreeIds::id).toString(), i);
}

int PresetIdentifierIndex::find (const juce::String& identifier) const noexcept
{
    const auto found = positions.find (identifier);
    return found != positions.end() ? found->second : -1;
}

void setPresetParamValue (const PresetIdentifierIndex& index, juce::ValueTree& tree,
                          const juce::String& identifier, float value)
{
    // A ValueTree is a handle to shared data, so setting the property on this local child changes
    // the preset itself. The null undo manager means the write is not recorded for undo.
    if (auto child = findChild (index, tree, identifier); child.isValid())
        child.setProperty (PresetTreeIds::value, static_cast<double> (value), nullptr);
}

float getPresetParamValue (const PresetIdentifierIndex& index, const juce::ValueTree& tree,
                           const juce::String& identifier, float defaultValue)
{
    const auto child = findChild (index, tree, identifier);

    if (! child.isValid() || ! child.hasProperty (PresetTreeIds::value))
        return defaultValue;

    return static_cast<float> (child.getProperty (PresetTreeIds::value));
}

juce::String buildUniformShapeText (int count, float value)
{
    std::string number;
    appendShapeNumber (number, static_cast<double> (value));

    std::string text;
    // The number is formatted once and repeated. A count of 3 with 0.5 reserves 3 * (8 + 1) = 27
    // characters for 26 used; a count of 1 or less still yields one number.
    text.reserve (static_cast<size_t> (juce::jmax (1, count)) * (number.size() + 1));
    text += number;

    for (int i = 1; i < count; ++i)
    {
        text += ',';
        text += number;
    }

    return juce::String (text);
}

juce::String buildShapeText (std::span<const double> values)
{
    std::string text;
    // Nine characters fit a value such as "0.500000" plus its comma; longer numbers only make the
    // string grow. An empty span gives an empty text.
    text.reserve (values.size() * 9);

    for (size_t i = 0; i < values.size(); ++i)
    {
        if (i > 0)
            text += ',';

        appendShapeNumber (text, values[i]);
    }

    return juce::String (text);
}
