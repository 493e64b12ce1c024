/*
 * Checks how LFO parameters and published modulation turn into readout text and control positions.
 * The functions under test read a parameter state, real or fake, and for the rate also a view
 * holding tempo, snapshot and clock. Plain JUCE controls behind a lookup then show that following
 * the parameters fires no callback and writes nothing to the host. The last test runs the same
 * step in a real editor.
 */
#include "engine/matrix/ModulationSnapshot.h"
#include "support/EditorTestSupport.h"
#include "support/FakeParameterState.h"
#include "support/OfflineHost.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/modulation/LfoReadouts.h"
#include "ui/editor/modulation/RouteTexts.h"

#include <gtest/gtest.h>

using namespace tavo::ui;
using tavo::test::FakeParameterState;
using tavo::test::OfflineHost;

namespace
{
// Place of LFO1's rate among the snapshot's current values.
constexpr int lfo1RateSlot = 9;
// A fixed clock in milliseconds, so a snapshot's age is exact: published at now - 10 it is fresh,
// at now - 5000 it is stale.
constexpr double now = 50000.0;

struct LfoReadoutHost
{
    LfoReadoutHost() { tavo::test::resetToLayoutDefaults (host.processor()); }
    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }
    OfflineHost host;
};

// A view at 120 bpm. A null snapshot stands for no modulation, and then the publishing time has no
// bearing on the tests' results.
LiveProcessorView viewAt (const ModulationSnapshot* snapshot, double publishedAt)
{
    LiveProcessorView view;
    view.hostBpm = 120.0f;
    view.snapshot = snapshot;
    view.snapshotTimeMs = publishedAt;
    view.nowMs = now;
    return view;
}

// The three LFO cards' shape, sync-note and rate controls, found by identifier.
struct LfoWidgets
{
    // The callbacks and the lookup capture this object's address, so it has to stay in place while
    // they are in use.
    LfoWidgets()
    {
        for (int i = 0; i < 3; ++i)
        {
            // Ids 1 to 50 serve the plain shapes and those from 51 the extensions, so extension 3
            // needs item 53.
            for (int id = 1; id <= 54; ++id)
                shapes[i].addItem ("shape " + juce::String (id), id);
            // One item for each division 0 to 9. The sync note value 10 has none on purpose.
            for (int id = 1; id <= 10; ++id)
                notes[i].addItem ("note " + juce::String (id), id);
            // Wide enough for a division index as well as a rate in Hz, and without a step, so 3.3
            // is kept as it is.
            rates[i].setRange (0.0, 20.0);
            // One counter serves all nine controls; a single notification from any of them makes
            // the final count nonzero.
            rates[i].onValueChange = [this] { ++valueCallbacks; };
            shapes[i].onChange = notes[i].onChange = [this] { ++valueCallbacks; };
        }
    }

    ControlLookup lookup()
    {
        // Takes an identifier apart by comparing it with the three possible names. The first LFO
        // carries no number: "lfoRate" gives 0, "lfo2Rate" gives 1, and a name that fits none
        // gives -1.
        const auto index = [] (const juce::String& id, const char* suffix) -> int
        {
            for (int i = 0; i < 3; ++i)
                if (id == (i == 0 ? juce::String ("lfo") : "lfo" + juce::String (i + 1)) + suffix)
                    return i;
            return -1;
        };
        return { [this, index] (const juce::String& id) -> juce::Slider*
                 {
                     const auto i = index (id, "Rate");
                     return i < 0 ? nullptr : &rates[i];
                 },
                 [this, index] (const juce::String& id) -> juce::ComboBox*
                 {
                     // Shapes are tried first, then sync notes; an identifier matching neither
                     // yields null.
                     if (const auto i = index (id, "Shape"); i >= 0)
                         return &shapes[i];
                     const auto i = index (id, "SyncNote");
                     return i < 0 ? nullptr : &notes[i];
                 },
                 [] (const juce::String&) -> juce::Button* { return nullptr; } };
    }

    juce::ComboBox shapes[3], notes[3];
    juce::Slider rates[3];
    int valueCallbacks = 0;
};
} // namespace

TEST (LfoReadouts, RateReadsAsHzOrAsTheDivisionModulationMovesItTo)
{
    LfoReadoutHost h;
    h.host.setPlainValue ("lfoSync", 1.0f);
    h.host.setPlainValue ("lfoSyncNote", 2.0f);   // 1/4
    // With no snapshot the chosen division is shown: one beat per cycle at 120 bpm is 2 Hz.
    EXPECT_EQ (formatLfoRateReadout (h.state(), viewAt (nullptr, 0.0), 1), "1/4 (2.00 Hz)");

    ModulationSnapshot snapshot;
    ModulationSnapshot::Values values;
    auto* rate = h.state().getParameter ("lfoRate");
    // Raises the published rate by 0.2 on the normalised scale. The readout names a division
    // again, 1/16, which is four cycles per beat or 8 Hz.
    values.current[lfo1RateSlot] = rate->getValue() + 0.2f;
    snapshot.publish (values);
    EXPECT_EQ (formatLfoRateReadout (h.state(), viewAt (&snapshot, now - 10.0), 1), "1/16 (8.00 Hz)");

    // "SPECIAL" plays the special step's division, scaled by the modulation factor (none here).
    h.host.setPlainValue ("lfoSyncNote", 10.0f);
    EXPECT_EQ (formatLfoRateReadout (h.state(), viewAt (nullptr, 0.0), 1),
               "Legacy (" + formatRateHz (syncDivisionRateHz (h.state(), 120.0f, 10)) + ")");

    // A free LFO with a stale block reads its own rate.
    h.host.setPlainValue ("lfo3Rate", 0.5f);
    EXPECT_EQ (formatLfoRateReadout (h.state(), viewAt (&snapshot, now - 5000.0), 3), "0.500 Hz");

    // A state without these parameters yields an empty text.
    FakeParameterState none;
    EXPECT_EQ (formatLfoRateReadout (none, viewAt (nullptr, 0.0), 1), "");
}

// A nonzero extension wins over the shape: 3 gives 50 + 3 = 53. At 0 the shape counts, 7 + 1 = 8.
// A shape of 60 is held at the last plain item, 50, and a missing parameter gives the first.
TEST (LfoReadouts, ShapeItemTakesTheExtensionFirst)
{
    LfoReadoutHost h;
    h.host.setPlainValue ("lfo2Shape", 7.0f);
    h.host.setPlainValue ("lfo2ShapeExtension", 3.0f);
    EXPECT_EQ (lfoShapeItemId (h.state(), 2), 53);
    h.host.setPlainValue ("lfo2ShapeExtension", 0.0f);
    EXPECT_EQ (lfoShapeItemId (h.state(), 2), 8);

    FakeParameterState outOfRange { { "lfo2Shape", 0.0f, 100.0f, 60.0f } };
    EXPECT_EQ (lfoShapeItemId (outOfRange, 2), 50);
    FakeParameterState none;
    EXPECT_EQ (lfoShapeItemId (none, 2), 1);
}

TEST (LfoReadouts, ControlsFollowTheParametersWithoutWritingBack)
{
    LfoReadoutHost h;
    LfoWidgets w;
    bool updating = false;
    h.host.setPlainValue ("lfoSync", 1.0f);
    h.host.setPlainValue ("lfoSyncNote", 10.0f);   // "SPECIAL": no item
    h.host.setPlainValue ("lfo2ShapeExtension", 3.0f);

    EXPECT_TRUE (syncLfoShapeAndSyncWidgets (h.state(), w.lookup(), updating));
    // Value 10 leaves the combo without a selection, while the synced knob, which holds a division
    // index, stops at 9.
    EXPECT_EQ (w.notes[0].getSelectedId(), 0);
    EXPECT_EQ (w.notes[1].getSelectedId(), 3);
    EXPECT_DOUBLE_EQ (w.rates[0].getValue(), 9.0);
    EXPECT_EQ (w.shapes[1].getSelectedId(), 53);
    // The flag is down again after the call, so later user changes are not mistaken for updates.
    EXPECT_FALSE (updating);

    // A host change of the sync note moves the synced knob once; the next call finds nothing to do.
    h.host.notifications().clear();
    h.host.setPlainValue ("lfoSyncNote", 4.0f);
    // Setting the parameter is itself logged, so the log is cleared again before the call under
    // test.
    h.host.notifications().clear();
    EXPECT_TRUE (syncLfoShapeAndSyncWidgets (h.state(), w.lookup(), updating));
    EXPECT_DOUBLE_EQ (w.rates[0].getValue(), 4.0);
    EXPECT_EQ (w.notes[0].getSelectedId(), 5);
    EXPECT_FALSE (syncLfoShapeAndSyncWidgets (h.state(), w.lookup(), updating));
    EXPECT_EQ (w.valueCallbacks, 0);
    EXPECT_TRUE (h.host.notifications().events.empty());

    // A free LFO's knob belongs to its attachment and is left alone.
    h.host.setPlainValue ("lfo2SyncNote", 7.0f);
    // A value that is no division index, so overwriting it with the new sync note 7 would show.
    w.rates[1].setValue (3.3, juce::dontSendNotification);
    syncLfoShapeAndSyncWidgets (h.state(), w.lookup(), updating);
    EXPECT_DOUBLE_EQ (w.rates[1].getValue(), 3.3);
}

TEST (LfoReadouts, TheEditorMirrorsAHostSyncNoteChangeOnItsCards)
{
    OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    host.setPlainValue ("lfoSync", 1.0f);
    host.setPlainValue ("lfoSyncNote", 6.0f);
    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();
    host.notifications().clear();

    EditorTestAccess::syncLfoShapeAndSyncControls (editor);
    auto& panel = EditorTestAccess::modRack (editor).modulatorsPanel;
    // An assertion rather than an expectation, because the next line dereferences the slider.
    ASSERT_NE (panel.findSlider ("lfoRate"), nullptr);
    // The synced knob stands at the division index, 6, and the combo at that index plus one.
    EXPECT_DOUBLE_EQ (panel.findSlider ("lfoRate")->getValue(), 6.0);
    EXPECT_EQ (panel.findComboBox ("lfoSyncNote")->getSelectedId(), 7);
    EXPECT_TRUE (host.notifications().events.empty());
}
