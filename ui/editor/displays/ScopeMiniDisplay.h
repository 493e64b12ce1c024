#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/editor/displays/StereoBlock.h"

namespace tavo::ui
{
// The dock's small goniometer: the stereo sample pairs as a mid/side figure inside three
// circles, with the block's width and correlation as text.
class ScopeMiniDisplay : public juce::Component
{
public:
    ScopeMiniDisplay() = default;

    // Copies a block (see StereoBlock::copyInto); a null channel or length below 8 empties it.
    void setSamples (const float* left, const float* right, int length);

    // "W 0.00  C 1.00" for the block held, empty when there is none.
    juce::String readoutText() const;

    // The figure's colour for a correlation, before its alpha.
    juce::Colour traceColourFor (float correlation) const;

    void paint (juce::Graphics&) override;

    juce::Colour accent { 0xffbe90ff };
    std::array<float, StereoBlock::capacity> samplesLeft {}, samplesRight {};
    int sampleCount = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopeMiniDisplay)
};
} // namespace tavo::ui
