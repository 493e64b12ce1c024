/*
 * Opens the phrase window on a set of recording callbacks, drives it through its controls, its
 * grid model or its own methods, and then reads back texts, button states, phrase values and the
 * recorded calls. An edit made on the model has to come back as a message and as changed controls,
 * while a length or rate picked in a box has to reach the editor too. Undo, copy and paste are
 * checked on the phrase together with its length. The last test compares rendered images instead
 * of state.
 */
#include "support/ComponentImages.h"
#include "ui/editors/PhraseTimelineEditorPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace tavo::ui;
using Popup = PhraseTimelineEditorPopup;

// Every call the window makes to the editor.
struct Hooks
{
    // Indices of the length box, not bars: index 3 means 8 bars.
    std::vector<int> bars;
    // Beat and rate index, both counted from 0.
    std::vector<std::pair<int, int>> rates;
    int shapes = 0;
    std::vector<std::pair<juce::String, juce::String>> focus;
    int closes = 0;

    // The callbacks point to this object, so it must outlive the popup and must not move; the
    // tests declare it first, as locals are destroyed in reverse order. A new component has no
    // size, and setSize is what runs the layout.
    std::unique_ptr<Popup> open (int lengthIndex, const MovementPhrase& phrase = Popup::flatPhrase())
    {
        auto w = std::make_unique<Popup> (lengthIndex, Popup::defaultStepRates(), phrase,
                                          [this] (int i) { bars.push_back (i); },
                                          [this] (int b, int r) { rates.emplace_back (b, r); },
                                          [this] (const MovementPhrase&) { ++shapes; },
                                          [this] (const juce::String& n, const juce::String& id) { focus.emplace_back (n, id); },
                                          [this] { ++closes; });
        w->setSize (Popup::naturalWidth, Popup::naturalHeight);
        return w;
    }

    bool quiet() const { return bars.empty() && rates.empty() && shapes == 0 && focus.empty() && closes == 0; }
};
} // namespace

TEST (PhraseTimelineEditorPopup, RectanglesAtItsNaturalSize)
{
    Hooks hooks;
    auto w = hooks.open (0);
    ASSERT_EQ (w->getBounds(), juce::Rectangle<int> (0, 0, 1220, 700));
    // Bounds are relative to the popup. The full-width rows run from 14 to 1206, which leaves the
    // same margin of 14 at the right of 1220.
    const struct { juce::Component* c; juce::Rectangle<int> r; } cases[] {
        { &w->title, { 14, 14, 210, 34 } },            { &w->subtitle, { 224, 14, 886, 34 } },
        { &w->closeButton, { 1120, 16, 86, 30 } },     { &w->lengthLine, { 14, 48, 1192, 18 } },
        { &w->lengthCaption, { 14, 78, 150, 18 } },    { &w->zoomCaption, { 562, 78, 172, 18 } },
        { &w->toolsCaption, { 930, 78, 276, 18 } },    { &w->lengthBox, { 14, 108, 150, 46 } },
        { &w->patternsButton, { 192, 108, 104, 46 } }, { &w->copyButton, { 324, 108, 66, 46 } },
        { &w->pasteButton, { 396, 108, 66, 46 } },     { &w->clearButton, { 468, 108, 66, 46 } },
        { &w->zoomOutButton, { 562, 108, 48, 46 } },   { &w->fitButton, { 622, 108, 52, 46 } },
        { &w->zoomInButton, { 686, 108, 48, 46 } },    { &w->undoButton, { 762, 108, 66, 46 } },
        { &w->redoButton, { 836, 108, 66, 46 } },      { &w->intensityButton, { 930, 108, 64, 46 } },
        { &w->skewToolButton, { 1000, 108, 64, 46 } }, { &w->drawButton, { 1070, 108, 64, 46 } },
        { &w->resetButton, { 1140, 108, 64, 46 } },    { &w->transformCaption, { 568, 167, 116, 28 } },
        { &w->smoothButton, { 690, 167, 97, 28 } },    { &w->invertButton, { 793, 167, 97, 28 } },
        { &w->reverseButton, { 896, 167, 97, 28 } },   { &w->normaliseButton, { 999, 167, 97, 28 } },
        { &w->eightStepsButton, { 1102, 167, 98, 28 } }, { &w->messageLine, { 14, 208, 1192, 18 } },
        { &w->selectedBeatLine, { 24, 239, 358, 36 } }, { &w->amountCaption, { 394, 239, 58, 36 } },
        { &w->amountSlider, { 452, 239, 162, 36 } },   { &w->rateCaption, { 622, 239, 38, 36 } },
        { &w->beatRateBox, { 660, 239, 94, 36 } },     { &w->polarityButton, { 762, 239, 94, 36 } },
        { &w->skewCaption, { 864, 239, 42, 36 } },     { &w->skewSlider, { 906, 239, 188, 36 } },
        { &w->clearBeatButton, { 1102, 239, 94, 36 } }, { &w->laneView, { 14, 290, 1192, 190 } },
        { &w->library, { 14, 490, 1192, 196 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.c->getBounds(), c.r) << c.c->getBounds().toString() << " expected " << c.r.toString();
    EXPECT_EQ (w->grid.getWidth(), 1192);   // one bar, zoom 1: the whole phrase in view
}

TEST (PhraseTimelineEditorPopup, EveryControlFitsInsideSmallerAndLargerBounds)
{
    for (const auto size : { juce::Point<int> (1128, 720), juce::Point<int> (1240, 720) })
    {
        Hooks hooks;
        auto w = hooks.open (2);
        w->setSize (size.x, size.y);
        for (auto* child : w->getChildren())
        {
            EXPECT_GT (child->getWidth(), 0) << size.x << " " << child->getBounds().toString();
            EXPECT_GT (child->getHeight(), 0) << size.x;
            EXPECT_TRUE (w->getLocalBounds().contains (child->getBounds())) << size.x << " " << child->getBounds().toString();
        }
        for (auto* a : w->getChildren())
            for (auto* b : w->getChildren())
                if (a != b && a->isShowing() && b->isShowing() && a != &w->laneView && b != &w->laneView)
                    EXPECT_FALSE (a->getBounds().intersects (b->getBounds())) << size.x << " " << a->getBounds().toString() << " " << b->getBounds().toString();
    }
}

TEST (PhraseTimelineEditorPopup, OpensOnTheLengthWithoutWritingAnything)
{
    // Index 9 is past the end and is treated as the last, 16 bars. The opening zoom equals the
    // number of bars, so one bar fills the view.
    const struct { int index, bars, zoom; const char* line; } cases[] {
        { 4, 16, 16, "16 BARS  \xe2\x80\xa2  64 BEATS  \xe2\x80\xa2  ZOOM + SCROLL TIMELINE" },
        { 0, 1, 1, "1 BAR  \xe2\x80\xa2  4 BEATS  \xe2\x80\xa2  ZOOM + SCROLL TIMELINE" },
        { 9, 16, 16, "16 BARS  \xe2\x80\xa2  64 BEATS  \xe2\x80\xa2  ZOOM + SCROLL TIMELINE" },
    };
    for (const auto& c : cases)
    {
        Hooks hooks;
        // Neighbouring values differ, so a shift or a resampling would show, and k / 1024 is exact
        // in a float, which allows the plain comparison below.
        MovementPhrase rise;
        for (size_t k = 0; k < rise.size(); ++k)
            rise[k] = (float) k / 1024.0f;
        auto w = hooks.open (c.index, rise);
        EXPECT_EQ (w->grid.model.bars, c.bars);
        EXPECT_EQ (w->grid.zoom, c.zoom);
        EXPECT_EQ (w->lengthLine.getText(), juce::String::fromUTF8 (c.line));
        EXPECT_EQ (w->getPhrase(), rise);
        EXPECT_TRUE (hooks.quiet());
        EXPECT_FALSE (w->undoButton.isEnabled());
        // JUCE keeps alpha in eight bits: 0.45 comes back as 115 / 255, about 0.451, hence the
        // tolerance.
        EXPECT_NEAR (w->undoButton.getAlpha(), 0.45f, 0.005f);
        EXPECT_FALSE (w->pasteButton.isEnabled());
        EXPECT_TRUE (w->drawButton.getToggleState());
        EXPECT_EQ (w->messageLine.getText(), "Select a beat for Amount, Polarity and Skew; click a shape to stamp it or draw directly on the lane.");
    }
}

TEST (PhraseTimelineEditorPopup, LengthAndBeatRateGoToTheirHooks)
{
    Hooks hooks;
    auto w = hooks.open (1);
    // The synchronous notification runs the box's handler before the call returns, so the checks
    // need no message loop.
    w->lengthBox.setSelectedItemIndex (3, juce::sendNotificationSync);
    ASSERT_EQ (hooks.bars, std::vector<int> { 3 });
    EXPECT_EQ (w->grid.model.bars, 8);
    EXPECT_EQ (hooks.focus.back(), std::make_pair (juce::String ("Movement Length"), juce::String ("movementBars")));

    // The model counts beats from 0, the message and the parameter id from 1, so beat 4 appears as
    // step 5.
    w->grid.model.setSelectedBeat (4);
    w->beatRateBox.setSelectedItemIndex (3, juce::sendNotificationSync);
    ASSERT_EQ (hooks.rates.size(), 1u);
    EXPECT_EQ (hooks.rates[0], std::make_pair (4, 3));
    EXPECT_EQ (w->messageLine.getText(), "Movement Phrase Step 5 (1/8, x2.00)");
    EXPECT_EQ (hooks.focus.back().second, "syncSpecialStep5");
}

TEST (PhraseTimelineEditorPopup, StepRateTexts)
{
    // Steps are held to 0..63, and rates outside the list take its nearest end, so step 99 reads
    // 64 and rate -4 reads 1/1. The multiplier is the speed against a quarter note: 1/8T is 2 * 3
    // / 2 = 3, and 1/16D is 4 / 1.5 = 2.67.
    const struct { int step, rate; const char* text; } cases[] {
        { 4, 3, "Movement Phrase Step 5 (1/8, x2.00)" },
        { 0, 0, "Movement Phrase Step 1 (1/1, x0.25)" },
        { 63, 6, "Movement Phrase Step 64 (1/8T, x3.00)" },
        { 99, 9, "Movement Phrase Step 64 (1/16D, x2.67)" },
        { 2, -4, "Movement Phrase Step 3 (1/1, x0.25)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Popup::formatStepRateText (c.step, c.rate), c.text);
}

TEST (PhraseTimelineEditorPopup, StampEditsAreDescribed)
{
    Hooks hooks;
    auto w = hooks.open (2);
    // A stamp lands on the selected beat, so the selection comes first. With four beats to a bar,
    // beat 4 is bar 4 / 4 + 1 = 2 and beat 4 % 4 + 1 = 1.
    w->grid.model.setSelectedBeat (4);
    w->chooseLibraryShape ("sawUp", "Saw Up");
    EXPECT_EQ (w->messageLine.getText(), "Stamped Saw Up on Bar 2, Beat 1. Use Amount, Polarity and Skew below the lane to refine it.");
    EXPECT_TRUE (w->library.tiles[2]->isSelected());
    EXPECT_TRUE (w->amountSlider.isEnabled());

    w->grid.model.setBeatAmountAndSkew (4, 0.75f, -0.2f);
    EXPECT_EQ (w->messageLine.getText(), "Bar 2, Beat 1 Saw Up intensity: 75% | skew left 20%.");
    // The sign of the amount is the polarity and its size the percentage, so -0.5 reads "inverted:
    // 50%". A skew of 0.02 is too small to be mentioned.
    w->grid.model.setBeatAmountAndSkew (4, -0.5f, 0.02f);
    EXPECT_EQ (w->messageLine.getText(), "Bar 2, Beat 1 Saw Up inverted: 50%.");
    EXPECT_EQ (w->polarityButton.getButtonText(), "Inverted");
    EXPECT_EQ (w->selectedBeatLine.getText(), juce::String::fromUTF8 ("BAR 2  \xe2\x80\xa2  BEAT 1  |  Saw Up  |  1/4"));
    EXPECT_EQ (w->skewSlider.getTextFromValue (-0.35), "L 35%");
    EXPECT_EQ (w->skewSlider.getTextFromValue (0.0), "Centre");
    EXPECT_EQ (w->amountSlider.getTextFromValue (1.0), "100%");

    w->grid.model.setSelectedBeat (9);   // an empty beat
    // Amount shapes a stamp and has nothing to act on here, yet clearing stays possible, since a
    // beat may hold a curve drawn by hand.
    EXPECT_FALSE (w->amountSlider.isEnabled());
    EXPECT_NEAR (w->amountSlider.getAlpha(), 0.45f, 0.005f);
    EXPECT_TRUE (w->clearBeatButton.isEnabled());
    EXPECT_TRUE (w->selectedBeatLine.getText().contains ("Custom phrase"));
}

TEST (PhraseTimelineEditorPopup, CopyLongerPhraseThenPasteRestoresTheLength)
{
    Hooks hooks;
    auto w = hooks.open (2);
    // No beat was chosen, so the stamp goes on beat 0, which the check after the paste relies on.
    w->chooseLibraryShape ("bounce", "Bounce 3");
    w->copyPhrase();
    EXPECT_TRUE (w->pasteButton.isEnabled());
    w->lengthBox.setSelectedItemIndex (3, juce::sendNotificationSync);
    ASSERT_EQ (w->grid.model.bars, 8);
    // The copy carries its own length: pasting 4 bars into 8 shortens the phrase and reports index
    // 2, or the editor would still hold 8 bars.
    w->pastePhrase();
    EXPECT_EQ (w->grid.model.bars, 4);
    EXPECT_EQ (hooks.bars.back(), 2);
    EXPECT_EQ (w->lengthBox.getSelectedItemIndex(), 2);
    EXPECT_TRUE (w->grid.model.isStamped (0));
    // One undo takes back the paste together with its change of length.
    w->undo();
    EXPECT_EQ (w->grid.model.bars, 8);
    EXPECT_TRUE (w->redoButton.isEnabled());
}

TEST (PhraseTimelineEditorPopup, HistoryKeepsTwentyStepsAndClearGoesNeutral)
{
    Hooks hooks;
    auto w = hooks.open (4);
    // Index 4 gives 64 beats, so the 21 stamps fall on separate beats. Each is an undo step of its
    // own, one more than the history holds.
    for (int i = 0; i < 21; ++i)
    {
        w->grid.model.setSelectedBeat (i);
        w->chooseLibraryShape ("sine", "Sine");
    }
    EXPECT_EQ (w->history.undoSnapshots.size(), 20u);
    int undos = 0;
    while (w->undoButton.isEnabled())
    {
        w->undo();
        ++undos;
    }
    EXPECT_EQ (undos, 20);
    EXPECT_NEAR (w->undoButton.getAlpha(), 0.45f, 0.005f);

    // Neutral depends on the mode: the middle, 0.5, when bipolar and 0 when not. The flag is set
    // directly, so clearPhrase has to read it at the time of the call.
    for (bool bipolar : { true, false })
    {
        w->grid.bipolar = bipolar;
        w->clearPhrase();
        for (float v : w->getPhrase())
            ASSERT_FLOAT_EQ (v, bipolar ? 0.5f : 0.0f);
        EXPECT_EQ (w->messageLine.getText(), "Cleared the Movement phrase to neutral.");
    }
}

TEST (PhraseTimelineEditorPopup, TransformsPatternsAndTools)
{
    Hooks hooks;
    auto w = hooks.open (0);
    w->applyPattern (6);   // "Rhythmic Pulse"
    // Two neighbouring samples pin the pulse's falling edge between 38 and 39.
    EXPECT_FLOAT_EQ (w->getPhrase()[38], 1.0f);
    EXPECT_FLOAT_EQ (w->getPhrase()[39], 0.0f);
    EXPECT_EQ (w->messageLine.getText(), "Loaded an independent Movement pattern. Undo restores the previous phrase.");
    EXPECT_GT (hooks.shapes, 0);

    w->applyTransform (1);   // "Invert"
    // Inverting is 1 - v, so the peak of 1 becomes 0.
    EXPECT_FLOAT_EQ (w->getPhrase()[38], 0.0f);
    EXPECT_EQ (w->messageLine.getText(), "Inverted the complete movement phrase around its centre line.");
    EXPECT_EQ (w->library.hint.getText(), "Phrase transform applied. Undo remains available if you want the previous version.");
    w->undo();
    EXPECT_FLOAT_EQ (w->getPhrase()[38], 1.0f);

    // Calling onClick directly runs the handler at once, whereas JUCE's triggerClick posts a
    // message.
    w->skewToolButton.onClick();
    EXPECT_EQ (w->grid.editMode, GridEditMode::skew);
    EXPECT_EQ (w->messageLine.getText(), "Grid tool: Skew. Drag stamped curves left/right to bend the curve timing/angle.");
    EXPECT_FALSE (w->drawButton.getToggleState());
    // Emptied first, so that a message written again by the second click would show.
    w->messageLine.setText ("", juce::dontSendNotification);
    w->skewToolButton.onClick();   // the tool already chosen: no message
    EXPECT_EQ (w->messageLine.getText(), "");
}

// The window is opaque, so JUCE paints nothing behind it: what shows is the same as when the
// components behind are painted first.
TEST (PhraseTimelineEditorPopup, HidesWhatLiesBehindItWhollyAtEveryScale)
{
    struct Stripes : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::orange);
            g.setColour (juce::Colours::white);
            for (int x = 0; x < getWidth(); x += 5)
                g.fillRect (x, 0, 2, getHeight());
        }
    } behind;
    Hooks hooks;
    auto popup = hooks.open (0);
    behind.setSize (740, 460);
    behind.addAndMakeVisible (*popup);
    popup->setBounds (10, 10, 720, 440);
    // If the popup were not opaque, both images would be painted the same way and the comparison
    // would prove nothing.
    ASSERT_TRUE (popup->isOpaque());

    for (const auto scale : { 1.0f, 1.5f, 2.0f })
    {
        const auto shown = behind.createComponentSnapshot (behind.getLocalBounds(), true, scale);
        // Without the flag JUCE paints the stripes under the popup as well. It must be set again
        // before the next scale, or that scale's first image would no longer use the opaque path.
        popup->setOpaque (false);
        const auto withAllBehind = behind.createComponentSnapshot (behind.getLocalBounds(), true, scale);
        popup->setOpaque (true);
        EXPECT_EQ (tavo::test::firstPixelDifference (shown, withAllBehind), juce::String()) << "scale " << scale;
    }
    behind.removeChildComponent (popup.get());
}
