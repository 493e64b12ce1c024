#pragma once

#include "ui/kelo/performance/MacroKnobRowFormattedSlider.h"

#include <array>
#include <functional>

namespace kelo::ui
{
// The strip of quick-access knobs: CUTOFF, RESONANCE, FILTER DRIVE, MORPH, MIX and OUTPUT. The
// editor attaches the knobs to their parameters and may keep an empty area in the middle for
// its LED readout.
class MacroKnobRowComponent : public juce::Component
{
public:
    using FormattedSlider = FormattedKnobSlider;

    struct KnobSlot
    {
        juce::Label label { {}, {} };
        FormattedSlider knob;
    };

    MacroKnobRowComponent();

    void paint (juce::Graphics&) override;
    void resized() override;

    void configureKnob (KnobSlot&, const juce::String& text);
    void setKnobAccent (KnobSlot&, juce::uint32 argb);
    void setOutputKnobAccent (juce::uint32 argb);
    // Relabels and retints the MORPH knob for morphAxis.
    void configureMorphKnob();

    void setMorphKnobVisible (bool shouldBeVisible);
    bool isMorphKnobVisible() const noexcept { return morphKnobVisible; }
    void setReserveCentreArea (bool shouldReserve);
    bool isCentreAreaReserved() const noexcept { return reserveCentreArea; }
    juce::Rectangle<int> getCentreArea() const noexcept { return centreArea; }

    enum Slot
    {
        cutoffSlot,
        resonanceSlot,
        driveSlot,
        morphSlot,
        mixSlot,
        outputSlot,
        numSlots
    };

    KnobSlot& getSlot (int index) noexcept { return slots[(size_t) index]; }

    // The first knob's bounds, which other knobs follow in size; empty until the row is laid out.
    juce::Rectangle<int> getFirstKnobBounds() const { return slots[(size_t) cutoffSlot].knob.getBounds(); }

private:
    std::array<KnobSlot, numSlots> slots;

public:
    // The knobs in slot order, for the editor's attachments.
    std::array<std::reference_wrapper<FormattedSlider>, numSlots> knobs;
    int activeFilterCount = 8;
    int morphAxis = 0;

private:
    void layOutSlots (std::initializer_list<int> slotIndices, juce::Rectangle<int> area);

    bool morphKnobVisible = true;
    bool reserveCentreArea = false;
    juce::Rectangle<int> centreArea;
    int labelHeight = 16, gap = 6;
    float labelFontHeight = 12.5f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroKnobRowComponent)
};
} // namespace kelo::ui
