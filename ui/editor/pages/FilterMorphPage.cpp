#include "ui/editor/pages/FilterMorphPage.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

// Filled by the FILTER / MORPH page's own issue.
void TAVOAudioProcessorEditor::buildFilterMorphTab() {}
