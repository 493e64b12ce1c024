#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavo::ui
{
// What a header button does before it selects its page.
enum class HeaderFirstStep
{
    none,
    showMatrixSignalFlowView,   // the signal-flow view lives inside the MATRIX page
    clampSettingsSubPage        // and makes sure the header images are there
};

// The header's page buttons, in member order (left to right).
struct HeaderButtonRow
{
    const char* caption;
    const char* tooltip;   // nullptr: the button keeps the default tooltip
    HeaderFirstStep firstStep;
    int pageSelected;
    int pageHighlighted;   // the page whose being current marks this button
};

inline constexpr std::array<HeaderButtonRow, 8> headerButtonTable { {
    { "PERFORM", "Preset-first performance view with Morph, Macros, and global output confidence.", HeaderFirstStep::none, 8, 8 },
    { "FILTER", "Open the full filter-bank and morph editor.", HeaderFirstStep::none, 0, 0 },
    { "MODULATE", "Build and edit modulation sources.", HeaderFirstStep::none, 1, 1 },
    { "MATRIX", "Edit detailed modulation routing in the Matrix.", HeaderFirstStep::none, 2, 2 },
    { "TONE", "Drive, clip, side chain, and stereo tone controls.", HeaderFirstStep::none, 4, 4 },
    { "OUTPUT", "Input, output, limiter, and monitoring.", HeaderFirstStep::none, 5, 5 },
    { "SIGNAL FLOW", nullptr, HeaderFirstStep::showMatrixSignalFlowView, 2, 6 },
    { "SETTINGS", nullptr, HeaderFirstStep::clampSettingsSubPage, 7, 7 },
} };

// The first six buttons get the captions and tooltips above; the other two keep their own.
inline constexpr int numRetitledHeaderButtons = 6;

// Colours of a header button, by whether its page is the current one.
struct HeaderButtonColours
{
    juce::uint32 button, buttonOn, textOff, textOn;
};

inline constexpr HeaderButtonColours currentPageButtonColours { 0xff295566, 0xff295566, 0xfff3f8fc, 0xfffbfdff };
inline constexpr HeaderButtonColours otherPageButtonColours { 0xff172028, 0xff172028, 0xffd6e0e8, 0xfffbfdff };
} // namespace tavo::ui

// Gives a header button the current-page colours when its page is the current one, else the
// normal ones; all four colours are set on every call.
void applyTabButtonColours (int currentTabIndex, juce::TextButton& button, int buttonTabIndex);
