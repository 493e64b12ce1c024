// The custom LFO shape the shape editor commits, the shape it is handed, and the launchers of the
// phrase window and the custom filter curve editor.
#include <gtest/gtest.h>

#include "core/StateKeys.h"
#include "support/ModulationEditTesting.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;

namespace
{
// A listener on the root of a tree hears property changes of the whole tree, so everything but the
// custom LFO shape is filtered out.
struct PropertyCounter : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
    {
        if (property == StateKeys::customLfoShape)
            ++changes;
    }
    int changes = 0;
};

juce::String storedShape (OpenModulationEditor& m) { return m.state().state.getProperty (StateKeys::customLfoShape).toString(); }
} // namespace

TEST (ShapeCommit, TheDrawnShapeGoesToTheSoundAndTheSession)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& panel = I::modulatorsPanel (e);
    auto& processor = m.host.processor();
    // Calling an empty std::function throws, so the hook is checked before it is used.
    ASSERT_TRUE (panel.onCustomLfoShapeChanged);

    kelo::ui::ModulatorsPanel::Shape shape {};
    // 0.25 and 0.5 are exact in a float, so both the stored text and the processor's values can be
    // compared exactly.
    shape.fill (0.25f);
    shape[0] = 0.5f;
    PropertyCounter counter;
    m.state().state.addListener (&counter);
    const auto version = processor.customLfoShape.getVersion();

    // Committing the same shape twice tells the two targets apart. The processor takes both, so
    // its version rises by 2, while the tree reports a property only when its value differs and
    // notifies once.
    panel.onCustomLfoShapeChanged (shape);
    panel.onCustomLfoShapeChanged (shape);
    EXPECT_TRUE (storedShape (m).startsWith ("0.500000,0.250000,"));
    EXPECT_EQ (processor.customLfoShape.getVersion(), version + 2);
    EXPECT_EQ (counter.changes, 1);
    EXPECT_EQ (processor.customLfoShape.values(), shape);

    // What plays is what is stored: out-of-range and broken points are limited on both sides.
    shape[0] = 1.7f;
    shape[1] = std::numeric_limits<float>::quiet_NaN();
    shape[2] = -0.5f;
    // 1.7 becomes 1, and both NaN and -0.5 become 0. Point 3 keeps its 0.25, which shows that only
    // the bad points are touched.
    panel.onCustomLfoShapeChanged (shape);
    EXPECT_TRUE (storedShape (m).startsWith ("1.000000,0.000000,0.000000,0.250000,")) << storedShape (m).substring (0, 60);
    EXPECT_EQ (processor.customLfoShape.values()[0], 1.0f);
    EXPECT_EQ (processor.customLfoShape.values()[1], 0.0f);
    // The counter is destroyed before the state it listens to, so it has to be detached first.
    m.state().state.removeListener (&counter);

    ASSERT_TRUE (panel.getCustomLfoShape);
    EXPECT_EQ (panel.getCustomLfoShape(), processor.customLfoShape.values());
    EXPECT_TRUE (m.events().empty());
}

TEST (EditorLaunchers, ThePhraseWindowAndTheFilterCurveEditorOpen)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& panel = I::modulatorsPanel (e);

    // Both phrase launchers open the window; the second opening replaces the first window.
    ASSERT_TRUE (panel.onOpenMovementEditor);
    panel.onOpenMovementEditor (panel.movementEditButton);
    // Only good for the null check: the second opening replaces this window, so the pointer is not
    // used again.
    auto* first = I::phrasePopup (e);
    ASSERT_NE (first, nullptr);
    ASSERT_TRUE (panel.onOpenLfoMovementEditor);
    // The popup is looked up afresh after this call and must be a child of the editor, not a
    // desktop window.
    panel.onOpenLfoMovementEditor (panel.lfoControls[1].shape, 2);
    ASSERT_NE (I::phrasePopup (e), nullptr);
    EXPECT_EQ (I::phrasePopup (e)->getParentComponent(), &e);

    auto& strip = I::filterMorphPage (e).slotStrip;
    // The triggered click arrives through the message queue, hence the wait for the call-out.
    strip.customFilterButton.triggerClick();
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return I::filterCurveCallOut (e) != nullptr; }));
    EXPECT_EQ (I::filterCurveCallOut (e)->getParentComponent(), &e);
    EXPECT_TRUE (m.events().empty());
}

TEST (EditorLaunchers, TheCustomFilterButtonOpensTheCurveEditorWithoutWriting)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // This button sits on the page itself rather than in the slot strip, yet leads to the same
    // call-out.
    I::filterMorphPage (e).customCurveButton.triggerClick();
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return I::filterCurveCallOut (e) != nullptr; }));
    EXPECT_EQ (I::filterCurveCallOut (e)->getParentComponent(), &e);
    EXPECT_TRUE (m.events().empty());
}
