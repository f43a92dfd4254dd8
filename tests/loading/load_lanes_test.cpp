/*
 * Queues more asynchronous loads than the load manager runs at once and steps frames to see when
 * they finish. The loads ask for files that do not exist, so they end quickly and by themselves,
 * and their callbacks show the order and the freeing of slots.
 */
#include "loading_run.h"

#include <gmock/gmock.h>

#include <numeric>
#include <stdexcept>

namespace Reelplot::Testing {
namespace {

class LoadLanes : public LoadingRun {
protected:
    /// Starts a load of a missing built-in resource, which fails a frame after it starts.
    void StartMissingLoad(int index, std::vector<int>& finished) {
        Loader().LoadAsync("GameProduceFiles/none/" + std::to_string(index), AssetType::Text,
                           [index, &finished](Asset) { finished.push_back(index); });
    }
};

TEST_F(LoadLanes, AtMostFiftyLoadsRunAtOnceAndTheRestStartInTheOrderAsked) {
    std::vector<int> finished;
    // Loads 0 to 49 take the slots and end in the first frame; 50 to 59 start as slots come free
    // and end in the second.
    for (int index = 0; index < 60; ++index)
        StartMissingLoad(index, finished);
    EXPECT_THAT(finished, ::testing::IsEmpty());
    Frames();
    EXPECT_EQ(finished.size(), 50u) << "the ten after the first fifty waited for a free slot";
    Frames();
    std::vector<int> order(60);
    std::iota(order.begin(), order.end(), 0);
    EXPECT_EQ(finished, order);
}

TEST_F(LoadLanes, ACallbackThatThrowsStillGivesItsSlotBack) {
    WriteResource("GameProduceFiles/later.txt", "later");
    // Fifty throwing callbacks occupy all the slots. Had none been given back, the load below
    // would stay queued and its wait would run out.
    for (int index = 0; index < 50; ++index)
        Loader().LoadAsync("GameProduceFiles/none/" + std::to_string(index), AssetType::Text,
                           [](Asset) { throw std::runtime_error("caller's fault"); });
    Frames(2);
    EXPECT_NE(LoadAndWait<TextAsset>("GameProduceFiles/later.txt", 5), nullptr);
}

}  // namespace
}  // namespace Reelplot::Testing
