#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tavo::ui
{
// Where the wizard window's painting puts things, worked out from the laid-out bounds alone so
// tests can check it without painting. Message thread.

// The live guide card's inner rectangles for a card P.
struct WizardLiveCardLayout
{
    juce::Rectangle<float> caption;        // "Live guide"
    juce::Rectangle<float> liveArea;       // the signal-flow panel
    juce::Rectangle<float> laneArea;       // the movement lanes (lx, ly, lw, la)
    juce::Rectangle<float> visualisation;  // the step visualisation strip
    juce::Rectangle<float> stepTitle;
};
WizardLiveCardLayout wizardLiveCardLayout (juce::Rectangle<int> card) noexcept;

// What the window's timer repaints: the card from its top down to the step title, everything the
// live values move; the explanation box that the layout puts below them changes only with its text.
juce::Rectangle<int> wizardLiveCardRepaintArea (juce::Rectangle<int> card) noexcept;

// The step visualisation box's corner radius; the box is filled with an opaque colour.
inline constexpr float wizardStepVisualisationCornerRadius = 6.0f;

// The whole pixels that an opaque rounded box covers entirely, clear of its corners and edges;
// nothing under them shows once the box is filled. Empty for a box too small to have any.
juce::Rectangle<int> wizardOpaqueInside (juce::Rectangle<float> box, float cornerRadius) noexcept;

inline constexpr juce::uint32 wizardLaneOneColour = 0xff79d7ff;
inline constexpr juce::uint32 wizardLaneTwoColour = 0xffbe90ff;

// The movement lanes in the lane area: one in standard mode (26 px down, la - 52 high), two
// halves in advanced mode.
struct WizardMovementLaneRow
{
    int laneIndex = 0;
    juce::Colour colour;
    juce::Rectangle<float> bounds;
};
struct WizardMovementLanes
{
    std::array<WizardMovementLaneRow, 2> lanes;
    int count = 0;
};
WizardMovementLanes wizardMovementLanes (bool advanced, juce::Rectangle<float> laneArea) noexcept;

// One movement lane's drawing for a live value.
struct WizardLaneGeometry
{
    float level = 0.0f;                    // min(|value|, 1)
    juce::Rectangle<float> sourceChip, destinationChip;
    juce::Line<float> line;                // source chip's right edge to the destination chip
    float lineAlpha = 0.28f;               // 0.28 + 0.55 level
    juce::Point<float> dotCentre;          // 6 px dot, mid-span at rest, up to 16 % right
};
WizardLaneGeometry wizardLaneGeometry (juce::Rectangle<float> lane, float liveValue) noexcept;

// A lane chip's fill: 0xff182832 blended toward the lane colour by 0.14 + 0.24 level on the
// source side, by 0.1 on the destination side.
juce::Colour wizardLaneChipFill (juce::Colour laneColour, float level, bool sourceSide) noexcept;

// The progress bar's filled share: (step + 1) / steps, 0 without steps, limited to 0..1.
float wizardProgressFraction (int stepIndex, int stepCount) noexcept;
} // namespace tavo::ui
