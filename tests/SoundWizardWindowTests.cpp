// The Sound Wizard's window: its two modes, navigation, Cancel, Hear Original, the meters, the
// dialog that holds it and what happens when the editor closes under it.
#include "tests/support/WizardTesting.h"
#include "ui/kelo/HiddenByWindow.h"

#include <gtest/gtest.h>

namespace
{
using namespace tavo::test;
using tavo::ui::SoundWizardComponent;
using I = EditorTestAccess;

// Tests reach a wizard in two ways. startWizard hands one over that wizard.reset() destroys, while
// openWindow goes through the editor and leaves the dialog to the session, so those tests have to
// close it and wait until it is gone.
struct WindowTest : ::testing::Test, WizardFixture
{
    // Counts the session's Cancel and Apply as they pass through the wizard's hooks.
    void countEndings (SoundWizardComponent& w)
    {
        // The capture copies the hook before the assignment replaces it, so the session's own
        // ending still runs after the count. Call countEndings once for a wizard: a second call
        // would wrap the wrapper and count each ending twice.
        w.onCancel = [this, cancel = w.onCancel] { ++cancels; if (cancel) cancel(); };
        w.onApply = [this, apply = w.onApply] { ++applies; if (apply) apply(); };
    }

    // Goes through the editor's launcher and returns the session's dialog, or null if no session
    // came of it. The pointer is good only until the window closes, so take whatever is needed
    // from it before that.
    juce::DialogWindow* openWindow (bool advanced)
    {
        I::openSoundWizard (editor(), advanced);
        auto& openSession = I::soundWizardSession (editor());
        if (openSession == nullptr)
            return nullptr;
        return openSession->getWindow();
    }

    // Null goes in and comes out as null, and a dialog holding some other content gives null too,
    // so one ASSERT_NE after the call covers both.
    static SoundWizardComponent* wizardIn (juce::DialogWindow* window)
    {
        return window != nullptr ? dynamic_cast<SoundWizardComponent*> (window->getContentComponent()) : nullptr;
    }

    // Asks the desktop and not the session, so a dialog that outlived its session would still be
    // counted. Windows of other types, the editor's among them, do not count.
    static int dialogWindowsOnDesktop()
    {
        int count = 0;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i)) != nullptr)
                ++count;
        return count;
    }

    // Totals for the whole test, since gtest builds a new fixture for each one. Loops that open
    // several windows set cancels back to 0 themselves.
    int cancels = 0, applies = 0;
};

TEST_F (WindowTest, EachModeHasItsSizeTabsDetailLevelAndAccent)
{
    struct Case
    {
        bool advanced;
        int width, height;
        // The button texts in order, numbers included; the length of the list is also the expected
        // number of tabs.
        std::vector<const char*> tabs;
        const char* detail;
        juce::uint32 accent;
    };
    const Case cases[] {
        { false, 1160, 740, { "01  Source", "02  Goal", "03  Level", "04  Filters", "05  Movement", "06  Finish" }, "Musical", 0xff63dfff },
        { true, 1280, 800,
          { "01  Source", "02  Goal", "03  Level", "04  Architecture", "05  Filters", "06  Morph Space", "07  Movement",
            "08  Matrix", "09  Drive", "10  Stereo", "11  Output", "12  Finish" },
          "Engineering", 0xffb78cff },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.advanced ? "advanced" : "standard");
        auto& w = startWizard (c.advanced);
        EXPECT_EQ (w.getWidth(), c.width);
        EXPECT_EQ (w.getHeight(), c.height);
        // Stops the test on a mismatch, because the loop below indexes stepTabs by the length of
        // the expected list.
        ASSERT_EQ (w.stepTabs.size(), c.tabs.size());
        for (size_t i = 0; i < c.tabs.size(); ++i)
            EXPECT_EQ (w.stepTabs[i]->getButtonText(), c.tabs[i]);
        EXPECT_EQ (w.detailLevelBox.getText(), c.detail);
        // The number goes with the text above: 0 with Musical, 2 with Engineering.
        EXPECT_EQ (w.detailLevel, c.advanced ? 2 : 0);
        EXPECT_EQ (w.accentColour.getARGB(), c.accent);
        // The Next button wears the mode's accent darkened by 0.38, so its expected colour is
        // worked out from the same table entry.
        EXPECT_EQ (w.nextButton.findColour (juce::TextButton::buttonColourId), juce::Colour (c.accent).darker (0.38f));
        EXPECT_EQ (w.stepIndex, 0);
        // This mode's wizard is ended and destroyed before the loop starts the next one, so the
        // two do not overlap.
        w.cancelWizard();
        wizard.reset();
    }
}

TEST_F (WindowTest, BackSkipStepNextAndTheTabsStayWithinTheSteps)
{
    auto& w = startWizard (false);
    // The wizard opens at step 0, so Back has to stay there and not move to -1.
    w.goBack();
    EXPECT_EQ (w.stepIndex, 0);
    EXPECT_FALSE (w.backButton.isEnabled());
    EXPECT_EQ (w.nextButton.getButtonText(), "Next");

    // Nine skips with room for five moves: the fifth reaches step 5, the last of the standard
    // mode's six, and the other four must leave the index there.
    for (int i = 0; i < 9; ++i)
        w.skipStep();
    EXPECT_EQ (w.stepIndex, 5);
    EXPECT_FALSE (w.skipStepButton.isVisible());
    EXPECT_EQ (w.nextButton.getButtonText(), "Apply");

    // A step out of range is clamped, not refused: 99 lands on step 5 and -4 on step 0.
    w.goToStep (99);
    EXPECT_EQ (w.stepIndex, 5);
    w.goToStep (-4);
    EXPECT_EQ (w.stepIndex, 0);
    // Into the middle of the list, where Back and Skip must both return after the two ends took
    // one of them away.
    w.goToStep (2);
    w.goNext();
    EXPECT_EQ (w.stepIndex, 3);
    EXPECT_TRUE (w.backButton.isEnabled());
    EXPECT_TRUE (w.skipStepButton.isVisible());
}

TEST_F (WindowTest, CancelActsOnceAndClosingAfterItCallsNothingMore)
{
    auto& w = startWizard (false);
    countEndings (w);
    w.cancelWizard();
    // The wizard has already ended, so the second call must not reach the hook again.
    w.cancelWizard();
    EXPECT_EQ (cancels, 1);
    // Destroying an unfinished wizard counts as a Cancel, as the next test shows. After a real
    // Cancel the destructor has to stay silent, or the session would be ended twice.
    wizard.reset();
    EXPECT_EQ (cancels, 1);
    EXPECT_EQ (applies, 0);
}

TEST_F (WindowTest, ClosingAnUnfinishedWizardCancelsIt)
{
    auto& w = startWizard (false);
    countEndings (w);
    // Writes through the wizard's own hook, so there is a preview to take back when it closes.
    w.onSetFloatParameter ("cutoff", 450.0f);
    wizard.reset();
    EXPECT_EQ (cancels, 1);
    // The cutoff is expected back at 1000, not at the previewed 450.
    EXPECT_NEAR (value ("cutoff"), 1000.0f, 0.5f);
}

TEST_F (WindowTest, MeterBarLevelsRunFromMinus72ToPlus6Decibels)
{
    struct Case
    {
        float amplitude, level;
    };
    // The level is (dB + 72) / 78, held between 0 and 1. Amplitude 1 is 0 dB and gives 72 / 78,
    // about 0.923; 0.001 is -60 dB and gives 12 / 78, about 0.154; 1.9953 is +6 dB and just fills
    // the bar. An amplitude of 4, about +12 dB, is clamped to 1, and silence, which has no finite
    // decibel value, has to come out as 0.
    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 1.0f, 72.0f / 78.0f }, Case { 1.9953f, 1.0f }, Case { 4.0f, 1.0f },
                           Case { 0.001f, 12.0f / 78.0f } })
        EXPECT_NEAR (SoundWizardComponent::meterBarLevel (c.amplitude), c.level, 1.0e-4f) << c.amplitude;
}

TEST_F (WindowTest, WhileTheOriginalPlaysNothingThatWritesIsEnabledAndARebuildKeepsItSo)
{
    auto& w = startWizard (true);
    w.goToStep (6);   // Modulators: lane boxes, LFO controls, sliders and cards
    w.toggleHearOriginal();

    // One set of checks for both states of the page. The lambda reads the lists anew at each call,
    // so after a rebuild it looks at the controls the page holds then.
    auto expectEditable = [&w] (bool editable, const char* when)
    {
        SCOPED_TRACE (when);
        for (auto& button : w.optionButtons)
            EXPECT_EQ (button->isEnabled(), editable) << button->getButtonText();
        for (auto& tab : w.stepTabs)
            EXPECT_EQ (tab->isEnabled(), editable);
        for (auto& slider : w.sliders)
            EXPECT_EQ (slider->isEnabled(), editable);
        for (auto& card : w.slotCards)
            EXPECT_EQ (card->isEnabled(), editable);
        // These controls are single members and not in a list, so they are gathered as plain
        // Components for one loop to cover buttons, toggle and combo boxes alike.
        for (juce::Component* c : std::initializer_list<juce::Component*> {
                 &w.nextButton, &w.skipStepButton, &w.backButton, &w.lfoSyncToggle, &w.lfoShapeBox,
                 &w.laneSourceBox1, &w.laneSourceBox2, &w.laneDestinationBox1, &w.laneDestinationBox2 })
            EXPECT_EQ (c->isEnabled(), editable) << c->getName();
        // False in both states: coming back to the preview must not simply enable everything,
        // because this box also depends on the sync toggle.
        EXPECT_FALSE (w.syncDivisionBox.isEnabled());   // LFO sync is off
        // These three stay usable throughout. Without Hear Original itself there would be no way
        // back to the preview.
        EXPECT_TRUE (w.cancelButton.isEnabled());
        EXPECT_TRUE (w.hearOriginalButton.isEnabled());
        EXPECT_TRUE (w.detailLevelBox.isEnabled());
    };
    expectEditable (false, "hearing the original");
    w.rebuildStep();   // as a page rebuild during the audition does
    expectEditable (false, "after a rebuild");

    // A click on a card does nothing while the original plays.
    recorder().clear();
    for (auto& button : w.optionButtons)
        button->triggerClick();
    // triggerClick only posts the click, so the messages have to run before an empty event list
    // proves anything.
    pumpMessages (100);
    EXPECT_TRUE (recorder().events.empty()) << describe (recorder().events, processor());

    w.toggleHearOriginal();
    expectEditable (true, "back in the preview");
}

TEST_F (WindowTest, TheEditorOpensTheWizardInAModalAlwaysOnTopDialog)
{
    struct Case
    {
        bool advanced;
        const char* title;
        int width, height;
    };
    for (const auto& c : { Case { false, "Standard Sound Wizard", 1160, 740 }, Case { true, "Advanced Sound Wizard", 1280, 800 } })
    {
        SCOPED_TRACE (c.title);
        auto* window = openWindow (c.advanced);
        ASSERT_NE (window, nullptr);
        auto* w = wizardIn (window);
        ASSERT_NE (w, nullptr);
        EXPECT_EQ (window->getName(), c.title);
        EXPECT_EQ (w->getWidth(), c.width);
        EXPECT_EQ (w->getHeight(), c.height);
        // The dialog's flags are read while it is open, before the cancel at the end of the pass
        // destroys it.
        EXPECT_TRUE (window->isAlwaysOnTop());
        EXPECT_TRUE (window->isCurrentlyModal());
        EXPECT_FALSE (window->isResizable());
        EXPECT_FALSE (window->isUsingNativeTitleBar());
        // While the wizard is open the editor's own undo recording is held back, which fits the
        // single undo step that the Apply test below expects for a whole session.
        EXPECT_TRUE (I::suspendUndoRecording (editor()));

        // A second launcher call while it is open opens nothing more.
        I::openSoundWizard (editor(), ! c.advanced);
        // The second call asked for the other mode, so a window swapped in for it would show up as
        // a different pointer.
        EXPECT_EQ (I::soundWizardSession (editor())->getWindow(), window);

        countEndings (*w);
        w->cancelButton.triggerClick();   // the click closes the window, and the button with it
        // The posted click is handled only when messages run, so the test pumps until the desktop
        // holds no dialog. From here on window and w point at destroyed objects.
        EXPECT_TRUE (pumpUntil ([this] { return dialogWindowsOnDesktop() == 0; }));
        EXPECT_EQ (cancels, 1);
        // The count belongs to the fixture, and the next pass expects exactly 1 again.
        cancels = 0;
    }
}

TEST_F (WindowTest, EscapeAndTheCloseButtonCancelOnce)
{
    for (const bool escape : { true, false })
    {
        SCOPED_TRACE (escape ? "Escape" : "close button");
        // Taken before the window opens, so the comparison at the end covers the opening as well
        // as the two writes below.
        const auto before = stateBytes();
        auto* window = openWindow (false);
        ASSERT_NE (window, nullptr);
        auto* w = wizardIn (window);
        ASSERT_NE (w, nullptr);
        countEndings (*w);
        // One continuous value and one choice are changed, so that Cancel has something of each
        // kind to restore.
        w->onSetFloatParameter ("cutoff", 333.0f);
        w->onSetChoiceParameter ("routingMode", 1);

        // The key goes straight to the window's handler, which needs neither focus nor a native
        // window. The way from a focused child up to the dialog has a test of its own further
        // down.
        if (escape)
            static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        else
        {
            ASSERT_NE (window->getCloseButton(), nullptr);
            window->getCloseButton()->triggerClick();
        }
        EXPECT_TRUE (pumpUntil ([this] { return dialogWindowsOnDesktop() == 0; }));
        EXPECT_EQ (cancels, 1);
        EXPECT_EQ (applies, 0);
        // Compared byte for byte, so a value that came back merely close would fail too.
        EXPECT_EQ (stateBytes(), before);
        EXPECT_EQ (I::ledMessageText (editor()), ledText ("Sound Wizard", "Preview Cancelled", "Original sound restored"));
        cancels = 0;
    }
}

TEST_F (WindowTest, OpeningTheWizardWritesNothing)
{
    // Settings the wizard's pages have controls for. If filling in a control sent its value back
    // to the processor, it would show up below as a recorded event or a changed byte.
    host.setPlainValue ("morphCount", 1.0f);
    host.setPlainValue ("lfoSync", 1.0f);
    host.setPlainValue ("lfoSyncNote", 4.0f);
    host.setPlainValue ("routingMode", 3.0f);
    host.setPlainValue ("model110", 17.0f);
    // Done before the state is read in the loop, so whatever the snapshot changes is not put down
    // to the wizard.
    I::pushEditorUndoSnapshot (editor());
    for (const bool advanced : { false, true })
    {
        SCOPED_TRACE (advanced ? "advanced" : "standard");
        const auto before = stateBytes();
        recorder().clear();
        auto* window = openWindow (advanced);
        ASSERT_NE (window, nullptr);
        auto* w = wizardIn (window);
        ASSERT_NE (w, nullptr);
        // Gives queued and timed work that follows the opening a chance to run, so that a late
        // write is caught as well.
        pumpMessages (150);
        // Every step is visited, as the controls of a page may be set up only when that page is
        // shown.
        for (int step = 0; step < w->stepNames.size(); ++step)
            w->goToStep (step);
        pumpMessages (50);
        EXPECT_TRUE (recorder().events.empty()) << describe (recorder().events, processor());
        EXPECT_EQ (stateBytes(), before);
        w->cancelButton.triggerClick();
        EXPECT_TRUE (pumpUntil ([this] { return dialogWindowsOnDesktop() == 0; }));
    }
}

TEST_F (WindowTest, TheMovementControlsStartFromTheSoundsLfoSync)
{
    host.setPlainValue ("lfoSync", 1.0f);
    host.setPlainValue ("lfoSyncNote", 4.0f);   // "1/16"
    auto& w = startWizard (false);
    // Drops the events of the two host writes and of the start, leaving only what the page change
    // causes.
    recorder().clear();
    // Looked up by name because the place depends on the mode: in the tab lists above Movement is
    // index 4 in the standard mode and 6 in the advanced one.
    w.goToStep (w.stepNames.indexOf ("Movement"));
    EXPECT_TRUE (w.lfoSyncToggle.getToggleState());
    EXPECT_EQ (w.syncDivisionBox.getText(), "1/16");
    // The other half of the rule in the audition test, where sync is off and this box stays
    // disabled.
    EXPECT_TRUE (w.syncDivisionBox.isEnabled());
    EXPECT_TRUE (recorder().events.empty()) << describe (recorder().events, processor());
}

TEST_F (WindowTest, EscapeCancelsAlsoWhenTheExplanationHasTheFocus)
{
    auto* window = openWindow (false);
    ASSERT_NE (window, nullptr);
    auto* w = wizardIn (window);
    ASSERT_NE (w, nullptr);
    countEndings (*w);
    // The read-only text does not keep Escape for itself, so the key goes on to the dialog.
    EXPECT_FALSE (w->explanationBox.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    w->explanationBox.grabKeyboardFocus();
    pumpMessages (50);
    ASSERT_NE (window->getPeer(), nullptr);
    // The native window hands the key to the focused component first and then to its parents. The
    // press therefore starts at the explanation and reaches the dialog only if nothing on the way
    // consumes it.
    window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (pumpUntil ([this] { return dialogWindowsOnDesktop() == 0; }));
    EXPECT_EQ (cancels, 1);
}

TEST_F (WindowTest, ApplyFromTheLastStepClosesTheWindowOnceAndKeepsTheSoundAsOneUndoStep)
{
    const auto before = stateTree();
    const auto undoBefore = I::undoDepth (editor());
    auto* window = openWindow (false);
    ASSERT_NE (window, nullptr);
    auto* w = wizardIn (window);
    ASSERT_NE (w, nullptr);
    countEndings (*w);
    w->goToStep (1);
    click (*w->optionButtons[1]);   // "Warm & Smooth"
    const auto preview = stateTree();
    // Without a real change the comparison after Apply would pass for nothing, so the test stops
    // here.
    ASSERT_FALSE (preview.isEquivalentTo (before));

    w->goToStep (5);
    ASSERT_EQ (w->nextButton.getButtonText(), "Apply");
    // Becomes null by itself when the wizard is destroyed, which a plain pointer would not.
    juce::Component::SafePointer<SoundWizardComponent> watched (w);
    w->nextButton.triggerClick();   // the click closes the window, and the wizard with it
    // Waits for the Apply and not for the window to go, so that a wizard still alive at that
    // moment can be sent a late Cancel. Either may come first, hence the null check.
    EXPECT_TRUE (pumpUntil ([&] { return applies == 1; }));
    if (watched != nullptr)
        watched->cancelWizard();   // Cancel after Apply does nothing
    EXPECT_TRUE (pumpUntil ([this] { return dialogWindowsOnDesktop() == 0; }));
    EXPECT_EQ (applies, 1);
    EXPECT_EQ (cancels, 0);   // nor does closing the window afterwards
    EXPECT_TRUE (stateTree().isEquivalentTo (preview));
    // Exactly one step is added, and the newest snapshot is the sound from before the window
    // opened, not some state from the middle of the preview.
    EXPECT_EQ (I::undoDepth (editor()), undoBefore + 1);
    EXPECT_TRUE (I::undoSnapshots (editor()).back().isEquivalentTo (before));
    EXPECT_EQ (I::ledMessageText (editor()), ledText ("Sound Wizard", "Patch Applied", "Undo restores the previous sound"));
}

TEST_F (WindowTest, ClosingTheEditorEndsTheWizardAsCancelAndLeavesNoWindow)
{
    const auto before = stateTree();
    // Kept besides the state tree, so that the end of the test can compare each parameter's own
    // value and name the one that differs.
    std::vector<float> valuesBefore;
    for (auto* parameter : processor().getParameters())
        valuesBefore.push_back (parameter->getValue());
    auto* window = openWindow (false);
    ASSERT_NE (window, nullptr);
    auto* w = wizardIn (window);
    ASSERT_NE (w, nullptr);
    w->goToStep (1);
    click (*w->optionButtons[4]);   // "Transform"
    w->onSetSlotModel (1, 12);
    ASSERT_FALSE (stateTree().isEquivalentTo (before));

    juce::Component::SafePointer<juce::DialogWindow> watched (window);
    open.reset();
    // No messages have run since the reset, so the window must be destroyed while the editor
    // closes and not by something posted for later. The processor is still there, and its values
    // can be read below.
    EXPECT_EQ (watched.getComponent(), nullptr);
    EXPECT_EQ (dialogWindowsOnDesktop(), 0);
    const auto& parameters = processor().getParameters();
    for (int i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (parameters[i]->getValue(), valuesBefore[(size_t) i]) << parameters[i]->getName (40);
    pumpMessages (100);   // nothing is left to call into the editor
}
TEST_F (WindowTest, WhatTheWizardHidesOfTheEditorIsNotRepaintedUntilItCloses)
{
    auto& ed = editor();
    // The editor goes on the desktop at a known place, because the hidden area is worked out from
    // where the two windows lie on the screen.
    ed.setTopLeftPosition ({ 160, 160 });
    ed.addToDesktop (0);
    ed.setVisible (true);
    auto* window = openWindow (false);
    ASSERT_NE (window, nullptr);

    auto* follower = kelo::ui::HiddenByWindow::find (ed);
    ASSERT_NE (follower, nullptr);
    // A null source means screen coordinates, so this is the window's area as the editor sees it.
    const auto underWindow = ed.getLocalArea (nullptr, window->getScreenBounds());
    // The hidden area is the window less one pixel on each side, cut to the editor: a window 100
    // pixels wide would hide 98. The pixels along its edge still count as visible.
    EXPECT_EQ (follower->getHiddenArea(), underWindow.reduced (1).getIntersection (ed.getLocalBounds()));
    EXPECT_TRUE (follower->getHiddenArea().contains (I::retroLedDisplay (ed).getBounds())) << "the LED readout";

    wizardIn (window)->cancelButton.triggerClick();
    // The follower has to go with the window. If it stayed, the covered part of the editor would
    // remain unpainted.
    EXPECT_TRUE (pumpUntil ([&ed] { return kelo::ui::HiddenByWindow::find (ed) == nullptr; }));
    ed.removeFromDesktop();
}
} // namespace
