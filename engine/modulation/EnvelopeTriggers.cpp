/*
 * Turns stored choices and settings into the state that the inline per-sample process methods
 * read. Choices are clamped to their enum ranges at this point, because later code switches on a
 * mode or uses it as an array index without a check of its own.
 */
#include "engine/modulation/EnvelopeTriggers.h"

#include <algorithm>
#include <cmath>

namespace
{
bool usesAudio (EnvelopeTriggerSource s) noexcept
{
    using S = EnvelopeTriggerSource;
    return s == S::main || s == S::sidechain || s == S::mainPlusSidechain || s == S::mainPlusMidi
        || s == S::sidechainPlusMidi || s == S::mainPlusSidechainPlusMidi;
}

bool usesMidi (EnvelopeTriggerSource s) noexcept
{
    // Relies on the enum order: midi is 3 and mainPlusSidechainPlusMidi is 6, with only MIDI
    // sources between them.
    const int i = (int) s;
    return i >= 3 && i <= 6;
}

EnvelopeTriggerMode modeFrom (int choice, int highest) noexcept
{
    return (EnvelopeTriggerMode) std::clamp (choice, 0, highest);
}
} // namespace

void EnvelopeTrigger::setSettings (int sourceChoice, const ThresholdDetectorSettings& s) noexcept
{
    using S = EnvelopeTriggerSource;
    source = (EnvelopeTriggerSource) std::clamp (sourceChoice, 0, 7);
    listensToAudio = usesAudio (source);
    listensToMidi = usesMidi (source);
    listensToModulation = source == S::modulation;
    detectsMain = source == S::main || source == S::mainPlusMidi || source == S::mainPlusSidechain
                  || source == S::mainPlusSidechainPlusMidi;
    detectsSidechain = source == S::sidechain || source == S::sidechainPlusMidi || source == S::mainPlusSidechain
                       || source == S::mainPlusSidechainPlusMidi;
    settings = s;
    detector.setSettings (s);
}

void EnvelopeModeGate::setSettings (int modeChoice, const ThresholdDetectorSettings& s) noexcept
{
    mode = modeFrom (modeChoice, 5);
    detector.setSettings (s);
}

void LfoRestartEvents::setSettings (float thresholdValue, float hysteresisValue) noexcept
{
    threshold = std::clamp (thresholdValue, 0.0f, 1.0f);
    // Limited by the threshold, so that the off level, threshold - hysteresis, does not fall below
    // 0: with threshold 0.3 a hysteresis of 0.5 becomes 0.3.
    hysteresis = std::clamp (hysteresisValue, 0.0f, threshold);
}

EnvelopeTriggerMode LfoRestartEvents::modeOf (int choice) noexcept { return modeFrom (choice, 5); }

void EnvelopeFollower::setSettings (float attackMs, float releaseMs, float sensitivityValue, double sampleRate) noexcept
{
    const auto coefficient = [sampleRate] (float ms)
    {
        // Times below 1 ms and non-finite ones count as 1 ms. For 10 ms at 48000 Hz t is 480 and
        // the coefficient exp (-1 / 480), about 0.998, the share of the distance to the target
        // that remains after one sample.
        const double t = (double) std::max (std::isfinite (ms) ? ms : 1.0f, 1.0f) * 0.001 * sampleRate;
        return t > 0.0 ? (float) std::exp (-1.0 / t) : 0.0f;
    };
    attackCoeff = coefficient (attackMs);
    releaseCoeff = coefficient (releaseMs);
    sensitivity = std::clamp (std::isfinite (sensitivityValue) ? sensitivityValue : 1.0f, 0.1f, 10.0f);
}
