// The MATRIX page as the editor opens it: the routes in use flagged and the first selected, the
// route rows' value texts, and an opening that leaves the session exactly as it was.
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/pages/PageSlots.h"

#include <gtest/gtest.h>

using I = EditorTestAccess;
using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using tavo::test::describe;
using Event = tavo::test::HostNotificationRecorder::Event;

namespace
{
// The value is in the parameter's own units, not normalised to 0 to 1.
struct Setting
{
    const char* id;
    float plainValue;
};

// The lists use zero-based route indices while the parameter ids count from 1, so modAmount3
// belongs to index 2. The flagged indices must be in ascending order, because the test collects
// them that way.
struct StartupCase
{
    const char* name;
    std::vector<Setting> settings;
    std::vector<int> flagged;
    int selected;
    int slotsLeft;
};

// With nothing in use the first route is still flagged, which leaves 47 of 48 slots. The two small
// amounts lie on either side of the threshold. A switch, a via, a source or a destination is
// enough by itself to count as in use, and with two routes in use the lower index is selected.
const StartupCase startupCases[] {
    { "nothing in use", {}, { 0 }, 0, 47 },
    { "an amount above the threshold", { { "modAmount3", 0.0002f } }, { 2 }, 2, 47 },
    { "an amount below the threshold", { { "modAmount3", 0.00005f } }, { 0 }, 0, 47 },
    { "only switched on", { { "modOn7", 1.0f } }, { 6 }, 6, 47 },
    { "only a via", { { "modVia9", 3.0f } }, { 8 }, 8, 47 },
    { "routes 5 and 12", { { "modSrc5", 1.0f }, { "modDst12", 4.0f } }, { 4, 11 }, 4, 46 },
};
} // namespace

TEST (MatrixStartup, TheRoutesInUseAreFlaggedAndTheFirstSelected)
{
    for (const auto& c : startupCases)
    {
        SCOPED_TRACE (c.name);
        OfflineHost host;
        host.prepare (48000.0, 512);
        tavo::test::resetToLayoutDefaults (host.processor());
        for (const auto& s : c.settings)
            ASSERT_TRUE (host.setPlainValue (s.id, s.plainValue)) << s.id;

        // The settings must be in place before this point, since the flags and the selection are
        // worked out from them as the editor opens.
        OpenEditor open (host.processor());
        auto& panel = I::matrixPanel (open.editor());
        std::vector<int> flagged;
        for (int i = 0; i < kelo::ui::MatrixPanel::numRoutes; ++i)
            if (panel.revealedRoutes[(size_t) i])
                flagged.push_back (i);
        EXPECT_EQ (flagged, c.flagged);
        EXPECT_EQ (panel.getSelectedRoute(), c.selected);
        EXPECT_TRUE (panel.addRouteButton.isEnabled());
        EXPECT_EQ (panel.addRouteButton.getTooltip(), "Add a modulation route. " + juce::String (c.slotsLeft) + " slots remain.");
    }
}

TEST (MatrixStartup, RouteRowsReadTheirValuesInTheirOwnTerms)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& p = host.processor();
    tavo::test::resetToLayoutDefaults (p);
    host.setPlainValue ("modAmount3", 0.123f);
    host.setPlainValue ("modSlew3", 12.34f);
    host.setPlainValue ("modMin3", 0.256f);
    host.setPlainValue ("stereoWidthSplitHz", 260.0f);
    OpenEditor open (p);
    auto& editor = open.editor();
    auto& row = *I::matrixPanel (editor).rows[2];

    // The amount reads in the terms of the destination of the moment.
    host.setPlainValue ("modDst3", 42.0f);   // LFO1 Rate
    row.amountSlider.updateText();
    // The stored 0.123 is shown as a whole percentage with a sign, followed by the unit of the LFO
    // rate.
    EXPECT_EQ (row.amountSlider.getTextFromValue (row.amountSlider.getValue()), "+12% rate");
    EXPECT_EQ (row.slewSlider.getTextFromValue (row.slewSlider.getValue()), "12.3 ms");
    EXPECT_EQ (row.minSlider.getTextFromValue (row.minSlider.getValue()), "26%");
    // These values go straight to the formatter, outside the range of the slider, and show that
    // the text itself is limited to 0% to 100%.
    EXPECT_EQ (row.curveAmountSlider.getTextFromValue (1.7), "100%");
    EXPECT_EQ (row.maxSlider.getTextFromValue (-0.2), "0%");

    auto& split = I::gainStagePage (editor).stereoSliders[tavo::ui::slots::gain::splitKnob];
    EXPECT_EQ (split.getTextFromValue (split.getValue()), "260 Hz");
    // Typed text is read back with its suffix: 1.2k means 1.2 * 1000 Hz.
    EXPECT_DOUBLE_EQ (split.getValueFromText ("1.2k"), 1200.0);
    auto& bassFrequency = I::sonicControlPage (editor).bassBoostFreqSlider;
    EXPECT_EQ (bassFrequency.getTextFromValue (12345.0), "12.3 kHz");
}

TEST (MatrixStartup, RouteRowsShowTheirSourceViaAndDestination)
{
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& p = host.processor();
    tavo::test::resetToLayoutDefaults (p);
    for (const Setting& s : { Setting { "modOn5", 1.0f }, Setting { "modSrc5", 12.0f }, Setting { "modVia5", 3.0f },
                              Setting { "modDst5", 42.0f } })
        ASSERT_TRUE (host.setPlainValue (s.id, s.plainValue)) << s.id;

    OpenEditor open (p);
    auto& editor = open.editor();
    auto& panel = I::matrixPanel (editor);
    // Two separate panels show the same routes, so both must pick up the stored values. A combo
    // box uses id 0 for no selection, so each id is the parameter value plus one: source 12 has id
    // 13. Route 6 was left at its default source 0 and therefore shows id 1.
    for (auto* shown : { &panel, &I::modRack (editor).matrixPanel })
    {
        auto& row = *shown->rows[4];
        EXPECT_EQ (row.sourceBox.getSelectedId(), 13);
        EXPECT_EQ (row.viaBox.getSelectedId(), 4);
        EXPECT_EQ (row.destinationBox.getSelectedId(), 43);
        EXPECT_EQ (shown->rows[5]->sourceBox.getSelectedId(), 1);
    }

    // A source changed later reaches the row's box, and the route filter reads the new name.
    auto& row = *panel.rows[4];
    // Item indices start at 0 and ids at 1, so item 8 is the source with value 8 and id 9. The
    // assertion after it makes sure the present name does not already match, or the row would
    // never be hidden.
    const auto laterSource = row.sourceBox.getItemText (8);
    ASSERT_FALSE (row.sourceBox.getText().containsIgnoreCase (laterSource));
    panel.searchBox.setText (laterSource, true);
    // The filter takes effect through the message loop, so the row is only checked after messages
    // have run.
    tavo::test::pumpMessages (20);
    EXPECT_FALSE (row.isVisible());
    host.setPlainValue ("modSrc5", 8.0f);
    // Brings the new parameter value to the row's box. The search text stays the same, so the row
    // can reappear only if the filter is applied again with the new name.
    I::refreshLiveControlState (editor);
    EXPECT_EQ (row.sourceBox.getSelectedId(), 9);
    EXPECT_TRUE (row.isVisible());
}

//==============================================================================
// Opening the editor, visiting every page, idling and closing it leaves the session byte for byte
// as it was and tells the host nothing.
struct OpeningCase
{
    const char* name;
    int program;   // -1: the layout's defaults and the settings only
    std::vector<Setting> settings;
};

// GoogleTest finds this overload by the type of its argument and prints the case name in place of
// the raw bytes of the struct.
void PrintTo (const OpeningCase& c, std::ostream* os) { *os << c.name; }

class OpeningChangesNothing : public testing::TestWithParam<OpeningCase>
{
};

TEST_P (OpeningChangesNothing, StateBytesAndHostStayAsTheyWere)
{
    const auto& c = GetParam();
    OfflineHost host;
    host.prepare (48000.0, 512);
    auto& p = host.processor();
    // A program replaces the parameter values, so it has to be loaded before the individual
    // settings are applied.
    if (c.program >= 0)
        p.setCurrentProgram (c.program);
    else
        tavo::test::resetToLayoutDefaults (p);
    for (const auto& s : c.settings)
        ASSERT_TRUE (host.setPlainValue (s.id, s.plainValue)) << s.id;
    if (c.program >= 0)
    {
        ASSERT_EQ (p.getCurrentProgram(), c.program);
    }
    // Lets work queued by the setup finish before the snapshot; otherwise a late update would look
    // like a change made by the editor.
    tavo::test::pumpMessages (50);
    const auto before = host.saveState();
    // Setting up also notifies the host, so those events are dropped and only later ones count.
    host.notifications().clear();

    {
        // The inner scope destroys the editor before the state is compared, which makes closing it
        // part of what is tested.
        OpenEditor open (p);
        for (int page = 0; page < TAVOAudioProcessorEditor::numPages; ++page)
        {
            I::selectPage (open.editor(), page);
            tavo::test::pumpMessages (50);
        }
        // A longer idle period gives timers and delayed callbacks on the last page time to run
        // while the editor is still open.
        tavo::test::pumpMessages (2000);
    }
    // Delivers messages that were posted while the editor was closing.
    tavo::test::pumpMessages (50);

    EXPECT_TRUE (host.notifications().events.empty()) << describe (host.notifications().events, p);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole state blocks.
    EXPECT_TRUE (host.saveState() == before);
    // A setting that was altered before the snapshot would be the same in both states and pass the
    // comparison above, so each one is also checked against the value it was given.
    for (const auto& s : c.settings)
        EXPECT_FLOAT_EQ (p.getParameterState().getRawParameterValue (s.id)->load(), s.plainValue) << s.id;
}

// Route 4: trigger 3 to Cutoff, bipolar, amount 0 (plays as stored); route 6 an "Add (+)" route with
// a negative amount; the ducking bands, clip solos, processor input and trigger watch that the
// pages' and cards' callbacks would rewrite; LFO 2 synced to SPECIAL; a split compressor on the
// sidechain.
const std::vector<Setting> openingSettings {
    { "modOn4", 1.0f },
    { "modSrc4", 33.0f },
    { "modDst4", 4.0f },
    { "modMode4", 2.0f },
    { "modAmount4", 0.0f },
    { "modOn6", 1.0f },
    { "modSrc6", 1.0f },
    { "modDst6", 5.0f },
    { "modMode6", 0.0f },
    { "modAmount6", -0.3f },
    { "sidechainPumpTargetBand2Enable", 1.0f },
    { "sidechainPumpTargetBand3Enable", 1.0f },
    { "clipBand1Solo", 1.0f },
    { "clipBand2Solo", 1.0f },
    { "modProcInA1", 31.0f },
    { "modTriggerSource3", 40.0f },
    { "lfo2Sync", 1.0f },
    { "lfo2SyncNote", 10.0f },
    { "sidechainSource", 1.0f },
    { "sidechainCompMode", 1.0f },
};

// The program cases run with stored values alone, while the fixture starts from the defaults and
// adds the settings above. The case names become part of the test names, so they must be unique
// and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P (MatrixStartup, OpeningChangesNothing,
                          testing::Values (OpeningCase { "InitPatch", 0, {} }, OpeningCase { "Program1", 1, {} },
                                           OpeningCase { "Program57", 57, {} }, OpeningCase { "Program140", 140, {} },
                                           OpeningCase { "Program260", 260, {} }, OpeningCase { "Program385", 385, {} },
                                           OpeningCase { "Fixture", -1, openingSettings }),
                          [] (const testing::TestParamInfo<OpeningCase>& param) { return std::string (param.param.name); });
