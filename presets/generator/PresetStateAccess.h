#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <span>
#include <unordered_map>

// Identifier-to-position index over the "PARAM" children of a template state tree: the first
// position of each "id" wins. Writes go straight to that position when the preset tree has the
// same order, and fall back to a scan when it does not.
class PresetIdentifierIndex
{
public:
    explicit PresetIdentifierIndex (const juce::ValueTree& templateTree);

    int find (const juce::String& identifier) const noexcept;   // -1 when unknown

private:
    std::unordered_map<juce::String, int> positions;
};

namespace PresetTreeIds
{
    inline const juce::Identifier id ("id");
    inline const juce::Identifier value ("value");
} // namespace PresetTreeIds

// Sets "value" (a double built from the float) of the child whose "id" is identifier; changes
// nothing, and creates nothing, when no child has it.
void setPresetParamValue (const PresetIdentifierIndex& index, juce::ValueTree& tree,
                          const juce::String& identifier, float value);

// The "value" of the child whose "id" is identifier as a float, or defaultValue when no child has
// it or the child has no value.
float getPresetParamValue (const PresetIdentifierIndex& index, const juce::ValueTree& tree,
                           const juce::String& identifier, float defaultValue);

// A preset tree together with the generator's index: what the rules and writers work on.
struct PresetState
{
    const PresetIdentifierIndex& index;
    juce::ValueTree tree;

    void set (const juce::String& identifier, float value) { setPresetParamValue (index, tree, identifier, value); }
    float get (const juce::String& identifier, float defaultValue) const { return getPresetParamValue (index, tree, identifier, defaultValue); }
};

// Shape texts: numbers in fixed notation with exactly six decimals and a point, whatever the
// locale, joined by "," with nothing before the first or after the last.
juce::String buildUniformShapeText (int count, float value);
juce::String buildShapeText (std::span<const double> values);
