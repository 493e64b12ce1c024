#include "ui/kelo/ModulationNameTables.h"

#include "parameters/ModulationChoiceLists.h"

namespace kelo::ui
{
namespace
{
    // The parameter choice lists are the source of every name, so the two can never differ.
    const ModulationChoiceLists& choiceLists()
    {
        static const auto lists = buildModulationChoiceLists();
        return lists;
    }

    juce::StringArray sourcesWithMovement()
    {
        auto names = choiceLists().sources;
        jassert (names.size() == movementModulationSource);
        names.add ("Movement");   // played through a route's movement flag, not a choice
        return names;
    }
} // namespace

const juce::StringArray modulationSourceNames = sourcesWithMovement();
const juce::StringArray modulationDestinationNames = choiceLists().destinations;
// Route modes by their full name; the mode parameter's choices are the short "+", "-", "+/-".
const juce::StringArray routePolarityNames { "Add (+)", "Subtract (-)", "Bipolar (+/-)" };
const juce::StringArray routeCurveNames = choiceLists().routeCurves;
} // namespace kelo::ui
