/*
 * Checks that factory presets are loaded once and then shared, whether the callers are two
 * processors, two successive calls or eight threads. Sharing is proved by comparing bank pointers,
 * since equal contents could also come from separate loads.
 */
#include "FactoryBankTestSupport.h"

#include "presets/FactoryBankCache.h"

#include <atomic>
#include <thread>
#include <vector>

using factorybanktest::sharedHost, factorybanktest::embeddedBankBytes, factorybanktest::embeddedBankSize, factorybanktest::embeddedBankCopy;

TEST (FactoryBankCache, TwoProcessorsShareOneBankReadFromTheEmbeddedResource)
{
    TAVOAudioProcessor first;
    TAVOAudioProcessor second;

    const auto a = loadFactoryPresetBank (first.getParameterState());
    const auto b = loadFactoryPresetBank (second.getParameterState());

    ASSERT_NE (a, nullptr);
    EXPECT_EQ (a.get(), b.get());
    ASSERT_EQ (a->size(), 386);
    // An address inside the resource shows that the entry refers to the embedded bytes rather than
    // to a copy.
    EXPECT_GE (a->entries[0].embeddedData, embeddedBankBytes());
    EXPECT_LT (a->entries[0].embeddedData, embeddedBankBytes() + embeddedBankSize());
    EXPECT_TRUE (a->entries[385].generatedData.isEmpty());
}

TEST (FactoryBankCache, TheResourceIsReadOnlyOnce)
{
    auto bytes = embeddedBankCopy();
    FactoryBankCache cache (bytes.getData(), bytes.getSize());

    const auto first = cache.getOrLoad (sharedHost().state);
    ASSERT_NE (first, nullptr);
    // Generated entries have a null pointer here, so this confirms that the first load really read
    // the buffer.
    EXPECT_NE (first->entries[0].embeddedData, nullptr);

    // A second load that read the resource again would now fail the checks and generate a new bank.
    bytes[0] = 'X';
    const auto second = cache.getOrLoad (sharedHost().state);
    EXPECT_EQ (second.get(), first.get());
}

TEST (FactoryBankConcurrency, FirstLoadsFromManyThreadsShareOneBank)
{
    auto bytes = embeddedBankCopy();
    FactoryBankCache cache (bytes.getData(), bytes.getSize());
    auto& state = sharedHost().state;

    constexpr int numThreads = 8;
    std::vector<std::shared_ptr<const TAVOFactoryPresetBank>> results (numThreads);
    std::atomic<int> ready { 0 };
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back ([&, t]
        {
            // Each thread reports in and spins until all eight have, so the first loads overlap as
            // closely as possible.
            ready.fetch_add (1);
            while (ready.load() < numThreads) {}
            // Each thread writes its own slot of a vector sized beforehand, so the results need no
            // lock.
            results[static_cast<size_t> (t)] = cache.getOrLoad (state);
        });

    for (auto& thread : threads)
        thread.join();

    ASSERT_NE (results[0], nullptr);

    for (const auto& result : results)
        EXPECT_EQ (result.get(), results[0].get());
}
