// The editor's one remembered focus: what the user touched last, shown by both inspector panels
// and, for a modulator's control on the MODULATORS page, by the dock's info tab.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/actions/FocusTable.h"
#include "ui/editor/modulation/DockState.h"
#include "ui/kelo/ModulationNameTables.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace
{
using tavo::editor::sourceFocusPrefix;
// Ids with this prefix still fill both inspector panels but do not turn the dock to its info tab.
constexpr const char* triggerFieldPrefix = "modTrigger";
using tavo::ui::infoTab;

// Identifiers of the controls that belong to a modulator card.
constexpr const char* modulatorControlPrefixes[] { "lfo", "env", "sidechain", "macro", "midiLearn",
                                                   "scene", "modBus", "modProc", "stepSeq", "automation" };
constexpr const char* modulatorControlExactIds[] { "trigThreshold" };

// A prefix takes every id that starts with it, case included, so "sidechain" also takes
// "sidechainCompRatio"; the exact list compares whole ids.
bool isModulatorControl (const juce::String& id)
{
    const auto begins = [&id] (const char* prefix) { return id.startsWith (prefix); };
    const auto equals = [&id] (const char* exact) { return id == exact; };
    return std::any_of (std::begin (modulatorControlPrefixes), std::end (modulatorControlPrefixes), begins)
           || std::any_of (std::begin (modulatorControlExactIds), std::end (modulatorControlExactIds), equals);
}

// The leading decimal integer of a text: blanks skipped, an optional sign, then digits; no digits
// read as 0. Saturates instead of overflowing.
int leadingIntegerAfterBlanks (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;

    auto negative = false;
    if (*p == '+' || *p == '-')
        negative = (p.getAndAdvance() == '-');

    juce::int64 value = 0;
    // The cap is applied after each digit, so the next value * 10 + 9 stays far inside 64 bits
    // however long the digits run, and the negated cap still fits an int.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min<juce::int64> (value * 10 + (*p - '0'), std::numeric_limits<int>::max());

    return (int) (negative ? -value : value);
}
} // namespace

void TAVOAudioProcessorEditor::setFocusedControl (const juce::String& displayName, const juce::String& parameterId)
{
    storeFocusedControl (displayName, parameterId, true);
}

void TAVOAudioProcessorEditor::reportDockFocus (const juce::String& displayName, const juce::String& parameterId)
{
    storeFocusedControl (displayName, parameterId, false);
}

// Remembers the focus, builds the one text that both inspectors show and, for a modulator's
// control, turns the dock to it. Both entry points end here and differ only in mayMoveDock.
void TAVOAudioProcessorEditor::storeFocusedControl (const juce::String& displayName, const juce::String& parameterId,
                                                    bool mayMoveDock)
{
    focusedControlName = displayName;
    focusedControlId = parameterId;

    juce::String text;
    auto movesDock = false;

    if (parameterId.startsWith (sourceFocusPrefix))
    {
        dockInfoTitle = {};
        dockInfoText = {};
        const auto lastSource = kelo::ui::modulationSourceNames.size() - 1;
        // The number after the prefix picks the source: no digits give 0, and a number past the
        // table gives the last source instead of an index outside it.
        const auto source = juce::jlimit (0, lastSource, leadingIntegerAfterBlanks (parameterId.fromFirstOccurrenceOf (sourceFocusPrefix, false, false)));
        text = buildSourceInfoText (source, displayName);
    }
    else
    {
        text = buildControlInfoText (displayName, parameterId);
        // reportDockFocus passes mayMoveDock as false, so a focus reported through it leaves the
        // dock's tab and selection as they are.
        movesDock = mayMoveDock && ! parameterId.startsWith (triggerFieldPrefix) && ! rackExpanded
                    && getCurrentPage() == modulatorsPageIndex && isModulatorControl (parameterId);
    }

    if (movesDock)
    {
        dockInfoTitle = displayName.isNotEmpty() ? displayName : parameterId;
        dockInfoText = text;
        dockSourceIndex = -1;
        dockSelectedDestination = -1;
        dockSelectedRoute = -1;
        dockTab = infoTab;
    }

    modRack.inspectorPanel.setInspectedParameter (displayName, parameterId, text);
    modulationViewArea.matrixInspector.setInspectedParameter (displayName, parameterId, text);

    // Refresh and layout come last, once the dock fields and both inspectors hold the new focus.
    if (movesDock)
    {
        refreshModulationInspector();
        resized();
    }
}
