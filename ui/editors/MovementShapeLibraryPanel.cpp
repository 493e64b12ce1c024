/*
 * Shows the shape library as a grid of small previews that can be clicked or dragged. The panel
 * builds one tile per library entry and passes a tile's click on through onShapeChosen. A click
 * does not mark the tile: the highlight changes only through selectShape. Drags bypass the panel's
 * callback and carry the shape id as text to a drop target, which needs a drag container among the
 * tile's parents.
 */
#include "ui/editors/MovementShapeLibraryPanel.h"

#include "ui/editors/MovementShapes.h"
#include "ui/kelo/KeloFonts.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
// Tile colours by state: lit (hovered or selected), selected, hovered, plain.
struct TileColours
{
    juce::uint32 bodyTop, bodyBottom, outline;
    float outlineWidth;
    juce::uint32 previewFrame, fill, curve, caption;
};

constexpr TileColours selectedColours { 0xf0223550, 0xf00d1727, 0xffa56bff, 1.8f, 0xb16ce4ff, 0x32a56bff, 0xffd9c8ff, 0xffcdb7ff };
constexpr TileColours hoveredColours { 0xf0223550, 0xf00d1727, 0xff62d8ff, 1.3f, 0xb16ce4ff, 0x305edcff, 0xff91e8ff, 0xffbff4ff };
constexpr TileColours plainColours { 0xe0142031, 0xe00a121d, 0x5688b9e4, 0.9f, 0x6688b9e4, 0x2252a6d8, 0xff91e8ff, 0x809ec7e5 };
constexpr juce::uint32 nameColour = 0xffd6efff;

constexpr juce::uint32 panelTop = 0x40152235, panelBottom = 0x220d1522;
constexpr juce::uint32 libraryTitleColour = 0xffebf7ff, libraryHintColour = 0xff93bdd8;

constexpr int minTileWidth = 68, minTileHeight = 58, columnPitch = 118;
} // namespace

MovementShapeLibraryTile::MovementShapeLibraryTile (const juce::String& id, const juce::String& name) : shapeId (id), shapeName (name) {}

MovementShapeLibraryTile::~MovementShapeLibraryTile() = default;

void MovementShapeLibraryTile::setSelected (bool shouldBeSelected)
{
    // selectShape calls this on every tile, so the early return limits repainting to the tiles
    // whose state changes.
    if (selected == shouldBeSelected)
        return;
    selected = shouldBeSelected;
    repaint();
}

bool MovementShapeLibraryTile::isLit() const
{
    return selected || isMouseOverOrDragging();
}

juce::Image MovementShapeLibraryTile::createDragImage()
{
    // The image starts out transparent and is at least 96 by 60. Since paint works from the tile's
    // own size, a smaller tile sits in the top left corner with clear space around it.
    juce::Image image (juce::Image::ARGB, std::max (getWidth(), 96), std::max (getHeight(), 60), true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

void MovementShapeLibraryTile::mouseDown (const juce::MouseEvent&)
{
    dragStarted = false;
}

void MovementShapeLibraryTile::mouseDrag (const juce::MouseEvent& e)
{
    // A drag starts once per press, and only after more than 3 pixels, so a slightly unsteady
    // click stays a click.
    if (dragStarted || juce::roundToInt (e.getDistanceFromDragStart()) <= 3)
        return;
    // Without a container dragStarted stays false, so further movement in the same press tries
    // again.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr)
        return;
    dragStarted = true;
    // The text is the prefix followed by the shape id, which lets a receiver recognise the drag
    // and pick the shape. The last argument allows dropping on other windows of the application.
    container->startDragging (movementShapeDragPrefix + shapeId, this, juce::ScaledImage (createDragImage()), true);
}

void MovementShapeLibraryTile::mouseUp (const juce::MouseEvent& e)
{
    // Both checks are needed: a press that moved without finding a drag container leaves
    // dragStarted false, yet it is no click.
    if (! dragStarted && ! e.mouseWasDraggedSinceMouseDown() && onChosen)
        onChosen (shapeId, shapeName);
}

void MovementShapeLibraryTile::paint (juce::Graphics& g)
{
    const auto& colours = selected ? selectedColours : isMouseOverOrDragging() ? hoveredColours : plainColours;
    const int w = getWidth(), h = getHeight();

    const auto body = juce::Rectangle<float> (1.0f, 1.0f, (float) std::max (w - 2, 0), (float) std::max (h - 2, 0));
    g.setGradientFill ({ juce::Colour (colours.bodyTop), body.getTopLeft(), juce::Colour (colours.bodyBottom), body.getBottomRight(), false });
    g.fillRoundedRectangle (body, 7.0f);
    g.setColour (juce::Colour (colours.outline));
    g.drawRoundedRectangle (body, 7.0f, colours.outlineWidth);

    // Height is handed out by priority: up to 16 for the name, up to 10 for the caption, a gap of
    // 2, and the rest for the preview. A tile 58 high has 48 to share and leaves 20 for the
    // preview, with the baseline at 37.
    const int m = std::max (h - 10, 0), n = std::min (m, 16), q = m - n, a = std::min (q, 10), e = std::min (q - a, 2), p = q - a - e;
    const int b = std::max (w - 16, 0);
    const float baseline = (float) (q + 5);

    g.setColour (juce::Colour (colours.previewFrame));
    g.drawRoundedRectangle (juce::Rectangle<float> (8.0f, (float) (5 + a + e), (float) b, (float) p), 4.0f, 1.0f);

    // Keeps the curve 2 pixels short of the frame's top. In a very low preview the subtraction
    // could reach zero or below and flatten or flip the curve, so the scale stays at 1.
    const float s = p < 4 ? 1.0f : (float) (p - 2);
    juce::Path curve;
    for (int i = 0; i <= 40; ++i)
    {
        const float x = 8.0f + (float) i / 40.0f * (float) b;
        const float y = baseline - evaluateMovementShape (shapeId, (float) i / 40.0f) * s;
        if (i == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }
    // The fill uses a closed copy, so the stroke below follows only the curve and not the baseline
    // or the sides.
    auto area = curve;
    area.lineTo ((float) b + 8.0f, baseline);
    area.lineTo (8.0f, baseline);
    area.closeSubPath();
    g.setColour (juce::Colour (colours.fill));
    g.fillPath (area);
    g.setColour (juce::Colour (colours.curve));
    g.strokePath (curve, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (juce::Colour (nameColour));
    g.setFont (kelo::ui::makeFont ("Avenir Next", 10.5f, juce::Font::bold));
    g.drawText (shapeName, juce::Rectangle<float> (8.0f, baseline, (float) b, (float) n), juce::Justification::centred, true);

    g.setColour (juce::Colour (colours.caption));
    g.setFont (kelo::ui::makeFont ("Avenir Next", 8.0f, juce::Font::bold));
    g.drawText (selected ? "SELECTED" : "CLICK / DRAG", juce::Rectangle<float> (8.0f, 5.0f, (float) b, (float) a), juce::Justification::centred, true);
}

MovementShapeLibraryPanel::MovementShapeLibraryPanel()
{
    title.setText ("Shape Library", juce::dontSendNotification);
    title.setFont (kelo::ui::makeFont ("Avenir Next", 13.0f, juce::Font::bold));
    title.setColour (juce::Label::textColourId, juce::Colour (libraryTitleColour));
    title.setJustificationType (juce::Justification::centredLeft);
    hint.setFont (kelo::ui::makeFont ("Avenir Next", 10.8f));
    hint.setColour (juce::Label::textColourId, juce::Colour (libraryHintColour));
    hint.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (title);
    addAndMakeVisible (hint);

    for (const auto& shape : movementShapeLibrary)
    {
        // Each tile is its own heap object, so the reference stays good while later tiles are
        // added.
        auto& tile = *tiles.emplace_back (std::make_unique<MovementShapeLibraryTile> (shape.id, shape.displayName));
        tile.onChosen = [this] (const juce::String& id, const juce::String& name)
        {
            // The callback is looked up at the click, so it may be set after the panel has been
            // built.
            if (onShapeChosen)
                onShapeChosen (id, name);
        };
        addAndMakeVisible (tile);
    }
}

MovementShapeLibraryPanel::~MovementShapeLibraryPanel() = default;

void MovementShapeLibraryPanel::selectShape (const juce::String& shapeId)
{
    // An empty id clears the highlight everywhere. No callback runs, so a caller can mirror a
    // selection without causing another choice.
    for (auto& tile : tiles)
        tile->setSelected (shapeId.isNotEmpty() && tile->shapeId == shapeId);
}

void MovementShapeLibraryPanel::paint (juce::Graphics& g)
{
    const auto inner = juce::Rectangle<float> (1.0f, 1.0f, (float) std::max (getWidth() - 2, 0), (float) std::max (getHeight() - 2, 0));
    g.setGradientFill ({ juce::Colour (panelTop), inner.getTopLeft(), juce::Colour (panelBottom), inner.getBottomRight(), false });
    g.fillRoundedRectangle (inner, 6.0f);
}

void MovementShapeLibraryPanel::resized()
{
    const int w = std::max (getWidth() - 20, 0), h = std::max (getHeight() - 20, 0);
    // Title, hint and gap take their heights in turn from what is left, so in a low panel they
    // shrink to zero but never go negative.
    const int t = std::min (h, 24);
    title.setBounds (10, 10, w, t);
    const int hintHeight = std::min (h - t, 28);
    hint.setBounds (10, 10 + t, w, hintHeight);
    const int g = std::min (h - t - hintHeight, 8);
    const int y0 = 10 + t + hintHeight + g;
    const int remaining = h - t - hintHeight;

    int columns = w / columnPitch;
    // An inner width of 600 gives 600 / 118 = 5 columns, each (600 - 50 + 10) / 5 = 112 wide.
    // There are never fewer than 2 columns or more than 8.
    columns = columns < 3 ? 2 : std::min (columns, 8);
    int tileWidth = (w - 10 * columns + 10) / columns;
    tileWidth = std::max (tileWidth, minTileWidth);

    const int count = (int) tiles.size();
    // Rounds up so a partly filled row gets its space: 11 tiles in 5 columns need 3 rows. The
    // minimum of 1 avoids dividing by zero when there are no tiles.
    const int rows = std::max ((count + columns - 1) / columns, 1);
    int tileHeight = (remaining - g - 10 * rows + 10) / rows;
    // At the minimum size the tiles stop shrinking, and the grid may then reach past the panel's
    // bottom edge.
    tileHeight = std::max (tileHeight, minTileHeight);

    for (int i = 0; i < count; ++i)
        tiles[(size_t) i]->setBounds (10 + (tileWidth + 10) * (i % columns), y0 + (tileHeight + 10) * (i / columns), tileWidth, tileHeight);
}
} // namespace tavo::ui
