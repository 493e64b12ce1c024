#pragma once

#include <array>

#include "ui/editor/layout/CellLayout.h"

// The SONIC CONTROL page: the sub-page buttons and the section container in page-content
// coordinates, and each section's panels and cells in container coordinates.
namespace tavo::layout
{
struct SonicHeaderLayout
{
    std::array<Rect, 5> subPageButtons {};
    Rect container;
};

SonicHeaderLayout computeSonicHeaderLayout (int pageWidth, int pageHeight) noexcept;

// A section panel's title and accent for each sub-page and mode.
struct SonicPanelStyle
{
    const char* title;
    juce::uint32 accent;
};

struct FilterDriveLayout
{
    Rect sectionLabel, corePanel, monitorPanel;   // monitorPanel empty when it does not fit
    Rect typeLabel, typeBox;                      // empty when the panel is too small
    CellLayout knob;
    DriveScopeColumnLayout scopes;
};

FilterDriveLayout computeFilterDriveLayout (int containerWidth, int containerHeight) noexcept;

struct OverdriveLayout
{
    Rect sectionLabel, shaperPanel, bassPanel, monitorPanel;   // bass and monitor may be empty
    Rect typeLabel, typeBox;
    CellLayout postDrive;
    std::array<CellLayout, 4> bandKnobs {};   // low freq, mid/high freq, low amount, mid/high amount
    Rect bassLabel, bassToggle;
    std::array<CellLayout, 2> bassKnobs {};   // frequency, boost amount
    DriveScopeColumnLayout scopes;
};

OverdriveLayout computeOverdriveLayout (int containerWidth, int containerHeight) noexcept;

struct ClipLayout
{
    Rect sectionLabel, panel;
    std::array<Rect, 4> viewButtons {};
    Rect typeLabel, typeBox;
    CellLayout outputToggle;
    std::array<CellLayout, 2> finalKnobs {};     // view 0: Amount, Ceiling
    Rect rangeEditor;                            // views 1 to 3
    std::array<CellLayout, 2> bandToggles {};
    CellLayout bandKnob;
};

ClipLayout computeClipLayout (int containerWidth, int containerHeight, int clipBandView) noexcept;

struct SidechainLayout
{
    Rect sectionLabel, stateLabel;
    std::array<Rect, 3> modeButtons {};
    Rect enableLabel, enableToggle, sourceLabel, sourceBox;
    Rect leftPanel, responsePanel;   // response empty in mode 2 and when narrow
    // Mode 0.
    Rect bandCaption, listeningEditor;
    CellLayout duckAmount, attack, release;
    Rect reductionCaption, reductionReadout;
    // Mode 1: per band the enable button and its range editor; the grid of knob cells.
    std::array<Rect, 3> bandButtons {}, bandEditors {};
    std::array<std::array<Rect, 4>, 3> gridLabels {}, gridKnobs {};
    // Mode 2.
    Rect transferDisplay;
    std::array<CellLayout, 4> detailKnobs {};   // threshold, ratio, knee, mix
};

SidechainLayout computeSidechainLayout (int containerWidth, int containerHeight, int mode) noexcept;

struct StereoLayout
{
    std::array<Rect, 3> scopeButtons {};
    Rect sourceBox, engageLabel, engageToggle;
    Rect fieldPanel, controlsPanel;
    std::array<Rect, 2> imageViewButtons {};
    Rect analyzer;
    std::array<CellLayout, 3> knobs {};   // width, rotation, asymmetry
};

StereoLayout computeStereoLayout (int containerWidth, int containerHeight) noexcept;
} // namespace tavo::layout
