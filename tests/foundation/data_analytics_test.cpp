/*
 * Drives the analytics manager against a loopback HTTP server and checks the exact requests, log
 * lines and callback results that come out. A test adds a manager through the fixture, records or
 * queries, then runs some frames so that the requests complete before it reads the server's
 * request log. The recording calls are static and reach the manager that registered itself as the
 * instance. Cases without a server read the captured log lines instead. The order of concurrent
 * requests is not fixed, so those lists are compared unordered.
 */
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "foundation/config_manager.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/log_manager.h"
#include "foundation_run.h"
#include "support/loopback_server.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The analytics server on loopback: uploads answer "ok", queries what each test sets.
class AnalyticsServer {
public:
    // The path with two slashes is there for an address that ends in a slash: the manager appends
    // "/upload_event" to it as it stands.
    AnalyticsServer() {
        for (const char* path : {"/upload_event", "/record_keypoint", "//upload_event"})
            server.Serve("POST", path, {.body = "ok"});
    }

    /// "METHOD path body" of every request, in order.
    std::vector<std::string> Received() const {
        // The question mark and the space before the body appear only when there is something to
        // follow them, so a plain query reads "GET /projects".
        std::vector<std::string> received;
        for (const LoopbackRequest& request : server.Requests())
            received.push_back(request.method + " " + request.path +
                               (request.query.empty() ? "" : "?" + request.query) +
                               (request.body.empty() ? "" : " " + request.body));
        return received;
    }

    LoopbackServer server;
};

class DataAnalyticsTest : public FoundationRun {
protected:
    // Adds a manager whose address is in place before the construction scope closes. By the time
    // this returns the manager has already processed it, for example by adding a missing scheme.
    DataAnalyticsManager& AddManager(const std::string& url) {
        DataAnalyticsManager* manager = nullptr;
        {
            ConstructionScope scope;
            manager = &GameObject::Create("DataAnalyticsManager").AddComponent<DataAnalyticsManager>();
            manager->serverUrl = url;
        }
        return *manager;
    }

    /// The analytics manager of a test: a known player and project.
    DataAnalyticsManager& KnownManager() {
        DataAnalyticsManager& manager = AddManager(analytics.server.Url(""));
        manager.SetUserId("u1");
        manager.SetProjectName("P");
        return manager;
    }

    // The analytics manager's warnings without their markup. The marker "[WARNING] " is 10
    // characters long, so with the marker at 15 and the closing tag at 60 the text starts at 25
    // and has 60 - 15 - 10 = 35 characters.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const std::string& text : Untimed())
            if (text.find("[WARNING] [DataAnalyticsManager]") != std::string::npos)
                warnings.push_back(
                    text.substr(text.find("[WARNING] ") + 10, text.find("</color>") - text.find("[WARNING] ") - 10));
        return warnings;
    }

    AnalyticsServer analytics;
};

// Covers the three forms of an event value: text, none and a number. In the body the value is a
// JSON string in each case, so 5 becomes "5" and a missing value becomes "".
TEST_F(DataAnalyticsTest, SendsEventsAndKeyPointsWithExactlyTheirBodies) {
    KnownManager();
    // The value is itself JSON but travels as a string, which is why its quotes come out escaped
    // in the expected body.
    DataAnalyticsManager::RecordEvent("EnterChapter",
                                      R"({"chapterId":"c1","enterTime":"2026-03-05T06:03:07.0000000Z"})");
    DataAnalyticsManager::RecordEvent("UserLogout");
    DataAnalyticsManager::RecordEvent("ad_count", 5);
    DataAnalyticsManager::RecordKeyPoint("启动游戏");
    run->Frames(2);
    EXPECT_THAT(
        analytics.Received(),  // Each record is its own request: they may arrive in any order.
        testing::UnorderedElementsAre(
            R"(POST /upload_event {"project_name":"P","user_id":"u1","event_name":"EnterChapter","value":"{\"chapterId\":\"c1\",\"enterTime\":\"2026-03-05T06:03:07.0000000Z\"}"})",
            R"(POST /upload_event {"project_name":"P","user_id":"u1","event_name":"UserLogout","value":""})",
            R"(POST /upload_event {"project_name":"P","user_id":"u1","event_name":"ad_count","value":"5"})",
            R"(POST /record_keypoint {"project_name":"P","user_id":"u1","key_point_name":"启动游戏"})"));
    for (const LoopbackRequest& request : analytics.server.Requests())
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
}

TEST_F(DataAnalyticsTest, UsesTheAddressAsConfiguredPrefixingOnlyAMissingScheme) {
    // Host and port alone; the manager has to add the scheme to match the server's full address.
    DataAnalyticsManager& manager = AddManager("127.0.0.1:" + std::to_string(analytics.server.Port()));
    EXPECT_EQ(manager.serverUrl, analytics.server.Url(""));
    manager.SetUserId("u1");
    DataAnalyticsManager::RecordKeyPoint("k");
    // Changed after the start, when the address is no longer tidied: the slash stays, and the
    // event goes to "//upload_event".
    manager.serverUrl += "/";
    DataAnalyticsManager::RecordEvent("e");
    run->Frames(2);
    EXPECT_THAT(analytics.Received(), testing::UnorderedElementsAre(testing::StartsWith("POST /record_keypoint "),
                                                                    testing::StartsWith("POST //upload_event ")));
}

TEST_F(DataAnalyticsTest, AFailedUploadIsLoggedAndDroppedWithoutARetry) {
    EnableLogging();
    // Nothing is expected to listen on port 1, so the connection fails without an HTTP status and
    // the response code is logged as 0.
    DataAnalyticsManager& manager = AddManager("http://127.0.0.1:1");
    manager.SetUserId("u1");
    DataAnalyticsManager::RecordEvent("e", "v");
    // Long enough for a second attempt to show up. A retry that failed too would add to the three
    // warnings, and the exact match would no longer hold.
    run->Seconds(2);
    EXPECT_THAT(Warnings(), ElementsAre(testing::StartsWith("[DataAnalyticsManager] 上传事件失败: "),
                                        "[DataAnalyticsManager] 响应码: 0", "[DataAnalyticsManager] 响应内容: "));

    // Drops the warnings of the first half, so that the next check sees those of the key point
    // alone.
    lines.clear();
    manager.serverUrl.clear();  // No server: nothing is sent, and nothing waits.
    DataAnalyticsManager::RecordKeyPoint("k");
    // No frame has run since the call: the refusal is logged within RecordKeyPoint itself.
    EXPECT_THAT(Warnings(), ElementsAre("[DataAnalyticsManager] 上传关键指令失败: 未配置统计服务器地址",
                                        "[DataAnalyticsManager] 响应码: 0", "[DataAnalyticsManager] 响应内容: "));
}

TEST_F(DataAnalyticsTest, LogsALongAnswerCutToFourHundredCharacters) {
    EnableLogging();
    // The two sides of the limit: 400 characters are logged whole, 401 are cut. The longer answer
    // uses a character of three bytes in UTF-8, so its first 400 characters take 1200 bytes. A cut
    // that counted bytes would keep only 133 of them and fail here.
    const std::string exactly(400, 'a');
    std::string longer;
    for (int i = 0; i < 401; ++i)
        longer += "字";
    // Serving a path again replaces the "ok" that the AnalyticsServer constructor registered for
    // it.
    analytics.server.Serve("POST", "/upload_event", {.body = exactly});
    analytics.server.Serve("POST", "/record_keypoint", {.body = longer});
    KnownManager();
    DataAnalyticsManager::RecordEvent("e");
    DataAnalyticsManager::RecordKeyPoint("k");
    run->Frames(2);
    std::string cut;
    for (int i = 0; i < 400; ++i)
        cut += "字";
    const std::vector<std::string> texts = Untimed();
    // At exactly 400 characters no ellipsis follows; the cut answer below ends in one.
    EXPECT_THAT(texts, testing::Contains("<color=#00FFFF>[DataAnalyticsManager] 上传事件成功 HTTP 200 响应摘要: " +
                                         exactly + "</color>"));
    EXPECT_THAT(texts, testing::Contains("<color=#00FFFF>[DataAnalyticsManager] 上传关键点成功 HTTP 200 响应摘要: " +
                                         cut + "…</color>"));
}

// Climbs the sources from weakest to strongest: product name, build configuration, analytics
// settings, then a name set by call. Names are trimmed, and a blank one counts as absent.
TEST_F(DataAnalyticsTest, ResolvesTheProjectNameFromTheFirstSourceThatHasOne) {
    WriteResource("GameProduceFiles/Configs/BuildConfig.json", R"({"productName": " FromBuild "})");
    DataAnalyticsManager& manager = AddManager("");
    EXPECT_EQ(manager.ProjectName(), "Reelplot");  // No configuration manager: the product name.
    ConfigManager& config = AddOfflineConfigManager([](ConfigManager& m) { m.projectName = "FromConfig"; });
    // Gives the configuration manager a frame to start; afterwards the product name from
    // BuildConfig.json is available.
    run->Frames(1);
    EXPECT_EQ(manager.ProjectName(), "FromBuild");
    // The blank server address must not become a bare scheme, so the address stays empty while the
    // name is taken.
    manager.ApplyServerUrlFromJson(R"({"serverUrl": "  ", "analyticsProjectName": " FromSettings "})");
    EXPECT_EQ(manager.ProjectName(), "FromSettings");
    EXPECT_EQ(manager.serverUrl, "");
    manager.SetProjectName(" Forced ");
    EXPECT_EQ(manager.ProjectName(), "Forced");
    // A blank name lifts the forced one, and the name from the settings shows again.
    manager.SetProjectName("  ");
    EXPECT_EQ(manager.ProjectName(), "FromSettings");
    // The configuration manager's own project name is a separate value: none of the steps above
    // returned it or changed it.
    EXPECT_EQ(config.ProjectName(), "FromConfig");

    // A new run with an empty product name and no configuration manager, so BuildConfig.json is
    // not consulted and the built-in last resort remains. The references from the first run are
    // not used past this point.
    StartRun({.productName = ""});
    DataAnalyticsManager& bare = AddManager("");
    EXPECT_EQ(bare.ProjectName(), "EngineProject");
}

TEST_F(DataAnalyticsTest, KeepsItsAddressWhenTheSettingsCannotBeRead) {
    EnableLogging();
    DataAnalyticsManager& manager = AddManager("http://kept");
    // Two unusable documents but one warning: text that does not parse is reported, while a JSON
    // null is passed over in silence.
    manager.ApplyServerUrlFromJson("{not json");
    manager.ApplyServerUrlFromJson("null");
    EXPECT_EQ(manager.serverUrl, "http://kept");
    EXPECT_THAT(Warnings(),
                ElementsAre(testing::StartsWith("[DataAnalyticsManager] 解析 DataAnalyticsSettings.json 失败: ")));
    // The blanks are trimmed before the scheme is added; the other way round they would end up
    // inside the address.
    manager.ApplyServerUrlFromJson(R"({"serverUrl": " stats.example:8080 "})");
    EXPECT_EQ(manager.serverUrl, "http://stats.example:8080");
}

TEST_F(DataAnalyticsTest, TheSessionGoesToTheConfiguredServerFromItsFirstRecord) {
    // Written before any manager exists, because the very first record must already use this
    // address and project name.
    WriteResource("GameProduceFiles/Configs/DataAnalyticsSettings.json",
                  R"({"serverUrl": ")" + analytics.server.Url("") + R"(", "analyticsProjectName": "Demo"})");
    AddOfflineConfigManager();
    {
        ConstructionScope scope;
        // The tracker's records still reach the server, so an analytics manager comes into being
        // on demand.
        GameObject::Create("UserSessionTracker").AddComponent<UserSessionTracker>();  // No analytics object placed.
    }
    run->Frames(2);
    // An assertion, since the rest of the test builds on exactly two requests having gone out.
    ASSERT_EQ(analytics.server.RequestCount(), 2);
    // Both go out in the same frame, so they may arrive in either order.
    EXPECT_THAT(
        analytics.Received(),
        testing::UnorderedElementsAre(
            testing::MatchesRegex(
                R"(POST /upload_event \{"project_name":"Demo","user_id":"[0-9a-f-]+","event_name":"UserLogin","value":"2026-03-05 14:03:07"\})"),
            testing::HasSubstr(R"("key_point_name":"启动游戏")")));

    // The start scene again: its tracker removes itself and nothing more is sent.
    GameObject::Create("UserSessionTracker").AddComponent<UserSessionTracker>();
    // Time for the duplicate to start, notice the first tracker and be destroyed.
    run->Frames(2);
    EXPECT_EQ(analytics.server.RequestCount(), 2);
    EXPECT_EQ(FindObjectsOfType<UserSessionTracker>().size(), 1u);

    // No frame runs after this call, so the logout has to be delivered before SendQuit returns.
    Application::SendQuit();
    EXPECT_EQ(analytics.server.RequestCount(), 3);  // Sent before the game is torn down.
    // Index 2 is reliable although the first two may swap places: both had arrived before the
    // quit. The time equals that of the login because only a few frames have passed on the run's
    // clock.
    EXPECT_THAT(analytics.Received()[2],
                testing::HasSubstr(R"("event_name":"UserLogout","value":"2026-03-05 14:03:07")"));
}

TEST_F(DataAnalyticsTest, ASecondManagerRemovesItself) {
    DataAnalyticsManager& first = AddManager("");
    DataAnalyticsManager& second = AddManager("");
    // Still valid to access: the object is only marked, and no frame has run that could destroy
    // it.
    EXPECT_TRUE(second.Object().IsMarkedForDestruction());
    EXPECT_EQ(DataAnalyticsManager::Instance(), &first);
}

// Checks how each reply is turned into a value and how the query strings are built, then the two
// ways to get no data: an answer without the expected list and no answer at all.
TEST_F(DataAnalyticsTest, AnswersTheStatisticsQueries) {
    // The name "a" occurs twice on purpose: the later count wins, giving 3 rather than 1 or the
    // sum 4.
    analytics.server.Serve(
        "GET", "/stats",
        {.body =
             R"({"stats":[{"event_name":"a","count":1},{"event_name":"b","count":2},{"event_name":"a","count":3}]})"});
    // The second event has no fields and must still be counted, hence the expected size of 2.
    analytics.server.Serve("GET", "/user_events", {.body = R"({"events":[{"x":1},{}]})"});
    analytics.server.Serve("GET", "/keypoint_stats",
                           {.body = R"({"key_point_name":"k","total_users":4,"retention_rate":0.5})"});
    analytics.server.Serve("GET", "/projects",
                           {.body = R"({"projects":[{"project_name":"P","created_at":"c","last_activity":"l"}]})"});
    DataAnalyticsManager& manager = KnownManager();
    // Starts without a value, so a callback that never ran cannot pass for an empty result. The
    // callbacks write to these locals by reference, so the frames must run before the test ends.
    std::optional<std::map<std::string, int>> counts;
    std::optional<std::vector<UserEventRecord>> events;
    std::optional<KeyPointStats> stats;
    std::optional<std::vector<ProjectInfo>> projects;
    manager.GetProjectStats([&](auto value) { counts = std::move(value); });
    manager.GetUserEvents([&](auto value) { events = std::move(value); });
    // The name has spaces and non-ASCII characters to exercise the encoding: each UTF-8 byte is
    // escaped, and a space becomes %20, not a plus sign.
    manager.GetKeyPointStats("第 1 关", [&](auto value) { stats = std::move(value); });
    manager.GetProjectsList([&](auto value) { projects = std::move(value); });
    run->Frames(2);
    EXPECT_EQ(counts, (std::map<std::string, int>{{"a", 3}, {"b", 2}}));
    ASSERT_TRUE(events);
    EXPECT_EQ(events->size(), 2u);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->total_users, 4);
    EXPECT_EQ(stats->retention_rate, 0.5f);
    ASSERT_TRUE(projects);
    EXPECT_EQ(projects->front().last_activity, "l");
    EXPECT_THAT(analytics.Received(),
                testing::UnorderedElementsAre(
                    "GET /stats?project_name=P", "GET /user_events?project_name=P&user_id=u1",
                    "GET /keypoint_stats?project_name=P&key_point_name=%E7%AC%AC%201%20%E5%85%B3", "GET /projects"));

    // A valid answer without the "stats" list gives an empty map, not a missing value. The counts
    // from before are still in place, so the empty map has to come from this callback.
    analytics.server.Serve("GET", "/stats", {.body = "{}"});
    manager.GetProjectStats([&](auto value) { counts = std::move(value); });
    run->Frames(2);
    EXPECT_EQ(counts, (std::map<std::string, int>{}));

    manager.serverUrl = "http://127.0.0.1:1";
    // A value is planted first, so the missing one expected below proves that the callback ran and
    // reported the failure.
    counts = std::map<std::string, int>{{"stale", 1}};
    manager.GetProjectStats([&](auto value) { counts = std::move(value); });
    run->Seconds(1);
    EXPECT_EQ(counts, std::nullopt);
}

}  // namespace
}  // namespace Reelplot::Testing
