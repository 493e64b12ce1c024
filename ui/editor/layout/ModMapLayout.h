#pragma once

#include <array>

#include "ui/editor/layout/LayoutArithmetic.h"

// The Mod Map workspace: close button, header and destination list, the route card with its
// tabs and the page of the current tab, and the trigger editor. Workspace coordinates, except
// where a struct says card, page or trigger content.
namespace tavo::layout
{
// What a layout does with one widget: leave it alone, set its bounds only, show it there, or
// hide it (invisible, zero bounds).
struct Placement
{
    enum class Action { untouched, place, show, hide };

    Action action = Action::untouched;
    Rect bounds;

    static Placement placed (Rect b) noexcept { return { Action::place, b }; }
    static Placement shown (Rect b) noexcept { return { Action::show, b }; }
    static Placement hidden() noexcept { return { Action::hide, {} }; }

    bool isHidden() const noexcept { return action == Action::hide; }
};

//==============================================================================
// The rules every card page shares.

// The card's knob size follows the first macro knob; 88 while that knob has no size.
int cardKnobSize (int sourceWidth, int sourceHeight) noexcept;

// A knob cell: the knob's size from the room it has and its cell width, never below 56, at
// most the card knob size; the slider carries its 24-px value box under the knob.
int knobSizeFor (int room, int cellWidth, int cardKnob) noexcept;
Rect knobInCell (int cellX, int cellWidth, int room, int centreY, int cardKnob) noexcept;

// A knob band of height b under a label of height lh starting at y0.
struct KnobBand
{
    int room, centreY;
};
KnobBand knobBand (int y0, int labelHeight, int bandHeight) noexcept;

// A label of height l over its box, in a row of total height h0 starting at y0.
Rect boxUnderLabel (int y0, int rowHeight, int labelHeight, int width) noexcept;

// The five tab buttons from x 10 at y, across the card's inner width.
std::array<Rect, 5> tabRow (int innerWidth, int y, int height) noexcept;

//==============================================================================
// The trigger editor, in its viewport's content.
struct TriggerEditorLayout
{
    enum Widget
    {
        rangeDisplay,
        watchLabel, watchBox,
        whenLabel, whenBox, outputLabel, outputBox,
        thresholdLabel, thresholdSlider, rangeEndLabel, rangeEndSlider,
        shapeLabel,
        stabilityLabel, stabilitySlider, invertToggle,
        holdLabel, holdSlider,
        attackLabel, attackSlider, releaseLabel, releaseSlider,
        numWidgets
    };

    Rect titleLabel;                               // "Trigger Source", in the viewport
    std::array<Placement, numWidgets> widgets {};  // in the content
    int contentWidth = 0, contentHeight = 0;
};

// pageWidth is the card page's width; rest is the height the viewport gets.
TriggerEditorLayout computeTriggerEditorLayout (int pageWidth, int rest, bool compact, int outputMode) noexcept;

//==============================================================================
// The header over the destination list.
struct ModMapHeaderLayout
{
    Rect title, countLabel, groupFilter, addButton, destinationList;
    bool groupFilterShown = false, countLabelShown = false;
};

ModMapHeaderLayout computeModMapHeaderLayout (int workspaceWidth, int top, int height) noexcept;

// A destination whose name is one of the three LFO rates gets the rate target on its page.
bool namesLfoRate (const juce::String& destinationName);

//==============================================================================
// The whole workspace.
struct ModMapInputs
{
    int width = 0, height = 0;
    bool closeButtonShown = false;      // MODULATORS with the dock open and the overlay closed
    bool rowFollowing = false;          // MATRIX, following its selected row
    bool fullHeightCard = false;        // the card takes the whole height when shown
    bool cardShown = false;
    bool macroSlotsShown = false;
    bool sourceView = false;
    int tab = 0;                        // 0 SOURCE, 1 DEST, 2 CURVE, 3 RANGE, 4 INFO
    bool hasTrigger = false;
    int triggerOutputMode = 0;
    bool lfoRateDestination = false;
    bool amountVisible = false, slewVisible = false, minVisible = false, maxVisible = false;
    bool valueVisible = false, destinationInfoVisible = false;
    int cardKnob = 88;
};

struct ModMapLayout
{
    // The field labels, boxes and knobs in their member order.
    enum FieldLabel { sourceLabel, viaLabel, destinationLabel, valueLabel, modeLabel, curveLabel,
                      depthModeLabel, amountLabel, slewLabel, curveAmountLabel, minLabel, maxLabel,
                      numFieldLabels };
    enum FieldBox { sourceBox, viaBox, destinationBox, modeBox, curveBox, depthModeBox, numFieldBoxes };
    enum Knob { valueKnob, amountKnob, slewKnob, curveAmountKnob, minKnob, maxKnob, numKnobs };

    Placement closeButton;
    int closeStrip = 0;

    // Header and list; hidden when following a matrix row.
    bool headerShown = false;
    ModMapHeaderLayout header;

    // The route card; its children in card coordinates.
    Placement routeCard;
    Rect cardTitle, cardSubtitle;
    std::array<Placement, 4> macroSlots {};
    std::array<Rect, 5> tabs {};
    Rect cardViewport;

    // The page of the current tab, in page coordinates.
    int pageWidth = 0, pageHeight = 0, usableHeight = 0;
    std::array<Placement, numFieldLabels> fieldLabels {};
    std::array<Placement, numFieldBoxes> fieldBoxes {};
    std::array<Placement, numKnobs> knobs {};
    Placement rateReadout, targetSyncLabel, targetSyncToggle, targetRateLabel, targetRateBox, targetRateKnob;
    Placement destinationInfo, routeInfo;
    Placement tipLabel, clearButton;
    Placement triggerViewport;
    TriggerEditorLayout trigger;
};

ModMapLayout computeModMapLayout (const ModMapInputs&) noexcept;
} // namespace tavo::layout
