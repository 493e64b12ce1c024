/*
 * Checks that WrappingTextBox wraps its text only when it is wide enough to read, including when
 * the text arrives before the width. The first two tests take a box through widths and texts, then
 * compare its height and the bounds of its characters with a Reference built at the final size.
 * The last test steps through the editor's header pages and holds the read-only multi-line boxes
 * it finds to the same width rule.
 */
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/kelo/WrappingTextBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

using kelo::ui::WrappingTextBox;

namespace
{
const juce::String oneParagraph = "Route 5 moves the cutoff of slot A from the first envelope, scaled by the second macro.";
const juce::String twoParagraphs = "Open the editor to see each route.\n\nDrag a source card onto a knob to add one.";

// Where each character of the text sits: equal lists mean equal line breaks.
std::vector<juce::Rectangle<int>> characterBounds (const juce::TextEditor& box)
{
    std::vector<juce::Rectangle<int>> bounds;
    for (int i = 0; i < box.getTotalNumChars(); ++i)
        bounds.push_back (box.getTextBounds ({ i, i + 1 }).getBounds());
    return bounds;
}

// A plain read-only TextEditor laid out first and given its text afterwards: what the text looks
// like at this size, wrapped or not.
struct Reference
{
    // The size must come before the text: a plain wrapping editor given its text at width 0 breaks
    // it into a sliver, as the second test shows.
    Reference (int width, int height, bool wrap, const juce::String& text)
    {
        box.setMultiLine (true, wrap);
        box.setReadOnly (true);
        box.setSize (width, height);
        box.setText (text, false);
    }

    juce::TextEditor box;
};

// Every multi-line, read-only text box under the component.
void collectReadOnlyMultiLineBoxes (juce::Component& c, std::vector<juce::TextEditor*>& boxes)
{
    // The cast matches subclasses too, so plain editors and WrappingTextBoxes are both collected
    // and the caller tells them apart. Visibility is not checked, so hidden boxes are included.
    if (auto* box = dynamic_cast<juce::TextEditor*> (&c); box != nullptr && box->isMultiLine() && box->isReadOnly())
        boxes.push_back (box);
    for (auto* child : c.getChildren())
        collectReadOnlyMultiLineBoxes (*child, boxes);
}
} // namespace

TEST (WrappingTextBox, WrapsOnlyAtALegibleWidth)
{
    struct Case
    {
        int width;
        bool wraps;
    };
    // 23 and 24 sit on either side of the threshold; 0 and 1 cover a box without a usable layout.
    constexpr Case cases[] { { 0, false }, { 1, false }, { 23, false }, { 24, true }, { 120, true } };

    const auto lineHeight = Reference (400, 200, false, "x").box.getTextHeight();
    for (const auto& c : cases)
    {
        WrappingTextBox box;
        EXPECT_TRUE (box.isMultiLine());
        EXPECT_TRUE (box.isReadOnly());
        box.setSize (c.width, 400);
        box.setText (oneParagraph, false);

        EXPECT_EQ (box.isWrapping(), c.wraps) << c.width;
        // The reference wraps by the expected value, not by what the box reports, so a right flag
        // with a wrong layout still fails.
        const Reference plain (c.width, 400, c.wraps, oneParagraph);
        EXPECT_EQ (box.getTextHeight(), plain.box.getTextHeight()) << c.width;
        // Equal heights can hide a line broken at another word; the bounds show it.
        EXPECT_EQ (characterBounds (box), characterBounds (plain.box)) << c.width;
        // Unwrapped, the paragraph stays one line however narrow the box is.
        if (c.wraps)
            EXPECT_GT (box.getTextHeight(), lineHeight) << c.width;
        else
            EXPECT_EQ (box.getTextHeight(), lineHeight) << c.width;
    }
}

TEST (WrappingTextBox, TextGivenBeforeALegibleLayoutWrapsAsIfGivenAfter)
{
    struct Case
    {
        const char* history;
        juce::String text;
        int height;   // short boxes show a scroll bar, which narrows the wrap
        std::function<void (WrappingTextBox&)> run;
    };
    // The closure copies the text, since it runs after the argument may be gone.
    const auto setText = [] (const juce::String& text) { return [text] (WrappingTextBox& b) { b.setText (text, false); }; };
    const auto setWidth = [] (int width) { return [width] (WrappingTextBox& b) { b.setSize (width, b.getHeight()); }; };
    const auto steps = [] (std::vector<std::function<void (WrappingTextBox&)>> list)
    {
        return [list] (WrappingTextBox& b)
        {
            for (const auto& step : list)
                step (b);
        };
    };

    // The first case is the plain order, size then text. The others give the text below the wrap
    // width or shrink the box to 0 and widen it again. Each ends at width 120, the width of the
    // reference below.
    const Case cases[] {
        { "set at 120", oneParagraph, 200, steps ({ setWidth (120), setText (oneParagraph) }) },
        { "set at 0, laid out at 120", oneParagraph, 200, steps ({ setText (oneParagraph), setWidth (120) }) },
        { "set at 0, laid out at 1, 23, then 120", twoParagraphs, 200,
          steps ({ setText (twoParagraphs), setWidth (1), setWidth (23), setWidth (120) }) },
        { "hidden at 0, given new text, shown at 120", twoParagraphs, 200,
          steps ({ setWidth (120), setText (oneParagraph), setWidth (0), setText (twoParagraphs), setWidth (120) }) },
        { "short box, set at 0, laid out at 120", twoParagraphs, 40, steps ({ setText (twoParagraphs), setWidth (120) }) },
        { "short box, hidden and shown", twoParagraphs, 40,
          steps ({ setWidth (120), setText (twoParagraphs), setWidth (0), setWidth (120) }) },
    };

    for (const auto& c : cases)
    {
        WrappingTextBox box;
        // At width 0 a case that opens with setText hands its text to a box that does not wrap
        // yet.
        box.setSize (0, c.height);
        c.run (box);

        const Reference plain (120, c.height, true, c.text);
        EXPECT_TRUE (box.isWrapping()) << c.history;
        EXPECT_EQ (box.getText(), c.text) << c.history;
        EXPECT_EQ (box.getTextHeight(), plain.box.getTextHeight()) << c.history;
        EXPECT_EQ (characterBounds (box), characterBounds (plain.box)) << c.history;
    }

    // The sliver a plain editor wraps into when its text comes first: one line per character.
    juce::TextEditor sliver;
    sliver.setMultiLine (true, true);
    sliver.setText (oneParagraph, false);
    WrappingTextBox box;
    box.setText (oneParagraph, false);
    // Both boxes still have width 0. The paragraph has 87 characters, so one line for each is far
    // above the bound of 20, while the unwrapped box is one line high.
    EXPECT_GT (sliver.getTextHeight(), 20 * box.getTextHeight());
}

TEST (WrappingTextBox, EveryReadOnlyMultiLineBoxOfTheEditorWrapsOnlyWhenLegible)
{
    using I = EditorTestAccess;
    tavo::test::OpenEditor open;
    auto& editor = open.editor();

    // Pages off the tabs and the never-shown live view are not the editor's children then.
    auto& live = I::liveActivityView (editor);
    auto& dock = I::dock (editor);
    // A page that is the editor's child at the time is reached from two roots; its boxes are then
    // checked twice, and the set below still holds each once.
    juce::Component* roots[] { &editor, &I::matrixPage (editor), &I::modulatorsPage (editor), &live,
                               &I::modRack (editor) };

    // Gathers the boxes of all rounds so the end of the test can prove the walk reached the named
    // ones; otherwise a walk that found nothing would pass.
    std::set<juce::TextEditor*> seen;
    for (int page = 0; page < TAVOAudioProcessorEditor::numHeaderButtons; ++page)
    {
        if (editor.headerPageButton (page).isVisible())
            tavo::test::click (editor.headerPageButton (page));

        std::vector<juce::TextEditor*> boxes;
        for (auto* root : roots)
            collectReadOnlyMultiLineBoxes (*root, boxes);
        for (auto* box : boxes)
        {
            seen.insert (box);
            auto* wrapping = dynamic_cast<kelo::ui::WrappingTextBox*> (box);
            // This has to end the test on failure, because the next check dereferences the
            // pointer.
            ASSERT_NE (wrapping, nullptr) << box->getText() << " on page " << page;
            // Checks both directions: a box too narrow at this moment must not wrap.
            EXPECT_EQ (wrapping->isWrapping(), box->getWidth() >= kelo::ui::WrappingTextBox::minimumWrapWidth)
                << box->getText() << " on page " << page;
        }
    }

    // The owners: the rack's and the hidden live view's inspectors, the matrix's description and
    // summary, the modulators page's help, the live view's cards and the route dock's readouts.
    const juce::TextEditor* owners[] { &I::rackInspector (editor).summaryText, &live.matrixInspector.summaryText,
                                       &I::matrixPanel (editor).moduleDescription, &I::matrixPage (editor).summaryBox,
                                       &I::modulatorsPage (editor).helpBox, &live.infoBoxes[0], &live.infoBoxes[1],
                                       &dock.destinationInfoBox, &dock.controlInfoBox };
    // The cast only matches the set's key type for the look-up; nothing is written through the
    // pointer.
    for (const auto* owner : owners)
        EXPECT_EQ (seen.count (const_cast<juce::TextEditor*> (owner)), 1u) << owner->getText();
}
