/*
 * Checks how the phrase grid lays out its beat cells, turns gestures, menu choices and dropped
 * tiles into edits, and paints its playhead. The tests build a grid in memory, call its mouse,
 * menu and drag handlers directly, then read the outcome from the grid's model, its callbacks or
 * rendered pixels. Beats count from 0 in calls and from 1 in menu text. The repaint tests install
 * a cached component image on a visible grid, because that is where JUCE reports which areas a
 * component asks to redraw.
 */
#include "tests/support/EditorTestSupport.h"
#include "support/ComponentImages.h"
#include "ui/editors/PhraseTimelineGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using namespace tavo::ui;

juce::MouseEvent gridMouseAt (juce::Component& c, juce::Point<float> position, juce::Point<float> pressedAt, int mods = juce::ModifierKeys::leftButtonModifier)
{
    // The event counts as dragged when its position differs from the press point, so passing the
    // same point twice makes a plain click.
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys (mods), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, juce::Time::getCurrentTime(), pressedAt, juce::Time::getCurrentTime(), 1, position != pressedAt };
}

// The start state is neutral: the same rate for every beat and a phrase flat at 0.5, so any
// content a test finds came from its own edits. The default width of 816 leaves a lane of 800
// pixels.
std::unique_ptr<PhraseTimelineGrid> makeGrid (int bars, int width = 816, int height = 220)
{
    PerBeat<int> rates;
    rates.fill (2);
    MovementPhrase flat;
    flat.fill (0.5f);
    auto grid = std::make_unique<PhraseTimelineGrid> (rates, flat);
    grid->setSize (width, height);
    grid->setMovementBarCount (bars);
    return grid;
}

// The beat must exist at the current bar count; past the last one the cell is empty and its centre
// is no usable target.
juce::Point<float> cellCentre (const PhraseTimelineGrid& grid, int beat)
{
    return grid.getBeatCellBounds (beat).getCentre().toFloat();
}

// Flattens a menu to one string per entry so a whole menu can be compared at once. The iterator
// stays on the top level and does not enter submenus.
juce::StringArray menuTexts (const juce::PopupMenu& menu)
{
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Separators and headers are decided first, so the off and ticked marks appear on ordinary
        // items alone.
        items.add (item.isSeparator ? "---" : item.isSectionHeader ? "[" + item.text + "]"
                                                                    : item.text + (item.isEnabled ? "" : " (off)") + (item.isTicked ? " (ticked)" : ""));
    }
    return items;
}
} // namespace

TEST (PhraseTimelineGrid, CellsDivideTheLane)
{
    auto grid = makeGrid (1);
    const auto lane = grid->getLaneArea();
    // The height comes to 162, so the lane spans y 28 to 190.
    EXPECT_EQ (lane, juce::Rectangle<int> (8, 28, 800, 220 - 8 - 8 - 18 - 4 - 20));
    // Four beats share 800 pixels, 200 each, and a cell is inset by one pixel on both sides: beat
    // 0 covers x 9 to 207, beat 3 ends at 808 - 1 = 807. The point at x 8.5 below falls in that
    // inset and hits no beat.
    EXPECT_EQ (grid->getBeatCellBounds (0), juce::Rectangle<int> (9, 28, 198, lane.getHeight()));
    EXPECT_EQ (grid->getBeatCellBounds (3).getRight(), 807);
    EXPECT_TRUE (grid->getBeatCellBounds (4).isEmpty());
    EXPECT_EQ (grid->beatAt ({ 8.5f, 40.0f }), -1);   // between cells
    // That is 36 segments for each of 4 beats; at 16 bars it drops to 24 for each of 64 beats.
    EXPECT_EQ (grid->phraseSegmentCount(), 144);

    grid->setMovementBarCount (16);
    EXPECT_EQ (grid->phraseSegmentCount(), 1536);
    // An even split of 800 pixels over 64 beats would give 12.5 each, so the minimum width decides
    // here.
    EXPECT_EQ (grid->getBeatCellBounds (0).getWidth(), 22);   // cells never narrower than 22 px
}

TEST (PhraseTimelineGrid, RightClickBesideTheCellsOffersGridTools)
{
    auto grid = makeGrid (1);
    grid->model.setSelectedBeat (2);
    // Left of the lane (x 8) and above it (y 28), so the press belongs to no beat and clears the
    // selection.
    const juce::Point<float> beside { 3.0f, 3.0f };
    grid->mouseDown (gridMouseAt (*grid, beside, beside, juce::ModifierKeys::rightButtonModifier));
    // Closes any menu the press opened, so it does not stay up during later tests.
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_EQ (grid->model.selectedBeat, -1);

    // Beat -1 stands for no cell: the heading is generic and the reset entry is disabled.
    EXPECT_EQ (menuTexts (grid->buildGridEditModeMenu (-1)).joinIntoString ("|"),
               "[Grid Tools]|Intensity tool - drag up/down|Skew tool - drag left/right|Draw tool - freehand movement (ticked)|---"
               "|Reset this cell to 0 / center (off)");
    // Both beat numbers are inclusive. Beat 2 is the second beat of this stamp, yet its menu still
    // names the shape.
    grid->model.stampShapeOverBeats ("sawUp", 1, 2);
    EXPECT_EQ (menuTexts (grid->buildGridEditModeMenu (2))[0], "[Beat 3: Saw Up]");
    EXPECT_EQ (menuTexts (grid->buildGridEditModeMenu (0))[0], "[Beat 1: empty / drawn]");

    juce::StringArray tools;
    grid->onToolChanged = [&] (const juce::String& t) { tools.add (t); };
    grid->handleGridEditModeMenuResult (3, 0);   // Draw is current: nothing happens
    grid->handleGridEditModeMenuResult (1, 0);
    // The click is on beat 2 while the stamp starts at beat 1; the whole stamp is removed, as the
    // check on beat 1 shows.
    grid->handleGridEditModeMenuResult (4, 2);   // Reset, and the clicked beat's stamp goes
    EXPECT_EQ (tools.joinIntoString (","), "Intensity,Reset");
    EXPECT_FALSE (grid->model.beatHasContent (1));
}

TEST (PhraseTimelineGrid, IntensityAndSkewDrags)
{
    // dx is a fraction of the stamped span's width, dy is in pixels. Amount starts at 1 and stops
    // at 2 upwards and -1 downwards, however far the drag goes. The last case also moves 1000
    // pixels up to show that the skew tool leaves the amount alone.
    const struct { GridEditMode mode; float dx, dy; float amount, skew; } cases[] {
        { GridEditMode::intensity, 0.0f, -1000.0f, 2.0f, 0.0f },
        { GridEditMode::intensity, 0.0f, 1000.0f, -1.0f, 0.0f },
        { GridEditMode::skew, 0.5f, 0.0f, 1.0f, 1.0f },
        { GridEditMode::skew, -0.5f, -1000.0f, 1.0f, -1.0f },
    };
    for (const auto& c : cases)
    {
        auto grid = makeGrid (1);
        grid->model.stampShapeOverBeats ("triangle", 1, 2);
        grid->editMode = c.mode;
        int edits = 0;
        grid->onBeforeEdit = [&] { ++edits; };
        // Beats 1 and 2 cover x 209 to 607, 398 pixels with the gap between them, so half a span
        // is a drag of 199 pixels.
        const float spanWidth = (float) grid->getBeatCellBounds (1).getUnion (grid->getBeatCellBounds (2)).getWidth();
        // The press lands on the stamp's second beat, but the results are read at beat 1, where
        // the stamp keeps its amount and skew.
        const auto press = cellCentre (*grid, 2);
        const juce::Point<float> to { press.x + c.dx * spanWidth, press.y + c.dy };
        grid->mouseDown (gridMouseAt (*grid, press, press));
        // Two drag events in one gesture show that the edit callback does not fire again for each
        // movement.
        grid->mouseDrag (gridMouseAt (*grid, { (press.x + to.x) / 2.0f, press.y }, press));
        grid->mouseDrag (gridMouseAt (*grid, to, press));
        grid->mouseUp (gridMouseAt (*grid, to, press));
        EXPECT_FLOAT_EQ (grid->model.beatAmounts[1], c.amount);
        EXPECT_FLOAT_EQ (grid->model.beatSkews[1], c.skew);
        EXPECT_EQ (edits, 1);   // one undo step per gesture
    }
}

TEST (PhraseTimelineGrid, DrawingMarksBeatsAndReportsThePhrase)
{
    auto grid = makeGrid (1);
    int sent = 0;
    grid->onPhraseChanged = [&] (const MovementPhrase&) { ++sent; };
    const auto lane = grid->getLaneArea().toFloat();
    // The stroke runs from the top left of the lane to its bottom right, so values must fall from
    // near 1 to near 0.
    const juce::Point<float> a { lane.getX() + 20.0f, lane.getY() + 1.0f }, b { lane.getRight() - 20.0f, lane.getBottom() - 1.0f };
    grid->mouseDown (gridMouseAt (*grid, a, a));
    grid->mouseDrag (gridMouseAt (*grid, b, a));
    grid->mouseUp (gridMouseAt (*grid, b, a));
    // One report for the press and one for the drag; releasing the button adds none.
    EXPECT_EQ (sent, 2);
    // A single drag event crosses the whole lane, so the beats between its two ends must be filled
    // in as well.
    for (int beat = 0; beat < 4; ++beat)
        EXPECT_EQ (grid->model.beatLabels[(size_t) beat], "Custom") << beat;
    EXPECT_GT (grid->model.phrase[30], 0.9f);
    EXPECT_LT (grid->model.phrase[990], 0.1f);
}

TEST (PhraseTimelineGrid, ATileDraggedAcrossBeatsStampsTheSpan)
{
    auto grid = makeGrid (4, 1200);
    const juce::var description ("moveshape:sawUp");
    EXPECT_TRUE (grid->isInterestedInDragSource ({ description, nullptr, {} }));
    // The prefix alone is not enough: a blank shape id after it is refused, and so is an id
    // without the prefix.
    EXPECT_FALSE (grid->isInterestedInDragSource ({ juce::var ("moveshape:  "), nullptr, {} }));
    EXPECT_FALSE (grid->isInterestedInDragSource ({ juce::var ("sawUp"), nullptr, {} }));

    juce::String stamped;
    grid->onShapeStamped = [&] (int beat, const juce::String& name) { stamped = juce::String (beat) + " " + name; };
    // Entering at beat 3 anchors the span and the drop at beat 6 ends it, giving 6 - 3 + 1 = 4
    // beats. The drop position counts by itself, since the last move was at beat 5. The span is
    // stored at its first beat, whereas the selection and the callback use the beat dropped on.
    grid->itemDragEnter ({ description, nullptr, cellCentre (*grid, 3).roundToInt() });
    grid->itemDragMove ({ description, nullptr, cellCentre (*grid, 5).roundToInt() });
    grid->itemDropped ({ description, nullptr, cellCentre (*grid, 6).roundToInt() });
    EXPECT_EQ (grid->model.stampSpans[3], 4);
    EXPECT_EQ (grid->model.stampShapeIds[6], "sawUp");
    EXPECT_FALSE (grid->model.beatHasContent (7));
    EXPECT_EQ (grid->model.selectedBeat, 6);
    EXPECT_EQ (stamped, "6 Saw Up");
}

TEST (PhraseTimelineGrid, ToolTablesAndPlayheadPaint)
{
    const struct { GridEditMode mode; const char* name; juce::uint32 colour; } tools[] {
        { GridEditMode::intensity, "Intensity", 0xffffa24a },
        { GridEditMode::skew, "Skew", 0xff66e08e },
        { GridEditMode::draw, "Draw", 0xffa45cff },
        { GridEditMode::reset, "Reset", 0xffff637d },
    };
    for (const auto& t : tools)
    {
        EXPECT_EQ (PhraseTimelineGrid::toolName (t.mode), t.name);
        EXPECT_EQ (PhraseTimelineGrid::toolColour (t.mode), juce::Colour (t.colour));
        EXPECT_TRUE (PhraseTimelineGrid::toolHint (t.mode).startsWith (juce::String (t.name).toUpperCase() + ":"));
    }

    auto grid = makeGrid (1);
    grid->playheadPhase = 0.25f;
    grid->playheadValue = 0.5f;
    juce::Image image (juce::Image::ARGB, grid->getWidth(), grid->getHeight(), true);
    {
        juce::Graphics g (image);
        grid->paintEntireComponent (g, false);
    }
    const auto lane = grid->getLaneArea();
    // The playhead travels in a range inset by 10 pixels at both ends: 8 + 10 + 0.25 * 780 = 213.
    const int x = juce::roundToInt ((float) lane.getX() + 10.0f + 0.25f * ((float) lane.getWidth() - 20.0f));
    // Value 0.5 sits halfway down a plot 100 pixels high that starts at y 68, so the dot's centre
    // is at y 118.
    const auto dot = image.getPixelAt (x, lane.getY() + 12 + 28 + (lane.getHeight() - 24 - 28 - 10) / 2);
    EXPECT_GT (dot.getBlue(), 200) << dot.toString();   // the playhead dot, 0xff69dcff
    EXPECT_LT (dot.getRed(), 160) << dot.toString();
}

TEST (PhraseTimelineGrid, AMovingPlayheadRepaintsOnlyTheColumnsItLeavesAndEnters)
{
    // Records repaint requests, keeping those for the whole component apart from those for an
    // area. Returning true lets JUCE pass the request on as usual.
    struct Requests final : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { everything = true; return true; }
        bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return true; }
        void releaseResources() override {}
        bool everything = false;
        juce::RectangleList<int> areas;
    };

    auto grid = makeGrid (4);
    grid->setVisible (true);   // a hidden component asks for no repaint at all
    grid->setPlayhead (0.25f, 0.5f);
    auto* requests = new Requests();   // the grid owns it
    grid->setCachedComponentImage (requests);
    // Installing the image makes JUCE repaint the whole component, so the record is emptied before
    // the move under test.
    requests->everything = false;
    requests->areas.clear();

    grid->setPlayhead (0.5f, 0.75f);
    EXPECT_FALSE (requests->everything);
    EXPECT_TRUE (requests->areas.containsRectangle (grid->playheadColumn (0.25f)));
    EXPECT_TRUE (requests->areas.containsRectangle (grid->playheadColumn (0.5f)));
    EXPECT_LE (requests->areas.getBounds().getWidth(), grid->getWidth() / 2);
    // A column as tall as the lane also covers the dot's vertical move when the value changes.
    EXPECT_EQ (grid->playheadColumn (0.5f).getHeight(), grid->getLaneArea().getHeight());
    EXPECT_TRUE (grid->playheadColumn (-1.0f).isEmpty());
    // This deletes the recorder, so the pointer to it must not be used afterwards.
    grid->setCachedComponentImage (nullptr);
}

// The playhead sweeping the lane repaints only the strips it leaves and enters, and draws only what
// lies near them; the screen built from those repaints equals the grid painted whole at every step: stamped shapes, a selected
// beat, one bar and four, unipolar and bipolar, at display scales 1, 1.5 and 2.
TEST (PhraseTimelineGrid, PlayheadRepaintsBuildTheWholePicture)
{
    const struct
    {
        const char* name;
        int bars;
        bool bipolar;
        float scale;
    } cases[] {
        { "one bar", 1, false, 1.0f },
        { "four bars", 4, false, 1.0f },
        { "four bars, bipolar", 4, true, 1.5f },
        { "one bar, bipolar", 1, true, 2.0f },
        { "four bars at scale 2", 4, false, 2.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto grid = makeGrid (c.bars);
        grid->bipolar = c.bipolar;
        grid->model.stampShapeOverBeats ("sawUp", 0, 1);
        // The second stamp fills the rest of the lane, beats 2 to 3 in one bar and 2 to 15 in
        // four, so the playhead crosses stamped shapes all the way.
        grid->model.stampShapeOverBeats ("rampHold", 2, c.bars * 4 - 1);
        grid->model.selectedBeat = 1;
        grid->setVisible (true);
        auto* recorder = new tavo::test::RepaintRecorder (*grid);
        grid->setCachedComponentImage (recorder);
        tavo::test::RegionScreen screen (*grid, c.scale);
        // Drops the requests caused by the setup, which would otherwise count towards step 0 and
        // exceed its width limit.
        recorder->take();
        for (int step = 0; step <= 48; ++step)
        {
            const float phase = (float) step / 48.0f;
            // The value swings between 0.05 and 0.95, so the dot moves up and down as well as
            // along.
            grid->setPlayhead (phase, 0.5f + 0.45f * std::sin ((float) step * 0.7f));
            const auto areas = recorder->take();
            ASSERT_LT (areas.getBounds().getWidth(), grid->getWidth() / 2) << "step " << step;
            // This picture carries over from step to step, so a strip the grid forgot to request
            // stays stale and shows up in the comparison below.
            screen.paint (areas);
            const tavo::test::RegionScreen whole (*grid, c.scale);
            // JUCE's renderer rounds a path's coverage a 256th differently where it meets the
            // edge of a clip, so the first and last columns of each repainted strip may differ by
            // a unit per translucent layer from a whole paint (as they did before only the
            // playhead's stretch was drawn); those pixels are checked to a few units and taken
            // from the whole paint.
            for (const auto& area : areas)
            {
                // Scaled areas are widened to whole pixels: at 1.5, a strip from x 101 to 125
                // becomes 151.5 to 187.5 and then 151 to 188. The intersection keeps it inside the
                // image.
                const auto physical = (area.toFloat() * c.scale).getSmallestIntegerContainer().getIntersection (screen.image.getBounds());
                for (const auto& edge : { physical.withWidth (1), physical.withLeft (physical.getRight() - 1) })
                {
                    const auto painted = whole.image.getClippedImage (edge).createCopy();
                    ASSERT_LE (tavo::test::largestPixelDifference (screen.image.getClippedImage (edge).createCopy(), painted), 8)
                        << "step " << step << " " << edge.toString();
                    // Drawing blends over what is there, so the column is cleared first to make
                    // translucent pixels an exact copy.
                    screen.image.clear (edge);
                    juce::Graphics (screen.image).drawImageAt (painted, edge.getX(), edge.getY(), false);
                }
            }
            ASSERT_EQ (tavo::test::firstPixelDifference (screen.image, whole.image), juce::String()) << "step " << step;
        }
        grid->setCachedComponentImage (nullptr);
    }
}
