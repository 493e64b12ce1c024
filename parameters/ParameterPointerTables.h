#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

class RealtimeParameterCache;

// Value-cell addresses of the numbered parameter families that the engine walks by index, so
// those reads need no probing at all. Filled once while the processor is constructed; an entry is
// null only when the layout has no parameter of that identifier.
struct ParameterPointerTables
{
    using RawValue = std::atomic<float>*;

    static constexpr int numRoutes = 48;
    static constexpr int numModulationProcessors = 4;
    static constexpr int numBusLags = 4;
    static constexpr int numTriggers = 8;
    static constexpr int numSyncSpecialSteps = 64;
    static constexpr int numStepSequencerSteps = 128;
    static constexpr int numAutomationPoints = 256;

    // Each stem is followed by the member number (1-based, no leading zeros).
    static constexpr std::array<const char*, 15> routeStems {
        "modOn", "modSrc", "modSrcMovement", "modVia", "modViaMovement", "modDst", "modAmount", "modDepth",
        "modMode", "modSlew", "modCurve", "modCurveParam", "modMin", "modMax", "modOrder"
    };
    static constexpr std::array<const char*, 4> modulationProcessorStems {
        "modProcType", "modProcInA", "modProcInB", "modProcParam"
    };
    static constexpr std::array<const char*, 10> triggerStems {
        "modTriggerSource", "modTriggerCondition", "modTriggerThreshold", "modTriggerThresholdB",
        "modTriggerHysteresis", "modTriggerOutput", "modTriggerHoldMs", "modTriggerAttackMs",
        "modTriggerReleaseMs", "modTriggerInvert"
    };
    // Whole identifiers.
    static constexpr std::array<const char*, 10> movementIdentifiers {
        "movementAmount", "movementPolarity", "movementPlayback", "movementResetSource", "movementStart",
        "movementRateScale", "movementInvert", "movementSmoothingMs", "movementBars", "movementInterpolation"
    };

    std::array<std::array<RawValue, routeStems.size()>, numRoutes> routeParameterValues {};
    // The four bus lags, then the four entries of each modulation processor.
    std::array<RawValue, numBusLags + numModulationProcessors * modulationProcessorStems.size()> modulatorParameterValues {};
    std::array<std::array<RawValue, triggerStems.size()>, numTriggers> triggerParameterValues {};
    RawValue syncSpecialBarsValue = nullptr;
    std::array<RawValue, numSyncSpecialSteps> syncSpecialStepValues {};
    std::array<RawValue, movementIdentifiers.size()> movementParameterValues {};
    std::array<RawValue, numStepSequencerSteps> stepSequencerStepValues {};
    std::array<RawValue, numAutomationPoints> automationPointValues {};

    enum class Family
    {
        matrixRoutes, modulators, triggers, syncSpecialBars, syncSpecialSteps, movement, stepSequencerSteps, automationPoints
    };

    // Visits every entry in member order, each table in its own order:
    // visit (family, identifier, entry), the entry as a reference to the stored pointer.
    template <typename Visit> void forEachEntry (Visit&& visit)       { walk (*this, visit); }
    template <typename Visit> void forEachEntry (Visit&& visit) const { walk (*this, visit); }

    // The sync-special entries: the bar count through the cache, the steps from the parameter state.
    void fillSyncSpecial (const RealtimeParameterCache&, const juce::AudioProcessorValueTreeState&);
    // Every other family; the movement entries through the cache, the rest from the parameter state.
    void fillModulation (const RealtimeParameterCache&, const juce::AudioProcessorValueTreeState&);

private:
    static juce::String numbered (const char* stem, int n) { return juce::String (stem) + juce::String (n); }

    template <typename Self, typename Visit>
    static void walk (Self& self, Visit& visit)
    {
        for (int n = 1; n <= numRoutes; ++n)
            for (size_t i = 0; i < routeStems.size(); ++i)
                visit (Family::matrixRoutes, numbered (routeStems[i], n), self.routeParameterValues[(size_t) n - 1][i]);

        size_t modulator = 0;
        for (int n = 1; n <= numBusLags; ++n)
            visit (Family::modulators, "modBus" + juce::String (n) + "Lag", self.modulatorParameterValues[modulator++]);
        for (int n = 1; n <= numModulationProcessors; ++n)
            for (const auto* stem : modulationProcessorStems)
                visit (Family::modulators, numbered (stem, n), self.modulatorParameterValues[modulator++]);

        for (int n = 1; n <= numTriggers; ++n)
            for (size_t i = 0; i < triggerStems.size(); ++i)
                visit (Family::triggers, numbered (triggerStems[i], n), self.triggerParameterValues[(size_t) n - 1][i]);

        visit (Family::syncSpecialBars, juce::String ("syncSpecialBars"), self.syncSpecialBarsValue);
        for (int n = 1; n <= numSyncSpecialSteps; ++n)
            visit (Family::syncSpecialSteps, numbered ("syncSpecialStep", n), self.syncSpecialStepValues[(size_t) n - 1]);

        for (size_t i = 0; i < movementIdentifiers.size(); ++i)
            visit (Family::movement, juce::String (movementIdentifiers[i]), self.movementParameterValues[i]);

        for (int n = 1; n <= numStepSequencerSteps; ++n)
            visit (Family::stepSequencerSteps, numbered ("stepSeqStep", n), self.stepSequencerStepValues[(size_t) n - 1]);
        for (int n = 1; n <= numAutomationPoints; ++n)
            visit (Family::automationPoints, numbered ("automationPoint", n), self.automationPointValues[(size_t) n - 1]);
    }
};
