// The inline amount editor: the overlay that opens beside a control for one route, the drag that
// sets the route's amount and the range preview on the knobs that show the control's parameter.
#include "ui/editor/modulation/InlineAmountEditor.h"

#include "ui/editor/EditorClock.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/ModulationPreviewKnobs.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/kelo/ModulationNameTables.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    constexpr int overlayExtraWidth = 96, overlayHeight = 66;
    // As a share of the drag range. In mode 2 it is tested after the range is doubled, so there it
    // covers one percent of the overlay's width on either side of the middle.
    constexpr float dragDeadZone = 0.02f;

} // namespace

// Halves away from zero, after taking off the float noise a stored amount carries.
int routePercent (float magnitude)
{
    // The first rounding keeps three decimals of the percentage. 0.345f is really 0.34499999...,
    // which would round to 34; here it becomes 34.5 first and then 35.
    const auto scaled = std::round ((double) magnitude * 100.0 * 1000.0) / 1000.0;
    return (int) std::round (scaled);
}

juce::Rectangle<int> inlineOverlayRectangle (juce::Rectangle<int> anchor, juce::Rectangle<int> fallback, int editorWidth,
                                             int editorHeight)
{
    // Two chances for an area: the anchor, then the fallback. If both are empty the result is
    // empty too, and showInlineAmountEditor takes that as a reason not to open.
    if (anchor.getWidth() <= 0 || anchor.getHeight() <= 0)
        anchor = fallback;
    if (anchor.getWidth() <= 0 || anchor.getHeight() <= 0)
        return {};

    // The card follows the control's width within limits: a knob 60 wide gives w = 164 and a card
    // 260 wide.
    const auto w = juce::jlimit (164, 324, anchor.getWidth());
    const auto width = w + overlayExtraWidth;

    // Centres the card on the anchor. The right limit leaves 10 pixels free: in an editor 1000
    // wide with w = 164, xMax is 980 - 164 - 86 = 730, and 730 + 260 = 990.
    auto x = anchor.getX() + anchor.getWidth() / 2 - width / 2;
    const auto xMax = juce::jmax (editorWidth - 20, 0) - w - 86;
    x = x < 10 ? 10 : juce::jmin (x, xMax);

    // 76 is the card's height of 66 plus a gap of 10. An anchor at y = 200 puts the card at 124 to
    // 190; an anchor too near the top gets the card 10 pixels below it instead.
    const auto above = anchor.getY() - 76;
    auto y = above >= 10 ? above : anchor.getBottom() + 10;
    // Keeps the lower edge 10 pixels inside the editor: 20 + 56 is the card's height plus that
    // gap.
    const auto yMax = juce::jmax (editorHeight - 20, 0) - 56;
    y = y < 10 ? 10 : juce::jmin (y, yMax);

    return { x, y, width, overlayHeight };
}

InlineDragAmount inlineDragAmount (float t, int mode)
{
    t = juce::jlimit (0.0f, 1.0f, t);
    const auto magnitude = t < dragDeadZone ? 0.0f : t;
    auto twoSided = 2.0f * t - 1.0f;
    // Without the dead zone the exact zero in the middle would be hard to hit by dragging.
    twoSided = std::abs (twoSided) < dragDeadZone ? 0.0f : juce::jlimit (-1.0f, 1.0f, twoSided);

    if (mode == 2)
        return { twoSided, twoSided };
    return { magnitude, mode == 1 ? -magnitude : magnitude };
}

float signedRouteAmount (float amount, int mode)
{
    if (mode == 1)
        return -std::abs (amount);
    if (mode == 0)
        return std::abs (amount);
    return amount;
}

juce::String polaritySymbol (int mode)
{
    return mode == 1 ? "-" : mode == 2 ? "+/-" : "+";
}

juce::String inlineAmountLine (int mode, float shownAmount, int route)
{
    // The symbol tells the mode, not the sign of the amount: -0.3 in mode 2 reads "+/-30%".
    // Magnitudes above 1 read as 100%.
    return "Drag L/R   |   Amount " + polaritySymbol (mode) + juce::String (routePercent (juce::jmin (std::abs (shownAmount), 1.0f)))
           + "%   |   Route #" + juce::String (route);
}
} // namespace tavo::ui

namespace
{
namespace sonic = tavo::ui::slots::sonic;

// Where the overlay of a parameter anchors: a control of the hit-test list (by its row there), or
// one of the sonic page's selectors and switches, which the hit test leaves out.
enum class Anchor { hitRow, overdriveTypeBox, clipTypeBox, clipEnableToggle };

// One parameter's way to its control and name. The kinds other than hitRow carry a row of 0 that
// is not a real row, so they need a displayName; with null they would take the name of row 0.
struct AnchorEntry
{
    const char* parameterId;
    const char* displayName;   // null: the hit-test row's name
    Anchor anchor;
    int hitRow;                // 0-based row of the hit-test list
    bool large;                // the bottom knob row's margins rather than the standard ones
};

// Searched from the top by parameter id. The row numbers are positions in the hit-test list, so a
// control inserted or moved there means renumbering the entries here.
constexpr AnchorEntry anchorControls[] {
    { "cutoff", "Cutoff", Anchor::hitRow, 0, true },
    { "resonance", "Resonance", Anchor::hitRow, 1, true },
    { "drive", "Drive", Anchor::hitRow, 2, true },
    { "mix", "Mix", Anchor::hitRow, 3, true },
    { "morph", "Morph X", Anchor::hitRow, 5, true },
    { "morphY", "Morph Y", Anchor::hitRow, 6, true },
    { "morphZ", "Morph Z", Anchor::hitRow, 7, true },
    { "postDriveDb", "Overdrive", Anchor::hitRow, 40, false },
    { "postDriveType", "Overdrive Type", Anchor::overdriveTypeBox, 0, false },
    { "clipDriveDb", "Final Clip Amount", Anchor::hitRow, 41, false },
    { "clipCeilingDb", "Final Clip Ceiling", Anchor::hitRow, 42, false },
    { "clipType", "Final Clip Type", Anchor::clipTypeBox, 0, false },
    { "clipEnable", "Final Clip Enable", Anchor::clipEnableToggle, 0, false },
    { "clipBand1AmountDb", "Clip Band A Amount", Anchor::hitRow, 43, false },
    { "clipBand2AmountDb", "Clip Band B Amount", Anchor::hitRow, 44, false },
    { "clipBand3AmountDb", "Clip Band C Amount", Anchor::hitRow, 45, false },
    { "driveBandLowAmountDb", nullptr, Anchor::hitRow, 46, false },
    { "driveBandLowFreqHz", nullptr, Anchor::hitRow, 47, false },
    { "driveBandHighAmountDb", nullptr, Anchor::hitRow, 48, false },
    { "driveBandHighFreqHz", nullptr, Anchor::hitRow, 49, false },
    { "bassBoostFreqHz", nullptr, Anchor::hitRow, 50, false },
    { "bassBoostAmountDb", nullptr, Anchor::hitRow, 51, false },
    { "stereoImageWidth", nullptr, Anchor::hitRow, 52, false },
    { "stereoImageRotation", nullptr, Anchor::hitRow, 53, false },
    { "stereoImageAsymmetry", nullptr, Anchor::hitRow, 54, false },
    { "stereoWidthLow", nullptr, Anchor::hitRow, 55, false },
    { "stereoWidthHigh", nullptr, Anchor::hitRow, 56, false },
    { "stereoWidthSplitHz", nullptr, Anchor::hitRow, 57, false },
    { "stereoWidthMax", nullptr, Anchor::hitRow, 58, false },
    { "lowEndTamerWidth", nullptr, Anchor::hitRow, 73, false },
    { "lowEndTamerLowPassHz", nullptr, Anchor::hitRow, 74, false },
    { "sidechainCompThresholdDb", nullptr, Anchor::hitRow, 75, false },
    { "sidechainCompRatio", nullptr, Anchor::hitRow, 76, false },
    { "sidechainCompAttackMs", nullptr, Anchor::hitRow, 77, false },
    { "sidechainCompReleaseMs", nullptr, Anchor::hitRow, 78, false },
    { "sidechainCompKneeDb", nullptr, Anchor::hitRow, 79, false },
    { "sidechainCompRangeDb", nullptr, Anchor::hitRow, 80, false },
    { "sidechainCompMix", nullptr, Anchor::hitRow, 81, false },
    { "sidechainCompDetectorLowHz", nullptr, Anchor::hitRow, 62, false },
    { "sidechainCompDetectorHighHz", nullptr, Anchor::hitRow, 63, false },
    { "sidechainCompLowBandMaxHz", nullptr, Anchor::hitRow, 82, false },
    { "sidechainCompHighBandMinHz", nullptr, Anchor::hitRow, 83, false },
    { "sidechainCompCrossoverHz", nullptr, Anchor::hitRow, 84, false },
    { "sidechainCompOverlapPct", nullptr, Anchor::hitRow, 85, false },
    { "sidechainCompLowAmount", nullptr, Anchor::hitRow, 86, false },
    { "sidechainCompHighAmount", nullptr, Anchor::hitRow, 87, false },
    { "sidechainCompAutoDuckSensitivity", nullptr, Anchor::hitRow, 88, false },
    { "sidechainCompAutoDuckDepthDb", nullptr, Anchor::hitRow, 89, false },
    { "sidechainCompAutoDuckQ", nullptr, Anchor::hitRow, 90, false },
    { "sidechainCompAutoDuckHoldMs", nullptr, Anchor::hitRow, 91, false },
};

// The LFO and envelope controls of the modulators panel: hit-test rows 17 to 40.
constexpr int firstPanelRow = 16, lastPanelRow = 39;

// isShowing also asks the parents, so a control on a hidden page counts as off screen even when
// its own visible flag is set.
bool isOnScreen (const juce::Component* c) { return c != nullptr && c->isShowing() && c->isVisible(); }

using tavo::ui::routeFieldId;
} // namespace

// Looks for the control in the dock first, then in the anchor table, then in the modulators panel.
// Bounds are in the editor's coordinates. On false both output arguments keep their old values,
// because they are written only just before a true return.
bool TAVOAudioProcessorEditor::findParameterControlBounds (const juce::String& parameterId, juce::Rectangle<int>& bounds,
                                                           juce::String& displayName)
{
    const auto destination = destinationIndexForParameter (parameterId);

    // The dock's row of the destination, while the dock lists it.
    if (destination > 0 && isOnScreen (&dock.destinationViewport))
    {
        for (const auto& row : dock.destinationRows)
        {
            if (row == nullptr || row->destinationIndex != destination)
                continue;
            // A row that exists but is scrolled into a hidden parent or not shown ends the dock
            // search, and the parameter's own control on the page gets its turn.
            if (isOnScreen (row.get()) && isOnScreen (&row->nameButton))
            {
                bounds = getLocalArea (&row->nameButton, row->nameButton.getLocalBounds()).expanded (4);
                displayName = kelo::ui::nameAt (kelo::ui::modulationDestinationNames, juce::jlimit (0, 192, destination));
                return true;
            }
            break;
        }
    }

    juce::Component* control = nullptr;
    juce::Point<int> margins;
    juce::String name;

    for (const auto& entry : anchorControls)
    {
        if (parameterId != entry.parameterId)
            continue;
        switch (entry.anchor)
        {
            case Anchor::hitRow:           control = modulatableControlOfRow (entry.hitRow); break;
            case Anchor::overdriveTypeBox: control = &sonicControlPage.driveBoxes[sonic::overdriveTypeBox]; break;
            case Anchor::clipTypeBox:      control = &sonicControlPage.driveBoxes[sonic::clipTypeBox]; break;
            case Anchor::clipEnableToggle: control = &sonicControlPage.driveToggles[sonic::outputClipToggle]; break;
        }
        // Margins are picked per entry so that the anchor is the same grown area that the hit test
        // margins describe, wide for the bottom knob row.
        margins = tavo::ui::hitMarginsOf (entry.large ? tavo::ui::HitMargin::large : tavo::ui::HitMargin::standard);
        if (entry.displayName != nullptr)
            name = entry.displayName;
        else
            modulatableControlParameter (entry.hitRow, &name);
        break;
    }

    if (control == nullptr)
    {
        // Reached for ids the table does not list and also when a listed row has no control at
        // present. The rows here count from 0 and both ends are included.
        for (int row = firstPanelRow; row <= lastPanelRow; ++row)
        {
            juce::String rowName;
            if (modulatableControlParameter (row, &rowName) == parameterId)
            {
                control = modulatableControlOfRow (row);
                margins = tavo::ui::hitMarginsOf (tavo::ui::HitMargin::standard);
                name = rowName;
                break;
            }
        }
    }

    // Covers both a parameter without a control and a control on a page that is not showing.
    if (! isOnScreen (control))
        return false;

    bounds = tavo::ui::grownHitArea (getLocalArea (control, control->getLocalBounds()), margins);
    displayName = name;
    return true;
}

juce::Rectangle<int> TAVOAudioProcessorEditor::inlineAssignmentBounds (juce::Rectangle<int> anchor) const
{
    return tavo::ui::inlineOverlayRectangle (anchor, retroLedDisplay.getBounds(), getWidth(), getHeight());
}

// Opens the editor for a route and source, both counted from 1. The parameter id must not be a
// reference to inlineEdit.inlineParameterId, because the dismissal below empties that string
// before the id is used.
void TAVOAudioProcessorEditor::showInlineAmountEditor (int route, const juce::String& parameterId, int source)
{
    // Closes a gesture still open on the previous route before its number is overwritten. This
    // also runs for arguments that are then refused, so such a call leaves no overlay open.
    dismissInlineAssignment();
    if (route < 1 || source < 1 || parameterId.isEmpty())
        return;

    juce::Rectangle<int> anchor;
    juce::String displayName;
    // With no control on screen the card can still open: the destination table gives the name, and
    // the empty anchor makes the card sit by the LED readout.
    if (! findParameterControlBounds (parameterId, anchor, displayName))
    {
        const auto destination = destinationIndexForParameter (parameterId);
        if (destination < 1)
            return;
        displayName = kelo::ui::nameAt (kelo::ui::modulationDestinationNames, juce::jlimit (0, 192, destination));
        anchor = {};
    }

    const auto overlayBounds = inlineAssignmentBounds (anchor);
    if (overlayBounds.getWidth() <= 0 || overlayBounds.getHeight() <= 0)
        return;

    // These fields come before the text and preview calls, since showInlineRouteTexts reads the
    // source, the destination name and the amount from here.
    inlineEdit.inlineRouteNumber = route;
    inlineEdit.inlineRouteSource = source;
    inlineEdit.inlineParameterId = parameterId;
    inlineEdit.inlineDestinationName = displayName;

    const auto mode = (int) tavo::ui::readPlainValue (parameterState, routeFieldId ("modMode", route));
    const auto amount = juce::jlimit (-1.0f, 1.0f, tavo::ui::readPlainValue (parameterState, routeFieldId ("modAmount", route)));
    // A stored 0.35 in mode 1 becomes -0.35, the form in which the overlay and the knob preview
    // expect it.
    inlineEdit.inlineAmount = tavo::ui::signedRouteAmount (amount, mode);

    inlineAssignmentOverlay.setBounds (overlayBounds);
    showInlineRouteTexts (route, mode);
    inlineAssignmentOverlay.setVisible (true);
    // False brings the card to the front without taking the keyboard focus.
    inlineAssignmentOverlay.toFront (false);

    showRouteInLedPanel (route, mode);
    updateModulationPreview (parameterId, true, inlineEdit.inlineAmount);
    setFocusedControl (displayName, parameterId);
    refreshActiveRoutesSummary();
    // Opening and each drag step push the deadline forward; dismissInlineAssignmentWhenDue
    // compares it with the same clock.
    inlineEdit.inlineEditDeadlineMs = tavo::ui::EditorClock::nowMs() + tavo::ui::inlineEditKeepAliveMs;
}

// The overlay's two lines, amount and mode for the inline route; repainted only on a change.
void TAVOAudioProcessorEditor::showInlineRouteTexts (int route, int mode)
{
    auto& overlay = inlineAssignmentOverlay;
    const auto source = juce::jlimit (0, 58, inlineEdit.inlineRouteSource);
    const auto title = kelo::ui::nameAt (kelo::ui::modulationSourceNames, source) + " -> " + inlineEdit.inlineDestinationName;
    const auto line = tavo::ui::inlineAmountLine (mode, inlineEdit.inlineAmount, route);

    auto changed = false;
    if (overlay.title != title || overlay.detail != line)
    {
        overlay.title = title;
        overlay.detail = line;
        changed = true;
    }
    const auto shown = juce::jlimit (-1.0f, 1.0f, inlineEdit.inlineAmount);
    // The threshold is far finer than the whole percent in the text, so the bar can glide while
    // the line stays the same.
    if (std::abs (shown - overlay.amount) >= 0.0001f || mode != overlay.mode)
    {
        overlay.amount = shown;
        overlay.mode = mode;
        changed = true;
    }
    if (changed)
        overlay.repaint();
}

// The LED readout follows the inline route; a new route starts on its first page and the overview.
void TAVOAudioProcessorEditor::showRouteInLedPanel (int route, int mode)
{
    auto& led = retroLedDisplay;
    // Must be worked out before the two assignments below, which overwrite the values it compares.
    // Dragging on the same route keeps the page the user has chosen.
    const auto restart = ! led.routeViewActive || route != led.routeNumber;
    led.routeNumber = route;
    led.routeViewActive = true;
    led.routeMode = juce::jlimit (0, 2, mode);
    if (restart)
    {
        led.routePage = 0;
        led.setView (RetroLedDisplay::overview);
    }
    led.updateModeButtons();
    led.resized();
    led.repaint();
}

// Opens the editor only. It starts no change gesture, so a caller that goes on to write the amount
// has to have one open.
void TAVOAudioProcessorEditor::beginInlineAmountDrag (int route, const juce::String& parameterId, int source)
{
    showInlineAmountEditor (route, parameterId, source);
}

// Turns a horizontal position inside the overlay into the route's amount. With a card 260 wide, x
// = 91 gives t = 0.35; positions outside the card are clamped to its ends.
void TAVOAudioProcessorEditor::dragRouteAmount (float x)
{
    const auto route = inlineEdit.inlineRouteNumber;
    // The idle state holds route -1 and an empty id, so a drag that arrives after the dismissal
    // writes nothing.
    if (route < 1 || inlineEdit.inlineParameterId.isEmpty())
        return;

    // At least 1, so an overlay without a width does not cause a division by zero.
    const auto width = inlineAssignmentOverlay.getWidth() <= 1 ? 1.0f : (float) inlineAssignmentOverlay.getWidth();
    // Read again at each step, so a mode changed during the drag applies from the next movement
    // on.
    const auto mode = (int) tavo::ui::readPlainValue (parameterState, routeFieldId ("modMode", route));
    const auto amount = tavo::ui::inlineDragAmount (x / width, mode);

    // The gesture around this write is the overlay press's.
    if (auto* parameter = parameterState.getParameter (routeFieldId ("modAmount", route)))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (amount.written));
    // Stored before the calls below, because showInlineRouteTexts takes the amount from this
    // field.
    inlineEdit.inlineAmount = amount.shown;

    showInlineRouteTexts (route, mode);
    showRouteInLedPanel (route, mode);
    updateModulationPreview (inlineEdit.inlineParameterId, true, amount.shown);
    setFocusedControl (inlineEdit.inlineDestinationName, inlineEdit.inlineParameterId);
    refreshActiveRoutesSummary();
    inlineEdit.inlineEditDeadlineMs = tavo::ui::EditorClock::nowMs() + tavo::ui::inlineEditKeepAliveMs;
}

void TAVOAudioProcessorEditor::updateModulationPreview (const juce::String& parameterId, bool show, float amount)
{
    // The old marks go first, on the whole set of knobs, so a preview does not linger on a knob
    // when the parameter changes. With show false this is the entire job.
    for (auto* knob : previewKnobs)
        tavo::ui::clearKnobPreviewProperties (*knob);

    if (! show || parameterId.isEmpty())
        return;

    for (size_t i = 0; i < previewKnobs.size(); ++i)
    {
        // previewKnobRows runs parallel to previewKnobs by index. The morph axes are passed along
        // because what a morph knob controls depends on its chosen axis. The loop goes on after a
        // match, so several knobs can preview one parameter.
        if (tavo::ui::previewKnobParameter (previewKnobRows[i], quickMorphAxes) != parameterId)
            continue;
        auto* slider = dynamic_cast<juce::Slider*> (previewKnobs[i]);
        if (slider == nullptr)
            continue;

        const auto from = juce::jlimit (0.0, 1.0, slider->valueToProportionOfLength (slider->getValue()));
        // The amount is added to the knob's position, not to its value in units, and cut at the
        // ends of travel: from 0.8, an amount of 0.35 ends at 1.0 and one of -0.35 at 0.45.
        const auto to = juce::jlimit (0.0, 1.0, from + juce::jlimit (-1.0, 1.0, (double) amount));
        auto& preview = slider->getProperties();
        preview.set ("modPreviewActive", true);
        preview.set ("modPreviewFromProp", from);
        preview.set ("modPreviewToProp", to);
        // The ordered pair spares the reader of the properties a test for direction; from and to
        // keep the direction itself.
        preview.set ("modPreviewMinProp", juce::jmin (from, to));
        preview.set ("modPreviewMaxProp", juce::jmax (from, to));
        slider->repaint();
    }
}

void TAVOAudioProcessorEditor::dismissInlineAssignmentWhenDue()
{
    // A press held still renews no deadline, so the two drag flags keep the card open for as long
    // as the gesture lasts.
    if (! inlineAssignmentOverlay.isVisible() || inlineEdit.inlineAmountGestureActive || inlineEdit.inlineKnobDragActive)
        return;
    // A deadline of 0 means that none is set.
    if (inlineEdit.inlineEditDeadlineMs > 0.0 && tavo::ui::EditorClock::nowMs() >= inlineEdit.inlineEditDeadlineMs)
        dismissInlineAssignment();
}
