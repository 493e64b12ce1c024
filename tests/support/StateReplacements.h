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
} // namespace tavo::test
