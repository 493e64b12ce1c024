#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavo::ui
{
// The Sound Wizard's words: the display names of its choices, the status line, the explanation
// sections of each step, the route list and the patch report. Every function here only reads;
// the component's methods feed them its own choices and the processor's parameters.

// "Drums" … "Full Mix"; the index is clamped to 0..4.
juce::String wizardSourceNameAt (int source);

// "Clean & Tight" … "Transform"; above 4 reads "Transform", a negative goal "No goal selected".
juce::String wizardGoalNameAt (int goal);

// "Parallel", "Serial", "Split" or "Mid/Side" for a "routingMode" value, rounded (halves away from
// zero) and clamped to the four choices.
juce::String wizardRoutingNameAt (float routingMode);

// A modulation destination's display name: the destination table's entry for 1..192 ("Mix" reads
// "Dry / Wet Mix", "Stereo Image Width" reads "Stereo Width"); "Matrix only" for anything else.
juce::String wizardDestinationName (int destination);

// A movement lane's source: 58 "Movement", 2 "LFO 2", anything else "LFO 1".
juce::String wizardLaneSourceName (int source);

// A caption of the wizard: text without notification, colour 0xff94a3ae, "Avenir Next" bold at
// the height (set only when it differs), added to the parent and left hidden.
void setupWizardLabel (juce::Component& parent, juce::Label& label, const juce::String& text, float height);

// The 54 LFO shapes in shape-index order: the 50 "lfoShape" choices, then "lfoShapeExtension"
// choices 1 to 4. The array is filled, not cleared.
void fillLfoShapeNames (juce::StringArray& names, juce::AudioProcessorValueTreeState& parameters);
inline constexpr int wizardLfoShapeCount = 54;
inline constexpr int wizardFirstExtensionShape = 50;

// The three sections of a step's explanation; "Movement" shares the "Modulators" texts, and every
// name that is not a step's (as "Review") takes the Review texts. The base texts of "Intent",
// "Architecture", "Modulators", "Matrix", "Stereo" and "Review" continue with live context that
// the component appends (the Review base is the patch report, then its fixed text).
struct WizardExplanationTexts
{
    const char* stepName;
    const char* base;
    const char* firstAddition;
    const char* secondAddition;
};
const WizardExplanationTexts& wizardExplanationTexts (const juce::String& stepName);

// The fixed text that follows the patch report in the Review explanation.
extern const char* const wizardReviewAuditionText;
// The closing section of the Movement / Modulators base text, after the lane routing.
extern const char* const wizardMovementListenText;

// base, then the first addition at level 1 or more, then the second at level 2 or more.
juce::String composeWizardExplanation (const juce::String& base, const WizardExplanationTexts& texts, int level);

// "STANDARD  |  2 FILTERS  |  Z MODE  |  LIMITER ON  |  PREVIEW" and the like.
juce::String wizardStatusLineText (bool advanced, int filterCount, bool zModeOn, bool limiterOn);

// The enabled routes, at most eight lines, then the Matrix page line; "No active modulation
// routes." when none is on. A missing route parameter reads 0.
juce::String describeRouteList (const juce::AudioProcessorValueTreeState& state);

// What the patch report needs besides the parameters.
struct PatchReportContext
{
    juce::String sourceName, goalName, routingName;
    int filterCount = 2;
    bool zModeOn = true;
};

// The Review step's report of the current sound; each missing parameter reads its own default.
juce::String buildPatchReportText (const juce::AudioProcessorValueTreeState& state, const PatchReportContext& context);

// A parameter's raw value, or the fallback when the state has no such identifier.
float readRawParameter (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float fallback);
} // namespace tavo::ui
