#include "parameters/SyncDivisions.h"

const juce::StringArray syncDivisionNames {
    "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/8T", "1/16T", "1/8D", "1/16D"
};

// Defined after syncDivisionNames in this file, so it is initialised after it.
const juce::StringArray syncDivisionNamesWithSpecial = []
{
    auto names = syncDivisionNames;
    names.add ("SPECIAL");
    return names;
}();
