#include "engine/stages/InputStage.h"

void InputStage::prepare (double renderRate) noexcept
{
    setRampLengthKeepingValue (gain, rampLengthInSamples (rampSeconds, renderRate));
}

void InputStage::setGainImmediately (float newGain) noexcept
{
    gain.setCurrentAndTargetValue (newGain);
}

void InputStage::beginBlock (const InputStageSettings& newSettings, bool isStereoIn, bool isStereoToMono) noexcept
{
    settings = newSettings;
    stereoIn = isStereoIn;
    stereoToMono = isStereoToMono;
    gain.setTargetValue (settings.gainTarget);
}
