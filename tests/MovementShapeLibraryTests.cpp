/*
 * Drives the shape library panel with made-up sizes and mouse events and checks what its tiles do.
 * Resizing the panel lays out its 16 tiles, a click on a tile reaches onShapeChosen with the
 * shape's id and name, and a longer pull starts a drag instead. Painting is checked on a single
 * tile drawn into an image.
 */
#include "support/BindingTesting.h"
#include "ui/editors/MovementShapeLibraryPanel.h"
#include "ui/editors/MovementShapes.h"

#include <gtest/gtest.h>

namespace
{
using namespace tavo::ui;

using tavo::test::mouseAt;

// JUCE looks for a DragAndDropContainer among a component's parents when a drag starts, so the
// panel is placed inside this one for the drag test.
struct DragHost : juce::Component, juce::DragAndDropContainer
{
};
} // namespace

TEST (MovementShapeLibraryPanel, ColumnsAndTileSizesFollowTheWidth)
{
    // Tiles share the width left after a 10 px margin on each side and 10 px gaps: (300 - 20 - 10)
    // / 2 = 135, and (1000 - 20 - 70) / 8 = 113 after rounding down. At width 100 that would give
    // 35, so the least width of 68 applies. A tileHeight of 0 means that only the least height,
    // 58, is checked.
    const struct { int width, height, columns, rows, tileWidth, tileHeight; } cases[] {
        { 300, 1000, 2, 8, 135, 0 },
        { 1000, 400, 8, 2, 113, 0 },
        { 100, 80, 2, 8, 68, 58 },   // too small: tiles keep their least size
    };
    for (const auto& c : cases)
    {
        MovementShapeLibraryPanel panel;
        panel.setSize (c.width, c.height);
        ASSERT_EQ (panel.tiles.size(), 16u);
        const auto& first = *panel.tiles[0];
        const auto& last = *panel.tiles[15];
        EXPECT_EQ (last.getX(), 10 + (first.getWidth() + 10) * (c.columns - 1)) << c.width;
        EXPECT_EQ (last.getY(), first.getY() + (first.getHeight() + 10) * (c.rows - 1)) << c.width;
        EXPECT_EQ (first.getWidth(), c.tileWidth) << c.width;
        if (c.tileHeight > 0)
            EXPECT_EQ (first.getHeight(), c.tileHeight);
        EXPECT_GE (first.getHeight(), 58);
        EXPECT_EQ (panel.title.getBounds(), juce::Rectangle<int> (10, 10, std::max (c.width - 20, 0), std::min (c.height - 20, 24)));
    }

    MovementShapeLibraryPanel panel;
    EXPECT_EQ (panel.title.getText(), "Shape Library");
    EXPECT_EQ (panel.title.findColour (juce::Label::textColourId), juce::Colour (0xffebf7ff));
    EXPECT_EQ (panel.hint.findColour (juce::Label::textColourId), juce::Colour (0xff93bdd8));
    for (size_t i = 0; i < panel.tiles.size(); ++i)
    {
        EXPECT_EQ (panel.tiles[i]->shapeId, movementShapeLibrary[i].id);
        EXPECT_EQ (panel.tiles[i]->shapeName, movementShapeLibrary[i].displayName);
    }
}

TEST (MovementShapeLibraryPanel, ClickChoosesAndSelectionMarksOneTile)
{
    MovementShapeLibraryPanel panel;
    panel.setSize (600, 400);
    juce::String chosen;
    panel.onShapeChosen = [&] (const juce::String& id, const juce::String& name) { chosen = id + "/" + name; };

    auto& tile = *panel.tiles[2];
    tile.mouseDown (mouseAt (tile, { 10, 10 }, { 10, 10 }, false));
    tile.mouseUp (mouseAt (tile, { 10, 10 }, { 10, 10 }, false));
    EXPECT_EQ (chosen, "sawUp/Saw Up");

    // Selection goes by id and moves as a whole: one id marks its tile alone, and an empty id
    // leaves none marked.
    panel.selectShape ("sawUp");
    for (const auto& t : panel.tiles)
        EXPECT_EQ (t->isSelected(), t->shapeId == "sawUp") << t->shapeId;
    panel.selectShape ({});
    for (const auto& t : panel.tiles)
        EXPECT_FALSE (t->isSelected());
}

TEST (MovementShapeLibraryPanel, PullingATileDragsInsteadOfClicking)
{
    DragHost host;
    MovementShapeLibraryPanel panel;
    host.addAndMakeVisible (panel);
    host.setSize (600, 400);
    panel.setSize (600, 400);
    int clicks = 0;
    panel.onShapeChosen = [&] (const juce::String&, const juce::String&) { ++clicks; };

    auto& tile = *panel.tiles[0];
    const juce::Point<float> press { 20, 20 };
    tile.mouseDown (mouseAt (tile, press, press, false));
    // The drag threshold lies between 3 and 4 px from the press point. A pull of 3 px still ends
    // as a click, while 4 px gives up the click even though the button is released over the same
    // tile.
    tile.mouseDrag (mouseAt (tile, { 23, 20 }, press, false));   // 3 px: not yet a drag
    tile.mouseUp (mouseAt (tile, { 23, 20 }, press, false));
    EXPECT_EQ (clicks, 1);

    tile.mouseDown (mouseAt (tile, press, press, false));
    tile.mouseDrag (mouseAt (tile, { 24, 20 }, press, true));
    tile.mouseUp (mouseAt (tile, { 24, 20 }, press, false));     // the drag never counts as a click
    EXPECT_EQ (clicks, 1);
}

TEST (MovementShapeLibraryPanel, TilesPaintTheirStateAndDragAtLeastAMinimumImage)
{
    MovementShapeLibraryTile tile ("sine", "Sine");
    tile.setSize (60, 40);
    // The tile is smaller than the least drag image in both directions, so both sides are raised,
    // to 96 by 60.
    const auto image = tile.createDragImage();
    EXPECT_EQ (image.getWidth(), 96);
    EXPECT_EQ (image.getHeight(), 60);

    tile.setSize (120, 90);
    // Paints the tile into a fresh transparent image each time, so nothing from the earlier state
    // remains, and reads a pixel at the middle of the top edge, where the outline runs.
    auto outlineAt = [&]
    {
        juce::Image im (juce::Image::ARGB, 120, 90, true);
        juce::Graphics g (im);
        tile.paint (g);
        return im.getPixelAt (60, 1);
    };
    const auto plain = outlineAt();
    tile.setSelected (true);
    const auto selected = outlineAt();
    EXPECT_GT (selected.getRed(), plain.getRed() + 40) << plain.toString() << " " << selected.toString();   // 0xffa56bff over 0x5688b9e4
}
