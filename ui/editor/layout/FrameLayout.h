#pragma once

#include <array>

#include "ui/editor/layout/LayoutArithmetic.h"

// The window frame every page shares: margin, header row, top bar, content holder with the page
// area and the macro knob row, the side column, the FILTER / MORPH three-column frame, the
// MODULATORS rack frame, the rack overlay and the centred popup. A pure function of the window
// size and a few view flags; the editor applies the result.
namespace tavo::layout
{
struct FrameInputs
{
    int width = 0, height = 0;
    int page = 8;                     // the current tab of the page holder
    bool rackExpanded = false;        // the rack is shown as the overlay over the whole editor
    int modulationViewMode = 0;       // MATRIX: 0 routing matrix, 1 signal-flow view
    bool destinationDockOpen = false; // MODULATORS: the Mod Map workspace over the rack
    bool phrasePopupOpen = false;     // the movement phrase popup is open
};

struct FrameLayout
{
    static constexpr int numPageButtons = 7;

    // Common values.
    int margin = 0, headerHeight = 0, topBarHeight = 0;
    int gap = 0, contentInset = 0, pageGap = 0, macroRowHeight = 0, knobRowInset = 0;

    // Editor coordinates.
    Rect headerLogoMark, headerLogoImage;
    std::array<Rect, numPageButtons> pageButtons {};   // PERFORM … SETTINGS, SIGNAL FLOW left out
    Rect topBar, mainContent;

    // Which frame: the FILTER / MORPH three columns, or the frame of every other page.
    bool filterFrame = false;

    // Content-holder coordinates.
    Rect mainTabs, macroKnobRow;

    // Side column (MACROS, MATRIX in its routing view), editor coordinates.
    bool sideColumnShown = false;
    Rect sideColumn;

    // FILTER / MORPH frame: editor coordinates for the slot strip and the rack, content-holder
    // coordinates for the shortcut column and the visualiser.
    int slotStripWidth = 0;
    Rect slotStrip, filterRack, shortcutColumn, mainVisualizer;
    bool shortcutColumnShown = false;

    // MODULATORS frame (page 1 with the overlay closed), editor coordinates except the strip
    // label and the "ROUTE EDITOR" button, which are in the strip card's coordinates.
    bool modulatorsFrame = false;
    Rect routeStripCard, routeStripLabel, routeEditorButton, modulatorsRack, dockWorkspace;

    // Rack overlay and popup, editor coordinates.
    Rect popupOverlay, overlayClose, overlayRack, phrasePopup;
    bool overlayCloseShown = false;
};

FrameLayout computeFrameLayout (const FrameInputs&) noexcept;
} // namespace tavo::layout
