// The top bar: its controls as built, its layout at the window's widths, its boxes bound in the
// editor, the variations it makes, and its dialogs, which never outlive it.
#include "core/PresetFolders.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "support/RectanglePrinting.h"
#include "support/TemporaryHome.h"
#include "support/TopBarTesting.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/kelo/presets/PresetVariation.h"
#include "ui/kelo/presets/UserPresetFolders.h"

#include <gtest/gtest.h>

using I = EditorTestAccess;
using Rect = juce::Rectangle<int>;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
// The host stands before the bar because members are built in order and destroyed in reverse. The
// bar is made from the host's processor and must be gone before that processor goes.
struct BarRig
{
    tavo::test::OfflineHost host;
    kelo::ui::TopBarComponent bar { host.processor() };

    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }
};

// Each item becomes "text=id", such as "Serial=2", so one array comparison checks wording, order
// and ids together.
juce::StringArray boxItemsOf (const juce::ComboBox& box)
{
    juce::StringArray items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.add (box.getItemText (i) + "=" + juce::String (box.getItemId (i)));
    return items;
}

// Controls that a bar standing on its own must keep invisible and without bounds. The editor may
// still place some of them elsewhere, as the routing and engine boxes show in the binding test
// below.
std::vector<juce::Component*> hiddenByTheBar (kelo::ui::TopBarComponent& b)
{
    return { &b.spareButton, &b.alphaModeLabel, &b.routingModeBox, &b.morphEngineBox, &b.zPlaneButton, &b.zPlaneStatusLabel,
             &b.pasteButton, &b.compareButton, &b.copyButton, &b.outputClipButton, &b.loudnessMatchButton, &b.cpuLabel };
}
} // namespace

TEST (TopBar, BuildsItsControlsAndWritesNothing)
{
    tavo::test::OfflineHost host;
    // The state is taken before the bar exists, so a parameter written by its constructor or by
    // the first layout would make the two copies differ.
    const auto before = host.saveState();
    host.notifications().clear();
    kelo::ui::TopBarComponent bar (host.processor());
    bar.setSize (1200, 46);
    EXPECT_TRUE (host.notifications().events.empty());
    EXPECT_EQ (host.saveState(), before);

    EXPECT_EQ (boxItemsOf (bar.modeBox), juce::StringArray ({ "Filter Mode=1", "Morph Mode=2" }));
    // JUCE keeps id 0 for "nothing selected", so item ids start at 1, one above the item's index.
    // Id 1 is the first item here, and id 2 on the engine box below is its second, Z-Plane.
    EXPECT_EQ (bar.modeBox.getSelectedId(), 1);
    EXPECT_EQ (boxItemsOf (bar.routingModeBox), juce::StringArray ({ "Parallel=1", "Serial=2", "Split=3", "Mid/Side=4" }));
    EXPECT_EQ (boxItemsOf (bar.morphEngineBox), juce::StringArray ({ "Legacy=1", "Z-Plane=2" }));
    EXPECT_EQ (bar.morphEngineBox.getSelectedId(), 2);
    // A juce::Colour literal reads alpha first, so 0x66 makes this outline 102/255, or 40 percent,
    // opaque.
    EXPECT_EQ (bar.modeBox.findColour (juce::ComboBox::outlineColourId), juce::Colour (0x66b7cbdf));
    EXPECT_EQ (bar.cpuLabel.getText(), "CPU");
    EXPECT_EQ (bar.alphaModeLabel.getText(), "ALPHA MODE");
    EXPECT_EQ (bar.outputLevelLabel.getText(), "Output -0.0 dB");
    EXPECT_EQ (bar.limiterStatusLabel.getText(), "LIMITER 0.0 dB");
    EXPECT_EQ (bar.zPlaneStatusLabel.getText(), "Z-PLANE READY");
    EXPECT_EQ (bar.limiterButton.getTooltip(), "Look-ahead output limiter. Prevents extreme volume spikes.");
    EXPECT_EQ (bar.presetNameButton.getTooltip(), "Open factory and user preset menu.");

    // An off colour of 0 means that a row has no colours to compare, so just its toggling is
    // checked. A button whose real off colour is 0 could therefore not be tested through this
    // table.
    struct Colours { juce::TextButton* button; juce::uint32 off, on; bool toggles; };
    const Colours colours[] {
        { &bar.previousPresetButton, 0xff232c3d, 0xff365980, false }, { &bar.presetNameButton, 0xff1b2230, 0xff365980, false },
        { &bar.snapshotAButton, 0xff273246, 0xff4e78a8, true }, { &bar.compareButton, 0xff273246, 0xff3d658d, true },
        { &bar.recallButton, 0xff273246, 0xff3d658d, false }, { &bar.undoButton, 0xff242c3b, 0xff35557a, false },
        { &bar.limiterButton, 0xff28384b, 0xff4a739b, true }, { &bar.loudnessMatchButton, 0xff253247, 0xff42678f, true },
        { &bar.zPlaneButton, 0, 0, false },
    };
    for (const auto& c : colours)
    {
        SCOPED_TRACE (c.button->getButtonText());
        EXPECT_EQ (c.button->getClickingTogglesState(), c.toggles);
        // This leaves the loop body for zPlaneButton after its toggle state has been compared.
        if (c.off == 0)
            continue;
        EXPECT_EQ (c.button->findColour (juce::TextButton::buttonColourId), juce::Colour (c.off));
        EXPECT_EQ (c.button->findColour (juce::TextButton::buttonOnColourId), juce::Colour (c.on));
        EXPECT_EQ (c.button->findColour (juce::TextButton::textColourOffId), juce::Colour (0xfff5fbff));
        EXPECT_EQ (c.button->findColour (juce::TextButton::textColourOnId), juce::Colour (0xffffffff));
    }

    // "<" and ">" call their hooks, and nothing when unset.
    tavo::test::click (bar.previousPresetButton);
    // The hooks are clicked an unequal number of times, once and twice, so two hooks wired the
    // wrong way round would show in the counts.
    int previous = 0, next = 0;
    bar.onPreviousPreset = [&] { ++previous; };
    bar.onNextPreset = [&] { ++next; };
    tavo::test::click (bar.previousPresetButton);
    tavo::test::click (bar.nextPresetButton);
    tavo::test::click (bar.nextPresetButton);
    EXPECT_EQ (previous, 1);
    EXPECT_EQ (next, 2);
}

TEST (TopBar, LaysItsTwoGroupsOutAcrossTheWidth)
{
    BarRig rig;
    auto& b = rig.bar;
    b.setSize (1200, 46);

    // The table follows from margins of 9 at the sides and 6 above and below: 46 - 12 gives the
    // height of 34. Neighbours stand 7 apart, except for the 10 between moreButton, ending at 767,
    // and outputLevelLabel at 777, where the right group begins. The last control ends at 1095 +
    // 96 = 1191, which is 1200 - 9.
    const std::pair<juce::Component*, Rect> expected[] {
        { &b.modeBox, { 9, 6, 126, 34 } }, { &b.previousPresetButton, { 142, 6, 34, 34 } }, { &b.nextPresetButton, { 183, 6, 34, 34 } },
        { &b.presetNameButton, { 224, 6, 233, 34 } }, { &b.snapshotAButton, { 464, 6, 34, 34 } }, { &b.snapshotBButton, { 505, 6, 34, 34 } },
        { &b.recallButton, { 546, 6, 76, 34 } }, { &b.undoButton, { 629, 6, 45, 34 } }, { &b.redoButton, { 681, 6, 45, 34 } },
        { &b.moreButton, { 733, 6, 34, 34 } }, { &b.outputLevelLabel, { 777, 6, 91, 34 } }, { &b.limiterButton, { 875, 6, 86, 34 } },
        { &b.limiterStatusLabel, { 968, 6, 120, 34 } }, { &b.bypassButton, { 1095, 6, 96, 34 } },
    };
    for (const auto& [control, bounds] : expected)
    {
        EXPECT_EQ (control->getBounds(), bounds) << control->getName();
        EXPECT_TRUE (control->isVisible());
    }
    for (auto* hidden : hiddenByTheBar (b))
    {
        // Both properties are checked, since a control that is merely invisible could keep old
        // bounds, and one with empty bounds could still count as shown.
        EXPECT_FALSE (hidden->isVisible());
        EXPECT_TRUE (hidden->getBounds().isEmpty());
    }

    // The preset button and the limiter button change with the width: 150 and 72 at 996, 233 and
    // 86 at 1200 above, 260 and 92 at 2250. Their widths are pinned here rather than whole
    // rectangles, because the positions after them shift too.
    struct Width { int width, presetButton, limiter; };
    const Width widths[] { { 996, 150, 72 }, { 1090, 162, 78 }, { 2250, 260, 92 } };
    for (const auto& w : widths)
    {
        b.setSize (w.width, 52);
        EXPECT_EQ (b.presetNameButton.getWidth(), w.presetButton) << w.width;
        EXPECT_EQ (b.limiterButton.getWidth(), w.limiter) << w.width;
        // The right group stays against the right margin whatever the stretching controls take, so
        // at 996 the bypass button ends at 987.
        EXPECT_EQ (b.bypassButton.getRight(), w.width - 9) << w.width;
        // The height is now 52, and taking 6 off above and below leaves 40.
        EXPECT_EQ (b.modeBox.getHeight(), 40) << w.width;
    }

    // Too narrow for anything: every control keeps its place with no width.
    b.setSize (10, 8);
    // The margins alone need 18 across and 12 down, more than the 10 by 8 given here. Sizes have
    // to stop at zero instead of turning negative.
    for (const auto& [control, bounds] : expected)
    {
        EXPECT_EQ (control->getWidth(), 0);
        EXPECT_EQ (control->getHeight(), 0);
    }
}

TEST (TopBar, ButtonTextFollowsUserPresetsAndFavourites)
{
    BarRig rig;
    auto& processor = rig.host.processor();
    auto sub = -1;
    // The preset is looked up by name, so the test does not depend on its place in the factory
    // list. The sub < 0 condition ends the search at the first match.
    for (int i = 0; i < processor.getNumPrograms() && sub < 0; ++i)
        if (processor.getProgramName (i) == "Sub Foundation")
            sub = i;
    // Without a match sub is still -1, which must not reach setCurrentProgram, so the test stops
    // here.
    ASSERT_GE (sub, 0);
    processor.setCurrentProgram (sub);

    // Favourites are program indices. Setting them also renews the button's text, since no refresh
    // is called before the star is expected.
    rig.bar.setFavouritePresetIds ({ sub });
    EXPECT_EQ (rig.bar.presetNameButton.getButtonText(), "* Sub Foundation");
    // Writing the field directly does not go through a setter, hence the explicit refresh. A
    // loaded user preset takes precedence over the program: the text loses the star although the
    // program is still a favourite.
    rig.bar.loadedUserPresetName = "Bass";
    rig.bar.refreshPresetNameButton();
    EXPECT_EQ (rig.bar.presetNameButton.getButtonText(), "User / Bass");
    rig.bar.loadedUserPresetName = {};
    // Handing the bar its own list back renews the text without changing the favourites, so the
    // returning star shows that the user preset had left them alone.
    rig.bar.setFavouritePresetIds (rig.bar.getFavouritePresetIds());
    EXPECT_EQ (rig.bar.presetNameButton.getButtonText(), "* Sub Foundation");
    rig.bar.setFavouritePresetIds ({});
    EXPECT_EQ (rig.bar.presetNameButton.getButtonText(), "Sub Foundation");
}

TEST (TopBar, LightVariationsMoveTheCutoffWithinItsBandOneGestureEach)
{
    BarRig rig;
    auto& processor = rig.host.processor();
    auto* cutoff = rig.state().getParameter ("cutoff");
    const auto& parameters = processor.getParameters();
    // A set of parameter indices, so two rows for the same parameter would count once. The size of
    // 13 below is thus the number of different parameters that a variation may touch.
    std::set<int> varied;
    for (const auto& row : kelo::ui::presets::variationWeights)
        varied.insert (rig.state().getParameter (row.parameterId)->getParameterIndex());
    ASSERT_EQ (varied.size(), 13u);

    for (int seed = 0; seed < 200; ++seed)
    {
        SCOPED_TRACE (seed);
        // Halfway leaves room on both sides: with at most 0.045 of movement the cutoff stays
        // between 0.455 and 0.545, so no end cuts the step short. The other parameters are not
        // reset and carry on from the previous seed, which is why their values are read afresh
        // below.
        cutoff->setValueNotifyingHost (0.5f);
        std::vector<float> before;
        for (auto* p : parameters)
            before.push_back (p->getValue());
        // A name is put in for each seed so that the check further down can see the variation
        // clear it.
        rig.bar.loadedUserPresetName = "Bass";
        rig.host.notifications().clear();

        // Two generators with one seed give the same numbers. The bar consumes the first, and the
        // second replays its draws to predict the result.
        juce::Random random (seed), replay (seed);
        rig.bar.createPresetVariation (0.045f, random);

        // The cutoff must take the first two draws, direction and then size. Drawing for another
        // parameter earlier, or swapping these two, would break the prediction.
        const auto direction = replay.nextFloat() < 0.5f ? -1.0f : 1.0f;
        // The second draw scales the step between 35 and 100 percent of the strength. A draw of 0
        // gives 0.045 * 0.35 = 0.01575, and one close to 1 gives nearly 0.045, which are the two
        // bounds checked below.
        const auto amount = 0.045f * (0.35f + 0.65f * replay.nextFloat());
        const auto moved = cutoff->getValue() - 0.5f;
        EXPECT_NEAR (moved, direction * amount, 1.0e-4f);
        EXPECT_GE (std::abs (moved), 0.01575f - 1.0e-4f);
        EXPECT_LE (std::abs (moved), 0.045f + 1.0e-4f);
        EXPECT_TRUE (rig.bar.loadedUserPresetName.isEmpty());

        // One begin, value and end per changed parameter, nothing for the rest.
        const auto& events = rig.host.notifications().events;
        // The loop below reads events in threes, so an incomplete group has to stop the test
        // before e + 1 or e + 2 runs past the end.
        ASSERT_EQ (events.size() % 3, 0u);
        std::set<int> written;
        for (size_t e = 0; e < events.size(); e += 3)
        {
            EXPECT_EQ (events[e].kind, Kind::gestureBegin);
            EXPECT_EQ (events[e + 1].kind, Kind::valueChanged);
            EXPECT_EQ (events[e + 2].kind, Kind::gestureEnd);
            EXPECT_EQ (events[e + 1].parameterIndex, events[e].parameterIndex);
            // insert reports false for an index already present, so a second gesture on the same
            // parameter within one variation fails here.
            EXPECT_TRUE (written.insert (events[e].parameterIndex).second);
            EXPECT_EQ (varied.count (events[e].parameterIndex), 1u);
        }
        // Parameters without an event must be exactly as before, not just close. A value changed
        // without telling the host would show up here.
        for (size_t i = 0; i < parameters.size(); ++i)
            if (written.count ((int) i) == 0)
                EXPECT_EQ (parameters[(int) i]->getValue(), before[i]) << parameters[(int) i]->getName (40);
    }
}

TEST (TopBar, AVariationPushingPastAnEndStaysThereWithoutAGesture)
{
    BarRig rig;
    auto* cutoff = rig.state().getParameter ("cutoff");
    // Each start is paired with the direction that leads out of the range: down from 0 and up from
    // 1.
    for (const auto& [start, downward] : { std::pair { 0.0f, true }, std::pair { 1.0f, false } })
    {
        auto seed = 0;
        // Finds the first seed whose opening draw picks the wanted direction. A new generator is
        // made for each try, so it is the first number that is compared, against the same 0.5
        // threshold that the variation uses.
        while ((juce::Random (seed).nextFloat() < 0.5f) != downward)
            ++seed;
        // Set before the recorder is cleared, so this write is not mistaken for one made by the
        // variation.
        cutoff->setValueNotifyingHost (start);
        rig.host.notifications().clear();
        juce::Random random (seed);
        rig.bar.createPresetVariation (0.135f, random);
        // The step is at least 0.135 * 0.35 = 0.04725 beyond the end and is held at the limit. The
        // value then equals the old one exactly, so there is nothing to report to the host. Other
        // parameters may still have events.
        EXPECT_EQ (cutoff->getValue(), start);
        for (const auto& e : rig.host.notifications().events)
            EXPECT_NE (e.parameterIndex, cutoff->getParameterIndex());
    }
}

TEST (TopBar, EditorBindsTheRoutingAndEngineBoxesByChoiceIndex)
{
    tavo::test::OfflineHost host;
    // These are choice indices, one below the box ids: 2 is Split with id 3, and 0 is Legacy with
    // id 1. Legacy also differs from what a bar on a fresh host shows, so the box must have read
    // the parameter.
    host.setPlainValue ("routingMode", 2.0f);
    host.setPlainValue ("morphEngine", 0.0f);
    const auto before = host.saveState();
    host.notifications().clear();
    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& bar = I::topBar (editor);
    EXPECT_EQ (host.saveState(), before) << "opening writes nothing";
    EXPECT_EQ (host.notifications().count (Kind::valueChanged), 0);

    EXPECT_EQ (bar.routingModeBox.getText(), "Split");
    EXPECT_EQ (bar.morphEngineBox.getText(), "Legacy");
    host.setPlainValue ("morphEngine", 1.0f);
    EXPECT_EQ (bar.morphEngineBox.getText(), "Z-Plane");

    const auto routing = host.processor().getParameterState().getParameter ("routingMode")->getParameterIndex();
    const auto engine = host.processor().getParameterState().getParameter ("morphEngine")->getParameterIndex();
    host.notifications().clear();
    // Index 3 is Mid/Side. The synchronous notification runs the box's listeners before the call
    // returns, so the events can be read straight away without pumping messages.
    bar.routingModeBox.setSelectedItemIndex (3, juce::sendNotificationSync);
    bar.morphEngineBox.setSelectedItemIndex (0, juce::sendNotificationSync);
    // Reduces the events of one parameter to a line of words in the order they came, leaving out
    // other parameters. What is neither a begin nor a value reads as "end".
    auto gesturesOf = [&host] (int index)
    {
        juce::StringArray kinds;
        for (const auto& e : host.notifications().events)
            if (e.parameterIndex == index)
                kinds.add (e.kind == Kind::gestureBegin ? "begin" : e.kind == Kind::valueChanged ? "value" : "end");
        return kinds.joinIntoString (" ");
    };
    EXPECT_EQ (gesturesOf (routing), "begin value end");
    EXPECT_EQ (gesturesOf (engine), "begin value end");
    EXPECT_FLOAT_EQ (host.processor().getParameterState().getRawParameterValue ("routingMode")->load(), 3.0f);
    EXPECT_FLOAT_EQ (host.processor().getParameterState().getRawParameterValue ("morphEngine")->load(), 0.0f);

    // The bar's layout leaves the controls the editor placed in its pages where the editor put them.
    editor.setSize (1200, 800);
    // Taken after the editor has laid itself out at its new size, so the bar's own layout is the
    // one thing that runs between the two readings.
    const auto engineBounds = bar.morphEngineBox.getBounds();
    const auto routingBounds = bar.routingModeBox.getBounds();
    const auto engineShown = bar.morphEngineBox.isVisible();
    bar.resized();
    // This is why the bar must leave the box alone: its parent is now another component. As the
    // bar's child it would be hidden and given empty bounds, as in the layout test.
    EXPECT_NE (bar.morphEngineBox.getParentComponent(), &bar);
    EXPECT_EQ (bar.morphEngineBox.getBounds(), engineBounds);
    EXPECT_EQ (bar.routingModeBox.getBounds(), routingBounds);
    EXPECT_EQ (bar.morphEngineBox.isVisible(), engineShown);
}

TEST (TopBar, DialogsCloseWithTheBarAndTheirAnswersNeverReachIt)
{
    // Declared first and so destroyed last, after the editor and the rig that work with files in
    // it.
    tavo::test::TemporaryHome home;
    ensurePresetFolders();
    const auto file = getUserPresetFolder().getChildFile ("A.tavopreset");
    file.replaceWithText ("<PARAMS/>");

    {
        // The inner scope destroys the editor, and the bar with it, while the dialog is still open
        // and unanswered.
        tavo::test::OpenEditor open;
        auto& bar = I::topBar (open.editor());
        bar.showUserPresetRenameDialog (file);
        auto* dialog = kelo::ui::TopBarTestAccess::nameDialog (bar);
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getName(), "Rename User Preset");
        EXPECT_EQ (dialog->getTextEditorContents ("name"), "A");
        EXPECT_TRUE (dialog->isCurrentlyModal());
    }
    // Gives callbacks that were posted during the teardown time to run. A late answer that still
    // went through would rename the file, so its presence below matters as much as the missing
    // window.
    tavo::test::pumpMessages (200);
    EXPECT_EQ (tavo::test::findAlertWindow ("Rename User Preset"), nullptr);
    EXPECT_TRUE (file.existsAsFile());

    // Confirmed and cancelled dialogs.
    BarRig rig;
    rig.bar.showUserPresetRenameDialog (file);
    auto* dialog = kelo::ui::TopBarTestAccess::nameDialog (rig.bar);
    ASSERT_NE (dialog, nullptr);
    dialog->getTextEditor ("name")->setText ("Lead");
    // triggerClick posts the click instead of running it, so the rename happens while pumpUntil
    // handles messages. The dialog pointer turning null is the sign that the answer has been dealt
    // with.
    tavo::test::findButton (*dialog, "Rename")->triggerClick();
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return kelo::ui::TopBarTestAccess::nameDialog (rig.bar) == nullptr; }));
    const auto lead = getUserPresetFolder().getChildFile ("Lead.tavopreset");
    EXPECT_TRUE (lead.existsAsFile());
    EXPECT_FALSE (file.exists());

    rig.bar.showUserPresetFolderDialog (getUserPresetFolder());
    dialog = kelo::ui::TopBarTestAccess::nameDialog (rig.bar);
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "New User Folder");
    EXPECT_EQ (dialog->getTextEditorContents ("folderName"), "New Folder");
    // The cast reaches the public keyPressed of juce::Component, and the virtual call still ends
    // up in the dialog's own handling of Escape.
    static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return kelo::ui::TopBarTestAccess::nameDialog (rig.bar) == nullptr; }));
    EXPECT_FALSE (getUserPresetFolder().getChildFile ("New Folder").exists());
}

TEST (TopBar, DeleteAsksAgainBeforeDeletingForGoodWhenTheTrashRefuses)
{
    tavo::test::TemporaryHome home;
    ensurePresetFolders();
    BarRig rig;
    auto trashCalls = 0;
    // This trash counts its calls and returns false, which the bar takes as a refusal and follows
    // with the second question.
    kelo::ui::TopBarTestAccess::setTrash (rig.bar, [&trashCalls] (const juce::File&) { ++trashCalls; return false; });
    const auto file = getUserPresetFolder().getChildFile ("A.tavopreset");
    file.replaceWithText ("<PARAMS/>");

    EXPECT_EQ (kelo::ui::presets::deleteMessageFor (file), "Delete \"A.tavopreset\" from the User section?");
    rig.bar.showUserPresetDeleteDialog (file);
    ASSERT_TRUE (tavo::test::pressAlertButton ("Delete User Preset", "Delete"));
    ASSERT_TRUE (tavo::test::pressAlertButton ("Delete Permanently", "Cancel"));
    // Cancelling the second question neither tries the trash again nor touches the file.
    EXPECT_EQ (trashCalls, 1);
    EXPECT_TRUE (file.existsAsFile());

    // The same path from the start, now confirmed twice. The trash still refuses, so the file can
    // disappear only through the permanent deletion.
    rig.bar.showUserPresetDeleteDialog (file);
    ASSERT_TRUE (tavo::test::pressAlertButton ("Delete User Preset", "Delete"));
    ASSERT_TRUE (tavo::test::pressAlertButton ("Delete Permanently", "Delete"));
    EXPECT_FALSE (file.exists());

    // A trash that takes the item asks nothing more.
    const auto folder = getUserPresetFolder().getChildFile ("Kit");
    folder.createDirectory();
    // Really removes the item and returns true on success. The same dialog serves a folder as well
    // as a file.
    kelo::ui::TopBarTestAccess::setTrash (rig.bar, [] (const juce::File& f) { return f.deleteRecursively(); });
    rig.bar.showUserPresetDeleteDialog (folder);
    ASSERT_TRUE (tavo::test::pressAlertButton ("Delete User Preset", "Delete"));
    // A second question might appear a little later, so messages run for a while before its
    // absence is checked.
    tavo::test::pumpMessages (200);
    EXPECT_EQ (tavo::test::findAlertWindow ("Delete Permanently"), nullptr);
    EXPECT_FALSE (folder.exists());
}

TEST (TopBar, AnotherFileTheExtensionRuleLandsOnIsNamedBeforeItIsReplaced)
{
    tavo::test::TemporaryHome home;
    ensurePresetFolders();
    BarRig rig;
    const auto folder = getUserPresetFolder();
    // The file picked and the file written differ here: "Lead.old" stands for a choice whose name
    // the extension rule turns into "Lead.tavopreset".
    const auto chosen = folder.getChildFile ("Lead.old");
    const auto target = folder.getChildFile ("Lead.tavopreset");
    auto writes = 0;
    auto write = [&writes] { ++writes; };

    // Nothing there yet, or the chooser's own file (it warned already): written at once.
    kelo::ui::TopBarTestAccess::confirmReplacementThen (rig.bar, chosen, target, write);
    // The target now exists, yet the next call passes it as the chosen file too and writes without
    // asking. Together with the call before it that makes two writes.
    target.replaceWithText ("old");
    kelo::ui::TopBarTestAccess::confirmReplacementThen (rig.bar, target, target, write);
    EXPECT_EQ (writes, 2);
    tavo::test::pumpMessages (100);
    EXPECT_EQ (tavo::test::findAlertWindow ("Replace Preset File"), nullptr);

    EXPECT_EQ (kelo::ui::presets::replaceMessageFor (target), "\"Lead.tavopreset\" already exists. Replace it?");
    // Both conditions for asking now hold: the target exists and it is not the file that was
    // chosen. Cancel leaves the count at 2, and Replace raises it to 3.
    kelo::ui::TopBarTestAccess::confirmReplacementThen (rig.bar, chosen, target, write);
    ASSERT_TRUE (tavo::test::pressAlertButton ("Replace Preset File", "Cancel"));
    EXPECT_EQ (writes, 2);
    kelo::ui::TopBarTestAccess::confirmReplacementThen (rig.bar, chosen, target, write);
    ASSERT_TRUE (tavo::test::pressAlertButton ("Replace Preset File", "Replace"));
    EXPECT_EQ (writes, 3);
}

TEST (TopBar, SaveAndExportNameTheOtherFileTheirExtensionLandsOn)
{
    tavo::test::TemporaryHome home;
    ensurePresetFolders();
    BarRig rig;
    const auto folder = getUserPresetFolder();
    const auto lead = folder.getChildFile ("Lead.tavopreset");
    lead.replaceWithText ("old lead");

    // Saving to "Lead.old" lands on the existing "Lead.tavopreset". After Cancel neither the
    // file's text nor the bar's loaded name may have changed.
    kelo::ui::TopBarTestAccess::saveToChosenFile (rig.bar, folder.getChildFile ("Lead.old"));
    ASSERT_TRUE (tavo::test::pressAlertButton ("Replace Preset File", "Cancel"));
    EXPECT_EQ (lead.loadFileAsString(), "old lead");
    EXPECT_TRUE (rig.bar.loadedUserPresetName.isEmpty());

    kelo::ui::TopBarTestAccess::saveToChosenFile (rig.bar, folder.getChildFile ("Lead.old"));
    ASSERT_TRUE (tavo::test::pressAlertButton ("Replace Preset File", "Replace"));
    EXPECT_TRUE (lead.loadFileAsString().contains ("<TAVO_PRESET"));
    // The loaded name comes from the file that was written, without its extension, and is set once
    // the replacement is confirmed.
    EXPECT_EQ (rig.bar.loadedUserPresetName, "Lead");
    EXPECT_FALSE (folder.getChildFile ("Lead.old").exists());

    // A new name is saved at once; export asks the same way.
    kelo::ui::TopBarTestAccess::saveToChosenFile (rig.bar, folder.getChildFile ("Pad"));
    // No messages are pumped between the save and this check, so a save without a conflict has to
    // finish within the call. "Pad" has also gained the extension.
    EXPECT_TRUE (folder.getChildFile ("Pad.tavopreset").existsAsFile());
    const auto out = home.folder.getChildFile ("Out");
    // create also makes the missing "Out" folder, which has to exist before text can be written
    // into it.
    out.getChildFile ("Lead.tavopreset").create();
    out.getChildFile ("Lead.tavopreset").replaceWithText ("other");
    kelo::ui::TopBarTestAccess::exportPresetFileToChosen (rig.bar, folder.getChildFile ("Pad.tavopreset"), out.getChildFile ("Lead.txt"));
    ASSERT_TRUE (tavo::test::pressAlertButton ("Replace Preset File", "Cancel"));
    EXPECT_EQ (out.getChildFile ("Lead.tavopreset").loadFileAsString(), "other");
    kelo::ui::TopBarTestAccess::exportPresetFileToChosen (rig.bar, folder.getChildFile ("Pad.tavopreset"), out.getChildFile ("Lead.txt"));
    ASSERT_TRUE (tavo::test::pressAlertButton ("Replace Preset File", "Replace"));
    // The source is Pad and the target was Lead, so equal texts show that the export replaced the
    // old content with that of the exported preset.
    EXPECT_EQ (out.getChildFile ("Lead.tavopreset").loadFileAsString(), folder.getChildFile ("Pad.tavopreset").loadFileAsString());
}
