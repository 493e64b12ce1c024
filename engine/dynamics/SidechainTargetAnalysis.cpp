/*
 * Finds where the sidechain signal's energy sits and prepares the spectra and reduction curve for
 * display. A full capture frame goes through analyseFrame(), which windows and transforms the
 * detector source, ranks its loudest display bins and publishes a focus frequency and strength
 * through atomics. The low band's spectrum and the reduction curve wait until settleDisplays() is
 * called, using settings and focus saved with the frame. Both paths share the spectrum scratch
 * buffer, so the two must not run at the same time.
 */
#include "engine/dynamics/SidechainTargetAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

namespace
{
struct Peak
{
    float level = 0.0f;
    // With a silent frame the loudest peak keeps these defaults, so the focus candidate is 90 Hz,
    // the same value reset() stores.
    float hz = 90.0f;
};
} // namespace

SidechainTargetAnalysis::SidechainTargetAnalysis()
{
    // Hann window scaled so that its values sum to the frame length (mean 1).
    double sum = 0.0;
    for (int i = 0; i < frameSize; ++i)
    {
        window[(size_t) i] = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (frameSize - 1)));
        sum += window[(size_t) i];
    }
    const double scale = (double) frameSize / sum;
    for (auto& w : window)
        w = (float) (w * scale);

    for (int k = 0; k < numBins; ++k)
        binHz[(size_t) k] = binFrequency (k);

    reset();
}

void SidechainTargetAnalysis::reset() noexcept
{
    captureCount = 0;
    captureKey.fill (0.0f);
    for (auto& frame : lowFrames)
        frame.fill (0.0f);
    spectrum.fill (0.0f);
    // Drops a frame still waiting for settleDisplays(), which would otherwise draw over the
    // cleared displays.
    undrawn.pending = false;
    keyLevels.valid = false;
    lowLevels.valid = false;
    sidechainSpectrumBins.fill (0.0f);
    lowBandSpectrumBins.fill (0.0f);
    reductionCurveBins.fill (0.0f);
    sidechainFocusHz.store (90.0f, std::memory_order_relaxed);
    sidechainFocusStrength.store (0.0f, std::memory_order_relaxed);
}

float SidechainTargetAnalysis::binFrequency (int k) noexcept
{
    // Logarithmic spacing over three decades: 20 Hz at the first bin, about 632 Hz halfway and 20
    // kHz at the last.
    return (float) (20.0 * std::pow (1000.0, (double) k / (numBins - 1)));
}

int SidechainTargetAnalysis::transformBinOf (int k, double sampleRate) noexcept
{
    const double j = std::round ((double) binFrequency (k) / std::max (sampleRate, 1.0) * frameSize);
    // Kept off the constant component at bin 0 and below the Nyquist bin. Display bins above half
    // the sample rate therefore share the last usable bin.
    return (int) std::clamp (j, 1.0, (double) (frameSize / 2 - 1));
}

void SidechainTargetAnalysis::analyse (const SidechainAnalysisSettings& settings, const float* key, const float* low,
                                       int count)
{
    collect ([&settings]() -> const SidechainAnalysisSettings& { return settings; }, key, low, count);
}

const std::array<int, SidechainTargetAnalysis::numBins>& SidechainTargetAnalysis::transformBinsAt (double sampleRate) const noexcept
{
    if (! juce::exactlyEqual (sampleRate, transformBinsRate))
    {
        for (int k = 0; k < numBins; ++k)
            transformBins[(size_t) k] = transformBinOf (k, sampleRate);
        transformBinsRate = sampleRate;
    }
    return transformBins;
}

// Gives the reduction in dB at one frequency from the first mode that applies: target bands,
// focus, split, then the whole signal. Auto duck is added on top of whichever was taken, so the
// sum can exceed the reported reduction.
float SidechainTargetAnalysis::reductionAt (const SidechainAnalysisSettings& s, float fk, float fOld, float sOld) noexcept
{
    if (! s.compressorOn)
        return 0.0f;

    float r = 0.0f;
    if (s.bandsMode)
    {
        for (size_t b = 0; b < 3; ++b)
        {
            if (! s.bandEnabled[b])
                continue;
            const float e1 = s.bandEdges[b].low;
            const float e2 = s.bandEdges[b].high;
            // Skirt outside each edge: edges of 20 and 300 Hz give 0.18 * 280 = 50.4 Hz, so 325.2
            // Hz gets half the shape.
            const float h = std::max (0.18f * (e2 - e1), 20.0f);
            float shape = 0.0f;
            if (fk >= e1 && fk <= e2)
                shape = 1.0f;
            else if (fk > e1 - h && fk < e1)
                shape = (fk - (e1 - h)) / h;
            else if (fk > e2 && fk < e2 + h)
                shape = 1.0f - (fk - e2) / h;
            // Overlapping bands take the larger value rather than adding up, and no band shows
            // more than its own depth.
            r = std::max (r, std::clamp (shape, 0.0f, 1.0f) * std::min (s.bandDepthDb[b], s.sidechainReductionDb));
        }
        r = std::max (r, 0.0f);
    }
    else if (s.focusMode)
    {
        const float width = std::max (fOld / std::max (2.2f * s.autoDuckQ, 0.75f), 12.0f);
        r = s.sidechainReductionDb * std::exp (-0.5f * (fk - fOld) * (fk - fOld) / (width * width));
    }
    else if (s.split)
    {
        // Handled apart because the 10 Hz floor below would still blur a crossover without
        // overlap.
        if (s.overlap <= 0.001f)
        {
            r = fk < s.crossoverHz ? s.lowBandReductionDb : s.highBandReductionDb;
        }
        else
        {
            // Share of the low band: with a 160 Hz crossover and an overlap of 0.1 it is 1 up to
            // 144 Hz, 0.5 at 160 Hz and 0 from 176 Hz.
            const float p = std::clamp ((s.crossoverHz - fk) * 0.5f / std::max (s.crossoverHz * s.overlap, 10.0f) + 0.5f,
                                        0.0f, 1.0f);
            r = s.highBandReductionDb + p * (s.lowBandReductionDb - s.highBandReductionDb);
        }
    }
    else
    {
        r = s.sidechainReductionDb;
    }

    if (s.autoDuckOn && sOld > 0.001f)
    {
        const float width = std::max (fOld / (2.5f * s.autoDuckQ), 8.0f);
        r += s.autoDuckDepthDb * sOld * std::exp (-0.5f * (fk - fOld) * (fk - fOld) / (width * width));
    }
    return r;
}

void SidechainTargetAnalysis::transform (const std::array<float, frameSize>& samples) const noexcept
{
    for (size_t i = 0; i < (size_t) frameSize; ++i)
        spectrum[i] = samples[i] * window[i];
    // The real-only transform works in place and needs twice the frame length for its complex
    // output; the upper half may still hold the last result.
    std::fill (spectrum.begin() + frameSize, spectrum.end(), 0.0f);
    fft.performRealOnlyForwardTransform (spectrum.data());
}

const std::array<float, SidechainTargetAnalysis::numBins>& SidechainTargetAnalysis::levelsOf (
    const std::array<float, frameSize>& samples, double rate, FrameLevels& kept) const noexcept
{
    // A frame identical to the kept one, such as continued silence, skips the transform; the rate
    // is compared too because it decides which transform bins are read.
    if (kept.valid && juce::exactlyEqual (rate, kept.rate)
        && std::memcmp (samples.data(), kept.samples.data(), sizeof (samples)) == 0)
        return kept.levels;

    // Only the transform bins the display bins read are turned into levels.
    transform (samples);
    const auto& bins = transformBinsAt (rate);
    for (size_t k = 0; k < (size_t) numBins; ++k)
        kept.levels[k] = levelAt ((size_t) bins[k]);
    kept.samples = samples;
    kept.rate = rate;
    kept.valid = true;
    return kept.levels;
}

float SidechainTargetAnalysis::levelAt (size_t j) const noexcept
{
    // A full-scale sine on a transform bin reads -6 dB: (-6 + 90) / 84, about 1.
    const float magnitude = std::abs (std::complex<float> (spectrum[2 * j], spectrum[2 * j + 1]));
    const float m = std::max (magnitude, 0.0f) / (float) frameSize;
    const float db = m > 0.0f ? std::max (20.0f * std::log10 (m), -90.0f) + 90.0f : 0.0f;
    return db / 84.0f;
}

void SidechainTargetAnalysis::analyseFrame (const SidechainAnalysisSettings& settings)
{
    // The low band's frame waits in the other buffer for settleDisplays (); its displays read the
    // focus this frame starts from.
    const float fOld = focusHz();
    const float sOld = focusStrength();
    undrawn = { true, settings, fOld, sOld };
    lowCapture = 1 - lowCapture;

    std::array<Peak, maximumPeaks> peaks {};
    Peak loudest;
    const double rate = std::max (settings.sampleRate, 1.0);

    // The detector source's spectrum.
    const auto& levels = levelsOf (captureKey, rate, keyLevels);
    for (int k = 0; k < numBins; ++k)
    {
        const float fk = binHz[(size_t) k];
        const float keyLevel = levels[(size_t) k];
        sidechainSpectrumBins[(size_t) k] = std::clamp (keyLevel, 0.0f, 1.0f);

        if (keyLevel > loudest.level)
            loudest = { keyLevel, fk };

        if (keyLevel >= settings.peakThreshold)
        {
            // Above the first lower entry; an equal level stays behind the existing one.
            for (size_t p = 0; p < peaks.size(); ++p)
            {
                if (peaks[p].level < keyLevel)
                {
                    for (size_t q = peaks.size() - 1; q > p; --q)
                        peaks[q] = peaks[q - 1];
                    peaks[p] = { keyLevel, fk };
                    break;
                }
            }
        }
    }

    //==============================================================================
    // Focus of the frame.
    const int n = std::clamp (settings.peakCount, 1, maximumPeaks);
    float levelSum = 0.0f, weightedSum = 0.0f;
    for (size_t p = 0; p < (size_t) n; ++p)
    {
        levelSum += peaks[p].level;
        weightedSum += peaks[p].level * peaks[p].hz;
    }

    const bool anyPeak = levelSum > 0.0001f;
    // Divided by the wanted count, so peaks not found lower the strength: with n = 3, levels 0.9
    // at 60 Hz and 0.3 at 120 Hz give 0.4, and a candidate of 90 / 1.2 = 75 Hz.
    const float strength = anyPeak ? std::min (levelSum / (float) n, 1.0f) : loudest.level;
    // Fraction of the strength left after one frame; a hold equal to the frame's duration gives
    // about 0.37, and no hold gives 0.
    const float decay = settings.holdMs > 0.0f ? (float) std::exp (-(double) frameSize / (rate * settings.holdMs * 0.001))
                                               : 0.0f;
    sidechainFocusStrength.store (std::max (strength, decay * sOld), std::memory_order_relaxed);

    const float candidate = anyPeak ? weightedSum / levelSum : loudest.hz;
    // A clear peak moves the focus at once; otherwise it glides, slower the longer the hold.
    const float newHz = strength > 0.5f * settings.peakThreshold
                            ? candidate
                            : fOld * (0.9f + 0.09f * decay) + candidate * (0.1f - 0.09f * decay);
    sidechainFocusHz.store (newHz, std::memory_order_relaxed);
}

// The work is done at most once per frame; if several frames finish without a call in between,
// just the newest is drawn.
void SidechainTargetAnalysis::settleDisplays() const noexcept
{
    if (! undrawn.pending)
        return;
    undrawn.pending = false;

    const auto& settings = undrawn.settings;
    const auto& levels = levelsOf (lowFrames[1 - lowCapture], std::max (settings.sampleRate, 1.0), lowLevels);
    for (int k = 0; k < numBins; ++k)
    {
        lowBandSpectrumBins[(size_t) k] = std::clamp (levels[(size_t) k], 0.0f, 1.0f);
        // Scaled so that 36 dB fills the display: 12 dB reads as about 0.33.
        reductionCurveBins[(size_t) k] = std::clamp (
            reductionAt (settings, binHz[(size_t) k], undrawn.focusHzBefore, undrawn.focusStrengthBefore) / 36.0f, 0.0f,
            1.0f);
    }
}
