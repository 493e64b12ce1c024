#include "core/LegacyStateMigration.h"

#include "core/StateKeys.h"

namespace
{
// A parameter that took over from an older one: when a state has the old one and not the new one,
// the new one is added with the old value converted.
struct LegacyParameterSuccessor
{
    const char* legacyId;
    const char* currentId;
    double (*convert) (double legacyValue);
};

// The old Z Mode switch became the morph engine choice: on = "Z Mode" (1), off = "Legacy" (0).
double switchToChoice (double legacyValue) { return (float) legacyValue >= 0.5f ? 1.0 : 0.0; }

constexpr LegacyParameterSuccessor legacyParameterSuccessors[] = {
    { "zPlaneMorphEnable", "morphEngine", switchToChoice },
};
} // namespace

void migrateLegacyState (juce::ValueTree& state)
{
    if (! state.isValid())
        return;

    for (const auto& rule : legacyParameterSuccessors)
    {
        if (findParamChildById (state, rule.currentId).isValid())
            continue;

        const auto legacy = findParamChildById (state, rule.legacyId);
        if (! legacy.isValid())
            continue;

        auto successor = legacy.createCopy();
        successor.setProperty (StateKeys::parameterId, rule.currentId, nullptr);
        successor.setProperty (StateKeys::parameterValue,
                               rule.convert ((double) legacy.getProperty (StateKeys::parameterValue, 0.0)), nullptr);
        state.appendChild (successor, nullptr);
    }
}
