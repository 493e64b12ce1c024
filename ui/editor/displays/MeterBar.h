#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/CachedLayer.h"

#include <array>

namespace tavo::ui
{
// A two-channel level bar on a -72..+6 dB scale with a smoothed level, a fast and a slow falling
// peak, and a dB scale when it is wide enough. The owner feeds it once per update; the
// ballistics step there, so extra repaints never speed up the decay.
class MeterBar : public juce::Component
{
public:
    MeterBar() = default;

    // Scale proportion of a level in dB: -72 dB is 0, +6 dB is 1, 0 dB sits at 72 / 78.
    static float proportionForDb (float db) noexcept;
    static float proportionForAmplitude (float linear) noexcept;

    // Level left, peak left, level right, peak right as scale proportions; advances the
    // ballistics one step and repaints the parts of the columns that moved.
    void setLevels (const std::array<float, 4>& newLevels);

    void paint (juce::Graphics&) override;
    void resized() override;
    void moved() override;
    void parentSizeChanged() override;
    void parentHierarchyChanged() override;

    // True while the bar stands on the flat inside of a section card and paints that card's
    // colour under itself, so it is opaque and its repaints stop at it.
    bool paintsCardUnderneath() const noexcept { return isOpaque(); }

    std::array<float, 4> levels {};
    // The page's accent for the bar; the level fill keeps its own green-to-red gradient.
    juce::Colour colour { 0xff66dfff };
    std::array<float, 2> smoothedLevel {}, peakHold {}, peakFall {};

private:
    void paintBackdrop (juce::Graphics&) const;
    // The two columns' rectangles inside the well.
    std::array<juce::Rectangle<float>, 2> columns() const;
    // Every coordinate the columns' drawing takes from the ballistics: per channel the fill's
    // top, the slow peak line and the level line.
    std::array<float, 6> face() const;
    void updateOpacity();
    // Repaints the parts of the columns that differ between the face drawn before and now.
    void repaintChangedColumns (const std::array<float, 6>& shown);

    kelo::ui::CachedLayer backdrop;
    // At a display scale of 1, the card's flat colour with the backdrop over it, copied whole
    // instead of filled and blended on every paint.
    kelo::ui::CachedLayer cardAndBackdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterBar)
};
} // namespace tavo::ui
