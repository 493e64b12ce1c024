/*
 * Turns a host block of sidechain input into control signals for the render, then low-passes the
 * final output and pushes it to the analysis FIFO beside the detector source. compute must run
 * before feedAnalysis with the same sample count, because it fills the source buffer that
 * feedAnalysis pushes. The follower and level signals point into member buffers, so the next
 * compute overwrites them.
 */
#include "engine/dynamics/SidechainControlSignals.h"

#include "engine/dynamics/SidechainSectionParameters.h"

#include <algorithm>

void SidechainControlSignals::prepare (double sampleRate, int capacity)
{
    // A negative capacity would turn into a huge size_t; held at 0 it leaves empty buffers, and
    // compute returns at once.
    for (auto* buffer : { &followerSignal, &levelSignal, &fullSignal, &lowSignal, &highSignal, &detectorSource, &lowBandSignal })
        buffer->assign ((size_t) std::max (capacity, 0), 0.0f);
    followerState.prepare (sampleRate);
    reset();
}

void SidechainControlSignals::reset() noexcept
{
    followerState.reset();
    detectorState.reset();
    lowBand.reset();
    detectorSourceReady = false;
}

SidechainControlSignals::Signals SidechainControlSignals::compute (const SidechainInputView& view, int n,
                                                                   const SidechainSectionParameters& parameters,
                                                                   const DetectorSettings& settings,
                                                                   double hostSampleRate) noexcept
{
    Signals signals;
    const int room = capacity();
    if (n < 1 || room < 1)
        return signals;

    const auto counts = followerState.process (view, n, parameters.follower, hostSampleRate, followerSignal.data(),
                                               levelSignal.data(), room);
    if (counts.follower > 0)
        signals.follower = { followerSignal.data(), counts.follower };
    if (counts.level > 0)
        signals.level = { levelSignal.data(), counts.level };

    const auto detected = detectorState.process (view, n, settings, fullSignal.data(), lowSignal.data(),
                                                 highSignal.data(), room);
    signals.full = detected.full;
    signals.low = detected.low;
    signals.high = detected.high;

    // The signal the analysis shows for the compressor, unfiltered.
    detectorSourceReady = n <= room;
    // A block of 600 samples with room for 512 leaves the flag false, so feedAnalysis skips it
    // instead of pushing an older source.
    if (detectorSourceReady)
    {
        // A type without a left channel gives zeros, so the FIFO still gets n source values.
        const int type = settings.detectorSourceType (view.sidechainPresent(), parameters.sidechainSource);
        const auto channels = view.channelsOf (type);
        if (channels.left == nullptr)
            std::fill_n (detectorSource.begin(), n, 0.0f);
        else
            for (int i = 0; i < n; ++i)
                detectorSource[(size_t) i] = channels.at (i);
    }
    return signals;
}

void SidechainControlSignals::feedAnalysis (const float* outLeft, const float* outRight, int n, float lowEndCornerHz,
                                            double hostSampleRate, SidechainFifo& fifo) noexcept
{
    // outRight goes untested because LowBandOutput reads a null right as mono. A skipped block
    // leaves the low-pass state where it was.
    if (n < 1 || n > capacity() || ! detectorSourceReady || outLeft == nullptr)
        return;
    lowBand.process (outLeft, outRight, n, lowEndCornerHz, hostSampleRate, lowBandSignal.data());
    fifo.push (detectorSource.data(), lowBandSignal.data(), n);
}
