#pragma once

#include "engine/frame/EngineMeters.h"
#include "engine/stages/StereoSample.h"

#include <algorithm>
#include <chrono>
#include <cmath>

// How one sample's pair turns into a single level for the mono meters.
enum class LevelRule
{
    left,      // the left channel alone
    average,   // (L + R) / 2
    power      // sqrt((L² + R²) / 2)
};

// The render's per-block meter sums: a handful of multiply-adds per sample; square roots and
// divisions wait for the end of the block.
struct RenderMeterSums
{
    // Input, after trim, mono fold and pan.
    float inputLevelSquares = 0, inputLeftSquares = 0, inputRightSquares = 0;
    float inputPeakMono = 0, inputPeakLeft = 0, inputPeakRight = 0;

    // Output level before the match gain, and the match gain itself (for the loudness match).
    float preMatchLevelSquares = 0, matchGainSquares = 0;

    // After the match gain, before the limiter.
    float limiterInputLeftSquares = 0, limiterInputRightSquares = 0;
    float limiterInputPeakLeft = 0, limiterInputPeakRight = 0;

    // Final output.
    float outputLevelSquares = 0, outputLeftSquares = 0, outputRightSquares = 0;
    float outputPeakMono = 0, outputPeakLeft = 0, outputPeakRight = 0;
    float midMagnitudes = 0, sideMagnitudes = 0, leftTimesRight = 0;
    int stereoSamples = 0;

    void clear() noexcept { *this = {}; }

    static float levelSquared (StereoSample s, LevelRule rule) noexcept
    {
        switch (rule)
        {
            case LevelRule::left:    return s.left * s.left;
            case LevelRule::average: { const float m = (s.left + s.right) * 0.5f; return m * m; }
            case LevelRule::power:   break;
        }
        return (s.left * s.left + s.right * s.right) * 0.5f;
    }

    static float peakOf (StereoSample s, LevelRule rule) noexcept
    {
        switch (rule)
        {
            case LevelRule::left:    return std::abs (s.left);
            case LevelRule::average: return std::abs ((s.left + s.right) * 0.5f);
            case LevelRule::power:   break;
        }
        return std::max (std::abs (s.left), std::abs (s.right));
    }

    void addInput (StereoSample s, LevelRule rule) noexcept
    {
        inputLevelSquares += levelSquared (s, rule);
        inputLeftSquares += s.left * s.left;
        inputRightSquares += s.right * s.right;
        inputPeakMono = std::max (inputPeakMono, peakOf (s, rule));
        inputPeakLeft = std::max (inputPeakLeft, std::abs (s.left));
        inputPeakRight = std::max (inputPeakRight, std::abs (s.right));
    }

    void addPreMatch (StereoSample s, LevelRule rule) noexcept { preMatchLevelSquares += levelSquared (s, rule); }

    void addLimiterInput (StereoSample s, float matchGain) noexcept
    {
        matchGainSquares += matchGain * matchGain;
        limiterInputLeftSquares += s.left * s.left;
        limiterInputRightSquares += s.right * s.right;
        limiterInputPeakLeft = std::max (limiterInputPeakLeft, std::abs (s.left));
        limiterInputPeakRight = std::max (limiterInputPeakRight, std::abs (s.right));
    }

    // stereoOut: both output channels are written; otherwise rule says how the level is taken.
    void addOutput (StereoSample s, bool stereoOut, LevelRule monoRule) noexcept
    {
        if (stereoOut)
        {
            midMagnitudes += std::abs ((s.left + s.right) * 0.5f);
            sideMagnitudes += std::abs ((s.left - s.right) * 0.5f);
            leftTimesRight += s.left * s.right;
            ++stereoSamples;
        }

        const LevelRule rule = stereoOut ? LevelRule::power : monoRule;
        outputLevelSquares += levelSquared (s, rule);
        outputLeftSquares += s.left * s.left;
        outputRightSquares += s.right * s.right;
        const float peak = rule == LevelRule::average ? peakOf (s, rule) : std::max (std::abs (s.left), std::abs (s.right));
        outputPeakMono = std::max (outputPeakMono, peak);
        outputPeakLeft = std::max (outputPeakLeft, std::abs (s.left));
        outputPeakRight = std::max (outputPeakRight, std::abs (s.right));
    }

    // Writes the level, peak, width and correlation fields of the meters for a block of n samples.
    void publish (int numSamples, EngineMeters&) const noexcept;
};

// The host-rate measurement of the final output, after the bypass crossfade: overwrites the six
// output fields. right is null for a mono output.
void measureFinalOutput (const float* left, const float* right, int numSamples, EngineMeters&) noexcept;

// Share of the block's real-time duration spent in processing, smoothed over blocks.
class CpuLoadMeter
{
public:
    using Clock = std::chrono::steady_clock;

    void start() noexcept { startTime = Clock::now(); }
    void finish (int numSamples, double sampleRate, EngineMeters&) const noexcept;

private:
    Clock::time_point startTime {};
};
