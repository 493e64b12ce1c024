#pragma once

#include "engine/dynamics/LowBandOutput.h"
#include "engine/dynamics/SidechainDetectors.h"
#include "engine/dynamics/SidechainFifo.h"

#include <vector>

struct SidechainSectionParameters;

// The host-rate side of the sidechain section, run by processBlock around the render: the
// follower, level and detector signals before it, and after it the low band of the output with
// the detector source signal into the analysis FIFO. prepare sizes every buffer.
class SidechainControlSignals
{
public:
    using Signal = SidechainDetectorBank::Signal;

    struct Signals
    {
        Signal follower, level, full, low, high;
    };

    // Outside processing.
    void prepare (double sampleRate, int capacity);
    void reset() noexcept;

    // Before the render. A block longer than the buffers gives absent signals.
    Signals compute (const SidechainInputView&, int numSamples, const SidechainSectionParameters&,
                     const DetectorSettings&, double hostSampleRate) noexcept;

    // After the final output is known.
    void feedAnalysis (const float* outLeft, const float* outRight, int numSamples, float lowEndCornerHz,
                       double hostSampleRate, SidechainFifo&) noexcept;

    const SidechainFollower& follower() const noexcept { return followerState; }
    const SidechainDetectorBank& detectors() const noexcept { return detectorState; }

private:
    int capacity() const noexcept { return (int) followerSignal.size(); }

    SidechainFollower followerState;
    SidechainDetectorBank detectorState;
    LowBandOutput lowBand;

    std::vector<float> followerSignal, levelSignal, fullSignal, lowSignal, highSignal;
    std::vector<float> detectorSource, lowBandSignal;
    bool detectorSourceReady = false;
};
