/*
 * Drives the filter and LFO shape editor popups directly, without a window, and checks their
 * layout, painted colour, strokes, buttons and files. A test builds a popup from a start shape and
 * a callback, then calls the canvas or triggers a button and compares the canvas values with what
 * the callback received. Button clicks are posted as messages, so a test must pump the message
 * loop before it looks at their effect. Strokes carry state between drawAt calls, which join up
 * until endStroke breaks the chain. Tests that touch files create a TemporaryHome first, so it
 * outlives the popup.
 */
#include "core/TAVOAudioProcessor.h"
#include "tests/support/ComponentImages.h"
#include "tests/support/EditorTestSupport.h"
#include "tests/support/TemporaryHome.h"
#include "ui/editors/CurveFiles.h"
#include "ui/editors/FilterShapeEditorPopup.h"
#include "ui/editors/LfoShapeEditorPopup.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace tavo::ui;
using Curve = ShapeText::Curve;
using Shape = ShapeText::Shape;

// Where a cell index and a value lie in a canvas's plot area.
template <size_t N>
juce::Point<float> canvasPoint (const DrawnCurveCanvas<N>& canvas, int index, float value)
{
    // The plot area is inset by 10.8 pixels on each side, hence 21.6 off both dimensions. On the
    // 500 by 244 filter canvas that leaves 478.4 by 222.4, so cell 0 lies at x 10.8 and cell 63 at
    // 489.2. Values grow upwards while y grows downwards, so value 1 is at y 10.8 and value 0 at
    // 233.2.
    const float w = (float) canvas.getWidth() - 21.6f, h = (float) canvas.getHeight() - 21.6f;
    return { 10.8f + w * (float) index / (float) (N - 1), 10.8f + h * (1.0f - value) };
}

// Ends the current stroke, as releasing the mouse does.
template <size_t N>
void endStroke (DrawnCurveCanvas<N>& canvas)
{
    // The event only has to be well formed: apart from the source, the component, one click and no
    // drag, its fields are left at their defaults. Without this call the next drawAt would draw a
    // line from the last cell touched.
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    canvas.mouseUp (juce::MouseEvent (source, {}, {}, {}, {}, {}, {}, {}, &canvas, &canvas, juce::Time(), {}, juce::Time(), 1, false));
}

// Compares channel by channel so that antialiasing and blending may shift a pixel a little. The
// 8-bit channels are promoted to int before subtraction, so a negative difference reaches std::abs
// intact. Alpha is not compared.
bool colourNear (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Expected caption and bounds of one button, with the bounds relative to the popup.
struct ButtonPlace
{
    const char* text;
    juce::Rectangle<int> bounds;
};

// Finds each button by its caption among the popup's direct children, so a button nested in
// another component would not be found. The ASSERT returns from this helper only; the calling test
// goes on after a missing button.
template <typename Popup>
void expectButtons (Popup& popup, std::initializer_list<ButtonPlace> places)
{
    for (const auto& p : places)
    {
        juce::Button* found = nullptr;
        for (auto* child : popup.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == p.text)
                found = b;
        ASSERT_NE (found, nullptr) << p.text;
        EXPECT_EQ (found->getBounds(), p.bounds) << p.text;
        // isVisible reads the button's own flag, so this works although the popup is never put on
        // screen.
        EXPECT_TRUE (found->isVisible()) << p.text;
    }
}
} // namespace

TEST (FilterShapeEditorPopup, LaysOutTitleCanvasAndButtons)
{
    // A flat curve at 0.5 is a neutral start, and the empty callback is enough because layout
    // needs no listener.
    Curve flat;
    flat.fill (0.5f);
    FilterShapeEditorPopup popup (flat, {});
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (0, 0, 520, 320));
    EXPECT_EQ (popup.title.getText(), "Custom Filter Shape");
    EXPECT_EQ (popup.title.getBounds(), juce::Rectangle<int> (10, 10, 500, 22));
    EXPECT_EQ (popup.title.findColour (juce::Label::textColourId), juce::Colour (0xffe8eef2));
    EXPECT_TRUE (popup.title.getFont().isBold());
    EXPECT_EQ (popup.canvas.getBounds(), juce::Rectangle<int> (10, 38, 500, 244));
    expectButtons (popup, { { "Save", { 110, 282, 70, 28 } }, { "Load", { 186, 282, 70, 28 } }, { "Default", { 262, 282, 82, 28 } },
                            { "Invert", { 350, 282, 72, 28 } }, { "Close", { 428, 282, 82, 28 } } });

    // Resizing lays the children out at once, so no message pumping is needed before the widths
    // are read.
    popup.setSize (100, 60);   // squeezed: nothing gets a negative size
    for (auto* child : popup.getChildren())
        EXPECT_GE (child->getWidth(), 0);
}

TEST (FilterShapeEditorPopup, DrawsTheCurveInItsColours)
{
    Curve flat;
    flat.fill (0.5f);
    FilterShapeEditorPopup popup (flat, {});
    const auto image = tavo::test::render (popup.canvas);
    // The middle of the plot area: 10.8 + 222.4 * 0.5 = 122, the row where a flat 0.5 curve runs.
    // The pixel 20 rows lower must differ, which shows that the colour belongs to the line and not
    // to the background.
    const int y = (int) std::round (10.8f + (244.0f - 21.6f) * 0.5f);
    EXPECT_TRUE (colourNear (image.getPixelAt (250, y), juce::Colour (0xffd5f1ff), 40)) << image.getPixelAt (250, y).toString();
    EXPECT_FALSE (colourNear (image.getPixelAt (250, y + 20), juce::Colour (0xffd5f1ff), 40));
}

TEST (FilterShapeEditorPopup, EveryChangeIsAppliedAndBothDragDirectionsDrawOneLine)
{
    Curve flat;
    flat.fill (0.5f);
    // Keeps a copy of every curve the popup reports, so both the number of reports and the latest
    // content can be checked.
    std::vector<Curve> applied;
    FilterShapeEditorPopup popup (flat, [&] (const Curve& c) { applied.push_back (c); });
    ASSERT_TRUE (applied.empty());   // opening applies nothing

    std::array<Curve, 2> drawn;
    for (int direction = 0; direction < 2; ++direction)
    {
        // triggerClick only posts the click; the default curve is in place once messages have been
        // pumped. Both passes thus start from the same values.
        popup.defaultButton.triggerClick();
        tavo::test::pumpMessages (20);
        auto& canvas = popup.canvas;
        // The second pass must not be joined to the last cell of the first, so the stroke is
        // closed before drawing.
        endStroke (canvas);
        // One pass draws from cell 40 down to cell 30 and the other the opposite way. Either way
        // the cells between are interpolated: cell 35 must be (35 - 30) / 10 = 0.5.
        if (direction == 0)
        {
            canvas.drawAt (canvasPoint (canvas, 40, 1.0f), false);
            canvas.drawAt (canvasPoint (canvas, 30, 0.0f), false);
        }
        else
        {
            canvas.drawAt (canvasPoint (canvas, 30, 0.0f), false);
            canvas.drawAt (canvasPoint (canvas, 40, 1.0f), false);
        }
        drawn[(size_t) direction] = canvas.getValues();
        for (int j = 30; j <= 40; ++j)
            EXPECT_NEAR (canvas.getValues()[(size_t) j], (float) (j - 30) / 10.0f, 1.0e-5f) << j;
        EXPECT_EQ (applied.back(), canvas.getValues());
    }
    // Compares whole curves exactly, so the direction may not affect cells outside 30 to 40
    // either, nor leave a rounding difference inside.
    EXPECT_EQ (drawn[0], drawn[1]);

    // Starts a new stroke, so that the click in the margin is not connected to cell 40.
    endStroke (popup.canvas);
    popup.canvas.drawAt ({ 1.0f, 1.0f }, false);      // in the margin: the nearest edge cell, at the top
    EXPECT_FLOAT_EQ (popup.canvas.getValues()[0], 1.0f);
    popup.canvas.drawAt (canvasPoint (popup.canvas, 5, 0.9f), true);   // the right button flattens the line
    // The stroke runs from 1.0 in cell 0 to 0.5 in cell 5, because the right button ignores the
    // pointer's height of 0.9 and uses the middle. Cell 1 is therefore 0.5 + 0.5 * 4 / 5 = 0.9.
    for (int j = 0; j <= 5; ++j)
        EXPECT_FLOAT_EQ (popup.canvas.getValues()[(size_t) j], j == 0 ? 1.0f : 0.5f + 0.5f * (float) (5 - j) / 5.0f) << j;

    // Counting from here shows that inverting is reported exactly once. Cell 0 held 1.0 after the
    // stroke, so its inverse is 0.0.
    const auto before = applied.size();
    popup.invertButton.triggerClick();
    tavo::test::pumpMessages (20);
    ASSERT_EQ (applied.size(), before + 1);
    EXPECT_FLOAT_EQ (applied.back()[0], 0.0f);
}

TEST (FilterShapeEditorPopup, LoadedCurveIsAppliedAndSavedFileReadsBack)
{
    tavo::test::TemporaryHome home;
    Curve flat;
    flat.fill (0.5f);
    int applications = 0;
    FilterShapeEditorPopup popup (flat, [&] (const Curve&) { ++applications; });

    const auto file = home.folder.getChildFile ("a.tav_curve");
    // Two numbers for 64 cells: the first fills cell 0 and the last one repeats to the end, which
    // is why cell 63 reads 0.8.
    ASSERT_TRUE (file.replaceWithText ("0.2,0.8"));
    popup.loadCurveFrom (file);
    EXPECT_EQ (applications, 1);
    EXPECT_FLOAT_EQ (popup.canvas.getValues()[0], 0.2f);
    EXPECT_FLOAT_EQ (popup.canvas.getValues()[63], 0.8f);

    ASSERT_TRUE (file.replaceWithText ({}));
    popup.loadCurveFrom (file);   // an empty file changes nothing
    EXPECT_EQ (applications, 1);

    const auto saved = home.folder.getChildFile ("saved.tav_curve");
    popup.saveCurveTo (saved);
    // Reads the file back with the plain file function instead of a popup. Exact equality is
    // possible because 0.2 and 0.8 lose nothing when written with six decimals.
    Curve read {};
    ASSERT_TRUE (readCurveFile (saved, read));
    EXPECT_EQ (read, popup.canvas.getValues());
}

TEST (LfoShapeEditorPopup, LaysOutTitleCanvasAndButtons)
{
    LfoShapeEditorPopup popup (makeDefaultLfoShape(), {});
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (0, 0, 620, 340));
    EXPECT_EQ (popup.title.getText(), "Custom LFO Shape");
    EXPECT_EQ (popup.title.findColour (juce::Label::textColourId), juce::Colour (0xffe8eef2));
    EXPECT_EQ (popup.canvas.getBounds(), juce::Rectangle<int> (10, 38, 600, 264));
    expectButtons (popup, { { "Save User", { 104, 302, 92, 28 } }, { "Load", { 202, 302, 70, 28 } }, { "Export", { 278, 302, 78, 28 } },
                            { "Default", { 362, 302, 82, 28 } }, { "Invert", { 450, 302, 72, 28 } }, { "Close", { 528, 302, 82, 28 } } });
    // The editor and the processor each offer a default shape, and the two must stay identical
    // point for point, or the Default button would give a different shape from the processor's own
    // default.
    EXPECT_EQ (makeDefaultLfoShape(), TAVOAudioProcessor::makeDefaultCustomLfoShape());
}

TEST (LfoShapeEditorPopup, DrawingDefaultAndInvert)
{
    std::vector<Shape> changes;
    LfoShapeEditorPopup popup (makeDefaultLfoShape(), [&] (const Shape& s) { changes.push_back (s); });
    auto& canvas = popup.canvas;

    // The first two positions lie far outside the canvas and must be clamped to the nearest
    // corner: first point at the top, last point at the bottom. The third is an ordinary hit
    // inside the plot.
    const struct { juce::Point<float> at; int index; float value; } cases[] {
        { { -50.0f, -50.0f }, 0, 1.0f },
        { { 5000.0f, 5000.0f }, 1024, 0.0f },
        { canvasPoint (canvas, 300, 0.25f), 300, 0.25f },
    };
    for (const auto& c : cases)
    {
        // Separates the clicks; otherwise the second would draw a line across all 1025 points from
        // the first.
        endStroke (canvas);
        const auto before = canvas.getValues();
        canvas.drawAt (c.at, false);
        // The tolerance covers the trip from value to pixel position and back.
        EXPECT_NEAR (canvas.getValues()[(size_t) c.index], c.value, 1.0e-3f) << c.index;
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i)
            changed += before[i] != canvas.getValues()[i] ? 1 : 0;
        // At most one, not exactly one, because a point may already hold the clicked value.
        EXPECT_LE (changed, 1);   // a click changes one point
    }
    EXPECT_EQ ((int) changes.size(), 3);

    // Both clicks are queued and run in order during the pump: first the default shape, then its
    // inverse. The default peaks at point 256 and bottoms at 768, so the inverse has 0 and 1
    // there. In the opposite order the two values would be swapped.
    popup.defaultButton.triggerClick();
    popup.invertButton.triggerClick();
    tavo::test::pumpMessages (20);
    EXPECT_NEAR (changes.back()[768], 1.0f, 1.0e-6f);
    EXPECT_NEAR (changes.back()[256], 0.0f, 1.0e-6f);
}

TEST (LfoShapeEditorPopup, LoadMenuListsTheUserShapes)
{
    tavo::test::TemporaryHome home;
    LfoShapeEditorPopup popup (makeDefaultLfoShape(), {});

    // Flattens a menu into one string, with "---" for a separator, brackets around a section
    // header and the item id before the text, so that order, ids and captions are checked
    // together.
    auto texts = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.isSeparator ? "---" : item.isSectionHeader ? "[" + item.text + "]" : juce::String (item.itemID) + " " + item.text);
        }
        return items.joinIntoString ("|");
    };

    juce::Array<juce::File> files;
    // Building the menu is what creates the user folder; creating the popup beforehand has not
    // done so.
    EXPECT_FALSE (getUserLfoShapeFolder().exists());
    EXPECT_EQ (texts (popup.buildLoadMenu (files)), "[User Shapes]|1 Browse...");
    EXPECT_TRUE (getUserLfoShapeFolder().isDirectory());

    ASSERT_TRUE (getUserLfoShapeFolder().getChildFile ("Wobble.tav_lfo").replaceWithText ("0,1,0.5"));
    // File items are numbered from 100, clear of id 1 for browsing, and the separator appears only
    // when there are files. The call also refills the array that later turns an id back into a
    // file.
    EXPECT_EQ (texts (popup.buildLoadMenu (files)), "[User Shapes]|100 Wobble|---|1 Browse...");

    int changes = 0;
    LfoShapeEditorPopup listening (makeDefaultLfoShape(), [&] (const Shape&) { ++changes; });
    // Result 0 is what a dismissed menu returns, and 101 stands for index 1 in a list of one file.
    // Neither may touch the shape; 100 picks the first file.
    listening.handleLoadMenuResult (0, files);
    listening.handleLoadMenuResult (101, files);
    EXPECT_EQ (changes, 0);
    listening.handleLoadMenuResult (100, files);
    EXPECT_EQ (changes, 1);
    // The file holds "0,1,0.5": point 1 takes the second number and the last number repeats up to
    // point 1024.
    EXPECT_FLOAT_EQ (listening.canvas.getValues()[1], 1.0f);
    EXPECT_FLOAT_EQ (listening.canvas.getValues()[1024], 0.5f);
}

TEST (LfoShapeEditorPopup, SaveAsksBeforeReplacingTheRenamedTarget)
{
    tavo::test::TemporaryHome home;
    const auto existing = home.folder.getChildFile ("shape.tav_lfo");
    ASSERT_TRUE (existing.replaceWithText ("0.25"));

    LfoShapeEditorPopup popup (makeDefaultLfoShape(), {});
    juce::File asked;
    // Answers at once with a refusal and remembers which file was asked about. That must be the
    // renamed target, not the name ending in wav that was passed in.
    popup.askToReplace = [&] (const juce::File& target, std::function<void (bool)> answer) { asked = target; answer (false); };
    popup.saveShapeTo (home.folder.getChildFile ("shape.wav"));
    EXPECT_EQ (asked, existing);
    EXPECT_EQ (existing.loadFileAsString(), "0.25");

    popup.saveShapeTo (home.folder.getChildFile ("other.wav"));
    // This target does not exist yet, so it is written without a question; the callback's refusal
    // would have prevented it. The size is 1025 numbers of 8 characters plus 1024 commas, 9224
    // bytes.
    EXPECT_EQ (home.folder.getChildFile ("other.tav_lfo").getSize(), 9224);
}
