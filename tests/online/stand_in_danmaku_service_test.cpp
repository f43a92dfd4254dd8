#include "danmaku_client_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Engine::Json;
using ::testing::ElementsAre;

class StandInDanmakuServiceTest : public DanmakuClientRun {
protected:
    static Json Dated(std::string id, std::string content, float timestamp) {
        Json comment = Stored(std::move(id), std::move(content));
        comment["timestamp"] = timestamp;
        return comment;
    }

    std::vector<std::string> ReceivedContents() const {
        std::vector<std::string> contents;
        for (const DanmakuData& danmaku : received)
            contents.push_back(danmaku.content);
        return contents;
    }
};

// Played by hand, the comments a node starts with must wait for their clip time instead of coming with every poll.
TEST_F(StandInDanmakuServiceTest, APollThatNamesATimeGetsOnlyWhatCameAfterIt) {
    service.AddComment("default", Dated("old", "早就有了", 0.0001f));
    service.AddComment("default", Dated("new", "刚刚发的", 1e6f));
    service.AddComment("default", Stored("undated", "没有时间"));
    PlaceClient();
    // The first poll names no time and gets everything.
    ASSERT_TRUE(StepUntil([this] { return received.size() == 3; }));
    EXPECT_THAT(ReceivedContents(), ElementsAre("早就有了", "刚刚发的", "没有时间"));

    client->ClearProcessedDanmakuKeys();
    received.clear();
    ASSERT_TRUE(StepUntil([this] { return received.size() == 2; }));
    EXPECT_THAT(ReceivedContents(), ElementsAre("刚刚发的", "没有时间"));
    EXPECT_NE(service.Requests().back().query.find("&timestamp="), std::string::npos);
}

}  // namespace
}  // namespace Reelplot::Testing
