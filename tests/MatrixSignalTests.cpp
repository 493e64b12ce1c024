/*
 * Checks by ear-level measurement that a matrix route really moves a filter. A rig evaluates the
 * route for each sample, ModulationDestinations turns the result into a plain cutoff, and a
 * low-pass slot filters a sine with it. The measured level must match that of a filter given the
 * target cutoff directly.
 */
#include "support/AudioTestSignals.h"
#include "support/ModulationIndices.h"
#include "support/NullAudioProcessor.h"
#include "FilterTestSignals.h"
#include "support/MatrixTestParameters.h"

#include "core/TAVOAudioProcessor.h"
#include "engine/filters/FilterSlot.h"
#include "engine/matrix/ModulationDestinations.h"

#include <gtest/gtest.h>

using filtertest::sine, filtertest::amplitudeAt, filtertest::toDb, filtertest::modelIndex;

namespace
{
class CutoffHost final : public tavo::test::NullAudioProcessor
{
public:
    // The cache holds on to state, so state must be declared first; build runs once both exist.
    CutoffHost() : state (*this, nullptr, juce::Identifier ("PARAMS"), TAVOAudioProcessor::createParameterLayout()) { cache.build(); }


    TAVORealtimeParameterState state;
    RealtimeParameterCache cache { state };
};

using tavo::test::rate;
using tavo::test::destinations::cutoffSlot;

// A low-pass slot over a sine, its cutoff given per sample.
template <typename CutoffOfSample>
double levelThroughLowPass (double hz, CutoffOfSample&& cutoffOfSample)
{
    FilterSlot slot;
    slot.prepare (rate, 512, 2);
    slot.requestModel (modelIndex ("LP Smooth 2P"));
    const auto in = sine (hz, rate, 24000);
    std::vector<float> out (in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = slot.process ({ in[i], in[i] }, { cutoffOfSample(), 0.0f, 0.5f, 0.5f, 0.0f }, true).left;
    // Only the second half is measured, which leaves out the filter's settling.
    return amplitudeAt (out, hz, rate, 12000, 24000);
}
} // namespace

TEST (MatrixSignal, AddRouteOfAQuarterOnCutoffMovesTheFilterToTheCutoffOfThreeQuarters)
{
    CutoffHost host;
    auto& cutoff = *host.state.getParameter ("cutoff");
    cutoff.setValueNotifyingHost (0.5f);

    MatrixRig rig (rate);
    rig.parameters.route (1, 4, 4, 0.25f, 0);   // ENV1, Add, +0.25 on "Cutoff"
    rig.refresh();
    ModulationDestinations destinations;
    // Needs the refresh above, which determines the targeted slots.
    destinations.beginBlock (host.cache, rig.matrix->targetedSlots());
    ASSERT_NEAR (destinations.baseValue (cutoffSlot), 0.5f, 1.0e-4f);
    rig.sources[4] = 1.0f;

    const float atBase = cutoff.convertFrom0to1 (0.5f);
    const float atThreeQuarters = cutoff.convertFrom0to1 (0.75f);
    const double hz = std::sqrt ((double) atBase * (double) atThreeQuarters);   // between the two cutoffs

    const double modulated = levelThroughLowPass (hz, [&] {
        // A fresh copy for each sample keeps evaluate's changes from carrying over.
        rig.working = rig.sources;
        rig.matrix->evaluate (rig.working, destinations.bases(), destinations.finals());
        return destinations.plainValue (cutoffSlot);
    });
    const double direct = levelThroughLowPass (hz, [&] { return atThreeQuarters; });
    const double unmodulated = levelThroughLowPass (hz, [&] { return atBase; });

    EXPECT_NEAR (toDb (modulated), toDb (direct), 0.01);
    // Without this, a route with no effect could pass if both cutoffs sounded alike.
    EXPECT_GT (toDb (modulated) - toDb (unmodulated), 1.0);
}
