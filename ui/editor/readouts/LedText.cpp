/*
 * Cuts the LED string into its lines and builds the TIPS cards from them. helpCardsFor drives the
 * rest: splitLedLines yields title, readout and help, packHelpChunks breaks the help into
 * card-sized pieces, and tryThisTip picks one closing tip by keyword. The functions keep no state
 * between calls, and an empty help or readout line is replaced by a stock sentence.
 */
#include "ui/editor/readouts/LedText.h"

namespace tavo::ui
{
// A const pointer at namespace scope has internal linkage by default; the extern declaration in
// the header is what lets other sources link to this one.
const char* const defaultHelpSentence = "Select or move a control to see what it changes and how it affects the sound.";

namespace
{
    constexpr int maxChunkLength = 150;

    // One tip and the upper-case fragments that select it. The fragments are matched as
    // substrings, so "MOD" also answers to "MODE" and "ENV" to "ENVELOPE".
    struct TipRule
    {
        std::initializer_list<const char*> words;
        const char* tip;
    };

    // Checked in order: the first rule with a matching word wins.
    const TipRule tipRules[] {
        { { "MORPH" },
          "Route a slow LFO or envelope to Morph X/Y, begin with a small depth, then increase it while watching the Filter view for smooth travel." },
        { { "CUTOFF", "FILTER" },
          "Open the Filter view while adjusting this control. Use moderate resonance first so you can hear the shape change without the peak dominating." },
        { { "DRIVE", "SATUR" },
          "Raise drive gradually and level-match the output. Small changes reveal useful colour before loudness masks distortion or transient damage." },
        { { "LFO", "ENV", "MOD", "ROUTE" },
          "Start with one route at a modest amount. Add Via, Curve or Slew only after the basic movement is clear, then compare with the route bypassed." },
        { { "MIX", "OUTPUT", "LIMITER" },
          "Compare at matched loudness and check the Output waveform. This makes level changes easier to separate from real tone or dynamics changes." },
    };

    const char* const fallbackTip =
        "Move the control slowly through its full range, compare before and after, and use the Filter or Waveform view to confirm what you hear.";
} // namespace

std::array<juce::String, 4> splitLedLines (const juce::String& ledText)
{
    std::array<juce::String, 4> lines;
    int line = 1, start = 0;
    const auto length = ledText.length();
    for (int i = 0; i < length && line <= 3; ++i)
    {
        const auto c = ledText[i];
        if (c != '\r' && c != '\n')
            continue;
        lines[(size_t) line++] = ledText.substring (start, i);
        if (c == '\r' && i + 1 < length && ledText[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break is stored only while a line is free; after three breaks line is 4
    // and the remainder is dropped.
    if (line <= 3 && start < length)
        lines[(size_t) line] = ledText.substring (start);
    return lines;
}

juce::String ledTopicKey (const juce::String& ledText)
{
    const auto lines = splitLedLines (ledText);
    return lines[1].trim() + "\n" + lines[3].trim();
}

juce::StringArray packHelpChunks (const juce::String& help)
{
    const auto flat = help.replaceCharacter ('\r', ' ').replaceCharacter ('\n', ' ').replaceCharacter ('\t', ' ').trim();

    juce::StringArray words;
    words.addTokens (flat, " ", "");
    words.removeEmptyStrings();

    juce::StringArray chunks;
    juce::String chunk;
    for (const auto& word : words)
    {
        // The chunk carries a space before each word, so the sum is its length with the next word
        // added. A word is never split: one longer than the limit forms a chunk by itself.
        if (chunk.isNotEmpty() && chunk.length() + word.length() + 1 > maxChunkLength)
        {
            chunks.add (chunk.trim());
            chunk = {};
        }
        chunk << " " << word;
    }
    if (chunk.trim().isNotEmpty())
        chunks.add (chunk.trim());
    return chunks;
}

juce::String tryThisTip (const juce::String& title, const juce::String& help)
{
    // The rules hold upper-case words, so the key is raised to match. Rule order matters: "Filter
    // Drive" contains both "FILTER" and "DRIVE" and gets the filter tip.
    const auto key = (title + " " + help).toUpperCase();
    for (const auto& rule : tipRules)
        for (auto* word : rule.words)
            if (key.contains (word))
                return rule.tip;
    return fallbackTip;
}

juce::StringArray helpCardsFor (const juce::String& ledText)
{
    const auto lines = splitLedLines (ledText);
    auto help = lines[3].trim();
    if (help.isEmpty())
        help = defaultHelpSentence;

    // The help is not empty here, so there is at least one chunk and the deck has three cards or
    // more.
    const auto chunks = packHelpChunks (help);
    juce::StringArray cards;
    for (int i = 0; i < chunks.size(); ++i)
        cards.add ((i == 0 ? "WHAT IT DOES\n" : "MORE DETAIL\n") + chunks[i]);

    auto readout = lines[2].trim();
    if (readout.isEmpty())
        readout = "No live value is available for this item.";
    // A readout that already ends its sentence gets no second full stop.
    if (! readout.endsWithChar ('.'))
        readout << ".";
    cards.add ("CURRENT READOUT\n" + readout
               + " This readout updates as the focused control, modulation or engine state changes.");
    cards.add ("TRY THIS\n" + tryThisTip (lines[1], help));
    return cards;
}
} // namespace tavo::ui
