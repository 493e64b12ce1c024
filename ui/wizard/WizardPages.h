#pragma once

#include <juce_core/juce_core.h>

#include <span>

namespace tavo::ui
{
// The wizard's pages as data: the step lists of both modes, each page's title, intro, cards,
// recommended captions and slider slots. The step builder turns a step name into a page from
// these tables; the cards' actions come from the option actions, by card position.

enum class WizardPage
{
    none, source, intent, gain, architecture, filters, morph, movement, matrix, drive, stereo, output, review
};

// Exact, case-sensitive comparison; "Movement" and "Modulators" share one page.
WizardPage wizardPageForStep (const juce::String& stepName);

// The step names of a mode, in order.
juce::StringArray wizardStepNames (bool advanced);

// The caption of a step's tab: the number padded to two digits, two spaces, the tab name.
juce::String wizardTabCaption (int stepIndex, const juce::String& stepName);

struct WizardCardRow
{
    const char* title;
    const char* description;
    int group;
};

struct WizardSliderRow
{
    const char* label;
    const char* parameterId;
    double minimum, maximum;
    float fallback;     // value when the parameter state lacks the identifier
    double interval;
    const char* suffix;
    int minimumFilters; // the row is filled only with at least this many filters
    int slot;           // fixed slot, or -1: the next slot after the rows filled before it
};

struct WizardPageTexts
{
    const char* title;
    const char* intro;
};

// Title and intro of a page. The Intent intro is built from the source name
// (wizardIntentIntro); the Movement intro depends on the mode.
WizardPageTexts wizardPageTexts (WizardPage, bool advanced);
juce::String wizardIntentIntro (const juce::String& sourceName);

std::span<const WizardCardRow> wizardPageCards (WizardPage);
std::span<const WizardSliderRow> wizardPageSliders (WizardPage);
bool isRecommendedCard (WizardPage, const juce::String& title);

// The Movement page's slider slots: slots 0 and 1 with lane 1 on LFO 1 or on the Movement curve,
// and the advanced mode's slot 2 with lane 2 on the Movement curve or on LFO 2.
std::span<const WizardSliderRow> wizardMovementSliders (bool laneOneIsLfo);
const WizardSliderRow& wizardMovementLaneTwoSlider (bool laneTwoIsMovement);
} // namespace tavo::ui
