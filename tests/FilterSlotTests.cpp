#include "FilterTestSignals.h"

#include "engine/filters/FilterSlotBank.h"
#include "support/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using filtertest::sine, filtertest::noise, filtertest::maxAbs, filtertest::maxStep, filtertest::modelIndex;

namespace
{
using tavo::test::rate;

FilterControls rest (float cutoff = 10000.0f)
{
    return { cutoff, 0.0f, 0.5f, 0.5f, 0.0f };
}

std::vector<float> runSlot (FilterSlot& slot, const std::vector<float>& in, const FilterControls& c)
{
    std::vector<float> out (in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = slot.process ({ in[i], in[i] }, c, true).left;
    return out;
}
} // namespace

TEST (FilterSlot, FirstModelFadesInOverTenMilliseconds)
{
    FilterSlot slot;
    slot.prepare (rate, 512, 2);
    slot.requestModel (modelIndex ("HP Clean 2P"));

    // A high-pass removes DC within a few samples, so the output is the fading pass-through share.
    const auto out = runSlot (slot, std::vector<float> (1000, 1.0f), rest());
    EXPECT_NEAR (out[240], 0.5, 0.01);
    EXPECT_NEAR (out[479], 1.0 / 480.0, 0.005);
    EXPECT_LT (maxAbs (out, 480), 0.005);
    for (size_t i = 20; i < 480; ++i)
        ASSERT_LE (out[i], out[i - 1] + 1.0e-6f) << i;
    EXPECT_FALSE (slot.crossfading);
    EXPECT_EQ (slot.currentModel, modelIndex ("HP Clean 2P"));
}

TEST (FilterSlot, ModelChangeCrossfadesWithoutAClick)
{
    const struct Case { const char* from; const char* to; } cases[] {
        { "LP Smooth 2P", "HP Clean 4P" },
        { "Peaking Bell", "Comb FB Short" },
        { "Phaser 4", "Acid Cascade LP" },
    };
    for (const auto& c : cases)
    {
        FilterSlot slot;
        slot.prepare (rate, 512, 2);
        slot.requestModel (modelIndex (c.from));
        const auto in = sine (150.0, rate, 14400, 0.5f);
        std::vector<float> out (in.size());
        for (size_t i = 0; i < in.size(); ++i)
        {
            if (i == 4800)
                slot.requestModel (modelIndex (c.to));
            out[i] = slot.process ({ in[i], in[i] }, rest (2000.0f), true).left;
        }
        // No step during the switch larger than the steepest slope of the old or the new model's
        // own output.
        const double slope = std::max (maxStep (out, 2400, 4800), maxStep (out, 7200, out.size()));
        EXPECT_LE (maxStep (out, 4800, 4800 + 960), slope * 1.1) << c.from << " -> " << c.to;
        EXPECT_EQ (slot.currentModel, modelIndex (c.to));
    }
}

TEST (FilterSlot, RequestDuringACrossfadeIsPlayedWhenThatFadeEnds)
{
    const int a = modelIndex ("LP Smooth 2P"), b = modelIndex ("HP Clean 2P"), c = modelIndex ("BP Wide");
    const struct Case { const char* name; std::vector<int> requests; int expectedFinal; } cases[] {
        { "newest of several", { b, c }, c },
        { "back to the playing model", { b, a }, a },
        { "the fading model again", { b, b }, b },
    };
    for (const auto& k : cases)
    {
        FilterSlot slot;
        slot.prepare (rate, 512, 2);
        slot.requestModel (a);
        runSlot (slot, std::vector<float> (600, 0.1f), rest());
        ASSERT_EQ (slot.currentModel, a);

        for (int m : k.requests)
        {
            slot.requestModel (m);
            runSlot (slot, std::vector<float> (100, 0.1f), rest());
        }
        // The first fade is still running; the slot ends on the newest request.
        runSlot (slot, std::vector<float> (2000, 0.1f), rest());
        EXPECT_EQ (slot.currentModel, k.expectedFinal) << k.name;
        EXPECT_FALSE (slot.crossfading) << k.name;
    }
}

TEST (FilterSlot, RequestingThePlayingModelDoesNothing)
{
    FilterSlot slot;
    slot.prepare (rate, 512, 2);
    slot.requestModel (3);
    runSlot (slot, std::vector<float> (600, 0.1f), rest());
    slot.requestModel (3);
    EXPECT_FALSE (slot.crossfading);
}

TEST (FilterSlot, OutOfRangeModelsBecomeEntryZero)
{
    for (int bad : { -5, 98, 100000 })
    {
        FilterSlot slot;
        slot.prepare (rate, 512, 2);
        slot.requestModel (bad);
        EXPECT_EQ (slot.targetModel, 0) << bad;
    }
}

TEST (FilterSlot, PreparingDuringACrossfadeLandsOnTheTargetAtOnce)
{
    FilterSlot slot;
    slot.prepare (rate, 512, 2);
    slot.requestModel (4);
    runSlot (slot, std::vector<float> (100, 0.3f), rest());
    slot.prepare (96000.0, 512, 2);
    EXPECT_FALSE (slot.crossfading);
    EXPECT_EQ (slot.currentModel, 4);
    EXPECT_EQ (slot.playing().model, &getModelCatalogue()[4]);
}

TEST (FilterSlot, MonoBankWritesTheLeftResultToBoth)
{
    FilterSlotBank bank;
    bank.prepare (512, 1, rate);
    bank.setFilterSlotModel (0, modelIndex ("Phaser 6"));
    const auto in = noise (2000);
    for (float v : in)
    {
        const auto out = bank.process (0, { v, -v }, rest (800.0f));
        ASSERT_EQ (out.left, out.right);
    }
}

TEST (FilterSlot, OutputIsLimitedToThirtyTwo)
{
    FilterSlot slot;
    slot.prepare (rate, 512, 2);
    slot.requestModel (modelIndex ("Peaking Bell"));
    const auto out = runSlot (slot, std::vector<float> (2000, 1000.0f), { 1000.0f, 0.0f, 0.5f, 1.0f, 0.0f });
    EXPECT_LE (maxAbs (out), 32.0);
}

TEST (FilterSlot, TwoStereoSlotsSideBySideGiveTheBytesOfEachAlone)
{
    // One bank runs slots 0 and 1 as a pair, a twin runs each slot by itself; loud passages drive
    // the outputs into the limit of 32 and back, with -0 and exact limits among the inputs.
    const auto bits = [] (float x) { std::uint32_t u; std::memcpy (&u, &x, sizeof u); return u; };
    const struct Case { const char* first; const char* second; float cutoff; } cases[] {
        { "LP Smooth 2P", "HP Tight 4P", 2000.0f },
        { "Notch Wide", "BP Narrow", 300.0f },
        { "LP Tight 4P", "LP Tight 4P", 15000.0f },
    };
    for (const auto& c : cases)
    {
        FilterSlotBank paired, alone;
        for (auto* bank : { &paired, &alone })
        {
            bank->prepare (512, 2, rate);
            bank->setFilterSlotModel (0, modelIndex (c.first));
            bank->setFilterSlotModel (1, modelIndex (c.second));
        }
        const auto in = noise (4000);
        int pairedSamples = 0, mismatches = 0;
        for (size_t i = 0; i < in.size(); ++i)
        {
            const float loud = (i / 500) % 2 == 1 ? 2000.0f : 1.0f;
            StereoSample x { in[i] * loud, -in[(i + 7) % in.size()] * loud };
            if (i % 97 == 0)
                x = { -0.0f, 32.0f };
            const auto controls = rest (c.cutoff);
            StereoSample first, second;
            if (paired.processFirstTwo (x, controls, first, second))
                ++pairedSamples;
            else
            {
                first = paired.process (0, x, controls);
                second = paired.process (1, x, controls);
            }
            const auto firstAlone = alone.process (0, x, controls);
            const auto secondAlone = alone.process (1, x, controls);
            mismatches += (bits (first.left) != bits (firstAlone.left)) + (bits (first.right) != bits (firstAlone.right))
                        + (bits (second.left) != bits (secondAlone.left)) + (bits (second.right) != bits (secondAlone.right));
        }
        EXPECT_EQ (mismatches, 0) << c.first << " with " << c.second;
        EXPECT_GT (pairedSamples, 3000) << c.first << " with " << c.second;
    }
}

TEST (FilterSlot, BankSlotsGiveTheBytesOfSlotsWithDesignsOfTheirOwn)
{
    // A bank's slots share one record of peak and shelf designs; slots standing alone each keep
    // their own. Low and high shelves of one tuning, peaks beside them, a gain that holds and moves
    // and a new working rate halfway must leave every slot's bytes as its lone twin's. The lone
    // slots are made anew at the new rate, as a fresh instance there would be.
    const auto bits = [] (float x) { std::uint32_t u; std::memcpy (&u, &x, sizeof u); return u; };
    const struct Case { const char* name; std::vector<const char*> models; } cases[] {
        { "low and high shelves", { "Low Shelf", "High Shelf", "Low Shelf", "High Shelf" } },
        { "shelves among peaks", { "Peaking Bell", "Shelf Low", "Peak Soft", "Shelf High", "Low Shelf", "Peak Sharp" } },
    };
    const double rates[] { 48000.0, 44100.0 };
    const auto in = noise (3000);
    for (const auto& c : cases)
    {
        const auto n = c.models.size();
        // Models requested before a preparation play at once, with no fade in.
        FilterSlotBank bank;
        bank.prepare (512, 2, rates[0]);
        for (size_t k = 0; k < n; ++k)
            bank.setFilterSlotModel ((int) k, modelIndex (c.models[k]));
        std::vector<std::unique_ptr<FilterSlot>> alone (n);
        int mismatches = 0;
        for (size_t half = 0; half < 2; ++half)
        {
            bank.prepare (512, 2, rates[half]);
            for (size_t k = 0; k < n; ++k)
            {
                alone[k] = std::make_unique<FilterSlot>();
                alone[k]->prepare (rates[half], 512, 2);
                alone[k]->requestModel (modelIndex (c.models[k]));
                alone[k]->prepare (rates[half], 512, 2);
            }
            for (size_t i = 0; i < in.size(); ++i)
            {
                // The gain holds, sweeps and holds again where it began, so designs are both made
                // and reused, and the new rate opens on the tuning the last design was made for.
                const bool sweeping = i >= 1000 && i < 2000;
                FilterControls controls { 1500.0f, 0.4f, 0.5f, sweeping ? 0.8f - 0.0006f * (float) (i - 1000) : 0.8f, 0.0f };
                const StereoSample x { in[i], -0.5f * in[(i + 11) % in.size()] };
                for (size_t k = 0; k < n; ++k)
                {
                    const auto shared = bank.process ((int) k, x, controls);
                    const auto own = alone[k]->process (x, controls, true);
                    mismatches += (bits (shared.left) != bits (own.left)) + (bits (shared.right) != bits (own.right));
                }
            }
        }
        EXPECT_EQ (mismatches, 0) << c.name;
    }
}
