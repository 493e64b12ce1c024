/*
 * Shows a row of point sliders as one curve and lets the user draw on it or fill it with shapes.
 * The points stay in the sliders passed in: painting reads them through pointValue, while mouse
 * strokes and menu shapes write through writePoint. firstVisibleBar and visibleBars define a
 * window of bars, and drawing, snapping and shapes work on that window alone. The bar, snap and
 * smoothing controls start from the panel's controls and pass each change back to them, so those
 * must outlive the popup.
 */
#include "ui/editors/AutomationEditorPopup.h"

#include "ui/editors/UnitClamp.h"
#include "ui/kelo/KeloFonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavo::ui
{
namespace
{
constexpr int plotLeft = 18, plotTop = 64, plotRightMargin = 18, plotBottomMargin = 32;

constexpr juce::uint32 titleColour = 0xffe8eef2;
constexpr juce::uint32 buttonColour = 0xff1a2838, buttonOnColour = 0xff36536d, buttonTextColour = 0xffdbeeff;
constexpr juce::uint32 backgroundTop = 0xf1152030, backgroundBottom = 0xf10c121d;
constexpr juce::uint32 boxTop = 0x31162336, boxBottom = 0x25101824, frameColour = 0x55d8e8ff, gridColour = 0x24d8e8ff;
constexpr juce::uint32 fillColour = 0x365fb9e8, glowColour = 0x8896dbff, lineColour = 0xffd7f4ff, markerColour = 0xffffc66d;
constexpr juce::uint32 captionColour = 0xf294a3ae, hintColour = 0xc794a3ae;

const juce::String hintText { "Left drag draws points. Right-click for ramp, sine, pulse, random, and reset shapes." };

// Indexed by combo item id - 1, so it must keep the order of barItems: id 3, "4 Bars", gives 4.
constexpr int barChoices[] = { 1, 2, 4, 8 };
const char* const barItems[] = { "1 Bar", "2 Bars", "4 Bars", "8 Bars" };
const char* const snapItems[] = { "Off", "1/4", "1/8", "1/16", "1/32" };
constexpr int snapCells[] = { 0, 4, 8, 16, 32 };   // by item id - 1

constexpr int smoothExistingId = 11;

// The shape menu in its order: a row may open a section (or only draw a separator) before it.
struct ShapeItem
{
    int id;
    const char* text;
    const char* sectionBefore;   // nullptr: none; "": a separator alone
    // c runs from 0 at the first visible point to 1 at the last, and the result is a point value
    // in 0..1. Null marks the one item that works on existing points, which applyShape handles
    // apart.
    float (*value) (float c, juce::Random& random);
};

// Rows may change places, since applyShape looks them up by id; ids must be unique and not 0, the
// menu's result when nothing is chosen. Pulse over 16 points is high for the first eight (7/15 is
// below 0.5) and low from the ninth (8/15).
const ShapeItem shapeItems[] = {
    { 1, "Ramp Up", "Insert Shape", [] (float c, juce::Random&) { return c; } },
    { 2, "Ramp Down", nullptr, [] (float c, juce::Random&) { return 1.0f - c; } },
    { 3, "Sine", nullptr, [] (float c, juce::Random&) { return 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * c); } },
    { 4, "Triangle", nullptr, [] (float c, juce::Random&) { return 1.0f - std::abs (2.0f * c - 1.0f); } },
    { 5, "Pulse", nullptr, [] (float c, juce::Random&) { return c < 0.5f ? 1.0f : 0.0f; } },
    { 6, "Random", nullptr, [] (float, juce::Random& r) { return r.nextFloat(); } },
    { 8, "Ease In", "Draw Curve", [] (float c, juce::Random&) { return c * c; } },
    { 9, "Ease Out", nullptr, [] (float c, juce::Random&) { return 1.0f - (1.0f - c) * (1.0f - c); } },
    { 10, "Smooth S-Curve", nullptr, [] (float c, juce::Random&) { return c * c * (3.0f - 2.0f * c); } },
    { smoothExistingId, "Smooth Existing Points", nullptr, nullptr },
    { 7, "Center", "", [] (float, juce::Random&) { return 0.5f; } },
};

// The top row from the left, with the gap before each item. When the row is narrower than all of
// them, every width and gap shrinks in proportion, so each control keeps a usable size.
struct RowItem
{
    int gapBefore;
    int width;
};
// The order must match rowComponents in resized(). Together with closeWidth the natural width is
// 939.
constexpr RowItem rowItems[] = { { 0, 220 }, { 10, 116 }, { 8, 104 }, { 8, 178 }, { 8, 42 }, { 5, 42 }, { 5, 58 }, { 5, 58 } };
constexpr int closeWidth = 72;
} // namespace

AutomationEditorPopup::AutomationEditorPopup (PointSliders& p, juce::ComboBox& bars, juce::ComboBox& snap, juce::Slider& smoothing)
    : points (p), panelBarsBox (bars), panelSnapBox (snap), panelSmoothingSlider (smoothing), canvas (*this)
{
    title.setText ("Automation Curve", juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centredLeft);
    title.setColour (juce::Label::textColourId, juce::Colour (titleColour));
    title.setFont (kelo::ui::makeFont ("Avenir Next", 14.0f, juce::Font::bold));

    for (int i = 0; i < (int) std::size (barItems); ++i)
        barsBox.addItem (barItems[i], i + 1);
    for (int i = 0; i < (int) std::size (snapItems); ++i)
        snapBox.addItem (snapItems[i], i + 1);
    // An empty selection has id 0 and becomes the first item. The starting values are set before
    // the callbacks below exist and without notification, so opening the popup writes nothing back
    // to the panel.
    barsBox.setSelectedId (std::max (panelBarsBox.getSelectedId(), 1), juce::dontSendNotification);
    snapBox.setSelectedId (std::max (panelSnapBox.getSelectedId(), 1), juce::dontSendNotification);

    smoothingSlider.setRange (0.0, 1000.0, 0.1);
    smoothingSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    smoothingSlider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 76, 22);
    smoothingSlider.textFromValueFunction = [] (double v) { return juce::String (v, 1) + " ms"; };
    smoothingSlider.valueFromTextFunction = [] (const juce::String& t) { return t.getDoubleValue(); };
    smoothingSlider.setValue (panelSmoothingSlider.getValue(), juce::dontSendNotification);
    smoothingSlider.setTooltip ("Smoothing for the automation source output.");

    scrollSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    scrollSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    scrollSlider.setTooltip ("Scroll through the automation bars when zoomed in.");

    for (auto* b : { &zoomOutButton, &zoomInButton, &previousButton, &nextButton, &closeButton })
    {
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (buttonColour));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonOnColour));
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (buttonTextColour));
    }

    for (auto* c : std::initializer_list<juce::Component*> { &title, &barsBox, &snapBox, &smoothingSlider, &zoomOutButton, &zoomInButton,
                                                             &previousButton, &nextButton, &closeButton, &scrollSlider, &canvas })
        addAndMakeVisible (c);

    // The panel's box is set first, with a synchronous notification, so its listeners have run
    // before the view is worked out anew. Then the view returns to bar 0 and shrinks if needed: 8
    // visible bars become 4 when the new total is 4.
    barsBox.onChange = [this]
    {
        panelBarsBox.setSelectedId (barsBox.getSelectedId(), juce::sendNotificationSync);
        firstVisibleBar = 0;
        visibleBars = visibleBars < 1 ? 1 : std::min (totalBars(), visibleBars);
        updateAutomationScrollRange();
        canvas.repaint();
    };
    snapBox.onChange = [this]
    {
        panelSnapBox.setSelectedId (snapBox.getSelectedId(), juce::sendNotificationSync);
        canvas.repaint();
    };
    smoothingSlider.onValueChange = [this] { panelSmoothingSlider.setValue (smoothingSlider.getValue(), juce::sendNotificationSync); };
    zoomOutButton.onClick = [this] { zoomOut(); };
    zoomInButton.onClick = [this] { zoomIn(); };
    previousButton.onClick = [this]
    {
        firstVisibleBar = std::max (firstVisibleBar - visibleBars, 0);
        updateAutomationScrollRange();
        canvas.repaint();
    };
    nextButton.onClick = [this]
    {
        firstVisibleBar = std::min (firstVisibleBar + visibleBars, std::max (totalBars() - visibleBars, 0));
        updateAutomationScrollRange();
        canvas.repaint();
    };
    // updatingScroll is set while updateAutomationScrollRange moves the slider itself, so that
    // such a change is not taken for a scroll by the user and fed back into the view.
    scrollSlider.onValueChange = [this]
    {
        if (! updatingScroll)
            setFirstVisibleAutomationBar ((int) std::round (scrollSlider.getValue()));
    };
    closeButton.onClick = [this]
    {
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    };

    updateAutomationScrollRange();
    setSize (defaultWidth, defaultHeight);
}

AutomationEditorPopup::~AutomationEditorPopup() = default;

int AutomationEditorPopup::totalBars() const
{
    // The clamp turns id 0, no selection, into the first entry and keeps the index inside the
    // table.
    return barChoices[std::clamp (barsBox.getSelectedId(), 1, 4) - 1];
}

int AutomationEditorPopup::effectiveVisibleBars() const
{
    return visibleBars < 1 ? 1 : std::min (visibleBars, totalBars());
}

int AutomationEditorPopup::clampedFirstBar() const
{
    return std::clamp (firstVisibleBar, 0, std::max (totalBars() - effectiveVisibleBars(), 0));
}

// Each bar owns numPoints / totalBars() points, a whole-number division, so numPoints has to be a
// multiple of each bar choice for the bars to share out all points. With 64 points and 4 bars, bar
// 2 (counted from 0) would start at point 32.
int AutomationEditorPopup::firstVisibleAutomationPoint() const
{
    return std::clamp (clampedFirstBar() * (numPoints / totalBars()), 0, numPoints - 1);
}

// Returns one past the last visible point, not the last itself; callers use it as an exclusive
// end. It is at least first + 1, so the count end - first is never 0.
int AutomationEditorPopup::lastVisibleAutomationPoint() const
{
    const int first = firstVisibleAutomationPoint();
    const int end = std::min (first + effectiveVisibleBars() * (numPoints / totalBars()), numPoints);
    return end > first ? end : first + 1;
}

int AutomationEditorPopup::snapCellsPerBar() const
{
    const int id = snapBox.getSelectedId();
    return id >= 1 && id <= (int) std::size (snapCells) ? snapCells[id - 1] : 0;
}

void AutomationEditorPopup::setFirstVisibleAutomationBar (int bar)
{
    bar = std::clamp (bar, 0, std::max (totalBars() - effectiveVisibleBars(), 0));
    if (bar == firstVisibleBar)
        return;
    firstVisibleBar = bar;
    updateAutomationScrollRange();
    canvas.repaint();
}

// visibleBars has to change before the start is clamped, because the limit depends on it: 2 of 8
// bars seen from bar 6 become 4 bars, and the start moves back to 4.
void AutomationEditorPopup::zoomOut()
{
    visibleBars = std::min (2 * visibleBars, totalBars());
    firstVisibleBar = std::clamp (firstVisibleBar, 0, std::max (totalBars() - visibleBars, 0));
    updateAutomationScrollRange();
    canvas.repaint();
}

void AutomationEditorPopup::zoomIn()
{
    visibleBars = std::max (visibleBars / 2, 1);
    firstVisibleBar = std::clamp (firstVisibleBar, 0, std::max (totalBars() - visibleBars, 0));
    updateAutomationScrollRange();
    canvas.repaint();
}

void AutomationEditorPopup::updateAutomationScrollRange()
{
    updatingScroll = true;
    const int span = totalBars() - effectiveVisibleBars();
    // A slider needs a range of some length, so it spans at least 0..1 even when all bars are
    // visible; it is then disabled and dimmed.
    scrollSlider.setRange (0.0, (double) std::max (span, 1), 1.0);
    scrollSlider.setValue ((double) clampedFirstBar(), juce::dontSendNotification);
    scrollSlider.setEnabled (span > 0);
    scrollSlider.setAlpha (span > 0 ? 1.0f : 0.35f);
    updatingScroll = false;
}

// An index outside the points reads the nearest end point, whereas writePoint ignores such an
// index.
float AutomationEditorPopup::pointValue (int index) const
{
    return clampToUnit ((float) points[(size_t) std::clamp (index, 0, numPoints - 1)].getValue());
}

void AutomationEditorPopup::writePoint (int index, float value)
{
    if (index < 0 || index >= numPoints)
        return;
    value = clampToUnit (value);
    // If a gesture writer is set, it receives the clamped value and the slider is not touched
    // here; otherwise the slider is set and its listeners run at once.
    if (writePointInGesture)
        writePointInGesture (index, value);
    else
        points[(size_t) index].setValue (value, juce::sendNotificationSync);
}

void AutomationEditorPopup::applyShape (int itemId)
{
    const int first = firstVisibleAutomationPoint(), end = lastVisibleAutomationPoint(), n = end - first;
    if (itemId == smoothExistingId)
    {
        // The old values are copied first, because each new value needs its neighbours as they
        // were; reading while writing would mix in the point just smoothed.
        std::vector<float> r;
        for (int k = 0; k < n; ++k)
            r.push_back (pointValue (first + k));
        // Weights 1-2-1 over 4, with an end point standing in for its own missing neighbour: 0, 1,
        // 0 becomes 0.25, 0.5, 0.25.
        for (int k = 0; k < n; ++k)
            writePoint (first + k, (r[(size_t) std::max (k - 1, 0)] + 2.0f * r[(size_t) k] + r[(size_t) std::min (k + 1, n - 1)]) / 4.0f);
    }
    else
    {
        const auto* item = std::find_if (std::begin (shapeItems), std::end (shapeItems), [itemId] (const ShapeItem& s) { return s.id == itemId; });
        if (item == std::end (shapeItems) || item->value == nullptr)
            return;
        juce::Random random;   // seeded anew for every use
        // Dividing by n - 1 lets the last visible point reach exactly 1; a single point gets 0,
        // which avoids a division by zero.
        for (int k = 0; k < n; ++k)
            writePoint (first + k, item->value (n > 1 ? (float) k / (float) (n - 1) : 0.0f, random));
    }
    canvas.repaint();
}

juce::PopupMenu AutomationEditorPopup::buildShapeMenu() const
{
    juce::PopupMenu menu;
    for (const auto& item : shapeItems)
    {
        if (item.sectionBefore != nullptr)
        {
            // The first section gets no separator above it, as the menu is still empty then.
            if (menu.getNumItems() > 0)
                menu.addSeparator();
            if (*item.sectionBefore != 0)
                menu.addSectionHeader (item.sectionBefore);
        }
        menu.addItem (item.id, item.text);
    }
    return menu;
}

juce::String AutomationEditorPopup::captionText() const
{
    const int first = clampedFirstBar();
    return "Bars " + juce::String (first + 1) + "-" + juce::String (first + effectiveVisibleBars()) + " of " + juce::String (totalBars());
}

void AutomationEditorPopup::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setGradientFill ({ juce::Colour (backgroundTop), bounds.getTopLeft(), juce::Colour (backgroundBottom), bounds.getBottomRight(), false });
    g.fillRoundedRectangle (bounds, 10.0f);
}

void AutomationEditorPopup::resized()
{
    auto inner = getLocalBounds().reduced (12);
    auto row = inner.removeFromTop (std::min (inner.getHeight(), 28));

    int natural = closeWidth;
    for (const auto& item : rowItems)
        natural += item.gapBefore + item.width;
    // The scale never exceeds 1, so spare width stays empty. At a row width of 800 it is 800 /
    // 939, about 0.852: the title gets 187, and after the other items 70 is left for the close
    // button, which takes what remains up to 72.
    const double scale = std::min (1.0, (double) row.getWidth() / (double) natural);

    juce::Component* rowComponents[] = { &title, &barsBox, &snapBox, &smoothingSlider, &zoomOutButton, &zoomInButton, &previousButton, &nextButton };
    for (size_t i = 0; i < std::size (rowItems); ++i)
    {
        row.removeFromLeft (std::min ((int) (rowItems[i].gapBefore * scale), row.getWidth()));
        rowComponents[i]->setBounds (row.removeFromLeft (std::min ((int) (rowItems[i].width * scale), row.getWidth())));
    }
    closeButton.setBounds (row.removeFromRight (std::min (closeWidth, row.getWidth())));

    inner.removeFromTop (std::min (inner.getHeight(), 10));
    const auto strip = inner.removeFromBottom (std::min (inner.getHeight(), 22));
    // Inset by 18 on both sides to line up with the plot, which has the same side margins in the
    // canvas.
    scrollSlider.setBounds (strip.getX() + 18, strip.getY() + 2, inner.getWidth() > 36 ? inner.getWidth() - 36 : 0, std::max (strip.getHeight() - 4, 0));
    inner.removeFromBottom (std::min (inner.getHeight(), 4));
    canvas.setBounds (inner);
}

AutomationEditorPopup::Canvas::Canvas (AutomationEditorPopup& o) : owner (o) {}

// Painting and mouse handling both take their coordinates from here, so a click meets the curve
// where it is drawn. A 600 by 300 canvas gives a plot of 564 by 204; a canvas smaller than the
// margins gives 0, not a negative size.
juce::Rectangle<float> AutomationEditorPopup::Canvas::plotArea() const
{
    return { (float) plotLeft, (float) plotTop, (float) std::max (getWidth() - plotLeft - plotRightMargin, 0),
             (float) std::max (getHeight() - plotTop - plotBottomMargin, 0) };
}

void AutomationEditorPopup::Canvas::setAutomationPointFromMouse (juce::Point<float> position)
{
    const auto area = plotArea();
    const float x = std::clamp (position.x, area.getX(), area.getRight());
    const float y = std::clamp (position.y, area.getY(), area.getBottom());

    float u = clampToUnit ((x - area.getX()) / std::max (area.getWidth(), 1.0f));
    // Snaps to cell borders over the whole window: 1/4 with 2 visible bars gives m = 8, so u = 0.3
    // becomes round(2.4) / 8 = 0.25. With n = 32 that is point round(7.75) = 8 of the window.
    if (const int cells = owner.snapCellsPerBar(); cells > 0)
    {
        const float m = (float) std::max (cells * owner.effectiveVisibleBars(), 1);
        u = std::round (u * m) / m;
    }

    const int first = owner.firstVisibleAutomationPoint(), end = owner.lastVisibleAutomationPoint(), n = end - first;
    const int k = (int) std::round (u * (float) (std::max (n, 1) - 1));
    const int index = k < 0 ? first : std::min (first + k, end - 1);
    const float value = clampToUnit (1.0f - (y - area.getY()) / std::max (area.getHeight(), 1.0f));

    // A fast drag skips points, so the gap since the last event is filled with a straight line:
    // from point 3 at 0.2 to point 7 at 0.6 it writes 0.2, 0.3, 0.4, 0.5, 0.6. Leftward strokes
    // swap the ends. Unequal indices keep the divisor above 0, and a last point outside the
    // window, as after scrolling, is not joined.
    if (lastIndex >= first && lastIndex < end && lastIndex != index && lastValue >= 0.0f)
    {
        const int from = std::min (lastIndex, index), to = std::max (lastIndex, index);
        const float fromValue = from == lastIndex ? lastValue : value;
        const float toValue = from == lastIndex ? value : lastValue;
        for (int j = from; j <= to; ++j)
            owner.writePoint (j, fromValue + (toValue - fromValue) * (float) (j - from) / (float) (to - from));
    }
    else
    {
        owner.writePoint (index, value);
    }
    lastIndex = index;
    lastValue = value;
    repaint();
}

void AutomationEditorPopup::Canvas::showShapeMenu (const juce::MouseEvent& e)
{
    const auto at = localPointToGlobal (e.position.roundToInt());
    // The menu answers later, when the canvas may be gone, so the callback holds a SafePointer and
    // checks it; result 0 means nothing was chosen.
    owner.buildShapeMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea ({ at.x, at.y, 1, 1 }),
                                          [safe = SafePointer<Canvas> (this)] (int result)
                                          {
                                              if (safe != nullptr && result != 0)
                                                  safe->owner.applyShape (result);
                                          });
}

void AutomationEditorPopup::Canvas::mouseDown (const juce::MouseEvent& e)
{
    // Forgets the last stroke, so the first point of a new one is not joined to it by a line.
    lastIndex = -1;
    lastValue = -1.0f;
    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        showShapeMenu (e);
    else
        setAutomationPointFromMouse (e.position);
}

void AutomationEditorPopup::Canvas::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
        setAutomationPointFromMouse (e.position);
}

void AutomationEditorPopup::Canvas::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // The stronger axis decides, which lets sideways and vertical wheels both scroll. Each event
    // moves one bar whatever its size, and a positive delta goes towards the start.
    const float delta = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;
    if (std::abs (delta) < 0.0001f)
        return;
    owner.setFirstVisibleAutomationBar (owner.clampedFirstBar() + (delta > 0.0f ? -1 : 1));
}

void AutomationEditorPopup::Canvas::paint (juce::Graphics& g)
{
    const auto box = getLocalBounds().toFloat().reduced (1.0f);
    g.setGradientFill ({ juce::Colour (boxTop), box.getTopLeft(), juce::Colour (boxBottom), box.getBottomRight(), false });
    g.fillRoundedRectangle (box, 8.0f);

    const auto area = plotArea();
    g.setColour (juce::Colour (frameColour));
    g.drawRoundedRectangle (area, 5.0f, 1.2f);

    const int bars = owner.effectiveVisibleBars(), cells = owner.snapCellsPerBar();
    const int columns = std::max (bars, cells * bars);
    g.setColour (juce::Colour (gridColour));
    for (int c = 1; c < columns; ++c)
    {
        const float x = area.getX() + area.getWidth() * (float) c / (float) columns;
        const bool barLine = cells == 0 || c % cells == 0;
        g.drawLine (x, area.getY(), x, area.getBottom(), barLine ? 1.4f : 0.7f);
    }
    for (int k = 1; k < 4; ++k)
    {
        const float y = area.getY() + area.getHeight() * (float) k / 4.0f;
        g.drawLine (area.getX(), y, area.getRight(), y, 0.8f);
    }

    const int first = owner.firstVisibleAutomationPoint(), end = owner.lastVisibleAutomationPoint(), n = end - first;
    // Mirrors the rounding in setAutomationPointFromMouse: point k sits at k / (n - 1) of the
    // width, and a lone point at the left edge.
    auto xOf = [&] (int k) { return n > 1 ? area.getX() + area.getWidth() * (float) k / (float) (n - 1) : area.getX(); };
    juce::Path curve;
    for (int k = 0; k < n; ++k)
    {
        const juce::Point<float> p { xOf (k), area.getBottom() - owner.pointValue (first + k) * area.getHeight() };
        if (k == 0)
            curve.startNewSubPath (p);
        else
            curve.lineTo (p);
    }
    // A copy is closed along the bottom for the fill, so the strokes below follow just the curve.
    auto filled = curve;
    filled.lineTo (area.getBottomRight());
    filled.lineTo (area.getBottomLeft());
    filled.closeSubPath();
    g.setColour (juce::Colour (fillColour));
    g.fillPath (filled);
    for (const auto& [width, colour] : { std::pair { 4.0f, glowColour }, std::pair { 1.6f, lineColour } })
    {
        g.setColour (juce::Colour (colour));
        g.strokePath (curve, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // Marks the point written last, and only while it lies inside the visible window.
    if (lastIndex >= first && lastIndex < end)
    {
        g.setColour (juce::Colour (markerColour));
        const float x = xOf (lastIndex - first);
        g.drawLine (x, area.getY(), x, area.getBottom(), 1.4f);
    }

    g.setColour (juce::Colour (captionColour));
    g.setFont (kelo::ui::makeFont ("Avenir Next", 11.0f, juce::Font::bold));
    g.drawText (owner.captionText(), juce::Rectangle<int> (13, 9, std::max ((int) box.getWidth() - 24, 0), std::min (18, (int) box.getHeight())),
                juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (hintColour));
    g.setFont (kelo::ui::makeFont ("Avenir Next", 10.0f));
    g.drawText (hintText, juce::Rectangle<int> (plotLeft, (int) area.getBottom() + 8, (int) area.getWidth(), 16), juce::Justification::centredLeft, true);
}
} // namespace tavo::ui
