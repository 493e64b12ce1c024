// The three small shape editors as the real editor opens them: the filter curve call-out inside
// the editor, the LFO shape and automation call-outs of the modulators panel on the desktop.
#include <gtest/gtest.h>

#include "core/ShapeText.h"
#include "core/StateKeys.h"
#include "support/ModulationEditTesting.h"
#include "ui/editors/AutomationEditorPopup.h"
#include "ui/editors/FilterShapeEditorPopup.h"
#include "ui/editors/LfoShapeEditorPopup.h"

#include <set>

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;

namespace
{
// The event is built by hand, so a test can call a canvas's mouse handlers directly. The final
// argument says whether the mouse has moved since the press, and it follows from the two
// positions: equal points make a plain press, different points a drag.
juce::MouseEvent strokeMouseAt (juce::Component& c, juce::Point<float> position, juce::Point<float> pressedAt)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f,
             0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), pressedAt, juce::Time::getCurrentTime(), 1, position != pressedAt };
}

// A stroke across a canvas from its top-left to its bottom-right quarter.
void stroke (juce::Component& canvas)
{
    const auto b = canvas.getLocalBounds().toFloat();
    // The points scale with the canvas, so one helper serves every size. On the 600 by 264 canvas
    // of the LFO shape editor the stroke runs from (120, 52.8) to (420, 211.2).
    const juce::Point<float> a { b.getWidth() * 0.2f, b.getHeight() * 0.2f }, z { b.getWidth() * 0.7f, b.getHeight() * 0.8f };
    canvas.mouseDown (strokeMouseAt (canvas, a, a));
    // Drag and release both carry the press position a, so the canvas sees one continuous stroke
    // rather than three unrelated events.
    canvas.mouseDrag (strokeMouseAt (canvas, z, a));
    canvas.mouseUp (strokeMouseAt (canvas, z, a));
}

// Looks through the direct children only and returns the first of the wanted type. A null box and
// a box without such content both give null, so one ASSERT_NE at the call covers both. The box
// keeps ownership, and the pointer dies with it.
template <typename Content>
Content* contentOf (juce::CallOutBox* box)
{
    if (box == nullptr)
        return nullptr;
    for (auto* child : box->getChildren())
        if (auto* c = dynamic_cast<Content*> (child))
            return c;
    return nullptr;
}

// The desktop list belongs to the whole process and holds top-level components only. Callers
// therefore compare with a count taken beforehand, and a box that is a child of the editor is not
// counted here.
int callOutBoxesOnTheDesktop()
{
    auto& desktop = juce::Desktop::getInstance();
    int boxes = 0;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        boxes += dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)) != nullptr ? 1 : 0;
    return boxes;
}

// Counts direct children only, which is where the filter curve box sits.
int callOutBoxesIn (juce::Component& parent)
{
    int boxes = 0;
    for (auto* child : parent.getChildren())
        boxes += dynamic_cast<juce::CallOutBox*> (child) != nullptr ? 1 : 0;
    return boxes;
}

// A property that is not set reads as an empty string, so comparing before and after also works on
// a state that has never stored the shape.
juce::String property (OpenModulationEditor& m, const juce::Identifier& id) { return m.state().state.getProperty (id).toString(); }
} // namespace

TEST (FilterCurveCallOut, OpensOnceInsideTheEditorAndEveryChangeSetsBothCurves)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& processor = m.host.processor();
    auto& strip = I::filterMorphPage (e).slotStrip;
    I::selectPage (e, TAVOAudioProcessorEditor::filterMorphPageIndex);
    // The click and the arrow check both need a button that is on screen and laid out, so the page
    // is selected first and its layout awaited.
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return strip.customFilterButton.isShowing() && ! strip.customFilterButton.getBounds().isEmpty(); }));
    // Both values are taken before the box opens: the text proves that opening writes nothing, the
    // curve proves that the stroke really changes something.
    const auto curveABefore = property (m, StateKeys::customCurveA);
    const auto curveBefore = processor.getCustomFilterCurve (0);

    tavo::test::click (strip.customFilterButton);
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return I::filterCurveCallOut (e) != nullptr; }));
    auto* box = I::filterCurveCallOut (e);
    auto* popup = contentOf<tavo::ui::FilterShapeEditorPopup> (box);
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getWidth(), 520);
    EXPECT_EQ (popup->getHeight(), 320);
    EXPECT_EQ (popup->canvas.getValues(), processor.getCustomFilterCurve (0));
    // The arrow points at the button, in the editor's coordinates.
    const auto target = e.getLocalArea (&strip.customFilterButton, strip.customFilterButton.getLocalBounds());
    // The margin allows a gap of up to a few pixels between box and button: a box that ends 3
    // pixels short of the button still intersects once grown by 4 on each side.
    EXPECT_TRUE (box->getBounds().expanded (4).intersects (target)) << box->getBounds().toString() << " " << target.toString();
    EXPECT_EQ (property (m, StateKeys::customCurveA), curveABefore);

    // A second request brings the same box forward.
    tavo::test::click (strip.customFilterButton);
    // Gives a second box time to appear if the click were to open one later; counting at once
    // could miss it.
    tavo::test::pumpMessages (50);
    EXPECT_EQ (I::filterCurveCallOut (e), box);
    EXPECT_EQ (callOutBoxesIn (e), 1);

    // No messages are pumped between the stroke and the checks below, so the mouse handlers
    // themselves have to carry the change to the processor, the editor's cache and the state.
    stroke (popup->canvas);
    const auto drawn = popup->canvas.getValues();
    // Without this, a stroke that did nothing would let the comparisons below pass on the old
    // curve.
    EXPECT_NE (drawn, curveBefore);
    EXPECT_EQ (processor.getCustomFilterCurve (0), drawn);
    EXPECT_EQ (processor.getCustomFilterCurve (1), drawn);
    EXPECT_EQ (I::customFilterCurveCache (e), drawn);
    // One drawing feeds both curves, in the processor as indices 0 and 1 and in the state as two
    // properties with the same text.
    EXPECT_EQ (property (m, StateKeys::customCurveA), property (m, StateKeys::customCurveB));
    EXPECT_EQ (property (m, StateKeys::customCurveA), ShapeText::format (drawn));
    EXPECT_EQ (I::focusedControlName (e), "Custom Filter Curve");
    EXPECT_EQ (I::focusedControlId (e), "customCurve");
    // The curve travels as a state property, so the host must see neither a parameter change nor a
    // gesture.
    EXPECT_TRUE (m.events().empty());

    popup->closeButton.triggerClick();
    // A triggered click is delivered through the message queue, so the box can only disappear
    // while messages are pumped.
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return I::filterCurveCallOut (e) == nullptr; }));
}

TEST (LfoShapeCallOut, OpensOnTheSharedShapeAndEveryChangeReachesTheSound)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& processor = m.host.processor();
    auto& panel = I::modulatorsPanel (e);
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return panel.startupComplete; }));
    ShapeText::Shape ramp;
    // Point k holds k / 1024, from 0 at the first point to 1 at point 1024. These fractions are
    // exact in a float, which allows the comparison with the canvas to do without a tolerance.
    for (size_t k = 0; k < ramp.size(); ++k)
        ramp[k] = (float) k / 1024.0f;
    processor.setCustomLfoShape (ramp);
    const auto boxesBefore = callOutBoxesOnTheDesktop();

    // "Custom..." chooses the shape, which opens the editor at the shape box.
    auto& lfo = panel.lfoControls[0];
    tavo::test::click (lfo.editShapeButton);
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return panel.customShapeCallout != nullptr; }));
    auto* first = panel.customShapeCallout.getComponent();
    auto* popup = contentOf<tavo::ui::LfoShapeEditorPopup> (first);
    ASSERT_NE (popup, nullptr);
    // Having no parent means the box is a window of its own on the desktop, unlike the filter
    // curve box, which is a child of the editor.
    EXPECT_EQ (first->getParentComponent(), nullptr);
    EXPECT_EQ (panel.customShapeAnchor.getComponent(), &lfo.shape);
    EXPECT_EQ (popup->canvas.getValues(), ramp);
    EXPECT_EQ (popup->canvas.getBounds(), juce::Rectangle<int> (10, 38, 600, 264));

    stroke (popup->canvas);
    const auto drawn = popup->canvas.getValues();
    EXPECT_NE (drawn, ramp);
    // Processor, panel cache and stored text must all agree with the canvas after the stroke; the
    // button text changes as well.
    EXPECT_EQ (processor.customLfoShape.values(), drawn);
    EXPECT_EQ (panel.customShapeCache, drawn);
    EXPECT_EQ (property (m, StateKeys::customLfoShape), ShapeText::format (drawn));
    EXPECT_EQ (lfo.editShapeButton.getButtonText(), "Edit Shape");

    // Opening again replaces the box with one on the same shape.
    tavo::test::click (lfo.editShapeButton);
    // This time the box hangs on the button itself, not on the shape box as in the first opening.
    EXPECT_EQ (panel.customShapeAnchor.getComponent(), &lfo.editShapeButton);
    ASSERT_NE (panel.customShapeCallout.getComponent(), nullptr);
    // One more than before, not two: the first box has to be gone. The pointers first and popup
    // must not be used after the second click, so the content is fetched anew below.
    EXPECT_EQ (callOutBoxesOnTheDesktop(), boxesBefore + 1);
    EXPECT_EQ (contentOf<tavo::ui::LfoShapeEditorPopup> (panel.customShapeCallout.getComponent())->canvas.getValues(), drawn);
}

TEST (AutomationCallOut, OpeningWritesNothingAndEveryDrawnPointIsOneGesture)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& panel = I::modulatorsPanel (e);

    tavo::test::click (panel.automationEditButton);
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return panel.automationCallout != nullptr; }));
    auto* popup = contentOf<tavo::ui::AutomationEditorPopup> (panel.automationCallout.getComponent());
    ASSERT_NE (popup, nullptr);
    EXPECT_TRUE (m.events().empty());

    // Every control of the top row has room at the popup's size.
    EXPECT_EQ (popup->getBounds().getWidth(), 720);
    EXPECT_EQ (popup->getBounds().getHeight(), 430);
    // A child squeezed out of the layout would end up with no width.
    for (auto* child : popup->getChildren())
        EXPECT_GT (child->getWidth(), 0) << child->getName();

    stroke (popup->canvas);
    ASSERT_FALSE (m.events().empty());
    EXPECT_TRUE (m.everyChangeInsideGestures());
    std::set<int> written;
    int changes = 0;
    for (const auto& event : m.events())
        if (event.kind == OpenModulationEditor::Kind::valueChanged)
        {
            written.insert (event.parameterIndex);
            ++changes;
        }
    // As many gestures begin as values change, so each point is wrapped in its own gesture instead
    // of one gesture spanning the stroke.
    EXPECT_EQ (m.host.notifications().count (OpenModulationEditor::Kind::gestureBegin), changes);
    // The set drops repeated indices. Were one point written twice, changes would be one higher
    // than the size of the set.
    EXPECT_EQ ((int) written.size(), changes);
    // The stroke spans half the canvas width, so a handful of points would mean that the drag was
    // not filled in between its two ends.
    EXPECT_GT (changes, 10);
    // The index range between the first and the last automation point shows that the stroke
    // reached no other parameter.
    for (const auto index : written)
        EXPECT_TRUE (m.state().getParameter ("automationPoint1")->getParameterIndex() <= index
                     && index <= m.state().getParameter ("automationPoint256")->getParameterIndex());
}

// The panel's boxes hold its sliders and hooks; the filter curve box holds the editor. None may
// outlive what it refers to.
TEST (ShapeCallOuts, NoBoxOutlivesTheEditor)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& panel = I::modulatorsPanel (e);
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return panel.startupComplete; }));
    const auto boxesBefore = callOutBoxesOnTheDesktop();

    // Each panel editor opened twice: the first box of each goes with the second opening.
    tavo::test::click (panel.lfoControls[2].editShapeButton);
    tavo::test::click (panel.lfoControls[2].editShapeButton);
    tavo::test::click (panel.automationEditButton);
    tavo::test::click (panel.automationEditButton);
    tavo::test::click (I::filterMorphPage (e).slotStrip.customFilterButton);
    ASSERT_TRUE (tavo::test::pumpUntil ([&]
                                        { return panel.customShapeCallout != nullptr && panel.automationCallout != nullptr
                                                 && I::filterCurveCallOut (e) != nullptr; }));
    // Two boxes for four clicks, one per panel editor. The filter curve box is a child of the
    // editor and so does not add to the desktop count.
    EXPECT_EQ (callOutBoxesOnTheDesktop(), boxesBefore + 2);
    // The safe pointer turns null when the box is deleted, so it can still be asked after the
    // editor has gone.
    juce::Component::SafePointer<juce::CallOutBox> curveBox = I::filterCurveCallOut (e);

    // Destroys the editor, so e and panel dangle from here on. The panel's boxes must be gone at
    // once, before any message is pumped, while the curve box is allowed a few turns of the
    // message loop.
    m.open.reset();
    EXPECT_EQ (callOutBoxesOnTheDesktop(), boxesBefore);
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return curveBox == nullptr; }));
    // Lets callbacks that are still queued run without an editor before the final count.
    tavo::test::pumpMessages (50);
    EXPECT_EQ (callOutBoxesOnTheDesktop(), boxesBefore);
}
