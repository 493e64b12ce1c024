#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tavo::ui
{
// Where the Sound Wizard's slot cards, option cards and meter bars put things and in which
// colours, computed from a widget's size and state alone; their paint and resized only draw and
// place what these return.

//==============================================================================
// Slot card.

// The control row at the card's bottom: previous button, model box, next button.
struct SlotCardControls
{
    juce::Rectangle<int> previous, box, next;
};
SlotCardControls slotCardControls (int width, int height);

struct SlotCardFace
{
    juce::Rectangle<float> card;          // background and border, corner 8
    juce::Rectangle<int> title;           // "SLOT n"
    juce::Rectangle<float> chip;          // family chip, corner 4
    juce::Rectangle<int> chipText;
    juce::Rectangle<float> graph;         // response box, corner 6
    juce::Rectangle<float> graphBorder;
    float zeroDbY = 0.0f, zeroDbLeft = 0.0f, zeroDbRight = 0.0f;
    juce::Rectangle<float> curve;         // where the response path is fitted
    juce::Rectangle<int> name;            // model name line
};
SlotCardFace slotCardFace (int width, int height);

// The card's accent: the slot colour when active, grey when not.
juce::Colour slotCardAccent (int slot, bool active);

// The family chip's text of a catalogue index: "LP", "HP", … "MP"; "FLT" outside the catalogue.
juce::String wizardFamilyTag (int model);

// The model name of a catalogue index (clamped to the catalogue): the text after the last "/" of
// its path, trimmed; empty with an empty catalogue.
juce::String wizardSlotModelName (int model);

// The three headings of a catalogue path as the model box lists it.
struct ModelMenuPlace
{
    juce::String group, category, name;
};
ModelMenuPlace modelMenuPlace (const juce::String& path);

//==============================================================================
// Option card.

struct OptionCardFace
{
    juce::Rectangle<float> card;          // fill and border, corner 6
    juce::Colour fill, border;
    float borderWidth = 1.0f;
    bool hasStripe = false;
    juce::Rectangle<float> stripe;        // recommended stripe, corner 2
    juce::Colour stripeColour;
    bool hasBadge = false;
    juce::Rectangle<float> badge;         // selected badge circle
    juce::Point<float> check[3];          // the badge's check mark
    juce::Rectangle<float> title, description;
    juce::Colour titleColour, descriptionColour;
};
OptionCardFace optionCardFace (int width, int height, juce::uint32 accent, bool selected, bool recommended,
                               bool highlighted, bool down);

//==============================================================================
// Meter bar.

struct MeterBarLayout
{
    juce::Rectangle<float> frame;         // corner 4
    bool hasScale = false;                // the dB numbers in a 22-pixel column at the left
    juce::Rectangle<float> bar;           // corner 4
    juce::Rectangle<float> leftColumn, rightColumn;
};
MeterBarLayout meterBarLayout (int width, int height);

// The decibels the scale marks, top to bottom.
inline constexpr float meterScaleDb[] { 0.0f, -6.0f, -12.0f, -18.0f, -24.0f, -36.0f, -48.0f, -60.0f };

// The height of a scale mark across the bar.
float meterScaleY (const juce::Rectangle<float>& bar, float db);

// One column's fill (empty at no level) and its peak line's height.
struct MeterChannelFace
{
    juce::Rectangle<float> fill;
    float peakY = 0.0f;
};
MeterChannelFace meterChannelFace (float x, float y, float w, float h, float level, float fastHold, float peakHold);
} // namespace tavo::ui
