/*
 * Turns mouse and arrow-key input into a position with x and y from 0 to 1, and draws it as a
 * handle over a grid. User input stores the position and reports it through onPositionChanged,
 * bracketed by onDragStart and onDragEnd. setPosition moves the handle without calling back, so
 * outside changes can be shown without being reported again. Mouse mapping and painting share the
 * rectangle from getActiveArea, which keeps the handle under the pointer.
 */
#include "ui/kelo/performance/PerformPageMorphPad.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/performance/PerformPagePalette.h"

namespace kelo::ui
{
namespace
{
    // The handle's 20-pixel ring fits inside these margins even at the extremes. The corner badges
    // rely on them too, see paint.
    constexpr int marginX = 23, marginY = 21;
    // Crossing the full range takes 80 coarse or 400 fine key presses.
    constexpr float fineStep = 0.0025f, coarseStep = 0.0125f;

    struct CornerBadge
    {
        const char* letter;
        bool right, top;
    };

    // Position (0, 0) is the bottom-left corner.
    constexpr CornerBadge cornerBadges[] { { "A", false, false }, { "B", true, false }, { "C", false, true }, { "D", true, true } };
} // namespace

PerformPageComponent::MorphPad::MorphPad()
{
    setWantsKeyboardFocus (true);
}

juce::Rectangle<int> PerformPageComponent::MorphPad::getActiveArea() const
{
    // Clamped at zero because a narrow component would give a negative size: width 40 leaves 0,
    // not -6.
    return { marginX, marginY, std::max (getWidth() - 2 * marginX, 0), std::max (getHeight() - 2 * marginY, 0) };
}

void PerformPageComponent::MorphPad::mouseDown (const juce::MouseEvent& e)
{
    grabKeyboardFocus();
    dragging = true;
    // The gesture opens before the position is set, so the jump to the clicked point belongs to
    // it.
    if (onDragStart)
        onDragStart();
    setPositionFromMouse (e.position.x, e.position.y);
}

void PerformPageComponent::MorphPad::mouseDrag (const juce::MouseEvent& e)
{
    setPositionFromMouse (e.position.x, e.position.y);
}

void PerformPageComponent::MorphPad::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    if (onDragEnd)
        onDragEnd();
    repaint();
}

void PerformPageComponent::MorphPad::setPositionFromMouse (float mouseX, float mouseY)
{
    const auto area = getActiveArea();
    // An empty area would make the divisions below divide by zero.
    if (area.isEmpty())
        return;

    x = juce::jlimit (0.0f, 1.0f, (mouseX - (float) marginX) / (float) area.getWidth());
    // Mouse y grows downwards but the pad's y grows upwards. With an active height of 200, mouseY
    // 71 gives (71 - 21) / 200 = 0.25, so y becomes 0.75.
    y = 1.0f - juce::jlimit (0.0f, 1.0f, (mouseY - (float) marginY) / (float) area.getHeight());
    if (onPositionChanged)
        onPositionChanged (x, y);
    repaint();
}

void PerformPageComponent::MorphPad::setPosition (float newX, float newY)
{
    newX = juce::jlimit (0.0f, 1.0f, newX);
    newY = juce::jlimit (0.0f, 1.0f, newY);
    // Compared after clamping, so 1.2 counts as unchanged when the handle is already at 1.
    // Repeated calls with the same position cause no repaint.
    if (juce::exactlyEqual (newX, x) && juce::exactlyEqual (newY, y))
        return;

    x = newX;
    y = newY;
    repaint();
}

bool PerformPageComponent::MorphPad::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Returning false leaves the key unconsumed, so shortcuts with these modifiers can be handled
    // elsewhere.
    if (mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;

    const auto step = mods.isShiftDown() ? fineStep : coarseStep;
    auto newX = x, newY = y;
    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::upKey)
        newY += step;
    else if (code == juce::KeyPress::downKey)
        newY -= step;
    else if (code == juce::KeyPress::leftKey)
        newX -= step;
    else if (code == juce::KeyPress::rightKey)
        newX += step;
    else if (code == juce::KeyPress::homeKey)
        newX = newY = 0.5f;
    else
        return false;

    // Each accepted key press is a complete gesture of its own, even when clamping at an edge
    // leaves the position unchanged.
    if (onDragStart)
        onDragStart();
    x = juce::jlimit (0.0f, 1.0f, newX);
    y = juce::jlimit (0.0f, 1.0f, newY);
    repaint();
    if (onPositionChanged)
        onPositionChanged (x, y);
    if (onDragEnd)
        onDragEnd();
    return true;
}

void PerformPageComponent::MorphPad::paint (juce::Graphics& g)
{
    using namespace performpalette;

    if (onPaint)
        onPaint();

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto area = getActiveArea();
    const auto iw = (float) area.getWidth();
    const auto ih = (float) area.getHeight();
    const auto left = (float) marginX, top = (float) marginY;
    // The one-pixel inset keeps the outline, at most 1.7 wide, inside the component.
    const juce::Rectangle<float> frame { 1.0f, 1.0f, std::max (w - 2.0f, 0.0f), std::max (h - 2.0f, 0.0f) };

    g.setColour (juce::Colour (0xff090f15));
    g.fillRoundedRectangle (frame, 6.0f);

    for (int i = 0; i <= 8; ++i)
    {
        g.setColour (juce::Colour (white).withAlpha ((juce::uint8) (i == 4 ? 0x1f : 0x0e)));
        if (ih > 0.0f)
            g.fillRect ((float) juce::roundToInt (left + iw * (float) i / 8.0f), top, 1.0f, ih);
        if (iw > 0.0f)
            g.fillRect (left, (float) juce::roundToInt (top + ih * (float) i / 8.0f), iw, 1.0f);
    }

    // Inverse of the mapping in setPositionFromMouse; y = 1 lies at the top.
    const juce::Point<float> centre { left + x * iw, top + (1.0f - y) * ih };
    const auto accent = juce::Colour (cyan);

    g.setColour (accent.withAlpha ((juce::uint8) 0x21));
    g.fillEllipse (juce::Rectangle<float> (68.0f, 68.0f).withCentre (centre));

    g.setColour (accent.withAlpha ((juce::uint8) 0x57));
    g.drawLine (left, centre.y, left + iw, centre.y, 1.0f);
    g.drawLine (centre.x, top, centre.x, top + ih, 1.0f);

    g.setColour (accent.brighter (2.0f));
    g.fillEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (centre));

    g.setColour (juce::Colour (white).withAlpha ((juce::uint8) 0xd1));
    g.drawEllipse (juce::Rectangle<float> (20.0f, 20.0f).withCentre (centre), 1.2f);

    g.setFont (makeFont ("Avenir Next", 11.5f, juce::Font::bold));
    for (const auto& badge : cornerBadges)
    {
        // Offsets 10 and 11 plus half the box size equal the margins 23 and 21, so each badge is
        // centred on a corner of the active area. Changing a margin means changing its offset.
        const juce::Rectangle<float> box { 10.0f + (badge.right ? iw : 0.0f), 11.0f + (badge.top ? 0.0f : ih), 26.0f, 20.0f };
        g.setColour (juce::Colour (0xdd111a22));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (accent.withAlpha ((juce::uint8) 0x8a));
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
        g.drawText (badge.letter, box, juce::Justification::centred, false);
    }

    if (hasKeyboardFocus (true))
    {
        g.setColour (accent.withAlpha ((juce::uint8) 0xf2));
        g.drawRoundedRectangle (frame, 6.0f, 1.7f);
    }
    else
    {
        g.setColour (juce::Colour (outlineGrey).withAlpha ((juce::uint8) 0xc7));
        g.drawRoundedRectangle (frame, 6.0f, 1.0f);
    }
}
} // namespace kelo::ui
