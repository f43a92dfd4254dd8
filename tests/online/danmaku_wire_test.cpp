/*
 * Checks the JSON text exchanged with the comment service and the set of keys that remembers which
 * comments were handled. Writing is compared character by character, reading is tried with loose
 * and with broken input, and the key set is filled past its limit.
 */
#include "online/danmaku_key_set.h"
#include "online/danmaku_wire.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

TEST(DanmakuWireTest, WritesEveryMemberInTheServiceOrder) {
    DanmakuData danmaku;
    danmaku.id = "7a1c";
    danmaku.videoNodeId = "node_1";
    danmaku.content = "前方高能\"注意\"";
    danmaku.timestamp = 0.1f;
    danmaku.userName = "观众";
    danmaku.color = "Red";
    // 480 minutes become +08:00, and 250 ms are written as .25 without the trailing zero. The
    // unset user id goes out as null.
    danmaku.createTime = {.year = 2026, .month = 3, .day = 5, .hour = 10, .millisecond = 250, .utcOffsetMinutes = 480};
    EXPECT_EQ(DanmakuToWireText(danmaku),
              R"({"id":"7a1c","video_node_id":"node_1","content":"前方高能\"注意\"","timestamp":0.1,"user_id":null,)"
              R"("user_name":"观众","type":"Scroll","color":"Red","speed":1.0,"is_top":false,"is_bottom":false,)"
              R"("create_time":"2026-03-05T10:00:00.25+08:00","isSelf":false,"hasBeenDisplayed":false})");
}

TEST(DanmakuWireTest, ReadsAListKeepingDefaultsAndRefusesAnythingElse) {
    // A number given as text is read, an unknown member is skipped and a null content is accepted.
    const auto read = ReadDanmakuList(R"([{"id":"a","content":"你好","timestamp":"2.5","extra":1},{"content":null}])");
    ASSERT_TRUE(read.Ok()) << read.error;
    ASSERT_EQ(read.value.size(), 2u);
    EXPECT_EQ(read.value[0].content, "你好");
    EXPECT_FLOAT_EQ(read.value[0].timestamp, 2.5f);
    EXPECT_EQ(read.value[0].type, "Scroll");
    EXPECT_EQ(read.value[1].id.size(), 36u) << "a comment without an id gets a fresh one";

    EXPECT_TRUE(ReadDanmakuList("null").Ok());
    EXPECT_FALSE(ReadDanmakuList(R"({"id":"a"})").Ok());
    // One member that cannot be read refuses the whole list, not just its comment.
    EXPECT_FALSE(ReadDanmakuList(R"([{"speed":"fast"}])").Ok());
    EXPECT_FALSE(ReadDanmakuList("<html>").Ok());
}

TEST(DanmakuKeySetTest, PastTheLimitDropsTheOldestHalf) {
    DanmakuKeySet keys;
    for (int key = 0; key < 1001; ++key)
        keys.Add(std::to_string(key));
    // Adding a known key returns false and does not change the count.
    EXPECT_FALSE(keys.Add("5"));
    EXPECT_TRUE(keys.TrimAbove(1000));
    // Half of 1001 rounds down to 500, so "0" to "499" go and 501 stay, in their old order.
    EXPECT_EQ(keys.Count(), 501u);
    EXPECT_FALSE(keys.Contains("499"));
    EXPECT_TRUE(keys.Contains("500"));
    EXPECT_EQ(keys.InOrder().front(), "500");
    EXPECT_FALSE(keys.TrimAbove(1000));
}

}  // namespace
}  // namespace Reelplot::Testing
