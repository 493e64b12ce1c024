/*
 * Turns pointer and key input into a morph position or a slot choice, and samples that position on
 * a timer to keep a trail. Input stores the new value, tells the owner through the callbacks and
 * repaints; setMorphState brings values in from outside without calling back. The number of
 * filters picks the geometry throughout: a line below 3, a plane for 3 and 4, a projected cube
 * from 5. Positions are normalised with Y pointing up and are flipped on the way to pixels. The
 * timer runs only while the view is showing, and tick repaints only what has changed.
 */
#include "ui/kelo/performance/MorphSpaceComponent.h"
#include "ui/kelo/ShownOnScreen.h"

#include "core/TAVOAudioProcessor.h"

#include <cmath>
#include <limits>

namespace kelo::ui
{
// visibilityChanged only reports the view's own flag; this follows its parents and its window
// too, so a view shown through a parent, or put on screen later, starts ticking.
class MorphSpaceComponent::ShowingWatcher : public juce::ComponentMovementWatcher
{
public:
    explicit ShowingWatcher (MorphSpaceComponent& v) : juce::ComponentMovementWatcher (&v), view (v) {}

    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { view.updateTimer(); }
    void componentVisibilityChanged() override { view.updateTimer(); }
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    using juce::ComponentMovementWatcher::componentMovedOrResized;

private:
    MorphSpaceComponent& view;
};

namespace
{
constexpr float hitRadius = 26.0f;
constexpr float keyStep = 0.01f;

// Plane slots: Y bit 1 on the upper edge, matching the engine's weighting by morph Y.
constexpr float planeAnchors[4][2] = { { 0.18f, 0.22f }, { 0.82f, 0.22f }, { 0.18f, 0.78f }, { 0.82f, 0.78f } };
} // namespace

// The audio buffers are cleared because setSize does not promise zeroed samples. The watcher
// reports later changes only, so updateTimer is called once for the present state.
MorphSpaceComponent::MorphSpaceComponent (TAVOAudioProcessor& p) : processor (p)
{
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    setTooltip ("Morph Space: 2=axis blend, 4=XY plane, 8=XYZ cube. Right-drag to orbit in 8-filter mode.");
    inputAudio.setSize (2, 512);
    outputAudio.setSize (2, 512);
    inputAudio.clear();
    outputAudio.clear();
    showingWatcher = std::make_unique<ShowingWatcher> (*this);
    updateTimer();
}

MorphSpaceComponent::~MorphSpaceComponent()
{
    // The watcher goes first because its callbacks call updateTimer on this view and could start
    // the timer again.
    showingWatcher.reset();
    stopTimer();
}

// Can be called repeatedly: a running timer is left alone, since starting it again would reset its
// 33 ms countdown.
void MorphSpaceComponent::updateTimer()
{
    if (isShowing())
    {
        if (! isTimerRunning())
            startTimer (33);
    }
    else
    {
        stopTimer();
    }
}

void MorphSpaceComponent::visibilityChanged()
{
    updateTimer();
}

// Exact comparison makes repeated identical values free of repaints. Values are stored as given,
// so code that uses the position clamps it itself.
void MorphSpaceComponent::setMorphState (float x, float y, float z, int count, int slot)
{
    if (juce::exactlyEqual (x, morphX) && juce::exactlyEqual (y, morphY) && juce::exactlyEqual (z, morphZ) && count == filterCount && slot == selectedSlot)
        return;

    morphX = x;
    morphY = y;
    morphZ = z;
    filterCount = count;
    selectedSlot = slot;
    repaint();
}

void MorphSpaceComponent::setWaveformMode (int mode)
{
    if (mode == waveformMode)
        return;

    waveformMode = mode;
    repaint();
}

void MorphSpaceComponent::setViewAngles (float yaw, float pitch)
{
    viewYaw = yaw;
    // Pitch is held within 1.1 radians, about 63 degrees either way, so the cube never tips over;
    // yaw may turn without limit.
    viewPitch = juce::jlimit (-1.1f, 1.1f, pitch);
    repaint();
}

void MorphSpaceComponent::clearTrail()
{
    // The old points stay in the array, but a count of 0 makes tick ignore them.
    trailCount = trailWrite = trailSameRun = 0;
    repaint();
}

juce::Rectangle<float> MorphSpaceComponent::contentArea() const
{
    return { 12.0f, 12.0f, (float) juce::jmax (getWidth() - 24, 0), (float) juce::jmax (getHeight() - 24, 0) };
}

// Maps 0..1 to pixels with Y flipped. In a view of 424 by 324 the content is 400 by 300, so (0.18,
// 0.22) lands at x = 12 + 72 = 84 and y = 312 - 66 = 246.
juce::Point<float> MorphSpaceComponent::contentToScreen (juce::Point<float> n) const
{
    const auto area = contentArea();
    return { 12.0f + juce::jlimit (0.0f, 1.0f, n.x) * area.getWidth(), 12.0f + area.getHeight() - juce::jlimit (0.0f, 1.0f, n.y) * area.getHeight() };
}

// Centres the cube on the origin, turns it by yaw and then pitch, and scales by depth d. With both
// angles 0, corner (1, 1, 1) has d = -0.5 and lands near 0.91, while (1, 1, 0) has d = 0.5 and
// lands near 0.67, so higher Z appears closer. The floor of 0.35 keeps the divisor positive.
juce::Point<float> MorphSpaceComponent::projectCubePoint (float x, float y, float z) const
{
    const auto px = juce::jlimit (0.0f, 1.0f, x) - 0.5f;
    const auto py = juce::jlimit (0.0f, 1.0f, y) - 0.5f;
    const auto pz = 0.5f - juce::jlimit (0.0f, 1.0f, z);
    const auto u = px * std::cos (viewYaw) - pz * std::sin (viewYaw);
    const auto w = px * std::sin (viewYaw) + pz * std::cos (viewYaw);
    const auto v = py * std::cos (viewPitch) - w * std::sin (viewPitch);
    const auto d = py * std::sin (viewPitch) + w * std::cos (viewPitch);
    const auto s = 0.56f / juce::jmax (1.15f + 0.95f * d, 0.35f);
    return { juce::jlimit (0.0f, 1.0f, 0.5f + s * u), juce::jlimit (0.0f, 1.0f, 0.5f + s * v) };
}

juce::Point<float> MorphSpaceComponent::slotAnchor (int slot) const
{
    if (filterCount < 3)
        return { slot == 0 ? 0.18f : 0.82f, 0.5f };
    if (filterCount < 5)
        return { planeAnchors[slot & 3][0], planeAnchors[slot & 3][1] };
    // The slot number carries one axis per bit: slot 5 is binary 101, so X = 1, Y = 0, Z = 1.
    return projectCubePoint ((float) (slot & 1), (float) ((slot >> 1) & 1), (float) ((slot >> 2) & 1));
}

juce::Point<float> MorphSpaceComponent::slotScreenPoint (int slot) const
{
    return contentToScreen (slotAnchor (slot));
}

// Finds the box around the four plane anchors and shrinks it. The inset is capped at 45 percent of
// the shorter side, so at least a tenth of that side remains. For a view of 424 by 324 the box is
// 256 by 168, and an inset of 12 leaves 232 by 144 starting at (96, 90).
juce::Rectangle<float> MorphSpaceComponent::planeMarkerRect (float inset) const
{
    auto left = std::numeric_limits<float>::max(), top = left, right = std::numeric_limits<float>::lowest(), bottom = right;
    for (const auto& anchor : planeAnchors)
    {
        const auto p = contentToScreen ({ anchor[0], anchor[1] });
        left = juce::jmin (left, p.x);
        right = juce::jmax (right, p.x);
        top = juce::jmin (top, p.y);
        bottom = juce::jmax (bottom, p.y);
    }
    const juce::Rectangle<float> box { left, top, right - left, bottom - top };
    const auto e = juce::jlimit (0.0f, 0.45f * juce::jmin (box.getWidth(), box.getHeight()), inset);
    return { box.getX() + e, box.getY() + e, juce::jmax (box.getWidth() - 2.0f * e, 0.0f), juce::jmax (box.getHeight() - 2.0f * e, 0.0f) };
}

juce::Point<float> MorphSpaceComponent::markerPosition (float x, float y) const
{
    const auto area = contentArea();
    const auto gridWidth = juce::jmax (area.getWidth() - 16.0f, 0.0f);
    const auto a = juce::jmax (area.getHeight() - 24.0f, 0.0f);
    const auto top = 24.0f + juce::jmin (a, 10.0f);
    const auto mid = top + (a - juce::jmin (a, 10.0f)) / 2.0f;
    const auto radius = filterCount >= 5 ? 6.0f + 2.0f * morphZ : 6.0f;

    if (filterCount < 3)
    {
        const auto x0 = 20.0f + 0.18f * gridWidth, x1 = 20.0f + 0.82f * gridWidth;
        return { x0 + juce::jlimit (0.0f, 1.0f, x) * (x1 - x0), mid };
    }
    if (filterCount < 5)
    {
        // The radius is 6 here, so the inset is 12, the same as in dragTo. The two must agree or
        // the marker would drift away from the pointer.
        const auto r = planeMarkerRect (2.0f * radius);
        return { r.getX() + juce::jlimit (0.0f, 1.0f, x) * r.getWidth(), r.getBottom() - juce::jlimit (0.0f, 1.0f, y) * r.getHeight() };
    }
    return contentToScreen (projectCubePoint (x, y, morphZ));
}

// The order decides what a press means: orbiting comes first, then slots, then dragging. With 5 or
// more filters a right press on a slot therefore orbits, while with fewer it acts like any other
// press.
void MorphSpaceComponent::mouseDown (const juce::MouseEvent& event)
{
    const auto m = event.position;
    if (filterCount >= 5 && (event.mods.isRightButtonDown() || event.mods.isAltDown()))
    {
        orbiting = true;
        dragging = false;
        orbitStart = m;
        orbitStartYaw = viewYaw;
        orbitStartPitch = viewPitch;
        return;
    }

    for (int slot = 0; slot < juce::jmin (filterCount, 8); ++slot)
    {
        // Where hit circles overlap, the lowest slot number wins.
        if (m.getDistanceFrom (slotScreenPoint (slot)) <= hitRadius)
        {
            selectedSlot = slot;
            if (onSlotSelected)
                onSlotSelected (slot);
            repaint();
            return;
        }
    }

    const auto area = contentArea();
    dragging = m.x >= area.getX() && m.x < area.getRight() && m.y >= area.getY() && m.y < area.getBottom();
    if (dragging)
    {
        // The start callback precedes the first position, so an owner can open its gesture before
        // any value arrives.
        if (onDragStart)
            onDragStart();
        dragTo (m);
    }
}

// Inverts the mapping for the current geometry. In a plane view of 424 by 324, a pointer at (212,
// 162) gives x = (212 - 96) / 232 = 0.5 and y = (234 - 162) / 144 = 0.5. Pointers beyond the range
// clamp to 0 or 1, and divisors of at least 1 cope with a collapsed view. On the line, y stays
// 0.5.
void MorphSpaceComponent::dragTo (juce::Point<float> m)
{
    const auto area = contentArea();
    float x = 0.0f, y = 0.5f;
    if (filterCount < 3)
    {
        const auto x0 = 12.0f + 0.18f * area.getWidth(), x1 = 12.0f + 0.82f * area.getWidth();
        x = juce::jlimit (0.0f, 1.0f, (m.x - x0) / juce::jmax (x1 - x0, 1.0f));
    }
    else if (filterCount < 5)
    {
        const auto r = planeMarkerRect (12.0f);
        x = juce::jlimit (0.0f, 1.0f, (m.x - r.getX()) / juce::jmax (r.getWidth(), 1.0f));
        y = juce::jlimit (0.0f, 1.0f, (r.getBottom() - m.y) / juce::jmax (r.getHeight(), 1.0f));
    }
    else
    {
        x = juce::jlimit (0.0f, 1.0f, (m.x - 12.0f) / juce::jmax (area.getWidth(), 1.0f));
        y = juce::jlimit (0.0f, 1.0f, (area.getBottom() - m.y) / juce::jmax (area.getHeight(), 1.0f));
    }

    morphX = x;
    morphY = y;
    if (onPositionChanged)
        onPositionChanged (x, y);
    repaint();
}

void MorphSpaceComponent::mouseDrag (const juce::MouseEvent& event)
{
    const auto m = event.position;
    if (orbiting)
    {
        // Angles are worked out from the press point, not the last event, so rounding does not
        // build up. Moving 100 pixels right adds 1.15 radians.
        viewYaw = orbitStartYaw + (m.x - orbitStart.x) * 0.0115f;
        viewPitch = juce::jlimit (-1.1f, 1.1f, orbitStartPitch - (m.y - orbitStart.y) * 0.0105f);
        repaint();
    }
    else if (dragging)
    {
        dragTo (m);
    }
}

void MorphSpaceComponent::mouseUp (const juce::MouseEvent&)
{
    const auto wasDragging = dragging;
    // Both flags are cleared before the callback, which then sees the drag as finished. An orbit
    // or a slot press sends no end, as it sent no start.
    dragging = orbiting = false;
    if (wasDragging && onDragEnd)
        onDragEnd();
}

bool MorphSpaceComponent::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;

    float dx = 0.0f, dy = 0.0f;
    if (key.getKeyCode() == juce::KeyPress::leftKey)
        dx = -keyStep;
    else if (key.getKeyCode() == juce::KeyPress::rightKey)
        dx = keyStep;
    else if (key.getKeyCode() == juce::KeyPress::upKey)
        dy = keyStep;
    else if (key.getKeyCode() == juce::KeyPress::downKey)
        dy = -keyStep;
    else
        return false;

    const auto flat = filterCount < 3;
    morphX = juce::jlimit (0.0f, 1.0f, morphX + dx);
    morphY = flat ? 0.5f : juce::jlimit (0.0f, 1.0f, morphY + dy);

    // One key press is a complete gesture of start, change and end, matching the sequence of a
    // drag.
    if (onDragStart)
        onDragStart();
    if (onPositionChanged)
        onPositionChanged (morphX, morphY);
    if (onDragEnd)
        onDragEnd();
    repaint();
    return true;
}

// A tick that finds the view gone from the screen ends the ticking; showing it again restarts it.
void MorphSpaceComponent::timerCallback()
{
    if (isShownOnScreen (*this))
        tick();
    else
        stopTimer();
}

// Adds the current position to a ring of trail points, then decides how much to redraw. A still
// view settles quickly: from an empty trail the first two ticks repaint, and the third finds two
// equal points plus an equal new one and does not.
void MorphSpaceComponent::tick()
{
    const juce::Point<float> position { juce::jlimit (0.0f, 1.0f, morphX), juce::jlimit (0.0f, 1.0f, filterCount < 3 ? 0.5f : morphY) };
    // The newest point lies just before the write position; adding trailLength keeps the index
    // from going negative when trailWrite is 0.
    const auto previous = trail[(size_t) ((trailWrite + trailLength - 1) % trailLength)];
    // True when the whole trail already sits on the new position, so adding a point changes
    // nothing visible. After a move, repaints go on until the run of equal points fills the trail.
    const auto wasUniform = trailCount >= 2 && trailSameRun >= trailCount && previous == position;

    trailSameRun = (trailCount > 0 && previous == position) ? trailSameRun + 1 : 1;
    trail[(size_t) trailWrite] = position;
    trailWrite = (trailWrite + 1) % trailLength;
    trailCount = juce::jmin (trailCount + 1, trailLength);

    auto needsRepaint = ! wasUniform;
    auto audioMoved = false;

    // Mode 0 skips the read altogether, so no audio is fetched while the waveform is off.
    if (waveformMode != 0 && processor.readNewestAudio (inputAudio, outputAudio, lastSeenAudio))
    {
        // Must be taken before hasAudio is set, or the first block would go unnoticed.
        const auto firstAudio = ! hasAudio;
        hasAudio = true;
        const auto silent = inputAudio.getMagnitude (0, 0, inputAudio.getNumSamples()) <= 0.0f
                            && outputAudio.getMagnitude (0, 0, outputAudio.getNumSamples()) <= 0.0f;
        // New silence after silence draws the same flat line; the first audio replaces the
        // waiting message.
        needsRepaint = needsRepaint || firstAudio;
        audioMoved = ! (silent && audioSilent);
        audioSilent = silent;
    }

    // Owners repaint the view for what they write, so audio alone changes only the waveform.
    if (needsRepaint)
        repaint();
    else if (audioMoved)
        repaint (audioRepaintArea());
}
} // namespace kelo::ui
