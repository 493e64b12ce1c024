#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace tavo::ui
{
// The LED text is one string of title, line and status joined by line feeds. Index 0 is unused so
// that lines read as 1, 2 and 3; a missing line reads empty and lines after the third are ignored.
std::array<juce::String, 4> splitLedLines (const juce::String& ledText);

// What the TIPS deck is about: the title and the trimmed status. A change of it sends the deck
// back to its first card; a change of the live line alone does not.
juce::String ledTopicKey (const juce::String& ledText);

// The status sentence, flattened, packed greedily into chunks of at most 150 characters.
juce::StringArray packHelpChunks (const juce::String& help);

// The "TRY THIS" tip for a title and help sentence: the first rule whose words the key contains.
juce::String tryThisTip (const juce::String& title, const juce::String& help);

// The TIPS cards of an LED text, each a heading, a line feed and a body.
juce::StringArray helpCardsFor (const juce::String& ledText);

extern const char* const defaultHelpSentence;
} // namespace tavo::ui
