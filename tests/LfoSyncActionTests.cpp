// The LFO cards' tempo controls: the sync switch rebinds the rate knob and writes the tempo-synced
// rate, a division choice writes it too, and nothing but the user's own change writes anything.
#include <gtest/gtest.h>

#include "engine/frame/EngineMeters.h"
#include "parameters/SyncDivisions.h"
#include "support/BindingTesting.h"
#include "support/ModulationEditTesting.h"
#include "support/WritableMeters.h"
#include "ui/editor/actions/LfoSyncActions.h"
#include "ui/editor/modulation/RouteAccess.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;

namespace
{
constexpr int quarter = 2, eighth = 3, sixteenth = 4, whole = 0, thirtySecond = 5;

using tavo::test::meters;

struct Lfo1
{
    TAVOAudioProcessorEditor& e;
    juce::Button& sync() { return *I::modulatorsPanel (e).findButton ("lfoSync"); }
    juce::ComboBox& note() { return *I::modulatorsPanel (e).findComboBox ("lfoSyncNote"); }
    juce::Slider& rate() { return *I::modulatorsPanel (e).findSlider ("lfoRate"); }
    // The user's switch: the click the button's binding writes, then its state change.
    void switchSync (bool on) { sync().setToggleState (on, juce::sendNotificationSync); }
    void choose (int division) { note().setSelectedItemIndex (division, juce::sendNotificationSync); }
    bool boundAsFree() { return I::lfoRateBoundSlider (e, 0) == &rate(); }
};

std::vector<float> rateWrites (OpenModulationEditor& m)
{
    std::vector<float> hz;
    auto& rate = *m.state().getParameter ("lfoRate");
    for (const auto& ev : m.events())
        if (ev.parameterIndex == m.indexOf ("lfoRate") && ev.kind == OpenModulationEditor::Kind::valueChanged)
            hz.push_back (rate.convertFrom0to1 (ev.value));
    return hz;
}
} // namespace

TEST (LfoSyncActions, TheTempoSyncedRate)
{
    struct Case
    {
        double bpm;
        int index;
        float hz;
    };
    for (const auto c : { Case { 120.0, quarter, 2.0f }, Case { 150.0, sixteenth, 10.0f }, Case { 2.0, whole, 0.05f },
                          Case { 200.0, thirtySecond, 20.0f }, Case { 10.0, quarter, 0.16667f }, Case { 0.0, quarter, 0.05f },
                          Case { 120.0, 6, 6.0f }, Case { 120.0, 11, 2.0f } })
        EXPECT_NEAR (tavo::ui::tempoSyncedRateHz (c.bpm, tavo::ui::tempoSyncedBeatsPerCycle (c.index, true, 0)), c.hz, 1.0e-4f)
            << c.bpm << " bpm, item " << c.index;

    // No selection and SPECIAL take "syncSpecialStep1".
    EXPECT_EQ (tavo::ui::tempoSyncedBeatsPerCycle (-1, true, eighth), 0.5);
    EXPECT_EQ (tavo::ui::tempoSyncedBeatsPerCycle (10, true, 12), 0.375);
    EXPECT_EQ (tavo::ui::tempoSyncedBeatsPerCycle (-1, true, -1), 4.0);
    EXPECT_EQ (tavo::ui::tempoSyncedBeatsPerCycle (-1, false, 0), 1.0);
}

TEST (LfoSyncActions, SwitchingSyncOnWritesTheRateForTheHostTempo)
{
    struct Case
    {
        float bpm;
        int division;
        float hz;
    };
    for (const auto c : { Case { 120.0f, quarter, 2.0f }, Case { 150.0f, sixteenth, 10.0f }, Case { 2.0f, whole, 0.05f },
                          Case { 200.0f, thirtySecond, 20.0f }, Case { 10.0f, quarter, 0.16667f } })
    {
        OpenModulationEditor m;
        auto& e = m.editor();
        Lfo1 lfo { e };
        m.host.setPlainValue ("lfoRate", 1.0f);
        m.events().clear();
        meters (m.host.processor()).hostBpm = c.bpm;
        lfo.choose (c.division);
        EXPECT_TRUE (rateWrites (m).empty()) << "sync is off";
        EXPECT_EQ (m.plain ("lfoSyncNote"), (float) c.division);

        lfo.switchSync (true);
        const auto written = rateWrites (m);
        ASSERT_EQ (written.size(), 1u) << c.bpm;
        EXPECT_NEAR (written[0], c.hz, 5.0e-4f) << c.bpm;   // the rate keeps three decimals
        EXPECT_TRUE (m.everyChangeInsideGestures());
        EXPECT_FALSE (lfo.boundAsFree());
        EXPECT_EQ (lfo.rate().getTextFromValue (lfo.rate().getValue()), syncDivisionNames[c.division]);
    }
}

TEST (LfoSyncActions, TheReadoutsUseTheirOwnTempoFloor)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    Lfo1 lfo { e };
    meters (m.host.processor()).hostBpm = 10.0f;
    lfo.choose (quarter);
    lfo.switchSync (true);
    EXPECT_NEAR (m.plain ("lfoRate"), 0.16667f, 5.0e-4f);
    EXPECT_NEAR (tavo::ui::syncDivisionRateHz (m.state(), 10.0f, quarter), 0.3333f, 1.0e-3f);
    EXPECT_TRUE (I::formatLfoRateReadout (e, 1).contains ("0.33")) << I::formatLfoRateReadout (e, 1);
}

TEST (LfoSyncActions, ADivisionChoiceWhileSyncedAndTheLegacyDivision)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    Lfo1 lfo { e };
    lfo.switchSync (true);
    m.events().clear();

    lfo.choose (eighth);
    ASSERT_EQ (rateWrites (m).size(), 1u);
    EXPECT_NEAR (rateWrites (m)[0], 4.0f, 1.0e-4f);

    // The same rate again sends nothing.
    m.events().clear();
    lfo.note().onChange();
    EXPECT_TRUE (rateWrites (m).empty());

    // SPECIAL shows no item; "syncSpecialStep1" gives the division.
    m.host.setPlainValue ("syncSpecialStep1", (float) eighth);
    m.host.setPlainValue ("lfoRate", 1.0f);
    lfo.note().setSelectedId (0, juce::dontSendNotification);
    m.events().clear();
    I::modulatorsPanel (e).findComboBox ("lfoSyncNote")->onChange();
    ASSERT_EQ (rateWrites (m).size(), 1u);
    EXPECT_NEAR (rateWrites (m)[0], 4.0f, 1.0e-4f);
}

TEST (LfoSyncActions, SwitchingSyncOffGivesTheKnobBackToTheRate)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    Lfo1 lfo { e };
    m.host.setPlainValue ("lfoRate", 1.0f);
    lfo.choose (quarter);
    m.events().clear();
    lfo.switchSync (true);
    lfo.switchSync (false);
    EXPECT_TRUE (lfo.boundAsFree());
    EXPECT_NEAR (lfo.rate().getValue(), 2.0, 1.0e-4);
    EXPECT_EQ (rateWrites (m).size(), 1u);
}

TEST (LfoSyncActions, OnlyTheUsersOwnChangeWrites)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    Lfo1 lfo { e };
    m.host.setPlainValue ("lfoRate", 1.0f);
    lfo.choose (quarter);

    // Hovering and pressing report a state change: nothing is rebound or written.
    m.events().clear();
    lfo.sync().setState (juce::Button::buttonOver);
    lfo.sync().setState (juce::Button::buttonDown);
    lfo.sync().setState (juce::Button::buttonNormal);
    EXPECT_TRUE (m.events().empty()) << tavo::test::describe (m.events(), m.host.processor());
    EXPECT_TRUE (lfo.boundAsFree());

    // Automation switches sync on: the knob follows, the rate is left alone.
    m.host.setPlainValue ("lfoSync", 1.0f);
    EXPECT_TRUE (lfo.sync().getToggleState());
    EXPECT_FALSE (lfo.boundAsFree());
    EXPECT_TRUE (rateWrites (m).empty());

    // Hovering after a tempo change leaves the rate alone too.
    meters (m.host.processor()).hostBpm = 150.0f;
    lfo.sync().setState (juce::Button::buttonOver);
    lfo.sync().setState (juce::Button::buttonNormal);
    EXPECT_TRUE (rateWrites (m).empty());

    // The editor showing a division itself (the synced knob turned by the user picks the
    // division) writes the sync note once, through the knob, and no rate.
    m.events().clear();
    lfo.rate().setValue (5.0, juce::sendNotificationSync);
    EXPECT_EQ (m.plain ("lfoSyncNote"), 5.0f);
    EXPECT_EQ (tavo::test::eventsOf (m.host.notifications(), m.indexOf ("lfoSyncNote")).values, 1);
    EXPECT_TRUE (rateWrites (m).empty());

    // Automation switches sync off: bound to the rate again, nothing written.
    m.events().clear();
    m.host.setPlainValue ("lfoSync", 0.0f);
    EXPECT_TRUE (lfo.boundAsFree());
    EXPECT_EQ (tavo::test::describe (m.events(), m.host.processor()), "value lfoSync; ");
}
