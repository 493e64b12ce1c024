/*
 * Checks the numbers that fetch copies out of a processor's realtime parameter cache, first at the
 * layout defaults and then with one band's edges pushed past each other. Both tests put a real
 * processor at its defaults and change what they need before fetching, because the struct holds
 * plain floats from the moment of the fetch.
 */
#include "core/TAVOAudioProcessor.h"
#include "support/OfflineHost.h"
#include "engine/dynamics/SidechainSectionParameters.h"

#include <gtest/gtest.h>

TEST (SidechainSectionParameters, FetchReadsTheLayoutDefaults)
{
    TAVOAudioProcessor processor;
    tavo::test::resetToLayoutDefaults (processor);
    SidechainSectionParameters p;
    p.fetch (processor.getRealtimeParameterCache());

    const struct Case { const char* name; float fetched, expected; } cases[] {
        { "follower attack",   p.follower.attackMs,   20.0f },
        { "follower release",  p.follower.releaseMs,  180.0f },
        { "follower HP",       p.follower.highPassHz, 20.0f },
        { "follower LP",       p.follower.lowPassHz,  20000.0f },
        { "follower source",   p.follower.source,     1.0f },
        { "detector source",   p.detectorPlainValues[DetectorSetting::sourceFull], 3.0f },
        { "detector attack",   p.detectorPlainValues[DetectorSetting::attackMs],   8.0f },
        { "detector high",     p.detectorPlainValues[DetectorSetting::highHz],     300.0f },
        { "threshold",         p.dynamics.thresholdDb, -24.0f },
        { "ratio",             p.dynamics.ratio,       4.0f },
        { "knee",              p.dynamics.kneeDb,      6.0f },
        { "range",             p.dynamics.rangeDb,     12.0f },
        { "mix",               p.dynamics.mix,         1.0f },
        { "slope",             p.dynamics.slope,       1.0f },
        { "band 1 enable",     p.dynamics.bands[0].enable,     1.0f },
        { "band 1 location",   p.dynamics.bands[0].locationHz, 77.0f },
        { "band 3 high",       p.dynamics.bands[2].highHz,     8000.0f },
        { "low-end corner",    p.lowEnd.freqHz,        90.0f },
        { "low-end amount",    p.lowEnd.amountDb,      8.0f },
        { "low-end Q",         p.lowEnd.q,             1.4f },
        { "low-end smoothing", p.lowEnd.lowPassHz,     180.0f },
        { "bass corner",       p.bass.freqHz,          80.0f },
        { "bass amount",       p.bass.amountDb,        0.0f },
    };
    // The tolerance is absolute. Near 20000 neighbouring floats lie about 0.002 apart, so the
    // follower LP row has to match exactly, while a value such as 1.4 has some slack.
    for (const auto& c : cases)
        EXPECT_NEAR (c.fetched, c.expected, 1.0e-3f) << c.name;
}

TEST (SidechainSectionParameters, ValuesAreHeldToTheStageRanges)
{
    TAVOAudioProcessor processor;
    tavo::test::resetToLayoutDefaults (processor);
    auto& state = processor.getParameterState();
    // The argument is normalised from 0 to 1, so these two calls put the low edge at the top of
    // its range and the high edge at the bottom of its own.
    state.getParameter ("sidechainPumpTargetBand2LowHz")->setValueNotifyingHost (1.0f);    // 20 kHz
    state.getParameter ("sidechainPumpTargetBand2HighHz")->setValueNotifyingHost (0.0f);   // 20 Hz

    SidechainSectionParameters p;
    p.fetch (processor.getRealtimeParameterCache());
    // The low edge stops 10 Hz short of 20 kHz and the high edge is lifted above it, 19990 + 10 =
    // 20000, so the crossed request still gives a band in order.
    EXPECT_FLOAT_EQ (p.dynamics.bands[1].lowHz, 19990.0f);
    EXPECT_FLOAT_EQ (p.dynamics.bands[1].highHz, 20000.0f);
}
