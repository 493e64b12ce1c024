#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/editor/displays/StereoBlock.h"

namespace tavo::ui
{
// The stereo analyzer: a half-circle vector scope (viewMode 0), an X/Y Lissajous figure (1) or
// width and correlation bars (2). The figure fades with the block's signal presence. The owner
// copies the block with setSamples and then writes the processor's readings with setTargets,
// once per update; the smoothing steps in setTargets, so paint only draws.
class StereoAnalyzerDisplay : public juce::Component
{
public:
    StereoAnalyzerDisplay() = default;

    // Copies a block (see StereoBlock::copyInto) and sets signalTarget (1 above 0.0005 peak) and
    // gainTarget (0.82 / peak within 0.35..28 with signal, else 1) from it.
    void setSamples (const float* left, const float* right, int length);

    // Writes the width and correlation targets and moves every smoothed value one step.
    void setTargets (float width, float correlation);

    // Colours by the smoothed correlation: red below -0.05, amber below 0.18, else the normal one.
    static bool isPhaseRisk (float correlation) noexcept { return correlation < -0.05f; }
    static bool isCaution (float correlation) noexcept { return correlation < 0.18f; }
    static juce::Colour traceColourFor (float correlation) noexcept;

    // "PHASE RISK  C -1.00" while the smoothed correlation is a phase risk, else empty.
    juce::String phaseRiskText() const;

    void paint (juce::Graphics&) override;

    int viewMode = 0;
    std::array<float, StereoBlock::capacity> samplesLeft {}, samplesRight {};
    int sampleCount = 0;
    float widthTarget = 0.0f, correlationTarget = 1.0f;
    float widthSmoothed = 0.0f, correlationSmoothed = 1.0f;
    float gainTarget = 1.0f, gainSmoothed = 1.0f;
    float signalTarget = 0.0f, signalSmoothed = 0.0f;

private:
    void paintBars (juce::Graphics&, float pw, float ph) const;
    void paintLissajous (juce::Graphics&, float pw, float ph) const;
    void paintVector (juce::Graphics&, float pw, float ph) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoAnalyzerDisplay)
};
} // namespace tavo::ui
