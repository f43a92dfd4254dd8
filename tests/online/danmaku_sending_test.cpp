#include "danmaku_client_run.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

#include <gmock/gmock.h>

#include <optional>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

class DanmakuSendingTest : public DanmakuClientRun {
protected:
    /// Places the client and lets its start settle, so that its own requests are done with.
    void PlaceQuietClient() {
        PlaceClient();
        run->Frames(3);
    }

    // The lambda refers to the caller's task. A temporary passed straight from SendDanmaku lives
    // until the whole expression ends, so it outlasts the wait.
    bool Finish(const DanmakuSendTask& task) {
        return StepUntil([&task] { return task.IsDone(); });
    }
};

TEST_F(DanmakuSendingTest, PostsTheWholeRecordOnceAsJson) {
    PlaceQuietClient();
    const float sentAt = Engine::Time().time;
    const DanmakuSendTask task = client->SendDanmaku("前方高能", "node_1");
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(task.Accepted());

    const std::vector<LoopbackRequest> sends = service.Requests("POST", StandInDanmakuService::SendPath);
    ASSERT_THAT(sends, SizeIs(1));
    EXPECT_EQ(sends[0].Header("Content-Type"), "application/json");
    const Engine::Json body = Engine::ParseJson(sends[0].body).value;
    std::vector<std::string> keys;
    for (const auto& member : body.items())
        keys.push_back(member.key());
    // ElementsAre checks the order too, so this relies on Engine::Json keeping members as they
    // stand in the text instead of sorting them.
    EXPECT_THAT(keys,
                ElementsAre("id", "video_node_id", "content", "timestamp", "user_id", "user_name", "type", "color",
                            "speed", "is_top", "is_bottom", "create_time", "isSelf", "hasBeenDisplayed"));
    EXPECT_EQ(body["content"], "前方高能");
    EXPECT_EQ(body["video_node_id"], "node_1");
    EXPECT_EQ(body["user_id"], "user1");
    EXPECT_EQ(body["user_name"], "User1");
    EXPECT_EQ(body["type"], "Scroll");
    EXPECT_EQ(body["color"], "White");
    EXPECT_FLOAT_EQ(body["timestamp"].get<float>(), sentAt);
    EXPECT_THAT(sends[0].body, HasSubstr(R"("content":"前方高能")")) << "Chinese goes out as UTF-8, unescaped";
    EXPECT_THAT(sends[0].body, HasSubstr(R"("speed":1.0,)"));
    // The sent comment's own id is recorded as a key, so a poll that brings it back does not
    // deliver it a second time.
    EXPECT_TRUE(client->processedDanmakuKeys.Contains(body["id"].get<std::string>()));
    EXPECT_THAT(service.Comments("node_1"), SizeIs(1));
}

TEST_F(DanmakuSendingTest, TwoRateLimitsRefuseWithoutARequest) {
    PlaceQuietClient();
    ASSERT_TRUE(Finish(client->SendDanmaku("一", "n")));
    // 0.3 s after the first send is inside the half second that holds for everybody, which gives
    // the first of the two messages.
    run->Seconds(0.3f);
    DanmakuData tooSoon;
    tooSoon.content = "二";
    tooSoon.videoNodeId = "n";
    const DanmakuSendTask refused = client->SendDanmaku(tooSoon);
    EXPECT_TRUE(refused.IsDone());
    EXPECT_FALSE(refused.Accepted());
    // A refused comment leaves no key behind, unlike a failed send, which keeps its key.
    EXPECT_FALSE(client->processedDanmakuKeys.Contains(tooSoon.id));
    // Now 1.0 s after the accepted send: past the half second, but the longer limit on one user
    // still holds and gives the second message.
    run->Seconds(0.7f);
    EXPECT_FALSE(client->SendDanmaku("三", "n").Accepted());
    EXPECT_THAT(errors, ElementsAre("发送弹幕太频繁，请稍后再试", "同一用户发送弹幕太频繁，请稍后再试"));
    EXPECT_EQ(Sends(), 1);

    // Another user is held only by the half second.
    client->SetUserInfo("user2", "User2");
    // No time has passed since the last refusal, so this also shows that a refused send does not
    // restart the half second.
    const DanmakuSendTask other = client->SendDanmaku("四", "n");
    ASSERT_TRUE(Finish(other));
    EXPECT_TRUE(other.Accepted());
    EXPECT_EQ(Sends(), 2);
}

TEST_F(DanmakuSendingTest, ThreeBadGatewaysMakeNoFallbackAndNoLastError) {
    PlaceQuietClient();
    service.Script(StandInDanmakuAnswer::BadGateway);
    const float started = Engine::Time().time;
    const DanmakuSendTask task = client->SendDanmaku("重试", "n");
    ASSERT_TRUE(Finish(task));
    EXPECT_FALSE(task.Accepted());
    // One request for each attempt. With a fallback there would be six, as in the next test.
    EXPECT_EQ(Sends(), 3);
    EXPECT_GE(Engine::Time().time - started, 1.5f) << "pauses of 0.5 s and 1 s";
    EXPECT_EQ(Logged("收到502错误，将重试: Bad Gateway"), 3);
    // The final text is a general one and does not quote the 502.
    EXPECT_THAT(errors, ElementsAre("无法发送弹幕，请检查网络连接"));
}

TEST_F(DanmakuSendingTest, AFailureStatusFallsBackInTheSameAttempt) {
    PlaceQuietClient();
    service.Script(StandInDanmakuAnswer::ServerError);
    // Built by hand so that the test knows the id and can look up its key afterwards.
    DanmakuData danmaku;
    danmaku.content = "失败";
    danmaku.videoNodeId = "n";
    const DanmakuSendTask task = client->SendDanmaku(danmaku);
    ASSERT_TRUE(Finish(task));
    EXPECT_FALSE(task.Accepted());
    // Three attempts of two requests each: the client's, then the engine's.
    EXPECT_EQ(Sends(), 6);
    EXPECT_EQ(Logged("Error sending danmaku: Internal Server Error, StatusCode: InternalServerError, ResponseBody: "
                     "internal error"),
              3);
    // The client's failures go to the log in its own wording, while the one error raised at the
    // end quotes the engine's request, the last to fail.
    EXPECT_THAT(errors, ElementsAre("发送弹幕失败(尝试3次后): Error sending danmaku(EngineWebRequest): HTTP 500 "
                                    "Internal Server Error, ResponseCode: 500, ResponseBody: internal error"));
    EXPECT_TRUE(client->processedDanmakuKeys.Contains(danmaku.id)) << "a failed send keeps its key";
}

TEST_F(DanmakuSendingTest, ADownServiceIsReportedAfterEveryAttempt) {
    PlaceQuietClient();
    service.Script(StandInDanmakuAnswer::Down);
    const DanmakuSendTask task = client->SendDanmaku("没人听", "n");
    ASSERT_TRUE(Finish(task));
    EXPECT_FALSE(task.Accepted());
    EXPECT_EQ(Logged("HttpClient发送弹幕失败，尝试使用EngineWebRequest: "), 3);
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_THAT(errors[0], HasSubstr("发送弹幕失败(尝试3次后): Error sending danmaku(EngineWebRequest): "));
    // No HTTP answer arrived at all, so there is no status to report and the code stays 0.
    EXPECT_THAT(errors[0], HasSubstr(", ResponseCode: 0"));
}

TEST_F(DanmakuSendingTest, AStalledSendIsAnsweredWithinItsTimeOuts) {
    PlaceQuietClient();
    client->requestTimeoutSeconds = 0.2f;
    service.Script(StandInDanmakuAnswer::Slow);
    const DanmakuSendTask stalled = client->SendDanmaku("卡住", "n");
    ASSERT_TRUE(Finish(stalled));
    EXPECT_FALSE(stalled.Accepted());
    EXPECT_EQ(Sends(), 6) << "the fallback of each attempt ran out too";
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_THAT(errors[0], HasSubstr("发送弹幕失败(尝试3次后): "));

    // The service answers again in time for the second attempt.
    service.Script(StandInDanmakuAnswer::Slow, 2);
    const DanmakuSendTask recovered = client->SendDanmaku("再来", "n");
    ASSERT_TRUE(Finish(recovered));
    EXPECT_TRUE(recovered.Accepted());
}

TEST_F(DanmakuSendingTest, WithoutAnAddressCommentsStayOnTheDevice) {
    PlaceQuietClient();
    // Without an address there is nothing to wait for: the task is done and accepted on return,
    // and no request is made.
    client->serverUrl.clear();
    const DanmakuSendTask task = client->SendDanmaku("本地", "n");
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(task.Accepted());
    EXPECT_EQ(Logged("服务器URL为空，弹幕只在本地显示"), 1);
    EXPECT_FALSE(client->SendDanmaku("还是本地", "n").Accepted()) << "the send counts for the limits";
    // The limits still hold at this moment, yet the message is the one for empty input, so
    // emptiness is checked before the rate limits.
    EXPECT_FALSE(client->SendDanmaku("", "n").Accepted());
    EXPECT_FALSE(client->SendDanmaku("内容", "").Accepted());
    EXPECT_THAT(errors, ElementsAre("发送弹幕太频繁，请稍后再试", "弹幕内容或视频节点ID不能为空",
                                    "弹幕内容或视频节点ID不能为空"));
    EXPECT_EQ(Sends(), 0);
}

/// Sends one comment from a routine of its own and keeps the answer it awaited.
class AwaitingSender : public Component {
public:
    // Empty until the awaited answer arrives, so a refusal can be told from no answer yet.
    std::optional<bool> accepted;

    void Send(DanmakuNetworkManager& client) { StartRoutine(SendAndWait(client.SendDanmaku("等结果", "n"))); }

private:
    // Takes the task by value so that it lives in the coroutine's frame across the wait. A
    // reference to the temporary made in Send would dangle once the routine is suspended.
    Routine SendAndWait(DanmakuSendTask task) {
        const bool answer = co_await task;
        accepted = answer;
    }
};

TEST_F(DanmakuSendingTest, ARoutineAwaitsTheAnswer) {
    PlaceQuietClient();
    AwaitingSender& sender = GameObject::Create("Sender").AddComponent<AwaitingSender>();
    sender.Send(*client);
    run->Frames(1);
    ASSERT_TRUE(StepUntil([&sender] { return sender.accepted.has_value(); }));
    EXPECT_TRUE(*sender.accepted);
    EXPECT_EQ(Sends(), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
