/*
 * Turns preset data and live values into the page's labels, plus one scaled number for the meters.
 * The functions keep no state and can be called in any order. Two constant tables supply the
 * wording, one searched by destination number and one by words in the category path.
 */
#include "ui/kelo/performance/PerformPageTexts.h"

#include <algorithm>
#include <cmath>

namespace kelo::ui::performtext
{
namespace
{
    // The numbers have gaps, such as 9 to 51, so an entry is found by its value and not by its
    // position.
    struct DestinationName
    {
        int destination;
        const char* name;
    };

    constexpr DestinationName destinationNames[] {
        { 1, "Morph X" },       { 2, "Morph Y" },      { 3, "Morph Z" },     { 4, "Cutoff" },
        { 5, "Resonance" },     { 6, "Drive" },        { 7, "Mix" },         { 8, "Track" },
        { 9, "Transform" },     { 51, "Character" },   { 52, "Output" },     { 53, "Low Drive" },
        { 55, "High Drive" },   { 58, "Bass Boost" },  { 59, "Width" },      { 60, "Rotation" },
        { 61, "Asymmetry" },    { 71, "SC Threshold" }, { 75, "SC Mix" },
    };

    struct FallbackSentence
    {
        // An entry with a single word has nullptr in second place, which the search skips.
        const char* keys[2];
        const char* sentence;
    };

    // Tried in order; the first path word found decides.
    constexpr FallbackSentence fallbackSentences[] {
        { { "drum", nullptr }, "Shaped for drum hits and loops with controlled low-end energy." },
        { { "vocal", nullptr }, "Designed to add vocal focus, movement and presence without losing clarity." },
        { { "bass", nullptr }, "Keeps the foundation controlled while adding tone and movement above it." },
        { { "pad", "string" }, "Creates evolving width and harmonic motion for sustained sounds." },
        { { "lead", nullptr }, "Adds playable movement and character while preserving the lead position." },
        { { "movement", "evolving" }, "A movement-led preset built for hands-on macro performance." },
        { { "effect", "creative" }, "A stronger creative treatment intended for transitions and sound design." },
    };

    constexpr const char* defaultSentence = "A production-ready starting point for filtering, motion and tone shaping.";
} // namespace

juce::String topLevelCategory (const juce::String& categoryPath)
{
    const auto trimmed = categoryPath.trim();
    if (trimmed.isEmpty())
        return "Factory";

    const auto separator = trimmed.indexOfChar ('>');
    return separator < 0 ? trimmed : trimmed.substring (0, separator).trim();
}

juce::String fallbackDescription (const juce::String& categoryPath, bool isComplex)
{
    const auto path = categoryPath.toLowerCase();
    juce::String sentence (defaultSentence);

    for (const auto& entry : fallbackSentences)
    {
        // Words match anywhere in the whole path, ignoring case, so table order matters: "Bass >
        // Drum Bus" gets the drum sentence because "drum" is tried before "bass". Without a match
        // the default sentence stays.
        const bool matches = std::any_of (std::begin (entry.keys), std::end (entry.keys),
                                          [&path] (const char* key) { return key != nullptr && path.contains (key); });
        if (matches)
        {
            sentence = entry.sentence;
            break;
        }
    }

    return juce::String (isComplex ? "Complex. " : "Focused. ") + sentence;
}

juce::String destinationShortName (int destination)
{
    if (destination <= 0)
        return {};

    for (const auto& entry : destinationNames)
        if (entry.destination == destination)
            return entry.name;

    // A positive number that the table lacks, such as 54, still shows that the macro drives
    // something.
    return "Assigned";
}

juce::String macroLabel (int macroNumber, const juce::StringArray& names)
{
    auto text = "MACRO " + juce::String (macroNumber);
    // Macro 2 with Cutoff and Drive reads "MACRO 2  |  Cutoff + Drive".
    if (! names.isEmpty())
        text << "  |  " << names.joinIntoString (" + ");
    return text;
}

float meterLevel (float amplitude)
{
    // The lower bound keeps log10 away from zero; it equals -120 dB, which the clamp then lifts to
    // -60. An amplitude of 1 is 0 dB and gives 60/63, about 0.952.
    const auto db = 20.0f * std::log10 (std::max (amplitude, 0.000001f));
    return (juce::jlimit (-60.0f, 3.0f, db) + 60.0f) / 63.0f;
}

juce::String limiterStatus (bool limiterOn, float gainReductionDb)
{
    // The minus sign is part of the text, so the reduction is passed as a positive amount: 2.5
    // reads "GR -2.5 dB".
    return limiterOn ? "LIMITER   GR -" + juce::String (gainReductionDb, 1) + " dB" : juce::String ("LIMITER OFF");
}

juce::String levelMatchStatus (bool matchOn)
{
    return matchOn ? "OUTPUT FOLLOWS INPUT" : "LEVEL MATCH OFF";
}

juce::String morphStatus (float x, float y)
{
    // Three fixed decimals: 0.5 reads "0.500".
    return "X " + juce::String (x, 3) + "   Y " + juce::String (y, 3);
}
} // namespace kelo::ui::performtext
