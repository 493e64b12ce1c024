#include "ui/editor/modulation/RouteEditorHelp.h"

// The help sentences come with the route editor's texts.
juce::String routeEditorHelpText (const juce::String&) { return {}; }
