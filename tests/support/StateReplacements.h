#pragma once

#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"

#include <functional>
#include <vector>

namespace tavo::test
{
// What a host does to the parameter state under an open editor with no user action: restoring a
// saved state and changing the program. What an editor keeps looked up must follow both.
struct StateReplacement
{
    const char* name;
    std::function<void (OfflineHost&)> apply;
};

inline std::vector<StateReplacement> stateReplacements (const juce::MemoryBlock& savedState)
{
    return { { "reloaded state", [savedState] (OfflineHost& h) { h.restoreState (savedState); } },
             { "program change", [] (OfflineHost& h) { h.processor().setCurrentProgram (3); } } };
}

// What an editor opened afresh, after the replacement, shows.
template <typename Shown>
auto shownByAFreshEditor (const StateReplacement& replacement, Shown&& shown)
{
    OfflineHost reference;
    replacement.apply (reference);
    OpenEditor open (reference.processor());
    return shown (open.editor());
}

// What an editor showed over a host `setUp` prepared, what it shows after `replacement`, what an
// editor opened afresh after it shows, and whether showing it left the state's bytes as they were.
template <typename Value>
struct ReplacementShown
{
    Value first, after, expected;
    bool stateUntouched;
};

template <typename SetUp, typename Shown>
auto showAcrossReplacement (const StateReplacement& replacement, SetUp&& setUp, Shown&& shown)
{
    auto expected = shownByAFreshEditor (replacement, shown);

    OfflineHost host;
    setUp (host);
    OpenEditor open (host.processor());
    open.editor().stopTimer();
    auto first = shown (open.editor());

    replacement.apply (host);
    const auto before = host.saveState();
    auto after = shown (open.editor());
    return ReplacementShown<decltype (first)> { std::move (first), std::move (after), std::move (expected),
                                                host.saveState() == before };
}
} // namespace tavo::test
