#pragma once

#include <juce_core/juce_core.h>

// The help sentence of a route editor field or tab key ("sourceTab", "amount", ...); empty for
// an empty key or one without help.
juce::String routeEditorHelpText (const juce::String& key);
