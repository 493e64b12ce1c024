// The modulation's per-sample work skips what no route or trigger reads; the output must stay
// bit for bit what the full evaluation gave. Each case renders through the processor and compares a
// hash of the output bytes, and of the snapshot the last block published, with the ones the full
// per-sample evaluation produced.

#include "support/AudioTestSignals.h"
#include "support/FloatBitsHash.h"
#include "support/OfflineHost.h"

#include "engine/matrix/ModulationSnapshot.h"
#include "engine/modulation/ModulationSourceTable.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

using tavo::test::OfflineHost;

namespace
{
using tavo::test::rate;

using tavo::test::setPlain;

void trigger (OfflineHost& host, int n, int watched, int condition, float threshold, int output)
{
    const auto number = juce::String (n);
    setPlain (host, "modTriggerSource" + number, (float) watched);
    setPlain (host, "modTriggerCondition" + number, (float) condition);
    setPlain (host, "modTriggerThreshold" + number, threshold);
    setPlain (host, "modTriggerOutput" + number, (float) output);
}

void stagesOn (OfflineHost& host)
{
    for (const char* id : { "stereoWidthEnabled", "sidechainCompEnable", "lowEndTamerEnable", "bassBoostEnable", "clipEnable" })
        setPlain (host, id, 1.0f);
    setPlain (host, "sidechainCompThresholdDb", -30.0f);
}

// Triggers on the input level, the stereo width, a target band and cutoff, driving envelopes.
void triggersWatching (OfflineHost& host)
{
    trigger (host, 1, 29, 0, 0.2f, 2);   // input level above, envelope output
    trigger (host, 2, 26, 2, 0.3f, 1);   // stereo width crossing up, pulse
    trigger (host, 3, 22, 4, 0.1f, 3);   // target band 1 inside range, toggle
    trigger (host, 4, 0, 3, 0.4f, 4);    // cutoff crossing down, sample and hold
    setPlain (host, "sidechainPumpTargetBand1Enable", 1.0f);
    setPlain (host, "env1TriggerMode", 1.0f);
    setPlain (host, "env2TriggerMode", 2.0f);
}

// LFO, envelope, macro, bus and trigger routes on cutoff, resonance, mix, stereo width, sidechain
// threshold and an LFO depth.
void someRoutes (OfflineHost& host)
{
    namespace S = ModulationSource;
    stagesOn (host);
    triggersWatching (host);
    setPlain (host, "macro1", 0.6f);
    EXPECT_TRUE (host.setRoute (1, S::lfo1, 4, 0.4f, 2));
    EXPECT_TRUE (host.setRoute (2, S::env1, 7, 0.5f, 0));
    EXPECT_TRUE (host.setRoute (3, S::macro1, 59, 0.3f, 1));
    EXPECT_TRUE (host.setRoute (4, S::trigger1, 71, 0.5f, 0));
    EXPECT_TRUE (host.setRoute (5, S::lfo2, 45, 0.5f, 1));
    EXPECT_TRUE (host.setRoute (6, S::lfo3, 10, 0.7f, 2));    // into BUS1
    EXPECT_TRUE (host.setRoute (7, S::bus1, 5, 0.3f, 2));
    EXPECT_TRUE (host.setRoute (8, S::trigger1 + 1, 1, 0.5f, 0));
    for (const char* id : { "lfoDepth", "lfo2Depth", "lfo3Depth" })
        setPlain (host, id, 0.8f);
    setPlain (host, "lfo2Rate", 3.0f);
    setPlain (host, "lfo3Rate", 0.4f);
}

// Every route on, LFO and envelope sources on distinct parameter destinations from 42 onward.
void everyRoute (OfflineHost& host)
{
    stagesOn (host);
    setPlain (host, "morphCount", 2.0f);
    setPlain (host, "sceneEnable", 1.0f);
    for (const char* id : { "lfoDepth", "lfo2Depth", "lfo3Depth" })
        setPlain (host, id, 1.0f);
    setPlain (host, "lfoRate", 3.0f);
    for (int n = 1; n <= 48; ++n)
        EXPECT_TRUE (host.setRoute (n, n % 2 == 0 ? 1 + n % 3 : 4 + n % 3, 41 + n, 0.3f, 2));
}

void hashIn (std::uint64_t& h, float v)
{
    h = tavo::test::mixFloatBits (h, v);
}

constexpr std::uint64_t hashStart = tavo::test::fnvOffsetBasis;

std::uint64_t hashOf (const juce::AudioBuffer<float>& b, std::uint64_t h = hashStart)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            hashIn (h, b.getSample (ch, i));
    return h;
}

// Everything the last block published: slot values with their block extremes, macros, sources.
std::uint64_t hashOf (const ModulationSnapshot& snapshot)
{
    ModulationSnapshot::Values v;
    snapshot.read (v);
    auto h = hashStart;
    for (const auto* values : { &v.current, &v.publishedLow, &v.publishedHigh })
        for (const float x : *values)
            hashIn (h, x);
    for (const auto* values : { &v.macroCurrent, &v.macroLow, &v.macroHigh })
        for (const float x : *values)
            hashIn (h, x);
    for (const float x : v.sources)
        hashIn (h, x);
    return h;
}

// Signals a case renders in place of its table's.
struct CaseSignals
{
    juce::AudioBuffer<float> input, sidechain;
    juce::MidiBuffer midi;
};

struct CostCase
{
    const char* name;
    std::function<void (OfflineHost&)> setUp;
    float oversampling;   // the choice: 0 off, 1 2x
    std::uint64_t expectedOutput, expectedSnapshot;
    std::function<void (OfflineHost&)> midway = {};   // parameter moves between two halves of the render
    bool notes = false;   // the render plays notes, bends and the mod wheel
    const CaseSignals* signals = nullptr;   // the case's own input, sidechain and notes
    std::uint64_t expectedOffsets = 0;       // the mean offset meter of the last block; 0: not checked
};

// Renders a case from the layout's defaults (its own signals, or the table's) and compares the
// output, through both halves, and the last snapshot with the pinned hashes.
void expectPinnedRender (const CostCase& c, const juce::AudioBuffer<float>& input,
                         const juce::AudioBuffer<float>& sidechain, const juce::MidiBuffer& notes)
{
    OfflineHost host;
    tavo::test::resetToLayoutDefaults (host.processor());
    setPlain (host, "oversampling", c.oversampling);
    c.setUp (host);
    host.prepare (rate, 512);
    const auto& in = c.signals != nullptr ? c.signals->input : input;
    const auto& side = c.signals != nullptr ? c.signals->sidechain : sidechain;
    const auto* midi = c.signals != nullptr ? &c.signals->midi : (c.notes ? &notes : nullptr);
    auto outputHash = hashOf (host.render (in, &side, midi));
    if (c.midway)
    {
        c.midway (host);
        outputHash = hashOf (host.render (in, &side, midi), outputHash);
    }
    EXPECT_EQ (outputHash, c.expectedOutput) << c.name << std::hex << " 0x" << outputHash;
    const auto snapshotHash = hashOf (host.processor().getModulationSnapshot());
    EXPECT_EQ (snapshotHash, c.expectedSnapshot) << c.name << std::hex << " 0x" << snapshotHash;
    if (c.expectedOffsets != 0)
    {
        auto offsetsHash = hashStart;
        for (const auto& offset : host.processor().getEngineMeters().meanModulationOffset)
            hashIn (offsetsHash, offset.get());
        EXPECT_EQ (offsetsHash, c.expectedOffsets) << c.name << std::hex << " 0x" << offsetsHash;
    }
}

// The state saved and loaded back unchanged, as a host restoring its session does: the routes are
// resolved afresh and their smoothers start over.
void reloadState (OfflineHost& host)
{
    juce::MemoryBlock state;
    host.processor().getStateInformation (state);
    host.processor().setStateInformation (state.getData(), (int) state.getSize());
}

// Notes on alternating keys (a note-on at a block's first sample among them), held shorter than
// the gaps, with pitch bend and mod wheel moving between them.
juce::MidiBuffer notesPlaying (int length)
{
    juce::MidiBuffer midi;
    int k = 0;
    for (int at = 0; at + 7000 < length; at += 9000, ++k)
    {
        const int key = 48 + 7 * (k % 4);
        midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) (60 + 20 * (k % 3))), at);
        midi.addEvent (juce::MidiMessage::noteOff (1, key), at + 6001);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 8192 + 1500 * (k % 5) - 3000), at + 3333);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 20 * (k % 6)), at + 4567);
    }
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 512 * 40);
    return midi;
}

// Routes turned off while the audio runs: a bus and the route depths stand where they were.
void routesOff (OfflineHost& host)
{
    for (int n = 1; n <= 13; ++n)
        setPlain (host, "modOn" + juce::String (n), 0.0f);
}

// Triggers on single controls, a macro, the follower, a detector, the morph timing, the stereo
// balance and the pitch bend, each driving a route.
void triggersOnSingleSignals (OfflineHost& host)
{
    namespace S = ModulationSource;
    stagesOn (host);
    setPlain (host, "macro2", 0.4f);
    trigger (host, 1, 2, 0, 0.3f, 0);    // drive above, gate
    trigger (host, 2, 3, 1, 0.6f, 2);    // mix below, envelope
    trigger (host, 3, 38, 2, 0.3f, 3);   // macro 2 crossing up, toggle
    trigger (host, 4, 17, 0, 0.05f, 1);  // follower above, pulse
    trigger (host, 5, 19, 4, 0.1f, 4);   // low band detector inside range, sample and hold
    trigger (host, 6, 41, 0, 0.2f, 0);   // morph intensity above
    trigger (host, 7, 25, 3, 0.5f, 2);   // stereo balance crossing down
    trigger (host, 8, 33, 2, 0.55f, 1);  // pitch bend crossing up
    for (int t = 0; t < 8; ++t)
        EXPECT_TRUE (host.setRoute (t + 1, S::trigger1 + t, 4 + t % 4, 0.2f, 0));
}

// Controls the scenes and glides carry through the block, moved while the audio runs.
void moveControls (OfflineHost& host)
{
    setPlain (host, "cutoff", 3000.0f);
    setPlain (host, "resonance", 0.6f);
    setPlain (host, "mix", 0.7f);
    setPlain (host, "morph", 0.8f);
    setPlain (host, "drive", 9.0f);
}
// The LFO settings no route moves, changed while the audio runs: each block takes them on its
// first sample.
void moveLfoSettings (OfflineHost& host)
{
    setPlain (host, "lfoRate", 5.0f);
    setPlain (host, "lfoDepth", 0.5f);
    setPlain (host, "lfoStart", 0.3f);
    setPlain (host, "lfoDelay", 30.0f);
    setPlain (host, "lfo2Sync", 1.0f);
    setPlain (host, "lfo3Depth", 0.2f);
    setPlain (host, "lfo3Delay", 5.0f);
}

// A route with its shaping settings: curve and its parameter, via, slew and range.
struct ShapedRoute
{
    int source, destination;
    float amount;
    int mode, curve;
    float curveParam;
    int via;
    float slewMs, low, high;
};

void setShapedRoute (OfflineHost& host, int n, const ShapedRoute& r)
{
    const auto number = juce::String (n);
    const bool movement = r.source == ModulationSource::movement;
    EXPECT_TRUE (host.setRoute (n, movement ? 0 : r.source, r.destination, r.amount, r.mode));
    setPlain (host, "modSrcMovement" + number, movement ? 1.0f : 0.0f);
    setPlain (host, "modVia" + number, r.via == ModulationSource::movement ? 0.0f : (float) r.via);
    setPlain (host, "modViaMovement" + number, r.via == ModulationSource::movement ? 1.0f : 0.0f);
    setPlain (host, "modCurve" + number, (float) r.curve);
    setPlain (host, "modCurveParam" + number, r.curveParam);
    setPlain (host, "modSlew" + number, r.slewMs);
    setPlain (host, "modMin" + number, r.low);
    setPlain (host, "modMax" + number, r.high);
}

// Every curve, vias of both polarities, slews, a range on each destination kind, the movement as
// source and via, and sources that hold still while their via or their route depth moves.
void shapedRoutes (OfflineHost& host)
{
    namespace S = ModulationSource;
    stagesOn (host);
    triggersWatching (host);
    setPlain (host, "macro1", 0.6f);
    setPlain (host, "macro2", 0.45f);
    setPlain (host, "macro3", 0.35f);
    for (const char* id : { "lfoDepth", "lfo2Depth", "lfo3Depth" })
        setPlain (host, id, 0.9f);
    setPlain (host, "lfo2Rate", 2.0f);
    setPlain (host, "lfo3Rate", 0.6f);
    setPlain (host, "movementPolarity", 1.0f);
    const ShapedRoute routes[] {
        { S::lfo1, 4, 0.6f, 2, 1, 0.5f, 0, 0.0f, 0.0f, 1.0f },              // exp
        { S::lfo2, 5, 0.5f, 1, 2, 0.5f, S::env1, 0.0f, 0.0f, 1.0f },        // log, unipolar via
        { S::lfo3, 7, 0.7f, 0, 3, 0.5f, S::lfo2, 0.0f, 0.0f, 1.0f },        // s-curve, bipolar via
        { S::lfo1, 10, 0.8f, 2, 4, 0.5f, 0, 0.0f, 0.3f, 0.8f },             // rectify into a ranged BUS1
        { S::bus1, 6, 0.5f, 2, 5, 0.37f, 0, 12.0f, 0.0f, 1.0f },            // quantize, slewed
        { S::macro1, 24, 0.5f, 0, 6, 0.8f, S::lfo3, 0.0f, 0.2f, 0.7f },     // clamp, ranged depth of route 11
        { S::lfo2, 38, 0.4f, 2, 7, 0.5f, 0, 0.0f, 0.1f, 0.9f },             // invert into a ranged macro 1
        { S::macro3, 8, 0.6f, 2, 0, 0.5f, 0, 0.0f, 0.4f, 0.6f },            // a still source, ranged
        { S::trigger1, 9, 0.5f, 2, 3, 0.5f, 0, 0.0f, 0.0f, 1.0f },          // trigger in bipolar mode
        { S::movement, 45, 0.4f, 0, 2, 0.5f, S::movement, 0.0f, 0.0f, 1.0f },
        { S::macro2, 71, -0.3f, 1, 5, 0.6f, 0, 0.0f, 0.0f, 1.0f },          // still source, moving depth
        { S::env1, 11, 0.6f, 0, 0, 0.5f, 0, 5.0f, 0.0f, 1.0f },             // slewed into BUS2
        { S::bus2, 60, 0.5f, 2, 1, 0.5f, S::macro3, 0.0f, 0.0f, 1.0f },     // still via
        { S::macro1, 59, 0.5f, 2, 6, 0.1f, S::macro2, 0.0f, 0.0f, 1.0f },   // the routed macro
    };
    int n = 1;
    for (const auto& r : routes)
        setShapedRoute (host, n++, r);
}

// Settings of routes whose sources hold still, changed while the audio runs.
void reshapeRoutes (OfflineHost& host)
{
    setPlain (host, "modCurve8", 5.0f);
    setPlain (host, "modCurveParam8", 0.9f);
    setPlain (host, "modAmount11", 0.7f);
    setPlain (host, "modMode13", 1.0f);
    setPlain (host, "modMin6", 0.05f);
    setPlain (host, "movementPolarity", 0.0f);
}

// Full-swing LFOs, with a macro added on top and one taken away, on a destination of each range
// shape: skewed (cutoff), skewed with steps (stereo width split), stepped (sidechain threshold),
// the output trim's own curve and a choice (drive type); the sums run past both ends.
void everyRangeShapeSwept (OfflineHost& host)
{
    namespace S = ModulationSource;
    stagesOn (host);
    for (const char* id : { "lfoDepth", "lfo2Depth", "lfo3Depth" })
        setPlain (host, id, 1.0f);
    setPlain (host, "lfoRate", 7.0f);
    setPlain (host, "lfo2Rate", 2.5f);
    setPlain (host, "lfo3Rate", 11.0f);
    setPlain (host, "macro1", 1.0f);
    setPlain (host, "macro2", 0.8f);
    const int destinations[] { 4, 64, 71, 52, 93 };
    int n = 1;
    for (const int d : destinations)
    {
        EXPECT_TRUE (host.setRoute (n, S::lfo1 + n % 3, d, 1.0f, 2));
        EXPECT_TRUE (host.setRoute (n + 5, n % 2 == 0 ? S::macro1 : S::macro2, d, n % 2 == 0 ? 0.7f : 1.0f, n % 2 == 0 ? 0 : 1));
        ++n;
    }
}

// The swept destinations' own values at their ends, so the sums stand further past them.
void rangeShapesToTheirEnds (OfflineHost& host)
{
    setPlain (host, "cutoff", 20000.0f);
    setPlain (host, "stereoWidthSplitHz", 60.0f);
    setPlain (host, "sidechainCompThresholdDb", 0.0f);
    setPlain (host, "outputTrim", -24.0f);
    setPlain (host, "driveType", 8.0f);
}
} // namespace

TEST (ModulationCost, SkippingUnreadWorkLeavesTheOutputBitIdentical)
{
    const CostCase cases[] {
        { "no routes", [] (OfflineHost&) {}, 0.0f, 0x57bcb460a8f5a5e5ULL, 0x578b7bf0e0ee0595ULL },
        { "stages on, no routes", stagesOn, 0.0f, 0x8f56bfa02806f9a6ULL, 0x1b25a01b116bc998ULL },
        { "some routes, synced LFO playing", [] (OfflineHost& h) {
              someRoutes (h);
              setPlain (h, "lfoSync", 1.0f);
              h.setPlayHead (97.0, 0.0, true);
          }, 0.0f, 0x542967ff16bdb9a8ULL, 0xf18ddeeaae034bfbULL },
        { "some routes", someRoutes, 0.0f, 0x2d6c728c1394b821ULL, 0x8f875cc432915c92ULL },
        { "some routes at 2x", someRoutes, 1.0f, 0xc57d126d05a1d709ULL, 0xd2c91887de5160fdULL },
        { "every route", everyRoute, 0.0f, 0x3d42ed624372f9faULL, 0x374958662022815bULL },
        { "every route at 2x", everyRoute, 1.0f, 0x2e7a6249d37a0243ULL, 0xf418392429440639ULL },
        { "some routes, route depth and macro moved", [] (OfflineHost& h) {
              namespace S = ModulationSource;
              someRoutes (h);
              setPlain (h, "macro2", 0.5f);
              EXPECT_TRUE (h.setRoute (9, S::macro2, 24, 0.5f, 1));   // route 11's depth
              EXPECT_TRUE (h.setRoute (10, S::lfo3, 38, 0.4f, 2));    // macro 1
              EXPECT_TRUE (h.setRoute (11, S::macro1, 4, 0.3f, 2));
          }, 0.0f, 0x4abbb49fe11ba83cULL, 0xe4c61327143bc476ULL },
        { "some routes, controls moved", someRoutes, 0.0f, 0x62f7c84f613a8559ULL, 0x9f1937b7946ecfd1ULL, moveControls },
        { "LFO settings moved between blocks, one LFO turning synced", [] (OfflineHost& h) {
              someRoutes (h);
              setPlain (h, "lfoDelay", 15.0f);
              setPlain (h, "lfo3DelayTriggerMode", 4.0f);   // restarts on the main level
          }, 1.0f, 0x7ed27e9d2949b617ULL, 0x305916a761a98a1aULL, moveLfoSettings },
        { "LFO restarts on the clock while the host plays, an LFO delay and start routed", [] (OfflineHost& h) {
              namespace S = ModulationSource;
              someRoutes (h);
              h.setPlayHead (120.0, 3.0, true);
              setPlain (h, "lfoDelayTriggerMode", 1.0f);
              setPlain (h, "lfo3DelayTriggerMode", 1.0f);
              setPlain (h, "lfo3DelayTriggerSync", 3.0f);
              EXPECT_TRUE (h.setRoute (12, S::lfo2, 136, 0.5f, 2));   // LFO1 Delay
              EXPECT_TRUE (h.setRoute (13, S::env1, 50, 0.4f, 0));    // LFO3 Start
          }, 0.0f, 0x60da4d40c77a4916ULL, 0xae4af35da455d416ULL, moveLfoSettings },
        { "three LFOs restarting on the sidechain, MIDI and the main level", [] (OfflineHost& h) {
              someRoutes (h);
              setPlain (h, "lfoDelayTriggerMode", 3.0f);
              setPlain (h, "lfo2DelayTriggerMode", 2.0f);
              setPlain (h, "lfo3DelayTriggerMode", 4.0f);
              setPlain (h, "lfoDelay", 10.0f);
              setPlain (h, "lfo2Delay", 20.0f);
              setPlain (h, "lfo3Delay", 5.0f);
          }, 1.0f, 0x292ba5224a3db852ULL, 0x7ddf50c07391b9e4ULL, moveLfoSettings },
        { "latches on, an envelope starting on the main level, controls moved", [] (OfflineHost& h) {
              someRoutes (h);
              setPlain (h, "latchTrack", 1.0f);
              setPlain (h, "latchTransform", 1.0f);
              setPlain (h, "env1TriggerMode", 4.0f);
          }, 0.0f, 0xde98905f394fdbf4ULL, 0x6ff9d5678c5dae03ULL, moveControls },
        { "scenes on, controls moved", [] (OfflineHost& h) {
              someRoutes (h);
              setPlain (h, "sceneEnable", 1.0f);
          }, 0.0f, 0x08beea17b5c727f3ULL, 0x9d47bc4c60e0db91ULL, moveControls },
        { "triggers on controls, a macro and the morph timing only, scenes on, controls moved", [] (OfflineHost& h) {
              namespace S = ModulationSource;
              stagesOn (h);
              setPlain (h, "sceneEnable", 1.0f);
              setPlain (h, "macro2", 0.4f);
              setPlain (h, "env1TriggerMode", 5.0f);   // started by the triggers
              trigger (h, 1, 2, 0, 0.3f, 0);    // drive above, gate
              trigger (h, 2, 3, 1, 0.6f, 2);    // mix below, envelope
              trigger (h, 3, 38, 2, 0.3f, 3);   // macro 2 crossing up, toggle
              trigger (h, 4, 0, 3, 0.4f, 4);    // cutoff crossing down, sample and hold
              trigger (h, 5, 41, 0, 0.2f, 1);   // morph intensity above, pulse
              trigger (h, 6, 7, 4, 0.1f, 0);    // track inside range
              trigger (h, 7, 10, 5, 0.5f, 2);   // output trim outside range
              trigger (h, 8, 45, 0, 0.5f, 0);   // a time/pitch entry
              EXPECT_TRUE (h.setRoute (1, S::trigger1, 5, 0.3f, 0));
              EXPECT_TRUE (h.setRoute (2, S::trigger1 + 1, 7, 0.4f, 2));
              EXPECT_TRUE (h.setRoute (3, S::trigger1 + 2, 6, 0.2f, 0));
              EXPECT_TRUE (h.setRoute (4, S::trigger1 + 3, 9, 0.5f, 2));
              EXPECT_TRUE (h.setRoute (5, S::env1, 8, 0.3f, 0));
          }, 1.0f, 0xd6fbb5e50f1158dfULL, 0x48d6317eb96dfca6ULL, moveControls },
        { "no routes at 2x, an LFO route switched on midway", [] (OfflineHost& h) { setPlain (h, "lfoDepth", 0.8f); },
          1.0f, 0x349b80377a4d86b9ULL, 0x3cc76380be907559ULL, [] (OfflineHost& h) { EXPECT_TRUE (h.setRoute (1, ModulationSource::lfo1, 4, 0.4f, 2)); } },
        { "bus, route depth and processor routes turned off midway", [] (OfflineHost& h) {
              namespace S = ModulationSource;
              someRoutes (h);
              EXPECT_TRUE (h.setRoute (9, S::macro1, 24, 0.5f, 1));    // route 11's depth
              EXPECT_TRUE (h.setRoute (10, S::lfo1, 11, 0.6f, 2));     // into BUS2
              EXPECT_TRUE (h.setRoute (11, S::bus2, 7, 0.3f, 2));
              EXPECT_TRUE (h.setRoute (12, S::proc1, 6, 0.4f, 2));
              setPlain (h, "modProcType1", 4.0f);   // max of BUS2 and LFO 2
              setPlain (h, "modProcInA1", (float) S::bus2);
              setPlain (h, "modProcInB1", (float) S::lfo2);
          }, 1.0f, 0x54426c0c3b0a5a3dULL, 0x527d903551d86bc2ULL, routesOff },
        { "no routes, a processor and a lagged bus running", [] (OfflineHost& h) {
              namespace S = ModulationSource;
              setPlain (h, "lfoDepth", 0.9f);
              setPlain (h, "modProcType2", 10.0f);   // lag of LFO 1
              setPlain (h, "modProcInA2", (float) S::lfo1);
              setPlain (h, "modBus3Lag", 40.0f);
          }, 1.0f, 0x0e0f6594ea086a36ULL, 0xc0c698a2f78d15b4ULL, [] (OfflineHost& h) {
              EXPECT_TRUE (h.setRoute (1, ModulationSource::lfo2, 12, 0.5f, 2));   // into BUS3
              setPlain (h, "lfo2Depth", 0.7f);
          } },
        { "triggers on single signals, controls moved", triggersOnSingleSignals, 1.0f, 0x1aba21fd711ba761ULL, 0x4cf78b6e4c824786ULL, moveControls,
          true },
        { "notes: a trigger on the key, an envelope gated by MIDI, the movement reset by notes, a synced LFO on the key",
          [] (OfflineHost& h) {
              namespace S = ModulationSource;
              stagesOn (h);
              trigger (h, 1, 32, 0, 0.45f, 0);   // key above, gate
              setPlain (h, "env1TriggerMode", 2.0f);
              setPlain (h, "movementResetSource", 3.0f);
              setPlain (h, "lfoSync", 1.0f);
              setPlain (h, "lfoKeyTrackAmount", 1.0f);
              setPlain (h, "lfoDepth", 0.8f);
              EXPECT_TRUE (h.setRoute (1, S::env1, 4, 0.5f, 0));
              EXPECT_TRUE (h.setRoute (2, S::lfo1, 7, 0.4f, 2));
              EXPECT_TRUE (h.setRoute (3, S::trigger1, 5, 0.3f, 0));
          }, 1.0f, 0x2a6456d20ecdbec6ULL, 0xd2e1a5b3573d12e2ULL, {}, true },
        { "notes, no routes: the envelope trigger and an LFO restart on MIDI", [] (OfflineHost& h) {
              setPlain (h, "envTriggerSource", 3.0f);
              setPlain (h, "lfo2DelayTriggerMode", 2.0f);
              setPlain (h, "lfo2Depth", 0.6f);
          }, 1.0f, 0x81a1a1f151ac90b2ULL, 0x89aa4cbc8fe00442ULL, {}, true },
        { "notes, no routes: unread LFOs with random shapes and delays restarting on the main level, the sidechain and MIDI, reset midway",
          [] (OfflineHost& h) {
              setPlain (h, "lfoShape", 12.0f);   // sample and hold: each cycle draws
              setPlain (h, "lfo2Shape", 13.0f);
              setPlain (h, "lfo3Shape", 26.0f);
              setPlain (h, "lfoRate", 17.0f);
              setPlain (h, "lfo2Rate", 11.0f);
              setPlain (h, "lfo3Rate", 7.5f);
              setPlain (h, "lfoDelayTriggerMode", 4.0f);
              setPlain (h, "lfo2DelayTriggerMode", 3.0f);
              setPlain (h, "lfo3DelayTriggerMode", 2.0f);
              setPlain (h, "lfoDelay", 3.0f);
              setPlain (h, "lfo3Delay", 40.0f);
              setPlain (h, "lfo2Start", 0.3f);
              setPlain (h, "lfo3Depth", 0.7f);
          }, 1.0f, 0x0e0f6594ea086a36ULL, 0x8f9bcccaead2ae1cULL, [] (OfflineHost& h) {
              setPlain (h, "lfoRate", 3.0f);
              setPlain (h, "lfo2Delay", 25.0f);
              setPlain (h, "lfoDelayTriggerMode", 0.0f);
          }, true },
        // Three cycles and a little more pass between two note restarts, so most restarts come a few
        // hundred samples into a block just after a wrap that drew a random value: a draw lost while
        // nothing reads the LFO shifts every value the route reads in the second half.
        { "notes: an unread sample-and-hold LFO restarting mid-block just after a wrap, a route reading it midway",
          [] (OfflineHost& h) {
              setPlain (h, "lfoShape", 12.0f);
              setPlain (h, "lfoRate", 16.05f);
              setPlain (h, "lfoDepth", 0.9f);
              setPlain (h, "lfoDelayTriggerMode", 2.0f);
          }, 0.0f, 0x7efa3b735d47f42bULL, 0x4e6c270b4f99dfa7ULL, [] (OfflineHost& h) {
              EXPECT_TRUE (h.setRoute (1, ModulationSource::lfo1, 4, 0.5f, 2));
          }, true },
        // The drawn phrase rises over its length, so where the unread playback stands when the
        // route starts reading it reaches the output.
        { "a drawn movement phrase looping unread at the stored tempo, a route reading it midway",
          [] (OfflineHost& h) {
              TAVOAudioProcessor::ShapeTable rising {};
              for (size_t k = 0; k < rising.size(); ++k)
                  rising[k] = (float) k / (float) (rising.size() - 1);
              h.processor().setMovementShape (rising);
              setPlain (h, "movementResetSource", 0.0f);
              setPlain (h, "movementPlayback", 0.0f);
              setPlain (h, "movementRateScale", 2.0f);
          }, 1.0f, 0xf006ef935478e44aULL, 0x6dd92ef406e30ca8ULL, [] (OfflineHost& h) {
              setShapedRoute (h, 1, { ModulationSource::movement, 4, 0.5f, 2, 0, 0.5f, 0, 0.0f, 0.0f, 1.0f });
          } },
        { "no routes, the morph standing still while the filter count and the curve change midway", [] (OfflineHost& h) {
              setPlain (h, "morph", 0.3f);
              setPlain (h, "morphY", 0.65f);
              setPlain (h, "morphZ", 0.8f);
              setPlain (h, "morphCount", 1.0f);
          }, 0.0f, 0x0964cf9ebc1f7a83ULL, 0x48557e215f6cf4a5ULL, [] (OfflineHost& h) {
              setPlain (h, "morphCount", 2.0f);
              setPlain (h, "morphCurve", 2.0f);
          } },
        { "curves, vias, slews and ranges, reshaped midway", shapedRoutes, 0.0f, 0x0bb0467e050e7c2fULL, 0x757e4b8c29795fd6ULL, reshapeRoutes, true },
        { "slewed LFO routes, the state loaded back unchanged midway", [] (OfflineHost& h) {
              setPlain (h, "lfoDepth", 0.9f);
              setPlain (h, "lfoRate", 4.0f);
              setShapedRoute (h, 1, { ModulationSource::lfo1, 4, 0.6f, 2, 0, 0.5f, 0, 60.0f, 0.0f, 1.0f });
              setShapedRoute (h, 2, { ModulationSource::lfo1, 7, 0.4f, 2, 0, 0.5f, 0, 150.0f, 0.0f, 1.0f });
          }, 0.0f, 0x3e97d726387deb9cULL, 0x5687af551f8c2117ULL, reloadState },
        { "notes nothing reads each sample, the movement playing once through unread", [] (OfflineHost& h) {
              setPlain (h, "movementResetSource", 0.0f);
              setPlain (h, "movementPlayback", 1.0f);
              setPlain (h, "movementRateScale", 2.0f);
          }, 1.0f, 0x0e0f6594ea086a36ULL, 0x9dc3f23187128519ULL, [] (OfflineHost& h) { setPlain (h, "movementResetSource", 4.0f); }, true },
        { "every range shape swept past both ends, then from its ends", everyRangeShapeSwept, 0.0f, 0x215bb35d5852bb0dULL, 0x13225890151586b1ULL, rangeShapesToTheirEnds },
        { "every range shape swept past both ends at 2x", everyRangeShapeSwept, 1.0f, 0x9990380a6036f3dbULL, 0x4297be8a73bdd509ULL },
    };

    const auto input = tavo::test::makeNoise (2, (int) (2.5 * rate), 0.5f, 7);
    const auto sidechain = tavo::test::makeNoise (2, (int) (2.5 * rate), 0.3f, 11);
    const auto notes = notesPlaying (input.getNumSamples());
    for (const auto& c : cases)
        expectPinnedRender (c, input, sidechain, notes);
}

namespace
{
// Silence with noise bursts of `length` samples starting at the given samples, so the level
// detectors, the restart memories and the envelopes rest between bursts and wake within a block.
juce::AudioBuffer<float> bursts (int samples, std::initializer_list<int> starts, int length, float amplitude, int seed)
{
    auto b = tavo::test::makeNoise (2, samples, amplitude, seed);
    std::vector<bool> keep ((size_t) samples, false);
    for (const int s : starts)
        for (int i = s; i < std::min (s + length, samples); ++i)
            keep[(size_t) i] = true;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < samples; ++i)
            if (! keep[(size_t) i])
                b.setSample (ch, i, 0.0f);
    return b;
}

// A level that holds each amplitude from its start on: the samples alternate in sign, so the
// main level and the sidechain's follow the amplitude and sit still between its steps.
juce::AudioBuffer<float> levelSteps (int samples, std::initializer_list<std::pair<int, float>> steps)
{
    juce::AudioBuffer<float> b (2, samples);
    float amplitude = 0.0f;
    auto next = steps.begin();
    for (int i = 0; i < samples; ++i)
    {
        for (; next != steps.end() && next->first == i; ++next)
            amplitude = next->second;
        for (int ch = 0; ch < 2; ++ch)
            b.setSample (ch, i, i % 2 == 0 ? amplitude : -amplitude);
    }
    return b;
}
} // namespace

// The sources resting between bursts take shortcuts while nothing can fire; a burst, a note or a
// moving control arriving mid-block must wake them exactly where the full evaluation would.
TEST (ModulationCost, SourcesWokenFromRestMidBlockLeaveTheOutputBitIdentical)
{
    namespace S = ModulationSource;
    const auto unreadLfos = [] (OfflineHost& h)
    {
        setPlain (h, "lfoShape", 12.0f);   // sample and hold: each restart draws
        setPlain (h, "lfoRate", 9.0f);
        setPlain (h, "lfoDepth", 0.9f);
        setPlain (h, "lfo2Rate", 4.0f);
        setPlain (h, "lfo2Depth", 0.7f);
        setPlain (h, "lfo2Delay", 12.0f);
        setPlain (h, "lfo3Shape", 13.0f);
        setPlain (h, "lfo3Rate", 2.5f);
    };
    const auto lfosRead = [] (OfflineHost& h)
    {
        EXPECT_TRUE (h.setRoute (1, S::lfo1, 4, 0.5f, 2));
        EXPECT_TRUE (h.setRoute (2, S::lfo2, 7, 0.4f, 2));
        EXPECT_TRUE (h.setRoute (3, S::lfo3, 5, 0.3f, 2));
    };
    const int length = (int) (1.5 * rate);
    // Levels that hold above the threshold for many blocks, sink into the hysteresis band, below it
    // and back, each step arriving mid-block; notes that overlap, so the MIDI gate holds through a
    // second note-on, then a new note after a release.
    CaseSignals held;
    held.input = levelSteps (length, { { 1500, 0.7f }, { 6100, 0.42f }, { 11333, 0.22f }, { 15007, 0.42f }, { 19999, 0.66f },
                                       { 25013, 0.42f }, { 30011, 0.0f }, { 36001, 0.6f }, { 47777, 0.1f }, { 52003, 0.55f } });
    held.sidechain = levelSteps (length, { { 4100, 0.8f }, { 17001, 0.3f }, { 23011, 0.05f }, { 29009, 0.8f }, { 44003, 0.0f },
                                           { 55001, 0.7f } });
    struct Note { int key, on, off; };
    for (const auto& [key, on, off] : { Note { 60, 2300, 12001 }, Note { 64, 8123, 18555 }, Note { 67, 26789, 34005 },
                                        Note { 69, 31111, 40007 }, Note { 72, 45045, 60001 } })
    {
        held.midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 90), on);
        held.midi.addEvent (juce::MidiMessage::noteOff (1, key), off);
    }
    // A note held from before the envelope gates turn to the global trigger until past the end.
    CaseSignals noteHeld;
    noteHeld.input = levelSteps (length, { { 0, 0.3f } });
    noteHeld.sidechain = levelSteps (length, { { 0, 0.0f } });
    noteHeld.midi.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 90), 700);
    // Silence until a note in the last block starts the envelopes from rest.
    CaseSignals lateNote;
    lateNote.input = levelSteps (length, { { 0, 0.25f } });
    lateNote.sidechain = levelSteps (length, { { 0, 0.0f } });
    lateNote.midi.addEvent (juce::MidiMessage::noteOn (1, 65, (juce::uint8) 100), length - 150);
    const auto envelopesOnControls = [] (OfflineHost& h)
    {
        setPlain (h, "envTriggerSource", 3.0f);   // MIDI
        EXPECT_TRUE (h.setRoute (1, S::env1, 4, 0.5f, 0));
        EXPECT_TRUE (h.setRoute (2, S::env2, 1, 0.4f, 0));
        EXPECT_TRUE (h.setRoute (3, S::env3, 7, 0.3f, 0));
    };
    const auto envelopeGates = [] (OfflineHost& h, float mode)
    {
        for (const char* id : { "env1TriggerMode", "env2TriggerMode", "env3TriggerMode" })
            setPlain (h, id, mode);
    };

    const auto restartOn = [&] (OfflineHost& h, std::initializer_list<float> modes)
    {
        unreadLfos (h);
        auto mode = modes.begin();
        for (const char* id : { "lfoDelayTriggerMode", "lfo2DelayTriggerMode", "lfo3DelayTriggerMode" })
            setPlain (h, id, *mode++);
    };

    const CostCase cases[] {
        { "no routes, unread LFOs restarting on the global trigger, a route reading them midway",
          unreadLfos, 1.0f, 0x877aa858d10ece66ULL, 0x01797ab55a0f57f6ULL, lfosRead },
        { "unread LFOs restarting on the main level, the sidechain and the matrix triggers, envelopes routed",
          [&] (OfflineHost& h) {
              unreadLfos (h);
              setPlain (h, "lfoDelayTriggerMode", 4.0f);
              setPlain (h, "lfo2DelayTriggerMode", 3.0f);
              setPlain (h, "lfo3DelayTriggerMode", 5.0f);
              trigger (h, 1, 29, 0, 0.1f, 0);   // input level above, gate
              EXPECT_TRUE (h.setRoute (1, S::env1, 4, 0.5f, 0));
              EXPECT_TRUE (h.setRoute (2, S::env2, 7, 0.4f, 2));
          }, 0.0f, 0x1889db3a3beab4e6ULL, 0x4cf2440ca3a753d8ULL, lfosRead },
        { "notes into the global trigger over silence, envelopes routed", [] (OfflineHost& h) {
              setPlain (h, "envTriggerSource", 3.0f);
              EXPECT_TRUE (h.setRoute (1, S::env1, 4, 0.5f, 0));
              EXPECT_TRUE (h.setRoute (2, S::env3, 7, 0.4f, 2));
          }, 1.0f, 0x83d57b3e6c22f913ULL, 0x90833bf1728c832eULL, {}, true },
        // The morph glides up through the trigger's threshold within a block: the trigger reads its
        // final value each sample and restarts an LFO and starts the envelopes where it crosses.
        { "no routes, an LFO restarted and the envelopes started by a trigger on the morph, controls moved midway",
          [] (OfflineHost& h) {
              setPlain (h, "envTriggerSource", 7.0f);
              setPlain (h, "lfoDelayTriggerMode", 5.0f);
              setPlain (h, "lfoRate", 3.0f);
              setPlain (h, "lfoDepth", 0.8f);
              trigger (h, 1, 4, 0, 0.4f, 0);   // morph above, gate
          }, 0.0f, 0x4bd69af0634f1647ULL, 0xb360dbd3d60711c6ULL, moveControls },
        // While a restart memory holds on and nothing fires, the unread LFOs only count; a level
        // leaving the band below and coming back, a trigger dropping and rising, a note-on under a
        // held gate must each restart them where the full evaluation would.
        { "unread LFOs restarting on the main level held through the hysteresis band, falling below it and crossing again, and on the sidechain",
          [&] (OfflineHost& h) {
              restartOn (h, { 4.0f, 3.0f, 4.0f });
              setPlain (h, "trigThreshold", 0.5f);
              setPlain (h, "trigHysteresis", 0.2f);
          }, 0.0f, 0x9b8a47fdfbe35b9dULL, 0xc3e6f216e8d16ee0ULL, lfosRead, false, &held },
        { "hysteresis as high as the threshold: the main level, once on, holds on through silence",
          [&] (OfflineHost& h) {
              restartOn (h, { 4.0f, 3.0f, 0.0f });
              setPlain (h, "trigThreshold", 0.3f);
              setPlain (h, "trigHysteresis", 0.9f);
          }, 0.0f, 0x577ae0a231a1ec1dULL, 0x7817711fba1b62d7ULL, lfosRead, false, &held },
        { "unread LFOs restarting on a matrix trigger held high for many blocks, dropping and rising again",
          [&] (OfflineHost& h) {
              restartOn (h, { 5.0f, 0.0f, 5.0f });
              trigger (h, 1, 29, 0, 0.3f, 0);   // input level above, gate
          }, 0.0f, 0xe811ff278776cfa5ULL, 0xe588d4e77ba0fb2dULL, lfosRead, false, &held },
        { "unread LFOs restarting on a MIDI gate held through a second note, released, and a new note; the global trigger on MIDI",
          [&] (OfflineHost& h) {
              restartOn (h, { 2.0f, 0.0f, 2.0f });
              setPlain (h, "envTriggerSource", 3.0f);
          }, 0.0f, 0x15e704461583b44dULL, 0x3247f893a890ac13ULL, lfosRead, false, &held },
        // The gates resting on the clock see no event; turned to the global trigger while the note
        // holds it, they start the envelopes on the first sample without any note-on.
        { "envelopes at rest, their gates turned to the global trigger on MIDI while a note holds it",
          [&] (OfflineHost& h) {
              envelopesOnControls (h);
              envelopeGates (h, 1.0f);
          }, 1.0f, 0x7371a39b862592a1ULL, 0xee3c29c2a3c73f58ULL, [&] (OfflineHost& h) { envelopeGates (h, 0.0f); }, false, &noteHeld },
        { "envelopes on the morph, cutoff and mix starting from rest late in the last block: the mean offset meter",
          envelopesOnControls, 0.0f, 0x6205dffab2fb7e5dULL, 0xfb3fe6ac86dd99baULL, {}, false, &lateNote, 0x379fbecb1a9efc5eULL },
    };

    const auto input = bursts (length, { 1000, 7333, 20001, 33337, 50011, 64999 }, 700, 0.5f, 3);
    const auto sidechain = bursts (length, { 4100, 26013, 41777, 58101 }, 500, 0.6f, 5);
    const auto notes = notesPlaying (length);
    for (const auto& c : cases)
        expectPinnedRender (c, input, sidechain, notes);
}

// With no route taking part the matrix skips its samples while the bases stand; a base gliding
// through the published block must still reach its final value on every sample: the block's
// extremes span the glide and no offset from its base builds up.
TEST (ModulationCost, IdleMatrixFollowsBasesGlidingThroughTheBlock)
{
    struct GlideCase
    {
        const char* name;
        std::function<void (OfflineHost&)> setUp;
        const char* control;
        float from, to;
        float oversampling;
        std::uint64_t expectedOutput, expectedSnapshot;
    };
    const GlideCase cases[] {
        { "no routes, the cutoff gliding down", [] (OfflineHost&) {}, "cutoff", 6000.0f, 400.0f, 0.0f, 0xc211c18f0a25554cULL, 0x1bfe9267960f42acULL },
        { "routes switched off, the mix gliding up at 2x", [] (OfflineHost& h) {
              someRoutes (h);
              routesOff (h);
          }, "mix", 0.2f, 0.9f, 1.0f, 0x6d90f119900816feULL, 0xfb0db357106d78d5ULL },
    };

    const auto input = tavo::test::makeNoise (2, 512 * 8, 0.5f, 13);
    const auto lastBlock = tavo::test::makeNoise (2, 512, 0.5f, 17);
    for (const auto& c : cases)
    {
        OfflineHost host;
        tavo::test::resetToLayoutDefaults (host.processor());
        setPlain (host, "oversampling", c.oversampling);
        c.setUp (host);
        setPlain (host, c.control, c.from);
        host.prepare (rate, 512);
        auto outputHash = hashOf (host.render (input));
        // The 20 ms glide outlasts the one block rendered after the move.
        setPlain (host, c.control, c.to);
        outputHash = hashOf (host.render (lastBlock), outputHash);
        EXPECT_EQ (outputHash, c.expectedOutput) << c.name;
        EXPECT_EQ (hashOf (host.processor().getModulationSnapshot()), c.expectedSnapshot) << c.name;
        for (const auto& offset : host.processor().getEngineMeters().meanModulationOffset)
            EXPECT_EQ (offset.get(), 0.0f) << c.name;
    }
}
