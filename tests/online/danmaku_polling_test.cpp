#include "danmaku_client_run.h"
#include "engine/json/json_numbers.h"
#include "engine/scene/time.h"
#include "online/danmaku_manager.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

class DanmakuPollingTest : public DanmakuClientRun {
protected:
    std::vector<std::string> ReceivedContents() const {
        std::vector<std::string> contents;
        for (const DanmakuData& danmaku : received)
            contents.push_back(danmaku.content);
        return contents;
    }
};

TEST_F(DanmakuPollingTest, PollsTheDefaultNodeThenCarriesTheTimeOfTheLastSuccessfulFetch) {
    PlaceClient();
    // The poll time stays 0 until a fetch succeeds, so a value above 0 marks the first success.
    ASSERT_TRUE(StepUntil([this] { return client->LastPollTime() > 0; }));
    const float firstSuccess = client->LastPollTime();
    EXPECT_EQ(client->CurrentVideoNodeId(), "default");
    EXPECT_EQ(Logged("视频节点ID为空，设置默认值"), 1);
    // The id mixes Chinese, a space, & and #. Sent raw, the & would end the parameter and the #
    // would cut off the query, so each has to arrive percent-encoded.
    client->HandleVideoNodeChanged("第1章 开场&彩蛋#1");

    const std::string encodedNode = "video_node_id=%E7%AC%AC1%E7%AB%A0%20%E5%BC%80%E5%9C%BA%26%E5%BD%A9%E8%9B%8B%231";
    // The display fetches the new node once on its own, without the time parameter; the poll carries it.
    const auto polls = [this, &encodedNode] {
        std::vector<std::string> queries;
        for (const LoopbackRequest& fetch : service.Requests("GET", StandInDanmakuService::GetPath)) {
            // The & after the encoded node tells the poll from the display's own fetch, whose
            // query ends with the node.
            if (fetch.query.starts_with(encodedNode + "&"))
                queries.push_back(fetch.query);
        }
        return queries;
    };
    ASSERT_TRUE(StepUntil([&polls] { return !polls().empty(); }));
    // The pause of a second runs from the end of one fetch to the start of the next.
    EXPECT_GE(Engine::Time().time - firstSuccess, 1.0f);
    EXPECT_LT(Engine::Time().time - firstSuccess, 1.2f);
    // The time has to go out as the shortest text of the float. Widened plainly to double, 0.1f
    // would read 0.10000000149011612 instead of 0.1.
    EXPECT_THAT(polls(), ElementsAre(encodedNode + "&timestamp=" +
                                     Engine::ShortestDoubleText(Engine::ShortestFloatAsDouble(firstSuccess))));
    // The start's connection test asks for the default node once, as the first poll does.
    EXPECT_EQ(service.Requests("GET", StandInDanmakuService::GetPath).front().query, "video_node_id=default");
    // Four fetches: the connection test and the first poll for the default node, then the
    // display's fetch and the poll for the new one.
    EXPECT_EQ(Fetches(), 4);
}

TEST_F(DanmakuPollingTest, ThePolledNodeFollowsTheDisplaysNotice) {
    PlaceClient();
    run->Frames(1);
    DanmakuManager* display = DanmakuManager::Instance();
    ASSERT_TRUE(display) << "the client's start makes one when the scene has none";
    // Nothing is called on the client here; raising the display's event has to be enough, which
    // shows that the client's start subscribed to it.
    display->OnVideoNodeChanged.Raise("c1_rain_street");
    EXPECT_EQ(client->CurrentVideoNodeId(), "c1_rain_street");
}

TEST_F(DanmakuPollingTest, PlainNodeIdsGoOutUnchanged) {
    PlaceClient();
    // Letters, digits and the marks _ - . ~ need no encoding in a query. A time of 0 means no
    // successful fetch yet and leaves the timestamp parameter out.
    EXPECT_EQ(client->FetchUrl("node_01-a.b~c", 0), service.BaseUrl() + "/api/danmaku/get?video_node_id=node_01-a.b~c");
    EXPECT_EQ(client->FetchUrl("n", 2.5f), service.BaseUrl() + "/api/danmaku/get?video_node_id=n&timestamp=2.5");
}

TEST_F(DanmakuPollingTest, ChangingToTheCurrentNodeRaisesNothing) {
    PlaceClient();
    std::vector<std::string> changes;
    client->OnVideoNodeChanged.Add(nullptr, [&changes](const std::string& node) { changes.push_back(node); });
    ASSERT_TRUE(StepUntil([this] { return Fetches() == 1; }));
    // By now the empty id has been replaced by the default, so this names the node already being
    // polled.
    client->HandleVideoNodeChanged("default");
    client->HandleVideoNodeChanged("a");
    client->HandleVideoNodeChanged("a");
    // Node ids are compared with case, so "A" after "a" is a change while the second "a" is not.
    client->HandleVideoNodeChanged("A");
    EXPECT_THAT(changes, ElementsAre("a", "A"));
}

TEST_F(DanmakuPollingTest, DeliversEachCommentOnceButNeverTheLocalUsersOwn) {
    service.AddComment("default", Stored("c1", "第一条"));
    // The id alone decides what counts as a repeat: this one has other words but the key c1, so
    // the first text wins and this one is dropped.
    service.AddComment("default", Stored("c1", "第一条又来"));
    service.AddComment("default", Stored("c2", "我的", "本地用户"));
    service.AddComment("default", Stored("c3", "第三条"));
    PlaceClient();
    // The second fetch is the first poll, after the connection test. The count rises when the
    // request reaches the service, so two more frames give the answer time to be delivered.
    ASSERT_TRUE(StepUntil([this] { return Fetches() == 2; }));
    run->Frames(2);
    EXPECT_THAT(ReceivedContents(), ElementsAre("第一条", "第三条"));
    EXPECT_EQ(received[0].userName, "观众");
}

TEST_F(DanmakuPollingTest, HeldBackCommentsArriveAsStarsOrOnlyAsTheirReason) {
    const char* rules = R"({"danmakuFilterRules": [{"name": "剧透", "description": "别剧透", "pattern": "凶手是"}]})";
    service.AddComment("default", Stored("c1", "凶手是管家"));
    service.AddComment("default", Stored("c2", "好看"));
    PlaceClient(rules);
    ASSERT_TRUE(StepUntil([this] { return received.size() == 2; }));
    EXPECT_THAT(ReceivedContents(), ElementsAre("***", "好看"));

    client->SetShowFilteredMessages(false);
    // The first poll recorded both keys. Without clearing them c1 and c2 would count as delivered,
    // and the wait below would run out.
    client->ClearProcessedDanmakuKeys();
    received.clear();
    ASSERT_TRUE(StepUntil([this] { return received.size() == 1; }));
    EXPECT_THAT(ReceivedContents(), ElementsAre("好看"));
    // One entry although the comment was held back twice: while stars are shown the reason is not
    // reported, and with them switched off it takes the place of the comment. The text joins the
    // rule's name and description.
    EXPECT_THAT(filtered, ElementsAre("匹配规则: 剧透 (别剧透)"));
}

TEST_F(DanmakuPollingTest, AKeyDroppedByTrimmingIsDeliveredAgain) {
    for (int index = 0; index < 1001; ++index)
        service.AddComment("default", Stored("k" + std::to_string(index), "弹幕" + std::to_string(index)));
    PlaceClient();
    ASSERT_TRUE(StepUntil([this] { return received.size() == 1001; }));
    // 1001 keys are one above the limit of 1000, so the oldest 500 go, k0 to k499, and 501 remain,
    // k500 to k1000.
    EXPECT_EQ(client->processedDanmakuKeys.Count(), 501u);
    received.clear();
    EXPECT_FALSE(client->processedDanmakuKeys.Contains("k499"));
    EXPECT_TRUE(client->processedDanmakuKeys.Contains("k500"));
    // The service still returns the whole list on the next poll. The dropped keys are unknown
    // again, so delivery starts over with k0.
    ASSERT_TRUE(StepUntil([this] { return !received.empty(); }));
    EXPECT_EQ(received.front().content, "弹幕0");
}

TEST_F(DanmakuPollingTest, AnAnswerThatIsNoListEndsTheFetchSilentlyButCountsAsSuccess) {
    service.Script(StandInDanmakuAnswer::Garbage);
    service.AddComment("default", Stored("c1", "不会到"));
    PlaceClient();
    ASSERT_TRUE(StepUntil([this] { return client->LastPollTime() > 0; }));
    const auto carriesTime = [this] {
        return service.Requests().back().query.find("&timestamp=") != std::string::npos;
    };
    // A query with a timestamp shows that polling went on and that the garbage answer moved the
    // poll time like a real success.
    ASSERT_TRUE(StepUntil(carriesTime));
    run->Frames(2);
    EXPECT_THAT(errors, SizeIs(0));
    EXPECT_THAT(received, SizeIs(0));
    // The display's own set-up lines aside, the fetch logged nothing.
    EXPECT_EQ(Logged("弹幕") - Logged("【弹幕系统】"), 0) << "no message at all";
}

TEST_F(DanmakuPollingTest, AFallbackAnswering502ThreeTimesEndsWithItsRetryText) {
    service.Script(StandInDanmakuAnswer::BadGateway);
    PlaceClient();
    const float started = Engine::Time().time;
    ASSERT_TRUE(StepUntil([this] { return !errors.empty(); }));
    // Pauses of 1 s before the second attempt and 2 s before the third, and nothing longer.
    EXPECT_GE(Engine::Time().time - started, 3.0f);
    EXPECT_LT(Engine::Time().time - started, 3.5f);
    // Each attempt: the client, then the engine's request; one more is the start's connection test.
    EXPECT_EQ(Fetches(), 7);
    EXPECT_EQ(errors.at(0), "获取弹幕失败: EngineWebRequest错误: HTTP 502 Bad Gateway, 状态码: 502 - 将重试");
    // A 502 leaves no line for the single attempt, unlike the time-out in the next test; the
    // summary after the third attempt is what gets logged.
    EXPECT_EQ(Logged("获取弹幕尝试"), 0);
    EXPECT_EQ(Logged("获取弹幕时出错(尝试 3 次后): "), 1);
    // A failed fetch leaves the poll time alone, so no comment is skipped by the next query.
    EXPECT_FLOAT_EQ(client->LastPollTime(), 0);
}

TEST_F(DanmakuPollingTest, AStalledServerCostsAttemptsNotThePolling) {
    PlaceClient();
    // Set before the first frame is stepped, so the stalled requests give up after 0.2 s and the
    // test stays short.
    client->requestTimeoutSeconds = 0.2f;
    service.Script(StandInDanmakuAnswer::Slow);
    ASSERT_TRUE(StepUntil([this] { return Fetches() >= 2; }));
    // The fallback times out too, and the fetch goes on to its next attempt.
    ASSERT_TRUE(StepUntil([this] { return Logged("获取弹幕尝试 1/3 失败: ") == 1; }));
    // The service recovers while the fetch is still between attempts; the comment added now has to
    // arrive without the client being started again.
    service.Script(StandInDanmakuAnswer::Normal);
    service.AddComment("default", Stored("late", "终于"));
    ASSERT_TRUE(StepUntil([this] { return !received.empty(); }));
    EXPECT_EQ(received[0].content, "终于");
}

TEST_F(DanmakuPollingTest, AOneShotFetchBypassesTheKeysAndTheFilter) {
    service.AddComment("第2章", Stored("x", "敏感词也照发", "本地用户"));
    PlaceClient();
    // The key is marked as delivered and the author is the local user. Either would keep the
    // comment out of a poll, but a one-shot fetch hands it over.
    client->processedDanmakuKeys.Add("x");
    std::optional<std::vector<DanmakuData>> answer;
    // A separate flag is needed because an empty answer looks the same before the callback and
    // after a failure.
    bool called = false;
    client->GetDanmakus("第2章", [&](std::optional<std::vector<DanmakuData>> list) {
        called = true;
        answer = std::move(list);
    });
    ASSERT_TRUE(StepUntil([&called] { return called; }));
    ASSERT_TRUE(answer.has_value());
    ASSERT_THAT(*answer, SizeIs(1));
    EXPECT_EQ((*answer)[0].content, "敏感词也照发");
    // The client's connection test and first poll may reach the service after the fetch: look for the fetch's own.
    const auto gets = service.Requests("GET", StandInDanmakuService::GetPath);
    EXPECT_TRUE(std::ranges::any_of(
        gets, [](const auto& request) { return request.query == "video_node_id=%E7%AC%AC2%E7%AB%A0"; }));
}

TEST_F(DanmakuPollingTest, AOneShotFetchThatFailsHandsBackNothing) {
    PlaceClient();
    struct Case {
        StandInDanmakuAnswer answer;
        std::string message;
    };
    for (const Case& c : {Case{StandInDanmakuAnswer::ServerError, "【弹幕系统】获取弹幕失败: HTTP 500"},
                          Case{StandInDanmakuAnswer::Garbage, "【弹幕系统】解析弹幕数据失败: "}}) {
        service.Script(c.answer);
        bool called = false;
        // Starts as a present but empty list, so has_value() can turn false only through the
        // callback handing over nothing.
        std::optional<std::vector<DanmakuData>> answer{std::vector<DanmakuData>{}};
        client->GetDanmakus("n", [&](std::optional<std::vector<DanmakuData>> list) {
            called = true;
            answer = std::move(list);
        });
        ASSERT_TRUE(StepUntil([&called] { return called; }));
        EXPECT_FALSE(answer.has_value());
        EXPECT_GE(Logged(c.message), 1) << c.message;
    }
    bool called = false;
    // An empty node id is answered inside the call itself, with no request to wait for, hence no
    // stepping before the check.
    client->GetDanmakus("", [&called](std::optional<std::vector<DanmakuData>> list) { called = !list; });
    EXPECT_TRUE(called);
    EXPECT_EQ(Logged("【弹幕系统】GetDanmakus: 视频节点ID为空"), 1);
}

TEST_F(DanmakuPollingTest, TheStartsConnectionTestOnlyLogs) {
    struct Case {
        std::string serverUrl;
        std::vector<std::string> messages;
    };
    service.Script(StandInDanmakuAnswer::Down);
    const std::string downUrl = service.BaseUrl();
    const std::vector<Case> cases{
        {downUrl, {"Ping失败，服务器可能不可达: 127.0.0.1", "HTTP请求失败: "}},
        {"没有地址", {"获取主机名出错: 没有地址", "HTTP请求失败: "}},
    };
    // Both cases expect "HTTP请求失败: " exactly once, so each needs a run and a log of its own. The
    // second address has no host to extract, yet the HTTP request is still tried and fails on its
    // own.
    for (const Case& c : cases) {
        Start();
        GameObject::Create("DanmakuNetworkManager").AddComponent<DanmakuNetworkManager>().serverUrl = c.serverUrl;
        for (const std::string& message : c.messages)
            EXPECT_TRUE(StepUntil([&] { return Logged(message) == 1; }, 300)) << c.serverUrl << ": " << message;
    }
}

}  // namespace
}  // namespace Reelplot::Testing
