/*
 * Turns the sums and peaks gathered over a render into levels in EngineMeters, measures an output
 * block directly, and tracks the processing load. publish() and measureFinalOutput() write the
 * same output level fields, so the later call decides what they show, while the stereo figures and
 * matchOutputRms come from publish() alone. The load is smoothed inside EngineMeters itself, so
 * that object has to persist between blocks.
 */
#include "engine/frame/Metering.h"

#include "engine/frame/LaneSums.h"
#include "engine/frame/VexClones.h"

void RenderMeterSums::publish (int numSamples, EngineMeters& m) const noexcept
{
    // An empty block uses a scale of 1 to avoid dividing by zero. Otherwise a sum of 2 over 8
    // samples gives sqrt (0.25) = 0.5.
    const float s = numSamples > 0 ? 1.0f / (float) numSamples : 1.0f;
    const auto rms = [s] (float sum) { return std::sqrt (sum * s); };

    m.inputRmsMono = rms (inputLevelSquares);
    m.inputPeakMono = inputPeakMono;
    m.inputRmsLeft = rms (inputLeftSquares);
    m.inputPeakLeft = inputPeakLeft;
    m.inputRmsRight = rms (inputRightSquares);
    m.inputPeakRight = inputPeakRight;

    m.limiterInputRmsLeft = rms (limiterInputLeftSquares);
    m.limiterInputPeakLeft = limiterInputPeakLeft;
    m.limiterInputRmsRight = rms (limiterInputRightSquares);
    m.limiterInputPeakRight = limiterInputPeakRight;

    m.outputRmsMono = rms (outputLevelSquares);
    // Keeps the level from the render, which measureFinalOutput() does not overwrite.
    m.matchOutputRms = m.outputRmsMono;
    m.outputPeakMono = outputPeakMono;
    m.outputRmsLeft = rms (outputLeftSquares);
    m.outputPeakLeft = outputPeakLeft;
    m.outputRmsRight = rms (outputRightSquares);
    m.outputPeakRight = outputPeakRight;

    if (stereoSamples > 0)
    {
        // The floors keep silence from dividing by zero: all sums at 0 give width 0 and
        // correlation 0, not NaN. Sums of 4 for both channels and for their product give 4 / sqrt
        // (16) = 1.
        m.stereoWidth = std::clamp (sideMagnitudes / std::max (midMagnitudes, 0.0001f), 0.0f, 4.0f);
        m.stereoCorrelation = std::clamp (leftTimesRight / std::sqrt (std::max (outputLeftSquares * outputRightSquares, 1.0e-7f)),
                                          -1.0f, 1.0f);
    }
    else
    {
        m.stereoWidth = 0.0f;
        m.stereoCorrelation = 1.0f;
    }
}

// A missing right channel is measured as a copy of the left. Without a left channel or samples,
// the meters keep their previous values.
TAVO_VEX_CLONES void measureFinalOutput (const float* left, const float* right, int numSamples, EngineMeters& m) noexcept
{
    if (left == nullptr || numSamples < 1)
        return;

    float monoSquares = 0, leftSquares = 0, rightSquares = 0;
    float monoPeak = 0, leftPeak = 0, rightPeak = 0;

    int i = 0;
   #if JUCE_USE_SSE_INTRINSICS
    // Four samples at a time: each sum takes its samples one after the other in its own lane,
    // with the arithmetic of one sample.
    {
        using namespace LaneSums;
        const __m128 half = _mm_set1_ps (0.5f), zero = _mm_setzero_ps();
        __m128 sums = zero, peakLeft = zero, peakRight = zero;
        for (; i + 4 <= numSamples; i += 4)
        {
            const __m128 l = _mm_loadu_ps (left + i);
            const __m128 r = right != nullptr ? _mm_loadu_ps (right + i) : l;
            const __m128 leftSquared = _mm_mul_ps (l, l), rightSquared = _mm_mul_ps (r, r);
            const __m128 mono = right != nullptr ? _mm_mul_ps (half, _mm_add_ps (leftSquared, rightSquared)) : leftSquared;
            addInOrder (sums, mono, leftSquared, rightSquared, zero);
            // max (peak, |x|) keeps the peak when x is NaN, as std::max does.
            peakLeft = _mm_max_ps (magnitude (l), peakLeft);
            peakRight = _mm_max_ps (magnitude (r), peakRight);
        }
        // The lanes go back into the scalar totals so the loop below can continue them: of 10
        // samples, 8 are summed above and 2 there.
        alignas (16) float a[4];
        _mm_store_ps (a, sums);
        monoSquares = a[0];
        leftSquares = a[1];
        rightSquares = a[2];
        raisePeak (leftPeak, peakLeft);
        raisePeak (rightPeak, peakRight);
    }
   #endif

    for (; i < numSamples; ++i)
    {
        const float l = left[i];
        const float r = right != nullptr ? right[i] : l;
        leftSquares += l * l;
        rightSquares += r * r;
        // Mono level: the power mean of the two channels, or the one channel itself.
        monoSquares += right != nullptr ? 0.5f * (l * l + r * r) : l * l;
        leftPeak = std::max (leftPeak, std::abs (l));
        rightPeak = std::max (rightPeak, std::abs (r));
    }
    monoPeak = std::max (leftPeak, rightPeak);

    const float s = 1.0f / (float) numSamples;
    m.outputRmsMono = std::sqrt (monoSquares * s);
    m.outputPeakMono = monoPeak;
    m.outputRmsLeft = std::sqrt (leftSquares * s);
    m.outputPeakLeft = leftPeak;
    m.outputRmsRight = std::sqrt (rightSquares * s);
    m.outputPeakRight = rightPeak;
}

void CpuLoadMeter::finish (int numSamples, double sampleRate, EngineMeters& m) const noexcept
{
    if (numSamples < 1)
        return;

    // 512 samples at 48 kHz last about 10.67 ms, so 2.67 ms of work is a load of about 25 %.
    const double elapsed = std::chrono::duration<double> (Clock::now() - startTime).count();
    const double duration = numSamples / std::max (sampleRate, 1.0);
    const double load = duration > 0.0 ? std::clamp (elapsed / duration * 100.0, 0.0, 1000.0) : 0.0;
    // Each block moves the reading a tenth of the way: from 0, a steady load of 50 shows 5, then
    // 9.5.
    m.cpuLoadPercent = 0.9f * m.cpuLoadPercent + 0.1f * (float) load;
}
