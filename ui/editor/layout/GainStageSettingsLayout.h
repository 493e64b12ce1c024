#pragma once

#include <array>

#include "ui/editor/layout/LayoutArithmetic.h"

// The GAIN STAGE page, the MATRIX page's signal-flow cards and the SETTINGS page: page-content
// coordinates for the cards, the named card's coordinates for what it holds.
namespace tavo::layout
{
struct GainStageHeaderLayout
{
    std::array<Rect, 3> subPageButtons {};   // Input, Limiter, Monitor
    Rect content;                            // the area under the buttons
    Rect inputStrip, outputStrip;            // the Input sub-page's two cards
};

GainStageHeaderLayout computeGainStageHeaderLayout (int pageWidth, int pageHeight) noexcept;

struct ChannelStripLayout
{
    Rect title, meterHead, faderHead, panHead, meter, fader, panKnob, stereoButton;
};

ChannelStripLayout computeChannelStripLayout (int cardWidth, int cardHeight) noexcept;

struct MonitorCardLayout
{
    Rect title, sourceBox;
    std::array<Rect, 2> meterLabels {}, meters {};
    Rect scopeLabel, scope;
    std::array<Rect, 3> viewButtons {};   // Vector, Lissajous, Bars
    Rect analyzerLabel, analyzer, imageMeter;
};

MonitorCardLayout computeMonitorCardLayout (int cardWidth, int cardHeight) noexcept;

struct LimiterCardLayout
{
    Rect title, readout;
    Rect enableLabel, enableToggle, matchLabel, matchToggle;
    Rect meterCaption, meter;
    Rect thresholdCaption, threshold, thresholdOverlay;
    Rect ceilingCaption, ceiling;
    Rect releaseCaption, releaseKnob, autoReleaseLabel, autoReleaseToggle;
    Rect history;
};

LimiterCardLayout computeLimiterCardLayout (int cardWidth, int cardHeight) noexcept;

struct SignalFlowCardsLayout
{
    Rect pathCard, detailCard;   // MATRIX page coordinates
    Rect pathTitle, pathHelp;    // in the path card
    int columns = 0, rows = 0;
    std::array<Rect, 11> stageButtons {};   // in the path card; only the first `placed` are set
    int placed = 0;
    Rect stageTitle, stageDetail;           // in the detail card
};

SignalFlowCardsLayout computeSignalFlowCardsLayout (int pageWidth, int pageHeight, int numStages) noexcept;

struct SettingsLayout
{
    Rect generalTab, versionTab, viewport;
    int contentWidth = 0, contentHeight = 0;
    bool stacked = false;

    // General: two cards in the content; each card's rows in the card.
    Rect displayCard, monitorCard;
    Rect displayTitle, displaySubtitle;
    std::array<Rect, 6> rowCaptions {}, rowControls {};   // row by row, left then right
    Rect clearCaption, clearButton;
    Rect monitorTitle, monitorSubtitle;
    std::array<Rect, 3> monitorCaptions {}, monitorValues {};
    // The maker link under the rows: empty when the card has no room for it.
    Rect makerImage, makerButton, makerCaption;

    // Version.
    Rect versionCard, versionTitle, versionSubtitle;
    std::array<Rect, 2> versionCaptions {}, versionValues {};
};

SettingsLayout computeSettingsLayout (int pageWidth, int pageHeight, int settingsSubPage) noexcept;
} // namespace tavo::layout
