// The Sound Wizard's recipes, option cards and routes through the hooks the editor's session
// sets: every write reaches the processor as one begin/value/end, the editor follows, and the
// session's own duties (shape extension mark, slot selections, modulator cards) come along.
#include "core/FilterModelCatalogue.h"
#include "tests/support/WizardTesting.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/kelo/modulators/DragHeaderButton.h"
#include "ui/kelo/modulators/ModulatorsPanel.h"

#include <gtest/gtest.h>

namespace
{
using namespace tavo::test;
using I = EditorTestAccess;
using Kind = HostNotificationRecorder::Event::Kind;

// Joins the wizard fixture, which supplies the host, the event recorder and the started wizard,
// with two helpers: one checks the form of the recorded writes, the other turns a catalogue path
// into the number the corner parameters hold.
struct SessionRecipeTest : ::testing::Test, WizardFixture
{
    // Every notification belongs to a complete begin, value, end on one parameter.
    ::testing::AssertionResult everyWriteIsOneGesture()
    {
        // The recorder keeps one flat list in order of arrival, so the events are read in strides
        // of three. Interleaved gestures fail too: begin A, begin B, value A stops at event 0
        // because its second entry is not a value change.
        const auto& events = recorder().events;
        // An empty list has to fail here, since the loop below would pass it without looking at
        // anything.
        if (events.empty())
            return ::testing::AssertionFailure() << "nothing was written";
        // The size test comes first in the condition and so guards the two reads ahead. With seven
        // events the last stride starts at 6, and 8 >= 7 reports the incomplete tail.
        for (size_t i = 0; i < events.size(); i += 3)
            if (i + 2 >= events.size() || events[i].kind != Kind::gestureBegin || events[i + 1].kind != Kind::valueChanged
                || events[i + 2].kind != Kind::gestureEnd || events[i].parameterIndex != events[i + 1].parameterIndex
                || events[i].parameterIndex != events[i + 2].parameterIndex)
                return ::testing::AssertionFailure() << "not begin/value/end at event " << i << ": "
                                                     << describe (events, processor());
        return ::testing::AssertionSuccess();
    }

    int modelIndex (const char* path)
    {
        // Tests name models by path, so inserting or reordering catalogue entries does not change
        // what they ask for. A path that is not listed gives -1.
        const auto& catalogue = getModelCatalogue();
        for (size_t i = 0; i < catalogue.size(); ++i)
            if (juce::String (catalogue[i].path) == path)
                return (int) i;
        return -1;
    }
};

TEST_F (SessionRecipeTest, GoalRecipeThroughTheSessionWritesTheSoundAndTheEditorsSlots)
{
    auto& w = startWizard (false);
    // Cleared after the wizard has started, so that only writes made by the option are judged.
    recorder().clear();

    // The source has to be in place before the action runs, because the values below are those
    // expected for this source and goal together.
    w.sourceIndex = 1;   // Bass
    w.makeOptionAction ("Intent", 1)();   // Warm & Smooth

    EXPECT_TRUE (everyWriteIsOneGesture());
    // Values travel to the host in normalised form, so the cutoff is compared with half a hertz of
    // room for the float round trip.
    EXPECT_NEAR (value ("cutoff"), 2028.0f, 0.5f);
    EXPECT_EQ (value ("morphEngine"), 1.0f);
    EXPECT_EQ (value ("routingMode"), 0.0f);
    EXPECT_EQ (value ("ultra2Frame"), 0.0f);
    // Smooth Mix in the processor and in the editor's own slot selections.
    const auto lpGentle = modelIndex ("Core / EQ Filters / Low-pass / LP Gentle");
    // Corners 0 and 7 are the two ends of the eight slots. Each is read twice, from the processor
    // and from the editor's own copy, so an update that reaches just one of them is caught.
    const auto vocalAir = modelIndex ("Content-Focused Macros / Vocal Air");
    EXPECT_EQ ((int) value (tavo::ui::morphCornerIds[0]), lpGentle);
    EXPECT_EQ ((int) value (tavo::ui::morphCornerIds[7]), vocalAir);
    EXPECT_EQ (I::slotModelSelections (editor())[0], lpGentle);
    EXPECT_EQ (I::slotModelSelections (editor())[7], vocalAir);
}

TEST_F (SessionRecipeTest, EvolvingThroughTheSessionMakesThreeRoutesAndShowsTheirCards)
{
    auto& w = startWizard (true);
    // This lane becomes route 2 in the table below. Source 58 is not written as a source number:
    // it appears there as source 0 with the movement flag at 1, while destination 1 is written as
    // it is.
    w.laneSource2 = 58;
    w.laneDestination2 = 1;
    recorder().clear();

    w.makeOptionAction ("Modulators", 3)();   // Evolving

    EXPECT_TRUE (everyWriteIsOneGesture());
    // The inner parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    ASSERT_EQ (w.wizardRouteRows, (std::vector<int> { 1, 2, 3 }));
    const std::tuple<int, float, float, float, float> routes[] {
        // route, source, movement flag, destination, amount
        { 1, 1.0f, 0.0f, 4.0f, 0.16f }, { 2, 0.0f, 1.0f, 1.0f, 0.11f }, { 3, 5.0f, 0.0f, 5.0f, 0.08f }
    };
    for (const auto& [n, source, movement, destination, amount] : routes)
    {
        const juce::String r (n);
        EXPECT_EQ (value ("modOn" + r), 1.0f) << n;
        EXPECT_EQ (value ("modSrc" + r), source) << n;
        EXPECT_EQ (value ("modSrcMovement" + r), movement) << n;
        EXPECT_EQ (value ("modDst" + r), destination) << n;
        EXPECT_NEAR (value ("modAmount" + r), amount, 1.0e-3f) << n;
    }

    // Exactly the modulator cards of the sources now in use are shown: LFO 1, ENV 2, Movement.
    for (auto* card : I::modulatorsPanel (editor()).cards)
    {
        // Both outcomes are compared, so a card left showing for an unused source fails just as a
        // missing one does.
        const auto inUse = card->sourceId == 1 || card->sourceId == 5 || card->sourceId == 58;
        EXPECT_EQ (card->isVisible(), inUse) << card->title;
    }
}

TEST_F (SessionRecipeTest, ExtensionShapeThroughTheSessionWritesOnlyTheExtensionAndMarksIt)
{
    auto& state = I::parameterState (editor()).state;
    // The mark is removed first, so finding it at the end proves that this shape change set it.
    state.removeProperty ("lfoShapeExtensionStateVersion", nullptr);
    host.setPlainValue ("lfoShape", 6.0f);
    auto& w = startWizard (false);
    recorder().clear();

    w.setWizardLfoShape (51);   // Shark Fin

    // The whole event list is compared as text, so an extra write to lfoShape would show by name.
    // The 0.5 is the normalised form of the plain value 2 read back below.
    EXPECT_EQ (describe (recorder().events, processor()),
               describe ({ { Kind::gestureBegin, parameterIndexOf (processor(), "lfoShapeExtension"), 0.0f },
                           { Kind::valueChanged, parameterIndexOf (processor(), "lfoShapeExtension"), 0.5f },
                           { Kind::gestureEnd, parameterIndexOf (processor(), "lfoShapeExtension"), 0.0f } }, processor()));
    EXPECT_EQ (value ("lfoShapeExtension"), 2.0f);
    EXPECT_EQ (value ("lfoShape"), 6.0f);
    EXPECT_EQ ((int) state["lfoShapeExtensionStateVersion"], 1);
}

TEST_F (SessionRecipeTest, OneBatchCardOfEveryStepThroughTheSession)
{
    struct Case
    {
        const char* step;
        int card;
        std::vector<std::pair<const char*, float>> values;
    };
    const Case cases[] {
        { "Gain", 2, { { "inputTrim", 3.0f }, { "outputTrim", -1.5f }, { "loudnessMatch", 1.0f }, { "emergencyLimiter", 1.0f } } },
        { "Morph", 2, { { "resonance", 0.42f }, { "drive", 5.5f }, { "character", 0.48f }, { "autoComp", 1.0f } } },
        { "Stereo", 1, { { "stereoWidthEnabled", 1.0f }, { "stereoWidthAuto", 1.0f }, { "stereoImageWidth", 1.22f }, { "stereoWidthHigh", 1.22f } } },
        { "Drive", 2, { { "postDriveType", 2.0f }, { "postDriveDb", 7.0f }, { "autoComp", 1.0f } } },
        { "Output", 2, { { "mix", 0.86f }, { "outputTrim", -2.0f }, { "emergencyLimiter", 1.0f } } },
        { "Review", 0, { { "autoComp", 1.0f }, { "emergencyLimiter", 1.0f }, { "clipEnable", 0.0f } } },
    };
    // These start opposite to what the Review row expects, so its 0 and 1 cannot simply be left
    // over from the setup.
    host.setPlainValue ("clipEnable", 1.0f);
    host.setPlainValue ("autoComp", 0.0f);
    auto& w = startWizard (true);
    // All cases share one wizard and one processor, and values carry over from card to card:
    // autoComp is already 1 from the Morph card when the Drive card runs.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.step) + " " + juce::String (c.card));
        recorder().clear();
        w.makeOptionAction (c.step, c.card)();
        for (const auto& [id, expected] : c.values)
            EXPECT_NEAR (value (id), expected, 1.0e-3f) << id;
        EXPECT_TRUE (everyWriteIsOneGesture());
    }
}
} // namespace
