/*
 * Shows a movement phrase as a curve over a row of beat cells and turns mouse gestures and shape
 * drops into edits of it. The phrase, stamps and selection live in the model; the grid holds only
 * layout, the current tool, gesture state and the playhead. Gestures find their beat through
 * beatAt, announce the edit with beginEdit and then call the model, whose callbacks repaint the
 * grid and pass the change to the owner. The cells beatAt and paint rely on are computed in
 * resized, so a new beat count must reach the model before resized runs.
 */
#include "ui/editors/PhraseTimelineGrid.h"

#include "ui/editors/MovementShapeLibraryPanel.h"
#include "ui/editors/UnitClamp.h"
#include "ui/kelo/KeloFonts.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
// One row per tool, so that its name, colour, footer hint and menu text stay together.
struct ToolInfo
{
    GridEditMode mode;
    const char* name;
    juce::uint32 colour;
    const char* hint;
    const char* menuText;
};

// The row order matters: toolOf uses the enumerator as the index, the menu offers the first three
// rows as items 1 to 3, and the reset row must stay at index 3. A new tool in the middle shifts
// all of these.
const ToolInfo tools[] = {
    { GridEditMode::intensity, "Intensity", 0xffffa24a, "INTENSITY: drag stamped cells up/down. Down past centre inverts the curve.", "Intensity tool - drag up/down" },
    { GridEditMode::skew, "Skew", 0xff66e08e, "SKEW: drag stamped cells left/right to push the curve earlier or later.", "Skew tool - drag left/right" },
    { GridEditMode::draw, "Draw", 0xffa45cff, "DRAW: drag directly on the lane, or right-click a cell to switch tools.", "Draw tool - freehand movement" },
    { GridEditMode::reset, "Reset", 0xffff637d, "RESET: click cells to return that beat or stamped span to the centre line.", "Reset this cell to 0 / center" },
};

// There is no range check, so each GridEditMode value must match the position of its row in the
// table.
const ToolInfo& toolOf (GridEditMode mode)
{
    return tools[(size_t) mode];
}

// Equals the reset row's index plus one, like the other item ids. Ids start at 1 because JUCE
// returns 0 when a menu is dismissed.
constexpr int resetItemId = 4;
// Applies to a beat's column before the gap is taken off, so the narrowest cell is 24 - 2 = 22 px
// wide.
constexpr int minCellWidth = 24;

const juce::String gridFontName { "Avenir Next" };
} // namespace

// The model gets forwarding lambdas instead of the owner's callbacks themselves. Each one looks up
// the grid's callback when it fires, so the owner may assign or replace it after construction, and
// an unset one is skipped. Capturing this is sound because the model is a member and does not
// outlive the grid.
PhraseTimelineGrid::PhraseTimelineGrid (const PerBeat<int>& initialStepRates, const MovementPhrase& initialPhrase)
    : model (initialStepRates, initialPhrase)
{
    model.onPhraseChanged = [this] (const MovementPhrase& p)
    {
        if (onPhraseChanged)
            onPhraseChanged (p);
    };
    model.onStampEdited = [this] (int b, float a, float s, const juce::String& n)
    {
        if (onStampEdited)
            onStampEdited (b, a, s, n);
    };
    model.onBeatSelected = [this] (int b)
    {
        if (onBeatSelected)
            onBeatSelected (b);
    };
    model.onRendered = [this] { repaint(); };
}

PhraseTimelineGrid::~PhraseTimelineGrid() = default;

juce::String PhraseTimelineGrid::toolName (GridEditMode mode) { return toolOf (mode).name; }
juce::Colour PhraseTimelineGrid::toolColour (GridEditMode mode) { return juce::Colour (toolOf (mode).colour); }
juce::String PhraseTimelineGrid::toolHint (GridEditMode mode) { return toolOf (mode).hint; }

// Returns the text after the prefix, or an empty string for a drag of any other kind. Callers use
// emptiness as the test for "not a shape".
juce::String PhraseTimelineGrid::shapeIdFromDragDescription (const juce::var& description)
{
    const auto text = description.toString();
    if (! text.startsWith (movementShapeDragPrefix))
        return {};
    return text.fromFirstOccurrenceOf (movementShapeDragPrefix, false, false).trim();
}

// Drops the beat indices that no longer exist before the layout changes. Going down to 2 bars
// gives n = 8, so a pressed beat 9 becomes -1 while beat 7 is kept.
void PhraseTimelineGrid::setMovementBarCount (int bars)
{
    zoom = std::clamp (zoom, 1, 16);
    const int n = std::clamp (4 * std::clamp (bars, 1, 16), 1, movementMaxBeats);
    for (auto* beat : { &dropHoverBeat, &dropOriginBeat, &pressedBeat })
        if (*beat >= n)
            *beat = -1;
    // The drag flag has to go together with its beat; otherwise the next mouseDrag would ask the
    // model about beat -1.
    if (stampDragBeat >= n)
    {
        stampDragBeat = -1;
        stampDragActive = false;
    }
    // Must come before resized, which divides the lane by the model's beat count.
    model.setMovementBarCount (bars);
    resized();
    repaint();
}

// An unknown beat is ignored, while a rate out of range is clamped. The model is updated before
// the hook fires, so a listener that sets the same rate again returns at the comparison and does
// not loop.
void PhraseTimelineGrid::setStepRate (int beat, int rateIndex)
{
    if (beat < 0 || beat >= movementMaxBeats)
        return;
    const int r = std::clamp (rateIndex, 0, movementRateCount - 1);
    if (model.stepRate (beat) == r)
        return;
    model.setStepRate (beat, r);
    if (onStepRateChanged)
        onStepRateChanged (beat, r);
    repaint();
}

// Gives an empty rectangle for an index outside the array, and also for beats past the current
// count, since resized clears those entries.
juce::Rectangle<int> PhraseTimelineGrid::getBeatCellBounds (int beat) const
{
    return beat >= 0 && beat < movementMaxBeats ? beatCellBounds[(size_t) beat] : juce::Rectangle<int>();
}

// Left and top edges belong to a cell, right and bottom edges do not. Returns -1 in the gap
// between two cells and outside the lane, including over the header numbers. Where the minimum
// width makes cells overlap, the lower beat wins.
int PhraseTimelineGrid::beatAt (juce::Point<float> position) const
{
    for (int b = 0; b < model.beatCount(); ++b)
    {
        const auto cell = beatCellBounds[(size_t) b].toFloat();
        if (position.x >= cell.getX() && position.x < cell.getRight() && position.y >= cell.getY() && position.y < cell.getBottom())
            return b;
    }
    return -1;
}

// 24 line segments per beat, but at least 144 so that a short phrase stays smooth: 4 beats would
// give 96 and get 144, 8 beats give 192.
int PhraseTimelineGrid::phraseSegmentCount() const
{
    return std::max (24 * model.beatCount(), 144);
}

// Cuts the footer, a gap and the header off the margin-reduced bounds and leaves the rest to the
// lane. With a height of 200, 184 remain after the margins, and 18 + 4 + 20 come off, so the lane
// is 142 high. The header strip is then trimmed from 20 to 12.
void PhraseTimelineGrid::resized()
{
    auto area = getLocalBounds().reduced (8);
    footerArea = area.removeFromBottom (std::min (18, area.getHeight()));
    area.removeFromBottom (std::min (4, area.getHeight()));
    headerArea = area.removeFromTop (std::min (20, area.getHeight()));
    headerArea.removeFromTop (std::min (6, headerArea.getHeight()));
    headerArea.removeFromBottom (std::min (2, headerArea.getHeight()));
    laneArea = area;
    contentArea = headerArea.getUnion (laneArea);

    const int n = model.beatCount();
    const int w = laneArea.getWidth();
    for (int b = 0; b < movementMaxBeats; ++b)
    {
        if (b >= n)
        {
            beatCellBounds[(size_t) b] = {};
            continue;
        }
        // Both edges are rounded from the full width instead of adding up rounded widths, so no
        // error builds up along the lane. With 1000 px and 12 beats, beat 0 spans 0 to 83 and beat
        // 1 spans 83 to 167.
        const int a = juce::roundToInt ((double) w * b / n);
        int d = juce::roundToInt ((double) w * (b + 1) / n) - a;
        // Widening a column does not move the ones after it, so in a lane that is too narrow the
        // cells overlap.
        if (d <= minCellWidth)
            d = minCellWidth;
        // The inset of 1 px on each side leaves a 2 px gap between neighbours.
        beatCellBounds[(size_t) b] = { laneArea.getX() + a + 1, laneArea.getY(), d - 2, laneArea.getHeight() };
    }
}

void PhraseTimelineGrid::selectBeat (int beat)
{
    model.setSelectedBeat (beat);
}

// Fires onBeforeEdit once per gesture, before the model changes, while a listener can still read
// the old phrase. The flag stays set until the gesture ends, so a long drag counts as one edit.
void PhraseTimelineGrid::beginEdit()
{
    if (editInProgress)
        return;
    editInProgress = true;
    if (onBeforeEdit)
        onBeforeEdit();
}

void PhraseTimelineGrid::mouseDown (const juce::MouseEvent& e)
{
    const int hit = beatAt (e.position);
    // Ctrl-click opens the menu just as the right button does. This path returns before beginEdit,
    // since opening a menu edits nothing.
    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
    {
        selectBeat (hit);
        showGridEditModeMenu (hit, e.position);
        repaint();
        return;
    }

    pressedBeat = hit;
    selectBeat (hit);
    // -1 marks the start of a stroke, so drawStroke is not given the end of an earlier one as its
    // previous point.
    lastDrawIndex = -1;
    stampDragActive = false;
    if (hit >= 0)
    {
        // Has to stay ahead of the switch, because reset and draw change the model at once.
        beginEdit();
        switch (editMode)
        {
            case GridEditMode::intensity:
            case GridEditMode::skew:
                // Amount and skew are stored at the press, and every drag event is worked out from
                // them. Nothing accumulates, so returning to the press point restores the starting
                // values.
                if (model.beatHasContent (hit))
                {
                    stampDragActive = true;
                    stampDragBeat = hit;
                    pressPosition = e.position;
                    startAmount = model.effectiveBeatAmount (hit);
                    startSkew = model.effectiveBeatSkew (hit);
                }
                break;
            case GridEditMode::reset: model.clearBeatOrSpan (hit); break;
            case GridEditMode::draw: drawPhraseAt (e.position); break;
        }
    }
    repaint();
}

void PhraseTimelineGrid::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    // The drag stays tied to the stamp that was pressed, even when the pointer moves over other
    // beats or leaves the lane. That is why this branch comes before the hit test.
    if (stampDragActive && model.beatHasContent (stampDragBeat))
    {
        pressedBeat = stampDragBeat;
        selectBeat (stampDragBeat);
        const float top = (float) laneArea.getY(), bottom = (float) laneArea.getBottom();
        // A clamped press position keeps the distances to the lane's top and bottom from going
        // negative.
        const float p = std::clamp (pressPosition.y, top, bottom);
        float amount = startAmount;
        if (editMode != GridEditMode::skew)
        {
            // Up and down are scaled separately, so the lane's top gives 2 and its bottom -1
            // wherever the press was. In a lane from 100 to 300, pressed at 200 with an amount of
            // 1, y = 150 gives 1 + 0.5 * 1 = 1.5, and y = 275 gives 1 + 0.75 * -2 = -0.5. The
            // minimum divisor of 1 covers a press right on an edge.
            if (e.position.y < p)
                amount = startAmount + clampToUnit ((p - e.position.y) / std::max (p - top, 1.0f)) * (2.0f - startAmount);
            else
                amount = startAmount + clampToUnit ((e.position.y - p) / std::max (bottom - p, 1.0f)) * (-1.0f - startAmount);
        }
        float skew = startSkew;
        if (editMode == GridEditMode::skew)
        {
            auto span = getBeatCellBounds (stampDragBeat);
            if (model.isStamped (stampDragBeat))
            {
                // A stamp may cover several beats, so the skew is measured against its whole
                // width. The last beat is limited to those in use: a head at 6 with a span of 4 in
                // an 8-beat phrase ends at 7, not 9.
                const int head = model.stampHead (stampDragBeat);
                const int last = std::min (head + std::max (1, model.stampSpans[(size_t) head]) - 1, model.beatCount() - 1);
                span = getBeatCellBounds (head).getUnion (getBeatCellBounds (last));
            }
            // Half the span's width changes the skew by 1. On a 200 px span, 50 px to the right
            // adds 0.5. The floor of 24 px keeps narrow cells from reacting too strongly.
            skew = std::clamp (startSkew + (e.position.x - pressPosition.x) / std::max ((float) span.getWidth() / 2.0f, 24.0f), -1.0f, 1.0f);
        }
        // Both values are passed each time; the one the tool does not change keeps its value from
        // the press.
        model.setBeatAmountAndSkew (stampDragBeat, amount, skew);
        return;
    }

    const int hit = beatAt (e.position);
    // A position in a gap is skipped without ending the stroke: lastDrawIndex is kept, so the next
    // point is still passed on together with the last one drawn.
    if (hit < 0)
        return;
    if (editMode == GridEditMode::draw)
    {
        pressedBeat = hit;
        selectBeat (hit);
        drawPhraseAt (e.position);
    }
    else if (editMode == GridEditMode::reset)
    {
        // Dragging resets each beat the pointer reports on the way, all under the one beginEdit
        // made at the press.
        pressedBeat = hit;
        selectBeat (hit);
        model.clearBeatOrSpan (hit);
    }
}

// Ends the gesture. Clearing editInProgress is what lets the next press fire onBeforeEdit again.
void PhraseTimelineGrid::mouseUp (const juce::MouseEvent&)
{
    pressedBeat = -1;
    lastDrawIndex = -1;
    stampDragBeat = -1;
    editInProgress = false;
    stampDragActive = false;
}

// Turns a lane position into a phrase index from 0 to 1024 and a value from 0 at the bottom to 1
// at the top. In a lane 800 wide and 201 high, a point 200 px in and 50 px down gives index 0.25 *
// 1024 = 256 and value 1 - 50 / 200 = 0.75.
void PhraseTimelineGrid::drawPhraseAt (juce::Point<float> position)
{
    if (laneArea.getWidth() <= 0 || laneArea.getHeight() <= 0)
        return;
    const auto lane = laneArea.toFloat();
    const int index = std::clamp ((int) std::round (clampToUnit ((position.x - lane.getX()) / lane.getWidth()) * 1024.0f), 0, 1024);
    // Dividing by the height minus one makes the lowest pixel row reach exactly 0. The minimum
    // height of 2 prevents a division by zero in a lane one pixel high.
    const float value = clampToUnit (1.0f - (position.y - lane.getY()) / (std::max (lane.getHeight(), 2.0f) - 1.0f));

    // The previous point goes along because mouse events arrive far apart on a fast drag; both are
    // then updated for the next event.
    model.drawStroke (lastDrawIndex, lastDrawValue, index, value);
    lastDrawIndex = index;
    lastDrawValue = value;
    repaint();
}

// Notifies the owner even if the mode is unchanged, so a caller that wants to avoid that compares
// first, as the menu handler does.
void PhraseTimelineGrid::setEditMode (GridEditMode mode)
{
    editMode = mode;
    if (onToolChanged)
        onToolChanged (toolName (mode));
    repaint();
}

juce::PopupMenu PhraseTimelineGrid::buildGridEditModeMenu (int beat) const
{
    juce::PopupMenu menu;
    if (beat < 0)
        menu.addSectionHeader ("Grid Tools");
    else if (model.isStamped (beat))
        menu.addSectionHeader ("Beat " + juce::String (beat + 1) + ": " + movementShapeDisplayName (model.stampShapeIds[(size_t) model.stampHead (beat)]));
    else
        menu.addSectionHeader ("Beat " + juce::String (beat + 1) + ": empty / drawn");

    // The id is the table index plus one, which the result handler undoes with tools[result - 1].
    for (int i = 0; i < 3; ++i)
        menu.addItem (i + 1, tools[i].menuText, true, editMode == tools[i].mode);
    menu.addSeparator();
    // Disabled when the menu was opened away from a cell, as there is then no beat to reset.
    menu.addItem (resetItemId, tools[3].menuText, beat >= 0, editMode == GridEditMode::reset);
    return menu;
}

// Choosing a drawing tool only switches the mode, whereas reset also clears the beat the menu was
// opened on.
void PhraseTimelineGrid::handleGridEditModeMenuResult (int result, int beat)
{
    if (result >= 1 && result <= 3)
    {
        const auto mode = tools[result - 1].mode;
        if (editMode != mode)
            setEditMode (mode);
    }
    else if (result == resetItemId)
    {
        if (editMode != GridEditMode::reset)
            setEditMode (GridEditMode::reset);
        if (beat >= 0)
        {
            // This edit runs outside a mouse gesture, with no mouseUp to follow it, so it opens
            // and closes its own edit.
            beginEdit();
            model.clearBeatOrSpan (beat);
            editInProgress = false;
        }
    }
}

// The menu runs asynchronously and the grid may be deleted while it is open. The SafePointer then
// turns null and the result is dropped, as is 0 for a dismissed menu.
void PhraseTimelineGrid::showGridEditModeMenu (int beat, juce::Point<float> position)
{
    const auto at = localPointToGlobal (position.roundToInt());
    buildGridEditModeMenu (beat).showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ at.x, at.y, 1, 1 }),
                                                [safe = SafePointer (this), beat] (int result)
                                                {
                                                    if (safe != nullptr && result != 0)
                                                        safe->handleGridEditModeMenuResult (result, beat);
                                                });
}

bool PhraseTimelineGrid::isInterestedInDragSource (const SourceDetails& details)
{
    return shapeIdFromDragDescription (details.description).isNotEmpty();
}

// Keeps the first beat the drag touched as the origin while the hover beat follows the pointer;
// the drop will cover everything between them. Entering at beat 2 and moving to 5 marks 2 to 5.
// Passing over a gap clears the hover beat but keeps the origin, and another shape id starts a new
// origin.
void PhraseTimelineGrid::updateDropPreview (const juce::String& shapeId, juce::Point<float> position)
{
    const int d = beatAt (position);
    if (d >= 0 && dropOriginBeat < 0)
        dropOriginBeat = d;
    else if (shapeId != dropShapeId)
        dropOriginBeat = d;
    // Move events arrive constantly, so a repaint is requested only when the beat or the shape
    // differs.
    if (d != dropHoverBeat || shapeId != dropShapeId)
    {
        dropHoverBeat = d;
        dropShapeId = shapeId;
        repaint();
    }
}

void PhraseTimelineGrid::itemDragEnter (const SourceDetails& details)
{
    updateDropPreview (shapeIdFromDragDescription (details.description), details.localPosition.toFloat());
}

void PhraseTimelineGrid::itemDragMove (const SourceDetails& details)
{
    updateDropPreview (shapeIdFromDragDescription (details.description), details.localPosition.toFloat());
}

// Forgetting the origin means that a drag which comes back starts its span afresh at the beat it
// enters.
void PhraseTimelineGrid::itemDragExit (const SourceDetails&)
{
    dropShapeId = {};
    dropHoverBeat = dropOriginBeat = -1;
    repaint();
}

void PhraseTimelineGrid::itemDropped (const SourceDetails& details)
{
    const auto id = shapeIdFromDragDescription (details.description);
    const int target = beatAt (details.localPosition.toFloat());
    if (id.isNotEmpty() && target >= 0)
    {
        // The start may lie to the right of the target if the drag moved left, and the model
        // receives them in that order. With no origin recorded, the shape covers the target beat
        // alone.
        const int start = dropOriginBeat >= 0 ? dropOriginBeat : target;
        beginEdit();
        model.stampShapeOverBeats (id, start, target);
        selectBeat (target);
        if (onShapeStamped)
            onShapeStamped (target, movementShapeDisplayName (id));
        editInProgress = false;
    }
    // Cleared whether or not a shape was stamped, so that no preview remains after a drop in a
    // gap.
    dropShapeId = {};
    dropHoverBeat = dropOriginBeat = -1;
    repaint();
}

// Repaints just the strips the playhead leaves and enters. The old strip must be taken before
// playheadPhase is overwritten. A negative phase hides the playhead: its strip is empty and only
// the old one is redrawn.
void PhraseTimelineGrid::setPlayhead (float phase, float value)
{
    const auto left = playheadColumn (playheadPhase);
    playheadPhase = phase;
    playheadValue = value;
    repaint (left);
    repaint (playheadColumn (playheadPhase));
}

// The strip of the lane the playhead line and its dot cover (the dot is 10 px wide, outlined).
juce::Rectangle<int> PhraseTimelineGrid::playheadColumn (float phase) const
{
    if (phase < 0.0f || laneArea.isEmpty())
        return {};
    const auto lane = laneArea.toFloat();
    // The same 10 px inset as the curve area in paint. If one changes without the other, the strip
    // misses the line and leaves traces behind.
    const float x0 = lane.getX() + 10.0f, w = std::max (lane.getWidth() - 20.0f, 0.0f);
    const float x = x0 + phase * w;
    // The dot and its outline reach 5.6 px from the centre, so 7 px on each side covers them. With
    // a lane at x = 8 that is 820 wide, phase 0.5 gives x = 18 + 400 = 418 and a strip from 411 to
    // 425.
    return juce::Rectangle<float> (x - 7.0f, lane.getY(), 14.0f, lane.getHeight()).getSmallestIntegerContainer();
}

// Draws from back to front: panels and grid lines, curve, playhead, tool badge, beat cells, drop
// preview and footer hint. It may run for a narrow strip only, so what it draws must not depend on
// the clip.
void PhraseTimelineGrid::paint (juce::Graphics& g)
{
    using juce::Colour;
    const auto bounds = getLocalBounds().toFloat().reduced (0.6f);
    g.setGradientFill ({ Colour (0xf01c2739), bounds.getTopLeft(), Colour (0xf00b1320), bounds.getBottomRight(), false });
    g.fillRoundedRectangle (bounds, 8.0f);
    g.setColour (Colour (0x6689b9e6));
    g.drawRoundedRectangle (bounds, 8.0f, 1.0f);

    const auto content = contentArea.toFloat().withTrimmedLeft (1.0f).withTrimmedTop (1.0f).withTrimmedRight (1.0f).withTrimmedBottom (1.0f);
    g.setColour (Colour (0x50132030));
    g.fillRoundedRectangle (content, 6.0f);
    g.setColour (Colour (0x6c5f8fbd));
    g.drawRoundedRectangle (content, 6.0f, 1.0f);

    const auto header = headerArea.toFloat();
    g.setGradientFill ({ Colour (0xc0182434), header.getTopLeft(), Colour (0xa00f1725), header.getBottomRight(), false });
    g.fillRoundedRectangle (header, 4.0f);
    g.setColour (Colour (0x5087bbea));
    g.drawRoundedRectangle (header, 4.0f, 1.0f);

    const auto lane = laneArea.toFloat();
    g.setColour (Colour (0x388cc4ff));
    g.fillRoundedRectangle (lane, 3.0f);
    g.setColour (Colour (0x706d9bd9));
    g.drawRoundedRectangle (lane, 3.0f, 1.0f);
    g.setColour (Colour (0x1fd8ecff));
    for (int k = 1; k < 4; ++k)
    {
        const float y = lane.getY() + lane.getHeight() * (float) k / 4.0f;
        g.drawLine (lane.getX(), y, lane.getRight(), y, 1.0f);
    }

    // The curve area inside the lane.
    const float x0 = lane.getX() + 10.0f, w = std::max (lane.getWidth() - 20.0f, 0.0f);
    // Takes 12 px off the top and bottom, then up to 28 px for the tool badge and up to 10 px
    // below. A lane 150 high gives r = 126, a top at 40 and h = 126 - 28 - 10 = 88. The std::min
    // calls keep each rest from going negative in a short lane, where h reaches 0 and the curve is
    // skipped.
    const float r = std::max (lane.getHeight() - 24.0f, 0.0f);
    const float top = lane.getY() + 12.0f + std::min (r, 28.0f);
    const float h = r - std::min (r, 28.0f) - std::min (r - std::min (r, 28.0f), 10.0f);
    const float scale = h < 3.0f ? 1.0f : h - 1.0f;
    const auto yOf = [&] (float v) { return top + h - v * scale; };
    // Phrase values run from 0 to 1 in both modes; bipolar only moves the reference line to the
    // middle, where 0.5 lies.
    const float baseline = bipolar ? top + h / 2.0f : top + h;
    g.setColour (Colour (bipolar ? 0xb07bdcff : 0x7896b7d7));
    g.drawLine (x0, baseline, x0 + w, baseline, bipolar ? 1.55f : 1.15f);

    // The playhead repaints narrow strips: only the stretch of the curve, the points and the beats
    // near the clip are built. Nothing drawn there differs, as the curve reaches well past the clip
    // on both sides, further than its broadest stroke and its joins.
    const auto clip = g.getClipBounds();
    constexpr float curveReach = 16.0f;
    if (w >= 1.0f && h >= 1.0f && (float) clip.getRight() + curveReach >= x0 && (float) clip.getX() - curveReach <= x0 + w)
    {
        const int segments = phraseSegmentCount();
        const auto segmentAt = [&] (float x) { return ((x - x0) / w) * (float) segments; };
        // Rounds outwards to whole segments, so a partial repaint uses the same points as a full
        // one. With x0 = 18, w = 800 and 192 segments, a clip from 411 to 425 gives segments 90 to
        // 102, which is 13 points instead of 193.
        const int first = std::clamp ((int) std::floor (segmentAt ((float) clip.getX() - curveReach)), 0, segments);
        const int last = std::clamp ((int) std::ceil (segmentAt ((float) clip.getRight() + curveReach)), first, segments);
        juce::Path curve;
        for (int j = first; j <= last; ++j)
        {
            // Interpolates between neighbouring phrase points. Segment 1 of 192 gives p = 5.33, a
            // third of the way from point 5 to point 6. At the last segment, next is held at 1024
            // so that nothing is read past it.
            const float p = (float) j / (float) segments * 1024.0f;
            const int i = std::clamp ((int) std::floor (p), 0, 1024);
            const int next = std::min (i + 1, 1024);
            const float v = model.phrase[(size_t) i] + (p - (float) i) * (model.phrase[(size_t) next] - model.phrase[(size_t) i]);
            const juce::Point<float> pt { x0 + (float) j / (float) segments * w, yOf (v) };
            if (j == first)
                curve.startNewSubPath (pt);
            else
                curve.lineTo (pt);
        }
        const auto xOfSegment = [&] (int j) { return x0 + (float) j / (float) segments * w; };
        // The fill is closed along the baseline, so in bipolar mode it lies above the line for
        // high values and below it for low ones.
        auto area = curve;
        area.lineTo (xOfSegment (last), baseline);
        area.lineTo (xOfSegment (first), baseline);
        area.closeSubPath();
        g.setGradientFill ({ Colour (0x535edcff), 0.0f, top, Colour (0x2b32b388), 0.0f, top + h, false });
        g.fillPath (area);
        // A wide translucent stroke under a narrow bright one makes the curve glow, so the wide
        // one has to come first.
        for (const auto& [width, colour] : { std::pair { 6.0f, 0x7f8ee8ffu }, std::pair { 2.4f, 0xffdff9ffu } })
        {
            g.setColour (Colour (colour));
            g.strokePath (curve, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        for (int k = 0; k < movementPhrasePoints; k += 56)
        {
            const juce::Point<float> c { x0 + (float) k / 1024.0f * w, yOf (model.phrase[(size_t) k]) };
            if (! g.clipRegionIntersects (juce::Rectangle<float> (10.0f, 10.0f).withCentre (c).getSmallestIntegerContainer()))
                continue;
            g.setColour (Colour (0x4d9feaff));
            g.fillEllipse (juce::Rectangle<float> (6.4f, 6.4f).withCentre (c));
            g.setColour (Colour (0xffe7fbff));
            g.fillEllipse (juce::Rectangle<float> (3.6f, 3.6f).withCentre (c));
        }
    }

    if (playheadPhase >= 0.0f)
    {
        const float x = x0 + playheadPhase * w;
        g.setColour (Colour (0xb8ffffff));
        g.drawLine (x, top, x, top + h, 1.2f);
        // In bipolar mode the playhead value runs from -1 to 1 and is mapped to the curve's range:
        // -1 gives 0 and 0 gives 0.5. The dot follows this value, not the phrase under the line.
        const float v = clampToUnit (bipolar ? (playheadValue + 1.0f) / 2.0f : playheadValue);
        const auto dot = juce::Rectangle<float> (10.0f, 10.0f).withCentre ({ x, yOf (v) });
        g.setColour (Colour (0xff69dcff));
        g.fillEllipse (dot);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xeb));
        g.drawEllipse (dot, 1.2f);
    }

    const auto tool = toolColour (editMode);
    if (! laneArea.isEmpty())
    {
        const juce::Rectangle<float> badge (lane.getX() + 10.0f, lane.getY() + 8.0f, 188.0f, 22.0f);
        g.setColour (Colour (0xd40b1320));
        g.fillRoundedRectangle (badge, 6.0f);
        g.setColour (tool.withAlpha ((juce::uint8) 0x57));
        g.drawRoundedRectangle (badge, 6.0f, 1.2f);
        g.setColour (tool);
        g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre ({ badge.getX() + 9.0f, badge.getY() + 6.5f }));
        g.setColour (Colour (0xffe8f7ff));
        g.setFont (kelo::ui::makeFont (gridFontName, 9.0f, juce::Font::bold));
        g.drawText ("Tool: " + toolName (editMode), juce::Rectangle<float> (badge.getX() + 24.0f, badge.getY(), 156.0f, 22.0f), juce::Justification::centredLeft, true);
    }

    const int n = model.beatCount();
    const bool dropSpanExists = dropHoverBeat >= 0;
    // The drag may have gone either way: origin 5 and hover 2 also give the span 2 to 5.
    const int dropFirst = dropOriginBeat >= 0 ? std::min (dropHoverBeat, dropOriginBeat) : dropHoverBeat;
    const int dropLast = dropOriginBeat >= 0 ? std::max (dropHoverBeat, dropOriginBeat) : dropHoverBeat;
    for (int b = 0; b < n; ++b)
    {
        const auto cell = beatCellBounds[(size_t) b];
        // A beat draws in its column; its header texts may run a little past it.
        if (cell.isEmpty() || ! g.clipRegionIntersects ({ cell.getX() - 40, 0, cell.getWidth() + 80, getHeight() }))
            continue;
        const auto cellF = cell.toFloat();
        const bool inDrop = dropSpanExists && b >= dropFirst && b <= dropLast;
        const bool barStart = b % 4 == 0;
        if (inDrop)
        {
            const auto fillArea = cellF.reduced (1.0f, 0.0f);
            g.setGradientFill ({ Colour (0x48a45cff), fillArea.getTopLeft(), Colour (0x2f7b2dff), fillArea.getBottomRight(), false });
            g.fillRect (fillArea);
            g.setColour (Colour (0xd7dcc4ff));
            g.drawRoundedRectangle (cellF.reduced (2.0f), 5.0f, 1.5f);
        }

        const juce::Rectangle<float> headerCell (cellF.getX(), header.getY(), cellF.getWidth(), header.getHeight());
        g.setColour (Colour (barStart ? 0xffdff7ff : 0x9dc3e4ff));
        g.setFont (kelo::ui::makeFont (gridFontName, barStart ? 10.4f : 9.4f, juce::Font::bold));
        g.drawText (juce::String (b + 1), headerCell, juce::Justification::centred, false);

        g.setFont (kelo::ui::makeFont (gridFontName, 8.0f, juce::Font::bold));
        if (inDrop)
        {
            g.setColour (Colour (0xffdef7ff));
            g.drawText ("DROP", headerCell.reduced (2.0f), juce::Justification::centredRight, true);
        }
        else if (model.isStamped (b) || model.beatLabels[(size_t) b].isNotEmpty())
        {
            // The shape id is read at the stamp's head, so every beat of a long stamp shows the
            // same tag. A beat that has only a label shows CUSTOM.
            const bool stamped = model.isStamped (b);
            g.setColour (Colour (stamped ? 0xffbfeaff : 0xffd7e8ff));
            g.drawText (stamped ? movementShapeTag (model.stampShapeIds[(size_t) model.stampHead (b)]) : juce::String ("CUSTOM"),
                        headerCell.withTrimmedLeft (14.0f), juce::Justification::centredRight, true);
        }

        g.setColour (Colour (barStart ? 0x4b95bbe8 : 0x127ca7d7));
        g.drawLine (cellF.getX(), lane.getY(), cellF.getX(), lane.getBottom(), barStart ? 1.35f : 1.0f);

        if (b == model.selectedBeat)
        {
            g.setColour (tool.withAlpha ((juce::uint8) 0x21));
            g.fillRoundedRectangle (cellF.reduced (1.0f), 4.0f);
            g.setColour (tool.withAlpha ((juce::uint8) 0xf5));
            g.drawRoundedRectangle (cellF.reduced (1.0f), 4.0f, 1.8f);
            // Narrower cells get the frame alone, as the tool's name needs the room.
            if (cell.getWidth() > 81)
            {
                const juce::Rectangle<float> tag (cellF.getX() + 6.0f, header.getY(), cellF.getWidth() - 12.0f, 16.0f);
                g.setColour (tool.withAlpha ((juce::uint8) 0x2e));
                g.fillRoundedRectangle (tag, 4.0f);
                g.setColour (tool.withAlpha ((juce::uint8) 0xeb));
                g.drawRoundedRectangle (tag, 4.0f, 1.0f);
                g.setFont (kelo::ui::makeFont (gridFontName, 7.8f, juce::Font::bold));
                g.drawText (toolName (editMode).toUpperCase(), tag, juce::Justification::centred, true);
            }
        }
    }

    if (dropShapeId.isNotEmpty() && dropSpanExists)
    {
        // One preview curve is stretched across the whole span instead of being repeated per beat.
        const auto u = getBeatCellBounds (dropFirst).getUnion (getBeatCellBounds (dropLast)).toFloat();
        const float cw = std::max (u.getWidth() - 24.0f, 0.0f);
        // Reserves space step by step as the curve area does. A span 142 high gives k = 110, gap =
        // 22 and ch = 78, which puts the bottom 116 px below its top.
        const float k = std::max (u.getHeight() - 32.0f, 0.0f), gap = std::min (k, 22.0f);
        const float ch = k - gap - std::min (k - gap, 10.0f);
        const float bottom = u.getY() + 16.0f + gap + ch;
        if (cw > 0.0f && ch > 0.0f)
        {
            juce::Path preview;
            for (int i = 0; i <= 48; ++i)
            {
                const juce::Point<float> p { u.getX() + 12.0f + (float) i / 48.0f * cw,
                                             bottom - clampToUnit (evaluateMovementShape (dropShapeId, (float) i / 48.0f)) * ch };
                if (i == 0)
                    preview.startNewSubPath (p);
                else
                    preview.lineTo (p);
            }
            auto filled = preview;
            filled.lineTo (u.getX() + 12.0f + cw, bottom);
            filled.lineTo (u.getX() + 12.0f, bottom);
            filled.closeSubPath();
            g.setColour (Colour (0x2cff9a26));
            g.fillPath (filled);
            g.setColour (Colour (0xffffc06a));
            g.strokePath (preview, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }

    g.setColour (Colour (0x4b95bbe8));
    // Each beat draws only its left edge, so the right end of the lane needs a line of its own.
    g.drawLine ((float) contentArea.getRight(), lane.getY(), (float) contentArea.getRight(), lane.getBottom(), 1.35f);

    g.setColour (Colour (0x88aacbe6));
    g.setFont (kelo::ui::makeFont (gridFontName, 10.0f));
    g.drawText (toolHint (editMode), footerArea, juce::Justification::centredRight, true);
}
} // namespace tavo::ui
